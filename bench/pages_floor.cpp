// A second floor for start-up: what Wine charges for the pages alone. A plain Win32
// program that shows a window of the given size after creating, as its hidden
// children, every dialog template of every module library in the given folder (the
// same controls the product creates at load), with no framework, no data and no
// painting of its own.
//   bench_pages_floor <width> <height> <modules folder>
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "floorwindow.h"

namespace {

INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

BOOL CALLBACK CollectDialog(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<WORD>*>(param)->push_back(
            LOWORD(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

void CreatePages(HWND parent, const std::string& folder, int left) {
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA((folder + "\\*.dll").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return;
    bool first = true;
    do {
        HMODULE module = LoadLibraryExA((folder + "\\" + fd.cFileName).c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        if (!module) continue;
        std::vector<WORD> ids;
        EnumResourceNamesA(module, RT_DIALOG, CollectDialog, reinterpret_cast<LONG_PTR>(&ids));
        for (WORD id : ids) {
            HWND page = CreateDialogParamA(module, MAKEINTRESOURCEA(id), parent, PageProc, 0);
            if (!page) continue;
            SetWindowPos(page, nullptr, left, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            if (first) ShowWindow(page, SW_SHOW);
            first = false;
        }
    } while (FindNextFileA(find, &fd));
    FindClose(find);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    if (__argc < 4) return 2;
    const int width = std::atoi(__argv[1]), height = std::atoi(__argv[2]);
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    HWND window = CreateFloorWindow(instance, "BvBenchPagesFloor", "Pages floor", width, height,
                                    WS_CLIPCHILDREN);
    CreatePages(window, __argv[3], 180);
    return ShowAndRun(window, show);
}
