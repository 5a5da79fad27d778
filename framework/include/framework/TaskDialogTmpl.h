// The task page contract between the main program and its module libraries.
//
// The main program holds only CTaskDialogTmpl pointers and calls the 19 virtual
// operations below through the object's vtable across the library boundary, so
// their order, arguments and results are part of the module interface: every
// binary is compiled from this one declaration with the same compiler and flags.
#pragma once

#include <appfw/appfw.h>

#include <string>

#include <framework/TaskState.h>

// Page flag bits returned by GetFlags.
namespace TaskPageFlags {
enum : DWORD {
    HasTips = 0x1,        // the main program may ask the page for a tip of the day
    UninstallMode = 0x4,  // initialised in the uninstall run: start no background work
};
}

// What a page gives the task pane. The bitmap stays the page's.
struct TASKINFO {
    HBITMAP bitmap;
    char caption[128];
};

class CTaskDialogTmpl : public CDialog {
    DECLARE_DYNAMIC(CTaskDialogTmpl)

public:
    CTaskDialogTmpl(UINT dialogId, CWnd* parent);
    ~CTaskDialogTmpl() override;

    // The module interface, in slot order. Do not reorder, insert or remove.
    virtual BOOL CreatePage(UINT dialogId, CWnd* parent, const char* settingsRoot,
                            BOOL uninstallMode);                           // 1
    virtual void SetInstances(HINSTANCE module, HINSTANCE hostResources);  // 2
    virtual void GetTaskInfo(TASKINFO* info);                              // 3
    virtual DWORD GetFlags();                                              // 4
    virtual void Reserved1();                                              // 5
    virtual void Reserved2();                                              // 6
    virtual bool SaveState(void** record, int* size);                      // 7
    virtual bool LoadState(const void* record, int size);                  // 8
    virtual void ApplyChanges();                                           // 9
    virtual void UndoChanges();                                            // 10
    virtual bool IsChanged();                                              // 11
    virtual bool IsRebootNeeded();                                         // 12
    virtual void Reserved3();                                              // 13
    virtual void GetTip(char** text);                                      // 14
    virtual void FreeTip(char** text);                                     // 15
    virtual void ShowHelp(HELPINFO* info);                                 // 16
    virtual BOOL OnHostNotify(WPARAM wParam, LPARAM lParam);               // 17
    virtual void OnUninstall();                                            // 18
    virtual void Reserved4(void* reserved);                                // 19

    const char* GetTaskId() const { return m_szTaskId; }
    const char* GetRegKey() const { return m_szRegKey; }

protected:
    // Fits the header picture to the page (PageScale.h).
    BOOL OnInitDialog() override;
    // Enter and Esc never end or hide a page.
    void OnOK() override;
    void OnCancel() override;

    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // Frees the worker results still queued for the window (WorkerResult.h).
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    // Copies a task id into m_szTaskId, cut to fit.
    void SetTaskId(const char* taskId);

    // Helpers for page authors (non-virtual: the interface above stays as it is).
    //
    // From the derived constructor: the tips are strings firstTip + 0 to
    // firstTip + lastIndex; sets TaskPageFlags::HasTips.
    void SetTipRange(UINT firstTip, unsigned lastIndex);
    // The body of GetTaskInfo: the bitmap is loaded from the module once and kept in
    // m_hTaskBitmap, which owns it; the caption is cut to fit.
    void FillTaskInfo(TASKINFO* info, UINT bitmapId, UINT captionId);
    // The body of ShowHelp: the topic "<group>/<topic>.html" of the help file's
    // module pages.
    void ShowHelpTopic(const char* group, const char* topic);
    // Change tracking: m_bChanged set or cleared, the Apply button (0: none) enabled
    // or disabled with it.
    void SetChanged(int applyButtonId);
    void ClearChanged(int applyButtonId);
    // A string of the module's, or "" when it does not exist.
    std::string LoadModuleString(UINT id) const;

    char m_szTaskId[64];
    HINSTANCE m_hModuleInstance;
    HINSTANCE m_hHostResources;
    CGdiHandle<HBITMAP> m_hTaskBitmap;
    CGdiHandle<HBRUSH> m_hPageBrush;  // the page colour, the base's own
    BYTE m_bCustomBackground;
    DWORD m_dwFlags;
    char m_szRegKey[255];
    BYTE m_bChanged;
    BYTE m_bRebootNeeded;
    int m_nFirstTip;
    unsigned m_nLastTip;

private:
    CGdiHandle<HBITMAP> m_headerBitmap;  // the header picture fitted to the page, if it had to be
};

// The page background colour: red 230, green 230, blue 235.
constexpr COLORREF kTaskPageColour = 0x00EBE6E6;
