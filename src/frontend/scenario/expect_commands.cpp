/*
 * Adds the commands that compare what the game logs, shows and plays with what a scenario line
 * says. None of them runs a frame: each reads the state the earlier lines left and hands the
 * comparison to expect, whose ScenarioFailure ends the run. The messages carry the actual value
 * where there is one, since that is what the reader of a failed run needs.
 */
#include "frontend/scenario/core_commands.h"

#include <cmath>

#include "frontend/scenario/argument_checks.h"
#include "platform/audio/audio_source.h"

namespace sr {

namespace {

// The text a text-like widget on the object shows: its "text" field.
std::string textOf(SceneObject& object) {
    // Each component gets a fresh Inspector, and the first one listing a field called "text"
    // decides, whatever its class. The order of the components therefore matters when several have
    // such a field.
    for (const auto& c : object.components()) {
        Inspector inspector;
        c->inspect(inspector);
        if (const auto* f = inspector.findField("text")) return formatField(f->slot);
    }
    throw ScenarioFailure{"object \"" + object.name() + "\" has no text widget"};
}

// An audio source by its name, else the first source on the object at that path.
AudioSource& audioSourceNamed(ScenarioContext& ctx, const std::string& name) {
    // The source's own name wins over an object path: every live object is searched for it first,
    // inactive ones included. Only when no source bears the name is it read as a path, where the
    // object's AudioSource is taken.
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

} // namespace

void addExpectCommands(ScenarioCommands& c) {
    c["expect-log"] = {"expect-log TEXT", words(1, 1000), [](ScenarioContext& ctx, const ScenarioLine& l) {
                           // The text is l.rest, not textValue, so double quotes in the line are
                           // part of what is looked for, and blanks between words count as
                           // written.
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
                              // boolLast has let through only true or false, so one comparison
                              // settles both. The object's own flag is read: an object switched on
                              // under an inactive parent still counts as active.
                              expect(actual == (l.words[1] == "true"),
                                     "\"" + l.words[0] + "\" is " + (actual ? "active" : "inactive"));
                          }};
    c["expect-text"] = {"expect-text OBJECT TEXT|\"TEXT\"", textAfter(1), [](ScenarioContext& ctx, const ScenarioLine& l) {
                            const auto actual = textOf(ctx.object(l.words[0]));
                            // Quotes are taken off the wanted text only. Writing "" thus expects
                            // an empty text, and " " a single blank.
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
                                 // The tolerance allows for rounding: 0.5 matches 0.5000005 but
                                 // not 0.50001.
                                 expect(std::fabs(actual - *asNumber(l.words[0])) < 1e-6,
                                        "time scale is " + formatNumber(actual));
                             }};
    c["expect-clip"] = {"expect-clip SOURCE CLIP|silent", words(2, 2), [](ScenarioContext& ctx, const ScenarioLine& l) {
                            const auto playing = audioSourceNamed(ctx, l.words[0]).playingClips();
                            // The word silent stands for an empty result of playingClips, and the
                            // message turns an empty result back into that word.
                            const auto expected = l.words[1] == "silent" ? std::string() : l.words[1];
                            expect(playing == expected, "\"" + l.words[0] + "\" plays \"" +
                                                            (playing.empty() ? "silent" : playing) + "\"");
                        }};
}

} // namespace sr
