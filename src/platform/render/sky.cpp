/*
 * Draws the sky as one screen-covering triangle whose fragment shader blends gradient, sun and
 * clouds by view direction. The constructor makes the cloud texture once on the CPU and uploads
 * it; draw then sends the frame's camera and colours and issues the call. Construction, drawing
 * and destruction all need the GL context current.
 */
#include "platform/render/sky.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/shaders.h"
#include "platform/render/textures.h"

namespace sr {

namespace {

// Edge of the square cloud texture; the finest noise octave has 32 cells, so each is 8 texels
// wide.
constexpr int kCloudTexels = 256;

// Clouds lie on a plane: a direction's spot on it is its run over its rise
// (a little rise added, so the horizon does not run to infinity).
constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform float uCloudScale;
uniform sampler2D uClouds;
out vec4 fragColour;
void main() {
    vec3 dir = normalize(vDirection);
    float rise = clamp(dir.y, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uZenith, sqrt(rise));
    float toSun = max(dot(dir, -uSunDirection), 0.0);
    // powers by squaring: pow() costs a software rasteriser far more
    float s4 = toSun * toSun;
    s4 *= s4;
    float s16 = s4 * s4;
    s16 *= s16;
    float n = texture(uClouds, dir.xz / (rise + 0.15) * uCloudScale).r;
    float cover = smoothstep(0.5, 0.72, n) * smoothstep(0.02, 0.2, rise);
    vec3 cloud = mix(vec3(0.74, 0.77, 0.82), vec3(1.0), smoothstep(0.55, 0.9, n)) + uSunColour * (s16 * 0.25);
    sky = mix(sky, cloud, cover * 0.92);
    float disc = smoothstep(0.99955, 0.9998, toSun);
    float glow = s16 * s16 * 0.35;
    fragColour = vec4(sky + uSunColour * (disc * 2.0 + glow) * (1.0 - cover * 0.85), 1.0);
}
)";

// At the horizon the run over rise is 1 / 0.15, so the texture coordinate reaches about 1.33 from
// the centre overhead.
constexpr float kCloudScale = 0.2f; // texture repeats per unit of run over rise

} // namespace

Sky::Sky() : program_(shaders::kScreenVertex, kSkyFragment) {
    // The vertex shader builds its corners from gl_VertexID, so this array has no attributes, but
    // a core profile still needs one bound to draw.
    glGenVertexArrays(1, &vao_);
    clouds_ = uploadTexture(makeTexture(Pattern::Clouds, kCloudTexels));
}

Sky::~Sky() {
    glDeleteTextures(1, &clouds_);
    glDeleteVertexArrays(1, &vao_);
}

void Sky::draw(const View& view, const Environment& e) {
    // Must come first, as glUniform calls write to the program in use.
    program_.use();
    // Depth 1 is the far plane itself. No depth state is set here, so the caller's depth test has
    // to let an equal depth pass where the buffer holds its cleared value of 1.
    glUniform1f(program_.uniform("uDepth"), 1.0f);
    glUniformMatrix4fv(program_.uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(view.viewProjection())));
    glUniform3fv(program_.uniform("uCamera"), 1, glm::value_ptr(view.position));
    glUniform3fv(program_.uniform("uZenith"), 1, glm::value_ptr(e.zenith));
    glUniform3fv(program_.uniform("uHorizon"), 1, glm::value_ptr(e.horizon));
    glUniform3fv(program_.uniform("uSunDirection"), 1, glm::value_ptr(e.sunDirection));
    glUniform3fv(program_.uniform("uSunColour"), 1, glm::value_ptr(e.sunColour));
    glUniform1f(program_.uniform("uCloudScale"), kCloudScale);
    // A sampler takes the texture unit's number, not the texture's name, so this 0 must match
    // GL_TEXTURE0 below.
    glUniform1i(program_.uniform("uClouds"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace sr
