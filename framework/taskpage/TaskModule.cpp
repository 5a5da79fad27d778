#include <framework/TaskModule.h>

#include <framework/IcmpPing.h>

int TaskModuleInitialize(const TaskModulePage* pages, size_t count, UINT captionId, CWnd* parent,
                         const char* settingsRoot, BYTE uninstallMode, HINSTANCE moduleInstance,
                         HINSTANCE hostResources, char* caption) {
    // A module initialised anew while a worker of its last life still held it.
    IcmpResumeEchoes();
    // The pages' templates are the module's own resources.
    HINSTANCE saved = AfxGetResourceHandle();
    AfxSetResourceHandle(moduleInstance);
    for (size_t i = 0; i < count; ++i) {
        pages[i].page->SetInstances(moduleInstance, hostResources);
        pages[i].page->CreatePage(pages[i].dialogId, parent, settingsRoot, uninstallMode);
    }
    AfxSetResourceHandle(saved);
    if (caption) {
        caption[0] = '\0';
        LoadStringA(moduleInstance, captionId, caption, static_cast<int>(kTaskModuleCaptionSize));
    }
    return 0;
}

CTaskDialogTmpl* TaskModuleGetTask(const TaskModulePage* pages, size_t count, unsigned index) {
    return index < count ? pages[index].page : nullptr;
}

int TaskModuleUninitialize() {
    IcmpStopEchoes();
    return 0;
}
