// A series of ICMP echo requests with the don't-fragment flag, through ICMP.DLL
// loaded from the system directory for each call.
#pragma once
#include <windows.h>
#include <ipexport.h>

enum class IcmpPingResult : int {
    Replied = 0,       // at least one echo answered, none reported too big
    NoReply = 1,       // nothing answered (also a series of zero echoes)
    PacketTooBig = 2,  // some reply said IP_PACKET_TOO_BIG, whatever the others did
    NoIcmp = 3,        // ICMP.DLL, one of its functions or a handle is not to be had
};

// Sends count echoes of size zero bytes to destination, each waiting up to timeout ms.
// replies, when not NULL, receives count records: replies[i] is the reply record as it
// stood after echo i (its pointers point into freed memory). Returns an IcmpPingResult.
int IcmpPing(IPAddr destination, int size, ICMP_ECHO_REPLY* replies, unsigned count, DWORD timeout);

// The end of a module's echoes: once stopped, a series sends no further echo (the call
// returns as if nothing answered) until the echoes are resumed. An echo under way runs
// out its time-out; the worker that sent it holds its module until then, and the process
// must not end under it (the system's ICMP service does not survive that).
void IcmpStopEchoes();
void IcmpResumeEchoes();
