// The frame's commands, dispatched by their whole wParam; the tips it hands the tip
// dialog; the notices it relays to the pages.
#include "MainFrame.h"

#include <shellapi.h>

#include <cstdlib>
#include <cstring>

#include <framework/HtmlHelp.h>
#include <framework/RegistryHelpers.h>
#include "resource.h"

namespace {

const char kHelpStartTopic[] = "bvxhelp.chm::/Using Brisvane/howtostart.html";
const char kHomepageUrl[] = "http://www.halvorn.example/brisvane/";
const char kSupportDeskUrl[] = "http://support.halvorn.example/";

void OpenWebPage(const char* url) { ::ShellExecuteA(nullptr, "open", url, "", "", SW_SHOW); }

}  // namespace

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The whole wParam: an id with a notification code in the high word is not ours.
    switch (wParam) {
    case ID_TRAYMENU_SHOWBVX:
        RestoreFromTray();
        return TRUE;
    case ID_TRAYMENU_EXITBVX:
        OnClose();  // may destroy the frame: nothing touches it afterwards
        return TRUE;
    case ID_TASKS_SHOWNEXTCHANGED:
        ShowNextChanged();
        return TRUE;
    case ID_TASKS_APPLYALL:
        ApplyAll();
        return TRUE;
    case ID_TASKS_UNDOALL:
        UndoAll();
        return TRUE;
    case ID_SETTINGS_SHOWTIPS:
        ToggleShowTips();
        return TRUE;
    case ID_SETTINGS_MINIMIZETOTRAY:
        ToggleMinimizeToTray();
        return TRUE;
    case ID_GET_NEXT_TIP:
        // The answer is written through lParam: only the frame's own tip dialog may ask.
        if (IsOwnTipRequest(lParam)) {
            m_bAnsweringTip = true;
            GetNextTip(reinterpret_cast<char**>(lParam));
            m_bAnsweringTip = false;
        }
        return TRUE;
    case ID_HELP_BRISVANEHELPINDEX:
        OpenHtmlHelp(m_hWnd, kHelpStartTopic, kHelpDisplayTopic, 0);
        return TRUE;
    case ID_HELP_SHOWCONTEXTHELP:
        if (m_pCurrentPage) m_pCurrentPage->ShowHelp(nullptr);
        return TRUE;
    case ID_HELP_HOMEPAGE:
        OpenWebPage(kHomepageUrl);
        return TRUE;
    case ID_HELP_FORUM:
        OpenWebPage(kSupportDeskUrl);
        return TRUE;
    default:
        return CFrameWnd::OnCommand(wParam, lParam);
    }
}

void CMainFrame::ShowNextChanged() {
    // Always from page 0, not after the current page; the frame is not refitted.
    for (CTaskDialogTmpl* page : m_pages) {
        if (!page->IsChanged()) continue;
        SwitchToPage(page);
        return;
    }
}

void CMainFrame::ApplyAll() {
    for (CTaskDialogTmpl* page : m_pages) page->ApplyChanges();
}

void CMainFrame::UndoAll() {
    for (CTaskDialogTmpl* page : m_pages) page->UndoChanges();
}

void CMainFrame::ToggleShowTips() {
    const UINT state = ::GetMenuState(GetMainMenuHandle(), ID_SETTINGS_SHOWTIPS, MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1)) return;
    SetMenuCheck(ID_SETTINGS_SHOWTIPS, !(state & MF_CHECKED));
}

bool CMainFrame::IsOwnTipRequest(LPARAM lParam) const {
    // The dialog asks by a direct call on this thread and names the address it waits on;
    // nothing else can arrive during that call except while the answer runs (a page that
    // pumps messages), and then it is refused. So a command from another thread or
    // process, posted or sent, at any time, is never answered. (Whether the thread is
    // inside a message sent from elsewhere cannot tell: the dialog's own request is, when
    // its "More tips" was sent to it from another thread.)
    return m_pTipDialog && lParam != 0 && !m_bAnsweringTip &&
           ::GetWindowThreadProcessId(m_pTipDialog->m_hWnd, nullptr) == ::GetCurrentThreadId() &&
           m_pTipDialog->GetPendingTipRequest() == reinterpret_cast<const void*>(lParam);
}

void CMainFrame::GetNextTip(char** out) {
    if (!out) return;
    *out = nullptr;
    const DWORD count = static_cast<DWORD>(m_pages.size());
    if (count == 0) return;

    DWORD i = 0;
    DWORD size = sizeof(i);
    if (RegReadValue(HKEY_CURRENT_USER, kBrisvaneRegRoot, "LastTipModule", &i, nullptr, &size) !=
            ERROR_SUCCESS ||
        size != sizeof(i) || i >= count)
        i = 0;
    const DWORD start = i;
    while (!(m_pages[i]->GetFlags() & TaskPageFlags::HasTips)) {
        if (++i == count) i = 0;
        if (i == start) return;
    }

    // The page's text lives on its module's heap: the dialog gets a copy on ours, and the
    // page frees its own.
    char* tip = nullptr;
    m_pages[i]->GetTip(&tip);
    if (tip) {
        const size_t length = std::strlen(tip) + 1;
        char* copy = static_cast<char*>(std::malloc(length));
        if (copy) std::memcpy(copy, tip, length);
        *out = copy;
        m_pages[i]->FreeTip(&tip);
    }

    DWORD next = i + 1 == count ? 0 : i + 1;
    RegWriteValue(HKEY_CURRENT_USER, kBrisvaneRegRoot, "LastTipModule", &next, REG_BINARY,
                  sizeof(next), TRUE);
}

LRESULT CMainFrame::OnModuleNotify(WPARAM wParam, LPARAM lParam) {
    for (CTaskDialogTmpl* page : m_pages)
        if (page->OnHostNotify(wParam, lParam)) return 1;
    return 0;
}

void CMainFrame::NotifyUninstall() {
    for (CTaskDialogTmpl* page : m_pages) page->OnUninstall();
}
