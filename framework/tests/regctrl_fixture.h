// The dialog and registry keys shared by the registry-bound control tests.
#pragma once

#define IDD_REGCTRL_TEST 100
#define IDC_OPTION 1001
#define IDC_TITLE_BOX 1002
#define IDC_TITLE_EDIT 1003
#define IDC_NUMBER_EDIT 1004
#define IDC_COMBO_BOX 1005
#define IDC_COMBO 1006

#ifndef RC_INVOKED
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <framework/RegCtrl.h>
#include "bvtest/support.h"

namespace regctrl_test {

const char kBase[] = "Software\\BrisvaneTest";
const char kKey[] = "Software\\BrisvaneTest\\Bound";
const char kMissingKey[] = "Software\\BrisvaneTest\\Bound\\Missing";

// What a test row puts into the registry before the control loads.
enum class Stored { KeyMissing, ValueMissing, Value };

inline std::vector<BYTE> Bytes(const void* data, size_t size) {
    const BYTE* p = static_cast<const BYTE*>(data);
    return std::vector<BYTE>(p, p + size);
}
inline std::vector<BYTE> Dword(DWORD v) { return Bytes(&v, sizeof(v)); }
inline std::vector<BYTE> Text(const char* s) { return Bytes(s, std::strlen(s) + 1); }

// A fresh test key and the dialog of regctrl_test.rc, created hidden.
class RegCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kBase);
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, &key, nullptr));
        RegCloseKey(key);
        dialog_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_REGCTRL_TEST),
                                     nullptr, &Proc, 0);
        ASSERT_NE(nullptr, dialog_);
        for (const char* item : {"Disabled", "Scaling", "T-stamp", "Both"})
            SendDlgItemMessageA(dialog_, IDC_COMBO, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(item));
    }
    void TearDown() override {
        if (dialog_) DestroyWindow(dialog_);
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kBase);
    }

    // Stores exactly these bytes. The platform stores one byte more of a text without
    // its zero when the next byte in memory is zero, so a nonzero byte follows.
    void Store(const char* name, DWORD type, const std::vector<BYTE>& bytes,
               const char* key = kKey) {
        std::vector<BYTE> guarded(bytes);
        guarded.push_back(0xFF);
        ASSERT_TRUE(bvtest::WriteValue(HKEY_CURRENT_USER, key, name, type, guarded.data(),
                                       static_cast<DWORD>(bytes.size())));
    }
    // The stored bytes; false when the value is missing.
    bool ReadBack(const char* name, std::vector<BYTE>* bytes, DWORD* type = nullptr,
                  const char* key = kKey) {
        return bvtest::ReadValue(HKEY_CURRENT_USER, key, name, bytes, type);
    }
    void Delete(const char* name) {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
            RegDeleteValueA(key, name);
            RegCloseKey(key);
        }
    }

    int Check(int id) const { return static_cast<int>(IsDlgButtonChecked(dialog_, id)); }
    void SetCheck(int id, int state) { CheckDlgButton(dialog_, id, static_cast<UINT>(state)); }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dialog_, id)) != FALSE; }
    void Enable(int id, bool on) { EnableWindow(GetDlgItem(dialog_, id), on); }
    std::string TextOf(int id) const {
        char text[1024] = {};
        GetDlgItemTextA(dialog_, id, text, sizeof(text));
        return text;
    }
    void SetText(int id, const std::string& text) { SetDlgItemTextA(dialog_, id, text.c_str()); }
    int Selected() const {
        return static_cast<int>(SendDlgItemMessageA(dialog_, IDC_COMBO, CB_GETCURSEL, 0, 0));
    }
    void Select(int index) {
        SendDlgItemMessageA(dialog_, IDC_COMBO, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }

    static INT_PTR CALLBACK Proc(HWND, UINT message, WPARAM, LPARAM) {
        return message == WM_INITDIALOG;
    }

    HWND dialog_ = nullptr;
};

}  // namespace regctrl_test
#endif
