// A module library with its own copy of the layer: its application object runs
// at load and unload, its window classes go with it, its workers keep it mapped,
// and its windows and objects work beside the program's.
#include <appfw/appfw.h>
#include <bvtest/support.h>
#include <gtest/gtest.h>

#include <string>

#include "testmod_ids.h"
#include "testpaths.h"

namespace {

struct TestModule {
    HMODULE h = nullptr;
    int (*InitCount)() = nullptr;
    void (*SetExitCounter)(volatile LONG*) = nullptr;
    const char* (*RegisterClasses)() = nullptr;
    HWND (*CreatePage)(HWND) = nullptr;
    CObject* (*GetPage)() = nullptr;
    HINSTANCE (*ResourceHandle)() = nullptr;
    BOOL (*StartWorker)(HANDLE, volatile LONG*) = nullptr;
    const char* (*CreateClassWindow)() = nullptr;

    template <class Fn>
    void Get(Fn& fn, const char* name) {
        fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(h, name)));
    }
    bool Load() {
        h = LoadLibraryA(TestModulePath().c_str());
        if (!h) return false;
        Get(InitCount, "TestMod_InitCount");
        Get(SetExitCounter, "TestMod_SetExitCounter");
        Get(RegisterClasses, "TestMod_RegisterClasses");
        Get(CreatePage, "TestMod_CreatePage");
        Get(GetPage, "TestMod_GetPage");
        Get(ResourceHandle, "TestMod_ResourceHandle");
        Get(StartWorker, "TestMod_StartWorker");
        Get(CreateClassWindow, "TestMod_CreateClassWindow");
        return InitCount && SetExitCounter && RegisterClasses && CreatePage && GetPage &&
               ResourceHandle && StartWorker && CreateClassWindow;
    }
};

bool ModuleMapped() { return GetModuleHandleA("appfw_testmod.dll") != nullptr; }

TEST(ModuleTest, ApplicationObjectRunsAtLoadAndUnloadAndClassesGo) {
    ASSERT_FALSE(ModuleMapped());
    TestModule mod;
    ASSERT_TRUE(mod.Load());
    EXPECT_EQ(mod.InitCount(), 1);  // the layer's DllMain reached the module
    volatile LONG exits = 0;
    mod.SetExitCounter(&exits);

    std::string generated = mod.RegisterClasses();
    ASSERT_FALSE(generated.empty());
    WNDCLASSA wc;
    EXPECT_TRUE(GetClassInfoA(mod.h, generated.c_str(), &wc));
    EXPECT_TRUE(GetClassInfoA(mod.h, "AppfwTest.ModuleClass", &wc));
    EXPECT_EQ(exits, 0);

    HMODULE stale = mod.h;
    ASSERT_TRUE(FreeLibrary(mod.h));
    EXPECT_FALSE(ModuleMapped());
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(GetClassInfoA(stale, generated.c_str(), &wc));
    EXPECT_FALSE(GetClassInfoA(stale, "AppfwTest.ModuleClass", &wc));

    // Loading again starts afresh and registers again.
    ASSERT_TRUE(mod.Load());
    EXPECT_EQ(mod.InitCount(), 1);
    std::string again = mod.RegisterClasses();
    EXPECT_TRUE(GetClassInfoA(mod.h, again.c_str(), &wc));
    FreeLibrary(mod.h);
}

// Global objects are destroyed after the layer's DllMain has run, so a class
// whose window such an object still holds cannot go at that point.
TEST(ModuleTest, AClassWhoseWindowLivesUntilUnloadGoesWithIt) {
    TestModule mod;
    ASSERT_TRUE(mod.Load());
    const char* name = mod.CreateClassWindow();
    ASSERT_NE(name, nullptr);
    const std::string generated = name;
    HWND hWnd = FindWindowA(generated.c_str(), nullptr);
    ASSERT_NE(hWnd, nullptr);

    HMODULE stale = mod.h;
    ASSERT_TRUE(FreeLibrary(mod.h));
    EXPECT_FALSE(ModuleMapped());
    EXPECT_FALSE(IsWindow(hWnd));
    WNDCLASSA wc;
    EXPECT_FALSE(GetClassInfoA(stale, generated.c_str(), &wc));
}

TEST(ModuleTest, WorkerKeepsTheModuleMappedUntilItReturns) {
    TestModule mod;
    ASSERT_TRUE(mod.Load());
    volatile LONG exits = 0, done = 0;
    mod.SetExitCounter(&exits);
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(mod.StartWorker(go, &done));

    FreeLibrary(mod.h);
    EXPECT_TRUE(ModuleMapped());  // the worker's pin
    EXPECT_EQ(exits, 0);

    SetEvent(go);
    EXPECT_TRUE(bvtest::WaitFor([&] { return done == 1; }, 10000));
    EXPECT_TRUE(bvtest::WaitFor([] { return !ModuleMapped(); }, 10000));
    EXPECT_EQ(exits, 1);  // the last reference went with the worker
    CloseHandle(go);
}

class CHostView : public CWnd {
protected:
    afx_msg LRESULT OnPing(WPARAM, LPARAM) { return 0x4242; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHostView, CWnd)
    ON_MESSAGE(WM_TESTMOD_PING, OnPing)
END_MESSAGE_MAP()

TEST(ModuleTest, ModuleWindowsAndProgramWindowsEachFindTheirObject) {
    TestModule mod;
    ASSERT_TRUE(mod.Load());
    // The program's resource handle is its own business, and so is the module's.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    EXPECT_EQ(mod.ResourceHandle(), (HINSTANCE)mod.h);

    CHostView view;
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "host", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                              300, nullptr, nullptr));
    HWND hPage = mod.CreatePage(view);
    ASSERT_NE(hPage, nullptr);

    EXPECT_EQ(view.SendMessage(WM_TESTMOD_PING), 0x4242);
    EXPECT_EQ(SendMessageA(hPage, WM_TESTMOD_PING, 0, 0), TESTMOD_PAGE_ANSWER);
    // The page was filled from the module's own initialisation data.
    EXPECT_EQ(SendDlgItemMessageA(hPage, IDC_COMBO, CB_GETCOUNT, 0, 0), 3);

    // The module's object, with run-time class records of the module's copy.
    CObject* pPage = mod.GetPage();
    EXPECT_EQ(CWnd::FromHandlePermanent(hPage), pPage);
    EXPECT_NE(pPage->GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(CDialog));  // another copy
    EXPECT_STREQ(pPage->GetRuntimeClass()->m_lpszClassName, "CTestPage");
    EXPECT_TRUE(pPage->IsKindOf(RUNTIME_CLASS(CDialog)));
    EXPECT_TRUE(pPage->IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(pPage->IsKindOf(RUNTIME_CLASS(CButton)));

    // The page goes with its owner; the global page object is left unbound.
    view.DestroyWindow();
    EXPECT_FALSE(IsWindow(hPage));
    EXPECT_EQ(static_cast<CWnd*>(pPage)->m_hWnd, nullptr);
    FreeLibrary(mod.h);
    EXPECT_FALSE(ModuleMapped());
}

}  // namespace
