// VEK_RegComboboxCtrl: the selection index of a combo box with its check box.
#include "regctrl_fixture.h"

namespace regctrl_test {
namespace {

// Stores the index of the selected combo item as a REG_DWORD, while the check box beside it stands
// for whether the value exists at all. Load sets both controls from the registry, and Save writes
// the index if the box is checked or deletes the value if it is not. An index that cannot be shown
// leaves no selection, and saving in that state keeps the stored value.
const char kValue[] = "Tcp1323Opts";
const DWORD kDefault = 0;

class ComboTest : public RegCtrlTest {
protected:
    void Bind(VEK_RegComboboxCtrl& c, DWORD type = REG_DWORD) {
        c.Setup(dialog_, IDC_COMBO, IDC_COMBO_BOX, HKEY_CURRENT_USER, kKey, kValue, type, 0,
                &kDefault, 4, 1);
    }
};

// The box is checked whenever a value exists, even one that cannot be shown: index 7 clears the
// selection and binary data leaves it at 1. A missing value unchecks the box and selects item 0
// from kDefault.
TEST_F(ComboTest, LoadRules) {
    struct Case {
        const char* what;
        bool stored;
        DWORD type;
        DWORD value;
        int selectedBefore;
        int selected;
        int box;
    } cases[] = {
        {"stored index selects its item", true, REG_DWORD, 2, 0, 2, 1},
        {"missing value selects the default", false, 0, 0, 3, 0, 0},
        {"index without item leaves no selection", true, REG_DWORD, 7, 1, -1, 1},
        {"all bits set leave no selection", true, REG_DWORD, 0xFFFFFFFF, 1, -1, 1},
        {"stored as binary is not shown", true, REG_BINARY, 2, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Delete(kValue);
        if (c.stored) Store(kValue, c.type, Dword(c.value));
        VEK_RegComboboxCtrl ctrl;
        Bind(ctrl);
        Select(c.selectedBefore);
        // The box starts in the opposite state, so the expected one must come from Load.
        SetCheck(IDC_COMBO_BOX, !c.box);
        ctrl.Load();
        EXPECT_EQ(c.selected, Selected());
        EXPECT_EQ(c.box, Check(IDC_COMBO_BOX));
    }
}

TEST_F(ComboTest, SaveRules) {
    struct Case {
        const char* what;
        int selected;
        int box;
        bool present;
        DWORD type;
        DWORD value;
    } cases[] = {
        {"selection is written", 3, 1, true, REG_DWORD, 3},
        {"first item is 0", 0, 1, true, REG_DWORD, 0},
        {"no selection writes nothing", -1, 1, true, REG_BINARY, 9},
        {"box cleared deletes", 2, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Binary 9 differs from each written result in type and bytes, so the row without a
        // selection can show that it was left alone.
        Store(kValue, REG_BINARY, Dword(9));
        VEK_RegComboboxCtrl ctrl;
        Bind(ctrl);
        Select(c.selected);
        SetCheck(IDC_COMBO_BOX, c.box);
        EXPECT_EQ(0, ctrl.Save());
        std::vector<BYTE> got;
        DWORD type = 0;
        ASSERT_EQ(c.present, ReadBack(kValue, &got, &type));
        if (c.present) {
            EXPECT_EQ(Dword(c.value), got);
            EXPECT_EQ(c.type, type);
        }
    }
}

// Load turns the stored 7 into no selection, and Save then has no index to write. Without that
// rule, opening and saving the dialog would lose a setting it cannot display.
TEST_F(ComboTest, StoredIndexWithoutItemIsLeftAsItWas) {
    Store(kValue, REG_DWORD, Dword(7));
    VEK_RegComboboxCtrl ctrl;
    Bind(ctrl);
    Select(2);
    ctrl.Load();
    EXPECT_EQ(0, ctrl.Save());
    std::vector<BYTE> got;
    DWORD type = 0;
    ASSERT_TRUE(ReadBack(kValue, &got, &type));
    EXPECT_EQ(Dword(7), got);
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    // Choosing an item replaces it.
    Select(1);
    ctrl.Save();
    ASSERT_TRUE(ReadBack(kValue, &got));
    EXPECT_EQ(Dword(1), got);
}

// A control bound to REG_BINARY neither moves the selection on Load nor writes on Save, yet Save
// still returns 0.
TEST_F(ComboTest, BoundToBinaryNeverShowsOrStores) {
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored" : "missing");
        Delete(kValue);
        if (stored) Store(kValue, REG_BINARY, Dword(2));
        VEK_RegComboboxCtrl ctrl;
        Bind(ctrl, REG_BINARY);
        Select(3);
        ctrl.Load();
        EXPECT_EQ(3, Selected());
        // A cleared box would ask Save to delete the value, so it is checked to test the writing
        // path.
        SetCheck(IDC_COMBO_BOX, 1);
        EXPECT_EQ(0, ctrl.Save());
        std::vector<BYTE> got;
        EXPECT_EQ(stored, ReadBack(kValue, &got));
        if (stored) {
            EXPECT_EQ(Dword(2), got);
        }
    }
}

}  // namespace
}  // namespace regctrl_test
