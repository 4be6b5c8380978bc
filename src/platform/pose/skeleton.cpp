#include "platform/pose/skeleton.h"

#include <algorithm>
#include <cmath>

namespace sr {

int Skeleton::find(const std::string& name) const {
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

namespace {

// Normalised lerp: close enough to slerp between keys a thirtieth apart, and cheap.
glm::quat nlerp(const glm::quat& a, glm::quat b, float t) {
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(glm::quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                    a.z + (b.z - a.z) * t));
}

void mix(const JointPose& a, const JointPose& b, float t, JointPose& out) {
    out.translation = a.translation + (b.translation - a.translation) * t;
    out.rotation = nlerp(a.rotation, b.rotation, t);
    out.scale = a.scale + (b.scale - a.scale) * t;
}

glm::mat4 affine(const JointPose& p) {
    glm::mat4 m = glm::mat4_cast(p.rotation);
    if (p.scale != 1.0f) {
        m[0] *= p.scale;
        m[1] *= p.scale;
        m[2] *= p.scale;
    }
    m[3] = glm::vec4(p.translation, 1.0f);
    return m;
}

} // namespace

void Clip::sample(float time, std::span<JointPose> out) const {
    if (frames <= 0) return;
    const std::size_t nodes = out.size();
    if (loop && duration > 0.0f) time = std::fmod(std::fmod(time, duration) + duration, duration);
    const float at = std::clamp(time * kRate, 0.0f, static_cast<float>(frames - 1));
    const int first = std::min(static_cast<int>(at), frames - 1);
    const int second = std::min(first + 1, frames - 1);
    const float t = at - static_cast<float>(first);
    const JointPose* a = &keys[static_cast<std::size_t>(first) * nodes];
    const JointPose* b = &keys[static_cast<std::size_t>(second) * nodes];
    for (std::size_t i = 0; i < nodes; ++i) mix(a[i], b[i], t, out[i]);
}

void blendPose(std::span<const JointPose> from, std::span<JointPose> into, float weight) {
    for (std::size_t i = 0; i < into.size() && i < from.size(); ++i) mix(into[i], from[i], weight, into[i]);
}

void boneMatrices(const Skeleton& s, std::span<const JointPose> pose, std::span<glm::mat4> globals, std::span<BoneRows> out) {
    for (std::size_t i = 0; i < s.nodeCount(); ++i) {
        const int parent = s.parents[i];
        globals[i] = parent < 0 ? affine(pose[i]) : globals[static_cast<std::size_t>(parent)] * affine(pose[i]);
    }
    for (std::size_t b = 0; b < s.boneNodes.size() && b < out.size(); ++b) {
        const glm::mat4 m = globals[static_cast<std::size_t>(s.boneNodes[b])] * s.inverseBind[b];
        for (int r = 0; r < 3; ++r) out[b].rows[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
    }
}

} // namespace sr
