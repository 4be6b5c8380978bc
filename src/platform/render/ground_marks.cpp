/*
 * Draws a frame's ground marks with one instanced call, each mark a quad spanned by its two half
 * axes. The constructor fixes the vertex layout once, reading GroundMark's memory directly, and
 * draw refills the instance buffer, sets the blending and depth state and puts most of it back.
 * The ground must be drawn first, as the marks blend over the colours already there and are tested
 * against its depth.
 */
#include "platform/render/ground_marks.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace sr {

namespace {

// Lifted a little off the ground; fogged as the ground is, by fading what
// they add and take away. Drawn in order, so a shadow laid after a road
// darkens it.
constexpr const char* kMarkVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentre;
layout(location = 2) in vec4 iAxes;
layout(location = 3) in vec4 iColour;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform float uFogDensity;
uniform vec3 uGroundLight;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vec2 xz = iCentre.xz + iAxes.xy * aCorner.x + iAxes.zw * aCorner.y;
    vec3 world = vec3(xz.x, iCentre.y + 0.08, xz.y);
    float far = length(world - uCamera) * uFogDensity;
    vec4 colour = iCentre.w > 0.5 ? vec4(iColour.rgb * uGroundLight, 1.0) : iColour;
    vColour = colour * exp(-far * far);
    // a solid mark is flat to its edges
    vCorner = aCorner * (1.0 - iCentre.w);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full strength up to a squared distance of 0.15, about 0.39 of the half axis, then fading to
// nothing at 1, so the quad's corners, at 2, stay empty. A solid mark arrives with vCorner zero
// and keeps k at 1.
constexpr const char* kMarkFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float k = 1.0 - smoothstep(0.15, 1.0, dot(vCorner, vCorner));
    fragColour = vColour * k;
}
)";

// Two triangles covering the square from -1 to 1, whose corners the vertex shader multiplies by
// the half axes.
constexpr float kCorners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};

} // namespace

GroundMarks::GroundMarks() : program_(kMarkVertex, kMarkFragment) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &corners_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const auto stride = static_cast<GLsizei>(sizeof(GroundMark));
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    // Four floats are read from each offset, so this takes solid along with centre as w, and the
    // next takes across and along together. Reordering GroundMark's fields would break this
    // without a compile error.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GroundMark, centre)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GroundMark, across)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GroundMark, colour)));
    for (GLuint i = 1; i <= 3; ++i) {
        glEnableVertexAttribArray(i);
        // The attribute steps once a mark instead of once a vertex; the corners keep the default
        // of 0.
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
}

GroundMarks::~GroundMarks() {
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &corners_);
    glDeleteVertexArrays(1, &vao_);
}

int GroundMarks::draw(const std::vector<GroundMark>& marks, const View& view, const Environment& e) {
    if (marks.empty()) return 0;
    const auto bytes = static_cast<GLsizeiptr>(marks.size() * sizeof(GroundMark));
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    if (bytes > capacity_) {
        // Room for twice the need, and at least 4096 bytes: 10 marks of 48 bytes get 4096, and a
        // later 100 need 4800 and get 9600.
        capacity_ = std::max<GLsizeiptr>(bytes * 2, 4096);
        glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, marks.data());
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection()));
    glUniform3fv(program_.uniform("uCamera"), 1, glm::value_ptr(view.position));
    glUniform1f(program_.uniform("uFogDensity"), e.fogDensity);
    glUniform3fv(program_.uniform("uGroundLight"), 1, glm::value_ptr(e.groundLight()));
    // A mark's axes may run either way round, which would turn its winding, so both faces are
    // drawn.
    glDisable(GL_CULL_FACE);
    // Marks overlap on nearly the same height; without depth writes they cannot hide one another
    // and blend in list order.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    // Premultiplied blending lets one call serve all kinds: a shadow has no colour and only takes
    // away, a pool has alpha 0 and only adds, and an unfogged solid mark with alpha 1 replaces the
    // ground.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the marks towards the eye in depth, so they do not flicker against the ground they
    // nearly touch.
    glPolygonOffset(-1.0f, -2.0f);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(marks.size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // Blending, culling and depth go back to what Renderer::draw had set, but the program and the
    // vertex array stay bound.
    glDepthFunc(GL_LESS);
    return 1;
}

} // namespace sr
