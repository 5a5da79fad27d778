// The "Network statistic" page: live traffic chart and totals, the adapters and the
// host's network parameters, refreshed by a one-second timer on the window thread.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>
#include <wininet.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <framework/ByteSize.h>
#include <framework/PageChart.h>
#include <framework/PageScale.h>
#include <framework/RegistryHelpers.h>
#include <framework/VEK_Chart.h>

#include "NetStatTraffic.h"
#include "NetStatText.h"
#include "Pages.h"
#include "resource.h"

namespace {

constexpr UINT_PTR kTrafficTimer = 1;
constexpr COLORREF kReceivedPen = kChartAreaPen;
constexpr COLORREF kReceivedFill = kChartAreaFill;
constexpr COLORREF kSentPen = kChartFirstLine;

// Rows of the network information list.
constexpr int kRowInternetStatus = 9;
// Rows 10 to 12 exist only while connected. The numbers rely on FillNetworkParams putting nine
// rows, 0 to 8, ahead of the status row, so a row added there moves all four constants.
constexpr int kRowConnectionType = 10;
constexpr int kRowUsingProxy = 11;
constexpr int kRowOfflineMode = 12;

// Whole seconds since 1970, used as the chart's time axis.
double NowSeconds() { return static_cast<double>(_time64(nullptr)); }

// The timer tick feeds the chart and the traffic labels, and while the page is visible it also
// checks the connection. UpdateConnectionState touches the list just for what has changed, by
// comparing with m_bConnected and m_dwConnectionFlags. The Fill methods rebuild their lists from
// nothing, at the start, on a refresh and when a connection comes up.
class CNetStatDialog : public CTaskDialogTmpl {
    DECLARE_DYNAMIC(CNetStatDialog)

public:
    CNetStatDialog();

    BOOL OnInitDialog() override;
    void GetTaskInfo(TASKINFO* info) override {
        FillTaskInfo(info, NETSTAT_TASK_BITMAP, NETSTAT_CAPTION);
    }
    void ShowHelp(HELPINFO*) override { ShowHelpTopic("InternetAndNetwork", "networkstat"); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnRefresh();
    afx_msg void OnKeepTrafficClicked();
    afx_msg void ShowAdapterDetails();
    DECLARE_MESSAGE_MAP()

private:
    void SetUpChart();
    void TrafficTick();
    void UpdateConnectionState();
    void FillAdapterList();
    void FillNetworkParams();
    void AddRow(CListCtrl& list, int row, const char* label, const std::string& value);
    void ShowConnectionFlags(DWORD flags);

    VEK_Chart m_chart;
    TrafficMeter m_meter;  // the previous tick's totals
    UINT m_nTicks;
    // Zero until OnInitDialog has set the timer, which OnShowWindow uses to tell that it is too
    // early to ask for the state.
    UINT_PTR m_nTimerId;
    std::vector<BYTE> m_pAdapterInfo;  // the last successful GetAdaptersInfo list, or empty
    CComboBox m_cbAdapters;
    CListCtrl m_lstAdapterDetails;
    CListCtrl m_lstNetworkInfo;
    CStatic m_stReceived;
    CStatic m_stSent;
    CStatic m_stSendSpeed;
    CStatic m_stReceiveSpeed;
    // Handed to m_meter at each tick; loaded from the registry in OnInitDialog and stored in
    // OnDestroy.
    BOOL m_bKeepTraffic;
    // The flags last put into the list, so that an unchanged state costs no redrawing.
    DWORD m_dwConnectionFlags;
    BOOL m_bConnected;
};

IMPLEMENT_DYNAMIC(CNetStatDialog, CTaskDialogTmpl)

BEGIN_MESSAGE_MAP(CNetStatDialog, CTaskDialogTmpl)
    ON_WM_TIMER()
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
    ON_CBN_SELCHANGE(IDC_NETSTAT_ADAPTERS, ShowAdapterDetails)
    ON_BN_CLICKED(IDC_NETSTAT_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_NETSTAT_KEEP_TRAFFIC, OnKeepTrafficClicked)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CNetStatDialog::CNetStatDialog()
    : CTaskDialogTmpl(NETSTAT_DIALOG, nullptr), m_nTicks(0), m_nTimerId(0), m_bKeepTraffic(0),
      m_dwConnectionFlags(0), m_bConnected(0) {
    SetTaskId("Network.Statistics");
    SetTipRange(NETSTAT_FIRST_TIP, 4);
}

void CNetStatDialog::DoDataExchange(CDataExchange* pDX) {
    CTaskDialogTmpl::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NETSTAT_ADAPTERS, m_cbAdapters);
    DDX_Control(pDX, IDC_NETSTAT_ADAPTER_DETAILS, m_lstAdapterDetails);
    DDX_Control(pDX, IDC_NETSTAT_NETWORK_INFO, m_lstNetworkInfo);
    DDX_Control(pDX, IDC_NETSTAT_RECEIVED, m_stReceived);
    DDX_Control(pDX, IDC_NETSTAT_SENT, m_stSent);
    DDX_Control(pDX, IDC_NETSTAT_SEND_SPEED, m_stSendSpeed);
    DDX_Control(pDX, IDC_NETSTAT_RECEIVE_SPEED, m_stReceiveSpeed);
    DDX_Check(pDX, IDC_NETSTAT_KEEP_TRAFFIC, m_bKeepTraffic);
}

BOOL CNetStatDialog::OnInitDialog() {
    CTaskDialogTmpl::OnInitDialog();
    SetUpChart();
    m_nTimerId = SetTimer(kTrafficTimer, 1000);

    const PageScale scale(m_hWnd);
    // The columns must exist before the lists are filled, since AddRow writes each value into
    // column 1.
    for (CListCtrl* list : {&m_lstNetworkInfo, &m_lstAdapterDetails}) {
        list->InsertColumn(0, "Parameter", LVCFMT_LEFT, scale.X(110));
        list->InsertColumn(1, "Value", LVCFMT_LEFT, scale.X(115));
        list->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT);
    }

    DWORD keep = 0;
    DWORD size = sizeof(keep);
    // A stored value of the wrong length counts as missing and leaves m_bKeepTraffic unchanged.
    if (RegReadValue(HKEY_CURRENT_USER, m_szRegKey, "KeepTrafficValue", &keep, nullptr, &size) ==
            ERROR_SUCCESS &&
        size == sizeof(keep)) {
        m_bKeepTraffic = keep ? 1 : 0;
    }
    // Passes m_bKeepTraffic on to the check box, so it has to follow the registry read.
    UpdateData(FALSE);

    FillAdapterList();
    // Also sets m_bConnected and m_dwConnectionFlags, the state that later ticks compare with.
    FillNetworkParams();
    return TRUE;
}

// Creates the chart and adds its two series. Their order matters: TrafficTick adds received
// traffic to series 0 and sent traffic to series 1.
void CNetStatDialog::SetUpChart() {
    CRect client;
    GetClientRect(&client);
    // The frame is 5 pixels in from the left, 175 in from the right and 50 to 155 down;
    // the chart lies 2 pixels inside it.
    const PageScale scale(m_hWnd);
    // Before scaling, a client area 500 wide gives left 7 and right 500 - 177 = 323, so the chart
    // is 316 wide; from 52 down to 153 it is 101 high.
    const int left = client.left + scale.X(5 + 2);
    const int right = client.right - scale.X(175 + 2);
    const int top = scale.Y(50 + 2);
    const int bottom = scale.Y(155 - 2);
    const double now = NowSeconds();
    const VEK_CHART_RANGE initial = {now + 60, now + 60, DBL_MAX, -DBL_MAX};
    m_chart.Create(WS_CHILD | WS_VISIBLE, left, top, right - left, bottom - top, kTaskPageColour,
                   this, &initial, WS_EX_TOOLWINDOW);

    VEK_CHART_TITLE_INFO title = {};
    title.flags = VEK_CHART_TITLE_CENTER | VEK_CHART_TITLE_BOTTOM;
    lstrcpynA(title.text, "Net traffic", sizeof(title.text));
    title.color = RGB(0, 0, 0);
    m_chart.SetTitle(&title, 0);

    SetPageChartAxes(m_chart, 2.0, 2.0, 2);

    VEK_CHART_SERIES_INFO received = {};
    received.flags = VEK_CHART_SERIES_AREA | VEK_CHART_SERIES_SCROLL;
    received.visible = 1;
    // At one point a tick, 60 points cover about the last minute.
    received.capacity = 60;
    received.pen = CreatePen(PS_SOLID, 0, kReceivedPen);
    received.brush = CreateSolidBrush(kReceivedFill);
    m_chart.AddSeries(&received);

    VEK_CHART_SERIES_INFO sent = {};
    sent.flags = VEK_CHART_SERIES_LINE | VEK_CHART_SERIES_SCROLL;
    sent.visible = 1;
    sent.capacity = 60;
    sent.pen = CreatePen(PS_SOLID, 2, kSentPen);
    m_chart.AddSeries(&sent);

    m_chart.SetAxisRange(VEK_CHART_RANGE_AUTO, VEK_CHART_RANGE_AUTO, 0, 0, nullptr);
}

void CNetStatDialog::OnTimer(UINT_PTR id) {
    if (id != kTrafficTimer) {
        Default();
        return;
    }
    // Runs for a hidden page too, so that m_meter always compares with the tick just before and
    // not with the moment the page was last seen.
    TrafficTick();
    // The state shows only in the lists: a hidden page asks when it is shown again, which
    // saves the costliest call of the tick while another page is in front.
    if (::IsWindowVisible(m_hWnd)) UpdateConnectionState();
}

// OnTimer leaves out the connection state while the page is hidden, so it is brought up to date as
// soon as the page is shown.
void CNetStatDialog::OnShowWindow(BOOL show, UINT status) {
    CTaskDialogTmpl::OnShowWindow(show, status);
    if (show && m_nTimerId) UpdateConnectionState();
}

// Reads the current totals and lets m_meter compare them with the previous tick's. When the step
// is not to be plotted, the chart and the labels stay as they are.
void CNetStatDialog::TrafficTick() {
    const TrafficSample sample = ReadTrafficTotals();
    const TrafficStep step = m_meter.Next(sample, m_bKeepTraffic != 0);
    if (step.plot) {
        const double now = NowSeconds();
        // The points go in while the page is hidden, so the chart is whole once shown.
        m_chart.AddPoint(0, now, step.receiveKBps);
        m_chart.AddPoint(1, now, step.sendKBps);
        m_chart.RedrawIfVisible();
        if (step.showTotals) {
            // One buffer serves both labels: the first has taken its text before the second
            // FormatByteSize overwrites it.
            char text[kByteSizeTextSize];
            AfxSetWindowText(m_stReceived.m_hWnd,
                             FormatByteSize(text, static_cast<float>(sample.received)));
            AfxSetWindowText(m_stSent.m_hWnd,
                             FormatByteSize(text, static_cast<float>(sample.sent)));
        }
        AfxSetWindowText(m_stReceiveSpeed.m_hWnd, FormatSpeed(step.receiveKBps).c_str());
        AfxSetWindowText(m_stSendSpeed.m_hWnd, FormatSpeed(step.sendKBps).c_str());
    }
    ++m_nTicks;
}

// Compares the present state with the one last shown. A change between connected and disconnected
// adds or removes the three dependent rows; a change of the flags alone rewrites just their
// values.
void CNetStatDialog::UpdateConnectionState() {
    DWORD flags = 0;
    const BOOL connected = InternetGetConnectedState(&flags, 0) ? 1 : 0;
    if (connected != m_bConnected) {
        if (connected) {
            m_lstNetworkInfo.SetItemText(kRowInternetStatus, 1, "Connected");
            m_lstNetworkInfo.InsertItem(kRowConnectionType, "   Conection type");
            m_lstNetworkInfo.InsertItem(kRowUsingProxy, "   Using proxy");
            m_lstNetworkInfo.InsertItem(kRowOfflineMode, "   Offline mode");
            // A new connection can bring another adapter, address or DNS server, so both lists are
            // read again.
            FillAdapterList();
            // Clears the list, the rows just inserted included, and builds it afresh. It also sets
            // m_bConnected and m_dwConnectionFlags from its own query.
            FillNetworkParams();
        } else {
            m_lstNetworkInfo.SetItemText(kRowInternetStatus, 1, "Disconnected");
            // Deleted from the bottom up: removing row 10 first would move the proxy row from 11
            // to 10, and the following deletions would miss their rows.
            m_lstNetworkInfo.DeleteItem(kRowOfflineMode);
            m_lstNetworkInfo.DeleteItem(kRowUsingProxy);
            m_lstNetworkInfo.DeleteItem(kRowConnectionType);
        }
        m_bConnected = connected;
    }
    if (m_bConnected && flags != m_dwConnectionFlags) {
        ShowConnectionFlags(flags);
        m_dwConnectionFlags = flags;
    }
}

// Writes into rows 10 to 12, so it must be called only while connected, when those rows exist.
void CNetStatDialog::ShowConnectionFlags(DWORD flags) {
    m_lstNetworkInfo.SetItemText(kRowConnectionType, 1, ConnectionTypeText(flags));
    m_lstNetworkInfo.SetItemText(kRowUsingProxy, 1, TrueFalse(flags & INTERNET_CONNECTION_PROXY));
    m_lstNetworkInfo.SetItemText(kRowOfflineMode, 1,
                                 TrueFalse(flags & INTERNET_CONNECTION_OFFLINE));
}

void CNetStatDialog::OnDestroy() {
    KillTimer(m_nTimerId);
    // Stored as a whole DWORD, the length OnInitDialog insists on when reading it back.
    const DWORD keep = m_bKeepTraffic ? 1 : 0;
    RegWriteValue(HKEY_CURRENT_USER, m_szRegKey, "KeepTrafficValue", &keep, REG_BINARY,
                  sizeof(keep), 1);
    CTaskDialogTmpl::OnDestroy();
}

// Flips the member without asking the check box. The two agree because OnInitDialog made them
// equal and each click changes both.
void CNetStatDialog::OnKeepTrafficClicked() { m_bKeepTraffic = m_bKeepTraffic ? 0 : 1; }

void CNetStatDialog::OnRefresh() {
    FillAdapterList();
    FillNetworkParams();
}

// Sets the value at the index InsertItem returned and not at row, because a row number past the
// end of the list puts the item at the end. A negative index means the insertion failed.
void CNetStatDialog::AddRow(CListCtrl& list, int row, const char* label, const std::string& value) {
    const int at = list.InsertItem(row, label);
    if (at >= 0) list.SetItemText(at, 1, value.c_str());
}

void CNetStatDialog::FillNetworkParams() {
    CListFill fill(m_lstNetworkInfo);
    m_lstNetworkInfo.DeleteAllItems();
    ULONG size = 0;
    // The call without a buffer only asks for the size, so ERROR_BUFFER_OVERFLOW is the expected
    // answer. Any other error skips the second call and is shown as the single Result row.
    DWORD rc = GetNetworkParams(nullptr, &size);
    std::vector<BYTE> buffer;
    if (rc == ERROR_BUFFER_OVERFLOW && size > 0) {
        buffer.resize(size);
        rc = GetNetworkParams(reinterpret_cast<FIXED_INFO*>(buffer.data()), &size);
    }
    if (rc != ERROR_SUCCESS) {
        AddRow(m_lstNetworkInfo, 0, "Result:", SystemMessageText(rc));
        return;
    }
    const auto* info = reinterpret_cast<const FIXED_INFO*>(buffer.data());
    AddRow(m_lstNetworkInfo, 0, "Host name", info->HostName);
    AddRow(m_lstNetworkInfo, 1, "Domain name", info->DomainName);
    // If this pointer is null, the loop in JoinAddressList does not run and the value is empty.
    AddRow(m_lstNetworkInfo, 2, "DNS server",
           JoinAddressList(info->CurrentDnsServer, kNetworkInfoTextSize));
    AddRow(m_lstNetworkInfo, 3, "DNS server list",
           JoinAddressList(&info->DnsServerList, kNetworkInfoTextSize));
    AddRow(m_lstNetworkInfo, 4, "Node type", NodeTypeText(info->NodeType));
    AddRow(m_lstNetworkInfo, 5, "Scope Id", info->ScopeId);
    AddRow(m_lstNetworkInfo, 6, "Routing", EnabledDisabled(info->EnableRouting));
    AddRow(m_lstNetworkInfo, 7, "Proxy", EnabledDisabled(info->EnableProxy));
    AddRow(m_lstNetworkInfo, 8, "DNS", EnabledDisabled(info->EnableDns));

    DWORD flags = 0;
    // Asked again here so that the rows and the two members describe the same moment.
    m_bConnected = InternetGetConnectedState(&flags, 0) ? 1 : 0;
    m_dwConnectionFlags = flags;
    AddRow(m_lstNetworkInfo, kRowInternetStatus, "Internet status",
           m_bConnected ? "Connected" : "Disconnected");
    if (m_bConnected) {
        AddRow(m_lstNetworkInfo, kRowConnectionType, "   Conection type",
               ConnectionTypeText(flags));
        AddRow(m_lstNetworkInfo, kRowUsingProxy, "   Using proxy",
               TrueFalse(flags & INTERNET_CONNECTION_PROXY));
        AddRow(m_lstNetworkInfo, kRowOfflineMode, "   Offline mode",
               TrueFalse(flags & INTERNET_CONNECTION_OFFLINE));
    }
}

// Clears the combo box, the details and the stored buffer before asking, so that a failed query
// leaves no adapter from the last one behind.
void CNetStatDialog::FillAdapterList() {
    m_cbAdapters.ResetContent();
    m_lstAdapterDetails.DeleteAllItems();
    m_pAdapterInfo.clear();

    // Room for one adapter to begin with. When there are more, the call reports the size it needs
    // and is repeated once with a buffer of that size.
    std::vector<BYTE> buffer(sizeof(IP_ADAPTER_INFO));
    ULONG size = static_cast<ULONG>(buffer.size());
    DWORD rc = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    if (rc == ERROR_BUFFER_OVERFLOW && size > 0) {
        buffer.assign(size, 0);
        rc = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    }
    if (rc != ERROR_SUCCESS || size == 0) {
        // m_pAdapterInfo is still empty here, so ShowAdapterDetails returns at once and this entry
        // is never taken for an adapter.
        m_cbAdapters.AddString("No (active) adapters found.");
        m_cbAdapters.SetCurSel(0);
        m_cbAdapters.EnableWindow(FALSE);
        return;
    }
    // The entries are linked by pointers into this same block. Moving the vector keeps the block
    // where it is; a copy would leave the links pointing into the old buffer.
    m_pAdapterInfo = std::move(buffer);
    m_cbAdapters.EnableWindow(TRUE);
    // ShowAdapterDetails finds an adapter by its position, so the combo box must keep the order of
    // the linked list; sorting it would show the wrong details.
    for (auto* a = reinterpret_cast<const IP_ADAPTER_INFO*>(m_pAdapterInfo.data()); a; a = a->Next)
        m_cbAdapters.AddString(a->Description[0] ? a->Description : a->AdapterName);
    m_cbAdapters.SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the details have to be filled by a direct call.
    ShowAdapterDetails();
}

void CNetStatDialog::ShowAdapterDetails() {
    if (m_pAdapterInfo.empty()) return;
    int index = m_cbAdapters.GetCurSel();
    auto* adapter = reinterpret_cast<const IP_ADAPTER_INFO*>(m_pAdapterInfo.data());
    // Selection 2 follows Next twice. With nothing selected the index is -1, the loop does not run
    // and the first adapter is shown.
    for (; index > 0 && adapter; --index) adapter = adapter->Next;
    if (!adapter) return;

    CListCtrl& list = m_lstAdapterDetails;
    CListFill fill(list);
    list.DeleteAllItems();
    AddRow(list, 0, "Name (GUID)", adapter->AdapterName);
    AddRow(list, 1, "Description", adapter->Description);
    AddRow(list, 2, "Adapter type", AdapterTypeText(adapter->Type));
    AddRow(list, 3, "Current IP list", JoinAddressList(&adapter->IpAddressList, kAdapterTextSize));
    AddRow(list, 4, "Gateway", JoinAddressList(&adapter->GatewayList, kAdapterTextSize));
    AddRow(list, 5, "DHCP enabled", TrueFalse(adapter->DhcpEnabled));
    // The rows from here on depend on DHCP: with it the server takes row 6 and "Have Wins" row 7,
    // without it "Have Wins" takes row 6.
    int row = 6;
    if (adapter->DhcpEnabled)
        AddRow(list, row++, "DHCP Server", JoinAddressList(&adapter->DhcpServer, kAdapterTextSize));
    AddRow(list, row, "Have Wins", TrueFalse(adapter->HaveWins));
    if (adapter->HaveWins) {
        AddRow(list, row + 1, "Primary wins server",
               JoinAddressList(&adapter->PrimaryWinsServer, kAdapterTextSize));
        AddRow(list, row + 2, "Secondary wins server",
               JoinAddressList(&adapter->SecondaryWinsServer, kAdapterTextSize));
    }
}

void CNetStatDialog::OnPaint() {
    CPaintDC dc(this);
    const PageScale scale(m_hWnd);
    const RECT legends[] = {scale.Rect(382, 122, 392, 131), scale.Rect(382, 136, 392, 145)};
    // The same colours as the two series, in the order of the rectangles above: the fill of the
    // received area, then the line of the sent traffic.
    const COLORREF colours[] = {kReceivedFill, kSentPen};
    for (int i = 0; i < 2; ++i) {
        auto brush = CGdiHandle<HBRUSH>::Owned(CreateSolidBrush(colours[i]));
        // FillRect leaves out the right and bottom edges, so each legend is 10 by 9 before
        // scaling.
        FillRect(dc.m_hDC, &legends[i], brush.Get());
    }
    struct Mark {
        UINT bitmap;
        int x, y;
    };
    static const Mark kMarks[] = {
        {214, 10, 35}, {202, 10, 154}, {202, 248, 154}, {202, 322, 35}, {202, 322, 103}};
    for (const Mark& m : kMarks)
        DrawPageBitmap(dc.m_hDC, m.bitmap, m.x, m.y, 16, 16, m_hHostResources, scale);
}

CNetStatDialog s_page;

}  // namespace

CTaskDialogTmpl* NetworkStatisticPage() { return &s_page; }
