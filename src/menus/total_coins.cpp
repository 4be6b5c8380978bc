/*
 * Writes the stored coin balance into ScoreText before the first frame.
 */
#include "menus/total_coins.h"

#include "platform/core/engine.h"
#include "state/coins.h"

namespace sr {

void TotalCoins::onBeforeFirstFrame() { ScoreText->text = std::to_string(coins::balance(engine().prefs())); }

} // namespace sr
