/*
 * Turns a scenery block into a model name and a kind into a texture name, using plain rules on
 * kind, size and words in the block's name. The kind picks the branch, the name refines it, and
 * the longer horizontal side decides the variant for walls and vehicles.
 */
#include "scenes/scenery_looks.h"

#include <algorithm>
#include <utility>

namespace sr {

namespace {

// The first look whose word the block's name holds; the kind's own model otherwise.
using Looks = std::initializer_list<std::pair<const char*, const char*>>;

// The order of the list decides when a name holds several words: "SiloShed" gives "silo" among the
// buildings. Matching is case-sensitive.
const char* lookByName(const std::string& name, Looks looks, const char* otherwise) {
    for (const auto& [word, model] : looks)
        if (name.find(word) != std::string::npos) return model;
    return otherwise;
}

// Size goes before name: anything under 1 unit high is a canopy. A "Tower" of 4 x 10 x 4 passes as
// 10 > 8, while one 8 high does not and falls through to the word list.
std::string buildingModel(const SceneryBlock& b) {
    if (b.size.y < 1.0f) return "canopy";
    if (b.name.find("Tower") != std::string::npos && b.size.y > 2.0f * std::max(b.size.x, b.size.z)) return "watertower";
    return lookByName(b.name,
                      {{"Silo", "silo"}, {"Church", "church"}, {"Tent", "tent"}, {"Container", "container"},
                       {"Barn", "shed"}, {"Shed", "shed"}, {"Garage", "shed"}, {"Smithy", "shed"}, {"Hut", "hut"},
                       {"Barracks", "hut"}, {"Gatehouse", "hut"}, {"GuardHouse", "hut"}},
                      "building");
}

// Models with a length lie along z; their twins, "_x", along x.
std::string alongItsLength(const std::string& model, const SceneryBlock& b) {
    // A square footprint keeps the z model, as the comparison is strict.
    return b.size.x > b.size.z ? model + "_x" : model;
}

} // namespace

std::string sceneryModel(const SceneryBlock& b) {
    if (b.kind == "perch") return "perch";
    if (b.kind == "building") return buildingModel(b);
    if (b.kind == "wall")
        return alongItsLength(lookByName(b.name, {{"Fence", "boardfence"}, {"Sandbags", "sandbags"}, {"Barrier", "barrier"},
                                                  {"Rail", "rail"}},
                                         "wall"),
                              b);
    // Any kind not handled above ends here and is drawn as a vehicle, whereas sceneryTexture gives
    // an unknown kind "concrete".
    return alongItsLength(lookByName(b.name, {{"Tractor", "tractor"}, {"Harvester", "tractor"}, {"Bus", "bus"},
                                              {"Truck", "truck"}, {"Van", "truck"}, {"Armoured", "truck"}},
                                     "car"),
                          b);
}

std::string sceneryTexture(const std::string& kind) {
    if (kind == "wall") return "brick";
    if (kind == "car") return "metal";
    return "concrete";
}

} // namespace sr
