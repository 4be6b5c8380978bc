/*
 * Makes a clip of the level's end in the background while a result panel is up, and delivers it
 * when the player asks to save or share. frame() drives it: it collects finished work, then starts
 * on the panel's appearance and calls off on its disappearance unless a request is waiting.
 * Requests are only noted while the clip is being made; fulfil() answers them once the state has
 * moved on. The worker thread touches just its own Making, and all other state belongs to the
 * caller's thread.
 */
#include "frontend/window/kill_cam_clips.h"

#include <cstdio>
#include <filesystem>

#include "frontend/replay/replay.h"
#include "level/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/replay/replay.h"
#include "platform/text/text_file.h"
#include "state/level_outcome.h"

namespace fs = std::filesystem;

namespace sr {

namespace {
// Level numbers are padded to two digits: level 7 gives "level-07-killcam".
std::string clipName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d-killcam", level);
    return name;
}

bool shown(const Ref<SceneObject>& panel) { return panel && panel->activeInHierarchy(); }
} // namespace

KillCamClips::KillCamClips(Engine& engine, Tell tell) : engine_(engine), tell_(std::move(tell)) {}

KillCamClips::Making::~Making() {
    // The thread uses this object's fields, so it has to end before they go. The source replay is
    // removed after that, when the child no longer needs it.
    if (thread.joinable()) thread.join();
    std::error_code ignored;
    fs::remove(source, ignored);
}

// Raises the cancel flag first, because destroying the members then joins the threads.
KillCamClips::~KillCamClips() { callOff(); }

// clips/level-LL-killcam.EXTENSION beside the preferences: the clip, and the replays it is made from.
std::string KillCamClips::keptPath(const std::string& extension) const {
    return (fs::path(engine_.prefs().path()).parent_path() / "clips" / (clipName(level_) + extension)).string();
}

std::string KillCamClips::savedPath(int level) const {
    return (fs::path(sharedFolder(engine_.prefs().path())) / (clipName(level) + ".webp")).string();
}

bool KillCamClips::resultPanelShown() const {
    const auto* ui = UIManager::Instance.tryGet();
    return ui && (shown(ui->LevelCompletePannel) || shown(ui->LevelFailedPannel));
}

void KillCamClips::frame() {
    poll();
    const bool panel = resultPanelShown();
    if (panel && !panelWasShown_) start();
    // A pending save or share keeps the making alive after the panel closes, so the player still
    // gets the answer.
    if (!panel && panelWasShown_ && !saveAsked_ && shareAsked_.empty()) callOff();
    panelWasShown_ = panel;
}

bool KillCamClips::offered() const {
    return resultPanelShown() && (state_ == State::Making || state_ == State::Made);
}

// The level's replay as it stands, played by another copy of the game.
void KillCamClips::start() {
    callOff();
    // callOff leaves the state alone when nothing is being made, so a Made or Failed from the
    // previous level is cleared here, along with its requests.
    state_ = State::None;
    saveAsked_ = false;
    shareAsked_.clear();
    const auto replay = levelSoFar(engine_);
    const std::string game = sr_wire::gameProgramPath();
    // No clip is made of a level without a replay or a kill, or when the game's own program cannot
    // be found. The state stays None, so nothing is offered.
    if (!replay || LevelOutcome::of(engine_).kills == 0 || game.empty()) return;
    // Has to be set before keptPath is called, which builds its name from level_.
    level_ = replay->header.level;
    // A name of its own: one called off may still be ending, and removes its own.
    const std::string source = keptPath("-" + std::to_string(++started_) + ".srr");
    std::string why;
    if (!writeTextFileAtomically(source, encodeReplay(*replay), &why)) {
        std::fprintf(stderr, "sniper-rescue: no kill-cam clip: %s\n", why.c_str());
        return;
    }
    making_ = std::make_unique<Making>();
    making_->source = source;
    const std::vector<std::string> command{game, "--replay", source, "--clip", keptPath(".webp"), "--data", engine_.dataDir()};
    // The raw pointer stays good when callOff moves the unique_ptr, since the Making itself does
    // not move. The outcome is written before done is set, so whoever sees done may read it.
    making_->thread = std::thread([m = making_.get(), command] {
        m->outcome = sr_wire::runChild(command, {kClipMakingSeconds, 1 << 16, false, &m->cancel});
        m->done = true;
    });
    state_ = State::Making;
}

void KillCamClips::callOff() {
    if (!making_) return;
    making_->cancel = true;
    // Set aside instead of destroyed, because the destructor would wait for the thread and hold up
    // the frame. poll() drops it once done is set.
    calledOff_.push_back(std::move(making_));
    state_ = State::None;
}

void KillCamClips::poll() {
    std::erase_if(calledOff_, [](const auto& making) { return making->done.load(); });
    if (making_ && making_->done) finished();
}

void KillCamClips::finished() {
    // Taken out before the reset destroys the Making, which also joins the thread and removes the
    // source replay.
    const auto outcome = std::move(making_->outcome);
    making_.reset();
    const bool made = outcome.finished && outcome.exitStatus == 0;
    state_ = made ? State::Made : State::Failed;
    if (!made)
        std::fprintf(stderr, "sniper-rescue: the kill-cam clip was not made (%s)\n",
                     outcome.problem.empty() ? "see above" : outcome.problem.c_str());
    fulfil();
}

void KillCamClips::save() {
    saveAsked_ = true;
    if (state_ == State::Making) tell_("Making the kill-cam clip...", "");
    fulfil();
}

bool KillCamClips::share(const std::string& replayPath) {
    // A false tells the caller that no clip is on offer and the request was not taken.
    if (!offered()) return false;
    shareAsked_ = replayPath;
    if (state_ == State::Making) tell_("Share Via: making the kill-cam clip...", "");
    fulfil();
    return true;
}

// What was asked for, once the clip's making has ended one way or the other.
void KillCamClips::fulfil() {
    if (state_ == State::Making) return;
    // The copy is made only when something was asked for and the clip exists, and one copy serves
    // both requests. If it fails, a share still hands over the replay's path alone.
    const bool saved = (saveAsked_ || !shareAsked_.empty()) && state_ == State::Made && copyToShared();
    if (saveAsked_) tell_(saved ? "Kill-cam clip saved: its path copied to the clipboard" : "The kill-cam clip could not be made",
                          saved ? savedPath(level_) : "");
    if (!shareAsked_.empty())
        tell_(saved ? "Share Via: the clip's and the replay's paths copied to the clipboard"
                    : "Share Via: the file's path copied to the clipboard",
              saved ? savedPath(level_) + "\n" + shareAsked_ : shareAsked_);
    saveAsked_ = false;
    shareAsked_.clear();
}

bool KillCamClips::copyToShared() {
    const auto clip = readTextFile(keptPath(".webp"));
    // This text stands when the clip cannot be read, as the write that would replace it is then
    // skipped.
    std::string why = "the kept clip is gone";
    if (clip && writeTextFileAtomically(savedPath(level_), *clip, &why)) return true;
    std::fprintf(stderr, "sniper-rescue: the kill-cam clip is not in %s: %s\n", savedPath(level_).c_str(), why.c_str());
    return false;
}

} // namespace sr
