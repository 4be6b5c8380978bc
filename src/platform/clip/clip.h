#pragma once
// Short animated clips (the kill cam) as animated WebP: RGB frames at a
// steady rate, encoded within a byte budget, and read back for checks.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sr {

struct ClipFrames {
    int width = 0;
    int height = 0;
    int frameMilliseconds = 50;
    std::vector<std::vector<unsigned char>> rgb; // width * height * 3 each, top row first
};

// What a kill-cam clip may be: its size, its bytes and how long it lasts.
struct ClipRules {
    int width = 640;
    int height = 360;
    std::size_t maxBytes = 2'000'000;
    int maxMilliseconds = 5000;
};

// The animated WebP, at the best quality of a few that fits within maxBytes;
// empty, with the reason in error, when none does or the frames are wrong.
std::string encodeClip(const ClipFrames& frames, std::size_t maxBytes, std::string& error);

struct DecodedClip {
    int width = 0;
    int height = 0;
    std::vector<std::vector<unsigned char>> rgba; // whole canvases, one a frame
    std::vector<int> endMilliseconds;             // when each frame gives way to the next
};

std::optional<DecodedClip> decodeClip(const std::string& bytes, std::string& error);

// Why these bytes are no kill-cam clip of at least minFrames frames under the
// rules (it does not decode, its size, bytes or length, a frame of one colour,
// frames all alike); none when they are one.
std::optional<std::string> clipProblem(const std::string& bytes, const ClipRules& rules, int minFrames);

} // namespace sr
