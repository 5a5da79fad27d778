// The page's side of the MTU finder: the worker thread that resolves the host and runs
// the search, and the window-thread handlers that show its progress and result.
#include "HostLookup.h"
#include "InetDialog.h"

#include <commctrl.h>

#include <memory>
#include <string>

#include <framework/IcmpPing.h>

#include "MtuSearch.h"
#include "resource.h"

namespace {

const unsigned kEchoesPerProbe = 5;
const DWORD kEchoTimeoutMs = 5000;

// What the worker is given: nothing of the page object, which it never touches.
struct MtuJob {
    HWND page;
    std::string hostText;
    bool smartSearch;
};

struct MtuSearchOutcome {
    bool found;
    int bestPayload;
};

UINT MtuSearchThread(LPVOID param) {
    std::unique_ptr<MtuJob> job(static_cast<MtuJob*>(param));
    const HWND page = job->page;
    auto outcome = std::make_unique<MtuSearchOutcome>(MtuSearchOutcome{false, 0});
    IPAddr address = 0;
    if (ResolveHost(HostNameOf(job->hostText), &address)) {
        const MtuSearchResult r = RunMtuSearch(
            job->smartSearch,
            [&](int size) {
                return IcmpPing(address, size, nullptr, kEchoesPerProbe, kEchoTimeoutMs);
            },
            [&](MtuProgressKind kind, int lo, int hi) {
                PostMessageA(page, CInetDialog::WM_MTU_PROGRESS, static_cast<WPARAM>(kind),
                             MAKELPARAM(lo, hi));
            },
            [&] { return IsWindow(page) != FALSE; });
        if (r.abandoned) return 0;
        outcome->found = r.found;
        outcome->bestPayload = r.bestPayload;
    }
    // Fails, and frees the outcome, when the page is gone.
    PostWorkerResult(page, CInetDialog::WM_MTU_DONE, std::move(outcome));
    return 0;
}

}  // namespace

void CInetDialog::OnFindMtu() {
    // One search at a time: Find stays disabled until it ends.
    if (!::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_INET_FIND))) return;
    m_bSmartSearch = IsDlgButtonChecked(IDC_INET_SMARTSEARCH) == BST_CHECKED;
    char host[255] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_INET_ISP_HOST, host, sizeof(host));
    auto job = std::make_unique<MtuJob>(MtuJob{m_hWnd, host, m_bSmartSearch != 0});
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INET_FIND), FALSE);
    if (AfxBeginThread(MtuSearchThread, job.get())) {
        job.release();
    } else {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INET_FIND), TRUE);
    }
}

LRESULT CInetDialog::OnMtuProgress(WPARAM wParam, LPARAM lParam) {
    const HWND bar = ::GetDlgItem(m_hWnd, IDC_INET_PROGRESS);
    if (static_cast<MtuProgressKind>(wParam) == MtuProgressKind::Range) {
        ::SendMessageA(bar, PBM_SETRANGE32, LOWORD(lParam), HIWORD(lParam));
        ::SendMessageA(bar, PBM_SETSTEP, 1, 0);
        ::SendMessageA(bar, PBM_SETPOS, 0, 0);
    } else {
        ::SendMessageA(bar, PBM_STEPIT, 0, 0);
    }
    return 0;
}

LRESULT CInetDialog::OnMtuDone(WPARAM, LPARAM lParam) {
    const std::unique_ptr<MtuSearchOutcome> outcome = TakeWorkerResult<MtuSearchOutcome>(lParam);
    ::SendDlgItemMessageA(m_hWnd, IDC_INET_PROGRESS, PBM_SETPOS, 0, 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INET_FIND), TRUE);
    if (!outcome->found) {
        const std::string text = LoadModuleString(IDS_INET_MTU_ERROR);
        const std::string caption = LoadModuleString(IDS_INET_ERROR_CAPTION);
        ::MessageBoxA(m_hWnd, text.c_str(), caption.c_str(), MB_ICONERROR);
        return 0;
    }
    CheckDlgButton(IDC_INET_MTU_ON, BST_CHECKED);
    ::SetDlgItemInt(m_hWnd, IDC_INET_MTU, static_cast<UINT>(outcome->bestPayload) + kMtuHeaderBytes,
                    FALSE);
    MarkChanged();
    return 0;
}
