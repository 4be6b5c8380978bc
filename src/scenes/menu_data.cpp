/*
 * Turns the menus' JSON text into a MenuData record. readMenus does the work for the three
 * functions outside the unnamed namespace: parseMenuData takes text already in hand, loadMenuData
 * asks the engine for the file's path, and menusFileProblem takes a path and returns the problem
 * instead of logging it. A problem travels as a string that stays empty on success, so both
 * loaders test it before they log.
 */
#include "scenes/menu_data.h"

#include <cstdint>

#include "menus/weapon_selection_handler.h"
#include "platform/core/engine.h"
#include "platform/text/data_file.h"

namespace sr {

namespace {

const char* kMenuDataFile = "menus.json";
const char* kLabel = "menu data";

// Each rifle sits at its index of the weapon table, which prices, owned flags
// and the stored choice all follow: one missing or out of place would shift them.
RifleData rifle(const DataNode& entry, const std::string& expectedKey) {
    RifleData out;
    const auto key = entry["key"];
    out.key = key.text();
    // The key is compared with the table entry of the same index, so two swapped rifles are
    // refused at the first of them.
    if (out.key != expectedKey) key.fail("must be \"" + expectedKey + "\", the weapon table's, not \"" + out.key + "\"");
    out.name = entry.has("name") ? entry["name"].text() : out.key;
    out.price = entry["price"].integer(0, INT32_MAX);
    out.texture = entry["texture"].text();
    const auto colour = entry["colour"];
    const auto rgb = colour.list();
    // The count is settled before rgb[0] to rgb[2] are read, so a two-number colour is refused
    // rather than read past its end.
    if (rgb.size() != 3) colour.fail("must be three numbers");
    out.colour = {rgb[0].real(0, 1), rgb[1].real(0, 1), rgb[2].real(0, 1)};
    return out;
}

MenuData readMenus(const std::string& text, const std::string& file, std::string& problem) {
    return readDataDocument(kLabel, text, file, problem, [](const DataNode& doc) {
        MenuData data;
        const auto links = doc["links"];
        data.rateUs = links["rateUs"].text();
        data.moreGames = links["moreGames"].text();
        data.fb = links["fb"].text();
        data.twitter = links["twitter"].text();
        data.youtube = links["youtube"].text();
        data.privacy = links["privacy"].text();
        data.shareBody = doc["shareBody"].text();
        const auto rifles = doc["rifles"];
        const auto entries = rifles.list();
        // The loop below indexes the weapon table by entry number, so equal sizes are what keep
        // kWeaponTable[n] in range.
        if (entries.size() != kWeaponTable.size())
            rifles.fail("must hold the " + std::to_string(kWeaponTable.size()) + " rifles of the weapon table, not " +
                        std::to_string(entries.size()));
        for (std::size_t n = 0; n < entries.size(); ++n) data.rifles.push_back(rifle(entries[n], kWeaponTable[n]));
        return data;
    });
}

} // namespace

MenuData parseMenuData(const std::string& text, Log& log, const std::string& file) {
    std::string problem;
    auto data = readMenus(text, file, problem);
    if (!problem.empty()) log.error(problem);
    return data;
}

MenuData loadMenuData(Log& log) {
    std::string problem;
    auto data = readDataFile(kLabel, Engine::current().dataFile(kMenuDataFile), problem, readMenus);
    if (!problem.empty()) log.error(problem);
    return data;
}

std::optional<std::string> menusFileProblem(const std::string& path) { return dataFileProblem(kLabel, path, readMenus); }

} // namespace sr
