// Frame windows, control bars and command-UI updates.
//
// A frame lays out its control bars (toolbar, status bar) along its edges and gives
// the rest of its client area to the child with id AFX_IDW_PANE_FIRST. Commands reach
// the frame's map, then the application's (OnCmdMsg). At idle time the bars ask the
// frame, through CN_UPDATE_COMMAND_UI entries, whether each button or pane is enabled,
// checked or has a text (CCmdUI); menus are asked the same when a popup opens.
// A frame created on the heap deletes itself once its window is gone.
#pragma once
#include <appfw/wnd.h>

class CFrameWnd;

// Frame-internal messages.
#define WM_SIZEPARENT 0x0361        // lParam AFX_SIZEPARENTPARAMS*: a bar takes its edge
#define WM_SETMESSAGESTRING 0x0362  // wParam string id, or 0 and lParam the text
// WM_IDLEUPDATECMDUI (0x0363) comes from msgmap.h.

// Frame styles (low word of the frame's style).
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

// Control bar styles. The CBRS_ bits of a bar's creation style are kept by the bar
// object (GetBarStyle), never in its window style, whose low word belongs to the control.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

#define AFX_IDW_CONTROLBAR_LAST 0xE8FF

struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;       // deferred positions of this layout (null: move at once)
    RECT rect;       // what is left of the parent's client area; each bar takes its edge
    SIZE sizeTotal;  // the bars' total extent
    BOOL bStretch;   // bars span the whole edge
};

// One menu item, toolbar button or status pane as its command's update handler sees it.
class CCmdUI {
public:
    CCmdUI() {}
    virtual ~CCmdUI() {}

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    HMENU m_hMenu = nullptr;   // the popup holding the item, for menu items
    CWnd* m_pOther = nullptr;  // the bar, for buttons and panes
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    // Lets the command go on to the next target although this one handled it.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's update handler; without one (and with bDisableIfNoHndler) the item is
    // enabled exactly when a command handler exists. TRUE when a handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() {}

    DWORD GetBarStyle() const { return m_dwStyle; }
    virtual void SetBarStyle(DWORD dwStyle);
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBorders(LPCRECT lpRect) {
        SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // The frame this bar belongs to (its parent), or null.
    CFrameWnd* GetParentFrame() const;

    // The bar's extent along its edge (bHorz: a top or bottom bar).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) = 0;
    // Idle-time update of the bar's items through pTarget's update handlers.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

protected:
    // Splits a creation style into the bar style kept here and the window style.
    DWORD TakeBarStyle(DWORD dwStyle);

    DWORD m_dwStyle = 0;
    int m_cxLeftBorder = 0;
    int m_cxRightBorder = 0;
    int m_cyTopBorder = 0;
    int m_cyBottomBorder = 0;

    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Left and top CW_USEDEFAULT: Windows chooses place and size.
    static const CRect rectDefault;

    // Title (the string's text up to a line feed), menu and icon from nIDResource of the
    // resource handle; the window is created hidden unless dwDefaultStyle has WS_VISIBLE.
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                        DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

    // Places the bars along the edges and the pane (AFX_IDW_PANE_FIRST) in the rest.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver);

    // The status bar's first pane.
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    // The prompt of a command: its string up to a line feed ("" when there is none).
    virtual void GetMessageString(UINT nID, LPSTR lpszText, int nMax) const;
    CWnd* GetMessageBar() const;

    LPCSTR GetTitle() const { return m_szTitle; }
    void SetTitle(LPCSTR lpszTitle);

    BOOL m_bAutoMenuEnable = TRUE;  // menu items without any handler are disabled
    UINT m_nIDHelp = 0;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

    // A modal window runs over the frame now (a message box, a common dialog, a
    // dialog box): it disabled the frame, its owner, until it ends. Whatever would end
    // the frame must wait for it: the code that opened it is still on the stack.
    BOOL InModalState() const;
    // Shows the user the modal window that holds the frame (the frame restored first
    // when it is minimised).
    void BringModalWindowToFront();

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;

    // In the modal state a close, and the end of the session, are refused: the modal
    // window comes to the front instead.
    afx_msg void OnClose();
    afx_msg BOOL OnQueryEndSession();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnInitMenuPopup(HMENU hPopup, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hMenu);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFrameIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    afx_msg void OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHotItemChange(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    UINT m_nIDTracking;     // the prompt wanted now (AFX_IDS_IDLEMESSAGE when idle)
    UINT m_nIDLastMessage;  // the prompt shown

private:
    char m_szTitle[256] = {};
};
