// One registry value under a root key and sub key, written, deleted or read.
// Both functions open the key with full access and create it when it is missing.
#pragma once
#include <windows.h>

// Writes the value when the low byte of write is nonzero, else deletes it.
// Returns the Win32 result code (ERROR_SUCCESS = 0).
LONG RegWriteValue(HKEY root, const char* subKey, const char* valueName, const void* data,
                   DWORD type, DWORD size, BYTE write);

// Reads the value into data; *size is the capacity on entry and the bytes stored on
// success. On any failure (ERROR_MORE_DATA included) data keeps what the caller put
// there, so a preset default survives. type may be NULL.
LONG RegReadValue(HKEY root, const char* subKey, const char* valueName, void* data, DWORD* type,
                  DWORD* size);
