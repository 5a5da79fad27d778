// What the URL history stand-in records, and where a test registers it.
#pragma once

// Under HKEY_CURRENT_USER: a REG_DWORD counting the ClearHistory calls.
#define URLHISTORY_STANDIN_KEY "Software\\BrisvaneTest\\UrlHistoryStandin"
#define URLHISTORY_STANDIN_CLEARS "ClearHistory"
// Under the same key: a nonzero REG_DWORD makes ClearHistory answer E_NOTIMPL, as
// Wine's does (the call is counted all the same).
#define URLHISTORY_STANDIN_FAIL "FailClearHistory"
// The DLL's name in the prefix's system directory.
#define URLHISTORY_STANDIN_DLL "bv_urlhistory.dll"
