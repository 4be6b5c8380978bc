#pragma once
// The coin balance: the one writer of the "score" preference. Adding
// saturates at the int maximum; charging never takes the balance below zero.
#include "platform/prefs/preference_store.h"

namespace sr::coins {

int balance(const PreferenceStore& prefs);
// Adds a non-negative amount; a balance at the int maximum stays there.
void add(PreferenceStore& prefs, int amount);
// Takes price off the balance when it covers it; false, and nothing taken, when not.
bool charge(PreferenceStore& prefs, int price);

} // namespace sr::coins
