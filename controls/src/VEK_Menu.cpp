// VEK_Menu: item and image records, loading and preparing menus, images, release.
#include <controls/VEK_Menu.h>

#include <appfw/gdiutil.h>
#include <appfw/handles.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

using RecordHandle = std::unique_ptr<VEK_MENU_ITEMDATA_STRUCT, void (*)(VEK_MENU_ITEMDATA_STRUCT*)>;

// Changes only the item's type (its own text stays) and hangs the record on it.
bool MakeOwnerDrawn(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info,
                    VEK_MENU_ITEMDATA_STRUCT* record) {
    info->fMask = MIIM_FTYPE | MIIM_DATA;
    // The OR keeps the type bits the caller has read into info, such as MFT_SEPARATOR, so info
    // must come from a GetMenuItemInfoA call with MIIM_FTYPE in its mask.
    info->fType |= MFT_OWNERDRAW;
    info->dwTypeData = nullptr;
    info->cch = 0;
    info->dwItemData = reinterpret_cast<ULONG_PTR>(record);
    return SetMenuItemInfoA(menu, item, byPosition, info) != FALSE;
}

// Reports a failed allocation as false instead of throwing. The list is then unchanged and the
// caller still has to free the item; ownership passes to the list with a true result.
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
    : m_instance(nullptr), m_owner(nullptr), m_menu(), m_checkKeyColour(0), m_checkBitmap(),
      m_cellWidth(0), m_cellHeight(0), m_bitmapWidth(0), m_bitmapHeight(0), m_paddingX(0),
      m_paddingY(0), m_textIndent(10), m_textPaddingY(2), m_background(0), m_selectionFill(0),
      m_gradientLeft(0), m_gradientRight(0), m_text(0), m_selectedText(0), m_grayedText(0),
      m_selectionFrame(0), m_separator(0), m_checkMark(0), m_bar(0), m_shadow(0),
      m_gradient(), m_gradientRect{0, 1}, m_includeTopLevel(FALSE) {
    // Gives a cell of 16 + 2 * 3 = 22 by 16 + 2 * 2 = 20 pixels.
    SetMetrics(16, 16, 3, 2);
    SetColorScheme(16);
}

VEK_Menu::~VEK_Menu() { ReleaseResources(); }

// What loading and attaching share once m_menu is set: the images, then the items.
DWORD VEK_Menu::TakeItems(UINT imageMapId, UINT stripId) {
    // The images must be listed first, because PrepareMenu looks them up by command ID while it
    // builds the records. A failed image load does not stop the items from being prepared.
    if (imageMapId) LoadItemBitmaps(imageMapId, stripId);
    if (m_includeTopLevel) {
        PrepareMenu(m_menu);
    } else {
        // The bar's own items stay drawn by the system; just the popups they open are converted.
        int count = GetMenuItemCount(m_menu);
        for (int i = 0; i < count; ++i)
            if (HMENU sub = GetSubMenu(m_menu, i)) PrepareMenu(sub);
    }
    return 0;
}

DWORD VEK_Menu::LoadFromResource(HINSTANCE instance, UINT menuId, UINT imageMapId, UINT stripId,
                                 HWND owner, BOOL includeTopLevel) {
    // One object holds one menu at a time. ReleaseResources empties m_menu and so makes room for
    // another.
    if (m_menu) return ERROR_ALREADY_EXISTS;
    m_instance = instance;
    m_includeTopLevel = includeTopLevel;
    HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(menuId));
    m_owner = owner;
    if (!menu) return FailCode();
    m_menu = CMenuHandle::Owned(menu);
    return TakeItems(imageMapId, stripId);
}

DWORD VEK_Menu::Attach(HINSTANCE instance, HMENU menu, UINT imageMapId, UINT stripId, HWND owner,
                       BOOL includeTopLevel) {
    if (m_menu) return ERROR_ALREADY_EXISTS;
    if (!menu) return ERROR_INVALID_HANDLE;
    m_instance = instance;
    m_includeTopLevel = includeTopLevel;
    m_owner = owner;
    // Borrowed, unlike the menu that LoadFromResource loads: the caller keeps ownership of this
    // handle.
    m_menu = CMenuHandle::Borrowed(menu);
    return TakeItems(imageMapId, stripId);
}

// Tells whether an item's data value is a record from m_items. The value may be anything that
// other code stored in the menu, so it is compared as a number and not dereferenced; foreign data
// yields null.
VEK_MENU_ITEMDATA_STRUCT* VEK_Menu::OwnRecord(ULONG_PTR data) const {
    if (!data) return nullptr;
    for (VEK_MENU_ITEMDATA_STRUCT* record : m_items)
        if (reinterpret_cast<ULONG_PTR>(record) == data) return record;
    return nullptr;
}

// The first match in load order wins when two images carry the same ID. Items that open a popup
// are looked up with the (UINT)-1 that GetMenuItemID returns for them, so they normally get no
// image.
VEK_MENU_BITMAP_STRUCT* VEK_Menu::FindBitmap(UINT commandId) const {
    for (VEK_MENU_BITMAP_STRUCT* image : m_bitmaps)
        if (image->commandId == commandId) return image;
    return nullptr;
}

// Builds a record from the item's current state and text, without listing it or touching the menu.
// The caller owns the result until Append succeeds and must release it with FreeRecord. On failure
// the result is null and *error is set; on success *error is left alone.
VEK_MENU_ITEMDATA_STRUCT* VEK_Menu::NewRecord(HMENU menu, UINT item, BOOL byPosition,
                                              DWORD* error) {
    UINT flag = byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
    auto* record = new (std::nothrow) VEK_MENU_ITEMDATA_STRUCT{};
    if (!record) {
        *error = ERROR_OUTOFMEMORY;
        return nullptr;
    }
    record->state = GetMenuState(menu, item, flag);
    // A lookup by command ID searches the submenus as well, so there the menu handle says nothing
    // about the item's level and the flag stays false.
    record->topLevel = byPosition && menu == m_menu;
    // With a null buffer the call returns the length without the terminator: "Open" gives 4, so 5
    // bytes are allocated. An item without text gets a one-byte empty string, which keeps text
    // non-null in every finished record.
    int length = GetMenuStringA(menu, item, nullptr, 0, flag);
    if (length < 0) length = 0;
    record->text = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (!record->text) {
        delete record;
        *error = ERROR_OUTOFMEMORY;
        return nullptr;
    }
    record->text[0] = '\0';
    if (length > 0) GetMenuStringA(menu, item, record->text, length + 1, flag);
    record->textLength = static_cast<INT32>(std::strlen(record->text));
    return record;
}

// The text comes from malloc and the record from new, hence the two ways of freeing. The image is
// left alone, since m_bitmaps owns it and several records may point to it.
void VEK_Menu::FreeRecord(VEK_MENU_ITEMDATA_STRUCT* record) {
    std::free(record->text);
    delete record;
}

void VEK_Menu::PrepareMenu(HMENU menu) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        DWORD error = 0;
        VEK_MENU_ITEMDATA_STRUCT* record = NewRecord(menu, static_cast<UINT>(i), TRUE, &error);
        if (!record) continue;
        record->bitmap = FindBitmap(GetMenuItemID(menu, i));
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        // The type alone, so the item's own text stays as it is.
        info.fMask = MIIM_FTYPE;
        // Append runs only after the type was read, so either failure means the record is in no
        // list and has to be freed here.
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info) ||
            !Append(m_items, record)) {
            FreeRecord(record);
            continue;
        }
        MakeOwnerDrawn(menu, static_cast<UINT>(i), TRUE, &info, record);
        // Submenus are handled depth first; their records land in the same flat m_items list.
        if (HMENU sub = GetSubMenu(menu, i)) PrepareMenu(sub);
    }
}

// Gives images to items that lack them and records to items that have none, for example after
// AddBitmaps or after the menu has grown. Null stands for the whole menu. The result is the total
// number of records, not the number changed.
int VEK_Menu::ReprocessMenu(HMENU menu) {
    if (!menu) menu = m_menu;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // An item that opens a submenu is itself left as it is; just the items below it are
        // visited.
        if (HMENU sub = GetSubMenu(menu, i)) {
            ReprocessMenu(sub);
            continue;
        }
        if (menu == m_menu && !m_includeTopLevel) continue;
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        VEK_MENU_ITEMDATA_STRUCT* record = OwnRecord(info.dwItemData);
        // Such an item is complete. One with a record but no image goes on to a new lookup and
        // keeps its record.
        if (record && record->bitmap && (info.fType & MFT_OWNERDRAW)) continue;
        if (!record) {
            DWORD error = 0;
            record = NewRecord(menu, static_cast<UINT>(i), TRUE, &error);
            if (!record) continue;
            if (!Append(m_items, record)) {
                FreeRecord(record);
                continue;
            }
        }
        record->bitmap = FindBitmap(GetMenuItemID(menu, i));
        MakeOwnerDrawn(menu, static_cast<UINT>(i), TRUE, &info, record);
    }
    return static_cast<int>(m_items.size());
}

// Cuts a strip of equally wide cells into single images. The menu resource serves as the name
// list: the ID of its item i becomes the command ID of cell i, counted from the left. Images
// listed before a failure stay in m_bitmaps.
DWORD VEK_Menu::LoadItemBitmaps(UINT imageMapId, UINT stripId) {
    const auto map = CMenuHandle::Owned(LoadMenuA(m_instance, MAKEINTRESOURCEA(imageMapId)));
    if (!map) return FailCode();
    const auto strip = CGdiHandle<HBITMAP>::Owned(static_cast<HBITMAP>(
        LoadImageA(m_instance, MAKEINTRESOURCEA(stripId), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
    if (!strip) return FailCode();
    BITMAP info{};
    if (!GetObjectA(strip, sizeof(info), &info)) return FailCode();
    const int n = GetMenuItemCount(map);
    if (n <= 0) {
        // No cells to name: nothing to cut (and no cell width to divide out).
        return ERROR_INVALID_DATA;
    }
    // A strip 160 pixels wide with 10 menu items gives cells of 16; a remainder of the division is
    // left unused at the right.
    const int cellWidth = info.bmWidth / n;
    // A size of -1 asks for the strip's own cell size. The real value replaces it here, so later
    // strips are cut to the same metrics.
    if (m_bitmapWidth == -1 || m_bitmapHeight == -1)
        SetMetrics(m_bitmapWidth == -1 ? cellWidth : VEK_MENU_KEEP,
                   m_bitmapHeight == -1 ? info.bmHeight : VEK_MENU_KEEP, VEK_MENU_KEEP,
                   VEK_MENU_KEEP);

    const CGetDC windowDc(m_owner);
    if (!windowDc.IsValid()) return FailCode();
    const CCompatibleDC cellDc(windowDc);
    if (!cellDc.IsValid()) return FailCode();
    const CCompatibleDC stripDc(windowDc);
    if (!stripDc.IsValid()) return FailCode();
    const CSelectObject stripSelected(stripDc, strip);

    for (int i = 0; i < n; ++i) {
        std::unique_ptr<VEK_MENU_BITMAP_STRUCT> image(new (std::nothrow) VEK_MENU_BITMAP_STRUCT{});
        if (!image) return ERROR_OUTOFMEMORY;
        // Made compatible with the window's DC, because a fresh memory DC holds a monochrome
        // bitmap and would produce monochrome images.
        auto bitmap = CGdiHandle<HBITMAP>::Owned(
            CreateCompatibleBitmap(windowDc, m_bitmapWidth, m_bitmapHeight));
        if (!bitmap) return FailCode();
        {
            // The inner scope ends the selection before the bitmap moves into its record.
            const CSelectObject cell(cellDc, bitmap);
            if (!BitBlt(cellDc, 0, 0, cellWidth, info.bmHeight, stripDc, i * cellWidth, 0, SRCCOPY))
                return FailCode();
            image->keyColour = GetPixel(cellDc, 0, 0);
        }
        image->commandId = GetMenuItemID(map, i);
        image->bitmap = std::move(bitmap);
        // The image is released only after Append has succeeded; until then the unique_ptr frees
        // it on return.
        if (!Append(m_bitmaps, image.get())) return ERROR_OUTOFMEMORY;
        image.release();  // the list's now
    }
    return 0;
}

DWORD VEK_Menu::AddBitmaps(UINT imageMapId, UINT stripId) {
    DWORD error = LoadItemBitmaps(imageMapId, stripId);
    if (error) return error;
    ReprocessMenu(nullptr);
    return 0;
}

DWORD VEK_Menu::ReadKeyColour(HBITMAP bitmap, COLORREF* key) const {
    const CGetDC windowDc(m_owner);
    if (!windowDc.IsValid()) return FailCode();
    return ReadTopLeftPixel(bitmap, windowDc, key);
}

DWORD VEK_Menu::SetItemBitmap(UINT commandId, UINT bitmapId) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    if (!m_menu || !GetMenuItemInfoA(m_menu, commandId, FALSE, &info))
        return m_menu ? FailCode() : ERROR_INVALID_HANDLE;
    VEK_MENU_BITMAP_STRUCT* image = FindBitmap(commandId);

    auto bitmap = CGdiHandle<HBITMAP>::Owned(static_cast<HBITMAP>(
        LoadImageA(m_instance, MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
    if (!bitmap) return FailCode();
    COLORREF key = 0;
    // Done before anything is changed, so a failure here leaves the item's present image in place.
    if (const DWORD error = ReadKeyColour(bitmap, &key)) return error;
    // Records point to the image structure, not to the bitmap handle, so replacing its contents
    // updates each record that shares it.
    if (image) {
        // Takes the new bitmap, then deletes the old one.
        image->bitmap = std::move(bitmap);
        image->keyColour = key;
        return 0;
    }
    std::unique_ptr<VEK_MENU_BITMAP_STRUCT> newImage(
        new (std::nothrow) VEK_MENU_BITMAP_STRUCT{commandId, key, std::move(bitmap)});
    if (!newImage || !Append(m_bitmaps, newImage.get())) return ERROR_OUTOFMEMORY;
    // The image is listed; what fails from here takes it out again.
    auto keep = [&] {
        newImage.release();
        return 0;
    };
    // A command without a listed image may still have a record, which then just changes its
    // pointer.
    if (VEK_MENU_ITEMDATA_STRUCT* record = OwnRecord(info.dwItemData)) {
        record->bitmap = newImage.get();
        return keep();
    }
    DWORD error = 0;
    // Until it is released below, the handle frees the record through FreeRecord on any early
    // return.
    RecordHandle newRecord(NewRecord(m_menu, commandId, FALSE, &error), &FreeRecord);
    if (!newRecord) {
        m_bitmaps.pop_back();
        return error;
    }
    newRecord->bitmap = newImage.get();
    // From here a failure undoes the earlier steps with pop_back, which works because the new
    // entries are still the last in their lists.
    if (!Append(m_items, newRecord.get())) {
        m_bitmaps.pop_back();
        return ERROR_OUTOFMEMORY;
    }
    if (!MakeOwnerDrawn(m_menu, commandId, FALSE, &info, newRecord.get())) {
        error = FailCode();
        m_items.pop_back();
        m_bitmaps.pop_back();
        return error;
    }
    newRecord.release();
    return keep();
}

DWORD VEK_Menu::ShareItemBitmap(UINT commandId, UINT sourceCommandId) {
    if (!m_menu) return ERROR_NOT_FOUND;
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    if (!GetMenuItemInfoA(m_menu, sourceCommandId, FALSE, &info)) return ERROR_NOT_FOUND;
    VEK_MENU_ITEMDATA_STRUCT* source = OwnRecord(info.dwItemData);
    if (!source) return ERROR_NOT_FOUND;
    info.dwItemData = 0;
    if (!GetMenuItemInfoA(m_menu, commandId, FALSE, &info)) return ERROR_NOT_FOUND;
    VEK_MENU_ITEMDATA_STRUCT* target = OwnRecord(info.dwItemData);
    if (!target) return ERROR_NOT_FOUND;
    // Both records now use one image that neither owns. A source without an image clears the
    // target's.
    target->bitmap = source->bitmap;
    return 0;
}

DWORD VEK_Menu::SetCheckBitmap(HBITMAP bitmap, BOOL shared) {
    DWORD error = 0;
    // The handle value -1 means: keep the present image and change just whether this object
    // deletes it.
    const bool keep = bitmap == reinterpret_cast<HBITMAP>(static_cast<LONG_PTR>(-1));
    // Handing in the current image again does not delete it.
    m_checkBitmap.Reset(keep ? m_checkBitmap.Get() : bitmap, !shared);
    // A null bitmap removes the image, and DrawItem then draws a tick of lines instead.
    if (!keep && bitmap) error = ReadKeyColour(bitmap, &m_checkKeyColour);
    return error;
}

void VEK_Menu::SetMetrics(int bitmapWidth, int bitmapHeight, int paddingX, int paddingY) {
    if (bitmapWidth != VEK_MENU_KEEP) m_bitmapWidth = bitmapWidth;
    if (bitmapHeight != VEK_MENU_KEEP) m_bitmapHeight = bitmapHeight;
    if (paddingX != VEK_MENU_KEEP) m_paddingX = paddingX;
    if (paddingY != VEK_MENU_KEEP) m_paddingY = paddingY;
    m_cellWidth = m_bitmapWidth + 2 * m_paddingX;
    m_cellHeight = m_bitmapHeight + 2 * m_paddingY;
}

// An owned menu goes before the records its items point to, and the records go before the images
// they point to. With m_menu empty, a new menu can be loaded or attached.
void VEK_Menu::ReleaseResources() {
    m_menu.Reset();
    for (VEK_MENU_ITEMDATA_STRUCT* record : m_items) FreeRecord(record);
    m_items.clear();
    for (VEK_MENU_BITMAP_STRUCT* image : m_bitmaps) delete image;  // with its bitmap
    m_bitmaps.clear();
}
