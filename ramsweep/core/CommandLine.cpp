#include "ramsweep/CommandLine.h"

#include <cstdlib>
#include <cstring>

#include <framework/BrisvaneNames.h>

const char* CommandTail(const char* processCommandLine) {
    const char* p = processCommandLine;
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

// The value behind key up to the next double quote, as a heap string; null when the
// key or its closing quote is missing. allocFailed reports an allocation failure.
char* CopyValue(const char* line, const char* key, bool* allocFailed) {
    const char* start = std::strstr(line, key);
    if (!start) return nullptr;
    start += std::strlen(key);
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

}  // namespace

bool ParseShortcutArguments(char* commandLine, char* commandToStart, char* workingFolder) {
    commandToStart[0] = '\0';
    workingFolder[0] = '\0';
    for (char* p = commandLine; *p; ++p) {
        if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
    }

    bool allocFailed = false;
    char* program = CopyValue(commandLine, "bvxopt_app=\"", &allocFailed);
    char* parameters =
        allocFailed ? nullptr : CopyValue(commandLine, "bvxopt_arg=\"", &allocFailed);
    char* folder =
        allocFailed ? nullptr : CopyValue(commandLine, "bvxopt_startin=\"", &allocFailed);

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
