// Resource ids of the module: its own, then each page's.
#pragma once

#define IDS_GROUP_CAPTION 150

#include "memstat_ids.h"
#include "recovery_ids.h"
#include "shortcut_ids.h"
