#pragma once
// The models of data/models/, each loaded on first use and kept. The
// manifest models.json names them and says how each fits its mesh, its
// clips' ground speeds, which clips loop, and its animator's states.
#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/model/model_asset.h"

namespace sr {

class ModelLibrary {
public:
    // folder holds models.json and the .glb files; a missing or bad manifest is logged, and no model loads.
    ModelLibrary(std::string folder, Log& log);

    bool has(const std::string& name) const { return manifest_.contains(name); }
    // Null when the model is not in the manifest or failed to load (logged once, naming who asked).
    const ModelAsset* find(const std::string& name, const std::string& wantedBy);

private:
    std::string folder_;
    Log& log_;
    nlohmann::json manifest_ = nlohmann::json::object();
    std::map<std::string, std::unique_ptr<ModelAsset>> loaded_;
    std::set<std::string> failed_;
};

} // namespace sr
