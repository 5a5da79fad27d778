#include "ChildWnd.h"

// An empty map names no handler of the class.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-local-typedefs"
BEGIN_MESSAGE_MAP(CChildWnd, CWnd)
END_MESSAGE_MAP()
#pragma GCC diagnostic pop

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
