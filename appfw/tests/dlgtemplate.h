// Builds dialog templates in memory for the tests.
#pragma once
#include <windows.h>

#include <vector>

class DlgTemplate {
public:
    DlgTemplate(DWORD style, short cx, short cy, const char* title);
    // cls: a predefined control atom (0x0080 button, 0x0081 edit, 0x0082 static,
    // 0x0083 list box, 0x0085 combo box).
    DlgTemplate& Add(WORD cls, WORD id, DWORD style, short x, short y, short cx, short cy,
                     const char* text = "");
    LPCDLGTEMPLATEA Get();

private:
    void Word(WORD w);
    void Text(const char* s);
    void Align();
    std::vector<WORD> words_;
};
