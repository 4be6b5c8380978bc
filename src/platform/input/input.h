#pragma once
// Keys, virtual buttons and the pointer, sampled once per frame. Headless runs
// script presses; a window feeds real events the same way.
#include <set>
#include <string>

#include <glm/glm.hpp>

namespace sr {

enum class Key { Escape, Space, Enter, Left, Right, Up, Down };

class Input {
public:
    bool keyDown(Key key) const { return keysDown_.count(key) > 0; }  // went down this frame
    bool key(Key key) const { return keysHeld_.count(key) > 0; }
    bool buttonDown(const std::string& name) const { return buttonsDown_.count(name) > 0; }
    bool button(const std::string& name) const { return buttonsHeld_.count(name) > 0; }
    glm::vec2 pointer() const { return pointer_; }
    bool pointerDown() const { return buttonDown("Fire1"); }

    // Queued events take effect at the start of the next frame.
    void pressKey(Key key) { queuedKeys_.insert(key); }
    void releaseKey(Key key) { releasedKeys_.insert(key); }
    void pressButton(const std::string& name) { queuedButtons_.insert(name); }
    void releaseButton(const std::string& name) { releasedButtons_.insert(name); }
    void movePointer(glm::vec2 position) { pointer_ = position; }

    // A tap: down for one frame, released the frame after.
    void tapKey(Key key) { pressKey(key); tapKeys_.insert(key); }
    void tapButton(const std::string& name) { pressButton(name); tapButtons_.insert(name); }

    void beginFrame();

private:
    std::set<Key> keysDown_, keysHeld_, queuedKeys_, releasedKeys_, tapKeys_, tapKeysLive_;
    std::set<std::string> buttonsDown_, buttonsHeld_, queuedButtons_, releasedButtons_, tapButtons_, tapButtonsLive_;
    glm::vec2 pointer_{0.0f};
};

} // namespace sr
