#include "scenes/boot_scene.h"

#include "platform/ads/ad_network.h"
#include "platform/core/engine.h"
#include "scenes/game_clips.h"
#include "services/ads_manager.h"
#include "services/audio_clips_source.h"
#include "state/do_not_destroy_on_load_per_name.h"
#include "state/game_manager.h"
#include "state/scene_loader.h"

namespace sr {

void buildBootScene(Scene& scene) {
    auto& engine = scene.engine();
    auto& manager = scene.create("GameManager").add<GameManager>();
    manager.GData = engine.asset<GameData>();
    manager.currentMode = 0;
    manager.SelectedLevel = 1;
    manager.SelectedWeapon = 0;

    scene.create("AdsManager").add<AdsManager>().useAccounts(engine.service<AdNetwork>().settings().accounts);

    // The clip table survives into every screen; the copy of a later visit removes itself.
    auto& clips = scene.create("AudioClipsSource");
    clips.add<DoNotDestroyOnLoad_perName>();
    useGameClips(clips.add<AudioClipsSource>());

    scene.create("SceneLoader").add<SceneLoader>();
}

} // namespace sr
