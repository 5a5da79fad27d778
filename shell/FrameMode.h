// The two runs of the main frame: the ordinary one, and the hidden "uninstall" run in which
// the pages are told to clean up and the program ends at once.
#pragma once

enum class FrameMode : int {
    Normal = 0,
    Uninstall = 1,
};
