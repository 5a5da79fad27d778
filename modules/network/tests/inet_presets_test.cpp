// Connection presets on the page: the files it writes and reads, its refusals, the
// first-start autosave, and a bounded fuzz of the record reader.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <framework/TaskState.h>

#include "inet_test_support.h"

using namespace inettest;

namespace {

// The page accepts a record only if its name is this id or one fixed second name. Another page's
// id in the same field gets the file refused.
const char kTaskId[] = "Network.InternetSettings";
const char kAutosave[] = "[BVX] Autosave";
// Tests compare box texts for equality, so a change of wording in the page has to be made here as
// well.
const char kReadError[] = "Preset file read error.\nPlease, check help for more info.";
const char kWriteError[] =
    "Preset file write error.\nPlease check preset name and/or help for more info.";

// The controls of a preset, in file order.
const std::pair<uint32_t, int> kItems[] = {
    {1, IDC_INET_PMTU},      {1, IDC_INET_MTU_ON},     {1, IDC_INET_TTL_ON},
    {1, IDC_INET_RWIN_ON},   {1, IDC_INET_RFC1323_ON}, {1, IDC_INET_KEEPALIVE_ON},
    {1, IDC_INET_SACK},      {1, IDC_INET_BLACKHOLE},  {1, IDC_INET_HTTP10_ON},
    {1, IDC_INET_HTTP11_ON}, {2, IDC_INET_MTU},        {2, IDC_INET_TTL},
    {2, IDC_INET_RWIN},      {2, IDC_INET_HTTP10},     {2, IDC_INET_HTTP11},
    {3, IDC_INET_RFC1323},
};

// Builds a full valid record that tests then damage in one place. Each value belongs to the kItems
// row with the same index, so values[2] checks the TTL box, values[11] puts 77 in its edit and
// values[15] picks combo index 2. Reordering kItems breaks these pairs and the fixed indexes used
// in the tests.
TASKSTATE Record(const char* name = kTaskId) {
    // Zeroing first matters: strncpy below copies at most 63 characters, so the last byte of the
    // name stays zero as its terminator.
    TASKSTATE s = {};
    std::strncpy(s.name, name, sizeof(s.name) - 1);
    // Size counts the item bytes without the header: 16 items of 12 bytes each make 192.
    s.size = 192;
    s.version = 1;
    const uint32_t values[] = {1, 1, 1, 0, 1, 0, 1, 1, 1, 0, 1492, 77, 9, 5, 6, 2};
    for (int i = 0; i < 16; ++i)
        s.items[i] = {kItems[i].first, static_cast<uint32_t>(kItems[i].second), values[i]};
    return s;
}

// Fixture for the page with its real list box, buttons and preset folder. Selection, save, load
// and delete go through the controls, while record tests call LoadState directly.
class Presets : public InetPage {
protected:
    std::string File(const std::string& name) const { return PresetDir() + "\\" + name + ".ics"; }
    std::vector<std::string> ListItems() const {
        std::vector<std::string> out;
        HWND list = host_.Control(kInet, IDC_INET_PRESETS);
        const int n = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // CB_GETLBTEXT takes no buffer size, so this buffer must have room for the longest
            // entry and its zero.
            char t[300] = "";
            SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t));
            out.push_back(t);
        }
        return out;
    }
    std::string Selected() const { return Text(IDC_INET_PRESETS); }
    void Select(const std::string& name) {
        HWND list = host_.Control(kInet, IDC_INET_PRESETS);
        // CB_SELECTSTRING searches from the top for an entry that begins with the text, ignoring
        // case, so "a" would also pick "a.b". The check after it makes sure the whole name
        // matches. A failed ASSERT leaves this helper only, and the test itself goes on.
        SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(name.c_str()));
        ASSERT_EQ(Selected(), name);
    }
    // Every control a preset or a crafted record could reach, as one text.
    std::string Snapshot() {
        // Handles are looked up again only when the page window differs, as after a reload. The
        // fuzz test takes a snapshot every round, so a search for each control each time would add
        // up.
        if (cachedPage_ != Page()) {
            cachedPage_ = Page();
            controls_.clear();
            // Ids without a control are skipped. A control numbered outside this range takes no
            // part in the comparison.
            for (int id = 1020; id <= 1068; ++id) {
                HWND c = host_.Control(kInet, id);
                if (!c) continue;
                char cls[32] = "";
                GetClassNameA(c, cls, sizeof(cls));
                controls_.push_back({id, c,
                                     _stricmp(cls, "Button") == 0     ? 1
                                     : _stricmp(cls, "ComboBox") == 0 ? 2
                                                                      : 0});
            }
        }
        std::string s;
        for (const Control& c : controls_) {
            // Each control adds its id, its state and a letter for enabled or disabled, so a
            // checked, enabled button 1025 reads "1025=1e;". The fuzz test cuts single controls
            // out of this format by the "=" and the ";".
            s += std::to_string(c.id) + "=";
            if (c.kind == 1)
                s += std::to_string(SendMessageA(c.hwnd, BM_GETCHECK, 0, 0));
            else if (c.kind == 2)
                s += std::to_string(SendMessageA(c.hwnd, CB_GETCURSEL, 0, 0));
            else
                s += Text(c.id);
            // Enabling or greying a control counts as a change too, even when its value stays the
            // same.
            s += IsWindowEnabled(c.hwnd) ? "e;" : "d;";
        }
        return s;
    }
    struct Control {
        int id;
        HWND hwnd;
        int kind;  // 0 text, 1 button, 2 combo box
    };
    std::vector<Control> controls_;
    HWND cachedPage_ = nullptr;
    // Clicks a preset button with an answerer for the box it may show.
    void Press(int id, BoxAnswerer* box) {
        // The answerer has to exist before the click, because a message box is modal and holds its
        // caller until something closes it. Tests look at what the box said only after Stop.
        host_.Click(kInet, id);
        box->Stop();
    }
    // For saves that must go through without a question or an error. Using it with the name of an
    // existing preset fails, since the page then asks before overwriting.
    void SaveAs(const char* name) {
        Type(IDC_INET_PRESET_NAME, name);
        BoxAnswerer box(IDOK);
        Press(IDC_INET_SAVE, &box);
        ASSERT_FALSE(box.Seen()) << box.text;
    }
};

TEST_F(Presets, FirstStartSavesTheAutosaveOnceWithTheValuesShown) {
    // Stored before the page opens, so the 99 expected in the autosave shows that the file holds
    // the values on display and not fixed defaults.
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kTcpip, "DefaultTTL", 99, REG_DWORD);
    Load();
    const std::vector<BYTE> bytes = FileBytes(File(kAutosave));
    // 76 header bytes plus 16 items of 12 bytes make 268. The check also guards the memcpy below,
    // which reads a whole TASKSTATE.
    ASSERT_EQ(bytes.size(), 268u);
    TASKSTATE s;
    std::memcpy(&s, bytes.data(), sizeof(s));
    EXPECT_STREQ(s.name, kTaskId);
    // The rest of the name field must be zero up to its end, so that no leftover memory gets into
    // the file.
    for (size_t i = std::strlen(kTaskId); i < 64; ++i) EXPECT_EQ(s.name[i], 0);
    EXPECT_EQ(s.size, 192u);
    EXPECT_EQ(s.version, 1u);
    EXPECT_EQ(s.reserved, 0u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(s.items[i].kind, kItems[i].first) << i;
        EXPECT_EQ(s.items[i].controlId, static_cast<uint32_t>(kItems[i].second)) << i;
    }
    EXPECT_EQ(s.items[11].value, 99u) << "the TTL shown after the first Undo";
    EXPECT_EQ(s.items[2].value, 1u) << "its box checked";
    EXPECT_EQ(s.items[10].value, 576u);
    EXPECT_EQ(Dword(HKEY_CURRENT_USER, kPageKey, "AutosaveComplete"), 1);
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"[User settings]", kAutosave}));
    EXPECT_EQ(Selected(), "[User settings]");

    // With the file gone and the flag still set, a reload shows that the flag decides about the
    // autosave, not whether the file is there.
    DeleteFileA(File(kAutosave).c_str());
    Reload();
    EXPECT_TRUE(FilesIn(PresetDir()).empty()) << "later starts save nothing";
}

TEST_F(Presets, SaveUnderANewNameWritesTheControlsAndSelectsIt) {
    Load();
    Check(IDC_INET_TTL_ON, true);
    Type(IDC_INET_TTL, "42");
    Type(IDC_INET_HTTP11, "");
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the page is not told of this pick. The saved 3 must
    // come from the control itself.
    SendMessageA(host_.Control(kInet, IDC_INET_RFC1323), CB_SETCURSEL, 3, 0);
    SaveAs("Dial-up");
    const std::vector<BYTE> bytes = FileBytes(File("Dial-up"));
    ASSERT_EQ(bytes.size(), 268u);
    TASKSTATE s;
    std::memcpy(&s, bytes.data(), sizeof(s));
    EXPECT_EQ(s.items[2].value, 1u);
    EXPECT_EQ(s.items[11].value, 42u);
    EXPECT_EQ(s.items[14].controlId, 0u) << "an empty edit holds no number";
    EXPECT_EQ(s.items[14].value, 0u);
    EXPECT_EQ(s.items[15].controlId, static_cast<uint32_t>(IDC_INET_RFC1323));
    EXPECT_EQ(s.items[15].value, 3u);
    EXPECT_EQ(Selected(), "Dial-up");
    EXPECT_EQ(Text(IDC_INET_PRESET_NAME), "");
    // A save must leave no temporary file behind.
    for (const std::string& f : FilesIn(PresetDir()))
        EXPECT_NE(f.substr(f.size() - 4), ".tmp") << f;

    // Loading it back restores the combo even though the HTTP 1.1 edit held no number.
    SendMessageA(host_.Control(kInet, IDC_INET_RFC1323), CB_SETCURSEL, 0, 0);
    // The combo and this edit now differ from what was saved. After the load the combo must be
    // back at 3, while the 7 must stay, because its item in the file has control id 0 and is
    // passed over.
    Type(IDC_INET_HTTP11, "7");
    Select("Dial-up");
    BoxAnswerer box(IDOK);
    Press(IDC_INET_LOAD, &box);
    EXPECT_FALSE(box.Seen()) << box.text;
    EXPECT_EQ(ComboSel(IDC_INET_RFC1323), 3);
    EXPECT_EQ(Text(IDC_INET_HTTP11), "7");
}

TEST_F(Presets, SaveWithAnEmptyNameOverwritesTheSelectedUserPresetAfterAsking) {
    Load();
    SaveAs("Dial-up");
    const std::vector<BYTE> before = FileBytes(File("Dial-up"));
    // The pseudo entry and the autosave: silently nothing.
    for (const char* name : {"[User settings]", kAutosave}) {
        // The earlier save emptied the name edit, so Save now works on the selected entry. The
        // answerer stands ready only to show that no box came up.
        Select(name);
        BoxAnswerer box(IDNO);
        Press(IDC_INET_SAVE, &box);
        EXPECT_FALSE(box.Seen()) << name;
    }
    EXPECT_EQ(FileBytes(File("Dial-up")), before);

    // The edit has to come before the selection, because changing a control moves the list back to
    // "[User settings]" and Save would then do nothing.
    Type(IDC_INET_TTL, "55");
    Select("Dial-up");
    {
        BoxAnswerer box(IDNO);
        Press(IDC_INET_SAVE, &box);
        ASSERT_TRUE(box.Seen());
        EXPECT_EQ(box.caption, "Brisvane");
        EXPECT_EQ(box.text, "Are you shure want to overwrite preset\n\"Dial-up\"?");
    }
    EXPECT_EQ(FileBytes(File("Dial-up")), before);
    // A No leaves the selection too, so the next click asks about the same preset without
    // selecting it again.
    EXPECT_EQ(Selected(), "Dial-up");
    {
        BoxAnswerer box(IDYES);
        Press(IDC_INET_SAVE, &box);
        ASSERT_TRUE(box.Seen());
    }
    TASKSTATE s;
    const std::vector<BYTE> after = FileBytes(File("Dial-up"));
    ASSERT_EQ(after.size(), 268u);
    std::memcpy(&s, after.data(), sizeof(s));
    EXPECT_EQ(s.items[11].value, 55u);
    // Overwriting through the selection ends on "[User settings]", while saving under a typed name
    // ends on the preset just saved.
    EXPECT_EQ(Selected(), "[User settings]");

    // Typing the autosave's name replaces it only after the same question.
    const std::vector<BYTE> autosave = FileBytes(File(kAutosave));
    // No comes first, while the file still holds its old bytes to compare with. After Yes it holds
    // the TTL of 55 typed earlier.
    for (int answer : {IDNO, IDYES}) {
        Type(IDC_INET_PRESET_NAME, kAutosave);
        BoxAnswerer box(answer);
        Press(IDC_INET_SAVE, &box);
        ASSERT_TRUE(box.Seen());
        EXPECT_EQ(box.text, "Are you shure want to overwrite preset\n\"[BVX] Autosave\"?");
        if (answer == IDNO) EXPECT_EQ(FileBytes(File(kAutosave)), autosave);
    }
    std::memcpy(&s, FileBytes(File(kAutosave)).data(), sizeof(s));
    EXPECT_EQ(s.items[11].value, 55u);
}

// File names ignore case: a typed name that is an existing preset's in any case asks
// before the file is replaced, and the file keeps its name.
TEST_F(Presets, SavingUnderTheNameOfAnExistingPresetAsksInAnyLetterCase) {
    Load();
    SaveAs("Dial-up");
    const std::vector<BYTE> before = FileBytes(File("Dial-up"));
    ASSERT_EQ(before.size(), 268u);
    // Changes the page after the first save, so a file that was replaced in spite of a No would
    // differ from the bytes kept in before.
    Check(IDC_INET_TTL_ON, true);
    Type(IDC_INET_TTL, "55");
    for (const char* name : {"dial-up", "DIAL-UP", "Dial-up"}) {
        SCOPED_TRACE(name);
        Type(IDC_INET_PRESET_NAME, name);
        BoxAnswerer box(IDNO);
        Press(IDC_INET_SAVE, &box);
        ASSERT_TRUE(box.Seen());
        EXPECT_EQ(box.caption, "Brisvane");
        // The question shows the preset's own spelling, even when the name was typed as "dial-up"
        // or "DIAL-UP".
        EXPECT_EQ(box.text, "Are you shure want to overwrite preset\n\"Dial-up\"?");
        EXPECT_EQ(FileBytes(File("Dial-up")), before) << "No keeps the file as it was";
        EXPECT_EQ(Text(IDC_INET_PRESET_NAME), name);
    }

    Type(IDC_INET_PRESET_NAME, "dial-UP");
    {
        BoxAnswerer box(IDYES);
        Press(IDC_INET_SAVE, &box);
        ASSERT_TRUE(box.Seen());
    }
    const std::vector<BYTE> after = FileBytes(File("Dial-up"));
    ASSERT_EQ(after.size(), 268u);
    TASKSTATE s;
    std::memcpy(&s, after.data(), sizeof(s));
    EXPECT_EQ(s.items[11].value, 55u);
    // Opening File("Dial-up") would also find a file called "dial-UP.ics". Only the folder listing
    // shows that there is still one file and that it kept its spelling.
    std::vector<std::string> files = FilesIn(PresetDir());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Dial-up.ics", "[BVX] Autosave.ics"}));
    EXPECT_EQ(Selected(), "Dial-up");
    EXPECT_EQ(Text(IDC_INET_PRESET_NAME), "");
}

TEST_F(Presets, NamesThatAreNoPlainFileNameAreRefused) {
    Load();
    const std::vector<std::string> before = FilesIn(PresetDir());
    // A name such as "..\evil" would land one folder above the presets, so that folder is compared
    // as well.
    const std::vector<std::string> parentBefore = FilesIn(ExeDir() + "\\modules");
    // Device names are reserved in any letter case and with any extension, hence "con", "Nul.txt"
    // and "com9.x". The separators, wildcards and control characters cannot be part of one plain
    // file name.
    const char* names[] = {
        "..\\evil",  "../evil", "a\\b",     "a/b",     "a:b",     "a*b",     "a?b",  "a\"b",
        "a<b",       "a>b",     "a|b",      "a\tb",    "\x01",    ".",       "..",   "trailing ",
        "trailing.", "CON",     "con",      "Nul.txt", "AUX ",    "prn.ics", "COM1", "com9.x",
        "LPT1",      "lpt9",    "C:\\evil", "CONIN$",  "conout$", "a\177b",  "\177"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Type(IDC_INET_PRESET_NAME, name);
        BoxAnswerer box(IDOK);
        Press(IDC_INET_SAVE, &box);
        ASSERT_TRUE(box.Seen());
        EXPECT_EQ(box.text, kWriteError);
        EXPECT_EQ(Text(IDC_INET_PRESET_NAME), name) << "the name is kept";
    }
    EXPECT_EQ(FilesIn(PresetDir()), before);
    EXPECT_EQ(FilesIn(ExeDir() + "\\modules"), parentBefore);
    EXPECT_TRUE(FilesIn(ExeDir(), "*.ics").empty());
    EXPECT_TRUE(FilesIn("C:\\", "*.ics").empty());
    // Names that look odd but are plain file names.
    for (const char* ok : {"COM10", "CONSOLE", "a.b", "[User settings]"}) SaveAs(ok);
    std::vector<std::string> items = ListItems();
    ASSERT_FALSE(items.empty());
    // Checked before the sort, which leaves this entry in place. A file saved as "[User settings]"
    // is allowed and gives a second entry with the same text.
    EXPECT_EQ(items[0], "[User settings]");
    std::sort(items.begin() + 1, items.end());  // the rest in the file system's order
    EXPECT_EQ(items, (std::vector<std::string>{"[User settings]", "COM10", "CONSOLE",
                                               "[BVX] Autosave", "[User settings]", "a.b"}));
}

TEST_F(Presets, LoadFillsTheControlsAndLeavesTheRegistryUntilApply) {
    TASKSTATE r = Record();
    // CreateDirectoryA makes one level at a time, so the parent comes first. The files must be
    // there before Load, because the list is filled when the page opens.
    CreateDirectoryA((ExeDir() + "\\modules").c_str(), nullptr);
    CreateDirectoryA(PresetDir().c_str(), nullptr);
    ASSERT_TRUE(WriteFileBytes(File("ISP"), &r, sizeof(r)));
    Load();
    Select("ISP");
    {
        BoxAnswerer box(IDOK);
        Press(IDC_INET_LOAD, &box);
        EXPECT_FALSE(box.Seen()) << box.text;
    }
    EXPECT_EQ(Text(IDC_INET_MTU), "1492");
    EXPECT_EQ(Text(IDC_INET_TTL), "77");
    EXPECT_TRUE(Checked(IDC_INET_TTL_ON));
    EXPECT_TRUE(Checked(IDC_INET_SACK));
    EXPECT_EQ(ComboSel(IDC_INET_RFC1323), 2);
    EXPECT_TRUE(page_->IsChanged());
    EXPECT_TRUE(Enabled(IDC_INET_APPLY));
    EXPECT_EQ(Selected(), "ISP") << "the loaded preset stays selected";
    // 77 would show up here if loading alone already wrote to the registry.
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "DefaultTTL"), -1);
    Type(IDC_INET_TTL, "78");
    EXPECT_EQ(Selected(), "[User settings]") << "a later edit";

    // Only check boxes in the record: still changed.
    TASKSTATE checks = Record();
    // 36 bytes announce only the first three items, all of them check boxes. The file still holds
    // 16, so a size smaller than the data present is accepted.
    checks.size = 12 * 3;
    ASSERT_TRUE(WriteFileBytes(File("Checks"), &checks, sizeof(checks)));
    Reload();  // the list is read from the folder when the page opens
    Select("Checks");
    {
        BoxAnswerer box(IDOK);
        Press(IDC_INET_LOAD, &box);
        EXPECT_FALSE(box.Seen());
    }
    EXPECT_TRUE(page_->IsChanged());
    EXPECT_TRUE(Enabled(IDC_INET_APPLY));

    // With "Optimize on load" the preset is applied at once.
    Check(IDC_INET_OPTIMIZE_ON_LOAD, true);
    Select("ISP");
    {
        BoxAnswerer box(IDOK);
        Press(IDC_INET_LOAD, &box);
        EXPECT_FALSE(box.Seen());
    }
    // Here the 77 and the MTU reach the registry without a click on Apply, and the page counts as
    // unchanged again.
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "DefaultTTL"), 77);
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, (std::string(kInterfaces) + "\\{B}").c_str(), "MTU"), 1492);
    EXPECT_FALSE(page_->IsChanged());
    EXPECT_TRUE(IsWindowVisible(host_.Control(kInet, IDC_INET_RESTART_NOTE)));
    EXPECT_EQ(Selected(), "ISP");
}

// Each case spoils one property of an otherwise valid record, so a refusal can be traced to that
// property.
TEST_F(Presets, RefusedFilesChangeNoControl) {
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    std::vector<Case> cases;
    // Copies the first n bytes of a record, the whole of it by default. Ten bytes end inside the
    // name field.
    auto bytesOf = [](const TASKSTATE& s, size_t n = sizeof(TASKSTATE)) {
        return std::vector<BYTE>(reinterpret_cast<const BYTE*>(&s),
                                 reinterpret_cast<const BYTE*>(&s) + n);
    };
    cases.push_back({"another page's record", bytesOf(Record("Network.Statistics"))});
    TASKSTATE v2 = Record();
    v2.version = 2;
    cases.push_back({"version 2", bytesOf(v2)});
    cases.push_back({"ten bytes", bytesOf(Record(), 10)});
    TASKSTATE big = Record();
    // 240 bytes would be 20 items of 12, but the file holds only 16, so reading them all would run
    // past its end.
    big.size = 240;
    cases.push_back({"size announces 20 items", bytesOf(big)});
    TASKSTATE huge = Record();
    // Added to the 76 header bytes in 32 bits this wraps to 64, and read as a signed number it is
    // -12. Either would pass a plain check that the size is not above the file's.
    huge.size = 0xFFFFFFF4u;
    cases.push_back({"size near 4 GB", bytesOf(huge)});
    TASKSTATE unterminated = Record();
    // All 64 bytes are filled, so a string compare without a length limit would run on into the
    // size field.
    std::memset(unterminated.name, 'N', sizeof(unterminated.name));
    cases.push_back({"name without its zero", bytesOf(unterminated)});
    std::vector<BYTE> over = bytesOf(Record());
    // The added bytes are zeros behind a valid record. Only the length, 65537 bytes, is wrong.
    over.resize(64 * 1024 + 1);
    cases.push_back({"over 64 KB", over});

    CreateDirectoryA((ExeDir() + "\\modules").c_str(), nullptr);
    CreateDirectoryA(PresetDir().c_str(), nullptr);
    for (size_t i = 0; i < cases.size(); ++i)
        ASSERT_TRUE(WriteFileBytes(File("bad" + std::to_string(i)), cases[i].bytes.data(),
                                   cases[i].bytes.size()));
    Load();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        Select("bad" + std::to_string(i));
        // Taken after Select, so that choosing the entry is not itself counted as a change.
        const std::string before = Snapshot();
        BoxAnswerer box(IDOK);
        Press(IDC_INET_LOAD, &box);
        ASSERT_TRUE(box.Seen());
        EXPECT_EQ(box.text, kReadError);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(page_->IsChanged());
    }
    // A file that is gone behind the page's back.
    Select("bad0");
    // The list was read when the page opened, so the entry can still be selected and loaded after
    // its file is gone.
    DeleteFileA(File("bad0").c_str());
    BoxAnswerer box(IDOK);
    Press(IDC_INET_LOAD, &box);
    EXPECT_EQ(box.text, kReadError);
}

TEST_F(Presets, RecordsReachOnlyThePresetControlsWithTheirOwnKinds) {
    Load();
    const std::string before = Snapshot();
    struct Item {
        uint32_t kind, id, value;
    };
    // None of these items may change a control, yet the record as a whole is accepted: an item
    // that does not fit is passed over and does not make LoadState fail.
    const Item crafted[] = {
        {1, IDC_INET_OPTIMIZE_ON_LOAD, 1},  // not a preset control
        {1, IDC_INET_SMARTSEARCH, 1},
        {2, IDC_INET_ISP_HOST, 5},
        {2, IDC_INET_KEEPALIVE, 5},  // its box is in a preset, the edit is not
        {1, IDC_INET_MTU, 1},        // a preset control, another kind
        {3, IDC_INET_PRESETS, 0},
        {9, IDC_INET_TTL, 5},  // an unknown kind
        {2, 0, 5},
    };
    // Header and crafted items are joined by hand, 76 + 8 * 12 = 172 bytes, and the size field is
    // set to the 96 item bytes to match.
    std::vector<BYTE> record(kTaskStateHeaderSize + sizeof(crafted));
    TASKSTATE header = Record();
    header.size = sizeof(crafted);
    std::memcpy(record.data(), &header, kTaskStateHeaderSize);
    std::memcpy(record.data() + kTaskStateHeaderSize, crafted, sizeof(crafted));
    EXPECT_TRUE(page_->LoadState(record.data(), static_cast<int>(record.size())));
    EXPECT_EQ(Snapshot(), before);

    // The record's fixed second name works like the task id; a TTL item without a
    // control keeps the TTL edit.
    TASKSTATE other = Record("87CBD95A-C8DF-479a-BD1E-54641B995274");
    // One item without a control must not stop the rest, so the MTU below still becomes 1492.
    other.items[11].controlId = 0;
    const std::string ttl = Text(IDC_INET_TTL);
    EXPECT_TRUE(page_->LoadState(&other, sizeof(other)));
    EXPECT_EQ(Text(IDC_INET_MTU), "1492");
    EXPECT_EQ(Text(IDC_INET_TTL), ttl);
    // A negative length is refused even though the pointer is good, and so is a null pointer with
    // length 0.
    EXPECT_FALSE(page_->LoadState(&other, -1));
    EXPECT_FALSE(page_->LoadState(nullptr, 0));
}

// A preset's combo index without an item shows no selection, not the last pick, and
// Apply then leaves the stored value as it is.
TEST_F(Presets, AComboIndexWithoutAnItemShowsNoneAndApplyKeepsTheStoredValue) {
    bvtest::WriteDword(HKEY_LOCAL_MACHINE, kTcpip, "Tcp1323Opts", 2, REG_DWORD);
    Load();
    ASSERT_EQ(ComboSel(IDC_INET_RFC1323), 2);
    // 4 is the first index past the list. The last two are negative as signed numbers, and
    // 0xFFFFFFFF equals the -1 that CB_SETCURSEL takes as "no selection".
    for (uint32_t value : {4u, 7u, 0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(value);
        HWND combo = host_.Control(kInet, IDC_INET_RFC1323);
        SendMessageA(combo, CB_SETCURSEL, 3, 0);  // "Both" picked
        // Sent by hand because CB_SETCURSEL does not notify the page. The page now knows of pick
        // 3, so if it fell back on the last pick, Apply would store 3 instead of keeping 2.
        SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(IDC_INET_RFC1323, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        TASKSTATE r = Record();
        r.items[15].value = value;
        EXPECT_TRUE(page_->LoadState(&r, sizeof(r)));
        EXPECT_EQ(ComboSel(IDC_INET_RFC1323), -1);
        EXPECT_TRUE(Checked(IDC_INET_RFC1323_ON));
        page_->ApplyChanges();
        EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "Tcp1323Opts"), 2);
    }
    // An index with an item is taken.
    TASKSTATE r = Record();
    // The counterpart to the loop: a valid index does reach the registry, so the unchanged 2 above
    // was not due to Apply doing nothing.
    r.items[15].value = 1;
    EXPECT_TRUE(page_->LoadState(&r, sizeof(r)));
    EXPECT_EQ(ComboSel(IDC_INET_RFC1323), 1);
    page_->ApplyChanges();
    EXPECT_EQ(Dword(HKEY_LOCAL_MACHINE, kTcpip, "Tcp1323Opts"), 1);
}

// A few thousand seeded mutations and truncations of a valid record: no crash, and a
// refused record changes nothing; an accepted one never reaches a control outside a preset.
TEST_F(Presets, FuzzedRecordsAreReadSafely) {
    Load();
    const TASKSTATE valid = Record();
    const BYTE* base = reinterpret_cast<const BYTE*>(&valid);
    // The fixed seed repeats the same records on every run, so the round number in a failure
    // message leads back to the record that caused it.
    std::mt19937 rng(20240611);
    int accepted = 0, refused = 0;
    std::string before = Snapshot();
    // In every third round, if 76 bytes are left, the valid name is put back: rounds 0, 6 and 12
    // restore the name alone, rounds 3, 9 and 15 the size field as well. The other rounds keep
    // whatever damage the header took.
    for (int round = 0; round < 2500; ++round) {
        std::vector<BYTE> r(base, base + sizeof(valid));
        const int mutations = 1 + static_cast<int>(rng() % 6);
        for (int m = 0; m < mutations; ++m) {
            const size_t at = rng() % r.size();
            switch (rng() % 4) {
            case 0:
                r[at] = static_cast<BYTE>(rng());
                break;
            case 1:
                r[at] ^= static_cast<BYTE>(1u << (rng() % 8));
                break;
            case 2:
                // The new length is between 0 and the current one, so this can only shorten the
                // record or leave it as it is.
                r.resize(rng() % (r.size() + 1));
                break;
            case 3:
                // The size field takes up bytes 64 to 67, so a record cut below 68 bytes has no
                // complete one to change.
                if (r.size() >= 68) r[64 + rng() % 4] = static_cast<BYTE>(rng());
                break;  // the size field
            }
            // An empty record must end the loop, since the next pass would take a remainder by
            // zero.
            if (r.empty()) break;
        }
        // Keep the header often enough that many records pass the first checks.
        if (round % 3 == 0 && r.size() >= 76) std::memcpy(r.data(), base, 64 + 4 * (round % 2));
        const bool ok =
            page_->LoadState(r.empty() ? nullptr : r.data(), static_cast<int>(r.size()));
        const std::string after = Snapshot();
        if (!ok) {
            ++refused;
            ASSERT_EQ(after, before) << "round " << round;
        } else {
            ++accepted;
            // Cuts one control out of a snapshot, from its id up to the next ";", for instance
            // "1030=0e".
            auto field = [](const std::string& s, int id) {
                const size_t at = s.find(std::to_string(id) + "=");
                return s.substr(at, s.find(';', at) - at);
            };
            for (int id : {IDC_INET_OPTIMIZE_ON_LOAD, IDC_INET_SMARTSEARCH, IDC_INET_ISP_HOST,
                           IDC_INET_KEEPALIVE, IDC_INET_PRESET_NAME})
                ASSERT_EQ(field(after, id), field(before, id))
                    << "round " << round << " control " << id;
        }
        // Accepted records do change the preset controls, so each round is compared with the state
        // the previous one left.
        before = after;
    }
    // Without a fair number of both outcomes the checks in one of the branches would hardly run
    // and the test would pass while showing little.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}

TEST_F(Presets, DeleteAsksWithNoAsDefaultAndProtectsTheAutosave) {
    Load();
    SaveAs("Dial-up");
    for (const char* name : {"[User settings]", kAutosave}) {
        Select(name);
        // The answer is Yes on purpose: if a box did come up, the deletion would go through and
        // the size check after the loop would notice the missing autosave.
        BoxAnswerer box(IDYES);
        Press(IDC_INET_DELETE, &box);
        EXPECT_FALSE(box.Seen()) << name;
    }
    EXPECT_EQ(FileBytes(File(kAutosave)).size(), 268u);
    Select("Dial-up");
    {
        BoxAnswerer box(IDNO);
        Press(IDC_INET_DELETE, &box);
        ASSERT_TRUE(box.Seen());
        EXPECT_EQ(box.text, "Are you shure want to delete preset\n\"Dial-up\"?");
        EXPECT_EQ(box.caption, "Brisvane");
        EXPECT_EQ(box.defaultButton, IDNO);
    }
    EXPECT_EQ(FileBytes(File("Dial-up")).size(), 268u);
    {
        // Dial-up is not selected again, so this also relies on the earlier No having kept the
        // selection.
        BoxAnswerer box(IDYES);
        Press(IDC_INET_DELETE, &box);
        ASSERT_TRUE(box.Seen());
    }
    EXPECT_TRUE(FileBytes(File("Dial-up")).empty());
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"[User settings]", kAutosave}));
    EXPECT_EQ(Selected(), "[User settings]");
}

TEST_F(Presets, TheListShowsFilesOnlyWithEverythingBeforeTheLastPoint) {
    CreateDirectoryA((ExeDir() + "\\modules").c_str(), nullptr);
    CreateDirectoryA(PresetDir().c_str(), nullptr);
    // A folder whose name ends in .ics matches a search for preset files and must still be left
    // out of the list.
    CreateDirectoryA((PresetDir() + "\\folder.ics").c_str(), nullptr);
    TASKSTATE r = Record();
    ASSERT_TRUE(WriteFileBytes(File("a.b"), &r, sizeof(r)));
    ASSERT_TRUE(WriteFileBytes(PresetDir() + "\\other.txt", &r, sizeof(r)));
    Load();
    std::vector<std::string> items = ListItems();
    // The three are "[User settings]", the autosave written by this first start, and "a.b" from
    // the file a.b.ics, which loses only its last extension.
    EXPECT_EQ(items.size(), 3u);
    EXPECT_NE(std::find(items.begin(), items.end(), "a.b"), items.end());
    EXPECT_EQ(std::find(items.begin(), items.end(), "folder"), items.end());
    RemoveDirectoryA((PresetDir() + "\\folder.ics").c_str());
}

// A program folder so deep that the presets folder does not fit: no preset commands.
TEST(DeepFolder, APresetsFolderThatDoesNotFitDisablesThePresets) {
    bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn");
    // The test program must itself run from a deep enough folder. From a short path this stops the
    // test here.
    ASSERT_GE(PresetDir().size(), static_cast<size_t>(MAX_PATH));
    bvtest::ModuleHost host;
    ASSERT_TRUE(host.Load(ModulePath())) << host.Error();
    for (int id : {IDC_INET_LOAD, IDC_INET_SAVE, IDC_INET_DELETE})
        EXPECT_FALSE(host.Enabled(0, id)) << id;
    DWORD done = 0;
    // The autosave must not be marked as done when it could not be written.
    EXPECT_FALSE(ReadDword(HKEY_CURRENT_USER, kPageKey, "AutosaveComplete", &done));
    EXPECT_TRUE(FilesIn(ExeDir()).size() == 1u) << "only the program itself";
    // The one entry left is the list's fixed first line, as no files can be listed.
    EXPECT_EQ(SendMessageA(host.Control(0, IDC_INET_PRESETS), CB_GETCOUNT, 0, 0), 1);
}

}  // namespace
