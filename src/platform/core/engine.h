#pragma once
// The engine: owns scenes and their objects, runs the frame, and offers the
// clock, sequences, log, preferences, input and module services.
//
// One frame, in this order (Engine::step):
//   0. work queued between frames (the window's input, see betweenFrames)
//      runs before the frame begins: to the rules it is the player's doing
//   1. input is sampled
//   2. scene loads requested earlier take effect; a loaded scene's objects get
//      their created and enabled hooks once the whole scene is built
//   3. before-first-frame hooks of behaviours that became ready
//   4. every-frame hooks, in creation order
//   5. sequences due (next-frame, scaled and unscaled waits)
//   6. Phase::Tweens systems
//   7. Phase::Navigation systems (agents), then Phase::Bodies (rigid bodies)
//   8. Phase::Contacts systems (trigger contacts)
//   9. delayed calls, posted main-thread work, then removal of destroyed objects
//  10. Phase::Present systems, then preferences are made durable
// Objects spawned or created during a frame get created/enabled at once and
// their before-first-frame hook in step 3 of the next frame.
//
// Parents and children. When a subtree becomes live, is activated, is
// deactivated or is destroyed, the engine walks it in tree order: an object's
// behaviours (in the order they were added) run the hook before any of its
// children do, children in their order. On an object, each behaviour runs
// created then enabled before the next one starts; on destruction each runs
// disabled then destroyed, and its sequences and delayed calls are cancelled
// there. Meanwhile a hook may:
//   - deactivate its own object: the object's remaining behaviours and its
//     children get no hooks until it is active again;
//   - destroy a child not reached yet: the child gets no hooks at all;
//   - create a child: it runs its created/enabled hooks at once, inside the
//     hook, before the walk goes on;
//   - create a child under an object being destroyed: it never goes live and
//     is destroyed with it.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/time/clock.h"
#include "platform/time/delayed_calls.h"
#include "platform/time/sequence.h"

namespace sr {

// Module systems, by the step of the frame they run in. Navigation runs before
// bodies whichever module was used first: agents steer, then bodies move.
enum class Phase { Tweens, Navigation, Bodies, Contacts, Present };

struct EngineOptions {
    std::string prefsPath; // empty: in-memory preferences
    FileAccess prefsAccess = FileAccess::ReadWrite; // read-only: another copy of the game writes them
    std::vector<std::shared_ptr<LogSink>> sinks; // attached before anything is logged
    std::string dataDir; // empty: found beside the program (locateDataDir)
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run; game code that holds no object reaches it here.
    static Engine& current();
    static bool exists();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Log& log() { return log_; }
    PreferenceStore& prefs() { return prefs_; }
    Input& input() { return input_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneRegistry& scenes() { return registry_; }
    Transforms& transforms() { return transforms_; }
    // The authored data directory, and a file in it.
    const std::string& dataDir() const { return dataDir_; }
    std::string dataFile(const std::string& name) const { return dataDir_ + "/" + name; }

    // Runs one frame of the given real length.
    void step(double unscaledDelta = kHeadlessFrameTime);
    // True while step runs: what happens then is the game's doing, not the player's.
    bool inFrame() const { return inFrame_; }

    // Scene flow. Loads take effect between frames; a missing scene is logged.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    std::shared_ptr<LoadOperation> loadSceneAsync(const std::string& name);
    std::shared_ptr<LoadOperation> loadSceneAsync(int buildIndex);
    const Scene* activeScene() const { return active_.get(); }
    std::string activeSceneName() const { return active_ ? active_->name() : ""; }
    const Scene& persistentScene() const { return *persistent_; }

    // Objects.
    SceneObject& createObject(const std::string& name, SceneObject* parent = nullptr, Scene* scene = nullptr);
    SceneObject& spawn(const Template& from, const glm::vec3& position, const glm::quat& rotation);
    void destroy(SceneObject& object, double delaySeconds = 0.0);
    void keepAcrossLoads(SceneObject& object);
    void setObjectActive(SceneObject& object, bool active);

    // Finds consider live, active objects in creation order.
    SceneObject* findWithTag(const std::string& tag) const;
    std::vector<SceneObject*> findAllWithTag(const std::string& tag) const;
    SceneObject* findObject(const std::string& name, bool includeInactive = false) const;
    template <class T>
    T* findBehaviour() const {
        for (const auto& o : objects_)
            if (!o->isDestroyed() && o->activeInHierarchy())
                if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findBehaviours() const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (!o->isDestroyed() && o->activeInHierarchy())
                for (auto* t : o->getAll<T>()) out.push_back(t);
        return out;
    }
    const std::vector<Owned<SceneObject>>& objects() const { return objects_; }

    // Data assets, by class name.
    void addAsset(std::shared_ptr<DataAsset> asset);
    DataAsset* asset(const std::string& className) const;
    template <class T>
    T& asset() const {
        return static_cast<T&>(*asset(T::kClassName));
    }

    // Calls later in scaled time; destroying owner cancels the call.
    void after(double seconds, const Entity* owner, std::function<void()> call);
    // Work for the main thread, from any thread; runs in step 9 of the next frame.
    void post(std::function<void()> work);
    // Main thread: a player's input met while drawing, run in step 0 of the
    // next frame, outside it, where a headless run's inputs come too.
    void betweenFrames(std::function<void()> work);

    // Module systems run in their phase, in the order added.
    void addSystem(Phase phase, std::function<void()> system);
    // One instance per engine of a module service, made on first use.
    template <class T>
    T& service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) {
            auto made = std::make_shared<T>(*this);
            slot = made;
            serviceOrder_.push_back(made);
        }
        return *std::static_pointer_cast<T>(slot);
    }

    // Runs a hook of a behaviour; a failure is logged with the object and hook
    // and the frame goes on.
    template <class F>
    void guarded(Behaviour& behaviour, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            reportFailure(behaviour, hook, e.what());
        }
    }
    void reportFailure(const Behaviour& behaviour, const std::string& hook, const std::string& what);

    // Ends the run after the current frame: whoever runs the frames stops
    // stepping (headless runs exit 0), and the request stays visible to them.
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // Used by scene objects and behaviours.
    void stopSequencesOf(Behaviour& behaviour);
    void componentAdded(Component& component);
    void hierarchyChanged(SceneObject& object);
    void behaviourEnabledChanged(Behaviour& behaviour);

private:
    struct PendingAsync {
        const SceneEntry* entry;
        std::shared_ptr<LoadOperation> operation;
    };

    void performLoad(const SceneEntry& entry);
    void unloadActiveScene();
    void makeLive(SceneObject& object);
    void refreshActive(SceneObject& object, bool parentActive);
    void objectBecameActive(SceneObject& object);
    void objectBecameInactive(SceneObject& object);
    void queueStart(Behaviour& behaviour);
    void destroyNow(SceneObject& object);
    void runStarts();
    void runFrames();
    void runSystems(Phase phase);
    void runPosted();
    void runBetweenFrames();
    void runWork(const std::vector<std::function<void()>>& work, const char* what);
    void removeDestroyed();
    void collect(SceneObject& object, std::vector<SceneObject*>& out);
    // The objects as they are now, for a walk whose hooks may make more.
    std::vector<SceneObject*> objectsNow() const;
    // Runs work; whatever it throws is logged, never passed on.
    template <class F>
    void contained(const char* what, F&& work) noexcept;

    Transforms transforms_; // outlives every object
    std::string dataDir_;
    Clock clock_;
    Log log_;
    PreferenceStore prefs_;
    Input input_;
    Scheduler scheduler_;
    DelayedCalls delayed_;
    SceneRegistry registry_;

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<std::unique_ptr<Scene>> retiredScenes_;
    std::vector<Owned<SceneObject>> objects_;
    std::vector<Behaviour*> startQueue_;
    std::vector<Behaviour*> frameList_;
    std::vector<std::shared_ptr<DataAsset>> assets_;

    const SceneEntry* pendingLoad_ = nullptr;
    std::vector<PendingAsync> pendingAsync_;
    int building_ = 0;
    bool removalDue_ = false;
    bool quitRequested_ = false;
    bool inFrame_ = false;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> betweenFrames_;
    std::vector<std::pair<Phase, std::function<void()>>> systems_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
};

} // namespace sr
