// A toolbar as a control bar: the common-controls toolbar, laid out by its frame.
// Buttons and their images come from a toolbar resource (RT_TOOLBAR) and the bitmap
// of the same id; the frame answers its tool tips and, with CBRS_FLYBY, shows each
// button's prompt in the status bar while the pointer rests on it.
#pragma once
#include <appfw/framewnd.h>

#include <vector>

// Button styles as GetButtonStyle/SetButtonStyle see them.
#define TBBS_BUTTON 0x00000000L
#define TBBS_SEPARATOR 0x00000001L
#define TBBS_CHECKBOX 0x00000002L
#define TBBS_CHECKED 0x00010000L
#define TBBS_PRESSED 0x00020000L
#define TBBS_DISABLED 0x00040000L
#define TBBS_INDETERMINATE 0x00080000L

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    // dwCtrlStyle: TBSTYLE_ bits of the control; dwStyle: window and CBRS_ bits.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);

    // Buttons, sizes and images from the toolbar resource and bitmap nIDResource.
    BOOL LoadToolBar(UINT nIDResource);
    BOOL LoadToolBar(LPCSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCSTR lpszResourceName);
    // Command ids in order; ID_SEPARATOR (0) makes a separator. Images are numbered
    // in the order of the buttons.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);

    int GetCount() const;
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);

    void SetBarStyle(DWORD dwStyle) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

private:
    BOOL LoadToolBarFrom(HINSTANCE hInst, LPCSTR lpszResourceName);
    BOOL AddBitmapHandle(HBITMAP hBitmap);

    SIZE m_sizeButton = {23, 22};
    SIZE m_sizeImage = {16, 15};
    HBITMAP m_hBitmap = nullptr;  // the images given to the control; ours to delete
};
