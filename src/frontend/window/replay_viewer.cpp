#include "frontend/window/replay_viewer.h"

#include <algorithm>
#include <cstdio>

#include <SDL.h>
#include <imgui.h>

#include "characters/zombie_ai.h"
#include "frontend/autoplay/autoplay.h"
#include "frontend/window/fixed_steps.h"
#include "platform/render/view.h"

namespace sr {

namespace {
constexpr int kFlightTurns = 75;   // a kill's bullet camera, in shown pictures
constexpr float kFlightReach = 0.92f; // of the way to the head: it stops short of it
constexpr float kFlightFieldOfView = 35.0f;
constexpr long kSkipFrames = 300;   // Left and Right: 5 s of the level
constexpr float kHintScale = 0.75f;
constexpr const char* kKeysHint = "Keys: 1 2 4 speed, Space pause, Left/Right 5 s back/on, Home start, "
                                  "B bullet camera, Esc close";

glm::vec3 headOf(SceneObject& zombie) {
    if (const Collider* head = hitCollider(zombie, HitZone::Head)) return aimPoint(*head);
    return zombie.position() + glm::vec3(0, 1.6f, 0);
}
} // namespace

std::unique_ptr<ReplayViewer> ReplayViewer::open(const Replay& replay, FreshPass fresh, const WindowRunSettings& settings,
                                                 std::string& error) {
    auto window = Window::open(settings.window, error);
    if (!window) return nullptr;
    std::unique_ptr<ReplayViewer> viewer(new ReplayViewer(replay, std::move(fresh), settings));
    viewer->window_ = std::move(window);
    viewer->restart();
    viewer->seek(replay.header.startFrame);
    return viewer;
}

ReplayViewer::ReplayViewer(const Replay& replay, FreshPass fresh, const WindowRunSettings& settings)
    : replay_(replay), fresh_(std::move(fresh)), settings_(settings) {}

ReplayViewer::~ReplayViewer() {
    session_.reset();
    pass_.reset();
}

// The session goes first, the window kept: the next one draws into it.
void ReplayViewer::restart() {
    if (session_) window_ = session_->releaseWindow();
    session_.reset();
    pass_.reset();
    pass_ = fresh_();
    session_ = WindowSession::attach(pass_->engine(), settings_, std::move(window_));
    session_->watchOnly = true;
    session_->presenter().widgets().interactive = false;
    session_->setDrawing(false);
    session_->extraOverlay = [this] {
        if (controlsShown) drawControls();
    };
    session_->onWatchKey = [this](int key) { pressKey(key); };
    fallen_.clear();
    lastKill_.reset();
    flight_.turnsLeft = 0;
    session_->presenter().viewOverride.reset();
    settling_ = 2;
    if (onSession) onSession(*session_);
}

// A fresh session's panel is measured unseen on its first picture and placed
// by its size on the second: the third shows it where it stays.
void ReplayViewer::show() {
    session_->showStill();
    for (; settling_ > 0; --settling_) session_->showStill();
}

bool ReplayViewer::stepUnseen() {
    if (!pass_->player().step()) return false;
    noteKills();
    return true;
}

void ReplayViewer::seek(long frame) {
    const long target = std::clamp(frame, replay_.header.startFrame, replay_.header.endFrame);
    if (target < pass_->player().frame()) restart();
    const bool was = bulletCamera_;
    bulletCamera_ = false; // kills passed on the way fly no camera
    while (pass_->player().frame() < target && stepUnseen()) {
    }
    bulletCamera_ = was;
    show();
}

void ReplayViewer::setBulletCamera(bool on) {
    bulletCamera_ = on;
    if (!on) {
        flight_.turnsLeft = 0;
        session_->presenter().viewOverride.reset();
    }
}

// A zombie just fell: the camera flies from the rifle to its head.
void ReplayViewer::noteKills() {
    Engine& e = engine();
    ZombieAI* fallen = nullptr;
    for (auto* zombie : e.findBehaviours<ZombieAI>())
        if (zombie->dead() && std::find(fallen_.begin(), fallen_.end(), zombie) == fallen_.end()) {
            fallen_.push_back(zombie);
            fallen = zombie;
        }
    if (!fallen) return;
    lastKill_ = pass_->player().frame();
    const Camera* eye = shownCamera(e);
    if (!bulletCamera_ || !eye) return;
    flight_ = {eye->object().position(), headOf(fallen->object()), kFlightTurns};
}

// Built as every view is (the scene looks along +z): a look-at of GL's own
// would mirror the picture and cull the ground's faces.
View bulletCameraView(const glm::vec3& from, const glm::vec3& to, float t, float aspect) {
    View eye;
    eye.position = glm::mix(from, to, t * kFlightReach);
    eye.fieldOfView = kFlightFieldOfView;
    return viewToward(eye, to, aspect);
}

void ReplayViewer::flyBulletCamera() {
    const float t = 1.0f - static_cast<float>(flight_.turnsLeft) / kFlightTurns;
    const glm::ivec2 size = session_->window().drawableSize();
    const float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
    session_->presenter().viewOverride = bulletCameraView(flight_.from, flight_.to, t, aspect);
    if (--flight_.turnsLeft == 0) session_->presenter().viewOverride.reset();
}

bool ReplayViewer::turn(bool shown) {
    if (seekTo_) seek(*std::exchange(seekTo_, std::nullopt));
    if (engine().quitRequested()) return false;
    if (flight_.turnsLeft == 0 && !paused_)
        for (int i = 0; i < speed_ && flight_.turnsLeft == 0 && stepUnseen(); ++i) {
        }
    if (flight_.turnsLeft > 0) flyBulletCamera();
    if (shown) show();
    return !engine().quitRequested();
}

int ReplayViewer::loop() {
    FixedSteps pace;
    for (;;)
        // Only a batch's last turn is drawn, so a capped rate draws no more often.
        for (int steps = pace.next(settings_.lowPower ? 30 : 0); steps > 0; --steps)
            if (!turn(steps == 1)) return 0;
}

// The controls' keys. A seek waits for the next turn: a key may come while
// a frame of the pass is running.
void ReplayViewer::pressKey(int key) {
    const long at = seekTo_.value_or(frame());
    switch (key) {
    case SDLK_1:
    case SDLK_KP_1: setSpeed(1); break;
    case SDLK_2:
    case SDLK_KP_2: setSpeed(2); break;
    case SDLK_4:
    case SDLK_KP_4: setSpeed(4); break;
    case SDLK_SPACE: setPaused(!paused_); break;
    case SDLK_b: setBulletCamera(!bulletCamera_); break;
    case SDLK_LEFT: seekTo_ = at - kSkipFrames; break;
    case SDLK_RIGHT: seekTo_ = at + kSkipFrames; break;
    case SDLK_HOME: seekTo_ = replay_.header.startFrame; break;
    case SDLK_ESCAPE: engine().quit(); break;
    default: break;
    }
}

void ReplayViewer::noteControl(const std::string& name) {
    controls_[name] = {{ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y},
                       {ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y}};
}

void ReplayViewer::drawControls() {
    const ImVec2 size = ImGui::GetMainViewport()->Size;
    ImGui::SetNextWindowPos({size.x * 0.5f, size.y - 8.0f}, ImGuiCond_Always, {0.5f, 1.0f});
    ImGui::Begin("Replay", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                        ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove);
    for (int x : {1, 2, 4}) {
        const std::string label = std::to_string(x) + "x";
        if (ImGui::RadioButton(label.c_str(), speed_ == x)) setSpeed(x);
        noteControl(label);
        ImGui::SameLine();
    }
    if (ImGui::Button(paused_ ? "Play (Space)###pause" : "Pause (Space)###pause")) setPaused(!paused_);
    noteControl("pause");
    ImGui::SameLine();
    bool camera = bulletCamera_;
    if (ImGui::Checkbox("Bullet camera (B)", &camera)) setBulletCamera(camera);
    noteControl("bullet-camera");

    const long first = replay_.header.startFrame;
    const long last = replay_.header.endFrame;
    // While held, the bar shows where it is dragged to; let go, the replay seeks there.
    int at = scrubbing_.value_or(static_cast<int>(pass_->player().frame()));
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.1f s of %.1f s", (at - first) * kHeadlessFrameTime, (last - first) * kHeadlessFrameTime);
    const float width = std::min(size.x * 0.8f, 900.0f);
    ImGui::SetNextItemWidth(width);
    if (ImGui::SliderInt("##scrub", &at, static_cast<int>(first), static_cast<int>(last), shown)) scrubbing_ = at;
    noteControl("scrub");
    if (ImGui::IsItemDeactivated()) {
        if (scrubbing_) seekTo_ = *scrubbing_;
        scrubbing_.reset();
    }

    ImGui::SetWindowFontScale(kHintScale);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
    ImGui::TextUnformatted(kKeysHint);
    ImGui::PopTextWrapPos();
    ImGui::SetWindowFontScale(1.0f);
    ImGui::End();
}

} // namespace sr
