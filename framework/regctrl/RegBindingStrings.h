// The framework's own strings of the registry bindings, in a block no module uses. Only
// #define lines: the resource script includes this file too.
#pragma once

// "%s": the value as root, key and name.
#define IDS_REGBINDING_NOT_WRITTEN 0xE100
