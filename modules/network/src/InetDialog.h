// The Internet connection page: TCP/IP settings of both Windows families, the MTU
// finder and the connection presets. One class, its parts in InetDialog.cpp,
// InetMtuFinder.cpp and InetPresets.cpp.
#pragma once
#include <framework/RegBindingTable.h>
#include <framework/TaskDialogTmpl.h>
#include <framework/WorkerResult.h>

#include <controls/VEK_Label2.h>

class CInetDialog : public CTaskDialogTmpl {
    DECLARE_DYNAMIC(CInetDialog)

public:
    CInetDialog();
    ~CInetDialog() override;

    void GetTaskInfo(TASKINFO* info) override;
    bool SaveState(void** record, int* size) override;
    bool LoadState(const void* record, int size) override;
    void ApplyChanges() override;
    void UndoChanges() override;
    void ShowHelp(HELPINFO* info) override;

    // Worker messages to the page window.
    static constexpr UINT WM_MTU_PROGRESS = WM_PAGE_WORKER_FIRST;  // wParam: MtuProgressKind
    static constexpr UINT WM_MTU_DONE = WM_PAGE_WORKER_FIRST + 1;  // lParam: MtuSearchOutcome*

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnApply();
    afx_msg void OnReset();
    afx_msg void OnSettingChanged();
    afx_msg void OnFindMtu();
    afx_msg LRESULT OnMtuProgress(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMtuDone(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSavePreset();
    afx_msg void OnLoadPreset();
    afx_msg void OnDeletePreset();
    DECLARE_MESSAGE_MAP()

private:
    void SetupBindings();
    void MarkChanged();

    // Presets.
    void InitPresets();
    void FillPresetList(const char* select);
    BOOL SavePreset(const char* name);
    std::string SelectedPreset() const;
    bool PresetPath(const std::string& name, std::string* path) const;
    // The preset file a save under `name` would replace, named as the folder spells it;
    // empty when there is none.
    std::string ExistingPreset(const std::string& name) const;
    int PresetMessage(UINT id, UINT style, const std::string& name = std::string());

    DWORD m_dwPlatformId;
    VEK_Label2 m_restartNote;
    BYTE m_bNotLoadingPreset;
    BOOL m_bSmartSearch;
    RegBindingTable m_bindings;
    char m_szPresetFolder[MAX_PATH];
    // The presets folder did not fit m_szPresetFolder: no preset commands.
    bool m_bPresetFolderValid;
};
