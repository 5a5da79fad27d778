/*
 * Checks the text for byte counts at the unit boundaries and at the largest float, where the
 * buffer is nearly full.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

#include <framework/ByteSize.h>

namespace {

// Bytes and KB have no decimals and are rounded: 2047 / 1024 is 1.999 and shows as 2 KB. The unit
// is chosen before rounding, hence 1024 KB just below 1 MB. TB is the last unit.
TEST(FormatByteSize, StepsOf1024) {
    struct Case {
        float bytes;
        const char* text;
    } cases[] = {
        {0.0f, "0 B"},
        {1023.0f, "1023 B"},
        {1024.0f, "1 KB"},
        {2047.0f, "2 KB"},
        {1048575.0f, "1024 KB"},
        {1048576.0f, "1.00 MB"},
        {1572864.0f, "1.50 MB"},
        {4294967295.0f, "4.00 GB"},
        {1099511627776.0f, "1.00 TB"},
        {1125899906842624.0f, "1024.00 TB"},
    };
    for (const Case& c : cases) {
        char out[kByteSizeTextSize];
        EXPECT_STREQ(c.text, FormatByteSize(out, c.bytes)) << c.bytes;
    }
}

// FLT_MAX is about 3.09e26 TB: 27 digits, ".00" and " TB" make 33 characters. The spare bytes
// behind the nominal buffer reveal an overrun.
TEST(FormatByteSize, LargestFloatFitsTheBuffer) {
    char out[kByteSizeTextSize + 8];
    std::memset(out, 'x', sizeof(out));
    FormatByteSize(out, FLT_MAX);
    EXPECT_EQ(33u, std::strlen(out));
    EXPECT_STREQ(" TB", out + 30);
    EXPECT_EQ('x', out[kByteSizeTextSize]);
}

}  // namespace
