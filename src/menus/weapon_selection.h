#pragma once
// A plain rifle carousel, without the shop: browse, and confirm the rifle on show.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class PreferenceStore;

class WeaponSelection : public Behaviour {
    SR_CLASS(WeaponSelection)
public:
    std::vector<Ref<SceneObject>> weaponsList;
    int index = 0;

    void ToggleLeft();
    void ToggleRight();
    void Confirm();

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;
};

// Both screens' confirm: the rifle's index stored, on to level selection.
void confirmWeapon(Engine& engine, int index);
// The first rifle is always owned; the others once bought.
bool rifleOwned(const PreferenceStore& prefs, const std::string& key);

} // namespace sr
