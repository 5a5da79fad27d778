// The optimized-shortcut page: a shortcut whose target is the tray program, which
// recovers memory and then starts the chosen program with its parameters in its
// working folder. The program can be typed, browsed for or dropped onto the page.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <common/BrisvaneNames.h>
#include <ramsweep/CommandLine.h>

#include "Pages.h"
#include "TrayProgram.h"
#include "resource.h"

namespace {

constexpr char kMessageCaption[] = "Brisvane";
constexpr char kNamePrefix[] = "Optimized shortcut to ";
constexpr char kTrayProgramBelowMain[] = "\\Modules\\Ramward.Recovery\\Ramsweep.exe";
// Fixed text of the arguments format and its terminating zero.
constexpr size_t kArgumentsFixedBytes = sizeof(kShortcutArgumentsFormat) - 3 * 2;
static_assert(kArgumentsFixedBytes == 46, "the format's fixed text changed");
// The longest values CheckShortcutValues lets through fit the 1024 characters (INFOTIPSIZE)
// a shortcut's arguments are read back with.
static_assert(kArgumentsFixedBytes + 2 * kShortcutBufferSize <= 1024, "arguments too long");

// The place entries of the combo box, as the user may also type them.
constexpr char kPlaceSameFolder[] = "in same folder";
constexpr char kPlaceStartMenu[] = "start menu";
constexpr char kPlaceDesktop[] = "desktop";

// A COM interface released when the scope ends.
template <typename T>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() {
        if (m_p) m_p->Release();
    }
    // Two copies would both release the one reference, so copying is ruled out.
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }
    // For calls that hand back an interface through a void**. Use it only while the object is
    // empty: a pointer already held would be overwritten without being released.
    void** Out() { return reinterpret_cast<void**>(&m_p); }

private:
    T* m_p = nullptr;
};

// Reads a control's whole text, whatever its length. The buffer has one byte more for the zero,
// and the string is then cut to what was really copied, because the length reported first may be
// larger. A missing window gives an empty string.
std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = GetWindowTextA(window, &text[0], static_cast<int>(text.size()));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

bool EndsWithNoCase(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    // The size test comes first, or the subtraction would point before the start of a text shorter
    // than the tail.
    return text.size() >= n && lstrcmpiA(text.c_str() + text.size() - n, tail) == 0;
}

class CCreateOptimizedShortcut;

// Takes the first file of a list dropped from the shell for the page.
class CCOSDropTarget : public COleDropTarget {
    DECLARE_DYNAMIC(CCOSDropTarget)

public:
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                           CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                          CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                CPoint point) override;

    // Registers the whole page window; the dropped path goes to edit editId.
    BOOL RegisterTarget(CCreateOptimizedShortcut* page, int editId);

private:
    // Null until RegisterTarget has run; OnDrop refuses everything until then.
    CCreateOptimizedShortcut* m_pPage = nullptr;
    int m_nEditId = 0;
};

class CCreateOptimizedShortcut : public CTaskDialogTmpl {
    DECLARE_DYNAMIC(CCreateOptimizedShortcut)

public:
    CCreateOptimizedShortcut() : CTaskDialogTmpl(SHORTCUT_DIALOG, nullptr) {
        SetTaskId("Ramward.CreateOptimizedShortcut");
        SetTipRange(SHORTCUT_TIP_FIRST, 1);
    }

    void GetTaskInfo(TASKINFO* info) override {
        FillTaskInfo(info, SHORTCUT_TASK_BITMAP, SHORTCUT_CAPTION);
    }
    void ShowHelp(HELPINFO*) override {
        ShowHelpTopic("MemoryOptimization", "createoptimizedshortcuts");
    }

    // Proposes the working folder (the program's folder) and the shortcut name.
    void FillShortcutDefaults(const char* applicationPath);

protected:
    // Left empty because the controls are read and written directly, not through dialog data
    // exchange.
    void DoDataExchange(CDataExchange*) override {}
    BOOL OnInitDialog() override;

    afx_msg void OnBrowseApplication();
    afx_msg void OnBrowseWorkingFolder();
    afx_msg void OnBrowseShortcutFolder();
    afx_msg void OnCreateShortcut();
    DECLARE_MESSAGE_MAP()

private:
    // The message for values the tray program could not hand on as they stand; 0 none.
    UINT RefusedValues() const;
    // The steps of OnCreateShortcut up to the save; a Win32 error code, 0 on success.
    DWORD WriteShortcut(ComRef<IShellLinkA>& link, ComRef<IPersistFile>& file);
    DWORD ResolvePlace(const std::string& application, std::string* place) const;
    // A folder of the user's (CSIDL_*), created when missing.
    static DWORD SpecialFolder(int csidl, std::string* path);
    // A folder from the shell's folder browser into a control; nothing when cancelled.
    void BrowseFolderInto(int controlId, const char* title, UINT flags);

    // A member of the page, so it lives as long as the page it points back to.
    CCOSDropTarget m_dropTarget;
};

IMPLEMENT_DYNAMIC(CCOSDropTarget, COleDropTarget)
IMPLEMENT_DYNAMIC(CCreateOptimizedShortcut, CTaskDialogTmpl)

BEGIN_MESSAGE_MAP(CCreateOptimizedShortcut, CTaskDialogTmpl)
    ON_BN_CLICKED(IDC_SHORTCUT_BROWSE_APPLICATION, OnBrowseApplication)
    ON_BN_CLICKED(IDC_SHORTCUT_BROWSE_WORKING_FOLDER, OnBrowseWorkingFolder)
    ON_BN_CLICKED(IDC_SHORTCUT_BROWSE_PLACE, OnBrowseShortcutFolder)
    ON_BN_CLICKED(IDC_SHORTCUT_CREATE, OnCreateShortcut)
END_MESSAGE_MAP()

// ---- drop target ----

BOOL CCOSDropTarget::RegisterTarget(CCreateOptimizedShortcut* page, int editId) {
    // Both members are set before Register, since a drop can arrive as soon as the window is
    // registered.
    m_pPage = page;
    m_nEditId = editId;
    return Register(page);
}

DROPEFFECT CCOSDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD, CPoint) {
    // Only a list of files from the shell is accepted; for anything else the cursor shows that
    // dropping is not possible.
    return pDataObject->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT CCOSDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                      CPoint point) {
    // The data stays the same during a drag, so each move gets the same answer as the entry.
    return OnDragEnter(pWnd, pDataObject, dwKeyState, point);
}

BOOL CCOSDropTarget::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT, CPoint) {
    if (!m_pPage || !pDataObject->IsDataAvailable(CF_HDROP)) return FALSE;
    HGLOBAL block = pDataObject->GetGlobalData(CF_HDROP);  // ours to free
    if (!block) return FALSE;
    if (!GlobalLock(block)) {
        GlobalFree(block);
        return FALSE;
    }
    // DragQueryFileA reads ANSI and wide lists alike. A path that would not fit whole
    // is refused rather than taken cut.
    HDROP drop = static_cast<HDROP>(block);
    char path[MAX_PATH] = "";
    const UINT length = DragQueryFileA(drop, 0, nullptr, 0);
    const bool taken =
        length > 0 && length < MAX_PATH && DragQueryFileA(drop, 0, path, MAX_PATH) == length;
    GlobalUnlock(block);
    GlobalFree(block);
    if (!taken) return FALSE;
    m_pPage->SetDlgItemText(m_nEditId, path);
    m_pPage->FillShortcutDefaults(path);
    return TRUE;
}

// ---- page ----

BOOL CCreateOptimizedShortcut::OnInitDialog() {
    // The window and its controls have to exist before the drop target can be registered and the
    // combo box set, so neither is done in the constructor.
    CTaskDialogTmpl::OnInitDialog();
    m_dropTarget.RegisterTarget(this, IDC_SHORTCUT_APPLICATION);
    // Selects the first entry of the list, so the place is not blank at the start.
    SendDlgItemMessage(IDC_SHORTCUT_PLACE, CB_SETCURSEL, 0, 0);
    return TRUE;
}

void CCreateOptimizedShortcut::FillShortcutDefaults(const char* applicationPath) {
    std::string folder;
    std::string name = kNamePrefix;
    const char* slash = std::strrchr(applicationPath, '\\');
    if (slash) {
        const char* fileName = slash + 1;
        const char* dot = std::strrchr(applicationPath, '.');
        const size_t n =
            dot && dot > slash ? static_cast<size_t>(dot - fileName) : std::strlen(fileName);
        name.append(fileName, n);
        if (name.size() > MAX_PATH - 1) name.resize(MAX_PATH - 1);
        folder.assign(applicationPath, slash);
    }
    SetDlgItemText(IDC_SHORTCUT_WORKING_FOLDER, folder.c_str());
    SetDlgItemText(IDC_SHORTCUT_NAME, name.c_str());
}

void CCreateOptimizedShortcut::OnBrowseApplication() {
    char file[MAX_PATH] = "";
    OPENFILENAMEA ofn = {};
    // The size of the older, shorter form of the structure, without the members added at its end
    // later.
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.hwndOwner = m_hWnd;
    // Pairs of a label and a pattern. The last written zero and the literal's own zero form the
    // double zero that ends the list.
    ofn.lpstrFilter = "All\0*.*\0Executables\0*.EXE\0";
    // Filters are counted from 1, so the dialog opens with the executables.
    ofn.nFilterIndex = 2;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof(file);
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_ENABLESIZING;
    // Zero means cancelled or failed; either way the fields keep their text.
    if (!GetOpenFileNameA(&ofn)) return;
    SetDlgItemText(IDC_SHORTCUT_APPLICATION, file);
    FillShortcutDefaults(file);
}

void CCreateOptimizedShortcut::BrowseFolderInto(int controlId, const char* title, UINT flags) {
    BROWSEINFOA info = {};
    info.hwndOwner = m_hWnd;
    info.lpszTitle = title;
    info.ulFlags = flags;
    // The item list returned belongs to the caller and is freed below, whether or not it has a
    // path.
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    if (!chosen) return;
    char path[MAX_PATH] = "";
    // Fails for shell items that are not in the file system, and the control then keeps its text.
    if (SHGetPathFromIDListA(chosen, path)) SetDlgItemText(controlId, path);
    CoTaskMemFree(chosen);
}

void CCreateOptimizedShortcut::OnBrowseWorkingFolder() {
    // BIF_RETURNONLYFSDIRS limits the choice to real folders. The browser for the shortcut's place
    // does not set it and relies on the path check in BrowseFolderInto.
    BrowseFolderInto(IDC_SHORTCUT_WORKING_FOLDER, "Select working folder",
                     BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_VALIDATE | BIF_NEWDIALOGSTYLE);
}

void CCreateOptimizedShortcut::OnBrowseShortcutFolder() {
    BrowseFolderInto(IDC_SHORTCUT_PLACE, "Select shortcut folder",
                     BIF_EDITBOX | BIF_NEWDIALOGSTYLE);
}

UINT CCreateOptimizedShortcut::RefusedValues() const {
    const std::string application = WindowText(::GetDlgItem(m_hWnd, IDC_SHORTCUT_APPLICATION));
    const std::string parameters = WindowText(::GetDlgItem(m_hWnd, IDC_SHORTCUT_PARAMETERS));
    const std::string workingFolder = WindowText(::GetDlgItem(m_hWnd, IDC_SHORTCUT_WORKING_FOLDER));
    switch (CheckShortcutValues(application.c_str(), parameters.c_str(), workingFolder.c_str())) {
    case ShortcutValueFault::None:
        return 0;
    case ShortcutValueFault::Program:
        return SHORTCUT_BAD_PROGRAM;
    case ShortcutValueFault::Parameters:
        return SHORTCUT_BAD_PARAMETERS;
    case ShortcutValueFault::TooLong:
        return SHORTCUT_TOO_LONG;
    case ShortcutValueFault::Folder:
        return SHORTCUT_BAD_FOLDER;
    }
    return SHORTCUT_FAILED;
}

void CCreateOptimizedShortcut::OnCreateShortcut() {
    // A shortcut that would start something else, or nothing, is not written.
    if (const UINT refusal = RefusedValues()) {
        MessageBox(LoadModuleString(refusal).c_str(), kMessageCaption, MB_ICONEXCLAMATION);
        return;
    }
    // Declared before the work so the message comes before they are released.
    ComRef<IShellLinkA> link;
    ComRef<IPersistFile> file;
    DWORD error;
    try {
        error = WriteShortcut(link, file);
    } catch (const std::bad_alloc&) {
        error = ERROR_OUTOFMEMORY;
    }
    if (error != ERROR_SUCCESS)
        MessageBox(LoadModuleString(SHORTCUT_FAILED).c_str(), kMessageCaption, MB_ICONINFORMATION);
}

// The path is written only on success, so after a failure the caller still has its old text.
DWORD CCreateOptimizedShortcut::SpecialFolder(int csidl, std::string* path) {
    char folder[MAX_PATH] = "";
    if (FAILED(SHGetFolderPathA(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                                folder)) ||
        !folder[0])
        return ERROR_PATH_NOT_FOUND;
    path->assign(folder);
    return ERROR_SUCCESS;
}

// Turns the text of the combo box into a folder with a closing backslash. The three known phrases
// are matched without regard to case; any other text is taken as a path. That path has to exist
// already, while the start menu and desktop folders are created when missing.
DWORD CCreateOptimizedShortcut::ResolvePlace(const std::string& application,
                                             std::string* place) const {
    if (lstrcmpiA(place->c_str(), kPlaceSameFolder) == 0) {
        const size_t slash = application.rfind('\\');
        // "C:\Tools\edit.exe" gives "C:\Tools". A program typed without a backslash is taken whole
        // and has to pass the folder check below like any other text.
        place->assign(slash == std::string::npos ? application : application.substr(0, slash));
    } else if (lstrcmpiA(place->c_str(), kPlaceStartMenu) == 0) {
        if (DWORD e = SpecialFolder(CSIDL_STARTMENU, place)) return e;
    } else if (lstrcmpiA(place->c_str(), kPlaceDesktop) == 0) {
        // The desktop's real folder on disk, not the virtual desktop at the top of the shell's
        // tree.
        if (DWORD e = SpecialFolder(CSIDL_DESKTOPDIRECTORY, place)) return e;
    }
    // The file name is appended to this directly. A path that already ends in a backslash, such as
    // "D:\", does not get a second one.
    if (place->empty() || place->back() != '\\') place->push_back('\\');
    return PathIsDirectoryA(place->c_str()) ? ERROR_SUCCESS : ERROR_CREATE_FAILED;
}

DWORD CCreateOptimizedShortcut::WriteShortcut(ComRef<IShellLinkA>& link,
                                              ComRef<IPersistFile>& file) {
    // The tray program, two folders below the main program.
    const std::string mainFolder = MainProgramFolder();
    if (mainFolder.empty()) return ERROR_FILENAME_EXCED_RANGE;
    const std::string target = mainFolder + kTrayProgramBelowMain;
    if (target.size() >= MAX_PATH) return ERROR_FILENAME_EXCED_RANGE;

    const std::string application = WindowText(::GetDlgItem(m_hWnd, IDC_SHORTCUT_APPLICATION));
    const std::string parameters = WindowText(::GetDlgItem(m_hWnd, IDC_SHORTCUT_PARAMETERS));
    const std::string workingFolder = WindowText(::GetDlgItem(m_hWnd, IDC_SHORTCUT_WORKING_FOLDER));
    std::string name = WindowText(::GetDlgItem(m_hWnd, IDC_SHORTCUT_NAME));
    std::string place = WindowText(::GetDlgItem(m_hWnd, IDC_SHORTCUT_PLACE));

    // A failed folder lookup fails the creation: the shortcut is never written elsewhere.
    if (DWORD e = ResolvePlace(application, &place)) return e;
    if (!EndsWithNoCase(name, ".lnk")) name += ".lnk";

    std::vector<char> arguments(application.size() + parameters.size() + workingFolder.size() +
                                kArgumentsFixedBytes);
    std::snprintf(arguments.data(), arguments.size(), kShortcutArgumentsFormat, application.c_str(),
                  parameters.c_str(), workingFolder.c_str());

    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                link.Out())))
        return ERROR_CREATE_FAILED;
    link->SetPath(target.c_str());
    link->SetArguments(arguments.data());
    link->SetWorkingDirectory(workingFolder.c_str());
    link->SetDescription("");
    link->SetIconLocation(application.c_str(), 0);

    const std::string linkPath = place + name;
    {
        CHandle existing(CreateFileA(linkPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (existing.IsValid()) {
            existing.Close();
            if (MessageBox(LoadModuleString(SHORTCUT_OVERWRITE).c_str(), kMessageCaption,
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
                return ERROR_CREATE_FAILED;
        }
    }

    if (FAILED(link->QueryInterface(IID_IPersistFile, file.Out()))) return ERROR_CREATE_FAILED;
    WCHAR widePath[MAX_PATH];
    if (!MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, widePath, MAX_PATH))
        return ERROR_INVALID_DATA;
    if (file->Save(widePath, TRUE) != S_OK) return ERROR_FILE_INVALID;
    return ERROR_SUCCESS;
}

// The page's single instance, constructed when the module loads, before it has a window. It is
// static, so whoever gets its address from OptimizedShortcutPage must not delete it.
CCreateOptimizedShortcut s_page;

}  // namespace

CTaskDialogTmpl* OptimizedShortcutPage() { return &s_page; }
