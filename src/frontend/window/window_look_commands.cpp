/*
 * Registers scenario commands that measure how figures appear, from silhouettes of single objects,
 * the presenter's last frame and captured pictures. Each entry holds a usage line, a check of the
 * words and the action itself; the action dereferences asNumber without a test, so it relies on
 * the check having accepted the line. A measure under the asked value throws ScenarioFailure,
 * which carries what was found, and several commands report the measure when they pass. The
 * actions reach the window through the shared target, whose session must be set before one runs.
 */
#include "frontend/window/window_look_commands.h"

#include <algorithm>
#include <cmath>

#include "frontend/autoplay/marksman.h"
#include "frontend/window/window_overlay.h"
#include "frontend/window/silhouette.h"
#include "frontend/window/window_strike_commands.h"
#include "platform/physics/collider.h"

namespace sr {

namespace {

constexpr float kInked = 0.3f; // a channel's change where text is drawn
// Fewer changed pixels than this count as no label: 19 fail, 20 pass.
constexpr int kLeastInk = 20;

// Checks of a figure's shape: limbs that move, a body that lies, the clip it plays.
void addShapeChecks(ScenarioCommands& c, WindowCommandTarget* s) {
    // The figure's own movement, not its walk across the screen: the second
    // silhouette is shifted back by how far the object's origin moved.
    c["expect-limbs-move"] = {
        "expect-limbs-move OBJECT FRAMES SHARE", [](const ScenarioLine& l) { return objectAndNumbers(l, 2); },
        [s](ScenarioContext& ctx, const ScenarioLine& l) {
            SceneObject& object = objectNamed(ctx, l.words[0]);
            // Both silhouette calls are given this same list; the shift below reads entry 0 as the
            // first origin and entry 1 as the second.
            std::vector<glm::vec2> origins;
            const Silhouette before = std::move(silhouettes(ctx, *s->session, {&object}, &origins)[0]);
            ctx.frames(static_cast<long>(*asNumber(l.words[1])) - 1);
            const Silhouette after = std::move(silhouettes(ctx, *s->session, {&object}, &origins)[0]);
            // Pixels are compared one to one, so the move is rounded to whole pixels. An origin
            // going from x 100.2 to 107.9 gives a shift of 8, and the old pixel at x 50 is
            // compared with the new one at x 58.
            const glm::ivec2 shift = glm::ivec2(glm::round(origins[1] - origins[0]));
            int differ = 0;
            for (int y = 0; y < before.height; ++y)
                for (int x = 0; x < before.width; ++x)
                    if (before.at(x, y) != after.at(x + shift.x, y + shift.y)) ++differ;
            // Pixels gained and pixels lost both count, against the larger silhouette: 300
            // differing between figures of 1000 and 1200 pixels give 0.25. Two figures that do not
            // overlap at all can therefore score above 1.
            const double share = static_cast<double>(differ) / std::max(before.count, after.count);
            if (share < *asNumber(l.words[2]))
                throw ScenarioFailure{"\"" + l.words[0] + "\" changed " + percent(share) + " of its silhouette (" +
                                      std::to_string(differ) + " pixels)"};
            reportMeasure(ctx, "Silhouette of " + l.words[0] + " changed " + percent(share));
        }};
    c["expect-lying"] = {"expect-lying OBJECT", [](const ScenarioLine& l) { return objectAndNumbers(l, 0); },
                         [s](ScenarioContext& ctx, const ScenarioLine& l) {
                             const Silhouette seen = std::move(silhouettes(ctx, *s->session, {&objectNamed(ctx, l.words[0])})[0]);
                             const glm::ivec2 size = seen.size();
                             // Lying means strictly wider than tall on screen, so equal sides fail
                             // as well.
                             if (size.x <= size.y)
                                 throw ScenarioFailure{"\"" + l.words[0] + "\" stands " + std::to_string(size.x) + " wide and " +
                                                       std::to_string(size.y) + " tall"};
                         }};
    c["expect-figure-clip"] = {"expect-figure-clip OBJECT CLIP", [](const ScenarioLine& l) { return needWords(l, 2, 2); },
                               [s](ScenarioContext& ctx, const ScenarioLine& l) {
                                   // A frame is run before the presenter is asked, so the answer
                                   // belongs to the game's state after that frame. The clip's name
                                   // must match exactly.
                                   ctx.frames(1);
                                   const std::string playing = s->session->presenter().figures().clipOf(objectNamed(ctx, l.words[0]));
                                   if (playing != l.words[1])
                                       throw ScenarioFailure{"\"" + l.words[0] + "\" plays " +
                                                             (playing.empty() ? std::string("no clip") : "\"" + playing + "\"")};
                               }};
}

// Where the aim surely strikes a collider, on screen: the square inscribed in
// the largest ball about its middle that fits inside it, seen from the eye.
ScreenRect sureAim(const View& view, const Collider& collider, glm::vec2 pictureSize) {
    const WorldShape shape = collider.worldShape();
    // The factor is one over the square root of two: a square with this half side has its corners
    // on the circle of the inner radius. A radius of 0.1 gives 0.0707.
    const float half = shape.innerRadius() * 0.70710678f;
    // The bounds start inside out, so the first projected corner sets both of them.
    ScreenRect rect{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of corner pick the sign on x, y and z; corner 5 is plus x, minus y,
        // plus z.
        const glm::vec3 p = shape.middle() + glm::vec3(corner & 1 ? half : -half, corner & 2 ? half : -half,
                                                       corner & 4 ? half : -half);
        glm::vec2 at;
        // One corner that cannot be projected fails the whole check, since the rectangle of the
        // remaining corners would be wrong.
        if (!view.project(p, pictureSize, at)) throw ScenarioFailure{"\"" + collider.object().name() + "\" is behind the eye"};
        rect.min = glm::min(rect.min, at);
        rect.max = glm::max(rect.max, at);
    }
    return rect;
}

// Checks of what a figure's pixels show: colour, a share of the scope, its head.
void addPixelChecks(ScenarioCommands& c, WindowCommandTarget* s) {
    c["expect-colours-apart"] = {
        "expect-colours-apart OBJECT OBJECT DISTANCE",
        [](const ScenarioLine& l) { return endsInNumber(l, 3, "a colour distance"); },
        [s](ScenarioContext& ctx, const ScenarioLine& l) {
            // each seen from the player's eye with the view turned on it
            const auto seen =
                silhouettes(ctx, *s->session, {&objectNamed(ctx, l.words[0]), &objectNamed(ctx, l.words[1])}, nullptr, true);
            const float apart = colourDistance(seen[0].meanColour, seen[1].meanColour);
            if (apart < *asNumber(l.words[2]))
                throw ScenarioFailure{"\"" + l.words[0] + "\" and \"" + l.words[1] + "\" are " + formatNumber(apart) +
                                      " apart in colour"};
        }};
    c["expect-scope-cover"] = {
        "expect-scope-cover OBJECT SHARE", [](const ScenarioLine& l) { return objectAndNumbers(l, 1); },
        [s](ScenarioContext& ctx, const ScenarioLine& l) {
            const Silhouette seen = std::move(silhouettes(ctx, *s->session, {&objectNamed(ctx, l.words[0])})[0]);
            const auto& frame = s->session->presenter().last();
            if (!frame.scoped) throw ScenarioFailure{"the scope is not up"};
            // The ring is taken as a circle whose diameter is the scope rectangle's width. From x
            // 400 to 1000 the radius is 300.
            const glm::vec2 centre = (frame.scope.min + frame.scope.max) * 0.5f;
            const float radius = (frame.scope.max.x - frame.scope.min.x) * 0.5f;
            int inside = 0;
            for (int y = 0; y < seen.height; ++y)
                for (int x = 0; x < seen.width; ++x)
                    if (seen.at(x, y) && glm::distance(glm::vec2(x, y), centre) < radius) ++inside;
            // The share is of the circle's computed area, not of a pixel count: at radius 300 that
            // is about 282743, so 28274 pixels of the figure inside make 0.1.
            const double share = inside / (3.14159265 * radius * radius);
            if (share < *asNumber(l.words[1]))
                throw ScenarioFailure{"\"" + l.words[0] + "\" covers " + percent(share) + " of the scope"};
            reportMeasure(ctx, l.words[0] + " covers " + percent(share) + " of the scope");
        }};
    c["expect-zoom-label"] = {
        "expect-zoom-label TEXT", [](const ScenarioLine& l) { return needWords(l, 1, 1); },
        [s](ScenarioContext& ctx, const ScenarioLine& l) {
            Picture all, scene;
            // The pictures are asked for before the frame runs, and both come from that one frame:
            // all with the overlay, scene without it. What differs between them is what the
            // overlay drew.
            s->session->captureNextFrame(&all, &scene);
            ctx.frames(1);
            const auto& frame = s->session->presenter().last();
            if (!frame.scoped) throw ScenarioFailure{"the scope is not up"};
            // This compares the text the label should carry; the pixels counted below show that
            // something was really drawn at its place.
            if (scopeZoomLabel(frame) != l.words[0]) throw ScenarioFailure{"the scope reads " + scopeZoomLabel(frame)};
            const ScreenRect place = scopeZoomLabelPlace(frame);
            int inked = 0;
            for (int y = static_cast<int>(place.min.y); y < static_cast<int>(place.max.y); ++y)
                for (int x = static_cast<int>(place.min.x); x < static_cast<int>(place.max.x); ++x)
                    inked += channelDifference(all.at(x, y), scene.at(x, y)) > kInked;
            if (inked < kLeastInk) throw ScenarioFailure{"the zoom label is not drawn (" + std::to_string(inked) + " pixels)"};
        }};
    // The head a head shot aims at is where the figure's head is drawn: where
    // the aim surely strikes the head collider is mostly the figure's pixels.
    c["expect-head-drawn"] = {
        "expect-head-drawn OBJECT SHARE", [](const ScenarioLine& l) { return objectAndNumbers(l, 1); },
        [s](ScenarioContext& ctx, const ScenarioLine& l) {
            SceneObject& figure = objectNamed(ctx, l.words[0]);
            const Collider* head = hitCollider(figure, HitZone::Head);
            // Without a head collider there is nothing to measure against, so this is a failure of
            // its own and not a share of zero.
            if (!head) throw ScenarioFailure{"\"" + l.words[0] + "\" has no head collider"};
            const Silhouette seen = std::move(silhouettes(ctx, *s->session, {&figure})[0]);
            // Projecting with the silhouette's own width and height puts the rectangle in that
            // picture's pixel coordinates.
            const ScreenRect rect = sureAim(s->session->presenter().last().view, *head, {seen.width, seen.height});
            int inside = 0, covered = 0;
            // Rounding the low edge up and the high edge down keeps to pixels within the
            // rectangle: 10.3 to 14.8 gives 11 to 14, four pixels. The inner loop's step counts
            // each of them in inside, covered or not.
            for (int y = static_cast<int>(std::ceil(rect.min.y)); y <= static_cast<int>(rect.max.y); ++y)
                for (int x = static_cast<int>(std::ceil(rect.min.x)); x <= static_cast<int>(rect.max.x); ++x, ++inside)
                    covered += seen.at(x, y);
            // A head so small on screen that no whole pixel falls in the rectangle gives 0 instead
            // of a division by zero, and so fails for a share above 0.
            const double share = inside ? static_cast<double>(covered) / inside : 0.0;
            if (share < *asNumber(l.words[1]))
                throw ScenarioFailure{"the head of \"" + l.words[0] + "\" fills " + percent(share) + " of its " +
                                      std::to_string(inside) + " pixels"};
            reportMeasure(ctx, "The head of " + l.words[0] + " fills " + percent(share) + " of " +
                                   std::to_string(inside) + " pixels");
        }};
}

} // namespace

// The commands keep the target's address, so the target must outlive them. Its session is read
// only when a command runs, which lets this be called before the window is open.
void addWindowLookCommands(ScenarioCommands& c, WindowCommandTarget& target) {
    addShapeChecks(c, &target);
    addPixelChecks(c, &target);
    addWindowStrikeCommands(c, target);
}

} // namespace sr
