// What the shortcut page's tests share: reading a shortcut back through the shell, and
// answering the page's message boxes from a helper thread.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <bvtest/support.h>

namespace shortcut_test {

// Only loaded tells a shortcut that could not be read from one whose fields are really empty.
struct Link {
    bool loaded = false;
    std::string target, arguments, workingFolder, iconPath, description;
    int iconIndex = -1;
};

// A .lnk file as the shell reads it.
inline Link ReadLink(const std::string& path) {
    // COM must already be initialised on the calling thread; otherwise creation fails and the
    // default Link comes back.
    Link link;
    IShellLinkA* shell = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&shell))))
        return link;
    IPersistFile* file = nullptr;
    WCHAR wide[MAX_PATH];
    // IPersistFile takes wide paths only, hence the conversion. It returns 0 when the path with
    // its zero exceeds MAX_PATH characters, and the load is then skipped.
    if (SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH) &&
        SUCCEEDED(file->Load(wide, STGM_READ))) {
        char text[4096];
        link.loaded = true;
        // Emptied before each getter, so a call that writes nothing gives an empty string and not
        // the text of the field read before it.
        text[0] = '\0';
        shell->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
        link.target = text;
        text[0] = '\0';
        shell->GetArguments(text, sizeof(text));
        link.arguments = text;
        text[0] = '\0';
        shell->GetWorkingDirectory(text, MAX_PATH);
        link.workingFolder = text;
        text[0] = '\0';
        shell->GetIconLocation(text, MAX_PATH, &link.iconIndex);
        link.iconPath = text;
        text[0] = '\0';
        shell->GetDescription(text, sizeof(text));
        link.description = text;
    }
    // file is still null when QueryInterface failed, while shell is valid from here on in either
    // case.
    if (file) file->Release();
    shell->Release();
    return link;
}

inline bool FileExists(const std::string& path) {
    // A directory counts as no file, and so does a path whose attributes can't be read.
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Watches for message boxes titled "Brisvane" of this process and answers each with
// the next button of a list (IDOK when the list is used up), keeping their texts.
class BoxAnswerer {
public:
    explicit BoxAnswerer(std::vector<int> answers = {}) : m_answers(std::move(answers)) {
        // Started in the constructor body, when the members declared further down, the mutex and
        // stop flag among them, are already initialised for Run.
        m_thread = CreateThread(
            nullptr, 0,
            [](void* self) -> DWORD {
                static_cast<BoxAnswerer*>(self)->Run();
                return 0;
            },
            this, 0, nullptr);
    }
    ~BoxAnswerer() {
        m_stop = true;
        // The watcher may be waiting for this thread to answer it; keep answering.
        while (MsgWaitForMultipleObjects(1, &m_thread, FALSE, 1000, QS_ALLINPUT) != WAIT_OBJECT_0) {
            // PeekMessageA also delivers messages sent by the watcher thread, which unblocks it
            // while it reads a box owned by this thread.
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        CloseHandle(m_thread);
    }
    std::vector<std::string> Texts() {
        // The copy is made under the lock because the watcher may be appending at the same moment.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_texts;
    }

private:
    void Run() {
        // The last box answered; it can still be found while it is closing and must not use up a
        // second answer.
        HWND answered = nullptr;
        while (!m_stop) {
            HWND box = bvtest::FindOwnDialog("Brisvane");
            if (box && box != answered && IsWindowEnabled(box)) {
                // The text is read before the answer is posted, since the box may be gone
                // afterwards. Texts longer than 511 characters are cut.
                char text[512] = "";
                GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
                int answer = IDOK;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_texts.push_back(text);
                    // With answers {IDNO}, the first box gets IDNO and the second one IDOK.
                    if (m_next < m_answers.size()) answer = m_answers[m_next++];
                }
                // Imitates a click on the button. Posting, unlike sending, does not make the
                // watcher wait until the box has handled it.
                PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(box, answer)));
                answered = box;
            }
            Sleep(20);
        }
    }

    std::vector<int> m_answers;
    size_t m_next = 0;
    std::vector<std::string> m_texts;
    // Guards m_texts, which both threads use. m_next moves in the watcher alone, and m_stop is
    // atomic because it is read without the lock.
    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    HANDLE m_thread = nullptr;
};

constexpr char kFailedText[] = "Shorcut create failed. Please check your data.";
constexpr char kOverwriteText[] = "Shortcut with same name allready exists.\nOverwrite?";
constexpr char kPrefix[] = "Optimized shortcut to ";

}  // namespace shortcut_test
