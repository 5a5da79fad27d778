// The recovery settings page: the tray program's settings and its start with Windows.
#include <windows.h>
#include <commctrl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <appfw/handles.h>
#include <framework/BrisvaneNames.h>
#include <framework/ComboIndex.h>
#include <framework/PageScale.h>

#include "Pages.h"
#include "TrayProgram.h"
#include "resource.h"

namespace {

constexpr int kHostSettingsBitmap = 210;

enum class SettingControl { Check, List, Trackbar, Number };

// One 4-byte setting: its value under the page key, the control showing it and the
// default for a missing value. The tray program reads the same names.
struct Setting {
    const char* name;
    int controlId;
    SettingControl control;
    DWORD defaultValue;
};

// In the order the controls are set and the values written.
constexpr Setting kSettings[] = {
    {"HotkeyEnabled", IDC_RECOVERY_HOTKEY_ENABLED, SettingControl::Check, 0},
    {"AppPriority", IDC_RECOVERY_PRIORITY, SettingControl::List, 0},
    {"ShowInTray", IDC_RECOVERY_SHOW_IN_TRAY, SettingControl::List, 0},
    {"ClearClipboard", IDC_RECOVERY_CLEAR_CLIPBOARD, SettingControl::Check, 0},
    {"AmountToRecover", IDC_RECOVERY_AMOUNT, SettingControl::Trackbar, 100},
    {"Auto_Enable", IDC_RECOVERY_AUTO_ENABLE, SettingControl::Check, 0},
    {"Auto_Interval", IDC_RECOVERY_AUTO_INTERVAL, SettingControl::Number, 3},
    {"Auto_MaxRAM", IDC_RECOVERY_AUTO_MAXRAM, SettingControl::Number, 64},
    {"Auto_MaxCPUEnabled", IDC_RECOVERY_AUTO_MAXCPU_ENABLED, SettingControl::Check, 1},
    {"Auto_MaxCPU", IDC_RECOVERY_AUTO_MAXCPU, SettingControl::Number, 5},
    {"Auto_AmountToRecover", IDC_RECOVERY_AUTO_AMOUNT, SettingControl::Trackbar, 25},
};
constexpr size_t kSettingCount = sizeof(kSettings) / sizeof(kSettings[0]);
constexpr char kHotkeyValue[] = "Hotkey";

// A signed 32-bit number typed into an edit: blanks around an optional sign and digits.
// 0 for an empty text, no number or one that does not fit.
int32_t EditNumber(HWND dialog, int id) {
    char text[64] = "";
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return 0;
    errno = 0;
    char* end = nullptr;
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

    char m_chHotkey = 0;
    DWORD m_loaded[kSettingCount] = {};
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
    BYTE hotkey[2] = {0, 0};
    DWORD values[kSettingCount];
    for (size_t i = 0; i < kSettingCount; ++i) values[i] = kSettings[i].defaultValue;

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
        key.QueryOver(kHotkeyValue, &hotkey);
        for (size_t i = 0; i < kSettingCount; ++i) key.QueryDword(kSettings[i].name, &values[i]);
        key.Close();
    }

    CheckDlgButton(IDC_RECOVERY_START_WITH_WINDOWS, startWithWindows ? BST_CHECKED : BST_UNCHECKED);
    // The letter is the first byte; the second need not end it.
    const char letter[2] = {static_cast<char>(hotkey[0]), '\0'};
    SetDlgItemText(IDC_RECOVERY_HOTKEY, letter);
    for (size_t i = 0; i < kSettingCount; ++i) ShowSetting(kSettings[i], values[i]);
    std::memcpy(m_loaded, values, sizeof(m_loaded));
    m_chHotkey = static_cast<char>(hotkey[0]);
    ClearChanged(IDC_RECOVERY_APPLY);
}

void CRecoverySettingsDialog::ApplyChanges() {
    char hotkey[2] = {0, 0};
    GetDlgItemText(IDC_RECOVERY_HOTKEY, hotkey, sizeof(hotkey));
    const bool startWithWindows =
        IsDlgButtonChecked(IDC_RECOVERY_START_WITH_WINDOWS) == BST_CHECKED;
    DWORD values[kSettingCount];
    for (size_t i = 0; i < kSettingCount; ++i) values[i] = ReadControl(kSettings[i], m_loaded[i]);

    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, m_szRegKey, KEY_WRITE) == ERROR_SUCCESS) {
        key.SetValue(kHotkeyValue, REG_BINARY, hotkey, sizeof(hotkey));
        for (size_t i = 0; i < kSettingCount; ++i)
            key.SetValue(kSettings[i].name, REG_BINARY, &values[i], sizeof(values[i]));
        key.Close();
    }

    CRegKey run;
    if (run.Open(HKEY_CURRENT_USER, kRunKey, KEY_SET_VALUE) == ERROR_SUCCESS) {
        const std::string program = TrayProgramPath();
        if (!startWithWindows) {
            run.DeleteValue(kRunValueName);
        } else if (!program.empty()) {
            const std::string command = "\"" + program + "\"";
            run.SetValue(kRunValueName, REG_SZ, command.c_str(),
                         static_cast<DWORD>(command.size() + 1));
        }
        run.Close();
    }
    ClearChanged(IDC_RECOVERY_APPLY);
    // Written first, so a running tray program reads the new values.
    PostToTrayProgram(MN_RELOAD_SETTINGS);
}

void CRecoverySettingsDialog::OnHotkeyChange() {
    char text[16] = "";
    GetDlgItemText(IDC_RECOVERY_HOTKEY, text, sizeof(text));
    const size_t length = std::strlen(text);
    if (length > 1) {
        // A letter typed in front of or behind the present one replaces it.
        char c = text[0];
        if (c == m_chHotkey) c = text[length - 1];
        const char one[2] = {c, '\0'};
        m_chHotkey = c;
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

CRecoverySettingsDialog s_page;

}  // namespace

CTaskDialogTmpl* RecoverySettingsPage() { return &s_page; }
