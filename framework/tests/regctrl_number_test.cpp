// The strict rule for an unsigned number typed into a dialog control.
#include <windows.h>
#include <gtest/gtest.h>

#include <framework/DlgNumber.h>

namespace {

// Checks the parsing of an unsigned decimal number, first on plain strings and then on the text of
// an edit control. Blanks and tabs may surround the digits, while a sign, a letter, an inner blank
// or a value above 4294967295 makes the text invalid. The limit is on the value, not the length:
// thirteen zeros before 4294967295 still parse.
TEST(ParseUnsignedNumber, AcceptsOnlyBlanksAroundDecimalDigits) {
    struct Case {
        const char* text;
        bool valid;
        DWORD value;
    } cases[] = {
        {"0", true, 0},
        {"128", true, 128},
        {"  42\t ", true, 42},
        {"\t7", true, 7},
        {"007", true, 7},
        {"4294967295", true, 4294967295u},
        {"00000000000004294967295", true, 4294967295u},
        {"4294967296", false, 0},
        {"99999999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-5", false, 0},
        {"+5", false, 0},
        {"-1", false, 0},
        {"12abc", false, 0},
        {"abc", false, 0},
        {"1 2", false, 0},
        {"0x10", false, 0},
        {"1.5", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker that must survive a refused text: "-5" returns false and leaves 0xDEADBEEF in
        // place.
        DWORD value = 0xDEADBEEF;
        EXPECT_EQ(c.valid, ParseUnsignedNumber(c.text, &value));
        EXPECT_EQ(c.valid ? c.value : 0xDEADBEEF, value);
    }
    DWORD value = 1;
    EXPECT_FALSE(ParseUnsignedNumber(nullptr, &value));
}

TEST(GetDlgItemUnsigned, ReadsTheWholeTextOfTheControl) {
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(nullptr, parent);
    HWND edit =
        CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 80, 20, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(1043)), nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    struct Case {
        const char* text;
        bool valid;
        DWORD value;
    } cases[] = {
        {" 128 ", true, 128}, {"4294967295", true, 4294967295u},
        {"-5", false, 0},     {"12abc", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetWindowTextA(edit, c.text);
        DWORD value = 0xDEADBEEF;
        EXPECT_EQ(c.valid, GetDlgItemUnsigned(parent, 1043, &value));
        EXPECT_EQ(c.valid ? c.value : 0xDEADBEEF, value);
    }
    DWORD value = 0;
    EXPECT_FALSE(GetDlgItemUnsigned(parent, 999, &value));
    DestroyWindow(parent);
}

}  // namespace
