#include "TrayIcon.h"

#include <shellapi.h>

namespace {

// The record's size is the platform's own: the 32-bit byte count would make the 64-bit
// shell refuse it.
NOTIFYICONDATAA Record(HWND owner, UINT id) {
    NOTIFYICONDATAA data = {};
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = owner;
    data.uID = id;
    return data;
}

}  // namespace

void TrayIcon::Init(HWND owner, UINT id, UINT callbackMessage, HICON icon, const char* tip) {
    m_owner = owner;
    m_id = id;
    m_callbackMessage = callbackMessage;
    m_icon = icon;
    m_tip = tip;
}

BOOL TrayIcon::Add() const {
    NOTIFYICONDATAA data = Record(m_owner, m_id);
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = m_callbackMessage;
    data.hIcon = m_icon;
    lstrcpynA(data.szTip, m_tip, sizeof(data.szTip));
    return ::Shell_NotifyIconA(NIM_ADD, &data);
}

BOOL TrayIcon::Delete() const {
    NOTIFYICONDATAA data = Record(m_owner, m_id);
    return ::Shell_NotifyIconA(NIM_DELETE, &data);
}
