/*
 * Works on the stored balance directly, with no copy held between calls.
 */
#include "state/coins.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "state/pref_keys.h"

namespace sr::coins {

int balance(const PreferenceStore& prefs) { return prefs.getInt(prefkeys::Score); }

void add(PreferenceStore& prefs, int amount) {
    // Summed in 64 bits so that the cap applies before narrowing; a negative amount counts as 0.
    const std::int64_t sum = std::int64_t{balance(prefs)} + std::max(amount, 0);
    prefs.setInt(prefkeys::Score, static_cast<int>(std::min<std::int64_t>(sum, INT_MAX)));
}

bool charge(PreferenceStore& prefs, int price) {
    const int have = balance(prefs);
    // A negative price would raise the balance, so it is refused; a price equal to the balance
    // leaves 0.
    if (price < 0 || have < price) return false;
    prefs.setInt(prefkeys::Score, have - price);
    return true;
}

} // namespace sr::coins
