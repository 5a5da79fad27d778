#include "ChildWnd.h"

#include <framework/TaskDialogTmpl.h>

BEGIN_MESSAGE_MAP(CChildWnd, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CChildWnd::CChildWnd() {}

CChildWnd::~CChildWnd() {}

BOOL CChildWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!CWnd::PreCreateWindow(cs)) return FALSE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                       ::LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr);
    return TRUE;
}

BOOL CChildWnd::OnEraseBkgnd(CDC* pDC) {
    // What the current page does not cover (a smaller page after a larger one, no page at
    // all) shows the pages' own colour, not what was drawn there before.
    if (!m_background)
        m_background = CGdiHandle<HBRUSH>::Owned(::CreateSolidBrush(kTaskPageColour));
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(pDC->GetSafeHdc(), &client,
               m_background ? m_background.Get() : ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}
