// The main window: a fixed-size frame with a toolbar, a status bar and a view that holds
// the task pane on the left and the current task page beside it. The pages come from the
// module libraries in the "modules" folder, loaded while the frame is created and freed
// when the frame object is destroyed.
//
// The frame's jobs live in files of their own: MainFrame.cpp (creation, pages, fitting),
// MainFrameModules.cpp (module hosting), MainFrameTray.cpp (tray icon mode),
// MainFrameMenus.cpp (the owner-drawn menus), MainFrameCommands.cpp (commands and tips)
// and MainFrameClose.cpp (closing, saving, the restart).
#pragma once
#include <appfw/appfw.h>

#include <vector>

#include "ChildWnd.h"
#include "FrameMode.h"
#include "TrayIcon.h"
#include <common/BrisvaneNames.h>
#include <framework/TaskDialogTmpl.h>
#include <framework/TaskModuleLibrary.h>
#include "controls/VEK_Menu.h"
#include "controls/VEK_TaskWindow.h"
#include "controls/VEK_TaskWindowManager.h"
#include "controls/VEK_TipOfTheDayDlg.h"

// Caption, system menu and minimise box: the frame can be neither resized nor maximised.
constexpr DWORD kMainFrameStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | FWS_ADDTOTITLE;
static_assert(kMainFrameStyle == 0x00CA8000, "the frame's window style");
constexpr int kTaskPaneWidth = 180;
constexpr UINT kTrayIconId = 1;

class CMainFrame : public CFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Before the window exists: load the modules for the uninstall run.
    void SetUninstallMode();
    HMENU GetMainMenuHandle() const;

    afx_msg LRESULT ShowPage(WPARAM wParam, LPARAM lParam);
    // Sizes the frame to a page (-1: the current one); without a page the size stays.
    void FitToPage(int index);
    void SaveSettings();
    void NotifyUninstall();
    // After the frame is gone: waits, at most timeoutMs, for the workers that still held
    // modules when the frame freed them to end.
    static void WaitForWorkersOfFreedModules(DWORD timeoutMs);
    // Answers the tip dialog: *out gets a malloc'ed tip of the next page that offers
    // tips, or null.
    void GetNextTip(char** out);
    // The tip dialog that runs over the frame now (null: none); only its own requests
    // are answered.
    void SetTipDialog(const VEK_TipOfTheDayDlg* dialog) { m_pTipDialog = dialog; }

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnUpdateCommandRange(CCmdUI* pCmdUI);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnModuleNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTrayIcon(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    DECLARE_MESSAGE_MAP()

private:
    // OnCreate's steps.
    bool CreateView();
    bool CreateToolBar();
    bool CreateStatusBar();
    void SetUpToolBarImages();
    void CreateTaskPane();
    void SetUpGroupLook();

    // Hides the current page and shows this one.
    void SwitchToPage(CTaskDialogTmpl* page);

    // Module hosting (MainFrameModules.cpp).
    void LoadModules();
    void LoadModule(const char* path);
    void AddModulePage(VEK_TaskWindow* group, CTaskDialogTmpl* page);
    void UnloadModules();

    // Tray icon mode (MainFrameTray.cpp).
    void LoadTraySetting();
    void ToggleMinimizeToTray();
    void ApplyTrayMode(UINT sizeType);
    void RestoreFromTray();

    // The owner-drawn menus (MainFrameMenus.cpp).
    void SetUpMenus();
    HMENU TrayPopup() const;
    bool IsMenuItemChecked(UINT id) const;
    void SetMenuCheck(UINT id, bool checked);

    // Commands (MainFrameCommands.cpp).
    void ShowNextChanged();
    void ApplyAll();
    void UndoAll();
    void ToggleShowTips();
    bool IsOwnTipRequest(LPARAM lParam) const;

    // Closing (MainFrameClose.cpp).
    void RestartWindows();

    CIconHandle m_hIcon;  // the window class's and the tray icon's; outlives the window
    VEK_Menu m_trayMenu;  // resource 180; its first pop-up opens from the tray icon
    VEK_Menu m_menuBar;   // attached to the frame's own menu, which dies with the window
    FrameMode m_mode;
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    CImageList m_imlToolBarHot;
    CImageList m_imlToolBar;
    CChildWnd m_wndView;
    VEK_TaskWindowManager m_taskPane;
    VEK_TaskWindowManagerGradientSkin m_paneSkin;
    VEK_TaskWindowDefaultSkin m_groupSkin;
    CTaskDialogTmpl* m_pCurrentPage;
    std::vector<CTaskDialogTmpl*> m_pages;
    std::vector<TaskModuleLibrary> m_modules;  // in load order, each unloaded in turn
    BOOL m_bMinimizeToTray;
    TrayIcon m_trayIcon;

    // A close is under way (its questions are open): further closes are ignored.
    bool m_bClosing;
    // The restart chosen at close, made once the values are saved and the modules freed.
    bool m_bRestartAfterClose;
    DWORD m_dwPlatformId;
    const VEK_TipOfTheDayDlg* m_pTipDialog = nullptr;
    bool m_bAnsweringTip = false;
};
