// The task pane: a window with a painted background that stacks its groups
// from top to bottom and owns them.
#pragma once
#include <appfw/appfw.h>
#include <vector>

// A group as the pane sees it.
class VEK_TaskWindowTemplate {
public:
    virtual ~VEK_TaskWindowTemplate() = default;
    virtual HWND GetHwnd() = 0;
};

// The look of the pane.
class VEK_TaskWindowManagerSkinTemplate {
public:
    virtual ~VEK_TaskWindowManagerSkinTemplate() = default;
    virtual HCURSOR GetCursor() = 0;
    virtual HBRUSH GetBackgroundBrush() = 0;  // class brush of the pane, or null
    virtual void DrawBackground(HDC dc, const RECT* rect) = 0;
};

// A vertical gradient from a top colour to a bottom colour.
class VEK_TaskWindowManagerGradientSkin : public VEK_TaskWindowManagerSkinTemplate {
public:
    VEK_TaskWindowManagerGradientSkin();
    HCURSOR GetCursor() override;
    HBRUSH GetBackgroundBrush() override;
    void DrawBackground(HDC dc, const RECT* rect) override;
    // Call before the pane first paints.
    virtual void SetColors(BYTE r1, BYTE g1, BYTE b1, BYTE r2, BYTE g2, BYTE b2);

private:
    HCURSOR m_cursor;  // the shared system arrow, never destroyed
    TRIVERTEX m_vertex[2];
};

class VEK_TaskWindowManager : public CWnd {
    DECLARE_DYNAMIC(VEK_TaskWindowManager)
public:
    VEK_TaskWindowManager();
    // Deletes the groups, then the window.
    ~VEK_TaskWindowManager() override;

    // The skin is not owned and must outlive the window. rect is in the parent's
    // client coordinates.
    virtual BOOL Create(VEK_TaskWindowManagerSkinTemplate* skin, const RECT* rect, CWnd* parent,
                        UINT id);
    // Called by a group at the end of its own creation; the pane takes ownership.
    virtual BOOL AddTaskWindow(VEK_TaskWindowTemplate* group);
    // Stacks all groups again, e.g. after one was collapsed or expanded.
    void Relayout();

protected:
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<VEK_TaskWindowTemplate*> m_groups;
    VEK_TaskWindowManagerSkinTemplate* m_skin;
};
