/*
 * Routes a command, notification or command-UI update to a handler in the target's message map.
 * OnCmdMsg turns the id and code into a message, a code and an id, and FindMessageEntry looks for
 * them in the class's own map and then in each base map, so a derived entry wins over a base one.
 * The map defined here has no base and no usable entry, which ends the search.
 */
#include <appfw/cmdtarget.h>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage,
                                                     UINT nCode, UINT nID) {
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn; ++e) {
            UINT msg = e->pnRegisteredMessage ? *e->pnRegisteredMessage : e->nMessage;
            if (msg == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    UINT nMessage = WM_COMMAND;
    UINT nEntryCode = (UINT)nCode;
    WPARAM wParam = nID;
    LPARAM lParam = 0;
    if ((UINT)nCode != CN_UPDATE_COMMAND_UI && HIWORD(nCode) == WM_NOTIFY) {
        nMessage = WM_NOTIFY;
        nEntryCode = LOWORD(nCode);
        wParam = (WPARAM)pExtra;  // AFX_NOTIFY*
    } else if ((UINT)nCode == CN_UPDATE_COMMAND_UI) {
        lParam = (LPARAM)pExtra;  // CCmdUI*
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), nMessage, nEntryCode, nID);
    if (!e) return FALSE;
    // With pHandlerInfo the call is only a question: it reports the target and entry and returns
    // TRUE without running the handler. CCmdUI::DoUpdate uses this to learn whether a command
    // could be carried out.
    if (pHandlerInfo) {
        auto* info = static_cast<AFX_CMDHANDLERINFO*>(pHandlerInfo);
        info->pTarget = this;
        info->pEntry = e;
        return TRUE;
    }
    e->pfn(this, wParam, lParam);
    return TRUE;
}
