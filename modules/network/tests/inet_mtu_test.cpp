// The MTU finder on the page, with the icmp.dll stand-in playing a path of a given MTU
// (Wine never answers "packet too big"), and one real search of the loopback path.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "icmp_standin.h"
#include "inet_test_support.h"

using namespace inettest;

namespace {

// Compared whole with the box's text, so a change of wording or line breaks in the module has to
// be made here too.
const char kMtuError[] =
    "MTU search error.\nPlease, check:\n1) Does you ISP host name correct?\n2) Does your PC "
    "connected to the Internet?\n";

class MtuFinder : public InetPage {
protected:
    static void SetUpTestSuite() {
        char dir[MAX_PATH];
        GetSystemDirectoryA(dir, MAX_PATH);
        // The module under test runs in this process, so the DLL loaded here from the system
        // folder is the same instance the search uses, and the paths set through it reach the
        // page.
        standin_ = LoadLibraryA((std::string(dir) + "\\icmp.dll").c_str());
        ASSERT_NE(standin_, nullptr);
        setPath_ = reinterpret_cast<StandinIcmpSetPathFn>(
            reinterpret_cast<void*>(GetProcAddress(standin_, "StandinIcmpSetPath")));
        setScript_ = reinterpret_cast<StandinIcmpSetScriptFn>(
            reinterpret_cast<void*>(GetProcAddress(standin_, "StandinIcmpSetScript")));
        getLog_ = reinterpret_cast<StandinIcmpGetLogFn>(
            reinterpret_cast<void*>(GetProcAddress(standin_, "StandinIcmpGetLog")));
        getSizes_ = reinterpret_cast<StandinIcmpGetSizesFn>(
            reinterpret_cast<void*>(GetProcAddress(standin_, "StandinIcmpGetSizes")));
        // A DLL without these exports gives null pointers. Stopping here keeps the tests from
        // calling through them.
        ASSERT_TRUE(setPath_ && setScript_ && getLog_ && getSizes_) << "no icmp.dll stand-in";
    }
    static void TearDownTestSuite() { FreeLibrary(standin_); }

    void SetUp() override {
        InetPage::SetUp();
        bvtest::WriteDword(HKEY_LOCAL_MACHINE, (std::string(kInterfaces) + "\\{A}").c_str(), "MTU",
                           1400, REG_DWORD);
    }

    unsigned Sends() {
        StandinIcmpLog log;
        getLog_(&log);
        return log.sends;
    }
    std::vector<WORD> Sizes() {
        std::vector<WORD> s(1024);
        s.resize(getSizes_(s.data(), 1024));
        return s;
    }
    // The page disables Find for as long as a search runs, which makes the button the sign of a
    // running search.
    bool Searching() { return !Enabled(IDC_INET_FIND); }

    // Presses Find and waits for the search to end; the box it shows, if any, is answered.
    void Find(BoxAnswerer* box) {
        host_.Click(kInet, IDC_INET_FIND);
        EXPECT_TRUE(bvtest::WaitFor([&] { return !Searching(); }, 30000))
            << "the search did not end";
        if (box) box->Stop();
    }

    static HMODULE standin_;
    static StandinIcmpSetPathFn setPath_;
    static StandinIcmpSetScriptFn setScript_;
    static StandinIcmpGetLogFn getLog_;
    static StandinIcmpGetSizesFn getSizes_;
};
HMODULE MtuFinder::standin_;
StandinIcmpSetPathFn MtuFinder::setPath_;
StandinIcmpSetScriptFn MtuFinder::setScript_;
StandinIcmpGetLogFn MtuFinder::getLog_;
StandinIcmpGetSizesFn MtuFinder::getSizes_;

TEST_F(MtuFinder, FindsThePathMtuAndMarksThePageChangedWithoutWritingIt) {
    struct Case {
        const char* what;
        const char* host;
        unsigned path;
        bool smart;
        const char* mtu;
        unsigned probes;
    } cases[] = {
        {"1472 path", "127.0.0.1", 1472, false, "1500", 17},
        {"1472 path, SmartSearch", "localhost", 1472, true, "1500", 17 + 29},
        {"1480 path, SmartSearch", "127.0.0.1", 1480, true, "1508", 17 + 21},
        {"every size answered", "127.0.0.1", 65535, false, "2028", 19},
        {"every size answered, SmartSearch", "127.0.0.1", 65535, true, "2028", 19},
        {"scheme in capitals, host in mixed case", "HTTP://LocalHost", 1472, false, "1500", 17},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.Click(kInet, IDC_INET_RESET);
        Type(IDC_INET_ISP_HOST, c.host);
        Check(IDC_INET_SMARTSEARCH, c.smart);
        SendMessageA(host_.Control(kInet, IDC_INET_PRESETS), CB_SETCURSEL, 1, 0);
        setPath_(c.path, 0);
        BoxAnswerer box(IDOK);
        Find(&box);
        EXPECT_FALSE(box.Seen()) << box.text;
        EXPECT_EQ(Text(IDC_INET_MTU), c.mtu);
        EXPECT_TRUE(Checked(IDC_INET_MTU_ON));
        EXPECT_TRUE(page_->IsChanged());
        EXPECT_TRUE(Enabled(IDC_INET_APPLY));
        EXPECT_EQ(ComboSel(IDC_INET_PRESETS), 0) << "back to [User settings]";
        EXPECT_EQ(Sends(), c.probes * 5) << "five echoes a probe";
        const HWND bar = host_.Control(kInet, IDC_INET_PROGRESS);
        EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), SendMessageA(bar, PBM_GETRANGE, TRUE, 0))
            << "the bar is empty again";
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, (std::string(kInterfaces) + "\\{A}").c_str(), "MTU"),
                  1400)
            << "nothing is written before Apply";
    }
    const std::vector<WORD> sizes = Sizes();
    for (WORD s : sizes) EXPECT_LE(s, 2000);
}

TEST_F(MtuFinder, FailuresShowTheErrorAndLeaveTheMtuAlone) {
    struct Case {
        // The host cases send no echo because they fail before the first probe. A path of 20
        // refuses the first size, 32, and silence ends the search there too, so both cost one
        // probe of five echoes.
        const char* what;
        const char* host;
        int path;  // -1: no echo answered at all
        unsigned sends;
    } cases[] = {
        {"empty host", "", 1472, 0},
        {"nothing after the scheme", "http://", 1472, 0},
        {"a path after the host", "http://localhost/index.html", 1472, 0},
        {"unknown host", "no-such-host.invalid", 1472, 0},
        {"the first size refused", "127.0.0.1", 20, 5},
        {"no answer", "127.0.0.1", -1, 5},
    };
    Load();
    const std::string mtuBefore = Text(IDC_INET_MTU);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Type(IDC_INET_ISP_HOST, c.host);
        if (c.path >= 0)
            setPath_(static_cast<unsigned>(c.path), 0);
        else
            setScript_(nullptr, 0, FALSE);
        // Reset comes after the host is typed and leaves it in place, since the host is not one of
        // the settings it restores.
        host_.Click(kInet, IDC_INET_RESET);
        BoxAnswerer box(IDOK);
        Find(&box);
        // Stops here when no box came, as the caption and text would then hold nothing to compare.
        ASSERT_TRUE(box.Seen());
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.text, kMtuError);
        EXPECT_EQ(Text(IDC_INET_MTU), mtuBefore);
        EXPECT_FALSE(page_->IsChanged());
        EXPECT_EQ(Sends(), c.sends);
    }
}

TEST_F(MtuFinder, FindStaysDisabledWhileASearchRuns) {
    Load();
    Type(IDC_INET_ISP_HOST, "127.0.0.1");
    // 20 ms an echo makes the 85 echoes last at least 1.7 seconds, long enough to look at the page
    // in the middle of the search.
    setPath_(1472, 20);
    host_.Click(kInet, IDC_INET_FIND);
    EXPECT_TRUE(bvtest::WaitFor([&] { return Sends() >= 3; }, 10000));
    EXPECT_TRUE(Searching());
    host_.Click(kInet, IDC_INET_FIND);  // ignored while disabled
    BoxAnswerer box(IDOK);
    EXPECT_TRUE(bvtest::WaitFor([&] { return !Searching(); }, 30000));
    box.Stop();
    EXPECT_FALSE(box.Seen());
    // 17 probes of five echoes make 85; a second search started by the extra click would have
    // raised the count.
    EXPECT_EQ(Sends(), 17u * 5);
    EXPECT_EQ(Text(IDC_INET_MTU), "1500");
}

// The page goes while its worker still probes: the worker keeps the module loaded, stops,
// and shows nothing.
TEST_F(MtuFinder, APageClosedDuringTheSearchGetsNoResultAndNoBox) {
    Load();
    Type(IDC_INET_ISP_HOST, "127.0.0.1");
    // Each echo takes a second, so the worker is still inside one when the page goes.
    setPath_(1472, 1000);
    host_.Click(kInet, IDC_INET_FIND);
    // Two sends prove that the worker is past its first echo and well inside the search before the
    // page is taken away.
    ASSERT_TRUE(bvtest::WaitFor([&] { return Sends() >= 2; }, 20000));
    BoxAnswerer box(IDOK, 60000);
    // Gives up the host's hold on the module. The module stays loaded after this through the
    // worker's own hold, and its handle turns null once the worker has ended.
    host_.Unload();
    EXPECT_NE(GetModuleHandleA("Network.dll"), nullptr) << "the worker keeps its module";
    EXPECT_TRUE(bvtest::WaitFor([] { return GetModuleHandleA("Network.dll") == nullptr; }, 20000))
        << "the worker did not end";
    EXPECT_LT(Sends(), 17u * 5) << "the worker stops once the page is gone";
    // Lets messages still waiting be handled, so that a late box would come up while the answerer
    // is still watching.
    bvtest::PumpMessages();
    box.Stop();
    EXPECT_FALSE(box.Seen()) << box.text;
}

// Real ICMP to the loopback address (needs raw sockets: CI runs as root). The loopback
// path takes every size of the table.
TEST(RealIcmp, LoopbackTakesEverySize) {
    bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn");
    bvtest::ModuleHost host;
    ASSERT_TRUE(host.Load(ModulePath())) << host.Error();
    host.Show(0);
    host.SetText(0, IDC_INET_ISP_HOST, "127.0.0.1");
    BoxAnswerer box(IDOK, 60000);
    host.Click(0, IDC_INET_FIND);
    EXPECT_TRUE(bvtest::WaitFor([&] { return host.Enabled(0, IDC_INET_FIND); }, 60000));
    box.Stop();
    EXPECT_FALSE(box.Seen()) << box.text;
    // The largest size probed is 2000, and 2000 + 28 is 2028.
    EXPECT_EQ(host.Text(0, IDC_INET_MTU), "2028");
}

}  // namespace
