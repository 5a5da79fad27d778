// The TASKSTATE reader and writer against a real dialog's controls.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <framework/TaskState.h>

namespace {

// Applies TASKSTATE records to a live dialog and compares its controls, joined into one string,
// before and after. The fixture creates the dialog anew for each test and starts it at
// "0|10|0|20", so a string that still reads this way shows that nothing was written. Apply hands
// over two accepted names and the full control list; tests that need a narrower list call
// ApplyTaskState themselves. The dialog keeps its values within a test, so SetControls has to put
// them back before a further record is tried on changed controls.
enum { kCheck = 11, kNumber = 12, kCombo = 13, kOtherNumber = 14 };
const char kName[] = "Network.InternetSettings";
// The controls the dialog's records hold.
const TaskStateControl kControls[] = {{TaskStateItemKind::Check, kCheck},
                                      {TaskStateItemKind::Number, kNumber},
                                      {TaskStateItemKind::ComboIndex, kCombo},
                                      {TaskStateItemKind::Number, kOtherNumber}};

// TRUE for WM_INITDIALOG lets the dialog manager set the focus; the zero for other messages leaves
// them to its default handling.
INT_PTR CALLBACK NoDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

class TaskStateOnDialog : public ::testing::Test {
protected:
    void SetUp() override {
        dialog_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100), nullptr,
                                     NoDialogProc, 0);
        ASSERT_NE(dialog_, nullptr);
        // Four strings give the combo the indexes 0 to 3, so 4 is the first index without an item.
        for (const char* s : {"a", "b", "c", "d"})
            SendDlgItemMessageA(dialog_, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SetControls(BST_UNCHECKED, "10", 0, "20");
    }
    // TearDown also runs when SetUp has failed; DestroyWindow then gets null and merely fails.
    void TearDown() override { DestroyWindow(dialog_); }

    void SetControls(UINT check, const char* number, int combo, const char* other) {
        CheckDlgButton(dialog_, kCheck, check);
        SetDlgItemTextA(dialog_, kNumber, number);
        SendDlgItemMessageA(dialog_, kCombo, CB_SETCURSEL, combo, 0);
        SetDlgItemTextA(dialog_, kOtherNumber, other);
    }
    std::string Text(int id) {
        char buf[64] = {};
        GetDlgItemTextA(dialog_, id, buf, sizeof(buf));
        return buf;
    }
    // Check state, number, combo index and second number, in that order. A combo without a
    // selection reads as -1, which is CB_ERR.
    std::string Controls() {
        return std::to_string(IsDlgButtonChecked(dialog_, kCheck)) + "|" + Text(kNumber) + "|" +
               std::to_string(SendDlgItemMessageA(dialog_, kCombo, CB_GETCURSEL, 0, 0)) + "|" +
               Text(kOtherNumber);
    }
    bool Apply(const void* record, size_t bytes) {
        const char* const names[] = {kName, "[fixed]"};
        return ApplyTaskState(dialog_, record, bytes, names, kControls);
    }

    HWND dialog_ = nullptr;
};

// The list must fit the items array, since the loop doesn't check. Items that aren't filled stay
// zero.
TASKSTATE Record(std::initializer_list<TASKSTATE_ITEM> items) {
    TASKSTATE s = {};
    std::strcpy(s.name, kName);
    s.version = 1;
    size_t i = 0;
    for (const TASKSTATE_ITEM& item : items) s.items[i++] = item;
    // The size field counts the items alone, without the header, at 12 bytes each: four items give
    // 48.
    s.size = static_cast<uint32_t>(12 * i);
    return s;
}

// Each value differs from the fixture's start, so the string shows exactly which items were
// applied; all four give "1|4000|2|99".
const TASKSTATE kFour =
    Record({{1, kCheck, 1}, {2, kNumber, 4000}, {3, kCombo, 2}, {2, kOtherNumber, 99}});

TEST_F(TaskStateOnDialog, WritesEveryKindAndReadsItBack) {
    // The blanks around 1500 are part of the test: the writer has to accept them and store 1500.
    SetControls(BST_CHECKED, " 1500 ", 3, "0");
    // The count of 3 leaves out the fourth control of the list, hence a size of 36 and an empty
    // items[3].
    const TASKSTATE s = BuildTaskState(dialog_, kName, kControls, 3);
    EXPECT_STREQ(s.name, kName);
    EXPECT_EQ(s.size, 36u);
    EXPECT_EQ(s.version, 1u);
    EXPECT_EQ(s.reserved, 0u);
    EXPECT_EQ(s.items[0].value, 1u);
    EXPECT_EQ(s.items[1].controlId, static_cast<uint32_t>(kNumber));
    EXPECT_EQ(s.items[1].value, 1500u);
    EXPECT_EQ(s.items[2].value, 3u);
    EXPECT_EQ(s.items[3].kind, 0u) << "the rest stays zero";

    SetControls(BST_UNCHECKED, "1", 0, "0");
    EXPECT_TRUE(Apply(&s, TaskStateBytes(3)));
    EXPECT_EQ(Controls(), "1|1500|3|0");
}

TEST_F(TaskStateOnDialog, AnEditWithoutANumberWritesAnItemThatAddressesNoControl) {
    const TaskStateControl controls[] = {{TaskStateItemKind::Number, kNumber}};
    // Nothing, a sign, trailing letters, and 2 to the power of 32, which is one more than a
    // uint32_t holds.
    for (const char* text : {"", "-5", "12abc", "4294967296"}) {
        SetDlgItemTextA(dialog_, kNumber, text);
        const TASKSTATE s = BuildTaskState(dialog_, kName, controls);
        EXPECT_EQ(s.items[0].controlId, 0u) << text;
        SetControls(BST_UNCHECKED, "10", 0, "20");
        // The item still takes its place in the record, so applying it succeeds and simply skips
        // control id 0.
        EXPECT_TRUE(Apply(&s, TaskStateBytes(1)));
        EXPECT_EQ(Controls(), "0|10|0|20") << text;
    }
}

TEST_F(TaskStateOnDialog, RefusedRecordsChangeNoControl) {
    struct Case {
        const char* what;
        TASKSTATE record;
        size_t bytes;
    };
    TASKSTATE v2 = kFour;
    v2.version = 2;
    TASKSTATE other = kFour;
    std::strcpy(other.name, "Network.Statistics");
    TASKSTATE unterminated = kFour;
    // Fills the array to its last byte, so a comparison that relies on a terminator would run on
    // into the next fields.
    std::memset(unterminated.name, 'N', sizeof(unterminated.name));
    const Case cases[] = {
        {"version 2", v2, sizeof(TASKSTATE)},
        {"another page's name", other, sizeof(TASKSTATE)},
        {"a name without its end", unterminated, sizeof(TASKSTATE)},
        {"shorter than its header", kFour, kTaskStateHeaderSize - 1},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Apply(&c.record, c.bytes)) << c.what;
        EXPECT_EQ(Controls(), "0|10|0|20") << c.what;
    }
    EXPECT_FALSE(Apply(nullptr, sizeof(TASKSTATE)));
}

TEST_F(TaskStateOnDialog, TheSizeFieldDecidesHowManyItemsApply) {
    TASKSTATE three = kFour;
    // All four items are present in the bytes, but 36 / 12 = 3, so the last number keeps its 20.
    three.size = 36;
    EXPECT_TRUE(Apply(&three, sizeof(three)));
    EXPECT_EQ(Controls(), "1|4000|2|20");

    TASKSTATE partial = kFour;
    // 40 / 12 is 3 with 4 bytes left over; the remainder is dropped, not refused.
    partial.size = 40;  // not a whole number of items: three
    SetControls(BST_UNCHECKED, "10", 0, "20");
    EXPECT_TRUE(Apply(&partial, sizeof(partial)));
    EXPECT_EQ(Controls(), "1|4000|2|20");

    const TASKSTATE fixed = [] {
        TASKSTATE s = kFour;
        std::strcpy(s.name, "[fixed]");
        return s;
    }();
    SetControls(BST_UNCHECKED, "10", 0, "20");
    EXPECT_TRUE(Apply(&fixed, sizeof(fixed))) << "a further accepted name";
    EXPECT_EQ(Controls(), "1|4000|2|99");
}

TEST_F(TaskStateOnDialog, ASizeClaimingMoreItemsThanTheBytesHoldIsRefusedWhole) {
    // The record ends right before an inaccessible page: a read past it faults.
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    BYTE* block = static_cast<BYTE*>(
        VirtualAlloc(nullptr, 2 * si.dwPageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(block, nullptr);
    DWORD old;
    ASSERT_TRUE(VirtualProtect(block + si.dwPageSize, si.dwPageSize, PAGE_NOACCESS, &old));
    const size_t bytes = TaskStateBytes(2) + 5;  // two whole items and part of a third
    // Puts the last of the bytes directly before the inaccessible page, so even one byte read too
    // far faults.
    BYTE* record = block + si.dwPageSize - bytes;
    TASKSTATE claim = kFour;
    // Claims 16 items, or 192 bytes, where only two whole ones follow the header. Not even those
    // two may be applied.
    claim.size = 12 * 16;
    std::memcpy(record, &claim, bytes);

    EXPECT_FALSE(Apply(record, bytes));
    EXPECT_EQ(Controls(), "0|10|0|20");
    // With MEM_RELEASE the size must be 0; both pages go at once.
    VirtualFree(block, 0, MEM_RELEASE);

    // 20 items in a whole record, 16 items in 100 bytes, four items with one byte missing, and a
    // size so near the 32-bit limit that adding the header's length in 32 bits would wrap to a
    // small number.
    struct Case {
        uint32_t size;
        size_t bytes;
    } cases[] = {{240, sizeof(TASKSTATE)},
                 {192, 100},
                 {48, TaskStateBytes(4) - 1},
                 {0xFFFFFFF4u, sizeof(TASKSTATE)}};
    for (const Case& c : cases) {
        TASKSTATE s = kFour;
        s.size = c.size;
        EXPECT_FALSE(Apply(&s, c.bytes)) << c.size << " in " << c.bytes;
        EXPECT_EQ(Controls(), "0|10|0|20") << c.size << " in " << c.bytes;
    }
    TASKSTATE exact = kFour;
    EXPECT_TRUE(Apply(&exact, TaskStateBytes(4))) << "four items in exactly their bytes";
    EXPECT_EQ(Controls(), "1|4000|2|99");
}

TEST_F(TaskStateOnDialog, UnknownKindsAndControlIdZeroAreSkipped) {
    // An unknown kind, kind 0 and control id 0 come first, so the check box and the combo change
    // only if skipping an item doesn't end the loop.
    const TASKSTATE s = Record(
        {{9, kNumber, 77}, {0, kOtherNumber, 5}, {2, 0, 1234}, {1, kCheck, 1}, {3, kCombo, 1}});
    EXPECT_TRUE(Apply(&s, sizeof(s)));
    EXPECT_EQ(Controls(), "1|10|1|20");
}

TEST_F(TaskStateOnDialog, ItemsReachOnlyTheListedControlsWithTheirOwnKinds) {
    // The page lists its edit as a number only; the check box is none of its controls.
    const TaskStateControl numberOnly[] = {{TaskStateItemKind::Number, kNumber}};
    const char* const names[] = {kName};
    // Only the last item matches the list in both id and kind. The second names the listed edit
    // but as a combo, and the other two name controls that aren't listed.
    const TASKSTATE s =
        Record({{1, kCheck, 1}, {3, kNumber, 2}, {2, kCombo, 3}, {2, kNumber, 4000}});
    EXPECT_TRUE(ApplyTaskState(dialog_, &s, sizeof(s), names, numberOnly));
    EXPECT_EQ(Controls(), "0|4000|0|20");

    // A refused record is refused whatever the list.
    TASKSTATE v2 = s;
    v2.version = 2;
    EXPECT_FALSE(ApplyTaskState(dialog_, &v2, sizeof(v2), names, numberOnly));
}

TEST_F(TaskStateOnDialog, AComboIndexWithoutAnItemLeavesNoSelection) {
    // The first index past the end, a larger one, and two that turn negative as a signed int; the
    // last becomes -1.
    for (uint32_t value : {4u, 9u, 0x80000000u, 0xFFFFFFFFu}) {
        // Starts at index 2, so a selection that was merely left alone would show as 2 instead of
        // -1.
        SetControls(BST_UNCHECKED, "10", 2, "20");
        const TASKSTATE s = Record({{3, kCombo, value}});
        EXPECT_TRUE(Apply(&s, sizeof(s)));
        EXPECT_EQ(Controls(), "0|10|-1|20") << value << ": not the earlier selection";
    }
}

}  // namespace
