// Windows-side helpers shared by the test programs: bounded waits, registry,
// processes, paths and screenshots. Tests never sleep for a fixed time.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace bvtest {

// Dispatches every message waiting for this thread.
void PumpMessages();

// Pumps messages and polls pred every few milliseconds until it holds or
// timeoutMs passes; returns pred's last answer.
bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs = 5000);

// Deletes a key with everything below it; a missing key is no error.
void DeleteKeyTree(HKEY root, const char* subKey);
bool KeyExists(HKEY root, const char* subKey);
// Reads a value as raw bytes; false when it is missing.
bool ReadValue(HKEY root, const char* subKey, const char* name, std::vector<BYTE>* data,
               DWORD* type = nullptr);
bool WriteValue(HKEY root, const char* subKey, const char* name, DWORD type, const void* data,
                DWORD size);
bool WriteDword(HKEY root, const char* subKey, const char* name, DWORD value,
                DWORD type = REG_BINARY);

// While it lives, an existing key may only be read, by anyone: opening it to write a
// value or to make a subkey is refused (ERROR_ACCESS_DENIED). Its own access list comes
// back when it ends. Locked() is false when the key's access could not be changed.
class ReadOnlyKey {
public:
    ReadOnlyKey(HKEY root, const char* subKey);
    ~ReadOnlyKey();
    ReadOnlyKey(const ReadOnlyKey&) = delete;
    ReadOnlyKey& operator=(const ReadOnlyKey&) = delete;
    bool Locked() const { return locked_; }

private:
    HKEY root_;
    std::string subKey_;
    std::vector<BYTE> saved_;  // the key's own security descriptor (its access list)
    bool locked_ = false;
};

// Folder of the running test program, without a trailing backslash.
std::string TestBinDir();
// The staged install tree (build\stage), as the build left it.
std::string StageDir();
// The private copy of the staged tree inside the test's prefix (C:\Brisvane);
// empty unless the test was registered with BV_INSTALL_STAGE=1.
std::string InstallDir();
// Where screenshots go: the run's own folder, whose .bmp files the runner turns into
// .png files in build\screenshots.
std::string ShotDir();

// Starts commandLine exactly as given (no quoting added). Returns false on failure.
bool StartProcess(const std::string& commandLine, const char* currentDir, PROCESS_INFORMATION* pi);
// Waits up to timeoutMs for the process to end; returns its exit code, or
// STILL_ACTIVE when it is still running.
DWORD WaitExit(HANDLE process, DWORD timeoutMs);
// The same for a started process; once it has ended, both handles are closed and *pi
// emptied.
DWORD WaitExit(PROCESS_INFORMATION* pi, DWORD timeoutMs);
// Ends a process that is still running and closes both handles.
void EndProcess(PROCESS_INFORMATION* pi);

// The screen's DPI in this process (LOGPIXELSY).
int ScreenDpi();
// The DPI that RunSelfAtDpi started this process at; 0 in a run of its own.
int RequestedDpi();
// Runs the tests of this program that gtestFilter names again, in a process of its own at
// another DPI: LogPixels under HKCU\Control Panel\Desktop of the private prefix is set for
// the child (a process takes it up when it starts) and put back afterwards. Returns the
// child's exit code, or STILL_ACTIVE when it did not start or had to be ended.
DWORD RunSelfAtDpi(int dpi, const std::string& gtestFilter, DWORD timeoutMs = 60000);

// A window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window);

// A window's children, first to last in Z order.
std::vector<HWND> Children(HWND parent);
std::string ClassOf(HWND window);
// A window's text as GetWindowText gives it.
std::string TextOf(HWND window);
// A window's text asked of the window itself (WM_GETTEXT, bounded), so another process's
// controls answer with what they hold; "<no answer>" when the window does not answer.
std::string AskText(HWND window);

// The text of one cell of a list view of this process (column 0 is the item's label).
std::string ListItemText(HWND list, int row, int column);

// A visible dialog box (#32770) of this process with this title, found without sending it
// a message (its thread may be busy); nullptr when there is none.
HWND FindOwnDialog(const char* title);

// Pixels of one colour in a window's screen rectangle, as the screen shows it.
int CountScreenColour(HWND window, COLORREF colour);

// Deletes every library in the installed modules folder but the one named, so its module
// is the only one the main program loads.
void KeepOnlyModule(const std::string& installDir, const char* fileName);
// Starts the installed main program (its quoted path, no arguments) in currentDir and
// waits for its frame to show; nullptr when it did not start or show. pi receives the
// process as StartProcess gives it.
HWND StartMainProgram(const std::string& installDir, const char* currentDir,
                      PROCESS_INFORMATION* pi);

// Finds a top-level window by class and title (either may be NULL), waiting up to timeoutMs.
HWND WaitForWindow(const char* className, const char* title, DWORD timeoutMs = 5000);

// A visible dialog box (#32770) owned by owner, of any process, waiting up to timeoutMs;
// nullptr when none shows.
HWND WaitOwnedDialog(HWND owner, DWORD timeoutMs = 10000);

// A request to end the main program, made as its sender makes it: WM_CLOSE, the tray
// menu's "Exit Brisvane" (command 183), the framework's exit command (ID_APP_EXIT) and
// the end of the session (WM_QUERYENDSESSION).
struct CloseRequest {
    const char* name;
    UINT message;
    WPARAM wParam;
};
const std::vector<CloseRequest>& CloseRequests();

// Makes the request of the main program's frame while modal, a modal window of the
// program, is open, and checks that it was dropped: the program answered (refusing the
// end of the session), runs on with its frame and the modal window, and brought that
// window to the front (a window of this test had taken the foreground first). Returns
// what went wrong; empty when nothing did.
std::string DropCloseWhileModal(HANDLE process, HWND frame, HWND modal,
                                const CloseRequest& request);

// Copies a rectangle of a device context (a window's, or the screen's with
// GetDC(NULL)) into memory; pixels top-down as 0x00BBGGRR values.
std::vector<COLORREF> CopyPixels(HDC source, int x, int y, int width, int height);

// The whole text of a file; empty when it cannot be read.
std::string ReadTextFile(const std::string& path);
// What the prefix's stand-in browser and mailer were asked to open, a line each.
std::string UrlLog();

// Puts a short text on the clipboard, so a test can see whether it is emptied.
bool PutTextOnClipboard(HWND owner);
bool ClipboardHasText();

// Saves the whole screen, or one window's screen rectangle, as a 24-bit BMP.
bool SaveScreenBmp(const std::string& path, HWND window = nullptr);
// Renders a window (and its children) into a memory bitmap and returns its pixels,
// top-down, as 0x00BBGGRR values; width and height receive the size.
std::vector<COLORREF> CaptureWindow(HWND window, int* width, int* height);

}  // namespace bvtest
