// Resource ids of the frame-side tests.
#pragma once

#define IDR_TESTFRAME 200
#define IDR_TESTBAR_WINDRES 201
#define IDR_TESTBAR 170     // the resource compiler's layout, with the main program's images
#define ID_CMD_FRAME 40001  // handled by the frame, update handler checks and disables it
#define ID_CMD_APP 40002    // handled by the application
#define ID_CMD_NONE 40003   // handled by nobody
#define ID_CMD_TIP 40004    // prompt and tool tip
