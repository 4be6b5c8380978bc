/*
 * Copies the stored balance into score and coinText on each call.
 */
#include "menus/update_coins.h"

#include "platform/core/engine.h"
#include "state/coins.h"

namespace sr {

void UpdateCoins::show() {
    score = coins::balance(engine().prefs());
    coinText->text = std::to_string(score);
}

} // namespace sr
