#include "frontend/scenario/scenario_commands.h"

#include <cmath>

#include "frontend/scenario/ads_commands.h"
#include "frontend/scenario/backend_commands.h"
#include "frontend/scenario/dump.h"
#include "frontend/scenario/menu_commands.h"
#include "frontend/scenario/play_commands.h"
#include "frontend/scenario/shot_commands.h"
#include "platform/audio/audio_source.h"
#include "scenes/level_content.h"
#include "state/game_manager.h"

namespace sr {

namespace {

using Check = std::function<std::optional<std::string>(const ScenarioLine&)>;

Check words(std::size_t min, std::size_t max) {
    return [=](const ScenarioLine& l) { return needWords(l, min, max); };
}

Check intArgs(std::size_t count) {
    return [=](const ScenarioLine& l) -> std::optional<std::string> {
        if (auto r = needWords(l, count, count)) return r;
        for (const auto& w : l.words)
            if (!asInt(w)) return "expects a whole number, got \"" + w + "\"";
        return std::nullopt;
    };
}

// Run lengths are bounded by a simulated day, so no line runs for ever.
constexpr long kDayOfFrames = 24L * 60 * 60 * 60;
constexpr double kDayOfSeconds = 24.0 * 60 * 60;

Check numberArg(bool positive) {
    return [=](const ScenarioLine& l) -> std::optional<std::string> {
        if (auto r = needWords(l, 1, 1)) return r;
        const auto v = asNumber(l.words[0]);
        if (!v || !std::isfinite(*v)) return "expects a number, got \"" + l.words[0] + "\"";
        if (positive && *v < 0) return "expects a number of 0 or more";
        return std::nullopt;
    };
}

// A whole number from min to max.
Check intInRange(long min, long max, const std::string& what) {
    return [=](const ScenarioLine& l) -> std::optional<std::string> {
        if (auto r = intArgs(1)(l)) return r;
        const long v = *asInt(l.words[0]);
        if (v < min || v > max)
            return "expects " + what + " from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                   l.words[0];
        return std::nullopt;
    };
}

Check secondsWithinADay() {
    return [](const ScenarioLine& l) -> std::optional<std::string> {
        if (auto r = numberArg(true)(l)) return r;
        if (*asNumber(l.words[0]) > kDayOfSeconds)
            return "expects at most " + formatNumber(kDayOfSeconds) + " seconds (a day), got " + l.words[0];
        return std::nullopt;
    };
}

Check boolLast(std::size_t count) {
    return [=](const ScenarioLine& l) -> std::optional<std::string> {
        if (auto r = needWords(l, count, count)) return r;
        if (l.words.back() != "true" && l.words.back() != "false") return "expects true or false";
        return std::nullopt;
    };
}

// "[OBJECT[/CHILD...]/]CLASS.MEMBER": the behaviour of that class on that
// object, or the first live one of the class.
struct MemberName {
    std::string object; // empty: the first live behaviour of the class
    std::string cls;
    std::string name;
};

std::optional<MemberName> splitMember(const std::string& word) {
    const auto slash = word.rfind('/');
    const auto from = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = word.find('.', from);
    if (dot == std::string::npos || dot == from || dot + 1 == word.size() || slash == 0) return std::nullopt;
    return MemberName{from ? word.substr(0, slash) : "", word.substr(from, dot - from), word.substr(dot + 1)};
}

// Leading words, then a text that may be quoted.
Check textAfter(std::size_t count) {
    return [=](const ScenarioLine& l) -> std::optional<std::string> {
        if (auto r = needWords(l, count, 1000)) return r;
        return textProblem(l.restAfter(count));
    };
}

Check member(std::size_t min, std::size_t max) {
    return [=](const ScenarioLine& l) -> std::optional<std::string> {
        if (auto r = needWords(l, min, max)) return r;
        if (!splitMember(l.words[0])) return "expects [OBJECT/]CLASS.NAME, got \"" + l.words[0] + "\"";
        return std::nullopt;
    };
}

Inspectable& memberTarget(ScenarioContext& ctx, const MemberName& m) {
    if (m.object.empty()) return ctx.target(m.cls);
    auto* object = findObjectAt(ctx.engine, m.object);
    if (!object) throw ScenarioFailure{"no object at \"" + m.object + "\""};
    for (const auto& c : object->components())
        if (!c->isDestroyed() && m.cls == c->className()) return *c;
    throw ScenarioFailure{"\"" + m.object + "\" has no " + m.cls};
}

GameManager& gameManager() {
    if (auto* gm = GameManager::Instance.tryGet()) return *gm;
    throw ScenarioFailure{"no GameManager yet (boot first)"};
}

void expect(bool held, const std::string& message) {
    if (!held) throw ScenarioFailure{message};
}

std::string prefValue(PreferenceStore& prefs, const std::string& key) {
    if (prefs.ints().count(key)) return std::to_string(prefs.getInt(key));
    if (prefs.strings().count(key)) return prefs.getString(key);
    return "(absent)";
}

// The text a text-like widget on the object shows: its "text" field.
std::string textOf(SceneObject& object) {
    for (const auto& c : object.components()) {
        Inspector inspector;
        c->inspect(inspector);
        if (const auto* f = inspector.findField("text")) return formatField(f->slot);
    }
    throw ScenarioFailure{"object \"" + object.name() + "\" has no text widget"};
}

// An audio source by its name, else the first source on the object at that path.
AudioSource& audioSourceNamed(ScenarioContext& ctx, const std::string& name) {
    for (const auto& object : ctx.engine.objects()) {
        if (object->isDestroyed()) continue;
        for (const auto& c : object->components())
            if (auto* source = dynamic_cast<AudioSource*>(c.get()); source && !c->isDestroyed() && source->name == name)
                return *source;
    }
    if (auto* object = findObjectAt(ctx.engine, name))
        if (auto* source = object->get<AudioSource>()) return *source;
    throw ScenarioFailure{"no audio source named \"" + name + "\""};
}

constexpr long kStillFrameLimit = 600;

void addFlowCommands(ScenarioCommands& c) {
    c["boot"] = {"boot", words(0, 0), [](ScenarioContext& ctx, const ScenarioLine&) {
                     ctx.engine.loadScene(0);
                     ctx.frames(1);
                     ctx.runUntil([&] { return ctx.engine.activeSceneName() == "MainMenu"; }, kStillFrameLimit,
                                  "reaching MainMenu");
                 }};
    c["load"] = {"load SCENE", words(1, 1), [](ScenarioContext& ctx, const ScenarioLine& l) {
                     if (!ctx.engine.scenes().find(l.words[0])) throw ScenarioFailure{"no scene " + l.words[0]};
                     ctx.engine.loadScene(l.words[0]);
                     ctx.frames(1);
                 }};
    c["frames"] = {"frames N", intInRange(0, kDayOfFrames, "a frame count"),
                   [](ScenarioContext& ctx, const ScenarioLine& l) { ctx.frames(*asInt(l.words[0])); }};
    c["advance"] = {"advance SECONDS", secondsWithinADay(), [](ScenarioContext& ctx, const ScenarioLine& l) {
                        auto& clock = ctx.engine.clock();
                        const double until = clock.unscaledTime() + *asNumber(l.words[0]);
                        while (clock.unscaledTime() < until - kTimeEpsilon && ctx.step()) {
                        }
                    }};
    c["advance-game"] = {"advance-game SECONDS", secondsWithinADay(), [](ScenarioContext& ctx, const ScenarioLine& l) {
                             auto& clock = ctx.engine.clock();
                             const double until = clock.time() + *asNumber(l.words[0]);
                             long still = 0;
                             while (clock.time() < until - kTimeEpsilon) {
                                 const double before = clock.time();
                                 if (!ctx.step()) return;
                                 still = clock.time() == before ? still + 1 : 0;
                                 if (still >= kStillFrameLimit)
                                     throw ScenarioFailure{"game clock stood still for 600 frames (time scale 0)"};
                             }
                         }};
    c["key"] = {"key escape", [](const ScenarioLine& l) -> std::optional<std::string> {
                    if (auto r = needWords(l, 1, 1)) return r;
                    if (l.words[0] != "escape") return "knows only the key escape";
                    return std::nullopt;
                },
                [](ScenarioContext& ctx, const ScenarioLine&) {
                    ctx.engine.input().tapKey(Key::Escape);
                    ctx.frames(1);
                }};
}

void addMemberCommands(ScenarioCommands& c) {
    c["call"] = {"call [OBJECT/]CLASS.OPERATION [ARG]", member(1, 1000), [](ScenarioContext& ctx, const ScenarioLine& l) {
                     const auto m = *splitMember(l.words[0]);
                     auto& target = memberTarget(ctx, m);
                     Inspector inspector;
                     target.inspect(inspector);
                     const auto* operation = inspector.findOperation(m.name);
                     if (!operation) throw ScenarioFailure{m.cls + " has no operation \"" + m.name + "\""};
                     operation->run(l.restAfter(1));
                 }};
    c["set"] = {"set [OBJECT/]CLASS.FIELD VALUE|\"TEXT\"", member(2, 1000), [](ScenarioContext& ctx, const ScenarioLine& l) {
                    const auto m = *splitMember(l.words[0]);
                    Inspector inspector;
                    const auto& f = fieldOf(memberTarget(ctx, m), m.name, inspector);
                    if (!parseField(f.slot, textValue(l.restAfter(1))))
                        throw ScenarioFailure{"\"" + l.restAfter(1) + "\" does not fit " + l.words[0]};
                }};
    c["expect-field"] = {"expect-field [OBJECT/]CLASS.FIELD VALUE", member(1, 1000),
                         [](ScenarioContext& ctx, const ScenarioLine& l) {
                             const auto m = *splitMember(l.words[0]);
                             Inspector inspector;
                             const auto actual = formatField(fieldOf(memberTarget(ctx, m), m.name, inspector).slot);
                             expect(actual == l.restAfter(1),
                                    l.words[0] + " is \"" + actual + "\", expected \"" + l.restAfter(1) + "\"");
                         }};
    c["expect-component"] = {"expect-component OBJECT[/CHILD...] CLASS.FIELD VALUE|\"TEXT\"",
                             [](const ScenarioLine& l) -> std::optional<std::string> {
                                 if (auto r = needWords(l, 2, 1000)) return r;
                                 const auto m = splitMember(l.words[1]);
                                 if (!m || !m->object.empty()) return "expects CLASS.FIELD, got \"" + l.words[1] + "\"";
                                 return textProblem(l.restAfter(2));
                             },
                             [](ScenarioContext& ctx, const ScenarioLine& l) {
                                 auto m = *splitMember(l.words[1]);
                                 m.object = l.words[0];
                                 Inspector inspector;
                                 const auto actual = formatField(fieldOf(memberTarget(ctx, m), m.name, inspector).slot);
                                 const auto wanted = textValue(l.restAfter(2));
                                 expect(actual == wanted, l.words[0] + " " + l.words[1] + " is \"" + actual +
                                                              "\", expected \"" + wanted + "\"");
                             }};
}

void addGameStateCommands(ScenarioCommands& c) {
    c["level"] = {"level N", intInRange(1, kLevelCount, "a level"),
                  [](ScenarioContext&, const ScenarioLine& l) { gameManager().SelectedLevel = *asInt(l.words[0]); }};
    c["mode"] = {"mode N", intArgs(1),
                 [](ScenarioContext&, const ScenarioLine& l) { gameManager().currentMode = *asInt(l.words[0]); }};
}

void addPreferenceCommands(ScenarioCommands& c) {
    c["prefs-clear"] = {"prefs-clear", words(0, 0), [](ScenarioContext& ctx, const ScenarioLine&) {
                            ctx.engine.prefs().deleteAll();
                            ctx.engine.prefs().flush();
                        }};
    c["pref-int"] = {"pref-int KEY N", [](const ScenarioLine& l) -> std::optional<std::string> {
                         if (auto r = needWords(l, 2, 2)) return r;
                         if (!asInt(l.words[1])) return "expects a whole number, got \"" + l.words[1] + "\"";
                         return std::nullopt;
                     },
                     [](ScenarioContext& ctx, const ScenarioLine& l) {
                         ctx.engine.prefs().setInt(l.words[0], *asInt(l.words[1]));
                     }};
    c["pref-string"] = {"pref-string KEY TEXT", words(1, 1000), [](ScenarioContext& ctx, const ScenarioLine& l) {
                            ctx.engine.prefs().setString(l.words[0], l.restAfter(1));
                        }};
    c["expect-pref"] = {"expect-pref KEY VALUE|\"TEXT\"", textAfter(1), [](ScenarioContext& ctx, const ScenarioLine& l) {
                            const auto actual = prefValue(ctx.engine.prefs(), l.words[0]);
                            const auto wanted = textValue(l.restAfter(1));
                            expect(actual == wanted, "preference \"" + l.words[0] + "\" is \"" + actual +
                                                         "\", expected \"" + wanted + "\"");
                        }};
}

void addExpectCommands(ScenarioCommands& c) {
    c["expect-log"] = {"expect-log TEXT", words(1, 1000), [](ScenarioContext& ctx, const ScenarioLine& l) {
                           expect(ctx.capture.hasLine(l.rest), "no log line \"" + l.rest + "\"");
                       }};
    c["expect-log-contains"] = {"expect-log-contains TEXT", words(1, 1000),
                                [](ScenarioContext& ctx, const ScenarioLine& l) {
                                    expect(ctx.capture.hasLineContaining(l.rest),
                                           "no log line contains \"" + l.rest + "\"");
                                }};
    c["expect-active"] = {"expect-active OBJECT true|false", boolLast(2),
                          [](ScenarioContext& ctx, const ScenarioLine& l) {
                              const bool actual = ctx.object(l.words[0]).activeSelf();
                              expect(actual == (l.words[1] == "true"),
                                     "\"" + l.words[0] + "\" is " + (actual ? "active" : "inactive"));
                          }};
    c["expect-text"] = {"expect-text OBJECT TEXT|\"TEXT\"", textAfter(1), [](ScenarioContext& ctx, const ScenarioLine& l) {
                            const auto actual = textOf(ctx.object(l.words[0]));
                            const auto wanted = textValue(l.restAfter(1));
                            expect(actual == wanted, "\"" + l.words[0] + "\" shows \"" + actual + "\", expected \"" +
                                                         wanted + "\"");
                        }};
    c["expect-scene"] = {"expect-scene NAME", words(1, 1), [](ScenarioContext& ctx, const ScenarioLine& l) {
                             expect(ctx.engine.activeSceneName() == l.words[0],
                                    "active scene is \"" + ctx.engine.activeSceneName() + "\"");
                         }};
    c["expect-timescale"] = {"expect-timescale X", numberArg(true), [](ScenarioContext& ctx, const ScenarioLine& l) {
                                 const double actual = ctx.engine.clock().timeScale();
                                 expect(std::fabs(actual - *asNumber(l.words[0])) < 1e-6,
                                        "time scale is " + formatNumber(actual));
                             }};
    c["expect-clip"] = {"expect-clip SOURCE CLIP|silent", words(2, 2), [](ScenarioContext& ctx, const ScenarioLine& l) {
                            const auto playing = audioSourceNamed(ctx, l.words[0]).playingClips();
                            const auto expected = l.words[1] == "silent" ? std::string() : l.words[1];
                            expect(playing == expected, "\"" + l.words[0] + "\" plays \"" +
                                                            (playing.empty() ? "silent" : playing) + "\"");
                        }};
}

} // namespace

ScenarioCommands allScenarioCommands() {
    ScenarioCommands commands;
    addFlowCommands(commands);
    addMemberCommands(commands);
    addGameStateCommands(commands);
    addPreferenceCommands(commands);
    addExpectCommands(commands);
    addDumpCommands(commands);
    addAdsCommands(commands);
    addBackendCommands(commands);
    addPlayCommands(commands);
    addShotCommands(commands);
    addMenuCommands(commands);
    return commands;
}

} // namespace sr
