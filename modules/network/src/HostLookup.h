// The host that the MTU finder and the ping page look up, from the text the user typed.
#pragma once
#include <winsock2.h>
#include <windows.h>
#include <ipexport.h>

#include <string>

// The text lower-cased, then what follows its first "http://" when it has one; anything
// after the host name, such as a path, stays.
std::string HostNameOf(std::string text);

// Looks name up with Winsock 1.1 started for the call and copies the first IPv4 address
// before Winsock ends. An empty name is no host: the lookup would give the local machine.
bool ResolveHost(const std::string& name, IPAddr* address);
