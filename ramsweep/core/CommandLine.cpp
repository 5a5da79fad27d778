#include "ramsweep/CommandLine.h"

#include <cstdlib>
#include <cstring>

#include <common/BrisvaneNames.h>

const char* CommandTail(const char* processCommandLine) {
    const char* p = processCommandLine;
    // For "C:\a b\x.exe" /s the result points at /s. A name without a closing quote runs to the
    // end of the text, which gives an empty tail, not null.
    if (*p == '"') {
        ++p;
        while (*p && *p != '"') ++p;
        if (*p == '"') ++p;
    } else {
        while (*p && *p != ' ' && *p != '\t') ++p;
    }
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

bool IsStartAndOptimizeCommand(const char* tail) {
    return std::strcmp(tail, kCmdStartAndOptimize) == 0;
}

namespace {

// The reader's only case rule: A to Z lowered, every other byte as it is.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The value behind key up to the next double quote, as a heap string; null when the
// key or its closing quote is missing. The key is looked for in lowered, the line with A
// to Z lowered, and the value copied from line as written. allocFailed reports an
// allocation failure.
char* CopyValue(const char* line, const char* lowered, const char* key, bool* allocFailed) {
    const char* found = std::strstr(lowered, key);
    if (!found) return nullptr;
    const char* start = line + (found - lowered) + std::strlen(key);
    const char* end = std::strchr(start, '"');
    if (!end) return nullptr;
    const size_t length = static_cast<size_t>(end - start);
    char* value = static_cast<char*>(std::malloc(length + 1));
    if (!value) {
        *allocFailed = true;
        return nullptr;
    }
    std::memcpy(value, start, length);
    value[length] = '\0';
    return value;
}

char* LowerCopy(const char* line) {
    const size_t length = std::strlen(line);
    char* lowered = static_cast<char*>(std::malloc(length + 1));
    if (!lowered) return nullptr;
    for (size_t i = 0; i <= length; ++i) lowered[i] = LowerAscii(line[i]);
    return lowered;
}

}  // namespace

bool ParseShortcutArguments(const char* commandLine, char* commandToStart, char* workingFolder) {
    commandToStart[0] = '\0';
    workingFolder[0] = '\0';
    // Keys are found in any case; the values keep the case they were written in, since a
    // program's parameters may well depend on it.
    char* lowered = LowerCopy(commandLine);
    if (!lowered) return false;

    bool allocFailed = false;
    char* program = CopyValue(commandLine, lowered, "bvxopt_app=\"", &allocFailed);
    char* parameters =
        allocFailed ? nullptr : CopyValue(commandLine, lowered, "bvxopt_arg=\"", &allocFailed);
    char* folder =
        allocFailed ? nullptr : CopyValue(commandLine, lowered, "bvxopt_startin=\"", &allocFailed);
    std::free(lowered);

    // A cut program path or folder could start a different program: nothing fits, nothing starts.
    size_t commandLength = 0;
    if (program) commandLength += std::strlen(program) + 2;
    if (parameters) commandLength += std::strlen(parameters) + (program ? 1 : 0);
    const size_t folderLength = folder ? std::strlen(folder) : 0;
    const bool fits =
        !allocFailed && commandLength < kShortcutBufferSize && folderLength < kShortcutBufferSize;

    if (fits) {
        char* out = commandToStart;
        if (program) {
            *out++ = '"';
            const size_t n = std::strlen(program);
            std::memcpy(out, program, n);
            out += n;
            *out++ = '"';
        }
        if (parameters) {
            if (program) *out++ = ' ';
            const size_t n = std::strlen(parameters);
            std::memcpy(out, parameters, n);
            out += n;
        }
        *out = '\0';
        if (folder) std::memcpy(workingFolder, folder, folderLength + 1);
    }
    std::free(program);
    std::free(parameters);
    std::free(folder);
    return fits;
}

namespace {

// Keys are found in any case.
bool EndsWithKey(const char* text, const char* key) {
    const size_t length = std::strlen(text), keyLength = std::strlen(key);
    if (length < keyLength) return false;
    for (size_t i = 0; i < keyLength; ++i)
        if (LowerAscii(text[length - keyLength + i]) != key[i]) return false;
    return true;
}

// A current folder holds MAX_PATH - 1 characters with the backslash the system adds.
constexpr size_t kFolderMax = kShortcutBufferSize - 1;
// The command to start is the quoted program, a blank and the parameters.
constexpr size_t kCommandMax = kShortcutBufferSize - 1;

}  // namespace

ShortcutValueFault CheckShortcutValues(const char* program, const char* parameters,
                                       const char* folder) {
    // A value can hold no double quote, and its closing quote must not complete the text of
    // a later key: the reader takes a key's first occurrence.
    const size_t programLength = std::strlen(program);
    if (std::strchr(program, '"') || programLength + 3 > kCommandMax ||
        EndsWithKey(program, "bvxopt_arg=") || EndsWithKey(program, "bvxopt_startin="))
        return ShortcutValueFault::Program;
    if (std::strchr(parameters, '"') || EndsWithKey(parameters, "bvxopt_startin="))
        return ShortcutValueFault::Parameters;
    if (programLength + std::strlen(parameters) + 3 > kCommandMax)
        return ShortcutValueFault::TooLong;
    const size_t folderLength = std::strlen(folder);
    const bool endsInBackslash = folderLength && folder[folderLength - 1] == '\\';
    if (std::strchr(folder, '"') || folderLength + (endsInBackslash ? 0 : 1) > kFolderMax)
        return ShortcutValueFault::Folder;
    return ShortcutValueFault::None;
}
