#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "frontend/program/program.h"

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
        args.insert(args.begin(), "sniper-rescue");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int status = runProgram(static_cast<int>(argv.size()), argv.data());
        ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        return status;
    }
};

TEST_F(CommandLine, WhatCannotBeDoneAsAskedIsRefusedWithItsReason) {
    const auto fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto good = file("good.scn", "frames 1\n");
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
