// Placeholder until the page is built.
#include "Pages.h"
#include "resource.h"

namespace {

class CNetStatDialog : public CTaskDialogTmpl {
public:
    CNetStatDialog() : CTaskDialogTmpl(NETSTAT_DIALOG, nullptr) {
        SetTaskId("Network.Statistics");
        SetTipRange(1300, 4);
    }
    void GetTaskInfo(TASKINFO* info) override { FillTaskInfo(info, NETSTAT_TASK_BITMAP, NETSTAT_CAPTION); }
    void ShowHelp(HELPINFO*) override { ShowHelpTopic("InternetAndNetwork", "networkstat"); }
};

CNetStatDialog s_page;

}  // namespace

CTaskDialogTmpl* NetworkStatisticPage() { return &s_page; }
