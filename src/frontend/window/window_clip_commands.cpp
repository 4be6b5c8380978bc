/*
 * Registers the scenario commands that check the offer to save a clip, press its button and
 * examine the file that results. The first two run a frame before they look, so they judge the
 * current panel. The file check instead waits in real time until the clip maker is idle, then
 * reads and validates what was written.
 */
#include "frontend/window/window_clip_commands.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "frontend/window/save_clip_button.h"
#include "platform/clip/clip.h"
#include "platform/replay/replay.h"
#include "platform/text/text_file.h"

namespace sr {

namespace {

// Polls before each look at busy(), so the answer is fresh, and sleeps 20 ms between polls. The
// deadline is the making time plus 10 seconds on the steady clock, which changes to the system
// time do not disturb.
void waitForTheClip(KillCamClips& clips) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kClipMakingSeconds + 10);
    for (clips.poll(); clips.busy(); clips.poll()) {
        if (std::chrono::steady_clock::now() > deadline) throw ScenarioFailure{"the kill-cam clip is still being made"};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::optional<std::string> nameAndFrames(const ScenarioLine& l) {
    if (auto r = endsInNumber(l, 2, "a number of frames")) return r;
    // A number alone is not enough: it must also read as an integer and be at least 1, which lets
    // the action dereference asInt directly.
    if (!asInt(l.words[1]) || *asInt(l.words[1]) < 1) return "expects 1 frame or more";
    return std::nullopt;
}

} // namespace

void addWindowClipCommands(ScenarioCommands& c, WindowCommandTarget& target) {
    WindowCommandTarget* s = &target;
    c["expect-save-clip"] = {"expect-save-clip true|false", trueOrFalse, [s](ScenarioContext& ctx, const ScenarioLine& l) {
                                 ctx.frames(1);
                                 const bool offered = s->session->clips().offered();
                                 expect(offered == (l.words[0] == "true"),
                                        offered ? "the result panel offers Save clip" : "no Save clip is offered");
                             }};
    c["press-save-clip"] = {"press-save-clip", [](const ScenarioLine& l) { return needWords(l, 0, 0); },
                            [s](ScenarioContext& ctx, const ScenarioLine&) {
                                ctx.frames(1);
                                // Empty when no Share button was laid out or no width is left
                                // beside it, so it is checked before its centre is used.
                                const auto place = saveClipPlace(s->session->presenter().widgets());
                                expect(place && s->session->clips().offered(), "no Save clip button is shown");
                                pressPointerAt(ctx, *s->session, place->centre());
                            }};
    c["expect-clip-file"] = {"expect-clip-file NAME FRAMES", nameAndFrames, [s](ScenarioContext& ctx, const ScenarioLine& l) {
                                 waitForTheClip(s->session->clips());
                                 const auto path = std::filesystem::path(sharedFolder(ctx.engine.prefs().path())) / l.words[0];
                                 const auto clip = readTextFile(path.string());
                                 expect(clip.has_value(), "no clip at " + path.string());
                                 const auto problem = clipProblem(*clip, ClipRules{}, *asInt(l.words[1]));
                                 // The message is put together even when the check passes, so
                                 // value_or stands in for the missing problem text.
                                 expect(!problem, path.string() + " is no kill-cam clip: " + problem.value_or(""));
                                 reportMeasure(ctx, "Kill-cam clip " + l.words[0] + " of " + std::to_string(clip->size()) + " bytes");
                             }};
}

} // namespace sr
