/*
 * Holds the menu data loader to an all-or-nothing rule: the authored file loads without a log
 * entry, while one wrong value yields no rifles and a log line with the JSON path and the rule.
 * Each bad case changes a copy of the parsed authored file and feeds it back as text, so only that
 * change can cause the refusal. menusFileProblem returns its complaint instead, with the file's
 * path in it.
 */
#include <functional>

#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "platform/text/text_file.h"
#include "scenes/menu_data.h"

namespace sr {
namespace {

using nlohmann::json;

class MenuDataFile : public test::EngineTest {
protected:
    // This initializer may use engine because the base class is constructed before the members.
    json authored = json::parse(*readTextFile(engine->dataFile("menus.json")));
};

TEST_F(MenuDataFile, TheAuthoredFileHoldsTheWeaponTableInOrder) {
    const auto data = loadMenuData(engine->log());
    ASSERT_EQ(data.rifles.size(), 5u);
    EXPECT_EQ(data.rifles[0].key, "sniper");
    EXPECT_EQ(data.rifles[4].key, "TimberWare");
    EXPECT_FALSE(data.shareBody.empty());
    EXPECT_TRUE(capture->entries().empty());
    EXPECT_EQ(menusFileProblem(engine->dataFile("menus.json")), std::nullopt);
}

// A bad entry once dropped out alone and shifted the rack: the shop showed one
// rifle, charged its price and granted the next.
TEST_F(MenuDataFile, AnyWrongValueRefusesTheWholeFileNamingThePlaceAndTheRule) {
    struct Case {
        std::function<void(json&)> change;
        std::string complaint;
    };
    // The swap puts two keys out of place, at 1 and 3; the expected complaint names the first. The
    // price 2.5 must be refused, not cut to 2.
    const Case cases[] = {
        {[](json& d) { d["rifles"][1]["price"] = -5; },
         "/rifles/1/price must be a whole number from 0 to 2147483647, not -5"},
        {[](json& d) { d["rifles"][2]["price"] = 2.5; },
         "/rifles/2/price must be a whole number from 0 to 2147483647, not 2.5"},
        {[](json& d) { d["rifles"] = json::array(); }, "/rifles must hold the 5 rifles of the weapon table, not 0"},
        {[](json& d) { d["rifles"].erase(3); }, "/rifles must hold the 5 rifles of the weapon table, not 4"},
        {[](json& d) { std::swap(d["rifles"][1], d["rifles"][3]); },
         "/rifles/1/key must be \"ArctSniper\", the weapon table's, not \"DMR50\""},
        {[](json& d) { d["rifles"][0]["colour"][0] = 1e308; },
         "/rifles/0/colour/0 must be a number from 0 to 1, not 1e+308"},
        {[](json& d) { d["rifles"][0]["colour"] = {0.5, 0.5}; }, "/rifles/0/colour must be three numbers"},
        {[](json& d) { d["links"].erase("privacy"); }, "/links/privacy is missing"},
        {[](json& d) { d["shareBody"] = 7; }, "/shareBody must be a text, not 7"},
        {[](json& d) { d = json::array(); }, "the document must be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complaint);
        // A deep copy, so that one case's damage does not carry over into the next.
        auto doc = authored;
        c.change(doc);
        capture->clear();
        EXPECT_TRUE(parseMenuData(doc.dump(), engine->log()).rifles.empty());
        EXPECT_TRUE(capture->hasLine("menu data menus.json: " + c.complaint))
            << (capture->entries().empty() ? "" : capture->entries()[0].message);
    }
}

TEST_F(MenuDataFile, AGarbledOrMissingFileIsNamedWithWhereItFails) {
    const auto path = scratchPath("menus.json");
    // In the third line four spaces, eight characters of quoted key and one space come before the
    // 4, which puts the error at column 14.
    ASSERT_TRUE(writeTextFileAtomically(path.string(), "{\n  \"links\": {\n    \"rateUs\" 4"));
    EXPECT_EQ(menusFileProblem(path.string()),
              "menu data " + path.string() +
                  ": parse error at line 3, column 14: syntax error while parsing object separator - unexpected "
                  "number literal; expected ':'");
    std::filesystem::remove(path);
    EXPECT_EQ(menusFileProblem(path.string()), "menu data: cannot read " + path.string() + " (No such file or directory)");
}

} // namespace
} // namespace sr
