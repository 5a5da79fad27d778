// Dialogs: modeless from a module's resources, data exchange binding controls,
// colour results, initialisation data, modal results and WM_QUIT.
#include <appfw/appfw.h>
#include <bvtest/support.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dlgtemplate.h"
#include "testmod_ids.h"
#include "testpaths.h"

namespace {

const UINT WM_EDIT_PING = WM_APP + 7;

// Shows from outside whether the object is really bound: it counts the subclassings and answers a
// message that a plain edit control does not know.
class CProbeEdit : public CEdit {
public:
    int nPreSubclass = 0;

protected:
    // Bind calls this only while the window's procedure is not yet AfxWndProc, so a repeated bind
    // leaves the count alone.
    void PreSubclassWindow() override { ++nPreSubclass; }
    afx_msg LRESULT OnPing(WPARAM, LPARAM) { return 0x77; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CProbeEdit, CEdit)
    ON_MESSAGE(WM_EDIT_PING, OnPing)
END_MESSAGE_MAP()

class CPageDialog : public CDialog {
public:
    CPageDialog() : CDialog(IDD_TESTPAGE) {}
    // OnCtlColor only lends the brush out, so the dialog keeps it until it is destroyed itself.
    ~CPageDialog() override { DeleteObject(hPageBrush); }
    CProbeEdit edit;
    // Starts at 1 so that a checked box after creation proves the member was loaded into the
    // control.
    int check = 1;
    int nInitDialog = 0;
    int nFontsSeen = 0;
    HBRUSH hPageBrush = CreateSolidBrush(RGB(230, 230, 235));

protected:
    // Runs for both directions of the exchange, and so more than once on the same window; binding
    // the edit control again must be harmless.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_EDIT, edit);
        DDX_Check(pDX, IDC_CHECK, check);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        ++nInitDialog;
        return TRUE;
    }
    afx_msg LRESULT OnSetFontMsg(WPARAM, LPARAM) {
        ++nFontsSeen;
        // Passed on after counting, so that the dialog still takes the font.
        return Default();
    }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
        // Only static controls get the page brush. The others go to the base class, which lets one
        // test compare both paths.
        if (nCtlColor == CTLCOLOR_STATIC) {
            pDC->SetBkMode(TRANSPARENT);
            return hPageBrush;
        }
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPageDialog, CDialog)
    ON_MESSAGE(WM_SETFONT, OnSetFontMsg)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

std::vector<std::string> Items(HWND hDlg, int id, UINT countMsg, UINT lenMsg, UINT textMsg) {
    std::vector<std::string> items;
    // An error result of -1 makes the loop run zero times and gives an empty list.
    int n = (int)SendDlgItemMessageA(hDlg, id, countMsg, 0, 0);
    for (int i = 0; i < n; ++i) {
        // The length leaves out the closing zero, which the control writes as well. For "Zulu" the
        // string holds 4 characters and the fifth byte written lands on the string's own
        // terminator.
        std::string s((size_t)SendDlgItemMessageA(hDlg, id, lenMsg, i, 0), '\0');
        SendDlgItemMessageA(hDlg, id, textMsg, i, (LPARAM)&s[0]);
        items.push_back(s);
    }
    return items;
}

// Points the resource handle of the whole program at the test module for one test at a time, so it
// has to be put back even when the test fails.
class ModuleDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        hModule = LoadLibraryA(TestModulePath().c_str());
        ASSERT_NE(hModule, nullptr) << TestModulePath();
        AfxSetResourceHandle(hModule);
    }
    void TearDown() override {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        // The dialog is a member and would be destroyed only after TearDown. Its window goes here,
        // before the module that supplied its template is unloaded.
        if (dlg.m_hWnd) dlg.DestroyWindow();
        FreeLibrary(hModule);
    }
    HMODULE hModule = nullptr;
    CPageDialog dlg;
};

TEST_F(ModuleDialogTest, ModelessFromTheResourceHandleBindsItsControls) {
    ASSERT_TRUE(dlg.Create(IDD_TESTPAGE));
    // AfxDlgProc dispatches WM_INITDIALOG itself only for a dialog that is not bound yet. A count
    // of 2 would mean that the message reached the map on both paths.
    EXPECT_EQ(dlg.nInitDialog, 1);
    EXPECT_GE(dlg.nFontsSeen, 1);  // sent before WM_INITDIALOG: the dialog was bound at creation
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg), &dlg);

    HWND hEdit = ::GetDlgItem(dlg, IDC_EDIT);
    EXPECT_EQ(dlg.edit.m_hWnd, hEdit);
    EXPECT_EQ(dlg.edit.nPreSubclass, 1);
    // The plain edit procedure would return 0 for this message, so 0x77 shows that it went through
    // the object's message map.
    EXPECT_EQ(SendMessageA(hEdit, WM_EDIT_PING, 0, 0), 0x77);
    dlg.edit.SetWindowText("typed");  // still an edit control underneath
    char text[16] = "";
    EXPECT_EQ(dlg.GetDlgItemText(IDC_EDIT, text, sizeof text), 5);
    EXPECT_STREQ(text, "typed");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_CHECK), (UINT)BST_CHECKED);  // DDX loaded the member

    // A second exchange does not bind again.
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.edit.nPreSubclass, 1);
    // The member is still 1 from the exchange before, so only a real read of the cleared box can
    // turn it into 0.
    dlg.CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.check, 0);

    // Other controls of the template stay unbound.
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg, IDC_LABEL)), nullptr);
}

TEST_F(ModuleDialogTest, ColourMessagesReturnTheHandlersBrushDirectly) {
    ASSERT_TRUE(dlg.Create(IDD_TESTPAGE));
    HWND hLabel = ::GetDlgItem(dlg, IDC_LABEL);
    HDC hdc = GetDC(hLabel);
    // Set to the opposite first, so that the TRANSPARENT found below must come from the handler.
    SetBkMode(hdc, OPAQUE);
    // Sent to the dialog just as the label would send it, with the label's DC and window as
    // parameters.
    EXPECT_EQ((HBRUSH)SendMessageA(dlg, WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)hLabel),
              dlg.hPageBrush);
    EXPECT_EQ(GetBkMode(hdc), TRANSPARENT);
    // Left to the default: a real brush, not the page's and not a DWLP_MSGRESULT flag.
    HWND hEdit = ::GetDlgItem(dlg, IDC_EDIT);
    HBRUSH hEditBrush = (HBRUSH)SendMessageA(dlg, WM_CTLCOLOREDIT, (WPARAM)hdc, (LPARAM)hEdit);
    EXPECT_NE(hEditBrush, dlg.hPageBrush);
    EXPECT_EQ(GetObjectType(hEditBrush), (DWORD)OBJ_BRUSH);
    ReleaseDC(hLabel, hdc);
}

TEST_F(ModuleDialogTest, InitialisationDataFillsBoxesInGivenOrderUnsorted) {
    ASSERT_TRUE(dlg.Create(IDD_TESTPAGE));
    EXPECT_EQ(Items(dlg, IDC_COMBO, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT),
              (std::vector<std::string>{"Zulu", "Alpha", "Mike"}));
    EXPECT_EQ(Items(dlg, IDC_LIST, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT),
              (std::vector<std::string>{"Second", "First"}));
}

TEST_F(ModuleDialogTest, TemplatesComeFromTheCurrentResourceHandleOnly) {
    // Undoes what SetUp chose. The module stays loaded, so finding its template anyway would mean
    // that the search looks beyond the current handle.
    AfxSetResourceHandle(AfxGetInstanceHandle());  // the test program has no such dialog
    EXPECT_FALSE(dlg.Create(IDD_TESTPAGE));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    // No dialog was made, so there is no code from EndDialog to return; -1 stands for the failure.
    EXPECT_EQ(dlg.DoModal(), -1);
}

// A modal dialog that closes itself, so that the test needs no user.
class COkDialog : public CDialog {
public:
    COkDialog() : CDialog(IDD_MODALOK) {}
    int check = 0;
    int nInit = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, IDC_CHECK, check); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        ++nInit;
        // Comes after the base class's initialisation and changes only the control. The member
        // stays 0 until the exchange on OK reads the box, which is how the test tells the two
        // apart.
        CheckDlgButton(IDC_CHECK, BST_CHECKED);
        // Posted and not sent, so that it is handled after the initialisation has returned.
        PostMessage(WM_COMMAND, IDOK, 0);  // as if the user pressed Enter
        return TRUE;
    }
};

TEST_F(ModuleDialogTest, DoModalOkExchangesDataAndReturnsIdOk) {
    COkDialog ok;
    EXPECT_EQ(ok.DoModal(), IDOK);
    EXPECT_EQ(ok.nInit, 1);
    EXPECT_EQ(ok.check, 1);
    EXPECT_EQ(ok.m_hWnd, nullptr);
}

// ---- in-memory templates ----

const UINT WM_END_WITH = WM_APP + 30;

// Has no template of its own; the test supplies one. The action must be set before the window is
// created, since OnInitDialog reads it.
class CMemoryDialog : public CDialog {
public:
    enum Action { kEndWith, kQuit, kNothing } action = kEndWith;
    int nInit = 0;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        ++nInit;
        // The 42 travels as wParam to OnEndWith, from there to EndDialog, and comes back as
        // DoModal's result.
        if (action == kEndWith) PostMessage(WM_END_WITH, 42);
        if (action == kQuit) PostQuitMessage(5);
        return TRUE;
    }
    afx_msg LRESULT OnEndWith(WPARAM w, LPARAM) {
        EndDialog((int)w);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMemoryDialog, CDialog)
    ON_MESSAGE(WM_END_WITH, OnEndWith)
END_MESSAGE_MAP()

DlgTemplate ComboTemplate(DWORD style) {
    DlgTemplate t(style, 120, 60, "Memory");
    // CBS_SORT is there on purpose: with it, entries keep the order of their data only if the fill
    // goes round the sorting.
    t.Add(0x0085, IDC_COMBO, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 5, 5, 80, 60);
    return t;
}

TEST(MemoryDialogTest, DoModalReturnsTheEndDialogCode) {
    // The template has to live until the dialog is made, because Get returns a pointer into its
    // vector.
    DlgTemplate t = ComboTemplate(WS_POPUP | WS_CAPTION);
    CMemoryDialog dlg;
    ASSERT_TRUE(dlg.InitModalIndirect(t.Get()));
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_EQ(dlg.nInit, 1);
}

TEST(MemoryDialogTest, AQuitDuringDoModalEndsItAndStaysQueued) {
    DlgTemplate t = ComboTemplate(WS_POPUP | WS_CAPTION);
    CMemoryDialog dlg;
    dlg.action = CMemoryDialog::kQuit;
    ASSERT_TRUE(dlg.InitModalIndirect(t.Get()));
    dlg.DoModal();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    MSG msg;
    // Taking the message out of the queue also keeps it from ending the message loop of a later
    // test.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
}

TEST(MemoryDialogTest, InitialisationDataOfAnIndirectDialog) {
    DlgTemplate t = ComboTemplate(WS_POPUP | WS_CAPTION);
    // Two records and the end mark, byte by byte as the format says.
    const char data[] =
        "\xE9\x03\x43\x01Zulu\0\xE9\x03\x43\x01"
        "Alpha\0\0";
    CMemoryDialog dlg;
    // The other actions post messages meant for a modal run; this dialog is modeless and is
    // destroyed by the test.
    dlg.action = CMemoryDialog::kNothing;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr, (void*)data));
    // A sorted box would list Alpha first.
    EXPECT_EQ(Items(dlg, IDC_COMBO, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT),
              (std::vector<std::string>{"Zulu", "Alpha"}));

    // Malformed: an unknown message, or text running past the data, stops the fill.
    SendDlgItemMessageA(dlg, IDC_COMBO, CB_RESETCONTENT, 0, 0);
    const char badMsg[] =
        "\xE9\x03\x43\x01Ok\0\xE9\x03\x99\x09"
        "Bad\0\0";
    // The good record in front of the bad one has already been added by then, so a FALSE result
    // does not mean that the box is unchanged.
    EXPECT_FALSE(AfxExecuteDlgInit(dlg, badMsg, sizeof badMsg));
    // A list of characters gets no closing zero as a string literal does, so only the size passed
    // along can stop the reader at the ninth byte.
    const char cut[] = {'\xE9', '\x03', '\x43', '\x01', 'N', 'o', 'E', 'n', 'd'};
    EXPECT_FALSE(AfxExecuteDlgInit(dlg, cut, sizeof cut));
    EXPECT_EQ(Items(dlg, IDC_COMBO, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT),
              (std::vector<std::string>{"Ok"}));
    dlg.DestroyWindow();
}

TEST(MemoryDialogTest, OnlyTopLevelModelessDialogsTranslateKeysThemselves) {
    DlgTemplate popup = ComboTemplate(WS_POPUP | WS_CAPTION);
    CMemoryDialog top;
    top.action = CMemoryDialog::kNothing;
    ASSERT_TRUE(top.CreateIndirect(popup.Get()));
    // The key is addressed to the combo box, not to the dialog, as it would be when a message loop
    // fetches it.
    MSG tab = {::GetDlgItem(top, IDC_COMBO), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_TRUE(top.PreTranslateMessage(&tab));

    DlgTemplate child = ComboTemplate(WS_CHILD);
    CMemoryDialog page;
    page.action = CMemoryDialog::kNothing;
    ASSERT_TRUE(page.CreateIndirect(child.Get(), &top));
    MSG pageTab = {::GetDlgItem(page, IDC_COMBO), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_FALSE(page.PreTranslateMessage(&pageTab));  // the host's loop does it
    // The child goes first, because destroying the top dialog would take its child windows with
    // it.
    page.DestroyWindow();
    top.DestroyWindow();
}

}  // namespace
