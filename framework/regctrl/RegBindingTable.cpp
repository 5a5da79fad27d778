/*
 * Connects a table of registry bindings to the controls of one dialog page. SetupRange has to run
 * first: it turns table entries into control objects, which Load fills from the registry and Save
 * writes back. Entry i and row i belong together, so an index from Find also fits the row
 * accessors.
 */
#include <framework/RegBindingTable.h>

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

// A failing row does not stop the others. The first error is returned, so row results 0, 5, 2 give
// 5.
LONG RegBindingTable::Save() {
    LONG first = ERROR_SUCCESS;
    for (Row& row : m_rows) {
        LONG result = ERROR_SUCCESS;
        if (row.check) result = row.check->Save();
        if (row.control) result = row.control->Save();
        if (first == ERROR_SUCCESS) first = result;
    }
    return first;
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
