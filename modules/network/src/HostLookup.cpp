#include "HostLookup.h"

#include <algorithm>
#include <cctype>
#include <cstring>

std::string HostNameOf(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string scheme = "http://";
    const size_t at = text.find(scheme);
    return at == std::string::npos ? text : text.substr(at + scheme.size());
}

bool ResolveHost(const std::string& name, IPAddr* address) {
    if (name.empty()) return false;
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
