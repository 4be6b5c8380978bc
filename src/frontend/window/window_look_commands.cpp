#include "frontend/window/window_look_commands.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

constexpr float kCovered = 0.02f;  // a channel above this on black is the object
constexpr int kSmallestSilhouette = 12; // pixels; fewer cannot be judged

struct Silhouette {
    Picture picture;
    std::vector<bool> covered;
    int width = 0, height = 0, count = 0;
    glm::ivec2 min{1 << 30}, max{-1};
    glm::vec3 meanColour{0.0f};

    explicit Silhouette(const Picture& p) : picture(p), covered(static_cast<std::size_t>(p.width * p.height)), width(p.width), height(p.height) {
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
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && covered[static_cast<std::size_t>(y * width + x)]; }
    glm::ivec2 size() const { return max - min + glm::ivec2(1); }
    glm::vec3 colourAt(int x, int y) const { return picture.at(x, y); }
};

SceneObject& named(ScenarioContext& ctx, const std::string& path) {
    if (auto* object = findObjectAt(ctx.engine, path)) return *object;
    throw ScenarioFailure{"no object at \"" + path + "\""};
}

// The objects drawn alone in the next frame, and where each stands on screen.
std::vector<Silhouette> silhouettes(ScenarioContext& ctx, WindowSession& session, const std::vector<SceneObject*>& objects,
                                    std::vector<glm::vec2>* origins = nullptr, bool centred = false) {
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

// The rules' blood: deep red, as lit by day.
bool bloodRed(glm::vec3 c) { return c.r >= 0.3f && c.g <= 0.12f && c.b <= 0.12f; }

std::string percent(double share) { return formatNumber(std::round(share * 1000.0) / 10.0) + "%"; }

} // namespace

namespace {

// Checks of a figure's shape: limbs that move, a body that lies.
void addShapeChecks(ScenarioCommands& c, WindowCommandTarget* s) {
    // The figure's own movement, not its walk across the screen: the second
    // silhouette is shifted back by how far the object's origin moved.
    c["expect-limbs-move"] = {
        "expect-limbs-move OBJECT FRAMES SHARE", [](const ScenarioLine& l) { return objectAndNumbers(l, 2); },
        [s](ScenarioContext& ctx, const ScenarioLine& l) {
            SceneObject& object = named(ctx, l.words[0]);
            std::vector<glm::vec2> origins;
            const Silhouette before = std::move(silhouettes(ctx, *s->session, {&object}, &origins)[0]);
            ctx.frames(static_cast<long>(*asNumber(l.words[1])) - 1);
            const Silhouette after = std::move(silhouettes(ctx, *s->session, {&object}, &origins)[0]);
            const glm::ivec2 shift = glm::ivec2(glm::round(origins[1] - origins[0]));
            int differ = 0;
            for (int y = 0; y < before.height; ++y)
                for (int x = 0; x < before.width; ++x)
                    if (before.at(x, y) != after.at(x + shift.x, y + shift.y)) ++differ;
            const double share = static_cast<double>(differ) / std::max(before.count, after.count);
            if (share < *asNumber(l.words[2]))
                throw ScenarioFailure{"\"" + l.words[0] + "\" changed " + percent(share) + " of its silhouette (" +
                                      std::to_string(differ) + " pixels)"};
            reportMeasure(ctx, "Silhouette of " + l.words[0] + " changed " + percent(share));
        }};
    c["expect-lying"] = {"expect-lying OBJECT", [](const ScenarioLine& l) { return objectAndNumbers(l, 0); },
                         [s](ScenarioContext& ctx, const ScenarioLine& l) {
                             const Silhouette seen = std::move(silhouettes(ctx, *s->session, {&named(ctx, l.words[0])})[0]);
                             const glm::ivec2 size = seen.size();
                             if (size.x <= size.y)
                                 throw ScenarioFailure{"\"" + l.words[0] + "\" stands " + std::to_string(size.x) + " wide and " +
                                                       std::to_string(size.y) + " tall"};
                         }};
}

// Checks of what a figure's pixels show: blood, colour, a share of the scope.
void addPixelChecks(ScenarioCommands& c, WindowCommandTarget* s) {
    // Blood the hit put there: red pixels of the frame about the object
    // that the object drawn alone does not have (its own stains).
    c["expect-blood-at"] = {
        "expect-blood-at OBJECT PIXELS", [](const ScenarioLine& l) { return objectAndNumbers(l, 1); },
        [s](ScenarioContext& ctx, const ScenarioLine& l) {
            Picture frame;
            s->session->captureNextFrame(&frame, nullptr);
            const Silhouette alone = std::move(silhouettes(ctx, *s->session, {&named(ctx, l.words[0])})[0]);
            const glm::ivec2 margin = alone.size() / 2;
            const glm::ivec2 from = glm::max(alone.min - margin, glm::ivec2(0));
            const glm::ivec2 to = glm::min(alone.max + margin, glm::ivec2(frame.width - 1, frame.height - 1));
            int blood = 0;
            for (int y = from.y; y <= to.y; ++y)
                for (int x = from.x; x <= to.x; ++x)
                    if (bloodRed(frame.at(x, y)) && !(alone.at(x, y) && bloodRed(alone.colourAt(x, y)))) ++blood;
            if (blood < *asNumber(l.words[1]))
                throw ScenarioFailure{"blood at \"" + l.words[0] + "\": " + std::to_string(blood) + " pixels"};
        }};
    c["expect-colours-apart"] = {
        "expect-colours-apart OBJECT OBJECT DISTANCE",
        [](const ScenarioLine& l) { return endsInNumber(l, 3, "a colour distance"); },
        [s](ScenarioContext& ctx, const ScenarioLine& l) {
            // each seen from the player's eye with the view turned on it
            const auto seen = silhouettes(ctx, *s->session, {&named(ctx, l.words[0]), &named(ctx, l.words[1])}, nullptr, true);
            const float apart = colourDistance(seen[0].meanColour, seen[1].meanColour);
            if (apart < *asNumber(l.words[2]))
                throw ScenarioFailure{"\"" + l.words[0] + "\" and \"" + l.words[1] + "\" are " + formatNumber(apart) +
                                      " apart in colour"};
        }};
    c["expect-scope-cover"] = {
        "expect-scope-cover OBJECT SHARE", [](const ScenarioLine& l) { return objectAndNumbers(l, 1); },
        [s](ScenarioContext& ctx, const ScenarioLine& l) {
            const Silhouette seen = std::move(silhouettes(ctx, *s->session, {&named(ctx, l.words[0])})[0]);
            const auto& frame = s->session->presenter().last();
            if (!frame.scoped) throw ScenarioFailure{"the scope is not up"};
            const glm::vec2 centre = (frame.scope.min + frame.scope.max) * 0.5f;
            const float radius = (frame.scope.max.x - frame.scope.min.x) * 0.5f;
            int inside = 0;
            for (int y = 0; y < seen.height; ++y)
                for (int x = 0; x < seen.width; ++x)
                    if (seen.at(x, y) && glm::distance(glm::vec2(x, y), centre) < radius) ++inside;
            const double share = inside / (3.14159265 * radius * radius);
            if (share < *asNumber(l.words[1]))
                throw ScenarioFailure{"\"" + l.words[0] + "\" covers " + percent(share) + " of the scope"};
            reportMeasure(ctx, l.words[0] + " covers " + percent(share) + " of the scope");
        }};
}

} // namespace

void addWindowLookCommands(ScenarioCommands& c, WindowCommandTarget& target) {
    addShapeChecks(c, &target);
    addPixelChecks(c, &target);
}

} // namespace sr
