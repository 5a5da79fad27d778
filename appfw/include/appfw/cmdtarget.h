// Root of everything that has a message map.
#pragma once
#include <appfw/object.h>
#include <appfw/msgmap.h>

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() {}

    // Looks nID/nCode up in this object's message map chain and calls the handler.
    //   nCode CN_COMMAND (0) or a control notification code: a WM_COMMAND entry;
    //   nCode CN_UPDATE_COMMAND_UI: an update entry, pExtra is the CCmdUI*;
    //   nCode MAKELONG(notify code, WM_NOTIFY): a WM_NOTIFY entry, pExtra is an AFX_NOTIFY*.
    // With pHandlerInfo (an AFX_CMDHANDLERINFO*) it only reports whether a handler
    // exists and fills the record, calling nothing.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // First entry of the chain that matches, or null.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage,
                                                    UINT nCode, UINT nID);
    friend class CWnd;
};
