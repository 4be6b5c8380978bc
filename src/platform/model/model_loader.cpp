/*
 * Reads a model file through Assimp and copies it into a ModelAsset: a flat skeleton, one vertex
 * array shared by the meshes, clips resampled at a fixed rate, bounds, and near and far triangle
 * lists. loadModel runs the steps in the order they depend on each other. Nodes come first,
 * because bones and animation channels are matched to them by name; meshes follow, then weights,
 * clips, bounds and the far triangles. A failure gives an empty optional, with the reason in
 * error.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <meshoptimizer.h>

#include "platform/model/model_asset.h"

namespace sr {

// The first clip with exactly this name wins; -1 means there is none.
int ModelAsset::clipIndex(const std::string& clip) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip) return static_cast<int>(i);
    return -1;
}

namespace {

// A pose holds a single scale, taken from x: a node scaled (2, 1, 1) gets scale 2.
JointPose toPose(const aiMatrix4x4& m) {
    aiVector3D scale, position;
    aiQuaternion rotation;
    m.Decompose(scale, rotation, position);
    return {{position.x, position.y, position.z}, glm::quat(rotation.w, rotation.x, rotation.y, rotation.z), scale.x};
}

// Nodes depth first, so a parent always comes before its children.
void addNodes(const aiNode* node, int parent, Skeleton& skeleton, std::vector<const aiNode*>& order) {
    // Taken before the pushes, so it is this node's own place. order grows in step with the
    // skeleton, which lets loadModel turn a node pointer back into a skeleton index.
    const int index = static_cast<int>(skeleton.nodeCount());
    skeleton.names.emplace_back(node->mName.C_Str());
    skeleton.parents.push_back(parent);
    skeleton.rest.push_back(toPose(node->mTransformation));
    order.push_back(node);
    for (unsigned i = 0; i < node->mNumChildren; ++i) addNodes(node->mChildren[i], index, skeleton, order);
}

// Value of one track at tick: held at the first key before it and at the last key after it,
// blended by mix in between, and rest when the track has no keys. Keys must be sorted by time.
// With keys at 0, 10 and 20 and tick 15, the loop stops at i = 2 and blends the last two with t =
// 0.5.
template <class Key, class Value, class Mix>
Value sampleKeys(const Key* keys, unsigned count, double tick, Value rest, Mix mix) {
    if (count == 0) return rest;
    if (tick <= keys[0].mTime) return keys[0].mValue;
    for (unsigned i = 1; i < count; ++i)
        if (tick <= keys[i].mTime) {
            // The checks before this one failed for keys[i - 1], so tick lies after it and t stays
            // between 0 and 1.
            const double span = keys[i].mTime - keys[i - 1].mTime;
            const float t = span > 0 ? static_cast<float>((tick - keys[i - 1].mTime) / span) : 1.0f;
            return mix(keys[i - 1].mValue, keys[i].mValue, t);
        }
    return keys[count - 1].mValue;
}

aiVector3D lerp(const aiVector3D& a, const aiVector3D& b, float t) { return a + (b - a) * t; }

Clip resample(const aiAnimation& animation, const Skeleton& skeleton) {
    Clip clip;
    clip.name = animation.mName.C_Str();
    // Assimp gives 0 when the file names no rate; one tick then counts as one second.
    const double ticks = animation.mTicksPerSecond > 0 ? animation.mTicksPerSecond : 1.0;
    clip.duration = static_cast<float>(animation.mDuration / ticks);
    // Rounded up, plus one for the frame at time 0, so the end of the clip is covered. At a rate
    // of 30, for example, 1.01 seconds give ceil(30.3) + 1 = 32 frames. A clip of no length still
    // has one frame.
    clip.frames = static_cast<int>(std::ceil(clip.duration * Clip::kRate)) + 1;
    const std::size_t nodes = skeleton.nodeCount();
    clip.keys.resize(static_cast<std::size_t>(clip.frames) * nodes);
    // Every frame starts as the rest pose, so nodes without a channel keep it. Keys lie frame by
    // frame: node n of frame f is at f * nodes + n.
    for (int f = 0; f < clip.frames; ++f)
        std::copy(skeleton.rest.begin(), skeleton.rest.end(), clip.keys.begin() + static_cast<std::ptrdiff_t>(f * nodes));
    for (unsigned c = 0; c < animation.mNumChannels; ++c) {
        const aiNodeAnim& channel = *animation.mChannels[c];
        const int node = skeleton.find(channel.mNodeName.C_Str());
        if (node < 0) continue;
        for (int f = 0; f < clip.frames; ++f) {
            // Rounding up can put the last frame past the end, so its time is held to the duration
            // before it is turned into ticks.
            const double tick = std::min(static_cast<double>(f) / Clip::kRate, static_cast<double>(clip.duration)) * ticks;
            JointPose& key = clip.keys[static_cast<std::size_t>(f) * nodes + static_cast<std::size_t>(node)];
            // The key still holds the rest pose copied in above, which sampleKeys returns for a
            // track without keys.
            const aiVector3D rest(key.translation.x, key.translation.y, key.translation.z);
            const aiVector3D at = sampleKeys(channel.mPositionKeys, channel.mNumPositionKeys, tick, rest, lerp);
            const aiQuaternion restRotation(key.rotation.w, key.rotation.x, key.rotation.y, key.rotation.z);
            const aiQuaternion turn = sampleKeys(channel.mRotationKeys, channel.mNumRotationKeys, tick, restRotation,
                                                 [](const aiQuaternion& a, const aiQuaternion& b, float t) {
                                                     aiQuaternion out;
                                                     aiQuaternion::Interpolate(out, a, b, t);
                                                     return out.Normalize();
                                                 });
            const aiVector3D restScale(key.scale, key.scale, key.scale);
            const aiVector3D size = sampleKeys(channel.mScalingKeys, channel.mNumScalingKeys, tick, restScale,
                                               lerp);
            key.translation = {at.x, at.y, at.z};
            key.scale = size.x;
            key.rotation = glm::quat(turn.w, turn.x, turn.y, turn.z);
        }
    }
    return clip;
}

// Searches depth first and returns the first node that carries a mesh, or null if none does.
const aiNode* nodeWithMesh(const aiNode* node) {
    if (node->mNumMeshes > 0) return node;
    for (unsigned i = 0; i < node->mNumChildren; ++i)
        if (const aiNode* found = nodeWithMesh(node->mChildren[i])) return found;
    return nullptr;
}

// Appends one mesh to the model's shared arrays. Joint slots are shared by all meshes too: slot s
// stands for boneNodes[s] and inverseBind[s], which must grow together. On false the model is left
// half filled, and loadModel drops it.
bool addMesh(const aiMesh& mesh, ModelAsset& model, std::string& error) {
    // Assimp numbers vertices from 0 in each mesh. With 100 vertices already stored, this mesh's
    // vertex 5 becomes 105.
    const auto base = static_cast<std::uint32_t>(model.vertices.size());
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        ModelVertex v{};
        const aiVector3D& p = mesh.mVertices[i];
        v.position = {p.x, p.y, p.z};
        if (mesh.mNormals) v.normal = {mesh.mNormals[i].x, mesh.mNormals[i].y, mesh.mNormals[i].z};
        if (mesh.mColors[0]) {
            const aiColor4D& c = mesh.mColors[0][i];
            v.colour = {c.r, c.g, c.b, c.a};
        } else {
            v.colour = glm::vec4(1.0f);
        }
        // Without bones the first influence takes the whole weight, so the weights still sum to 1.
        if (mesh.mNumBones == 0) v.weights = {1, 0, 0, 0};
        model.vertices.push_back(v);
    }
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
        const aiBone& bone = *mesh.mBones[b];
        const int node = model.skeleton.find(bone.mName.C_Str());
        if (node < 0) {
            error = "bone \"" + std::string(bone.mName.C_Str()) + "\" has no node";
            return false;
        }
        auto& bones = model.skeleton.boneNodes;
        auto at = std::find(bones.begin(), bones.end(), node);
        // A bone met in an earlier mesh keeps its slot and the inverse bind pose stored then.
        if (at == bones.end()) {
            // Slots run from 0 to 254 at most, so the cast to eight bits below cannot wrap.
            if (bones.size() == 255) {
                error = "more than 255 bones";
                return false;
            }
            bones.push_back(node);
            model.skeleton.inverseBind.push_back(toPose(bone.mOffsetMatrix));
            at = bones.end() - 1;
        }
        const auto slot = static_cast<std::uint8_t>(at - bones.begin());
        for (unsigned w = 0; w < bone.mNumWeights; ++w) {
            ModelVertex& v = model.vertices[base + bone.mWeights[w].mVertexId];
            // keep the four strongest influences
            int weakest = 0;
            // With 0.4, 0.3, 0.2 and 0.1 held, a new 0.25 replaces the 0.1, while a new 0.05 is
            // dropped. The four are not kept in order of weight.
            for (int k = 1; k < 4; ++k)
                if (v.weights[k] < v.weights[weakest]) weakest = k;
            if (bone.mWeights[w].mWeight > v.weights[weakest]) {
                v.weights[weakest] = bone.mWeights[w].mWeight;
                v.joints[weakest] = slot;
            }
        }
    }
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        // Triangulation leaves points and lines as they are, with one or two indices; they are
        // skipped here.
        if (mesh.mFaces[f].mNumIndices != 3) continue;
        for (unsigned k = 0; k < 3; ++k) model.nearTriangles.push_back(base + mesh.mFaces[f].mIndices[k]);
    }
    return true;
}

} // namespace

namespace {
constexpr float kFarError = 0.05f; // of the model's size
} // namespace

// Returns a shorter index list into the same, unchanged vertices. A list already within
// kFarTriangles comes back as it is. With fewest set, the error limit decides where to stop;
// otherwise the target count does as well.
std::vector<std::uint32_t> simplifyForDistance(const std::vector<ModelVertex>& vertices,
                                               const std::vector<std::uint32_t>& triangles, bool fewest) {
    const std::size_t target = kFarTriangles * 3;
    if (triangles.size() <= target) return triangles;
    const float* positions = &vertices[0].position.x;
    // Room for the full list, since the simplifier may need that much before it has removed
    // anything.
    std::vector<std::uint32_t> out(triangles.size());
    std::size_t count = 0;
    if (fewest) {
        // Welded by position, so the seams of colours and hard normals do not
        // hold the simplifier back; each corner keeps one of its vertices.
        std::vector<std::uint32_t> welded(triangles.size());
        // Only the position's bytes are compared, so vertices that differ just in normal, colour
        // or joints share one index.
        meshopt_generateShadowIndexBuffer(welded.data(), triangles.data(), triangles.size(), positions, vertices.size(),
                                          sizeof(glm::vec3), sizeof(ModelVertex));
        // A target of 0 is out of reach for most shapes, which leaves kFarError as the limit that
        // ends the work.
        count = meshopt_simplify(out.data(), welded.data(), welded.size(), positions, vertices.size(), sizeof(ModelVertex),
                                 0, kFarError, 0, nullptr);
    } else {
        count = meshopt_simplify(out.data(), triangles.data(), triangles.size(), positions, vertices.size(),
                                 sizeof(ModelVertex), target, kFarError, 0, nullptr);
    }
    // Separate body parts keep their borders: the sloppy pass welds across them.
    if (count > target)
        count = meshopt_simplifySloppy(out.data(), triangles.data(), triangles.size(), positions, vertices.size(),
                                       sizeof(ModelVertex), target, 0.2f, nullptr);
    out.resize(count);
    return out;
}

std::optional<ModelAsset> loadModel(const std::string& path, std::string& error) {
    // The importer owns the scene, so scene and the node pointers in order are valid only while it
    // lives. The model must hold copies, not pointers into it.
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate | aiProcess_ValidateDataStructure);
    if (!scene || !scene->mRootNode || scene->mNumMeshes == 0) {
        error = scene ? "no mesh" : importer.GetErrorString();
        return std::nullopt;
    }
    ModelAsset model;
    std::vector<const aiNode*> order;
    addNodes(scene->mRootNode, -1, model.skeleton, order);
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        if (!addMesh(*scene->mMeshes[m], model, error)) return std::nullopt;
    // Dropping weaker influences can leave a sum below 1. Kept weights of 0.4, 0.2, 0.1 and 0.1
    // sum to 0.8 and become 0.5, 0.25, 0.125 and 0.125. A vertex with no weight at all goes wholly
    // to its first joint.
    for (auto& v : model.vertices) {
        const float sum = v.weights.x + v.weights.y + v.weights.z + v.weights.w;
        v.weights = sum > 0 ? v.weights / sum : glm::vec4(1, 0, 0, 0);
    }
    // A model without bones gets a single slot, tied to the first node that carries a mesh, or to
    // the root if none does.
    if (model.skeleton.boneNodes.empty()) {
        const aiNode* holder = nodeWithMesh(scene->mRootNode);
        const auto at = std::find(order.begin(), order.end(), holder);
        model.skeleton.boneNodes.push_back(at == order.end() ? 0 : static_cast<int>(at - order.begin()));
        model.skeleton.inverseBind.emplace_back();
    }
    // Done after the fallback slot above, so bake is handed a finished skeleton.
    for (unsigned a = 0; a < scene->mNumAnimations; ++a) {
        model.clips.push_back(resample(*scene->mAnimations[a], model.skeleton));
        model.clips.back().bake(model.skeleton);
    }
    // Starts inside out, so the first vertex sets both corners.
    model.boundsMin = glm::vec3(1e30f);
    model.boundsMax = glm::vec3(-1e30f);
    for (const auto& v : model.vertices) {
        model.boundsMin = glm::min(model.boundsMin, v.position);
        model.boundsMax = glm::max(model.boundsMax, v.position);
        // One vertex with alpha below 0.5 marks the whole model. Meshes without colours were given
        // alpha 1 and do not set it.
        model.patterned = model.patterned || v.colour.a < 0.5f;
    }
    // figures come by the hundred: the fewest triangles that keep their shape
    model.farTriangles = simplifyForDistance(model.vertices, model.nearTriangles, model.animated());
    orderForDrawing(model);
    return model;
}

} // namespace sr
