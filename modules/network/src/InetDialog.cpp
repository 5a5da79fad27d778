#include "InetDialog.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <framework/DlgNumber.h>
#include <framework/PageScale.h>
#include <framework/RegistryHelpers.h>

#include "Pages.h"
#include "resource.h"

namespace {

// kTcpip and kInterfaces serve the NT family, kMstcp and kNetTrans Windows 98/Me. kInetSettings
// serves both, under the current user on NT and under the local machine on 98/Me.
const char kTcpip[] = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";
const char kInterfaces[] = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces";
const char kMstcp[] = "SYSTEM\\CurrentControlSet\\Services\\VxD\\MSTCP";
const char kNetTrans[] = "SYSTEM\\CurrentControlSet\\Services\\Class\\NetTrans";
const char kInetSettings[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// Objects and not literals, because the binding rows take their data by address.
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
// Both halves use the same control ids, so only one half may be bound to a window. The path MTU
// rows are the reverse of the other check boxes: checked stores no value and unchecked stores 0.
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
// SetupBindings starts at row 0 or row 8, so the halves must stay equally long. A ninth NT row
// alone would make 17 and stop the build here.
static_assert(sizeof(kBindings) / sizeof(kBindings[0]) == 2 * kBindingsPerPlatform,
              "one row a binding and platform");

// Compared with m_dwPlatformId. Any other value leaves the page without bindings, and then nothing
// is loaded or saved.
const DWORD kPlatform9x = VER_PLATFORM_WIN32_WINDOWS;
const DWORD kPlatformNt = VER_PLATFORM_WIN32_NT;

// How the receive window is shown: whole segments, a stored 0 counting as none; or the
// quotient in single precision, rounded, as the system's own dialogs show it.
enum class RwinShown { WholeSegments, RoundedSinglePrecision };
// The TCP key is opened for writing, or made when missing (as the registry helper does).
enum class TcpKeyWrite { OpenOnly, CreateMissing };

// Where a platform keeps the MTU and the receive window: the MTU in every adapter subkey
// of one key (shown from the first), the segment size and the window in bytes in a TCP
// key.
struct TcpipPlace {
    DWORD platformId;
    size_t firstBinding;            // its rows in kBindings
    const char* adapters;           // the key whose subkeys are the adapters
    const char* mtuValue;           // in each adapter
    const char* adapterIpMtuValue;  // written with the MTU in each adapter, or none
    const char* adapterMssValue;    // the segment size in each adapter, read there; or none
    const char* tcpKey;
    const char* tcpMssValue;  // read only when no adapter holds the segment size
    const char* tcpWindowValue;
    RwinShown rwinShown;
    TcpKeyWrite tcpKeyWrite;
};

const TcpipPlace kPlaces[] = {
    {kPlatformNt, 0, kInterfaces, "MTU", nullptr, nullptr, kTcpip, "TcpRecvSegmentSize",
     "TcpWindowSize", RwinShown::WholeSegments, TcpKeyWrite::OpenOnly},
    {kPlatform9x, kBindingsPerPlatform, kNetTrans, "MaxMTU", "IPMTU", "MaxMSS", kMstcp,
     "DefaultMSS", "DefaultRcvWindow", RwinShown::RoundedSinglePrecision,
     TcpKeyWrite::CreateMissing},
};

// NULL on a platform that keeps none of these values.
const TcpipPlace* PlaceOf(DWORD platformId) {
    for (const TcpipPlace& place : kPlaces)
        if (place.platformId == platformId) return &place;
    return nullptr;
}

// A user who may not write the key sees its controls disabled.
bool KeyWritable(const char* subKey) {
    CRegKey key;
    return key.Open(HKEY_LOCAL_MACHINE, subKey, KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY) ==
           ERROR_SUCCESS;
}

// Four bytes whatever the stored type, over *value; false when missing or unreadable.
bool ReadDword(const char* subKey, const char* name, DWORD* value) {
    CRegKey key;
    return key.Open(HKEY_LOCAL_MACHINE, subKey) == ERROR_SUCCESS &&
           key.QueryDword(name, value) == ERROR_SUCCESS;
}

bool FirstSubkey(const char* parent, char (&name)[256]) {
    CRegKey key;
    return key.Open(HKEY_LOCAL_MACHINE, parent) == ERROR_SUCCESS &&
           key.EnumKey(0, name, 255) == ERROR_SUCCESS;
}

// Every subkey of parent, opened for writing in turn.
template <typename Fn>
void ForEachSubkey(const char* parent, Fn fn) {
    CRegKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, parent) != ERROR_SUCCESS) return;
    for (DWORD index = 0;; ++index) {
        char name[256];
        const LONG rc = key.EnumKey(index, name, 255);
        if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA) break;
        if (rc != ERROR_SUCCESS) continue;  // a name too long to open by
        CRegKey sub;
        if (sub.Open(key, name, KEY_WRITE) == ERROR_SUCCESS) fn(sub);
    }
}

void SetOrDelete(CRegKey& key, const char* name, DWORD value, bool write) {
    if (write)
        key.SetValue(name, REG_DWORD, &value, sizeof(value));
    else
        key.DeleteValue(name);
}

void ShowSetting(HWND page, int edit, int box, const std::string& text, bool on) {
    ::SetDlgItemTextA(page, edit, text.c_str());
    CheckDlgButton(page, box, on ? BST_CHECKED : BST_UNCHECKED);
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
    // DDX_Check needs an int by reference, so the member goes through a local, which works for
    // both directions of the exchange.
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

namespace {

// The two edits and their boxes as both save methods need them. rwin counts segments; the flags
// say whether a value is written or deleted.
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

// The MTU from the first adapter, the window as a multiple of the segment size.
void LoadMtuRwin(HWND page, const TcpipPlace& place) {
    DWORD mss = 0;
    char name[256];
    if (FirstSubkey(place.adapters, name)) {
        const std::string adapter = std::string(place.adapters) + "\\" + name;
        DWORD mtu = 0;
        const bool stored = ReadDword(adapter.c_str(), place.mtuValue, &mtu);
        ShowSetting(page, IDC_INET_MTU, IDC_INET_MTU_ON, std::to_string(stored ? mtu : kDefaultMtu),
                    stored);
        if (place.adapterMssValue) ReadDword(adapter.c_str(), place.adapterMssValue, &mss);
    }
    if (!place.adapterMssValue) ReadDword(place.tcpKey, place.tcpMssValue, &mss);
    if (mss == 0) mss = kDefaultMss;

    DWORD window = 0;
    bool stored = ReadDword(place.tcpKey, place.tcpWindowValue, &window);
    std::string rwin;
    if (place.rwinShown == RwinShown::RoundedSinglePrecision) {
        char text[64];
        const float segments = static_cast<float>(window) / static_cast<float>(mss);
        std::snprintf(text, sizeof(text), "%.0f", static_cast<double>(segments));
        rwin = text;
    } else {
        stored = stored && window != 0;
        rwin = std::to_string(window / mss);
    }
    ShowSetting(page, IDC_INET_RWIN, IDC_INET_RWIN_ON, stored ? rwin : std::to_string(kDefaultRwin),
                stored);
}

// The MTU to every adapter, the segment size and the window in bytes to the TCP key.
void SaveMtuRwin(HWND page, const TcpipPlace& place) {
    const MtuRwin v = ReadMtuRwin(page);
    ForEachSubkey(place.adapters, [&](CRegKey& adapter) {
        SetOrDelete(adapter, place.mtuValue, v.mtu, v.writeMtu);
        if (place.adapterIpMtuValue)
            SetOrDelete(adapter, place.adapterIpMtuValue, v.mtu, v.writeMtu);
        if (place.adapterMssValue) SetOrDelete(adapter, place.adapterMssValue, v.mss, v.writeMtu);
    });
    CRegKey tcp;
    const LONG rc = place.tcpKeyWrite == TcpKeyWrite::CreateMissing
                        ? tcp.Create(HKEY_LOCAL_MACHINE, place.tcpKey)
                        : tcp.Open(HKEY_LOCAL_MACHINE, place.tcpKey, KEY_WRITE);
    if (rc != ERROR_SUCCESS) return;
    SetOrDelete(tcp, place.tcpMssValue, v.mss, v.writeMtu);
    SetOrDelete(tcp, place.tcpWindowValue, v.rwin * v.mss, v.writeRwin);
}

}  // namespace

void CInetDialog::SetupBindings() {
    const TcpipPlace* place = PlaceOf(m_dwPlatformId);
    if (!place) return;
    m_bindings.SetupRange(m_hWnd, place->firstBinding, kBindingsPerPlatform);
    if (KeyWritable(place->adapters)) {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INET_MTU_ON), TRUE);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INET_MTU), TRUE);
    }
    if (KeyWritable(place->tcpKey)) {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INET_RWIN_ON), TRUE);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INET_RWIN), TRUE);
    }
}

void CInetDialog::ApplyChanges() {
    if (const TcpipPlace* place = PlaceOf(m_dwPlatformId)) {
        if (!MtuInRange(ReadMtuRwin(m_hWnd))) {
            // Nothing is written, and the page keeps its changes.
            const std::string text = LoadModuleString(IDS_INET_MTU_RANGE);
            const std::string caption = LoadModuleString(IDS_INET_ERROR_CAPTION);
            ::MessageBoxA(m_hWnd, text.c_str(), caption.c_str(), MB_ICONERROR);
            return;
        }
        const bool saved = m_bindings.SaveAndReport(m_hWnd);
        SaveMtuRwin(m_hWnd, *place);
        // A value that could not be written: the page keeps its changes, and no restart
        // is asked for them.
        if (!saved) return;
    }
    m_restartNote.ShowWindow(SW_SHOW);
    m_bRebootNeeded = 1;
    ClearChanged(IDC_INET_APPLY);
}

void CInetDialog::UndoChanges() {
    if (const TcpipPlace* place = PlaceOf(m_dwPlatformId)) {
        m_bindings.Load();
        LoadMtuRwin(m_hWnd, *place);
    }
    ClearChanged(IDC_INET_APPLY);
}

void CInetDialog::OnApply() { ApplyChanges(); }
void CInetDialog::OnReset() { UndoChanges(); }

void CInetDialog::MarkChanged() {
    SetChanged(IDC_INET_APPLY);
    // A hand-made change no longer matches the chosen preset, so the list goes back to its first
    // entry. The flag holds this back while the values come from code. CB_SETCURSEL sends no
    // CBN_SELCHANGE, so no further handler runs.
    if (m_bNotLoadingPreset) ::SendDlgItemMessageA(m_hWnd, IDC_INET_PRESETS, CB_SETCURSEL, 0, 0);
}

void CInetDialog::OnSettingChanged() { MarkChanged(); }

// In WM_DESTROY the child controls still exist and can be read. These options are stored whether
// or not Apply was pressed.
void CInetDialog::OnDestroy() {
    const DWORD smart = IsDlgButtonChecked(IDC_INET_SMARTSEARCH) == BST_CHECKED ? 1 : 0;
    m_bSmartSearch = smart;
    RegWriteValue(HKEY_CURRENT_USER, m_szRegKey, "UseSmartSearch", &smart, REG_BINARY, 4, 1);
    // Holds at most 254 characters and the terminator, which matches the 255 bytes OnInitDialog
    // offers when it reads the name back.
    char host[255] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_INET_ISP_HOST, host, sizeof(host));
    // The length includes the terminating zero. OnInitDialog asks for no type, so storing the text
    // as REG_NONE does not hinder reading it.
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
// Constructed when the module loads, before there is any window, so the constructor may only set
// members. kBindings stands earlier in this file and is ready by then.
CInetDialog s_page;
}

// Hands out the static page, which the caller must not delete.
CTaskDialogTmpl* InternetConnectionPage() { return &s_page; }
