// Resource ids of the module: its own, then each page's.
#pragma once

#define IDS_GROUP_CAPTION 150

#include "about_ids.h"
