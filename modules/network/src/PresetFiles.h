// Connection preset files: their names, and reading and writing them whole. The record a
// file holds is read by ApplyTaskState. No windows here.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The largest preset file read; a real one is 268 bytes.
constexpr DWORD kMaxPresetFileBytes = 64 * 1024;

// A name that makes exactly one file in the presets folder: not empty, no path or
// wildcard characters, no control characters (DEL among them), not "." or "..", not
// ending in a blank or a dot, and no device name (CON, PRN, AUX, NUL, CONIN$, CONOUT$,
// COM1-9, LPT1-9, with any extension).
bool IsValidPresetName(const std::string& name);

// The whole file, when it opens, is at most kMaxPresetFileBytes and reads whole.
bool ReadPresetFile(const std::string& path, std::vector<BYTE>* data);

// Writes a temporary file in folder and moves it over path, so a failed write never
// destroys the file that was there.
bool WritePresetFile(const std::string& folder, const std::string& path, const void* data,
                     DWORD size);
