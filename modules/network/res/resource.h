// Resource ids of the module: its own, then each page's.
#pragma once

#define IDS_GROUP_CAPTION 150

#include "inet_ids.h"
#include "netstat_ids.h"
#include "iesettings_ids.h"
#include "ping_ids.h"
