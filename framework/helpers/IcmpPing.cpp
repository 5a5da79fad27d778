#include <framework/IcmpPing.h>

#include <appfw/handles.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using IcmpCreateFileFn = HANDLE(WINAPI*)();
using IcmpSendEchoFn = DWORD(WINAPI*)(HANDLE, IPAddr, LPVOID, WORD, PIP_OPTION_INFORMATION, LPVOID,
                                      DWORD, DWORD);

// ICMP.DLL with the functions a series needs, loaded for one series. The platform ships
// it in its system directory; a copy beside the program must never be taken instead.
struct IcmpLibrary {
    CLibrary library;
    IcmpCreateFileFn createFile = nullptr;
    CIcmpHandle::CloseFn closeHandle = nullptr;
    IcmpSendEchoFn sendEcho = nullptr;

    bool Load() {
        if (!library.LoadSystem("ICMP.DLL")) return false;
        createFile = library.GetProc<IcmpCreateFileFn>("IcmpCreateFile");
        closeHandle = library.GetProc<CIcmpHandle::CloseFn>("IcmpCloseHandle");
        sendEcho = library.GetProc<IcmpSendEchoFn>("IcmpSendEcho");
        return createFile && closeHandle && sendEcho;
    }
};

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};

// The series' zero-filled request payload and its reply buffer. The reply holds a native
// ICMP_ECHO_REPLY, the echoed data and room for an ICMP error; a 32-bit sized buffer
// makes every echo fail on x64.
struct EchoBuffers {
    std::unique_ptr<void, FreeBlock> payload;
    std::unique_ptr<void, FreeBlock> reply;
    DWORD replySize = 0;

    bool Allocate(int size) {
        if (size < 0 || size > 0xFFFF) return false;
        replySize = static_cast<DWORD>(size) + sizeof(ICMP_ECHO_REPLY) + 8;
        payload.reset(std::calloc(size > 0 ? static_cast<size_t>(size) : 1, 1));
        reply.reset(std::calloc(replySize, 1));
        return payload && reply;
    }
};

struct EchoCounts {
    unsigned answered = 0;
    unsigned tooBig = 0;
};

// Set by the module's end, read by its workers.
std::atomic<bool> g_echoesStopped{false};

bool EchoesStopped() { return g_echoesStopped.load(); }

EchoCounts SendEchoes(const IcmpLibrary& icmp, HANDLE handle, IPAddr destination, int size,
                      const EchoBuffers& buffers, ICMP_ECHO_REPLY* replies, unsigned count,
                      DWORD timeout) {
    IP_OPTION_INFORMATION options = {};
    options.Ttl = 255;
    options.Tos = 0;
    options.Flags = IP_FLAG_DF;
    options.OptionsSize = 0;
    options.OptionsData = nullptr;

    EchoCounts counts;
    for (unsigned i = 0; i < count && !EchoesStopped(); ++i) {
        const DWORD got =
            icmp.sendEcho(handle, destination, buffers.payload.get(), static_cast<WORD>(size),
                          &options, buffers.reply.get(), buffers.replySize, timeout);
        // Not cleared between echoes: an echo that stores nothing leaves the previous
        // record, which is why only a call that reported a reply may count as answered.
        ICMP_ECHO_REPLY record;
        std::memcpy(&record, buffers.reply.get(), sizeof(record));
        if (replies) replies[i] = record;
        if (got >= 1 && record.Status == IP_SUCCESS) ++counts.answered;
        if (record.Status == IP_PACKET_TOO_BIG) ++counts.tooBig;
    }
    return counts;
}

IcmpPingResult ResultOf(const EchoCounts& counts) {
    if (counts.tooBig > 0) return IcmpPingResult::PacketTooBig;
    if (counts.answered == 0) return IcmpPingResult::NoReply;
    return IcmpPingResult::Replied;
}

}  // namespace

void IcmpStopEchoes() { g_echoesStopped.store(true); }

void IcmpResumeEchoes() { g_echoesStopped.store(false); }

int IcmpPing(IPAddr destination, int size, ICMP_ECHO_REPLY* replies, unsigned count,
             DWORD timeout) {
    if (EchoesStopped()) return static_cast<int>(IcmpPingResult::NoReply);
    // Released in the reverse order: the handle, the buffers, then the library.
    IcmpLibrary icmp;
    if (!icmp.Load()) return static_cast<int>(IcmpPingResult::NoIcmp);
    EchoBuffers buffers;
    if (!buffers.Allocate(size)) return static_cast<int>(IcmpPingResult::NoIcmp);
    const CIcmpHandle handle(icmp.createFile(), icmp.closeHandle);
    if (!handle.IsValid()) return static_cast<int>(IcmpPingResult::NoIcmp);
    return static_cast<int>(
        ResultOf(SendEchoes(icmp, handle, destination, size, buffers, replies, count, timeout)));
}
