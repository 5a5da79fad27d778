/*
 * Lays out a dialog template as 16-bit words in one growing vector. The constructor writes the
 * header, title and font; after it each Add appends one control and raises the count kept in that
 * header. Get returns a pointer into the vector, so it should be called after the last Add, which
 * may move the storage.
 */
#include "dlgtemplate.h"

#include <cstring>

void DlgTemplate::Word(WORD w) { words_.push_back(w); }

void DlgTemplate::Text(const char* s) {
    // The cast stops sign extension: a byte 0xE9 becomes 0x00E9 and not 0xFFE9.
    for (; *s; ++s) Word((BYTE)*s);
    Word(0);
}

void DlgTemplate::Align() {
    // Each item must start on a 4-byte boundary, which is an even word index: 31 words are padded
    // to 32.
    if (words_.size() % 2) Word(0);
}

DlgTemplate::DlgTemplate(DWORD style, short cx, short cy, const char* title) {
    // Without this flag the font size and name written below would be read as the start of the
    // first item.
    style |= DS_SETFONT;
    Word(LOWORD(style));
    Word(HIWORD(style));
    Word(0);  // extended style
    Word(0);
    Word(0);  // item count, patched by Add
    Word(0);  // x, y
    Word(0);
    Word((WORD)cx);
    Word((WORD)cy);
    Word(0);  // no menu
    Word(0);  // default class
    Text(title);
    Word(8);
    Text("MS Shell Dlg");
}

DlgTemplate& DlgTemplate::Add(WORD cls, WORD id, DWORD style, short x, short y, short cx, short cy,
                              const char* text) {
    Align();
    style |= WS_CHILD | WS_VISIBLE;
    Word(LOWORD(style));
    Word(HIWORD(style));
    Word(0);
    Word(0);
    Word((WORD)x);
    Word((WORD)y);
    Word((WORD)cx);
    Word((WORD)cy);
    Word(id);
    Word(0xFFFF);
    Word(cls);
    Text(text);
    Word(0);  // no creation data
    // Index 4 is the item count, behind two words of style and two of extended style.
    ++words_[4];
    return *this;
}

LPCDLGTEMPLATEA DlgTemplate::Get() { return reinterpret_cast<LPCDLGTEMPLATEA>(words_.data()); }
