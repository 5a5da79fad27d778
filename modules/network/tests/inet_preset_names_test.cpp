// Preset names against the file system's reserved names: a name is a preset only when
// it makes one plain file in the presets folder. Wine happens to refuse writing some of
// these names, so the page alone would not show that they were let through.
#include <gtest/gtest.h>

#include <string>

#include "PresetFiles.h"

namespace {

TEST(PresetNames, ConsoleDevicesAndDeleteAreNoPresetNames) {
    const std::string refused[] = {"CONIN$",    "conout$", "CONIN$.x", "Conout$.ics",
                                   "CONIN$ .x", "a\177b",  "\177",     "CON"};
    for (const std::string& name : refused) EXPECT_FALSE(IsValidPresetName(name)) << name;
    const std::string accepted[] = {"CONIN", "CONOUT", "CONIN$x", "my CONOUT$", "Dial-up", "~"};
    for (const std::string& name : accepted) EXPECT_TRUE(IsValidPresetName(name)) << name;
}

}  // namespace
