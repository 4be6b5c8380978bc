/*
 * Decodes animated WebP bytes into full RGBA canvases with their end times, and judges whether
 * such bytes make an acceptable clip. clipProblem builds on decodeClip: it weighs the byte count
 * first, so oversized input is never decoded, then tests canvas size, frame count, length and
 * picture content, and returns the first reason it meets. The two pixel helpers rely on the layout
 * decodeClip asks for, four bytes a pixel with alpha last.
 */
#include "platform/clip/clip.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <webp/demux.h>

namespace sr {

namespace {
constexpr int kOneColourSpread = 16; // channel spread of a flat frame, allowing for lossy noise
constexpr double kAlike = 2.0;       // mean channel difference, 0..255, below which two frames look the same

using Decoder = std::unique_ptr<WebPAnimDecoder, decltype(&WebPAnimDecoderDelete)>;

// Takes the spread of red, green and blue each on its own, so any flat hue counts. A channel
// running from 100 to 116 is still flat; one running from 100 to 117 settles that the frame is
// not.
bool oneColour(const std::vector<unsigned char>& rgba) {
    for (int channel = 0; channel < 3; ++channel) {
        unsigned char low = 255, high = 0;
        for (std::size_t i = static_cast<std::size_t>(channel); i < rgba.size(); i += 4) {
            low = std::min(low, rgba[i]);
            high = std::max(high, rgba[i]);
        }
        if (high - low > kOneColourSpread) return false;
    }
    return true;
}

// Both frames must have the same non-zero size, since a's length indexes b. Alpha is left out of
// the sum, hence the 0.75: of the 921600 bytes of a 640x360 frame, 691200 count.
double meanDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int(a[i]) - int(b[i]));
    return sum / (static_cast<double>(a.size()) * 0.75);
}
} // namespace

std::optional<DecodedClip> decodeClip(const std::string& bytes, std::string& error) {
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) {
        error = "the WebP library is not the version built against";
        return std::nullopt;
    }
    options.color_mode = MODE_RGBA;
    Decoder decoder(WebPAnimDecoderNew(&data, &options), WebPAnimDecoderDelete);
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) {
        error = "not an animated WebP picture";
        return std::nullopt;
    }
    DecodedClip clip{static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height), {}, {}};
    const std::size_t canvas = static_cast<std::size_t>(info.canvas_width) * info.canvas_height * 4;
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        uint8_t* pixels = nullptr;
        int end = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &pixels, &end)) {
            error = "frame " + std::to_string(clip.rgba.size() + 1) + " does not decode";
            return std::nullopt;
        }
        // The pixels sit in the decoder's own buffer, which the next call reuses, so each canvas
        // is copied out.
        clip.rgba.emplace_back(pixels, pixels + canvas);
        clip.endMilliseconds.push_back(end);
    }
    return clip;
}

std::optional<std::string> clipProblem(const std::string& bytes, const ClipRules& rules, int minFrames) {
    if (bytes.size() > rules.maxBytes)
        return "it takes " + std::to_string(bytes.size()) + " bytes, over " + std::to_string(rules.maxBytes);
    std::string error;
    const auto clip = decodeClip(bytes, error);
    if (!clip) return error;
    if (clip->width != rules.width || clip->height != rules.height)
        return "it is " + std::to_string(clip->width) + "x" + std::to_string(clip->height) + ", not " +
               std::to_string(rules.width) + "x" + std::to_string(rules.height);
    const int frames = static_cast<int>(clip->rgba.size());
    if (frames < minFrames) return "it has " + std::to_string(frames) + " frames, fewer than " + std::to_string(minFrames);
    // End times count from the clip's start, so the last one is the whole length: 20 frames of 50
    // ms end at 1000.
    if (clip->endMilliseconds.back() > rules.maxMilliseconds)
        return "it lasts " + std::to_string(clip->endMilliseconds.back()) + " ms, over " +
               std::to_string(rules.maxMilliseconds);
    for (int i = 0; i < frames; ++i)
        if (oneColour(clip->rgba[static_cast<std::size_t>(i)])) return "frame " + std::to_string(i + 1) + " is one colour";
    // Only the first and last frames are compared; a lone frame meets itself, differs by 0 and is
    // refused.
    if (meanDifference(clip->rgba.front(), clip->rgba.back()) < kAlike) return "its frames are all alike";
    return std::nullopt;
}

} // namespace sr
