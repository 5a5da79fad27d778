// RegBindingTable: a page's bindings declared once and loaded, saved and compared
// as a whole, on the dialog of regctrl_test.rc.
#include <framework/RegBindingTable.h>

#include <bvtest/boxes.h>

#include "regctrl_fixture.h"

namespace regctrl_test {
namespace {

// Runs three rows, a check box, an edit and a combo, through one RegBindingTable the way a page
// would. Setup binds the rows to a dialog and a page key, Load fills the controls, Save writes
// them back and AllUnchanged compares them with the registry. A row with a null key takes the page
// key, and a row that is not bound is left out of all of these steps.
const char kOn[] = "yes";
const char kOff[] = "no";
const char kDefaultTitle[] = "untitled";
// The combo's value is the selected index itself, so this default selects the second item.
const DWORD kDefaultIndex = 1;

// The check box and the edit use the page's key; the combo names its own.
const RegBinding kRows[] = {
    RegBinding::Check(IDC_OPTION, HKEY_CURRENT_USER, nullptr, "Option", REG_SZ, kOn, sizeof(kOn),
                      kOff, sizeof(kOff)),
    RegBinding::Edit(IDC_TITLE_EDIT, IDC_TITLE_BOX, HKEY_CURRENT_USER, nullptr, "Title", REG_SZ,
                     kDefaultTitle, sizeof(kDefaultTitle)),
    RegBinding::Combo(IDC_COMBO, IDC_COMBO_BOX, HKEY_CURRENT_USER, kKey, "Tcp1323Opts",
                      &kDefaultIndex, sizeof(kDefaultIndex)),
};

class TableTest : public RegCtrlTest {
protected:
    // The test framework builds a new fixture for each test, so no row is bound until the test
    // calls Setup.
    RegBindingTable table_{kRows};
};

TEST_F(TableTest, LoadShowsEveryRowAndSaveWritesEveryRow) {
    Store("Option", REG_SZ, Text(kOn));
    Store("Title", REG_SZ, Text("Brisvane"));
    Store("Tcp1323Opts", REG_DWORD, Dword(3));
    table_.Setup(dialog_, kKey);
    table_.Load();
    EXPECT_EQ(Check(IDC_OPTION), BST_CHECKED);
    EXPECT_EQ(TextOf(IDC_TITLE_EDIT), "Brisvane");
    EXPECT_EQ(Check(IDC_TITLE_BOX), BST_CHECKED);
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(Check(IDC_COMBO_BOX), BST_CHECKED);
    EXPECT_TRUE(table_.AllUnchanged());

    SetCheck(IDC_OPTION, BST_UNCHECKED);
    // Only the check box has changed so far, so this one row must be enough to end the match.
    EXPECT_FALSE(table_.AllUnchanged());
    SetText(IDC_TITLE_EDIT, "Renamed");
    SetCheck(IDC_COMBO_BOX, BST_UNCHECKED);
    EXPECT_EQ(table_.Save(), ERROR_SUCCESS);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(ReadBack("Option", &bytes));
    // A cleared check row writes its off text, while the edit and combo rows are deleted when
    // their own box is cleared.
    EXPECT_EQ(bytes, Text(kOff));
    ASSERT_TRUE(ReadBack("Title", &bytes));
    EXPECT_EQ(bytes, Text("Renamed"));
    EXPECT_FALSE(ReadBack("Tcp1323Opts", &bytes)) << "its box cleared: deleted";
    EXPECT_TRUE(table_.AllUnchanged());
}

TEST_F(TableTest, MissingValuesShowTheDefaults) {
    table_.Setup(dialog_, kKey);
    // Checked beforehand, so that the cleared box below proves Load changed it.
    SetCheck(IDC_TITLE_BOX, BST_CHECKED);
    table_.Load();
    EXPECT_EQ(TextOf(IDC_TITLE_EDIT), kDefaultTitle);
    EXPECT_EQ(Check(IDC_TITLE_BOX), BST_UNCHECKED);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Check(IDC_COMBO_BOX), BST_UNCHECKED);
}

TEST_F(TableTest, RowsWithoutTheirOwnKeyFollowThePageKeyOfTheLastSetup) {
    Store("Title", REG_SZ, Text("other"), kMissingKey);  // creates the key
    table_.Setup(dialog_, kKey);
    table_.Setup(dialog_, kMissingKey);
    table_.Load();
    EXPECT_EQ(TextOf(IDC_TITLE_EDIT), "other");
    SetText(IDC_TITLE_EDIT, "changed");
    // The combo's value was never stored, so Load cleared its box and Save has nothing to delete.
    // That must count as success.
    EXPECT_EQ(table_.Save(), ERROR_SUCCESS);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(ReadBack("Title", &bytes, nullptr, kMissingKey));
    EXPECT_EQ(bytes, Text("changed"));
    EXPECT_FALSE(ReadBack("Title", &bytes)) << "the first page key is no longer bound";
}

// The combo row is last and names kKey itself, which exists, so its stored value proves that Save
// did not stop at the rows before it.
TEST_F(TableTest, SaveGoesOnPastAFailureAndReturnsTheFirst) {
    // The page key is missing and is not created: the two rows on it fail.
    table_.Setup(dialog_, "Software\\BrisvaneTest\\NoSuchPage");
    SetCheck(IDC_OPTION, BST_CHECKED);
    SetCheck(IDC_TITLE_BOX, BST_CHECKED);
    SetText(IDC_TITLE_EDIT, "x");
    Select(2);
    SetCheck(IDC_COMBO_BOX, BST_CHECKED);
    EXPECT_EQ(table_.Save(), ERROR_FILE_NOT_FOUND);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(ReadBack("Tcp1323Opts", &bytes)) << "the row after the failures is saved";
    EXPECT_EQ(bytes, Dword(2));
}

// What a page's Apply tells the user: the first value that could not be written, but
// not a row whose key is missing and not made (Load disabled it).
TEST_F(TableTest, SaveAndReportNamesTheFirstValueThatCouldNotBeWritten) {
    table_.Setup(dialog_, "Software\\BrisvaneTest\\NoSuchPage");
    {
        bvtest::BoxAnswerer none(IDOK, 2000);
        EXPECT_TRUE(table_.SaveAndReport(dialog_));
        none.Stop();
        EXPECT_FALSE(none.Seen()) << none.text;
    }
    table_.Setup(dialog_, kKey);
    SetCheck(IDC_TITLE_BOX, BST_CHECKED);
    SetText(IDC_TITLE_EDIT, "x");
    const bvtest::ReadOnlyKey locked(HKEY_CURRENT_USER, kKey);
    ASSERT_TRUE(locked.Locked());
    bvtest::BoxAnswerer box(IDOK);
    EXPECT_FALSE(table_.SaveAndReport(dialog_));
    box.Stop();
    ASSERT_TRUE(box.Seen());
    EXPECT_EQ(box.caption, "Brisvane");
    EXPECT_EQ(box.text,
              "Can't write registry value\n\"HKEY_CURRENT_USER\\Software\\BrisvaneTest\\Bound\\"
              "Option\".\nThe page keeps your changes. Check help for more info.");
}

TEST_F(TableTest, SetupRangeBindsOnlyItsRowsAndUnbindsTheOthers) {
    Store("Option", REG_SZ, Text(kOn));
    Store("Title", REG_SZ, Text("Brisvane"));
    Store("Tcp1323Opts", REG_DWORD, Dword(3));
    table_.Setup(dialog_, kKey);
    // The numbers are the first row and a count, so 1, 1 means row 1 alone. All three rows were
    // bound just before, so rows 0 and 2 have to be released.
    table_.SetupRange(dialog_, 1, 1, kKey);
    EXPECT_FALSE(table_.IsBound(0));
    EXPECT_TRUE(table_.IsBound(1));
    EXPECT_FALSE(table_.IsBound(2));
    EXPECT_FALSE(table_.IsBound(3)) << "past the end";
    // Both accessors give null for an unbound row, and CheckAt also for a bound row of another
    // kind, so callers must test the pointer.
    EXPECT_EQ(table_.CheckAt(0), nullptr);
    EXPECT_EQ(table_.ControlAt(2), nullptr);
    ASSERT_NE(table_.ControlAt(1), nullptr);
    EXPECT_EQ(table_.ControlAt(1)->m_nControlId, IDC_TITLE_EDIT);
    EXPECT_EQ(table_.CheckAt(1), nullptr) << "an edit row has no check binding";

    // Set apart from the stored "yes" and 3, so that loading or saving an unbound row would show
    // in the checks below.
    SetCheck(IDC_OPTION, BST_UNCHECKED);
    Select(0);
    table_.Load();
    EXPECT_EQ(TextOf(IDC_TITLE_EDIT), "Brisvane");
    EXPECT_EQ(Check(IDC_OPTION), BST_UNCHECKED) << "an unbound row is not loaded";
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(table_.AllUnchanged()) << "the unbound check box does not count";

    SetText(IDC_TITLE_EDIT, "Renamed");
    EXPECT_EQ(table_.Save(), ERROR_SUCCESS);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(ReadBack("Title", &bytes));
    EXPECT_EQ(bytes, Text("Renamed"));
    ASSERT_TRUE(ReadBack("Option", &bytes));
    EXPECT_EQ(bytes, Text(kOn)) << "an unbound row is not saved";
    ASSERT_TRUE(ReadBack("Tcp1323Opts", &bytes));
    EXPECT_EQ(bytes, Dword(3));

    // A range reaching past the end binds what there is.
    table_.SetupRange(dialog_, 2, 10, kKey);
    // Ranges do not add up: row 1 was bound by the call before and is released by this one.
    EXPECT_FALSE(table_.IsBound(1));
    EXPECT_TRUE(table_.IsBound(2));
}

// Find looks for the control that holds the value, not for its box, and returns size() when there
// is none, so the result must be compared with size() before it is used as an index.
TEST_F(TableTest, FindGivesTheRowOfAControl) {
    EXPECT_EQ(table_.size(), 3u);
    EXPECT_EQ(table_.Find(IDC_OPTION), 0u);
    EXPECT_EQ(table_.Find(IDC_COMBO), 2u);
    EXPECT_EQ(table_.Find(IDC_TITLE_BOX), table_.size()) << "a check id of a row is no row";
    EXPECT_FALSE(table_.IsBound(0)) << "nothing is bound before Setup";
    table_.Load();  // and nothing is touched
    EXPECT_EQ(table_.Save(), ERROR_SUCCESS);
    EXPECT_TRUE(table_.AllUnchanged());
}

}  // namespace
}  // namespace regctrl_test
