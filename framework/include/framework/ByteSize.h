// A byte count as a short display text in steps of 1024 (B, KB, MB, GB, TB).
#pragma once

// The longest text any finite float gives is 33 characters and its zero.
constexpr unsigned kByteSizeTextSize = 34;

// Writes at most kByteSizeTextSize bytes into out; returns out.
char* FormatByteSize(char* out, float bytes);
