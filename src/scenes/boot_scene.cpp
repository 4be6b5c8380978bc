#include "scenes/boot_scene.h"

#include "platform/ads/ad_network.h"
#include "platform/backend/backend_service.h"
#include "platform/core/engine.h"
#include "scenes/game_clips.h"
#include "services/ads_manager.h"
#include "services/audio_clips_source.h"
#include "services/backend/backend_manager.h"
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

    // The backend client lives for the whole run; the boot scene is never entered again.
    auto& backendObject = scene.create("BackendManager");
    backendObject.add<DoNotDestroyOnLoad_perName>();
    auto& backend = backendObject.add<BackendManager>();
    backend.TitleID = engine.service<BackendService>().settings().titleId;
    backend.PC = true;
    backend.Gdata = engine.asset<GameData>();
    backend.IAPData = engine.asset<IAPData>();

    scene.create("SceneLoader").add<SceneLoader>();
}

} // namespace sr
