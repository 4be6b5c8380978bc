#pragma once
// --replay FILE in the window: the level watched from its first frame at 1x,
// 2x or 4x, paused, scrubbed, and seen through a bullet camera at each kill.
// A seek plays the replay again from the start, unseen and as fast as a
// headless run, to the frame, then shows it there: the world cannot run
// backwards, so each seek back starts a fresh engine in the same window.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frontend/replay/replay.h"
#include "frontend/window/window_session.h"

namespace sr {

// One pass over the replay: a fresh engine on the session's files with the
// replay's backend, and its player. The program makes them.
class ReplayPass {
public:
    virtual ~ReplayPass() = default;
    virtual Engine& engine() = 0;
    virtual ReplayPlayer& player() = 0;
};
using FreshPass = std::function<std::unique_ptr<ReplayPass>()>;

class ReplayViewer {
public:
    // Null, with the reason, when no window can be opened.
    static std::unique_ptr<ReplayViewer> open(const Replay& replay, FreshPass fresh, const WindowRunSettings& settings,
                                              std::string& error);
    ~ReplayViewer();

    Engine& engine() { return pass_->engine(); }
    WindowSession& session() { return *session_; }
    long frame() { return pass_->player().frame(); }
    int speed() const { return speed_; }
    bool paused() const { return paused_; }
    bool bulletCamera() const { return bulletCamera_; }
    // Called with the new session each time a seek back starts a fresh engine.
    std::function<void(WindowSession&)> onSession;

    void setSpeed(int framesPerTurn) { speed_ = framesPerTurn; }
    void setPaused(bool paused) { paused_ = paused; }
    void setBulletCamera(bool on);
    // To that frame of the level (clamped to its span), then shown.
    void seek(long frame);
    // One shown picture: speed frames of the replay unless paused (or a kill's
    // bullet camera is flying); false once the window closed.
    bool turn();
    // On the real clock until the window closes.
    int loop();

private:
    ReplayViewer(const Replay& replay, FreshPass fresh, const WindowRunSettings& settings);
    void restart();
    bool stepUnseen();
    void noteKills();
    void flyBulletCamera();
    void drawControls();

    const Replay& replay_;
    FreshPass fresh_;
    WindowRunSettings settings_;
    std::unique_ptr<Window> window_; // between passes; the session has it meanwhile
    std::unique_ptr<WindowSession> session_;
    std::unique_ptr<ReplayPass> pass_;
    int speed_ = 1;
    bool paused_ = false;
    bool bulletCamera_ = false;
    int kills_ = 0;
    struct Flight {
        glm::vec3 from, to;
        int turnsLeft = 0;
    } flight_{};
    std::optional<long> seekTo_; // asked for by the scrub bar while drawing
};

} // namespace sr
