#pragma once
// RGB pictures: screenshots written and read as PNG files, and the small
// measures checks make of them.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sr {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // top row first

    glm::vec3 at(int x, int y) const; // 0..1 per channel
};

// False with the reason in error.
bool writePng(const std::string& path, const Picture& picture, std::string& error);
std::optional<Picture> readPng(const std::string& path, std::string& error);

// Mean of the absolute channel differences, 0..255; pictures of different
// sizes differ by 255.
double meanDifference(const Picture& a, const Picture& b);

// The largest of the channels' differences, 0..1.
float channelDifference(glm::vec3 a, glm::vec3 b);

// How far apart two sRGB colours (0..1) look: CIE76 distance in L*a*b*; 2.3 is just noticeable.
float colourDistance(glm::vec3 a, glm::vec3 b);

} // namespace sr
