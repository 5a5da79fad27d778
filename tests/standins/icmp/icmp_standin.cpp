// Stands in for the system's icmp.dll. The test keeps the DLL loaded, so the script and
// the log survive the loads and frees of the code under test.
//
// In a program that a test starts, and cannot script, the environment rules: BV_ICMP_SILENT=1
// makes every echo go to a silent host (the call waits its whole time-out and answers
// nothing), and BV_ICMP_LOG names a file that gets a line "begin" as each echo call
// starts and "end" as it returns.
#include "icmp_standin.h"

#include <cstring>

namespace {

const unsigned kMaxScript = 64;
StandinEcho g_script[kMaxScript];
unsigned g_scriptLength = 0;
BOOL g_createFails = FALSE;
StandinIcmpLog g_log;
// Path mode: answers by payload size instead of the script.
BOOL g_pathMode = FALSE;
unsigned g_pathMaxPayload = 0;
DWORD g_delayMs = 0;
// Sends past this number are still counted, but their sizes are not kept.
const unsigned kMaxSizes = 1024;
WORD g_sizes[kMaxSizes];
HANDLE const kHandle = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x1C3));

void LogEcho(const char* line) {
    char path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("BV_ICMP_LOG", path, sizeof(path));
    if (n == 0 || n >= sizeof(path)) return;
    HANDLE f = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(f, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    WriteFile(f, "\r\n", 2, &written, nullptr);
    CloseHandle(f);
}

bool SilentHost() {
    char value[8] = "";
    return GetEnvironmentVariableA("BV_ICMP_SILENT", value, sizeof(value)) == 1 && value[0] == '1';
}

}  // namespace

extern "C" {

void WINAPI StandinIcmpSetScript(const StandinEcho* echoes, unsigned count, BOOL createFails) {
    // Echoes past the 64th are dropped. With a count of 0 nothing is copied, so echoes may then be
    // null.
    if (count > kMaxScript) count = kMaxScript;
    if (count) std::memcpy(g_script, echoes, count * sizeof(StandinEcho));
    g_scriptLength = count;
    g_createFails = createFails;
    g_pathMode = FALSE;
    g_delayMs = 0;
    std::memset(&g_log, 0, sizeof(g_log));
    // Starts TRUE because a send can only lower it, at the first payload byte that is not zero.
    g_log.payloadZero = TRUE;
}

// With a maxPayload of 1472, a send of 1472 bytes succeeds and one of 1473 gets IP_PACKET_TOO_BIG.
// The script is emptied and the log restarted.
void WINAPI StandinIcmpSetPath(unsigned maxPayload, DWORD delayMs) {
    g_scriptLength = 0;
    g_createFails = FALSE;
    g_pathMode = TRUE;
    g_pathMaxPayload = maxPayload;
    g_delayMs = delayMs;
    std::memset(&g_log, 0, sizeof(g_log));
    g_log.payloadZero = TRUE;
}

unsigned WINAPI StandinIcmpGetSizes(WORD* sizes, unsigned max) {
    // Limited by the sends since the last reset, so sizes left from an earlier setup are not
    // returned.
    unsigned n = g_log.sends < kMaxSizes ? g_log.sends : kMaxSizes;
    if (n > max) n = max;
    if (n) std::memcpy(sizes, g_sizes, n * sizeof(WORD));
    return n;
}

void WINAPI StandinIcmpGetLog(StandinIcmpLog* log) { *log = g_log; }

HANDLE WINAPI IcmpCreateFile() {
    // Counted even when the call is set to fail.
    ++g_log.creates;
    return g_createFails ? INVALID_HANDLE_VALUE : kHandle;
}

BOOL WINAPI IcmpCloseHandle(HANDLE handle) {
    if (handle != kHandle) return FALSE;
    ++g_log.closes;
    return TRUE;
}

#ifndef BV_STANDIN_WITHOUT_SEND_ECHO
DWORD WINAPI IcmpSendEcho(HANDLE handle, IPAddr destination, LPVOID requestData, WORD requestSize,
                          PIP_OPTION_INFORMATION options, LPVOID replyBuffer, DWORD replySize,
                          DWORD timeout) {
    if (handle != kHandle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (SilentHost()) {
        LogEcho("begin");
        Sleep(timeout);
        LogEcho("end");
        SetLastError(IP_REQ_TIMED_OUT);
        return 0;
    }
    unsigned index = g_log.sends++;
    if (index < kMaxSizes) g_sizes[index] = requestSize;
    g_log.destination = destination;
    g_log.requestSize = requestSize;
    g_log.replySize = replySize;
    g_log.timeout = timeout;
    if (options) {
        g_log.ttl = options->Ttl;
        g_log.tos = options->Tos;
        g_log.flags = options->Flags;
        g_log.optionsSize = options->OptionsSize;
    }
    const BYTE* payload = static_cast<const BYTE*>(requestData);
    for (WORD i = 0; i < requestSize; ++i)
        if (payload[i] != 0) g_log.payloadZero = FALSE;

    // As the system does: the buffer must hold a reply record, the data and an ICMP error.
    if (replySize < sizeof(ICMP_ECHO_REPLY) + requestSize + 8) {
        g_log.bufferTooSmall = TRUE;
        SetLastError(IP_BUF_TOO_SMALL);
        return 0;
    }
    if (g_delayMs) Sleep(g_delayMs);
    StandinEcho pathEcho = {1, TRUE, IP_SUCCESS, 1};
    if (g_pathMode && requestSize > g_pathMaxPayload) pathEcho = {0, TRUE, IP_PACKET_TOO_BIG, 0};
    if (!g_pathMode && index >= g_scriptLength) {
        SetLastError(IP_REQ_TIMED_OUT);
        return 0;
    }
    const StandinEcho& echo = g_pathMode ? pathEcho : g_script[index];
    if (echo.stores) {
        ICMP_ECHO_REPLY* reply = static_cast<ICMP_ECHO_REPLY*>(replyBuffer);
        BYTE* data = static_cast<BYTE*>(replyBuffer) + sizeof(ICMP_ECHO_REPLY);
        std::memcpy(data, requestData, requestSize);
        reply->Address = destination;
        reply->Status = echo.status;
        reply->RoundTripTime = echo.roundTrip;
        reply->DataSize = requestSize;
        reply->Reserved = 0;
        reply->Data = data;
        reply->Options = options ? *options : IP_OPTION_INFORMATION{};
    }
    if (echo.result == 0) SetLastError(echo.status ? echo.status : IP_REQ_TIMED_OUT);
    return echo.result;
}
#endif

}  // extern "C"
