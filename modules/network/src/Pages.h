// The module's pages in page order, one global object each, defined in the page's own file.
#pragma once
#include <framework/TaskDialogTmpl.h>

CTaskDialogTmpl* InternetConnectionPage();
CTaskDialogTmpl* NetworkStatisticPage();
CTaskDialogTmpl* IESettingsPage();
CTaskDialogTmpl* PingCenterPage();
