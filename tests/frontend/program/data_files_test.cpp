/*
 * Starts the whole program in this process on a data folder with one spoiled value or file, and
 * expects status 2 with a single line on stderr. The fixture copies four JSON files into a
 * temporary folder named after the running test. A case changes one of them, then run() passes the
 * folder to runProgram and hands back the status and stderr.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/program/data_files.h"
#include "frontend/program/program.h"
#include "platform/core/data_dir.h"
#include "platform/text/text_file.h"

namespace sr {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A data folder of the authored files, one of which a case spoils.
class DataFiles : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() /
                   ("sr-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path data = dir / "data";
    // SetUp does not create this file, so finding it after a run means the program wrote it.
    std::string prefs = (dir / "prefs.json").string();

    void SetUp() override {
        // Clears what an interrupted run left: copy_file fails on a target that already exists.
        fs::remove_all(dir);
        fs::create_directories(data);
        for (const char* name : {"levels.json", "menus.json", "ads.json", "backend.json"})
            fs::copy_file(fs::path(locateDataDir()) / name, data / name);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const char* name) const { return (data / name).string(); }
    std::string text(const char* name) const { return *readTextFile(path(name)); }
    void write(const char* name, const std::string& text) const { std::ofstream(path(name), std::ios::trunc) << text; }
    // Parses, changes and writes the whole file anew, so line and column numbers shift; a case
    // that expects a position uses write() instead.
    void edit(const char* name, const std::function<void(json&)>& change) const {
        auto doc = json::parse(text(name));
        change(doc);
        write(name, doc.dump(2));
    }
    // Replaces the first occurrence only, and throws std::out_of_range when from is absent. It
    // works on the text because 1e400 does not fit a double, while 1e308 does and can go through
    // edit(). The expected column 22 is the end of the number: 2 spaces of indent, 15 characters
    // of key, colon and space, then 5 of 1e400.
    static std::string swapped(std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    }

    int run(std::string& err) {
        std::vector<std::string> args{"sniper-rescue", "--headless", "--autoplay", "--data", data.string(), "--prefs", prefs};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change from here on.
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int status = runProgram(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "nothing ran";
        err = ::testing::internal::GetCapturedStderr();
        return status;
    }
};

TEST_F(DataFiles, TheAuthoredFilesHold) { EXPECT_EQ(dataFilesProblem(data.string()), std::nullopt); }

// Each was once found only when a scene was built, if at all, and the game
// played on with an empty level, a shifted rack or defaults.
TEST_F(DataFiles, AWrongFileStopsTheGameBeforeItStartsWithOneLineNamingFilePlaceAndRule) {
    struct Case {
        std::function<void()> spoil;
        std::string says; // the whole line, from its start
    };
    const std::string levels = "levels data " + path("levels.json") + ": ";
    const std::string menus = "menu data " + path("menus.json") + ": ";
    const Case cases[] = {
        {[&] { edit("levels.json", [](json& d) { d["levels"][2]["zombies"][0]["position"][0] = 1e308; }); },
         levels + "/levels/2/zombies/0/position/0 must be a number from -100000 to 100000, not 1e+308"},
        {[&] { write("levels.json", swapped(text("levels.json"), "\"bulletSpeed\": 120", "\"bulletSpeed\": 1e400")); },
         levels + "number overflow parsing '1e400' at line 2, column 22"},
        {[&] { edit("levels.json", [](json& d) { d["levels"].erase(d["levels"].begin() + 3, d["levels"].end()); }); },
         levels + "/levels must hold all 10 levels, not 3"},
        {[&] { edit("levels.json", [](json& d) { d["bulletSpeed"] = 0; }); },
         levels + "/bulletSpeed must bring the bullet from the perch to every zombie within 3 seconds, not 0"},
        {[&] { edit("menus.json", [](json& d) { d["rifles"][1]["price"] = -500; }); },
         menus + "/rifles/1/price must be a whole number from 0 to 2147483647, not -500"},
        {[&] { edit("menus.json", [](json& d) { d["rifles"][4]["colour"][2] = 1e308; }); },
         menus + "/rifles/4/colour/2 must be a number from 0 to 1, not 1e+308"},
        {[&] { write("menus.json", "{\"links\": "); }, menus + "parse error at line 1, column 11: "},
        {[&] { fs::remove(path("menus.json")); },
         "menu data: cannot read " + path("menus.json") + " (No such file or directory)"},
        {[&] { edit("ads.json", [](json& d) { d["simulation"]["loadFrames"] = -1; }); },
         "Ad settings " + path("ads.json") + ": /simulation/loadFrames must be a whole number from 1 to 3600, not -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // Every case begins with a fresh copy. The folder keeps its path, so the lines built above
        // stay right.
        TearDown();
        SetUp();
        c.spoil();
        std::string err;
        EXPECT_EQ(run(err), 2);
        // rfind from position 0 gives 0 only when err begins with the expected text; what follows
        // may differ, as in the parse error, where only the head is given.
        EXPECT_EQ(err.rfind(c.says, 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_FALSE(fs::exists(prefs)) << "a refused start touches no preference";
    }
}

} // namespace
} // namespace sr
