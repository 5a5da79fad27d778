// A module built exactly as the shipping ones are: its own application object, its
// page table, global pages derived from CTaskDialogTmpl, resources in the module.
#include <cstdlib>

#include <framework/TaskModule.h>

#include "Pages.h"
#include "testmodule_ids.h"

namespace {

class CTestModuleApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CWinApp::InitInstance();
        return TRUE;
    }
};

CTestModuleApp theApp;

const TaskModulePage kPages[] = {
    {TipsPage(), IDD_TIPS_PAGE},
    {PlainPage(), IDD_PLAIN_PAGE},
};

}  // namespace

BV_TASK_MODULE(kPages, IDS_GROUP_CAPTION)

// Records from SaveState are freed by the module that allocated them.
extern "C" __declspec(dllexport) void TestFreeState(void* record) { std::free(record); }
