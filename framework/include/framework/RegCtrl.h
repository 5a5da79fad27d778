// Dialog controls bound to one registry value each: loaded on Undo, saved on Apply.
// The objects handle no messages; they work on the page's controls by id.
#pragma once
#include <windows.h>

// A check box bound to a value holding one data block when checked and another (or
// nothing) when unchecked.
class RegCheckCtrl {
public:
    RegCheckCtrl();
    ~RegCheckCtrl();
    RegCheckCtrl(const RegCheckCtrl&) = delete;
    RegCheckCtrl& operator=(const RegCheckCtrl&) = delete;

    // Copies the texts and blocks (NULL stays NULL: that state means "no value").
    // defaultState is shown when the key exists but the value does not; -1 keeps the box.
    void Setup(HWND dialog, int checkId, HKEY root, const char* key, const char* valueName,
               DWORD type, BYTE createKey, const void* checkedData, DWORD checkedSize,
               const void* uncheckedData, DWORD uncheckedSize, BYTE disableIfKeyMissing,
               int defaultState);
    void Load();
    // Win32 result of the write; 0 after a delete or when the value is left alone.
    LONG Save();
    // True when Save would leave the stored value as it is.
    bool IsUnchanged();

    HWND m_hDialog;
    int m_nCheckId;
    HKEY m_hRoot;
    char* m_pszKey;
    char* m_pszValueName;
    void* m_pUncheckedData;
    DWORD m_cbUnchecked;
    void* m_pCheckedData;
    DWORD m_cbChecked;
    DWORD m_dwType;
    BYTE m_bCreateKey;
    int m_nDefaultState;
    BYTE m_bDisableIfKeyMissing;
    // The last Load found a value too large to read: Save must not replace what it never saw.
    BYTE m_bValueUnreadable;
};

// An edit control bound to a value, optionally with a check box that says whether the
// value exists at all.
class VEK_RegCtrl {
public:
    VEK_RegCtrl();
    ~VEK_RegCtrl();
    VEK_RegCtrl(const VEK_RegCtrl&) = delete;
    VEK_RegCtrl& operator=(const VEK_RegCtrl&) = delete;

    // Shows data of the given registry type in the control; false leaves it untouched.
    virtual bool SetValue(const void* data, DWORD type);
    // Fills out (kValueBufferSize bytes) with the value to store and sets m_cbLastValue;
    // false when the control holds no value.
    virtual bool GetValue(void* out);

    // checkId 0: no check box. defaultData (at most 255 bytes) is shown when the value
    // is missing from an existing key.
    void Setup(HWND dialog, int controlId, int checkId, HKEY root, const char* key,
               const char* valueName, DWORD type, BYTE createKey, const void* defaultData,
               DWORD defaultSize, BYTE disableIfKeyMissing);
    void Load();
    // Win32 result of the write; 0 after a delete or when nothing was written.
    LONG Save();

    static const DWORD kValueBufferSize = 256;

    HWND m_hDialog;
    int m_nControlId;
    int m_nCheckId;
    HKEY m_hRoot;
    char* m_pszKey;
    char* m_pszValueName;
    void* m_pDefaultData;
    DWORD m_cbDefault;
    DWORD m_dwType;
    DWORD m_cbLastValue;
    BYTE m_bCreateKey;
    BYTE m_bDisableIfKeyMissing;
    // The last Load found a value too large to read: Save must not replace what it never saw.
    BYTE m_bValueUnreadable;
};

// The selection index of a combo box bound to a REG_DWORD value.
class VEK_RegComboboxCtrl : public VEK_RegCtrl {
public:
    bool SetValue(const void* data, DWORD type) override;
    // False unless the binding is REG_DWORD and an item is selected.
    bool GetValue(void* out) override;
};
