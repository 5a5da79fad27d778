// The staged BVXCore.dll hosted as the main program hosts it: entry points, the About
// page's dialog, tips, links (real mouse input, the prefix's logging browser) and the
// feedback form, sent through the stand-in mapi32.dll in the prefix's system directory.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <bvtest/module_host.h>
#include <bvtest/support.h>

#include "general_tips.h"
#include "mapi_log.h"
#include "ui_support.h"

namespace {

// Loads the built module into a test host, drives its page with clicks and mouse moves, and reads
// back texts, pixels, registry values and two logs, one of opened URLs and one of mail calls. The
// fixture clears the settings key, the mail log and the failure switch before loading, so each
// test starts from the same state. A modal box would block the test's thread, so AnswerBox answers
// it from a second one. Tests that change the current folder, the system's mail library or the
// failure switch restore them before they end.
const char kSendFailed[] =
    "Sorry, but your fedback doesn't send. Try to copy text and send your message using "
    "standart mailer.";
const char kThanks[] = "Thank You for your feedback.";
const char kMapiLog[] = "C:\\mapi-calls.log";
const int kFeedback = 1041, kSend = 1063;
const int kSiteLink = 1016, kEmailLink = 1065, kDeskLink = 1066;
const COLORREF kPageColour = RGB(230, 230, 235);

using bvtest::ClassOf;
using bvtest::TextOf;

// A control's rectangle in its dialog, in dialog units mapped to pixels.
RECT DialogRect(HWND dialog, int x, int y, int w, int h) {
    // Width and height travel in the right and bottom fields and are added only after the mapping,
    // so position and size are each rounded on their own.
    RECT r = {x, y, w, h};
    MapDialogRect(dialog, &r);
    return {r.left, r.top, r.left + r.right, r.top + r.bottom};
}

// The pixels come row by row, so the one at (x, y) has the index y * width + x. They are read from
// the window's DC, so the window must be visible and already painted.
std::vector<COLORREF> PixelsOf(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    HDC dc = GetDC(window);
    std::vector<COLORREF> px = bvtest::CopyPixels(dc, 0, 0, r.right, r.bottom);
    ReleaseDC(window, dc);
    return px;
}

std::set<COLORREF> ColoursIn(HWND window) {
    const std::vector<COLORREF> px = PixelsOf(window);
    return std::set<COLORREF>(px.begin(), px.end());
}

void Repaint(HWND window) {
    // RDW_UPDATENOW has the painting done before the call returns; the pump then deals with
    // messages that are still queued.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    bvtest::PumpMessages();
}

// What a message box of this process showed before a second thread clicked its button.
struct BoxSeen {
    // Stays false when the action returned, or ten seconds passed, without a matching box; the
    // other fields then keep their defaults.
    bool found = false;
    std::string text;
    HWND owner = nullptr;
    bool icon = false;
    std::vector<std::string> buttons;
};

// Runs action (which may open a modal box) while a second thread waits, bounded, for a
// dialog box (#32770) of this process with the caption, reads it and clicks its first
// button.
BoxSeen AnswerBox(const char* caption, const std::function<void()>& action) {
    // The watcher alone writes to this until it is joined, so it needs no lock.
    BoxSeen seen;
    // Set when the action returns, so a run in which no box opens ends at the watcher's next look
    // instead of after ten seconds.
    std::atomic<bool> done{false};
    std::thread watcher([&] {
        const DWORD start = GetTickCount();
        // The unsigned difference stays right even when the tick count wraps to zero in between.
        while (!done && GetTickCount() - start < 10000) {
            struct Find {
                const char* caption;
                HWND box;
            } f = {caption, nullptr};
            EnumWindows(
                [](HWND h, LPARAM p) -> BOOL {
                    auto* f = reinterpret_cast<Find*>(p);
                    DWORD pid = 0;
                    GetWindowThreadProcessId(h, &pid);
                    // The process id keeps out boxes of other programs that happen to have the
                    // same caption. The visibility check skips a box that isn't shown yet; a later
                    // round finds it.
                    if (pid == GetCurrentProcessId() && ClassOf(h) == "#32770" &&
                        TextOf(h) == f->caption && IsWindowVisible(h)) {
                        f->box = h;
                        // FALSE ends the enumeration at the first match.
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&f));
            if (f.box) {
                seen.found = true;
                seen.owner = GetWindow(f.box, GW_OWNER);
                HWND first = nullptr;
                for (HWND c = GetWindow(f.box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                    const std::string cls = ClassOf(c);
                    const LONG style = GetWindowLongA(c, GWL_STYLE);
                    if (cls == "Button") {
                        seen.buttons.push_back(TextOf(c));
                        // The children come in Z order, and the first button found is the one that
                        // gets clicked.
                        if (!first) first = c;
                    } else if (cls == "Static") {
                        // An icon static counts only if it is visible and really holds an icon, so
                        // an empty placeholder isn't taken for one.
                        if ((style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(c) &&
                            SendMessageA(c, STM_GETICON, 0, 0))
                            seen.icon = true;
                        const std::string t = TextOf(c);
                        // A box may have several statics; the longest text is taken as the
                        // message.
                        if (t.size() > seen.text.size()) seen.text = t;
                    }
                }
                // Posted rather than sent, so the watcher doesn't have to wait while the box
                // handles the click and closes. The loop then ends: one call answers one box.
                if (first) PostMessageA(first, BM_CLICK, 0, 0);
                break;
            }
            Sleep(20);
        }
    });
    // Runs on the calling thread. If a box opens, this returns only after the watcher has clicked
    // its button.
    action();
    done = true;
    // Nothing may read the result before this join.
    watcher.join();
    return seen;
}

class AboutPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this key no "LastTip" is stored, which the test of the tip order relies on.
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn");
        SetEnvironmentVariableA("BV_MAPI_LOG", kMapiLog);
        // A null value removes the variable, so a failure arranged by an earlier test can't carry
        // over.
        SetEnvironmentVariableA("BV_MAPI_FAIL", nullptr);
        DeleteFileA(kMapiLog);
        // The environment and the log are set up before this, since the mail library is loaded
        // later in the same process and works with them.
        ASSERT_TRUE(host.Load(bvtest::StageDir() + "\\modules\\BVXCore.dll")) << host.Error();
        page = host.Page(0);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(host.Show(0), nullptr);
        SetForegroundWindow(host.View());
        bvtest::PumpMessages();
    }
    void TearDown() override {
        // Takes the pointer off the links while the module that handles their mouse messages is
        // still loaded.
        ctltest::MouseAway();
        host.Unload();
    }

    HWND Page() const { return page->m_hWnd; }
    HWND Item(int id) const { return host.Control(0, id); }
    std::vector<mapitest::Call> Calls() const { return mapitest::ReadCalls(kMapiLog); }

    // Clicks "Send" and answers the error box if one comes.
    BoxSeen Send() {
        // Only a box with the error caption is answered. After a successful send the click returns
        // by itself and the result says that no box was found.
        return AnswerBox("Windows MAPI error", [&] { host.Click(0, kSend); });
    }

    bvtest::ModuleHost host;
    CTaskDialogTmpl* page = nullptr;
};

// ---- entry points, page information, tips ----

TEST_F(AboutPageTest, EntryPointsGiveOnePageInTheBrisvaneGroup) {
    EXPECT_EQ(host.Count(), 1);
    // Index 0 is the only page, so the next index and one far beyond must both give null.
    EXPECT_EQ(host.Page(1), nullptr);
    EXPECT_EQ(host.Page(2), nullptr);
    EXPECT_EQ(host.Page(1000), nullptr);
    EXPECT_STREQ(host.Caption(), "Brisvane");
    EXPECT_STREQ(page->GetRuntimeClass()->m_lpszClassName, "CAboutDialog");
    EXPECT_STREQ(page->GetTaskId(), "BVXCore.About");
    EXPECT_STREQ(page->GetRegKey(), "SOFTWARE\\Halvorn\\Brisvane\\Settings\\BVXCore.About");
    // Compared as a whole value, so this also shows that no other flag is set, the uninstall flag
    // included.
    EXPECT_EQ(page->GetFlags(), static_cast<DWORD>(TaskPageFlags::HasTips));
    EXPECT_EQ(GetParent(Page()), host.View());

    TASKINFO info = {};
    page->GetTaskInfo(&info);
    EXPECT_STREQ(info.caption, "About Brisvane");
    BITMAP bm = {};
    ASSERT_EQ(GetObjectA(info.bitmap, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 16);

    // No settings: nothing to apply, undo or restart for.
    host.SetText(0, kFeedback, "typed");
    // The form isn't a setting: applying and undoing must leave the typed text alone and report no
    // change.
    page->ApplyChanges();
    page->UndoChanges();
    EXPECT_FALSE(page->IsChanged());
    EXPECT_FALSE(page->IsRebootNeeded());
    EXPECT_EQ(host.Text(0, kFeedback), "typed");
}

TEST_F(AboutPageTest, UninstallRunCreatesThePageAlike) {
    // SetUp has already loaded the module for a normal run, so that is unloaded first. The old
    // page pointer dies with it and is fetched again below.
    host.Unload();
    ASSERT_TRUE(host.Load(bvtest::StageDir() + "\\modules\\BVXCore.dll", 1)) << host.Error();
    page = host.Page(0);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(IsWindow(Page()));
    EXPECT_TRUE(page->GetFlags() & TaskPageFlags::UninstallMode);
    page->OnUninstall();
    EXPECT_EQ(host.Text(0, kSiteLink), "www.example.com");
    // SetUp removed the key, so finding it here would mean that creating the page or its uninstall
    // step had written settings.
    EXPECT_FALSE(bvtest::KeyExists(HKEY_CURRENT_USER, page->GetRegKey()));
}

TEST_F(AboutPageTest, GeneralTipsRotateStartingWithTheSecond) {
    // No "LastTip" yet: 1001 to 1009, then 1000, then round again.
    const unsigned order[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
    for (unsigned index : order) {
        char* text = nullptr;
        page->GetTip(&text);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, kGeneralTips[index].text) << kGeneralTips[index].id;
        // Gives the text back to the page that allocated it and clears the pointer.
        page->FreeTip(&text);
        EXPECT_EQ(text, nullptr);
        std::vector<BYTE> last;
        ASSERT_TRUE(bvtest::ReadValue(HKEY_CURRENT_USER, page->GetRegKey(), "LastTip", &last));
        ASSERT_EQ(last.size(), 4u);
        DWORD stored;
        std::memcpy(&stored, last.data(), 4);
        // The stored number is the tip just shown, not the next one.
        EXPECT_EQ(stored, index);
    }
}

// ---- the dialog ----

TEST_F(AboutPageTest, DialogHasTheControlsAtTheirPlaces) {
    RECT client;
    GetClientRect(Page(), &client);
    // The client area is compared with the template's size, mapped with the dialog's own font
    // units.
    const RECT size = DialogRect(Page(), 0, 0, 328, 261);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    EXPECT_FALSE(GetWindowLongA(Page(), GWL_STYLE) & WS_CAPTION);

    struct Row {
        int id;
        const char* cls;
        const char* text;
        int x, y, w, h;
    };
    // Positions and sizes are in dialog units, not pixels; DialogRect maps them before the
    // comparison, so the rows hold for any dialog font size.
    const Row rows[] = {
        {1012, "Static", "Version 2.20", 60, 25, 94, 8},
        {1125, "Static", "Copyright", 60, 35, 94, 8},
        {1126, "Static", "\xA9 2005 Halvorn", 166, 35, 113, 8},
        {1013, "Static", "Halvorn web site", 60, 65, 94, 8},
        {1016, "Static", "www.example.com", 166, 65, 113, 10},
        {1018, "Static", "Support desk", 60, 75, 94, 8},
        {1066, "Static", "support.example.com", 166, 75, 113, 8},
        {1017, "Static", "Support email", 60, 85, 94, 8},
        {1065, "Static", "feedback@example.com", 166, 85, 113, 10},
        {1041, "Edit", "", 7, 140, 314, 99},
        {1063, "Button", "&Send", 270, 244, 50, 14},
    };
    for (const Row& row : rows) {
        HWND c = Item(row.id);
        ASSERT_NE(c, nullptr) << row.id;
        EXPECT_EQ(ClassOf(c), row.cls) << row.id;
        EXPECT_EQ(TextOf(c), row.text) << row.id;
        // Comparing all four edges checks place and size together.
        const RECT want = DialogRect(Page(), row.x, row.y, row.w, row.h);
        const RECT got = ctltest::RectInParent(c);
        EXPECT_EQ(got.left, want.left) << row.id;
        EXPECT_EQ(got.top, want.top) << row.id;
        EXPECT_EQ(got.right, want.right) << row.id;
        EXPECT_EQ(got.bottom, want.bottom) << row.id;
    }
    const LONG edit = GetWindowLongA(Item(kFeedback), GWL_STYLE);
    for (LONG bit : {ES_MULTILINE, ES_WANTRETURN, ES_AUTOHSCROLL, WS_VSCROLL, WS_TABSTOP})
        EXPECT_TRUE(edit & bit) << std::hex << bit;
    // The dialog manager turns an edit's border into the sunken edge.
    EXPECT_TRUE((edit & WS_BORDER) ||
                (GetWindowLongA(Item(kFeedback), GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
    EXPECT_TRUE(GetWindowLongA(Item(kSend), GWL_STYLE) & WS_TABSTOP);
    // The links take mouse input.
    for (int id : {kSiteLink, kEmailLink, kDeskLink})
        EXPECT_TRUE(GetWindowLongA(Item(id), GWL_STYLE) & SS_NOTIFY) << id;

    // The statics without an id: header picture, icon, second notice line, four etched
    // lines and the feedback heading.
    int lines = 0;
    bool header = false, icon = false, second = false, heading = false;
    for (HWND c = GetWindow(Page(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        // A static without an id has -1, which may come back as the full -1 or as 0xFFFF. The mask
        // makes both the same and skips the controls that have an id.
        if ((GetDlgCtrlID(c) & 0xFFFF) != 0xFFFF) continue;
        // The static's type is a number in the low bits, not a set of flags, so it is masked out
        // and compared for equality.
        const LONG type = GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK;
        const RECT r = ctltest::RectInParent(c);
        if (type == SS_ETCHEDHORZ) {
            ++lines;
        } else if (type == SS_BITMAP) {
            header = true;
            EXPECT_EQ(r.left, 0);
            EXPECT_EQ(r.top, 0);
            BITMAP bm = {};
            HBITMAP image =
                reinterpret_cast<HBITMAP>(SendMessageA(c, STM_GETIMAGE, IMAGE_BITMAP, 0));
            // Reading the bitmap's data back fails if the static holds no image, so this covers
            // both a missing picture and, with the lines below, a wrong one.
            ASSERT_EQ(GetObjectA(image, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
            EXPECT_EQ(bm.bmWidth, 491);
            EXPECT_EQ(bm.bmHeight, 32);
        } else if (type == SS_ICON) {
            icon = true;
            const RECT want = DialogRect(Page(), 21, 49, 20, 20);
            EXPECT_EQ(r.left, want.left);
            EXPECT_EQ(r.top, want.top);
            EXPECT_NE(SendMessageA(c, STM_GETICON, 0, 0), 0);
        } else if (TextOf(c) == "All rights reserved.") {
            second = true;
            EXPECT_EQ(r.left, DialogRect(Page(), 166, 45, 1, 1).left);
            EXPECT_EQ(r.top, DialogRect(Page(), 166, 45, 1, 1).top);
        } else if (TextOf(c) == "Send feedback") {
            heading = true;
            EXPECT_EQ(r.left, DialogRect(Page(), 19, 130, 1, 1).left);
            EXPECT_EQ(r.top, DialogRect(Page(), 19, 130, 1, 1).top);
        }
    }
    // These totals catch a control that is missing altogether; the checks inside the loop run only
    // for those found.
    EXPECT_EQ(lines, 4);
    EXPECT_TRUE(header);
    EXPECT_TRUE(icon);
    EXPECT_TRUE(second);
    EXPECT_TRUE(heading);
}

TEST_F(AboutPageTest, PageLooks) {
    Repaint(Page());
    // Leaves a picture of the page for a person to look at; the test itself compares only the
    // pixels below.
    EXPECT_TRUE(bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\bvxcore_about.bmp", Page()));

    // The main program's section bitmap at (10, 210), its key colour left transparent.
    HBITMAP section = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(208));
    ASSERT_NE(section, nullptr);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, section);
    // Read while the bitmap is selected into the memory DC. It must be deselected again before it
    // can be deleted.
    const std::vector<COLORREF> want = bvtest::CopyPixels(memory, 0, 0, 16, 16);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteObject(section);
    HDC dc = GetDC(Page());
    // The comparison goes pixel by pixel at the drawn position, so it expects the page to be drawn
    // unscaled.
    const std::vector<COLORREF> got = bvtest::CopyPixels(dc, 10, 210, 16, 16);
    ReleaseDC(Page(), dc);
    ASSERT_EQ(got.size(), want.size());
    int drawn = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        // The top left pixel gives the key colour. Wherever the bitmap has it, the page's own
        // colour must show through.
        if (want[i] == want[0]) {
            EXPECT_EQ(got[i], kPageColour) << "key pixel " << i;
        } else {
            EXPECT_EQ(got[i], want[i]) << "pixel " << i;
            ++drawn;
        }
    }
    // Guards against a bitmap that is all key colour, for which the loop would pass with nothing
    // drawn.
    EXPECT_GT(drawn, 0);

    // Bold labels: the same text is wider in the bold face than in the page font.
    HFONT pageFont = reinterpret_cast<HFONT>(SendMessageA(Page(), WM_GETFONT, 0, 0));
    // Finds the rightmost column with a dark pixel, judged by red below 128; the page colour has
    // 230. The result is that column plus one, or 0 when there is no ink at all.
    auto inkWidth = [](HWND c) {
        const std::vector<COLORREF> px = PixelsOf(c);
        RECT r;
        GetClientRect(c, &r);
        int right = -1;
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x)
                if (GetRValue(px[y * r.right + x]) < 128) right = std::max(right, x);
        return right + 1;
    };
    HDC measure = GetDC(Item(1013));
    HGDIOBJ before = SelectObject(measure, pageFont);
    SIZE plain;
    // Measures the same 16 characters in the page's font. Ink that reaches further than this width
    // can't come from the normal weight.
    GetTextExtentPoint32A(measure, "Halvorn web site", 16, &plain);
    SelectObject(measure, before);
    ReleaseDC(Item(1013), measure);
    EXPECT_GT(inkWidth(Item(1013)), plain.cx) << "the label is drawn bold";
    // The pixel check covers one label; the others are checked through the font that was set on
    // them.
    for (int id : {1012, 1013, 1017, 1018, 1125, 1126}) {
        LOGFONTA lf = {};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(Item(id), WM_GETFONT, 0, 0)), sizeof(lf),
                   &lf);
        EXPECT_EQ(lf.lfWeight, FW_BOLD) << id;
    }
}

// ---- links ----

// Counts the paints a window gets, on top of its own window procedure.
struct PaintCounter {
    // Static because a window procedure gets no object pointer, so only one counter may be in use
    // at a time.
    static inline int paints = 0;
    static inline WNDPROC previous = nullptr;
    HWND hwnd;
    explicit PaintCounter(HWND h) : hwnd(h) {
        paints = 0;
        // The exchange returns the procedure that was there before. Proc passes each message on to
        // it, and the destructor puts it back.
        previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    // Must run while the window still exists and before anything else replaces its procedure, or
    // that later procedure would be lost.
    ~PaintCounter() { SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous)); }
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == WM_PAINT) ++paints;
        // CallWindowProcA is needed here, as the saved value may be a handle to a procedure rather
        // than a plain address.
        return CallWindowProcA(previous, h, m, w, l);
    }
};

TEST_F(AboutPageTest, LinksPaintTheTextTheyHadWhenAttached) {
    for (int id : {kSiteLink, kEmailLink, kDeskLink}) {
        HWND link = Item(id);
        Repaint(link);
        const std::set<COLORREF> colours = ColoursIn(link);
        EXPECT_TRUE(colours.count(kPageColour)) << id << ": filled with the page colour";
        EXPECT_TRUE(colours.count(RGB(0, 0, 150))) << id << ": text in the normal colour";
        // The whole picture is kept, so any difference after the text changes would show, not just
        // a change of colour.
        const std::vector<COLORREF> before = PixelsOf(link);
        // The window's own text changes, yet the link goes on painting the copy it made when
        // attached, so the picture must stay the same.
        SetWindowTextA(link, "Something else entirely");
        Repaint(link);
        EXPECT_EQ(PixelsOf(link), before) << id;
    }
}

TEST_F(AboutPageTest, LinkHoverIsEnteredOncePerEntryWithTheHandCursor) {
    HWND link = Item(kSiteLink);
    // Loading a cursor resource again from the same module gives the same shared handle, so
    // comparing handles is enough.
    const HCURSOR hand = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1092));
    ASSERT_NE(hand, nullptr);
    // The pointer may rest on the link already. It is moved off before counting starts, so the
    // first move below is a true entry.
    ctltest::MouseAway();
    PaintCounter counter(link);

    for (int entry = 1; entry <= 2; ++entry) {
        ctltest::MouseTo(link, 3, 3);
        EXPECT_TRUE(bvtest::WaitFor([&] { return ColoursIn(link).count(RGB(0, 0, 255)) > 0; }))
            << "entry " << entry << ": hover colour";
        EXPECT_TRUE(bvtest::WaitFor([&] { return GetCursor() == hand; })) << "entry " << entry;
        // Nine more moves inside the link, at x = 4, 7 and so on up to 28. None of them may cause
        // a redraw, since the hover look is already on.
        for (int x = 4; x < 30; x += 3) ctltest::MouseTo(link, x, 4);
        bvtest::PumpMessages();
        // Entering and leaving each paint once: 1 after the first entry, 2 after leaving, then 3
        // and 4 in the second round.
        EXPECT_EQ(PaintCounter::paints, 2 * entry - 1)
            << "entry " << entry << ": one redraw when it enters";
        // Leaving is reported (the tracking request has the platform's record size).
        ctltest::MouseAway();
        EXPECT_TRUE(bvtest::WaitFor([&] { return ColoursIn(link).count(RGB(0, 0, 150)) > 0; }))
            << "entry " << entry << ": normal colour again";
        // Also rules out a partial redraw that leaves some hover pixels behind.
        EXPECT_EQ(ColoursIn(link).count(RGB(0, 0, 255)), 0u);
        EXPECT_EQ(PaintCounter::paints, 2 * entry);
    }
}

TEST_F(AboutPageTest, LinksOpenTheirUrlsThroughTheShell) {
    // Checked first, so a run without the logging browser's variable stops here and no click is
    // made.
    ASSERT_NE(std::getenv("BV_URL_LOG_W"), nullptr);
    std::string expected;
    const struct {
        int id;
        const char* url;
    } links[] = {
        {kSiteLink, "http://www.example.com/"},
        {kEmailLink, "mailto:feedback@example.com"},
        {kDeskLink, "http://support.example.com/"},
    };
    for (const auto& l : links) {
        ctltest::ClickAt(Item(l.id), 3, 3);
        // The log grows from link to link, so the expected text does too. This checks the order as
        // well, and an address opened twice would spoil the next comparison.
        expected += std::string(l.url) + "\n";
        // The shell starts the browser on its own time, so the log is polled for up to 15 seconds.
        EXPECT_TRUE(bvtest::WaitFor([&] { return bvtest::UrlLog() == expected; }, 15000))
            << "log: " << bvtest::UrlLog();
    }
}

// ---- feedback ----

TEST_F(AboutPageTest, SendHandsTheMessageToSimpleMapiAndThanks) {
    // A mapi32.dll in the current folder is never the one loaded.
    const std::string decoyDir = "C:\\decoy";
    CreateDirectoryA(decoyDir.c_str(), nullptr);
    const std::string system = mapitest::SystemDir() + "\\mapi32.dll";
    // The decoy is a working copy: if it were loaded, sending would still succeed, and only the
    // logged path would give it away.
    ASSERT_TRUE(CopyFileA(system.c_str(), (decoyDir + "\\mapi32.dll").c_str(), FALSE));
    char savedDir[MAX_PATH];
    GetCurrentDirectoryA(sizeof(savedDir), savedDir);
    ASSERT_TRUE(SetCurrentDirectoryA(decoyDir.c_str()));

    host.SetText(0, kFeedback, "First line\r\nSecond\tline");
    BoxSeen box = Send();
    EXPECT_FALSE(box.found);
    EXPECT_EQ(host.Text(0, kFeedback), kThanks);
    // The second click sends the thanks themselves.
    box = Send();
    EXPECT_FALSE(box.found);
    EXPECT_EQ(host.Text(0, kFeedback), kThanks);
    // Put back before the first ASSERT that follows, which could leave the test early.
    SetCurrentDirectoryA(savedDir);

    const std::vector<mapitest::Call> calls = Calls();
    const std::vector<std::string> names = {"load", "MAPILogon", "MAPISendMail", "MAPILogoff"};
    // The sequence must appear twice in full, eight calls, so neither the library nor the session
    // is kept from one message to the next.
    std::vector<std::string> twice = names;
    twice.insert(twice.end(), names.begin(), names.end());
    ASSERT_EQ(mapitest::Names(calls), twice) << "loaded, logged on and off for each message";

    const std::string page = mapitest::Hex(Page());
    const char* bodies[] = {"First line\r\nSecond\tline", kThanks};
    for (int i = 0; i < 2; ++i) {
        // Four calls belong to each message: entries 0 to 3 for the first and 4 to 7 for the
        // second.
        const mapitest::Call* c = &calls[i * 4];
        // Windows paths ignore case, so the comparison does too.
        EXPECT_EQ(lstrcmpiA((*c)["path"].c_str(), (mapitest::SystemDir() + "\\mapi32.dll").c_str()),
                  0)
            << (*c)["path"];
        const mapitest::Call& logon = c[1];
        // The page's window is handed to the mail system as the parent for its dialogs, at logon
        // and again when sending.
        EXPECT_EQ(logon["ui"], page);
        EXPECT_EQ(logon["profile"], "(null)");
        EXPECT_EQ(logon["password"], "(null)");
        EXPECT_EQ(logon["flags"], "1");
        EXPECT_EQ(logon["reserved"], "0");
        const mapitest::Call& send = c[2];
        // The session given out at logon has to come back in the send and in the logoff.
        EXPECT_EQ(send["session"], "5e55");
        EXPECT_EQ(send["ui"], page);
        EXPECT_EQ(send["flags"], "0");
        EXPECT_EQ(send["reserved"], "0");
        EXPECT_EQ(send["subject"], "Brisvane feedback");
        // Line break and tab must arrive unchanged. The second body is the thanks text, which by
        // then stands in the form.
        EXPECT_EQ(send["body"], bodies[i]);
        EXPECT_EQ(send["othersZero"], "1");
        EXPECT_EQ(send["recipients"], "1");
        EXPECT_EQ(send["class0"], "1");
        EXPECT_EQ(send["name0"], "feedback@example.com");
        // The name is the bare address, while the address field carries the transport's prefix in
        // front of it.
        EXPECT_EQ(send["address0"], "SMTP:feedback@example.com");
        EXPECT_EQ(send["eid0"], "0");
        EXPECT_EQ(send["rc"], "0");
        const mapitest::Call& logoff = c[3];
        EXPECT_EQ(logoff["session"], "5e55");
        EXPECT_EQ(logoff["rc"], "0");
    }
}

TEST_F(AboutPageTest, AnEmptyFormSendsAnEmptyBody) {
    host.SetText(0, kFeedback, "");
    // An empty form isn't refused: it goes through the full exchange with a body of length zero.
    EXPECT_FALSE(Send().found);
    const std::vector<mapitest::Call> calls = Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2]["body"], "");
    EXPECT_EQ(host.Text(0, kFeedback), kThanks);
}

TEST_F(AboutPageTest, EachFailingStepShowsTheErrorBoxAndKeepsTheText) {
    const std::string system = mapitest::SystemDir() + "\\mapi32.dll";
    const std::string aside = mapitest::SystemDir() + "\\mapi32.aside";
    const char* nosendEnv = std::getenv("BV_MAPI_NOSEND_DLL");
    ASSERT_NE(nosendEnv, nullptr);
    // The variable holds a path with forward slashes, reached through drive Z: "/a/b.dll" becomes
    // "Z:\a\b.dll".
    std::string nosend = std::string("Z:") + nosendEnv;
    for (char& ch : nosend)
        if (ch == '/') ch = '\\';
    // Each case may delete or overwrite the system's library, so a copy is kept from which it is
    // restored after the case.
    ASSERT_TRUE(CopyFileA(system.c_str(), aside.c_str(), FALSE));

    struct Case {
        const char* what;
        std::function<void()> arrange;
        // The calls that must be in the log, in order, up to the step that fails and with any
        // cleanup after it.
        std::vector<std::string> calls;
    };
    // A failed logon has no session and so no logoff, while a refused message still has to be
    // followed by one. Without the library nothing is logged at all.
    const Case cases[] = {
        {"no mapi32.dll", [&] { DeleteFileA(system.c_str()); }, {}},
        {"MAPISendMail missing",
         [&] { CopyFileA(nosend.c_str(), system.c_str(), FALSE); },
         {"load"}},
        {"logon cancelled",
         [] { SetEnvironmentVariableA("BV_MAPI_FAIL", "MAPILogon=1"); },
         {"load", "MAPILogon"}},
        {"no profile",
         [] { SetEnvironmentVariableA("BV_MAPI_FAIL", "MAPILogon=3"); },
         {"load", "MAPILogon"}},
        {"message refused",
         [] { SetEnvironmentVariableA("BV_MAPI_FAIL", "MAPISendMail=2"); },
         {"load", "MAPILogon", "MAPISendMail", "MAPILogoff"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is compared with the whole log, so calls from the case before have to go
        // first.
        DeleteFileA(kMapiLog);
        c.arrange();
        // The case's name makes the text differ each time, so text left from an earlier case can't
        // pass for this one.
        const std::string typed = std::string("Keep this: ") + c.what + "\r\nsecond line";
        host.SetText(0, kFeedback, typed.c_str());
        const BoxSeen box = Send();
        // Without a box the other fields are only defaults, so the test stops here instead of
        // comparing them.
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.text, kSendFailed);
        // The page is a child window and can't own a box, so the owner is the host's view that
        // contains it.
        EXPECT_EQ(box.owner, host.View());
        EXPECT_FALSE(box.icon);
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
        EXPECT_EQ(host.Text(0, kFeedback), typed);
        EXPECT_EQ(mapitest::Names(Calls()), c.calls);
        // Put the system's library back as it was.
        SetEnvironmentVariableA("BV_MAPI_FAIL", nullptr);
        // Done at the end of each round, as the next case counts on a complete library.
        ASSERT_TRUE(CopyFileA(aside.c_str(), system.c_str(), FALSE));
    }
    // And it sends again.
    DeleteFileA(kMapiLog);
    // Shows that a failure leaves nothing behind in the page or the module: the text still in the
    // form now goes out normally.
    EXPECT_FALSE(Send().found);
    EXPECT_EQ(host.Text(0, kFeedback), kThanks);
    DeleteFileA(aside.c_str());
}

TEST_F(AboutPageTest, TheFormKeepsItsTextBetweenVisits) {
    host.SetText(0, kFeedback, "half written");
    // Hiding leaves the window and its controls in place, as when the user goes to another page,
    // so half written text has to be there on return.
    ShowWindow(Page(), SW_HIDE);
    bvtest::PumpMessages();
    host.Show(0);
    EXPECT_EQ(host.Text(0, kFeedback), "half written");
}

}  // namespace
