/*
 * Encodes RGB frames as one animated WebP within a byte budget. encodeClip checks the frames, then
 * calls encodeAt with falling quality until a result fits; each try builds a new encoder and feeds
 * it the frames again through addFrame. Both functions return an empty string for failure and
 * leave the reason in error.
 */
#include "platform/clip/clip.h"

#include <memory>

#include <webp/encode.h>
#include <webp/mux.h>

namespace sr {

namespace {
// Tried best first: a busy scene flown through at speed may need the lower ones.
constexpr float kQualities[] = {70.0f, 50.0f, 30.0f, 12.0f};
constexpr int kEffort = 2; // of 0..6: a clip is made while the player waits

using Encoder = std::unique_ptr<WebPAnimEncoder, decltype(&WebPAnimEncoderDelete)>;

// Frees the assembled bytes on every way out of encodeAt; the init makes clearing valid even when
// nothing was assembled.
struct Assembled {
    WebPData data;
    Assembled() { WebPDataInit(&data); }
    ~Assembled() { WebPDataClear(&data); }
};

bool addFrame(WebPAnimEncoder* encoder, const ClipFrames& frames, const std::vector<unsigned char>& rgb, int at,
              const WebPConfig& config) {
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return false;
    // Set before the import, which fills either the ARGB or the YUV planes by this flag.
    picture.use_argb = 1;
    picture.width = frames.width;
    picture.height = frames.height;
    const bool added = WebPPictureImportRGB(&picture, rgb.data(), frames.width * 3) &&
                       WebPAnimEncoderAdd(encoder, &picture, at, &config);
    // Reached whether or not the frame went in, as the import allocates the picture's pixels.
    WebPPictureFree(&picture);
    return added;
}

std::string encodeAt(const ClipFrames& frames, float quality, std::string& error) {
    WebPAnimEncoderOptions options;
    WebPConfig config;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, quality)) {
        error = "the WebP library is not the version built against";
        return {};
    }
    config.method = kEffort;
    Encoder encoder(WebPAnimEncoderNew(frames.width, frames.height, &options), WebPAnimEncoderDelete);
    if (!encoder) {
        error = "no memory for the WebP encoder";
        return {};
    }
    int at = 0;
    for (const auto& rgb : frames.rgb) {
        if (!addFrame(encoder.get(), frames, rgb, at, config)) {
            error = std::string("a frame did not encode: ") + WebPAnimEncoderGetError(encoder.get());
            return {};
        }
        at += frames.frameMilliseconds;
    }
    Assembled out;
    // The null frame only marks where the last one ends: three frames of 50 ms start at 0, 50 and
    // 100, and this closes the clip at 150.
    if (!WebPAnimEncoderAdd(encoder.get(), nullptr, at, nullptr) || !WebPAnimEncoderAssemble(encoder.get(), &out.data)) {
        error = std::string("the clip did not assemble: ") + WebPAnimEncoderGetError(encoder.get());
        return {};
    }
    return std::string(reinterpret_cast<const char*>(out.data.bytes), out.data.size);
}
} // namespace

std::string encodeClip(const ClipFrames& frames, std::size_t maxBytes, std::string& error) {
    const auto bytes = static_cast<std::size_t>(frames.width) * static_cast<std::size_t>(frames.height) * 3;
    if (frames.rgb.empty() || frames.width <= 0 || frames.height <= 0 || frames.frameMilliseconds <= 0) {
        error = "a clip needs frames of some size and a frame time";
        return {};
    }
    for (const auto& rgb : frames.rgb)
        if (rgb.size() != bytes) {
            error = "a frame is not " + std::to_string(frames.width) + "x" + std::to_string(frames.height) + " RGB";
            return {};
        }
    std::size_t smallest = 0;
    for (float quality : kQualities) {
        std::string encoded = encodeAt(frames, quality, error);
        // An encoder failure ends the search, with error already set; only a clip that is too big
        // moves on to the next quality.
        if (encoded.empty()) return {};
        if (encoded.size() <= maxBytes) return encoded;
        smallest = encoded.size();
    }
    error = "the clip takes " + std::to_string(smallest) + " bytes at its lowest quality, over " +
            std::to_string(maxBytes);
    return {};
}

} // namespace sr
