// The texts objects keep as their own copies (new[]; the owner delete[]s them).
#pragma once
#include <cstring>

// A new[] copy of text; NULL for NULL.
inline char* CopyText(const char* text) {
    if (!text) return nullptr;
    const size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

// Deletes a copy made by CopyText and leaves the pointer NULL.
inline void FreeText(char*& text) {
    delete[] text;
    text = nullptr;
}
