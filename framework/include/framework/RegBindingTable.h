// A page's registry bindings declared once as a table:
//
//     static const DWORD kOn = 1, kOff = 0;
//     static const RegBinding kBindings[] = {
//         RegBinding::Check(IDC_NOPICTURES, HKEY_CURRENT_USER, kMainKey, "Display Inline Images",
//                           REG_SZ, "no", 3, "yes", 4),
//         RegBinding::Edit(IDC_TTL, IDC_TTL_ON, HKEY_LOCAL_MACHINE, kTcpip, "DefaultTTL", REG_DWORD),
//         RegBinding::Combo(IDC_1323, IDC_1323_ON, HKEY_LOCAL_MACHINE, kTcpip, "Tcp1323Opts"),
//     };
//     RegBindingTable m_bindings{kBindings};
//
// then m_bindings.Setup(m_hWnd) in OnInitDialog, Load() on Undo, and on Apply
//
//     if (!m_bindings.SaveAndReport(m_hWnd)) return;  // still changed, the user told why
//     ClearChanged(IDC_APPLY);
//
// The table and the texts and blocks it points to must outlive the page (static data).
#pragma once
#include <windows.h>

#include <cstddef>
#include <memory>
#include <vector>

#include <framework/RegCtrl.h>

enum class RegBindingKind : BYTE { Check, Edit, Combo };

// The message of a value that could not be written, naming it by its full path, in a box
// owned by page. Pages that write without a binding table tell the user the same way.
void ShowValueNotWritten(HWND page, HKEY root, const char* key, const char* name);

struct RegBinding {
    RegBindingKind kind;
    int controlId;  // the check box (Check) or the edit / combo box
    int checkId;    // Edit and Combo: the box saying whether the value exists; 0 none
    HKEY root;
    const char* key;  // NULL: the page's own key, given to Setup
    const char* valueName;
    DWORD type;
    const void* data;  // Check: the checked block; Edit: the default shown (NULL none)
    DWORD dataSize;
    const void* uncheckedData;  // Check only: NULL means "no value" when unchecked
    DWORD uncheckedSize;
    int defaultState;  // Check only: shown when the value is missing; -1 keeps the box
    BYTE createKey;
    BYTE disableIfKeyMissing;

    static RegBinding Check(int checkId, HKEY root, const char* key, const char* valueName,
                            DWORD type, const void* checked, DWORD checkedSize,
                            const void* unchecked, DWORD uncheckedSize, int defaultState = -1,
                            BYTE createKey = 0, BYTE disableIfKeyMissing = 1) {
        return {RegBindingKind::Check,
                checkId,
                0,
                root,
                key,
                valueName,
                type,
                checked,
                checkedSize,
                unchecked,
                uncheckedSize,
                defaultState,
                createKey,
                disableIfKeyMissing};
    }
    static RegBinding Edit(int editId, int checkId, HKEY root, const char* key,
                           const char* valueName, DWORD type, const void* defaultData = nullptr,
                           DWORD defaultSize = 0, BYTE createKey = 0,
                           BYTE disableIfKeyMissing = 1) {
        return {
            RegBindingKind::Edit, editId,      checkId, root, key, valueName, type,
            defaultData,          defaultSize, nullptr, 0,    -1,  createKey, disableIfKeyMissing};
    }
    // The selection index as a REG_DWORD value.
    static RegBinding Combo(int comboId, int checkId, HKEY root, const char* key,
                            const char* valueName, const void* defaultData = nullptr,
                            DWORD defaultSize = 0, BYTE createKey = 0,
                            BYTE disableIfKeyMissing = 1) {
        return {
            RegBindingKind::Combo, comboId,     checkId, root, key, valueName, REG_DWORD,
            defaultData,           defaultSize, nullptr, 0,    -1,  createKey, disableIfKeyMissing};
    }
};

class RegBindingTable {
public:
    RegBindingTable(const RegBinding* table, size_t count);
    template <size_t N>
    explicit RegBindingTable(const RegBinding (&table)[N]) : RegBindingTable(table, N) {}
    RegBindingTable(const RegBindingTable&) = delete;
    RegBindingTable& operator=(const RegBindingTable&) = delete;
    ~RegBindingTable();

    // Binds every row to the dialog's controls (again: replaces the old binding).
    // pageKey stands in for rows whose key is NULL.
    void Setup(HWND dialog, const char* pageKey = nullptr);
    // Setup for the rows [first, first + count) only; the others are unbound (also when an
    // earlier Setup bound them) and skipped by Load, Save and AllUnchanged (pages whose
    // bindings depend on the platform).
    void SetupRange(HWND dialog, size_t first, size_t count, const char* pageKey = nullptr);
    // Every bound row in table order.
    void Load();
    // Every bound row in table order, past a failure too; the first failure's Win32 code,
    // or 0.
    LONG Save();
    // The body of a page's Apply: Save, and when a value could not be written a message
    // box owned by page names the first such value. False then: the page keeps its changes
    // (changed mark, Apply button) and announces nothing for them, no restart note. A row
    // whose key is missing and that does not make it is no failure: Load disabled it.
    bool SaveAndReport(HWND page);
    // True when Save would leave every bound check box's value as it is.
    bool AllUnchanged();

    bool IsBound(size_t row) const;
    // The binding objects of a row (NULL when it is of the other kind or not bound).
    RegCheckCtrl* CheckAt(size_t row);
    VEK_RegCtrl* ControlAt(size_t row);
    // The row whose controlId is id, or size() when there is none.
    size_t Find(int controlId) const;
    size_t size() const { return m_count; }

private:
    LONG SaveRow(size_t row);

    struct Row {
        std::unique_ptr<RegCheckCtrl> check;
        std::unique_ptr<VEK_RegCtrl> control;
    };
    const RegBinding* m_table;
    size_t m_count;
    std::vector<Row> m_rows;
};
