#include <windows.h>
#include <gtest/gtest.h>
TEST(Smoke, WindowCanBeCreated) {
    HWND w = CreateWindowExA(0, "STATIC", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(w, nullptr);
    DestroyWindow(w);
}
