// A module built exactly as the shipping ones are: its own application object,
// global pages derived from CTaskDialogTmpl, resources in the module.
#include <cstdlib>
#include <cstring>

#include <framework/TaskModule.h>
#include "testmodule_ids.h"

namespace {

class CTestModuleApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CWinApp::InitInstance();
        return TRUE;
    }
};

CTestModuleApp theApp;

const TaskStateControl kStateControls[] = {
    {TaskStateItemKind::Check, IDC_CHECK},
    {TaskStateItemKind::Number, IDC_NUMBER},
    {TaskStateItemKind::ComboIndex, IDC_COMBO},
};

class CTipsPage : public CTaskDialogTmpl {
public:
    CTipsPage() : CTaskDialogTmpl(IDD_TIPS_PAGE, nullptr) {
        SetTaskId("TestMod.Tips");
        SetTipRange(IDS_FIRST_TIP, TEST_LAST_TIP_INDEX);
    }

    void GetTaskInfo(TASKINFO* info) override { FillTaskInfo(info, IDB_TIPS_TASK, IDS_TIPS_CAPTION); }

    bool SaveState(void** record, int* size) override {
        const TASKSTATE state = BuildTaskState(m_hWnd, m_szTaskId, kStateControls, 3);
        const size_t bytes = TaskStateBytes(3);
        void* copy = std::malloc(bytes);
        if (!copy) return false;
        std::memcpy(copy, &state, bytes);
        *record = copy;
        *size = static_cast<int>(bytes);
        return true;
    }

    bool LoadState(const void* record, int size) override {
        const char* names[] = {m_szTaskId};
        return size >= 0 && ApplyTaskState(m_hWnd, record, static_cast<size_t>(size), names, 1);
    }

    void ApplyChanges() override { ClearChanged(IDC_APPLY); }

protected:
    BOOL OnInitDialog() override {
        CTaskDialogTmpl::OnInitDialog();
        for (const char* item : {"zero", "one", "two", "three"})
            ::SendDlgItemMessageA(m_hWnd, IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return TRUE;
    }
    afx_msg void OnNumberChange() { SetChanged(IDC_APPLY); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTipsPage, CTaskDialogTmpl)
    ON_EN_CHANGE(IDC_NUMBER, &CTipsPage::OnNumberChange)
END_MESSAGE_MAP()

class CPlainPage : public CTaskDialogTmpl {
public:
    CPlainPage() : CTaskDialogTmpl(IDD_PLAIN_PAGE, nullptr) { SetTaskId("TestMod.Plain"); }
    void GetTaskInfo(TASKINFO* info) override {
        info->bitmap = nullptr;
        LoadStringA(m_hModuleInstance, IDS_PLAIN_CAPTION, info->caption, sizeof(info->caption));
    }
};

CTipsPage s_tips;
CPlainPage s_plain;

const TaskModulePage kPages[] = {
    {&s_tips, IDD_TIPS_PAGE},
    {&s_plain, IDD_PLAIN_PAGE},
};

}  // namespace

BV_TASK_MODULE(kPages, IDS_GROUP_CAPTION)

// Records from SaveState are freed by the module that allocated them.
extern "C" __declspec(dllexport) void TestFreeState(void* record) { std::free(record); }
