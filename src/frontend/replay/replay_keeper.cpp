/*
 * Turns each visit to the play scene into a replay file. A Keeper copies the preferences and
 * outbox when it is made, then compares the active scene with its own flag once a frame: entering
 * fills in the level's part of the header, leaving joins that header to the recorder's inputs and
 * replies, writes the file, prunes old ones and sends a challenge's score. The program must call
 * finishReplays at the end, or a level still being played is not written.
 */
#include "frontend/replay/replay_keeper.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <vector>

#include "frontend/replay/challenge_upload.h"
#include "level/ui_manager.h"
#include "platform/backend/backend.h"
#include "platform/core/engine.h"
#include "platform/files/files.h"
#include "platform/replay/replay.h"
#include "platform/text/text_file.h"
#include "services/backend/backend.h"
#include "state/chosen_level.h"
#include "state/game_manager.h"
#include "state/scene_names.h"
#include "state/weekly_challenge.h"

namespace fs = std::filesystem;

namespace sr {

namespace {

// The groups are the running number, the level and the optional won mark:
// replay-000042-level-10-won.srr gives 42, 10 and a match for the third.
const std::regex kReplayName(R"(replay-(\d{6})-level-(\d\d)(-won)?\.srr)");

struct Kept {
    fs::path path;
    long number;
    bool wonLast;
};

// A folder that cannot be opened gives an empty list, so numbering then starts at 1.
std::vector<Kept> keptReplays(const fs::path& folder) {
    std::vector<Kept> kept;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ignored) && std::regex_match(name, m, kReplayName))
            kept.push_back({entry.path(), std::stol(m[1]), m[3].matched});
    }
    // Newest first: write() takes the next number from the front, and prune() counts from there.
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.number > b.number; });
    return kept;
}

// The replay in shared/ beside the preferences, where the player can take it from.
std::optional<SharedFile> writeShared(Engine& engine, const Replay& replay) {
    std::error_code failed;
    const fs::path folder = sharedFolder(engine.prefs().path());
    fs::create_directories(folder, failed);
    char name[48];
    // The name depends on the level alone, so sharing level 7 again writes to the same
    // level-07-replay.srr.
    std::snprintf(name, sizeof name, "level-%02d-replay.srr", replay.header.level);
    SafeFile file({"Shared replay", "Shared replay path", "the replay is not shared", "writing it afresh"});
    file.open((folder / name).string(), &engine.log());
    if (!file.write(encodeReplay(replay))) return std::nullopt;
    return SharedFile{(folder / name).string(), "application/octet-stream"};
}

// Watches the play scene come and go, and writes the level's replay as it goes.
class Keeper {
public:
    // The inputs are replayed from boot, so the header needs the preferences and outbox as they
    // are now, before play changes them. Build the Keeper before the first frame.
    Keeper(Engine& engine, fs::path folder) : engine_(engine), folder_(std::move(folder)) {
        auto& prefs = engine.prefs();
        header_.game = SR_GAME_VERSION;
        header_.dataHash = authoredDataHash(engine.dataDir());
        header_.prefsInts = prefs.ints();
        header_.prefsStrings = prefs.strings();
        header_.outbox = readTextFile(BackendOutbox::pathBeside(prefs.path())).value_or("");
    }

    // Finds the level's start and end by comparing this frame's scene with inLevel_. begin() must
    // come before won_ is read, since it clears the last level's result; won_ is not touched
    // outside the play scene, so end() still sees its last value there.
    void frame() {
        const bool playing = engine_.activeSceneName() == scenes::PlayScene;
        if (playing && !inLevel_) begin();
        if (playing) won_ = UIManager::Instance && UIManager::Instance->LevelCompletePannel &&
                            UIManager::Instance->LevelCompletePannel->activeInHierarchy();
        if (!playing && inLevel_) end();
    }

    // The run is over: a level still on counts as left here.
    void finish() {
        if (inLevel_) end();
    }

    // The level so far, to send from its result panel.
    std::optional<SharedFile> share() {
        if (!inLevel_) return std::nullopt;
        return writeShared(engine_, soFar());
    }

    std::optional<Replay> levelSoFar() const { return inLevel_ ? std::optional<Replay>(soFar()) : std::nullopt; }

private:
    // Fixes what is known at the level's start. A challenge is played with the loaned rifle
    // whatever the player selected, and without a GameManager the rifle is 0.
    void begin() {
        inLevel_ = true;
        won_ = false;
        header_.startFrame = engine_.clock().frameCount();
        header_.level = chosenLevel();
        header_.challenge = playingChallenge() ? WeeklyChallenge::of(engine_).week : "";
        header_.rifle = playingChallenge() ? kLoanedRifle
                        : GameManager::Instance ? GameManager::Instance->GData->WeaponSelected : 0;
        header_.backendOnline = engine_.service<BackendService>().online();
    }

    // Builds a replay without changing the keeper, so sharing halfway through a level leaves the
    // later file complete. The inputs and replies are the recorder's, while the end frame, result
    // and account are read at the moment of the call.
    Replay soFar() const {
        auto& recorder = engine_.service<ReplayRecorder>();
        Replay replay{header_, recorder.inputs(), recorder.replies()};
        replay.header.endFrame = engine_.clock().frameCount();
        replay.header.won = won_;
        replay.header.player = engine_.service<BackendService>().accountId();
        return replay;
    }

    void end() {
        // Cleared first, so a finish() that follows does not write the level twice.
        inLevel_ = false;
        write(soFar());
    }

    void write(const Replay& replay) {
        // An empty folder marks a session that keeps nothing; the challenge's score still goes
        // out.
        if (folder_.empty()) return leave(replay, encodeReplay(replay));
        std::error_code failed;
        fs::create_directories(folder_, failed);
        auto kept = keptReplays(folder_);
        char name[64];
        // The won mark in the name is what later shields the file from prune().
        const bool keepForever = replay.header.won && replay.header.level == 10;
        // With 41 as the highest number, leaving level 3 writes replay-000042-level-03.srr.
        std::snprintf(name, sizeof name, "replay-%06ld-level-%02d%s.srr", (kept.empty() ? 0 : kept.front().number) + 1,
                      replay.header.level, keepForever ? "-won" : "");
        SafeFile file({"Replay file", "Replay path", "the replay is not kept", "writing it afresh"});
        file.open((folder_ / name).string(), &engine_.log());
        const std::string bytes = encodeReplay(replay);
        // After a failed write no older replay is removed and no score is sent.
        if (!file.write(bytes)) return;
        prune(kept);
        leave(replay, bytes);
    }

    // What leaving a level does besides: a challenge's score goes with its replay.
    void leave(const Replay& replay, const std::string& bytes) {
        if (!replay.header.challenge.empty()) sendChallengeScore(engine_, replay.header.challenge, bytes);
    }

    // The newest kReplaysKept stay, the one just written among them.
    void prune(const std::vector<Kept>& older) {
        int newer = 1;
        for (const auto& replay : older) {
            if (replay.wonLast) continue;
            std::error_code ignored;
            if (++newer > kReplaysKept) fs::remove(replay.path, ignored);
        }
    }

    Engine& engine_;
    fs::path folder_;
    ReplayHeader header_;
    bool inLevel_ = false;
    bool won_ = false;
};

// The engine's one keeper, so the program can finish it.
struct KeptReplays {
    // The keeper stays null until keepReplays() sets it, so its users test it first.
    explicit KeptReplays(Engine&) {}
    std::shared_ptr<Keeper> keeper;
};

} // namespace

std::string replayFolder(const std::string& prefsPath) {
    return (fs::path(prefsPath).parent_path() / "replays").string();
}

void keepReplays(Engine& engine) {
    if (!engine.prefs().persistent() || engine.prefs().readOnly()) return;
    engine.service<ReplayRecorder>().enable();
    auto keeper = std::make_shared<Keeper>(engine, replayFolder(engine.prefs().path()));
    engine.service<KeptReplays>().keeper = keeper;
    // The service, the share button and the frame system hold the same keeper, so sharing sees the
    // level the frames are following.
    engine.service<SharedFiles>().setKeeper([keeper] { return keeper->share(); });
    engine.addSystem(Phase::Present, [keeper] { keeper->frame(); });
}

void shareThePlayedReplay(Engine& engine, const Replay& replay) {
    // The replay is copied into the handler, but the engine is held by reference and must outlive
    // it.
    engine.service<SharedFiles>().setKeeper([&engine, replay] { return writeShared(engine, replay); });
}

void followLevelsUnkept(Engine& engine) {
    // This keeper is not put in KeptReplays, so levelSoFar() and finishReplays() do not see it; a
    // level still on at the end sends nothing.
    auto keeper = std::make_shared<Keeper>(engine, fs::path());
    engine.addSystem(Phase::Present, [keeper] { keeper->frame(); });
}

std::optional<Replay> levelSoFar(Engine& engine) {
    const auto& keeper = engine.service<KeptReplays>().keeper;
    return keeper ? keeper->levelSoFar() : std::nullopt;
}

void finishReplays(Engine& engine) {
    if (auto& keeper = engine.service<KeptReplays>().keeper) keeper->finish();
}

} // namespace sr
