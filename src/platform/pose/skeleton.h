#pragma once
// A skeleton's nodes (parents before children), its skin's bones, and clips
// resampled to a fixed rate so sampling is two key reads and a mix.
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sr {

struct JointPose {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    float scale = 1.0f; // uniform: a part that shows only for a moment (a muzzle flash) grows from nothing
};

// A bone's matrix as the shader reads it: the top three rows of an affine map.
struct BoneRows {
    glm::vec4 rows[3];
};

struct Skeleton {
    std::vector<std::string> names;
    std::vector<int> parents; // -1 for a root; a parent always comes first
    std::vector<JointPose> rest;
    std::vector<int> boneNodes;           // the node each skin bone follows
    // Per skin bone, from its node's space back to the mesh's: rigid, as
    // exporters write them (turn, uniform scale, shift).
    std::vector<JointPose> inverseBind;

    std::size_t nodeCount() const { return parents.size(); }
    int find(const std::string& name) const;
};

struct Clip {
    static constexpr float kRate = 30.0f; // keys a second after resampling

    std::string name;
    float duration = 0.0f;
    bool loop = true;
    float groundSpeed = 0.0f; // metres a second at which the feet keep their place; 0: not a locomotion
    int frames = 0;
    std::vector<JointPose> keys; // frames x node count, each in its parent's space
    // frames x skin bone count, each bone's whole skin transform (baked), so
    // playing a clip composes no hierarchy
    std::vector<JointPose> skin;
    // The same as the shader's rows: a clip played alone mixes these
    // straight into its output, keys a thirtieth apart turning too little
    // for a straight mix of matrices to show.
    std::vector<BoneRows> rows;

    // Each node's own transform at time. Loops wrap the time; others hold their last key.
    void sample(float time, std::span<JointPose> out) const;
    // Each skin bone's transform at time, from the baked keys; rotations
    // are left a little off unit length, which skinRows allows for.
    void sampleSkin(float time, std::span<JointPose> out) const;
    // The shader's rows of each skin bone at time, from the baked rows.
    void sampleRows(float time, std::span<BoneRows> out) const;
    // Fills skin and rows from keys.
    void bake(const Skeleton& skeleton);
};

// into = mix(into, from, weight), joint by joint, for skinRows (rotations
// are not brought back to unit length).
void blendPose(std::span<const JointPose> from, std::span<JointPose> into, float weight);

// The skin's bone matrices for a pose of every node; globals is scratch of
// node count. Transforms are composed as turn, scale and shift, a third of
// the work of 4x4 matrices, and made rows once per bone.
void boneMatrices(const Skeleton& skeleton, std::span<const JointPose> pose, std::span<JointPose> globals,
                  std::span<BoneRows> out);
// a then b, as one transform.
JointPose compose(const JointPose& a, const JointPose& b);
// The shader's rows of each bone's skin transform.
void skinRows(std::span<const JointPose> skin, std::span<BoneRows> out);

} // namespace sr
