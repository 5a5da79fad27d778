// TASKSTATE: a page's control values as one self-describing record, the body of a
// connection preset file. Little-endian, fixed layout on every platform.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

enum class TaskStateItemKind : uint32_t {
    Check = 1,       // BM_GETCHECK / BM_SETCHECK
    Number = 2,      // unsigned edit number; controlId 0 when the edit held none
    ComboIndex = 3,  // CB_GETCURSEL / CB_SETCURSEL
};

struct TASKSTATE_ITEM {
    uint32_t kind;
    uint32_t controlId;
    uint32_t value;
};

constexpr size_t kTaskStateMaxItems = 16;

struct TASKSTATE {
    char name[64];
    uint32_t size;      // bytes of items: 12 x the item count
    uint32_t version;   // 1
    uint32_t reserved;  // 0
    TASKSTATE_ITEM items[kTaskStateMaxItems];
};

static_assert(sizeof(TASKSTATE_ITEM) == 12, "TASKSTATE_ITEM is 12 bytes");
static_assert(offsetof(TASKSTATE, size) == 64, "TASKSTATE layout");
static_assert(offsetof(TASKSTATE, version) == 68, "TASKSTATE layout");
static_assert(offsetof(TASKSTATE, reserved) == 72, "TASKSTATE layout");
static_assert(offsetof(TASKSTATE, items) == 76, "TASKSTATE layout");
static_assert(sizeof(TASKSTATE) == 268, "a 16-item TASKSTATE is 268 bytes");

constexpr size_t kTaskStateHeaderSize = offsetof(TASKSTATE, items);
constexpr uint32_t kTaskStateVersion = 1;

// One control a page puts into its record, in the order the values are applied.
struct TaskStateControl {
    TaskStateItemKind kind;
    int controlId;
};

// Reads the controls of dialog into a record named taskId (at most 16 items;
// the rest are dropped). An edit without a valid unsigned number gives an
// item with controlId 0.
TASKSTATE BuildTaskState(HWND dialog, const char* taskId, const TaskStateControl* controls,
                         size_t count);
template <size_t N>
TASKSTATE BuildTaskState(HWND dialog, const char* taskId, const TaskStateControl (&controls)[N]) {
    return BuildTaskState(dialog, taskId, controls, N);
}

// Bytes of a record that holds `items` items: the header and 12 per item.
constexpr size_t TaskStateBytes(size_t items) { return kTaskStateHeaderSize + 12 * items; }

// Puts a record's values into dialog's controls. Refused (false, no control touched)
// when the bytes cannot hold the header and size / 12 items, the version is not 1, or
// the name (with its zero within its 64 bytes) is none of acceptedNames. Of an accepted
// record only the items whose kind and control are one of `controls`, the list the page
// builds its records from, are applied, in record order; a record from a file thus
// reaches no other control, nor a control as another kind. Returns true when the record
// was accepted.
bool ApplyTaskState(HWND dialog, const void* record, size_t bytes, const char* const* acceptedNames,
                    size_t nameCount, const TaskStateControl* controls, size_t controlCount);
template <size_t N, size_t M>
bool ApplyTaskState(HWND dialog, const void* record, size_t bytes,
                    const char* const (&acceptedNames)[N], const TaskStateControl (&controls)[M]) {
    return ApplyTaskState(dialog, record, bytes, acceptedNames, N, controls, M);
}
