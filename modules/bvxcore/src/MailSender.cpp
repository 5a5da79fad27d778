/*
 * Sends a plain text message to one recipient through functions looked up in mapi32.dll at run
 * time. Init stores the owner window and the mode, and Send does the rest: with a deferred logon
 * it loads, logs on, sends, logs off and frees, so each message has its own session. A failed load
 * or logon stores NoMapi, after which Send returns false until Init sets the mode again.
 */
#include "MailSender.h"

#include <string>

// Forgets the session without logging it off, so it belongs before the first use and not after a
// logon.
void CMailSender::Reset() {
    m_session = 0;
    m_library.Detach();
    m_logon = nullptr;
    m_logoff = nullptr;
    m_sendMail = nullptr;
}

MailSendMode CMailSender::Init(HWND owner, MailSendMode mode, BOOL deferredLogon) {
    m_owner = owner;
    m_mode = mode == MailSendMode::RequestMapi ? MailSendMode::Mapi : mode;
    m_deferredLogon = deferredLogon;
    return m_mode;
}

void CMailSender::Logoff() {
    if (m_session && m_logoff) m_logoff(m_session, reinterpret_cast<ULONG_PTR>(m_owner), 0, 0);
    m_session = 0;
}

void CMailSender::Release() {
    // Logoff calls into the library, so it must come before Free. The pointers are cleared because
    // they would lead into unloaded code.
    Logoff();
    m_library.Free();
    m_logon = nullptr;
    m_logoff = nullptr;
    m_sendMail = nullptr;
}

MailSendMode CMailSender::LogonMapi() {
    // From the system directory only: a mapi32.dll in the program's or the current
    // folder is never the one loaded.
    if (!m_library.LoadSystem("Mapi32.dll")) {
        Release();
        m_mode = MailSendMode::NoMapi;
        return m_mode;
    }
    m_logon = m_library.GetProc<LPMAPILOGON>("MAPILogon");
    m_logoff = m_library.GetProc<LPMAPILOGOFF>("MAPILogoff");
    m_sendMail = m_library.GetProc<LPMAPISENDMAIL>("MAPISendMail");
    // The three functions are required together and checked before the logon, so a library lacking
    // one of them is given up with no session open.
    if (!m_logon || !m_logoff || !m_sendMail) {
        Release();
        m_mode = MailSendMode::NoMapi;
        return m_mode;
    }
    m_session = 0;
    LHANDLE session = 0;
    // The handle goes to a local first. m_session is still zero when the logon fails, so Release
    // doesn't log off a session that was not opened.
    if (m_logon(reinterpret_cast<ULONG_PTR>(m_owner), nullptr, nullptr, MAPI_LOGON_UI, 0,
                &session) != SUCCESS_SUCCESS) {
        Release();
        m_mode = MailSendMode::NoMapi;
        return m_mode;
    }
    m_session = session;
    return m_mode;
}

bool CMailSender::Send(const char* address, const char* subject, const char* body) {
    return m_mode == MailSendMode::Mapi && SendMapi(address, subject, body);
}

bool CMailSender::SendMapi(const char* address, const char* subject, const char* body) {
    if (m_deferredLogon && LogonMapi() != MailSendMode::Mapi) return false;
    // Without a deferred logon this is null until the caller has run LogonMapi successfully.
    if (!m_sendMail) return false;

    // The MAPI structures take pointers to non-const char, so they get writable copies, which live
    // until the call returns.
    std::string name = address;
    std::string smtp = "SMTP:" + name;
    std::string subjectText = subject;
    std::string bodyText = body;
    MapiRecipDesc recipient = {};
    recipient.ulRecipClass = MAPI_TO;
    recipient.lpszName = &name[0];
    recipient.lpszAddress = &smtp[0];
    MapiMessage message = {};
    message.lpszSubject = &subjectText[0];
    message.lpszNoteText = &bodyText[0];
    message.nRecipCount = 1;
    message.lpRecips = &recipient;
    const ULONG result =
        m_sendMail(m_session, reinterpret_cast<ULONG_PTR>(m_owner), &message, 0, 0);

    // The result is already saved, so the session can be closed whether or not the message was
    // accepted.
    if (m_deferredLogon) Release();
    return result == SUCCESS_SUCCESS;
}
