/*
 * Gives the test programs their Windows plumbing: waits, registry access, child processes, window
 * searches, pixel copies and the clipboard. The waits for windows and processes go through
 * WaitFor, which keeps this thread's messages moving between looks at its condition. A process
 * runs from StartProcess through WaitExit to EndProcess, and its PROCESS_INFORMATION carries the
 * handles along. Screen and window pixels pass through PixelBuffer, except in SaveScreenBmp, which
 * writes its file through WriteBmp. ReadOnlyKey and RunSelfAtDpi change shared settings for a
 * while and keep the old state to put back.
 */
#include "bvtest/support.h"

#include <commctrl.h>

#include <common/BrisvaneNames.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace bvtest {

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The predicate is asked at least once, even with a timeout of 0, and once more at the deadline,
// so a condition that came true during the last wait still counts. It runs on this thread, between
// messages, and may be called many times.
bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        PumpMessages();
        if (pred()) return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to
        // 0x00000010 gives 0x20, that is 32 ms.
        if (GetTickCount() - start >= timeoutMs) return pred();
        // Sleeps for 10 ms at most and wakes early when a message arrives, so windows of this
        // thread stay responsive.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// RegDeleteKey refuses a key that still has subkeys, so the children are deleted first, by
// recursion, and the key itself last.
void DeleteKeyTree(HKEY root, const char* subKey) {
    HKEY key;
    if (RegOpenKeyExA(root, subKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    // Room for the longest key name the registry allows, 255 characters, and its null.
    char name[256];
    for (;;) {
        DWORD len = sizeof(name);
        // Index 0 on every turn: each deleted child moves the next one up to the front.
        if (RegEnumKeyExA(key, 0, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        std::string child = std::string(subKey) + "\\" + name;
        DeleteKeyTree(root, child.c_str());
        // A child that cannot be deleted would come back first on every turn.
        if (KeyExists(root, child.c_str())) break;
    }
    RegCloseKey(key);
    RegDeleteKeyA(root, subKey);
}

bool KeyExists(HKEY root, const char* subKey) {
    HKEY key;
    if (RegOpenKeyExA(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Asks for the size first, then for the bytes. An existing value of no length succeeds with empty
// data. When the key itself does not open, neither data nor type is touched.
bool ReadValue(HKEY root, const char* subKey, const char* name, std::vector<BYTE>* data,
               DWORD* type) {
    HKEY key;
    if (RegOpenKeyExA(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0, t = 0;
    LONG rc = RegQueryValueExA(key, name, nullptr, &t, nullptr, &size);
    if (rc == ERROR_SUCCESS) {
        data->assign(size, 0);
        rc = RegQueryValueExA(key, name, nullptr, &t, size ? data->data() : nullptr, &size);
        // Cut to the size the second query reported, which may differ from the first if the value
        // changed in between.
        data->resize(size);
    }
    RegCloseKey(key);
    if (type) *type = t;
    return rc == ERROR_SUCCESS;
}

// Creates the key, with any missing keys above it, before setting the value.
bool WriteValue(HKEY root, const char* subKey, const char* name, DWORD type, const void* data,
                DWORD size) {
    HKEY key;
    if (RegCreateKeyExA(root, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG rc = RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

// Stores the four bytes of value under the given type, so with REG_BINARY the value 1 becomes 01
// 00 00 00.
bool WriteDword(HKEY root, const char* subKey, const char* name, DWORD value, DWORD type) {
    return WriteValue(root, subKey, name, type, &value, sizeof(value));
}

// Saves the key's access list, then sets one whose single entry lets everyone read. If any step
// fails, locked_ stays false, the key keeps its own list and the destructor has nothing to undo.
ReadOnlyKey::ReadOnlyKey(HKEY root, const char* subKey) : root_(root), subKey_(subKey) {
    HKEY key;
    if (RegOpenKeyExA(root_, subKey_.c_str(), 0, READ_CONTROL | WRITE_DAC, &key) != ERROR_SUCCESS)
        return;
    DWORD size = 0;
    // This call has no buffer and is made only to learn the size; a size still 0 afterwards stops
    // the work below.
    RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, nullptr, &size);
    saved_.resize(size);
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    if (size &&
        RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, saved_.data(), &size) == ERROR_SUCCESS &&
        AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) {
        // Reading for everyone, and changing the list again, so that it can be put back.
        alignas(DWORD) BYTE buffer[256];
        ACL* acl = reinterpret_cast<ACL*>(buffer);
        SECURITY_DESCRIPTOR readOnly;
        // The entry also grants WRITE_DAC, because the destructor needs that right to open the key
        // again. The descriptor only points at the list in buffer, so both must last until
        // RegSetKeySecurity has returned.
        if (InitializeAcl(acl, sizeof(buffer), ACL_REVISION) &&
            AddAccessAllowedAce(acl, ACL_REVISION, KEY_READ | WRITE_DAC, everyone) &&
            InitializeSecurityDescriptor(&readOnly, SECURITY_DESCRIPTOR_REVISION) &&
            SetSecurityDescriptorDacl(&readOnly, TRUE, acl, FALSE))
            locked_ = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &readOnly) == ERROR_SUCCESS;
        FreeSid(everyone);
    }
    RegCloseKey(key);
}

ReadOnlyKey::~ReadOnlyKey() {
    HKEY key;
    // Asks for WRITE_DAC alone, since the read-only list would refuse a wider request to write.
    if (!locked_ || RegOpenKeyExA(root_, subKey_.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS)
        return;
    RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, saved_.data());
    RegCloseKey(key);
}

// A variable that is set but empty counts as not set.
static std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string TestBinDir() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A return value of MAX_PATH means that the path was cut short; the folder is then empty
    // rather than wrong.
    std::string s(path, n < MAX_PATH ? n : 0);
    size_t slash = s.find_last_of('\\');
    // C:\t\bin\a.exe gives C:\t\bin.
    return slash == std::string::npos ? s : s.substr(0, slash);
}

std::string StageDir() { return EnvOr("BV_STAGE_DIR_W", TestBinDir() + "\\..\\stage"); }
std::string InstallDir() { return EnvOr("BV_INSTALL_DIR", ""); }

std::string ShotDir() {
    std::string dir = EnvOr("BV_SHOT_DIR_W", TestBinDir() + "\\..\\screenshots");
    // Makes the last folder of the path only; one that exists already is left as it is.
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

// The child gets this process's environment, which is how RunSelfAtDpi hands it the DPI, but
// inherits no handles. On success the caller owns both handles in pi and gives them back through
// EndProcess or the WaitExit that takes pi.
bool StartProcess(const std::string& commandLine, const char* currentDir, PROCESS_INFORMATION* pi) {
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    // CreateProcess takes a buffer it may write to, so it gets a copy, ended with a null.
    std::vector<char> cmd(commandLine.begin(), commandLine.end());
    cmd.push_back('\0');
    return CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, currentDir, &si,
                          pi) != FALSE;
}

DWORD WaitExit(HANDLE process, DWORD timeoutMs) {
    // Looks at the process without blocking and pumps in between, so a child that sends messages
    // to this thread's windows is not held up by the wait.
    WaitFor([&] { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }, timeoutMs);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process, &code);
    return code;
}

// After a timeout *pi is left as it was, so the caller can wait again or call EndProcess.
DWORD WaitExit(PROCESS_INFORMATION* pi, DWORD timeoutMs) {
    const DWORD code = WaitExit(pi->hProcess, timeoutMs);
    if (code != STILL_ACTIVE) EndProcess(pi);
    return code;
}

// Harmless on an emptied or zeroed *pi, and so also after a WaitExit that has already closed the
// handles.
void EndProcess(PROCESS_INFORMATION* pi) {
    if (pi->hProcess) {
        if (WaitForSingleObject(pi->hProcess, 0) != WAIT_OBJECT_0) {
            TerminateProcess(pi->hProcess, 1);
            // TerminateProcess returns before the process is gone; the wait lets it release its
            // files and windows before the caller goes on.
            WaitForSingleObject(pi->hProcess, 5000);
        }
        CloseHandle(pi->hProcess);
    }
    if (pi->hThread) CloseHandle(pi->hThread);
    pi->hProcess = pi->hThread = nullptr;
}

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

namespace {
const char kDpiVariable[] = "BV_TEST_DPI";
const char kDesktopKey[] = "Control Panel\\Desktop";
}  // namespace

int RequestedDpi() { return std::atoi(EnvOr(kDpiVariable, "0").c_str()); }

// Works in a fixed order: save the old value, set the new one, start the child, wait for it, then
// restore. The filter goes into the command line without quotes, so it must contain no spaces.
DWORD RunSelfAtDpi(int dpi, const std::string& gtestFilter, DWORD timeoutMs) {
    std::vector<BYTE> before;
    DWORD beforeType = REG_DWORD;
    const bool hadValue =
        ReadValue(HKEY_CURRENT_USER, kDesktopKey, "LogPixels", &before, &beforeType);
    // Nothing else has been changed yet, so a failure here can return at once.
    if (!WriteDword(HKEY_CURRENT_USER, kDesktopKey, "LogPixels", static_cast<DWORD>(dpi),
                    REG_DWORD))
        return STILL_ACTIVE;
    // Set in this process so that the child inherits it and its RequestedDpi returns the number.
    SetEnvironmentVariableA(kDpiVariable, std::to_string(dpi).c_str());
    char exe[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    PROCESS_INFORMATION pi = {};
    const bool started =
        StartProcess(std::string("\"") + exe + "\" --gtest_filter=" + gtestFilter, nullptr, &pi);
    // The overload for a bare handle leaves pi alone, so EndProcess below both ends a child that
    // ran out of time and closes the handles.
    const DWORD code = started ? WaitExit(pi.hProcess, timeoutMs) : STILL_ACTIVE;
    if (started) EndProcess(&pi);
    // Removed again, so that RequestedDpi in this process goes back to 0 and later children do not
    // inherit it.
    SetEnvironmentVariableA(kDpiVariable, nullptr);
    // The old bytes return under their old type; a value that did not exist before is deleted
    // instead of being left at some default.
    if (hadValue) {
        WriteValue(HKEY_CURRENT_USER, kDesktopKey, "LogPixels", beforeType, before.data(),
                   static_cast<DWORD>(before.size()));
    } else {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_SET_VALUE, &key) ==
            ERROR_SUCCESS) {
            RegDeleteValueA(key, "LogPixels");
            RegCloseKey(key);
        }
    }
    return code;
}

RECT RectInParent(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    // A RECT is two points in a row, so one call with a count of 2 converts both corners.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> out;
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
    return out;
}

std::string ClassOf(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof(name));
    return name;
}

std::string TextOf(HWND window) {
    char text[2048] = "";
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

std::string AskText(HWND window) {
    char text[2048] = "";
    DWORD_PTR n = 0;
    // A result of 0 means that the window hung, was gone or took longer than 5 seconds. An empty
    // text is no failure: the call succeeds and the answer is "".
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text),
                             SMTO_NORMAL, 5000, &n))
        return "<no answer>";
    return text;
}

// The item carries a pointer to text, which Windows does not translate between processes for this
// message; the list must therefore belong to this process.
std::string ListItemText(HWND list, int row, int column) {
    char text[1024] = "";
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

HWND FindOwnDialog(const char* title) {
    struct Search {
        WCHAR title[256];
        HWND found;
    } s = {};
    // The titles are compared as wide text, because InternalGetWindowText, which reads a title
    // without sending WM_GETTEXT, has only a wide form.
    MultiByteToWideChar(CP_ACP, 0, title, -1, s.title, 256);
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            // Longer class names are cut to 15 characters, which still cannot equal "#32770".
            char cls[16] = "";
            WCHAR text[256] = L"";
            GetClassNameA(w, cls, sizeof(cls));
            InternalGetWindowText(w, text, 256);
            if (pid == GetCurrentProcessId() && IsWindowVisible(w) && !lstrcmpA(cls, "#32770") &&
                !lstrcmpW(text, s->title)) {
                s->found = w;
                // Returning FALSE ends the enumeration, so the topmost match is the one found.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Counts exact matches only, so shades from smoothed text edges do not count. Whatever covers the
// window is counted in its place.
int CountScreenColour(HWND window, COLORREF colour) {
    RECT r;
    GetWindowRect(window, &r);
    HDC screen = GetDC(nullptr);
    const std::vector<COLORREF> px =
        CopyPixels(screen, r.left, r.top, r.right - r.left, r.bottom - r.top);
    ReleaseDC(nullptr, screen);
    int count = 0;
    // Each comparison adds 1 or 0. The pixels come with a zero top byte, so colour must be a plain
    // RGB value.
    for (COLORREF c : px) count += c == colour;
    return count;
}

// The name is compared without regard to case. If fileName is not in the folder, every library
// there is deleted.
void KeepOnlyModule(const std::string& installDir, const char* fileName) {
    const std::string modules = installDir + "\\" + kModulesFolder + "\\";
    WIN32_FIND_DATAA fd;
    HANDLE f = FindFirstFileA((modules + "*.dll").c_str(), &fd);
    if (f == INVALID_HANDLE_VALUE) return;
    do {
        if (lstrcmpiA(fd.cFileName, fileName) != 0) DeleteFileA((modules + fd.cFileName).c_str());
    } while (FindNextFileA(f, &fd));
    FindClose(f);
}

// May take up to 25 seconds: 15 for the window to exist and 10 for it to become visible. When
// nullptr comes back after a successful start, pi still holds the process, and the caller has to
// end it.
HWND StartMainProgram(const std::string& installDir, const char* currentDir,
                      PROCESS_INFORMATION* pi) {
    const std::string cmd = "\"" + installDir + "\\" + kMainProgramFile + "\"";
    if (!StartProcess(cmd, currentDir, pi)) return nullptr;
    // Found by class and title, not by process, so no other instance should be running.
    HWND frame = WaitForWindow(kMainWindowClass, kMainWindowTitle, 15000);
    if (!frame || !WaitFor([&] { return IsWindowVisible(frame) != FALSE; }, 10000)) return nullptr;
    return frame;
}

HWND WaitForWindow(const char* className, const char* title, DWORD timeoutMs) {
    HWND found = nullptr;
    // The predicate stores the handle as it tests it, so found is the window that ended the wait,
    // or null after a timeout.
    WaitFor([&] { return (found = FindWindowA(className, title)) != nullptr; }, timeoutMs);
    return found;
}

HWND WaitOwnedDialog(HWND owner, DWORD timeoutMs) {
    struct Search {
        HWND owner;
        HWND found;
    } s = {owner, nullptr};
    // Each look enumerates the top-level windows afresh, so a dialog that opens during the wait is
    // seen on the next turn.
    WaitFor(
        [&] {
            EnumWindows(
                [](HWND w, LPARAM p) -> BOOL {
                    auto* s = reinterpret_cast<Search*>(p);
                    if (GetWindow(w, GW_OWNER) != s->owner || !IsWindowVisible(w) ||
                        ClassOf(w) != "#32770")
                        return TRUE;
                    s->found = w;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&s));
            return s.found != nullptr;
        },
        timeoutMs);
    return s.found;
}

// Built on the first call and kept until the program ends, so references to its entries stay
// valid.
const std::vector<CloseRequest>& CloseRequests() {
    static const std::vector<CloseRequest> requests = {
        {"WM_CLOSE", WM_CLOSE, 0},
        {"Exit Brisvane (tray menu)", WM_COMMAND, 183},
        {"ID_APP_EXIT", WM_COMMAND, 0xE141},
        {"WM_QUERYENDSESSION", WM_QUERYENDSESSION, 0},
    };
    return requests;
}

namespace {

// A small window of this process, active and on top of every other while it lives.
class ForegroundHolder {
public:
    ForegroundHolder() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "BvTestForegroundHolder";
        RegisterClassA(&wc);  // already registered after the first
        m_hWnd = CreateWindowExA(0, wc.lpszClassName, "holder", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40,
                                 nullptr, nullptr, wc.hInstance, nullptr);
        SetForegroundWindow(m_hWnd);
        // May run out without success; Holds tells the caller whether the foreground was really
        // taken.
        WaitFor([&] { return GetForegroundWindow() == m_hWnd; }, 5000);
    }
    ~ForegroundHolder() { DestroyWindow(m_hWnd); }
    // Asks for both the foreground and the top of the Z order, because DropCloseWhileModal later
    // judges by Z order alone.
    bool Holds() const { return GetForegroundWindow() == m_hWnd && IsAbove(m_hWnd, nullptr); }
    // Whether window comes before other in the Z order (other null: before every window).
    static bool IsAbove(HWND window, HWND other) {
        // Walks down from the topmost window, and the first of the two it meets decides. With the
        // order modal, holder, frame, IsAbove(modal, holder) is true and IsAbove(frame, holder) is
        // false. A window that is not in the list gives false.
        for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
            if (w == window) return true;
            if (w == other || (!other && IsWindowVisible(w))) return false;
        }
        return false;
    }
    HWND Handle() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

}  // namespace

// Problems are collected, each ending in "; ", so that one run reports all it finds; only a
// program that has ended cuts the checks short.
std::string DropCloseWhileModal(HANDLE process, HWND frame, HWND modal,
                                const CloseRequest& request) {
    // Lives until the function returns, since its window is the mark the modal window has to rise
    // above.
    const ForegroundHolder holder;
    std::string problems;
    if (!holder.Holds()) problems += "the test could not take the foreground; ";
    DWORD_PTR answer = 0;
    // Bounded to 10 seconds, so a program that opens a prompt instead of dropping the request
    // shows up as a missing answer, not as a test that hangs.
    if (!SendMessageTimeoutA(frame, request.message, request.wParam, 0, SMTO_NORMAL, 10000,
                             &answer))
        problems += "no answer to the request; ";
    else if (request.message == WM_QUERYENDSESSION && answer != FALSE)
        problems += "the end of the session was allowed; ";
    // A program that fails once the request's handler has returned fails before it answers
    // the next message.
    if (!SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer)) {
        problems += "the program no longer answers; ";
        // Gives a failing program time to finish ending, so that the next check can tell one that
        // ended from one that merely hangs.
        WaitExit(process, 5000);
    }
    // WAIT_TIMEOUT from a wait of 0 means that the process is still running.
    if (WaitForSingleObject(process, 0) != WAIT_TIMEOUT) return problems + "the program ended";
    if (!IsWindow(frame) || !IsWindowVisible(frame)) problems += "the frame is gone; ";
    if (!IsWindow(modal) || !IsWindowVisible(modal)) problems += "the modal window is gone; ";
    // Seen in the Z order: which window holds the focus depends on the display server too.
    else if (!WaitFor([&] { return ForegroundHolder::IsAbove(modal, holder.Handle()); }, 5000))
        problems += "the modal window was not brought to the front; ";
    return problems;
}

// Writes the two headers and then the rows, bottom row first, as a positive biHeight means. The
// bitmap must not be selected into a device context when GetDIBits reads it.
static bool WriteBmp(const std::string& path, HDC dc, HBITMAP bmp, int w, int h) {
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = w;
    bih.biHeight = h;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes (15 + 3) &
    // ~3 = 16.
    const DWORD stride = (w * 3 + 3) & ~3u;
    std::vector<BYTE> bits(stride * h);
    // The header alone can pass for a BITMAPINFO, because a 24-bit image has no colour table to be
    // filled in.
    if (!GetDIBits(dc, bmp, 0, h, bits.data(), reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS))
        return false;
    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42;
    // The pixels start at 14 + 40 = 54; an image of 5 by 2 then has 32 bytes of rows and makes a
    // file of 86.
    bfh.bfOffBits = sizeof(bfh) + sizeof(bih);
    bfh.bfSize = bfh.bfOffBits + static_cast<DWORD>(bits.size());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(&bfh, sizeof(bfh), 1, f) == 1 &&
              std::fwrite(&bih, sizeof(bih), 1, f) == 1 &&
              std::fwrite(bits.data(), bits.size(), 1, f) == 1;
    std::fclose(f);
    return ok;
}

// Copies what the screen shows, including anything that lies over the window. Without a window it
// takes the primary screen.
bool SaveScreenBmp(const std::string& path, HWND window) {
    RECT r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (window) GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    // Takes the bitmap out of the memory context before WriteBmp, as GetDIBits requires.
    SelectObject(mem, old);
    bool ok = WriteBmp(path, mem, bmp, w, h);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return ok;
}

// A 32-bit top-down DIB selected into a memory DC, read back as COLORREFs.
class PixelBuffer {
public:
    PixelBuffer(HDC like, int width, int height) : width_(width), height_(height) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = width;
        // A negative height puts the top row first in memory. With 32 bits a pixel the rows need
        // no padding, so pixel (x, y) is at index y * width + x.
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(like);
        // On failure bits_ stays null, and Read then returns an empty vector.
        dib_ = CreateDIBSection(like, &bi, DIB_RGB_COLORS, &bits_, nullptr, 0);
        old_ = dib_ ? SelectObject(dc_, dib_) : nullptr;
    }
    // The old bitmap goes back in first, because a bitmap cannot be deleted while a device context
    // holds it.
    ~PixelBuffer() {
        if (old_) SelectObject(dc_, old_);
        if (dib_) DeleteObject(dib_);
        if (dc_) DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    std::vector<COLORREF> Read() const {
        std::vector<COLORREF> out;
        if (!bits_) return out;
        // GDI may still be holding drawing calls in its batch; they must reach the bitmap before
        // its memory is read directly.
        GdiFlush();
        out.resize(static_cast<size_t>(width_) * height_);
        const DWORD* px = static_cast<const DWORD*>(bits_);
        for (size_t i = 0; i < out.size(); ++i) {
            const DWORD v = px[i];  // 0x00RRGGBB in a DIB
            // Swaps red and blue, since a COLORREF keeps red in its low byte: 0x00FF8000 in the
            // DIB becomes 0x000080FF.
            out[i] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
        }
        return out;
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

// An empty or negative size gives an empty vector. The origin x, y is in the coordinates of
// source.
std::vector<COLORREF> CopyPixels(HDC source, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    PixelBuffer buffer(source, width, height);
    BitBlt(buffer.dc(), 0, 0, width, height, source, x, y, SRCCOPY);
    return buffer.Read();
}

// The size is reported even when it is empty and no pixels follow.
std::vector<COLORREF> CaptureWindow(HWND window, int* width, int* height) {
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    *width = w;
    *height = h;
    if (w <= 0 || h <= 0) return {};
    HDC screen = GetDC(nullptr);
    std::vector<COLORREF> out;
    {
        // Lives in a block of its own, so its memory context and bitmap are gone before the
        // screen's context is released.
        PixelBuffer buffer(screen, w, h);
        // PrintWindow paints through WM_PRINT, so the result does not depend on what covers the window.
        PrintWindow(window, buffer.dc(), 0);
        out = buffer.Read();
    }
    ReleaseDC(nullptr, screen);
    return out;
}

std::string ReadTextFile(const std::string& path) {
    // Binary mode keeps line ends as they are in the file, so CR LF stays two characters.
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string UrlLog() {
    const char* path = std::getenv("BV_URL_LOG_W");
    return path ? ReadTextFile(path) : std::string();
}

bool PutTextOnClipboard(HWND owner) {
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    // Six bytes: the five letters and the null that CF_TEXT needs.
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 6);
    bool ok = false;
    if (text) {
        std::memcpy(GlobalLock(text), "hello", 6);
        GlobalUnlock(text);
        ok = SetClipboardData(CF_TEXT, text) != nullptr;
        // After a successful SetClipboardData the memory belongs to the system and must not be
        // freed here; only a refused block is still ours.
        if (!ok) GlobalFree(text);
    }
    CloseClipboard();
    return ok;
}

// Also true for Unicode text, which Windows converts to CF_TEXT on request.
bool ClipboardHasText() { return IsClipboardFormatAvailable(CF_TEXT) != FALSE; }

}  // namespace bvtest
