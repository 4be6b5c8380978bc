/*
 * Lets scenario scripts drive a watched replay and check where it stands. Each command pairs its
 * usage text with a check of the line's words and an action; the actions unwrap parsed numbers
 * without testing them, so they rely on that check having passed. One group calls the viewer
 * directly, the other presses its drawn controls or queues key events, so the viewer's own input
 * handling is exercised too. Both find the viewer through a shared target, looked up each time a
 * command runs.
 */
#include "frontend/window/replay_viewer_commands.h"

#include <set>

#include <SDL.h>

#include "frontend/window/window_commands.h"

namespace sr {

namespace {

// The viewer also closes on Escape, but scripts have no name for that key here.
const std::map<std::string, SDL_Keycode>& viewerKeys() {
    static const std::map<std::string, SDL_Keycode> keys = {
        {"1", SDLK_1},         {"2", SDLK_2},         {"4", SDLK_4},       {"space", SDLK_SPACE},
        {"b", SDLK_b},         {"left", SDLK_LEFT},   {"right", SDLK_RIGHT}, {"home", SDLK_HOME}};
    return keys;
}

ReplayViewer& viewerOf(const ReplayViewerTarget* target) {
    if (!target->viewer) throw ScenarioFailure{"no replay is being watched (run with --replay FILE)"};
    return *target->viewer;
}

// Gives the reason a line is refused, or nothing when it is fine. A frame past the replay's end is
// let through, and seek clamps it: on a replay ending at frame 1200, 5000 lands on 1200.
std::optional<std::string> frameNumber(const ScenarioLine& l) {
    if (auto r = endsInNumber(l, 1, "a frame")) return r;
    if (!asInt(l.words[0]) || *asInt(l.words[0]) < 0) return "expects a frame of 0 or more";
    return std::nullopt;
}

std::optional<std::string> controlAndShare(const ScenarioLine& l) {
    if (auto r = needWords(l, 1, 2)) return r;
    // These must match the names the viewer notes as it draws its controls; a new control has to
    // be added in both places.
    static const std::set<std::string> names = {"1x", "2x", "4x", "pause", "bullet-camera", "scrub"};
    if (!names.count(l.words[0])) return "expects 1x, 2x, 4x, pause, bullet-camera or scrub";
    if (l.words.size() == 2) {
        const auto share = asNumber(l.words[1]);
        if (!share || *share < 0 || *share > 1) return "expects a share of the control's width from 0 to 1";
    }
    return std::nullopt;
}

// A control drawn wholly inside the window, as the last picture showed it.
const ScreenRect& shownControl(ReplayViewer& viewer, const std::string& name) {
    // The viewer keeps each control's place from the last time it was drawn, so at least one
    // picture with controls must come first.
    const auto found = viewer.controls().find(name);
    if (found == viewer.controls().end()) throw ScenarioFailure{"the viewer drew no \"" + name + "\""};
    const glm::vec2 window = viewer.session().window().drawableSize();
    const ScreenRect& rect = found->second;
    // Touching the window's edge still counts as inside; a control without width does not.
    if (rect.min.x < 0 || rect.min.y < 0 || rect.max.x > window.x || rect.max.y > window.y || rect.size().x <= 0)
        throw ScenarioFailure{"\"" + name + "\" is not wholly in the window: it spans " + formatNumber(rect.min.x) + "," +
                              formatNumber(rect.min.y) + " to " + formatNumber(rect.max.x) + "," + formatNumber(rect.max.y)};
    return rect;
}

void pushKey(WindowSession& session, Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = SDL_GetWindowID(session.window().handle());
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    // SDL copies the event into its queue, so the local one may go; nothing happens until the
    // session reads its events.
    SDL_PushEvent(&event);
}

void addDrivingCommands(ScenarioCommands& c, ReplayViewerTarget* t) {
    c["replay-speed"] = {"replay-speed 1|2|4",
                         [](const ScenarioLine& l) -> std::optional<std::string> {
                             if (auto r = needWords(l, 1, 1)) return r;
                             // Compared as text, so "01" is refused although it would parse to 1.
                             if (l.words[0] != "1" && l.words[0] != "2" && l.words[0] != "4") return "expects 1, 2 or 4";
                             return std::nullopt;
                         },
                         [t](ScenarioContext&, const ScenarioLine& l) { viewerOf(t).setSpeed(*asInt(l.words[0])); }};
    c["replay-pause"] = {"replay-pause true|false", trueOrFalse, [t](ScenarioContext&, const ScenarioLine& l) {
                             viewerOf(t).setPaused(l.words[0] == "true");
                         }};
    c["replay-bullet-camera"] = {"replay-bullet-camera true|false", trueOrFalse,
                                 [t](ScenarioContext&, const ScenarioLine& l) {
                                     // False also ends a flight under way; true only affects kills
                                     // still to come.
                                     viewerOf(t).setBulletCamera(l.words[0] == "true");
                                 }};
    // Seeks at once, unlike the Left, Right and Home keys. A frame behind the current one replaces
    // the session and engine, so no reference to either may be kept across it.
    c["replay-seek"] = {"replay-seek FRAME", frameNumber,
                        [t](ScenarioContext&, const ScenarioLine& l) { viewerOf(t).seek(*asInt(l.words[0])); }};
    c["expect-replay-frame"] = {"expect-replay-frame FRAME", frameNumber, [t](ScenarioContext&, const ScenarioLine& l) {
                                    const long at = viewerOf(t).frame();
                                    expect(at == *asInt(l.words[0]), "the replay stands at frame " + std::to_string(at));
                                }};
}

// What a player does: the real pointer on a control, or a key; either way the
// pictures after it show what it asked for (a seek done).
void addPlayerCommands(ScenarioCommands& c, ReplayViewerTarget* t) {
    c["press-replay-control"] = {
        "press-replay-control 1x|2x|4x|pause|bullet-camera|scrub [SHARE]", controlAndShare,
        [t](ScenarioContext& ctx, const ScenarioLine& l) {
            ReplayViewer& viewer = viewerOf(t);
            const ScreenRect& rect = shownControl(viewer, l.words[0]);
            // Without a share the middle is pressed. On a control spanning x 100 to 500, a share
            // of 0.25 presses at 200.
            const float share = l.words.size() == 2 ? static_cast<float>(*asNumber(l.words[1])) : 0.5f;
            pressPointerAt(ctx, viewer.session(), {rect.min.x + share * rect.size().x, rect.centre().y});
        }};
    c["press-replay-key"] = {"press-replay-key 1|2|4|space|b|left|right|home",
                             [](const ScenarioLine& l) -> std::optional<std::string> {
                                 if (auto r = needWords(l, 1, 1)) return r;
                                 if (!viewerKeys().count(l.words[0])) return "expects 1, 2, 4, space, b, left, right or home";
                                 return std::nullopt;
                             },
                             [t](ScenarioContext& ctx, const ScenarioLine& l) {
                                 // Used only before the frames run: a seek back during them
                                 // destroys this session.
                                 WindowSession& session = viewerOf(t).session();
                                 pushKey(session, SDL_KEYDOWN, viewerKeys().at(l.words[0]));
                                 pushKey(session, SDL_KEYUP, viewerKeys().at(l.words[0]));
                                 // A seek key only notes its target, and the viewer goes there at
                                 // the start of a turn, so one frame may take the key in and the
                                 // next show the result.
                                 ctx.frames(2);
                             }};
    // Every control, wholly inside the window.
    c["expect-replay-controls-shown"] = {"expect-replay-controls-shown", [](const ScenarioLine& l) { return needWords(l, 0, 0); },
                                         [t](ScenarioContext&, const ScenarioLine&) {
                                             for (const auto& [name, rect] : viewerOf(t).controls())
                                                 shownControl(viewerOf(t), name);
                                         }};
}

} // namespace

// The actions keep the target's address, so it must outlive the commands; its viewer may be set
// later.
void addReplayViewerCommands(ScenarioCommands& c, ReplayViewerTarget& target) {
    addDrivingCommands(c, &target);
    addPlayerCommands(c, &target);
}

} // namespace sr
