// RegCheckCtrl: load, save, default state, disable-if-key-missing and IsUnchanged.
#include "regctrl_fixture.h"

namespace regctrl_test {
namespace {

// Ties one check box of a dialog to one registry value, changes one side, calls Load, Save or
// IsUnchanged, and inspects the other side. Each box state has a block of bytes to store, and a
// null block means that this state is expressed by the value being absent. The tables reuse the
// same key and value names, so every row first clears what the row before it may have left. Each
// row also makes a new control, because a control remembers from Load whether the value was too
// large to read.
const char kValue[] = "Option";
// Setup gets the addresses of these blocks, and at namespace scope they outlive every control
// bound to them.
const DWORD kOne = 1, kZero = 0;

class RegCheckCtrlTest : public RegCtrlTest {
protected:
    // A REG_DWORD box with checked block 1 and unchecked block 0, either of them absent.
    void Bind(RegCheckCtrl& c, bool checkedBlock, bool uncheckedBlock, int defaultState,
              const char* key = kKey, BYTE createKey = 0, BYTE disable = 0) {
        // The null pointer alone marks a block as absent here, since its size is passed either
        // way.
        c.Setup(dialog_, IDC_OPTION, HKEY_CURRENT_USER, key, kValue, REG_DWORD, createKey,
                checkedBlock ? &kOne : nullptr, sizeof(DWORD), uncheckedBlock ? &kZero : nullptr,
                sizeof(DWORD), disable, defaultState);
    }
};

TEST_F(RegCheckCtrlTest, LoadRules) {
    const std::vector<BYTE> big(300, 'x');
    struct Case {
        const char* what;
        bool checkedBlock, uncheckedBlock;
        int defaultState;
        Stored stored;
        std::vector<BYTE> value;
        DWORD type;
        int initial, expected;
    } cases[] = {
        {"missing value, absence means checked",
         false,
         true,
         -1,
         Stored::ValueMissing,
         {},
         0,
         0,
         1},
        {"missing value, absence means unchecked",
         true,
         false,
         -1,
         Stored::ValueMissing,
         {},
         0,
         1,
         0},
        {"missing value, default 1", true, true, 1, Stored::ValueMissing, {}, 0, 0, 1},
        {"missing value, default 0", true, true, 0, Stored::ValueMissing, {}, 0, 1, 0},
        {"missing value, default -1 keeps checked",
         true,
         true,
         -1,
         Stored::ValueMissing,
         {},
         0,
         1,
         1},
        {"missing value, default -1 keeps unchecked",
         true,
         true,
         -1,
         Stored::ValueMissing,
         {},
         0,
         0,
         0},
        {"missing key, absence means checked", false, true, -1, Stored::KeyMissing, {}, 0, 0, 1},
        {"missing key, absence means unchecked", true, false, -1, Stored::KeyMissing, {}, 0, 1, 0},
        {"missing key is no missing value: default 1 not applied",
         true,
         true,
         1,
         Stored::KeyMissing,
         {},
         0,
         0,
         0},
        {"missing key is no missing value: default 0 not applied",
         true,
         true,
         0,
         Stored::KeyMissing,
         {},
         0,
         1,
         1},
        {"checked block stored", true, true, 0, Stored::Value, Dword(1), REG_DWORD, 0, 1},
        {"unchecked block stored", true, true, 1, Stored::Value, Dword(0), REG_DWORD, 1, 0},
        {"checked block stored, checked means absent", false, true, -1, Stored::Value, Dword(1),
         REG_DWORD, 0, 0},
        {"neither block keeps checked", true, true, 0, Stored::Value, Dword(2), REG_DWORD, 1, 1},
        {"neither block keeps unchecked", true, true, 1, Stored::Value, Dword(2), REG_DWORD, 0, 0},
        {"stored type not compared", true, true, -1, Stored::Value, Dword(1), REG_BINARY, 0, 1},
        {"longer than the block", true, true, -1, Stored::Value, {1, 0, 0, 0, 0}, REG_BINARY, 0, 0},
        {"shorter than the block", true, true, -1, Stored::Value, {0, 0, 0}, REG_BINARY, 1, 1},
        {"too large, both blocks: unchanged", true, true, 0, Stored::Value, big, REG_BINARY, 1, 1},
        {"too large, absence means checked", false, true, 0, Stored::Value, big, REG_BINARY, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Delete(kValue);
        if (c.stored == Stored::Value) Store(kValue, c.type, c.value);
        RegCheckCtrl ctrl;
        Bind(ctrl, c.checkedBlock, c.uncheckedBlock, c.defaultState,
             c.stored == Stored::KeyMissing ? kMissingKey : kKey);
        SetCheck(IDC_OPTION, c.initial);
        ctrl.Load();
        EXPECT_EQ(c.expected, Check(IDC_OPTION));
        EXPECT_FALSE(bvtest::KeyExists(HKEY_CURRENT_USER, kMissingKey)) << "Load created the key";
    }
}

TEST_F(RegCheckCtrlTest, SaveRules) {
    struct Case {
        const char* what;
        bool checkedBlock, uncheckedBlock;
        int box;
        bool keyMissing;
        BYTE createKey;
        bool before;  // a value 5 is stored first
        LONG rc;
        bool present;
        DWORD value;
    } cases[] = {
        {"checked writes the checked block", true, true, 1, false, 0, true, 0, true, 1},
        {"unchecked writes the unchecked block", true, true, 0, false, 0, true, 0, true, 0},
        {"checked without block deletes", false, true, 1, false, 0, true, 0, false, 0},
        {"unchecked without block deletes", true, false, 0, false, 0, true, 0, false, 0},
        {"deleting a missing value gives 0", true, false, 0, false, 0, false, 0, false, 0},
        {"missing key, no create: nothing", true, true, 1, true, 0, false, ERROR_FILE_NOT_FOUND,
         false, 0},
        {"missing key, no create, delete: nothing", false, true, 1, true, 0, false,
         ERROR_FILE_NOT_FOUND, false, 0},
        {"missing key, create: written", true, true, 1, true, 1, false, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kMissingKey);
        const char* key = c.keyMissing ? kMissingKey : kKey;
        Delete(kValue);
        if (c.before) Store(kValue, REG_BINARY, Dword(5));
        RegCheckCtrl ctrl;
        Bind(ctrl, c.checkedBlock, c.uncheckedBlock, -1, key, c.createKey);
        SetCheck(IDC_OPTION, c.box);
        EXPECT_EQ(c.rc, ctrl.Save());
        std::vector<BYTE> got;
        DWORD type = 0;
        EXPECT_EQ(c.present, ReadBack(kValue, &got, &type, key));
        EXPECT_EQ(c.keyMissing && !c.createKey ? false : true,
                  bvtest::KeyExists(HKEY_CURRENT_USER, key));
        if (c.present) {
            EXPECT_EQ(Dword(c.value), got);
            EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
        }
    }
}

TEST_F(RegCheckCtrlTest, TextBlocksAreWrittenWithTheirZero) {
    RegCheckCtrl ctrl;
    // The sizes 4 and 3 count the terminating zero, so a checked box stores the bytes y, e, s and
    // 0.
    ctrl.Setup(dialog_, IDC_OPTION, HKEY_CURRENT_USER, kKey, "Display Inline Images", REG_SZ, 0,
               "yes", 4, "no", 3, 1, 1);
    for (int box : {1, 0}) {
        SetCheck(IDC_OPTION, box);
        EXPECT_EQ(0, ctrl.Save());
        std::vector<BYTE> got;
        DWORD type = 0;
        ASSERT_TRUE(ReadBack("Display Inline Images", &got, &type));
        EXPECT_EQ(box ? Text("yes") : Text("no"), got);
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    }
}

// IsUnchanged must say exactly whether Save changes the registry; each row is checked
// against what Save then does.
TEST_F(RegCheckCtrlTest, IsUnchangedForTheBrowserExamples) {
    struct Case {
        const char* what;
        bool pictures;  // "Display Inline Images" ("yes"/"no") or "NoDesktop" (1/delete)
        bool stored;
        DWORD type;
        std::vector<BYTE> value;
        int box;
        bool unchanged;
    } cases[] = {
        {"yes, checked", true, true, REG_SZ, Text("yes"), 1, true},
        {"yes, unchecked", true, true, REG_SZ, Text("yes"), 0, false},
        {"no, unchecked", true, true, REG_SZ, Text("no"), 0, true},
        {"no, checked", true, true, REG_SZ, Text("no"), 1, false},
        {"yes without its zero, checked", true, true, REG_BINARY, {'y', 'e', 's'}, 1, false},
        {"pictures missing, checked", true, false, 0, {}, 1, false},
        {"pictures missing, unchecked", true, false, 0, {}, 0, false},
        {"NoDesktop 1, checked", false, true, REG_DWORD, Dword(1), 1, true},
        {"NoDesktop 1, unchecked", false, true, REG_DWORD, Dword(1), 0, false},
        {"NoDesktop deleted, unchecked", false, false, 0, {}, 0, true},
        {"NoDesktop deleted, checked", false, false, 0, {}, 1, false},
        {"NoDesktop 0, unchecked", false, true, REG_DWORD, Dword(0), 0, false},
        {"NoDesktop 0, checked", false, true, REG_DWORD, Dword(0), 1, false},
        {"too large and never loaded: Save replaces it", false, true, REG_BINARY,
         std::vector<BYTE>(300, 1), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* name = c.pictures ? "Display Inline Images" : "NoDesktop";
        Delete(name);
        if (c.stored) Store(name, c.type, c.value);
        RegCheckCtrl ctrl;
        if (c.pictures)
            ctrl.Setup(dialog_, IDC_OPTION, HKEY_CURRENT_USER, kKey, name, REG_SZ, 0, "yes", 4,
                       "no", 3, 1, 1);
        else
            ctrl.Setup(dialog_, IDC_OPTION, HKEY_CURRENT_USER, kKey, name, REG_DWORD, 0, &kOne, 4,
                       nullptr, 0, 1, -1);
        SetCheck(IDC_OPTION, c.box);
        EXPECT_EQ(c.unchanged, ctrl.IsUnchanged());

        std::vector<BYTE> before, after;
        DWORD typeBefore = 0, typeAfter = 0;
        bool had = ReadBack(name, &before, &typeBefore);
        ctrl.Save();
        bool has = ReadBack(name, &after, &typeAfter);
        bool same = had == has && before == after && typeBefore == typeAfter;
        EXPECT_EQ(c.unchanged, same) << "IsUnchanged disagrees with what Save did";
        // After Save, nothing is left to change.
        EXPECT_TRUE(ctrl.IsUnchanged());
    }
}

// The flag disables the control only if the key is missing and createKey is 0; otherwise it
// enables it, even if it was disabled before. Without the flag Load does not touch the enabled
// state. A disabled box keeps its check mark.
TEST_F(RegCheckCtrlTest, DisableIfKeyMissing) {
    struct Case {
        const char* what;
        bool keyMissing;
        BYTE createKey, disable;
        bool enabledBefore;
        int initial;
        bool enabledAfter;
        int checkAfter;
    } cases[] = {
        {"missing key disables and keeps checked", true, 0, 1, true, 1, false, 1},
        {"missing key disables and keeps unchecked", true, 0, 1, true, 0, false, 0},
        {"missing key with create stays enabled", true, 1, 1, false, 1, true, 1},
        {"existing key enables, default applies", false, 0, 1, false, 0, true, 1},
        {"without the flag nothing is enabled", true, 0, 0, false, 0, false, 0},
        {"without the flag nothing is disabled", true, 0, 0, true, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kMissingKey);
        RegCheckCtrl ctrl;
        // The default of 1 shows whether Load went on to the value: with the existing key and no
        // value the box goes from 0 to 1, while a missing key leaves it.
        Bind(ctrl, true, true, 1, c.keyMissing ? kMissingKey : kKey, c.createKey, c.disable);
        Enable(IDC_OPTION, c.enabledBefore);
        SetCheck(IDC_OPTION, c.initial);
        ctrl.Load();
        EXPECT_EQ(c.enabledAfter, Enabled(IDC_OPTION));
        EXPECT_EQ(c.checkAfter, Check(IDC_OPTION));
        EXPECT_FALSE(bvtest::KeyExists(HKEY_CURRENT_USER, kMissingKey));
    }
    // Saving with key creation makes the key and the value.
    RegCheckCtrl ctrl;
    // The last row deleted kMissingKey and its Load did not make it, so Save starts without a key
    // here.
    Bind(ctrl, true, true, 1, kMissingKey, 1, 1);
    ctrl.Load();
    SetCheck(IDC_OPTION, 1);
    EXPECT_EQ(0, ctrl.Save());
    std::vector<BYTE> got;
    ASSERT_TRUE(ReadBack(kValue, &got, nullptr, kMissingKey));
    EXPECT_EQ(Dword(1), got);
}

// Load remembers that it could not read the value, and from then on Save returns 0 without writing
// or deleting. A control that was never loaded lacks this memory and replaces such a value, as the
// last row of the IsUnchanged table shows.
TEST_F(RegCheckCtrlTest, ValueTooLargeToReadIsLeftAloneUntilReadable) {
    std::vector<BYTE> big(300);
    // The bytes vary, wrapping at 256 so that index 37 holds 3, which lets the comparison notice a
    // partly overwritten value.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<BYTE>(i * 7);
    for (bool checkedBlock : {true, false}) {
        SCOPED_TRACE(checkedBlock ? "both blocks" : "checked means absent");
        Store(kValue, REG_BINARY, big);
        RegCheckCtrl ctrl;
        Bind(ctrl, checkedBlock, true, 1);
        ctrl.Load();
        // Both box states are tried because with a null checked block one of them would write and
        // the other would delete, and neither may happen.
        for (int box : {0, 1}) {
            SetCheck(IDC_OPTION, box);
            EXPECT_TRUE(ctrl.IsUnchanged());
            EXPECT_EQ(0, ctrl.Save());
            std::vector<BYTE> got;
            DWORD type = 0;
            ASSERT_TRUE(ReadBack(kValue, &got, &type));
            EXPECT_EQ(big, got);
            EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
        }
        // Once a load reads the value, Save works again.
        Store(kValue, REG_DWORD, Dword(0));
        // This Load succeeds and lifts the block on saving.
        ctrl.Load();
        SetCheck(IDC_OPTION, 1);
        EXPECT_FALSE(ctrl.IsUnchanged());
        ctrl.Save();
        std::vector<BYTE> got;
        // The stored 0 no longer fits a checked box. With both blocks Save writes 1, and without
        // the checked block it deletes the value, so presence follows checkedBlock.
        EXPECT_EQ(checkedBlock, ReadBack(kValue, &got));
        if (checkedBlock) {
            EXPECT_EQ(Dword(1), got);
        }
    }
}

}  // namespace
}  // namespace regctrl_test
