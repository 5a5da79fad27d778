#include "PresetFiles.h"

#include <cctype>
#include <cstring>

#include <appfw/handles.h>

bool IsValidPresetName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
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
        CHandle file(CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD n = 0;
        written = file.IsValid() && WriteFile(file, data, size, &n, nullptr) && n == size &&
                  FlushFileBuffers(file);
    }
    if (written &&
        MoveFileExA(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileA(temp);
    return false;
}

bool ParsePresetRecord(const void* record, size_t bytes, const char* const* acceptedNames,
                       size_t nameCount, const TaskStateControl* allowed, size_t allowedCount,
                       std::vector<TASKSTATE_ITEM>* items) {
    items->clear();
    if (!record || bytes < kTaskStateHeaderSize) return false;
    TASKSTATE header;
    std::memcpy(&header, record, kTaskStateHeaderSize);
    if (!std::memchr(header.name, '\0', sizeof(header.name))) return false;
    bool named = false;
    for (size_t i = 0; i < nameCount && !named; ++i)
        named = std::strcmp(header.name, acceptedNames[i]) == 0;
    if (!named || header.version != kTaskStateVersion) return false;

    const unsigned long long count = header.size / sizeof(TASKSTATE_ITEM);
    if (kTaskStateHeaderSize + count * sizeof(TASKSTATE_ITEM) > bytes) return false;

    const BYTE* p = static_cast<const BYTE*>(record) + kTaskStateHeaderSize;
    for (unsigned long long i = 0; i < count; ++i, p += sizeof(TASKSTATE_ITEM)) {
        TASKSTATE_ITEM item;
        std::memcpy(&item, p, sizeof(item));
        for (size_t a = 0; a < allowedCount; ++a) {
            if (item.kind == static_cast<uint32_t>(allowed[a].kind) &&
                item.controlId == static_cast<uint32_t>(allowed[a].controlId)) {
                items->push_back(item);
                break;
            }
        }
    }
    return true;
}
