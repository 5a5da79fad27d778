// What a test tells the icmp.dll stand-in, and what the stand-in saw.
#pragma once
#include <windows.h>
#include <ipexport.h>

// One scripted answer to an IcmpSendEcho call, in call order.
struct StandinEcho {
    DWORD result;     // what IcmpSendEcho returns (number of replies)
    BOOL stores;      // writes a reply record into the caller's buffer
    ULONG status;     // the record's Status
    ULONG roundTrip;  // the record's RoundTripTime
};

struct StandinIcmpLog {
    unsigned creates;
    unsigned closes;
    unsigned sends;
    IPAddr destination;
    WORD requestSize;
    DWORD replySize;
    DWORD timeout;
    UCHAR ttl, tos, flags, optionsSize;
    BOOL payloadZero;     // every request so far carried only zero bytes
    BOOL bufferTooSmall;  // some call's reply buffer could not hold reply, data and error
};

// Calls beyond the script answer nothing (return 0, nothing stored). createFails makes
// IcmpCreateFile return INVALID_HANDLE_VALUE. Resets the log.
using StandinIcmpSetScriptFn = void(WINAPI*)(const StandinEcho* echoes, unsigned count,
                                             BOOL createFails);
using StandinIcmpGetLogFn = void(WINAPI*)(StandinIcmpLog* log);

// Path mode (until the next script): an echo whose payload is at most maxPayload is
// answered, a larger one refused as too big, as on a path of that MTU; each echo first
// waits delayMs. Resets the log.
using StandinIcmpSetPathFn = void(WINAPI*)(unsigned maxPayload, DWORD delayMs);
// The payload sizes of the echoes since the last reset, in call order (at most 1024).
using StandinIcmpGetSizesFn = unsigned(WINAPI*)(WORD* sizes, unsigned max);
