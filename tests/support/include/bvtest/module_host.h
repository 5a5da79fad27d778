// A test host for one task module, as the main program hosts it: the library loaded by
// its full path, its pages created under a visible host view, one page shown at a time
// at x 0, y 0 of the view, and the module ended (Uninitialize, library freed) after
// the view is gone.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <appfw/appfw.h>
#include <common/BrisvaneNames.h>
#include <framework/TaskModuleLibrary.h>

namespace bvtest {

class ModuleHost {
public:
    ModuleHost() = default;
    ~ModuleHost() { Unload(); }
    ModuleHost(const ModuleHost&) = delete;
    ModuleHost& operator=(const ModuleHost&) = delete;

    // Loads and initialises the module; false (with the reason in Error()) when the
    // library does not load or is no module. uninstallArgument goes to Initialize
    // as the main program passes it (only its low byte counts).
    bool Load(const std::string& modulePath, BYTE uninstallArgument = 0,
              const char* settingsRoot = kSettingsRoot);
    // The view first (the page windows go with it), then Uninitialize and FreeLibrary.
    void Unload();

    int Count() const { return m_module.GetTaskCount(); }
    CTaskDialogTmpl* Page(unsigned index) const { return m_module.GetTask(index); }
    const char* Caption() const { return m_caption; }
    HWND View() const { return m_view.m_hWnd; }
    TaskModuleLibrary& Module() { return m_module; }
    const std::string& Error() const { return m_error; }

    // Hides the page shown before and shows this one; returns its window.
    HWND Show(unsigned index);
    HWND Control(unsigned page, int id) const;
    std::string Text(unsigned page, int id) const;
    bool Checked(unsigned page, int id) const;
    bool Enabled(unsigned page, int id) const;
    // Clicks a button through BM_CLICK and pumps what it posted.
    void Click(unsigned page, int id);
    // Sets an edit's text as typing would (the change notification follows).
    void SetText(unsigned page, int id, const char* text);

    // The ways a shown page stops being seen, each with the step that shows it again:
    // another page shown in its place, and the host view minimised.
    struct Unseen {
        const char* what;
        std::function<void()> hide;
        std::function<void()> show;
    };
    std::vector<Unseen> WaysOutOfSight(unsigned page, unsigned otherPage);

private:
    TaskModuleLibrary m_module;
    CWnd m_view;
    HWND m_shown = nullptr;
    char m_caption[kTaskModuleCaptionSize] = {};
    std::string m_error;
};

}  // namespace bvtest
