#pragma once
// What the play scene asks of the sound manager and the ads manager. Each call
// skips quietly when the service or clip table is not there (a scene started
// on its own in a test, or the program ending).
#include "services/sound_calls.h"

namespace sr {

class Engine;

void playLevelMusic();
// A result or pause panel came up: banner plus a full-screen advert.
void showPanelAds();
void destroyBanner();
// Every way out of the play scene: the world runs again and the banner goes.
void leavePlayScene(Engine& engine);

} // namespace sr
