// The optimized-shortcut page of the staged Ramward.dll, hosted in-process as the main
// program hosts it: drops through the system's OLE drag and drop, shortcuts written and
// read back through the shell's link object, the message boxes answered as a user would.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <bvtest/dragdrop.h>
#include <bvtest/module_host.h>
#include <bvtest/support.h>

#include "shortcut_support.h"

namespace {

using namespace shortcut_test;

// Handed to every host_ call below to pick this page out of the three that SetUp expects the
// module to report.
constexpr unsigned kPage = 2;
// Control ids of the page. kPlace is a combo box: it answers the CB_ messages for its list, yet
// also takes a typed path. kCreate is the button that writes the shortcut.
constexpr int kApplication = 2000, kName = 2002, kPlace = 2004, kParameters = 2007,
              kWorkingFolder = 2008, kCreate = 1025;
// The shell looks up the user's Desktop folder under this key, so changing the value there
// redirects a later lookup.
constexpr char kUserShellFolders[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// CSIDL_FLAG_CREATE makes the folder when it is absent, so a place named by its entry exists
// before a shortcut goes into it. The result code is not read; the caller checks for an empty path
// instead.
std::string UserFolder(int csidl) {
    char path[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// Leaves an empty file, cutting an existing one to zero length. That is enough for a program that
// is only named in shortcuts and never started by these tests.
void MakeFile(const std::string& path) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(f);
}

// Each test gets a new fixture, hence a newly loaded module and an untouched page. The files under
// C:\Games and C:\Links outlive a test, which is why tests delete a shortcut before they rely on
// its absence.
class ShortcutPage : public ::testing::Test {
protected:
    void SetUp() override {
        // A place without a drive resolves against the current drive, and the tests look for such
        // shortcuts at C:\Nothing.lnk and C:\Lost.lnk.
        SetCurrentDirectoryA("C:\\");
        CreateDirectoryA("C:\\Games", nullptr);
        CreateDirectoryA("C:\\Links", nullptr);
        MakeFile("C:\\Games\\Chess.exe");
        // A failed assertion here skips the test body, but TearDown still runs, so Unload is also
        // reached after a load that did not succeed.
        ASSERT_TRUE(host_.Load(bvtest::StageDir() + "\\modules\\Ramward.dll")) << host_.Error();
        ASSERT_EQ(host_.Count(), 3);
        page_ = host_.Show(kPage);
        ASSERT_NE(page_, nullptr);
    }
    void TearDown() override { host_.Unload(); }

    std::string Text(int id) const { return host_.Text(kPage, id); }
    void Set(int id, const char* text) { host_.SetText(kPage, id, text); }
    // The order is that of the launch values followed by name and place, not that of the control
    // ids. The place goes in as text, so an entry such as "Desktop" and a full path are set in the
    // same way.
    void Fill(const char* application, const char* parameters, const char* folder, const char* name,
              const char* place) {
        Set(kApplication, application);
        Set(kParameters, parameters);
        Set(kWorkingFolder, folder);
        Set(kName, name);
        Set(kPlace, place);
    }
    // Clicks Create with a helper answering the boxes; their texts in order.
    std::vector<std::string> Create(std::vector<int> answers = {}) {
        // The answerer has to exist before the click, because a message box holds up the click's
        // handler until somebody answers it. With no answers given, the caller expects either no
        // box or one that merely informs.
        BoxAnswerer boxes(std::move(answers));
        host_.Click(kPage, kCreate);
        return boxes.Texts();
    }
    // Expected below the test program's own folder, not below StageDir, where the module is loaded
    // from. Callers compare it without regard to case.
    std::string Target() const {
        return bvtest::TestBinDir() + "\\Modules\\Ramward.Recovery\\Ramsweep.exe";
    }
    // Drags data onto the application edit of the page.
    bvtest::DragResult DropOnPage(IDataObject* data) {
        RECT r;
        // Screen coordinates, as the drag needs them. The drop lands in the middle of the edit:
        // edges at 100 and 300 give x = 200.
        GetWindowRect(host_.Control(kPage, kApplication), &r);
        const bvtest::DragResult result =
            bvtest::DragAndDrop(data, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        // Gives up the caller's reference, so a data object can be dropped once and must not be
        // used afterwards.
        data->Release();
        // Handles whatever the drop left in the queue before the test reads the fields.
        bvtest::PumpMessages();
        return result;
    }

    bvtest::ModuleHost host_;
    // Null until SetUp has shown the page; the window belongs to the hosted module and is gone
    // after Unload.
    HWND page_ = nullptr;
};

TEST_F(ShortcutPage, DescribesItselfToTheTaskPane) {
    CTaskDialogTmpl* page = host_.Page(kPage);
    TASKINFO info = {};
    page->GetTaskInfo(&info);
    EXPECT_STREQ(info.caption, "Create optimized shortcut");
    BITMAP bm = {};
    // GetObjectA returns 0 for an invalid handle, so this also proves that the page supplied a
    // bitmap at all.
    ASSERT_TRUE(GetObjectA(info.bitmap, sizeof(bm), &bm));
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 16);
    EXPECT_STREQ(page->GetTaskId(), "Ramward.CreateOptimizedShortcut");
    EXPECT_TRUE(page->GetFlags() & TaskPageFlags::HasTips);
    // Asked before anything is typed: a page that was only shown must not count as changed.
    EXPECT_FALSE(page->IsChanged());
    EXPECT_FALSE(page->IsRebootNeeded());

    // The place entries in their given order, the first chosen.
    HWND place = host_.Control(kPage, kPlace);
    ASSERT_EQ(SendMessageA(place, CB_GETCOUNT, 0, 0), 3);
    const char* entries[] = {"In same folder", "Desktop", "Start menu"};
    for (int i = 0; i < 3; ++i) {
        char text[64] = "";
        SendMessageA(place, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, entries[i]);
    }
    EXPECT_EQ(Text(kPlace), "In same folder");
    for (int id : {kApplication, kParameters, kWorkingFolder, kName}) EXPECT_EQ(Text(id), "");

    char* tip = nullptr;
    page->GetTip(&tip);
    ASSERT_NE(tip, nullptr);
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // test; the rest of the tip is left open.
    EXPECT_EQ(std::string(tip).rfind("Optimized shortcut:\n\n", 0), 0u) << tip;
    // The page handed out the tip's memory, so the page takes it back.
    page->FreeTip(&tip);

    // Only for the picture; Create is not clicked, so no shortcut results.
    Fill("C:\\Games\\Chess.exe", "-fullscreen", "C:\\Games", "Optimized shortcut to Chess",
         "Desktop");
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\ramward_shortcut_page.bmp", page_);
}

TEST_F(ShortcutPage, ADroppedFileListFillsTheFieldsFromItsFirstFile) {
    const std::string longName(250, 'a');  // the name would pass 259 characters
    // The folder is everything before the last backslash, so a file at the root gives "C:" without
    // one. The name loses its extension from the last dot of the file name only: the dot in
    // "My.Files" does not count, while ".hidden" leaves nothing after the prefix. A null name
    // marks the case whose name is cut.
    const struct {
        std::vector<std::string> files;
        bool wide;
        const char *folder, *name;
    } cases[] = {
        {{"C:\\Games\\Chess.exe"}, false, "C:\\Games", "Chess"},
        {{"C:\\My.Files\\readme"}, false, "C:\\My.Files", "readme"},
        {{"C:\\Tools\\.hidden"}, false, "C:\\Tools", ""},
        {{"C:\\One\\First.exe", "C:\\Two\\Second.exe", "C:\\Three\\Third.exe"},
         false,
         "C:\\One",
         "First"},
        {{"C:\\Wide\\List.exe"}, true, "C:\\Wide", "List"},
        {{"C:\\" + longName + ".exe"}, false, "C:", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files[0]);
        // Set anew for each case, so that a drop which cleared or replaced either field would
        // show.
        Set(kParameters, "-kept");
        Set(kPlace, "C:\\Links");
        const bvtest::DragResult r = DropOnPage(bvtest::TestDataObject::FileList(c.files, c.wide));
        EXPECT_EQ(r.effect, static_cast<DWORD>(DROPEFFECT_COPY));
        ASSERT_FALSE(r.feedback.empty());
        // The first feedback is what the drag showed while over the page, before the button was
        // let go; effect is the outcome of the drop itself.
        EXPECT_EQ(r.feedback[0], static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_EQ(Text(kApplication), c.files[0]);
        EXPECT_EQ(Text(kWorkingFolder), c.folder);
        // The prefix has 22 characters, so 22 + 250 = 272 are cut to 259 and 237 of the letters
        // remain. The path itself, 3 + 250 + 4 = 257 characters, still fits and is kept whole.
        const std::string name = c.name ? std::string(kPrefix) + c.name
                                        : (std::string(kPrefix) + longName).substr(0, 259);
        EXPECT_EQ(Text(kName), name);
        EXPECT_EQ(Text(kParameters), "-kept") << "parameters are not touched";
        EXPECT_EQ(Text(kPlace), "C:\\Links") << "the place is not touched";
    }
}

TEST_F(ShortcutPage, WhatIsNoUsableFileListChangesNothing) {
    // Recognisable values in the fields, so that a partial fill or a clearing by a refused drop is
    // noticed.
    Fill("C:\\Before.exe", "", "C:\\", "Before", "Desktop");
    // Refusal happens at two moments. Text is turned down while it hovers; a file list is accepted
    // by its format and turned down only at the drop, when its contents are read. The long path
    // has 3 + 300 = 303 characters.
    const struct {
        const char* what;
        IDataObject* data;
        bool offered;  // a file list that the drag may drop
    } cases[] = {
        {"a text from an editor", bvtest::TestDataObject::Text("C:\\Games\\Chess.exe"), false},
        {"a path that would not fit",
         bvtest::TestDataObject::FileList({"C:\\" + std::string(300, 'p')}, false), true},
        {"an empty file list", bvtest::TestDataObject::FileList({}, false), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bvtest::DragResult r = DropOnPage(c.data);
        EXPECT_EQ(r.effect, static_cast<DWORD>(DROPEFFECT_NONE)) << "nothing was taken";
        ASSERT_FALSE(r.feedback.empty());
        EXPECT_EQ(r.feedback[0], static_cast<DWORD>(c.offered ? DROPEFFECT_COPY : DROPEFFECT_NONE));
        EXPECT_EQ(Text(kApplication), "C:\\Before.exe");
        EXPECT_EQ(Text(kWorkingFolder), "C:\\");
        EXPECT_EQ(Text(kName), "Before");
    }
}

TEST_F(ShortcutPage, TheShortcutTargetsTheTrayProgramWithTheLaunchArguments) {
    const std::string path = "C:\\Links\\Optimized shortcut to Chess.lnk";
    // A leftover from an earlier run would bring up the overwrite question, and would let the
    // check for a written shortcut pass on an old file.
    DeleteFileA(path.c_str());
    const bvtest::DragResult r =
        DropOnPage(bvtest::TestDataObject::FileList({"C:\\Games\\Chess.exe"}, false));
    ASSERT_EQ(r.effect, static_cast<DWORD>(DROPEFFECT_COPY));
    // The trailing backslash must not be doubled: the shortcut is expected at the same path as for
    // "C:\Links".
    Set(kPlace, "C:\\Links\\");
    EXPECT_TRUE(Create().empty()) << "success shows nothing";

    const Link link = ReadLink(path);
    ASSERT_TRUE(link.loaded) << path;
    EXPECT_EQ(lstrcmpiA(link.target.c_str(), Target().c_str()), 0) << link.target;
    // All three values appear in quotes even when empty, as the parameters are here after a drop
    // that leaves them alone.
    EXPECT_EQ(link.arguments,
              "bvxopt_app=\"C:\\Games\\Chess.exe\" bvxopt_arg=\"\" bvxopt_startin=\"C:\\Games\"");
    EXPECT_EQ(link.workingFolder, "C:\\Games");
    EXPECT_EQ(link.iconPath, "C:\\Games\\Chess.exe");
    EXPECT_EQ(link.iconIndex, 0);
    EXPECT_EQ(link.description, "");
    // Parameters are left out of this list because they were empty from the start.
    for (int id : {kApplication, kWorkingFolder, kName, kPlace}) EXPECT_NE(Text(id), "") << "kept";

    // Parameters as they stand, a blank and quotes-free text included.
    Fill("C:\\Games\\Chess.exe", "-level 3 -fast", "D:\\Saves", "With parameters", "C:\\Links");
    EXPECT_TRUE(Create().empty());
    const Link second = ReadLink("C:\\Links\\With parameters.lnk");
    ASSERT_TRUE(second.loaded);
    EXPECT_EQ(second.arguments,
              "bvxopt_app=\"C:\\Games\\Chess.exe\" bvxopt_arg=\"-level 3 -fast\" "
              "bvxopt_startin=\"D:\\Saves\"");
    EXPECT_EQ(second.workingFolder, "D:\\Saves");
}

TEST_F(ShortcutPage, NamesAndPlaces) {
    const std::string desktop = UserFolder(CSIDL_DESKTOPDIRECTORY);
    const std::string startMenu = UserFolder(CSIDL_STARTMENU);
    ASSERT_FALSE(desktop.empty());
    ASSERT_FALSE(startMenu.empty());
    // Entry names are matched without regard to case ("DESKTOP", "in same folder"). The extension
    // is added unless the name already ends in it, in either case: "Upper.LNK" stays, "lnk"
    // becomes "lnk.lnk". A missing folder is not created, and a file given as the place fails as
    // well.
    const struct {
        const char *application, *name, *place;
        std::string written;  // empty: 602 and nothing written
    } cases[] = {
        {"C:\\Games\\Chess.exe", "Upper.LNK", "C:\\Links", "C:\\Links\\Upper.LNK"},
        {"C:\\Games\\Chess.exe", "a", "C:\\Links", "C:\\Links\\a.lnk"},
        {"C:\\Games\\Chess.exe", "game", "C:\\Links\\", "C:\\Links\\game.lnk"},
        {"C:\\Games\\Chess.exe", "lnk", "C:\\Links", "C:\\Links\\lnk.lnk"},
        {"C:\\Games\\Chess.exe", "On desktop", "DESKTOP", desktop + "\\On desktop.lnk"},
        {"C:\\Games\\Chess.exe", "In menu", "Start menu", startMenu + "\\In menu.lnk"},
        {"C:\\Games\\Chess.exe", "Beside", "in same folder", "C:\\Games\\Beside.lnk"},
        {"C:\\Chess.exe", "At root", "In same folder", "C:\\At root.lnk"},
        // No application: the place is a single backslash, the current drive's root.
        {"", "Nothing", "In same folder", "C:\\Nothing.lnk"},
        {"C:\\Games\\Chess.exe", "Nowhere", "C:\\Nowhere", ""},
        {"C:\\Games\\Chess.exe", "Onto a file", "C:\\Games\\Chess.exe", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.place);
        if (!c.written.empty()) DeleteFileA(c.written.c_str());
        Fill(c.application, "", "", c.name, c.place);
        const std::vector<std::string> boxes = Create();
        if (c.written.empty()) {
            EXPECT_EQ(boxes, std::vector<std::string>{kFailedText});
            EXPECT_FALSE(FileExists(std::string(c.place) + "\\" + c.name + ".lnk"));
        } else {
            // The text after << is evaluated only when the expectation fails, so boxes[0] is never
            // read from an empty list.
            EXPECT_TRUE(boxes.empty()) << boxes[0];
            EXPECT_TRUE(ReadLink(c.written).loaded) << c.written;
            // Catches a doubled extension, such as "Upper.LNK.lnk".
            EXPECT_FALSE(FileExists(c.written + ".lnk"));
            // Keeps the real desktop and start menu free of test shortcuts.
            DeleteFileA(c.written.c_str());
        }
    }
}

TEST_F(ShortcutPage, AFailedFolderLookupWritesNothingElsewhere) {
    // The user's desktop folder names a drive that does not exist, so it cannot be made.
    std::vector<BYTE> saved;
    DWORD type = 0;
    const bool had =
        bvtest::ReadValue(HKEY_CURRENT_USER, kUserShellFolders, "Desktop", &saved, &type);
    const char broken[] = "Q:\\No such desktop";
    // sizeof counts the terminating null, which belongs to the data of a registry string.
    ASSERT_TRUE(bvtest::WriteValue(HKEY_CURRENT_USER, kUserShellFolders, "Desktop", REG_EXPAND_SZ,
                                   broken, sizeof(broken)));
    DeleteFileA("C:\\Lost.lnk");
    Fill("C:\\Games\\Chess.exe", "", "", "Lost", "Desktop");
    const std::vector<std::string> boxes = Create();
    if (had)
        bvtest::WriteValue(HKEY_CURRENT_USER, kUserShellFolders, "Desktop", type, saved.data(),
                           static_cast<DWORD>(saved.size()));
    // The lookup failure must end in the ordinary failure box. Carrying on with an empty folder
    // would give "\Lost.lnk", which is C:\Lost.lnk here.
    EXPECT_EQ(boxes, std::vector<std::string>{kFailedText});
    EXPECT_FALSE(FileExists("C:\\Lost.lnk")) << "not at the root of the current drive";
    EXPECT_FALSE(FileExists("C:\\Games\\Lost.lnk"));
}

TEST_F(ShortcutPage, AnExistingShortcutIsReplacedOnlyWhenTheUserSaysYes) {
    const std::string path = "C:\\Links\\Twice.lnk";
    DeleteFileA(path.c_str());
    Fill("C:\\Games\\Chess.exe", "-first", "C:\\Games", "Twice", "C:\\Links");
    ASSERT_TRUE(Create().empty());
    ASSERT_EQ(ReadLink(path).arguments.find("-first") != std::string::npos, true);

    // Only the parameters differ between the two attempts, so the stored arguments tell which one
    // the file came from.
    Set(kParameters, "-second");
    // Answering No brings a second box: the declined overwrite is reported as a failure to create
    // the shortcut.
    EXPECT_EQ(Create({IDNO}), (std::vector<std::string>{kOverwriteText, kFailedText}));
    EXPECT_NE(ReadLink(path).arguments.find("-first"), std::string::npos) << "kept as it was";

    EXPECT_EQ(Create({IDYES}), std::vector<std::string>{kOverwriteText});
    EXPECT_NE(ReadLink(path).arguments.find("-second"), std::string::npos) << "replaced";
}

// What the tray program would not hand on to the program as it stands, or could not
// start, is refused with its reason, and no shortcut is written; the longest values it
// takes are written.
TEST_F(ShortcutPage, ValuesTheTrayProgramCannotCarryAreRefusedWithoutWriting) {
    // The tests compare whole box texts, so a change of wording in the page has to be repeated
    // here.
    const char kBadProgram[] =
        "The application path cannot be started through an optimized shortcut.\nIt must not "
        "contain double quotes and may be at most 256 characters long.";
    const char kBadParameters[] =
        "The application parameters cannot be passed on through an optimized shortcut.\nThey "
        "must not contain double quotes: the application would get them cut at the first "
        "quote.";
    const char kTooLong[] =
        "The application path and parameters are too long for an optimized shortcut.\nTogether "
        "they may be at most 256 characters long.";
    const char kBadFolder[] =
        "The working folder cannot be used through an optimized shortcut.\nIt must not contain "
        "double quotes and may be at most 258 characters long (259 when it ends in a backslash).";
    const std::string chess = "C:\\Games\\Chess.exe";  // 18 characters
    // The lengths sit on either side of each limit. Program and parameters: 18 + 239 = 257 is
    // refused, 18 + 238 = 256 is written. Folder: 3 + 256 = 259 is refused, 3 + 255 = 258 is
    // written. The long program path has 9 + 262 + 4 = 275 characters. Folders are judged by their
    // text alone, since the one of 258 is never created here.
    const struct {
        const char* what;
        std::string application, parameters, folder;
        const char* message;  // nullptr: written
    } cases[] = {
        {"quoted parameters", chess, "-name \"John Smith\" -v", "C:\\Games", kBadParameters},
        {"a quote at the end", chess, "-v \"", "C:\\Games", kBadParameters},
        {"capital letters", chess, "-Level 3", "C:\\Games", nullptr},
        {"a program path of 275 characters", "C:\\Games\\" + std::string(262, 'x') + ".exe", "",
         "C:\\Games", kBadProgram},
        {"a quote in the program path", "C:\\Games\\\"Chess.exe", "", "", kBadProgram},
        {"path and parameters of 257", chess, std::string(239, 'a'), "", kTooLong},
        {"path and parameters of 256", chess, std::string(238, 'a'), "", nullptr},
        {"a folder of 259", chess, "", "C:\\" + std::string(256, 'f'), kBadFolder},
        {"a folder of 258", chess, "", "C:\\" + std::string(255, 'f'), nullptr},
        {"a quote in the folder", chess, "", "C:\\\"Games", kBadFolder},
    };
    const std::string path = "C:\\Links\\Checked.lnk";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case uses the same name, so a shortcut left by the previous one would raise the
        // overwrite question and spoil the "nothing written" check.
        DeleteFileA(path.c_str());
        Fill(c.application.c_str(), c.parameters.c_str(), c.folder.c_str(), "Checked", "C:\\Links");
        const std::vector<std::string> boxes = Create();
        if (c.message) {
            EXPECT_EQ(boxes, std::vector<std::string>{c.message});
            EXPECT_FALSE(FileExists(path)) << "nothing written";
        } else {
            EXPECT_TRUE(boxes.empty()) << boxes[0];
            const Link link = ReadLink(path);
            ASSERT_TRUE(link.loaded);
            // Built from the untouched inputs, so any change of case, trimming or cutting on the
            // way into the shortcut shows up, also at full length.
            EXPECT_EQ(link.arguments, "bvxopt_app=\"" + c.application + "\" bvxopt_arg=\"" +
                                          c.parameters + "\" bvxopt_startin=\"" + c.folder + "\"");
        }
    }
    DeleteFileA(path.c_str());
}

TEST_F(ShortcutPage, ALinkPathTooLongForTheShellFailsWithoutWriting) {
    // The folder has only 129 characters and can be created; it is the complete link path, 284
    // characters, that exceeds MAX_PATH. The launch values are within their limits, so the general
    // failure text is expected and not one of the value messages.
    const std::string deep = "C:\\Links\\" + std::string(120, 'd');
    CreateDirectoryA(deep.c_str(), nullptr);
    const std::string name(150, 'n');  // 9 + 120 + 1 + 150 + 4 characters
    Fill("C:\\Games\\Chess.exe", "", "", name.c_str(), deep.c_str());
    EXPECT_EQ(Create(), std::vector<std::string>{kFailedText});
    EXPECT_FALSE(FileExists(deep + "\\" + name + ".lnk"));
}

// The file-open dialog of "..." (1027), answered from a helper thread: the file name
// typed into it and Open pressed.
struct OpenDialogAnswer {
    // Only the pointer is kept, so the text must stay valid until the helper thread has ended.
    const char* path;
    // Set by the helper and read by the test after waiting for it, which tells a dialog that never
    // came from one that was answered without filling the fields.
    bool seen = false;
};

// Looks for the dialog every 20 ms, up to 500 times, so it gives up after about 10 seconds. That
// is shorter than the 15 seconds the test waits for it.
DWORD WINAPI AnswerOpenDialog(void* p) {
    auto* answer = static_cast<OpenDialogAnswer*>(p);
    for (int i = 0; i < 500; ++i) {
        HWND dialog = bvtest::FindOwnDialog("Open");
        if (dialog) {
            answer->seen = true;
            SetDlgItemTextA(dialog, 0x47c, answer->path);  // the file name box
            // Posted, not sent, so the helper can finish without waiting for the dialog to act on
            // the button.
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
            return 0;
        }
        Sleep(20);
    }
    return 1;
}

TEST_F(ShortcutPage, TheChosenProgramFillsTheFields) {
    Set(kParameters, "-kept");
    OpenDialogAnswer answer{"C:\\Games\\Chess.exe"};
    // Started before the click, because the dialog is modal and the test's own thread is held
    // inside the click while it is open. The answer lives on this test's stack, so the helper has
    // to be waited for before the test returns.
    HANDLE helper = CreateThread(nullptr, 0, AnswerOpenDialog, &answer, 0, nullptr);
    host_.Click(kPage, 1027);
    // Keep answering the helper's messages until it is done.
    while (MsgWaitForMultipleObjects(1, &helper, FALSE, 15000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
        bvtest::PumpMessages();
    CloseHandle(helper);
    ASSERT_TRUE(answer.seen) << "no file-open dialog";
    // The same filling as for a dropped file: path, folder and prefixed name change, parameters
    // stay.
    EXPECT_EQ(Text(kApplication), "C:\\Games\\Chess.exe");
    EXPECT_EQ(Text(kWorkingFolder), "C:\\Games");
    EXPECT_EQ(Text(kName), std::string(kPrefix) + "Chess");
    EXPECT_EQ(Text(kParameters), "-kept");
}

TEST_F(ShortcutPage, DestroyingThePageWindowEndsItsDropRegistration) {
    // The interface the system keeps for the window (the property Windows and Wine
    // keep it in), probed for how many references the system still holds.
    auto* target = static_cast<IDropTarget*>(GetPropA(page_, "OleDropTargetInterface"));
    ASSERT_NE(target, nullptr) << "the page window is registered";
    // Release returns the count that remains, so a paired AddRef and Release reads it without
    // changing it: with one reference held by the system it goes to 2 and back, and yields 1.
    const auto refs = [target] {
        target->AddRef();
        return target->Release();
    };
    // Shows that the probe sees the system's reference; without this, the 0 expected after the
    // window is destroyed would prove nothing.
    EXPECT_GT(refs(), 0u);
    // Destroyed directly, not through the host, so the page has to end the registration in its own
    // window teardown.
    DestroyWindow(page_);
    EXPECT_EQ(refs(), 0u) << "the system still holds the page's drop target";
}

}  // namespace
