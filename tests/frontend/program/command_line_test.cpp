#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "program_run.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

class CommandLine : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() /
                   ("sr-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::string prefs = (dir / "prefs.json").string();
    std::string err;

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& text) {
        const auto at = (dir / name).string();
        std::ofstream(at) << text;
        return at;
    }
    int run(std::vector<std::string> args) {
        const auto result = test::runWholeProgram(std::move(args));
        err = result.err;
        return result.status;
    }
};

TEST_F(CommandLine, WhatCannotBeDoneAsAskedIsRefusedWithItsReason) {
    const auto fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto good = file("good.scn", "frames 1\n");
    const auto hastyData = test::dataWith(dir, "backend.json", R"({"requestTimeoutSeconds": 1e-7})");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"--scenario", dir.string()}, "cannot read scenario " + dir.string() + " (is a directory)"},
        {{"--scenario", ""}, "--scenario needs a value, got an empty one"},
        {{"--scenario", fifo}, "cannot read scenario " + fifo + " (is a FIFO)"},
        {{"--prefs", fifo}, "--prefs " + fifo + " is a FIFO, not a preference file"},
        {{"--log", (dir / "missing" / "run.log").string()},
         "cannot open log file " + (dir / "missing" / "run.log").string() + " (No such file or directory)"},
        {{"--level", "3"}, "--level and --campaign need --autoplay"},
        {{"--campaign"}, "--level and --campaign need --autoplay"},
        {{"--autoplay", "--scenario", good}, "--autoplay and --scenario exclude each other"},
        {{"--backend", "http://127.0.0.1:99999"}, "--backend http://127.0.0.1:99999 can never reach a server (Port number"},
        {{"--backend", "http://"}, "--backend http:// can never reach a server ("},
        {{"--backend", "http://[::1"}, "--backend http://[::1 can never reach a server ("},
        {{"--backend", "http://127.0.0.1:0"}, "--backend http://127.0.0.1:0 can never reach a server (port 0 names no server)"},
        {{"--backend", "http://127.0.0.1:8787/?x=1"}, "can never reach a server (the address cannot carry a query"},
        {{"--data", hastyData},
         "backend data " + hastyData + "/backend.json: /requestTimeoutSeconds must be a number from 0.1 to 3600, not 1e-07"},
    };
    for (const auto& c : cases) {
        auto args = c.args;
        args.insert(args.begin(), "--headless");
        if (std::find(args.begin(), args.end(), "--prefs") == args.end()) args.insert(args.end(), {"--prefs", prefs});
        EXPECT_EQ(run(args), 2) << c.says;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_FALSE(fs::exists(prefs)) << "no refused run wrote preferences";
}

TEST_F(CommandLine, AMalformedScenarioIsRefusedBeforeThePreferencesAreTouched) {
    file("prefs.json", "{ corrupt");
    const auto bad = file("bad.scn", "boot\nteleport home\n");
    EXPECT_EQ(run({"--headless", "--scenario", bad, "--prefs", prefs}), 2);
    EXPECT_NE(err.find("scenario line 2: unknown command \"teleport\""), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(prefs + ".corrupt-1"));
    std::ifstream in(prefs);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{ corrupt");
}

} // namespace
} // namespace sr
