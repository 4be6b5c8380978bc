#pragma once
// The kill-cam clip: a replay's last kill filmed off screen at 640x360, 20
// pictures a second, under 5 s and 2 MB (platform/clip). A kill the game
// filmed itself (the last head shot's slow-motion bullet) is kept as the
// player saw it, from a second before the shot to the strike held, sped up
// when that runs long; any other as the viewer shows it with "Bullet camera
// on kills": up to 3 s before it, the camera's flight from the rifle to the
// head, then half a second on.
#include <optional>
#include <string>

#include "frontend/window/replay_viewer.h"

namespace sr {

// The viewer's settings for filming: an off-screen window of the clip's size, silent.
WindowRunSettings filmingSettings(const WindowRunSettings& from);

// The clip's bytes (animated WebP); empty, with the reason, when the replay
// has no kill or the clip cannot be made.
std::string filmLastKill(ReplayViewer& viewer, std::string& error);

} // namespace sr
