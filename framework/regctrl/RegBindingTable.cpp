#include <framework/RegBindingTable.h>

#include <cstdio>
#include <string>

#include "RegBindingStrings.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

const char* RootName(HKEY root) {
    if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
    if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
    if (root == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
    if (root == HKEY_USERS) return "HKEY_USERS";
    return "";
}

std::string ValuePath(HKEY root, const char* key, const char* name) {
    std::string path = RootName(root);
    if (key && *key) path += std::string("\\") + key;
    return path + "\\" + (name ? name : "");
}

}  // namespace

// The table is kept by pointer and must outlive this object.
RegBindingTable::RegBindingTable(const RegBinding* table, size_t count)
    : m_table(table), m_count(count), m_rows(count) {}

RegBindingTable::~RegBindingTable() = default;

void RegBindingTable::Setup(HWND dialog, const char* pageKey) {
    SetupRange(dialog, 0, m_count, pageKey);
}

// Drops all earlier bindings first, even those outside the new range, so a previous page's rows
// are not loaded or saved again.
void RegBindingTable::SetupRange(HWND dialog, size_t first, size_t count, const char* pageKey) {
    for (Row& row : m_rows) {
        row.check.reset();
        row.control.reset();
    }
    // Comparing i - first avoids the sum first + count, which could wrap: with 10 entries, first 8
    // and a huge count, rows 8 and 9 are bound.
    for (size_t i = first; i < m_count && i - first < count; ++i) {
        const RegBinding& b = m_table[i];
        const char* key = b.key ? b.key : (pageKey ? pageKey : "");
        Row& row = m_rows[i];
        if (b.kind == RegBindingKind::Check) {
            row.check.reset(new RegCheckCtrl);
            row.check->Setup(dialog, b.controlId, b.root, key, b.valueName, b.type, b.createKey,
                             b.data, b.dataSize, b.uncheckedData, b.uncheckedSize,
                             b.disableIfKeyMissing, b.defaultState);
        } else {
            row.control.reset(b.kind == RegBindingKind::Combo ? new VEK_RegComboboxCtrl
                                                              : new VEK_RegCtrl);
            row.control->Setup(dialog, b.controlId, b.checkId, b.root, key, b.valueName, b.type,
                               b.createKey, b.data, b.dataSize, b.disableIfKeyMissing);
        }
    }
}

void RegBindingTable::Load() {
    for (Row& row : m_rows) {
        if (row.check) row.check->Load();
        if (row.control) row.control->Load();
    }
}

LONG RegBindingTable::SaveRow(size_t i) {
    Row& row = m_rows[i];
    if (row.check) return row.check->Save();
    if (row.control) return row.control->Save();
    return ERROR_SUCCESS;
}

LONG RegBindingTable::Save() {
    LONG first = ERROR_SUCCESS;
    for (size_t i = 0; i < m_count; ++i) {
        const LONG result = SaveRow(i);
        if (first == ERROR_SUCCESS) first = result;
    }
    return first;
}

bool RegBindingTable::SaveAndReport(HWND page) {
    size_t failed = m_count;
    for (size_t i = 0; i < m_count; ++i) {
        const LONG result = SaveRow(i);
        // A key that is missing and not made here: Load disabled the row, which holds
        // nothing the user set.
        const bool keyMissing = result == ERROR_FILE_NOT_FOUND && !m_table[i].createKey;
        if (result != ERROR_SUCCESS && !keyMissing && failed == m_count) failed = i;
    }
    if (failed == m_count) return true;
    const Row& row = m_rows[failed];
    if (row.check)
        ShowValueNotWritten(page, row.check->m_hRoot, row.check->m_pszKey,
                            row.check->m_pszValueName);
    else
        ShowValueNotWritten(page, row.control->m_hRoot, row.control->m_pszKey,
                            row.control->m_pszValueName);
    return false;
}

void ShowValueNotWritten(HWND page, HKEY root, const char* key, const char* name) {
    const std::string path = ValuePath(root, key, name);
    char format[256] = "";
    LoadStringA(reinterpret_cast<HINSTANCE>(&__ImageBase), IDS_REGBINDING_NOT_WRITTEN, format,
                sizeof(format));
    std::string text(sizeof(format) + path.size(), '\0');
    const int n = std::snprintf(&text[0], text.size(), format, path.c_str());
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    MessageBoxA(page, text.c_str(), "Brisvane", MB_ICONERROR);
}

// Check rows alone decide; text, number and combo rows are not compared.
bool RegBindingTable::AllUnchanged() {
    for (Row& row : m_rows)
        if (row.check && !row.check->IsUnchanged()) return false;
    return true;
}

bool RegBindingTable::IsBound(size_t row) const {
    return row < m_count && (m_rows[row].check || m_rows[row].control);
}

RegCheckCtrl* RegBindingTable::CheckAt(size_t row) {
    return row < m_count ? m_rows[row].check.get() : nullptr;
}

VEK_RegCtrl* RegBindingTable::ControlAt(size_t row) {
    return row < m_count ? m_rows[row].control.get() : nullptr;
}

// The first of several equal ids wins. A miss gives m_count, which the accessors answer with null
// or false.
size_t RegBindingTable::Find(int controlId) const {
    for (size_t i = 0; i < m_count; ++i)
        if (m_table[i].controlId == controlId) return i;
    return m_count;
}
