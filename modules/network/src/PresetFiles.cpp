/*
 * Checks preset names and reads and writes preset files as whole blocks. Neither the read nor the
 * write checks a name, so a caller that builds a path from one needs IsValidPresetName first. Both
 * report failure by returning false.
 */
#include "PresetFiles.h"

#include <cctype>
#include <cstring>

#include <appfw/handles.h>

bool IsValidPresetName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Unsigned, so bytes from 0x80 up do not count as control characters; a zero byte is stopped
    // by c < 32, before strchr could match its terminator.
    for (unsigned char c : name) {
        if (c < 32 || c == 0x7F || std::strchr("\\/:*?\"<>|", c)) return false;
    }
    const char last = name.back();
    if (last == ' ' || last == '.') return false;

    // Device names stay devices whatever extension follows, and trailing blanks
    // before it do not count.
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* d : kDevices)
        if (base == d) return false;
    // "com1 .txt" is cut to "COM1" and refused; "COM0" and "COM10" pass.
    if (base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
        base[3] >= '1' && base[3] <= '9')
        return false;
    return true;
}

bool ReadPresetFile(const std::string& path, std::vector<BYTE>* data) {
    CHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size) || size.QuadPart > kMaxPresetFileBytes) return false;
    data->assign(static_cast<size_t>(size.QuadPart), 0);
    DWORD read = 0;
    // An empty file skips the read and succeeds with 0 == 0.
    if (!data->empty() &&
        !ReadFile(file, data->data(), static_cast<DWORD>(data->size()), &read, nullptr))
        return false;
    return read == data->size();
}

bool WritePresetFile(const std::string& folder, const std::string& path, const void* data,
                     DWORD size) {
    char temp[MAX_PATH];
    if (!GetTempFileNameA(folder.c_str(), "ics", 0, temp)) return false;
    bool written = false;
    {
        // The handle has to close before the move, since it was opened without sharing.
        CHandle file(CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD n = 0;
        written = file.IsValid() && WriteFile(file, data, size, &n, nullptr) && n == size &&
                  FlushFileBuffers(file);
    }
    if (written &&
        MoveFileExA(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // GetTempFileNameA has already created the file, so each failure after it ends here.
    DeleteFileA(temp);
    return false;
}
