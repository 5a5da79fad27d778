// Placeholder until the page is built.
#include "Pages.h"
#include "resource.h"

namespace {

class CIESetingsDialog : public CTaskDialogTmpl {
public:
    CIESetingsDialog() : CTaskDialogTmpl(IESETTINGS_DIALOG, nullptr) {
        SetTaskId("Network.IESettings");
        SetTipRange(1200, 7);
    }
    void GetTaskInfo(TASKINFO* info) override { FillTaskInfo(info, IESETTINGS_TASK_BITMAP, IESETTINGS_CAPTION); }
    void ShowHelp(HELPINFO*) override { ShowHelpTopic("InternetAndNetwork", "iesettings"); }
};

CIESetingsDialog s_page;

}  // namespace

CTaskDialogTmpl* IESettingsPage() { return &s_page; }
