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
    std::vector<glm::mat4> inverseBind;   // per skin bone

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
    std::vector<JointPose> keys; // frames x node count

    // Loops wrap the time; others hold their last key.
    void sample(float time, std::span<JointPose> out) const;
};

// into = mix(into, from, weight), joint by joint.
void blendPose(std::span<const JointPose> from, std::span<JointPose> into, float weight);

// The skin's bone matrices for a pose of every node; globals is scratch of node count.
void boneMatrices(const Skeleton& skeleton, std::span<const JointPose> pose, std::span<glm::mat4> globals,
                  std::span<BoneRows> out);

} // namespace sr
