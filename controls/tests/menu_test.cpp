// Owner-drawn menu: loading a menu resource into records and images, measuring from
// the menu font, painting into a memory DC (pixels read back), codes and release.
#include <controls/VEK_Menu.h>

#include <appfw/gdiutil.h>
#include <bvtest/support.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/menu_test_res.h"

namespace {

// COLORREF keeps red in the low byte, so hex constants read as 0xBBGGRR; this magenta has the same
// value either way round. Strip and image pixels of this colour must never reach the painted
// surface, and no other colour constant here equals it, so a leak is easy to detect.
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(200, 30, 30);
constexpr COLORREF kGreen = RGB(30, 160, 30);
constexpr COLORREF kBlue = RGB(30, 30, 200);
constexpr COLORREF kCyan = RGB(0, 200, 200);
constexpr COLORREF kOrange = RGB(255, 128, 0);
constexpr COLORREF kPurple = RGB(128, 0, 128);
constexpr COLORREF kCheckGreen = RGB(0, 100, 0);

// Scheme 16's fixed colours.
constexpr COLORREF kBackground = 0xF1F4F4;
// Read as 0xBBGGRR this is red 0x31, green 0x6A, blue 0xC5, a mid blue.
constexpr COLORREF kFrame = 0xC56A31;
// The painting test expects the same value for grayed text, where it is written out as a literal;
// a change here has to be made there too.
constexpr COLORREF kSeparator = 0x99A8AC;

// The resources are linked into the test executable itself, so the process's own module handle is
// what every load needs.
HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

// Exposes the object's state to the checks.
class TestMenu : public VEK_Menu {
public:
    using VEK_Menu::m_bitmaps;
    using VEK_Menu::m_cellHeight;
    using VEK_Menu::m_cellWidth;
    using VEK_Menu::m_checkBitmap;
    using VEK_Menu::m_items;
};

// What the system holds for one item. The record is borrowed: it is the item's application data
// read back as a pointer, and it stays null where the item carries none.
struct ItemInfo {
    UINT type = 0;
    VEK_MENU_ITEMDATA_STRUCT* record = nullptr;
};

// Looks an item up by position in exactly this menu, without searching submenus. The expectation
// does not stop the caller: a failed lookup comes back as type 0 and a null record, so the record
// has to be checked before it is read through wherever it may be missing.
ItemInfo ItemAt(HMENU menu, UINT position) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    EXPECT_TRUE(GetMenuItemInfoA(menu, position, TRUE, &info));
    return {info.fType, reinterpret_cast<VEK_MENU_ITEMDATA_STRUCT*>(info.dwItemData)};
}

// Looks an item up by command id. Windows searches the submenus of the given menu as well, so
// passing the menu bar is enough to reach an item inside one of its popups.
ItemInfo ItemOf(HMENU menu, UINT command) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    EXPECT_TRUE(GetMenuItemInfoA(menu, command, FALSE, &info));
    return {info.fType, reinterpret_cast<VEK_MENU_ITEMDATA_STRUCT*>(info.dwItemData)};
}

// A pixel of a bitmap, read through a memory DC.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
    // The bitmap must not be selected into another context at this moment, because GDI allows one
    // at a time and the selection below would fail.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF c = GetPixel(dc, x, y);
    // Deselecting first leaves the bitmap free for its owner to select or delete afterwards.
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

// A 32-bit memory surface to paint items into.
class Canvas {
public:
    Canvas(int width, int height) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = width;
        // A negative height makes the rows run top-down in memory.
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        // 32 bits per pixel keep each colour exactly as painted, whatever depth the display has,
        // so pixels can be compared for equality.
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all = {0, 0, width, height};
        // White is the known starting colour: a pixel still white after a blit was left alone.
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The order matters: a bitmap that is still selected cannot be deleted, so the original one
    // goes back first.
    ~Canvas() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC dc() const { return m_dc; }
    COLORREF At(int x, int y) const {
        // GDI may batch drawing calls; flushing completes them before the pixel is read.
        GdiFlush();
        return GetPixel(m_dc, x, y);
    }
    // Both corners are inclusive. Meant for marks whose exact pixels depend on a font or on how a
    // line is rasterised, where a single fixed point would be brittle.
    bool AnyIn(int x0, int y0, int x1, int y1, COLORREF c) const {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (At(x, y) == c) return true;
        return false;
    }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    // The bitmap the context was created with, kept only so that the destructor can put it back.
    HGDIOBJ m_old;
};

// Paints nothing by itself: it fills the structure Windows would send with WM_DRAWITEM, and the
// caller passes that to DrawItem. The record travels in itemData, and the state flags choose the
// look under test.
DRAWITEMSTRUCT DrawRecord(HDC dc, HMENU menu, UINT id, VEK_MENU_ITEMDATA_STRUCT* record, RECT rect,
                          UINT state) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemID = id;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    // For menus, this field carries the menu handle instead of a window handle.
    dis.hwndItem = reinterpret_cast<HWND>(menu);
    dis.hDC = dc;
    dis.rcItem = rect;
    dis.itemData = reinterpret_cast<ULONG_PTR>(record);
    return dis;
}

// The menu font's size of a text, measured here as a user of the menu would.
SIZE MenuTextSize(const char* text) {
    NONCLIENTMETRICSA metrics{};
    // The size has to be set before the call, since Windows uses it to tell which layout of the
    // structure it is filling.
    metrics.cbSize = sizeof(metrics);
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    HFONT font = CreateFontIndirectA(&metrics.lfMenuFont);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r = {0, 0, 0, 0};
    // DT_CALCRECT only widens the rectangle and draws nothing. Without DT_EXPANDTABS the tab
    // before a shortcut such as Ctrl+O would not take its real width, and as prefixes are
    // processed, the ampersand of "&Open" adds none.
    DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return {r.right - r.left, r.bottom - r.top};
}

// The expected selection fill, one channel at a time. The division drops the remainder before
// scaling: 36 gives 3 * 3 + 179 = 188. Results run from 179 for 0 to 254 for 255, so they always
// fit a byte.
COLORREF Tint(COLORREF c) {
    auto t = [](int v) { return (v / 10) * 3 + 179; };
    return RGB(t(GetRValue(c)), t(GetGValue(c)), t(GetBValue(c)));
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Never shown; it only serves as the owner window that the menu calls require as an
        // argument.
        m_owner = CreateWindowExA(0, "STATIC", "menu owner", WS_POPUP, 0, 0, 100, 100, nullptr,
                                  nullptr, Instance(), nullptr);
        ASSERT_NE(m_owner, nullptr);
    }
    // Runs after the test body has returned, so a TestMenu declared there is already destroyed
    // when its owner window goes.
    void TearDown() override { DestroyWindow(m_owner); }

    // The test menu with strip 3's images, top level included.
    DWORD Load(TestMenu& menu, BOOL topLevel = TRUE, UINT map = IDM_MAP3) {
        // Returns 0 on success and an error code otherwise. The strip is fixed, so a caller that
        // passes another map cuts the same picture under different command ids.
        return menu.LoadFromResource(Instance(), IDM_TEST_MENU, map, IDB_STRIP3, m_owner, topLevel);
    }

    HWND m_owner = nullptr;
};

// Follows one load from end to end: the strip is cut into images, then each menu item gets a
// record, and the record points at the image whose command id matches the item's.
TEST_F(MenuTest, LoadTurnsEveryItemIntoARecordWithImagesCutFromTheStrip) {
    TestMenu menu;
    ASSERT_EQ(Load(menu), 0u);
    HMENU bar = menu.GetMenu();
    ASSERT_NE(bar, nullptr);

    // Three 16 x 16 images named by the image map's commands, in order.
    ASSERT_EQ(menu.m_bitmaps.size(), 3u);
    const struct {
        UINT id;
        COLORREF colour;
    } cells[] = {{IDC_OPEN, kRed}, {IDC_EXIT, kGreen}, {IDC_DEEP, kBlue}};
    // Indexing is valid only because the assertion above has already stopped the test if the count
    // were not three. The three pixels read per cell are a corner, the coloured middle and the
    // right border, so a cell cut at the wrong offset shows up.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        VEK_MENU_BITMAP_STRUCT* image = menu.m_bitmaps[i];
        EXPECT_EQ(image->commandId, cells[i].id);
        EXPECT_EQ(image->keyColour, kKey);
        SIZE size = BitmapSize(image->bitmap);
        EXPECT_EQ(size.cx, 16);
        EXPECT_EQ(size.cy, 16);
        EXPECT_EQ(BitmapPixel(image->bitmap, 0, 0), kKey);
        EXPECT_EQ(BitmapPixel(image->bitmap, 8, 8), cells[i].colour);
        EXPECT_EQ(BitmapPixel(image->bitmap, 14, 8), kKey);
    }

    // Menu-bar items.
    for (UINT pos = 0; pos < 2; ++pos) {
        ItemInfo top = ItemAt(bar, pos);
        // Owner drawing has to be switched on for the item as well as the record attached; the
        // flag makes Windows ask for measuring and painting.
        EXPECT_TRUE(top.type & MFT_OWNERDRAW);
        ASSERT_NE(top.record, nullptr);
        EXPECT_TRUE(top.record->topLevel);
    }
    EXPECT_STREQ(ItemAt(bar, 0).record->text, "&File");
    EXPECT_STREQ(ItemAt(bar, 1).record->text, "&Settings");

    struct Expect {
        HMENU menu;
        UINT pos;
        const char* text;
        bool separator;
        // Also decides which branch the loop takes: a non-zero id demands an image with that
        // command id, while 0 demands a null image pointer.
        UINT imageOf;  // 0: none
    };
    HMENU file = GetSubMenu(bar, 0);
    HMENU settings = GetSubMenu(bar, 1);
    // The submenu hangs on the item at position 3, "More", which is itself expected below as an
    // ordinary item with a record.
    HMENU more = GetSubMenu(settings, 3);
    ASSERT_NE(more, nullptr);
    const Expect items[] = {
        {file, 0, "&Open\tCtrl+O", false, IDC_OPEN},
        {file, 1, "", true, 0},
        {file, 2, "E&xit", false, IDC_EXIT},
        {settings, 0, "Show &tips", false, 0},
        {settings, 1, "&Minimize to tray", false, 0},
        {settings, 2, "Disabled", false, 0},
        {settings, 3, "More", false, 0},
        {more, 0, "Deep", false, IDC_DEEP},
    };
    for (const Expect& e : items) {
        SCOPED_TRACE(e.text);
        ItemInfo item = ItemAt(e.menu, e.pos);
        EXPECT_TRUE(item.type & MFT_OWNERDRAW);
        ASSERT_NE(item.record, nullptr);
        EXPECT_STREQ(item.record->text, e.text);
        // The length counts the ampersand and the tab: "&Open\tCtrl+O" is 5 + 1 + 6 = 12
        // characters.
        EXPECT_EQ(item.record->textLength, static_cast<INT32>(strlen(e.text)));
        EXPECT_FALSE(item.record->topLevel);
        EXPECT_EQ((item.record->state & MF_SEPARATOR) != 0, e.separator);
        if (e.imageOf) {
            ASSERT_NE(item.record->bitmap, nullptr);
            EXPECT_EQ(item.record->bitmap->commandId, e.imageOf);
        } else {
            EXPECT_EQ(item.record->bitmap, nullptr);
        }
    }
    // Two on the bar, three under File, four under Settings and one under More: 2 + 3 + 4 + 1 =
    // 10. Separators and items that open a submenu count too.
    EXPECT_EQ(menu.m_items.size(), 10u);

    // The items keep their own texts for the system.
    char text[64] = "";
    // Reads the string from the system's own menu data, not from the record, to show that turning
    // on owner drawing did not replace it.
    GetMenuStringA(bar, IDC_OPEN, text, sizeof(text), MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Open\tCtrl+O");
}

TEST_F(MenuTest, WithoutTopLevelTheMenuBarItemsKeepTheirOrdinaryDrawing) {
    TestMenu menu;
    ASSERT_EQ(Load(menu, FALSE), 0u);
    HMENU bar = menu.GetMenu();
    for (UINT pos = 0; pos < 2; ++pos) {
        ItemInfo top = ItemAt(bar, pos);
        EXPECT_FALSE(top.type & MFT_OWNERDRAW);
        // With no record attached, the application data is zero.
        EXPECT_EQ(top.record, nullptr);
    }
    ItemInfo open = ItemAt(GetSubMenu(bar, 0), 0);
    ASSERT_NE(open.record, nullptr);
    EXPECT_FALSE(open.record->topLevel);
    // The ten items of a full load less the two on the bar.
    EXPECT_EQ(menu.m_items.size(), 8u);
}

TEST_F(MenuTest, ImagesAddedLaterAndSetPerCommandReachTheirItems) {
    TestMenu menu;
    ASSERT_EQ(Load(menu), 0u);
    HMENU bar = menu.GetMenu();

    // A second map: 101 keeps the first map's image, 103 gets its new one.
    ASSERT_EQ(menu.AddBitmaps(IDM_MAP2, IDB_STRIP2), 0u);
    EXPECT_EQ(BitmapPixel(ItemOf(bar, IDC_OPEN).record->bitmap->bitmap, 8, 8), kRed);
    VEK_MENU_BITMAP_STRUCT* disabled = ItemOf(bar, IDC_DISABLED).record->bitmap;
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(BitmapPixel(disabled->bitmap, 8, 8), kCyan);
    // Images arriving later are attached to the records that exist already; no second record
    // appears for an item.
    EXPECT_EQ(menu.m_items.size(), 10u);

    // One image for 32786, shared by 32785; replacing it changes both.
    ASSERT_EQ(menu.SetItemBitmap(IDC_SHOWTIPS, IDB_SINGLE_A), 0u);
    // The first argument is the item that receives the image, the second the one it is taken from.
    ASSERT_EQ(menu.ShareItemBitmap(IDC_MINIMIZETOTRAY, IDC_SHOWTIPS), 0u);
    VEK_MENU_BITMAP_STRUCT* tips = ItemOf(bar, IDC_SHOWTIPS).record->bitmap;
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->commandId, static_cast<UINT>(IDC_SHOWTIPS));
    EXPECT_EQ(tips->keyColour, kKey);
    EXPECT_EQ(ItemOf(bar, IDC_MINIMIZETOTRAY).record->bitmap, tips);
    EXPECT_EQ(BitmapPixel(tips->bitmap, 8, 8), kOrange);
    // Remembered before the replacement, as afterwards the structure holds only the new handle.
    HBITMAP first = tips->bitmap;
    ASSERT_EQ(menu.SetItemBitmap(IDC_SHOWTIPS, IDB_SINGLE_B), 0u);
    // The structure keeps its address and only the bitmap inside it is exchanged. That is why the
    // sharing item follows without being told.
    EXPECT_EQ(ItemOf(bar, IDC_SHOWTIPS).record->bitmap, tips);
    EXPECT_EQ(ItemOf(bar, IDC_MINIMIZETOTRAY).record->bitmap, tips);
    EXPECT_EQ(BitmapPixel(tips->bitmap, 8, 8), kPurple);
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(first), 0u) << "the replaced image is deleted";
}

TEST_F(MenuTest, ImageSizeMinusOneIsTakenFromTheStrip) {
    TestMenu menu;
    // Has to come before the load, because the strip is cut while loading and the size must be
    // known by then.
    menu.SetMetrics(-1, -1, VEK_MENU_KEEP, VEK_MENU_KEEP);
    // Two cells named over the 48-pixel strip: 24 x 16 each.
    ASSERT_EQ(menu.LoadFromResource(Instance(), IDM_TEST_MENU, IDM_MAP2, IDB_STRIP3, m_owner, TRUE),
              0u);
    ASSERT_EQ(menu.m_bitmaps.size(), 2u);
    SIZE size = BitmapSize(menu.m_bitmaps[1]->bitmap);
    EXPECT_EQ(size.cx, 24);
    EXPECT_EQ(size.cy, 16);
    // The image size plus 6 across and plus 4 down: 24 + 6 = 30 and 16 + 4 = 20.
    EXPECT_EQ(menu.m_cellWidth, 30);
    EXPECT_EQ(menu.m_cellHeight, 20);
    // The second cell starts at x = 24: the strip's green cell from its 8th column.
    EXPECT_EQ(BitmapPixel(menu.m_bitmaps[1]->bitmap, 0, 8), kGreen);
    // Column 8 of this cell is column 24 + 8 = 32 of the strip, where the blue cell starts with
    // its border of key colour.
    EXPECT_EQ(BitmapPixel(menu.m_bitmaps[1]->bitmap, 8, 8), kKey);
}

TEST_F(MenuTest, SetItemBitmapGivesAnItemWithoutARecordANewOne) {
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_STRING, 105, "&Help");
    TestMenu menu;
    // With 0 for both the image map and the strip, the menu is taken over without images, and
    // FALSE leaves its only item, a bar item, without a record.
    ASSERT_EQ(menu.Attach(Instance(), bar, 0, 0, m_owner, FALSE), 0u);
    EXPECT_EQ(ItemOf(bar, 105).record, nullptr);

    ASSERT_EQ(menu.SetItemBitmap(105, IDB_SINGLE_A), 0u);
    ItemInfo help = ItemOf(bar, 105);
    EXPECT_TRUE(help.type & MFT_OWNERDRAW);
    ASSERT_NE(help.record, nullptr);
    EXPECT_STREQ(help.record->text, "&Help");
    // The item sits on a menu bar, yet its new record is not marked as top level, in line with the
    // FALSE given to Attach.
    EXPECT_FALSE(help.record->topLevel);
    ASSERT_NE(help.record->bitmap, nullptr);
    EXPECT_EQ(help.record->bitmap->commandId, 105u);
    EXPECT_EQ(menu.m_items.size(), 1u);
    // Attach does not take ownership, so the menu is destroyed here by its creator.
    DestroyMenu(bar);
}

TEST_F(MenuTest, FailingOperationsReturnTheirCodeAndChangeNothing) {
    TestMenu missing;
    EXPECT_NE(missing.LoadFromResource(Instance(), 4242, 0, 0, m_owner, TRUE), 0u);
    EXPECT_EQ(missing.GetMenu(), nullptr);
    EXPECT_EQ(missing.Attach(Instance(), nullptr, 0, 0, m_owner, TRUE),
              static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(missing.GetMenu(), nullptr);
    EXPECT_EQ(Load(missing), 0u) << "a later load may try again";

    TestMenu menu;
    // A missing image map or strip still prepares the menu.
    ASSERT_EQ(menu.LoadFromResource(Instance(), IDM_TEST_MENU, IDM_MAP3, 4243, m_owner, TRUE), 0u);
    EXPECT_TRUE(menu.m_bitmaps.empty());
    EXPECT_EQ(menu.m_items.size(), 10u);
    // One object serves one menu for its whole life. Both ways of supplying a second are refused
    // while the first stays in place.
    EXPECT_EQ(Load(menu), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    HMENU other = CreateMenu();
    EXPECT_EQ(menu.Attach(Instance(), other, 0, 0, m_owner, TRUE),
              static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    DestroyMenu(other);

    // Either half can be missing, first the strip and then the map. In both cases nothing may be
    // added, not even entries without a bitmap.
    EXPECT_NE(menu.AddBitmaps(IDM_MAP3, 4243), 0u);
    EXPECT_NE(menu.AddBitmaps(4244, IDB_STRIP3), 0u);
    EXPECT_TRUE(menu.m_bitmaps.empty());
    EXPECT_EQ(ItemOf(menu.GetMenu(), IDC_OPEN).record->bitmap, nullptr);

    EXPECT_NE(menu.SetItemBitmap(4245, IDB_SINGLE_A), 0u) << "no item carries the command";
    EXPECT_NE(menu.SetItemBitmap(IDC_OPEN, 4246), 0u) << "no such bitmap";
    // Checks that neither failure left a half-made image behind, neither in the list nor attached
    // to the item.
    EXPECT_TRUE(menu.m_bitmaps.empty());
    EXPECT_EQ(ItemOf(menu.GetMenu(), IDC_OPEN).record->bitmap, nullptr);
    EXPECT_EQ(menu.m_items.size(), 10u);

    // The unknown command is tried in both roles, as the source of the image here and as its
    // receiver in the next call.
    EXPECT_EQ(menu.ShareItemBitmap(IDC_OPEN, 4247), static_cast<DWORD>(ERROR_NOT_FOUND));
    EXPECT_EQ(menu.ShareItemBitmap(4247, IDC_OPEN), static_cast<DWORD>(ERROR_NOT_FOUND));
}

TEST_F(MenuTest, MeasuresItemsFromTheMenuFont) {
    TestMenu menu;
    ASSERT_EQ(Load(menu), 0u);
    HMENU bar = menu.GetMenu();
    HMENU file = GetSubMenu(bar, 0);
    // MeasureItem finds everything through itemData, so the structure needs no window or item id.
    // The result is returned as a SIZE to make both dimensions comparable at once.
    auto measure = [&](VEK_MENU_ITEMDATA_STRUCT* record) {
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_MENU;
        mis.itemData = reinterpret_cast<ULONG_PTR>(record);
        EXPECT_EQ(menu.MeasureItem(&mis), 0u);
        return SIZE{static_cast<LONG>(mis.itemWidth), static_cast<LONG>(mis.itemHeight)};
    };
    // Derived from the 16 x 16 images: 16 + 6 across and 16 + 4 down.
    EXPECT_EQ(menu.m_cellWidth, 22);
    EXPECT_EQ(menu.m_cellHeight, 20);

    SIZE text = MenuTextSize("&Open\tCtrl+O");
    ASSERT_GT(text.cx, 0);
    SIZE open = measure(ItemAt(file, 0).record);
    // Image column, 10 pixels on either side of the text, then the text. A text 80 wide would give
    // 22 + 20 + 80 = 122.
    EXPECT_EQ(open.cx, 22 + 2 * 10 + text.cx);
    // The taller of text and image cell wins: a text 13 high needs 17, so the row still comes out
    // at 20.
    EXPECT_EQ(open.cy, std::max<LONG>(text.cy + 4, 20));

    SIZE separator = measure(ItemAt(file, 1).record);
    EXPECT_EQ(separator.cx, 43);
    EXPECT_EQ(separator.cy, 5);

    SIZE barText = MenuTextSize("&Settings");
    SIZE settings = measure(ItemAt(bar, 1).record);
    // Bar items have no image column, so only 4 pixels are added to the text in each direction.
    EXPECT_EQ(settings.cx, barText.cx + 4);
    EXPECT_EQ(settings.cy, barText.cy + 4);

    // Larger images make taller cells.
    menu.SetMetrics(24, 24, VEK_MENU_KEEP, VEK_MENU_KEEP);
    EXPECT_EQ(menu.m_cellWidth, 30);
    EXPECT_EQ(menu.m_cellHeight, 28);
    SIZE big = measure(ItemAt(file, 0).record);
    EXPECT_EQ(big.cx, 30 + 20 + text.cx);
    EXPECT_EQ(big.cy, std::max<LONG>(text.cy + 4, 28));
}

TEST_F(MenuTest, PaintsItemsInTheirStates) {
    TestMenu menu;
    ASSERT_EQ(Load(menu), 0u);
    // Needed for the disabled case below: this second map is what gives IDC_DISABLED its cyan
    // image.
    ASSERT_EQ(menu.AddBitmaps(IDM_MAP2, IDB_STRIP2), 0u);
    HMENU bar = menu.GetMenu();
    HMENU file = GetSubMenu(bar, 0);
    VEK_MENU_ITEMDATA_STRUCT* open = ItemAt(file, 0).record;
    const RECT rect = {0, 0, 150, 20};
    // Computed from the live system colour instead of a constant, so the checks hold under any
    // desktop theme.
    const COLORREF tint = Tint(GetSysColor(COLOR_HIGHLIGHT));
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);

    {
        SCOPED_TRACE("unselected, with its image at rest");
        Canvas c(150, 20);
        DRAWITEMSTRUCT dis = DrawRecord(c.dc(), file, IDC_OPEN, open, rect, 0);
        EXPECT_EQ(menu.DrawItem(&dis), 0u);
        // Column 148 is near the right end, past a short text but inside the one-pixel frame, so
        // it shows the row's plain fill.
        EXPECT_EQ(c.At(148, 1), kBackground);
        EXPECT_EQ(c.At(0, 10), kBackground) << "gradient starts at the background";
        // A 16 x 16 image is centred in the 22 x 20 cell, so it starts at (3, 2). Its coloured
        // square begins at its own pixel (2, 2); (1, 1) is still key colour.
        EXPECT_EQ(c.At(3 + 2, 2 + 2), kRed);
        EXPECT_NE(c.At(3 + 1, 2 + 1), kKey) << "the key colour is transparent";
        EXPECT_NE(c.At(3 + 1, 2 + 1), kRed);
    }
    {
        SCOPED_TRACE("selected: raised image over a shadow silhouette");
        Canvas c(150, 20);
        DRAWITEMSTRUCT dis = DrawRecord(c.dc(), file, IDC_OPEN, open, rect, ODS_SELECTED);
        EXPECT_EQ(menu.DrawItem(&dis), 0u);
        EXPECT_EQ(c.At(148, 1), tint);
        EXPECT_EQ(c.At(0, 0), kFrame);
        EXPECT_EQ(c.At(149, 19), kFrame);
        // Raised means moved one pixel up and left, so the image's pixel (2, 2) lands on (4, 3).
        EXPECT_EQ(c.At(3 + 2 - 1, 2 + 2 - 1), kRed);
        // The silhouette is moved one pixel down and right: the square's last pixel (13, 13) lands
        // on (17, 16). The raised image ends at (15, 14), so the shadow is visible there.
        EXPECT_EQ(c.At(3 + 13 + 1, 2 + 13 + 1), shadow);
    }
    {
        SCOPED_TRACE("disabled and selected: like unselected, gray image");
        Canvas c(150, 20);
        VEK_MENU_ITEMDATA_STRUCT* disabled = ItemOf(bar, IDC_DISABLED).record;
        // Both flags are set on purpose: the grayed state has to win over the selection, leaving
        // no tint and no frame.
        DRAWITEMSTRUCT dis = DrawRecord(c.dc(), GetSubMenu(bar, 1), IDC_DISABLED, disabled, rect,
                                        ODS_SELECTED | ODS_GRAYED);
        EXPECT_EQ(menu.DrawItem(&dis), 0u);
        EXPECT_EQ(c.At(148, 1), kBackground);
        // The weights add up to 256, so the shift divides by their sum. For this cyan (0 + 30000 +
        // 5800) >> 8 = 139.
        int g = (77 * 0 + 150 * 200 + 29 * 200) >> 8;  // the cyan cell
        EXPECT_EQ(c.At(3 + 5, 2 + 5), RGB(g, g, g));
        EXPECT_TRUE(c.AnyIn(32, 0, 149, 19, 0x99A8AC)) << "grayed text";
    }
    {
        SCOPED_TRACE("checked, drawn check mark");
        Canvas c(150, 20);
        DRAWITEMSTRUCT dis = DrawRecord(c.dc(), file, IDC_OPEN, open, rect, ODS_CHECKED);
        EXPECT_EQ(menu.DrawItem(&dis), 0u);
        // The image column is 22 wide, so its right edge is column 21.
        EXPECT_EQ(c.At(21, 10), kFrame) << "image column framed";
        EXPECT_EQ(c.At(0, 10), kFrame);
        EXPECT_TRUE(c.AnyIn(7, 8, 9, 10, RGB(0, 0, 0))) << "starts at (8, 9)";
        EXPECT_EQ(c.At(11, 13), RGB(0, 0, 0));
        EXPECT_TRUE(c.AnyIn(16, 4, 18, 7, RGB(0, 0, 0))) << "runs on towards (18, 4)";
        EXPECT_NE(c.At(3 + 5, 2 + 5), kRed) << "the check replaces the image";
    }
    {
        SCOPED_TRACE("checked, with a check image");
        HBITMAP check = LoadBitmapA(Instance(), MAKEINTRESOURCEA(IDB_CHECK));
        // FALSE marks the image as not shared, which hands it to the menu object; that is why it
        // is not deleted here.
        ASSERT_EQ(menu.SetCheckBitmap(check, FALSE), 0u);
        Canvas c(150, 20);
        DRAWITEMSTRUCT dis = DrawRecord(c.dc(), file, IDC_OPEN, open, rect, ODS_CHECKED);
        EXPECT_EQ(menu.DrawItem(&dis), 0u);
        EXPECT_EQ(c.At(3 + 5, 2 + 5), kCheckGreen);
        EXPECT_NE(c.At(21, 10), kFrame);
    }
    {
        SCOPED_TRACE("separator");
        Canvas c(150, 5);
        // The record's state marks it as a separator, so the item id can stay 0.
        DRAWITEMSTRUCT dis = DrawRecord(c.dc(), file, 0, ItemAt(file, 1).record, {0, 0, 150, 5}, 0);
        EXPECT_EQ(menu.DrawItem(&dis), 0u);
        // The line runs along row 2, the middle of the five rows.
        EXPECT_EQ(c.At(100, 2), kSeparator);
        // The line starts where the text would, at 22 + 10 = 32, leaving the image column and the
        // gap free.
        EXPECT_EQ(c.At(32, 2), kSeparator);
        EXPECT_EQ(c.At(31, 2), kBackground);
        EXPECT_EQ(c.At(100, 0), kBackground);
        EXPECT_EQ(c.At(100, 4), kBackground);
    }
    {
        SCOPED_TRACE("menu-bar item, hot and open");
        VEK_MENU_ITEMDATA_STRUCT* settings = ItemAt(bar, 1).record;
        Canvas hot(80, 20);
        DRAWITEMSTRUCT dis = DrawRecord(hot.dc(), bar, 0, settings, {0, 0, 80, 20}, ODS_HOTLIGHT);
        EXPECT_EQ(menu.DrawItem(&dis), 0u);
        // The frame of a bar item is inset, starting at (1, 2), so the first pixel of the fill is
        // (2, 3).
        EXPECT_EQ(hot.At(1, 2), kFrame);
        EXPECT_EQ(hot.At(2, 3), tint);
        EXPECT_EQ(hot.At(78, 10), GetSysColor(COLOR_MENUBAR));
        EXPECT_NE(hot.At(3 + 5, 2 + 5), kRed) << "no image on the bar";

        Canvas open(80, 20);
        dis = DrawRecord(open.dc(), bar, 0, settings, {0, 0, 80, 20}, ODS_SELECTED);
        EXPECT_EQ(menu.DrawItem(&dis), 0u);
        // An open bar item casts a shadow along its right side. It starts lower than the frame, so
        // row 3 of the same column still has the bar colour.
        EXPECT_EQ(open.At(77, 10), shadow);
        EXPECT_EQ(open.At(77, 3), GetSysColor(COLOR_MENUBAR));
        EXPECT_EQ(open.At(1, 2), kFrame);
    }
}

TEST_F(MenuTest, ColourSchemesAndTheHighlightTint) {
    TestMenu menu;
    ASSERT_EQ(Load(menu), 0u);
    VEK_MENU_ITEMDATA_STRUCT* open = ItemAt(GetSubMenu(menu.GetMenu(), 0), 0).record;
    // Each call paints on a fresh white surface, so nothing from an earlier scheme or state can
    // show through. Only one pixel is returned, as the surface is gone afterwards.
    auto paint = [&](UINT state, int x, int y) {
        Canvas c(150, 20);
        DRAWITEMSTRUCT dis = DrawRecord(c.dc(), nullptr, IDC_OPEN, open, {0, 0, 150, 20}, state);
        menu.DrawItem(&dis);
        return c.At(x, y);
    };
    menu.SetColorScheme(17);
    EXPECT_EQ(paint(0, 148, 1), 0xF6F6F6u);
    EXPECT_EQ(paint(0, 0, 10), 0xFFEFE3u) << "gradient left";
    // Numbers below, between and above the known schemes come out with the background that 17 has,
    // so an unknown value falls back instead of failing.
    for (int scheme : {-1, 0, 10, 15, 18}) {
        menu.SetColorScheme(scheme);
        EXPECT_EQ(paint(0, 148, 1), 0xF6F6F6u) << scheme;
    }
    menu.SetColorScheme(4);
    EXPECT_EQ(paint(ODS_SELECTED, 148, 1), 0x684D3Bu);

    // The tint follows the system highlight colour read when the scheme is applied.
    int element = COLOR_HIGHLIGHT;
    COLORREF saved = GetSysColor(COLOR_HIGHLIGHT);
    COLORREF highlight = RGB(10, 36, 106);
    // This changes the colour for the whole desktop, so the old value is saved first and put back
    // before the result is checked.
    ASSERT_TRUE(SetSysColors(1, &element, &highlight));
    menu.SetColorScheme(16);
    COLORREF fill = paint(ODS_SELECTED, 148, 1);
    SetSysColors(1, &element, &saved);
    // Worked out from (10, 36, 106) with the integer steps: 1 * 3 + 179 = 182, 3 * 3 + 179 = 188
    // and 10 * 3 + 179 = 209.
    EXPECT_EQ(fill, RGB(182, 188, 209));

    // Menu-bar items take the flat menu bar colour on every version from 5.1 on
    // (this system reports a later major version with minor 0).
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof(version);
    ASSERT_TRUE(GetVersionExA(&version));
    // Guards the premise of the next check: a version such as 6.0 is later than 5.1 although its
    // minor number is smaller, so the two parts cannot be compared separately.
    ASSERT_GT(version.dwMajorVersion, 5u);
    element = COLOR_MENUBAR;
    saved = GetSysColor(COLOR_MENUBAR);
    COLORREF flat = RGB(1, 2, 3);
    ASSERT_TRUE(SetSysColors(1, &element, &flat));
    menu.SetColorScheme(17);
    // Restored before painting, so the check below passes only if SetColorScheme stored the colour
    // and the drawing uses that stored value.
    SetSysColors(1, &element, &saved);
    Canvas c(80, 20);
    DRAWITEMSTRUCT dis =
        DrawRecord(c.dc(), menu.GetMenu(), 0, ItemAt(menu.GetMenu(), 0).record, {0, 0, 80, 20}, 0);
    EXPECT_EQ(menu.DrawItem(&dis), 0u);
    EXPECT_EQ(c.At(78, 10), flat);
}

TEST(MenuBlit, GrayAndSilhouetteLeaveKeyPixelsAlone) {
    const COLORREF source[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(128, 128, 128),
                               kKey};
    // Uses the weights 77, 150 and 29 with a shift by 8: full red gives 19635 >> 8 = 76, and gray
    // 128 stays 128 because the weights sum to 256. The last entry is the untouched white canvas,
    // not a gray of the key.
    const COLORREF gray[] = {RGB(76, 76, 76), RGB(149, 149, 149), RGB(28, 28, 28),
                             RGB(128, 128, 128), RGB(255, 255, 255)};
    Canvas image(5, 1);
    for (int x = 0; x < 5; ++x) SetPixel(image.dc(), x, 0, source[x]);
    // A bitmap is selected into one context at a time: blit from a copy.
    HDC screen = GetDC(nullptr);
    // Made from the screen context because a fresh memory context holds a monochrome bitmap, and
    // one compatible with it would lose the colours.
    HBITMAP copy = CreateCompatibleBitmap(screen, 5, 1);
    ReleaseDC(nullptr, screen);
    HDC copyDc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(copyDc, copy);
    BitBlt(copyDc, 0, 0, 5, 1, image.dc(), 0, 0, SRCCOPY);
    SelectObject(copyDc, old);
    DeleteDC(copyDc);

    Canvas grayed(8, 3);
    // The offset (2, 1) makes sure the destination position is honoured; the pixel just left of
    // the row must stay white.
    EXPECT_EQ(GrayBlit(grayed.dc(), 2, 1, copy, kKey), 0u);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(grayed.At(x + 2, 1), gray[x]) << x;
    EXPECT_EQ(grayed.At(1, 1), RGB(255, 255, 255));

    Canvas shadow(8, 3);
    EXPECT_EQ(SilhouetteBlit(shadow.dc(), 0, 0, copy, RGB(1, 2, 3), kKey), 0u);
    // Stops at 4, since the fifth source pixel is the key colour and has to leave the canvas as it
    // was.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(shadow.At(x, 0), RGB(1, 2, 3)) << x;
    EXPECT_EQ(shadow.At(4, 0), RGB(255, 255, 255));
    DeleteObject(copy);
}

TEST_F(MenuTest, ReleasesWhatItOwnsAndKeepsWhatItDoesNot) {
    std::vector<HBITMAP> images;
    HMENU loaded = nullptr;
    HBITMAP ownedCheck = LoadBitmapA(Instance(), MAKEINTRESOURCEA(IDB_CHECK));
    {
        TestMenu menu;
        ASSERT_EQ(Load(menu), 0u);
        ASSERT_EQ(menu.SetItemBitmap(IDC_SHOWTIPS, IDB_SINGLE_A), 0u);
        ASSERT_EQ(menu.SetCheckBitmap(ownedCheck, FALSE), 0u);
        // Handing the same image in again keeps it.
        ASSERT_EQ(menu.SetCheckBitmap(ownedCheck, FALSE), 0u);
        // Setting an image normally deletes the owned one it replaces, so the same handle needs an
        // exception or the menu would keep a dead bitmap.
        EXPECT_NE(GetObjectType(ownedCheck), 0u);
        loaded = menu.GetMenu();
        // The handles are copied out here because the structures holding them go away with the
        // menu object at the end of the block.
        for (VEK_MENU_BITMAP_STRUCT* image : menu.m_bitmaps) images.push_back(image->bitmap);
    }
    // Three from the strip and one from SetItemBitmap.
    ASSERT_EQ(images.size(), 4u);
    for (HBITMAP image : images) EXPECT_EQ(GetObjectType(image), 0u);
    EXPECT_EQ(GetObjectType(ownedCheck), 0u);
    // A menu that the object loaded itself is destroyed with it, unlike the attached one in the
    // second half.
    EXPECT_FALSE(IsMenu(loaded));

    // An attached menu and a shared check image stay the caller's.
    HMENU attached = LoadMenuA(Instance(), MAKEINTRESOURCEA(IDM_TEST_MENU));
    HBITMAP sharedCheck = LoadBitmapA(Instance(), MAKEINTRESOURCEA(IDB_CHECK));
    HBITMAP replaced = LoadBitmapA(Instance(), MAKEINTRESOURCEA(IDB_CHECK));
    {
        TestMenu menu;
        ASSERT_EQ(menu.Attach(Instance(), attached, IDM_MAP3, IDB_STRIP3, m_owner, TRUE), 0u);
        ASSERT_EQ(menu.SetCheckBitmap(replaced, FALSE), 0u);
        ASSERT_EQ(menu.SetCheckBitmap(sharedCheck, TRUE), 0u);
        EXPECT_EQ(GetObjectType(replaced), 0u) << "an owned image is deleted when replaced";
        // -1 keeps the image and only changes the shared flag.
        ASSERT_EQ(menu.SetCheckBitmap(reinterpret_cast<HBITMAP>(static_cast<LONG_PTR>(-1)), TRUE),
                  0u);
        // Had -1 been stored as a handle, or had the current image been dropped, this comparison
        // would fail.
        EXPECT_EQ(menu.m_checkBitmap, sharedCheck);
    }
    EXPECT_TRUE(IsMenu(attached));
    EXPECT_NE(GetObjectType(sharedCheck), 0u);
    // Both objects have outlived the menu object, so the test that created them releases them.
    DestroyMenu(attached);
    DeleteObject(sharedCheck);
}

// Paints a column of items into a visible window, as a user sees an open menu.
TEST_F(MenuTest, ScreenshotOfAPaintedMenu) {
    TestMenu menu;
    ASSERT_EQ(Load(menu), 0u);
    ASSERT_EQ(menu.AddBitmaps(IDM_MAP2, IDB_STRIP2), 0u);
    ASSERT_EQ(menu.SetItemBitmap(IDC_SHOWTIPS, IDB_SINGLE_A), 0u);
    ASSERT_EQ(menu.ShareItemBitmap(IDC_MINIMIZETOTRAY, IDC_SHOWTIPS), 0u);
    HMENU bar = menu.GetMenu();
    HMENU file = GetSubMenu(bar, 0);
    HMENU settings = GetSubMenu(bar, 1);

    struct Row {
        HMENU menu;
        UINT pos;
        UINT state;
    };
    const Row rows[] = {{file, 0, 0},
                        {file, 1, 0},
                        {file, 2, ODS_SELECTED},
                        {settings, 0, 0},
                        {settings, 1, ODS_CHECKED},
                        {settings, 2, ODS_GRAYED}};
    // Painted off screen, then shown by a static bitmap control that repaints it.
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 190, 200);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldPicture = SelectObject(dc, picture);
    RECT all = {0, 0, 190, 200};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Windows hands menu-bar items a context that holds the menu font.
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HFONT font = CreateFontIndirectA(&metrics.lfMenuFont);
    HGDIOBJ oldFont = SelectObject(dc, font);
    // Bar items are set side by side, each starting where the measured width of the one before it
    // ended.
    int x = 0;
    for (UINT pos = 0; pos < 2; ++pos) {
        MEASUREITEMSTRUCT mis{};
        mis.itemData = reinterpret_cast<ULONG_PTR>(ItemAt(bar, pos).record);
        menu.MeasureItem(&mis);
        DRAWITEMSTRUCT dis = DrawRecord(
            dc, bar, 0, ItemAt(bar, pos).record,
            {x, 0, x + static_cast<LONG>(mis.itemWidth), static_cast<LONG>(mis.itemHeight)},
            pos == 1 ? ODS_HOTLIGHT : 0);
        menu.DrawItem(&dis);
        x += static_cast<int>(mis.itemWidth);
    }
    // The popup rows start below the strip used for the bar items.
    int y = 24;
    // Filled in when the loop reaches the selected row, so that the fill can be sampled there
    // later whatever heights were measured.
    int selectedTop = -1;
    for (const Row& row : rows) {
        if (row.state == ODS_SELECTED) selectedTop = y;
        VEK_MENU_ITEMDATA_STRUCT* record = ItemAt(row.menu, row.pos).record;
        MEASUREITEMSTRUCT mis{};
        mis.itemData = reinterpret_cast<ULONG_PTR>(record);
        ASSERT_EQ(menu.MeasureItem(&mis), 0u);
        // Rows take their height from the measurement but span the full picture width, as the
        // items of an open popup share one width.
        RECT rect = {0, y, 190, y + static_cast<LONG>(mis.itemHeight)};
        DRAWITEMSTRUCT dis = DrawRecord(dc, row.menu, 0, record, rect, row.state);
        menu.DrawItem(&dis);
        y += static_cast<int>(mis.itemHeight);
    }
    GdiFlush();
    // The selected row's fill is on the screen.
    COLORREF fill = GetPixel(dc, 188, selectedTop + 3);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    // The picture has to leave this context before the window's control can select it for its own
    // painting.
    SelectObject(dc, oldPicture);
    DeleteDC(dc);
    EXPECT_EQ(fill, Tint(GetSysColor(COLOR_HIGHLIGHT)));

    HWND window = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE | SS_BITMAP,
                                  40, 40, 190, 200, nullptr, nullptr, Instance(), nullptr);
    ASSERT_NE(window, nullptr);
    // The control only refers to the bitmap here; the test keeps it until the window is destroyed
    // and then deletes it.
    SendMessageA(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    UpdateWindow(window);
    bvtest::PumpMessages();
    EXPECT_TRUE(bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\menu_painted.bmp", window));
    DestroyWindow(window);
    DeleteObject(picture);
}

}  // namespace
