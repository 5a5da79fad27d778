// The frame's icon in the notification area: one record set up in one place for adding
// and removing it.
#pragma once
#include <windows.h>

class TrayIcon {
public:
    // The window that gets the callback message, the icon's id under it, the message and
    // the picture with its tip.
    void Init(HWND owner, UINT id, UINT callbackMessage, HICON icon, const char* tip);
    BOOL Add() const;
    BOOL Delete() const;

private:
    HWND m_owner = nullptr;
    UINT m_id = 0;
    UINT m_callbackMessage = 0;
    HICON m_icon = nullptr;
    const char* m_tip = "";
};
