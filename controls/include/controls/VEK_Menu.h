// Turns a menu into owner-drawn items with images from bitmap strips, and measures
// and paints them for the owner window's WM_MEASUREITEM and WM_DRAWITEM.
#pragma once
#include <windows.h>

#include <vector>

#include <appfw/handles.h>

// One image a command shows. The bitmap belongs to the menu object.
struct VEK_MENU_BITMAP_STRUCT {
    UINT commandId;
    COLORREF keyColour;  // drawn transparently; the image's top-left pixel
    CGdiHandle<HBITMAP> bitmap;
};

// One owner-drawn item, kept as the item's item data.
struct VEK_MENU_ITEMDATA_STRUCT {
    char* text;  // accelerator text after a tab included
    INT32 textLength;
    VEK_MENU_BITMAP_STRUCT* bitmap;  // shared, not owned; may be null
    UINT32 state;                    // GetMenuState when the record was made
    BOOL topLevel;                   // drawn as a menu-bar item
};

// Value of SetMetrics arguments that keeps the current value.
constexpr int VEK_MENU_KEEP = -2;

// Free functions: draw every pixel of bitmap that is not keyColour at (x, y) of dc,
// as its gray or as one colour. They return a Win32 error code.
DWORD GrayBlit(HDC dc, int x, int y, HBITMAP bitmap, COLORREF keyColour);
DWORD SilhouetteBlit(HDC dc, int x, int y, HBITMAP bitmap, COLORREF colour, COLORREF keyColour);

class VEK_Menu {
public:
    VEK_Menu();
    virtual ~VEK_Menu();
    VEK_Menu(const VEK_Menu&) = delete;
    VEK_Menu& operator=(const VEK_Menu&) = delete;

    // Operations return Win32 error codes (0 = success).
    virtual DWORD MeasureItem(MEASUREITEMSTRUCT* mis);
    virtual DWORD DrawItem(const DRAWITEMSTRUCT* dis);

    // A menu loaded here is the object's and destroyed with it.
    DWORD LoadFromResource(HINSTANCE instance, UINT menuId, UINT imageMapId, UINT stripId,
                           HWND owner, BOOL includeTopLevel);
    // An attached menu stays the caller's (a window's menu dies with its window).
    DWORD Attach(HINSTANCE instance, HMENU menu, UINT imageMapId, UINT stripId, HWND owner,
                 BOOL includeTopLevel);
    DWORD AddBitmaps(UINT imageMapId, UINT stripId);
    DWORD SetItemBitmap(UINT commandId, UINT bitmapId);
    DWORD ShareItemBitmap(UINT commandId, UINT sourceCommandId);
    // bitmap (HBITMAP)-1 keeps the current check image and only sets the shared flag.
    DWORD SetCheckBitmap(HBITMAP bitmap, BOOL shared);
    void SetMetrics(int bitmapWidth, int bitmapHeight, int paddingX, int paddingY);
    HMENU GetMenu() const { return m_menu.Get(); }

    void SetColors(COLORREF background, COLORREF selectionFill, COLORREF gradientLeft,
                   COLORREF gradientRight, COLORREF text, COLORREF selectedText,
                   COLORREF grayedText, COLORREF selectionFrame, COLORREF separator,
                   COLORREF checkMark);
    void SetColorScheme(int scheme);

protected:
    DWORD DrawSeparator(const DRAWITEMSTRUCT* dis);
    DWORD DrawTopLevelItem(const DRAWITEMSTRUCT* dis);

    void PrepareMenu(HMENU menu);
    DWORD TakeItems(UINT imageMapId, UINT stripId);
    int ReprocessMenu(HMENU menu);
    DWORD LoadItemBitmaps(UINT imageMapId, UINT stripId);
    void ReleaseResources();

    // Record helpers: pointers are only trusted when they are in our own list.
    VEK_MENU_ITEMDATA_STRUCT* OwnRecord(ULONG_PTR data) const;
    VEK_MENU_BITMAP_STRUCT* FindBitmap(UINT commandId) const;
    VEK_MENU_ITEMDATA_STRUCT* NewRecord(HMENU menu, UINT item, BOOL byPosition, DWORD* error);
    static void FreeRecord(VEK_MENU_ITEMDATA_STRUCT* record);
    DWORD ReadKeyColour(HBITMAP bitmap, COLORREF* key) const;
    void DrawImage(HDC dc, const RECT& item, HBITMAP bitmap, COLORREF key, bool selected) const;

    HINSTANCE m_instance;
    HWND m_owner;
    CMenuHandle m_menu;  // owned when loaded here, borrowed when attached
    std::vector<VEK_MENU_ITEMDATA_STRUCT*> m_items;
    std::vector<VEK_MENU_BITMAP_STRUCT*> m_bitmaps;
    COLORREF m_checkKeyColour;
    CGdiHandle<HBITMAP> m_checkBitmap;  // borrowed when marked shared
    int m_cellWidth;
    int m_cellHeight;
    int m_bitmapWidth;
    int m_bitmapHeight;
    int m_paddingX;
    int m_paddingY;
    int m_textIndent;
    int m_textPaddingY;

    COLORREF m_background;
    COLORREF m_selectionFill;
    COLORREF m_gradientLeft;
    COLORREF m_gradientRight;
    COLORREF m_text;
    COLORREF m_selectedText;
    COLORREF m_grayedText;
    COLORREF m_selectionFrame;
    COLORREF m_separator;
    COLORREF m_checkMark;
    COLORREF m_bar;
    COLORREF m_shadow;
    TRIVERTEX m_gradient[2];
    GRADIENT_RECT m_gradientRect;

    BOOL m_includeTopLevel;
};
