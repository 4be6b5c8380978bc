#include "frontend/window/replay_viewer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <glm/gtc/matrix_transform.hpp>
#include <imgui.h>

#include "characters/zombie_ai.h"
#include "frontend/autoplay/autoplay.h"
#include "platform/render/view.h"

namespace sr {

namespace {
constexpr int kFlightTurns = 75;   // a kill's bullet camera, in shown pictures
constexpr float kFlightReach = 0.92f; // of the way to the head: it stops short of it
constexpr float kFlightFieldOfView = 35.0f;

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
    session_->extraOverlay = [this] { drawControls(); };
    kills_ = 0;
    flight_.turnsLeft = 0;
    session_->presenter().viewOverride.reset();
    if (onSession) onSession(*session_);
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
    session_->showStill();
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
    int dead = 0;
    ZombieAI* fallen = nullptr;
    for (auto* zombie : e.findBehaviours<ZombieAI>())
        if (zombie->dead()) {
            ++dead;
            fallen = zombie;
        }
    if (dead <= kills_) {
        kills_ = dead;
        return;
    }
    kills_ = dead;
    const Camera* eye = shownCamera(e);
    if (!bulletCamera_ || !eye || !fallen) return;
    flight_ = {eye->object().position(), headOf(fallen->object()), kFlightTurns};
}

void ReplayViewer::flyBulletCamera() {
    const float t = 1.0f - static_cast<float>(flight_.turnsLeft) / kFlightTurns;
    const glm::vec3 at = glm::mix(flight_.from, flight_.to, t * kFlightReach);
    const glm::ivec2 size = session_->window().drawableSize();
    const float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
    View view;
    view.position = at;
    view.fieldOfView = kFlightFieldOfView;
    view.view = glm::lookAt(at, flight_.to, glm::vec3(0, 1, 0));
    view.projection = glm::perspective(glm::radians(view.fieldOfView), aspect, view.nearPlane, view.farPlane);
    session_->presenter().viewOverride = view;
    if (--flight_.turnsLeft == 0) session_->presenter().viewOverride.reset();
}

bool ReplayViewer::turn() {
    if (seekTo_) seek(*std::exchange(seekTo_, std::nullopt));
    if (engine().quitRequested()) return false;
    if (flight_.turnsLeft == 0 && !paused_)
        for (int i = 0; i < speed_ && flight_.turnsLeft == 0 && stepUnseen(); ++i) {
        }
    if (flight_.turnsLeft > 0) flyBulletCamera();
    session_->showStill();
    return !engine().quitRequested();
}

int ReplayViewer::loop() {
    FrameClock clock;
    double owed = 0.0;
    for (;;) {
        owed = std::min(owed + clock.next(settings_.lowPower ? 30 : 0), kMaxFrameTime);
        if (owed + kTimeEpsilon < kHeadlessFrameTime) {
            std::this_thread::sleep_for(std::chrono::duration<double>(kHeadlessFrameTime - owed));
            continue;
        }
        owed = std::max(0.0, owed - kHeadlessFrameTime);
        if (!turn()) return 0;
    }
}

void ReplayViewer::drawControls() {
    const ImVec2 size = ImGui::GetMainViewport()->Size;
    ImGui::SetNextWindowPos({size.x * 0.5f, size.y - 8.0f}, ImGuiCond_Always, {0.5f, 1.0f});
    ImGui::Begin("Replay", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                        ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove);
    for (int x : {1, 2, 4}) {
        if (ImGui::RadioButton((std::to_string(x) + "x").c_str(), speed_ == x)) setSpeed(x);
        ImGui::SameLine();
    }
    if (ImGui::Button(paused_ ? "Play" : "Pause")) paused_ = !paused_;
    ImGui::SameLine();
    bool camera = bulletCamera_;
    if (ImGui::Checkbox("Bullet camera on kills", &camera)) setBulletCamera(camera);
    int at = static_cast<int>(pass_->player().frame());
    ImGui::SetNextItemWidth(std::min(size.x * 0.8f, 900.0f));
    ImGui::SliderInt("##scrub", &at, static_cast<int>(replay_.header.startFrame), static_cast<int>(replay_.header.endFrame),
                     "frame %d");
    if (ImGui::IsItemDeactivatedAfterEdit()) seekTo_ = at;
    ImGui::End();
}

} // namespace sr
