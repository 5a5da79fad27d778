// Placeholder until the page is built.
#include "Pages.h"
#include "resource.h"

namespace {

class CInetDialog : public CTaskDialogTmpl {
public:
    CInetDialog() : CTaskDialogTmpl(INET_DIALOG, nullptr) {
        SetTaskId("Network.InternetSettings");
        SetTipRange(1100, 7);
    }
    void GetTaskInfo(TASKINFO* info) override { FillTaskInfo(info, INET_TASK_BITMAP, INET_CAPTION); }
    void ShowHelp(HELPINFO*) override { ShowHelpTopic("InternetAndNetwork", "internetconnection"); }
};

CInetDialog s_page;

}  // namespace

CTaskDialogTmpl* InternetConnectionPage() { return &s_page; }
