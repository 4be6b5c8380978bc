/*
 * Moves RGB pictures to and from PNG files through libpng's simplified interface and measures how
 * far pictures or single colours differ. The file functions report failure by their result and put
 * libpng's message in error. Colours are compared either channel by channel or, for how they look
 * to the eye, after conversion to L*a*b*.
 */
#include "platform/window/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <png.h>

namespace sr {

glm::vec3 Picture::at(int x, int y) const {
    // Three bytes a pixel, rows packed without padding; x and y are not checked, so they must lie
    // inside the picture.
    const auto* p = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

bool writePng(const std::string& path, const Picture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr)) {
        error = "cannot write " + path + ": " + image.message;
        return false;
    }
    return true;
}

std::optional<Picture> readPng(const std::string& path, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read " + path + ": " + image.message;
        return std::nullopt;
    }
    // Set before the buffer is sized, since PNG_IMAGE_SIZE depends on the format; libpng converts
    // whatever the file holds to it.
    image.format = PNG_FORMAT_RGB;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        error = "cannot read " + path + ": " + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

double meanDifference(const Picture& a, const Picture& b) {
    // Empty pictures count as different too, even from each other, which also keeps the division
    // below from being by zero.
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 255.0;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return sum / static_cast<double>(a.rgb.size());
}

namespace {
glm::vec3 lab(glm::vec3 c) {
    // Undoes the sRGB curve, because the XYZ sums hold only for linear light.
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    c = {linear(c.r), linear(c.g), linear(c.b)};
    // XYZ under D65, each scaled by the white point
    const glm::vec3 xyz{(0.4124f * c.r + 0.3576f * c.g + 0.1805f * c.b) / 0.9505f,
                        0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b,
                        (0.0193f * c.r + 0.1192f * c.g + 0.9505f * c.b) / 1.089f};
    // The straight piece replaces the cube root near zero: black gives 16/116, so its lightness is
    // 116 * 16/116 - 16 = 0, while white gives 1 and a lightness of 100.
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(xyz.y) - 16.0f, 500.0f * (f(xyz.x) - f(xyz.y)), 200.0f * (f(xyz.y) - f(xyz.z))};
}
} // namespace

float channelDifference(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return std::max(d.x, std::max(d.y, d.z));
}

float colourDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(lab(a), lab(b)); }

} // namespace sr
