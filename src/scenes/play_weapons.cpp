#include "scenes/play_weapons.h"

#include "menus/change_gun_texture.h"
#include "menus/weapon_enabler.h"
#include "platform/core/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/fpkit/scope_sway.h"
#include "platform/fpkit/weapon_rack.h"
#include "platform/present/components.h"
#include "scenes/game_clips.h"
#include "scenes/menu_data.h"
#include "scenes/props/effects.h"
#include "scenes/props/shapes.h"

namespace sr {

namespace {

Weapon& addRifle(Scene& scene, const std::string& name, SceneObject& holder) {
    auto& rifle = scene.create(name, &holder);
    auto& model = addShape(rifle, Primitive::Box, {0.06f, 0.08f, 1.1f}, {0.3f, 0.25f, 0.2f, 1.0f});
    model.texture = "rifle";
    model.model = "rifle_sniper"; // a finish of the shop's with a model of its own picks that one
    model.offset = {0.2f, -0.24f, 0.65f}; // held low and to the right of the eye
    auto& weapon = rifle.add<Weapon>();
    weapon.impactEffect = impactDustTemplate(); // the kit's own puff where a shot lands
    rifle.add<AudioSource>().positional = true;
    rifle.add<ScopeSway>().setEnabled(false); // a setting of the window's, or a scenario's
    weapon.fireSound = scene.engine().service<GameClips>().rifleShot;
    return weapon;
}

// Rifles 1 to 4 of the weapon table dress the sniper as first to fourth; the
// first rifle's texture is its own.
void dressSniper(Scene& scene, SceneObject& sniper) {
    const auto rifles = loadMenuData(scene.engine().log()).rifles;
    auto& texture = sniper.add<ChangeGunTexture>();
    std::string* slots[] = {&texture.first, &texture.second, &texture.third, &texture.forth, &texture.fifth};
    for (std::size_t n = 1; n < rifles.size() && n <= 5; ++n) *slots[n - 1] = rifles[n].texture;
    if (!rifles.empty()) sniper.require<Mesh>().texture = rifles.front().texture;
}

} // namespace

SceneObject& buildPlayerWeapons(Scene& scene, SceneObject& camera) {
    auto& holder = scene.create("fpsweapon", &camera);
    // The enabler comes first: availability is set before the rack chooses.
    auto& enabler = holder.add<WeaponEnabler>();
    auto& rack = holder.add<WeaponRack>();
    Engine& engine = scene.engine();
    rack.startingWeaponRule = [&engine] { return startingWeaponPosition(engine); };

    rack.weapons.emplace_back(addRifle(scene, "Rifle", holder));
    auto& sniper = addRifle(scene, "Sniper", holder);
    rack.weapons.emplace_back(sniper);
    enabler.weapons.emplace_back(sniper);
    dressSniper(scene, sniper.object());
    return holder;
}

} // namespace sr
