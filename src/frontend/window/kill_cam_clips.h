#pragma once
// The window keeps the kill-cam clip of the level just played. When a result
// panel comes up on a level with a kill, another copy of the game films the
// level's replay so far off screen (--replay FILE --clip OUT, at a low
// priority) while the panel waits: playing costs nothing, and the game's own
// log never hears of it. The clip is kept as clips/level-LL-killcam.webp
// beside the preferences; "Save clip" puts it in shared/, where the player
// can send it from, its path on the clipboard; Share hands the clip's path
// over with the replay's. Asked for before the clip is made, either waits for it.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sr_wire/child_run.h"

namespace sr {

class Engine;

inline constexpr double kClipMakingSeconds = 300;

class KillCamClips {
public:
    // Tells the player: a notice, and the text to put on the clipboard (empty: none).
    using Tell = std::function<void(const std::string& notice, const std::string& clipboard)>;
    KillCamClips(Engine& engine, Tell tell);
    ~KillCamClips(); // a clip still being made is called off

    // Each frame drawn: a result panel just shown on a level with a kill
    // starts its clip; the panel gone, a clip nobody waits for is called off.
    void frame();
    // What waits on the clip's making, done once it ends (main thread).
    void poll();
    // Whether the result panel shown offers Save clip: its clip is made or on its way.
    bool offered() const;
    void save();
    // Share pressed with the replay at that path: true when the clip goes too (and the clipboard waits for it).
    bool share(const std::string& replayPath);
    // A clip is being made, or something waits for one.
    bool busy() const { return making_ != nullptr || !calledOff_.empty(); }
    // Where Save clip puts the clip of a level.
    std::string savedPath(int level) const;

private:
    enum class State { None, Making, Made, Failed };
    // Another copy of the game at work; gone, it has ended and its replay is removed.
    struct Making {
        ~Making();
        std::string source; // the replay it films
        std::thread thread;
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        sr_wire::ChildOutcome outcome;
    };

    bool resultPanelShown() const;
    void start();
    void callOff();
    void finished();
    void fulfil();
    bool copyToShared();
    std::string keptPath(const std::string& extension) const;

    Engine& engine_;
    Tell tell_;
    State state_ = State::None;
    int level_ = 0;
    int started_ = 0; // clips asked of another copy so far
    bool panelWasShown_ = false;
    bool saveAsked_ = false;
    std::string shareAsked_; // the replay's path, when Share waits for the clip
    std::unique_ptr<Making> making_;
    std::vector<std::unique_ptr<Making>> calledOff_; // killed, ending within a tenth of a second
};

} // namespace sr
