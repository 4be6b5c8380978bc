/*
 * Plays levels headless, then gives the replay file each run leaves to the program again and
 * compares the two logs. The fixture keeps preferences, outbox and replays under one home folder,
 * so sessions played within a test build on each other. A playback starts at the frame its level
 * began, which is why the log of the first run is cut with logFrom before the comparison. The last
 * test expects status 2 for replays that do not match the data or cannot be decoded.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontend/program/program_run.h"
#include "frontend/replay/replay.h"

#include <nlohmann/json.hpp>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        home = fs::temp_directory_path() / ("sr-replay-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home);
    }
    void TearDown() override { fs::remove_all(home); }

    // Each call uses the same preferences and device id, so a second call in a test continues from
    // what the first one left on disk.
    ProgramResult playLevel(int level, const std::string& backend = "off") {
        return runWholeProgram({"--headless", "--autoplay", "--level", std::to_string(level), "--backend", backend,
                                "--prefs", (home / "prefs.json").string(), "--device-id", "replay.test.device"});
    }
    std::vector<fs::path> replays() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(replayFolder((home / "prefs.json").string())))
            found.push_back(entry.path());
        // A directory is listed in no particular order. The tests take front() as the earlier
        // session and back() as the later one, so the names must sort in the order of play.
        std::sort(found.begin(), found.end());
        return found;
    }
    fs::path onlyReplay() const {
        const auto found = replays();
        // ASSERT cannot be used in a function that returns a value; the empty path keeps the test
        // from calling front() on an empty list.
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? fs::path() : found.front();
    }
    static std::string bytesOf(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The run's log lines from the frame its level began.
    static std::string logFrom(const std::string& out, long frame) {
        std::istringstream lines(out);
        std::string kept, line;
        // "[frame " is 7 characters long and stol stops at the first non-digit, so "[frame 1210
        // t=..." gives 1210. Lines without that head are dropped.
        while (std::getline(lines, line))
            if (line.rfind("[frame ", 0) == 0 && std::stol(line.substr(7)) >= frame) kept += line + "\n";
        return kept;
    }

    fs::path home;
};

TEST_F(ReplayRun, AMarksmansLevelPlaysBackToTheSameLog) {
    const auto run = playLevel(3);
    ASSERT_EQ(run.status, 0) << run.err;
    const fs::path file = onlyReplay();
    EXPECT_NE(file.filename().string().find("-level-03"), std::string::npos);
    // std::get throws when decodeReplay returned its other alternative, which fails the test here.
    const auto replay = std::get<Replay>(decodeReplay(bytesOf(file)));
    EXPECT_GT(replay.header.startFrame, 0);
    EXPECT_LT(fs::file_size(file), 4096u);

    const auto played = runWholeProgram({"--headless", "--replay", file.string()});
    EXPECT_EQ(played.status, 0) << played.err;
    // Without this check two empty logs would compare as equal.
    EXPECT_FALSE(logFrom(run.out, replay.header.startFrame).empty());
    EXPECT_EQ(played.out, logFrom(run.out, replay.header.startFrame));
    EXPECT_EQ(onlyReplay(), file); // a playback keeps no replay of its own
}

// The second session begins with the first one's outbox waiting, and sends it
// once logged in: the replay starts from that outbox, so the server's replies
// meet the same calls.
TEST_F(ReplayRun, ASessionThatBeganWithAWaitingOutboxPlaysBackToTheSameLog) {
    // The offline session fills the outbox; the next call finds it in the same home folder.
    ASSERT_EQ(playLevel(1).status, 0);
    ASSERT_TRUE(fs::exists(home / "backend-outbox.json"));
    const auto run = playLevel(2, "local");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto found = replays();
    ASSERT_EQ(found.size(), 2u);
    const auto replay = std::get<Replay>(decodeReplay(bytesOf(found.back())));
    EXPECT_TRUE(replay.header.backendOnline);
    EXPECT_FALSE(replay.replies.empty());
    EXPECT_FALSE(replay.header.outbox.empty());
    // The login's session token stays out of the file; a stand-in takes its place.
    EXPECT_TRUE(std::any_of(replay.replies.begin(), replay.replies.end(), [](const ReplyRecord& r) {
        return r.body.find("kept-out-of-replays") != std::string::npos;
    }));
    // It names the account the login gave; the offline session's names none.
    const auto login = std::find_if(replay.replies.begin(), replay.replies.end(),
                                    [](const ReplyRecord& r) { return r.body.find("\"accountId\"") != std::string::npos; });
    // Must be fatal, since login is dereferenced next.
    ASSERT_NE(login, replay.replies.end());
    EXPECT_EQ(replay.header.player, nlohmann::json::parse(login->body).at("accountId").get<std::string>());
    EXPECT_EQ(std::get<Replay>(decodeReplay(bytesOf(found.front()))).header.player, "");

    const auto played = runWholeProgram({"--headless", "--replay", found.back().string()});
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.out, logFrom(run.out, replay.header.startFrame));
}

TEST_F(ReplayRun, AReplayOfOtherRulesOrDamagedBytesIsRefused) {
    ASSERT_EQ(playLevel(1).status, 0);
    const fs::path file = onlyReplay();
    const std::string good = bytesOf(file);
    const auto hash = std::get<Replay>(decodeReplay(good)).header.dataHash;

    // All authored files are linked unchanged; the one added file is enough to make the data hash
    // differ.
    const auto otherData = dataWith(home / "other", "zz-extra.json", "{}");
    const auto refusedData = runWholeProgram({"--headless", "--replay", file.string(), "--data", otherData});
    EXPECT_EQ(refusedData.status, 2);
    EXPECT_NE(refusedData.err.find("recorded with data hash " + hash), std::string::npos) << refusedData.err;
    EXPECT_EQ(refusedData.out, "");
    // Watched in the window, it is refused the same way before any window opens.
    const auto refusedWindow = runWholeProgram({"--replay", file.string(), "--data", otherData});
    EXPECT_EQ(refusedWindow.status, 2);
    EXPECT_NE(refusedWindow.err.find("recorded with data hash " + hash), std::string::npos) << refusedWindow.err;

    // The first damage cuts the file in half, the second keeps its length and changes only the
    // last byte, so a check of the size alone would not find it.
    for (const std::string& damaged : {good.substr(0, good.size() / 2), good.substr(0, good.size() - 1) + "?"}) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the program reads them.
        std::ofstream(home / "damaged.srr", std::ios::binary) << damaged;
        const auto refused = runWholeProgram({"--headless", "--replay", (home / "damaged.srr").string()});
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find("cannot be played"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
}

} // namespace
} // namespace sr::test
