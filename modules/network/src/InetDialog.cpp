#include "InetDialog.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include <framework/DlgNumber.h>
#include <framework/PageScale.h>
#include <framework/RegistryHelpers.h>

#include "Pages.h"
#include "resource.h"

namespace {

const char kTcpip[] = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";
const char kInterfaces[] = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces";
const char kMstcp[] = "SYSTEM\\CurrentControlSet\\Services\\VxD\\MSTCP";
const char kNetTrans[] = "SYSTEM\\CurrentControlSet\\Services\\Class\\NetTrans";
const char kInetSettings[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

const DWORD kOne = 1;
const DWORD kZero = 0;
const DWORD kDefaultTtl = 128;
const DWORD kDefaultConnections10 = 4;
const DWORD kDefaultConnections11 = 2;
const DWORD kDefaultKeepAlive = 7200000;

const DWORD kDefaultMtu = 576;
const DWORD kDefaultMss = 536;
const DWORD kDefaultRwin = 4;
const DWORD kIpTcpHeaders = 40;
// What IP allows (message IDS_INET_MTU_RANGE names it); below it the segment size,
// and with it the window, would wrap.
const DWORD kMinMtu = 68;
const DWORD kMaxMtu = 65535;

// Rows 0-7 are the NT family's, rows 8-15 those of Windows 98/Me, each in the order
// Apply and Undo take them.
const size_t kBindingsPerPlatform = 8;
const RegBinding kBindings[] = {
    RegBinding::Edit(IDC_INET_TTL, IDC_INET_TTL_ON, HKEY_LOCAL_MACHINE, kTcpip, "DefaultTTL",
                     REG_DWORD, &kDefaultTtl, 4),
    RegBinding::Edit(IDC_INET_HTTP10, IDC_INET_HTTP10_ON, HKEY_CURRENT_USER, kInetSettings,
                     "MaxConnectionsPer1_0Server", REG_DWORD, &kDefaultConnections10, 4),
    RegBinding::Edit(IDC_INET_HTTP11, IDC_INET_HTTP11_ON, HKEY_CURRENT_USER, kInetSettings,
                     "MaxConnectionsPerServer", REG_DWORD, &kDefaultConnections11, 4),
    RegBinding::Edit(IDC_INET_KEEPALIVE, IDC_INET_KEEPALIVE_ON, HKEY_LOCAL_MACHINE, kTcpip,
                     "KeepAliveTime", REG_DWORD, &kDefaultKeepAlive, 4),
    RegBinding::Check(IDC_INET_PMTU, HKEY_LOCAL_MACHINE, kTcpip, "EnablePMTUDiscovery", REG_DWORD,
                      nullptr, 0, &kZero, 4),
    RegBinding::Check(IDC_INET_BLACKHOLE, HKEY_LOCAL_MACHINE, kTcpip, "EnablePMTUBHDetect",
                      REG_DWORD, &kOne, 4, nullptr, 0),
    RegBinding::Check(IDC_INET_SACK, HKEY_LOCAL_MACHINE, kTcpip, "SackOpts", REG_DWORD, &kOne, 4,
                      nullptr, 0),
    RegBinding::Combo(IDC_INET_RFC1323, IDC_INET_RFC1323_ON, HKEY_LOCAL_MACHINE, kTcpip,
                      "Tcp1323Opts", &kZero, 4),

    RegBinding::Edit(IDC_INET_TTL, IDC_INET_TTL_ON, HKEY_LOCAL_MACHINE, kMstcp, "DefaultTTL",
                     REG_DWORD, &kDefaultTtl, 4),
    RegBinding::Edit(IDC_INET_HTTP10, IDC_INET_HTTP10_ON, HKEY_LOCAL_MACHINE, kInetSettings,
                     "MaxConnectionsPer1_0Server", REG_DWORD, &kDefaultConnections10, 4),
    RegBinding::Edit(IDC_INET_HTTP11, IDC_INET_HTTP11_ON, HKEY_LOCAL_MACHINE, kInetSettings,
                     "MaxConnectionsPerServer", REG_DWORD, &kDefaultConnections11, 4),
    RegBinding::Edit(IDC_INET_KEEPALIVE, IDC_INET_KEEPALIVE_ON, HKEY_LOCAL_MACHINE, kMstcp,
                     "SessionKeepAlive", REG_DWORD, &kDefaultKeepAlive, 4),
    RegBinding::Check(IDC_INET_PMTU, HKEY_LOCAL_MACHINE, kMstcp, "PMTUDiscovery", REG_DWORD,
                      nullptr, 0, &kZero, 4),
    RegBinding::Check(IDC_INET_BLACKHOLE, HKEY_LOCAL_MACHINE, kMstcp, "PMTUBlackHoleDetect",
                      REG_DWORD, &kOne, 4, nullptr, 0),
    RegBinding::Check(IDC_INET_SACK, HKEY_LOCAL_MACHINE, kMstcp, "SackOpts", REG_DWORD, &kOne, 4,
                      nullptr, 0),
    RegBinding::Combo(IDC_INET_RFC1323, IDC_INET_RFC1323_ON, HKEY_LOCAL_MACHINE, kMstcp,
                      "Tcp1323Opts", &kZero, 4),
};
static_assert(sizeof(kBindings) / sizeof(kBindings[0]) == 2 * kBindingsPerPlatform,
              "one row a binding and platform");

const DWORD kPlatform9x = VER_PLATFORM_WIN32_WINDOWS;
const DWORD kPlatformNt = VER_PLATFORM_WIN32_NT;

// A user who may not write the key sees its controls disabled.
bool KeyWritable(const char* subKey) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY,
                      &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Four bytes whatever the stored type; false when the value is missing or unreadable.
bool ReadDword(const char* subKey, const char* name, DWORD* value) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD data = 0, size = sizeof(data);
    const LONG rc =
        RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return false;
    *value = data;
    return true;
}

bool FirstSubkey(const char* subKey, char (&name)[256]) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD length = 255;
    const LONG rc = RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

// Every subkey of parent, opened for writing in turn.
template <typename Fn>
void ForEachSubkey(const char* parent, Fn fn) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, parent, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD length = 255;
        const LONG rc =
            RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA) break;
        if (rc != ERROR_SUCCESS) continue;  // a name too long to open by
        char path[MAX_PATH * 2];
        std::snprintf(path, sizeof(path), "%s\\%s", parent, name);
        HKEY sub;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_WRITE, &sub) == ERROR_SUCCESS) {
            fn(sub);
            RegCloseKey(sub);
        }
    }
    RegCloseKey(key);
}

void SetDword(HKEY key, const char* name, DWORD value) {
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

void SetOrDelete(HKEY key, const char* name, DWORD value, bool write) {
    if (write)
        SetDword(key, name, value);
    else
        RegDeleteValueA(key, name);
}

void WithKey(const char* subKey, REGSAM access, void (*fn)(HKEY, const void*), const void* ctx) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey, 0, access, &key) != ERROR_SUCCESS) return;
    fn(key, ctx);
    RegCloseKey(key);
}

}  // namespace

IMPLEMENT_DYNAMIC(CInetDialog, CTaskDialogTmpl)

BEGIN_MESSAGE_MAP(CInetDialog, CTaskDialogTmpl)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_INET_APPLY, &CInetDialog::OnApply)
    ON_BN_CLICKED(IDC_INET_RESET, &CInetDialog::OnReset)
    ON_BN_CLICKED(IDC_INET_FIND, &CInetDialog::OnFindMtu)
    ON_BN_CLICKED(IDC_INET_SAVE, &CInetDialog::OnSavePreset)
    ON_BN_CLICKED(IDC_INET_LOAD, &CInetDialog::OnLoadPreset)
    ON_BN_CLICKED(IDC_INET_DELETE, &CInetDialog::OnDeletePreset)
    ON_BN_CLICKED(IDC_INET_PMTU, &CInetDialog::OnSettingChanged)
    ON_BN_CLICKED(IDC_INET_MTU_ON, &CInetDialog::OnSettingChanged)
    ON_BN_CLICKED(IDC_INET_RWIN_ON, &CInetDialog::OnSettingChanged)
    ON_BN_CLICKED(IDC_INET_TTL_ON, &CInetDialog::OnSettingChanged)
    ON_BN_CLICKED(IDC_INET_KEEPALIVE_ON, &CInetDialog::OnSettingChanged)
    ON_BN_CLICKED(IDC_INET_RFC1323_ON, &CInetDialog::OnSettingChanged)
    ON_BN_CLICKED(IDC_INET_SACK, &CInetDialog::OnSettingChanged)
    ON_BN_CLICKED(IDC_INET_HTTP10_ON, &CInetDialog::OnSettingChanged)
    ON_BN_CLICKED(IDC_INET_HTTP11_ON, &CInetDialog::OnSettingChanged)
    ON_BN_CLICKED(IDC_INET_BLACKHOLE, &CInetDialog::OnSettingChanged)
    ON_EN_CHANGE(IDC_INET_MTU, &CInetDialog::OnSettingChanged)
    ON_EN_CHANGE(IDC_INET_RWIN, &CInetDialog::OnSettingChanged)
    ON_EN_CHANGE(IDC_INET_TTL, &CInetDialog::OnSettingChanged)
    ON_EN_CHANGE(IDC_INET_KEEPALIVE, &CInetDialog::OnSettingChanged)
    ON_EN_CHANGE(IDC_INET_HTTP10, &CInetDialog::OnSettingChanged)
    ON_EN_CHANGE(IDC_INET_HTTP11, &CInetDialog::OnSettingChanged)
    ON_CBN_SELCHANGE(IDC_INET_RFC1323, &CInetDialog::OnSettingChanged)
    ON_MESSAGE(CInetDialog::WM_MTU_PROGRESS, &CInetDialog::OnMtuProgress)
    ON_MESSAGE(CInetDialog::WM_MTU_DONE, &CInetDialog::OnMtuDone)
END_MESSAGE_MAP()

CInetDialog::CInetDialog()
    : CTaskDialogTmpl(INET_DIALOG, nullptr), m_dwPlatformId(0), m_bNotLoadingPreset(1),
      m_bSmartSearch(0), m_bindings(kBindings), m_szPresetFolder(), m_bPresetFolderValid(false) {
    SetTaskId("Network.InternetSettings");
    SetTipRange(IDS_INET_FIRST_TIP, 7);
}

CInetDialog::~CInetDialog() = default;

void CInetDialog::GetTaskInfo(TASKINFO* info) {
    FillTaskInfo(info, INET_TASK_BITMAP, INET_CAPTION);
}

void CInetDialog::ShowHelp(HELPINFO*) { ShowHelpTopic("InternetAndNetwork", "internetconnection"); }

void CInetDialog::DoDataExchange(CDataExchange* pDX) {
    CTaskDialogTmpl::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INET_RESTART_NOTE, m_restartNote);
    int smart = m_bSmartSearch ? 1 : 0;
    DDX_Check(pDX, IDC_INET_SMARTSEARCH, smart);
    m_bSmartSearch = smart != 0;
}

BOOL CInetDialog::OnInitDialog() {
    CTaskDialogTmpl::OnInitDialog();

    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    m_dwPlatformId = GetVersionExA(&version) ? version.dwPlatformId : 0;
    SetupBindings();
    UndoChanges();

    VEK_LABEL2_INFO_STRUCT note = {};
    note.flags = VEK_LABEL2_AUTOSIZE | VEK_LABEL2_TRANSPARENT | VEK_LABEL2_IMAGELEFT;
    note.resources = m_hHostResources;
    note.normal.bitmapId =
        PageScale(m_hWnd).NearestBitmapId(m_hHostResources, INET_HOST_RESTART_NOTE, 16);
    note.normal.textColour = 0x000032;
    m_restartNote.AttachToControl(&note, this, nullptr);

    DWORD smart = 0, size = sizeof(smart);
    if (RegReadValue(HKEY_CURRENT_USER, m_szRegKey, "UseSmartSearch", &smart, nullptr, &size) !=
        ERROR_SUCCESS)
        smart = 0;
    m_bSmartSearch = smart != 0;
    CheckDlgButton(IDC_INET_SMARTSEARCH, m_bSmartSearch ? BST_CHECKED : BST_UNCHECKED);

    // Always ends in a zero: 255 bytes are offered to a 256-byte buffer, and any failed
    // read (a value too long among them) leaves the empty default.
    char host[256] = {};
    size = 255;
    if (RegReadValue(HKEY_CURRENT_USER, m_szRegKey, "ISPSite", host, nullptr, &size) !=
        ERROR_SUCCESS)
        std::memset(host, 0, sizeof(host));
    host[255] = '\0';
    ::SetDlgItemTextA(m_hWnd, IDC_INET_ISP_HOST, host);

    DWORD optimize = 0;
    size = sizeof(optimize);
    if (RegReadValue(HKEY_CURRENT_USER, m_szRegKey, "OptimizeOnLoad", &optimize, nullptr, &size) !=
        ERROR_SUCCESS)
        optimize = 0;
    CheckDlgButton(IDC_INET_OPTIMIZE_ON_LOAD, optimize ? BST_CHECKED : BST_UNCHECKED);

    InitPresets();
    FillPresetList(nullptr);
    m_bChanged = 0;
    return TRUE;
}

void CInetDialog::SetupBindings() {
    size_t first;
    const char* mtuKey;
    const char* rwinKey;
    if (m_dwPlatformId == kPlatformNt) {
        first = 0;
        mtuKey = kInterfaces;
        rwinKey = kTcpip;
    } else if (m_dwPlatformId == kPlatform9x) {
        first = kBindingsPerPlatform;
        mtuKey = kNetTrans;
        rwinKey = kMstcp;
    } else {
        return;
    }
    m_bindings.SetupRange(m_hWnd, first, kBindingsPerPlatform);
    if (KeyWritable(mtuKey)) {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INET_MTU_ON), TRUE);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INET_MTU), TRUE);
    }
    if (KeyWritable(rwinKey)) {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INET_RWIN_ON), TRUE);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INET_RWIN), TRUE);
    }
}

void CInetDialog::LoadMtuRwinNt() {
    char name[256];
    if (FirstSubkey(kInterfaces, name)) {
        char path[MAX_PATH * 2];
        std::snprintf(path, sizeof(path), "%s\\%s", kInterfaces, name);
        DWORD mtu = 0;
        if (ReadDword(path, "MTU", &mtu)) {
            ::SetDlgItemInt(m_hWnd, IDC_INET_MTU, mtu, FALSE);
            CheckDlgButton(IDC_INET_MTU_ON, BST_CHECKED);
        } else {
            ::SetDlgItemInt(m_hWnd, IDC_INET_MTU, kDefaultMtu, FALSE);
            CheckDlgButton(IDC_INET_MTU_ON, BST_UNCHECKED);
        }
    }
    DWORD window = 0, segment = 0;
    if (!ReadDword(kTcpip, "TcpWindowSize", &window)) window = 0;
    if (!ReadDword(kTcpip, "TcpRecvSegmentSize", &segment) || segment == 0) segment = kDefaultMss;
    if (window == 0) {
        ::SetDlgItemInt(m_hWnd, IDC_INET_RWIN, kDefaultRwin, FALSE);
        CheckDlgButton(IDC_INET_RWIN_ON, BST_UNCHECKED);
    } else {
        ::SetDlgItemInt(m_hWnd, IDC_INET_RWIN, window / segment, FALSE);
        CheckDlgButton(IDC_INET_RWIN_ON, BST_CHECKED);
    }
}

void CInetDialog::LoadMtuRwin9x() {
    DWORD mss = kDefaultMss;
    char name[256];
    if (FirstSubkey(kNetTrans, name)) {
        char path[MAX_PATH * 2];
        std::snprintf(path, sizeof(path), "%s\\%s", kNetTrans, name);
        DWORD mtu = 0;
        if (ReadDword(path, "MaxMTU", &mtu)) {
            ::SetDlgItemInt(m_hWnd, IDC_INET_MTU, mtu, FALSE);
            CheckDlgButton(IDC_INET_MTU_ON, BST_CHECKED);
        } else {
            ::SetDlgItemInt(m_hWnd, IDC_INET_MTU, kDefaultMtu, FALSE);
            CheckDlgButton(IDC_INET_MTU_ON, BST_UNCHECKED);
        }
        if (!ReadDword(path, "MaxMSS", &mss) || mss == 0) mss = kDefaultMss;
    }
    DWORD window = 0;
    if (ReadDword(kMstcp, "DefaultRcvWindow", &window)) {
        // Single precision, as the system's own dialogs show it.
        const float rwin = static_cast<float>(window) / static_cast<float>(mss);
        char text[64];
        std::snprintf(text, sizeof(text), "%.0f", static_cast<double>(rwin));
        ::SetDlgItemTextA(m_hWnd, IDC_INET_RWIN, text);
        CheckDlgButton(IDC_INET_RWIN_ON, BST_CHECKED);
    } else {
        ::SetDlgItemTextA(m_hWnd, IDC_INET_RWIN, "4");
        CheckDlgButton(IDC_INET_RWIN_ON, BST_UNCHECKED);
    }
}

namespace {

struct MtuRwin {
    DWORD mtu;
    DWORD mss;
    bool writeMtu;
    DWORD rwin;
    bool writeRwin;
};

MtuRwin ReadMtuRwin(HWND page) {
    MtuRwin v = {};
    const bool mtuValid = GetDlgItemUnsigned(page, IDC_INET_MTU, &v.mtu);
    if (!mtuValid) v.mtu = kDefaultMtu;
    v.writeMtu = IsDlgButtonChecked(page, IDC_INET_MTU_ON) == BST_CHECKED && mtuValid;
    v.mss = v.mtu - kIpTcpHeaders;  // cannot wrap: Apply refuses such an MTU
    const bool rwinValid = GetDlgItemUnsigned(page, IDC_INET_RWIN, &v.rwin);
    v.writeRwin = IsDlgButtonChecked(page, IDC_INET_RWIN_ON) == BST_CHECKED && rwinValid;
    return v;
}

// The window is worked out from the MTU edit even while the MTU box is clear.
bool MtuInRange(const MtuRwin& v) {
    return !(v.writeMtu || v.writeRwin) || (v.mtu >= kMinMtu && v.mtu <= kMaxMtu);
}

}  // namespace

void CInetDialog::SaveMtuRwinNt() {
    const MtuRwin v = ReadMtuRwin(m_hWnd);
    ForEachSubkey(kInterfaces, [&](HKEY key) { SetOrDelete(key, "MTU", v.mtu, v.writeMtu); });
    WithKey(
        kTcpip, KEY_WRITE,
        [](HKEY key, const void* ctx) {
            const MtuRwin& v = *static_cast<const MtuRwin*>(ctx);
            SetOrDelete(key, "TcpRecvSegmentSize", v.mss, v.writeMtu);
            SetOrDelete(key, "TcpWindowSize", v.rwin * v.mss, v.writeRwin);
        },
        &v);
}

void CInetDialog::SaveMtuRwin9x() {
    const MtuRwin v = ReadMtuRwin(m_hWnd);
    ForEachSubkey(kNetTrans, [&](HKEY key) {
        if (v.writeMtu) {
            SetDword(key, "MaxMTU", v.mtu);
            SetDword(key, "IPMTU", v.mtu);
            SetDword(key, "MaxMSS", v.mss);
        } else {
            RegDeleteValueA(key, "MaxMTU");
            RegDeleteValueA(key, "MaxMSS");
            RegDeleteValueA(key, "IPMTU");
        }
    });
    RegWriteValue(HKEY_LOCAL_MACHINE, kMstcp, "DefaultMSS", &v.mss, REG_DWORD, 4, v.writeMtu);
    const DWORD window = v.rwin * v.mss;
    RegWriteValue(HKEY_LOCAL_MACHINE, kMstcp, "DefaultRcvWindow", &window, REG_DWORD, 4,
                  v.writeRwin);
}

void CInetDialog::ApplyChanges() {
    if (m_dwPlatformId == kPlatformNt || m_dwPlatformId == kPlatform9x) {
        if (!MtuInRange(ReadMtuRwin(m_hWnd))) {
            // Nothing is written, and the page keeps its changes.
            const std::string text = LoadModuleString(IDS_INET_MTU_RANGE);
            const std::string caption = LoadModuleString(IDS_INET_ERROR_CAPTION);
            ::MessageBoxA(m_hWnd, text.c_str(), caption.c_str(), MB_ICONERROR);
            return;
        }
        const bool saved = m_bindings.SaveAndReport(m_hWnd);
        if (m_dwPlatformId == kPlatform9x)
            SaveMtuRwin9x();
        else
            SaveMtuRwinNt();
        // A value that could not be written: the page keeps its changes, and no restart
        // is asked for them.
        if (!saved) return;
    }
    m_restartNote.ShowWindow(SW_SHOW);
    m_bRebootNeeded = 1;
    ClearChanged(IDC_INET_APPLY);
}

void CInetDialog::UndoChanges() {
    if (m_dwPlatformId == kPlatformNt || m_dwPlatformId == kPlatform9x) {
        m_bindings.Load();
        if (m_dwPlatformId == kPlatform9x)
            LoadMtuRwin9x();
        else
            LoadMtuRwinNt();
    }
    ClearChanged(IDC_INET_APPLY);
}

void CInetDialog::OnApply() { ApplyChanges(); }
void CInetDialog::OnReset() { UndoChanges(); }

void CInetDialog::MarkChanged() {
    SetChanged(IDC_INET_APPLY);
    if (m_bNotLoadingPreset) ::SendDlgItemMessageA(m_hWnd, IDC_INET_PRESETS, CB_SETCURSEL, 0, 0);
}

void CInetDialog::OnSettingChanged() { MarkChanged(); }

void CInetDialog::OnDestroy() {
    const DWORD smart = IsDlgButtonChecked(IDC_INET_SMARTSEARCH) == BST_CHECKED ? 1 : 0;
    m_bSmartSearch = smart;
    RegWriteValue(HKEY_CURRENT_USER, m_szRegKey, "UseSmartSearch", &smart, REG_BINARY, 4, 1);
    char host[255] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_INET_ISP_HOST, host, sizeof(host));
    RegWriteValue(HKEY_CURRENT_USER, m_szRegKey, "ISPSite", host, REG_NONE,
                  static_cast<DWORD>(std::strlen(host) + 1), 1);
    const DWORD optimize = IsDlgButtonChecked(IDC_INET_OPTIMIZE_ON_LOAD) == BST_CHECKED ? 1 : 0;
    RegWriteValue(HKEY_CURRENT_USER, m_szRegKey, "OptimizeOnLoad", &optimize, REG_BINARY, 4, 1);
    CTaskDialogTmpl::OnDestroy();
}

void CInetDialog::OnPaint() {
    CPaintDC dc(this);
    const PageScale scale(m_hWnd);
    DrawPageBitmap(dc.m_hDC, INET_HOST_MTU_MARK, 10, 36, 16, 16, m_hHostResources, scale);
    DrawPageBitmap(dc.m_hDC, INET_HOST_SETTINGS_MARK, 10, 106, 16, 16, m_hHostResources, scale);
    DrawPageBitmap(dc.m_hDC, INET_HOST_PRESETS_MARK, 264, 106, 16, 16, m_hHostResources, scale);
}

namespace {
CInetDialog s_page;
}

CTaskDialogTmpl* InternetConnectionPage() { return &s_page; }
