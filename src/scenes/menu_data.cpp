#include "scenes/menu_data.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/text/text_file.h"

namespace sr {

namespace {

const char* kMenuDataFile = "menus.json";

using nlohmann::json;

std::string textAt(const json& object, const char* key, const std::function<void(const std::string&)>& problem) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        problem(std::string("\"") + key + "\" must be a text");
        return "";
    }
    return it->get<std::string>();
}

std::optional<RifleData> parseRifle(const json& entry) {
    RifleData rifle;
    const auto key = entry.find("key");
    const auto price = entry.find("price");
    const auto texture = entry.find("texture");
    const auto colour = entry.find("colour");
    if (!entry.is_object() || key == entry.end() || !key->is_string() || price == entry.end() ||
        !price->is_number_integer() || *price < 0 || *price > INT32_MAX || texture == entry.end() ||
        !texture->is_string() || colour == entry.end() || !colour->is_array() || colour->size() != 3)
        return std::nullopt;
    for (const auto& c : *colour)
        if (!c.is_number()) return std::nullopt;
    rifle.key = key->get<std::string>();
    rifle.price = price->get<int>();
    rifle.texture = texture->get<std::string>();
    rifle.colour = {(*colour)[0].get<float>(), (*colour)[1].get<float>(), (*colour)[2].get<float>()};
    return rifle;
}

} // namespace

MenuData parseMenuData(const std::string& text, Log& log) {
    MenuData data;
    const auto problem = [&](const std::string& what) { log.error("menu data: " + what); };
    const auto root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problem("expected a JSON object");
        return data;
    }
    const auto links = root.find("links");
    if (links == root.end() || !links->is_object()) {
        problem("expected a \"links\" object");
    } else {
        data.rateUs = textAt(*links, "rateUs", problem);
        data.moreGames = textAt(*links, "moreGames", problem);
        data.fb = textAt(*links, "fb", problem);
        data.twitter = textAt(*links, "twitter", problem);
        data.youtube = textAt(*links, "youtube", problem);
        data.privacy = textAt(*links, "privacy", problem);
    }
    data.shareBody = textAt(root, "shareBody", problem);
    const auto rifles = root.find("rifles");
    if (rifles == root.end() || !rifles->is_array()) {
        problem("expected a \"rifles\" array");
        return data;
    }
    for (std::size_t n = 0; n < rifles->size(); ++n) {
        if (auto rifle = parseRifle((*rifles)[n])) data.rifles.push_back(*rifle);
        else problem("rifle " + std::to_string(n) +
                     " needs a text \"key\", a whole \"price\" of 0 or more, a text \"texture\" and a \"colour\" of three numbers");
    }
    return data;
}

MenuData loadMenuData(Log& log) {
    const auto path = Engine::current().dataFile(kMenuDataFile);
    const auto file = readTextFileWithReason(path);
    if (!file.text) {
        log.error("menu data: cannot read " + path + " (" + file.reason + ")");
        return {};
    }
    return parseMenuData(*file.text, log);
}

} // namespace sr
