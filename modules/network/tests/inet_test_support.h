// Shared by the Internet connection page's tests: the page in a module host, scratch
// TCP/IP keys and the stand-in icmp.dll.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <bvtest/boxes.h>
#include <bvtest/module_host.h>
#include <bvtest/support.h>

#include "inet_ids.h"

namespace inettest {

// Gives the tests a known registry and presets folder, then loads the network module and drives
// its Internet connection page by control id. SetUp clears keys, values and files before a test
// calls Load, because the page must start from that state. Load fills page_, which Page relies on,
// while the other accessors go through host_. The registry and file readers report failure in
// their result (false, -1 or an empty vector), so a test can compare it directly.
const char kTcpip[] = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";
const char kInterfaces[] = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces";
const char kMstcp[] = "SYSTEM\\CurrentControlSet\\Services\\VxD\\MSTCP";
const char kNetTrans[] = "SYSTEM\\CurrentControlSet\\Services\\Class\\NetTrans";
const char kInetSettings[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
const char kPageKey[] = "SOFTWARE\\Halvorn\\Brisvane\\Settings\\Network.InternetSettings";

inline std::string ModulePath() { return bvtest::StageDir() + "\\modules\\Network.dll"; }

// The path is cut before its last backslash, so C:\t\a.exe gives C:\t and callers add their own
// separator.
inline std::string ExeDir() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.rfind('\\'));
}

// Lies beside the test program, not in the stage folder that ModulePath uses.
inline std::string PresetDir() { return ExeDir() + "\\modules\\Network.InternetSettings"; }

// Any registry type passes as long as the data is 4 bytes long; give type to check that too. On
// failure *value keeps what it held.
inline bool ReadDword(HKEY root, const char* key, const char* name, DWORD* value,
                      DWORD* type = nullptr) {
    std::vector<BYTE> data;
    if (!bvtest::ReadValue(root, key, name, &data, type) || data.size() != 4) return false;
    std::memcpy(value, data.data(), 4);
    return true;
}

// DWORD value or -1 ("missing") as a signed 64-bit number, for readable expectations.
inline long long Dword(HKEY root, const char* key, const char* name) {
    DWORD v = 0;
    // Widening an unsigned value keeps 0xFFFFFFFF as 4294967295, distinct from the -1 for missing.
    return ReadDword(root, key, name, &v) ? static_cast<long long>(v) : -1;
}

// A missing key or value is no error, since the value is absent either way.
inline void DeleteValue(HKEY root, const char* key, const char* name) {
    HKEY k;
    if (RegOpenKeyExA(root, key, 0, KEY_SET_VALUE, &k) != ERROR_SUCCESS) return;
    RegDeleteValueA(k, name);
    RegCloseKey(k);
}

// An existing key is opened with its contents intact, so ScratchKey has to delete the tree first.
inline void CreateKey(HKEY root, const char* key) {
    HKEY k;
    if (RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) ==
        ERROR_SUCCESS)
        RegCloseKey(k);
}

// A fresh key with the given subkeys and nothing else.
inline void ScratchKey(const char* key, const std::vector<std::string>& subkeys) {
    bvtest::DeleteKeyTree(HKEY_LOCAL_MACHINE, key);
    CreateKey(HKEY_LOCAL_MACHINE, key);
    for (const std::string& s : subkeys)
        CreateKey(HKEY_LOCAL_MACHINE, (std::string(key) + "\\" + s).c_str());
}

// Returns bare names without the folder. A missing folder and an empty one both give an empty
// list.
inline std::vector<std::string> FilesIn(const std::string& dir, const char* pattern = "*") {
    std::vector<std::string> out;
    WIN32_FIND_DATAA fd;
    HANDLE f = FindFirstFileA((dir + "\\" + pattern).c_str(), &fd);
    if (f == INVALID_HANDLE_VALUE) return out;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(fd.cFileName);
    } while (FindNextFileA(f, &fd));
    FindClose(f);
    return out;
}

inline void EmptyFolder(const std::string& dir) {
    // FilesIn has finished its search before the first file goes, so deleting can't disturb it.
    // Subfolders stay.
    for (const std::string& f : FilesIn(dir)) DeleteFileA((dir + "\\" + f).c_str());
}

inline std::vector<BYTE> FileBytes(const std::string& path) {
    std::vector<BYTE> out;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (f == INVALID_HANDLE_VALUE) return out;
    DWORD size = GetFileSize(f, nullptr), read = 0;
    out.resize(size);
    if (size) ReadFile(f, out.data(), size, &read, nullptr);
    CloseHandle(f);
    // Cuts the buffer to what was really read, so a failed read returns nothing instead of zeros.
    out.resize(read);
    return out;
}

inline bool WriteFileBytes(const std::string& path, const void* data, size_t size) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD n = 0;
    const BOOL ok = WriteFile(f, data, static_cast<DWORD>(size), &n, nullptr);
    CloseHandle(f);
    return ok && n == size;
}

using bvtest::BoxAnswerer;

const unsigned kInet = 0;

// The page in a module host, over scratch TCP/IP keys and an empty presets folder.
class InetPage : public ::testing::Test {
protected:
    void SetUp() override {
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn");
        ScratchKey(kInterfaces, {"{A}", "{B}"});
        CreateKey(HKEY_LOCAL_MACHINE, kTcpip);
        // Parameters is the system's own key, so only these values are removed and its other
        // contents stay.
        for (const char* v :
             {"DefaultTTL", "KeepAliveTime", "EnablePMTUDiscovery", "EnablePMTUBHDetect",
              "SackOpts", "Tcp1323Opts", "TcpWindowSize", "TcpRecvSegmentSize"})
            DeleteValue(HKEY_LOCAL_MACHINE, kTcpip, v);
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kInetSettings);
        CreateKey(HKEY_CURRENT_USER, kInetSettings);
        EmptyFolder(PresetDir());
    }
    void TearDown() override { host_.Unload(); }

    // A failed ASSERT leaves only this method, not the calling test, and page_ may then be null.
    void Load() {
        ASSERT_TRUE(host_.Load(ModulePath())) << host_.Error();
        page_ = host_.Page(kInet);
        ASSERT_NE(page_, nullptr);
        host_.Show(kInet);
    }
    void Reload() {
        host_.Unload();
        Load();
    }

    std::string Text(int id) const { return host_.Text(kInet, id); }
    bool Checked(int id) const { return host_.Checked(kInet, id); }
    bool Enabled(int id) const { return host_.Enabled(kInet, id); }
    void Check(int id, bool on) {
        // Clicks only on a difference, so asking for the same state twice doesn't toggle it back.
        if (Checked(id) != on) host_.Click(kInet, id);
    }
    void Type(int id, const char* text) { host_.SetText(kInet, id, text); }
    // Gives -1 (CB_ERR) when nothing is selected.
    int ComboSel(int id) const {
        return static_cast<int>(SendMessageA(host_.Control(kInet, id), CB_GETCURSEL, 0, 0));
    }
    HWND Page() const { return page_->m_hWnd; }

    bvtest::ModuleHost host_;
    CTaskDialogTmpl* page_ = nullptr;
};

}  // namespace inettest
