/*
 * Shows one child of the owner at a time through the active flags; buildCarousel makes the list
 * and browseCarousel moves the caller's index through it.
 */
#include "menus/carousel.h"

#include "menus/menu_parts.h"

namespace sr {

std::vector<Ref<SceneObject>> buildCarousel(const Behaviour& owner) {
    std::vector<Ref<SceneObject>> entries;
    for (auto* child : owner.object().children()) {
        child->setActive(false);
        entries.emplace_back(*child);
    }
    if (!entries.empty()) entries.front()->setActive(true);
    return entries;
}

void browseCarousel(const Behaviour& owner, std::vector<Ref<SceneObject>>& entries, int& index, int step,
                    const std::function<void()>& between) {
    // This lookup comes before the remainder below, which is undefined for a count of 0.
    entry(entries, index, owner, "weaponsList")->setActive(false);
    const int count = static_cast<int>(entries.size());
    // The second remainder handles backward steps: with 5 entries, index 0 and step -1 give -1,
    // then (-1 + 5) % 5 = 4.
    index = ((index + step) % count + count) % count;
    if (between) between();
    entries[static_cast<std::size_t>(index)]->setActive(true);
}

} // namespace sr
