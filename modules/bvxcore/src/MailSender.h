// One message through Simple MAPI, the system's mail interface in mapi32.dll, which is
// loaded at run time from the system directory only. A local object: Reset first,
// Release last.
#pragma once
#include <windows.h>
#include <mapi.h>

#include <appfw/handles.h>

enum class MailSendMode : BYTE {
    RequestMapi = 1,  // what a caller passes to ask for Simple MAPI; Init makes it Mapi
    NoMapi = 2,       // Simple MAPI could not be loaded or logged on to
    Mapi = 3,
};

class CMailSender {
public:
    void Reset();
    // With deferredLogon, the library is loaded and the session opened only inside Send.
    MailSendMode Init(HWND owner, MailSendMode mode, BOOL deferredLogon);
    // Loads the library and logs on: Mapi, or NoMapi (also stored) after any failure.
    MailSendMode LogonMapi();
    // False for any mode but Mapi.
    bool Send(const char* address, const char* subject, const char* body);
    // True when the mail system took the message.
    bool SendMapi(const char* address, const char* subject, const char* body);
    // Logs off an open session and frees the library.
    void Release();

private:
    void Logoff();

    HWND m_owner = nullptr;
    MailSendMode m_mode = MailSendMode::NoMapi;
    BOOL m_deferredLogon = FALSE;
    CLibrary m_library;
    LPMAPILOGON m_logon = nullptr;
    LPMAPILOGOFF m_logoff = nullptr;
    LPMAPISENDMAIL m_sendMail = nullptr;
    LHANDLE m_session = 0;
};
