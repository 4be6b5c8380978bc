#pragma once
// The shared instance of a behaviour type T: found in the loaded scenes, or
// made on first request on an object of its own that survives scene loads.
// Once any T has been destroyed the program is ending, and no instance is
// handed out again (the sound of a closing game would otherwise resurrect it).
//
//   if (auto* sound = SoundManager::Instance()) sound->PlayEffect(clip);
#include <mutex>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/statics.h"

namespace sr {

template <class T>
class Singleton : public Behaviour {
public:
    bool DontDestroy = false;

    // The instance, or null once the program is ending. Use it at once; hold nothing.
    static T* Instance();
    void Create() {}

    void onDestroyed() override { applicationIsQuitting = true; }

protected:
    static inline Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;

private:
    static inline const bool resetsEachRun_ = onNewRun([] {
        _instance = {};
        applicationIsQuitting = false;
    });
};

template <class T>
T* Singleton<T>::Instance() {
    (void)resetsEachRun_;
    Engine& engine = Engine::current();
    const std::string type = T::kClassName;
    if (applicationIsQuitting) {
        engine.log().warning("[Singleton] Instance '" + type +
                             "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard lock(_lock);
    if (T* held = _instance.tryGet()) return held;

    const auto found = engine.findBehaviours<T>();
    _instance = found.empty() ? nullptr : found.front();
    if (found.size() >= 2) {
        engine.log().error("[Singleton] Something went really wrong  - there should never be more than 1 "
                           "singleton! Reopening the scene might fix it.");
        return _instance.tryGet();
    }
    if (found.empty()) {
        SceneObject& object = engine.createObject("(singleton) " + type);
        _instance = object.add<T>();
        engine.keepAcrossLoads(object);
        engine.log().info("[Singleton] An instance of " + type + " is needed in the scene, so '" + object.name() +
                          "' was created and survives scene loads.");
    } else {
        engine.log().info("[Singleton] Using instance already created: " + found.front()->object().name());
    }
    return _instance.tryGet();
}

} // namespace sr
