// The Internet Explorer settings page of the staged Network.dll, hosted as the main
// program hosts it, against Wine's registry, WinInet cache and COM. The history object
// is a registered stand-in, since Wine's ClearHistory is not implemented.
#include <gtest/gtest.h>

#include <windows.h>
#include <wininet.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <bvtest/module_host.h>
#include <bvtest/support.h>
#include <framework/ByteSize.h>

#include "iesettings_ids.h"
#include "inet_test_support.h"
#include "urlhistory_standin.h"

namespace {

const unsigned kPage = 2;
HKEY const kCU = HKEY_CURRENT_USER;
HKEY const kLM = HKEY_LOCAL_MACHINE;
const char kMain[] = "SOFTWARE\\Microsoft\\Internet Explorer\\Main";
const char kRestrictions[] = "SOFTWARE\\Policies\\Microsoft\\Internet Explorer\\Restrictions";
const char kControlPanel[] = "SOFTWARE\\Policies\\Microsoft\\Internet Explorer\\Control Panel";
const char kExplorerPolicies[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
const char kCache[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Cache";
const char kToolbar[] = "SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar";
const char kVersionKey[] = "Software\\Microsoft\\Internet Explorer";
const char kHistoryClass[] =
    "Software\\Classes\\CLSID\\{3C374A40-BAE4-11CF-BF7D-00AA006946EE}\\InprocServer32";

using Bytes = std::vector<BYTE>;
// Keeps the terminating zero, since a REG_SZ value is stored with it and the tests compare bytes
// exactly: Sz("no") is 3 bytes long.
Bytes Sz(const char* text) { return Bytes(text, text + strlen(text) + 1); }
// The value's bytes in memory order, low byte first: Dw(1) is 01 00 00 00, whether the registry
// type beside it is REG_DWORD or REG_BINARY.
Bytes Dw(DWORD value) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&value);
    return Bytes(p, p + 4);
}
const Bytes kNone;  // the state removes the value

// Opens the key when it is already there and leaves its values alone, so a test that needs a value
// missing calls DeleteValue afterwards. A failed ASSERT here returns from this helper, not from
// the calling test.
void CreateKey(HKEY root, const char* key) {
    HKEY h;
    ASSERT_EQ(RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(h);
}
void DeleteValue(HKEY root, const char* key, const char* value) {
    HKEY h;
    if (RegOpenKeyExA(root, key, 0, KEY_ALL_ACCESS, &h) != ERROR_SUCCESS) return;
    RegDeleteValueA(h, value);
    RegCloseKey(h);
}
void WriteSz(HKEY root, const char* key, const char* value, const std::string& text) {
    ASSERT_TRUE(bvtest::WriteValue(root, key, value, REG_SZ, text.c_str(), DWORD(text.size() + 1)));
}
// The value's type and bytes; an empty result when it is missing.
Bytes Stored(HKEY root, const char* key, const char* value, DWORD* type = nullptr) {
    Bytes data;
    if (!bvtest::ReadValue(root, key, value, &data, type)) data.clear();
    return data;
}
// Unlike Stored, this tells a missing value from one that is there with no bytes.
bool Exists(HKEY root, const char* key, const char* value) {
    Bytes data;
    return bvtest::ReadValue(root, key, value, &data);
}

// Expected sizes go through FormatByteSize too, so the tests fix the sum of bytes and not the way
// a size is spelled. The cast to float rounds: near 5 GB neighbouring values lie 512 bytes apart.
std::string ByteText(double bytes) {
    char text[kByteSizeTextSize];
    return FormatByteSize(text, static_cast<float>(bytes));
}

// ---- the URL cache, as the tests fill it ----

std::vector<INTERNET_CACHE_ENTRY_INFOA> Entries(std::vector<std::string>* urls) {
    std::vector<INTERNET_CACHE_ENTRY_INFOA> entries;
    // ULONGLONG elements align the buffer for the structure at its start. The 16384 bytes must
    // also hold the strings the entry points to, among them the URL of over 5000 characters from
    // FillCache; an entry that does not fit ends the walk.
    std::vector<ULONGLONG> buffer(16384 / 8);
    auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
    entry->dwStructSize = sizeof(*entry);
    DWORD size = DWORD(buffer.size() * 8);
    HANDLE find = FindFirstUrlCacheEntryA(nullptr, entry, &size);
    if (!find) return entries;
    do {
        // A shallow copy: its pointers lead into this function's buffer, so after the return just
        // the plain fields such as CacheEntryType may be used. The URL is therefore copied out
        // separately, at the same index when the caller's vector started empty.
        entries.push_back(*entry);
        urls->push_back(entry->lpszSourceUrlName);
        entry->dwStructSize = sizeof(*entry);
        // The call writes the size it used into this variable, so the full capacity has to be set
        // again before the next call.
        size = DWORD(buffer.size() * 8);
    } while (FindNextUrlCacheEntryA(find, entry, &size));
    FindCloseUrlCache(find);
    return entries;
}

// Zero stands for temporary files, meaning entries with neither the cookie bit nor the history
// bit. Testing for a bit of zero would match nothing, hence the two branches.
std::vector<std::string> UrlsOfKind(DWORD typeBit) {
    std::vector<std::string> urls, all;
    auto entries = Entries(&all);
    for (size_t i = 0; i < entries.size(); ++i)
        if (typeBit ? (entries[i].CacheEntryType & typeBit) != 0
                    : !(entries[i].CacheEntryType & (COOKIE_CACHE_ENTRY | URLHISTORY_CACHE_ENTRY)))
            urls.push_back(all[i]);
    return urls;
}

// Collects the URLs first and deletes afterwards, so the enumeration does not run over a cache
// that is changing under it. It goes for whatever Entries finds, not just entries made by these
// tests.
void EmptyCache() {
    std::vector<std::string> urls;
    Entries(&urls);
    for (const auto& url : urls) DeleteUrlCacheEntryA(url.c_str());
}

// A committed entry whose local file holds `bytes` bytes; bytes < 0 gives no local file.
// Returns the local file's path.
std::string AddEntry(const std::string& url, long bytes, DWORD type = NORMAL_CACHE_ENTRY) {
    FILETIME none = {};
    // Negative and zero differ: with -1 the entry is committed without a path, with 0 it gets a
    // local file of no bytes, which the 5 GB test later stretches.
    if (bytes < 0) {
        EXPECT_TRUE(CommitUrlCacheEntryA(url.c_str(), nullptr, none, none, type, nullptr, 0,
                                         nullptr, nullptr))
            << url;
        return {};
    }
    char path[MAX_PATH] = "";
    EXPECT_TRUE(CreateUrlCacheEntryA(url.c_str(), 0, "txt", path, 0)) << url;
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    std::string data(size_t(bytes), 'c');
    DWORD written = 0;
    WriteFile(file, data.data(), DWORD(data.size()), &written, nullptr);
    // Closed before the commit, because this handle shares nothing and would keep the file from
    // being opened again.
    CloseHandle(file);
    EXPECT_TRUE(
        CommitUrlCacheEntryA(url.c_str(), path, none, none, type, nullptr, 0, nullptr, nullptr))
        << url;
    return path;
}

// Three temporary files (one without a local file, one whose record needs more than the
// first 4096-byte buffer), two cookies and a history entry.
const long kFileBytes = 1000 + 2500;
const long kCookieBytes = 40 + 60;
// Expected afterwards are 3 files with 3500 bytes and 2 cookies with 100 bytes. The entry without
// a local file adds to the count but not to the bytes, and the history entry belongs to neither
// group.
void FillCache() {
    EmptyCache();
    AddEntry("http://127.0.0.1/a.txt", 1000);
    AddEntry("http://127.0.0.1/" + std::string(5000, 'x'), 2500);
    AddEntry("http://127.0.0.1/nofile", -1);
    AddEntry("Cookie:user@127.0.0.1/", 40, COOKIE_CACHE_ENTRY);
    AddEntry("Cookie:user@localhost/", 60, COOKIE_CACHE_ENTRY);
    AddEntry("Visited: user@http://127.0.0.1/a.txt", -1, URLHISTORY_CACHE_ENTRY);
}

DWORD HistoryClears() {
    Bytes data = Stored(kCU, URLHISTORY_STANDIN_KEY, URLHISTORY_STANDIN_CLEARS);
    return data.size() == 4 ? *reinterpret_cast<DWORD*>(data.data()) : 0;
}

// Hosts the module anew for each Load. A test first puts the registry and the cache into the state
// it needs, then calls Load, then waits for the counts that opening the page starts outside an
// uninstall run, since the texts and the Refresh button change while they run. Expectations read
// the page's controls, the cache and the registry, and TearDown waits for the module to leave the
// process.
class IESettingsPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The stand-in history object, registered over the system's class in this prefix.
        char dll[MAX_PATH];
        GetSystemDirectoryA(dll, MAX_PATH);
        // A null value name writes the key's default value, where COM looks for the path of the
        // server.
        WriteSz(kLM, kHistoryClass, nullptr, std::string(dll) + "\\" URLHISTORY_STANDIN_DLL);
        WriteSz(kLM, kHistoryClass, "ThreadingModel", "Apartment");
    }

    void SetUp() override {
        WriteSz(kLM, kVersionKey, "Version", "6.0.2900.2180");
        // Takes away both the clear count and the failure switch, so neither carries over from an
        // earlier test.
        bvtest::DeleteKeyTree(kCU, URLHISTORY_STANDIN_KEY);
    }

    void TearDown() override { Unload(); }

    // A worker pins the module until it ends: wait until it is really gone, so that the
    // next host gets new page objects.
    void Unload() {
        host_.Unload();
        ASSERT_TRUE(
            bvtest::WaitFor([] { return GetModuleHandleA("Network.dll") == nullptr; }, 10000));
    }

    void Load(BYTE uninstall = 0) {
        // Lets a test load more than once: the old module is gone before the new one comes, and
        // page_ and the controls then belong to new page objects.
        Unload();
        ASSERT_TRUE(host_.Load(bvtest::StageDir() + "\\modules\\Network.dll", uninstall))
            << host_.Error();
        page_ = host_.Page(kPage);
        ASSERT_NE(page_, nullptr);
        ASSERT_NE(host_.Show(kPage), nullptr);
    }
    // Waits for the counts running now to end.
    void WaitCountsDone() {
        // An enabled Refresh button is the sign that no count is running.
        ASSERT_TRUE(bvtest::WaitFor([&] { return Enabled(IDC_IES_REFRESH); }));
    }

    bool Checked(int id) const { return host_.Checked(kPage, id); }
    bool Enabled(int id) const { return host_.Enabled(kPage, id); }
    std::string Text(int id) const { return host_.Text(kPage, id); }
    void Click(int id) { host_.Click(kPage, id); }
    void SetChecked(int id, bool checked) {
        // A click toggles the box, so one already in the wanted state is left alone and raises no
        // change. The check after it catches a box that did not react, for instance a disabled
        // one.
        if (Checked(id) != checked) Click(id);
        ASSERT_EQ(Checked(id), checked) << id;
    }
    bool NoteShown() const {
        return IsWindowVisible(host_.Control(kPage, IDC_IES_RESTARTNOTE)) != 0;
    }

    bvtest::ModuleHost host_;
    CTaskDialogTmpl* page_ = nullptr;
};

// ---- the page's entry ----

TEST_F(IESettingsPage, EntryGivesCaptionBitmapAndTips) {
    bvtest::DeleteKeyTree(kCU, "SOFTWARE\\Halvorn");
    Load();
    WaitCountsDone();
    EXPECT_STREQ(page_->GetTaskId(), "Network.IESettings");
    // Equality, not a bit test: outside an uninstall run the page has no other flag.
    EXPECT_EQ(page_->GetFlags(), DWORD(TaskPageFlags::HasTips));
    TASKINFO info = {};
    page_->GetTaskInfo(&info);
    EXPECT_STREQ(info.caption, "Internet Explorer settings");
    BITMAP bitmap = {};
    ASSERT_TRUE(info.bitmap && GetObjectA(info.bitmap, sizeof(bitmap), &bitmap));
    EXPECT_EQ(bitmap.bmWidth, 16);
    EXPECT_EQ(bitmap.bmHeight, 16);

    // Tips 1201 to 1207, then 1200.
    std::vector<std::string> tips;
    // Index i holds text 1201 + i up to i = 6; the eighth call wraps round to 1200, so tips[4] is
    // 1205 and tips[7] is 1200.
    for (int i = 0; i < 8; ++i) {
        char* tip = nullptr;
        page_->GetTip(&tip);
        ASSERT_NE(tip, nullptr);
        tips.push_back(tip);
        page_->FreeTip(&tip);
    }
    EXPECT_EQ(
        tips[0],
        "Internet Explorer settings:\n\nIf your disable picture you might wish enable picture "
        "download placeholder. This will prevent page view distortion.");
    EXPECT_EQ(
        tips[4],
        "Internet Explorer settings:\n\nYou can check Internet Explorer version at the bottom of "
        "Internet settings task.");
    EXPECT_EQ(
        tips[7],
        "Internet Explorer settings:\n\nYou can disable pictures, sounds and videos on web pages "
        "to improve web page download speed and decrease your internet traffic. To do this use "
        "\"Show pictures\", \"Play video\" and \"Play sound\" checkboxes.\n\nNote that faster "
        "download and low traffic will save your money.");
    for (const auto& tip : tips)
        EXPECT_EQ(tip.rfind("Internet Explorer settings:\n\n", 0), 0u) << tip;
}

// ---- bound options ----

struct CheckCase {
    // One row per check box: the registry value behind it and the bytes each state leaves there.
    int id;
    HKEY root;
    const char* key;
    const char* value;
    DWORD type;
    Bytes checked, unchecked;  // kNone: that state removes the value
    // The state the box takes when its value is missing: true for the pictures row, false for the
    // policy rows.
    bool shownWhenMissing;
    // True where applying makes a missing key itself. The test deletes those keys beforehand and
    // creates the others, whose boxes would be disabled without them.
    bool createsKey;
};

// The disk cache row runs the other way round from the policy rows: ticked removes the value, and
// unticked writes "no". Rows with kNone for the unticked state skip the first load-back step
// below, as nothing is stored to load.
const CheckCase kChecks[] = {
    {IDC_IES_PICTURES, kCU, kMain, "Display Inline Images", REG_SZ, Sz("yes"), Sz("no"), true,
     false},
    {IDC_IES_PLACEHOLDERS, kCU, kMain, "Show image placeholders", REG_DWORD, Dw(1), Dw(0), false,
     false},
    {IDC_IES_ANIMATIONS, kCU, kMain, "Play_Animations", REG_SZ, Sz("yes"), Sz("no"), true, false},
    {IDC_IES_VIDEO, kCU, kMain, "Display Inline Videos", REG_SZ, Sz("yes"), Sz("no"), true, false},
    {IDC_IES_SOUND, kCU, kMain, "Play_Background_Sounds", REG_SZ, Sz("yes"), Sz("no"), true, false},
    {IDC_IES_NOUPDATECHECK, kCU, kMain, "NoUpdateCheck", REG_DWORD, Dw(1), Dw(0), false, false},
    {IDC_IES_NOJITSETUP, kCU, kMain, "NoJITSetup", REG_DWORD, Dw(1), Dw(0), false, false},
    {IDC_IES_NOWEBJITSETUP, kCU, kMain, "NoWebJITSetup", REG_DWORD, Dw(1), Dw(0), false, false},
    {IDC_IES_DISKCACHE, kLM, kMain, "Enable_Disk_Cache", REG_SZ, kNone, Sz("no"), true, false},
    {IDC_IES_NODESKTOP, kCU, kExplorerPolicies, "NoDesktop", REG_DWORD, Dw(1), kNone, false, false},
    {IDC_IES_NOBROWSEROPTIONS, kCU, kRestrictions, "NoBrowserOptions", REG_DWORD, Dw(1), kNone,
     false, true},
    {IDC_IES_GENERALTAB, kCU, kControlPanel, "GeneralTab", REG_DWORD, Dw(1), kNone, false, true},
    {IDC_IES_SECURITYTAB, kCU, kControlPanel, "SecurityTab", REG_DWORD, Dw(1), kNone, false, true},
    {IDC_IES_PRIVACYTAB, kCU, kControlPanel, "PrivacyTab", REG_DWORD, Dw(1), kNone, false, true},
    {IDC_IES_CONTENTTAB, kCU, kControlPanel, "ContentTab", REG_DWORD, Dw(1), kNone, false, true},
    {IDC_IES_CONNECTIONSTAB, kCU, kControlPanel, "ConnectionsTab", REG_DWORD, Dw(1), kNone, false,
     true},
    {IDC_IES_PROGRAMSTAB, kCU, kControlPanel, "ProgramsTab", REG_DWORD, Dw(1), kNone, false, true},
    {IDC_IES_ADVANCEDTAB, kCU, kControlPanel, "AdvancedTab", REG_DWORD, Dw(1), kNone, false, true},
    {IDC_IES_NODOWNLOADDIR, kCU, kRestrictions, "NoSelectDownloadDir", REG_DWORD, Dw(1), kNone,
     false, true},
    {IDC_IES_NOCONTEXTMENU, kCU, kRestrictions, "NoBrowserContextMenu", REG_DWORD, Dw(1), kNone,
     false, true},
    {IDC_IES_NOFAVORITES, kCU, kRestrictions, "NoFavorites", REG_DWORD, Dw(1), kNone, false, true},
};

// Empty bytes mean that the value has to be absent; an existing value without data would fail too.
// Otherwise both the bytes and the registry type must match, so a REG_SZ value in place of a
// REG_DWORD is noticed.
void ExpectStored(const CheckCase& c, const Bytes& want) {
    DWORD type = REG_NONE;
    Bytes got = Stored(c.root, c.key, c.value, &type);
    if (want.empty()) {
        EXPECT_FALSE(Exists(c.root, c.key, c.value)) << c.value << " should be removed";
    } else {
        EXPECT_EQ(got, want) << c.value;
        EXPECT_EQ(type, c.type) << c.value;
    }
}

TEST_F(IESettingsPage, EveryCheckBoxWritesItsValue) {
    for (const CheckCase& c : kChecks) {
        if (c.createsKey)
            bvtest::DeleteKeyTree(c.root, c.key);
        else
            CreateKey(c.root, c.key);
        DeleteValue(c.root, c.key, c.value);
    }
    Load();
    WaitCountsDone();
    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE(c.value);
        // A missing policy key never disables its box; the others' keys exist here.
        EXPECT_TRUE(Enabled(c.id));
        EXPECT_EQ(Checked(c.id), c.shownWhenMissing);
        // Holds for later rows as well, because each row ends with an UndoChanges that leaves the
        // page unchanged.
        EXPECT_FALSE(page_->IsChanged());

        Click(c.id);
        EXPECT_TRUE(page_->IsChanged());
        EXPECT_TRUE(Enabled(IDC_IES_APPLY));
        // For a box that starts ticked this reverses the click above, and the apply is still
        // expected to write the ticked state: the pictures box goes ticked, unticked, ticked and
        // ends with "yes" stored.
        SetChecked(c.id, true);
        Click(IDC_IES_APPLY);
        EXPECT_FALSE(page_->IsChanged());
        EXPECT_FALSE(Enabled(IDC_IES_APPLY));
        ExpectStored(c, c.checked);

        SetChecked(c.id, false);
        Click(IDC_IES_APPLY);
        ExpectStored(c, c.unchecked);

        // What was stored loads back.
        if (!c.unchecked.empty()) {
            SetChecked(c.id, true);
            page_->UndoChanges();
            EXPECT_FALSE(Checked(c.id));
        }
        // Puts the ticked state into the registry behind the page's back; UndoChanges must read it
        // afresh. For the disk cache that state is the missing value.
        if (c.checked.empty())
            DeleteValue(c.root, c.key, c.value);
        else
            ASSERT_TRUE(bvtest::WriteValue(c.root, c.key, c.value, c.type, c.checked.data(),
                                           DWORD(c.checked.size())));
        page_->UndoChanges();
        EXPECT_TRUE(Checked(c.id));
    }
}

TEST_F(IESettingsPage, BoxesOfMissingKeysAreDisabledAndWriteNothing) {
    bvtest::DeleteKeyTree(kCU, kMain);
    // Main is deleted in both hives: the disk cache box has its value under the local machine, the
    // other boxes on that key under the current user.
    bvtest::DeleteKeyTree(kLM, kMain);
    bvtest::DeleteKeyTree(kCU, kExplorerPolicies);
    bvtest::DeleteKeyTree(kLM, kCache);
    bvtest::DeleteKeyTree(kCU, kToolbar);
    bvtest::DeleteKeyTree(kCU, kRestrictions);
    Load();
    WaitCountsDone();
    for (int id : {IDC_IES_PICTURES, IDC_IES_PLACEHOLDERS, IDC_IES_ANIMATIONS, IDC_IES_VIDEO,
                   IDC_IES_SOUND, IDC_IES_NOUPDATECHECK, IDC_IES_NOJITSETUP, IDC_IES_NOWEBJITSETUP,
                   IDC_IES_DISKCACHE, IDC_IES_NODESKTOP, IDC_IES_CLEANUPINTERVAL, IDC_IES_TITLE_ON,
                   IDC_IES_TITLE, IDC_IES_BACKBITMAP_ON, IDC_IES_BACKBITMAP}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    // Its key was deleted too, but policy keys are made on demand, so the box stays usable.
    EXPECT_TRUE(Enabled(IDC_IES_NOBROWSEROPTIONS));

    SetChecked(IDC_IES_NOBROWSEROPTIONS, true);
    Click(IDC_IES_APPLY);
    // Applying the one change must not create the missing keys as a side effect, even though the
    // page has boxes for them.
    EXPECT_FALSE(bvtest::KeyExists(kCU, kMain));
    EXPECT_FALSE(bvtest::KeyExists(kLM, kMain));
    EXPECT_FALSE(bvtest::KeyExists(kCU, kExplorerPolicies));
    EXPECT_FALSE(bvtest::KeyExists(kLM, kCache));
    EXPECT_EQ(Stored(kCU, kRestrictions, "NoBrowserOptions"), Dw(1));
    EXPECT_FALSE(page_->IsRebootNeeded());
}

TEST_F(IESettingsPage, EditsLoadTheirDefaultsAndWriteTheirValues) {
    CreateKey(kLM, kCache);
    DeleteValue(kLM, kCache, "CleanupInterval");
    CreateKey(kCU, kMain);
    DeleteValue(kCU, kMain, "Window Title");
    CreateKey(kCU, kToolbar);
    DeleteValue(kCU, kToolbar, "BackBitmap");
    Load();
    WaitCountsDone();

    // The defaults fill the edits, and the title shows its default although its box is unticked.
    // Showing them counts as no change.
    EXPECT_EQ(Text(IDC_IES_CLEANUPINTERVAL), "86400");
    EXPECT_FALSE(Checked(IDC_IES_TITLE_ON));
    EXPECT_EQ(Text(IDC_IES_TITLE), "Microsoft Internet Explorer");
    EXPECT_FALSE(Checked(IDC_IES_BACKBITMAP_ON));
    EXPECT_EQ(Text(IDC_IES_BACKBITMAP), "");
    EXPECT_FALSE(page_->IsChanged());

    host_.SetText(kPage, IDC_IES_CLEANUPINTERVAL, "3600");
    EXPECT_TRUE(page_->IsChanged());
    SetChecked(IDC_IES_TITLE_ON, true);
    host_.SetText(kPage, IDC_IES_TITLE, "Quiet browser");
    SetChecked(IDC_IES_BACKBITMAP_ON, true);
    host_.SetText(kPage, IDC_IES_BACKBITMAP, "C:\\pictures\\band.bmp");
    Click(IDC_IES_APPLY);
    DWORD type = 0;
    // The interval is kept as four raw bytes of type REG_BINARY: 3600 is 0x0E10, stored as 10 0E
    // 00 00.
    EXPECT_EQ(Stored(kLM, kCache, "CleanupInterval", &type), Dw(3600));
    EXPECT_EQ(type, DWORD(REG_BINARY));
    EXPECT_EQ(Stored(kCU, kMain, "Window Title", &type), Sz("Quiet browser"));
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(Stored(kCU, kToolbar, "BackBitmap"), Sz("C:\\pictures\\band.bmp"));

    // No number: the interval is left as it is. Unchecked boxes remove their values.
    host_.SetText(kPage, IDC_IES_CLEANUPINTERVAL, "");
    SetChecked(IDC_IES_TITLE_ON, false);
    SetChecked(IDC_IES_BACKBITMAP_ON, false);
    Click(IDC_IES_APPLY);
    EXPECT_EQ(Stored(kLM, kCache, "CleanupInterval"), Dw(3600));
    EXPECT_FALSE(Exists(kCU, kMain, "Window Title"));
    EXPECT_FALSE(Exists(kCU, kToolbar, "BackBitmap"));

    // Changed from outside the page, so the reload has to tick the box because the value exists
    // and take the text from it. The emptied interval edit returns to the stored 3600.
    WriteSz(kCU, kMain, "Window Title", "Stored title");
    page_->UndoChanges();
    EXPECT_TRUE(Checked(IDC_IES_TITLE_ON));
    EXPECT_EQ(Text(IDC_IES_TITLE), "Stored title");
    EXPECT_EQ(Text(IDC_IES_CLEANUPINTERVAL), "3600");
    EXPECT_FALSE(page_->IsChanged());
}

TEST_F(IESettingsPage, BrowseButtonPutsTheChosenFileIntoTheToolbarEdit) {
    CreateKey(kCU, kToolbar);
    Load();
    WaitCountsDone();
    SetChecked(IDC_IES_BACKBITMAP_ON, true);
    // Drops the change made by the tick, so that the IsChanged at the end stems from the chosen
    // file.
    page_->UndoChanges();
    EXPECT_FALSE(page_->IsChanged());

    // The file dialog is modal on this thread: another thread fills it in and confirms.
    const DWORD uiThread = GetCurrentThreadId();
    std::atomic<bool> answered{false};
    std::thread driver([&] {
        // At most 400 rounds of 25 ms, about 10 seconds. The thread captures the page thread's id
        // because it has to search that thread's windows and not its own.
        for (int i = 0; i < 400 && !answered; ++i) {
            HWND dialog = nullptr;
            EnumThreadWindows(
                uiThread,
                [](HWND w, LPARAM out) -> BOOL {
                    char cls[16] = "";
                    GetClassNameA(w, cls, sizeof(cls));
                    // TRUE goes on with the next window and FALSE stops, so the first visible
                    // dialog of the page's thread is taken.
                    if (strcmp(cls, "#32770") || !IsWindowVisible(w)) return TRUE;
                    *reinterpret_cast<HWND*>(out) = w;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&dialog));
            if (dialog) {
                SetDlgItemTextA(dialog, 0x47C, "C:\\windows\\band.bmp");  // the file name box
                SetDlgItemTextA(dialog, 0x480, "C:\\windows\\band.bmp");
                PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                answered = true;
            }
            Sleep(25);
        }
    });
    Click(IDC_IES_BROWSE);
    // Stops the driver when the click came back without a dialog having been found; otherwise the
    // join would wait out the remaining rounds.
    answered = true;
    driver.join();
    EXPECT_EQ(Text(IDC_IES_BACKBITMAP), "C:\\windows\\band.bmp");
    EXPECT_TRUE(page_->IsChanged());
}

// ---- the restart rule ----

TEST_F(IESettingsPage, OnlyAChangedDesktopIconsValueAsksForARestart) {
    CreateKey(kCU, kExplorerPolicies);
    DeleteValue(kCU, kExplorerPolicies, "NoDesktop");
    Load();
    WaitCountsDone();
    EXPECT_FALSE(NoteShown());

    SetChecked(IDC_IES_NOJITSETUP, !Checked(IDC_IES_NOJITSETUP));
    Click(IDC_IES_APPLY);
    EXPECT_FALSE(page_->IsRebootNeeded());
    EXPECT_FALSE(NoteShown());

    SetChecked(IDC_IES_NODESKTOP, true);
    Click(IDC_IES_APPLY);
    EXPECT_TRUE(page_->IsRebootNeeded());
    EXPECT_TRUE(NoteShown());
    EXPECT_EQ(Stored(kCU, kExplorerPolicies, "NoDesktop"), Dw(1));

    // Set for the page's lifetime: a later apply or reset leaves it.
    SetChecked(IDC_IES_NODESKTOP, false);
    Click(IDC_IES_APPLY);
    Click(IDC_IES_RESET);
    EXPECT_TRUE(page_->IsRebootNeeded());
    EXPECT_TRUE(NoteShown());

    // A new page whose stored value is applied unchanged needs no restart.
    ASSERT_TRUE(bvtest::WriteDword(kCU, kExplorerPolicies, "NoDesktop", 1, REG_DWORD));
    Load();
    WaitCountsDone();
    EXPECT_TRUE(Checked(IDC_IES_NODESKTOP));
    SetChecked(IDC_IES_PICTURES, !Checked(IDC_IES_PICTURES));
    page_->ApplyChanges();
    EXPECT_FALSE(page_->IsRebootNeeded());
    EXPECT_FALSE(NoteShown());
}

// A value that cannot be written is named; the page keeps its changes, and asks a
// restart only for a desktop value that was written.
TEST_F(IESettingsPage, AnApplyThatCannotWriteAValueNamesItAndTheChangesStay) {
    const char kPolicies[] = "SOFTWARE\\Policies\\Microsoft\\Internet Explorer";
    const std::string notWritten = "Can't write registry value\n\"HKEY_CURRENT_USER\\";
    const std::string keepsChanges = "\".\nThe page keeps your changes. Check help for more info.";
    CreateKey(kCU, kExplorerPolicies);
    DeleteValue(kCU, kExplorerPolicies, "NoDesktop");
    Load();
    WaitCountsDone();
    SetChecked(IDC_IES_NODESKTOP, true);
    {
        // The desktop value's key takes no values.
        const bvtest::ReadOnlyKey locked(kCU, kExplorerPolicies);
        ASSERT_TRUE(locked.Locked());
        // The message box is modal and would hold up the click, so the answerer has to be in place
        // before it. Stop comes before its fields are read.
        inettest::BoxAnswerer box(IDOK);
        Click(IDC_IES_APPLY);
        box.Stop();
        ASSERT_TRUE(box.Seen()) << "nothing said";
        EXPECT_EQ(box.caption, "Brisvane");
        EXPECT_EQ(box.text, notWritten + kExplorerPolicies + "\\NoDesktop" + keepsChanges);
        // A failed apply leaves the page changed and Apply enabled, which lets the user try again;
        // the second half does so once the lock has ended with its block.
        EXPECT_TRUE(page_->IsChanged());
        EXPECT_TRUE(Enabled(IDC_IES_APPLY));
        EXPECT_FALSE(page_->IsRebootNeeded());
        EXPECT_FALSE(NoteShown());
        EXPECT_FALSE(Exists(kCU, kExplorerPolicies, "NoDesktop"));
    }

    // Now the policy keys cannot be made (a volatile key takes no lasting subkey); the
    // desktop value, ahead of them, is written and asks its restart.
    bvtest::DeleteKeyTree(kCU, kPolicies);
    HKEY volatileKey;
    ASSERT_EQ(RegCreateKeyExA(kCU, kPolicies, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &volatileKey, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(volatileKey);
    inettest::BoxAnswerer box(IDOK);
    Click(IDC_IES_APPLY);
    box.Stop();
    // Removed before the checks, since a failing ASSERT would leave the volatile key behind for
    // later tests.
    bvtest::DeleteKeyTree(kCU, kPolicies);
    ASSERT_TRUE(box.Seen()) << "nothing said";
    // The Control Panel key lies under the same parent and cannot be made either, yet the expected
    // text names NoBrowserOptions alone.
    EXPECT_EQ(box.text, notWritten + kRestrictions + "\\NoBrowserOptions" + keepsChanges);
    EXPECT_TRUE(page_->IsChanged());
    EXPECT_TRUE(page_->IsRebootNeeded());
    EXPECT_TRUE(NoteShown());
    EXPECT_EQ(Stored(kCU, kExplorerPolicies, "NoDesktop"), Dw(1));
}

TEST_F(IESettingsPage, Screenshot) {
    // These keys exist so that their boxes are enabled in the picture; the applied desktop value
    // brings up the restart note, and the ticked cookie box enables the clear button.
    CreateKey(kCU, kMain);
    CreateKey(kLM, kMain);
    CreateKey(kCU, kExplorerPolicies);
    DeleteValue(kCU, kExplorerPolicies, "NoDesktop");
    CreateKey(kLM, kCache);
    CreateKey(kCU, kToolbar);
    FillCache();
    Load();
    WaitCountsDone();
    SetChecked(IDC_IES_NODESKTOP, true);
    Click(IDC_IES_APPLY);
    SetChecked(IDC_IES_CLEARCOOKIES, true);
    HWND page = host_.Show(kPage);
    RedrawWindow(page, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    bvtest::PumpMessages();
    EXPECT_TRUE(bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\network_ie.bmp", page));
}

// ---- the version ----

TEST_F(IESettingsPage, VersionDecidesWhetherHistoryCanBeCleared) {
    const struct {
        const char* version;
        bool historyEnabled;
    } kCases[] = {
        {"4.72.3110.0", true},     {"5.00.2919.6307", false},
        {"5.00.3700.1000", false}, {"5.4", false},
        {"5.50.4807.2300", true},  {"6.0.2900.2180", true},
        {"9.11.9600.18376", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.version);
        WriteSz(kLM, kVersionKey, "Version", c.version);
        // No wait for the counts is needed within the loop: the next Load first waits until the
        // old module, pinned by its workers, is gone.
        Load();
        EXPECT_EQ(Text(IDC_IES_VERSION), std::string("IE version: ") + c.version);
        EXPECT_EQ(Enabled(IDC_IES_CLEARHISTORY), c.historyEnabled);
    }

    // Once disabled, the box stays disabled.
    WriteSz(kLM, kVersionKey, "Version", "5.0");
    page_->UndoChanges();
    EXPECT_FALSE(Enabled(IDC_IES_CLEARHISTORY));
    WriteSz(kLM, kVersionKey, "Version", "6.0");
    page_->UndoChanges();
    EXPECT_FALSE(Enabled(IDC_IES_CLEARHISTORY));
    WaitCountsDone();
}

TEST_F(IESettingsPage, UnreadableVersionShowsNothingAndDisablesHistory) {
    DeleteValue(kLM, kVersionKey, "Version");
    Load();
    EXPECT_EQ(Text(IDC_IES_VERSION), "IE version: ");
    EXPECT_FALSE(Enabled(IDC_IES_CLEARHISTORY));

    // Longer than the page's buffer: not read at all, and nothing of it shown.
    WriteSz(kLM, kVersionKey, "Version", "6.0." + std::string(300, '7'));
    Load();
    EXPECT_EQ(Text(IDC_IES_VERSION), "IE version: ");
    EXPECT_FALSE(Enabled(IDC_IES_CLEARHISTORY));

    // The longest text the 128-byte buffer holds with its terminator.
    const std::string full = "6.0." + std::string(123, '6');
    // 4 + 123 gives 127 characters, and the terminator makes 128, which fills the buffer to its
    // last byte.
    WriteSz(kLM, kVersionKey, "Version", full);
    Load();
    EXPECT_EQ(Text(IDC_IES_VERSION), "IE version: " + full);
    WaitCountsDone();
}

// ---- counting and clearing ----

TEST_F(IESettingsPage, CountsTheCacheAtOpenAndOnRefresh) {
    FillCache();
    Load();
    ASSERT_TRUE(bvtest::WaitFor([&] { return Text(IDC_IES_FILESCOUNT) == "3"; }));
    WaitCountsDone();
    EXPECT_EQ(Text(IDC_IES_FILESSIZE), ByteText(kFileBytes));
    EXPECT_EQ(Text(IDC_IES_COOKIESCOUNT), "2");
    EXPECT_EQ(Text(IDC_IES_COOKIESSIZE), ByteText(kCookieBytes));

    // Sizes past 4 GB add up in 64 bits (a sparse file: nothing is written).
    const std::string big = AddEntry("http://127.0.0.1/big.iso", 0);
    HANDLE file = CreateFileA(big.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // This is 5368709120 bytes. Cut to 32 bits it would leave 1073741824, so a narrower sum would
    // show about 1 GB in place of 5.
    const LONGLONG bigBytes = 5LL << 30;
    LARGE_INTEGER end;
    end.QuadPart = bigBytes;
    // The entry was committed while this file was empty, so the expected total needs the file's
    // size as it stands when the count runs.
    ASSERT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    CloseHandle(file);

    Click(IDC_IES_REFRESH);
    ASSERT_TRUE(bvtest::WaitFor([&] { return Text(IDC_IES_FILESCOUNT) == "4"; }));
    WaitCountsDone();
    EXPECT_EQ(Text(IDC_IES_FILESSIZE), ByteText(double(bigBytes) + kFileBytes));
    EXPECT_EQ(Text(IDC_IES_COOKIESCOUNT), "2");
    DeleteUrlCacheEntryA("http://127.0.0.1/big.iso");
    DeleteFileA(big.c_str());
}

TEST_F(IESettingsPage, ClearNowFollowsThePrivacyBoxes) {
    Load();
    WaitCountsDone();
    EXPECT_FALSE(Enabled(IDC_IES_CLEARNOW));
    for (int id : {IDC_IES_CLEARHISTORY, IDC_IES_CLEARCOOKIES, IDC_IES_CLEARFILES}) {
        SetChecked(id, true);
        EXPECT_TRUE(Enabled(IDC_IES_CLEARNOW)) << id;
        SetChecked(id, false);
        EXPECT_FALSE(Enabled(IDC_IES_CLEARNOW)) << id;
    }
}

TEST_F(IESettingsPage, ClearingOnlyCookiesRemovesJustTheCookies) {
    FillCache();
    const auto files = UrlsOfKind(0);
    const auto history = UrlsOfKind(URLHISTORY_CACHE_ENTRY);
    ASSERT_EQ(files.size(), 3u);
    ASSERT_EQ(UrlsOfKind(COOKIE_CACHE_ENTRY).size(), 2u);
    Load();
    ASSERT_TRUE(bvtest::WaitFor([&] { return Text(IDC_IES_COOKIESCOUNT) == "2"; }));
    WaitCountsDone();

    SetChecked(IDC_IES_CLEARCOOKIES, true);
    Click(IDC_IES_CLEARNOW);
    // Three signs together: the box is unticked, the new count has shown its result, and no count
    // is still running. The numbers below are final after that.
    ASSERT_TRUE(bvtest::WaitFor([&] {
        return !Checked(IDC_IES_CLEARCOOKIES) && Text(IDC_IES_COOKIESCOUNT) == "0" &&
               Enabled(IDC_IES_REFRESH);
    }));
    EXPECT_FALSE(Enabled(IDC_IES_CLEARNOW));
    EXPECT_EQ(Text(IDC_IES_COOKIESSIZE), ByteText(0));
    EXPECT_EQ(Text(IDC_IES_FILESCOUNT), "3");
    EXPECT_TRUE(UrlsOfKind(COOKIE_CACHE_ENTRY).empty());
    EXPECT_EQ(UrlsOfKind(0), files);
    EXPECT_EQ(UrlsOfKind(URLHISTORY_CACHE_ENTRY), history);
    EXPECT_EQ(HistoryClears(), 0u);
}

TEST_F(IESettingsPage, ClearingFilesAndHistoryLeavesTheCookies) {
    FillCache();
    const auto cookies = UrlsOfKind(COOKIE_CACHE_ENTRY);
    Load();
    WaitCountsDone();

    SetChecked(IDC_IES_CLEARFILES, true);
    SetChecked(IDC_IES_CLEARHISTORY, true);
    Click(IDC_IES_CLEARNOW);
    ASSERT_TRUE(bvtest::WaitFor([&] {
        return !Checked(IDC_IES_CLEARFILES) && Text(IDC_IES_FILESCOUNT) == "0" &&
               Enabled(IDC_IES_REFRESH);
    }));
    EXPECT_FALSE(Checked(IDC_IES_CLEARHISTORY));
    EXPECT_FALSE(Enabled(IDC_IES_CLEARNOW));
    EXPECT_EQ(HistoryClears(), 1u);
    EXPECT_TRUE(UrlsOfKind(0).empty());
    EXPECT_EQ(UrlsOfKind(COOKIE_CACHE_ENTRY), cookies);
    EXPECT_EQ(Text(IDC_IES_COOKIESCOUNT), "2");
}

// Wine's own history object cannot clear: the user is told, the box stays ticked, and
// the other clean-ups chosen still run and are counted again.
TEST_F(IESettingsPage, AHistoryThatCannotBeClearedIsSaidAndItsBoxStaysTicked) {
    FillCache();
    const auto history = UrlsOfKind(URLHISTORY_CACHE_ENTRY);
    ASSERT_TRUE(
        bvtest::WriteDword(kCU, URLHISTORY_STANDIN_KEY, URLHISTORY_STANDIN_FAIL, 1, REG_DWORD));
    Load();
    WaitCountsDone();

    for (int id : {IDC_IES_CLEARHISTORY, IDC_IES_CLEARFILES, IDC_IES_CLEARCOOKIES})
        SetChecked(id, true);
    inettest::BoxAnswerer box(IDOK);
    Click(IDC_IES_CLEARNOW);
    ASSERT_TRUE(box.WaitAnswered());
    box.Stop();
    EXPECT_EQ(box.caption, "Brisvane");
    EXPECT_EQ(box.text, "Can't clear Internet Explorer history.\nThe history is left as it was.");
    EXPECT_EQ(HistoryClears(), 1u);
    ASSERT_TRUE(bvtest::WaitFor([&] {
        return Text(IDC_IES_FILESCOUNT) == "0" && Text(IDC_IES_COOKIESCOUNT) == "0" &&
               Enabled(IDC_IES_REFRESH);
    }));
    EXPECT_TRUE(Checked(IDC_IES_CLEARHISTORY));
    EXPECT_FALSE(Checked(IDC_IES_CLEARFILES));
    EXPECT_FALSE(Checked(IDC_IES_CLEARCOOKIES));
    EXPECT_TRUE(Enabled(IDC_IES_CLEARNOW)) << "it follows the box still ticked";
    EXPECT_TRUE(UrlsOfKind(0).empty());
    EXPECT_TRUE(UrlsOfKind(COOKIE_CACHE_ENTRY).empty());
    EXPECT_EQ(UrlsOfKind(URLHISTORY_CACHE_ENTRY), history);

    // Once the history object clears again, so does the page.
    bvtest::DeleteKeyTree(kCU, URLHISTORY_STANDIN_KEY);
    // Deleting the key ended the failures. This answerer is expected to find no box; it is there
    // so that an unwanted one fails the test and does not block it.
    inettest::BoxAnswerer none(IDOK, 2000);
    Click(IDC_IES_CLEARNOW);
    ASSERT_TRUE(bvtest::WaitFor([&] { return !Checked(IDC_IES_CLEARHISTORY); }));
    WaitCountsDone();
    none.Stop();
    EXPECT_FALSE(none.Seen()) << none.text;
    // The counter went with the deleted key, so 1 is this click alone.
    EXPECT_EQ(HistoryClears(), 1u);
    EXPECT_FALSE(Enabled(IDC_IES_CLEARNOW));
}

TEST_F(IESettingsPage, UninstallRunStartsNoCount) {
    FillCache();
    Load(1);
    EXPECT_TRUE(page_->GetFlags() & TaskPageFlags::UninstallMode);
    EXPECT_TRUE(Enabled(IDC_IES_REFRESH));
    // A negative check: the text has 500 ms to change from "0" and must not. The filled cache
    // would give "3" if a count ran.
    EXPECT_FALSE(bvtest::WaitFor([&] { return Text(IDC_IES_FILESCOUNT) != "0"; }, 500));
    EXPECT_EQ(Text(IDC_IES_COOKIESCOUNT), "0");
    EXPECT_EQ(Text(IDC_IES_FILESSIZE), "0");

    // Asked for, it counts.
    Click(IDC_IES_REFRESH);
    ASSERT_TRUE(bvtest::WaitFor([&] { return Text(IDC_IES_FILESCOUNT) == "3"; }));
    WaitCountsDone();
}

TEST_F(IESettingsPage, ModuleMayGoWhileWorkersRun) {
    FillCache();
    Load();
    SetChecked(IDC_IES_CLEARHISTORY, true);
    Click(IDC_IES_CLEARNOW);
    Click(IDC_IES_REFRESH);
    // The host's own Unload is called here and not the fixture's, which would wait for the workers
    // to let go of the module. The workers are meant to be still running when the page goes.
    host_.Unload();
    // The workers end on their own, their results dropped; the next host works.
    ASSERT_TRUE(bvtest::WaitFor([] { return HistoryClears() == 1; }));
    Load();
    ASSERT_TRUE(bvtest::WaitFor([&] { return Text(IDC_IES_FILESCOUNT) == "3"; }));
    WaitCountsDone();
}

}  // namespace
