#pragma once
// --headless --replay FILE: boots the game with the session's preferences
// and backend outbox (in a scratch folder), the backend's recorded answers in place of the server, and
// the recorded inputs on their frames; the log is printed from the level's
// first frame, as the run printed it. A replay that no longer fits the game
// (another data hash, an input whose button or weapon is not there) stops
// with a clear message instead of playing on wrongly.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/backend/backend.h"
#include "platform/log/log.h"
#include "platform/replay/replay.h"

namespace sr {

class Engine;

// The replay at path, or the exit status (2) after saying on stderr why it
// cannot be played here.
std::variant<Replay, int> loadReplay(const std::string& path, const std::string& dataDir);

// A scratch folder holding the session's preference and outbox files as they
// were when it began; removed with this.
class ReplayHome {
public:
    explicit ReplayHome(const Replay& replay);
    ~ReplayHome();
    ReplayHome(const ReplayHome&) = delete;
    ReplayHome& operator=(const ReplayHome&) = delete;
    std::string prefsPath() const;

private:
    std::string folder_;
};

// Passes on what is logged from the given frame on.
std::shared_ptr<LogSink> fromFrame(std::shared_ptr<LogSink> sink, long frame);

// The backend as the run saw it: its replies, in order.
void connectRecordedBackend(Engine& engine, const Replay& replay, const BackendSettings& settings);

// Runs a scenario's line that changes the game without a frame; why not, when it cannot.
using CommandPlayer = std::function<std::optional<std::string>(const std::string& line)>;

// Plays a replay frame by frame, so a viewer can pace it.
class ReplayPlayer {
public:
    ReplayPlayer(Engine& engine, const Replay& replay, CommandPlayer command = {});
    // The inputs due, then one frame; false, and nothing runs, once the end
    // is reached (its last inputs played) or the replay went apart.
    bool step();
    long frame() const { return frame_; }
    bool done() const { return done_; }
    // Why it stopped early: the run and the game here went apart.
    const std::optional<std::string>& apart() const { return apart_; }

private:
    Engine& engine_;
    const Replay& replay_;
    CommandPlayer command_;
    std::size_t next_ = 0;
    long frame_ = 0;
    bool done_ = false;
    std::optional<std::string> apart_;
};

// Plays the inputs to the replay's end; 0, or 2 when it went apart from the run.
int playReplay(Engine& engine, const Replay& replay, const std::string& path, const CommandPlayer& command = {});
// --verify-score: plays a weekly challenge's replay and prints what it scored,
// {"week":WEEK,"score":N}, with "player":ID when its header names the
// account that recorded it; 2, with the reason on stderr, when it is no
// challenge's replay, does not play, or ends before the level's result.
int verifyChallengeScore(Engine& engine, const Replay& replay, const std::string& path);

} // namespace sr
