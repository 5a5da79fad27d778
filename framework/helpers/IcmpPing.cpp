#include <framework/IcmpPing.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

using IcmpCreateFileFn = HANDLE(WINAPI*)();
using IcmpCloseHandleFn = BOOL(WINAPI*)(HANDLE);
using IcmpSendEchoFn = DWORD(WINAPI*)(HANDLE, IPAddr, LPVOID, WORD, PIP_OPTION_INFORMATION, LPVOID,
                                      DWORD, DWORD);

// The platform ships ICMP.DLL in its system directory; a copy beside the program
// must never be taken instead.
HMODULE LoadIcmpLibrary() {
    char path[MAX_PATH];
    UINT n = GetSystemDirectoryA(path, MAX_PATH);
    const char name[] = "\\ICMP.DLL";
    if (n == 0 || n + sizeof(name) > MAX_PATH) return nullptr;
    std::memcpy(path + n, name, sizeof(name));
    return LoadLibraryA(path);
}

template <typename Fn>
Fn Lookup(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Set by the module's end, read by its workers.
std::atomic<bool> g_echoesStopped{false};

bool EchoesStopped() { return g_echoesStopped.load(); }

}  // namespace

void IcmpStopEchoes() { g_echoesStopped.store(true); }

void IcmpResumeEchoes() { g_echoesStopped.store(false); }

int IcmpPing(IPAddr destination, int size, ICMP_ECHO_REPLY* replies, unsigned count,
             DWORD timeout) {
    if (EchoesStopped()) return static_cast<int>(IcmpPingResult::NoReply);
    HMODULE icmp = LoadIcmpLibrary();
    if (!icmp) return static_cast<int>(IcmpPingResult::NoIcmp);

    auto createFile = Lookup<IcmpCreateFileFn>(icmp, "IcmpCreateFile");
    auto closeHandle = Lookup<IcmpCloseHandleFn>(icmp, "IcmpCloseHandle");
    auto sendEcho = Lookup<IcmpSendEchoFn>(icmp, "IcmpSendEcho");
    if (!createFile || !closeHandle || !sendEcho) {
        FreeLibrary(icmp);
        return static_cast<int>(IcmpPingResult::NoIcmp);
    }

    // The reply holds a native ICMP_ECHO_REPLY, the echoed data and room for an
    // ICMP error; a 32-bit sized buffer makes every echo fail on x64.
    void* payload = nullptr;
    void* replyBuffer = nullptr;
    DWORD replySize = 0;
    if (size >= 0 && size <= 0xFFFF) {
        replySize = static_cast<DWORD>(size) + sizeof(ICMP_ECHO_REPLY) + 8;
        payload = std::calloc(size > 0 ? static_cast<size_t>(size) : 1, 1);
        replyBuffer = std::calloc(replySize, 1);
    }
    if (!payload || !replyBuffer) {
        std::free(payload);
        std::free(replyBuffer);
        FreeLibrary(icmp);
        return static_cast<int>(IcmpPingResult::NoIcmp);
    }

    HANDLE handle = createFile();
    if (handle == INVALID_HANDLE_VALUE) {
        std::free(payload);
        std::free(replyBuffer);
        FreeLibrary(icmp);
        return static_cast<int>(IcmpPingResult::NoIcmp);
    }

    IP_OPTION_INFORMATION options = {};
    options.Ttl = 255;
    options.Tos = 0;
    options.Flags = IP_FLAG_DF;
    options.OptionsSize = 0;
    options.OptionsData = nullptr;

    unsigned answered = 0;
    unsigned tooBig = 0;
    for (unsigned i = 0; i < count && !EchoesStopped(); ++i) {
        DWORD got = sendEcho(handle, destination, payload, static_cast<WORD>(size), &options,
                             replyBuffer, replySize, timeout);
        // Not cleared between echoes: an echo that stores nothing leaves the previous
        // record, which is why only a call that reported a reply may count as answered.
        ICMP_ECHO_REPLY record;
        std::memcpy(&record, replyBuffer, sizeof(record));
        if (replies) replies[i] = record;
        if (got >= 1 && record.Status == IP_SUCCESS) ++answered;
        if (record.Status == IP_PACKET_TOO_BIG) ++tooBig;
    }

    closeHandle(handle);
    std::free(replyBuffer);
    std::free(payload);
    FreeLibrary(icmp);

    if (tooBig > 0) return static_cast<int>(IcmpPingResult::PacketTooBig);
    if (answered == 0) return static_cast<int>(IcmpPingResult::NoReply);
    return static_cast<int>(IcmpPingResult::Replied);
}
