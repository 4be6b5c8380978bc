/*
 * Builds the weapon screen from the menu data: a camera and light, a stand with the rifles, and a
 * canvas of controls. The WeaponSelectionHandler on the display object is the centre: buttons name
 * the handler method they call, and the handler holds references to the widgets and locks. The
 * stand is built first, because the controls need its handler. Rifle order in the data is the
 * shared index for models, locks, prices and the info card.
 */
#include "scenes/weapon_selection_scene.h"

#include "characters/weapon_rotation.h"
#include "menus/rifle_card.h"
#include "menus/total_coins.h"
#include "menus/weapon_selection_handler.h"
#include "platform/core/engine.h"
#include "platform/present/components.h"
#include "scenes/menu_layouts.h"
#include "scenes/props/shapes.h"
#include "scenes/widgets.h"

namespace sr {

namespace {
constexpr glm::vec3 kStandAt{0.0f, 0.0f, 4.0f};
constexpr int kQuickPlayButtons = 5;
constexpr glm::vec3 kPadlockHangs{0.0f, -0.32f, 0.0f}; // below the rifle, off its trigger guard

// The turning display: the carousel's rifles are its children, each with its lock.
WeaponSelectionHandler& addDisplayStand(Scene& scene, const MenuData& data) {
    auto& stand = scene.create("WeaponStand");
    stand.setPosition(kStandAt);
    addShape(stand, Primitive::Cylinder, {1.6f, 0.8f, 1.6f}, {0.12f, 0.12f, 0.14f, 1.0f});

    auto& display = scene.create("DisplayRifle", &stand);
    display.setLocalPosition({0.0f, 1.3f, 0.0f});
    display.add<WeaponRotation>();
    auto& handler = display.add<WeaponSelectionHandler>();
    // Each pass adds one model, one lock and one price, so entry n in each belongs to rifle n.
    // Skipping a rifle in just one of them, or giving the display another child, would shift the
    // numbering.
    for (std::size_t n = 0; n < data.rifles.size(); ++n) {
        const auto& rifle = data.rifles[n];
        auto& model = addRifleModel(scene, rifle, display);
        auto& lock = scene.create("Lock", &model);
        auto& padlock = addShape(lock, Primitive::Box, {0.3f, 0.3f, 0.1f}, {0.6f, 0.6f, 0.6f, 1.0f});
        padlock.model = "padlock";
        padlock.offset = kPadlockHangs;
        lock.setActive(n != 0); // the first rifle is always owned
        handler.LockObjs.emplace_back(lock);
        handler.coins.push_back(rifle.price);
    }
    return handler;
}

// A button's caption, kept on the button's own object.
TextWidget& caption(ButtonWidget& button, const std::string& text = {}) {
    // Sharing the button's object means that hiding the button hides its caption too.
    auto& label = button.object().add<TextWidget>();
    label.text = text;
    return label;
}

void addControls(Scene& scene, WeaponSelectionHandler& handler, const MenuData& data) {
    auto& canvas = scene.create("WeaponCanvas");
    addButton(scene, "LeftButton", canvas, handler, "ToggleLeft");
    addButton(scene, "RightButton", canvas, handler, "ToggleRight");
    handler.select = addButton(scene, "select", canvas, handler, "Confirm");
    handler.unlock = addButton(scene, "unlock", canvas, handler, "Unlock");
    handler.unlock->object().setActive(false); // the first rifle, on show, is owned
    auto& card = canvas.add<RifleCard>();
    card.rifles = cardRifles(data);
    // Reads the index anew on each call, so the card follows the carousel. It captures the handler
    // by reference, so the handler must outlive the card.
    card.shown = [&handler] { return handler.index; };
    card.nameText = addText(scene, "rifleName", canvas);
    card.priceText = addText(scene, "riflePrice", canvas);
    // The caption is created without text and handed to the card.
    card.buyCaption = caption(*handler.unlock);
    addButton(scene, "BackButton", canvas, handler, "BackButtonClick");
    addButton(scene, "NextButton", canvas, handler, "NextButtonClick");

    auto& noCoins = overlayPanel(scene, "noCoins", canvas);
    addText(scene, "NoCoinsText", noCoins, "Not enough coins");
    addButton(scene, "Ok", noCoins, handler, "Ok");
    handler.noCoins = noCoins;

    handler.displayCoins = addText(scene, "displayCoins", canvas);
    handler.displayCoins->object().add<TotalCoins>().ScoreText = handler.displayCoins;

    // Quick play with a recorded weapon, opened by the progress record.
    auto& quick = scene.create("QuickPlay", &canvas);
    // Names count from 1 and arguments from 0: the third button is "WeaponLevel3" and passes "2".
    // Five buttons are made whatever the data holds; with three rifles the last two have no
    // caption, and a sixth rifle gets no button.
    for (int n = 0; n < kQuickPlayButtons; ++n) {
        auto& button = addButton(scene, "WeaponLevel" + std::to_string(n + 1), quick, handler, "LevelButtonPressed",
                                 std::to_string(n));
        // Only the first button starts clickable.
        button.clickable = n == 0;
        if (static_cast<std::size_t>(n) < data.rifles.size()) caption(button, data.rifles[static_cast<std::size_t>(n)].name);
        handler.LevelObjs.emplace_back(button.object());
    }
    // Comes last, when the canvas has all its widgets, since the canvas is all the layout is
    // given.
    layOutWeaponCanvas(canvas);
}
} // namespace

// Keeps the order of the data, so the handler's index picks the same rifle on the card as on the
// stand.
std::vector<RifleCard::Rifle> cardRifles(const MenuData& data) {
    std::vector<RifleCard::Rifle> out;
    for (const auto& rifle : data.rifles) out.push_back({rifle.key, rifle.name, rifle.price});
    return out;
}

// The object is named after the rifle's key, and the texture name serves as the model name too.
// The parent decides the placement, as no position is set here.
SceneObject& addRifleModel(Scene& scene, const RifleData& rifle, SceneObject& parent) {
    auto& model = scene.create(rifle.key, &parent);
    auto& mesh = addShape(model, Primitive::Box, {0.12f, 0.25f, 1.6f}, glm::vec4(rifle.colour, 1.0f));
    mesh.texture = rifle.texture;
    mesh.model = rifle.texture;
    return model;
}

void buildWeaponSelectionScene(Scene& scene) {
    auto& camera = scene.create("WeaponCamera");
    camera.setPosition({0.0f, 1.6f, 0.0f});
    // Aims at the display rifle, 1.3 above the stand's origin; from a height of 1.6 and 4 units
    // away the view tilts down about 4 degrees.
    camera.lookAt(kStandAt + glm::vec3(0.0f, 1.3f, 0.0f));
    camera.add<Camera>().fieldOfView = 40.0f;

    auto& spot = scene.create("StandLight");
    spot.setPosition(kStandAt + glm::vec3(0.0f, 4.0f, -1.5f));
    spot.add<Light>().intensity = 2.0f;

    // The data lives only for this call, so whatever the scene needs later must be copied out of
    // it, as cardRifles does for the card.
    const MenuData data = loadMenuData(scene.engine().log());
    auto& handler = addDisplayStand(scene, data);
    addControls(scene, handler, data);
}

} // namespace sr
