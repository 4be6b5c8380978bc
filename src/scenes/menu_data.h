#pragma once
// The menus' authored data (data/menus.json): the main menu's links, the
// share text, and the five rifles of the weapon table with their prices,
// textures and colours. Problems are logged; what is missing stays empty.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/log/log.h"

namespace sr {

struct RifleData {
    std::string key;
    int price = 0;
    std::string texture;
    glm::vec3 colour{0.3f};
};

struct MenuData {
    std::string rateUs, moreGames, fb, twitter, youtube, privacy;
    std::string shareBody;
    std::vector<RifleData> rifles; // in weapon-table order
};

MenuData parseMenuData(const std::string& text, Log& log);
MenuData loadMenuData(Log& log);

} // namespace sr
