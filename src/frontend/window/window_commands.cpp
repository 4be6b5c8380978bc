/*
 * Lets a scenario drive the window as a player would and check what it drew. Input goes through
 * SDL's event queue, and frames are then run so that the session can take it in. Picture checks
 * ask the session for a capture first, run one frame to fill it, and only then read pixels, layout
 * or view, so that these belong to the same frame. Each command pairs a validator, which returns a
 * complaint or nothing, with an action that throws ScenarioFailure. The actions share one target,
 * whose session is looked up when they run.
 */
#include "frontend/window/window_commands.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <SDL.h>

#include "frontend/window/window_clip_commands.h"
#include "frontend/window/window_overlay.h"
#include "platform/core/inspector.h"

namespace sr {

namespace {

constexpr float kChanged = 0.1f;           // a channel difference that shows
// With 1,000 pixels on screen, a widget needs 100 changed ones to pass; 99 fail.
constexpr float kDrawnShare = 0.1f;        // of a widget's pixels, to count as drawn
// The least channel difference from the sky behind an object for its pixel to count as something
// else.
constexpr float kNotSky = 0.08f;
// The brightest channel a corner pixel may have and still be dark.
constexpr float kDark = 0.06f;

SceneObject& objectAt(ScenarioContext& ctx, const std::string& path) {
    if (auto* object = findObjectAt(ctx.engine, path)) return *object;
    throw ScenarioFailure{"no object at \"" + path + "\""};
}

// Matches by the object's address, so two widgets of one name are not confused. The result refers
// to the presenter's last layout: use or copy it before running another frame. An object that
// exists but was not laid out fails here, not in objectAt.
const ScreenRect& placeOf(WindowSession& session, SceneObject& object, const std::string& path) {
    for (const auto& laid : session.presenter().widgets().lastLayout())
        if (&laid.widget->object() == &object) return laid.rect;
    throw ScenarioFailure{"\"" + path + "\" is not a widget on screen"};
}

// SDL_Event is a union, so the type decides which member is filled in. A type other than motion or
// button down is sent as a release. Positions lose their fraction, as SDL's mouse events hold
// whole numbers. The event waits in the queue until a later frame reads it.
void pushMouse(WindowSession& session, Uint32 type, glm::vec2 at) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = SDL_GetWindowID(session.window().handle());
        event.motion.x = static_cast<int>(at.x);
        event.motion.y = static_cast<int>(at.y);
    } else {
        event.button.windowID = SDL_GetWindowID(session.window().handle());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<int>(at.x);
        event.button.y = static_cast<int>(at.y);
    }
    SDL_PushEvent(&event);
}

std::optional<std::string> oneWord(const ScenarioLine& l) { return needWords(l, 1, 1); }

void addScreenshotCommands(ScenarioCommands& c, WindowCommandTarget* s) {
    c["screenshot"] = {"screenshot FILE.png", oneWord, [s](ScenarioContext& ctx, const ScenarioLine& l) {
                           Picture picture;
                           // The capture is only a request; the frame below fills the picture. The
                           // picture must therefore stay alive until that frame has run.
                           s->session->captureNextFrame(&picture, nullptr);
                           ctx.frames(1);
                           std::string error;
                           if (!writePng(l.words[0], picture, error)) throw ScenarioFailure{error};
                           reportMeasure(ctx, "Screenshot " + l.words[0]);
                       }};
    c["expect-screenshot"] = {
        "expect-screenshot FILE.png TOLERANCE",
        [](const ScenarioLine& l) { return endsInNumber(l, 2, "a tolerance"); },
        [s](ScenarioContext& ctx, const ScenarioLine& l) {
            std::string error;
            // Read before the capture, so a missing or broken reference fails without running a
            // frame. Its name is taken relative to the target's folder.
            const auto reference = readPng(s->folder + "/" + l.words[0], error);
            if (!reference) throw ScenarioFailure{error};
            Picture picture;
            s->session->captureNextFrame(&picture, nullptr);
            ctx.frames(1);
            const double diff = meanDifference(picture, *reference);
            // A difference equal to the tolerance passes. Beyond it the frame is written out under
            // a "failed-" name before the throw, so there is a picture to compare with the
            // reference.
            if (diff > *asNumber(l.words[1])) {
                const std::string kept = "failed-" + l.words[0];
                writePng(kept, picture, error);
                throw ScenarioFailure{"the frame differs from " + l.words[0] + " by " + formatNumber(diff) +
                                      " on average (kept as " + kept + ")"};
            }
        }};
}

// What the game left outside the frame: the clipboard, the settings panel.
void addShellCommands(ScenarioCommands& c, WindowCommandTarget* s) {
    c["expect-clipboard"] = {"expect-clipboard TEXT", [](const ScenarioLine& l) { return needWords(l, 1, 1000); },
                             [](ScenarioContext&, const ScenarioLine& l) {
                                 // SDL allocates this text and the caller frees it with SDL_free,
                                 // so it is copied into a string first. A null result counts as
                                 // empty text.
                                 char* held = SDL_GetClipboardText();
                                 const std::string text = held ? held : "";
                                 SDL_free(held);
                                 // Compared with the rest of the line as a whole, since the text
                                 // may be many words.
                                 if (text != l.rest) throw ScenarioFailure{"the clipboard holds \"" + text + "\""};
                             }};
    c["expect-settings-panel"] = {"expect-settings-panel true|false", trueOrFalse,
                                  [s](ScenarioContext&, const ScenarioLine& l) {
                                      // No frame is run here, so this reports the panel as the
                                      // preceding commands left it.
                                      if (s->session->settingsOpen() != (l.words[0] == "true"))
                                          throw ScenarioFailure{std::string("the settings panel is ") +
                                                                (s->session->settingsOpen() ? "open" : "closed")};
                                  }};
}

} // namespace

// Moves the pointer itself as well as queueing the events. Motion, press and release are each
// followed by a frame, so hover comes before the press and the button is down for a frame before
// it is let go. A whole press takes four frames, which matters to scenarios that count them.
void pressPointerAt(ScenarioContext& ctx, WindowSession& session, glm::vec2 at) {
    SDL_WarpMouseInWindow(session.window().handle(), static_cast<int>(at.x), static_cast<int>(at.y));
    pushMouse(session, SDL_MOUSEMOTION, at);
    ctx.frames(1);
    pushMouse(session, SDL_MOUSEBUTTONDOWN, at);
    ctx.frames(1);
    pushMouse(session, SDL_MOUSEBUTTONUP, at);
    ctx.frames(2); // the press lands, then its bindings run
}

namespace {

void addPressCommands(ScenarioCommands& c, WindowCommandTarget* s) {
    c["wheel"] = {"wheel NOTCHES", [](const ScenarioLine& l) { return endsInNumber(l, 1, "a number of notches"); },
                  [s](ScenarioContext& ctx, const ScenarioLine& l) {
                      SDL_Event event{};
                      event.type = SDL_MOUSEWHEEL;
                      event.wheel.windowID = SDL_GetWindowID(s->session->window().handle());
                      // Whole notches only: the cast drops the fraction, so 1.7 scrolls 1 and 0.5
                      // scrolls 0. The sign is kept.
                      event.wheel.y = static_cast<Sint32>(*asNumber(l.words[0]));
                      SDL_PushEvent(&event);
                      ctx.frames(1);
                  }};
    c["press-at"] = {"press-at OBJECT[/CHILD...]", oneWord, [s](ScenarioContext& ctx, const ScenarioLine& l) {
                         ctx.frames(1); // lay the widgets out as they stand now
                         // The centre is worked out before pressPointerAt runs its frames, so a
                         // widget that moves during the press is not followed.
                         pressPointerAt(ctx, *s->session, placeOf(*s->session, objectAt(ctx, l.words[0]), l.words[0]).centre());
                     }};
    c["press-advert-close"] = {"press-advert-close", [](const ScenarioLine& l) { return needWords(l, 0, 0); },
                               [s](ScenarioContext& ctx, const ScenarioLine&) {
                                   ctx.frames(1);
                                   // The place comes from the drawable size, not from the widget
                                   // layout, so placeOf is not used for it.
                                   pressPointerAt(ctx, *s->session, advertCloseButton(s->session->window().drawableSize()).centre());
                               }};
}

// What the last frames did: labels that fit, health bars drawn, the world held.
void addFrameCommands(ScenarioCommands& c, WindowCommandTarget* s) {
    c["expect-labels-fit"] = {"expect-labels-fit", [](const ScenarioLine& l) { return needWords(l, 0, 0); },
                              [s](ScenarioContext& ctx, const ScenarioLine&) {
                                  ctx.frames(1);
                                  // Looks at the labels of the frame just run and stops at the
                                  // first that does not fit, so one failure may hide others.
                                  for (const auto& label : s->session->presenter().widgets().lastLabels())
                                      if (!label.fits())
                                          throw ScenarioFailure{"\"" + label.text + "\" on \"" + label.object->name() +
                                                                "\" does not fit its place"};
                              }};
    c["expect-bar-drawn"] = {"expect-bar-drawn OBJECT true|false",
                             [](const ScenarioLine& l) -> std::optional<std::string> {
                                 if (auto r = needWords(l, 2, 2)) return r;
                                 if (l.words[1] != "true" && l.words[1] != "false") return "expects true or false";
                                 return std::nullopt;
                             },
                             [s](ScenarioContext& ctx, const ScenarioLine& l) {
                                 ctx.frames(1);
                                 const SceneObject& owner = objectAt(ctx, l.words[0]);
                                 bool drawn = false;
                                 // Walks from each drawn bar up through its parents, so a bar
                                 // counts for OBJECT whether it sits on the object itself or at
                                 // any depth below it. It follows that naming a common parent is
                                 // true as soon as one bar under it is drawn.
                                 for (const SceneObject* bar : s->session->presenter().widgets().lastBars())
                                     for (const SceneObject* o = bar; o; o = o->parent()) drawn = drawn || o == &owner;
                                 if (drawn != (l.words[1] == "true"))
                                     throw ScenarioFailure{"the health bar of \"" + l.words[0] + "\" is " +
                                                           (drawn ? "drawn" : "not drawn")};
                             }};
    c["expect-cut-away"] = {"expect-cut-away true|false", trueOrFalse, [s](ScenarioContext& ctx, const ScenarioLine& l) {
                                ctx.frames(1);
                                // Copied out of the last frame's record, so the check and its
                                // message speak of the same value.
                                const bool cutAway = s->session->presenter().last().cutAway;
                                if (cutAway != (l.words[0] == "true"))
                                    throw ScenarioFailure{std::string("the view is ") +
                                                          (cutAway ? "a cut-away, the HUD aside" : "the game's own, with its HUD")};
                            }};
    c["expect-world-held"] = {"expect-world-held true|false", trueOrFalse, [](ScenarioContext& ctx, const ScenarioLine& l) {
                                  // Held needs both signs: the clock says so, and its time has not
                                  // moved over two frames. If the clock says held but time goes
                                  // on, the world counts as running. The check itself uses up
                                  // those two frames.
                                  const double before = ctx.engine.clock().time();
                                  ctx.frames(2);
                                  const bool held = ctx.engine.clock().held() && ctx.engine.clock().time() == before;
                                  if (held != (l.words[0] == "true"))
                                      throw ScenarioFailure{std::string("the world ") + (held ? "stands still" : "runs")};
                              }};
}

// Checks of what a frame shows where.
void addDrawnCommands(ScenarioCommands& c, WindowCommandTarget* s) {
    c["expect-widget-drawn"] = {
        "expect-widget-drawn OBJECT[/CHILD...]", oneWord, [s](ScenarioContext& ctx, const ScenarioLine& l) {
            // Two pictures of one frame, with and without the widgets: where they differ, a widget
            // was drawn.
            Picture all, scene;
            s->session->captureNextFrame(&all, &scene);
            ctx.frames(1);
            // Read after the capture, so the rectangle is the one this frame used, and copied so
            // that it no longer depends on the layout.
            const ScreenRect rect = placeOf(*s->session, objectAt(ctx, l.words[0]), l.words[0]);
            int changed = 0, total = 0;
            // The rectangle is clipped to the picture, which keeps each at() within bounds. The
            // total goes up with every pixel visited, so only the part on screen is judged.
            for (int y = std::max(0, int(rect.min.y)); y < std::min(all.height, int(rect.max.y)); ++y)
                for (int x = std::max(0, int(rect.min.x)); x < std::min(all.width, int(rect.max.x)); ++x, ++total)
                    if (channelDifference(all.at(x, y), scene.at(x, y)) > kChanged) ++changed;
            // A total of 0 means that the widget lies wholly off screen. It is tested on its own
            // because 0 changed pixels is not less than a tenth of 0, and the widget would pass.
            if (total == 0 || static_cast<float>(changed) < kDrawnShare * static_cast<float>(total))
                throw ScenarioFailure{"\"" + l.words[0] + "\" is not drawn: " + std::to_string(changed) + " of " +
                                      std::to_string(total) + " pixels differ from the scene"};
        }};
    c["expect-not-sky"] = {"expect-not-sky OBJECT", oneWord, [s](ScenarioContext& ctx, const ScenarioLine& l) {
                               Picture picture;
                               s->session->captureNextFrame(&picture, nullptr);
                               ctx.frames(1);
                               SceneObject& object = objectAt(ctx, l.words[0]);
                               glm::vec3 centre = object.position();
                               // A mesh may sit away from its object's origin, so its offset is
                               // carried into world space and that point is judged. Without a mesh
                               // the object's position serves.
                               if (auto* mesh = object.get<Mesh>()) centre = object.transformPoint(mesh->offset);
                               const View& view = s->session->presenter().last().view;
                               glm::vec2 at;
                               // Anything that cannot be projected or lands outside the picture
                               // fails here, before the pixel is read. A picture 640 wide takes x
                               // from 0 up to, but not including, 640.
                               if (!view.project(centre, {picture.width, picture.height}, at) || at.x < 0 || at.y < 0 ||
                                   at.x >= static_cast<float>(picture.width) || at.y >= static_cast<float>(picture.height))
                                   throw ScenarioFailure{"\"" + l.words[0] + "\" is out of view"};
                               // The sky's colour depends on direction, so it is asked for along
                               // the line from the camera to the point, the same line the pixel
                               // shows.
                               const glm::vec3 sky = s->session->presenter().renderer().environment().skyColour(
                                   glm::normalize(centre - view.position));
                               const glm::vec3 seen = picture.at(int(at.x), int(at.y));
                               if (channelDifference(seen, sky) < kNotSky)
                                   throw ScenarioFailure{"sky where \"" + l.words[0] + "\" stands (pixel " +
                                                         std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + ")"};
                           }};
    c["expect-dark-corners"] = {"expect-dark-corners", [](const ScenarioLine& l) { return needWords(l, 0, 0); },
                                [s](ScenarioContext& ctx, const ScenarioLine&) {
                                    Picture picture;
                                    s->session->captureNextFrame(&picture, nullptr);
                                    ctx.frames(1);
                                    // Here w and h are the last column and row, not the size. A
                                    // picture of 640 by 360 is sampled at (4,4), (635,4), (4,355)
                                    // and (635,355).
                                    const int w = picture.width - 1, h = picture.height - 1, in = 4;
                                    for (auto [x, y] : {std::pair{in, in}, {w - in, in}, {in, h - in}, {w - in, h - in}}) {
                                        const glm::vec3 p = picture.at(x, y);
                                        // The brightest channel decides, so a strongly coloured
                                        // corner fails even if its other two channels are black.
                                        if (std::max(p.x, std::max(p.y, p.z)) > kDark)
                                            throw ScenarioFailure{"corner " + std::to_string(x) + "," + std::to_string(y) +
                                                                  " is not dark"};
                                    }
                                }};
}

} // namespace

// Lets the actions treat anything but "true" as false, since no third word gets through. The clip
// commands use it as well.
std::optional<std::string> trueOrFalse(const ScenarioLine& l) {
    if (auto r = oneWord(l)) return r;
    if (l.words[0] != "true" && l.words[0] != "false") return "expects true or false";
    return std::nullopt;
}

// Flushed at once, so the line is not left in the buffer when the output goes to a file or pipe.
void reportMeasure(ScenarioContext& ctx, const std::string& what) {
    std::printf("[frame %ld] check: %s\n", ctx.engine.clock().frameCount(), what.c_str());
    std::fflush(stdout);
}

// "runs/a.txt" gives "runs". A bare "a.txt" has no parent folder and gives ".", so that a slash
// and a file name can be added without pointing at the root.
std::string scenarioFolder(const std::string& path) {
    const auto folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// The commands keep the target's address, so it must outlive them. Registering does not touch the
// session, which may be set afterwards but must be there before a command that uses it runs.
void addWindowCommands(ScenarioCommands& commands, WindowCommandTarget& target) {
    addScreenshotCommands(commands, &target);
    addShellCommands(commands, &target);
    addPressCommands(commands, &target);
    addFrameCommands(commands, &target);
    addDrawnCommands(commands, &target);
    addWindowClipCommands(commands, target);
}

} // namespace sr
