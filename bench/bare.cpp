// The floor for start-up: a plain Win32 program that registers a class and shows one
// window of the given client size, built like the product (mingw, static).
#include <windows.h>

#include <cstdlib>

#include "floorwindow.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    int width = 640, height = 480;
    char* end = nullptr;
    const long w = std::strtol(commandLine, &end, 10);
    if (end != commandLine && w > 0) {
        width = static_cast<int>(w);
        const long h = std::strtol(end, nullptr, 10);
        if (h > 0) height = static_cast<int>(h);
    }
    HWND window = CreateFloorWindow(instance, "BvBenchBare", "Bare", width, height);
    return ShowAndRun(window, show);
}
