/*
 * Runs the whole program with command lines it must refuse, then with two copies sharing one
 * preference folder. A refusal means exit status 2, the reason in the error output and no change
 * to the files on disk. Most runs go through run, which captures the output and leaves the error
 * text in err for the next check. The copy that has to stay alive beside the test runs in a forked
 * process through runQuietly instead, and the test watches the preference file to learn when that
 * copy has started.
 */
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "program_run.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

// Gives a test an empty folder of its own. The file that prefs names does not exist until
// something writes it, which lets a test prove that a refused run wrote nothing.
class CommandLine : public ::testing::Test {
protected:
    // The process id and test name keep tests that run side by side out of each other's folders.
    // It must be declared before prefs, which is built from it.
    fs::path dir = fs::temp_directory_path() / ("sr-cli-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string prefs = (dir / "prefs.json").string();
    std::string err;

    void SetUp() override {
        // Clears what an earlier run that never reached TearDown may have left under the same
        // name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& text) {
        const auto at = (dir / name).string();
        std::ofstream(at) << text;
        return at;
    }
    // The program as its own process runs it: nothing captured.
    static int runQuietly(std::vector<std::string> args) {
        // The first argument is the program name, as in a real argv. args is taken by value and
        // must not change after the loop below, because argv points into its strings until
        // runProgram returns.
        args.insert(args.begin(), "sniper-rescue");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return runProgram(static_cast<int>(argv.size()), argv.data());
    }
    int run(std::vector<std::string> args) {
        const auto result = test::runWholeProgram(std::move(args));
        // Replaces the text of the previous run, so check err before calling run again.
        err = result.err;
        return result.status;
    }
    std::string contents(const std::string& at) const {
        // A missing file reads as an empty string rather than failing, so a caller can poll for a
        // file that is not there yet.
        std::ifstream in(at);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(CommandLine, WhatCannotBeDoneAsAskedIsRefusedWithItsReason) {
    const auto fifo = (dir / "fifo").string();
    // Opening a FIFO to read blocks until a writer comes, so the program has to look at the file
    // type first or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A readable, valid scenario, so that the clash with --autoplay is the one thing left to
    // refuse.
    const auto good = file("good.scn", "frames 1\n");
    const auto hastyData = test::dataWith(dir, "backend.json", R"({"requestTimeoutSeconds": 1e-7})");
    struct Case {
        std::vector<std::string> args;
        // Part of the error text, not the whole of it: some entries stop at an opening bracket
        // where the rest of the reason is left unchecked.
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
        // A FIFO without a reader once held the game before its first frame.
        {{"--log", fifo}, "cannot open log file " + fifo + " (is a FIFO)"},
        {{"--log", dir.string()}, "cannot open log file " + dir.string() + " (is a directory)"},
        {{"--prefs", (dir / "new").string() + "/"}, "--prefs " + (dir / "new").string() + "/ names a folder, not a preference file"},
        {{"--window", "640x360"}, "--window is for the window; --headless has none"},
        {{"--fullscreen"}, "--fullscreen is for the window; --headless has none"},
        {{"--low-power"}, "--low-power is for the window; --headless has none"},
        {{"--window", " +1280x 720"}, "--window expects a size like 1280x720, got  +1280x 720"},
        // 2027 has 52 ISO weeks, 2026 has 53.
        {{"--challenge", "2027-W53"}, "--challenge expects an ISO week that exists, such as 2027-W01, got 2027-W53"},
        {{"--challenge", "2027-W54"}, "--challenge expects an ISO week that exists, such as 2027-W01, got 2027-W54"},
        {{"--challenge", "2027-W00"}, "got 2027-W00"},
        {{"--challenge", "abc"}, "got abc"},
        {{"--challenge", "2027-W1"}, "got 2027-W1"},
        {{"--challenge", "2027-W01", "--replay", "x.srr"}, "--challenge excludes --scenario and --replay"},
        {{"--challenge", "2027-W01", "--autoplay", "--level", "2"}, "--autoplay --challenge plays the week's level alone"},
        {{"--verify-score"}, "--verify-score needs --replay"},
        {{"--clip", "out.webp"}, "--clip needs --replay, drawn in a window: no --headless or --scenario"},
        {{"--clip", "out.webp", "--replay", "x.srr"}, "--clip needs --replay, drawn in a window: no --headless or --scenario"},
        {{"--report"}, "--report needs --autoplay or --challenge"},
    };
    for (const auto& c : cases) {
        auto args = c.args;
        args.insert(args.begin(), "--headless");
        // Cases that bring no --prefs get the test's own file, so {"--campaign"} runs as
        // --headless --campaign --prefs <dir>/prefs.json. Without this they would run on the
        // default preferences, and the check after the loop that prefs was never written would
        // prove nothing.
        if (std::find(args.begin(), args.end(), "--prefs") == args.end()) args.insert(args.end(), {"--prefs", prefs});
        EXPECT_EQ(run(args), 2) << c.says;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    // The FIFO was passed as scenario, preference and log file, and none of those runs may have
    // replaced it with a regular file.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_FALSE(fs::exists(prefs)) << "no refused run wrote preferences";
    EXPECT_FALSE(fs::exists(dir / "new"));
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

// Two copies on one preference folder once overwrote each other's coins and
// levels. The first copy runs in a process of its own and is killed at the end.
TEST_F(CommandLine, ASecondCopyOnOneFolderIsRefusedOrRunsReadOnly) {
    // The score is a marker the test can wait for in the file, and the long advance after it keeps
    // the copy running while the others are tried.
    const auto first = file("first.scn", "boot\npref-int score 3400\nadvance 3600\n");
    const pid_t copy = ::fork();
    if (copy == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::_exit(runQuietly({"--headless", "--scenario", first, "--prefs", prefs, "--device-id", "cli-first-copy-device"}));
    }
    // Polls every 20 ms for up to 60 s. The second copy must not start before the score is on
    // disk, or it could take the folder first and the refusal would not be tested.
    const auto started = std::chrono::steady_clock::now();
    while (contents(prefs).find("\"score\": 3400") == std::string::npos &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(contents(prefs).find("\"score\": 3400"), std::string::npos) << "the first copy never wrote";

    EXPECT_EQ(run({"--headless", "--prefs", prefs}), 2);
    EXPECT_NE(err.find("another copy of the game is using " + dir.string()), std::string::npos) << err;
    // The scenario first expects 3400, which shows that a read-only copy sees the saved score,
    // then sets 100, which must not reach the file.
    const auto look = file("look.scn", "expect-pref score 3400\npref-int score 100\nframes 2\n");
    EXPECT_EQ(run({"--headless", "--read-only", "--scenario", look, "--prefs", prefs}), 0) << err;

    ::kill(copy, SIGKILL);
    ::waitpid(copy, nullptr, 0);
    // The file is read after the first copy is dead and reaped, so 3400 here means the 100 set by
    // the read-only run was not saved.
    EXPECT_NE(contents(prefs).find("\"score\": 3400"), std::string::npos) << "the read-only copy wrote";
    // The same scenario now runs without --read-only. It must come after waitpid, since the first
    // copy holds the folder for as long as its process lives, and its first command again finds
    // 3400.
    EXPECT_EQ(run({"--headless", "--scenario", look, "--prefs", prefs}), 0) << "the folder is free again: " << err;
}

} // namespace
} // namespace sr
