#include "frontend/window/kill_cam_film.h"

#include <algorithm>

#include "platform/clip/clip.h"
#include "platform/render/view.h"

namespace sr {

namespace {
constexpr long kTurnsPerPicture = 3; // at least, of the viewer's 60 a second
constexpr long kLeadFrames = 180;    // the 3 s before a kill the viewer's camera flies to
constexpr int kAfterFlight = 30;     // turns once that camera has flown
constexpr long kKillCamLead = 60;    // the second before a shot the game's own camera follows
constexpr long kKillCamWithin = 60;  // frames after the kill in which that camera takes over
constexpr long kAfterKillCam = 45;   // frames of the strike held once it ends
constexpr int kFrameMilliseconds = 1000 * kTurnsPerPicture / 60;
const ClipRules kRules;
// Enough for the lead, the flight and after it; also the end should the camera never fly.
const long kMostPictures = kRules.maxMilliseconds / kFrameMilliseconds;

struct LastKill {
    long frame = 0;
    std::optional<long> killCamEnd; // the game's own bullet camera followed it, to this frame
};

bool cutAway(Engine& engine) {
    const Camera* shown = shownCamera(engine);
    return shown && shown->cutAway;
}

// The whole replay unseen: its last kill, and whether the game filmed it itself.
std::optional<LastKill> findLastKill(ReplayViewer& viewer) {
    std::optional<LastKill> last;
    for (long before = -1; viewer.frame() != before;) {
        before = viewer.frame();
        viewer.turn(false);
        const long now = viewer.frame();
        if (const auto kill = viewer.lastKillFrame(); kill && (!last || last->frame != *kill)) last = LastKill{*kill, {}};
        if (!last || !cutAway(viewer.engine())) continue;
        if (last->killCamEnd ? *last->killCamEnd == now - 1 : now - last->frame <= kKillCamWithin) last->killCamEnd = now;
    }
    return last;
}
} // namespace

WindowRunSettings filmingSettings(const WindowRunSettings& from) {
    WindowRunSettings settings = from;
    settings.window = {kRules.width, kRules.height, false, false, true, "Sniper Rescue kill cam"};
    settings.lowPower = false;
    settings.alternateLooks = false;
    settings.silent = true;
    return settings;
}

// The game's own kill cam is filmed whole, sped up to fit when it is long;
// any other kill as the viewer's bullet camera flies to it.
std::string filmLastKill(ReplayViewer& viewer, std::string& error) {
    viewer.controlsShown = false;
    viewer.setSpeed(1);
    viewer.setBulletCamera(false);
    const auto kill = findLastKill(viewer);
    if (!kill) {
        error = "the replay has no kill to film";
        return {};
    }
    const bool killCam = kill->killCamEnd.has_value();
    const long from = std::max(viewer.replay().header.startFrame, kill->frame - (killCam ? kKillCamLead : kLeadFrames));
    viewer.seek(from); // a seek back: the replay again, on a fresh engine
    viewer.setBulletCamera(!killCam);
    const long until = killCam ? *kill->killCamEnd + kAfterKillCam : 0;
    const long stride = killCam ? std::max(kTurnsPerPicture, (until - from) / kMostPictures + 1) : kTurnsPerPicture;
    ClipFrames clip{kRules.width, kRules.height, kFrameMilliseconds, {}};
    bool flown = false;
    for (long turn = 0, after = 0; static_cast<long>(clip.rgb.size()) < kMostPictures; ++turn) {
        if (killCam ? viewer.frame() >= until : after >= kAfterFlight) break;
        const bool shown = turn % stride == 0;
        Picture picture;
        if (shown) viewer.session().captureNextFrame(&picture, nullptr);
        if (!viewer.turn(shown)) break;
        if (shown) clip.rgb.push_back(std::move(picture.rgb));
        flown = flown || viewer.flying();
        if (flown && !viewer.flying()) ++after;
    }
    return encodeClip(clip, kRules.maxBytes, error);
}

} // namespace sr
