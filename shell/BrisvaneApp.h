// The application object of the main program: start-up, the "uninstall" run and exit.
#pragma once
#include <appfw/appfw.h>

class CBrisvaneApp : public CWinApp {
public:
    CBrisvaneApp();

    BOOL InitInstance() override;
    int ExitInstance() override;
    // The hidden run in which every page is told the program is being removed.
    virtual BOOL RunUninstall();

protected:
    DECLARE_MESSAGE_MAP()
};
