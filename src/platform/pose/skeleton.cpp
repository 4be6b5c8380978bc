/*
 * Turns clips of keyed joints into the rows that skin a mesh. A pose of every node goes through
 * boneMatrices, which composes the hierarchy on the spot; bake does the same once per frame of a
 * clip, so that sampleSkin and sampleRows only mix two stored keys. Rotations mixed by sampleSkin
 * or blendPose are left off unit length, which skinRows makes up for. The key arrays are flat, one
 * frame after another, and the samplers take the frame's width from the output span, so that span
 * must match the array being read. Call bake once keys and frames are set, and before skin or rows
 * is sampled.
 */
#include "platform/pose/skeleton.h"

#include <algorithm>
#include <cmath>

namespace sr {

// Linear search: the first of several equal names wins. Check for -1 before using the result as an
// index.
int Skeleton::find(const std::string& name) const {
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

namespace {

// Lerp along the shorter way round: close enough to slerp between keys a
// thirtieth apart. It leaves the rotation's length off one; normalise says
// whether to mend it here or leave it to rows(), which is cheaper per bone.
void mix(const JointPose& a, const JointPose& b, float t, JointPose& out, bool normalise) {
    // blendPose passes one joint as both a and out, so each field has to be worked out in full
    // before it is stored.
    out.translation = a.translation + (b.translation - a.translation) * t;
    // q and -q are the same turn, so a negative dot calls for flipping b's share. With w of 1 and
    // -1 and t = 0.5 the sum is then 0.5 + 0.5 = 1; unflipped it would cancel to 0.
    const float towards = glm::dot(a.rotation, b.rotation) < 0.0f ? -t : t;
    const float from = 1.0f - t;
    out.rotation = glm::quat(a.rotation.w * from + b.rotation.w * towards, a.rotation.x * from + b.rotation.x * towards,
                             a.rotation.y * from + b.rotation.y * towards, a.rotation.z * from + b.rotation.z * towards);
    if (normalise) out.rotation = glm::normalize(out.rotation);
    out.scale = a.scale + (b.scale - a.scale) * t;
}

// The rotation matrix of a quaternion of any length (divided by its square), scaled.
BoneRows rows(const JointPose& p) {
    const glm::quat& q = p.rotation;
    // Dividing by the squared length cancels whatever length q has. For a quarter turn about z
    // given as w = z = 1, k is 2 / 2 = 1, so zz = wz = 1 and the first row is (0, -1, 0), a true
    // rotation.
    const float k = 2.0f / glm::dot(q, q);
    const float xx = q.x * q.x * k, yy = q.y * q.y * k, zz = q.z * q.z * k;
    const float xy = q.x * q.y * k, xz = q.x * q.z * k, yz = q.y * q.z * k;
    const float wx = q.w * q.x * k, wy = q.w * q.y * k, wz = q.w * q.z * k;
    const float s = p.scale;
    const glm::vec3& t = p.translation;
    return {{{(1 - yy - zz) * s, (xy - wz) * s, (xz + wy) * s, t.x},
             {(xy + wz) * s, (1 - xx - zz) * s, (yz - wx) * s, t.y},
             {(xz - wy) * s, (yz + wx) * s, (1 - xx - yy) * s, t.z}}};
}

} // namespace

namespace {
struct KeyPair {
    std::size_t first, second; // frames
    float t;                   // share of the second
};

// The two keys about time. Loops wrap the time; others hold their last key.
KeyPair keysAbout(const Clip& clip, float time) {
    // floor also wraps times before the start: -0.5 in a clip of 2 seconds becomes -0.5 + 2 = 1.5.
    if (clip.loop && clip.duration > 0.0f) time -= clip.duration * std::floor(time / clip.duration);
    // Callers return early when there are no frames, as the clamp needs an upper bound of at least
    // 0. At 0.05 seconds this gives 1.5: keys 1 and 2, half of each. On the last key both indices
    // are the same and t is 0.
    const float at = std::clamp(time * Clip::kRate, 0.0f, static_cast<float>(clip.frames - 1));
    const int first = std::min(static_cast<int>(at), clip.frames - 1);
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(std::min(first + 1, clip.frames - 1)),
            at - static_cast<float>(first)};
}

void sampleKeys(const Clip& clip, const std::vector<JointPose>& keys, float time, std::span<JointPose> out, bool normalise) {
    if (clip.frames <= 0) return;
    const std::size_t width = out.size();
    const KeyPair k = keysAbout(clip, time);
    const JointPose* a = &keys[k.first * width];
    const JointPose* b = &keys[k.second * width];
    for (std::size_t i = 0; i < width; ++i) mix(a[i], b[i], k.t, out[i], normalise);
}

void skinOf(const Skeleton& s, std::span<const JointPose> pose, std::span<JointPose> globals, std::span<JointPose> out) {
    // One pass is enough because parents come first: a node's parent is already in globals when
    // the node is reached. globals needs room for every node.
    for (std::size_t i = 0; i < s.nodeCount(); ++i) {
        const int parent = s.parents[i];
        globals[i] = parent < 0 ? pose[i] : compose(globals[static_cast<std::size_t>(parent)], pose[i]);
    }
    // The inverse bind acts on a vertex first, taking it from the mesh into the node's space, and
    // the node's global transform then carries it to the pose.
    for (std::size_t b = 0; b < s.boneNodes.size() && b < out.size(); ++b)
        out[b] = compose(globals[static_cast<std::size_t>(s.boneNodes[b])], s.inverseBind[b]);
}
} // namespace

// Normalised because compose turns vectors by a node's rotation, and glm's quaternion-vector
// product assumes unit length.
void Clip::sample(float time, std::span<JointPose> out) const { sampleKeys(*this, keys, time, out, true); }

void Clip::sampleSkin(float time, std::span<JointPose> out) const { sampleKeys(*this, skin, time, out, false); }

void Clip::sampleRows(float time, std::span<BoneRows> out) const {
    if (frames <= 0) return;
    const std::size_t width = out.size();
    const KeyPair k = keysAbout(*this, time);
    const BoneRows* a = &rows[k.first * width];
    const BoneRows* b = &rows[k.second * width];
    for (std::size_t i = 0; i < width; ++i)
        for (int r = 0; r < 3; ++r) out[i].rows[r] = a[i].rows[r] + (b[i].rows[r] - a[i].rows[r]) * k.t;
}

// Needs keys to hold frames x node count entries, and has to run again after keys change. globals
// is reused between frames, since skinOf rewrites each entry before reading it.
void Clip::bake(const Skeleton& skeleton) {
    const std::size_t nodes = skeleton.nodeCount(), bones = skeleton.boneNodes.size();
    std::vector<JointPose> globals(nodes);
    skin.assign(static_cast<std::size_t>(frames) * bones, JointPose{});
    for (std::size_t f = 0; f < static_cast<std::size_t>(frames); ++f)
        skinOf(skeleton, std::span(keys).subspan(f * nodes, nodes), globals, std::span(skin).subspan(f * bones, bones));
    // Sized first, because skinRows stops at the shorter of its two spans. Inside Clip, rows means
    // this member and hides the free function.
    rows.resize(skin.size());
    skinRows(skin, rows);
}

void skinRows(std::span<const JointPose> skin, std::span<BoneRows> out) {
    for (std::size_t b = 0; b < skin.size() && b < out.size(); ++b) out[b] = rows(skin[b]);
}

// Weight 0 keeps into and weight 1 takes from. Joints beyond the shorter span stay as they are.
void blendPose(std::span<const JointPose> from, std::span<JointPose> into, float weight) {
    for (std::size_t i = 0; i < into.size() && i < from.size(); ++i) mix(into[i], from[i], weight, into[i], false);
}

// A point goes through b first and then a, as in the matrix product a * b. With a at scale 2
// shifted by 1 along x, and b shifted by 3, the result is shifted by 1 + 2 * 3 = 7. Scale has to
// be uniform for the result to fit a JointPose again.
JointPose compose(const JointPose& a, const JointPose& b) {
    return {a.translation + a.rotation * (a.scale * b.translation), a.rotation * b.rotation, a.scale * b.scale};
}

void boneMatrices(const Skeleton& s, std::span<const JointPose> pose, std::span<JointPose> globals, std::span<BoneRows> out) {
    std::vector<JointPose> skin(s.boneNodes.size());
    skinOf(s, pose, globals, skin);
    skinRows(skin, out);
}

} // namespace sr
