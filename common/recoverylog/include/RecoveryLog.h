// The memory recovery log "memrecovery.log": ten fixed 288-byte records, newest first.
// Written by the tray program after every run; read by the memory status page.
#pragma once
#include <common/BrisvaneNames.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Why a recovery ran; also chooses which percentage setting the run uses.
enum class RecoveryReason : int32_t {
    Manual = 0,    // tray menu, hot key, request of the memory module, "cmd_startandoptimize"
    Auto = 1,      // automatic test of the monitoring timer
    Shortcut = 2,  // before the program of an optimized shortcut starts
};

// Run status stored in a record.
enum : uint32_t {
    kRecoveryCompleted = 0,
    kRecoveryOutOfMemory = 14,  // ERROR_OUTOFMEMORY: the work block could not be had
};

// One record as it lies in the file (little-endian, no padding).
struct RecoveryLogRecord {
    int64_t time;           // seconds since 1970-01-01 UTC; 0 marks an empty slot
    int32_t reason;         // RecoveryReason
    uint32_t status;        // kRecoveryCompleted or kRecoveryOutOfMemory
    uint32_t percent;       // the percentage setting the run used, as read
    uint8_t reserved[260];  // always zero
    int32_t freeBeforeMB;   // free physical memory before the run, rounded down
    int32_t freeAfterMB;    // free physical memory after the run, rounded up
};

static_assert(sizeof(RecoveryLogRecord) == 288, "RecoveryLogRecord is 288 bytes");
static_assert(offsetof(RecoveryLogRecord, time) == 0, "time at 0");
static_assert(offsetof(RecoveryLogRecord, reason) == 8, "reason at 8");
static_assert(offsetof(RecoveryLogRecord, status) == 12, "status at 12");
static_assert(offsetof(RecoveryLogRecord, percent) == 16, "percent at 16");
static_assert(offsetof(RecoveryLogRecord, reserved) == 20, "reserved at 20");
static_assert(offsetof(RecoveryLogRecord, freeBeforeMB) == 280, "freeBeforeMB at 280");
static_assert(offsetof(RecoveryLogRecord, freeAfterMB) == 284, "freeAfterMB at 284");

constexpr size_t kRecoveryLogRecordSize = sizeof(RecoveryLogRecord);
constexpr size_t kRecoveryLogRecordCount = 10;
constexpr size_t kRecoveryLogFileSize = kRecoveryLogRecordSize * kRecoveryLogRecordCount;

// The log image after adding newest to oldLog: newest in slot 0, the first nine old
// records behind it, the tenth dropped.
void PushRecoveryLogRecord(const uint8_t (&oldLog)[kRecoveryLogFileSize],
                           const RecoveryLogRecord& newest,
                           uint8_t (&newLog)[kRecoveryLogFileSize]);

// The log's path beside a program: exePath up to its last backslash, then a backslash
// and kRecoveryLogName. False when the result does not fit size bytes.
bool RecoveryLogPathBeside(const char* exePath, char* out, size_t size);

// Adds one record at the front of the log file, creating the file when missing.
// The file is opened sharing read and write; while a reader holds it without write
// sharing the open is retried for a fraction of a second. Bytes past the ten records
// of a longer file stay as they are. False when the file could not be opened (the
// record is then skipped); read and write errors of an opened file are not reported.
bool WriteRecoveryLogRecord(const char* path, const RecoveryLogRecord& record);

// Reads the whole records among the file's first ten in file order (newest first),
// empty slots included, opening it sharing read only and closing it at once. What lies
// behind the ten, and a trailing partial record, is not read. False when the file is
// missing, cannot be opened or is empty.
bool ReadRecoveryLog(const char* path, std::vector<RecoveryLogRecord>* records);
