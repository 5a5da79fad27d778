// The recovery settings page: the tray program's settings and its start with Windows.
#include <windows.h>
#include <commctrl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <appfw/handles.h>
#include <common/BrisvaneNames.h>
#include <common/RecoverySettings.h>
#include <framework/ComboIndex.h>
#include <framework/PageScale.h>
#include <framework/RegBindingTable.h>

#include "Pages.h"
#include "TrayProgram.h"
#include "resource.h"

namespace {

constexpr int kHostSettingsBitmap = 210;

// Decides which messages ShowSetting and ReadControl exchange with a control. A new kind needs a
// case in both, or its value is neither shown nor read.
enum class SettingControl { Check, List, Trackbar, Number };

// One 4-byte setting (its name, format and default are the shared table's) and the
// control showing it.
struct Setting {
    DWORD RecoverySettings::*value;
    int controlId;
    SettingControl control;
};

// In the order the controls are set. The hot-key letter has an edit of its own.
constexpr Setting kSettings[] = {
    {&RecoverySettings::HotkeyEnabled, IDC_RECOVERY_HOTKEY_ENABLED, SettingControl::Check},
    {&RecoverySettings::AppPriority, IDC_RECOVERY_PRIORITY, SettingControl::List},
    {&RecoverySettings::ShowInTray, IDC_RECOVERY_SHOW_IN_TRAY, SettingControl::List},
    {&RecoverySettings::ClearClipboard, IDC_RECOVERY_CLEAR_CLIPBOARD, SettingControl::Check},
    {&RecoverySettings::AmountToRecover, IDC_RECOVERY_AMOUNT, SettingControl::Trackbar},
    {&RecoverySettings::Auto_Enable, IDC_RECOVERY_AUTO_ENABLE, SettingControl::Check},
    {&RecoverySettings::Auto_Interval, IDC_RECOVERY_AUTO_INTERVAL, SettingControl::Number},
    {&RecoverySettings::Auto_MaxRAM, IDC_RECOVERY_AUTO_MAXRAM, SettingControl::Number},
    {&RecoverySettings::Auto_MaxCPUEnabled, IDC_RECOVERY_AUTO_MAXCPU_ENABLED,
     SettingControl::Check},
    {&RecoverySettings::Auto_MaxCPU, IDC_RECOVERY_AUTO_MAXCPU, SettingControl::Number},
    {&RecoverySettings::Auto_AmountToRecover, IDC_RECOVERY_AUTO_AMOUNT, SettingControl::Trackbar},
};
static_assert(sizeof(kSettings) / sizeof(kSettings[0]) + 1 == kRecoverySettingCount,
              "a control for every value but the hot-key letter");

// A signed 32-bit number typed into an edit: blanks around an optional sign and digits.
// 0 for an empty text, no number or one that does not fit.
int32_t EditNumber(HWND dialog, int id) {
    char text[64] = "";
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return 0;
    // strtoll sets errno on overflow but does not clear it on success, so a leftover ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    // Read in 64 bits so the 32-bit limits can be tested afterwards. " -12 " gives -12, while
    // "3000000000" is out of range and "12a" has text left over, so both give 0.
    const long long value = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return 0;
    while (*end == ' ' || *end == '\t') ++end;
    return *end ? 0 : static_cast<int32_t>(value);
}

class CRecoverySettingsDialog : public CTaskDialogTmpl {
    DECLARE_DYNAMIC(CRecoverySettingsDialog)

public:
    CRecoverySettingsDialog() : CTaskDialogTmpl(RECOVERY_DIALOG, nullptr) {
        SetTaskId(kRecoveryTaskId);
        SetTipRange(RECOVERY_FIRST_TIP, 5);
    }

    void GetTaskInfo(TASKINFO* info) override {
        FillTaskInfo(info, RECOVERY_TASK_BITMAP, RECOVERY_CAPTION);
    }
    void ApplyChanges() override;
    void UndoChanges() override;
    void ShowHelp(HELPINFO*) override { ShowHelpTopic("MemoryOptimization", "recoverysettings"); }

protected:
    BOOL OnInitDialog() override {
        CTaskDialogTmpl::OnInitDialog();
        UndoChanges();
        return TRUE;
    }

    afx_msg void OnPaint();
    afx_msg void OnReset() { UndoChanges(); }
    afx_msg void OnApply() { ApplyChanges(); }
    afx_msg void OnSettingChanged() { SetChanged(IDC_RECOVERY_APPLY); }
    afx_msg void OnHotkeyChange();
    afx_msg void OnSliderReleased(NMHDR*, LRESULT* result) {
        SetChanged(IDC_RECOVERY_APPLY);
        *result = 0;
    }
    // Keys move a trackbar without the mouse capture; the end of a move changes nothing.
    afx_msg void OnHScroll(UINT code, UINT, CScrollBar*) {
        if (code != TB_ENDTRACK) SetChanged(IDC_RECOVERY_APPLY);
    }
    DECLARE_MESSAGE_MAP()

private:
    void ShowSetting(const Setting& setting, DWORD value);
    // stored: what the last Undo read, kept by a list that shows no entry for it.
    DWORD ReadControl(const Setting& setting, DWORD stored) const;
    // The Run value as the box says; false when it could not be written or removed.
    bool WriteStartWithWindows(bool on);

    char m_chHotkey = 0;
    RecoverySettings m_loaded;
};

IMPLEMENT_DYNAMIC(CRecoverySettingsDialog, CTaskDialogTmpl)

BEGIN_MESSAGE_MAP(CRecoverySettingsDialog, CTaskDialogTmpl)
    ON_WM_PAINT()
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_RECOVERY_RESET, OnReset)
    ON_BN_CLICKED(IDC_RECOVERY_APPLY, OnApply)
    ON_BN_CLICKED(IDC_RECOVERY_START_WITH_WINDOWS, OnSettingChanged)
    ON_BN_CLICKED(IDC_RECOVERY_HOTKEY_ENABLED, OnSettingChanged)
    ON_BN_CLICKED(IDC_RECOVERY_CLEAR_CLIPBOARD, OnSettingChanged)
    ON_BN_CLICKED(IDC_RECOVERY_AUTO_ENABLE, OnSettingChanged)
    ON_BN_CLICKED(IDC_RECOVERY_AUTO_MAXCPU_ENABLED, OnSettingChanged)
    ON_CBN_SELCHANGE(IDC_RECOVERY_PRIORITY, OnSettingChanged)
    ON_CBN_SELCHANGE(IDC_RECOVERY_SHOW_IN_TRAY, OnSettingChanged)
    ON_EN_CHANGE(IDC_RECOVERY_AUTO_INTERVAL, OnSettingChanged)
    ON_EN_CHANGE(IDC_RECOVERY_AUTO_MAXRAM, OnSettingChanged)
    ON_EN_CHANGE(IDC_RECOVERY_AUTO_MAXCPU, OnSettingChanged)
    ON_EN_CHANGE(IDC_RECOVERY_HOTKEY, OnHotkeyChange)
    ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_RECOVERY_AMOUNT, OnSliderReleased)
    ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_RECOVERY_AUTO_AMOUNT, OnSliderReleased)
END_MESSAGE_MAP()

void CRecoverySettingsDialog::ShowSetting(const Setting& setting, DWORD value) {
    const int signedValue = static_cast<int>(value);
    switch (setting.control) {
    case SettingControl::Check:
        // The tray program takes only 1 as on, so only 1 shows checked.
        CheckDlgButton(setting.controlId, value == 1 ? BST_CHECKED : BST_UNCHECKED);
        break;
    case SettingControl::List:
        // An index the list does not have leaves it without a selection.
        SelectComboIndex(::GetDlgItem(m_hWnd, setting.controlId), value);
        break;
    case SettingControl::Trackbar:
        SendDlgItemMessage(setting.controlId, TBM_SETPOS, TRUE, signedValue);
        break;
    case SettingControl::Number:
        SetDlgItemInt(setting.controlId, value, TRUE);
        break;
    }
}

DWORD CRecoverySettingsDialog::ReadControl(const Setting& setting, DWORD stored) const {
    switch (setting.control) {
    case SettingControl::Check:
        return IsDlgButtonChecked(setting.controlId);
    case SettingControl::List: {
        const LRESULT selected = SendDlgItemMessage(setting.controlId, CB_GETCURSEL);
        return selected == CB_ERR ? stored : static_cast<DWORD>(selected);
    }
    case SettingControl::Trackbar:
        return static_cast<DWORD>(
            static_cast<int>(SendDlgItemMessage(setting.controlId, TBM_GETPOS)));
    case SettingControl::Number:
        return static_cast<DWORD>(EditNumber(m_hWnd, setting.controlId));
    }
    return 0;
}

void CRecoverySettingsDialog::UndoChanges() {
    RecoverySettings settings;

    // The box says whether the value exists; what it holds is someone else's business.
    bool startWithWindows = false;
    CRegKey run;
    if (run.Open(HKEY_CURRENT_USER, kRunKey, KEY_QUERY_VALUE) == ERROR_SUCCESS) {
        DWORD size = 0;
        startWithWindows = run.QueryValue(kRunValueName, nullptr, nullptr, &size) == ERROR_SUCCESS;
        run.Close();
    }
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, m_szRegKey, KEY_QUERY_VALUE) == ERROR_SUCCESS) {
        ReadRecoverySettings(key, &settings);
        key.Close();
    }

    CheckDlgButton(IDC_RECOVERY_START_WITH_WINDOWS, startWithWindows ? BST_CHECKED : BST_UNCHECKED);
    // The letter is the first byte; the second need not end it.
    const char letter[2] = {static_cast<char>(settings.Hotkey[0]), '\0'};
    SetDlgItemText(IDC_RECOVERY_HOTKEY, letter);
    for (const Setting& setting : kSettings) ShowSetting(setting, settings.*setting.value);
    m_loaded = settings;
    m_chHotkey = letter[0];
    ClearChanged(IDC_RECOVERY_APPLY);
}

void CRecoverySettingsDialog::ApplyChanges() {
    char hotkey[2] = {0, 0};
    GetDlgItemText(IDC_RECOVERY_HOTKEY, hotkey, sizeof(hotkey));
    const bool startWithWindows =
        IsDlgButtonChecked(IDC_RECOVERY_START_WITH_WINDOWS) == BST_CHECKED;
    RecoverySettings settings;
    std::memcpy(settings.Hotkey, hotkey, sizeof(settings.Hotkey));
    for (const Setting& setting : kSettings)
        settings.*setting.value = ReadControl(setting, m_loaded.*setting.value);

    CRegKey key;
    const char* failed = key.Create(HKEY_CURRENT_USER, m_szRegKey, KEY_WRITE) == ERROR_SUCCESS
                             ? WriteRecoverySettings(key, settings)
                             : kRecoverySettingValues[0].name;
    key.Close();
    if (failed) {
        // The page keeps its changes, and the tray program keeps what it has.
        ShowValueNotWritten(m_hWnd, HKEY_CURRENT_USER, m_szRegKey, failed);
        return;
    }
    if (!WriteStartWithWindows(startWithWindows)) {
        ShowValueNotWritten(m_hWnd, HKEY_CURRENT_USER, kRunKey, kRunValueName);
        return;
    }
    ClearChanged(IDC_RECOVERY_APPLY);
    // Written first, so a running tray program reads the new values.
    PostToTrayProgram(MN_RELOAD_SETTINGS);
}

// Without a Run key nothing is made: there is no start with Windows to change.
bool CRecoverySettingsDialog::WriteStartWithWindows(bool on) {
    CRegKey run;
    const LONG opened = run.Open(HKEY_CURRENT_USER, kRunKey, KEY_SET_VALUE);
    if (opened != ERROR_SUCCESS) return opened == ERROR_FILE_NOT_FOUND;
    const std::string program = TrayProgramPath();
    if (!on) {
        const LONG rc = run.DeleteValue(kRunValueName);
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }
    if (program.empty()) return true;
    const std::string command = "\"" + program + "\"";
    return run.SetValue(kRunValueName, REG_SZ, command.c_str(),
                        static_cast<DWORD>(command.size() + 1)) == ERROR_SUCCESS;
}

void CRecoverySettingsDialog::OnHotkeyChange() {
    char text[16] = "";
    GetDlgItemText(IDC_RECOVERY_HOTKEY, text, sizeof(text));
    const size_t length = std::strlen(text);
    if (length > 1) {
        // A letter typed in front of or behind the present one replaces it.
        char c = text[0];
        // With R remembered, "KR" gives K from the front; "RK" starts with R, so the last
        // character, again K, is taken.
        if (c == m_chHotkey) c = text[length - 1];
        const char one[2] = {c, '\0'};
        m_chHotkey = c;
        // This raises EN_CHANGE and enters the method again, but with a single character, so the
        // nested call only marks the page and the recursion ends there.
        SetDlgItemText(IDC_RECOVERY_HOTKEY, one);
    }
    SetChanged(IDC_RECOVERY_APPLY);
}

void CRecoverySettingsDialog::OnPaint() {
    CPaintDC dc(this);
    const PageScale scale(m_hWnd);
    DrawPageBitmap(dc.GetSafeHdc(), kHostSettingsBitmap, 10, 35, 16, 16, m_hHostResources, scale);
    DrawPageBitmap(dc.GetSafeHdc(), kHostSettingsBitmap, 248, 35, 16, 16, m_hHostResources, scale);
}

// One static object serves as the page for the module's whole life; RecoverySettingsPage gives out
// its address without passing on ownership.
CRecoverySettingsDialog s_page;

}  // namespace

CTaskDialogTmpl* RecoverySettingsPage() { return &s_page; }
