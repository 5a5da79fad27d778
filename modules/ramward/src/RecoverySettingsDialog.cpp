// Placeholder until the page is built.
#include "Pages.h"
#include "resource.h"

namespace {

class CRecoverySettingsDialog : public CTaskDialogTmpl {
public:
    CRecoverySettingsDialog() : CTaskDialogTmpl(RECOVERY_DIALOG, nullptr) {
        SetTaskId("Ramward.Recovery");
        SetTipRange(1000, 5);
    }
    void GetTaskInfo(TASKINFO* info) override { FillTaskInfo(info, RECOVERY_TASK_BITMAP, RECOVERY_CAPTION); }
};

CRecoverySettingsDialog s_page;

}  // namespace

CTaskDialogTmpl* RecoverySettingsPage() { return &s_page; }
