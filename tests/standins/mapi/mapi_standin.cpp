// Stands in for the system's mapi32.dll. Each load and each call appends one line to the
// file named by BV_MAPI_LOG: the call's name, then tab-separated name=value fields, texts
// escaped (\\, \t, \r, \n) so that a line is one record. BV_MAPI_FAIL lists calls to fail
// as "Name=code" pairs separated by ';' (for example "MAPILogon=1"); it is read at every
// call, so a test can change it between two sends of the program under test.
#include <windows.h>
#include <mapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The one handle MAPILogon gives out. MAPILogoff and MAPISendMail compare against it, so a call
// with a different value is answered and logged as MAPI_E_INVALID_SESSION.
const LHANDLE kSession = 0x5E55;

std::string Escape(const char* text) {
    if (!text) return "(null)";
    std::string out;
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += *p;
        }
    }
    return out;
}

// The value is widened so that one format fits 32-bit and 64-bit builds. Digits are lower case
// without a prefix: kSession is logged as 5e55.
std::string Hex(ULONG_PTR value) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%llx", static_cast<unsigned long long>(value));
    return buffer;
}

std::string Field(const char* name, const std::string& value) {
    return std::string("\t") + name + "=" + value;
}

// Opens, appends and closes for each record, so nothing stays buffered here between calls. An
// unset variable, a path too long for the buffer or a file that does not open drops the record
// silently; the MAPI result does not depend on logging.
void Log(const std::string& line) {
    char path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("BV_MAPI_LOG", path, sizeof(path));
    if (n == 0 || n >= sizeof(path)) return;
    // Append-only access makes each write land at the end of the file, whoever wrote last. The
    // share flags let a test read the log while it is being written, and OPEN_ALWAYS creates it at
    // the first record.
    HANDLE f = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    const std::string record = line + "\r\n";
    DWORD written = 0;
    WriteFile(f, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    CloseHandle(f);
}

// The error code BV_MAPI_FAIL gives this call, or SUCCESS_SUCCESS.
ULONG Result(const char* call) {
    // A private copy of the variable, which strtok may cut into pieces. A list of 512 characters
    // or more counts as no list.
    char list[512];
    const DWORD n = GetEnvironmentVariableA("BV_MAPI_FAIL", list, sizeof(list));
    if (n == 0 || n >= sizeof(list)) return SUCCESS_SUCCESS;
    const size_t length = std::strlen(call);
    for (char* item = std::strtok(list, ";"); item; item = std::strtok(nullptr, ";")) {
        // The '=' must follow the name directly, so an entry for a longer name with the same
        // beginning does not match. Base 0 lets the code be written in decimal or as 0x hex; the
        // first matching entry wins.
        if (std::strncmp(item, call, length) == 0 && item[length] == '=')
            return static_cast<ULONG>(std::strtoul(item + length + 1, nullptr, 0));
    }
    return SUCCESS_SUCCESS;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        char path[MAX_PATH] = "";
        GetModuleFileNameA(instance, path, sizeof(path));
        Log("load" + Field("path", Escape(path)));
    }
    return TRUE;
}

ULONG WINAPI MAPILogon(ULONG_PTR ui, LPSTR profile, LPSTR password, FLAGS flags, ULONG reserved,
                       LPLHANDLE session) {
    const ULONG rc = Result("MAPILogon");
    // A failing logon leaves the caller's session variable untouched.
    if (rc == SUCCESS_SUCCESS && session) *session = kSession;
    Log("MAPILogon" + Field("ui", Hex(ui)) + Field("profile", Escape(profile)) +
        Field("password", Escape(password)) + Field("flags", Hex(flags)) +
        Field("reserved", Hex(reserved)) + Field("rc", std::to_string(rc)));
    return rc;
}

ULONG WINAPI MAPILogoff(LHANDLE session, ULONG_PTR ui, FLAGS flags, ULONG reserved) {
    const ULONG rc = session == kSession ? Result("MAPILogoff") : MAPI_E_INVALID_SESSION;
    Log("MAPILogoff" + Field("session", Hex(session)) + Field("ui", Hex(ui)) +
        Field("flags", Hex(flags)) + Field("reserved", Hex(reserved)) +
        Field("rc", std::to_string(rc)));
    return rc;
}

#ifndef BV_STANDIN_WITHOUT_SEND_MAIL
ULONG WINAPI MAPISendMail(LHANDLE session, ULONG_PTR ui, lpMapiMessage message, FLAGS flags,
                          ULONG reserved) {
    ULONG rc = session == kSession ? Result("MAPISendMail") : MAPI_E_INVALID_SESSION;
    std::string line = "MAPISendMail" + Field("session", Hex(session)) + Field("ui", Hex(ui)) +
                       Field("flags", Hex(flags)) + Field("reserved", Hex(reserved));
    if (!message) {
        rc = MAPI_E_FAILURE;
        line += Field("message", "(null)");
    } else {
        // Every field the sender is to leave zero, in one flag.
        const bool othersZero = message->ulReserved == 0 && !message->lpszMessageType &&
                                !message->lpszDateReceived && !message->lpszConversationID &&
                                message->flFlags == 0 && !message->lpOriginator &&
                                message->nFileCount == 0 && !message->lpFiles;
        line += Field("subject", Escape(message->lpszSubject)) +
                Field("body", Escape(message->lpszNoteText)) +
                Field("othersZero", othersZero ? "1" : "0") +
                Field("recipients", std::to_string(message->nRecipCount));
        for (ULONG i = 0; i < message->nRecipCount && message->lpRecips; ++i) {
            const MapiRecipDesc& r = message->lpRecips[i];
            const std::string n = std::to_string(i);
            line +=
                Field(("class" + n).c_str(), std::to_string(r.ulRecipClass)) +
                Field(("name" + n).c_str(), Escape(r.lpszName)) +
                Field(("address" + n).c_str(), Escape(r.lpszAddress)) +
                Field(("eid" + n).c_str(), std::to_string(r.ulEIDSize) + (r.lpEntryID ? "+" : "")) +
                Field(("reserved" + n).c_str(), Hex(r.ulReserved));
        }
    }
    Log(line + Field("rc", std::to_string(rc)));
    return rc;
}
#endif

}  // extern "C"
