/*
 * Measures scenery in captured pictures of the scene without the overlay. One command compares a
 * frame that has the dressing with one that hides it, counting changed pixels only where the
 * model's pieces project. The other compares sky pixels with the clear sky the renderer's
 * environment gives for the same direction. Both ask for a capture, run one frame to fill it, and
 * then read the presenter's view to match pixels to places in the world.
 */
#include "frontend/window/window_scenery_commands.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/present/dressing.h"

namespace sr {

namespace {

constexpr float kChanged = 0.1f;     // a channel difference that shows
constexpr float kCloudLift = 0.08f;  // a cloud is this much brighter than the clear sky there
constexpr float kHighEnough = 0.15f; // clouds are looked for above this rise; lower they thin out
constexpr int kEvery = 2;            // pixels between the sky's samples

float brightness(glm::vec3 c) { return (c.r + c.g + c.b) / 3.0f; }

// The screen rectangles (min, max) of the shown pieces of a dressing model.
std::vector<std::pair<glm::ivec2, glm::ivec2>> placesOf(const Engine& engine, const std::string& model, const View& view,
                                                        glm::ivec2 size) {
    std::vector<std::pair<glm::ivec2, glm::ivec2>> places;
    for (const auto& object : engine.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        const auto* dressing = object->get<Dressing>();
        if (!dressing) continue;
        // Only the object's position and rotation enter here; a piece's own size comes from its
        // place matrix.
        const glm::mat4 owner = glm::translate(glm::mat4(1.0f), object->position()) * glm::mat4_cast(object->rotation());
        for (const auto& set : dressing->sets) {
            if (set.model != model) continue;
            for (const auto& piece : set.pieces) {
                glm::vec2 low{1e9f}, high{-1e9f};
                bool seen = true;
                for (int corner = 0; corner < 8 && seen; ++corner) {
                    // A piece is taken as a unit box standing on its base: x and z from -0.5 to
                    // 0.5, y from 0 to 1. Corner 6 is (-0.5, 1, 0.5).
                    const glm::vec3 unit{(corner & 1) - 0.5f, (corner >> 1) & 1, ((corner >> 2) & 1) - 0.5f};
                    glm::vec2 at;
                    // The loop ends at the first corner that cannot be projected, and the piece is
                    // then left out, since its bounds are incomplete.
                    seen = view.project(glm::vec3(owner * piece.place * glm::vec4(unit, 1.0f)), glm::vec2(size), at);
                    low = glm::min(low, at);
                    high = glm::max(high, at);
                }
                const glm::ivec2 from = glm::max(glm::ivec2(low), glm::ivec2(0));
                const glm::ivec2 to = glm::min(glm::ivec2(high), size - 1);
                // After clamping, a piece wholly off screen has its ends crossed: in a picture
                // 1280 wide, one starting at 1300 gets from 1300 and to 1279, and is dropped.
                if (seen && from.x <= to.x && from.y <= to.y) places.push_back({from, to});
            }
        }
    }
    return places;
}

void addDressingCheck(ScenarioCommands& c, WindowCommandTarget* s) {
    c["expect-dressing-drawn"] = {
        "expect-dressing-drawn MODEL PIXELS", [](const ScenarioLine& l) { return endsInNumber(l, 2, "a pixel count"); },
        [s](ScenarioContext& ctx, const ScenarioLine& l) {
            Presenter& presenter = s->session->presenter();
            Picture with, without;
            s->session->captureNextFrame(nullptr, &with);
            ctx.frames(1);
            // The view is copied because the next frame replaces the presenter's last one, while
            // the places must fit the first picture.
            const View view = presenter.last().view;
            presenter.dressingShown = false;
            s->session->captureNextFrame(nullptr, &without);
            ctx.frames(1);
            // The dressing is switched back on before the count, so a failed check does not leave
            // it hidden for later commands.
            presenter.dressingShown = true;
            const glm::ivec2 size{with.width, with.height};
            // Rectangles of neighbouring pieces can overlap; this marks pixels already counted so
            // that each adds one at most.
            std::vector<bool> counted(static_cast<std::size_t>(size.x * size.y));
            int changed = 0;
            for (const auto& [from, to] : placesOf(ctx.engine, l.words[0], view, size))
                for (int y = from.y; y <= to.y; ++y)
                    for (int x = from.x; x <= to.x; ++x) {
                        const auto at = static_cast<std::size_t>(y * size.x + x);
                        const glm::vec3 d = glm::abs(with.at(x, y) - without.at(x, y));
                        // The strongest channel decides, so a change in a single colour is enough.
                        if (counted[at] || std::max(d.x, std::max(d.y, d.z)) <= kChanged) continue;
                        counted[at] = true;
                        ++changed;
                    }
            if (changed < *asNumber(l.words[1]))
                throw ScenarioFailure{"the " + l.words[0] + " dressing changes " + std::to_string(changed) + " pixels"};
            reportMeasure(ctx, "The " + l.words[0] + " dressing changes " + std::to_string(changed) + " pixels");
        }};
}

void addCloudCheck(ScenarioCommands& c, WindowCommandTarget* s) {
    c["expect-clouds"] = {
        "expect-clouds SHARE", [](const ScenarioLine& l) { return endsInNumber(l, 1, "a share of the sky"); },
        [s](ScenarioContext& ctx, const ScenarioLine& l) {
            Picture scene;
            s->session->captureNextFrame(nullptr, &scene);
            ctx.frames(1);
            const auto& presenter = s->session->presenter();
            const View& view = presenter.last().view;
            // The inverse takes screen positions back into the world, which gives each sample its
            // direction.
            const glm::mat4 back = glm::inverse(view.viewProjection());
            int sky = 0, clouds = 0;
            for (int y = 0; y < scene.height; y += kEvery)
                for (int x = 0; x < scene.width; x += kEvery) {
                    // Samples are taken at pixel centres and y is flipped, as picture rows run
                    // downward. Pixel (0, 0) of 1280 by 720 becomes about (-0.9992, 0.9986).
                    const glm::vec2 ndc{2.0f * (x + 0.5f) / scene.width - 1.0f, 1.0f - 2.0f * (y + 0.5f) / scene.height};
                    const glm::vec4 far = back * glm::vec4(ndc, 1.0f, 1.0f);
                    // Dividing by w gives the world point at depth 1, and taking the eye away
                    // leaves the direction.
                    const glm::vec3 direction = glm::normalize(glm::vec3(far) / far.w - view.position);
                    // The direction has unit length, so 0.15 is about 8.6 degrees above the
                    // horizon. Samples count as sky by direction alone, whatever is drawn there.
                    if (direction.y < kHighEnough) continue;
                    ++sky;
                    const glm::vec3 clear = presenter.renderer().environment().skyColour(direction);
                    // Where the clear sky would have brightness 0.50, a pixel must be above 0.58
                    // to count as cloud.
                    if (brightness(scene.at(x, y)) > brightness(clear) + kCloudLift) ++clouds;
                }
            // With no sample high enough, as when looking down, the share is 0 and a check for
            // more than that fails.
            const double share = sky ? static_cast<double>(clouds) / sky : 0.0;
            if (share < *asNumber(l.words[0]))
                throw ScenarioFailure{"clouds cover " + formatNumber(share) + " of the sky in view (" + std::to_string(sky) +
                                      " samples)"};
            // Rounding to three decimals is for the report only, 0.23456 becoming 0.235; the check
            // above used the full value.
            reportMeasure(ctx, "Clouds cover " + formatNumber(std::round(share * 1000.0) / 1000.0) + " of the sky in view");
        }};
}

} // namespace

// Both commands hold the target's address and read its session when run, so the target must stay
// in place as long as they do.
void addWindowSceneryCommands(ScenarioCommands& c, WindowCommandTarget& target) {
    addDressingCheck(c, &target);
    addCloudCheck(c, &target);
}

} // namespace sr
