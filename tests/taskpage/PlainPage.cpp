// A page with nothing but its caption: no bitmap, no tips, no settings.
#include "Pages.h"
#include "testmodule_ids.h"

namespace {

class CPlainPage : public CTaskDialogTmpl {
public:
    CPlainPage() : CTaskDialogTmpl(IDD_PLAIN_PAGE, nullptr) { SetTaskId("TestMod.Plain"); }
    void GetTaskInfo(TASKINFO* info) override {
        info->bitmap = nullptr;
        lstrcpynA(info->caption, LoadModuleString(IDS_PLAIN_CAPTION).c_str(),
                  sizeof(info->caption));
    }
};

CPlainPage s_page;

}  // namespace

CTaskDialogTmpl* PlainPage() { return &s_page; }
