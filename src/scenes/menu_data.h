#pragma once
// The menus' authored data (data/menus.json): the main menu's links, the
// share text, and the five rifles of the weapon table, in its order, with
// their prices (whole, not negative), textures and colours (0 to 1). Any
// problem is logged as an error naming the file, the place in it and the rule
// broken, and the whole file is refused (empty data).
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/log/log.h"

namespace sr {

struct RifleData {
    std::string key;
    std::string name; // as the screens show it; the key when the data gives none
    int price = 0;
    std::string texture;
    glm::vec3 colour{0.3f};
};

struct MenuData {
    std::string rateUs, moreGames, fb, twitter, youtube, privacy;
    std::string shareBody;
    std::vector<RifleData> rifles; // in weapon-table order
};

MenuData parseMenuData(const std::string& text, Log& log, const std::string& file = "menus.json");
MenuData loadMenuData(Log& log);
// The problem that refuses the menus file at path, worded as the loader logs
// it; none when the file holds.
std::optional<std::string> menusFileProblem(const std::string& path);

} // namespace sr
