// The recovery settings page: every setting written and read back by its name, size and
// default, the page's edge cases, start with Windows through the Run value, and the
// reload request to a running tray program.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>

#include <bvtest/boxes.h>
#include <common/BrisvaneNames.h>

#include "ramward_test.h"
#include "recovery_ids.h"

using namespace ramward_test;

namespace {

// An array and not a pointer, so that sizeof gives the length with the quotes and the terminating
// zero, as the Run value is compared with it byte by byte.
constexpr char kQuotedTray[] = "\"C:\\Brisvane\\modules\\Ramward.Recovery\\Ramsweep.exe\"";

std::vector<BYTE> Dword(DWORD v) { return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }

// One registry value by name, with the exact bytes expected or stored, so a comparison covers its
// size as well as its number.
struct Value {
    const char* name;
    std::vector<BYTE> bytes;
};

// The page's values for a new user, in the tray program's names and sizes.
const std::vector<Value> kDefaults = {
    {"Hotkey", {0, 0}},           {"HotkeyEnabled", Dword(0)},
    {"AppPriority", Dword(0)},    {"ShowInTray", Dword(0)},
    {"ClearClipboard", Dword(0)}, {"AmountToRecover", Dword(100)},
    {"Auto_Enable", Dword(0)},    {"Auto_Interval", Dword(3)},
    {"Auto_MaxRAM", Dword(64)},   {"Auto_MaxCPUEnabled", Dword(1)},
    {"Auto_MaxCPU", Dword(5)},    {"Auto_AmountToRecover", Dword(25)},
};

// A window with the tray program's class and title that counts what reaches it, and
// checks the settings were written before the request came.
struct TrayStandIn {
    TrayStandIn() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kTrayWindowClass;
        RegisterClassA(&wc);
        window = CreateWindowExA(0, kTrayWindowClass, kTrayWindowTitle, WS_POPUP, 0, 0, 10, 10,
                                 nullptr, nullptr, nullptr, nullptr);
        s_self = this;
    }
    ~TrayStandIn() {
        DestroyWindow(window);
        s_self = nullptr;
    }
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == WM_MODULE_NOTIFY && s_self) {
            s_self->requests.emplace_back(wp, lp);
            // Read at the moment the request arrives and not after the test has gone on, which is
            // what proves that the settings were written first.
            bvtest::ReadValue(HKEY_CURRENT_USER, kRecoverySettingsKey, "Auto_MaxRAM",
                              &s_self->settingsAtRequest);
            return 1;
        }
        return DefWindowProcA(w, m, wp, lp);
    }
    HWND window = nullptr;
    std::vector<std::pair<WPARAM, LPARAM>> requests;
    std::vector<BYTE> settingsAtRequest;
    static TrayStandIn* s_self;
};
TrayStandIn* TrayStandIn::s_self = nullptr;

class RecoverySettings : public ::testing::Test {
protected:
    void SetUp() override {
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn");
        HKEY run;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &run, nullptr),
                  ERROR_SUCCESS);
        RegDeleteValueA(run, kRunValueName);
        RegCloseKey(run);
    }

    void Load() { ASSERT_TRUE(host_.Load(ModulePath())) << host_.Error(); }
    CTaskDialogTmpl* Page() { return host_.Page(kRecoverySettingsPage); }
    HWND Control(int id) { return host_.Control(kRecoverySettingsPage, id); }
    std::string Text(int id) { return host_.Text(kRecoverySettingsPage, id); }
    bool Checked(int id) { return host_.Checked(kRecoverySettingsPage, id); }
    int Selection(int id) {
        return static_cast<int>(SendMessageA(Control(id), CB_GETCURSEL, 0, 0));
    }
    int Position(int id) { return static_cast<int>(SendMessageA(Control(id), TBM_GETPOS, 0, 0)); }
    void SetText(int id, const char* text) { host_.SetText(kRecoverySettingsPage, id, text); }

    void Store(const char* name, const std::vector<BYTE>& bytes) {
        ASSERT_TRUE(bvtest::WriteValue(HKEY_CURRENT_USER, kRecoverySettingsKey, name, REG_BINARY,
                                       bytes.data(), static_cast<DWORD>(bytes.size())));
    }
    // An empty result stands for a value that is not there, so comparing it with any expected
    // bytes fails. The type is checked on the way, since the settings must be REG_BINARY even
    // where they hold a number.
    std::vector<BYTE> Stored(const char* name) {
        std::vector<BYTE> v;
        DWORD type = 0;
        if (!bvtest::ReadValue(HKEY_CURRENT_USER, kRecoverySettingsKey, name, &v, &type)) return {};
        EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY)) << name;
        return v;
    }
    // Clicks the button as the user would and checks each time that the page then counts as
    // unchanged and the button is disabled again.
    void Apply() {
        host_.Click(kRecoverySettingsPage, IDC_RECOVERY_APPLY);
        EXPECT_FALSE(Page()->IsChanged());
        EXPECT_FALSE(host_.Enabled(kRecoverySettingsPage, IDC_RECOVERY_APPLY));
    }
    // Checks only the values it is given; others in the key go unnoticed.
    void ExpectStored(const std::vector<Value>& values) {
        for (const Value& v : values) EXPECT_EQ(Stored(v.name), v.bytes) << v.name;
    }

    bvtest::ModuleHost host_;
};

TEST_F(RecoverySettings, PageDescribesItself) {
    Load();
    TASKINFO info = {};
    Page()->GetTaskInfo(&info);
    EXPECT_STREQ(info.caption, "Recovery settings");
    EXPECT_NE(info.bitmap, nullptr);
    EXPECT_EQ(Page()->GetFlags(), static_cast<DWORD>(TaskPageFlags::HasTips));
    EXPECT_EQ(Page()->OnHostNotify(MN_RECOVERY_LOGGED, 1), FALSE);
    char* tip = nullptr;
    Page()->GetTip(&tip);
    ASSERT_NE(tip, nullptr);
    EXPECT_STREQ(tip,
                 "Memory recovery:\n\nSet \"CPU usage\" limit on SmartRecovery settings dialog to "
                 "avoid memory optimization when your PC does some task.");
    Page()->FreeTip(&tip);
    const char* priorities[] = {"Idle (recommended)", "Normal", "High", "Real-time"};
    const char* trays[] = {"Tray icon", "Memory free", "Memory used", "CPU usage"};
    ASSERT_EQ(SendMessageA(Control(IDC_RECOVERY_PRIORITY), CB_GETCOUNT, 0, 0), 4);
    ASSERT_EQ(SendMessageA(Control(IDC_RECOVERY_SHOW_IN_TRAY), CB_GETCOUNT, 0, 0), 4);
    for (int i = 0; i < 4; ++i) {
        char text[64] = "";
        SendMessageA(Control(IDC_RECOVERY_PRIORITY), CB_GETLBTEXT, i,
                     reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, priorities[i]);
        SendMessageA(Control(IDC_RECOVERY_SHOW_IN_TRAY), CB_GETLBTEXT, i,
                     reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, trays[i]);
    }
}

TEST_F(RecoverySettings, NewUserSeesTheDefaultsAndApplyWritesThem) {
    Load();
    EXPECT_FALSE(Checked(IDC_RECOVERY_START_WITH_WINDOWS));
    EXPECT_FALSE(Checked(IDC_RECOVERY_HOTKEY_ENABLED));
    EXPECT_EQ(Text(IDC_RECOVERY_HOTKEY), "");
    EXPECT_EQ(Selection(IDC_RECOVERY_PRIORITY), 0);
    EXPECT_EQ(Selection(IDC_RECOVERY_SHOW_IN_TRAY), 0);
    EXPECT_FALSE(Checked(IDC_RECOVERY_CLEAR_CLIPBOARD));
    EXPECT_EQ(Position(IDC_RECOVERY_AMOUNT), 100);
    EXPECT_FALSE(Checked(IDC_RECOVERY_AUTO_ENABLE));
    EXPECT_EQ(Text(IDC_RECOVERY_AUTO_INTERVAL), "3");
    EXPECT_EQ(Text(IDC_RECOVERY_AUTO_MAXRAM), "64");
    EXPECT_TRUE(Checked(IDC_RECOVERY_AUTO_MAXCPU_ENABLED));
    EXPECT_EQ(Text(IDC_RECOVERY_AUTO_MAXCPU), "5");
    EXPECT_EQ(Position(IDC_RECOVERY_AUTO_AMOUNT), 25);
    EXPECT_FALSE(Page()->IsChanged());
    EXPECT_FALSE(host_.Enabled(kRecoverySettingsPage, IDC_RECOVERY_APPLY));

    // Called directly, because the button is disabled while nothing has been changed. The values
    // did not exist before, so this shows that every one is written and not only those that differ
    // from the defaults.
    Page()->ApplyChanges();
    ExpectStored(kDefaults);
}

TEST_F(RecoverySettings, EverySettingRoundTrips) {
    const std::vector<Value> stored = {
        {"Hotkey", {'Q', 0}},         {"HotkeyEnabled", Dword(1)},
        {"AppPriority", Dword(2)},    {"ShowInTray", Dword(3)},
        {"ClearClipboard", Dword(1)}, {"AmountToRecover", Dword(40)},
        {"Auto_Enable", Dword(1)},    {"Auto_Interval", Dword(7)},
        {"Auto_MaxRAM", Dword(128)},  {"Auto_MaxCPUEnabled", Dword(0)},
        {"Auto_MaxCPU", Dword(9)},    {"Auto_AmountToRecover", Dword(60)},
    };
    for (const Value& v : stored) Store(v.name, v.bytes);
    Load();
    EXPECT_EQ(Text(IDC_RECOVERY_HOTKEY), "Q");
    EXPECT_TRUE(Checked(IDC_RECOVERY_HOTKEY_ENABLED));
    EXPECT_EQ(Selection(IDC_RECOVERY_PRIORITY), 2);
    EXPECT_EQ(Selection(IDC_RECOVERY_SHOW_IN_TRAY), 3);
    EXPECT_TRUE(Checked(IDC_RECOVERY_CLEAR_CLIPBOARD));
    EXPECT_EQ(Position(IDC_RECOVERY_AMOUNT), 40);
    EXPECT_TRUE(Checked(IDC_RECOVERY_AUTO_ENABLE));
    EXPECT_EQ(Text(IDC_RECOVERY_AUTO_INTERVAL), "7");
    EXPECT_EQ(Text(IDC_RECOVERY_AUTO_MAXRAM), "128");
    EXPECT_FALSE(Checked(IDC_RECOVERY_AUTO_MAXCPU_ENABLED));
    EXPECT_EQ(Text(IDC_RECOVERY_AUTO_MAXCPU), "9");
    EXPECT_EQ(Position(IDC_RECOVERY_AUTO_AMOUNT), 60);
    EXPECT_FALSE(Page()->IsChanged());
    Apply();
    ExpectStored(stored);

    // Each control changed as the user changes it marks the page, and Apply stores it.
    struct Edit {
        int id;
        void (*change)(HWND control);
    };
    const Edit edits[] = {
        {IDC_RECOVERY_HOTKEY_ENABLED, [](HWND c) { SendMessageA(c, BM_CLICK, 0, 0); }},
        {IDC_RECOVERY_CLEAR_CLIPBOARD, [](HWND c) { SendMessageA(c, BM_CLICK, 0, 0); }},
        {IDC_RECOVERY_AUTO_ENABLE, [](HWND c) { SendMessageA(c, BM_CLICK, 0, 0); }},
        {IDC_RECOVERY_AUTO_MAXCPU_ENABLED, [](HWND c) { SendMessageA(c, BM_CLICK, 0, 0); }},
        {IDC_RECOVERY_AUTO_INTERVAL, [](HWND c) { SetWindowTextA(c, "11"); }},
        {IDC_RECOVERY_AUTO_MAXRAM, [](HWND c) { SetWindowTextA(c, "256"); }},
        {IDC_RECOVERY_AUTO_MAXCPU, [](HWND c) { SetWindowTextA(c, "30"); }},
    };
    for (const Edit& e : edits) {
        e.change(Control(e.id));
        bvtest::PumpMessages();
        EXPECT_TRUE(Page()->IsChanged()) << e.id;
        Apply();
    }
    // A list choice and a released trackbar, as their notifications tell the page.
    SendMessageA(Control(IDC_RECOVERY_PRIORITY), CB_SETCURSEL, 1, 0);
    SendMessageA(Page()->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_RECOVERY_PRIORITY, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Control(IDC_RECOVERY_PRIORITY)));
    EXPECT_TRUE(Page()->IsChanged());
    SendMessageA(Control(IDC_RECOVERY_AUTO_AMOUNT), TBM_SETPOS, TRUE, 5);
    Apply();
    EXPECT_EQ(Stored("Auto_AmountToRecover"), Dword(5));
    SendMessageA(Control(IDC_RECOVERY_AMOUNT), TBM_SETPOS, TRUE, 70);
    EXPECT_FALSE(Page()->IsChanged()) << "a trackbar set by the program changes nothing";
    NMHDR released = {Control(IDC_RECOVERY_AMOUNT), IDC_RECOVERY_AMOUNT,
                      static_cast<UINT>(NM_RELEASEDCAPTURE)};
    SendMessageA(Page()->m_hWnd, WM_NOTIFY, IDC_RECOVERY_AMOUNT,
                 reinterpret_cast<LPARAM>(&released));
    EXPECT_TRUE(Page()->IsChanged());
    Apply();
    ExpectStored({
        {"Hotkey", {'Q', 0}},
        {"HotkeyEnabled", Dword(0)},
        {"AppPriority", Dword(1)},
        {"ShowInTray", Dword(3)},
        {"ClearClipboard", Dword(0)},
        {"AmountToRecover", Dword(70)},
        {"Auto_Enable", Dword(0)},
        {"Auto_Interval", Dword(11)},
        {"Auto_MaxRAM", Dword(256)},
        {"Auto_MaxCPUEnabled", Dword(1)},
        {"Auto_MaxCPU", Dword(30)},
        {"Auto_AmountToRecover", Dword(5)},
    });

    // Reset goes back to what is stored.
    SetText(IDC_RECOVERY_AUTO_MAXRAM, "1");
    host_.Click(kRecoverySettingsPage, IDC_RECOVERY_RESET);
    EXPECT_EQ(Text(IDC_RECOVERY_AUTO_MAXRAM), "256");
    EXPECT_FALSE(Page()->IsChanged());
}

TEST_F(RecoverySettings, StoredValuesOutsideTheControlsRange) {
    Store("AppPriority", Dword(7));
    Store("AmountToRecover", Dword(150));
    Store("Auto_AmountToRecover", Dword(0xFFFFFFFF));
    Store("HotkeyEnabled", Dword(2));  // not 1: the tray program leaves the hot key off
    Store("Auto_MaxRAM", Dword(0xFFFFFFFF));
    Load();
    EXPECT_EQ(Selection(IDC_RECOVERY_PRIORITY), -1);
    EXPECT_EQ(Position(IDC_RECOVERY_AMOUNT), 100);
    EXPECT_EQ(Position(IDC_RECOVERY_AUTO_AMOUNT), 0);
    EXPECT_FALSE(Checked(IDC_RECOVERY_HOTKEY_ENABLED));
    EXPECT_EQ(Text(IDC_RECOVERY_AUTO_MAXRAM), "-1");
    SetText(IDC_RECOVERY_AUTO_INTERVAL, "");
    SetText(IDC_RECOVERY_AUTO_MAXCPU, "99999999999");
    Apply();
    ExpectStored({
        {"AppPriority", Dword(7)},
        {"AmountToRecover", Dword(100)},
        {"Auto_AmountToRecover", Dword(0)},
        {"HotkeyEnabled", Dword(0)},
        {"Auto_MaxRAM", Dword(0xFFFFFFFF)},
        {"Auto_Interval", Dword(0)},
        {"Auto_MaxCPU", Dword(0)},
    });
}

// A list index that has no entry shows no selection on the first display and after
// Reset, whatever was picked meanwhile; Apply then writes back what is stored. Picking
// an entry still counts.
TEST_F(RecoverySettings, AStoredListIndexWithoutAnEntryIsKept) {
    const struct {
        const char* name;
        int id;
        DWORD stored;
    } cases[] = {
        {"AppPriority", IDC_RECOVERY_PRIORITY, 7},
        {"AppPriority", IDC_RECOVERY_PRIORITY, 4},
        {"AppPriority", IDC_RECOVERY_PRIORITY, 0xFFFFFFFF},
        {"ShowInTray", IDC_RECOVERY_SHOW_IN_TRAY, 0x80000000},
        {"ShowInTray", IDC_RECOVERY_SHOW_IN_TRAY, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
        Store(c.name, Dword(c.stored));
        Load();
        EXPECT_EQ(Selection(c.id), -1) << "first display";

        // "Normal" / "Memory free" picked, then Reset.
        SendMessageA(Control(c.id), CB_SETCURSEL, 1, 0);
        SendMessageA(Page()->m_hWnd, WM_COMMAND, MAKEWPARAM(c.id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Control(c.id)));
        EXPECT_TRUE(Page()->IsChanged());
        host_.Click(kRecoverySettingsPage, IDC_RECOVERY_RESET);
        EXPECT_EQ(Selection(c.id), -1) << "Reset";
        Page()->ApplyChanges();  // as "Apply all changes" does, changed or not
        EXPECT_EQ(Stored(c.name), Dword(c.stored)) << "Apply after Reset";

        SendMessageA(Control(c.id), CB_SETCURSEL, 2, 0);
        SendMessageA(Page()->m_hWnd, WM_COMMAND, MAKEWPARAM(c.id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Control(c.id)));
        Apply();
        EXPECT_EQ(Stored(c.name), Dword(2)) << "a pick is written";
    }
}

// Presses a key through the system's input, so it reaches the window with the focus.
void PressKey(WORD vk) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = vk;
    in[0].ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
    in[1].ki.dwFlags = KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

// Every key that moves a focused trackbar marks the page changed, and Apply stores the
// new position.
TEST_F(RecoverySettings, TrackbarsMovedFromTheKeyboardAreChanges) {
    Store("AmountToRecover", Dword(50));
    Store("Auto_AmountToRecover", Dword(50));
    Load();
    ASSERT_TRUE(SetForegroundWindow(host_.View()));
    const struct {
        int id;
        const char* name;
    } trackbars[] = {
        {IDC_RECOVERY_AMOUNT, "AmountToRecover"},
        {IDC_RECOVERY_AUTO_AMOUNT, "Auto_AmountToRecover"},
    };
    for (const auto& t : trackbars) {
        const int line = static_cast<int>(SendMessageA(Control(t.id), TBM_GETLINESIZE, 0, 0));
        const int page = static_cast<int>(SendMessageA(Control(t.id), TBM_GETPAGESIZE, 0, 0));
        const struct {
            WORD vk;
            const char* key;
            int position;
        } keys[] = {
            {VK_RIGHT, "Right", 50 + line},
            {VK_LEFT, "Left", 50 - line},
            {VK_DOWN, "Down", 50 + line},
            {VK_UP, "Up", 50 - line},
            {VK_NEXT, "Page Down", 50 + page},
            {VK_PRIOR, "Page Up", 50 - page},
            {VK_END, "End", 100},
            {VK_HOME, "Home", 0},
        };
        for (const auto& k : keys) {
            SCOPED_TRACE(std::string(t.name) + " " + k.key);
            Store(t.name, Dword(50));
            host_.Click(kRecoverySettingsPage, IDC_RECOVERY_RESET);
            ASSERT_EQ(Position(t.id), 50);
            ASSERT_FALSE(Page()->IsChanged());
            SetFocus(Control(t.id));
            ASSERT_EQ(GetFocus(), Control(t.id));
            PressKey(k.vk);
            EXPECT_TRUE(bvtest::WaitFor([&] { return Position(t.id) == k.position; }, 3000))
                << Position(t.id);
            EXPECT_TRUE(bvtest::WaitFor([&] { return (GetKeyState(k.vk) & 0x8000) == 0; }, 3000));
            EXPECT_TRUE(Page()->IsChanged());
            EXPECT_TRUE(host_.Enabled(kRecoverySettingsPage, IDC_RECOVERY_APPLY));
            Apply();
            EXPECT_EQ(Stored(t.name), Dword(static_cast<DWORD>(k.position)));
        }
    }
}

TEST_F(RecoverySettings, ValuesOfTheWrongSizeKeepTheDefaults) {
    // Eight bytes do not fit a four-byte setting, so none of them is used and the default of 100
    // stays. The same goes for three bytes in the two-byte hot key.
    Store("AmountToRecover", {1, 2, 3, 4, 5, 6, 7, 8});
    Store("Hotkey", {'Z', 'Y', 'X'});
    // The default 64 is the bytes 0x40, 0, 0, 0. Only the first is replaced by 0x20, which gives
    // 32.
    Store("Auto_MaxRAM", {0x20});  // shorter: the first byte counts, the rest stays
    Load();
    EXPECT_EQ(Position(IDC_RECOVERY_AMOUNT), 100);
    EXPECT_EQ(Text(IDC_RECOVERY_HOTKEY), "");
    EXPECT_EQ(Text(IDC_RECOVERY_AUTO_MAXRAM), "32");
}

TEST_F(RecoverySettings, HotkeyLetter) {
    Store("Hotkey", {'R', 'X'});  // no terminating zero: the first byte is the letter
    Load();
    EXPECT_EQ(Text(IDC_RECOVERY_HOTKEY), "R");
    // The field holds one letter, and of two the page keeps the one it did not hold before: with R
    // present, "RX" leaves X, and with X present, "KX" below leaves K.
    SetText(IDC_RECOVERY_HOTKEY, "RX");  // X typed behind R
    EXPECT_EQ(Text(IDC_RECOVERY_HOTKEY), "X");
    EXPECT_TRUE(Page()->IsChanged());
    SetText(IDC_RECOVERY_HOTKEY, "KX");  // K typed in front of X
    EXPECT_EQ(Text(IDC_RECOVERY_HOTKEY), "K");
    Apply();
    EXPECT_EQ(Stored("Hotkey"), (std::vector<BYTE>{'K', 0}));
    // A letter typed behind the present one, in lower case, ends up upper case alone.
    SetFocus(Control(IDC_RECOVERY_HOTKEY));
    // Puts the caret behind the K, so the typed letter makes the text "Km" before the page cuts it
    // down to M.
    SendMessageA(Control(IDC_RECOVERY_HOTKEY), EM_SETSEL, 1, 1);
    SendMessageA(Control(IDC_RECOVERY_HOTKEY), WM_CHAR, 'm', 0);
    bvtest::PumpMessages();
    EXPECT_EQ(Text(IDC_RECOVERY_HOTKEY), "M");
    SetText(IDC_RECOVERY_HOTKEY, "");
    Apply();
    // No hot key is stored as two zero bytes; the value is not deleted.
    EXPECT_EQ(Stored("Hotkey"), (std::vector<BYTE>{0, 0}));
}

TEST_F(RecoverySettings, StartWithWindowsIsTheQuotedRunValue) {
    Load();
    EXPECT_FALSE(Checked(IDC_RECOVERY_START_WITH_WINDOWS));
    host_.Click(kRecoverySettingsPage, IDC_RECOVERY_START_WITH_WINDOWS);
    EXPECT_TRUE(Page()->IsChanged());
    Apply();
    std::vector<BYTE> value;
    DWORD type = 0;
    ASSERT_TRUE(bvtest::ReadValue(HKEY_CURRENT_USER, kRunKey, kRunValueName, &value, &type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // The end pointer lies behind the terminating zero, so a value stored without that zero would
    // not match.
    EXPECT_EQ(value, std::vector<BYTE>(kQuotedTray, kQuotedTray + sizeof(kQuotedTray)))
        << "the quoted path with its terminating zero";

    host_.Click(kRecoverySettingsPage, IDC_RECOVERY_START_WITH_WINDOWS);
    Apply();
    // Clearing the box removes the value itself, so nothing is left behind under the Run key.
    EXPECT_FALSE(bvtest::ReadValue(HKEY_CURRENT_USER, kRunKey, kRunValueName, &value));

    // A value of anybody's, of any length, counts.
    const std::string other = "\"D:\\" + std::string(400, 'x') + "\\Ramsweep.exe\"";
    // The path with its quotes is 418 characters long, well past MAX_PATH, so a page reading into
    // a buffer of that size would miss it. The size passed includes the terminating zero.
    ASSERT_TRUE(bvtest::WriteValue(HKEY_CURRENT_USER, kRunKey, kRunValueName, REG_SZ, other.c_str(),
                                   static_cast<DWORD>(other.size() + 1)));
    // The value was written behind the page, which looks at the registry again only on a reset.
    host_.Click(kRecoverySettingsPage, IDC_RECOVERY_RESET);
    EXPECT_TRUE(Checked(IDC_RECOVERY_START_WITH_WINDOWS));
}

TEST_F(RecoverySettings, WithoutARunKeyApplyCreatesNone) {
    // Gone before the page loads, so both its reading and its writing have to cope without the
    // key. SetUp creates it again for the next test.
    bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kRunKey);
    Load();
    host_.Click(kRecoverySettingsPage, IDC_RECOVERY_START_WITH_WINDOWS);
    // The page still ends up unchanged, although the start setting could not be stored anywhere.
    Apply();
    EXPECT_FALSE(bvtest::KeyExists(HKEY_CURRENT_USER, kRunKey));
    EXPECT_EQ(Stored("AmountToRecover"), Dword(100)) << "the settings are still written";
}

// A value that cannot be written is named, the page keeps its changes, and a running tray
// program is not asked to reload what did not change.
TEST_F(RecoverySettings, AnApplyThatCannotWriteSaysWhichValueAndKeepsTheChanges) {
    const std::string settingsPath =
        std::string("HKEY_CURRENT_USER\\") + kRecoverySettingsKey + "\\Hotkey";
    const std::string runPath = std::string("HKEY_CURRENT_USER\\") + kRunKey + "\\" + kRunValueName;
    const struct {
        const char* what;
        const char* lockedKey;
        std::string named;
    } cases[] = {
        {"the page key", kRecoverySettingsKey, settingsPath},
        {"the Run key", kRunKey, runPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load();
        host_.Click(kRecoverySettingsPage, IDC_RECOVERY_RESET);
        Apply();  // the page key exists from here on, so it can be locked
        TrayStandIn tray;
        SetText(IDC_RECOVERY_AUTO_MAXRAM, "80");
        host_.Click(kRecoverySettingsPage, IDC_RECOVERY_START_WITH_WINDOWS);
        {
            const bvtest::ReadOnlyKey locked(HKEY_CURRENT_USER, c.lockedKey);
            ASSERT_TRUE(locked.Locked());
            bvtest::BoxAnswerer box(IDOK);
            host_.Click(kRecoverySettingsPage, IDC_RECOVERY_APPLY);
            box.Stop();
            ASSERT_TRUE(box.Seen());
            EXPECT_NE(box.text.find(c.named), std::string::npos) << box.text;
        }
        EXPECT_TRUE(Page()->IsChanged());
        EXPECT_TRUE(host_.Enabled(kRecoverySettingsPage, IDC_RECOVERY_APPLY));
        bvtest::PumpMessages();
        EXPECT_TRUE(tray.requests.empty()) << "nothing new to reload";
        Apply();  // unlocked, the same changes go through
        EXPECT_EQ(Stored("Auto_MaxRAM"), Dword(80));
        host_.Click(kRecoverySettingsPage, IDC_RECOVERY_START_WITH_WINDOWS);
        Apply();
    }
}

TEST_F(RecoverySettings, ApplyAsksARunningTrayProgramOnceToReload) {
    Load();
    {
        TrayStandIn tray;
        SetText(IDC_RECOVERY_AUTO_MAXRAM, "80");
        Apply();
        bvtest::PumpMessages();
        ASSERT_EQ(tray.requests.size(), 1u);
        EXPECT_EQ(tray.requests[0], std::make_pair(MN_RELOAD_SETTINGS, LPARAM(0)));
        EXPECT_EQ(tray.settingsAtRequest, Dword(80)) << "written before the request";
        EXPECT_FALSE(bvtest::WaitFor([&] { return tray.requests.size() > 1; }, 300));
    }
    // Nobody to tell: nothing is posted and nothing is started.
    Apply();
    EXPECT_FALSE(bvtest::WaitFor(
        [] { return FindWindowA(kTrayWindowClass, kTrayWindowTitle) != nullptr; }, 1500));
}

// The real tray program takes the new settings: a hot key set on the page recovers.
TEST_F(RecoverySettings, TheRealTrayProgramReloadsOnApply) {
    Store("AmountToRecover", Dword(1));
    DeleteFileA(LogPath().c_str());
    TrayProgram tray;
    ASSERT_TRUE(tray.Start());
    Load();
    host_.Click(kRecoverySettingsPage, IDC_RECOVERY_HOTKEY_ENABLED);
    SetText(IDC_RECOVERY_HOTKEY, "J");
    Apply();
    // Registered by the tray program now, so the page's process cannot take it.
    ASSERT_TRUE(bvtest::WaitFor(
        [] {
            if (!RegisterHotKey(nullptr, 77, MOD_ALT | MOD_CONTROL, 'J')) return true;
            UnregisterHotKey(nullptr, 77);
            return false;
        },
        30000));
}

}  // namespace
