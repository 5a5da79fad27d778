// Placeholder until the page is built.
#include "Pages.h"
#include "resource.h"

namespace {

class CNetPingDialog : public CTaskDialogTmpl {
public:
    CNetPingDialog() : CTaskDialogTmpl(PING_DIALOG, nullptr) {
        SetTaskId("Network.PingModule");
    }
    void GetTaskInfo(TASKINFO* info) override { FillTaskInfo(info, PING_TASK_BITMAP, PING_CAPTION); }
    void ShowHelp(HELPINFO*) override { ShowHelpTopic("InternetAndNetwork", "stayconnected"); }
};

CNetPingDialog s_page;

}  // namespace

CTaskDialogTmpl* PingCenterPage() { return &s_page; }
