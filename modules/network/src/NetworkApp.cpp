/*
 * Lists the module's four pages with their dialog ids and passes them to the framework macro.
 */
#include <framework/TaskModule.h>

#include "Pages.h"
#include "resource.h"

namespace {

class CNetworkApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CWinApp::InitInstance();
        return TRUE;
    }
};

// MFC needs one global application object in the module.
CNetworkApp theApp;

const TaskModulePage kPages[] = {
    {InternetConnectionPage(), INET_DIALOG},
    {NetworkStatisticPage(), NETSTAT_DIALOG},
    {IESettingsPage(), IESETTINGS_DIALOG},
    {PingCenterPage(), PING_DIALOG},
};

}  // namespace

BV_TASK_MODULE(kPages, IDS_GROUP_CAPTION)
