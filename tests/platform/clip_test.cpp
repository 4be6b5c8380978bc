/*
 * Checks that frames encoded by encodeClip read back through decodeClip, and that clipProblem
 * gives the reason when bytes break a set of rules. The pictures are drawn here: a moving square
 * as the good clip, and repeated or random frames for the refusals. Encoding reports failure by an
 * empty result with the reason in error, while clipProblem returns nothing when the clip is
 * acceptable.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/clip/clip.h"

namespace sr::test {
namespace {

constexpr int kWidth = 160, kHeight = 90;
// Width, height, the most bytes and the longest duration in milliseconds.
const ClipRules kSmall{kWidth, kHeight, 2'000'000, 5000};

// A light square crossing a dark gradient, a step a frame.
ClipFrames moving(int count) {
    // Each frame lasts 50 ms, so 20 frames make 1000 ms and 101 frames make 5050 ms.
    ClipFrames clip{kWidth, kHeight, 50, {}};
    for (int f = 0; f < count; ++f) {
        std::vector<unsigned char> rgb(kWidth * kHeight * 3);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // The square is 30 pixels wide and moves 4 a frame: frame 0 covers x 0 to 29,
                // frame 19 covers 76 to 105. From frame 40 on it is past the right edge at 160,
                // and the frames no longer differ.
                const bool square = x >= f * 4 && x < f * 4 + 30 && y >= 30 && y < 60;
                unsigned char* p = &rgb[(y * kWidth + x) * 3];
                p[0] = square ? 230 : static_cast<unsigned char>(x / 2);
                p[1] = square ? 220 : static_cast<unsigned char>(y);
                p[2] = square ? 40 : 90;
            }
        clip.rgb.push_back(std::move(rgb));
    }
    return clip;
}

// With flat set, every pixel takes the given colour. Otherwise the colour is ignored and the first
// frame of moving is repeated, which gives a still picture that is not one colour.
ClipFrames repeated(int count, unsigned char r, unsigned char g, unsigned char b, bool flat) {
    ClipFrames clip = moving(1);
    if (flat)
        for (std::size_t i = 0; i < clip.rgb[0].size(); i += 3) clip.rgb[0][i] = r, clip.rgb[0][i + 1] = g, clip.rgb[0][i + 2] = b;
    clip.rgb.resize(static_cast<std::size_t>(count), clip.rgb[0]);
    return clip;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failure
// the caller receives the empty string.
std::string encoded(const ClipFrames& frames) {
    std::string error;
    std::string bytes = encodeClip(frames, 2'000'000, error);
    EXPECT_FALSE(bytes.empty()) << error;
    return bytes;
}

TEST(Clip, ReadsBackWithItsFramesSizeAndTimes) {
    std::string error;
    const auto clip = decodeClip(encoded(moving(20)), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->width, kWidth);
    EXPECT_EQ(clip->height, kHeight);
    ASSERT_EQ(clip->rgba.size(), 20u);
    // Times are the end of each frame counted from the start of the clip, so frame 20 ends at 20 *
    // 50 = 1000.
    EXPECT_EQ(clip->endMilliseconds.front(), 50);
    EXPECT_EQ(clip->endMilliseconds.back(), 1000);
    // Lossy, yet the square is where it was drawn in the last frame.
    const unsigned char* inSquare = &clip->rgba.back()[(45 * kWidth + 90) * 4];
    // The pixel at x 90, y 45 lies inside the last frame's square, which spans x 76 to 105 and y
    // 30 to 59. Red was drawn as 230 there, while the gradient would give 90 / 2 = 45, so the
    // threshold leaves room for loss and still tells them apart.
    EXPECT_GT(inSquare[0], 180);
    EXPECT_LT(inSquare[2], 110);
    EXPECT_EQ(clipProblem(encoded(moving(20)), kSmall, 20), std::nullopt);
}

TEST(Clip, WhatIsNoKillCamClipSaysWhy) {
    const std::string good = encoded(moving(20));
    ClipRules fullSize;
    ClipRules tiny = kSmall;
    tiny.maxBytes = 100;
    const struct {
        const char* what;
        std::string bytes;
        ClipRules rules;
        // Set to 1 wherever the frame count is not the rule under test, so that it cannot be the
        // reason for the refusal.
        int minFrames;
        const char* problem;
    } cases[] = {
        {"too few frames", good, kSmall, 21, "it has 20 frames, fewer than 21"},
        {"another size", good, fullSize, 1, "it is 160x90, not 640x360"},
        {"too many bytes", good, tiny, 1, "bytes, over 100"},
        {"too long", encoded(moving(101)), kSmall, 1, "it lasts 5050 ms, over 5000"},
        {"one colour", encoded(repeated(10, 20, 120, 200, true)), kSmall, 1, "frame 1 is one colour"},
        {"a still picture", encoded(repeated(10, 0, 0, 0, false)), kSmall, 1, "its frames are all alike"},
        {"not a picture", "RIFF\x10\0\0\0WEBPVP8X garbage", kSmall, 1, "not an animated WebP picture"},
        {"cut short", good.substr(0, good.size() / 2), kSmall, 1, "not an animated WebP picture"},
    };
    for (const auto& c : cases) {
        const auto problem = clipProblem(c.bytes, c.rules, c.minFrames);
        ASSERT_TRUE(problem) << c.what;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << c.what << ": " << *problem;
    }
}

TEST(Clip, FramesThatCannotBeMadeAreRefusedWithTheReason) {
    ClipFrames noise{kWidth, kHeight, 50, {}};
    // Random pixels hardly compress, so 8 frames of 43200 bytes cannot be brought under 4000. The
    // fixed seed gives the same pictures on every run.
    std::mt19937 random(7);
    for (int f = 0; f < 8; ++f) {
        std::vector<unsigned char> rgb(kWidth * kHeight * 3);
        for (auto& v : rgb) v = static_cast<unsigned char>(random());
        noise.rgb.push_back(std::move(rgb));
    }
    ClipFrames wrongSize = moving(3);
    // Only the second frame is one byte short, so looking at the first frame alone would miss it.
    wrongSize.rgb[1].pop_back();
    const struct {
        const char* what;
        ClipFrames frames;
        std::size_t maxBytes;
        const char* error;
    } cases[] = {
        {"over its budget", noise, 4000, "at its lowest quality, over 4000"},
        {"a frame cut short", wrongSize, 2'000'000, "a frame is not 160x90 RGB"},
        {"no frames", ClipFrames{kWidth, kHeight, 50, {}}, 2'000'000, "a clip needs frames"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(encodeClip(c.frames, c.maxBytes, error), "") << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

} // namespace
} // namespace sr::test
