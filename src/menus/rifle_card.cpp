/*
 * Rewrites the rifle card's texts every frame from the index that shown supplies, so browsing and
 * buying need not notify it.
 */
#include "menus/rifle_card.h"

#include "menus/weapon_selection.h"
#include "platform/core/engine.h"

namespace sr {

void RifleCard::onFrame() {
    // Without a shown callback the card describes the first rifle; an index outside the table
    // leaves the texts as they were.
    const int index = shown ? shown() : 0;
    if (index < 0 || static_cast<std::size_t>(index) >= rifles.size()) return;
    const Rifle& rifle = rifles[static_cast<std::size_t>(index)];
    const std::string price = std::to_string(rifle.price) + " coins";
    const bool owned = rifleOwned(engine().prefs(), rifle.key);
    if (auto* name = nameText.tryGet()) name->text = rifle.name;
    if (auto* tag = priceText.tryGet()) tag->text = owned ? "Owned" : "Price: " + price;
    if (auto* buy = buyCaption.tryGet()) buy->text = "Unlock for " + price;
}

} // namespace sr
