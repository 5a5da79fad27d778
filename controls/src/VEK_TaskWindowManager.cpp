#include "controls/VEK_TaskWindowManager.h"

namespace {
constexpr int kEdge = 10;  // left of every group, above the first, between groups
}

// --- VEK_TaskWindowManagerGradientSkin ---

VEK_TaskWindowManagerGradientSkin::VEK_TaskWindowManagerGradientSkin()
    : m_cursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW))), m_vertex() {}

HCURSOR VEK_TaskWindowManagerGradientSkin::GetCursor() { return m_cursor; }

HBRUSH VEK_TaskWindowManagerGradientSkin::GetBackgroundBrush() { return nullptr; }

void VEK_TaskWindowManagerGradientSkin::SetColors(BYTE r1, BYTE g1, BYTE b1, BYTE r2, BYTE g2,
                                                  BYTE b2) {
    m_vertex[0].Red = static_cast<COLOR16>(r1 << 8);
    m_vertex[0].Green = static_cast<COLOR16>(g1 << 8);
    m_vertex[0].Blue = static_cast<COLOR16>(b1 << 8);
    m_vertex[1].Red = static_cast<COLOR16>(r2 << 8);
    m_vertex[1].Green = static_cast<COLOR16>(g2 << 8);
    m_vertex[1].Blue = static_cast<COLOR16>(b2 << 8);
}

void VEK_TaskWindowManagerGradientSkin::DrawBackground(HDC dc, const RECT* rect) {
    m_vertex[0].x = rect->left;
    m_vertex[0].y = rect->top;
    m_vertex[1].x = rect->right;
    m_vertex[1].y = rect->bottom;
    GRADIENT_RECT joined = {0, 1};
    GradientFill(dc, m_vertex, 2, &joined, 1, GRADIENT_FILL_RECT_V);
}

// --- VEK_TaskWindowManager ---

IMPLEMENT_DYNAMIC(VEK_TaskWindowManager, CWnd)

BEGIN_MESSAGE_MAP(VEK_TaskWindowManager, CWnd)
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

VEK_TaskWindowManager::VEK_TaskWindowManager() : m_skin(nullptr) {}

VEK_TaskWindowManager::~VEK_TaskWindowManager() {
    for (VEK_TaskWindowTemplate* group : m_groups) delete group;
    m_groups.clear();
    if (m_hWnd) DestroyWindow();
}

BOOL VEK_TaskWindowManager::Create(VEK_TaskWindowManagerSkinTemplate* skin, const RECT* rect,
                                   CWnd* parent, UINT id) {
    m_skin = skin;
    const char* cls = AfxRegisterWndClass(CS_DBLCLKS | CS_OWNDC, nullptr,
                                          skin ? skin->GetBackgroundBrush() : nullptr, nullptr);
    return CWnd::Create(cls, "", WS_CHILD | WS_VISIBLE, *rect, parent, id);
}

BOOL VEK_TaskWindowManager::AddTaskWindow(VEK_TaskWindowTemplate* group) {
    if (!group) return FALSE;
    HWND window = group->GetHwnd();
    RECT client;
    ::GetClientRect(window, &client);
    int y = 0;
    if (!m_groups.empty()) {
        RECT last, pane;
        ::GetWindowRect(m_groups.back()->GetHwnd(), &last);
        GetWindowRect(&pane);
        y = last.bottom - pane.top;
    }
    CRect pane;
    GetClientRect(&pane);
    ::SetWindowPos(window, nullptr, kEdge, y + kEdge, pane.Width() - 2 * kEdge, client.bottom,
                   SWP_NOZORDER);
    m_groups.push_back(group);
    return TRUE;
}

void VEK_TaskWindowManager::Relayout() {
    CRect pane;
    GetClientRect(&pane);
    int y = kEdge;
    for (VEK_TaskWindowTemplate* group : m_groups) {
        if (!group) continue;
        HWND window = group->GetHwnd();
        RECT client;
        ::GetClientRect(window, &client);
        ::SetWindowPos(window, nullptr, kEdge, y, pane.Width() - 2 * kEdge, client.bottom,
                       SWP_NOZORDER);
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // A new width makes the group lay itself out again, which may change its height.
        ::GetClientRect(window, &client);
        y += client.bottom + kEdge;
    }
}

BOOL VEK_TaskWindowManager::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    if (m_skin) m_skin->DrawBackground(dc->m_hDC, &client);
    return TRUE;
}

BOOL VEK_TaskWindowManager::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    (void)wnd;
    (void)hitTest;
    (void)message;
    ::SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    return TRUE;
}

void VEK_TaskWindowManager::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    Relayout();
}
