// Closing: the two questions (unapplied changes, the restart), saving the program's
// values when the window goes, and the restart once the modules are freed.
#include "MainFrame.h"

#include <framework/RegistryHelpers.h>
#include "WindowPlacementStore.h"
#include "resource.h"

namespace {

// The exit questions: Yes, No or Cancel.
int AskYesNoCancel(HWND owner, UINT textId) {
    char text[512] = "";
    ::LoadStringA(AfxGetResourceHandle(), textId, text, sizeof(text));
    return ::MessageBoxA(owner, text, "Brisvane", MB_YESNOCANCEL | MB_ICONINFORMATION);
}

// Asks every page in page order; the first that has unapplied changes, or the count.
size_t FirstChangedPage(const std::vector<CTaskDialogTmpl*>& pages) {
    size_t first = pages.size();
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]->IsChanged() && first == pages.size()) first = i;
    return first;
}

void WriteFlag(const char* name, DWORD value) {
    RegWriteValue(HKEY_CURRENT_USER, kBrisvaneRegRoot, name, &value, REG_BINARY, sizeof(value),
                  TRUE);
}

}  // namespace

void CMainFrame::OnClose() {
    // While a modal window runs (a page's box or dialog, the tip of the day, one of the
    // questions below) the code that opened it is on the stack: the frame and the
    // modules must outlive it, so the close is dropped and that window shown.
    if (InModalState()) {
        BringModalWindowToFront();
        return;
    }
    // Nor may a close run inside another, between the questions.
    if (m_bClosing) return;
    const size_t count = m_pages.size();
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    ::GetVersionExA(&version);

    m_bClosing = true;
    const size_t firstChanged = FirstChangedPage(m_pages);
    if (firstChanged < count) {
        const int answer = AskYesNoCancel(m_hWnd, IDS_UNAPPLIED_CHANGES);
        if (answer == IDYES) {
            for (size_t i = 0; i < count; ++i)
                if (m_pages[i]->IsChanged()) m_pages[i]->ApplyChanges();
        }
        // Cancel, or an apply that failed (the page said why and kept its changes): the
        // frame stays, showing the first page still changed.
        const size_t stay = answer == IDCANCEL ? firstChanged
                            : answer == IDYES  ? FirstChangedPage(m_pages)
                                               : count;
        if (stay < count) {
            m_bClosing = false;
            ShowPage(0, static_cast<LPARAM>(stay));
            return;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (!m_pages[i]->IsRebootNeeded()) continue;
        const int answer = AskYesNoCancel(m_hWnd, IDS_REBOOT_NEEDED);
        if (answer == IDCANCEL) {
            m_bClosing = false;
            return;
        }
        if (answer == IDYES) {
            m_bRestartAfterClose = true;
            m_dwPlatformId = version.dwPlatformId;
        }
        break;
    }
    if (m_bMinimizeToTray) m_trayIcon.Delete();
    CFrameWnd::OnClose();  // the frame is gone now
}

void CMainFrame::OnDestroy() {
    SaveSettings();
    CFrameWnd::OnDestroy();
}

void CMainFrame::SaveSettings() {
    WriteFlag("ShowTipsAtStartup", IsMenuItemChecked(ID_SETTINGS_SHOWTIPS) ? 1 : 0);
    WriteFlag("MinimizeToTray", static_cast<DWORD>(m_bMinimizeToTray));
    WindowPlacementStore store;
    store.Init(kBrisvaneRegRoot, HKEY_CURRENT_USER);
    store.Save(m_hWnd, "WndPos", FALSE, TRUE);
}

// Runs from the destructor, after the values were saved and the modules freed.
void CMainFrame::RestartWindows() {
    if (m_dwPlatformId == VER_PLATFORM_WIN32_NT) {
        HANDLE token = nullptr;
        if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY,
                               &token)) {
            const CHandle owned(token);
            TOKEN_PRIVILEGES tp = {};
            tp.PrivilegeCount = 1;
            tp.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
            if (::LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &tp.Privileges[0].Luid))
                ::AdjustTokenPrivileges(owned, FALSE, &tp, 0, nullptr, nullptr);
        }
        // Hung programs may be ended; programs that answer keep the chance to save.
        ::ExitWindowsEx(EWX_REBOOT | EWX_FORCEIFHUNG, 0);
    } else {
        ::ExitWindowsEx(EWX_REBOOT, 0);
    }
}
