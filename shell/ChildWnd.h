// The frame's client view: parent of the task pane and of every task page.
#pragma once
#include <appfw/appfw.h>

class CChildWnd : public CWnd {
public:
    CChildWnd();
    ~CChildWnd() override;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    DECLARE_MESSAGE_MAP()
};
