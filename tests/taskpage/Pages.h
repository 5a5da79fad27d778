// The test module's pages, one accessor a page (each page lives in its own file).
#pragma once
#include <framework/TaskDialogTmpl.h>

CTaskDialogTmpl* TipsPage();
CTaskDialogTmpl* PlainPage();
