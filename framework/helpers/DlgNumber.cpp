/*
 * Copies a control's text into a string and parses it digit by digit, storing the result only once
 * the whole text is accepted.
 */
#include <framework/DlgNumber.h>

#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool ParseUnsignedNumber(const char* text, DWORD* value) {
    if (!text) return false;
    const char* p = text;
    while (IsBlank(*p)) ++p;
    if (*p < '0' || *p > '9') return false;
    unsigned long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + static_cast<unsigned>(*p - '0');
        // Tested after each digit, so n is below 2^32 before the next multiplication and cannot
        // wrap 64 bits, however many digits follow.
        if (n > 0xFFFFFFFFull) return false;
    }
    while (IsBlank(*p)) ++p;
    if (*p != '\0') return false;
    *value = static_cast<DWORD>(n);
    return true;
}

bool GetDlgItemUnsigned(HWND dlg, int id, DWORD* value) {
    HWND control = GetDlgItem(dlg, id);
    if (!control) return false;
    int length = GetWindowTextLengthA(control);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    // The size passed counts the terminator, the returned length does not.
    int got = GetWindowTextA(control, &text[0], length + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return ParseUnsignedNumber(text.c_str(), value);
}
