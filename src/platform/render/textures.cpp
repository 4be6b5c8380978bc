/*
 * Makes the renderer's textures from code instead of image files. patternFor turns a name into a
 * pattern, makeTexture fills an RGBA image by asking texel for each pixel's colour, and
 * uploadTexture hands the image to GL. The randomness comes from a hash of coordinates and seed,
 * so the same pattern and size give the same image.
 */
#include "platform/render/textures.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

bool has(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

// Scrambles a lattice point into a value from 0 to 1, both ends included. The arithmetic is
// unsigned so that overflow wraps, which signed integers do not guarantee.
float hash(int x, int y, int seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Value noise that tiles over the texture's size.
float noise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Wraps lattice points at the period so that opposite edges meet. The added period handles
    // negatives: with period 4, -1 % 4 is -1, which becomes 3.
    const auto at = [&](int i, int j) { return hash((i % period + period) % period, (j % period + period) % period, seed); };
    // Smoothed weights have zero slope at the lattice points, which hides the creases plain linear
    // blending would show.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

float octaves(float u, float v, int size, int seed) {
    float sum = 0, amplitude = 0.5f;
    // Each octave passes its own cell count as the period, so u = size lands on the cell where u =
    // 0 began.
    for (int cells = 4; cells <= 32; cells *= 2, amplitude *= 0.5f)
        sum += amplitude * noise(u * static_cast<float>(cells) / static_cast<float>(size),
                                 v * static_cast<float>(cells) / static_cast<float>(size), cells, seed);
    // The amplitudes 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375, so this brings the sum back to
    // the range 0 to 1.
    return sum / 0.9375f;
}

struct Rgb {
    float r, g, b;
};

Rgb texel(Pattern pattern, int x, int y, int size) {
    const float u = static_cast<float>(x), v = static_cast<float>(y);
    // The pattern's number is the seed, so patterns do not share the same blotches.
    const float n = octaves(u, v, size, static_cast<int>(pattern));
    switch (pattern) {
    case Pattern::Ground: {
        // Speckle per texel, on green only. Green can reach 1.25 here; byte() clamps it.
        const float blade = hash(x, y, 7) * 0.25f;
        return {0.55f + 0.3f * n, 0.75f + 0.25f * n + blade, 0.45f + 0.2f * n};
    }
    case Pattern::Brick: {
        // size must be at least 8, or rowHeight is zero and the division below fails. At 256, rows
        // are 32 texels high and bricks 64 wide, with odd rows shifted by 32, half a brick.
        const int rows = 8, rowHeight = size / rows;
        const int row = y / rowHeight;
        const int shifted = x + (row % 2) * size / 8;
        const bool mortar = y % rowHeight < 2 || shifted % (size / 4) < 2;
        const float k = mortar ? 0.85f : 0.6f + 0.3f * n;
        return mortar ? Rgb{k, k, k} : Rgb{k + 0.25f, k * 0.75f, k * 0.6f};
    }
    case Pattern::Concrete: {
        const bool seam = y % (size / 4) == 0 || x % (size / 2) == 0;
        const float k = (seam ? 0.6f : 0.8f) + 0.2f * n;
        return {k, k, k};
    }
    case Pattern::Wood: {
        // Bands about 18 texels apart along y, bent by up to 6 radians of noise, nearly one whole
        // band.
        const float grain = 0.5f + 0.5f * std::sin(v * 0.35f + 6.0f * n);
        const float k = 0.65f + 0.35f * grain;
        return {k, k * 0.85f, k * 0.7f};
    }
    case Pattern::Metal: {
        // Noise cells are 2 texels wide but size / 16 tall, which draws them out into streaks
        // along y.
        const float k = 0.75f + 0.2f * noise(u * 0.5f, v * 16.0f / static_cast<float>(size), 64, 3) + 0.05f * n;
        return {k, k, k * 1.02f};
    }
    case Pattern::Clouds: return {n, n, n}; // the sky's shader shapes it
    case Pattern::Noise: break;
    }
    const float k = 0.8f + 0.2f * n;
    return {k, k, k};
}

// Clamps first, as converting an out-of-range float to an integer is undefined; the 0.5 rounds to
// nearest, so 0.5 becomes 128.
std::uint8_t byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

} // namespace

// Matching is case-sensitive and the first hit wins, so a name with both "concrete" and "wall"
// gets Brick.
Pattern patternFor(const std::string& name) {
    if (has(name, "ground") || has(name, "grass")) return Pattern::Ground;
    if (has(name, "wall") || has(name, "brick")) return Pattern::Brick;
    if (has(name, "concrete") || has(name, "building")) return Pattern::Concrete;
    if (has(name, "wood") || has(name, "rifle")) return Pattern::Wood;
    if (has(name, "metal") || has(name, "car")) return Pattern::Metal;
    return Pattern::Noise;
}

TextureImage makeTexture(Pattern pattern, int size) {
    TextureImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4))};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgb c = texel(pattern, x, y, size);
            auto* p = &image.rgba[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = 255;
        }
    return image;
}

// The caller owns the returned texture and must delete it, as Sky does. It stays bound to the
// active unit.
GLuint uploadTexture(const TextureImage& image) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // Has to follow the upload of level 0, from which the smaller levels are made; the minifying
    // filter below needs them for the texture to be complete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

} // namespace sr
