#include <framework/ByteSize.h>

#include <cstdio>

char* FormatByteSize(char* out, float bytes) {
    // Each step keeps the quotient as a float, so values just under a step show the step.
    static const char* const units[] = {"KB", "MB", "GB"};
    if (bytes < 1024.0f) {
        std::snprintf(out, kByteSizeTextSize, "%.0f B", static_cast<double>(bytes));
        return out;
    }
    float v = bytes;
    for (int i = 0; i < 3; ++i) {
        v = v / 1024.0f;
        if (v < 1024.0f) {
            std::snprintf(out, kByteSizeTextSize, i == 0 ? "%.0f %s" : "%.2f %s",
                          static_cast<double>(v), units[i]);
            return out;
        }
    }
    v = v / 1024.0f;
    std::snprintf(out, kByteSizeTextSize, "%.2f TB", static_cast<double>(v));
    return out;
}
