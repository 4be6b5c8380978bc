/*
 * Adds the commands that move the game on: loading scenes, running frames, waiting on a clock and
 * tapping a key. Loads and key taps go through the replay helpers loadAsInput and keyAsInput, and
 * one frame follows each, so the next line sees the game after that frame. Once the game has quit,
 * stepping stops; the plain runs then end quietly, while boot fails if the menu was not reached.
 */
#include "frontend/scenario/core_commands.h"

#include "frontend/scenario/argument_checks.h"
#include "platform/replay/replay.h"

namespace sr {

namespace {

// Shared by boot and advance-game. At the 60 frames a second that kDayOfFrames counts with, it is
// ten seconds. The message in advance-game spells out 600, so the two must change together.
constexpr long kStillFrameLimit = 600;

} // namespace

void addFlowCommands(ScenarioCommands& c) {
    c["boot"] = {"boot", words(0, 0), [](ScenarioContext& ctx, const ScenarioLine&) {
                     loadAsInput(ctx.engine, 0);
                     ctx.frames(1);
                     ctx.runUntil([&] { return ctx.engine.activeSceneName() == "MainMenu"; }, kStillFrameLimit,
                                  "reaching MainMenu");
                 }};
    c["load"] = {"load SCENE", words(1, 1), [](ScenarioContext& ctx, const ScenarioLine& l) {
                     // Tested before the load is issued, so an unknown name fails the line without
                     // touching the running scene.
                     if (!ctx.engine.scenes().find(l.words[0])) throw ScenarioFailure{"no scene " + l.words[0]};
                     loadAsInput(ctx.engine, l.words[0]);
                     ctx.frames(1);
                 }};
    c["frames"] = {"frames N", intInRange(0, kDayOfFrames, "a frame count"),
                   [](ScenarioContext& ctx, const ScenarioLine& l) { ctx.frames(*asInt(l.words[0])); }};
    c["advance"] = {"advance SECONDS", secondsWithinADay(), [](ScenarioContext& ctx, const ScenarioLine& l) {
                        auto& clock = ctx.engine.clock();
                        // The target is fixed once on the unscaled clock, so a paused game still
                        // gets there. kTimeEpsilon keeps rounding in the summed frame times from
                        // costing an extra frame, and an argument of 0 runs none.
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
                                 // Only frames in a row count: at time scale 0 the counter climbs
                                 // 1, 2, up to 600 and the line fails, but one frame that moves
                                 // the clock sets it back to 0. Without this the loop would never
                                 // end in a paused game.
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
                    keyAsInput(ctx.engine, InputKind::KeyTap, Key::Escape);
                    ctx.frames(1);
                }};
}

} // namespace sr
