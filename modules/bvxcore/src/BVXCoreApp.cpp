/*
 * Holds the module's application object and its one-page table, which BV_TASK_MODULE receives
 * along with the group caption's id.
 */
#include <framework/TaskModule.h>

#include "Pages.h"
#include "resource.h"

namespace {

class CBVXCoreApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CWinApp::InitInstance();
        return TRUE;
    }
};

CBVXCoreApp theApp;

const TaskModulePage kPages[] = {
    {AboutPage(), ABOUT_DIALOG},
};

}  // namespace

BV_TASK_MODULE(kPages, IDS_GROUP_CAPTION)
