// Placeholder until the page is built.
#include "Pages.h"
#include "resource.h"

namespace {

class CAboutDialog : public CTaskDialogTmpl {
public:
    CAboutDialog() : CTaskDialogTmpl(ABOUT_DIALOG, nullptr) {
        SetTaskId("BVXCore.About");
        SetTipRange(1000, 9);
    }
    void GetTaskInfo(TASKINFO* info) override { FillTaskInfo(info, ABOUT_TASK_BITMAP, ABOUT_CAPTION); }
};

CAboutDialog s_page;

}  // namespace

CTaskDialogTmpl* AboutPage() { return &s_page; }
