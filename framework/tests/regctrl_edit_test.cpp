// VEK_RegCtrl: an edit with or without its check box, bound to one value.
#include "regctrl_fixture.h"

namespace regctrl_test {
namespace {

// Drives one VEK_RegCtrl at a time against a dialog and a registry key, and checks what Load
// shows, what Save writes or deletes and what result it returns. A case puts the registry and the
// controls into a known state, binds a fresh control through Bind, then calls Load, Save or both.
// Where a binding has a box, the box stands for the existence of the value: Load checks it when it
// could show a stored value, and Save deletes the value when it is cleared. Rows of one test share
// the dialog and the key, so each row has to undo what the row before left behind.
const char kTitle[] = "Window Title";
const char kNumber[] = "CleanupInterval";
// An array rather than a pointer, so that sizeof in Bind counts the whole text with its ending
// zero.
const char kDefaultTitle[] = "Microsoft Internet Explorer";
const DWORD kDefaultNumber = 86400;
const DWORD kDefaultTtl = 128;

// The three bindings: a text with its box, a number without a box, a number with a box.
enum class Binding { Title, TitleNoDefault, Number, Ttl };

class VekRegCtrlTest : public RegCtrlTest {
protected:
    // Title, TitleNoDefault and Ttl share one edit and box, while Number and Ttl share one value
    // name, so tests take the edit and the name of a binding from EditOf and NameOf. With
    // createKey 0, Save fails on a missing key instead of creating it. With disable 1 and
    // createKey 0, Load disables the edit and the box when the key is missing.
    void Bind(VEK_RegCtrl& c, Binding b, const char* key = kKey, BYTE createKey = 0,
              BYTE disable = 1) {
        switch (b) {
        case Binding::Title:
            c.Setup(dialog_, IDC_TITLE_EDIT, IDC_TITLE_BOX, HKEY_CURRENT_USER, key, kTitle, REG_SZ,
                    createKey, kDefaultTitle, sizeof(kDefaultTitle), disable);
            break;
        case Binding::TitleNoDefault:
            c.Setup(dialog_, IDC_TITLE_EDIT, IDC_TITLE_BOX, HKEY_CURRENT_USER, key, kTitle, REG_SZ,
                    createKey, nullptr, 0, disable);
            break;
        // Box id 0 means no box, so a cleared title box must not make Save delete this value, and
        // Load must leave that box alone.
        case Binding::Number:
            c.Setup(dialog_, IDC_NUMBER_EDIT, 0, HKEY_CURRENT_USER, key, kNumber, REG_BINARY,
                    createKey, &kDefaultNumber, 4, disable);
            break;
        case Binding::Ttl:
            c.Setup(dialog_, IDC_TITLE_EDIT, IDC_TITLE_BOX, HKEY_CURRENT_USER, key, kNumber,
                    REG_DWORD, createKey, &kDefaultTtl, 4, disable);
            break;
        }
    }
    static const char* NameOf(Binding b) {
        return b == Binding::Number || b == Binding::Ttl ? kNumber : kTitle;
    }
    static int EditOf(Binding b) { return b == Binding::Number ? IDC_NUMBER_EDIT : IDC_TITLE_EDIT; }
};

TEST_F(VekRegCtrlTest, LoadRules) {
    std::vector<BYTE> noZero(255, 'q');
    struct Case {
        const char* what;
        Binding binding;
        Stored stored;
        DWORD type;
        std::vector<BYTE> value;
        int boxBefore;
        std::string text;
        int box;
    } cases[] = {
        {"missing value shows the default, box cleared",
         Binding::Title,
         Stored::ValueMissing,
         0,
         {},
         1,
         kDefaultTitle,
         0},
        {"missing value without default shows nothing",
         Binding::TitleNoDefault,
         Stored::ValueMissing,
         0,
         {},
         1,
         "",
         0},
        {"stored text, box checked", Binding::Title, Stored::Value, REG_SZ, Text("My title"), 0,
         "My title", 1},
        {"stored empty text", Binding::Title, Stored::Value, REG_SZ, Text(""), 0, "", 1},
        {"255 bytes without zero read as text", Binding::Title, Stored::Value, REG_SZ, noZero, 0,
         std::string(255, 'q'), 1},
        {"missing key keeps the text, box cleared",
         Binding::Title,
         Stored::KeyMissing,
         0,
         {},
         1,
         "before",
         0},
        {"too large keeps the text, box cleared", Binding::Title, Stored::Value, REG_SZ,
         std::vector<BYTE>(300, 'z'), 1, "before", 0},
        {"stored type decides the display", Binding::Title, Stored::Value, REG_DWORD, Dword(5), 0,
         "5", 1},
        {"unknown stored type leaves the edit",
         Binding::Title,
         Stored::Value,
         REG_MULTI_SZ,
         {'a', 0, 0},
         0,
         "before",
         1},
        {"missing number shows its default",
         Binding::Number,
         Stored::ValueMissing,
         0,
         {},
         0,
         "86400",
         0},
        {"all bits set show as -1", Binding::Number, Stored::Value, REG_BINARY, Dword(0xFFFFFFFF),
         0, "-1", 0},
        {"short binary reads with zeros above",
         Binding::Number,
         Stored::Value,
         REG_BINARY,
         {0x34, 0x12},
         0,
         "4660",
         0},
        {"missing TTL shows 128, box cleared",
         Binding::Ttl,
         Stored::ValueMissing,
         0,
         {},
         1,
         "128",
         0},
        {"stored TTL, box checked", Binding::Ttl, Stored::Value, REG_DWORD, Dword(64), 0, "64", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Delete(kTitle);
        Delete(kNumber);
        if (c.stored == Stored::Value) Store(NameOf(c.binding), c.type, c.value);
        VEK_RegCtrl ctrl;
        Bind(ctrl, c.binding, c.stored == Stored::KeyMissing ? kMissingKey : kKey, 0, 0);
        SetText(EditOf(c.binding), "before");
        SetCheck(IDC_TITLE_BOX, c.boxBefore);
        SetCheck(IDC_OPTION, 0);
        ctrl.Load();
        EXPECT_EQ(c.text, TextOf(EditOf(c.binding)));
        if (c.binding == Binding::Number)
            EXPECT_EQ(c.boxBefore, Check(IDC_TITLE_BOX)) << "a box of another binding changed";
        else
            EXPECT_EQ(c.box, Check(IDC_TITLE_BOX));
        EXPECT_FALSE(bvtest::KeyExists(HKEY_CURRENT_USER, kMissingKey));
    }
}

TEST_F(VekRegCtrlTest, SaveRules) {
    struct Case {
        const char* what;
        Binding binding;
        std::string text;
        int box;
        bool present;
        DWORD type;
        std::vector<BYTE> value;
    } cases[] = {
        {"box cleared deletes", Binding::Title, "New", 0, false, 0, {}},
        {"box checked writes the text", Binding::Title, "New", 1, true, REG_SZ, Text("New")},
        {"empty text is one zero byte", Binding::Title, "", 1, true, REG_SZ, {0}},
        {"at most 254 characters", Binding::Title, std::string(300, 'a'), 1, true, REG_SZ,
         Text(std::string(254, 'a').c_str())},
        {"number without a box is written", Binding::Number, "86400", 0, true, REG_BINARY,
         Dword(86400)},
        {"blanks around the number", Binding::Number, " 4294967295 ", 0, true, REG_BINARY,
         Dword(0xFFFFFFFF)},
        {"-1 is no unsigned number", Binding::Number, "-1", 0, true, REG_BINARY, Dword(7)},
        {"letters after digits", Binding::Number, "12abc", 0, true, REG_BINARY, Dword(7)},
        {"empty number", Binding::Number, "", 0, true, REG_BINARY, Dword(7)},
        {"too large for 32 bits", Binding::Number, "4294967296", 0, true, REG_BINARY, Dword(7)},
        {"TTL with box writes REG_DWORD", Binding::Ttl, "64", 1, true, REG_DWORD, Dword(64)},
        {"TTL with a sign writes nothing", Binding::Ttl, "+64", 1, true, REG_BINARY, Dword(7)},
        {"TTL box cleared deletes", Binding::Ttl, "64", 0, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(NameOf(c.binding), REG_BINARY, Dword(7));
        VEK_RegCtrl ctrl;
        Bind(ctrl, c.binding);
        SetText(EditOf(c.binding), c.text);
        SetCheck(IDC_TITLE_BOX, c.box);
        EXPECT_EQ(0, ctrl.Save());
        std::vector<BYTE> got;
        DWORD type = 0;
        ASSERT_EQ(c.present, ReadBack(NameOf(c.binding), &got, &type));
        if (c.present) {
            EXPECT_EQ(c.value, got);
            EXPECT_EQ(c.type, type);
        }
    }
}

// The box is checked, so Save wants to write, and createKey alone decides between
// ERROR_FILE_NOT_FOUND with no key left behind and a new key holding the value.
TEST_F(VekRegCtrlTest, MissingKeyOnSave) {
    struct Case {
        BYTE createKey;
        LONG rc;
        bool written;
    } cases[] = {{0, ERROR_FILE_NOT_FOUND, false}, {1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.createKey);
        // The fixture cleans up only around a whole test, so each row removes the key itself.
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kMissingKey);
        VEK_RegCtrl ctrl;
        Bind(ctrl, Binding::Title, kMissingKey, c.createKey);
        SetText(IDC_TITLE_EDIT, "Created");
        SetCheck(IDC_TITLE_BOX, 1);
        EXPECT_EQ(c.rc, ctrl.Save());
        EXPECT_EQ(c.written, bvtest::KeyExists(HKEY_CURRENT_USER, kMissingKey));
        std::vector<BYTE> got;
        EXPECT_EQ(c.written, ReadBack(kTitle, &got, nullptr, kMissingKey));
    }
}

TEST_F(VekRegCtrlTest, DisableIfKeyMissing) {
    struct Case {
        const char* what;
        bool keyMissing;
        BYTE createKey;
        bool enabledAfter;
        std::string text;
    } cases[] = {
        {"missing key disables edit and box, keeps the text", true, 0, false, "before"},
        {"missing key with create stays enabled", true, 1, true, "before"},
        {"existing key enables and shows the default", false, 0, true, kDefaultTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kMissingKey);
        VEK_RegCtrl ctrl;
        Bind(ctrl, Binding::Title, c.keyMissing ? kMissingKey : kKey, c.createKey, 1);
        // Both controls start in the opposite of the expected state, so a Load that does not touch
        // them fails.
        Enable(IDC_TITLE_EDIT, !c.enabledAfter);
        Enable(IDC_TITLE_BOX, !c.enabledAfter);
        SetText(IDC_TITLE_EDIT, "before");
        SetCheck(IDC_TITLE_BOX, 1);
        ctrl.Load();
        EXPECT_EQ(c.enabledAfter, Enabled(IDC_TITLE_EDIT));
        EXPECT_EQ(c.enabledAfter, Enabled(IDC_TITLE_BOX));
        EXPECT_EQ(c.text, TextOf(IDC_TITLE_EDIT));
        // Only the disabled pair keeps its check. In the other two rows no value is stored, so
        // Load clears the box.
        EXPECT_EQ(c.keyMissing && !c.createKey ? 1 : 0, Check(IDC_TITLE_BOX));
        // Holds for the row with createKey 1 as well: permission to create the key concerns Save,
        // not Load.
        EXPECT_FALSE(bvtest::KeyExists(HKEY_CURRENT_USER, kMissingKey));
    }
}

// Load shows 0xFFFFFFFF as "-1", a text Save does not take for a number, so the round trip holds
// only if Save leaves the stored bytes alone.
TEST_F(VekRegCtrlTest, AllBitsSetBinarySavesBackUnchanged) {
    Store(kNumber, REG_BINARY, Dword(0xFFFFFFFF));
    VEK_RegCtrl ctrl;
    Bind(ctrl, Binding::Number);
    ctrl.Load();
    EXPECT_EQ("-1", TextOf(IDC_NUMBER_EDIT));
    EXPECT_EQ(0, ctrl.Save());
    std::vector<BYTE> got;
    DWORD type = 0;
    ASSERT_TRUE(ReadBack(kNumber, &got, &type));
    EXPECT_EQ(Dword(0xFFFFFFFF), got);
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
}

// The control has to remember that its last Load failed to read the value, because neither the
// typed text nor the box may reach the registry until a later Load succeeds.
TEST_F(VekRegCtrlTest, TextTooLargeToReadSurvivesByteForByte) {
    std::vector<BYTE> text(300);
    // Changing letters make a shifted copy differ, which a run of one letter would not. They fill
    // indexes 0 to 298, and the zero goes to 299.
    for (size_t i = 0; i + 1 < text.size(); ++i) text[i] = static_cast<BYTE>('A' + i % 26);
    text.back() = 0;
    for (Binding b : {Binding::Title, Binding::Number}) {
        SCOPED_TRACE(b == Binding::Title ? "with box" : "without box");
        const char* name = b == Binding::Title ? kTitle : kNumber;
        Store(name, REG_SZ, text);
        VEK_RegCtrl ctrl;
        // Bind would set the number edit up as REG_BINARY with a default. The case without a box
        // needs a text binding, so it calls Setup directly.
        if (b == Binding::Title)
            Bind(ctrl, b);
        else
            ctrl.Setup(dialog_, IDC_NUMBER_EDIT, 0, HKEY_CURRENT_USER, kKey, name, REG_SZ, 0,
                       nullptr, 0, 1);
        ctrl.Load();
        // Whatever the user does, Apply must not blank or delete what it could not read.
        for (int box : {0, 1}) {
            // Cleared, the box would normally delete the value; checked, it would normally write
            // "typed". Both must leave the 300 bytes as they are.
            SetCheck(IDC_TITLE_BOX, box);
            SetText(EditOf(b), "typed");
            EXPECT_EQ(0, ctrl.Save());
            std::vector<BYTE> got;
            DWORD type = 0;
            ASSERT_TRUE(ReadBack(name, &got, &type));
            EXPECT_EQ(text, got);
            EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
        }
        // A later load that reads the value makes Save work again.
        Store(name, REG_SZ, Text("short"));
        ctrl.Load();
        EXPECT_EQ("short", TextOf(EditOf(b)));
        SetText(EditOf(b), "typed");
        SetCheck(IDC_TITLE_BOX, 1);
        ctrl.Save();
        std::vector<BYTE> got;
        ASSERT_TRUE(ReadBack(name, &got));
        EXPECT_EQ(Text("typed"), got);
    }
}

TEST_F(VekRegCtrlTest, LoadThenSaveKeepsStoredValues) {
    struct Case {
        Binding binding;
        DWORD type;
        std::vector<BYTE> value;
    } cases[] = {
        {Binding::Title, REG_SZ, Text("Browser")},  {Binding::Title, REG_SZ, Text("")},
        {Binding::Number, REG_BINARY, Dword(3600)}, {Binding::Number, REG_BINARY, Dword(0)},
        {Binding::Ttl, REG_DWORD, Dword(255)},
    };
    for (const Case& c : cases) {
        Store(NameOf(c.binding), c.type, c.value);
        VEK_RegCtrl ctrl;
        Bind(ctrl, c.binding);
        ctrl.Load();
        EXPECT_EQ(0, ctrl.Save());
        std::vector<BYTE> got;
        DWORD type = 0;
        ASSERT_TRUE(ReadBack(NameOf(c.binding), &got, &type));
        EXPECT_EQ(c.value, got);
        EXPECT_EQ(c.type, type);
    }
}

}  // namespace
}  // namespace regctrl_test
