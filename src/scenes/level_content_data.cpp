#include "scenes/level_content_data.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/text/text_file.h"

namespace sr {

namespace {

using nlohmann::json;

const char* kLevelsFile = SR_DATA_DIR "/levels.json";

struct BadLevels : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const json& member(const json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) throw BadLevels(std::string("missing \"") + key + "\"");
    return object[key];
}

float number(const json& object, const char* key) {
    const auto& v = member(object, key);
    if (!v.is_number()) throw BadLevels(std::string("\"") + key + "\" must be a number");
    return v.get<float>();
}

float number(const json& object, const char* key, float fallback) {
    return object.contains(key) ? number(object, key) : fallback;
}

std::string text(const json& object, const char* key) {
    const auto& v = member(object, key);
    if (!v.is_string()) throw BadLevels(std::string("\"") + key + "\" must be a text");
    return v.get<std::string>();
}

glm::vec3 asPoint(const json& v, const std::string& what) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw BadLevels(what + " must be three numbers");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

glm::vec3 point(const json& object, const char* key) {
    return asPoint(member(object, key), std::string("\"") + key + "\"");
}

const json& list(const json& object, const char* key) {
    const auto& v = member(object, key);
    if (!v.is_array()) throw BadLevels(std::string("\"") + key + "\" must be a list");
    return v;
}

CivilianData civilian(const json& c) {
    CivilianData out;
    const auto behaviour = text(c, "behaviour");
    if (behaviour == "PlayerFlee") out.kind = CivilianKind::Flees;
    else if (behaviour == "PlayerFlee2") out.kind = CivilianKind::Stands;
    else throw BadLevels("civilian \"behaviour\" must be PlayerFlee or PlayerFlee2, not \"" + behaviour + "\"");
    out.position = point(c, "position");
    out.goal = out.kind == CivilianKind::Flees ? point(c, "goal") : out.position;
    out.speed = number(c, "speed", out.speed);
    out.distanceRun = number(c, "distanceRun", out.distanceRun);
    out.distanceThreshold = number(c, "distanceThreshold", out.distanceThreshold);
    return out;
}

ZombieData zombie(const json& z) {
    ZombieData out;
    out.position = point(z, "position");
    const float hits = number(z, "maxHits");
    if (hits < 1 || hits > 3 || hits != static_cast<float>(static_cast<int>(hits)))
        throw BadLevels("\"maxHits\" must be 1, 2 or 3");
    out.maxHits = static_cast<int>(hits);
    out.speed = number(z, "speed");
    out.distanceThreshold = number(z, "distanceThreshold", out.distanceThreshold);
    out.runThreshold = number(z, "runThreshold", out.runThreshold);
    out.attackThreshold = number(z, "attackThreshold", out.attackThreshold);
    return out;
}

SceneryBlock block(const json& b) {
    SceneryBlock out;
    out.name = text(b, "name");
    out.kind = text(b, "kind");
    if (out.kind != "building" && out.kind != "wall" && out.kind != "car")
        throw BadLevels("scenery \"" + out.name + "\" has an unknown kind \"" + out.kind + "\"");
    out.position = point(b, "position");
    out.size = point(b, "size");
    out.yaw = number(b, "yaw", 0);
    return out;
}

std::vector<glm::vec3> points(const json& object, const char* key) {
    std::vector<glm::vec3> out;
    for (const auto& v : list(object, key)) out.push_back(asPoint(v, std::string("each of \"") + key + "\""));
    return out;
}

PropData prop(const json& p) {
    PropData out;
    out.kind = text(p, "kind");
    out.name = text(p, "name");
    if (out.kind == "patrol" || out.kind == "drone") {
        out.points = points(p, "points");
        if (out.points.size() < 2) throw BadLevels("prop \"" + out.name + "\" needs at least two points");
        out.speed = number(p, "speed", out.speed);
        out.flashAt = static_cast<int>(number(p, "flashAt", 0));
    } else if (out.kind == "lift" || out.kind == "streetLight" || out.kind == "beacon") {
        out.position = point(p, "position");
    } else if (out.kind == "walker") {
        out.position = point(p, "position");
        out.speed = number(p, "speed", out.speed);
    } else if (out.kind == "climbEdge") {
        out.position = point(p, "position");
        out.edge = point(p, "edge");
    } else {
        throw BadLevels("prop \"" + out.name + "\" has an unknown kind \"" + out.kind + "\"");
    }
    return out;
}

LevelData level(const json& l, int expected) {
    LevelData out;
    out.level = static_cast<int>(number(l, "level"));
    if (out.level != expected) throw BadLevels("expected level " + std::to_string(expected) + " here");
    out.name = text(l, "name");
    out.origin = point(l, "origin");
    out.perch = point(l, "perch");
    for (const auto& b : list(l, "scenery")) out.scenery.push_back(block(b));
    out.civilian = civilian(member(l, "civilian"));
    for (const auto& z : list(l, "zombies")) out.zombies.push_back(zombie(z));
    if (out.zombies.empty()) throw BadLevels("a level needs at least one zombie");
    if (l.contains("props"))
        for (const auto& p : list(l, "props")) out.props.push_back(prop(p));
    return out;
}

} // namespace

LevelsData parseLevelsData(const std::string& source, Log& log) {
    const auto root = json::parse(source, nullptr, false);
    if (root.is_discarded()) {
        log.error("levels data: not valid JSON");
        return {};
    }
    LevelsData out;
    int at = 0;
    try {
        out.bulletSpeed = number(root, "bulletSpeed");
        out.groanClip = text(root, "groanClip");
        out.dieClip = text(root, "dieClip");
        for (const auto& l : list(root, "levels")) {
            at = static_cast<int>(out.levels.size()) + 1;
            out.levels.push_back(level(l, at));
        }
    } catch (const BadLevels& e) {
        log.error("levels data" + (at ? ", level " + std::to_string(at) : std::string()) + ": " + e.what());
        return {};
    }
    return out;
}

LevelsData loadLevelsData(Log& log) {
    const auto source = readTextFile(kLevelsFile);
    if (!source) {
        log.error(std::string("levels data: cannot read ") + kLevelsFile);
        return {};
    }
    return parseLevelsData(*source, log);
}

} // namespace sr
