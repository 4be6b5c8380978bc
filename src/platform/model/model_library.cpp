/*
 * Loads models by name on first request and remembers both successes and failures. The constructor
 * reads the manifest; find() then checks the name against it, loads the .glb and applies the
 * manifest entry before storing the model.
 */
#include "platform/model/model_library.h"

#include <fstream>

namespace sr {

ModelLibrary::ModelLibrary(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {
    const std::string path = folder_ + "/models.json";
    std::ifstream in(path);
    if (!in) {
        // The manifest stays an empty object, so has() is false for each name and find() returns
        // null.
        log_.error("Models: no manifest at " + path + "; shapes are drawn instead");
        return;
    }
    try {
        auto manifest = nlohmann::json::parse(in);
        // Checked on a local copy, so manifest_ is replaced only by an object, which the lookups
        // by name rely on.
        if (!manifest.is_object()) throw std::runtime_error("not an object");
        manifest_ = std::move(manifest);
    } catch (const std::exception& e) {
        log_.error("Models: " + path + " does not parse (" + e.what() + "); shapes are drawn instead");
    }
}

namespace {

// The manifest's word on a model: how it fits, and its clips' speeds, loops and states.
void applyManifest(const nlohmann::json& entry, ModelAsset& model) {
    // Any other text than "box" means natural; a value of the wrong type throws, and find() then
    // rejects the model.
    model.fit = entry.value("fit", "natural") == "box" ? ModelFit::Box : ModelFit::Natural;
    for (auto& clip : model.clips) {
        if (const auto loops = entry.find("loops"); loops != entry.end() && loops->contains(clip.name))
            clip.loop = loops->at(clip.name).get<bool>();
        if (const auto speeds = entry.find("groundSpeed"); speeds != entry.end() && speeds->contains(clip.name))
            clip.groundSpeed = speeds->at(clip.name).get<float>();
    }
    if (const auto states = entry.find("states"); states != entry.end())
        for (const auto& state : *states) {
            ClipState s{model.clipIndex(state.at("clip").get<std::string>()),
                        state.value("when", std::vector<std::string>{})};
            // States naming a clip the model lacks are dropped; the rest keep their order, which
            // matters because the first match wins.
            if (s.clip >= 0) model.states.push_back(std::move(s));
        }
}

} // namespace

const ModelAsset* ModelLibrary::find(const std::string& name, const std::string& wantedBy) {
    // The map owns each model through a pointer, so addresses given out earlier stay valid as more
    // models load.
    if (const auto at = loaded_.find(name); at != loaded_.end()) return at->second.get();
    if (failed_.contains(name)) return nullptr;
    const auto fail = [&](const std::string& why) -> const ModelAsset* {
        // Remembered, so later requests return null without reading the file or logging again.
        failed_.insert(name);
        log_.error(wantedBy + ": model \"" + name + "\" " + why + "; its shape is drawn instead");
        return nullptr;
    };
    if (!has(name)) return fail("is not in models.json");
    std::string error;
    auto model = loadModel(folder_ + "/" + name + ".glb", error);
    if (!model) return fail("does not load (" + error + ")");
    model->name = name;
    try {
        applyManifest(manifest_.at(name), *model);
    } catch (const std::exception& e) {
        return fail(std::string("has a bad manifest entry (") + e.what() + ")");
    }
    return loaded_.emplace(name, std::make_unique<ModelAsset>(std::move(*model))).first->second.get();
}

} // namespace sr
