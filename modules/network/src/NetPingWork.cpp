/*
 * Carries out one ping on a worker thread: it takes over the job, checks the host name and, if
 * asked, the connection, then resolves the name and averages up to three echoes. Each of these
 * outcomes ends in one posted PINGRESULT. A manual ping that gets as far as resolving posts
 * WM_PING_STARTED first, and its result carries enablePing to undo that.
 */
#include "NetPingWork.h"

#include <wininet.h>

#include <memory>

#include <framework/IcmpPing.h>

#include "HostLookup.h"
#include "resource.h"

namespace {

constexpr int kEchoBytes = 32;
constexpr int kEchoes = 3;
constexpr DWORD kEchoTimeoutMs = 5000;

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
            // Gives up at once, whatever the earlier echoes brought.
            return IDS_PING_TIMEOUT;
        }
    }
    // A single echo refused as too big outweighs any replies. The test for no answers also keeps
    // the division below from dividing by zero. Replies of 10 and 21 ms with one echo lost give 31
    // / 2 = 15.
    if (tooBig || answered == 0) return IDS_PING_TIMEOUT;
    *averageMs = static_cast<UINT>(total / answered);
    return IDS_PING_SUCCESS;
}

}  // namespace

UINT PingThread(LPVOID param) {
    std::unique_ptr<PINGJOB> owned(static_cast<PINGJOB*>(param));
    const PINGJOB job = *owned;
    owned.reset();

    auto result = std::make_unique<PINGRESULT>();
    result->time = _time64(nullptr);
    result->kind = job.kind;
    result->averageMs = 0;
    result->enablePing = false;

    const std::string name = HostNameOf(job.host);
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
            ResolveHost(name, &address) ? Ping(address, &result->averageMs) : IDS_PING_UNRESOLVED;
    }
    PostWorkerResult(job.page, WM_PING_RESULT, std::move(result));
    return 0;
}
