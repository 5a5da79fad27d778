// The Internet connection page in a module host: the module's page list, the page's
// layout, its TCP/IP bindings on both Windows families, Apply, Reset and change
// tracking, and the options it keeps.
//
// The program runs its cases in child processes started from copies of itself below
// C:\bvt: the presets folder lies beside the running program, so each run gets its
// own; the Windows 98 cases need a program name that Wine's AppDefaults make report
// Windows 98 from its start.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "inet_test_support.h"

using namespace inettest;

namespace {

// Both families' refusal tests compare against this text. The bounds are inclusive: the cases
// below accept 68 and 65535 and refuse 67 and 65536.
const char kMtuRange[] = "Invalid MTU value.\nPlease, enter a value from 68 to 65535.";

// Writes a key's own values first and then each subkey's, depth first, so two calls on an
// unchanged registry give equal text. A key that cannot be opened still leaves a "missing" line,
// which makes a key created or deleted between two calls show up as a difference.
void AppendKey(HKEY root, const std::string& key, std::string* out) {
    HKEY k;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) {
        *out += key + " missing\n";
        return;
    }
    // The names are collected first and the recursion waits until this key is closed, so one
    // handle at most is open however deep the tree goes.
    std::vector<std::string> subkeys;
    for (DWORD i = 0;; ++i) {
        char name[256];
        // In and out: the call replaces the buffer size with the length of the name it found, so
        // it has to be set again on each pass.
        DWORD length = sizeof(name);
        if (RegEnumKeyExA(k, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        subkeys.push_back(name);
    }
    for (DWORD i = 0;; ++i) {
        char name[256];
        BYTE data[1024];
        // Both sizes are overwritten by the call, as with the subkey names, and must be the full
        // buffer sizes again for the next value.
        DWORD length = sizeof(name), size = sizeof(data), type = 0;
        if (RegEnumValueA(k, i, name, &length, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
        *out += key + "\\" + name + " " + std::to_string(type) + ":";
        // The raw bytes are printed with the type before them, so a change of type or size counts
        // as a difference too. A REG_DWORD of 1500 becomes "4:220,5,0,0,", since 1500 is 5 * 256 +
        // 220.
        for (DWORD b = 0; b < size; ++b) *out += std::to_string(data[b]) + ",";
        *out += "\n";
    }
    RegCloseKey(k);
    for (const std::string& s : subkeys) AppendKey(root, key + "\\" + s, out);
}

// Every value the page's Apply could reach on either Windows family, as one text.
std::string RegistryText() {
    std::string out;
    // kInetSettings is read under both roots, here for the machine and below for the user, because
    // the connection limits live under the user's key on the NT family and under the machine's key
    // on Windows 98.
    for (const char* key : {kTcpip, kMstcp, kNetTrans, kInetSettings})
        AppendKey(HKEY_LOCAL_MACHINE, key, &out);
    AppendKey(HKEY_CURRENT_USER, kInetSettings, &out);
    return out;
}

// ---- the module and the page list ----

TEST_F(InetPage, ModuleListsItsFourPagesAndTheGroupCaption) {
    Load();
    EXPECT_STREQ(host_.Caption(), "Internet & network");
    struct Listed {
        const char* caption;
        const char* taskId;
    };
    const Listed pages[] = {{"Internet connection", "Network.InternetSettings"},
                            {"Network statistic", "Network.Statistics"},
                            {"Internet Explorer settings", "Network.IESettings"},
                            {"Ping center", "Network.PingModule"}};
    const unsigned count = static_cast<unsigned>(host_.Count());
    // The loop below indexes the expected table with the module's own count, so a different count
    // has to end the test here.
    ASSERT_EQ(count, sizeof(pages) / sizeof(pages[0]));
    // One past the last page and the largest unsigned value must both give null. The second would
    // slip through a bounds check done on a signed index, where it reads as -1.
    EXPECT_EQ(host_.Module().GetTask(count), nullptr);
    EXPECT_EQ(host_.Module().GetTask(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(host_.Module().GetTask(0), page_);
    for (unsigned i = 0; i < count; ++i) {
        TASKINFO info = {};
        host_.Page(i)->GetTaskInfo(&info);
        EXPECT_STREQ(info.caption, pages[i].caption);
        if (i == kInet) {
            EXPECT_NE(info.bitmap, nullptr);
        }
        EXPECT_STREQ(host_.Page(i)->GetTaskId(), pages[i].taskId);
    }
    EXPECT_EQ(page_->GetFlags(), static_cast<DWORD>(TaskPageFlags::HasTips));
}

// Nine calls for eight texts show the wrap. Call 1 expects tips[1], call 7 tips[7], call 8 gives 8
// % 8 = 0 and so the first text, and call 9 is back at tips[1].
TEST_F(InetPage, TipsRotateFromTheSecondThroughAllEight) {
    const char* tips[] = {
        "Internet connection:\n\nIf you have two or more internet provider than you can configure "
        "and save each provider settings as preset.\nLater you can load any preset at any moment. "
        "Just load, reboot and get optimal connection.",
        "Internet connection:\n\nEven if you are using our preset for you connection we recommend "
        "find MTU value manually anyway because each internet provider can have theirs own "
        "settings.",
        "Internet connection:\n\nSmartSearch require a little more time but you will have more "
        "exact MTU value.",
        "Internet connection:\n\nSetting optimal MTU value can improve internet connection speed.",
        "Internet connection:\n\nYou can automatically apply the optimal settings when loading "
        "preset by checking \"Optimize on load\" checkbox.",
        "Internet connection:\n\nOn first start-up Brisvane saves your current connection "
        "settings. You can restore it later by loading \"[BVX] Autosave\" preset.",
        "Internet connection:\n\nYou can overwrite old preset (except \"[BVX] Autosave\") by "
        "selecting it name in Settings Manager and pressing Save button. New preset name field (on "
        "the left from Save button) must be empty.",
        "Internet connection:\n\nAll presets made by user will not be deleted on uninstall. This "
        "is made therefor that user could solve himself what to do with this presets (save for "
        "future use or delete).",
    };
    Load();
    for (int n = 1; n <= 9; ++n) {
        char* text = nullptr;
        page_->GetTip(&text);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, tips[n % 8]) << "call " << n;
        // Each text is handed back to the page that supplied it before the next one is requested.
        page_->FreeTip(&text);
    }
}

// The template at its dialog-unit positions.
TEST_F(InetPage, ControlsSitAtTheirDialogUnitPositions) {
    // Positions and sizes are in dialog units, as in the template. A null text skips the
    // comparison, for edits whose content comes from the registry; an empty string demands an
    // empty control.
    struct Place {
        int id, x, y, w, h;
        const char* text;
    } places[] = {
        {IDC_INET_APPLY, 270, 244, 50, 14, "&Apply"},
        {IDC_INET_RESET, 218, 244, 50, 14, "&Reset"},
        {IDC_INET_ISP_LABEL, 5, 32, 48, 10, "ISP &homepage"},
        {IDC_INET_ISP_HOST, 54, 31, 216, 12, ""},
        {IDC_INET_FIND, 273, 31, 47, 12, "&Find"},
        {IDC_INET_SMARTSEARCH, 54, 45, 266, 10, "S&martSearch"},
        {IDC_INET_PROGRESS, 54, 57, 266, 6, ""},
        {IDC_INET_PMTU, 12, 77, 93, 10, "MTU a&utodiscovery"},
        {IDC_INET_MTU_ON, 12, 89, 93, 10, "MT&U"},
        {IDC_INET_MTU, 115, 88, 48, 12, nullptr},
        {IDC_INET_RWIN_ON, 12, 102, 93, 10, "R&win"},
        {IDC_INET_RWIN, 115, 101, 48, 12, nullptr},
        {IDC_INET_TTL_ON, 12, 115, 93, 10, "&TTL"},
        {IDC_INET_TTL, 115, 114, 48, 12, nullptr},
        {IDC_INET_KEEPALIVE_ON, 12, 128, 100, 10, "Session &KeepAlive (msec)"},
        {IDC_INET_KEEPALIVE, 115, 127, 48, 12, nullptr},
        {IDC_INET_RFC1323_ON, 12, 140, 93, 10, "RF&C1323 settings"},
        {IDC_INET_SACK, 12, 153, 104, 10, "Sel&ective acknowledgement"},
        {IDC_INET_BLACKHOLE, 12, 166, 93, 10, "Blackhole detect"},
        {IDC_INET_HTTP10_ON, 12, 179, 102, 10, "Max HTTP 1.0 connections"},
        {IDC_INET_HTTP10, 115, 178, 48, 12, nullptr},
        {IDC_INET_HTTP11_ON, 12, 192, 102, 10, "Max HTTP 1.1 connections"},
        {IDC_INET_HTTP11, 115, 191, 48, 12, nullptr},
        {IDC_INET_OPTIMIZE_ON_LOAD, 181, 93, 70, 8, "&Optimize on load"},
        {IDC_INET_LOAD, 254, 91, 66, 12, "&Load"},
        {IDC_INET_PRESET_NAME, 181, 105, 72, 12, ""},
        {IDC_INET_SAVE, 254, 105, 66, 12, "&Save"},
        {IDC_INET_DELETE, 254, 119, 66, 12, "&Delete"},
    };
    Load();
    for (const Place& p : places) {
        SCOPED_TRACE(p.id);
        HWND c = host_.Control(kInet, p.id);
        ASSERT_NE(c, nullptr);
        // The system maps the position and the size each on its own.
        RECT units = {p.x, p.y, p.w, p.h};
        // Width and height travel in right and bottom, so after the call those fields hold sizes,
        // not edges. Mapping the edge x + w could differ by a pixel: with a horizontal base unit
        // of 6, Find's x of 273 gives 410 and its width of 47 gives 71, together 481, while the
        // edge 320 gives 480.
        MapDialogRect(Page(), &units);
        RECT r;
        GetWindowRect(c, &r);
        // The window rectangle is in screen coordinates and the template's are relative to the
        // page. A RECT is passed as its two corner points, hence the count of 2.
        MapWindowPoints(nullptr, Page(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, units.left);
        EXPECT_EQ(r.top, units.top);
        EXPECT_EQ(r.right - r.left, units.right);
        EXPECT_EQ(r.bottom - r.top, units.bottom);
        if (p.text) EXPECT_EQ(Text(p.id), p.text);
    }
    // Combo boxes: their drop-down heights differ; the position and the items count.
    HWND rfc = host_.Control(kInet, IDC_INET_RFC1323);
    // The order matters beyond the display: the tests below store Tcp1323Opts as the index of the
    // selected item, so 3 is "Both" and 1 is "Scaling".
    ASSERT_EQ(SendMessageA(rfc, CB_GETCOUNT, 0, 0), 4);
    const char* items[] = {"Disabled", "Scaling", "T-stamp", "Both"};
    for (int i = 0; i < 4; ++i) {
        // Starts empty so that a failed read compares as an empty string and not as leftover stack
        // bytes.
        char t[64] = "";
        SendMessageA(rfc, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t));
        EXPECT_STREQ(t, items[i]);
    }
    EXPECT_EQ(GetWindowLongPtrA(host_.Control(kInet, IDC_INET_APPLY), GWL_STYLE) & BS_DEFPUSHBUTTON,
              BS_DEFPUSHBUTTON);
    // The restart note stays hidden until an Apply has gone through.
    EXPECT_FALSE(IsWindowVisible(host_.Control(kInet, IDC_INET_RESTART_NOTE)));
    // ES_NUMBER restricts typing to digits but not the size of the number, so the range check at
    // Apply is still needed.
    EXPECT_TRUE(GetWindowLongPtrA(host_.Control(kInet, IDC_INET_MTU), GWL_STYLE) & ES_NUMBER);
}

// ---- NT family bindings ----

TEST_F(InetPage, MtuAndRwinShowTheStoredValues) {
    // Rwin is shown as a count of segments, the stored window divided by the stored segment: 17520
    // / 1460 is 12, and 17000 / 1460 is 11.64, cut to 11. A missing or zero segment counts as 536,
    // so 5360 gives 10 and 2144 gives 4. Without a usable window the edit shows 4 with its box
    // unchecked, which is how the third row differs from the last.
    struct Case {
        const char* what;
        long long mtu, window, segment;  // -1: not stored
        const char* mtuText;
        bool mtuOn;
        const char* rwinText;
        bool rwinOn;
    } cases[] = {
        {"all stored", 1500, 17520, 1460, "1500", true, "12", true},
        {"division truncates", 1500, 17000, 1460, "1500", true, "11", true},
        {"nothing stored", -1, -1, -1, "576", false, "4", false},
        {"a window of 0 is none", 1400, 0, 1460, "1400", true, "4", false},
        {"a segment of 0 is 536", -1, 5360, 0, "576", false, "10", true},
        {"no segment is 536", -1, 2144, -1, "576", false, "4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The MTU is written to {A} alone and must still show up, so the page reads it from there,
        // although Apply writes it to both interfaces.
        std::string first = std::string(kInterfaces) + "\\{A}";
        // All three values are removed first, because a case marked -1 would otherwise see what
        // the case before it stored.
        DeleteValue(HKEY_LOCAL_MACHINE, first.c_str(), "MTU");
        DeleteValue(HKEY_LOCAL_MACHINE, kTcpip, "TcpWindowSize");
        DeleteValue(HKEY_LOCAL_MACHINE, kTcpip, "TcpRecvSegmentSize");
        if (c.mtu >= 0)
            bvtest::WriteDword(HKEY_LOCAL_MACHINE, first.c_str(), "MTU", (DWORD)c.mtu, REG_DWORD);
        if (c.window >= 0)
            bvtest::WriteDword(HKEY_LOCAL_MACHINE, kTcpip, "TcpWindowSize", (DWORD)c.window,
                               REG_DWORD);
        if (c.segment >= 0)
            bvtest::WriteDword(HKEY_LOCAL_MACHINE, kTcpip, "TcpRecvSegmentSize", (DWORD)c.segment,
                               REG_DWORD);
        Reload();
        EXPECT_EQ(Text(IDC_INET_MTU), c.mtuText);
        EXPECT_EQ(Checked(IDC_INET_MTU_ON), c.mtuOn);
        EXPECT_EQ(Text(IDC_INET_RWIN), c.rwinText);
        EXPECT_EQ(Checked(IDC_INET_RWIN_ON), c.rwinOn);
        // A missing value clears the box but leaves the controls usable; it takes a missing key to
        // disable them.
        EXPECT_TRUE(Enabled(IDC_INET_MTU) && Enabled(IDC_INET_RWIN));
        // Filling the controls from the registry changes their text and checks, and that must not
        // count as an edit.
        EXPECT_FALSE(page_->IsChanged());
        EXPECT_FALSE(Enabled(IDC_INET_APPLY));
    }
}

// The segment is the MTU less 40 bytes of IP and TCP headers, and the window is Rwin times that
// segment: 1500 - 40 = 1460, and 4 * 1460 = 5840. An empty MTU falls back to 576, so the window is
// 4 * 536 = 2144. Switching the MTU off removes the MTU and the segment, yet the window is still
// computed from the number left in the edit.
TEST_F(InetPage, ApplyWritesMtuToEveryInterfaceAndTheWindowInBytes) {
    struct Case {
        const char* what;
        bool mtuOn;
        const char* mtu;
        bool rwinOn;
        const char* rwin;
        long long mtuStored, segment, window;
    } cases[] = {
        {"both on", true, "1500", true, "4", 1500, 1460, 5840},
        {"empty MTU counts as off and 576", true, "", true, "4", -1, -1, 2144},
        {"MTU off", false, "1500", true, "4", -1, -1, 5840},
        {"Rwin off", true, "1500", false, "4", 1500, 1460, -1},
        {"empty Rwin", true, "1500", true, "", 1500, 1460, -1},
    };
    Load();
    // The page is not reloaded between cases, so each starts from the registry the one before
    // left. The -1 for the MTU in the second case therefore means that the 1500 just written was
    // deleted, not merely that nothing was stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Check(IDC_INET_MTU_ON, c.mtuOn);
        Type(IDC_INET_MTU, c.mtu);
        Check(IDC_INET_RWIN_ON, c.rwinOn);
        Type(IDC_INET_RWIN, c.rwin);
        host_.Click(kInet, IDC_INET_APPLY);
        for (const char* sub : {"{A}", "{B}"})
            EXPECT_EQ(
                Dword(HKEY_LOCAL_MACHINE, (std::string(kInterfaces) + "\\" + sub).c_str(), "MTU"),
                c.mtuStored)
                << sub;
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "TcpRecvSegmentSize"), c.segment);
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "TcpWindowSize"), c.window);
    }
    // Read back on a new start: MTU 1500 and Rwin 4.
    Check(IDC_INET_MTU_ON, true);
    Type(IDC_INET_MTU, "1500");
    Check(IDC_INET_RWIN_ON, true);
    Type(IDC_INET_RWIN, "4");
    host_.Click(kInet, IDC_INET_APPLY);
    // The round trip depends on the segment being stored along with the window: 5840 / 1460 gives
    // 4 again.
    Reload();
    EXPECT_EQ(Text(IDC_INET_MTU), "1500");
    EXPECT_EQ(Text(IDC_INET_RWIN), "4");
}

// The check covers the MTU whenever something derives from it, not only when its own box is on.
// With both boxes off, 30 is accepted because the values are just removed. At the limits, 68 gives
// a segment of 28 and a window of 4 * 28 = 112, while 65535 gives 65495 and 261980, a window that
// no longer fits in 16 bits.
TEST_F(InetPage, AnMtuOutsideWhatIpAllowsIsRefusedAndNothingIsWritten) {
    // Refused rows leave out the last three numbers; they become zero and are not read, since the
    // loop moves on before it reaches them.
    struct Case {
        const char* mtu;
        bool mtuOn, rwinOn;
        bool refused;
        long long mtuStored, segment, window;  // when accepted; -1 removed
    } cases[] = {
        {"0", true, true, true},
        {"30", true, true, true},
        {"67", true, false, true},
        {"65536", true, true, true},
        {"4294967295", true, true, true},
        {"30", false, true, true},  // the window still derives from it
        {"68", true, true, false, 68, 28, 112},
        {"65535", true, true, false, 65535, 65495, 261980},
        {"30", false, false, false, -1, -1, -1},  // used for nothing: all removed
    };
    const std::string first = std::string(kInterfaces) + "\\{A}";
    const std::string second = std::string(kInterfaces) + "\\{B}";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mtu) + (c.mtuOn ? " MTU on" : " MTU off") +
                     (c.rwinOn ? " Rwin on" : " Rwin off"));
        // Known values are stored before every case, so a refused Apply has something it could
        // damage and an accepted one with the boxes off has something to remove.
        for (const std::string& k : {first, second})
            bvtest::WriteDword(HKEY_LOCAL_MACHINE, k.c_str(), "MTU", 1500, REG_DWORD);
        bvtest::WriteDword(HKEY_LOCAL_MACHINE, kTcpip, "TcpRecvSegmentSize", 1460, REG_DWORD);
        bvtest::WriteDword(HKEY_LOCAL_MACHINE, kTcpip, "TcpWindowSize", 5840, REG_DWORD);
        // A stored TTL makes its box come up checked, so the 99 typed below is really going to be
        // written if Apply gets that far.
        bvtest::WriteDword(HKEY_LOCAL_MACHINE, kTcpip, "DefaultTTL", 64, REG_DWORD);
        Reload();
        Type(IDC_INET_TTL, "99");  // a bound value, written by the same Apply
        Check(IDC_INET_MTU_ON, c.mtuOn);
        Type(IDC_INET_MTU, c.mtu);
        Check(IDC_INET_RWIN_ON, c.rwinOn);
        Type(IDC_INET_RWIN, "4");
        // Taken after the edits and right before the click, so any difference later on comes from
        // Apply alone.
        const std::string before = RegistryText();
        // Has to be in place before the click, because a modal message box would hold up the click
        // until it is answered.
        BoxAnswerer box(IDOK);
        host_.Click(kInet, IDC_INET_APPLY);
        box.Stop();
        ASSERT_EQ(box.Seen(), c.refused) << box.text;
        if (c.refused) {
            EXPECT_EQ(box.caption, "Error");
            EXPECT_EQ(box.text, kMtuRange);
            // The TTL typed above must be absent as well, so the range check has to come before
            // the first write of any kind, not just before the MTU's.
            EXPECT_EQ(RegistryText(), before) << "no value at all";
            EXPECT_TRUE(page_->IsChanged());
            // The edits stay pending and Apply stays enabled, so the number can be corrected and
            // applied again without retyping the rest.
            EXPECT_TRUE(Enabled(IDC_INET_APPLY));
            EXPECT_FALSE(page_->IsRebootNeeded());
            EXPECT_FALSE(IsWindowVisible(host_.Control(kInet, IDC_INET_RESTART_NOTE)));
            EXPECT_EQ(Text(IDC_INET_MTU), c.mtu) << "the edit keeps what was typed";
            continue;
        }
        EXPECT_FALSE(page_->IsChanged());
        // The counterpart of the refused cases: the same edit does reach the registry once the MTU
        // is acceptable.
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "DefaultTTL"), 99);
        for (const std::string& k : {first, second})
            EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, k.c_str(), "MTU"), c.mtuStored);
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "TcpRecvSegmentSize"), c.segment);
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "TcpWindowSize"), c.window);
    }
}

TEST_F(InetPage, InterfacesWithoutSubkeysKeepTheMtuControlsAndStillWriteTheSegment) {
    // The key exists but is empty. That differs from a missing key, which disables the MTU
    // controls.
    ScratchKey(kInterfaces, {});
    Load();
    Type(IDC_INET_MTU, "1400");
    Check(IDC_INET_MTU_ON, true);
    // Reset reads the MTU back from an interface, and there is none, so the typed number and the
    // checked box have to survive it.
    host_.Click(kInet, IDC_INET_RESET);
    EXPECT_EQ(Text(IDC_INET_MTU), "1400");
    EXPECT_TRUE(Checked(IDC_INET_MTU_ON));
    host_.Click(kInet, IDC_INET_APPLY);
    // The segment belongs to the TCP/IP key and not to an interface, so it is written even when no
    // interface can take the MTU: 1400 - 40 = 1360.
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "TcpRecvSegmentSize"), 1360);
}

// Every bound edit and the combo: missing shows the default unchecked, stored shows the
// value checked; Apply deletes when unchecked and writes when checked.
TEST_F(InetPage, BoundEditsShowDefaultsOrValuesAndApplyWritesOrDeletes) {
    // Pairs each edit with its check box and the value behind both. The text in the last column is
    // shown while the value is missing.
    struct Row {
        int edit, box;
        HKEY root;
        const char* key;
        const char* value;
        const char* defaultText;
    } rows[] = {
        {IDC_INET_TTL, IDC_INET_TTL_ON, HKEY_LOCAL_MACHINE, kTcpip, "DefaultTTL", "128"},
        {IDC_INET_HTTP10, IDC_INET_HTTP10_ON, HKEY_CURRENT_USER, kInetSettings,
         "MaxConnectionsPer1_0Server", "4"},
        {IDC_INET_HTTP11, IDC_INET_HTTP11_ON, HKEY_CURRENT_USER, kInetSettings,
         "MaxConnectionsPerServer", "2"},
        {IDC_INET_KEEPALIVE, IDC_INET_KEEPALIVE_ON, HKEY_LOCAL_MACHINE, kTcpip, "KeepAliveTime",
         "7200000"},
    };
    Load();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(Text(r.edit), r.defaultText);
        EXPECT_FALSE(Checked(r.box));
        EXPECT_TRUE(Enabled(r.edit) && Enabled(r.box));
    }
    EXPECT_EQ(ComboSel(IDC_INET_RFC1323), 0);
    EXPECT_FALSE(Checked(IDC_INET_RFC1323_ON));
    // Apply with every box unchecked leaves every value absent.
    host_.Click(kInet, IDC_INET_APPLY);
    // The edits show their defaults at this point, so this also proves that a default on display
    // is not written while its box is unchecked.
    for (const Row& r : rows) EXPECT_EQ(Dword(r.root, r.key, r.value), -1) << r.value;
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "Tcp1323Opts"), -1);

    // Stored values show checked.
    DWORD n = 60;
    // Each value gets its own number, 60 for the TTL up to 63 for KeepAlive in table order, so two
    // bindings swapped by mistake would show. The count restarts at 60 below to compare in the
    // same order.
    for (const Row& r : rows) bvtest::WriteDword(r.root, r.key, r.value, n++, REG_DWORD);
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kTcpip, "Tcp1323Opts", 3, REG_DWORD);
    host_.Click(kInet, IDC_INET_RESET);
    n = 60;
    for (const Row& r : rows) {
        EXPECT_EQ(Text(r.edit), std::to_string(n++)) << r.value;
        EXPECT_TRUE(Checked(r.box)) << r.value;
    }
    EXPECT_EQ(ComboSel(IDC_INET_RFC1323), 3);
    EXPECT_TRUE(Checked(IDC_INET_RFC1323_ON));

    // Edited and applied; one box cleared deletes its value.
    Type(IDC_INET_TTL, "64");
    // CB_SETCURSEL sends the parent no selection notification, so Apply has to take the selection
    // from the combo itself when it runs.
    SendMessageA(host_.Control(kInet, IDC_INET_RFC1323), CB_SETCURSEL, 1, 0);
    // The edit still holds 61; the cleared box alone decides that the value is deleted.
    Check(IDC_INET_HTTP10_ON, false);
    host_.Click(kInet, IDC_INET_APPLY);
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "DefaultTTL"), 64);
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "Tcp1323Opts"), 1);
    EXPECT_EQ(Dword(HKEY_CURRENT_USER, kInetSettings, "MaxConnectionsPer1_0Server"), -1);
    // Rows that were not touched are written back as they were shown, 62 and 63.
    EXPECT_EQ(Dword(HKEY_CURRENT_USER, kInetSettings, "MaxConnectionsPerServer"), 62);
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "KeepAliveTime"), 63);
    // On the NT family the connection counts live under the user's key only.
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kInetSettings, "MaxConnectionsPerServer"), -1);
}

// Each box stands for two states of one value, either of which may be "absent", here -1. For path
// MTU discovery checked means absent and unchecked means 0; for the other two checked means 1 and
// unchecked means absent. A stored 1 for discovery matches neither, so the box keeps the unchecked
// state of a fresh page, and an Apply without any edit turns that 1 into 0.
TEST_F(InetPage, BoundCheckBoxesFollowTheirDataBlocks) {
    struct Case {
        int box;
        const char* value;
        long long stored;  // -1 missing
        bool shown;        // the box after a load (a fresh page starts unchecked)
        long long afterApplyUnchecked, afterApplyChecked;
    } cases[] = {
        {IDC_INET_PMTU, "EnablePMTUDiscovery", -1, true, 0, -1},
        {IDC_INET_PMTU, "EnablePMTUDiscovery", 0, false, 0, -1},
        {IDC_INET_PMTU, "EnablePMTUDiscovery", 1, false, 0, -1},  // matches neither block
        {IDC_INET_SACK, "SackOpts", -1, false, -1, 1},
        {IDC_INET_SACK, "SackOpts", 1, true, -1, 1},
        {IDC_INET_BLACKHOLE, "EnablePMTUBHDetect", -1, false, -1, 1},
        {IDC_INET_BLACKHOLE, "EnablePMTUBHDetect", 1, true, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " stored " + std::to_string(c.stored));
        DeleteValue(HKEY_LOCAL_MACHINE, kTcpip, c.value);
        if (c.stored >= 0)
            bvtest::WriteDword(HKEY_LOCAL_MACHINE, kTcpip, c.value, (DWORD)c.stored, REG_DWORD);
        Reload();
        EXPECT_TRUE(Enabled(c.box));
        EXPECT_EQ(Checked(c.box), c.shown);
        // Cases shown checked skip this step; for them the first Apply comes after Check has set
        // the box to the state it already has.
        if (!c.shown) {
            // A page opened on a value matching neither block writes its unchecked block.
            host_.Click(kInet, IDC_INET_APPLY);
            EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, c.value), c.afterApplyUnchecked);
        }
        // Both directions are applied in turn, so each case ends with a change from checked to
        // unchecked whatever it began with.
        Check(c.box, true);
        host_.Click(kInet, IDC_INET_APPLY);
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, c.value), c.afterApplyChecked);
        Check(c.box, false);
        host_.Click(kInet, IDC_INET_APPLY);
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, c.value), c.afterApplyUnchecked);
    }
}

// Each control depends on its own key. Without the user's Internet settings key the two connection
// limits go grey, and without the interfaces key the MTU does; Rwin stays enabled because its
// window is kept in the TCP/IP key.
TEST_F(InetPage, MissingKeysDisableTheirControls) {
    bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kInetSettings);
    bvtest::DeleteKeyTree(HKEY_LOCAL_MACHINE, kInterfaces);
    Load();
    for (int id : {IDC_INET_HTTP10, IDC_INET_HTTP10_ON, IDC_INET_HTTP11, IDC_INET_HTTP11_ON,
                   IDC_INET_MTU, IDC_INET_MTU_ON})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {IDC_INET_TTL, IDC_INET_TTL_ON, IDC_INET_RWIN, IDC_INET_RWIN_ON, IDC_INET_PMTU,
                   IDC_INET_RFC1323})
        EXPECT_TRUE(Enabled(id)) << id;
    // Apply has to skip the controls whose key is missing. A write that creates its key on demand
    // would bring the user's key back here.
    host_.Click(kInet, IDC_INET_APPLY);
    EXPECT_FALSE(bvtest::KeyExists(HKEY_CURRENT_USER, kInetSettings)) << "Apply creates no key";
}

TEST_F(InetPage, EditsMarkThePageChangedAndResetRestoresIt) {
    // Gives Reset a value that differs from the default of 128, so the 100 expected below can only
    // have come from the registry.
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kTcpip, "DefaultTTL", 100, REG_DWORD);
    Load();
    EXPECT_FALSE(page_->IsChanged());
    EXPECT_FALSE(Enabled(IDC_INET_APPLY));
    // The option boxes and the preset controls are not settings.
    for (int id : {IDC_INET_SMARTSEARCH, IDC_INET_OPTIMIZE_ON_LOAD}) host_.Click(kInet, id);
    Type(IDC_INET_ISP_HOST, "example");
    Type(IDC_INET_PRESET_NAME, "x");
    EXPECT_FALSE(page_->IsChanged());

    for (int id : {IDC_INET_TTL_ON, IDC_INET_SACK, IDC_INET_BLACKHOLE, IDC_INET_PMTU,
                   IDC_INET_MTU_ON, IDC_INET_RWIN_ON, IDC_INET_KEEPALIVE_ON, IDC_INET_RFC1323_ON,
                   IDC_INET_HTTP10_ON, IDC_INET_HTTP11_ON}) {
        // Each box starts from an unchanged page, so one that fails to report its click cannot
        // hide behind the change made by the box before it.
        host_.Click(kInet, IDC_INET_RESET);
        ASSERT_FALSE(page_->IsChanged());
        host_.Click(kInet, id);
        EXPECT_TRUE(page_->IsChanged()) << id;
        EXPECT_TRUE(Enabled(IDC_INET_APPLY)) << id;
    }
    host_.Click(kInet, IDC_INET_RESET);
    Type(IDC_INET_TTL, "7");
    EXPECT_TRUE(page_->IsChanged());
    host_.Click(kInet, IDC_INET_RESET);
    EXPECT_EQ(Text(IDC_INET_TTL), "100");
    EXPECT_FALSE(page_->IsChanged());
    EXPECT_FALSE(Enabled(IDC_INET_APPLY));
    // Reset also puts the preset list back on its first entry.
    EXPECT_EQ(ComboSel(IDC_INET_PRESETS), 0);
    EXPECT_FALSE(page_->IsRebootNeeded());
    EXPECT_FALSE(IsWindowVisible(host_.Control(kInet, IDC_INET_RESTART_NOTE)));

    // Apply with nothing edited still shows the note and asks for a restart.
    page_->ApplyChanges();
    // Called directly because the Apply button is disabled while nothing is edited. The request
    // for a restart follows from the Apply itself, not from any difference it made.
    EXPECT_TRUE(page_->IsRebootNeeded());
    EXPECT_TRUE(IsWindowVisible(host_.Control(kInet, IDC_INET_RESTART_NOTE)));
    // Reset does not take the request back: the values are already written and still wait for the
    // restart.
    host_.Click(kInet, IDC_INET_RESET);
    EXPECT_TRUE(page_->IsRebootNeeded());
    EXPECT_TRUE(IsWindowVisible(host_.Control(kInet, IDC_INET_RESTART_NOTE)));
}

// A value that cannot be written is named; the page keeps its changes and asks no
// restart for them.
TEST_F(InetPage, AnApplyThatCannotWriteAValueNamesItAndAsksNoRestart) {
    Load();
    // The TTL is the one value this Apply has to write: the other boxes stand for values that are
    // absent already, including path MTU discovery, whose checked state means absent.
    Check(IDC_INET_TTL_ON, true);
    Type(IDC_INET_TTL, "64");
    {
        // Lives only in this block. The key becomes writable again when the block ends, which the
        // second half of the test relies on.
        const bvtest::ReadOnlyKey locked(HKEY_LOCAL_MACHINE, kTcpip);
        // If the key could still be written, Apply would succeed and the checks below would say
        // nothing about the failure path.
        ASSERT_TRUE(locked.Locked());
        BoxAnswerer box(IDOK);
        host_.Click(kInet, IDC_INET_APPLY);
        box.Stop();
        ASSERT_TRUE(box.Seen()) << "nothing said";
        // The caption differs from the "Error" of the range check, so the two boxes can be told
        // apart.
        EXPECT_EQ(box.caption, "Brisvane");
        EXPECT_EQ(box.text, std::string("Can't write registry value\n\"HKEY_LOCAL_MACHINE\\") +
                                kTcpip +
                                "\\DefaultTTL\".\nThe page keeps your changes. Check help for "
                                "more info.");
        EXPECT_TRUE(page_->IsChanged());
        EXPECT_TRUE(Enabled(IDC_INET_APPLY));
        EXPECT_FALSE(page_->IsRebootNeeded());
        EXPECT_FALSE(IsWindowVisible(host_.Control(kInet, IDC_INET_RESTART_NOTE)));
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "DefaultTTL"), -1);
    }
    // Writable again: the same Apply goes through and asks for the restart.
    BoxAnswerer none(IDOK, 2000);
    // No edit is repeated here; the click works only because the failed Apply left the page
    // changed and its button enabled.
    host_.Click(kInet, IDC_INET_APPLY);
    none.Stop();
    EXPECT_FALSE(none.Seen()) << none.text;
    EXPECT_FALSE(page_->IsChanged());
    EXPECT_TRUE(page_->IsRebootNeeded());
    EXPECT_TRUE(IsWindowVisible(host_.Control(kInet, IDC_INET_RESTART_NOTE)));
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "DefaultTTL"), 64);
}

// The options are written when the page's window goes away, without any Apply, so closing the page
// is enough to keep them.
TEST_F(InetPage, KeepsItsOptionsWhenTheWindowIsDestroyed) {
    Load();
    Check(IDC_INET_SMARTSEARCH, true);
    Check(IDC_INET_OPTIMIZE_ON_LOAD, true);
    // Longer than the value can hold: of the 300 characters 254 are kept, and with the closing
    // zero that makes the 255 bytes expected below.
    const std::string longHost(300, 'h');
    Type(IDC_INET_ISP_HOST, longHost.c_str());
    host_.Unload();
    std::vector<BYTE> data;
    DWORD type = 0;
    ASSERT_TRUE(bvtest::ReadValue(HKEY_CURRENT_USER, kPageKey, "ISPSite", &data, &type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_NONE));
    EXPECT_EQ(data.size(), 255u);
    EXPECT_EQ(data.back(), 0);
    for (const char* v : {"UseSmartSearch", "OptimizeOnLoad"}) {
        DWORD d = 0;
        ASSERT_TRUE(ReadDword(HKEY_CURRENT_USER, kPageKey, v, &d, &type)) << v;
        EXPECT_EQ(d, 1u);
        // The flags are four-byte numbers but carry the type REG_BINARY, so a reader that insists
        // on REG_DWORD would not accept them.
        EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    }
    Load();
    EXPECT_EQ(Text(IDC_INET_ISP_HOST), std::string(254, 'h'));
    EXPECT_TRUE(Checked(IDC_INET_SMARTSEARCH));
    EXPECT_TRUE(Checked(IDC_INET_OPTIMIZE_ON_LOAD));
}

// Data too large for the page's buffer gives an empty edit and not a cut-off host. Data that fits
// is shown in full even without a closing zero, so the page has to end the string itself.
TEST_F(InetPage, AHostTextThatCannotBeReadWholeFallsBackToEmpty) {
    struct Case {
        const char* what;
        // A std::string keeps zero bytes and its exact length: the last case is built from 12
        // bytes, 11 characters and the zero.
        std::string stored;  // bytes as stored, without any terminator added
        std::string shown;
    } cases[] = {
        {"too long for the buffer", std::string(400, 'x'), ""},
        {"255 bytes without a zero", std::string(255, 'y'), std::string(255, 'y')},
        {"ordinary", std::string("isp.example\0", 12), "isp.example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to follow the Unload of the case before, because destroying the window stores that
        // page's own host text in this same value.
        bvtest::WriteValue(HKEY_CURRENT_USER, kPageKey, "ISPSite", REG_NONE, c.stored.data(),
                           static_cast<DWORD>(c.stored.size()));
        Load();
        EXPECT_EQ(Text(IDC_INET_ISP_HOST), c.shown);
        host_.Unload();
    }
}

TEST_F(InetPage, Screenshot) {
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, (std::string(kInterfaces) + "\\{A}").c_str(), "MTU",
                       1500, REG_DWORD);
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kTcpip, "TcpWindowSize", 17520, REG_DWORD);
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kTcpip, "DefaultTTL", 64, REG_DWORD);
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kTcpip, "SackOpts", 1, REG_DWORD);
    Load();
    // Brings the restart note into the picture; with nothing edited, only a direct call gets
    // there.
    page_->ApplyChanges();
    // The whole page with its child windows is painted before the call returns, so the picture
    // does not catch controls half drawn.
    RedrawWindow(Page(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    bvtest::PumpMessages();
    EXPECT_TRUE(bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\network_inet.bmp", Page()));
}

// ---- Windows 98/Me (a child run whose program name Wine makes report Windows 98) ----

class Win98Page : public InetPage {
protected:
    void SetUp() override {
        // The base fixture goes first; the Windows 98 keys are then laid out on top of what it
        // prepared.
        InetPage::SetUp();
        // Two adapters, so a write that reaches just the first one is noticed.
        ScratchKey(kNetTrans, {"0000", "0001"});
        bvtest::DeleteKeyTree(HKEY_LOCAL_MACHINE, kMstcp);
        // The key is made again at once, because a missing key would disable the controls bound to
        // it; the tests need it present but empty.
        CreateKey(HKEY_LOCAL_MACHINE, kMstcp);
        CreateKey(HKEY_LOCAL_MACHINE, kInetSettings);
        // Only the two limits the page binds are removed; anything else in the machine's key is
        // left alone.
        for (const char* v : {"MaxConnectionsPer1_0Server", "MaxConnectionsPerServer"})
            DeleteValue(HKEY_LOCAL_MACHINE, kInetSettings, v);
    }
};

// Guards the rest of this group: if the version override did not reach the child, the page would
// use the NT bindings and the other cases would fail for an unrelated reason.
TEST_F(Win98Page, ReportsWindows98) {
    OSVERSIONINFOA v = {sizeof(v)};
    ASSERT_TRUE(GetVersionExA(&v));
    EXPECT_EQ(v.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_WINDOWS));
}

// The division rounds here, where the NT family truncates: 17000 / 1460 is 11.64 and shows as 12,
// not 11. The MTU and segment belong to each adapter below kNetTrans, and the window to kMstcp.
TEST_F(Win98Page, MtuAndRwinUseNetTransAndMstcpInSinglePrecision) {
    const std::string first = std::string(kNetTrans) + "\\0000";
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, first.c_str(), "MaxMTU", 1500, REG_DWORD);
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, first.c_str(), "MaxMSS", 1460, REG_DWORD);
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kMstcp, "DefaultRcvWindow", 17000, REG_DWORD);
    Load();
    EXPECT_EQ(Text(IDC_INET_MTU), "1500");
    EXPECT_TRUE(Checked(IDC_INET_MTU_ON));
    EXPECT_EQ(Text(IDC_INET_RWIN), "12") << "11.64 rounds to 12";
    EXPECT_TRUE(Checked(IDC_INET_RWIN_ON));

    // A stored segment of 0 counts as 536, as on the NT family, so the window of 2144 gives 4.
    // Dropping MaxMTU at the same time brings back the 576 with its box unchecked.
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, first.c_str(), "MaxMSS", 0, REG_DWORD);
    DeleteValue(HKEY_LOCAL_MACHINE, first.c_str(), "MaxMTU");
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kMstcp, "DefaultRcvWindow", 2144, REG_DWORD);
    host_.Click(kInet, IDC_INET_RESET);
    EXPECT_EQ(Text(IDC_INET_MTU), "576");
    EXPECT_FALSE(Checked(IDC_INET_MTU_ON));
    EXPECT_EQ(Text(IDC_INET_RWIN), "4") << "a MaxMSS of 0 is 536";

    // The text stays 4, now as the default and no longer as 2144 / 536; the cleared box is what
    // tells the two apart.
    DeleteValue(HKEY_LOCAL_MACHINE, kMstcp, "DefaultRcvWindow");
    host_.Click(kInet, IDC_INET_RESET);
    EXPECT_EQ(Text(IDC_INET_RWIN), "4");
    EXPECT_FALSE(Checked(IDC_INET_RWIN_ON));

    Check(IDC_INET_MTU_ON, true);
    Type(IDC_INET_MTU, "1500");
    Check(IDC_INET_RWIN_ON, true);
    Type(IDC_INET_RWIN, "4");
    // One Apply spreads the numbers over several values: the MTU goes to MaxMTU and IPMTU of both
    // adapters, the segment to their MaxMSS and to the common DefaultMSS, and the window in bytes
    // to DefaultRcvWindow.
    host_.Click(kInet, IDC_INET_APPLY);
    for (const char* sub : {"0000", "0001"}) {
        const std::string k = std::string(kNetTrans) + "\\" + sub;
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, k.c_str(), "MaxMTU"), 1500) << sub;
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, k.c_str(), "IPMTU"), 1500) << sub;
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, k.c_str(), "MaxMSS"), 1460) << sub;
    }
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kMstcp, "DefaultMSS"), 1460);
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kMstcp, "DefaultRcvWindow"), 5840);
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "TcpWindowSize"), -1) << "nothing of the NT family";
    Reload();
    EXPECT_EQ(Text(IDC_INET_MTU), "1500");
    EXPECT_EQ(Text(IDC_INET_RWIN), "4");

    // Both edits keep their numbers, yet every value written above has to be removed again, the
    // common ones included.
    Check(IDC_INET_MTU_ON, false);
    Check(IDC_INET_RWIN_ON, false);
    host_.Click(kInet, IDC_INET_APPLY);
    for (const char* v : {"MaxMTU", "IPMTU", "MaxMSS"})
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, first.c_str(), v), -1) << v;
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kMstcp, "DefaultMSS"), -1);
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kMstcp, "DefaultRcvWindow"), -1);
}

// The refusal has to hold back the adapter values, the common values and the TTL alike. The
// accepted 68 gives a segment of 28 and a window of 4 * 28 = 112, the same arithmetic as on the NT
// family.
TEST_F(Win98Page, AnMtuOutsideWhatIpAllowsIsRefusedAndNothingIsWritten) {
    const char* subkeys[] = {"0000", "0001"};
    for (const char* mtu : {"30", "65536", "68"}) {
        SCOPED_TRACE(mtu);
        const bool refused = std::strcmp(mtu, "68") != 0;
        for (const char* sub : subkeys) {
            const std::string k = std::string(kNetTrans) + "\\" + sub;
            bvtest::WriteDword(HKEY_LOCAL_MACHINE, k.c_str(), "MaxMTU", 1500, REG_DWORD);
            bvtest::WriteDword(HKEY_LOCAL_MACHINE, k.c_str(), "MaxMSS", 1460, REG_DWORD);
        }
        bvtest::WriteDword(HKEY_LOCAL_MACHINE, kMstcp, "DefaultRcvWindow", 5840, REG_DWORD);
        // The TTL sits under kMstcp here. Storing it makes its box checked, so the 99 typed below
        // is a pending write that a refusal must stop.
        bvtest::WriteDword(HKEY_LOCAL_MACHINE, kMstcp, "DefaultTTL", 64, REG_DWORD);
        Reload();
        Type(IDC_INET_TTL, "99");
        Check(IDC_INET_MTU_ON, true);
        Type(IDC_INET_MTU, mtu);
        Check(IDC_INET_RWIN_ON, true);
        Type(IDC_INET_RWIN, "4");
        const std::string before = RegistryText();
        BoxAnswerer box(IDOK);
        host_.Click(kInet, IDC_INET_APPLY);
        box.Stop();
        ASSERT_EQ(box.Seen(), refused) << box.text;
        if (refused) {
            EXPECT_EQ(box.text, kMtuRange);
            EXPECT_EQ(RegistryText(), before) << "no value at all";
            EXPECT_TRUE(page_->IsChanged());
            EXPECT_TRUE(Enabled(IDC_INET_APPLY));
            continue;
        }
        for (const char* sub : subkeys) {
            const std::string k = std::string(kNetTrans) + "\\" + sub;
            EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, k.c_str(), "MaxMTU"), 68) << sub;
            EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, k.c_str(), "IPMTU"), 68) << sub;
            EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, k.c_str(), "MaxMSS"), 28) << sub;
        }
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kMstcp, "DefaultMSS"), 28);
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kMstcp, "DefaultRcvWindow"), 112);
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kMstcp, "DefaultTTL"), 99);
    }
}

TEST_F(Win98Page, BindingsUseTheWindows98Names) {
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kMstcp, "SessionKeepAlive", 5000, REG_DWORD);
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kMstcp, "PMTUDiscovery", 0, REG_DWORD);
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kMstcp, "PMTUBlackHoleDetect", 1, REG_DWORD);
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kMstcp, "SackOpts", 1, REG_DWORD);
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kMstcp, "DefaultTTL", 32, REG_DWORD);
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kMstcp, "Tcp1323Opts", 2, REG_DWORD);
    // The machine's key gets 8 and the user's gets 9, so the number on display tells which of the
    // two the page reads.
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kInetSettings, "MaxConnectionsPerServer", 8, REG_DWORD);
    bvtest::WriteDword(HKEY_CURRENT_USER, kInetSettings, "MaxConnectionsPerServer", 9, REG_DWORD);
    Load();
    EXPECT_EQ(Text(IDC_INET_KEEPALIVE), "5000");
    EXPECT_FALSE(Checked(IDC_INET_PMTU));
    EXPECT_TRUE(Checked(IDC_INET_BLACKHOLE));
    EXPECT_TRUE(Checked(IDC_INET_SACK));
    EXPECT_EQ(Text(IDC_INET_TTL), "32");
    EXPECT_EQ(ComboSel(IDC_INET_RFC1323), 2);
    EXPECT_EQ(Text(IDC_INET_HTTP11), "8") << "the machine's key on Windows 98";

    // Covers both directions of the two-state boxes: checking discovery removes its stored 0, and
    // clearing selective acknowledgement removes its stored 1.
    Check(IDC_INET_PMTU, true);
    Check(IDC_INET_SACK, false);
    Check(IDC_INET_HTTP10_ON, true);
    Type(IDC_INET_HTTP10, "6");
    host_.Click(kInet, IDC_INET_APPLY);
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kMstcp, "PMTUDiscovery"), -1);
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kMstcp, "SackOpts"), -1);
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kInetSettings, "MaxConnectionsPer1_0Server"), 6);
    EXPECT_EQ(Dword(HKEY_CURRENT_USER, kInetSettings, "MaxConnectionsPer1_0Server"), -1);
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "EnablePMTUDiscovery"), -1);
}

}  // namespace

// ---- the runs ----

namespace {

// Copies the running program to dir under the given name and puts the resulting path in exe. The
// results of the directory calls are ignored, because a folder that already exists makes them fail
// too; a folder that could not be made shows up when the copy fails.
bool CopySelf(const std::string& dir, const std::string& name, std::string* exe) {
    // Each level in turn: the deep run's folder is a chain of long names.
    for (size_t at = 3; at != std::string::npos; at = dir.find('\\', at + 1))
        CreateDirectoryA(dir.substr(0, at).c_str(), nullptr);
    CreateDirectoryA(dir.c_str(), nullptr);
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    *exe = dir + "\\" + name;
    // FALSE lets the copy replace the one an earlier run left in the same folder.
    return CopyFileA(self, exe->c_str(), FALSE) != FALSE;
}

// Runs one group of tests in its own copy of the program and returns 0 on success and 1 for any
// failure, including a copy or start that did not work, so the caller can simply add the results
// up.
int RunChild(const std::string& dir, const std::string& name, const std::string& filter,
             bool win98) {
    std::string exe;
    if (!CopySelf(dir, name, &exe)) {
        std::fprintf(stderr, "cannot copy the test program to %s\n", dir.c_str());
        return 1;
    }
    const std::string appDefaults = "Software\\Wine\\AppDefaults\\" + name;
    // Wine looks this setting up by program name when the process starts, so it must be stored
    // before the start. The size of 6 is the five characters and their closing zero.
    if (win98)
        bvtest::WriteValue(HKEY_CURRENT_USER, appDefaults.c_str(), "Version", REG_SZ, "win98", 6);
    // The child inherits the variable, and main uses it to run the tests. Without it the child
    // would take the launcher's path and start children in turn.
    SetEnvironmentVariableA("BV_INET_CHILD", "1");
    PROCESS_INFORMATION pi = {};
    const std::string cmd = "\"" + exe + "\" --gtest_filter=" + filter;
    std::printf("==== %s\n", cmd.c_str());
    // Flushed so that this line cannot appear after the child's text when both write to the same
    // output.
    std::fflush(stdout);
    if (!bvtest::StartProcess(cmd, dir.c_str(), &pi)) return 1;
    const DWORD code = bvtest::WaitExit(pi.hProcess, 170000);
    // STILL_ACTIVE means that the wait ended before the child did. Such a child is handed to
    // EndProcess, while for one that has exited both handles are closed here.
    if (code == STILL_ACTIVE)
        bvtest::EndProcess(&pi);
    else {
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    // A child that had to be ended counts as failed as well, since STILL_ACTIVE is not zero.
    return code == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Done before the branch because the window classes are registered per process: the child that
    // creates the page's progress bar needs its own call.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    // With no buffer the call returns the size it would need, 2 for "1" with its zero, and 0 when
    // the variable is not set.
    if (GetEnvironmentVariableA("BV_INET_CHILD", nullptr, 0)) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    // One run a CTest entry, so the runs go in parallel; no argument runs them all.
    const std::string only = argc > 1 ? argv[1] : "";
    // The run without arguments leaves this group out; it starts only when named.
    if (only == "--real-icmp")
        return RunChild("C:\\bvt\\real", "inet_page_test.exe", "RealIcmp*", false);
    // Below this folder the presets folder path no longer fits; the program's own path does.
    const std::string deep = "C:\\bvt\\" + std::string(200, 'd') + "\\" + std::string(27, 'e');
    // Each selected run goes ahead even if one before it failed, so one start reports on all of
    // them.
    int failed = 0;
    if (only.empty() || only == "--page")
        failed += RunChild("C:\\bvt\\nt", "inet_page_test.exe", "InetPage*", false);
    if (only.empty() || only == "--mtu")
        failed += RunChild("C:\\bvt\\mtu", "inet_page_test.exe", "MtuFinder*", false);
    if (only.empty() || only == "--presets")
        failed += RunChild("C:\\bvt\\presets", "inet_page_test.exe", "Presets*", false);
    // The separate program name confines the Windows 98 setting to this run; the others, which
    // share a name, keep the NT family.
    if (only.empty() || only == "--win98")
        failed += RunChild("C:\\bvt\\w98", "inet98_test.exe", "Win98*", true);
    // The folder is 7 + 200 + 1 + 27 = 235 characters long. With a backslash and the 18 of the
    // program name that makes 254, still inside MAX_PATH, but little is left for anything longer
    // beside the program.
    if (only.empty() || only == "--deep")
        failed += RunChild(deep, "inet_page_test.exe", "DeepFolder*", false);
    return failed ? 1 : 0;
}
