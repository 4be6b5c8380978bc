/*
 * Runs the plain rifle carousel and supplies the confirm and ownership rules that the shop screen
 * uses too. The carousel is built before the first frame, the toggles browse it by one step, and
 * Confirm stores the index on show.
 */
#include "menus/weapon_selection.h"

#include "menus/carousel.h"
#include "platform/core/engine.h"
#include "state/pref_keys.h"
#include "state/scene_names.h"

namespace sr {

void confirmWeapon(Engine& engine, int index) {
    // startingWeaponPosition reads this back outside mode 1, so carousel order and kit order have
    // to agree.
    engine.prefs().setInt(prefkeys::WeaponSelected, index);
    engine.loadScene(scenes::LevelSelection);
}

bool rifleOwned(const PreferenceStore& prefs, const std::string& key) {
    // The sniper key counts as owned without its preference being read.
    return key == prefkeys::Sniper || prefs.getInt(key) == 1;
}

void WeaponSelection::onBeforeFirstFrame() { weaponsList = buildCarousel(*this); }

void WeaponSelection::ToggleLeft() { browseCarousel(*this, weaponsList, index, -1); }

void WeaponSelection::ToggleRight() { browseCarousel(*this, weaponsList, index, +1); }

void WeaponSelection::Confirm() { confirmWeapon(engine(), index); }

void WeaponSelection::inspect(Inspector& in) {
    in.field("index", index);
    in.operation("ToggleLeft", [this] { ToggleLeft(); });
    in.operation("ToggleRight", [this] { ToggleRight(); });
    in.operation("Confirm", [this] { Confirm(); });
}

} // namespace sr
