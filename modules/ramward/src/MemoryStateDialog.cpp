// Placeholder until the page is built.
#include "Pages.h"
#include "resource.h"

namespace {

class CMemoryStateDialog : public CTaskDialogTmpl {
public:
    CMemoryStateDialog() : CTaskDialogTmpl(MEMSTAT_DIALOG, nullptr) {
        SetTaskId("Ramward.Statistics");
    }
    void GetTaskInfo(TASKINFO* info) override { FillTaskInfo(info, MEMSTAT_TASK_BITMAP, MEMSTAT_CAPTION); }
};

CMemoryStateDialog s_page;

}  // namespace

CTaskDialogTmpl* MemoryStatusPage() { return &s_page; }
