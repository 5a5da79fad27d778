// Memory figures of a recovery run and what a run touches.
#pragma once
#include <cstdint>

#include "RecoveryLog.h"

// Bytes as megabytes through single precision, then rounded down or up; so a count
// just short of a whole megabyte may already count as that megabyte.
int32_t MegabytesRoundedDown(uint64_t bytes);
int32_t MegabytesRoundedUp(uint64_t bytes);

// Whole megabytes, exact.
inline uint64_t WholeMegabytes(uint64_t bytes) { return bytes >> 20; }

// How many bytes from the start of a block of totalBytes a run touches: percent of
// the block, the percentage capped at 100 so nothing outside the block is written.
uint64_t TouchByteCount(uint32_t percent, uint64_t totalBytes);

// The log record of one run; the free-memory figures are byte counts.
RecoveryLogRecord MakeRecoveryLogRecord(int64_t time, RecoveryReason reason, uint32_t status,
                                        uint32_t percent, uint64_t freeBytesBefore,
                                        uint64_t freeBytesAfter);
