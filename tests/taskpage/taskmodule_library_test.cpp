// TaskModuleLibrary: a module's end comes once, in order (Uninitialize, then the
// library freed), and only to a library that is a module and was initialised.
#include <framework/TaskModuleLibrary.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "bvtest/support.h"

namespace {

// Reads the log the lifecycle DLLs append to. It lives in this process's environment, so the final
// "D" can still be read after the DLL is gone. With no variable set, the buffer keeps its initial
// empty string.
std::string Events() {
    char events[256] = "";
    GetEnvironmentVariableA("BV_LIFECYCLE_EVENTS", events, sizeof(events));
    return events;
}

std::string PathOf(const char* dll) { return bvtest::TestBinDir() + "\\lifecycle\\" + dll; }
const char kModule[] = "LifecycleModule.dll";
const char kNoModule[] = "LifecycleNoModule.dll";

class ModuleLibrary : public ::testing::Test {
protected:
    // Record appends to whatever is there, so events left by an earlier test would otherwise
    // prefix this one's.
    void SetUp() override { SetEnvironmentVariableA("BV_LIFECYCLE_EVENTS", nullptr); }
    bool Loaded(const char* dll) const { return GetModuleHandleA(dll) != nullptr; }
    // The module copies its caption with an unbounded lstrcpyA, so it gets a buffer of the full
    // agreed size.
    int Initialize(TaskModuleLibrary& m) {
        char caption[kTaskModuleCaptionSize] = {};
        return m.Initialize(nullptr, "root", 0, nullptr, caption);
    }
};

TEST_F(ModuleLibrary, AnInitialisedModuleIsUninitialisedOnceThenFreed) {
    {
        TaskModuleLibrary m;
        ASSERT_TRUE(m.Load(PathOf(kModule).c_str()));
        ASSERT_TRUE(m.IsModule());
        EXPECT_EQ(m.Handle(), GetModuleHandleA(kModule));
        EXPECT_EQ(Initialize(m), 0);
        EXPECT_EQ(m.GetTaskCount(), 0);
        EXPECT_EQ(Events(), "I");
    }
    // Read after the inner scope: "I" came from the call, "U" and "D" from m's destructor.
    EXPECT_EQ(Events(), "IUD");
    EXPECT_FALSE(Loaded(kModule));

    // Unload, then the destructor: still once.
    {
        TaskModuleLibrary m;
        ASSERT_TRUE(m.Load(PathOf(kModule).c_str()));
        Initialize(m);
        m.Unload();
        EXPECT_EQ(m.Handle(), nullptr);
        EXPECT_FALSE(m.IsModule());
        EXPECT_EQ(m.GetTask(0), nullptr);
        m.Unload();
    }
    // The log was not cleared in between: "IUD" from the first block plus "IUD" from the second.
    // The repeated Unload and the destructor added nothing.
    EXPECT_EQ(Events(), "IUDIUD");
}

TEST_F(ModuleLibrary, AModuleNeverInitialisedIsOnlyFreed) {
    {
        TaskModuleLibrary m;
        ASSERT_TRUE(m.Load(PathOf(kModule).c_str()));
    }
    EXPECT_EQ(Events(), "D");
}

TEST_F(ModuleLibrary, ALibraryThatIsNoModuleIsNeverInitialisedNorUninitialised) {
    {
        TaskModuleLibrary m;
        ASSERT_TRUE(m.Load(PathOf(kNoModule).c_str()));
        EXPECT_FALSE(m.IsModule());
        // The -1 comes from the wrapper. The DLL does export Initialize, which would return 0 and
        // record "I".
        EXPECT_EQ(Initialize(m), -1);
        EXPECT_EQ(m.GetTaskCount(), 0);
        EXPECT_EQ(m.GetTask(0), nullptr);
    }
    EXPECT_EQ(Events(), "D") << "it has Uninitialize, and it is not called";
}

TEST_F(ModuleLibrary, ALibraryThatDoesNotLoadIsNoModule) {
    TaskModuleLibrary m;
    EXPECT_FALSE(m.Load(PathOf("NoSuchModule.dll").c_str()));
    EXPECT_FALSE(m.IsModule());
    EXPECT_EQ(Initialize(m), -1);
    EXPECT_EQ(Events(), "");
}

TEST_F(ModuleLibrary, MovingHandsTheEndOnToTheNewOwner) {
    {
        TaskModuleLibrary outer;
        {
            TaskModuleLibrary m;
            ASSERT_TRUE(m.Load(PathOf(kModule).c_str()));
            Initialize(m);
            // Ownership moves to outer, so m's destructor at the end of this scope must not record
            // "U" or "D".
            outer = std::move(m);
            EXPECT_FALSE(m.IsModule()) << "the moved-from object has nothing left";
            EXPECT_EQ(m.GetTask(0), nullptr);
        }
        EXPECT_EQ(Events(), "I");
        EXPECT_TRUE(outer.IsModule());
        TaskModuleLibrary constructed(std::move(outer));
        EXPECT_EQ(Events(), "I");
        EXPECT_TRUE(constructed.IsModule());
    }
    EXPECT_EQ(Events(), "IUD");

    // Loading another library ends the one held first.
    TaskModuleLibrary m;
    ASSERT_TRUE(m.Load(PathOf(kModule).c_str()));
    Initialize(m);
    ASSERT_TRUE(m.Load(PathOf(kNoModule).c_str()));
    // "IUD" from above, "I" from the second Initialize, then "UD" as the second Load releases the
    // module. The new library's own loading records nothing.
    EXPECT_EQ(Events(), "IUDIUD");
    EXPECT_FALSE(Loaded(kModule));
}

TEST_F(ModuleLibrary, DetachKeepsTheLibraryLoadedWithoutItsEnd) {
    HMODULE kept = nullptr;
    {
        TaskModuleLibrary m;
        ASSERT_TRUE(m.Load(PathOf(kNoModule).c_str()));
        // The handle is now the caller's to free, which is why "D" appears only after the
        // FreeLibrary below.
        kept = m.Detach();
        EXPECT_FALSE(m.IsModule());
    }
    EXPECT_EQ(Events(), "");
    EXPECT_TRUE(Loaded(kNoModule));
    FreeLibrary(kept);
    EXPECT_EQ(Events(), "D");
}

}  // namespace
