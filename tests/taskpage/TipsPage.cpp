// A page as a module author writes one: its registry bindings as a table, its
// resources, and handlers that mark it changed, apply and undo. The helpers of
// CTaskDialogTmpl do the rest (task info, tips, help, the Apply button).
#include <cstdlib>
#include <cstring>

#include <framework/RegBindingTable.h>

#include "Pages.h"
#include "testmodule_ids.h"

namespace {

// Stored under the page's own key (NULL key: the settings root and the task id).
const char kModeOn[] = "on";
const char kModeOff[] = "off";
const DWORD kDefaultNumber = 25;
const DWORD kDefaultChoice = 1;
const RegBinding kBindings[] = {
    RegBinding::Check(IDC_CHECK, HKEY_CURRENT_USER, nullptr, "Mode", REG_SZ, kModeOn,
                      sizeof(kModeOn), kModeOff, sizeof(kModeOff), BST_UNCHECKED, 1),
    RegBinding::Edit(IDC_NUMBER, 0, HKEY_CURRENT_USER, nullptr, "Number", REG_DWORD,
                     &kDefaultNumber, sizeof(kDefaultNumber), 1),
    RegBinding::Combo(IDC_COMBO, 0, HKEY_CURRENT_USER, nullptr, "Choice", &kDefaultChoice,
                      sizeof(kDefaultChoice), 1),
};

// The controls a connection preset holds, in the order they are applied.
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

    void GetTaskInfo(TASKINFO* info) override {
        FillTaskInfo(info, IDB_TIPS_TASK, IDS_TIPS_CAPTION);
    }
    void ShowHelp(HELPINFO*) override { ShowHelpTopic("Test", "tips"); }

    void ApplyChanges() override {
        // A value that could not be written is named, and the page stays changed.
        if (!m_bindings.SaveAndReport(m_hWnd)) return;
        ClearChanged(IDC_APPLY);
    }
    void UndoChanges() override {
        m_bindings.Load();
        ClearChanged(IDC_APPLY);  // after Load: its texts raised change notifications
    }

    bool SaveState(void** record, int* size) override {
        const TASKSTATE state = BuildTaskState(m_hWnd, m_szTaskId, kStateControls);
        const size_t bytes = TaskStateBytes(sizeof(kStateControls) / sizeof(kStateControls[0]));
        void* copy = std::malloc(bytes);
        if (!copy) return false;
        std::memcpy(copy, &state, bytes);
        *record = copy;
        *size = static_cast<int>(bytes);
        return true;
    }
    // A record reaches only the controls the page's own records hold.
    bool LoadState(const void* record, int size) override {
        const char* const names[] = {m_szTaskId};
        return size >= 0 &&
               ApplyTaskState(m_hWnd, record, static_cast<size_t>(size), names, kStateControls);
    }

protected:
    BOOL OnInitDialog() override {
        CTaskDialogTmpl::OnInitDialog();
        // The list first: the binding selects an item by its index.
        for (const char* item : {"zero", "one", "two", "three"})
            ::SendDlgItemMessageA(m_hWnd, IDC_COMBO, CB_ADDSTRING, 0,
                                  reinterpret_cast<LPARAM>(item));
        m_bindings.Setup(m_hWnd, m_szRegKey);
        UndoChanges();
        return TRUE;
    }

    afx_msg void OnEdited() { SetChanged(IDC_APPLY); }
    afx_msg void OnApply() { ApplyChanges(); }
    DECLARE_MESSAGE_MAP()

private:
    RegBindingTable m_bindings{kBindings};
};

BEGIN_MESSAGE_MAP(CTipsPage, CTaskDialogTmpl)
    ON_BN_CLICKED(IDC_CHECK, &CTipsPage::OnEdited)
    ON_EN_CHANGE(IDC_NUMBER, &CTipsPage::OnEdited)
    ON_CBN_SELCHANGE(IDC_COMBO, &CTipsPage::OnEdited)
    ON_BN_CLICKED(IDC_APPLY, &CTipsPage::OnApply)
END_MESSAGE_MAP()

CTipsPage s_page;

}  // namespace

CTaskDialogTmpl* TipsPage() { return &s_page; }
