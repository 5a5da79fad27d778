#include <framework/TaskState.h>

#include <cstring>

#include <framework/ComboIndex.h>
#include <framework/DlgNumber.h>

TASKSTATE BuildTaskState(HWND dialog, const char* taskId, const TaskStateControl* controls,
                         size_t count) {
    // Zeroing keeps unused items and the rest of the name free of stray memory contents.
    TASKSTATE state = {};
    lstrcpynA(state.name, taskId, sizeof(state.name));
    if (count > kTaskStateMaxItems) count = kTaskStateMaxItems;
    for (size_t i = 0; i < count; ++i) {
        TASKSTATE_ITEM& item = state.items[i];
        const int id = controls[i].controlId;
        item.kind = static_cast<uint32_t>(controls[i].kind);
        item.controlId = static_cast<uint32_t>(id);
        switch (controls[i].kind) {
        case TaskStateItemKind::Check:
            item.value = static_cast<uint32_t>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
            break;
        case TaskStateItemKind::Number: {
            DWORD number = 0;
            if (GetDlgItemUnsigned(dialog, id, &number)) {
                item.value = number;
            } else {
                // Id 0 marks an unreadable number. The item keeps its place in the record, and
                // ApplyTaskState skips it, leaving that control alone.
                item.controlId = 0;
            }
            break;
        }
        case TaskStateItemKind::ComboIndex:
            // Having no selection gives CB_ERR, which is stored as 0xFFFFFFFF.
            item.value = static_cast<uint32_t>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
            break;
        }
    }
    // Counts the items and not the header, at 12 bytes each: three controls give 36.
    state.size = static_cast<uint32_t>(12 * count);
    state.version = kTaskStateVersion;
    return state;
}

static bool NameAccepted(const char (&name)[64], const char* const* accepted, size_t count) {
    // The name comes from the record and may lack its zero; strcmp would then read past the array,
    // so this test has to come first.
    if (!std::memchr(name, '\0', sizeof(name))) return false;
    for (size_t i = 0; i < count; ++i) {
        if (accepted[i] && std::strcmp(name, accepted[i]) == 0) return true;
    }
    return false;
}

static bool ItemAllowed(const TASKSTATE_ITEM& item, const TaskStateControl* controls,
                        size_t count) {
    if (item.controlId == 0) return false;
    for (size_t i = 0; i < count; ++i) {
        if (item.kind == static_cast<uint32_t>(controls[i].kind) &&
            item.controlId == static_cast<uint32_t>(controls[i].controlId))
            return true;
    }
    return false;
}

static void ApplyItem(HWND dialog, const TASKSTATE_ITEM& item) {
    const int id = static_cast<int>(item.controlId);
    switch (static_cast<TaskStateItemKind>(item.kind)) {
    case TaskStateItemKind::Check:
        SendDlgItemMessageA(dialog, id, BM_SETCHECK, item.value, 0);
        break;
    case TaskStateItemKind::Number:
        SetDlgItemInt(dialog, id, item.value, FALSE);
        break;
    case TaskStateItemKind::ComboIndex:
        // An index without an item shows no selection, not the one before.
        SelectComboIndex(GetDlgItem(dialog, id), item.value);
        break;
    }
}

bool ApplyTaskState(HWND dialog, const void* record, size_t bytes, const char* const* acceptedNames,
                    size_t nameCount, const TaskStateControl* controls, size_t controlCount) {
    if (!record || bytes < kTaskStateHeaderSize) return false;
    TASKSTATE header;
    std::memcpy(&header, record, kTaskStateHeaderSize);
    if (header.version != kTaskStateVersion) return false;
    if (!NameAccepted(header.name, acceptedNames, nameCount)) return false;

    // A record claiming more items than it holds is damaged: none of it is applied. In
    // 64 bits, so that no size wraps the sum.
    const uint64_t items = header.size / sizeof(TASKSTATE_ITEM);
    if (kTaskStateHeaderSize + items * sizeof(TASKSTATE_ITEM) > bytes) return false;

    const BYTE* p = static_cast<const BYTE*>(record) + kTaskStateHeaderSize;
    for (uint64_t i = 0; i < items; ++i, p += sizeof(TASKSTATE_ITEM)) {
        TASKSTATE_ITEM item;
        std::memcpy(&item, p, sizeof(item));
        if (ItemAllowed(item, controls, controlCount)) ApplyItem(dialog, item);
    }
    return true;
}
