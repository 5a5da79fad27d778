// The frame's client view: parent of the task pane and of every task page.
#pragma once
#include <appfw/appfw.h>

class CChildWnd : public CWnd {
public:
    CChildWnd();
    ~CChildWnd() override;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CGdiHandle<HBRUSH> m_background;
};
