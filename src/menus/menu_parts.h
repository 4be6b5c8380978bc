#pragma once
// Small pieces the menu screens share: a panel's window, the sound switches'
// faces, and checked indexing into the tables scene data fills.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button_widget.h"

namespace sr {

// A panel's first child, its window; a panel without one is a configuration error.
SceneObject& firstChild(const SceneObject& panel, const std::string& field);

// Shows a switch's face: the on sprite when on, else the off sprite.
void showSwitch(const ButtonWidget& button, bool on, const std::string& onSprite, const std::string& offSprite);
// A flipped switch: false, with the face untouched, when both sprites are
// unset; else shows the new face and returns true.
bool flipSwitch(const ButtonWidget& button, bool on, const std::string& onSprite, const std::string& offSprite);

// A scene-data table's entry; an index outside it is a configuration error
// naming the behaviour's object, the table and its length.
template <class T>
T& entry(std::vector<T>& table, int index, const Behaviour& owner, const char* tableName) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        throw std::out_of_range(std::string(owner.className()) + " on \"" + owner.object().name() + "\": " +
                                tableName + " has no entry " + std::to_string(index) + " (" +
                                std::to_string(table.size()) + " entries)");
    return table[static_cast<std::size_t>(index)];
}

// The two screens' opening rule: for each i while i + 1 < unlocked, hide
// locks[i] and make the button of buttons[i + 1] clickable. The first entry
// is never touched; below 2 nothing changes.
void openUnlocked(const Behaviour& owner, std::vector<Ref<SceneObject>>& locks,
                  std::vector<Ref<SceneObject>>& buttons, int unlocked);

} // namespace sr
