/*
 * Gives the menu screens their window lookup, switch faces and the opening of unlocked entries.
 */
#include "menus/menu_parts.h"

#include "platform/ui/image_widget.h"

namespace sr {

SceneObject& firstChild(const SceneObject& panel, const std::string& field) {
    if (SceneObject* window = panel.child(0)) return *window;
    throw MissingReference("window of " + field + " (\"" + panel.name() + "\" has no child)");
}

void showSwitch(const ButtonWidget& button, bool on, const std::string& onSprite, const std::string& offSprite) {
    button.object().require<ImageWidget>().overrideSprite = on ? onSprite : offSprite;
}

bool flipSwitch(const ButtonWidget& button, bool on, const std::string& onSprite, const std::string& offSprite) {
    // One set sprite is enough to go on; both faces must be unset for the flip to be refused.
    if (onSprite.empty() && offSprite.empty()) return false;
    showSwitch(button, on, onSprite, offSprite);
    return true;
}

void openUnlocked(const Behaviour& owner, std::vector<Ref<SceneObject>>& locks,
                  std::vector<Ref<SceneObject>>& buttons, int unlocked) {
    // With unlocked at 3, i runs over 0 and 1: locks 0 and 1 are hidden, buttons 1 and 2 become
    // clickable. A table that is too short throws from entry, after the earlier entries have
    // changed.
    for (int i = 0; i + 1 < unlocked; ++i) {
        entry(locks, i, owner, "LockObjs")->setActive(false);
        entry(buttons, i + 1, owner, "LevelObjs")->require<ButtonWidget>().clickable = true;
    }
}

} // namespace sr
