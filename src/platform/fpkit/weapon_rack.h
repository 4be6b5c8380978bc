#pragma once
// The player's weapons in their order, and which one is in hand. The
// starting weapon is chosen on first use or on the rack's first frame,
// whichever comes first, so availability set before then counts: the
// position the game's rule gives when it has one, else startingWeapon, else
// the first available weapon. The weapon in hand is shown, the others hidden.
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/fpkit/weapon.h"

namespace sr {

class WeaponRack : public Behaviour {
    SR_CLASS(WeaponRack)
public:
    std::vector<Ref<Weapon>> weapons;
    int startingWeapon = 0; // position in weapons
    std::function<int()> startingWeaponRule;

    // The weapon in hand; null when none is available.
    Weapon* current();
    int currentIndex();
    // Takes the weapon at a position in hand; false (and a warning) when it is
    // missing or not available.
    bool select(int index);

    void onFrame() override;
    void inspect(Inspector& in) override;

private:
    void chooseStartingWeapon();
    bool take(int index, bool sayWhenRefused);
    bool chosen_ = false;
    int current_ = -1;
};

} // namespace sr
