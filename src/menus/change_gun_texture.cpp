/*
 * Sets the rifle's texture once, before the first frame, from the challenge's loaned rifle or the
 * stored choice.
 */
#include "menus/change_gun_texture.h"

#include "platform/core/engine.h"
#include "state/pref_keys.h"
#include "state/weekly_challenge.h"

namespace sr {

void ChangeGunTexture::onBeforeFirstFrame() {
    rendere = object().require<Mesh>();
    const std::string* textures[] = {&first, &second, &third, &forth, &fifth};
    // During a challenge the stored choice is neither read nor changed.
    const int chosen = playingChallenge() ? kLoanedRifle : engine().prefs().getInt(prefkeys::WeaponSelected);
    // The range test guards the array: 5 reads textures[4], while 0 would read before its start.
    if (chosen >= 1 && chosen <= 5) rendere->texture = *textures[chosen - 1];
}

void ChangeGunTexture::inspect(Inspector& in) {
    in.field("first", first);
    in.field("second", second);
    in.field("third", third);
    in.field("forth", forth);
    in.field("fifth", fifth);
}

} // namespace sr
