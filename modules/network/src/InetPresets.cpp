// The page's connection presets: its controls as a TASKSTATE record in one ".ics" file a
// preset, in the presets folder beside the main program.
#include "InetDialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <common/BrisvaneNames.h>
#include <framework/RegistryHelpers.h>

#include "PresetFiles.h"
#include "resource.h"

namespace {

// InitPresets writes this preset. When it is the selected one, SavePreset without a name and
// OnDeletePreset return without touching it.
const char kAutosaveName[] = "[BVX] Autosave";
// Records written under this name are read as the page's own.
const char kLegacyRecordName[] = "87CBD95A-C8DF-479a-BD1E-54641B995274";

// The controls of a preset, in the order they are written and applied.
const TaskStateControl kPresetControls[] = {
    {TaskStateItemKind::Check, IDC_INET_PMTU},
    {TaskStateItemKind::Check, IDC_INET_MTU_ON},
    {TaskStateItemKind::Check, IDC_INET_TTL_ON},
    {TaskStateItemKind::Check, IDC_INET_RWIN_ON},
    {TaskStateItemKind::Check, IDC_INET_RFC1323_ON},
    {TaskStateItemKind::Check, IDC_INET_KEEPALIVE_ON},
    {TaskStateItemKind::Check, IDC_INET_SACK},
    {TaskStateItemKind::Check, IDC_INET_BLACKHOLE},
    {TaskStateItemKind::Check, IDC_INET_HTTP10_ON},
    {TaskStateItemKind::Check, IDC_INET_HTTP11_ON},
    {TaskStateItemKind::Number, IDC_INET_MTU},
    {TaskStateItemKind::Number, IDC_INET_TTL},
    {TaskStateItemKind::Number, IDC_INET_RWIN},
    {TaskStateItemKind::Number, IDC_INET_HTTP10},
    {TaskStateItemKind::Number, IDC_INET_HTTP11},
    {TaskStateItemKind::ComboIndex, IDC_INET_RFC1323},
};
static_assert(sizeof(kPresetControls) / sizeof(kPresetControls[0]) == kTaskStateMaxItems,
              "a preset is one full record");

// The buffer starts zeroed, so a window without text gives an empty string; longer texts are cut
// at 259 characters.
std::string ComboText(HWND combo) {
    char text[260] = {};
    GetWindowTextA(combo, text, sizeof(text));
    return text;
}

}  // namespace

bool CInetDialog::SaveState(void** record, int* size) {
    auto* state = static_cast<TASKSTATE*>(std::malloc(sizeof(TASKSTATE)));
    if (!state) return false;
    *state = BuildTaskState(m_hWnd, m_szTaskId, kPresetControls);
    *record = state;
    *size = static_cast<int>(sizeof(TASKSTATE));
    return true;
}

bool CInetDialog::LoadState(const void* record, int size) {
    // A combo index without an item shows no selection, and Apply keeps the stored value.
    const char* const names[] = {m_szTaskId, kLegacyRecordName};
    return size >= 0 &&
           ApplyTaskState(m_hWnd, record, static_cast<size_t>(size), names, kPresetControls);
}

// Returns the id of the button pressed, which SavePreset and OnDeletePreset compare with IDYES.
// The name is used only if the string holds a "%s".
int CInetDialog::PresetMessage(UINT id, UINT style, const std::string& name) {
    const std::string format = LoadModuleString(id);
    std::string text = format;
    if (format.find("%s") != std::string::npos) {
        // The name replaces the two characters of "%s", so this is ample for one: "Delete %s?"
        // with "Home" gets 15 bytes and needs 13.
        std::vector<char> buffer(format.size() + name.size() + 1);
        std::snprintf(buffer.data(), buffer.size(), format.c_str(), name.c_str());
        text = buffer.data();
    }
    return ::MessageBoxA(m_hWnd, text.c_str(), "Brisvane", style);
}

// Saving, loading and deleting all get their file name here, so the name check and the length
// limit hold for each of them. On false the path must not be used, even though it may have been
// filled.
bool CInetDialog::PresetPath(const std::string& name, std::string* path) const {
    if (!m_bPresetFolderValid || !IsValidPresetName(name)) return false;
    *path = std::string(m_szPresetFolder) + "\\" + name + ".ics";
    // MAX_PATH counts the closing zero, which leaves 259 characters.
    return path->size() <= MAX_PATH - 1;
}

// The result is display text: the user settings entry comes back as its caption, so callers
// compare with IDS_INET_USER_SETTINGS before taking it for a file name.
std::string CInetDialog::SelectedPreset() const {
    return ComboText(::GetDlgItem(m_hWnd, IDC_INET_PRESETS));
}

// The controls must already hold the values to keep, because the autosave at the end records them
// through SavePreset.
void CInetDialog::InitPresets() {
    char exe[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
    m_bPresetFolderValid = false;
    m_szPresetFolder[0] = '\0';
    // A path cut short is reported as n == MAX_PATH, so only a smaller count is a whole path.
    if (n > 0 && n < MAX_PATH) {
        if (char* slash = std::strrchr(exe, '\\')) {
            *slash = '\0';
            const int len = std::snprintf(m_szPresetFolder, sizeof(m_szPresetFolder), "%s\\%s", exe,
                                          kPresetsFolder);
            // snprintf returns the length the full text needs, so a value below the buffer size
            // proves nothing was cut.
            m_bPresetFolderValid = len > 0 && len < static_cast<int>(sizeof(m_szPresetFolder));
        }
    }
    if (!m_bPresetFolderValid) {
        // Every preset path would be cut short: no preset commands at all.
        m_szPresetFolder[0] = '\0';
        for (int id : {IDC_INET_LOAD, IDC_INET_SAVE, IDC_INET_DELETE})
            ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
        return;
    }
    const std::string modules = std::string(exe) + "\\" + kModulesFolder;
    // CreateDirectoryA makes one level at a time. It fails when the folder exists, which is the
    // usual case, so the result is not looked at.
    CreateDirectoryA(modules.c_str(), nullptr);
    CreateDirectoryA(m_szPresetFolder, nullptr);

    DWORD done = 0, size = sizeof(done);
    if (RegReadValue(HKEY_CURRENT_USER, m_szRegKey, "AutosaveComplete", &done, nullptr, &size) !=
        ERROR_SUCCESS)
        done = 0;
    // A value that can't be read counts as 0, so the autosave is written on the first run for this
    // user and skipped once the flag is set.
    if (done == 0) {
        SavePreset(kAutosaveName);
        const DWORD one = 1;
        RegWriteValue(HKEY_CURRENT_USER, m_szRegKey, "AutosaveComplete", &one, REG_BINARY, 4, 1);
    }
}

void CInetDialog::FillPresetList(const char* select) {
    const HWND list = ::GetDlgItem(m_hWnd, IDC_INET_PRESETS);
    const std::string wanted = select ? std::string(select) : ComboText(list);
    ::SendMessageA(list, CB_RESETCONTENT, 0, 0);
    char userSettings[64] = {};
    LoadStringA(m_hModuleInstance, IDS_INET_USER_SETTINGS, userSettings, sizeof(userSettings));
    ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(userSettings));
    if (m_bPresetFolderValid) {
        WIN32_FIND_DATAA fd;
        const std::string pattern = std::string(m_szPresetFolder) + "\\*.ics";
        CFindHandle find;
        if (find.First(pattern.c_str(), &fd)) {
            do {
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
                std::string name = fd.cFileName;
                const size_t dot = name.rfind('.');
                if (dot != std::string::npos) name.erase(dot);
                ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            } while (find.Next(&fd));
        }
    }
    const LRESULT count = ::SendMessageA(list, CB_GETCOUNT, 0, 0);
    LRESULT selected = 0;
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT len = ::SendMessageA(list, CB_GETLBTEXTLEN, i, 0);
        if (len < 0) continue;
        std::vector<char> text(static_cast<size_t>(len) + 1);
        ::SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        if (wanted == text.data()) {
            selected = i;
            break;
        }
    }
    ::SendMessageA(list, CB_SETCURSEL, selected, 0);
}

// A null name means overwriting the selected preset after a question; a given name is written
// without asking. TRUE is returned only once the file is written.
BOOL CInetDialog::SavePreset(const char* name) {
    std::string preset;
    if (!name) {
        preset = SelectedPreset();
        if (preset == LoadModuleString(IDS_INET_USER_SETTINGS) || preset == kAutosaveName)
            return FALSE;
        if (PresetMessage(IDS_INET_ASK_OVERWRITE, MB_YESNO | MB_ICONQUESTION, preset) != IDYES)
            return FALSE;
    } else {
        preset = name;
    }
    std::string path;
    bool written = false;
    // A bad name, a failed allocation and a failed write all leave written false and end in the
    // same message.
    if (PresetPath(preset, &path)) {
        void* record = nullptr;
        int size = 0;
        if (SaveState(&record, &size)) {
            written = WritePresetFile(m_szPresetFolder, path, record, static_cast<DWORD>(size));
            std::free(record);
        }
    }
    if (!written) {
        PresetMessage(IDS_INET_WRITE_ERROR, MB_ICONERROR);
        return FALSE;
    }
    return TRUE;
}

std::string CInetDialog::ExistingPreset(const std::string& name) const {
    std::string path;
    if (!PresetPath(name, &path)) return std::string();
    WIN32_FIND_DATAA fd;
    // The entry is all that is wanted: the search ends with the statement.
    if (!CFindHandle().First(path.c_str(), &fd)) return std::string();
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::string();
    std::string existing = fd.cFileName;
    const size_t dot = existing.rfind('.');
    if (dot != std::string::npos) existing.erase(dot);
    return existing;
}

void CInetDialog::OnSavePreset() {
    char typed[260] = {};
    ::GetDlgItemTextA(m_hWnd, IDC_INET_PRESET_NAME, typed, sizeof(typed));
    std::string name = typed;
    // File names ignore case, so a typed name may well be an existing preset's; the
    // autosave is no exception, a typed name replaces it only after the question.
    if (!name.empty()) {
        const std::string existing = ExistingPreset(name);
        if (!existing.empty()) {
            if (PresetMessage(IDS_INET_ASK_OVERWRITE, MB_YESNO | MB_ICONQUESTION, existing) !=
                IDYES)
                return;
            name = existing;  // the file keeps its name, and the list finds it
        }
    }
    if (SavePreset(name.empty() ? nullptr : name.c_str())) {
        ::SetDlgItemTextA(m_hWnd, IDC_INET_PRESET_NAME, "");
        FillPresetList(name.c_str());
    }
}

void CInetDialog::OnLoadPreset() {
    // SetDlgItemInt sends the edits' change notifications before it returns, so they arrive while
    // this is 0. No branch below returns early, so the flag is always set back.
    m_bNotLoadingPreset = 0;
    const std::string preset = SelectedPreset();
    if (preset != LoadModuleString(IDS_INET_USER_SETTINGS)) {
        std::string path;
        std::vector<BYTE> data;
        // The steps run in order and stop at the first failure; since LoadState parses before it
        // sets anything, the controls then keep their values.
        if (!PresetPath(preset, &path) || !ReadPresetFile(path, &data) ||
            !LoadState(data.data(), static_cast<int>(data.size()))) {
            PresetMessage(IDS_INET_READ_ERROR, MB_ICONERROR);
        } else if (IsDlgButtonChecked(IDC_INET_OPTIMIZE_ON_LOAD) == BST_CHECKED) {
            ApplyChanges();
        } else {
            // A check state set by the program raises no notification: the loaded
            // values are unapplied edits all the same.
            SetChanged(IDC_INET_APPLY);
        }
    }
    m_bNotLoadingPreset = 1;
}

void CInetDialog::OnDeletePreset() {
    const std::string preset = SelectedPreset();
    if (preset == LoadModuleString(IDS_INET_USER_SETTINGS) || preset == kAutosaveName) return;
    // MB_DEFBUTTON2 makes No the default, so a stray Enter deletes nothing.
    if (PresetMessage(IDS_INET_ASK_DELETE, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, preset) !=
        IDYES)
        return;
    std::string path;
    if (!PresetPath(preset, &path) || !DeleteFileA(path.c_str()))
        PresetMessage(IDS_INET_DELETE_ERROR, MB_ICONERROR);
    // Runs after a failure too. A deleted name finds no match and index 0 is selected; a preset
    // still on disk stays selected.
    FillPresetList(nullptr);
}
