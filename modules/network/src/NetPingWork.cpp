#include "NetPingWork.h"

#include <wininet.h>

#include <cctype>
#include <cstring>
#include <memory>

#include <framework/IcmpPing.h>

#include "resource.h"

namespace {

constexpr int kEchoBytes = 32;
constexpr int kEchoes = 3;
constexpr DWORD kEchoTimeoutMs = 5000;

// Resolves the name while Winsock is up, keeping a copy of the first address.
bool Resolve(const std::string& name, IPAddr* address) {
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(1, 1), &wsa) != 0) return false;
    bool found = false;
    if (const hostent* entry = gethostbyname(name.c_str())) {
        if (entry->h_addrtype == AF_INET && entry->h_length == sizeof(IPAddr) &&
            entry->h_addr_list && entry->h_addr_list[0]) {
            std::memcpy(address, entry->h_addr_list[0], sizeof(IPAddr));
            found = true;
        }
    }
    WSACleanup();
    return found;
}

// One echo a call, so each answer is known for itself: the average is over the echoes
// that were answered.
UINT Ping(IPAddr address, UINT* averageMs) {
    unsigned answered = 0;
    unsigned long long total = 0;
    bool tooBig = false;
    for (int i = 0; i < kEchoes; ++i) {
        ICMP_ECHO_REPLY reply = {};
        const int r = IcmpPing(address, kEchoBytes, &reply, 1, kEchoTimeoutMs);
        if (r == static_cast<int>(IcmpPingResult::Replied)) {
            ++answered;
            total += reply.RoundTripTime;
        } else if (r == static_cast<int>(IcmpPingResult::PacketTooBig)) {
            tooBig = true;
        } else if (r == static_cast<int>(IcmpPingResult::NoIcmp)) {
            return IDS_PING_TIMEOUT;
        }
    }
    if (tooBig || answered == 0) return IDS_PING_TIMEOUT;
    *averageMs = static_cast<UINT>(total / answered);
    return IDS_PING_SUCCESS;
}

}  // namespace

std::string PingHostName(const char* hostText) {
    std::string text(hostText);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t scheme = text.find("http://");
    return scheme == std::string::npos ? text : text.substr(scheme + 7);
}

UINT PingThread(LPVOID param) {
    std::unique_ptr<PINGJOB> owned(static_cast<PINGJOB*>(param));
    const PINGJOB job = *owned;
    owned.reset();

    auto result = std::make_unique<PINGRESULT>();
    result->time = _time64(nullptr);
    result->kind = job.kind;
    result->averageMs = 0;
    result->enablePing = false;

    const std::string name = PingHostName(job.host);
    DWORD flags = 0;
    if (name.empty()) {
        result->messageId = IDS_PING_EMPTY_HOST;
    } else if (job.checkConnection == 1 && !InternetGetConnectedState(&flags, 0)) {
        result->messageId = IDS_PING_NO_CONNECTION;
    } else {
        if (job.kind == PingKind::Manual) {
            ::PostMessageA(job.page, WM_PING_STARTED, 0, 0);
            result->enablePing = true;
        }
        IPAddr address = 0;
        result->messageId =
            Resolve(name, &address) ? Ping(address, &result->averageMs) : IDS_PING_UNRESOLVED;
    }
    PostWorkerResult(job.page, WM_PING_RESULT, std::move(result));
    return 0;
}
