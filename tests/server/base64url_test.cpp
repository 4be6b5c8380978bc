/*
 * Checks that byte strings of 0 to 69 bytes survive encoding and decoding, and that malformed
 * texts are refused.
 */
#include <gtest/gtest.h>

#include "sr_wire/base64url.h"

namespace sr_wire {
namespace {

TEST(Base64Url, EveryLengthComesBackAndOnlyWhatAnEncoderWritesIsRead)
{
    std::string bytes;
    for (int n = 0; n < 70; ++n) {
        EXPECT_EQ(fromBase64Url(base64Url(bytes)), bytes) << n;
        bytes += static_cast<char>(n * 37 + 250);
    }
    // The bits split into 62, 63 and 60, which are written -, _ and 8.
    EXPECT_EQ(base64Url("\xfb\xff"), "-_8");
    for (const char* bad : {"A", "AAAAA", "AB==", "A+B/", "AB C", "AB\n", "AB"}) // "AB": stray bits after one byte
        EXPECT_FALSE(fromBase64Url(bad)) << bad;
    EXPECT_EQ(fromBase64Url("AA"), std::string(1, '\0'));
}

} // namespace
} // namespace sr_wire
