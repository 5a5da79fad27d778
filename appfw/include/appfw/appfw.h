// Umbrella header of the framework layer.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <appfw/afxres.h>
#include <appfw/types.h>
#include <appfw/object.h>
#include <appfw/msgmap.h>
#include <appfw/cmdtarget.h>
#include <appfw/gdiobject.h>
#include <appfw/dc.h>
#include <appfw/menu.h>
#include <appfw/wnd.h>
#include <appfw/dialog.h>
#include <appfw/static.h>
#include <appfw/button.h>
#include <appfw/edit.h>
#include <appfw/combobox.h>
#include <appfw/listbox.h>
#include <appfw/scrollbar.h>
#include <appfw/listctrl.h>
#include <appfw/commonctrls.h>
#include <appfw/winthread.h>
#include <appfw/winapp.h>
#include <appfw/globals.h>
#include <appfw/handles.h>
#include <appfw/oledrop.h>
#if __has_include(<appfw/framewnd.h>)
#include <appfw/framewnd.h>
#endif
#if __has_include(<appfw/toolbar.h>)
#include <appfw/toolbar.h>
#endif
#if __has_include(<appfw/statusbar.h>)
#include <appfw/statusbar.h>
#endif
#if __has_include(<appfw/imagelist.h>)
#include <appfw/imagelist.h>
#endif
