#include "frontend/window/window_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/render/view.h"
#include "scenes/props/shapes.h"

namespace sr {

namespace {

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
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

// Every thread of the process (the raster threads too): a loaded machine
// stretches the wall clock far more than this.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// Rows of figures on the ground ahead of the shown camera, as a horde would stand.
void buildCrowd(Engine& engine, int count) {
    const Camera* shown = shownCamera(engine);
    const SceneObject* eye = shown ? &shown->object() : nullptr;
    glm::vec3 ahead = eye ? eye->forward() : glm::vec3(0, 0, 1);
    ahead = glm::normalize(glm::vec3(ahead.x, 0.0f, ahead.z));
    const glm::vec3 side{ahead.z, 0.0f, -ahead.x};
    glm::vec3 origin = eye ? eye->position() : glm::vec3(0.0f);
    origin.y = 0.0f;
    auto& crowd = engine.createObject("StressCrowd");
    const int perRow = 40;
    for (int n = 0; n < count; ++n) {
        auto& figure = engine.createObject("Stress" + std::to_string(n), &crowd);
        const float across = static_cast<float>(n % perRow - perRow / 2) * 1.5f;
        const float along = 40.0f + 2.5f * static_cast<float>(n / perRow);
        figure.setPosition(origin + ahead * along + side * across);
        addFigure(figure, kZombieColour, zombieModel(n));
    }
}

} // namespace

void addWindowBenchCommands(ScenarioCommands& c, WindowCommandTarget& target) {
    WindowCommandTarget* s = &target;
    c["frame-stats"] = {"frame-stats N LABEL",
                        [](const ScenarioLine& l) -> std::optional<std::string> {
                            if (auto r = needWords(l, 2, 2)) return r;
                            if (!asInt(l.words[0]) || *asInt(l.words[0]) < 10) return "expects at least 10 frames";
                            return std::nullopt;
                        },
                        [s](ScenarioContext& ctx, const ScenarioLine& l) {
                            const int count = *asInt(l.words[0]);
                            ctx.frames(10); // settle: shaders, textures, first uploads
                            std::vector<double> ms, cpuMs;
                            long drawCalls = 0;
                            const auto start = std::chrono::steady_clock::now();
                            for (int i = 0; i < count; ++i) {
                                const auto before = std::chrono::steady_clock::now();
                                const double cpuBefore = processCpuSeconds();
                                ctx.frames(1);
                                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
                                cpuMs.push_back((processCpuSeconds() - cpuBefore) * 1000.0);
                                drawCalls += s->session->presenter().last().drawCalls();
                            }
                            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                            const auto& last = s->session->presenter().last();
                            std::printf("frames %s: %.1f fps, p50 %.2f ms, p99 %.2f ms, CPU p50 %.2f ms (least %.2f ms), %ld draw calls a frame "
                                        "(scene %d, widgets %d), %zu instances, %d culled, %.0f MB resident (peak %.0f MB)\n",
                                        l.words[1].c_str(), count / seconds, percentile(ms, 0.5), percentile(ms, 0.99),
                                        percentile(cpuMs, 0.5), percentile(cpuMs, 0.0),
                                        drawCalls / count, last.scene.drawCalls, last.widgetDrawCalls, last.scene.instances,
                                        last.scene.culled, residentMegabytes(), peakResidentMegabytes());
                            std::fflush(stdout);
                        }};
    c["stress-crowd"] = {"stress-crowd N",
                         [](const ScenarioLine& l) -> std::optional<std::string> {
                             if (auto r = needWords(l, 1, 1)) return r;
                             if (!asInt(l.words[0]) || *asInt(l.words[0]) < 1) return "expects a count";
                             return std::nullopt;
                         },
                         [](ScenarioContext& ctx, const ScenarioLine& l) { buildCrowd(ctx.engine, *asInt(l.words[0])); }};
}

} // namespace sr
