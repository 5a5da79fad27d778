/*
 * Lists the module's three pages, each page object paired with its dialog resource, and hands the
 * table to the task module framework with the group caption.
 */
#include <framework/TaskModule.h>

#include "Pages.h"
#include "resource.h"

namespace {

class CRamwardApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CWinApp::InitInstance();
        return TRUE;
    }
};

CRamwardApp theApp;

const TaskModulePage kPages[] = {
    {MemoryStatusPage(), MEMSTAT_DIALOG},
    {RecoverySettingsPage(), RECOVERY_DIALOG},
    {OptimizedShortcutPage(), SHORTCUT_DIALOG},
};

}  // namespace

BV_TASK_MODULE(kPages, IDS_GROUP_CAPTION)
