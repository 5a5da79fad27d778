// Thin wrappers of the common controls used by the pages.
#pragma once
#include <appfw/wnd.h>

// Trackbar wrapper; position, range and ticks are kept by the control, and every inline call goes
// straight to it.
class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() {}
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetPos() const { return (int)SendMessage(TBM_GETPOS, 0, 0); }
    // The TRUE asks the control to redraw the thumb at its new place.
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
    int GetRangeMin() const { return (int)SendMessage(TBM_GETRANGEMIN, 0, 0); }
    int GetRangeMax() const { return (int)SendMessage(TBM_GETRANGEMAX, 0, 0); }
    void GetRange(int& nMin, int& nMax) const {
        nMin = GetRangeMin();
        nMax = GetRangeMax();
    }
    // Both ends share one LPARAM as 16-bit halves, minimum low and maximum high. Wider values need
    // SetRangeMin and SetRangeMax, which pass a full integer each.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) {
        SendMessage(TBM_SETRANGE, bRedraw, MAKELPARAM(nMin, nMax));
    }
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) {
        SendMessage(TBM_SETRANGEMIN, bRedraw, nMin);
    }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) {
        SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
    }
    // Has an effect only on a slider created with TBS_AUTOTICKS.
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, (WPARAM)nFreq, 0); }
    BOOL SetTic(int nTic) { return (BOOL)SendMessage(TBM_SETTIC, 0, nTic); }
    void ClearTics(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARTICS, bRedraw, 0); }
    // The page size is the step for a channel click or Page Up and Page Down; the line size below
    // is the step for the arrow keys. Both return the previous value.
    int SetPageSize(int nSize) { return (int)SendMessage(TBM_SETPAGESIZE, 0, nSize); }
    int SetLineSize(int nSize) { return (int)SendMessage(TBM_SETLINESIZE, 0, nSize); }
};

// Progress bar wrapper; the calls that move the bar return the position it had before.
class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() {}
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The short parameters match the message, which carries each limit in 16 bits; use SetRange32
    // for larger totals such as byte counts.
    void SetRange(short nLower, short nUpper) {
        SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
    }
    void SetRange32(int nLower, int nUpper) {
        SendMessage(PBM_SETRANGE32, (WPARAM)nLower, (LPARAM)nUpper);
    }
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const { return (int)SendMessage(PBM_GETPOS, 0, 0); }
    int SetPos(int nPos) { return (int)SendMessage(PBM_SETPOS, (WPARAM)nPos, 0); }
    int OffsetPos(int nPos) { return (int)SendMessage(PBM_DELTAPOS, (WPARAM)nPos, 0); }
    int SetStep(int nStep) { return (int)SendMessage(PBM_SETSTEP, (WPARAM)nStep, 0); }
    // Advances by the SetStep amount. Passing the maximum starts the bar over instead of stopping
    // at the end, whereas OffsetPos stops at the limit.
    int StepIt() { return (int)SendMessage(PBM_STEPIT, 0, 0); }
    COLORREF SetBarColor(COLORREF clrBar) {
        return (COLORREF)SendMessage(PBM_SETBARCOLOR, 0, (LPARAM)clrBar);
    }
    COLORREF SetBkColor(COLORREF clrNew) {
        return (COLORREF)SendMessage(PBM_SETBKCOLOR, 0, (LPARAM)clrNew);
    }
};

// Date and time picker wrapper; values cross as SYSTEMTIME in both directions.
class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl() {}
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // GDT_VALID, or GDT_NONE for a cleared control with DTS_SHOWNONE.
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const {
        return (DWORD)SendMessage(DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest);
    }
    // Null clears a DTS_SHOWNONE control.
    BOOL SetTime(const SYSTEMTIME* pTimeNew = nullptr) {
        // wParam tells the control whether to read the structure, so the flag must follow the
        // pointer's nullness.
        return (BOOL)SendMessage(DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE,
                                 (LPARAM)pTimeNew);
    }
    // The explicit A message matches the narrow string; null restores the control's default
    // format.
    BOOL SetFormat(LPCSTR pstrFormat) {
        return (BOOL)SendMessage(DTM_SETFORMATA, 0, (LPARAM)pstrFormat);
    }
    BOOL SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange);
};

// Up-down control wrapper with 16-bit calls and 32-bit variants; choose the latter when values may
// leave the short range.
class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() {}
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The position is the reply's low word, and the cast to short restores its sign: -5 arrives as
    // 0xFFFB, which would otherwise read as 65531.
    int GetPos() const { return (int)(short)LOWORD(SendMessage(UDM_GETPOS, 0, 0)); }
    int SetPos(int nPos) {
        return (int)(short)LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0)));
    }
    int GetPos32(LPBOOL lpbError = nullptr) const {
        return (int)SendMessage(UDM_GETPOS32, 0, (LPARAM)lpbError);
    }
    int SetPos32(int nPos) { return (int)SendMessage(UDM_SETPOS32, 0, (LPARAM)nPos); }
    void SetRange(short nLower, short nUpper) {
        // The message wants the upper limit in the low word, hence the swapped order: SetRange(0,
        // 100) sends 100 low and 0 high. An upper limit below the lower one reverses the arrows.
        SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
    }
    void SetRange32(int nLower, int nUpper) {
        SendMessage(UDM_SETRANGE32, (WPARAM)nLower, (LPARAM)nUpper);
    }
    void GetRange32(int& nLower, int& nUpper) const {
        SendMessage(UDM_GETRANGE32, (WPARAM)&nLower, (LPARAM)&nUpper);
    }
    CWnd* SetBuddy(CWnd* pWndBuddy) {
        return FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)pWndBuddy->GetSafeHwnd(), 0));
    }
    CWnd* GetBuddy() const { return FromHandle((HWND)SendMessage(UDM_GETBUDDY, 0, 0)); }
    int SetBase(int nBase) { return (int)SendMessage(UDM_SETBASE, (WPARAM)nBase, 0); }
    // pAccel points to nAccel entries, which must be in ascending order of nSec.
    BOOL SetAccel(int nAccel, UDACCEL* pAccel) {
        return (BOOL)SendMessage(UDM_SETACCEL, (WPARAM)nAccel, (LPARAM)pAccel);
    }
};
