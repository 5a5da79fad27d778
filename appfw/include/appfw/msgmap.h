// Message maps. Each entry holds what it matches (message, notification code,
// control id range) and a thunk that casts the target to the class named in
// BEGIN_MESSAGE_MAP and calls its handler with the unpacked arguments.
//
// Adding an entry kind is a two-line job: a macro built on AFX_MSG_ENTRY whose
// body unpacks wParam/lParam, calls the member through pThis and returns the result.
//
// Handlers may be named bare (OnFoo) or qualified (&CMyDlg::OnFoo); the entry
// checks the handler's signature.
#pragma once
#include <windows.h>
#include <commctrl.h>

// Forward declarations are enough here because the tables and thunk types only hold pointers. The
// macros also name CWnd, CDC, CPoint and CScrollBar and downcast to the map's class, so a source
// file that expands them needs the full definitions first.
class CCmdTarget;
class CCmdUI;

#ifndef afx_msg
#define afx_msg
#endif

#ifndef CN_COMMAND
// Equal to BN_CLICKED, which is also 0. ON_COMMAND(id, ...) and ON_BN_CLICKED(id, ...) therefore
// build entries with the same key, and a button click and a menu command with one id cannot be
// told apart by the table.
#define CN_COMMAND 0
#endif
#ifndef CN_UPDATE_COMMAND_UI
// 0xFFFFFFFF lies outside the 16 bits that carry a WM_COMMAND notification code, so an update
// entry can share WM_COMMAND with real commands and still not match one.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#endif
// The framework's idle-time update request, sent by CWinApp::OnIdle to the main
// window and its descendants (wParam TRUE: disable items without a handler).
#ifndef WM_IDLEUPDATECMDUI
#define WM_IDLEUPDATECMDUI 0x0363
#endif
// The old combined colour message; entries of ON_WM_CTLCOLOR use it as their key.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// A plain function pointer, which a lambda without captures converts to. What the two parameters
// hold depends on the entry kind: the raw message values, a command id, a CCmdUI*, an AFX_NOTIFY*
// or an AFX_CTLCOLOR*. The caller must pack what that kind unpacks, since the casts are unchecked.
typedef LRESULT (*AFX_MSG_THUNK)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);

// Filled by position in AFX_MSG_ENTRY, ON_REGISTERED_MESSAGE and END_MESSAGE_MAP, so a change to
// the field order or a new field has to be carried into all three.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;      // window message; WM_COMMAND or WM_NOTIFY for command entries
    // Zero for plain window messages. WM_NOTIFY codes are negative numbers cut to 16 bits:
    // NM_CLICK (-2) is stored as 0x0000FFFE, while NMHDR::code holds 0xFFFFFFFE, so a comparison
    // must narrow the latter first.
    UINT nCode;         // notification code (WORD for WM_NOTIFY), CN_UPDATE_COMMAND_UI, ...
    UINT nID;           // first control/command id
    UINT nLastID;       // last id of the range (equal to nID for single ids)
    AFX_MSG_THUNK pfn;  // null ends the table
    // The address is kept rather than the value because RegisterWindowMessage yields the id only
    // at run time, possibly after the table was built.
    const UINT* pnRegisteredMessage;  // for ON_REGISTERED_MESSAGE: the variable holding the id
};

// One link of the chain that runs from a class to its bases.
struct AFX_MSGMAP {
    // END_MESSAGE_MAP always stores the base's function here, so the class at the root needs a map
    // written without that macro.
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null at the root
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// What the thunks get for WM_NOTIFY (wParam) and for the folded WM_CTLCOLOR* messages.
struct AFX_NOTIFY {
    // The handler writes its reply here. The thunk's own return value is TRUE and only says that
    // the notification was handled.
    LRESULT* pResult;
    NMHDR* pNMHDR;
};
// Gathers what the separate colour messages spread over message number, wParam and lParam, so that
// one entry and one handler can serve them all.
struct AFX_CTLCOLOR {
    HWND hWnd;
    HDC hDC;
    // These codes run in the same order as the messages: WM_CTLCOLORSTATIC - WM_CTLCOLORMSGBOX is
    // 6, which is CTLCOLOR_STATIC.
    UINT nCtlType;  // CTLCOLOR_MSGBOX ... CTLCOLOR_STATIC
};
// The two belong together: pEntry's thunk casts its target to the class whose map holds the entry,
// so it may be called only with an object of that class.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// The static function names the map of exactly this class, which a derived map links to; the
// virtual one finds the map of the object's actual class. Members declared after this macro are
// protected until the next access specifier.
#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const;

// The table sits inside a member function, so its thunks may call protected and private handlers.
// baseClass should be the direct base: naming a more distant one leaves the maps in between out of
// the chain.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
        typedef theClass ThisClass;                                                   \
        typedef baseClass TheBaseClass;                                               \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// The closing row has a null pfn, which ends a search and also keeps the array valid when a map
// has no entries. The table and map are static, so the returned pointer stays valid.
#define END_MESSAGE_MAP()                                                                         \
    { 0, 0, 0, 0, nullptr, nullptr }                                                              \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }

// One entry; the body sees pThis (ThisClass*), wParam and lParam and returns an LRESULT.
#define AFX_MSG_ENTRY(msg, code, id, lastId, ...)                        \
    {(UINT)(msg),                                                        \
     (UINT)(code),                                                       \
     (UINT)(id),                                                         \
     (UINT)(lastId),                                                     \
     [](CCmdTarget* pTarget_, WPARAM wParam, LPARAM lParam) -> LRESULT { \
         ThisClass* pThis = static_cast<ThisClass*>(pTarget_);           \
         (void)pThis;                                                    \
         (void)wParam;                                                   \
         (void)lParam;                                                   \
         __VA_ARGS__                                                     \
     },                                                                  \
     nullptr},

// A handler as a member pointer of ThisClass with the given signature.
template <class C, class Sig>
struct AfxMemberOf;
// Splits a function type into result and arguments to build the member pointer: for class CMyDlg,
// void(UINT) gives void (CMyDlg::*)(UINT). The primary template has no body, so anything but a
// function type fails to compile.
template <class C, class R, class... A>
struct AfxMemberOf<C, R(A...)> {
    typedef R (C::*type)(A...);
};
// The static_cast picks the right overload, accepts a handler inherited from a base and refuses
// one with another signature at compile time. Commas within sig are shielded by its own
// parentheses, so it stays one macro argument.
#define AFX_PMF(sig, memberFxn) (static_cast<AfxMemberOf<ThisClass, sig>::type>(memberFxn))
// The outer parentheses are required because a call binds tighter than ->*; the arguments follow
// the macro.
#define AFX_CALL(sig, memberFxn) (pThis->*AFX_PMF(sig, memberFxn))

// ---- window messages ----
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, 0, 0, 0, pThis->OnPaint(); return 0;)
// The handler's result goes back to the system: nonzero means the background has been erased.
#define ON_WM_ERASEBKGND() \
    AFX_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, return pThis->OnEraseBkgnd(CDC::FromHandle((HDC)wParam));)
// Serves WM_CTLCOLORMSGBOX ... WM_CTLCOLORSTATIC; nCtlColor is the CTLCOLOR_* code.
#define ON_WM_CTLCOLOR()                                                                     \
    AFX_MSG_ENTRY(WM_CTLCOLOR, 0, 0, 0, const AFX_CTLCOLOR* c = (const AFX_CTLCOLOR*)wParam; \
                  return (LRESULT)pThis->OnCtlColor(CDC::FromHandle(c->hDC),                 \
                                                    CWnd::FromHandle(c->hWnd), c->nCtlType);)
#define ON_WM_SIZE()                                                                         \
    AFX_MSG_ENTRY(WM_SIZE, 0, 0, 0,                                                          \
                  pThis->OnSize((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam)); \
                  return 0;)
// The casts to short keep the sign, which matters for windows left of or above the primary
// monitor: a low word of 0xFFF6 becomes -10 instead of 65526.
#define ON_WM_MOVE()                                                                             \
    AFX_MSG_ENTRY(WM_MOVE, 0, 0, 0, pThis->OnMove((short)LOWORD(lParam), (short)HIWORD(lParam)); \
                  return 0;)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, 0, 0, 0, pThis->OnTimer((UINT_PTR)wParam); return 0;)
// The result is passed on because -1 from OnCreate makes the window creation fail.
#define ON_WM_CREATE() \
    AFX_MSG_ENTRY(WM_CREATE, 0, 0, 0, return (LRESULT)pThis->OnCreate((LPCREATESTRUCT)lParam);)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, 0, 0, 0, pThis->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, 0, 0, 0, pThis->OnNcDestroy(); return 0;)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, 0, 0, 0, pThis->OnClose(); return 0;)
// FALSE from the handler objects to the end of the session, so the result must reach the system.
#define ON_WM_QUERYENDSESSION() \
    AFX_MSG_ENTRY(WM_QUERYENDSESSION, 0, 0, 0, return (LRESULT)pThis->OnQueryEndSession();)
// The low word is the hit-test code and the high word the mouse message that caused the request. A
// TRUE result stops further cursor processing.
#define ON_WM_SETCURSOR()                                                                   \
    AFX_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                    \
                  return pThis->OnSetCursor(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), \
                                            HIWORD(lParam));)
// The point is in screen coordinates here, unlike the client coordinates of the mouse entries
// below.
#define ON_WM_NCHITTEST() \
    AFX_MSG_ENTRY(WM_NCHITTEST, 0, 0, 0, return (LRESULT)pThis->OnNcHitTest(CPoint(lParam));)
// fn is pasted after pThis->, so the handler's name is fixed by the macro. wParam carries the MK_
// key and button flags.
#define AFX_MOUSE_ENTRY(msg, fn) \
    AFX_MSG_ENTRY(msg, 0, 0, 0, pThis->fn((UINT)wParam, CPoint(lParam)); return 0;)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
// The system posts this only after a TrackMouseEvent request, and each request is used up by one
// message.
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, 0, 0, 0, pThis->OnMouseLeave(); return 0;)
// lParam is the window gaining the capture, not the one losing it.
#define ON_WM_CAPTURECHANGED()                                             \
    AFX_MSG_ENTRY(WM_CAPTURECHANGED, 0, 0, 0,                              \
                  pThis->OnCaptureChanged(CWnd::FromHandle((HWND)lParam)); \
                  return 0;)
// The low word is the repeat count and the high word the flags. Bit 30 of lParam, set when the key
// was already down, reaches the handler as 0x4000.
#define ON_WM_KEYDOWN()                                                           \
    AFX_MSG_ENTRY(WM_KEYDOWN, 0, 0, 0,                                            \
                  pThis->OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); \
                  return 0;)
#define ON_WM_KEYUP()                                                                              \
    AFX_MSG_ENTRY(WM_KEYUP, 0, 0, 0, pThis->OnKeyUp((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); \
                  return 0;)
#define ON_WM_CHAR()                                                                             \
    AFX_MSG_ENTRY(WM_CHAR, 0, 0, 0, pThis->OnChar((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); \
                  return 0;)
// The position in the high word has 16 bits and is meaningful only for SB_THUMBPOSITION and
// SB_THUMBTRACK. lParam is zero when the window's own scroll bar sent the message.
#define ON_WM_HSCROLL()                                                          \
    AFX_MSG_ENTRY(WM_HSCROLL, 0, 0, 0,                                           \
                  pThis->OnHScroll(LOWORD(wParam), HIWORD(wParam),               \
                                   (CScrollBar*)CWnd::FromHandle((HWND)lParam)); \
                  return 0;)
#define ON_WM_VSCROLL()                                                          \
    AFX_MSG_ENTRY(WM_VSCROLL, 0, 0, 0,                                           \
                  pThis->OnVScroll(LOWORD(wParam), HIWORD(wParam),               \
                                   (CScrollBar*)CWnd::FromHandle((HWND)lParam)); \
                  return 0;)
#define ON_WM_SHOWWINDOW()                                                                 \
    AFX_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0, pThis->OnShowWindow((BOOL)wParam, (UINT)lParam); \
                  return 0;)
// The system uses the low four bits of wParam itself and they are passed on unmasked, so a handler
// compares nID & 0xFFF0: 0xF012 then gives SC_MOVE (0xF010).
#define ON_WM_SYSCOMMAND() \
    AFX_MSG_ENTRY(WM_SYSCOMMAND, 0, 0, 0, pThis->OnSysCommand((UINT)wParam, lParam); return 0;)
// The handler answers by changing the structure in place. The message can arrive before WM_CREATE,
// so it must not count on anything OnCreate sets up.
#define ON_WM_GETMINMAXINFO() \
    AFX_MSG_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, pThis->OnGetMinMaxInfo((MINMAXINFO*)lParam); return 0;)
#define ON_WM_DRAWITEM()                                                                          \
    AFX_MSG_ENTRY(WM_DRAWITEM, 0, 0, 0, pThis->OnDrawItem((int)wParam, (LPDRAWITEMSTRUCT)lParam); \
                  return TRUE;)
// The handler answers by filling in the structure. For fixed-height owner-drawn controls in a
// dialog this comes before WM_INITDIALOG.
#define ON_WM_MEASUREITEM()                                                       \
    AFX_MSG_ENTRY(WM_MEASUREITEM, 0, 0, 0,                                        \
                  pThis->OnMeasureItem((int)wParam, (LPMEASUREITEMSTRUCT)lParam); \
                  return TRUE;)
// wParam is the other window in the exchange: the one that lost the focus here, the one that
// receives it in ON_WM_KILLFOCUS.
#define ON_WM_SETFOCUS()                                                                   \
    AFX_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, pThis->OnSetFocus(CWnd::FromHandle((HWND)wParam)); \
                  return 0;)
#define ON_WM_KILLFOCUS()                                                                    \
    AFX_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, pThis->OnKillFocus(CWnd::FromHandle((HWND)wParam)); \
                  return 0;)
#define ON_WM_HELPINFO() \
    AFX_MSG_ENTRY(WM_HELP, 0, 0, 0, return pThis->OnHelpInfo((HELPINFO*)lParam);)
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, 0, 0, 0, pThis->OnEnable((BOOL)wParam); return 0;)
#define ON_WM_ACTIVATE()                                                                         \
    AFX_MSG_ENTRY(                                                                               \
        WM_ACTIVATE, 0, 0, 0,                                                                    \
        pThis->OnActivate(LOWORD(wParam), CWnd::FromHandle((HWND)lParam), (BOOL)HIWORD(wParam)); \
        return 0;)
// The point is in screen coordinates, and lParam is -1 when the menu was asked for from the
// keyboard, so the handler then has to choose a position itself.
#define ON_WM_CONTEXTMENU()                                                             \
    AFX_MSG_ENTRY(WM_CONTEXTMENU, 0, 0, 0,                                              \
                  pThis->OnContextMenu(CWnd::FromHandle((HWND)wParam), CPoint(lParam)); \
                  return 0;)

// ---- any message ----
#define ON_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY(message, 0, 0, 0,    \
                  return AFX_CALL(LRESULT(WPARAM, LPARAM), memberFxn)(wParam, lParam);)
// Written out because AFX_MSG_ENTRY always sets the last field to null. 0xC000, where the range of
// registered messages starts, only marks the entry; the id to match is read through the pointer,
// so the variable must live as long as the static table.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                    \
    {0xC000,                                                                  \
     0,                                                                       \
     0,                                                                       \
     0,                                                                       \
     [](CCmdTarget* pTarget_, WPARAM wParam, LPARAM lParam) -> LRESULT {      \
         ThisClass* pThis = static_cast<ThisClass*>(pTarget_);                \
         return AFX_CALL(LRESULT(WPARAM, LPARAM), memberFxn)(wParam, lParam); \
     },                                                                       \
     &(nMessageVariable)},

// ---- commands (WM_COMMAND); the thunk gets the id as wParam ----
#define ON_COMMAND(id, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AFX_CALL(void(), memberFxn)(); return TRUE;)
// The handler is told which id fired: with a range of 200 to 204, command 202 calls it with 202.
// Both ends belong to the range.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                  \
    AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast,            \
                  AFX_CALL(void(UINT), memberFxn)((UINT)wParam); \
                  return TRUE;)
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, wNotifyCode, id, id, AFX_CALL(void(), memberFxn)(); return TRUE;)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)     \
    AFX_MSG_ENTRY(WM_COMMAND, wNotifyCode, id, idLast,           \
                  AFX_CALL(void(UINT), memberFxn)((UINT)wParam); \
                  return TRUE;)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// Most button styles send this code only with BS_NOTIFY.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
// Also sent when a program sets the text of a single-line edit control, so a handler that rewrites
// its own control is entered again.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
// Sent before the control redraws the altered text, whereas EN_CHANGE follows the redraw.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
// Sent for the user's choices, not for CB_SETCURSEL, so code that selects an item must do the
// follow-up work itself.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
// The list box needs LBS_NOTIFY to send this and LBN_DBLCLK.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
// A static control sends this only with SS_NOTIFY.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// Update entries (routed by the frame during idle time); lParam carries the CCmdUI*.
#ifndef ON_UPDATE_COMMAND_UI
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                            \
    AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id,            \
                  AFX_CALL(void(CCmdUI*), memberFxn)((CCmdUI*)lParam); \
                  return TRUE;)
#endif
#ifndef ON_UPDATE_COMMAND_UI_RANGE
// Unlike the other range entries, the handler gets no id argument and has to learn from the CCmdUI
// which item is being updated.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)              \
    AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast,        \
                  AFX_CALL(void(CCmdUI*), memberFxn)((CCmdUI*)lParam); \
                  return TRUE;)
#endif

// ---- notifications (WM_NOTIFY); the thunk gets an AFX_NOTIFY* as wParam ----
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                    \
    AFX_MSG_ENTRY(                                                                               \
        WM_NOTIFY, (WORD)(wNotifyCode), id, id, const AFX_NOTIFY* n = (const AFX_NOTIFY*)wParam; \
        AFX_CALL(void(NMHDR*, LRESULT*), memberFxn)(n->pNMHDR, n->pResult); return TRUE;)
// wParam is taken by the AFX_NOTIFY pointer, so the id comes from the notification header instead.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                  \
    AFX_MSG_ENTRY(WM_NOTIFY, (WORD)(wNotifyCode), id, idLast,                                \
                  const AFX_NOTIFY* n = (const AFX_NOTIFY*)wParam;                           \
                  AFX_CALL(void(UINT, NMHDR*, LRESULT*), memberFxn)((UINT)n->pNMHDR->idFrom, \
                                                                    n->pNMHDR, n->pResult);  \
                  return TRUE;)
