#pragma once
// Procedural textures, generated from a texture's name instead of shipped as
// pictures: the name's kind word picks the pattern (ground or grass, wall or
// brick, concrete or building, wood or rifle, metal or car), anything else
// gets a soft noise. Greyish, so a mesh's colour tints them. Clouds is the
// raw noise the sky shapes its clouds from.
#include <cstdint>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>

namespace sr {

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

enum class Pattern { Ground, Brick, Concrete, Wood, Metal, Noise, Clouds };

Pattern patternFor(const std::string& textureName);
TextureImage makeTexture(Pattern pattern, int size = 128);
// A new GL texture of the image, repeating, with mipmaps, sampled from the
// nearest mip level; needs a current GL context.
GLuint uploadTexture(const TextureImage& image);

} // namespace sr
