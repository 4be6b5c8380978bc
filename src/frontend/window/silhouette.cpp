/*
 * Has the presenter draw chosen objects alone on black, then measures what each one covers.
 * Requests are queued on the session's presenter, one frame fills their pictures, and each picture
 * becomes a mask with a pixel count, bounds and mean colour. Failures are thrown as
 * ScenarioFailure, while the line check returns its complaint as text.
 */
#include "frontend/window/silhouette.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {
constexpr float kCovered = 0.02f;        // a channel above this on black is the object
constexpr int kSmallestSilhouette = 12; // pixels; fewer cannot be judged
} // namespace

// The mask is row by row, index y * width + x. With no covered pixel the bounds stay inverted and
// the mean stays black, so look at count before size().
Silhouette::Silhouette(const Picture& p)
    : picture(p), covered(static_cast<std::size_t>(p.width * p.height)), width(p.width), height(p.height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const glm::vec3 c = p.at(x, y);
            if (std::max(c.r, std::max(c.g, c.b)) <= kCovered) continue;
            covered[static_cast<std::size_t>(y * width + x)] = true;
            ++count;
            meanColour += c;
            min = glm::min(min, glm::ivec2(x, y));
            max = glm::max(max, glm::ivec2(x, y));
        }
    if (count) meanColour /= static_cast<float>(count);
}

SceneObject& objectNamed(ScenarioContext& ctx, const std::string& path) {
    if (auto* object = findObjectAt(ctx.engine, path)) return *object;
    throw ScenarioFailure{"no object at \"" + path + "\""};
}

std::vector<Silhouette> silhouettes(ScenarioContext& ctx, WindowSession& session, const std::vector<SceneObject*>& objects,
                                    std::vector<glm::vec2>* origins, bool centred) {
    // Sized in full first: the presenter is handed pointers to these elements, and growing the
    // vector would move them.
    std::vector<Picture> pictures(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        session.presenter().silhouettes.push_back({objects[i], &pictures[i], centred});
    ctx.frames(1);
    std::vector<Silhouette> out;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        out.emplace_back(pictures[i]);
        if (out.back().count < kSmallestSilhouette)
            throw ScenarioFailure{"\"" + objects[i]->name() + "\" covers " + std::to_string(out.back().count) +
                                  " pixels, too few to judge"};
        if (origins) {
            glm::vec2 at{0.0f};
            session.presenter().last().view.project(objects[i]->position(), {pictures[i].width, pictures[i].height}, at);
            origins->push_back(at);
        }
    }
    return out;
}

std::optional<std::string> objectAndNumbers(const ScenarioLine& l, std::size_t numbers) {
    if (auto r = needWords(l, 1 + numbers, 1 + numbers)) return r;
    for (std::size_t i = 1; i <= numbers; ++i)
        if (!asNumber(l.words[i])) return "expects a number, got \"" + l.words[i] + "\"";
    return std::nullopt;
}

// Rounds to a tenth of a percent: 0.1234 becomes 123 tenths, so 12.3%.
std::string percent(double share) { return formatNumber(std::round(share * 1000.0) / 10.0) + "%"; }

} // namespace sr
