/*
 * Loads a replay, recreates the session it came from and plays its inputs on their frames.
 * loadReplay rejects a file that does not fit the data here, ReplayHome puts the session's files
 * in a scratch folder, and connectRecordedBackend answers calls from the recorded replies.
 * ReplayPlayer then alternates the inputs due with one engine step; an input that cannot be played
 * as recorded throws Diverged, which step() turns into a reason to stop. Both playReplay and
 * verifyChallengeScore drive that player to its end and report failure as status 2.
 */
#include "frontend/replay/replay_playback.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "frontend/replay/level_opening.h"
#include "platform/ads/ads.h"
#include "platform/core/engine.h"
#include "platform/core/object_path.h"
#include "platform/core/wall_date.h"
#include "platform/fpkit/fpkit.h"
#include "platform/text/text_file.h"
#include "platform/ui/ui.h"
#include "services/backend/backend.h"
#include "sr_wire/iso_week.h"
#include "sr_wire/wire.h"
#include "state/weekly_challenge.h"

#include <nlohmann/json.hpp>

namespace sr {

namespace {

// Gives the reason on stderr and the exit status to return, so callers can refuse in one
// statement.
int refuse(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 2;
}

class FromFrame : public LogSink {
public:
    FromFrame(std::shared_ptr<LogSink> sink, long frame) : sink_(std::move(sink)), frame_(frame) {}
    void write(const LogEntry& entry) override {
        // The given frame itself is included: with 300, an entry of frame 299 is dropped and one
        // of 300 passes.
        if (entry.frame >= frame_) sink_->write(entry);
    }

private:
    std::shared_ptr<LogSink> sink_;
    long frame_;
};

// Thrown while an input is played and caught in ReplayPlayer::step(), which adds the frame number
// to the reason.
struct Diverged {
    std::string why;
};

template <class T>
T& targetOf(Engine& engine, const InputRecord& input) {
    // A missing object and an object without the wanted component stop the replay with the same
    // message.
    auto* object = findObjectAt(engine, input.target);
    auto* found = object ? object->get<T>() : nullptr;
    if (!found) throw Diverged{"\"" + input.target + "\" is not there"};
    return *found;
}

// The record's value says whether the button took the click in the run. A click refused then must
// be refused now: value 0 with a click that works stops the replay just as value 1 with one that
// fails.
void expect(bool played, const InputRecord& input) {
    if (played != (input.value != 0))
        throw Diverged{"\"" + input.target + "\" was " + (input.value ? "" : "not ") + "usable in the run"};
}

glm::vec3 pointOf(const InputRecord& input) {
    // The count is checked before indexing, since the numbers come from a file.
    if (input.numbers.size() != 3) throw Diverged{"an aim without its point"};
    return {static_cast<float>(input.numbers[0]), static_cast<float>(input.numbers[1]),
            static_cast<float>(input.numbers[2])};
}

float numberOf(const InputRecord& input, std::size_t at, std::size_t count, const char* what) {
    if (input.numbers.size() != count) throw Diverged{what};
    return static_cast<float>(input.numbers[at]);
}

Key keyOf(const InputRecord& input) {
    // Checked before the cast, because the value comes from a file. Key::Down is taken as the
    // highest key, so one added after it would be refused until this bound moves.
    if (input.value < 0 || input.value > static_cast<int>(Key::Down)) throw Diverged{"an unknown key"};
    return static_cast<Key>(input.value);
}

// Plays the inputs a player makes on objects or keys. Clicks and presses are also compared with
// their recorded result; the other inputs on objects need only their target to exist.
void playPlayers(Engine& engine, const InputRecord& input) {
    switch (input.kind) {
    case InputKind::Click: expect(targetOf<ButtonWidget>(engine, input).click(), input); break;
    case InputKind::Press: expect(targetOf<ButtonWidget>(engine, input).press(), input); break;
    case InputKind::Release: targetOf<ButtonWidget>(engine, input).release(); break;
    case InputKind::Aim: targetOf<Weapon>(engine, input).aimAt(pointOf(input)); break;
    case InputKind::Scope: targetOf<Weapon>(engine, input).setScoped(input.value != 0); break;
    case InputKind::Zoom: targetOf<Weapon>(engine, input).zoomScope(numberOf(input, 0, 1, "a zoom without its factor")); break;
    case InputKind::Breath: targetOf<ScopeSway>(engine, input).holdBreath(input.value != 0); break;
    case InputKind::Fire: targetOf<Weapon>(engine, input).fire(); break;
    case InputKind::Look:
        targetOf<PlayerInput>(engine, input).look(numberOf(input, 0, 2, "a look without its turn"), numberOf(input, 1, 2, ""));
        break;
    case InputKind::Sway: targetOf<ScopeSway>(engine, input).setEnabled(input.value != 0); break;
    case InputKind::KeyDown:
    case InputKind::KeyUp:
    case InputKind::KeyTap: keyAsInput(engine, input.kind, keyOf(input)); break;
    case InputKind::Type: targetOf<InputFieldWidget>(engine, input).setText(input.text); break;
    case InputKind::Slide: targetOf<SliderWidget>(engine, input).setValue(numberOf(input, 0, 1, "a slide without its value")); break;
    default: break;
    }
}

// Handles the inputs that act on the engine or its services and have no target object, and leaves
// the rest to playPlayers().
void play(Engine& engine, const InputRecord& input, const CommandPlayer& command) {
    switch (input.kind) {
    case InputKind::OpenLevels: openLevelsUpTo(engine, input.value); break;
    case InputKind::Held: engine.clock().setHeld(input.value != 0); break;
    case InputKind::AdvertClose: engine.service<AdNetwork>().endShow(input.value); break;
    case InputKind::PrefInt: engine.prefs().setInt(input.target, input.value); break;
    case InputKind::Load:
        // A recorded scene name wins; without one the scene is loaded by its number.
        if (input.text.empty()) loadAsInput(engine, input.value);
        else loadAsInput(engine, input.text);
        break;
    case InputKind::Command:
        // A replay recorded from a scenario can play only where the caller supplied a command
        // player.
        if (!command) throw Diverged{"a scenario's command, and no scenario commands here"};
        if (auto why = command(input.text)) throw Diverged{"the command \"" + input.text + "\" " + *why};
        break;
    default: playPlayers(engine, input);
    }
}

} // namespace

std::variant<Replay, int> loadReplay(const std::string& path, const std::string& dataDir) {
    const auto file = readTextFileWithReason(path);
    if (!file.text) return refuse("cannot read replay " + path + " (" + file.reason + ")");
    auto decoded = decodeReplay(*file.text);
    if (auto* why = std::get_if<std::string>(&decoded)) return refuse("replay " + path + " cannot be played: " + *why);
    auto& replay = std::get<Replay>(decoded);
    const std::string here = authoredDataHash(dataDir);
    if (!replay.header.challenge.empty() && !sr_wire::parseIsoWeek(replay.header.challenge))
        return refuse("replay " + path + " cannot be played: its challenge week \"" + replay.header.challenge +
                      "\" is not an ISO week");
    // Other authored data could make the same inputs lead elsewhere, so a different hash is
    // refused before anything runs.
    if (replay.header.dataHash != here)
        return refuse("replay " + path + " was recorded with data hash " + replay.header.dataHash +
                      ", but the data here hashes to " + here + ": the rules differ, so it is not played");
    // The name refers into the decoded variant, so without the move the whole replay would be
    // copied.
    return std::move(replay);
}

ReplayHome::ReplayHome(const Replay& replay) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sniper-rescue-replay-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the folder's real
    // name is read back from it.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder for the replay's preferences");
    folder_ = pattern;
    const nlohmann::json prefs = {{"ints", replay.header.prefsInts}, {"strings", replay.header.prefsStrings}};
    // Invalid UTF-8 in a preference is replaced, where the default handler would throw. Each
    // stream is a temporary, closed at the end of its statement, so the files are complete when
    // the constructor returns.
    std::ofstream(prefsPath()) << prefs.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!replay.header.outbox.empty()) std::ofstream(BackendOutbox::pathBeside(prefsPath())) << replay.header.outbox;
}

// Removes everything written beside the preferences too, so keep this object for as long as an
// engine uses prefsPath().
ReplayHome::~ReplayHome() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string ReplayHome::prefsPath() const { return folder_ + "/prefs.json"; }

std::shared_ptr<LogSink> fromFrame(std::shared_ptr<LogSink> sink, long frame) {
    return std::make_shared<FromFrame>(std::move(sink), frame);
}

void connectRecordedBackend(Engine& engine, const Replay& replay, const BackendSettings& settings) {
    auto& backend = engine.service<BackendService>();
    // A run that was offline when the level began is played offline, and its replies are not
    // consulted.
    if (!replay.header.backendOnline) return backend.connectOffline(settings);
    struct Answers {
        std::mutex mutex;
        std::vector<ReplyRecord> replies;
        std::size_t next = 0;
    };
    auto answers = std::make_shared<Answers>();
    // Filled before either handler exists and not changed afterwards, so pacing reads it without
    // the mutex; only next moves, and the call handler locks for that.
    answers->replies = replay.replies;
    // The worker thread asks; one call at a time, in the run's order.
    // Each handler runs on the frame it ran in the run: a window's came frames after their calls.
    if (replay.header.format >= 2)
        backend.paceReplies([answers](std::size_t n) { return n < answers->replies.size() ? answers->replies[n].frame : 0L; });
    backend.connect(settings, [answers](const HttpCall&) {
        std::lock_guard lock(answers->mutex);
        // A call beyond the recorded ones gets status 0 and a failure text instead of reading past
        // the end.
        if (answers->next >= answers->replies.size()) return HttpReply{0, {}, "the replay holds no more answers", 0.0};
        const auto& r = answers->replies[answers->next++];
        return HttpReply{r.status, r.body, r.failure, r.retryAfterSeconds};
    });
}

// Keeps references to the engine and the replay, so both must outlive the player. The date is
// fixed here, before the first step, in the middle of the challenge's week; without a valid week
// it is left alone.
ReplayPlayer::ReplayPlayer(Engine& engine, const Replay& replay, CommandPlayer command)
    : engine_(engine), replay_(replay), command_(std::move(command)) {
    // The challenge's button picks the week the run played, whatever the date now.
    if (const auto week = sr_wire::parseIsoWeek(replay.header.challenge))
        engine.service<WallDate>().fix(sr_wire::isoWeekStart(*week) + kThursdayNoon);
    if (replay.header.format == 1) engine.loadScene(0); // every run then booted, unnoted
}

// The inputs after the last frame too: what they log bears its number.
bool ReplayPlayer::step() {
    // Plays the inputs due, then runs one frame unless this is the last. With an end frame of 100,
    // a hundred calls run frames 0 to 99 and return true; the next plays frame 100's inputs and
    // returns false.
    if (done_) return false;
    try {
        // Relies on inputs being stored in frame order: the loop stops at the first one not due
        // now.
        for (; next_ < replay_.inputs.size() && replay_.inputs[next_].frame == frame_; ++next_)
            play(engine_, replay_.inputs[next_], command_);
    } catch (const Diverged& d) {
        // Marks the player done, so later calls return false without trying the failed input
        // again.
        done_ = true;
        apart_ = "went apart from its run at frame " + std::to_string(frame_) + ": " + d.why;
        return false;
    }
    if (frame_ == replay_.header.endFrame) {
        done_ = true;
        return false;
    }
    engine_.step();
    ++frame_;
    return true;
}

int playReplay(Engine& engine, const Replay& replay, const std::string& path, const CommandPlayer& command) {
    ReplayPlayer player(engine, replay, command);
    // A false from step() means either the end or a stop, so apart() is what tells success from
    // failure.
    while (player.step()) {
    }
    if (player.apart()) return refuse("replay " + path + " " + *player.apart());
    return 0;
}

int verifyChallengeScore(Engine& engine, const Replay& replay, const std::string& path) {
    if (replay.header.challenge.empty()) return refuse("replay " + path + " is not a weekly challenge's");
    // The score is read only after the whole replay has played; a refusal has already printed its
    // reason.
    if (const int status = playReplay(engine, replay, path)) return status;
    const auto& challenge = WeeklyChallenge::of(engine);
    // The result must have been set by this playback and be for the replay's own week.
    if (!challenge.score || challenge.week != replay.header.challenge)
        return refuse("replay " + path + " ends before its weekly challenge's result");
    nlohmann::json line = {{sr_wire::field::kWeek, challenge.week}, {sr_wire::field::kScore, *challenge.score}};
    if (!replay.header.player.empty()) line[sr_wire::field::kPlayer] = replay.header.player;
    // The result goes to stdout and refusals to stderr, so a caller can read the line by itself.
    std::printf("%s\n", line.dump().c_str());
    return 0;
}

} // namespace sr
