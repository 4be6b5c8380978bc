#include "frontend/window/window_session.h"

#include <SDL.h>
#include <imgui.h>

#include "frontend/window/save_clip_button.h"
#include "frontend/window/window_overlay.h"
#include "platform/ads/ads.h"
#include "platform/app/app.h"
#include "platform/present/components.h"
#include "platform/replay/replay.h"
#include "platform/window/sdl_audio_output.h"

namespace sr {

namespace {
constexpr double kNoticeSeconds = 3.0;

// Whatever is drawn as a zombie, a target or the straggler, which no rule
// counts among the zombies.
bool drawnAsZombie(const SceneObject& object) {
    if (object.tag() == "ZombieEnemy") return true;
    const auto* mesh = object.get<Mesh>();
    return mesh && mesh->model.str().starts_with("zombie");
}

// Zombies in vermilion and the civilian in sky blue: told apart with any
// kind of colour vision (the Okabe-Ito pair).
glm::vec4 colourBlindSafeCharacters(const SceneObject& object, const glm::vec4& colour) {
    if (drawnAsZombie(object)) return {0.84f, 0.37f, 0.0f, colour.a};
    if (object.tag() == "CivilianMain") return {0.34f, 0.71f, 0.91f, colour.a};
    return colour;
}
} // namespace

std::unique_ptr<WindowSession> WindowSession::open(Engine& engine, const WindowRunSettings& settings, std::string& error) {
    auto window = Window::open(settings.window, error);
    if (!window) return nullptr;
    return attach(engine, settings, std::move(window));
}

std::unique_ptr<WindowSession> WindowSession::attach(Engine& engine, const WindowRunSettings& settings,
                                                     std::unique_ptr<Window> window) {
    std::unique_ptr<WindowSession> session(new WindowSession(engine, settings, std::move(window)));
    engine.addSystem(Phase::Present, [s = session.get()] { s->present(); });
    std::string soundError;
    std::unique_ptr<AudioOutput> sound;
    if (!settings.silent && !(sound = SdlAudioOutput::open(soundError)))
        engine.log().warning("No sound device (" + soundError + "): the game plays silent");
    if (!sound) sound = std::make_unique<SilentOutput>();
    auto captioned = std::make_unique<CaptionedOutput>(engine, std::move(sound));
    session->captions_ = captioned.get();
    engine.service<AudioMixer>().setOutput(std::move(captioned));

    session->presenter_->overlay = [s = session.get()](const PresentedFrame& frame) {
        const auto& values = s->controls_.settings;
        const OverlayStyle style = values.colourBlindSafe ? OverlayStyle::colourBlindSafe() : OverlayStyle{};
        const bool noticeShown = s->engine_.clock().unscaledTime() < s->noticeUntil_;
        ImGui::BeginDisabled(s->watchOnly); // a watched advert closes on the replay's own press
        drawOverlay(s->engine_, frame, style, values.captions ? s->captions_->recent() : std::deque<std::string>{},
                    noticeShown ? s->notice_ : std::string{});
        ImGui::EndDisabled();
        s->drawSaveClip(frame);
        if (drawSettingsPanel(s->controls_.settings, s->settingsOpen_))
            s->engine_.betweenFrames([s, values = s->controls_.settings] { saveSettings(s->engine_, values); });
        if (s->extraOverlay) s->extraOverlay();
    };
    session->connectPlatformServices();
    return session;
}

// A desktop has no share sheet: the text (or a shared file's path, with the
// level's kill-cam clip when it has one) goes to the clipboard, with a notice
// saying so. Quitting needs nothing here: the loop ends with the game.
void WindowSession::connectPlatformServices() {
    Log& log = engine_.log();
    engine_.service<UrlOpener>().setBrowser([&log](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) log.warning("The browser did not open " + url + ": " + SDL_GetError());
    });
    // A shared file stays where the game put it, its path on the clipboard.
    engine_.service<ShareSheet>().setPresenter([this](const ShareRequest& request) {
        if (!request.file.empty() && clips_->share(request.file)) return;
        tell(request.title + (request.file.empty() ? ": copied to the clipboard" : ": the file's path copied to the clipboard"),
             request.file.empty() ? request.text : request.file);
    });
    engine_.service<SettingsScreen>().setPresenter([this] { settingsOpen_ = true; });
}

void WindowSession::tell(const std::string& notice, const std::string& clipboard) {
    if (!clipboard.empty() && SDL_SetClipboardText(clipboard.c_str()) != 0) {
        engine_.log().warning("Sharing could not copy to the clipboard: " + std::string(SDL_GetError()));
        return;
    }
    notice_ = notice;
    noticeUntil_ = engine_.clock().unscaledTime() + kNoticeSeconds;
}

void WindowSession::drawSaveClip(const PresentedFrame& frame) {
    if (watchOnly || frame.cutAway || !clips_->offered()) return;
    if (const auto place = saveClipPlace(presenter_->widgets()); place && drawSaveClipButton(*place)) clips_->save();
}

WindowSession::WindowSession(Engine& engine, const WindowRunSettings& settings, std::unique_ptr<Window> window)
    : engine_(engine), settings_(settings), window_(std::move(window)),
      presenter_(std::make_unique<Presenter>(engine, *window_)),
      clips_(std::make_unique<KillCamClips>(engine, [this](const std::string& notice, const std::string& clipboard) {
          tell(notice, clipboard);
      })) {
    presenter_->primitiveModels = settings.primitiveModels;
    presenter_->alternateLooks = settings.alternateLooks;
}

void WindowSession::showStill() {
    watchEvents();
    presenter_->present(keep_, keepScene_);
    keep_ = keepScene_ = nullptr;
}

// Only what the viewer's own controls and closing the window need.
void WindowSession::watchEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) engine_.quit();
        if (event.type == SDL_KEYDOWN && !event.key.repeat && onWatchKey) onWatchKey(event.key.keysym.sym);
        presenter_->widgets().processEvent(event);
    }
}

void WindowSession::present() {
    if (watchOnly) {
        watchEvents();
        if (drawing_) presenter_->present(keep_, keepScene_);
        return;
    }
    clips_->frame();
    // A full-screen advert stops the world and takes the input, as on a phone:
    // only its close button answers.
    const bool advertUp = engine_.service<AdNetwork>().fullScreenShowing();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!advertUp) input_.handle(event, presenter_->widgets());
        else if (event.type == SDL_QUIT) engine_.quit();
        else presenter_->widgets().processEvent(event);
    }
    if (advertUp) input_.setMode(WindowInput::Mode::Pointing);
    const AimGestures gestures = advertUp ? AimGestures{} : input_.take();
    if (gestures.quit) engine_.quit();
    if (gestures.toggleSettings) settingsOpen_ = !settingsOpen_;
    // Read every frame, so a scenario's or another screen's change shows at once.
    auto& values = controls_.settings;
    values = WindowSettingsValues::load(engine_.prefs());
    presenter_->style.mirrored = values.leftHanded;
    presenter_->recolour = values.colourBlindSafe ? colourBlindSafeCharacters : nullptr;
    const bool panelShown = advertUp || presenter_->widgets().panelShown();
    // What the player did reaches the game between frames, as a headless
    // run's inputs do, so a replay of them plays the same game.
    engine_.betweenFrames([this, gestures, panelShown, advertUp] {
        if (engine_.clock().held() != advertUp) {
            ReportedInput input(engine_, InputKind::Held, advertUp ? 1 : 0);
            engine_.clock().setHeld(advertUp);
        }
        for (const auto& [key, down] : gestures.keys) keyAsInput(engine_, down ? InputKind::KeyDown : InputKind::KeyUp, key);
        controls_.apply(engine_, gestures, panelShown);
    });
    input_.setMode(controls_.mouseMode(engine_, panelShown));
    if (drawing_) presenter_->present(keep_, keepScene_);
    keep_ = keepScene_ = nullptr;
}

// The world moves in fixed steps of the headless clock whatever the display
// does, so the same inputs make the same game in both; the last step of a
// turn is drawn.
int WindowSession::loop() {
    while (!engine_.quitRequested()) {
        const int steps = steps_.next(settings_.lowPower || controls_.settings.lowPower ? 30 : 0);
        for (int i = 0; i < steps && !engine_.quitRequested(); ++i) {
            drawing_ = i + 1 == steps;
            engine_.step();
        }
        drawing_ = true;
    }
    return 0;
}

} // namespace sr
