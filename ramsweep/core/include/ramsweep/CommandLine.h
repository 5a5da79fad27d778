// The tray program's command line: the command word and the optimized-shortcut arguments.
#pragma once
#include <cstddef>

// Size of each buffer that ParseShortcutArguments fills (259 characters and the zero).
constexpr size_t kShortcutBufferSize = 260;

// What follows the program's own name on a process command line, without the blanks
// behind the name. The name is the first token; when it starts with a double quote it
// runs up to the closing one.
const char* CommandTail(const char* processCommandLine);

// Exactly the command word, whole text, case-sensitive.
bool IsStartAndOptimizeCommand(const char* tail);

// Builds from the keys bvxopt_app="...", bvxopt_arg="..." and bvxopt_startin="...",
// found in any case, with their values as written, the command line to start
// (quoted program, a blank, parameters) and the working folder, each into a buffer of
// kShortcutBufferSize bytes. Returns false, with both buffers empty, when either result
// would not fit its buffer or memory ran out: nothing may then be started.
bool ParseShortcutArguments(const char* commandLine, char* commandToStart, char* workingFolder);

// Which value of an optimized shortcut ParseShortcutArguments and the start after it
// could not hand on as it stands; the shortcut page refuses such values.
enum class ShortcutValueFault {
    None,
    Program,     // a double quote, or too long to be started even without parameters
    Parameters,  // a double quote (the value ends there)
    TooLong,     // the quoted program, a blank and the parameters pass the command buffer
    Folder,      // a double quote, or longer than a current folder may be
};
// The values as the page writes them into the arguments format.
ShortcutValueFault CheckShortcutValues(const char* program, const char* parameters,
                                       const char* folder);
