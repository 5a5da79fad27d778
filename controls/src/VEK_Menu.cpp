// VEK_Menu: item and image records, loading and preparing menus, images, release.
#include <controls/VEK_Menu.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The code of the step that just failed. A few GDI calls fail without setting one;
// such a failure must still not read as success.
DWORD FailCode() {
    DWORD code = GetLastError();
    return code ? code : ERROR_GEN_FAILURE;
}

template <class T>
bool Append(std::vector<T*>& list, T* item) {
    try {
        list.push_back(item);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

VEK_Menu::VEK_Menu()
    : m_instance(nullptr), m_owner(nullptr), m_menu(nullptr), m_ownsMenu(false),
      m_checkShared(FALSE), m_checkKeyColour(0), m_checkBitmap(nullptr),
      m_cellWidth(0), m_cellHeight(0), m_bitmapWidth(0), m_bitmapHeight(0),
      m_paddingX(0), m_paddingY(0), m_textIndent(10), m_textPaddingY(2),
      m_background(0), m_selectionFill(0), m_gradientLeft(0), m_gradientRight(0),
      m_text(0), m_selectedText(0), m_grayedText(0), m_selectionFrame(0), m_separator(0),
      m_checkMark(0), m_bar(0), m_shadow(0), m_gradient(), m_gradientRect{0, 1},
      m_includeTopLevel(FALSE) {
    SetMetrics(16, 16, 3, 2);
    SetColorScheme(16);
}

VEK_Menu::~VEK_Menu() {
    ReleaseResources();
    if (m_checkBitmap && !m_checkShared)
        DeleteObject(m_checkBitmap);
}

// What loading and attaching share once m_menu is set: the images, then the items.
DWORD VEK_Menu::TakeItems(UINT imageMapId, UINT stripId) {
    if (imageMapId)
        LoadItemBitmaps(imageMapId, stripId);
    if (m_includeTopLevel) {
        PrepareMenu(m_menu);
    } else {
        int count = GetMenuItemCount(m_menu);
        for (int i = 0; i < count; ++i)
            if (HMENU sub = GetSubMenu(m_menu, i))
                PrepareMenu(sub);
    }
    return 0;
}

DWORD VEK_Menu::LoadFromResource(HINSTANCE instance, UINT menuId, UINT imageMapId,
                                 UINT stripId, HWND owner, BOOL includeTopLevel) {
    if (m_menu)
        return ERROR_ALREADY_EXISTS;
    m_instance = instance;
    m_includeTopLevel = includeTopLevel;
    HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(menuId));
    m_owner = owner;
    if (!menu)
        return FailCode();
    m_menu = menu;
    m_ownsMenu = true;
    return TakeItems(imageMapId, stripId);
}

DWORD VEK_Menu::Attach(HINSTANCE instance, HMENU menu, UINT imageMapId, UINT stripId,
                       HWND owner, BOOL includeTopLevel) {
    if (m_menu)
        return ERROR_ALREADY_EXISTS;
    if (!menu)
        return ERROR_INVALID_HANDLE;
    m_instance = instance;
    m_includeTopLevel = includeTopLevel;
    m_owner = owner;
    m_menu = menu;
    m_ownsMenu = false;
    return TakeItems(imageMapId, stripId);
}

VEK_MENU_ITEMDATA_STRUCT* VEK_Menu::OwnRecord(ULONG_PTR data) const {
    if (!data)
        return nullptr;
    for (VEK_MENU_ITEMDATA_STRUCT* record : m_items)
        if (reinterpret_cast<ULONG_PTR>(record) == data)
            return record;
    return nullptr;
}

VEK_MENU_BITMAP_STRUCT* VEK_Menu::FindBitmap(UINT commandId) const {
    for (VEK_MENU_BITMAP_STRUCT* image : m_bitmaps)
        if (image->commandId == commandId)
            return image;
    return nullptr;
}

VEK_MENU_ITEMDATA_STRUCT* VEK_Menu::NewRecord(HMENU menu, UINT item, BOOL byPosition,
                                              DWORD* error) {
    UINT flag = byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
    auto* record = new (std::nothrow) VEK_MENU_ITEMDATA_STRUCT{};
    if (!record) {
        *error = ERROR_OUTOFMEMORY;
        return nullptr;
    }
    record->state = GetMenuState(menu, item, flag);
    record->topLevel = byPosition && menu == m_menu;
    int length = GetMenuStringA(menu, item, nullptr, 0, flag);
    if (length < 0)
        length = 0;
    record->text = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (!record->text) {
        delete record;
        *error = ERROR_OUTOFMEMORY;
        return nullptr;
    }
    record->text[0] = '\0';
    if (length > 0)
        GetMenuStringA(menu, item, record->text, length + 1, flag);
    record->textLength = static_cast<INT32>(std::strlen(record->text));
    return record;
}

void VEK_Menu::FreeRecord(VEK_MENU_ITEMDATA_STRUCT* record) {
    std::free(record->text);
    delete record;
}

void VEK_Menu::PrepareMenu(HMENU menu) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        DWORD error = 0;
        VEK_MENU_ITEMDATA_STRUCT* record = NewRecord(menu, static_cast<UINT>(i), TRUE, &error);
        if (!record)
            continue;
        record->bitmap = FindBitmap(GetMenuItemID(menu, i));
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        // The type alone, so the item's own text stays as it is.
        info.fMask = MIIM_FTYPE;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info) || !Append(m_items, record)) {
            FreeRecord(record);
            continue;
        }
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        info.fType |= MFT_OWNERDRAW;
        info.dwTypeData = nullptr;
        info.cch = 0;
        info.dwItemData = reinterpret_cast<ULONG_PTR>(record);
        SetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
        if (HMENU sub = GetSubMenu(menu, i))
            PrepareMenu(sub);
    }
}

int VEK_Menu::ReprocessMenu(HMENU menu) {
    if (!menu)
        menu = m_menu;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            ReprocessMenu(sub);
            continue;
        }
        if (menu == m_menu && !m_includeTopLevel)
            continue;
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info))
            continue;
        VEK_MENU_ITEMDATA_STRUCT* record = OwnRecord(info.dwItemData);
        if (record && record->bitmap && (info.fType & MFT_OWNERDRAW))
            continue;
        if (!record) {
            DWORD error = 0;
            record = NewRecord(menu, static_cast<UINT>(i), TRUE, &error);
            if (!record)
                continue;
            if (!Append(m_items, record)) {
                FreeRecord(record);
                continue;
            }
        }
        record->bitmap = FindBitmap(GetMenuItemID(menu, i));
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        info.fType |= MFT_OWNERDRAW;
        info.dwTypeData = nullptr;
        info.cch = 0;
        info.dwItemData = reinterpret_cast<ULONG_PTR>(record);
        SetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    }
    return static_cast<int>(m_items.size());
}

DWORD VEK_Menu::LoadItemBitmaps(UINT imageMapId, UINT stripId) {
    DWORD error = 0;
    HMENU map = nullptr;
    HBITMAP strip = nullptr;
    HDC windowDc = nullptr;
    HDC cellDc = nullptr;
    HDC stripDc = nullptr;
    HGDIOBJ oldStrip = nullptr;
    int n = 0;
    int cellWidth = 0;
    BITMAP info{};

    map = LoadMenuA(m_instance, MAKEINTRESOURCEA(imageMapId));
    if (!map) {
        error = FailCode();
        goto done;
    }
    strip = static_cast<HBITMAP>(LoadImageA(m_instance, MAKEINTRESOURCEA(stripId), IMAGE_BITMAP,
                                            0, 0, LR_DEFAULTCOLOR));
    if (!strip) {
        error = FailCode();
        goto done;
    }
    if (!GetObjectA(strip, sizeof(info), &info)) {
        error = FailCode();
        goto done;
    }
    n = GetMenuItemCount(map);
    if (n <= 0) {
        // No cells to name: nothing to cut (and no cell width to divide out).
        error = ERROR_INVALID_DATA;
        goto done;
    }
    cellWidth = info.bmWidth / n;
    if (m_bitmapWidth == -1 || m_bitmapHeight == -1)
        SetMetrics(m_bitmapWidth == -1 ? cellWidth : VEK_MENU_KEEP,
                   m_bitmapHeight == -1 ? info.bmHeight : VEK_MENU_KEEP, VEK_MENU_KEEP,
                   VEK_MENU_KEEP);

    windowDc = GetDC(m_owner);
    if (!windowDc) {
        error = FailCode();
        goto done;
    }
    cellDc = CreateCompatibleDC(windowDc);
    stripDc = cellDc ? CreateCompatibleDC(windowDc) : nullptr;
    if (!cellDc || !stripDc) {
        error = FailCode();
        goto done;
    }
    oldStrip = SelectObject(stripDc, strip);

    for (int i = 0; i < n; ++i) {
        auto* image = new (std::nothrow) VEK_MENU_BITMAP_STRUCT{};
        if (!image) {
            error = ERROR_OUTOFMEMORY;
            break;
        }
        image->bitmap = CreateCompatibleBitmap(windowDc, m_bitmapWidth, m_bitmapHeight);
        if (!image->bitmap) {
            error = FailCode();
            delete image;
            break;
        }
        HGDIOBJ old = SelectObject(cellDc, image->bitmap);
        BOOL copied = BitBlt(cellDc, 0, 0, cellWidth, info.bmHeight, stripDc, i * cellWidth, 0,
                             SRCCOPY);
        if (!copied)
            error = FailCode();
        image->keyColour = GetPixel(cellDc, 0, 0);
        SelectObject(cellDc, old);
        image->commandId = GetMenuItemID(map, i);
        if (!copied || !Append(m_bitmaps, image)) {
            if (copied)
                error = ERROR_OUTOFMEMORY;
            DeleteObject(image->bitmap);
            delete image;
            break;
        }
    }

done:
    if (stripDc) {
        if (oldStrip)
            SelectObject(stripDc, oldStrip);
        DeleteDC(stripDc);
    }
    if (cellDc)
        DeleteDC(cellDc);
    if (strip)
        DeleteObject(strip);
    if (windowDc)
        ReleaseDC(m_owner, windowDc);
    if (map)
        DestroyMenu(map);
    return error;
}

DWORD VEK_Menu::AddBitmaps(UINT imageMapId, UINT stripId) {
    DWORD error = LoadItemBitmaps(imageMapId, stripId);
    if (error)
        return error;
    ReprocessMenu(nullptr);
    return 0;
}

DWORD VEK_Menu::ReadKeyColour(HBITMAP bitmap, COLORREF* key) const {
    DWORD error = 0;
    HDC windowDc = GetDC(m_owner);
    HDC dc = windowDc ? CreateCompatibleDC(windowDc) : nullptr;
    if (!dc) {
        error = FailCode();
    } else {
        HGDIOBJ old = SelectObject(dc, bitmap);
        if (!old)
            error = FailCode();
        else
            *key = GetPixel(dc, 0, 0);
        if (old)
            SelectObject(dc, old);
        DeleteDC(dc);
    }
    if (windowDc)
        ReleaseDC(m_owner, windowDc);
    return error;
}

DWORD VEK_Menu::SetItemBitmap(UINT commandId, UINT bitmapId) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    if (!m_menu || !GetMenuItemInfoA(m_menu, commandId, FALSE, &info))
        return m_menu ? FailCode() : ERROR_INVALID_HANDLE;
    VEK_MENU_BITMAP_STRUCT* image = FindBitmap(commandId);

    DWORD error = 0;
    COLORREF key = 0;
    VEK_MENU_BITMAP_STRUCT* newImage = nullptr;
    VEK_MENU_ITEMDATA_STRUCT* newRecord = nullptr;
    bool imageAppended = false;
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(m_instance, MAKEINTRESOURCEA(bitmapId),
                                                     IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    if (!bitmap) {
        error = FailCode();
        goto done;
    }
    error = ReadKeyColour(bitmap, &key);
    if (error)
        goto done;
    if (image) {
        HBITMAP old = image->bitmap;
        image->bitmap = bitmap;
        image->keyColour = key;
        DeleteObject(old);
        return 0;
    }
    newImage = new (std::nothrow) VEK_MENU_BITMAP_STRUCT{commandId, key, bitmap};
    if (!newImage || !Append(m_bitmaps, newImage)) {
        error = ERROR_OUTOFMEMORY;
        goto done;
    }
    imageAppended = true;
    if (VEK_MENU_ITEMDATA_STRUCT* record = OwnRecord(info.dwItemData)) {
        record->bitmap = newImage;
        return 0;
    }
    newRecord = NewRecord(m_menu, commandId, FALSE, &error);
    if (!newRecord)
        goto done;
    newRecord->bitmap = newImage;
    if (!Append(m_items, newRecord)) {
        error = ERROR_OUTOFMEMORY;
        goto done;
    }
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    info.fType |= MFT_OWNERDRAW;
    info.dwTypeData = nullptr;
    info.cch = 0;
    info.dwItemData = reinterpret_cast<ULONG_PTR>(newRecord);
    if (!SetMenuItemInfoA(m_menu, commandId, FALSE, &info)) {
        error = FailCode();
        m_items.pop_back();
        goto done;
    }
    return 0;

done:
    if (newRecord)
        FreeRecord(newRecord);
    if (imageAppended)
        m_bitmaps.pop_back();
    delete newImage;
    if (bitmap)
        DeleteObject(bitmap);
    return error;
}

DWORD VEK_Menu::ShareItemBitmap(UINT commandId, UINT sourceCommandId) {
    if (!m_menu)
        return ERROR_NOT_FOUND;
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    if (!GetMenuItemInfoA(m_menu, sourceCommandId, FALSE, &info))
        return ERROR_NOT_FOUND;
    VEK_MENU_ITEMDATA_STRUCT* source = OwnRecord(info.dwItemData);
    if (!source)
        return ERROR_NOT_FOUND;
    info.dwItemData = 0;
    if (!GetMenuItemInfoA(m_menu, commandId, FALSE, &info))
        return ERROR_NOT_FOUND;
    VEK_MENU_ITEMDATA_STRUCT* target = OwnRecord(info.dwItemData);
    if (!target)
        return ERROR_NOT_FOUND;
    target->bitmap = source->bitmap;
    return 0;
}

DWORD VEK_Menu::SetCheckBitmap(HBITMAP bitmap, BOOL shared) {
    DWORD error = 0;
    if (bitmap != reinterpret_cast<HBITMAP>(static_cast<LONG_PTR>(-1))) {
        // Handing in the current image again must not delete it.
        if (m_checkBitmap && !m_checkShared && m_checkBitmap != bitmap)
            DeleteObject(m_checkBitmap);
        m_checkBitmap = bitmap;
        if (bitmap)
            error = ReadKeyColour(bitmap, &m_checkKeyColour);
    }
    m_checkShared = shared;
    return error;
}

void VEK_Menu::SetMetrics(int bitmapWidth, int bitmapHeight, int paddingX, int paddingY) {
    if (bitmapWidth != VEK_MENU_KEEP)
        m_bitmapWidth = bitmapWidth;
    if (bitmapHeight != VEK_MENU_KEEP)
        m_bitmapHeight = bitmapHeight;
    if (paddingX != VEK_MENU_KEEP)
        m_paddingX = paddingX;
    if (paddingY != VEK_MENU_KEEP)
        m_paddingY = paddingY;
    m_cellWidth = m_bitmapWidth + 2 * m_paddingX;
    m_cellHeight = m_bitmapHeight + 2 * m_paddingY;
}

void VEK_Menu::ReleaseResources() {
    if (m_menu && m_ownsMenu && IsMenu(m_menu))
        DestroyMenu(m_menu);
    m_menu = nullptr;
    m_ownsMenu = false;
    for (VEK_MENU_ITEMDATA_STRUCT* record : m_items)
        FreeRecord(record);
    m_items.clear();
    for (VEK_MENU_BITMAP_STRUCT* image : m_bitmaps) {
        DeleteObject(image->bitmap);
        delete image;
    }
    m_bitmaps.clear();
}
