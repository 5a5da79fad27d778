// Placeholder until the page is built.
#include "Pages.h"
#include "resource.h"

namespace {

class CCreateOptimizedShortcut : public CTaskDialogTmpl {
public:
    CCreateOptimizedShortcut() : CTaskDialogTmpl(SHORTCUT_DIALOG, nullptr) {
        SetTaskId("Ramward.CreateOptimizedShortcut");
        SetTipRange(1100, 1);
    }
    void GetTaskInfo(TASKINFO* info) override { FillTaskInfo(info, SHORTCUT_TASK_BITMAP, SHORTCUT_CAPTION); }
};

CCreateOptimizedShortcut s_page;

}  // namespace

CTaskDialogTmpl* OptimizedShortcutPage() { return &s_page; }
