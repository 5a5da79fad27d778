/*
 * Turns byte counts into the megabyte figures of the log record and works out how much of a block
 * a recovery touches.
 */
#include "ramsweep/MemoryFigures.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kBytesToMegabytes = 9.5367431640625e-07;  // 2^-20

float MegabytesSingle(uint64_t bytes) {
    // 67108863 bytes, one short of 64 MB, become exactly 64.0 in single precision, so even
    // rounding down gives 64.
    return static_cast<float>(static_cast<double>(bytes) * kBytesToMegabytes);
}

int32_t ToInt32(float value) {
    // As a float this limit is 2147483648; converting that or more to int32_t would be undefined.
    if (value >= 2147483647.0f) return INT32_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t MegabytesRoundedDown(uint64_t bytes) { return ToInt32(std::floor(MegabytesSingle(bytes))); }

int32_t MegabytesRoundedUp(uint64_t bytes) { return ToInt32(std::ceil(MegabytesSingle(bytes))); }

uint64_t TouchByteCount(uint32_t percent, uint64_t totalBytes) {
    const uint32_t capped = percent > 100 ? 100 : percent;
    const double count = capped / 100.0 * static_cast<double>(totalBytes);
    const uint64_t n = static_cast<uint64_t>(count);
    // For very large totals the conversion to double can round upwards, so the count is held to
    // the block size.
    return n > totalBytes ? totalBytes : n;
}

RecoveryLogRecord MakeRecoveryLogRecord(int64_t time, RecoveryReason reason, uint32_t status,
                                        uint32_t percent, uint64_t freeBytesBefore,
                                        uint64_t freeBytesAfter) {
    RecoveryLogRecord record;
    // Clears the padding too, so no leftover stack bytes get into the record.
    std::memset(&record, 0, sizeof(record));
    record.time = time;
    record.reason = static_cast<int32_t>(reason);
    record.status = status;
    record.percent = percent;
    // The directions differ: an unchanged 100.5 MB is recorded as 100 before and 101 after.
    record.freeBeforeMB = MegabytesRoundedDown(freeBytesBefore);
    record.freeAfterMB = MegabytesRoundedUp(freeBytesAfter);
    return record;
}
