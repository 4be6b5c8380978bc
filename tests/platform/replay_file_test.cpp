/*
 * Checks that a replay survives encoding and decoding unchanged, and that damaged bytes give a
 * reason instead of a replay. One sample with varied records feeds both tests; the second damages
 * its encoded form in different places. decodeReplay returns a variant, so the tests check which
 * alternative it holds before they read it.
 */
#include <gtest/gtest.h>

#include "platform/replay/replay.h"

namespace sr::test {
namespace {

// Covers the awkward cases on purpose: very small and very large floats, text outside ASCII, empty
// targets, two records in one frame and a failed reply with status 0.
Replay sample() {
    Replay replay;
    replay.header = {"1.0.0", 3, 2, "0123456789abcdef", true, 9, 1211, true, {{"score", 2800}}, {{"name", "Mara"}},
                     R"({"records":{},"stats":{"kills":3}})", "2027-W01", "7f3a9c21"};
    replay.inputs = {{9, InputKind::Click, "PlayButton", 1, {}, {}},
                     {40, InputKind::Aim, "Player/Rifle", 0, {0.1f, -3.25e-7f, 1.0e30f}, {}},
                     {40, InputKind::Press, "Canvas/FireButton", 1, {}, {}},
                     {41, InputKind::Zoom, "Player/Rifle", 0, {0.9f}, {}},
                     {300, InputKind::Look, "Player", 0, {-0.36, 1.2e-3}, {}},
                     {301, InputKind::Type, "NameField", 0, {}, "Mara \xe2\x9c\x93"},
                     {302, InputKind::Command, "", 0, {}, "set UIManager.noOfZombies 3"},
                     {1200, InputKind::OpenLevels, "", 12, {}, {}}};
    replay.replies = {{200, R"({"account":"a1"})", "", 0.0, 12}, {0, "", "connection refused", 2.5, 340}};
    return replay;
}

TEST(ReplayFile, ComesBackAsWrittenToTheLastBitOfEveryAim) {
    const Replay written = sample();
    const auto read = decodeReplay(encodeReplay(written));
    // The message after << is evaluated only when the check fails, so std::get<std::string> does
    // not throw on a good result.
    ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<Replay>(read), written);
}

// Every damaged form is refused with its reason; none throws or reads as a replay.
TEST(ReplayFile, DamagedBytesAreRefusedWithTheirReason) {
    const std::string good = encodeReplay(sample());
    // Skips two line ends, the format line's and the header's, to reach the first byte of the
    // records.
    const auto streamAt = good.find('\n', good.find('\n') + 1) + 1;
    std::string flipped = good;
    // Flips a single bit and keeps the length, so the checksum has to notice it.
    flipped[streamAt + 3] = static_cast<char>(flipped[streamAt + 3] ^ 0x40);
    std::string otherHeader = good;
    // Replaces the nine characters of the number field with a string, leaving valid JSON of the
    // wrong type.
    otherHeader.replace(good.find("\"level\":3"), 9, "\"level\":\"x\"");
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a replay file"},
        {"another file", "{\"ints\":{}}", "not a replay file"},
        {"a later format", "SRREPLAY 7\n{}\n", "replay format 7"},
        {"cut in the header", good.substr(0, streamAt - 20), "truncated inside its header"},
        {"cut in the records", good.substr(0, good.size() - 5), "truncated"},
        {"bytes added", good + "x", "bytes follow"},
        {"a flipped record byte", flipped, "corrupt (CRC-32)"},
        {"a mistyped header", otherHeader, "corrupt"},
    };
    for (const auto& c : cases) {
        const auto read = decodeReplay(c.bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.what;
        EXPECT_NE(std::get<std::string>(read).find(c.reason), std::string::npos)
            << c.what << ": " << std::get<std::string>(read);
    }
}

} // namespace
} // namespace sr::test
