/*
 * Times whole frames of a running window session and fills the scene with figures to load it. The
 * timing command lets the session settle, then runs frames singly, files each under the look it
 * was drawn with, and prints a summary that can be followed by rows in a file. The crowd command
 * only creates objects; their cost shows in frames timed after it. Command lines are checked by
 * the validators registered beside each action, and the actions rely on those checks when they
 * read their words.
 */
#include "frontend/window/window_bench.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "frontend/window/frame_figures.h"
#include "platform/render/view.h"
#include "scenes/props/shapes.h"

namespace sr {

namespace {

// The second field of statm counts resident pages, so it is multiplied by the page size. An
// unreadable file gives 0.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The most the process has held resident so far (VmHWM).
double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        // Drops the rest of the line, so that the next word read is a key again and not a value.
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

// One look's frames, and what its last frame drew.
struct LookFigures {
    FrameFigures figures;
    // A sum over the look's frames, unlike the scene and widget figures below, which each frame
    // overwrites.
    long drawCalls = 0;
    FrameStats scene;
    int widgetDrawCalls = 0;

    void print(const std::string& label) const {
        const auto frames = static_cast<long>(figures.count());
        // A look with no frames prints 0 draw calls rather than dividing by zero. The average is
        // cut to a whole number: 1,999 calls over 10 frames print as 199.
        std::printf("frames %s: %s, %ld draw calls a frame (scene %d, widgets %d), %zu instances, %zu triangles, "
                    "%d culled, %.0f MB resident (peak %.0f MB)\n",
                    label.c_str(), figures.summary().c_str(), frames ? drawCalls / frames : 0, scene.drawCalls,
                    widgetDrawCalls, scene.instances, scene.triangles, scene.culled, residentMegabytes(),
                    peakResidentMegabytes());
    }
};

// Index 0 holds the models and index 1 the shapes, the same order timeFrames fills them in.
void writeRows(const LookFigures (&looks)[2], const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) throw ScenarioFailure{"cannot write " + path};
    FrameFigures::writeHeader(out);
    looks[0].figures.writeRows(out, "models");
    looks[1].figures.writeRows(out, "shapes");
    std::fclose(out);
}

// N frames of each look the presenter draws: of the one it was started
// with, or of both in turn (a line each and how they compare).
void timeFrames(ScenarioContext& ctx, WindowSession& session, const ScenarioLine& l) {
    const int count = *asInt(l.words[0]);
    const std::string& label = l.words[1];
    ctx.frames(10); // settle: shaders, textures, first uploads
    const Presenter& presenter = session.presenter();
    LookFigures looks[2]; // the models, the shapes
    // Alternating looks share the run, so it is doubled: for N of 100, 200 frames run to give each
    // look its 100.
    const int frames = presenter.alternateLooks ? 2 * count : count;
    for (int i = 0; i < frames; ++i) {
        const auto before = std::chrono::steady_clock::now();
        const double threadBefore = threadCpuSeconds(), processBefore = processCpuSeconds();
        ctx.frames(1);
        const auto& shown = presenter.last();
        // The look is taken from what the frame showed, not from whether i is odd or even, so the
        // figures cannot land under the wrong heading.
        LookFigures& look = looks[shown.primitive ? 1 : 0];
        look.figures.add({std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count(),
                          (threadCpuSeconds() - threadBefore) * 1e3, (processCpuSeconds() - processBefore) * 1e3,
                          shown.stages});
        look.drawCalls += shown.drawCalls();
        look.scene = shown.scene;
        look.widgetDrawCalls = shown.widgetDrawCalls;
    }
    if (presenter.alternateLooks) {
        looks[0].print(label + " (models)");
        looks[1].print(label + " (shapes)");
        std::printf("frames %s models against shapes: %s\n", label.c_str(), rateRatios(looks[0].figures, looks[1].figures).c_str());
    } else {
        looks[presenter.primitiveModels ? 1 : 0].print(label);
    }
    std::fflush(stdout);
    if (l.words.size() == 3) writeRows(looks, l.words[2]);
}

// Rows of figures on the ground ahead of the shown camera, as a horde would stand.
void buildCrowd(Engine& engine, int count) {
    const Camera* shown = shownCamera(engine);
    const SceneObject* eye = shown ? &shown->object() : nullptr;
    glm::vec3 ahead = eye ? eye->forward() : glm::vec3(0, 0, 1);
    // Flattened and brought back to length 1, so a tilted camera neither lifts the rows off the
    // ground nor squeezes their spacing.
    ahead = glm::normalize(glm::vec3(ahead.x, 0.0f, ahead.z));
    const glm::vec3 side{ahead.z, 0.0f, -ahead.x};
    glm::vec3 origin = eye ? eye->position() : glm::vec3(0.0f);
    origin.y = 0.0f;
    auto& crowd = engine.createObject("StressCrowd");
    const int perRow = 40;
    for (int n = 0; n < count; ++n) {
        auto& figure = engine.createObject("Stress" + std::to_string(n), &crowd);
        // Rows of 40 stand 2.5 apart, the first 40 ahead. Figure 85 is in row 2, column 5: (5 -
        // 20) * 1.5 = 22.5 to the negative side, and 40 + 2 * 2.5 = 45 ahead.
        const float across = static_cast<float>(n % perRow - perRow / 2) * 1.5f;
        const float along = 40.0f + 2.5f * static_cast<float>(n / perRow);
        figure.setPosition(origin + ahead * along + side * across);
        addFigure(figure, kZombieColour, zombieModel(n));
    }
}

} // namespace

void addWindowBenchCommands(ScenarioCommands& c, WindowCommandTarget& target) {
    // The actions keep this pointer, so the target must outlive the commands. Its session is read
    // only when frame-stats runs, not at registration.
    WindowCommandTarget* s = &target;
    c["frame-stats"] = {"frame-stats N LABEL [ROWS.tsv]",
                        [](const ScenarioLine& l) -> std::optional<std::string> {
                            if (auto r = needWords(l, 2, 3)) return r;
                            if (!asInt(l.words[0]) || *asInt(l.words[0]) < 10) return "expects at least 10 frames";
                            return std::nullopt;
                        },
                        [s](ScenarioContext& ctx, const ScenarioLine& l) { timeFrames(ctx, *s->session, l); }};
    c["stress-crowd"] = {"stress-crowd N",
                         [](const ScenarioLine& l) -> std::optional<std::string> {
                             if (auto r = needWords(l, 1, 1)) return r;
                             if (!asInt(l.words[0]) || *asInt(l.words[0]) < 1) return "expects a count";
                             return std::nullopt;
                         },
                         [](ScenarioContext& ctx, const ScenarioLine& l) { buildCrowd(ctx.engine, *asInt(l.words[0])); }};
}

} // namespace sr
