// The example module's tips page through the module test host: its binding table
// loads on start and on Undo, a change enables Apply, Apply saves every row or says
// which value it could not write.
#include <bvtest/boxes.h>
#include <bvtest/module_host.h>
#include <bvtest/support.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testmodule_ids.h"

namespace {

const char kTipsKey[] = "SOFTWARE\\Halvorn\\Brisvane\\Settings\\TestMod.Tips";
constexpr unsigned kTips = 0;

// Includes the terminating zero, as the page stores its strings: "on" becomes three bytes.
std::vector<BYTE> Text(const char* s) { return std::vector<BYTE>(s, s + std::strlen(s) + 1); }
// The bytes in memory order, as the registry returns a REG_DWORD: 1500 is 0x5DC and gives DC 05 00
// 00.
std::vector<BYTE> Dword(DWORD v) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    return std::vector<BYTE>(p, p + sizeof(v));
}

// Starts every test with no settings. Load is separate from SetUp so that a test can Store values
// first; the page reads them while it initialises, and later writes would not show until an Undo.
class TipsPage : public ::testing::Test {
protected:
    void SetUp() override { bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn"); }
    void Load() {
        ASSERT_TRUE(host_.Load(bvtest::TestBinDir() + "\\modules\\TaskTestModule.dll"))
            << host_.Error();
        ASSERT_EQ(host_.Count(), 2);
        ASSERT_NE(host_.Show(kTips), nullptr);
    }
    void Store(const char* name, DWORD type, const std::vector<BYTE>& data) {
        ASSERT_TRUE(bvtest::WriteValue(HKEY_CURRENT_USER, kTipsKey, name, type, data.data(),
                                       static_cast<DWORD>(data.size())));
    }
    // A value that does not exist comes back as an empty vector, which the Undo test uses to show
    // that nothing was written.
    std::vector<BYTE> Stored(const char* name) {
        std::vector<BYTE> data;
        bvtest::ReadValue(HKEY_CURRENT_USER, kTipsKey, name, &data);
        return data;
    }
    LRESULT Selected() { return SendMessageA(host_.Control(kTips, IDC_COMBO), CB_GETCURSEL, 0, 0); }

    bvtest::ModuleHost host_;
};

TEST_F(TipsPage, StoredValuesShowWhenThePageStartsAndApplyIsDisabled) {
    Store("Mode", REG_SZ, Text("on"));
    Store("Number", REG_DWORD, Dword(1500));
    Store("Choice", REG_DWORD, Dword(2));
    Load();
    EXPECT_EQ(host_.Caption(), std::string("Test group"));
    EXPECT_TRUE(host_.Checked(kTips, IDC_CHECK));
    EXPECT_EQ(host_.Text(kTips, IDC_NUMBER), "1500");
    EXPECT_EQ(Selected(), 2);
    // Putting 1500 into the edit raises EN_CHANGE, which marks the page changed; Apply is disabled
    // here because the page clears that mark after loading.
    EXPECT_FALSE(host_.Enabled(kTips, IDC_APPLY));
    EXPECT_FALSE(host_.Page(kTips)->IsChanged());
    EXPECT_TRUE(bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\testmodule_tips.bmp", host_.View()));
}

TEST_F(TipsPage, MissingValuesShowTheDefaultsOfAnExistingKey) {
    Store("Other", REG_SZ, Text("x"));  // the key exists, the bound values do not
    Load();
    // The defaults come from the page's binding table: box unchecked, number 25, choice index 1.
    EXPECT_FALSE(host_.Checked(kTips, IDC_CHECK));
    EXPECT_EQ(host_.Text(kTips, IDC_NUMBER), "25");
    EXPECT_EQ(Selected(), 1);
}

TEST_F(TipsPage, EachKindOfChangeEnablesApplyAndApplySavesEveryRow) {
    Store("Number", REG_DWORD, Dword(7));
    Load();
    // The lambdas capture nothing, so they convert to plain function pointers; the host is passed
    // in as an argument.
    struct Change {
        const char* what;
        void (*make)(bvtest::ModuleHost&);
    } changes[] = {
        {"check box", [](bvtest::ModuleHost& h) { h.Click(kTips, IDC_CHECK); }},
        {"edit", [](bvtest::ModuleHost& h) { h.SetText(kTips, IDC_NUMBER, "4000"); }},
        {"combo",
         [](bvtest::ModuleHost& h) {
             HWND combo = h.Control(kTips, IDC_COMBO);
             SendMessageA(combo, CB_SETCURSEL, 3, 0);
             // CB_SETCURSEL does not notify the parent, so the message a user's selection would
             // cause is sent by hand.
             SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(IDC_COMBO, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(combo));
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Also checks the round before: its Apply must have disabled the button again, or this
        // change would prove nothing.
        ASSERT_FALSE(host_.Enabled(kTips, IDC_APPLY));
        c.make(host_);
        EXPECT_TRUE(host_.Page(kTips)->IsChanged());
        EXPECT_TRUE(host_.Enabled(kTips, IDC_APPLY));
        host_.Click(kTips, IDC_APPLY);
        EXPECT_FALSE(host_.Page(kTips)->IsChanged());
        EXPECT_FALSE(host_.Enabled(kTips, IDC_APPLY));
    }
    // The three rounds add up: each Apply saves the whole table, so the last one leaves the values
    // of all three changes in place.
    EXPECT_EQ(Stored("Mode"), Text("on"));
    EXPECT_EQ(Stored("Number"), Dword(4000));
    EXPECT_EQ(Stored("Choice"), Dword(3));
}

TEST_F(TipsPage, AnApplyThatCannotWriteAValueNamesItAndTheChangesStay) {
    Store("Number", REG_DWORD, Dword(7));
    Load();
    host_.SetText(kTips, IDC_NUMBER, "4000");
    {
        // Lives until the end of the block, which makes the key writable again for the second
        // Apply.
        const bvtest::ReadOnlyKey locked(HKEY_CURRENT_USER, kTipsKey);
        ASSERT_TRUE(locked.Locked());
        // Has to be waiting before the click, because the message box is modal and Click would not
        // return until it is answered.
        bvtest::BoxAnswerer box(IDOK);
        host_.Click(kTips, IDC_APPLY);
        box.Stop();
        ASSERT_TRUE(box.Seen()) << "nothing said";
        EXPECT_EQ(box.caption, "Brisvane");
        // Mode is named although only the number was edited: saving goes through the rows in table
        // order, and Mode is the first.
        EXPECT_EQ(box.text,
                  "Can't write registry value\n\"HKEY_CURRENT_USER\\SOFTWARE\\Halvorn\\Brisvane\\"
                  "Settings\\TestMod.Tips\\Mode\".\nThe page keeps your changes. Check help for "
                  "more info.");
        EXPECT_TRUE(host_.Page(kTips)->IsChanged());
        EXPECT_TRUE(host_.Enabled(kTips, IDC_APPLY));
        EXPECT_EQ(Stored("Number"), Dword(7));
    }
    // Writable again: the same Apply goes through.
    bvtest::BoxAnswerer none(IDOK, 2000);
    host_.Click(kTips, IDC_APPLY);
    none.Stop();
    EXPECT_FALSE(none.Seen()) << none.text;
    EXPECT_FALSE(host_.Page(kTips)->IsChanged());
    EXPECT_EQ(Stored("Number"), Dword(4000));
}

TEST_F(TipsPage, UndoPutsBackWhatIsStored) {
    Store("Number", REG_DWORD, Dword(10));
    Load();
    host_.SetText(kTips, IDC_NUMBER, "99");
    host_.Click(kTips, IDC_CHECK);
    // Called directly, as the page's message map has no button for Undo.
    host_.Page(kTips)->UndoChanges();
    EXPECT_EQ(host_.Text(kTips, IDC_NUMBER), "10");
    // Mode was never stored, so the reload falls back to the table's default, unchecked, without
    // writing that default to the key.
    EXPECT_FALSE(host_.Checked(kTips, IDC_CHECK));
    EXPECT_FALSE(host_.Enabled(kTips, IDC_APPLY));
    EXPECT_FALSE(host_.Page(kTips)->IsChanged());
    EXPECT_TRUE(Stored("Mode").empty()) << "Undo writes nothing";
}

}  // namespace
