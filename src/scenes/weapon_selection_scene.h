#pragma once
#include <vector>

#include "menus/rifle_card.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "scenes/menu_data.h"

namespace sr {

// The weapon screen: the five rifles on a turning display stand, browsed,
// bought with coins and chosen.
void buildWeaponSelectionScene(Scene& scene);

// A rifle of the weapon table as a model under parent, named by its key.
SceneObject& addRifleModel(Scene& scene, const RifleData& rifle, SceneObject& parent);
// The rifles as the screens' rifle card names and prices them.
std::vector<RifleCard::Rifle> cardRifles(const MenuData& data);

} // namespace sr
