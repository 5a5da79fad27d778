// The staged main program driven from outside: started with exact command lines, found by
// its class and title, sent the messages other programs and its own controls send, its
// questions answered, its registry values and exit codes read. Test modules in the
// installed modules folder log every call the main program makes to them.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bvtest/support.h"
#include "e2e_common.h"

namespace {

const char kFrameClass[] = "Brisvane.MainFrameWindowClass";
const char kFrameTitle[] = "Brisvane";
const char kRoot[] = "SOFTWARE\\Halvorn\\Brisvane";
const char kLog[] = "C:\\shell-e2e.log";
const UINT kTaskSelected = WM_APP + 1;
const UINT kModuleNotify = WM_APP + 20;
const UINT kTrayIconMessage = WM_APP + 2;
const DWORD kFrameStyle = 0x00CA8000;

const char kPrompt141[] =
    "Brisvane found that not all changes were applied.\nClick Yes to apply all changes, No to "
    "discard changes and Cancel to return to Brisvane.";
const char kPrompt142[] =
    "Brisvane found that you are made some changes that are require reboot to take "
    "effect.\nClick Yes to reboot or No to exit Brisvane without reboot.";

std::string PageId(const char* module, int index) {
    return std::string("E2E") + module + ".Page" + std::to_string(index);
}

std::string PageKey(const std::string& taskId) { return std::string(E2E_KEY) + "\\" + taskId; }

using bvtest::AskText;
using bvtest::Children;
using bvtest::ClassOf;
using bvtest::RectInParent;
using bvtest::TextOf;

SIZE OuterSize(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return {r.right - r.left, r.bottom - r.top};
}

struct Group {
    HWND hwnd;
    std::vector<HWND> items;  // top to bottom
};

class ShellE2e : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = bvtest::InstallDir();
        ASSERT_FALSE(install_.empty()) << "needs the staged tree installed (BV_INSTALL_STAGE=1)";
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn");
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, E2E_KEY);
        ASSERT_TRUE(
            bvtest::WriteValue(HKEY_CURRENT_USER, E2E_KEY, "LogFile", REG_SZ, kLog, sizeof(kLog)));
        ResetLog();
        ClearModules();
        DisableStartupTips();
    }

    // A start with the setting missing shows the tip dialog; the cases that do not test
    // it start without.
    static void DisableStartupTips() {
        ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "ShowTipsAtStartup", 0));
    }

    void TearDown() override {
        if (pi_.hProcess) bvtest::EndProcess(&pi_);
    }

    std::string ModulesDir() const { return install_ + "\\modules"; }

    void ClearModules() {
        CreateDirectoryA(ModulesDir().c_str(), nullptr);
        WIN32_FIND_DATAA fd;
        HANDLE f = FindFirstFileA((ModulesDir() + "\\*").c_str(), &fd);
        if (f == INVALID_HANDLE_VALUE) return;
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((ModulesDir() + "\\" + fd.cFileName).c_str());
        } while (FindNextFileA(f, &fd));
        FindClose(f);
    }

    // Copies fixtures (shell_e2e_<name>.dll) into the installed modules folder.
    void InstallModules(const std::vector<std::string>& names) {
        for (const std::string& n : names) {
            const std::string file = "shell_e2e_" + n + ".dll";
            const std::string from = bvtest::TestBinDir() + "\\shell_e2e_modules\\" + file;
            ASSERT_TRUE(CopyFileA(from.c_str(), (ModulesDir() + "\\" + file).c_str(), FALSE))
                << from;
        }
    }

    // The real modules among the installed files, in the order the file system lists them.
    std::vector<std::string> ModuleOrder() const {
        std::vector<std::string> order;
        WIN32_FIND_DATAA fd;
        HANDLE f = FindFirstFileA((ModulesDir() + "\\*.dll").c_str(), &fd);
        if (f == INVALID_HANDLE_VALUE) return order;
        do {
            const std::string n = fd.cFileName;
            if (n == "shell_e2e_three.dll") order.push_back("Three");
            if (n == "shell_e2e_two.dll") order.push_back("Two");
            if (n == "shell_e2e_empty.dll") order.push_back("Empty");
            if (n == "shell_e2e_holey.dll") order.push_back("Holey");
        } while (FindNextFileA(f, &fd));
        FindClose(f);
        return order;
    }

    static int PageCount(const std::string& module) {
        return module == "Three" ? 3 : module == "Two" ? 2 : 0;
    }

    void SetAnswer(const std::string& taskId, const char* name, DWORD value) {
        ASSERT_TRUE(
            bvtest::WriteDword(HKEY_CURRENT_USER, PageKey(taskId).c_str(), name, value, REG_DWORD));
    }

    DWORD ReadAnswer(const std::string& taskId, const char* name) {
        std::vector<BYTE> v;
        if (!bvtest::ReadValue(HKEY_CURRENT_USER, PageKey(taskId).c_str(), name, &v) ||
            v.size() != 4)
            return 0xFFFFFFFF;
        DWORD d;
        std::memcpy(&d, v.data(), 4);
        return d;
    }

    // Starts the program with exactly "<quoted path>" followed by args.
    void Start(const std::string& args = "") {
        const std::string cmd = "\"" + install_ + "\\Brisvane.exe\"" + args;
        // A run that did not end when it should have is ended, not left behind unowned.
        if (pi_.hProcess) bvtest::EndProcess(&pi_);
        ASSERT_TRUE(bvtest::StartProcess(cmd, "C:\\", &pi_)) << cmd;
    }

    HWND StartAndFindFrame(const std::string& args = "") {
        Start(args);
        HWND frame = bvtest::WaitForWindow(kFrameClass, kFrameTitle, 15000);
        EXPECT_NE(frame, nullptr);
        if (frame) {
            EXPECT_TRUE(bvtest::WaitFor([&] { return IsWindowVisible(frame) != FALSE; }, 10000));
            // Wait for the first idle: the status bar says "Ready" then.
            EXPECT_TRUE(bvtest::WaitFor([&] { return StatusText(frame) == "Ready"; }, 10000));
        }
        return frame;
    }

    DWORD WaitExitCode(DWORD timeoutMs = 15000) { return bvtest::WaitExit(&pi_, timeoutMs); }

    // Empties the call log. A page may be writing to it at that moment (idle updates ask
    // the pages too), so a refused delete is tried again, for a bounded time.
    static void ResetLog() {
        ASSERT_TRUE(bvtest::WaitFor(
            [] { return DeleteFileA(kLog) || GetLastError() == ERROR_FILE_NOT_FOUND; }, 5000))
            << "the call log could not be emptied";
    }

    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream in(kLog);
        std::string line;
        while (std::getline(in, line)) {
            if (in.eof()) break;  // a line still being written has no line end yet
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    static int Count(const std::vector<std::string>& lines, const std::string& part) {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    static int Find(const std::vector<std::string>& lines, const std::string& part, int from = 0) {
        for (int i = from; i < static_cast<int>(lines.size()); ++i)
            if (lines[static_cast<size_t>(i)].find(part) != std::string::npos) return i;
        return -1;
    }

    bool WaitLog(const std::string& part, int count = 1, DWORD timeoutMs = 10000) {
        return bvtest::WaitFor([&] { return Count(Log(), part) >= count; }, timeoutMs);
    }

    // Posted messages reach the frame in order: once the pages have seen this marker, the
    // frame has handled everything posted before it.
    bool Drain(HWND frame) {
        static WPARAM marker = 9000;
        ++marker;
        PostMessageA(frame, kModuleNotify, marker, 0);
        return WaitLog(" OnHostNotify " + std::to_string(marker) + " ");
    }

    LRESULT Send(HWND frame, UINT msg, WPARAM wParam, LPARAM lParam) {
        DWORD_PTR result = 0;
        EXPECT_TRUE(SendMessageTimeoutA(frame, msg, wParam, lParam, SMTO_NORMAL, 10000, &result));
        return static_cast<LRESULT>(result);
    }

    static HWND View(HWND frame) { return GetDlgItem(frame, 0xE900); }

    static HWND Pane(HWND frame) {
        for (HWND h : Children(View(frame)))
            if (ClassOf(h) != "#32770") return h;
        return nullptr;
    }

    static std::vector<Group> Groups(HWND frame) {
        std::vector<Group> groups;
        for (HWND g : Children(Pane(frame))) {
            Group group = {g, Children(g)};
            std::sort(group.items.begin(), group.items.end(),
                      [](HWND a, HWND b) { return RectInParent(a).top < RectInParent(b).top; });
            groups.push_back(group);
        }
        std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
            return RectInParent(a.hwnd).top < RectInParent(b.hwnd).top;
        });
        return groups;
    }

    static HWND PageWindow(HWND frame, const std::string& taskId) {
        return FindWindowExA(View(frame), nullptr, "#32770", taskId.c_str());
    }

    static std::vector<std::string> VisiblePages(HWND frame) {
        std::vector<std::string> shown;
        for (HWND h : Children(View(frame)))
            if (ClassOf(h) == "#32770" && IsWindowVisible(h)) shown.push_back(TextOf(h));
        return shown;
    }

    // The status bar's first pane, asked of the bar itself (GetWindowText would read
    // only the text the system keeps for another process's window).
    static std::string StatusText(HWND frame) {
        HWND bar = GetDlgItem(frame, 0xE801);
        return bar ? AskText(bar) : "<no status bar>";
    }

    // The frame's own question, if one is open.
    HWND FindPrompt() const {
        struct Search {
            DWORD pid;
            HWND found;
        } s = {pi_.dwProcessId, nullptr};
        EnumWindows(
            [](HWND h, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                DWORD pid = 0;
                GetWindowThreadProcessId(h, &pid);
                if (pid == s->pid && ClassOf(h) == "#32770" && TextOf(h) == "Brisvane" &&
                    IsWindowVisible(h)) {
                    s->found = h;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&s));
        return s.found;
    }

    int CountPrompts() const {
        struct Search {
            DWORD pid;
            int n;
        } s = {pi_.dwProcessId, 0};
        EnumWindows(
            [](HWND h, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                DWORD pid = 0;
                GetWindowThreadProcessId(h, &pid);
                if (pid == s->pid && ClassOf(h) == "#32770" && TextOf(h) == "Brisvane") ++s->n;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&s));
        return s.n;
    }

    HWND WaitPrompt(DWORD timeoutMs = 10000) {
        HWND box = nullptr;
        bvtest::WaitFor([&] { return (box = FindPrompt()) != nullptr; }, timeoutMs);
        return box;
    }

    static std::string PromptText(HWND box) {
        std::string best;
        for (HWND h : Children(box)) {
            if (ClassOf(h) != "Static") continue;
            std::string t = TextOf(h);
            if (t.size() > best.size()) best = t;
        }
        std::string out;
        for (size_t i = 0; i < best.size(); ++i)
            if (!(best[i] == '\r' && i + 1 < best.size() && best[i + 1] == '\n')) out += best[i];
        return out;
    }

    void Answer(HWND box, int button) {
        ASSERT_NE(GetDlgItem(box, button), nullptr) << "no button " << button;
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
        EXPECT_TRUE(bvtest::WaitFor([&] { return !IsWindow(box); }, 10000));
    }

    // Expects the question with this text, answers it.
    void ExpectPromptAndAnswer(const char* text, int button) {
        HWND box = WaitPrompt();
        ASSERT_NE(box, nullptr) << "no question appeared";
        EXPECT_EQ(PromptText(box), text);
        EXPECT_EQ(GetWindow(box, GW_OWNER), frame_);
        Answer(box, button);
    }

    std::vector<BYTE> Value(const char* name) {
        std::vector<BYTE> v;
        if (!bvtest::ReadValue(HKEY_CURRENT_USER, kRoot, name, &v)) v.clear();
        return v;
    }

    DWORD ValueDword(const char* name) {
        std::vector<BYTE> v = Value(name);
        if (v.size() != 4) return 0xFFFFFFFF;
        DWORD d;
        std::memcpy(&d, v.data(), 4);
        return d;
    }

    // The tip dialog: a dialog of the program owned by the frame.
    HWND FindTipDialog() const {
        struct Search {
            DWORD pid;
            HWND owner;
            HWND found;
        } s = {pi_.dwProcessId, frame_, nullptr};
        EnumWindows(
            [](HWND h, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                DWORD pid = 0;
                GetWindowThreadProcessId(h, &pid);
                if (pid == s->pid && ClassOf(h) == "#32770" && GetWindow(h, GW_OWNER) == s->owner &&
                    IsWindowVisible(h)) {
                    s->found = h;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&s));
        return s.found;
    }

    HWND WaitTipDialog() {
        HWND dialog = nullptr;
        bvtest::WaitFor([&] { return (dialog = FindTipDialog()) != nullptr; }, 10000);
        return dialog;
    }

    // Starts the program (frame_ its frame) and waits for the tip dialog it opens at start.
    HWND StartToTipDialog() {
        Start();
        frame_ = bvtest::WaitForWindow(kFrameClass, kFrameTitle, 15000);
        EXPECT_NE(frame_, nullptr);
        return frame_ ? WaitTipDialog() : nullptr;
    }

    // The dialog's child at this place in its client area.
    static HWND ChildAt(HWND dialog, int x, int y) {
        for (HWND h : Children(dialog)) {
            const RECT r = RectInParent(h);
            if (r.left == x && r.top == y) return h;
        }
        return nullptr;
    }

    std::string install_;
    PROCESS_INFORMATION pi_ = {};
    HWND frame_ = nullptr;
};

// ---- module loading, the pane, page switching, unloading ----

TEST_F(ShellE2e, LoadsModulesInFileSystemOrderAndUnloadsThemInTurn) {
    InstallModules({"three", "empty", "two", "nogettask", "notalibrary"});
    // A library whose name only starts like ".dll" (its short name may match "*.dll").
    ASSERT_TRUE(CopyFileA((ModulesDir() + "\\shell_e2e_two.dll").c_str(),
                          (ModulesDir() + "\\shell_e2e_two_copy.dllx").c_str(), FALSE));
    const std::vector<std::string> order = ModuleOrder();
    ASSERT_EQ(order.size(), 3u);
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    const HWND view = View(frame_);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\shell_e2e_frame.bmp", frame_));

    // Each module got the view as parent, the settings root, no uninstall flag, its own
    // instance and the main program's resources.
    std::vector<std::string> log = Log();
    char parent[32];
    std::snprintf(parent, sizeof(parent), "parent=%llx",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(view)));
    int last = -1;
    for (const std::string& m : order) {
        const int at = Find(log, m + " Initialize ");
        ASSERT_GE(at, 0) << m;
        EXPECT_GT(at, last) << m << " initialised out of file-system order";
        last = at;
        const std::string& line = log[static_cast<size_t>(at)];
        EXPECT_NE(line.find(parent), std::string::npos) << line;
        EXPECT_NE(line.find(" root=SOFTWARE\\Halvorn\\Brisvane\\Settings "), std::string::npos)
            << line;
        EXPECT_NE(line.find(" uninstall=0 "), std::string::npos) << line;
        EXPECT_NE(line.find(" ownInstance=1 "), std::string::npos) << line;
        EXPECT_NE(line.find(" hostIsExe=1"), std::string::npos) << line;
        EXPECT_EQ(Count(log, m + " Initialize "), 1);
        EXPECT_EQ(Count(log, m + " GetTaskCount"), 1);
        for (int i = 0; i < PageCount(m); ++i)
            EXPECT_EQ(Count(log, PageId(m.c_str(), i) + " GetTaskInfo"), 1);
    }
    // Loaded, but no module: nothing of it is called.
    EXPECT_EQ(Count(log, "NoGetTask Attach"), 1);
    EXPECT_EQ(Count(log, "NoGetTask Initialize"), 0);
    EXPECT_EQ(Count(log, "NoGetTask GetTaskCount"), 0);

    // One group per module, in the same order, one item per page; the empty module's
    // group is its caption bar and the spacing under it.
    const std::vector<Group> groups = Groups(frame_);
    ASSERT_EQ(groups.size(), order.size());
    int captionHeight = -1;
    for (size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(static_cast<int>(groups[g].items.size()), PageCount(order[g])) << order[g];
        if (!groups[g].items.empty()) captionHeight = RectInParent(groups[g].items[0]).top - 5;
    }
    ASSERT_GT(captionHeight, 0);
    for (size_t g = 0; g < groups.size(); ++g) {
        if (!groups[g].items.empty()) continue;
        RECT r;
        GetClientRect(groups[g].hwnd, &r);
        EXPECT_EQ(r.bottom, captionHeight + 7) << "the empty group is more than its caption";
    }

    // Every page window sits at x 180, y 0 of the view; page 0 is shown.
    std::vector<std::string> pagesInOrder;
    for (const std::string& m : order)
        for (int i = 0; i < PageCount(m); ++i) pagesInOrder.push_back(PageId(m.c_str(), i));
    for (const std::string& id : pagesInOrder) {
        HWND page = PageWindow(frame_, id);
        ASSERT_NE(page, nullptr) << id;
        const RECT r = RectInParent(page);
        EXPECT_EQ(r.left, 180) << id;
        EXPECT_EQ(r.top, 0) << id;
    }
    EXPECT_EQ(VisiblePages(frame_), std::vector<std::string>{pagesInOrder[0]});

    // Each item shows its own page: item ids are page indexes across modules.
    size_t index = 0;
    for (const Group& g : groups) {
        for (HWND item : g.items) {
            SendMessageA(item, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
            EXPECT_EQ(VisiblePages(frame_), std::vector<std::string>{pagesInOrder[index]});
            ++index;
        }
    }
    ASSERT_EQ(index, pagesInOrder.size());

    // WM_TASK_SELECTED shows exactly the page at its index and ignores every other value.
    for (size_t i = 0; i < pagesInOrder.size(); ++i) {
        EXPECT_EQ(Send(frame_, kTaskSelected, 0, static_cast<LPARAM>(i)), 0);
        EXPECT_EQ(VisiblePages(frame_), std::vector<std::string>{pagesInOrder[i]});
    }
    // Values whose low 32 bits name a page are still outside the list.
    Send(frame_, kTaskSelected, 0, 2);
    const LPARAM outside[] = {static_cast<LPARAM>(pagesInOrder.size()), -1,
                              static_cast<LPARAM>(0x100000001LL),
                              static_cast<LPARAM>(0x100000000LL), static_cast<LPARAM>(INT64_MIN)};
    for (LPARAM l : outside) {
        Send(frame_, kTaskSelected, 0, l);
        EXPECT_EQ(VisiblePages(frame_), std::vector<std::string>{pagesInOrder[2]})
            << "index " << static_cast<long long>(l);
    }

    // Nothing changed, nothing needs a restart: it closes without a question.
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
    EXPECT_EQ(FindPrompt(), nullptr);

    // The values were saved before any module was told to finish; the page windows were
    // gone by then; each module finished and was freed before the next began.
    log = Log();
    int from = 0;
    for (const std::string& m : order) {
        const int at = Find(log, m + " Uninitialize ", from);
        ASSERT_GE(at, 0) << m;
        EXPECT_NE(log[static_cast<size_t>(at)].find("pagesAlive=0 settingsSaved=1"),
                  std::string::npos)
            << log[static_cast<size_t>(at)];
        int next = static_cast<int>(log.size());
        for (const std::string& other : order) {
            const int o = Find(log, other + " Uninitialize ", at + 1);
            if (o > at) next = std::min(next, o);
        }
        for (int i = 0; i < PageCount(m); ++i) {
            const int d = Find(log, PageId(m.c_str(), i) + " Destroyed", at);
            EXPECT_GT(d, at) << PageId(m.c_str(), i);
            EXPECT_LT(d, next) << PageId(m.c_str(), i) << " freed after the next module began";
        }
        from = at + 1;
    }
    // The library that was no module stayed loaded until the process ended.
    EXPECT_EQ(Count(log, "NoGetTask Detach atExit=1"), 1);
    EXPECT_EQ(Count(log, "NoGetTask Uninitialize"), 0);

    // Saved as read at start (the fixture's 0).
    EXPECT_EQ(ValueDword("ShowTipsAtStartup"), 0u);
    EXPECT_EQ(ValueDword("MinimizeToTray"), 0u);
    EXPECT_EQ(Value("WndPos").size(), 12u);
}

TEST_F(ShellE2e, FrameWithoutModules) {
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    EXPECT_TRUE(Groups(frame_).empty());
    EXPECT_TRUE(VisiblePages(frame_).empty());
    // No page to fit to: the frame keeps the size it was created with.
    EXPECT_EQ(OuterSize(frame_).cx, 200);
    EXPECT_EQ(OuterSize(frame_).cy, 100);
    Send(frame_, kTaskSelected, 0, 0);
    Send(frame_, WM_COMMAND, 32776, 0);  // context help: no page, nothing
    EXPECT_EQ(Send(frame_, kModuleNotify, 2, 1), 0);
    ShowWindow(frame_, SW_MINIMIZE);
    ShowWindow(frame_, SW_RESTORE);
    EXPECT_EQ(OuterSize(frame_).cx, 200);
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
}

TEST_F(ShellE2e, APageAModuleDoesNotGiveLeavesNoGapInTheNumbers) {
    InstallModules({"holey", "two"});
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    // The holey module gives no page for number 1: its pages 0 and 2 take two page
    // indexes, and the other module's pages follow without a gap.
    std::vector<std::string> order;
    for (const std::string& m : ModuleOrder()) {
        if (m == "Holey") order.insert(order.end(), {PageId("Holey", 0), PageId("Holey", 2)});
        if (m == "Two") order.insert(order.end(), {PageId("Two", 0), PageId("Two", 1)});
    }
    ASSERT_EQ(order.size(), 4u);
    for (size_t i = 0; i < order.size(); ++i) {
        Send(frame_, kTaskSelected, 0, static_cast<LPARAM>(i));
        EXPECT_EQ(VisiblePages(frame_), std::vector<std::string>{order[i]}) << i;
    }
    Send(frame_, kTaskSelected, 0, 4);
    EXPECT_EQ(VisiblePages(frame_), std::vector<std::string>{order[3]});
    size_t index = 0;
    for (const Group& g : Groups(frame_)) {
        EXPECT_EQ(g.items.size(), 2u);
        for (HWND item : g.items) {
            SendMessageA(item, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
            EXPECT_EQ(VisiblePages(frame_), std::vector<std::string>{order[index]}) << index;
            ++index;
        }
    }
    EXPECT_EQ(index, 4u);
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
}

TEST_F(ShellE2e, ShowTipsSettingRoundTrip) {
    InstallModules({"two"});
    // Off: the check mark stays clear and the close keeps it off.
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "ShowTipsAtStartup", 0));
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
    EXPECT_EQ(ValueDword("ShowTipsAtStartup"), 0u);
    // Off, then the Settings item: stored on.
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    Send(frame_, WM_COMMAND, 32786, 0);
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
    EXPECT_EQ(ValueDword("ShowTipsAtStartup"), 1u);
}

// ---- tips of the day ----

TEST_F(ShellE2e, TipDialogAtStartRotatesOverThePagesThatOfferTips) {
    InstallModules({"three"});
    // Page 0 offers none, page 1 offers tips, page 2 offers tips but gives none.
    SetAnswer(PageId("Three", 1), "HasTips", 1);
    SetAnswer(PageId("Three", 2), "HasTips", 1);
    SetAnswer(PageId("Three", 2), "GiveTip", 0);
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kRoot, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    RegDeleteValueA(key, "ShowTipsAtStartup");
    RegCloseKey(key);
    HWND dialog = StartToTipDialog();
    ASSERT_NE(dialog, nullptr) << "no tip dialog at start";
    HWND tip = ChildAt(dialog, 100, 40);
    ASSERT_NE(tip, nullptr);

    // The first tip: page 1, the next search starts at page 2.
    EXPECT_EQ(AskText(tip), "Tip of " + PageId("Three", 1));
    EXPECT_EQ(ValueDword("LastTipModule"), 2u);
    EXPECT_EQ(Count(Log(), PageId("Three", 1) + " FreeTip Tip of " + PageId("Three", 1)), 1);
    RedrawWindow(dialog, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Send(dialog, WM_NULL, 0, 0);
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\shell_tip_dialog.bmp");

    // "More tips": page 2 gives none, the text stays, the search still moves on.
    Send(dialog, WM_COMMAND, 1025, 0);
    EXPECT_EQ(AskText(tip), "Tip of " + PageId("Three", 1));
    EXPECT_EQ(ValueDword("LastTipModule"), 0u);
    EXPECT_EQ(Count(Log(), PageId("Three", 2) + " GetTip"), 1);
    EXPECT_EQ(Count(Log(), PageId("Three", 0) + " GetTip"), 0);

    // Again: past page 0, which offers none, to page 1.
    Send(dialog, WM_COMMAND, 1025, 0);
    EXPECT_EQ(ValueDword("LastTipModule"), 2u);
    EXPECT_EQ(Count(Log(), PageId("Three", 1) + " GetTip"), 2);

    // Closed with the check control as it opened (checked): the setting is written on.
    Send(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_TRUE(bvtest::WaitFor([&] { return StatusText(frame_) == "Ready"; }, 10000));
    EXPECT_EQ(ValueDword("ShowTipsAtStartup"), 1u);
    EXPECT_EQ(Count(Log(), " FreeTip (null)"), 0);
    // The close saves the menu's check mark: it was set.
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
    EXPECT_EQ(ValueDword("ShowTipsAtStartup"), 1u);
}

TEST_F(ShellE2e, TipSearchStartsAtPageZeroWhenTheStoredPageIsOutOfRange) {
    InstallModules({"three"});
    for (int i = 0; i < 3; ++i) SetAnswer(PageId("Three", i), "HasTips", 1);
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "ShowTipsAtStartup", 1));
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "LastTipModule", 9));
    HWND dialog = StartToTipDialog();
    ASSERT_NE(dialog, nullptr);
    HWND tip = ChildAt(dialog, 100, 40);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(AskText(tip), "Tip of " + PageId("Three", 0));
    EXPECT_EQ(ValueDword("LastTipModule"), 1u);

    // Unchecked and closed: stored off, the menu's check mark clear.
    HWND check = ChildAt(dialog, 5, 208);
    ASSERT_NE(check, nullptr);
    Send(check, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    Send(check, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    Send(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_TRUE(bvtest::WaitFor([&] { return ValueDword("ShowTipsAtStartup") == 0; }, 10000));
    EXPECT_TRUE(bvtest::WaitFor([&] { return StatusText(frame_) == "Ready"; }, 10000));
    // The close saves the menu's check mark: it was cleared.
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
    EXPECT_EQ(ValueDword("ShowTipsAtStartup"), 0u);

    // The next start shows no dialog.
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    EXPECT_EQ(FindTipDialog(), nullptr);
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
}

// ---- tray icon mode ----

// Wine shows the icons in a window of its own when there is no desktop tray.
bool TrayShown() {
    HWND tray = FindWindowA("__winex11_standalone_tray", nullptr);
    return tray && IsWindowVisible(tray);
}

TEST_F(ShellE2e, TrayModeHidesTheMinimisedFrameAndTheIconRestoresIt) {
    InstallModules({"two"});
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "MinimizeToTray", 1));
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    EXPECT_TRUE(bvtest::WaitFor(TrayShown, 10000)) << "no tray icon at start";

    PostMessageA(frame_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return !IsWindowVisible(frame_); }, 10000))
        << "the minimised frame stayed in the task bar";
    PostMessageA(frame_, kTrayIconMessage, 1, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(
        bvtest::WaitFor([&] { return IsWindowVisible(frame_) && !IsIconic(frame_); }, 10000));
    EXPECT_TRUE(bvtest::WaitFor([&] { return GetForegroundWindow() == frame_; }, 10000));

    // "Show Brisvane" restores the same way.
    PostMessageA(frame_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return !IsWindowVisible(frame_); }, 10000));
    PostMessageA(frame_, WM_COMMAND, 181, 0);
    EXPECT_TRUE(
        bvtest::WaitFor([&] { return IsWindowVisible(frame_) && !IsIconic(frame_); }, 10000));

    // Off: the icon goes at once, a minimised frame stays in the task bar.
    Send(frame_, WM_COMMAND, 32785, 0);
    EXPECT_TRUE(bvtest::WaitFor([] { return !TrayShown(); }, 10000)) << "the icon stayed";
    PostMessageA(frame_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return IsIconic(frame_) != FALSE; }, 10000));
    EXPECT_TRUE(IsWindowVisible(frame_));
    PostMessageA(frame_, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return !IsIconic(frame_); }, 10000));
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
    EXPECT_EQ(ValueDword("MinimizeToTray"), 0u);

    // Off at start: no icon until the command turns the mode on; the close keeps it on
    // and removes the icon.
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    EXPECT_FALSE(TrayShown());
    Send(frame_, WM_COMMAND, 32785, 0);
    EXPECT_TRUE(bvtest::WaitFor(TrayShown, 10000));
    PostMessageA(frame_, WM_COMMAND, 183, 0);  // "Exit Brisvane"
    EXPECT_EQ(WaitExitCode(), 0u);
    EXPECT_TRUE(bvtest::WaitFor([] { return !TrayShown(); }, 10000))
        << "the icon outlived the exit";
    EXPECT_EQ(ValueDword("MinimizeToTray"), 1u);
}

// The program's open pop-up menu window, if any.
HWND FindPopupMenu(DWORD pid) {
    struct Search {
        DWORD pid;
        HWND found;
    } s = {pid, nullptr};
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            if (owner == s->pid && ClassOf(h) == "#32768" && IsWindowVisible(h)) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// How many screen pixels inside the rectangle have exactly this colour.
int CountScreenColour(const RECT& r, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (GetPixel(screen, x, y) == colour) ++n;
    ReleaseDC(nullptr, screen);
    return n;
}

TEST_F(ShellE2e, TrayIconRightClickOpensTheOwnerDrawnTrayMenu) {
    InstallModules({"two"});
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "MinimizeToTray", 1));
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    PostMessageA(frame_, kTrayIconMessage, 1, WM_RBUTTONDOWN);
    HWND popup = nullptr;
    ASSERT_TRUE(
        bvtest::WaitFor([&] { return (popup = FindPopupMenu(pi_.dwProcessId)) != nullptr; }, 10000))
        << "no tray menu";
    RECT r;
    GetWindowRect(popup, &r);
    // The "Show Brisvane" image's frame colour, drawn by the menu object.
    EXPECT_TRUE(bvtest::WaitFor([&] { return CountScreenColour(r, RGB(60, 90, 150)) >= 10; }, 5000))
        << "the tray menu shows no item images";
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\shell_tray_menu.bmp");
    PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return FindPopupMenu(pi_.dwProcessId) == nullptr; }, 10000));
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
}

TEST_F(ShellE2e, SettingsMenuItemsShowTheirImage) {
    InstallModules({"two"});
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    PostMessageA(frame_, WM_SYSCOMMAND, SC_KEYMENU, 's');
    HWND popup = nullptr;
    ASSERT_TRUE(
        bvtest::WaitFor([&] { return (popup = FindPopupMenu(pi_.dwProcessId)) != nullptr; }, 10000))
        << "the Settings menu did not open";
    RECT r;
    GetWindowRect(popup, &r);
    // The gear both items share, in its outline colour: two images' worth.
    EXPECT_TRUE(
        bvtest::WaitFor([&] { return CountScreenColour(r, RGB(90, 100, 118)) >= 40; }, 5000))
        << "the Settings items show no image";
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\shell_settings_menu.bmp");
    PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return FindPopupMenu(pi_.dwProcessId) == nullptr; }, 10000));
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
}

// ---- the frame ----

TEST_F(ShellE2e, FrameStyleSizeBarsAndPrompts) {
    InstallModules({"two"});
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);

    const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(frame_, GWL_STYLE));
    EXPECT_EQ(style & ~static_cast<DWORD>(WS_VISIBLE | WS_CLIPSIBLINGS), kFrameStyle);
    EXPECT_EQ(GetWindowLongPtrA(frame_, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    char cls[64] = "";
    GetClassNameA(frame_, cls, sizeof(cls));
    EXPECT_STREQ(cls, kFrameClass);
    EXPECT_EQ(TextOf(frame_), "Brisvane");

    // The outer size is the page's plus the pane, bars and borders.
    const HWND toolbar = GetDlgItem(frame_, 0xE800);
    const HWND status = GetDlgItem(frame_, 0xE801);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(status, nullptr);
    auto expected = [&](const std::string& taskId) {
        RECT page, pane, tb, sb;
        GetClientRect(PageWindow(frame_, taskId), &page);
        GetClientRect(Pane(frame_), &pane);
        GetClientRect(toolbar, &tb);
        GetClientRect(status, &sb);
        RECT r = {0, 0, pane.right + page.right + 3, tb.bottom + sb.bottom + page.bottom + 4};
        AdjustWindowRect(&r, kFrameStyle, TRUE);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    const SIZE large = expected(PageId("Two", 0));
    EXPECT_EQ(OuterSize(frame_).cx, large.cx);
    EXPECT_EQ(OuterSize(frame_).cy, large.cy);
    RECT paneRect;
    GetClientRect(Pane(frame_), &paneRect);
    EXPECT_EQ(paneRect.right, 180);

    // Another page of another size: the frame keeps its size until it is restored.
    Send(frame_, kTaskSelected, 0, 1);
    const SIZE small = expected(PageId("Two", 1));
    ASSERT_NE(small.cx, large.cx);
    EXPECT_EQ(OuterSize(frame_).cx, large.cx);
    EXPECT_EQ(OuterSize(frame_).cy, large.cy);
    ShowWindow(frame_, SW_MINIMIZE);
    ShowWindow(frame_, SW_RESTORE);
    EXPECT_TRUE(bvtest::WaitFor([&] {
        const SIZE s = OuterSize(frame_);
        return s.cx == small.cx && s.cy == small.cy;
    }));

    // Toolbar: four buttons and two separators, in the resource's order.
    EXPECT_EQ(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 6);
    const int commands[] = {32771, 32772, 32782, 32776};
    for (int id : commands) EXPECT_GE(SendMessageA(toolbar, TB_COMMANDTOINDEX, id, 0), 0) << id;
    EXPECT_EQ(SendMessageA(toolbar, TB_COMMANDTOINDEX, 32771, 0), 0);
    EXPECT_EQ(SendMessageA(toolbar, TB_COMMANDTOINDEX, 32776, 0), 5);
    EXPECT_TRUE(SendMessageA(toolbar, TB_ISBUTTONENABLED, 32772, 0));

    // The menu bar (its handle is the frame's; menus are read in the resource test).
    HMENU menu = GetMenu(frame_);
    ASSERT_NE(menu, nullptr);

    // The status bar shows each command's prompt while its item is highlighted, up to
    // the line feed, and "Ready" once the menu closes.
    const std::map<int, std::string> prompts = {
        {32771, "Goes to the next changed task"},
        {32772, "Apply all changes"},
        {32782, "Undo all last changes"},
        {57665, "Quit the application; prompts to save documents"},
        {32786, "Show tips at Brisvane start-up"},
        {32785, "Minimize to tray"},
        {32775, "View Brisvane help file"},
        {32776, "Shows help for current taks"},
        {32778, "Visit Brisvane internet homepage for news and updates."},
        {32774, "Visit Brisvane WEB forum"},
    };
    for (const auto& p : prompts) {
        Send(frame_, WM_MENUSELECT, MAKEWPARAM(p.first, MF_HILITE), reinterpret_cast<LPARAM>(menu));
        EXPECT_EQ(StatusText(frame_), p.second) << p.first;
    }
    Send(frame_, WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP | MF_HILITE),
         reinterpret_cast<LPARAM>(menu));
    EXPECT_EQ(StatusText(frame_), "");
    Send(frame_, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(StatusText(frame_), "Ready");

    // Fly-by: resting the pointer on a toolbar button shows its prompt.
    RECT tb;
    GetWindowRect(toolbar, &tb);
    RECT paneScreen;
    GetWindowRect(Pane(frame_), &paneScreen);
    SetForegroundWindow(frame_);
    SetCursorPos(paneScreen.left + 90, paneScreen.top + 300);
    SetCursorPos(tb.left + 11, tb.top + (tb.bottom - tb.top) / 2);
    EXPECT_TRUE(bvtest::WaitFor([&] {
        return StatusText(frame_) == "Goes to the next changed task";
    })) << StatusText(frame_);
    SetCursorPos(paneScreen.left + 90, paneScreen.top + 300);
    EXPECT_TRUE(bvtest::WaitFor([&] { return StatusText(frame_) == "Ready"; }))
        << StatusText(frame_);

    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
}

TEST_F(ShellE2e, StartsWhereWndPosSays) {
    InstallModules({"three"});
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
        bool moved;
    } cases[] = {
        {"short form inside the screen", {44, 1, 0, 0, 200, 0, 0, 0, 1, 0, 0, 0}, true},
        {"too short: shown where created", {44, 1, 0, 0, 200, 0, 0, 0}, false},
        {"hidden: shown normally", {44, 1, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kRoot);
        DisableStartupTips();
        ASSERT_TRUE(bvtest::WriteValue(HKEY_CURRENT_USER, kRoot, "WndPos", REG_BINARY,
                                       c.bytes.data(), static_cast<DWORD>(c.bytes.size())));
        frame_ = StartAndFindFrame();
        ASSERT_NE(frame_, nullptr);
        RECT r;
        GetWindowRect(frame_, &r);
        if (c.moved) {
            EXPECT_EQ(r.left, 300);
            EXPECT_EQ(r.top, 200);
        }
        EXPECT_FALSE(IsIconic(frame_));
        PostMessageA(frame_, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitExitCode(), 0u);
        // The close stores where the frame was, in the short form.
        const std::vector<BYTE> saved = Value("WndPos");
        ASSERT_EQ(saved.size(), 12u);
        int32_t left, top;
        std::memcpy(&left, saved.data(), 4);
        std::memcpy(&top, saved.data() + 4, 4);
        EXPECT_EQ(left, r.left);
        EXPECT_EQ(top, r.top);
    }
}

// ---- the main program's resources ----

struct MenuItem {
    UINT id;  // 0 separator
    const char* text;
};

TEST_F(ShellE2e, ResourcesOfTheMainProgram) {
    HMODULE exe = LoadLibraryExA((install_ + "\\Brisvane.exe").c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(exe, nullptr);

    EXPECT_NE(FindResourceA(exe, MAKEINTRESOURCEA(128), MAKEINTRESOURCEA(14)), nullptr)
        << "icon 128";
    EXPECT_NE(FindResourceA(exe, MAKEINTRESOURCEA(1092), MAKEINTRESOURCEA(12)), nullptr)
        << "cursor 1092";

    const std::map<UINT, std::string> strings = {
        {128, "Brisvane"},
        {141, kPrompt141},
        {142, kPrompt142},
        {32771, "Goes to the next changed task"},
        {32772, "Apply all changes"},
        {32782, "Undo all last changes"},
        {57665, "Quit the application; prompts to save documents\nExit"},
        {32786, "Show tips at Brisvane start-up"},
        {32785, "Minimize to tray"},
        {32775, "View Brisvane help file"},
        {32776, "Shows help for current taks"},
        {32778, "Visit Brisvane internet homepage for news and updates."},
        {32774, "Visit Brisvane WEB forum"},
        {0xE001, "Ready"},
        {0xE701, "CAP"},
        {0xE702, "NUM"},
        {0xE703, "SCRL"},
    };
    for (const auto& st : strings) {
        char text[512] = "";
        LoadStringA(exe, st.first, text, sizeof(text));
        EXPECT_EQ(std::string(text), st.second) << "string " << st.first;
    }
    char none[16] = "";
    EXPECT_NE(LoadStringA(exe, 100, none, sizeof(none)), 0) << "the OLE failure text";

    // The toolbar in the resource compiler's layout.
    HRSRC tb = FindResourceA(exe, MAKEINTRESOURCEA(170), MAKEINTRESOURCEA(241));
    ASSERT_NE(tb, nullptr);
    const WORD* words = static_cast<const WORD*>(LockResource(LoadResource(exe, tb)));
    ASSERT_EQ(SizeofResource(exe, tb), 20u);
    const std::vector<WORD> toolbar(words, words + 10);
    EXPECT_EQ(toolbar, (std::vector<WORD>{1, 16, 16, 6, 32771, 0, 32772, 32782, 0, 32776}));

    struct Bitmap {
        UINT id;
        int width, height;
    };
    const Bitmap bitmaps[] = {{170, 64, 16}, {171, 64, 16}, {172, 64, 16}, {129, 16, 16},
                              {200, 16, 16}, {202, 16, 16}, {203, 16, 16}, {206, 16, 16},
                              {207, 16, 16}, {208, 16, 16}, {209, 16, 16}, {210, 16, 16},
                              {211, 16, 16}, {212, 16, 16}, {213, 16, 16}, {214, 16, 16},
                              {225, 16, 16}, {226, 16, 16}, {227, 16, 16}};
    for (const Bitmap& b : bitmaps) {
        HBITMAP bmp = static_cast<HBITMAP>(
            LoadImageA(exe, MAKEINTRESOURCEA(b.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(bmp, nullptr) << "bitmap " << b.id;
        BITMAP info = {};
        GetObjectA(bmp, sizeof(info), &info);
        EXPECT_EQ(info.bmWidth, b.width) << b.id;
        EXPECT_EQ(info.bmHeight, b.height) << b.id;
        EXPECT_EQ(info.bmBitsPixel, 24) << b.id;
        DeleteObject(bmp);
    }
    for (UINT id : {300u, 301u})
        EXPECT_NE(FindResourceA(exe, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2)), nullptr) << id;

    // Menu 128 item by item; the two settings are unchecked in the resource.
    HMENU menu = LoadMenuA(exe, MAKEINTRESOURCEA(128));
    ASSERT_NE(menu, nullptr);
    const std::vector<std::pair<std::string, std::vector<MenuItem>>> popups = {
        {"&Tasks",
         {{32771, "&Show next changed"},
          {0, ""},
          {32772, "&Apply all changes"},
          {32782, "&Undo all changes"},
          {0, ""},
          {57665, "E&xit"}}},
        {"&Settings", {{32786, "Show &tooltips at startup"}, {32785, "&Minimize to tray"}}},
        {"&Help",
         {{32775, "&Brisvane Help index"},
          {32776, "&Show context help"},
          {0, ""},
          {32778, "&Halvorn web site"},
          {32774, "S&upport desk"}}},
    };
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    for (size_t p = 0; p < popups.size(); ++p) {
        char text[128] = "";
        GetMenuStringA(menu, static_cast<UINT>(p), text, sizeof(text), MF_BYPOSITION);
        EXPECT_EQ(popups[p].first, text);
        HMENU sub = GetSubMenu(menu, static_cast<int>(p));
        ASSERT_NE(sub, nullptr);
        ASSERT_EQ(GetMenuItemCount(sub), static_cast<int>(popups[p].second.size())) << text;
        for (size_t i = 0; i < popups[p].second.size(); ++i) {
            const MenuItem& want = popups[p].second[i];
            EXPECT_EQ(GetMenuItemID(sub, static_cast<int>(i)), want.id);
            char item[128] = "";
            GetMenuStringA(sub, static_cast<UINT>(i), item, sizeof(item), MF_BYPOSITION);
            EXPECT_STREQ(item, want.text);
            EXPECT_FALSE(GetMenuState(sub, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED)
                << item;
        }
    }
    DestroyMenu(menu);
    FreeLibrary(exe);
}

// ---- the uninstall run ----

TEST_F(ShellE2e, UninstallRunTellsEveryPageOnceAndShowsNothing) {
    InstallModules({"three", "two"});
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "MinimizeToTray", 1));
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "ShowTipsAtStartup", 1));
    Start(" uninstall");
    EXPECT_EQ(WaitExitCode(), 0u);

    const std::vector<std::string> log = Log();
    EXPECT_EQ(Count(log, " Initialize "), 2);
    EXPECT_EQ(Count(log, " uninstall=1 "), 2);
    int lastLoad = -1;
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].find(" GetTaskInfo") != std::string::npos) lastLoad = static_cast<int>(i);
    for (const char* m : {"Three", "Two"}) {
        for (int i = 0; i < PageCount(m); ++i) {
            const std::string id = PageId(m, i);
            EXPECT_EQ(Count(log, id + " OnUninstall"), 1) << id;
            EXPECT_GT(Find(log, id + " OnUninstall"), lastLoad)
                << id << " told before all were loaded";
            EXPECT_EQ(Count(log, id + " CreatePage ok=1 flags=4 "), 1) << id;
        }
    }
    EXPECT_EQ(Count(log, " frameVisible=1"), 0) << "a window was shown";
    EXPECT_EQ(ValueDword("ShowTipsAtStartup"), 0u);
    EXPECT_EQ(ValueDword("MinimizeToTray"), 1u);
    EXPECT_EQ(Value("WndPos").size(), 12u);
    EXPECT_EQ(Count(log, " Uninitialize pagesAlive=0 settingsSaved=1"), 2);
}

TEST_F(ShellE2e, OnlyTheExactWordStartsTheUninstallRun) {
    InstallModules({"two"});
    for (const char* args : {" Uninstall", " uninstall x", " uninstall ", " UNINSTALL"}) {
        SCOPED_TRACE(args);
        ResetLog();
        frame_ = StartAndFindFrame(args);
        ASSERT_NE(frame_, nullptr);
        EXPECT_EQ(Count(Log(), " uninstall=0 "), 1);
        EXPECT_EQ(Count(Log(), " OnUninstall"), 0);
        PostMessageA(frame_, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitExitCode(), 0u);
    }
}

// ---- commands ----

TEST_F(ShellE2e, CommandsDrivePagesInPageOrder) {
    InstallModules({"three"});
    SetAnswer(PageId("Three", 0), "Changed", 1);
    SetAnswer(PageId("Three", 2), "Changed", 1);
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    Send(frame_, kTaskSelected, 0, 2);

    // Show next changed: always the first changed page from page 0, also a second time.
    for (int round = 0; round < 2; ++round) {
        Send(frame_, WM_COMMAND, 32771, 0);
        EXPECT_EQ(VisiblePages(frame_), std::vector<std::string>{PageId("Three", 0)});
    }

    // An id with a notification code in the high word is not the command.
    Send(frame_, WM_COMMAND, MAKEWPARAM(32772, 1), 0);
    EXPECT_EQ(Count(Log(), " ApplyChanges"), 0);

    // Apply all and undo all reach every page, changed or not, in page order.
    Send(frame_, WM_COMMAND, 32772, 0);
    std::vector<std::string> log = Log();
    EXPECT_EQ(Count(log, " ApplyChanges"), 3);
    EXPECT_LT(Find(log, PageId("Three", 0) + " ApplyChanges"),
              Find(log, PageId("Three", 1) + " ApplyChanges"));
    EXPECT_LT(Find(log, PageId("Three", 1) + " ApplyChanges"),
              Find(log, PageId("Three", 2) + " ApplyChanges"));
    Send(frame_, WM_COMMAND, 32782, 0);
    EXPECT_EQ(Count(Log(), " UndoChanges"), 3);

    // Nothing changed any more: show next changed leaves the page.
    Send(frame_, kTaskSelected, 0, 1);
    Send(frame_, WM_COMMAND, 32771, 0);
    EXPECT_EQ(VisiblePages(frame_), std::vector<std::string>{PageId("Three", 1)});

    // Context help goes to the current page, without a HELPINFO.
    Send(frame_, WM_COMMAND, 32776, 0);
    EXPECT_EQ(Count(Log(), PageId("Three", 1) + " ShowHelp info=0"), 1);

    // WM_MODULE_NOTIFY: offered in page order until a page takes it.
    EXPECT_EQ(Send(frame_, kModuleNotify, 2, 1), 0);
    EXPECT_EQ(Count(Log(), " OnHostNotify 2 1 -> 0"), 3);
    SetAnswer(PageId("Three", 1), "Notify", 1);
    SetAnswer(PageId("Three", 2), "Notify", 1);
    ResetLog();
    EXPECT_EQ(Send(frame_, kModuleNotify, 2, 1), 1);
    log = Log();
    EXPECT_EQ(Count(log, PageId("Three", 0) + " OnHostNotify 2 1 -> 0"), 1);
    EXPECT_EQ(Count(log, PageId("Three", 1) + " OnHostNotify 2 1 -> 1"), 1);
    EXPECT_EQ(Count(log, PageId("Three", 2) + " OnHostNotify"), 0);

    // The show-tips item toggles its check mark (clear with the setting off); the close
    // stores it.
    Send(frame_, WM_COMMAND, 32786, 0);

    // The framework's exit command closes through the same questions (none here).
    PostMessageA(frame_, WM_COMMAND, 57665, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
    EXPECT_EQ(ValueDword("ShowTipsAtStartup"), 1u);
}

// ---- closing ----

TEST_F(ShellE2e, CloseAsksAboutChangesThenAboutTheRestart) {
    InstallModules({"three"});
    SetAnswer(PageId("Three", 1), "Changed", 1);
    SetAnswer(PageId("Three", 2), "Changed", 1);
    SetAnswer(PageId("Three", 1), "RebootOnApply", 1);
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    Send(frame_, kTaskSelected, 0, 2);

    // Cancel: the first changed page is shown and the frame stays; while the question is
    // open, further closes are ignored.
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    HWND box = WaitPrompt();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(PromptText(box), kPrompt141);
    const int asked = Count(Log(), " IsChanged ");
    EXPECT_EQ(asked, 3);
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    PostMessageA(frame_, WM_COMMAND, 183, 0);
    ASSERT_TRUE(Drain(frame_));
    EXPECT_EQ(CountPrompts(), 1);
    EXPECT_EQ(Count(Log(), " IsChanged "), asked);
    Answer(box, IDCANCEL);
    ASSERT_TRUE(Drain(frame_));
    EXPECT_EQ(VisiblePages(frame_), std::vector<std::string>{PageId("Three", 1)});
    EXPECT_EQ(Count(Log(), " IsRebootNeeded"), 0);
    EXPECT_EQ(Count(Log(), " ApplyChanges"), 0);
    EXPECT_EQ(WaitForSingleObject(pi_.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    // Yes: exactly the changed pages are applied; one of them now needs a restart, so the
    // restart question follows. Cancel keeps the frame and what was applied.
    ResetLog();
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    ExpectPromptAndAnswer(kPrompt141, IDYES);
    ExpectPromptAndAnswer(kPrompt142, IDCANCEL);
    ASSERT_TRUE(Drain(frame_));
    std::vector<std::string> log = Log();
    EXPECT_EQ(Count(log, PageId("Three", 0) + " ApplyChanges"), 0);
    EXPECT_EQ(Count(log, PageId("Three", 1) + " ApplyChanges"), 1);
    EXPECT_EQ(Count(log, PageId("Three", 2) + " ApplyChanges"), 1);
    // Asked until the first that needs it.
    EXPECT_EQ(Count(log, PageId("Three", 2) + " IsRebootNeeded"), 0);
    EXPECT_EQ(ReadAnswer(PageId("Three", 1), "Changed"), 0u);
    EXPECT_EQ(WaitForSingleObject(pi_.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    // Again: no unapplied changes now, the restart question comes again; No exits.
    ResetLog();
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    ExpectPromptAndAnswer(kPrompt142, IDNO);
    EXPECT_EQ(WaitExitCode(), 0u);
    log = Log();
    EXPECT_EQ(Count(log, " ApplyChanges"), 0);
    EXPECT_EQ(Count(log, " Uninitialize pagesAlive=0 settingsSaved=1"), 1);
}

TEST_F(ShellE2e, CloseWithNoDiscardsAndStillOffersTheRestart) {
    InstallModules({"three"});
    SetAnswer(PageId("Three", 0), "Changed", 1);
    SetAnswer(PageId("Three", 2), "RebootNeeded", 1);  // applied before the close
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    ExpectPromptAndAnswer(kPrompt141, IDNO);
    ExpectPromptAndAnswer(kPrompt142, IDNO);
    EXPECT_EQ(WaitExitCode(), 0u);
    const std::vector<std::string> log = Log();
    EXPECT_EQ(Count(log, " ApplyChanges"), 0);
    EXPECT_EQ(ReadAnswer(PageId("Three", 0), "Changed"), 1u);
    EXPECT_EQ(Count(log, " IsRebootNeeded"), 3);
}

// Yes applies every changed page; one whose apply fails keeps its changes, so the close
// stops there with the first page still changed shown, before the restart question.
TEST_F(ShellE2e, CloseStopsAtAPageWhoseApplyFailed) {
    InstallModules({"three"});
    for (int page : {0, 1, 2}) SetAnswer(PageId("Three", page), "Changed", 1);
    SetAnswer(PageId("Three", 0), "RebootOnApply", 1);
    SetAnswer(PageId("Three", 1), "ApplyFails", 1);
    SetAnswer(PageId("Three", 2), "ApplyFails", 1);
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    ExpectPromptAndAnswer(kPrompt141, IDYES);
    ASSERT_TRUE(Drain(frame_));
    EXPECT_EQ(CountPrompts(), 0) << "no restart question";
    EXPECT_EQ(Count(Log(), " ApplyChanges"), 3);
    EXPECT_EQ(Count(Log(), " IsRebootNeeded"), 0);
    EXPECT_EQ(VisiblePages(frame_), std::vector<std::string>{PageId("Three", 1)});
    EXPECT_EQ(WaitForSingleObject(pi_.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    // Once the page can apply, the next close applies it and goes on.
    SetAnswer(PageId("Three", 1), "ApplyFails", 0);
    SetAnswer(PageId("Three", 2), "ApplyFails", 0);
    ResetLog();
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    ExpectPromptAndAnswer(kPrompt141, IDYES);
    ExpectPromptAndAnswer(kPrompt142, IDNO);
    EXPECT_EQ(WaitExitCode(), 0u);
    EXPECT_EQ(Count(Log(), PageId("Three", 0) + " ApplyChanges"), 0);
    EXPECT_EQ(Count(Log(), " ApplyChanges"), 2);
}

TEST_F(ShellE2e, CloseFromTheTrayCommandAsksTheSame) {
    InstallModules({"two"});
    SetAnswer(PageId("Two", 1), "Changed", 1);
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    PostMessageA(frame_, WM_COMMAND, 183, 0);
    ExpectPromptAndAnswer(kPrompt141, IDYES);
    EXPECT_EQ(WaitExitCode(), 0u);
    EXPECT_EQ(Count(Log(), PageId("Two", 1) + " ApplyChanges"), 1);
    EXPECT_EQ(Count(Log(), " ApplyChanges"), 1);
}

// ---- start-up: what the user first sees ----

// Screen pixels of a window's client rectangle that are not this colour.
int ClientPixelsOtherThan(HWND h, RECT inClient, COLORREF colour) {
    MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&inClient), 2);
    HDC screen = GetDC(nullptr);
    const std::vector<COLORREF> px =
        bvtest::CopyPixels(screen, inClient.left, inClient.top, inClient.right - inClient.left,
                           inClient.bottom - inClient.top);
    ReleaseDC(nullptr, screen);
    return static_cast<int>(
        std::count_if(px.begin(), px.end(), [&](COLORREF p) { return p != colour; }));
}

// The status bar's four panes as the lock keys stand now.
std::string ExpectedBars() {
    const auto key = [](int vk, const char* text) { return (GetKeyState(vk) & 1) ? text : ""; };
    return std::string("Ready|") + key(VK_CAPITAL, "CAP") + "|" + key(VK_NUMLOCK, "NUM") + "|" +
           key(VK_SCROLL, "SCRL");
}

TEST_F(ShellE2e, FirstShownAtPage0sSizeWithItsStatusBarReady) {
    InstallModules({"two"});
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kRoot, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    RegDeleteValueA(key, "ShowTipsAtStartup");
    RegCloseKey(key);
    HWND dialog = StartToTipDialog();
    ASSERT_NE(dialog, nullptr);
    // No idle comes while the modal dialog runs: the bar was right before it.
    EXPECT_EQ(StatusText(frame_), "Ready");
    ASSERT_TRUE(WaitLog("Two FrameShown "));
    const std::vector<std::string> log = Log();
    const std::string& shown = log[static_cast<size_t>(Find(log, "Two FrameShown "))];
    const SIZE size = OuterSize(frame_);
    EXPECT_NE(shown.find("cx=" + std::to_string(size.cx) + " cy=" + std::to_string(size.cy) + " "),
              std::string::npos)
        << shown << " (now " << size.cx << "x" << size.cy << ")";
    EXPECT_NE(shown.find(" status=" + ExpectedBars()), std::string::npos) << shown;
    EXPECT_NE(size.cx, 200) << "not fitted to the page";
    Send(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return !IsWindow(dialog); }, 10000));
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
}

TEST_F(ShellE2e, TheViewShowsThePageColourWhereNoPageIs) {
    const COLORREF face = RGB(0xE6, 0xE6, 0xEB);  // what the pages paint
    // No module: right of the pane the view has nothing to show.
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    SetForegroundWindow(frame_);
    RECT view;
    GetClientRect(View(frame_), &view);
    ASSERT_GT(view.right, 180);
    EXPECT_TRUE(bvtest::WaitFor(
        [&] {
            return ClientPixelsOtherThan(View(frame_), RECT{180, 0, view.right, view.bottom},
                                         face) == 0;
        },
        5000))
        << "the view right of the pane is not erased";
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);

    // From the larger page to the smaller: what the smaller one leaves free is erased.
    InstallModules({"two"});
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    SetForegroundWindow(frame_);
    Send(frame_, kTaskSelected, 0, 1);
    const RECT page = RectInParent(PageWindow(frame_, PageId("Two", 1)));
    GetClientRect(View(frame_), &view);
    ASSERT_LT(page.right, view.right);
    ASSERT_LT(page.bottom, view.bottom);
    EXPECT_TRUE(bvtest::WaitFor(
        [&] {
            return ClientPixelsOtherThan(View(frame_), RECT{page.right, 0, view.right, view.bottom},
                                         face) == 0 &&
                   ClientPixelsOtherThan(View(frame_),
                                         RECT{page.left, page.bottom, page.right, view.bottom},
                                         face) == 0;
        },
        5000))
        << "the larger page's picture stays beside the smaller one";
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\shell_smaller_page.bmp", frame_);
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
}

TEST_F(ShellE2e, StoredShowCommandsThatWouldHideTheFrameStillShowIt) {
    InstallModules({"two"});
    const auto shortForm = [](uint32_t show) {
        std::vector<BYTE> v = {44, 1, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0};
        std::memcpy(v.data() + 8, &show, 4);
        return v;
    };
    const auto fullForm = [](uint32_t show) {
        const int32_t f[11] = {44,  0,  static_cast<int32_t>(show), -1, -1, -1, -1, 300, 200,
                               700, 500};
        std::vector<BYTE> v(44);
        std::memcpy(v.data(), f, 44);
        return v;
    };
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"short, 12", shortForm(12)},
        {"short, 0x80000000", shortForm(0x80000000u)},
        {"short, 0xFFFFFFFF", shortForm(0xFFFFFFFFu)},
        {"short, minimised", shortForm(SW_SHOWMINIMIZED)},
        {"full, 0x10001", fullForm(0x10001)},
        {"full, minimised", fullForm(SW_SHOWMINIMIZED)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kRoot);
        DisableStartupTips();
        ASSERT_TRUE(bvtest::WriteValue(HKEY_CURRENT_USER, kRoot, "WndPos", REG_BINARY,
                                       c.bytes.data(), static_cast<DWORD>(c.bytes.size())));
        frame_ = StartAndFindFrame();
        ASSERT_NE(frame_, nullptr);
        EXPECT_FALSE(IsIconic(frame_));
        RECT r;
        GetWindowRect(frame_, &r);
        EXPECT_EQ(r.left, 300);
        EXPECT_EQ(r.top, 200);
        PostMessageA(frame_, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitExitCode(), 0u);
    }
}

TEST_F(ShellE2e, AnExitFromTheTrayWhileMinimisedStartsNormallyWithTheTipCentred) {
    InstallModules({"two"});
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "MinimizeToTray", 1));
    frame_ = StartAndFindFrame();
    ASSERT_NE(frame_, nullptr);
    PostMessageA(frame_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(bvtest::WaitFor([&] { return !IsWindowVisible(frame_); }, 10000));
    PostMessageA(frame_, WM_COMMAND, 183, 0);  // "Exit Brisvane"
    EXPECT_EQ(WaitExitCode(), 0u);

    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "ShowTipsAtStartup", 1));
    HWND dialog = StartToTipDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(frame_));
    EXPECT_FALSE(IsIconic(frame_));
    RECT frameClient;
    GetClientRect(frame_, &frameClient);
    MapWindowPoints(frame_, nullptr, reinterpret_cast<POINT*>(&frameClient), 2);
    POINT corner = {0, 0};
    ClientToScreen(dialog, &corner);
    EXPECT_EQ(corner.x, (frameClient.left + frameClient.right) / 2 - 200);
    EXPECT_EQ(corner.y, (frameClient.top + frameClient.bottom) / 2 - 113);
    RedrawWindow(dialog, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Send(dialog, WM_NULL, 0, 0);
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\shell_tip_over_frame.bmp");
    Send(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return !IsWindow(dialog); }, 10000));
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
}

// ---- tip requests that are not the tip dialog's ----

TEST_F(ShellE2e, TipRequestsThatAreNotTheDialogsOwnAreIgnored) {
    InstallModules({"three"});
    SetAnswer(PageId("Three", 1), "HasTips", 1);
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "ShowTipsAtStartup", 1));
    HWND dialog = StartToTipDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(ValueDword("LastTipModule"), 2u);
    const LPARAM stray = 0x10;  // written through, it would end the program
    const auto strayRequests = [&] {
        Send(frame_, WM_COMMAND, 1025, stray);
        PostMessageA(frame_, WM_COMMAND, 1025, stray);
        Send(frame_, WM_COMMAND, 1025, 0);
        EXPECT_TRUE(Drain(frame_));
        EXPECT_EQ(bvtest::WaitExit(pi_.hProcess, 0), STILL_ACTIVE) << "the program ended";
        EXPECT_EQ(Count(Log(), " GetTip"), 1) << "a page was asked for a tip";
        EXPECT_EQ(ValueDword("LastTipModule"), 2u);
    };
    {
        SCOPED_TRACE("while the dialog runs");
        strayRequests();
    }
    // The dialog's own request is still answered.
    Send(dialog, WM_COMMAND, 1025, 0);
    EXPECT_EQ(ValueDword("LastTipModule"), 2u);
    EXPECT_EQ(Count(Log(), PageId("Three", 1) + " GetTip"), 2);
    ResetLog();
    Send(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return !IsWindow(dialog); }, 10000));
    {
        SCOPED_TRACE("after the dialog");
        Send(frame_, WM_COMMAND, 1025, stray);
        PostMessageA(frame_, WM_COMMAND, 1025, stray);
        EXPECT_TRUE(Drain(frame_));
        EXPECT_EQ(bvtest::WaitExit(pi_.hProcess, 0), STILL_ACTIVE) << "the program ended";
        EXPECT_EQ(Count(Log(), " GetTip"), 0);
    }
    PostMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExitCode(), 0u);
}

// The tip dialog is modal like any box: a close while it runs is dropped and shows it,
// also from a frame minimised to the tray; the exit after it ends cleanly.
TEST_F(ShellE2e, AnyCloseWhileTheTipDialogRunsIsDroppedAndTheExitAfterItEndsCleanly) {
    InstallModules({"two"});
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "MinimizeToTray", 1));
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "ShowTipsAtStartup", 1));
    HWND dialog = StartToTipDialog();
    ASSERT_NE(dialog, nullptr);
    for (const bvtest::CloseRequest& request : bvtest::CloseRequests())
        ASSERT_EQ(bvtest::DropCloseWhileModal(pi_.hProcess, frame_, dialog, request), "")
            << request.name;
    ShowWindow(frame_, SW_MINIMIZE);  // as the task bar can; the frame itself is disabled
    ASSERT_TRUE(bvtest::WaitFor([&] { return !IsWindowVisible(frame_); }, 10000));
    const bvtest::CloseRequest trayExit = bvtest::CloseRequests()[1];
    ASSERT_EQ(bvtest::DropCloseWhileModal(pi_.hProcess, frame_, dialog, trayExit), "");
    EXPECT_FALSE(IsIconic(frame_));

    Send(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return !IsWindow(dialog); }, 10000));
    PostMessageA(frame_, WM_COMMAND, 183, 0);  // "Exit Brisvane"
    EXPECT_EQ(WaitExitCode(), 0u);
    // The dialog's check control, as it stood, is what the start-up stored.
    EXPECT_EQ(ValueDword("ShowTipsAtStartup"), 1u);
}

}  // namespace
