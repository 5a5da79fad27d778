// The ownership types: each frees what it owns exactly once, hands it on when
// detached or moved, and leaves alone what it only borrows.
#include <appfw/gdiutil.h>
#include <appfw/handles.h>
#include <appfw/textcopy.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const char kTestKey[] = "Software\\BvHandlesTest";

// A handle closed behind an object's back fails every further use.
bool KeyHandleWorks(HKEY key) {
    // Asks only for the number of values, which changes nothing in the key and still needs a live
    // handle.
    DWORD values = 0;
    return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                            nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

class RegKeyTest : public ::testing::Test {
protected:
    // Runs after a failed test too, and takes the child keys along, so the next test starts
    // without leftovers.
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey); }
};

TEST_F(RegKeyTest, CreatesWritesReadsEnumeratesAndDeletes) {
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kTestKey), ERROR_SUCCESS);
    ASSERT_TRUE(key.IsOpen());
    const DWORD value = 0x12345678;
    EXPECT_EQ(key.SetValue("n", REG_DWORD, &value, sizeof(value)), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    // With no buffer the call reports only type and size. That size, 4, then serves as the buffer
    // size for the read below.
    EXPECT_EQ(key.QueryValue("n", &type, nullptr, &size), ERROR_SUCCESS);  // size query
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(size, sizeof(DWORD));
    DWORD read = 0;
    EXPECT_EQ(key.QueryValue("n", nullptr, &read, &size), ERROR_SUCCESS);
    EXPECT_EQ(read, value);
    EXPECT_EQ(key.DeleteValue("n"), ERROR_SUCCESS);
    EXPECT_EQ(key.QueryValue("n", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);

    CRegKey child;
    ASSERT_EQ(child.Create(key, "LongerChildName"), ERROR_SUCCESS);
    char name[64];
    EXPECT_EQ(key.EnumKey(0, name, sizeof(name)), ERROR_SUCCESS);
    EXPECT_STREQ(name, "LongerChildName");
    // The name has 15 characters and needs 16 bytes with its closing zero, so 4 are too few.
    EXPECT_EQ(key.EnumKey(0, name, 4), ERROR_MORE_DATA) << "a name that does not fit";
    // There is one child, at index 0, so index 1 is already past the end.
    EXPECT_EQ(key.EnumKey(1, name, sizeof(name)), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegKeyTest, AMissingKeyGivesItsErrorAndStaysClosed) {
    CRegKey key;
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, "Software\\BvHandlesTest\\Missing"),
              ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(key.IsOpen());
}

TEST_F(RegKeyTest, ClosesInItsDestructorAndHandsOnWhenDetachedOrMoved) {
    HKEY closed = nullptr;
    {
        CRegKey key;
        ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kTestKey), ERROR_SUCCESS);
        // A plain copy of the handle, which owns nothing; it lets the test probe the key after its
        // object is gone.
        closed = key;
        EXPECT_TRUE(KeyHandleWorks(closed));
    }
    EXPECT_FALSE(KeyHandleWorks(closed));

    HKEY detached = nullptr;
    {
        CRegKey key;
        ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kTestKey), ERROR_SUCCESS);
        detached = key.Detach();
        EXPECT_FALSE(key.IsOpen());
    }
    EXPECT_TRUE(KeyHandleWorks(detached));

    CRegKey outer;
    {
        // Built from a raw handle, the object takes over closing it.
        CRegKey inner(detached);
        // Both objects hold the handle's value at some point. Unless the move empties the inner
        // one, its destructor would close the key under the outer one.
        outer = std::move(inner);
        EXPECT_FALSE(inner.IsOpen());
    }
    EXPECT_TRUE(KeyHandleWorks(detached)) << "the moved-to key owns it now";
    outer.Close();
    EXPECT_FALSE(KeyHandleWorks(detached));
    outer.Close();  // a second close does nothing
}

std::string SystemPath(const char* file) {
    char dir[MAX_PATH];
    GetSystemDirectoryA(dir, sizeof(dir));
    return std::string(dir) + "\\" + file;
}

// A system library with an export this program does not load otherwise.
struct Unused {
    const char* file;
    const char* proc;
};
// Picks the first library that is not loaded yet. Windows counts the loads, so with one that the
// program already held, the test could not see the library leave after the last free.
Unused UnusedLibrary() {
    for (Unused u : {Unused{"icmp.dll", "IcmpCreateFile"}, Unused{"mapi32.dll", "MAPISendMail"},
                     Unused{"wtsapi32.dll", "WTSFreeMemory"}})
        if (!GetModuleHandleA(u.file)) return u;
    return {nullptr, nullptr};
}

TEST(LibraryTest, LoadsFindsExportsAndFreesOnce) {
    const Unused unused = UnusedLibrary();
    // All three may be loaded already; then there is nothing to test with, and a null name must
    // not go on to Load.
    ASSERT_NE(unused.file, nullptr);
    {
        CLibrary lib;
        ASSERT_TRUE(lib.Load(SystemPath(unused.file).c_str()));
        EXPECT_EQ(static_cast<HMODULE>(lib), GetModuleHandleA(unused.file));
        using Fn = void (*)();
        EXPECT_NE(lib.GetProc<Fn>(unused.proc), nullptr);
        EXPECT_EQ(lib.GetProc<Fn>("NoSuchExport"), nullptr);

        // Locals go in reverse order, so the moved-to object frees the library first and the
        // emptied one must then do nothing.
        CLibrary moved(std::move(lib));
        EXPECT_FALSE(lib.IsLoaded());
        EXPECT_EQ(lib.GetProc<Fn>(unused.proc), nullptr) << "nothing loaded, nothing found";
        EXPECT_TRUE(moved.IsLoaded());
    }
    EXPECT_EQ(GetModuleHandleA(unused.file), nullptr) << "freed with the last owner";
}

TEST(LibraryTest, SystemLibrariesComeFromTheSystemDirectory) {
    CLibrary lib;
    ASSERT_TRUE(lib.LoadSystem("kernel32.dll"));
    EXPECT_EQ(static_cast<HMODULE>(lib), GetModuleHandleA("kernel32.dll"));
    EXPECT_FALSE(lib.LoadSystem("bv-no-such-library.dll"));
    // The object held kernel32 before the failed call; afterwards it holds nothing.
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_FALSE(lib.Load("C:\\no\\such\\folder\\x.dll"));
    // The name alone has MAX_PATH characters, before any directory is put in front of it.
    const std::string tooLong(MAX_PATH, 'a');
    EXPECT_FALSE(lib.LoadSystem(tooLong.c_str()));
}

TEST(HandleTest, ClosesOnceAndTakesNoneForEmpty) {
    HANDLE raw = nullptr;
    {
        // Manual reset and not signalled, so a wait of zero gives WAIT_TIMEOUT while the handle is
        // open and WAIT_FAILED once it is closed.
        CHandle event(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        ASSERT_TRUE(event.IsValid());
        raw = event;
        EXPECT_EQ(WaitForSingleObject(raw, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    }
    EXPECT_EQ(WaitForSingleObject(raw, 0), static_cast<DWORD>(WAIT_FAILED));

    // Some Windows calls, CreateFile among them, report failure with this value and not with null,
    // so it has to count as empty too.
    CHandle none(INVALID_HANDLE_VALUE);
    EXPECT_FALSE(none.IsValid());
    CHandle kept(CreateEventA(nullptr, TRUE, TRUE, nullptr));
    HANDLE detached = kept.Detach();
    EXPECT_FALSE(kept.IsValid());
    // Nothing is left to close after Detach. The wait below succeeds only if the event, signalled
    // from the start, is still open.
    kept.Close();
    EXPECT_EQ(WaitForSingleObject(detached, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(detached);
}

TEST_F(RegKeyTest, FixedSizeReadsTakeTheStoredBytesOverTheDefault) {
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kTestKey), ERROR_SUCCESS);
    const BYTE two[] = {0x11, 0x22};
    const ULONGLONG eight = 0x0102030405060708ull;
    const DWORD four = 0x01020304;
    ASSERT_EQ(key.SetValue("four", REG_DWORD, &four, sizeof(four)), ERROR_SUCCESS);
    ASSERT_EQ(key.SetValue("two", REG_BINARY, two, sizeof(two)), ERROR_SUCCESS);
    ASSERT_EQ(key.SetValue("text", REG_SZ, "ab", 3), ERROR_SUCCESS);
    ASSERT_EQ(key.SetValue("eight", REG_QWORD, &eight, sizeof(eight)), ERROR_SUCCESS);
    const struct {
        const char* name;
        LONG rc;
        DWORD value;
    } cases[] = {
        {"four", ERROR_SUCCESS, 0x01020304},
        {"two", ERROR_SUCCESS, 0xAAAA2211},   // only the stored bytes are replaced
        {"text", ERROR_SUCCESS, 0xAA006261},  // whatever the stored type
        {"eight", ERROR_MORE_DATA, 0xAAAAAAAA},
        {"missing", ERROR_FILE_NOT_FOUND, 0xAAAAAAAA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DWORD value = 0xAAAAAAAA;
        EXPECT_EQ(key.QueryDword(c.name, &value), c.rc);
        EXPECT_EQ(value, c.value);
    }
    BYTE letter[2] = {'x', 'y'};
    EXPECT_EQ(key.QueryOver("four", &letter), ERROR_MORE_DATA);
    EXPECT_EQ(letter[0], 'x');
    EXPECT_EQ(key.QueryOver("two", &letter), ERROR_SUCCESS);
    EXPECT_EQ(letter[0], 0x11);
    EXPECT_EQ(letter[1], 0x22);
}

// A search closed behind an object's back fails every further use.
bool SearchHandleWorks(HANDLE find) {
    WIN32_FIND_DATAA fd;
    SetLastError(0);
    return FindNextFileA(find, &fd) || GetLastError() != ERROR_INVALID_HANDLE;
}

class FindHandleTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
        folder_ = std::string(temp) + "bv-find-handle-test";
        CreateDirectoryA(folder_.c_str(), nullptr);
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            CHandle file(CreateFileA((folder_ + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(file.IsValid());
        }
    }
    void TearDown() override {
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            DeleteFileA((folder_ + "\\" + name).c_str());
        RemoveDirectoryA(folder_.c_str());
    }
    std::string Pattern(const char* mask) const { return folder_ + "\\" + mask; }
    std::string folder_;
};

TEST_F(FindHandleTest, WalksEveryMatchAndClosesWhenItGoes) {
    WIN32_FIND_DATAA fd;
    HANDLE raw = INVALID_HANDLE_VALUE;
    {
        CFindHandle find;
        ASSERT_TRUE(find.First(Pattern("*.txt").c_str(), &fd));
        raw = find;
        int files = 1;
        while (find.Next(&fd)) ++files;
        EXPECT_EQ(files, 3);
        EXPECT_TRUE(SearchHandleWorks(raw)) << "open until the object goes";
    }
    EXPECT_FALSE(SearchHandleWorks(raw));
}

TEST_F(FindHandleTest, NoMatchIsNoSearch) {
    WIN32_FIND_DATAA fd;
    CFindHandle find;
    EXPECT_FALSE(find.First(Pattern("*.none").c_str(), &fd));
    EXPECT_FALSE(find.IsOpen());
    EXPECT_FALSE(find.Next(&fd));
    find.Close();  // nothing to close
}

TEST_F(FindHandleTest, HandsOnWhenMovedOrDetached) {
    WIN32_FIND_DATAA fd;
    CFindHandle find;
    ASSERT_TRUE(find.First(Pattern("*.txt").c_str(), &fd));
    const HANDLE raw = find;
    CFindHandle moved(std::move(find));
    EXPECT_FALSE(find.IsOpen());
    EXPECT_FALSE(find.Next(&fd)) << "nothing open, nothing found";
    CFindHandle assigned;
    assigned = std::move(moved);
    EXPECT_FALSE(moved.IsOpen());
    EXPECT_EQ(static_cast<HANDLE>(assigned), raw);
    EXPECT_TRUE(SearchHandleWorks(raw)) << "the moved-to search owns it now";
    const HANDLE detached = assigned.Detach();
    assigned.Close();
    EXPECT_TRUE(SearchHandleWorks(detached)) << "detached: the caller's";
    FindClose(detached);
}

// Stands in for IcmpCloseHandle: the handles closed, in order.
std::vector<HANDLE> g_icmpClosed;
BOOL WINAPI RecordIcmpClose(HANDLE handle) {
    g_icmpClosed.push_back(handle);
    return TRUE;
}

TEST(IcmpHandleTest, ClosesOnceWithItsOwnFunctionAndTakesNoneForEmpty) {
    g_icmpClosed.clear();
    const HANDLE a = reinterpret_cast<HANDLE>(0x1C3);
    const HANDLE b = reinterpret_cast<HANDLE>(0x2C3);
    {
        CIcmpHandle first(a, RecordIcmpClose);
        EXPECT_TRUE(first.IsValid());
        EXPECT_EQ(static_cast<HANDLE>(first), a);
        CIcmpHandle moved(std::move(first));
        EXPECT_FALSE(first.IsValid());
        CIcmpHandle second(b, RecordIcmpClose);
        second = std::move(moved);
        EXPECT_EQ(g_icmpClosed, std::vector<HANDLE>{b}) << "the old one goes when replaced";
        const CIcmpHandle invalid(INVALID_HANDLE_VALUE, RecordIcmpClose);
        const CIcmpHandle null(nullptr, RecordIcmpClose);
        EXPECT_FALSE(invalid.IsValid());
        EXPECT_FALSE(null.IsValid());
    }
    EXPECT_EQ(g_icmpClosed, (std::vector<HANDLE>{b, a}));
    CIcmpHandle kept(a, RecordIcmpClose);
    EXPECT_EQ(kept.Detach(), a);
    kept.Close();
    EXPECT_EQ(g_icmpClosed.size(), 2u) << "detached: the caller's";
}

TEST(GdiHandleTest, DeletesWhatItOwnsAndNeverWhatItBorrows) {
    HBRUSH owned = CreateSolidBrush(RGB(1, 2, 3));
    HBRUSH borrowed = CreateSolidBrush(RGB(4, 5, 6));
    {
        auto a = CGdiHandle<HBRUSH>::Owned(owned);
        auto b = CGdiHandle<HBRUSH>::Borrowed(borrowed);
        EXPECT_TRUE(a.IsOwned());
        EXPECT_FALSE(b.IsOwned());
        // Deleting the old object before storing the new one would destroy the very brush being
        // passed in.
        a.Reset(owned);  // the same object again stays
        EXPECT_EQ(GetObjectType(owned), static_cast<DWORD>(OBJ_BRUSH));
    }
    // GetObjectType returns 0 for a handle that is no longer a GDI object, which makes it the
    // probe for deletion throughout these tests.
    EXPECT_EQ(GetObjectType(owned), 0u);
    EXPECT_EQ(GetObjectType(borrowed), static_cast<DWORD>(OBJ_BRUSH));

    // Replacing and moving.
    HBRUSH first = CreateSolidBrush(RGB(7, 7, 7));
    HBRUSH second = CreateSolidBrush(RGB(8, 8, 8));
    {
        auto a = CGdiHandle<HBRUSH>::Owned(first);
        // The second argument gives the ownership: false means borrowed.
        a.Reset(borrowed, false);
        EXPECT_EQ(GetObjectType(first), 0u) << "the owned one goes when replaced";
        // The right side is a temporary that dies at the end of the statement, so the assignment
        // must take the ownership out of it or the brush would go with it.
        a = CGdiHandle<HBRUSH>::Owned(second);
        EXPECT_EQ(GetObjectType(borrowed), static_cast<DWORD>(OBJ_BRUSH)) << "a borrowed one never";
        CGdiHandle<HBRUSH> moved(std::move(a));
        EXPECT_EQ(a.Get(), nullptr);
        EXPECT_EQ(moved.Get(), second);
        HBRUSH released = moved.Release();
        EXPECT_EQ(released, second);
    }
    EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_BRUSH)) << "released: the caller's";
    DeleteObject(second);
    DeleteObject(borrowed);
}

TEST(IconHandleTest, DestroysWhatItOwnsAndNeverWhatItBorrows) {
    auto makeIcon = [] {
        const BYTE andMask[32 * 4] = {}, xorMask[32 * 4] = {};
        return CreateIcon(nullptr, 32, 32, 1, 1, andMask, xorMask);
    };
    auto alive = [](HICON icon) {
        ICONINFO info = {};
        if (!GetIconInfo(icon, &info)) return false;
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        return true;
    };
    HICON owned = makeIcon(), borrowed = makeIcon(), next = makeIcon();
    {
        auto a = CIconHandle::Owned(owned);
        a = CIconHandle::Borrowed(borrowed);
        EXPECT_FALSE(alive(owned)) << "the owned one goes when replaced";
        EXPECT_FALSE(a.IsOwned());
        // Taken out first, the old icon lives until its successor is in place.
        const CIconHandle old = std::exchange(a, CIconHandle::Owned(next));
        EXPECT_TRUE(a.IsOwned());
        EXPECT_EQ(old.Get(), borrowed);
    }
    EXPECT_FALSE(alive(next));
    EXPECT_TRUE(alive(borrowed)) << "a borrowed one never";
    DestroyIcon(borrowed);
}

TEST(SelectObjectTest, PutsTheOldObjectBackAndSaysWhenNothingWasSelected) {
    CCompatibleDC dc(nullptr);
    ASSERT_TRUE(dc.IsValid());
    // A new memory DC has a stock pen selected, and that is what must come back.
    const HGDIOBJ stockPen = GetCurrentObject(dc, OBJ_PEN);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    {
        CSelectObject selected(dc, pen);
        EXPECT_TRUE(selected.Selected());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), stockPen);
    // A pen still selected into a DC cannot be deleted, so success here confirms that the old one
    // was put back.
    EXPECT_TRUE(DeleteObject(pen));

    CSelectObject none(dc, nullptr);
    EXPECT_FALSE(none.Selected());
    HDC deadDC = CreateCompatibleDC(nullptr);
    // Deleted at once to get a DC into which selecting must fail.
    DeleteDC(deadDC);
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    {
        CSelectObject failed(deadDC, brush);
        EXPECT_FALSE(failed.Selected());
    }
    DeleteObject(brush);
}

TEST(CompatibleDCTest, IsDeletedWithItsObject) {
    HDC raw = nullptr;
    {
        CCompatibleDC dc(nullptr);
        raw = dc;
        EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_MEMDC));
    }
    EXPECT_EQ(GetObjectType(raw), 0u);
}

TEST(GetDCTest, GivesTheScreenOrAWindowsDC) {
    const CGetDC screen(nullptr);
    ASSERT_TRUE(screen.IsValid());
    // A screen DC is an OBJ_DC; a memory DC would give OBJ_MEMDC.
    EXPECT_EQ(GetObjectType(screen), static_cast<DWORD>(OBJ_DC));
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    {
        // The inner scope gives the DC back while its window still exists.
        const CGetDC dc(window);
        ASSERT_TRUE(dc.IsValid());
        EXPECT_EQ(WindowFromDC(dc), window);
    }
    DestroyWindow(window);
}

// A 32-bit target of 40 x 30 pixels, white.
struct Target {
    Target() {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = 40;
        // A negative height makes the rows run from the top down.
        bi.bmiHeader.biHeight = -30;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap = CGdiHandle<HBITMAP>::Owned(
            CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        select = std::make_unique<CSelectObject>(dc, bitmap.Get());
        RECT all = {0, 0, 40, 30};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The order of the members matters. They are destroyed from the last to the first: the
    // selection puts the old bitmap back, then the bitmap can be deleted, then the DC.
    CCompatibleDC dc{nullptr};
    CGdiHandle<HBITMAP> bitmap;
    std::unique_ptr<CSelectObject> select;
};

TEST(MemoryDCTest, DrawsOffScreenAndCopiesItsRectangleWhenDone) {
    Target target;
    ASSERT_TRUE(target.select->Selected());
    // Right and bottom edges do not belong to the rectangle. It covers x 10 to 29 and y 5 to 24,
    // so (29, 24) is its last pixel and x 30 lies outside.
    const RECT rect = {10, 5, 30, 25};  // window coordinates stay those of the target
    {
        CMemoryDC buffer(target.dc, rect);
        ASSERT_TRUE(buffer.IsBuffered());
        EXPECT_NE(buffer.Get(), static_cast<HDC>(target.dc));
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        // Uses the target's coordinates, though the buffer is only 20 x 20 pixels; the buffer has
        // to shift them itself.
        FillRect(buffer, &rect, red);
        DeleteObject(red);
        SetPixel(buffer, 12, 7, RGB(0, 0, 255));
        EXPECT_EQ(GetPixel(target.dc, 15, 15), RGB(255, 255, 255))
            << "nothing shows before the end";
    }
    // The copy is made by the buffer's destructor at the brace above.
    EXPECT_EQ(GetPixel(target.dc, 15, 15), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(target.dc, 12, 7), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(target.dc, 29, 24), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(target.dc, 9, 15), RGB(255, 255, 255)) << "outside the rectangle";
    EXPECT_EQ(GetPixel(target.dc, 30, 15), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(target.dc, 15, 4), RGB(255, 255, 255));
}

TEST(MemoryDCTest, WithoutABitmapItDrawsStraightToTheTarget) {
    Target target;
    const RECT huge = {0, 0, 200000, 200000};  // no bitmap of 160 GB can be had
    CMemoryDC buffer(target.dc, huge);
    EXPECT_FALSE(buffer.IsBuffered());
    EXPECT_EQ(buffer.Get(), static_cast<HDC>(target.dc));
    // With no buffer the pixel shows on the target at once, while the object is still alive.
    SetPixel(buffer, 3, 3, RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(target.dc, 3, 3), RGB(0, 255, 0));
}

TEST(GdiUtilTest, SizesAndKeyColoursOfBitmaps) {
    EXPECT_EQ(BitmapSize(nullptr).cx, 0);
    const CGetDC screen(nullptr);
    auto bitmap = CGdiHandle<HBITMAP>::Owned(CreateCompatibleBitmap(screen, 7, 5));
    const SIZE size = BitmapSize(bitmap);
    EXPECT_EQ(size.cx, 7);
    EXPECT_EQ(size.cy, 5);
    {
        const CCompatibleDC dc(screen);
        // A bitmap can be selected into only one DC at a time, so while this one holds it the
        // reader cannot select it into its own.
        const CSelectObject selected(dc, bitmap);
        SetPixel(dc, 0, 0, RGB(255, 0, 255));
        // The neighbour gets another colour, so that reading the wrong pixel would be noticed.
        SetPixel(dc, 1, 0, RGB(1, 2, 3));
        COLORREF key = 0;
        EXPECT_NE(ReadTopLeftPixel(bitmap, screen, &key), 0u) << "selected elsewhere: unreadable";
        EXPECT_EQ(key, 0u) << "and the key untouched";
    }
    // Works now because the scope above has ended and the bitmap is free again.
    EXPECT_EQ(TopLeftPixel(bitmap), RGB(255, 0, 255));
    EXPECT_EQ(TopLeftPixel(nullptr), CLR_INVALID);
}

TEST(GdiUtilTest, AFailureWithoutACodeStillReadsAsFailure) {
    // A call can fail without setting an error. Passing on the 0 would read as ERROR_SUCCESS, so
    // FailCode puts a general error in its place.
    SetLastError(0);
    EXPECT_EQ(FailCode(), static_cast<DWORD>(ERROR_GEN_FAILURE));
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(FailCode(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(TextCopyTest, CopiesAndFrees) {
    char* copy = CopyText("Brisvane");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "Brisvane");
    // Frees the text and also sets the caller's pointer to null, so that it is not left dangling.
    FreeText(copy);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(CopyText(nullptr), nullptr);
}

// --- Icons, cursors and menus ---

// A cursor or icon of its own (not a shared one), and whether a handle still is one.
HICON MakeIcon(bool cursor) {
    BYTE andMask[32 * 4] = {}, xorMask[32 * 4] = {};
    return cursor ? CreateCursor(nullptr, 0, 0, 32, 32, andMask, xorMask)
                  : CreateIcon(nullptr, 32, 32, 1, 1, andMask, xorMask);
}
bool IconAlive(HICON icon) {
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info)) return false;
    const auto mask = CGdiHandle<HBITMAP>::Owned(info.hbmMask);
    const auto colour = CGdiHandle<HBITMAP>::Owned(info.hbmColor);
    return true;
}
HICON MakeCursor() { return MakeIcon(true); }
HICON MakePlainIcon() { return MakeIcon(false); }
HMENU MakeMenu() { return CreatePopupMenu(); }
bool MenuAlive(HMENU menu) { return IsMenu(menu) != FALSE; }

// Owned goes with the object or when replaced, the same one handed in again stays,
// borrowed and released ones stay, a move hands on the duty.
template <typename Handle, typename T>
void CheckOwnership(T (*make)(), bool (*alive)(T)) {
    const T owned = make(), borrowed = make(), replaced = make();
    ASSERT_TRUE(owned && borrowed && replaced);
    {
        auto a = Handle::Owned(owned);
        const auto b = Handle::Borrowed(borrowed);
        EXPECT_TRUE(a.IsOwned());
        EXPECT_FALSE(b.IsOwned());
        a.Reset(owned);
        EXPECT_TRUE(alive(owned)) << "the same object again stays";
        Handle moved(std::move(a));
        EXPECT_EQ(a.Get(), nullptr);
        EXPECT_EQ(static_cast<T>(moved), owned);
    }
    EXPECT_FALSE(alive(owned));
    EXPECT_TRUE(alive(borrowed));
    {
        auto a = Handle::Owned(replaced);
        a.Reset(borrowed, false);
        EXPECT_FALSE(alive(replaced)) << "the owned one goes when replaced";
        auto kept = Handle::Owned(make());
        const T released = kept.Release();
        EXPECT_TRUE(alive(released)) << "released: the caller's";
        const auto cleanup = Handle::Owned(released);
    }
    EXPECT_TRUE(alive(borrowed)) << "a borrowed one never";
    Handle::Owned(borrowed).Reset();
    EXPECT_FALSE(alive(borrowed));
}

TEST(UserHandleTest, CursorsIconsAndMenusGoWithTheirOwnerOnly) {
    CheckOwnership<CCursorHandle>(&MakeCursor, &IconAlive);
    CheckOwnership<CIconHandle>(&MakePlainIcon, &IconAlive);
    CheckOwnership<CMenuHandle>(&MakeMenu, &MenuAlive);
}

}  // namespace
