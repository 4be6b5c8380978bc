/*
 * Builds the level selection, loading and shop screens. Each builder creates a canvas, adds the
 * component that answers its buttons or shows its progress, hangs the widgets under the canvas and
 * gives the components the references they need. The layout call comes last, because it finds
 * widgets by name and can only place those that already exist.
 */
#include "scenes/menu_screens.h"

#include "menus/level_selection_handler.h"
#include "menus/rifle_card.h"
#include "menus/loading_script_handler.h"
#include "menus/shop_handler.h"
#include "menus/total_coins.h"
#include "menus/update_coins.h"
#include "menus/weapon_selection.h"
#include "platform/core/engine.h"
#include "platform/ui/image_widget.h"
#include "scenes/menu_layouts.h"
#include "scenes/weapon_selection_scene.h"
#include "scenes/widgets.h"
#include "state/game_manager.h"
#include "state/scene_names.h"

namespace sr {

void buildLevelSelectionScene(Scene& scene) {
    auto& canvas = scene.create("LevelSelectionCanvas");
    auto& handler = canvas.add<LevelSelectionHandler>();
    addText(scene, "LevelSelectionTitle", canvas, "SELECT LEVEL");
    // The names must run from Level1 without a gap, since the layout stops at the first number it
    // cannot find.
    for (int level = 1; level <= kLevelCount; ++level) {
        auto& button = addButton(scene, "Level" + std::to_string(level), canvas, handler, "LevelButtonPressed",
                                 std::to_string(level));
        addText(scene, "Number", button.object(), std::to_string(level));
        handler.LevelObjs.emplace_back(button.object());
        if (level == 1) continue;
        button.clickable = false; // opened by the progress record
        // Level 1 has no lock, so this list runs one behind LevelObjs: level 5 is LevelObjs[4] but
        // LockObjs[3].
        handler.LockObjs.emplace_back(scene.create("Lock", &button.object()));
    }
    addButton(scene, "BackButton", canvas, handler, "BackButtonClick");
    auto& coins = addText(scene, "coinText", canvas);
    coins.object().add<TotalCoins>().ScoreText = coins;

    handler.loadingPanel = overlayPanel(scene, "loadingPanel", canvas);
    addText(scene, "LoadingText", *handler.loadingPanel, "Loading...");
    layOutLevelSelectionCanvas(canvas);
}

// The screen's target is looked up when it is built, so a change of the
// build order cannot leave it loading the wrong scene, or none.
void buildLoadingScene(Scene& scene) {
    auto& canvas = scene.create("LoadingCanvas");
    auto& handler = canvas.add<LoadingScriptHandler>();
    // When the lookup fails, LoadScene keeps its default and the screen is still built, with the
    // error in the log.
    if (const auto* play = scene.engine().scenes().find(scenes::PlayScene)) handler.LoadScene = play->buildIndex;
    else scene.engine().log().error("LoadingScriptHandler on \"LoadingCanvas\": no scene PlayScene in the build");
    handler.LoadingBar = scene.create("LoadingBar", &canvas).add<ImageWidget>();
    handler.LoadingBar->sprite = "loading_bar";
    handler.LoadingBar->setFillAmount(0.0f);
    handler.LoadingProgress = addText(scene, "LoadingProgress", canvas, "0%");
    layOutLoadingCanvas(canvas);
}

// Loads the menu data once for both the models and the card, so the two follow the same list. A
// refused file gives an empty list: no models are added, but the title, coins and buttons are
// still built.
void buildShopScene(Scene& scene) {
    auto& canvas = scene.create("ShopCanvas");
    auto& shop = canvas.add<ShopHandler>();
    addText(scene, "ShopTitle", canvas, "SHOP");
    auto& coins = addText(scene, "coinText", canvas);
    coins.object().add<UpdateCoins>().coinText = coins;
    addButton(scene, "BackButton", canvas, shop, "BackButtonClick");

    auto& rack = scene.create("RifleRack");
    rack.setPosition({0.0f, 1.3f, 4.0f});
    auto& carousel = rack.add<WeaponSelection>();
    const MenuData data = loadMenuData(scene.engine().log());
    for (const auto& rifle : data.rifles) addRifleModel(scene, rifle, rack);
    auto& card = canvas.add<RifleCard>();
    card.rifles = cardRifles(data);
    // Reads the index afresh on each call, so the arrows need not tell the card. The lambda holds
    // a reference to the component, which must outlive the card's use of it.
    card.shown = [&carousel] { return carousel.index; };
    card.nameText = addText(scene, "rifleName", canvas);
    card.priceText = addText(scene, "riflePrice", canvas);
    addButton(scene, "LeftButton", canvas, carousel, "ToggleLeft");
    addButton(scene, "RightButton", canvas, carousel, "ToggleRight");
    layOutShopCanvas(canvas);
}

} // namespace sr
