#include <framework/RegCtrl.h>

#include <cstdio>
#include <cstring>

#include <appfw/handles.h>
#include <appfw/textcopy.h>
#include <framework/ComboIndex.h>
#include <framework/DlgNumber.h>

namespace {

// Reads are given 255 bytes of a 256-byte buffer, so a 255-byte text without its zero
// still ends in one.
const DWORD kReadCapacity = 255;

// Null stays null, but an empty block with a non-null pointer still gets an allocation. The check
// box code tells "store zero bytes" from "store nothing" by that pointer. The copy is released
// with FreeBlock.
void* CopyBlock(const void* data, DWORD size) {
    if (!data) return nullptr;
    BYTE* copy = new BYTE[size ? size : 1];
    std::memcpy(copy, data, size);
    return copy;
}

// Clearing the pointer lets Setup run again and the destructor follow without a double delete.
void FreeBlock(void*& block) {
    delete[] static_cast<BYTE*>(block);
    block = nullptr;
}

// A missing key reads as a failure that is not ERROR_FILE_NOT_FOUND.
const LONG kKeyNotOpened = ERROR_INVALID_HANDLE;

struct ReadResult {
    LONG error;
    bool keyOpened;
    DWORD type;
    DWORD size;
};

// The buffer must hold kValueBufferSize bytes. It is zeroed first, so a short value is extended
// with zeros: a single stored byte 05 later reads as the DWORD 5.
ReadResult ReadValue(HKEY root, const char* subKey, const char* name, BYTE* buffer) {
    std::memset(buffer, 0, VEK_RegCtrl::kValueBufferSize);
    ReadResult r = {kKeyNotOpened, false, REG_NONE, 0};
    CRegKey key;
    if (key.Open(root, subKey) != ERROR_SUCCESS) return r;
    r.keyOpened = true;
    r.size = kReadCapacity;
    r.error = key.QueryValue(name, &r.type, buffer, &r.size);
    if (r.error != ERROR_SUCCESS) {
        // A failed read leaves nothing usable behind.
        std::memset(buffer, 0, VEK_RegCtrl::kValueBufferSize);
        r.size = 0;
    }
    return r;
}

bool KeyOpens(HKEY root, const char* subKey) {
    CRegKey key;
    return key.Open(root, subKey) == ERROR_SUCCESS;
}

// Without createKey a missing key is an error, which Save passes on to its caller.
LONG OpenForWrite(HKEY root, const char* subKey, BYTE createKey, CRegKey* key) {
    if (createKey) return key->Create(root, subKey);
    return key->Open(root, subKey, KEY_ALL_ACCESS);
}

// A null block matches nothing, not even an empty value. Sizes are compared first so that memcmp
// stays inside both blocks.
bool SameBlock(const void* block, DWORD blockSize, const BYTE* data, DWORD size) {
    return block && blockSize == size && std::memcmp(block, data, size) == 0;
}

void EnableItem(HWND dialog, int id, BOOL enable) {
    if (!id) return;
    if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, enable);
}

void SetCheck(HWND dialog, int id, int state) {
    if (id) CheckDlgButton(dialog, id, static_cast<UINT>(state));
}

// The indeterminate state counts as checked.
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) != BST_UNCHECKED; }

}  // namespace

// ---- RegCheckCtrl ----

RegCheckCtrl::RegCheckCtrl()
    : m_hDialog(nullptr), m_nCheckId(0), m_hRoot(nullptr), m_pszKey(nullptr),
      m_pszValueName(nullptr), m_pUncheckedData(nullptr), m_cbUnchecked(0), m_pCheckedData(nullptr),
      m_cbChecked(0), m_dwType(REG_NONE), m_bCreateKey(0), m_nDefaultState(-1),
      m_bDisableIfKeyMissing(0), m_bValueUnreadable(0) {}

RegCheckCtrl::~RegCheckCtrl() {
    FreeText(m_pszKey);
    FreeText(m_pszValueName);
    FreeBlock(m_pUncheckedData);
    FreeBlock(m_pCheckedData);
}

void RegCheckCtrl::Setup(HWND dialog, int checkId, HKEY root, const char* key,
                         const char* valueName, DWORD type, BYTE createKey, const void* checkedData,
                         DWORD checkedSize, const void* uncheckedData, DWORD uncheckedSize,
                         BYTE disableIfKeyMissing, int defaultState) {
    FreeText(m_pszKey);
    FreeText(m_pszValueName);
    FreeBlock(m_pUncheckedData);
    FreeBlock(m_pCheckedData);
    m_hDialog = dialog;
    m_nCheckId = checkId;
    m_hRoot = root;
    m_pszKey = CopyText(key);
    m_pszValueName = CopyText(valueName);
    m_pCheckedData = CopyBlock(checkedData, checkedSize);
    m_cbChecked = checkedData ? checkedSize : 0;
    m_pUncheckedData = CopyBlock(uncheckedData, uncheckedSize);
    m_cbUnchecked = uncheckedData ? uncheckedSize : 0;
    m_dwType = type;
    m_bCreateKey = createKey;
    m_nDefaultState = defaultState;
    m_bDisableIfKeyMissing = disableIfKeyMissing;
    m_bValueUnreadable = 0;
}

// Shows the state whose block equals the stored bytes. When the bytes match neither block, the
// check box keeps the state it had.
void RegCheckCtrl::Load() {
    m_bValueUnreadable = 0;
    if (m_bDisableIfKeyMissing) {
        // With createKey set, Save can make the key, so a missing key is no reason to disable the
        // control.
        BOOL enable = m_bCreateKey || KeyOpens(m_hRoot, m_pszKey);
        EnableItem(m_hDialog, m_nCheckId, enable);
        if (!enable) return;
    }
    BYTE buffer[VEK_RegCtrl::kValueBufferSize];
    ReadResult r = ReadValue(m_hRoot, m_pszKey, m_pszValueName, buffer);
    if (r.error != ERROR_SUCCESS) {
        // More than 255 stored bytes cannot be compared here. The flag makes Save skip the value
        // instead of overwriting it.
        m_bValueUnreadable = r.error == ERROR_MORE_DATA;
        // A missing block means that its state is stored as "no value". With no checked block, a
        // failed read therefore shows checked; with no unchecked block, it shows unchecked. The
        // default state matters just when both blocks exist and the key opens but lacks the value.
        if (!m_pCheckedData)
            SetCheck(m_hDialog, m_nCheckId, BST_CHECKED);
        else if (!m_pUncheckedData)
            SetCheck(m_hDialog, m_nCheckId, BST_UNCHECKED);
        else if (r.error == ERROR_FILE_NOT_FOUND && m_nDefaultState != -1)
            SetCheck(m_hDialog, m_nCheckId, m_nDefaultState);
        return;
    }
    // The stored type is not compared: the bytes decide.
    if (SameBlock(m_pCheckedData, m_cbChecked, buffer, r.size))
        SetCheck(m_hDialog, m_nCheckId, BST_CHECKED);
    else if (SameBlock(m_pUncheckedData, m_cbUnchecked, buffer, r.size))
        SetCheck(m_hDialog, m_nCheckId, BST_UNCHECKED);
}

LONG RegCheckCtrl::Save() {
    if (m_bValueUnreadable) return ERROR_SUCCESS;
    bool checked = IsChecked(m_hDialog, m_nCheckId);
    const void* block = checked ? m_pCheckedData : m_pUncheckedData;
    DWORD size = checked ? m_cbChecked : m_cbUnchecked;
    CRegKey key;
    const LONG rc = OpenForWrite(m_hRoot, m_pszKey, m_bCreateKey, &key);
    if (rc != ERROR_SUCCESS) return rc;
    if (block) return key.SetValue(m_pszValueName, m_dwType, block, size);
    // The result is ignored because the value may already be absent, which is the wanted outcome.
    key.DeleteValue(m_pszValueName);
    return ERROR_SUCCESS;
}

// Compares the check box with the registry as it is now, not with what Load saw, so a change made
// elsewhere in between counts too.
bool RegCheckCtrl::IsUnchanged() {
    if (m_bValueUnreadable) return true;
    BYTE buffer[VEK_RegCtrl::kValueBufferSize];
    ReadResult r = ReadValue(m_hRoot, m_pszKey, m_pszValueName, buffer);
    bool checked = IsChecked(m_hDialog, m_nCheckId);
    const void* block = checked ? m_pCheckedData : m_pUncheckedData;
    DWORD size = checked ? m_cbChecked : m_cbUnchecked;
    if (r.error == ERROR_MORE_DATA) return false;  // a value is there, and Save replaces it
    // A failed read is taken as "no value", which agrees with the check box if its present state
    // stores nothing.
    if (r.error != ERROR_SUCCESS) return block == nullptr;
    return SameBlock(block, size, buffer, r.size);
}

// ---- VEK_RegCtrl ----

VEK_RegCtrl::VEK_RegCtrl()
    : m_hDialog(nullptr), m_nControlId(0), m_nCheckId(0), m_hRoot(nullptr), m_pszKey(nullptr),
      m_pszValueName(nullptr), m_pDefaultData(nullptr), m_cbDefault(0), m_dwType(REG_NONE),
      m_cbLastValue(0), m_bCreateKey(0), m_bDisableIfKeyMissing(0), m_bValueUnreadable(0) {}

VEK_RegCtrl::~VEK_RegCtrl() {
    FreeText(m_pszKey);
    FreeText(m_pszValueName);
    FreeBlock(m_pDefaultData);
}

void VEK_RegCtrl::Setup(HWND dialog, int controlId, int checkId, HKEY root, const char* key,
                        const char* valueName, DWORD type, BYTE createKey, const void* defaultData,
                        DWORD defaultSize, BYTE disableIfKeyMissing) {
    FreeText(m_pszKey);
    FreeText(m_pszValueName);
    FreeBlock(m_pDefaultData);
    if (defaultSize > kReadCapacity) defaultSize = kReadCapacity;
    m_hDialog = dialog;
    m_nControlId = controlId;
    m_nCheckId = checkId;
    m_hRoot = root;
    m_pszKey = CopyText(key);
    m_pszValueName = CopyText(valueName);
    m_pDefaultData = CopyBlock(defaultData, defaultSize);
    m_cbDefault = defaultData ? defaultSize : 0;
    m_dwType = type;
    m_cbLastValue = 0;
    m_bCreateKey = createKey;
    m_bDisableIfKeyMissing = disableIfKeyMissing;
    m_bValueUnreadable = 0;
}

void VEK_RegCtrl::Load() {
    m_bValueUnreadable = 0;
    if (m_bDisableIfKeyMissing) {
        BOOL enable = m_bCreateKey || KeyOpens(m_hRoot, m_pszKey);
        EnableItem(m_hDialog, m_nControlId, enable);
        EnableItem(m_hDialog, m_nCheckId, enable);
        if (!enable) return;
    }
    BYTE buffer[kValueBufferSize];
    ReadResult r = ReadValue(m_hRoot, m_pszKey, m_pszValueName, buffer);
    if (r.error == ERROR_FILE_NOT_FOUND) {
        // ReadValue left the buffer zeroed, so a short default text is terminated, and having no
        // default shows as empty text or 0.
        if (m_pDefaultData) std::memcpy(buffer, m_pDefaultData, m_cbDefault);
        SetCheck(m_hDialog, m_nCheckId, BST_UNCHECKED);
        // Nothing is stored that could supply a type, so the configured one is used. A value that
        // was read is shown by its stored type instead, which may differ.
        SetValue(buffer, m_dwType);
    } else if (r.error == ERROR_SUCCESS) {
        SetCheck(m_hDialog, m_nCheckId, BST_CHECKED);
        SetValue(buffer, r.type);
    } else {
        // Other failures, such as a key that does not open, leave the control as it is but do not
        // block a later Save.
        m_bValueUnreadable = r.error == ERROR_MORE_DATA;
        SetCheck(m_hDialog, m_nCheckId, BST_UNCHECKED);
    }
}

LONG VEK_RegCtrl::Save() {
    if (m_bValueUnreadable) return ERROR_SUCCESS;
    // Without a companion check box the value is always wanted; otherwise clearing the box deletes
    // it.
    bool wanted = !m_nCheckId || IsChecked(m_hDialog, m_nCheckId);
    CRegKey key;
    const LONG rc = OpenForWrite(m_hRoot, m_pszKey, m_bCreateKey, &key);
    if (rc != ERROR_SUCCESS) return rc;
    if (!wanted) {
        key.DeleteValue(m_pszValueName);
        return ERROR_SUCCESS;
    }
    BYTE buffer[kValueBufferSize];
    std::memset(buffer, 0, sizeof(buffer));
    // A field that yields no value leaves the registry value as it was and still counts as
    // success.
    if (!GetValue(buffer)) return ERROR_SUCCESS;
    // The size was set by GetValue just before, so that call has to come first.
    return key.SetValue(m_pszValueName, m_dwType, buffer, m_cbLastValue);
}

// Numeric types read four bytes from data, however short the stored value was; Load passes its
// zero-filled buffer for this. Other types return false and leave the control unchanged.
bool VEK_RegCtrl::SetValue(const void* data, DWORD type) {
    switch (type) {
    case REG_SZ:
        SetDlgItemTextA(m_hDialog, m_nControlId, static_cast<const char*>(data));
        return true;
    case REG_BINARY:
    case REG_DWORD: {
        DWORD value;
        std::memcpy(&value, data, sizeof(value));
        char text[16];
        // The number is shown signed, so 0xFFFFFFFF appears as -1. The longest text, -2147483648,
        // takes 12 bytes with its zero.
        std::snprintf(text, sizeof(text), "%ld", static_cast<long>(static_cast<LONG>(value)));
        SetDlgItemTextA(m_hDialog, m_nControlId, text);
        return true;
    }
    default:
        return false;
    }
}

// Converts by the configured type, not by the type Load found, and sets m_cbLastValue for Save
// whenever it returns true.
bool VEK_RegCtrl::GetValue(void* out) {
    switch (m_dwType) {
    case REG_SZ: {
        char* text = static_cast<char*>(out);
        std::memset(text, 0, kValueBufferSize);
        // The limit of 255 includes the zero, so at most 254 characters are taken. The stored size
        // is then at most 255 bytes, which ReadValue can read back. The text "abc" gives a size of
        // 4.
        UINT length = GetDlgItemTextA(m_hDialog, m_nControlId, text, kReadCapacity);
        if (length > kReadCapacity - 1) length = kReadCapacity - 1;
        text[length] = '\0';
        m_cbLastValue = length + 1;
        return true;
    }
    case REG_BINARY:
    case REG_DWORD: {
        DWORD value;
        if (!GetDlgItemUnsigned(m_hDialog, m_nControlId, &value)) return false;
        std::memcpy(out, &value, sizeof(value));
        m_cbLastValue = sizeof(value);
        return true;
    }
    default:
        return false;
    }
}

// ---- VEK_RegComboboxCtrl ----

bool VEK_RegComboboxCtrl::SetValue(const void* data, DWORD type) {
    if (type != REG_DWORD) return false;
    DWORD index;
    std::memcpy(&index, data, sizeof(index));
    // An index without an item leaves no selection, so Save writes nothing for it.
    SelectComboIndex(GetDlgItem(m_hDialog, m_nControlId), index);
    return true;
}

bool VEK_RegComboboxCtrl::GetValue(void* out) {
    if (m_dwType != REG_DWORD) return false;
    LRESULT selected = SendDlgItemMessageA(m_hDialog, m_nControlId, CB_GETCURSEL, 0, 0);
    // No selection means there is no index to store, so Save leaves the registry value alone.
    if (selected == CB_ERR) return false;
    DWORD value = static_cast<DWORD>(selected);
    std::memcpy(out, &value, sizeof(value));
    m_cbLastValue = sizeof(value);
    return true;
}
