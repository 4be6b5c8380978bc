/*
 * Two scenario checks that judge a shot by the pixels of a drawn frame. Each arms a capture first,
 * lets a frame run to fill it, then samples the picture around a point worked out from that
 * frame's view or scope, and throws ScenarioFailure when the pixels disagree with the script. The
 * blood check subtracts what the struck object shows when drawn alone; the marker check compares
 * the frame with and without its widgets.
 */
#include "frontend/window/window_strike_commands.h"

#include <algorithm>

#include "frontend/window/hit_marker.h"
#include "frontend/window/silhouette.h"

namespace sr {

namespace {

// Limits the strike check alone; a stain may be looked for at any later time.
constexpr long kBloodWithinFrames = 2;
constexpr int kLeastReach = 12; // pixels about the strike that are searched, at the least
constexpr float kChanged = 0.1f;

// The rules' blood: deep red, as lit by day.
bool bloodRed(glm::vec3 c) { return c.r >= 0.3f && c.g <= 0.12f && c.b <= 0.12f; }

// Compares only the last strike of each StrikeMarks, which relies on strikes being appended in
// frame order. On equal frames the first one found stays.
const Strike& newestStrike(ScenarioContext& ctx) {
    const Strike* newest = nullptr;
    for (const auto* marks : ctx.engine.findBehaviours<StrikeMarks>())
        if (!marks->strikes().empty() && (!newest || marks->strikes().back().frame > newest->frame))
            newest = &marks->strikes().back();
    if (!newest) throw ScenarioFailure{"no shot has struck"};
    return *newest;
}

std::optional<std::string> bloodArguments(const ScenarioLine& l) {
    if (auto r = endsInNumber(l, 3, "a number of pixels")) return r;
    if (l.words[1] != "strike" && l.words[1] != "stain") return "expects strike or stain, got \"" + l.words[1] + "\"";
    return std::nullopt;
}

// Red pixels about the newest strike's point (strike) or the ground under it
// (stain) that the struck object drawn alone does not have (its own stains).
void expectBlood(ScenarioContext& ctx, WindowSession& session, const ScenarioLine& l) {
    Picture frame;
    session.captureNextFrame(&frame, nullptr);
    // Nothing else here steps the engine, so the capture armed above relies on silhouettes running
    // a frame; arming it afterwards would leave the picture empty.
    const Silhouette alone = std::move(silhouettes(ctx, session, {&objectNamed(ctx, l.words[0])})[0]);
    const Strike& strike = newestStrike(ctx);
    const bool atStrike = l.words[1] == "strike";
    // Counted after those frames have run: a strike on frame 100 still passes at 102 and fails at
    // 103.
    const long since = ctx.engine.clock().frameCount() - strike.frame;
    if (atStrike && since > kBloodWithinFrames)
        throw ScenarioFailure{"the last strike was " + std::to_string(since) + " frames ago"};
    const glm::vec3 point = atStrike ? strike.point : glm::vec3(strike.point.x, strike.groundHeight, strike.point.z);
    glm::vec2 at;
    if (!session.presenter().last().view.project(point, {frame.width, frame.height}, at))
        throw ScenarioFailure{"the strike is behind the eye"};
    // A quarter of the silhouette's height, so the search scales with how large the object
    // appears: 200 pixels give 50, while 40 would give 10 and are raised to 12.
    const int reach = std::max(kLeastReach, alone.size().y / 4);
    // Clipped to the picture. A point well outside it leaves from beyond to, so the loops count
    // nothing: at x 700 in a 640-wide frame with reach 12, from is 688 and to is 639.
    const glm::ivec2 from = glm::max(glm::ivec2(at) - reach, glm::ivec2(0));
    const glm::ivec2 to = glm::min(glm::ivec2(at) + reach, glm::ivec2(frame.width - 1, frame.height - 1));
    int blood = 0;
    for (int y = from.y; y <= to.y; ++y)
        for (int x = from.x; x <= to.x; ++x)
            if (bloodRed(frame.at(x, y)) && !(alone.at(x, y) && bloodRed(alone.colourAt(x, y)))) ++blood;
    if (blood < *asNumber(l.words[2]))
        throw ScenarioFailure{"blood at the " + l.words[1] + " on \"" + l.words[0] + "\": " + std::to_string(blood) +
                              " pixels"};
}

std::optional<std::string> markArgument(const ScenarioLine& l) {
    if (auto r = needWords(l, 1, 1)) return r;
    if (l.words[0] != "body" && l.words[0] != "head" && l.words[0] != "none")
        return "expects body, head or none, got \"" + l.words[0] + "\"";
    return std::nullopt;
}

// The marker is told by where its strokes reach on the diagonals, which
// neither reticle nor crosshair cross: a body mark's stop short of a head mark's.
void expectHitMarker(ScenarioContext& ctx, WindowSession& session, const ScenarioLine& l) {
    Picture all, scene;
    session.captureNextFrame(&all, &scene);
    ctx.frames(1);
    const PresentedFrame& frame = session.presenter().last();
    // Counts the diagonals, out of four, on which the widgets changed the pixel at this radius.
    // The factor is one over the square root of two, making radius the true distance from the
    // centre: 20 pixels move about 14 along each axis.
    const auto strokesAt = [&](float radius) {
        int drawn = 0;
        for (const glm::vec2 d : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
            const glm::ivec2 p = glm::ivec2(glm::round(frame.scope.centre() + d * 0.70710678f * radius));
            drawn += channelDifference(all.at(p.x, p.y), scene.at(p.x, p.y)) > kChanged;
        }
        return drawn;
    };
    const glm::vec2 body = hitMarkerReach(frame, Strike::Mark::Body), head = hitMarkerReach(frame, Strike::Mark::Head);
    // One probe falls midway along the body mark's reach, the other between the two marks' outer
    // ends. With reaches of 6 to 12 and 6 to 20 they sit at 9 and 16. All four strokes must show,
    // so a partial mark does not count.
    const bool bodyReach = strokesAt((body.x + body.y) * 0.5f) == 4, headReach = strokesAt((body.y + head.y) * 0.5f) == 4;
    // Head is asked first because a head mark can cover the inner probe too.
    const std::string seen = headReach ? "head" : bodyReach ? "body" : "none";
    if (seen != l.words[0]) {
        std::string error;
        writePng("failed-hit-marker.png", all, error);
        throw ScenarioFailure{"the hit marker shows " + seen + " (the frame kept as failed-hit-marker.png)"};
    }
}

} // namespace

void addWindowStrikeCommands(ScenarioCommands& c, WindowCommandTarget& target) {
    // The handlers keep the target and read its session when a command runs, so commands can be
    // registered before the window opens. The target must outlive them.
    WindowCommandTarget* s = &target;
    c["expect-blood-at"] = {"expect-blood-at OBJECT strike|stain PIXELS", bloodArguments,
                            [s](ScenarioContext& ctx, const ScenarioLine& l) { expectBlood(ctx, *s->session, l); }};
    c["expect-hit-marker"] = {"expect-hit-marker body|head|none", markArgument,
                              [s](ScenarioContext& ctx, const ScenarioLine& l) { expectHitMarker(ctx, *s->session, l); }};
}

} // namespace sr
