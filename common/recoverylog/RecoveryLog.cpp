#include "RecoveryLog.h"

#include <windows.h>

#include <cstring>

#include <appfw/handles.h>

// The two images must not overlap, since memcpy does not allow it. Of the 2880 old bytes the first
// 2592 are kept, which is nine records.
void PushRecoveryLogRecord(const uint8_t (&oldLog)[kRecoveryLogFileSize],
                           const RecoveryLogRecord& newest,
                           uint8_t (&newLog)[kRecoveryLogFileSize]) {
    std::memcpy(newLog, &newest, kRecoveryLogRecordSize);
    std::memcpy(newLog + kRecoveryLogRecordSize, oldLog,
                kRecoveryLogFileSize - kRecoveryLogRecordSize);
}

bool RecoveryLogPathBeside(const char* exePath, char* out, size_t size) {
    const char* slash = std::strrchr(exePath, '\\');
    const size_t folder = slash ? static_cast<size_t>(slash - exePath) : std::strlen(exePath);
    const size_t total = folder + 1 + sizeof(kRecoveryLogName);  // backslash, name, zero
    if (total > size) return false;
    std::memcpy(out, exePath, folder);
    out[folder] = '\\';
    std::memcpy(out + folder + 1, kRecoveryLogName, sizeof(kRecoveryLogName));
    return true;
}

namespace {

// The memory status page holds the file for one short read without write sharing.
constexpr int kOpenAttempts = 6;
// Six attempts have five pauses between them, so a blocked writer gives up after about 200 ms.
constexpr DWORD kOpenRetryDelayMs = 40;

CHandle OpenLogForUpdate(const char* path) {
    for (int attempt = 1;; ++attempt) {
        CHandle file(CreateFileA(path, GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.IsValid()) return file;
        const DWORD error = GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) ||
            attempt == kOpenAttempts)
            return CHandle();
        Sleep(kOpenRetryDelayMs);
    }
}

// Reads up to size bytes from the current position; returns how many arrived.
size_t ReadUpTo(HANDLE file, uint8_t* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        // ReadFile takes a 32-bit count, so a larger request is split into chunks.
        const DWORD chunk = size - done > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size - done);
        DWORD got = 0;
        if (!ReadFile(file, buffer + done, chunk, &got, nullptr) || got == 0) break;
        done += got;
    }
    return done;
}

}  // namespace

bool WriteRecoveryLogRecord(const char* path, const RecoveryLogRecord& record) {
    const CHandle file = OpenLogForUpdate(path);
    if (!file.IsValid()) return false;
    uint8_t oldLog[kRecoveryLogFileSize] = {};
    uint8_t newLog[kRecoveryLogFileSize] = {};
    ReadUpTo(file, oldLog, sizeof(oldLog));
    PushRecoveryLogRecord(oldLog, record, newLog);
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    DWORD written = 0;
    WriteFile(file, newLog, sizeof(newLog), &written, nullptr);
    return true;
}

bool ReadRecoveryLog(const char* path, std::vector<RecoveryLogRecord>* records) {
    records->clear();
    CHandle file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return false;
    // Only the ten records the writer keeps: a damaged file of any length is read as
    // quickly, and the writer, which cannot open the file meanwhile, is not kept waiting.
    uint8_t buffer[kRecoveryLogFileSize];
    const size_t got = ReadUpTo(file, buffer, sizeof(buffer));
    file.Close();
    if (got == 0) return false;
    const size_t count = got / kRecoveryLogRecordSize;
    records->resize(count);
    if (count) std::memcpy(records->data(), buffer, count * kRecoveryLogRecordSize);
    return true;
}
