/*
 * Turns the values behind the network lists and labels into text. The code lookups return string
 * literals, which the caller must not free, and a code they do not know gives an empty text or
 * "Unknown". The remaining functions build a std::string, so no buffer outlives the call.
 */
#include "NetStatText.h"

#include <wininet.h>

#include <cstdio>

std::string JoinAddressList(const IP_ADDR_STRING* first, size_t capacity) {
    std::string text;
    for (const IP_ADDR_STRING* entry = first; entry; entry = entry->Next) {
        const size_t length = strnlen(entry->IpAddress.String, sizeof(entry->IpAddress.String));
        const size_t grown = text.size() + (text.empty() ? 0 : 2) + length;
        if (grown + 1 > capacity) break;
        if (!text.empty()) text += ", ";
        text.append(entry->IpAddress.String, length);
    }
    return text;
}

const char* NodeTypeText(UINT nodeType) {
    switch (nodeType) {
    case BROADCAST_NODETYPE:
        return "Broadcast";
    case PEER_TO_PEER_NODETYPE:
        return "Peer to peer";
    case MIXED_NODETYPE:
        return "Mixed";
    case HYBRID_NODETYPE:
        return "Hybrid";
    default:
        return "";
    }
}

const char* AdapterTypeText(UINT type) {
    switch (type) {
    case MIB_IF_TYPE_OTHER:
        return "Unknown";
    case MIB_IF_TYPE_ETHERNET:
        return "Ethernet";
    case MIB_IF_TYPE_TOKENRING:
        return "Token ring";
    case MIB_IF_TYPE_FDDI:
        return "FDDI";
    case MIB_IF_TYPE_PPP:
        return "PPP";
    case MIB_IF_TYPE_LOOPBACK:
        return "Loopback";
    case MIB_IF_TYPE_SLIP:
        return "SLIP";
    default:
        return "";
    }
}

const char* ConnectionTypeText(DWORD flags) {
    // LAN is tested first and wins if both bits are set.
    if (flags & INTERNET_CONNECTION_LAN) return "LAN";
    if (flags & INTERNET_CONNECTION_MODEM) return "Modem";
    return "Unknown";
}

std::string FormatSpeed(double kbPerSecond) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f Kb/s", kbPerSecond);
    return text;
}

std::string SystemMessageText(DWORD code) {
    char* message = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is the address of a pointer that the
    // system fills in, hence the cast. On failure n is 0 and the text stays empty.
    const DWORD n = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&message),
        0, nullptr);
    std::string text = n && message ? std::string(message, n) : std::string();
    // By hand: the system's own buffer, not a handle any type of <appfw/handles.h> takes.
    if (message) LocalFree(message);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}
