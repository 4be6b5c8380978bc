/*
 * Runs the frame, and brings scene objects to life, switches them on and off and destroys them.
 * step sets the order: pending loads, first-frame hooks, onFrame, sequences, systems by phase,
 * delayed and posted work, removal, presentation. Hooks may create, disable or destroy objects at
 * any point, so the loops that call them work on copies, swapped-out queues or indexes, and
 * destroyed objects stay in memory, marked, until removeDestroyed. Flags on objects and behaviours
 * keep the hooks in order when calls nest. Of the work lists here only the posted one is locked;
 * the others belong to the thread that calls step.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <utility>

#include "platform/core/data_dir.h"
#include "platform/core/statics.h"

namespace sr {

namespace {
Engine* currentEngine = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) throw MissingReference("engine");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

// Building or writing the log message can itself throw, and an exception leaving a noexcept
// function ends the program, so the logging has its own try.
template <class F>
void Engine::contained(const char* what, F&& work) noexcept {
    try {
        work();
    } catch (const std::exception& e) {
        try {
            log_.error(std::string(what) + " failed: " + e.what());
        } catch (...) {
        }
    } catch (...) {
        try {
            log_.error(std::string(what) + " failed");
        } catch (...) {
        }
    }
}

Engine::Engine(EngineOptions options)
    : scheduler_([this](WaitClock c) { return c == WaitClock::Unscaled ? clock_.unscaledTime() : clock_.time(); },
                 [this](const void* owner, const std::string& what) {
                     // The owner comes back as an untyped pointer, so the cast holds only while
                     // sequences are started with a Behaviour, as startSequence and startRepeating
                     // do.
                     reportFailure(*static_cast<const Behaviour*>(owner), "sequence", what);
                 }) {
    // Set before the rest of the body, so that code it calls can already use Engine::current().
    currentEngine = this;
    resetStatics();
    dataDir_ = options.dataDir.empty() ? locateDataDir() : options.dataDir;
    log_.setStamp([this] { return std::pair<long, double>{clock_.frameCount(), clock_.time()}; });
    for (auto& sink : options.sinks) log_.addSink(sink);
    prefs_.open(options.prefsPath, &log_, options.prefsAccess);
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    // A nameless scene stands in until the first load, so createObject has an active scene from
    // the start.
    active_ = std::make_unique<Scene>(*this, "", -1);
}

Engine::~Engine() {
    // A destructor that throws ends the process: every step is contained.
    contained("shutting down", [this] {
        // Roots are enough, as destroyNow takes the whole tree. The copied pointers stay valid
        // because objects are freed only in removeDestroyed.
        for (auto* object : objectsNow())
            if (!object->parent()) destroyNow(*object);
        removeDestroyed();
    });
    contained("the last preference write", [this] { prefs_.flush(); });
    // Services go in the reverse order of their making, so one may use those made before it.
    contained("stopping the services", [this] {
        services_.clear();
        while (!serviceOrder_.empty()) serviceOrder_.pop_back();
    });
    // A newer engine may have taken the place since; then it is left alone.
    if (currentEngine == this) currentEngine = nullptr;
}


// ---- frame --------------------------------------------------------------

void Engine::step(double unscaledDelta) {
    runBetweenFrames();
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } inFrame(inFrame_);
    clock_.advance(unscaledDelta);
    scheduler_.beginFrame();
    input_.beginFrame();

    // Cleared before the load, so a loadScene made by the new scene's hooks is kept for the next
    // frame.
    if (auto* entry = std::exchange(pendingLoad_, nullptr)) performLoad(*entry);
    for (auto it = pendingAsync_.begin(); it != pendingAsync_.end();) {
        auto& op = *it->operation;
        if (op.progress < 0.9f) {
            // Progress climbs 0.225, 0.45, 0.675, 0.9 over four frames, so the scene comes in on
            // the fifth at the earliest, and it holds at 0.9 until activation is allowed.
            op.progress = std::min(0.9f, op.progress + 0.225f);
            ++it;
        } else if (op.allowSceneActivation) {
            // Entry and operation are taken out before the erase destroys the list's item; the
            // caller may have let go of the operation.
            const auto* entry = it->entry;
            auto keep = it->operation;
            it = pendingAsync_.erase(it);
            performLoad(*entry);
            keep->progress = 1.0f;
            keep->isDone = true;
            break; // the list may have changed during the load's hooks
        } else {
            ++it;
        }
    }

    runStarts();
    runFrames();
    scheduler_.resumeDue();
    runSystems(Phase::Tweens);
    runSystems(Phase::Navigation);
    runSystems(Phase::Bodies);
    runSystems(Phase::Contacts);
    if (delayed_.runDue(clock_.time(), [this](const std::string& what) { log_.error("delayed call failed: " + what); }))
        log_.error("More than " + std::to_string(DelayedCalls::kMaxPerRun) +
                   " delayed calls due in one frame; the rest wait for the next frame");
    runPosted();
    // Frees objects only after the work that may still hold pointers to those destroyed this
    // frame, and before Present runs.
    if (removalDue_) removeDestroyed();
    runSystems(Phase::Present);
    contained("the end-of-frame preference write", [this] { prefs_.endOfFrame(); });
}

void Engine::runStarts() {
    std::vector<Behaviour*> ready;
    // With the queue swapped out, a behaviour queued by one of these hooks gets its first frame in
    // the next step.
    ready.swap(startQueue_);
    for (auto* b : ready) {
        b->startQueued_ = false;
        if (b->started_ || !b->isActiveAndEnabled()) continue; // queued again when enabled
        b->started_ = true;
        guarded(*b, "onBeforeFirstFrame", [b] { b->onBeforeFirstFrame(); });
        if (!b->inFrameList_ && b->runsEveryFrame_) {
            b->inFrameList_ = true;
            frameList_.push_back(b);
        }
    }
}

void Engine::runFrames() {
    const std::size_t count = frameList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = frameList_[i];
        // A disabled or inactive behaviour keeps its slot, since queueStart will not queue a
        // started one again.
        if (!b || !b->enabled_ || b->isDestroyed() || !b->object_->activeInHierarchy()) continue;
        guarded(*b, "onFrame", [b] { b->onFrame(); });
        // Behaviour's own onFrame clears runsEveryFrame_, which is how a class without an override
        // is found: it is called once and then dropped for good. An override that calls the base
        // would be dropped too. The slot is nulled to keep the indexes, and removeDestroyed closes
        // the gap.
        if (!b->runsEveryFrame_) { // the default hook: nothing to call every frame
            b->inFrameList_ = false;
            frameList_[i] = nullptr;
            removalDue_ = true;
        }
    }
}

void Engine::runSystems(Phase phase) {
    for (auto& [p, system] : systems_)
        if (p == phase) contained("a frame system", system);
}

void Engine::runWork(const std::vector<std::function<void()>>& work, const char* what) {
    for (auto& w : work) {
        try {
            w();
        } catch (const std::exception& e) {
            log_.error(std::string(what) + " failed: " + e.what());
        }
    }
}

void Engine::runPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex_);
        // Taken under the lock but run after its release, so work may itself call post without
        // deadlock; what it posts waits for the next frame.
        work.swap(posted_);
    }
    runWork(work, "posted work");
}

void Engine::addSystem(Phase phase, std::function<void()> system) { systems_.emplace_back(phase, std::move(system)); }

void Engine::runBetweenFrames() {
    std::vector<std::function<void()>> work;
    work.swap(betweenFrames_);
    runWork(work, "input between frames");
}

void Engine::betweenFrames(std::function<void()> work) { betweenFrames_.push_back(std::move(work)); }

void Engine::post(std::function<void()> work) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
}

void Engine::after(double seconds, const Entity* owner, std::function<void()> call) {
    // Counts on clock_.time(), not the unscaled time. The owner is what destroyNow cancels by, so
    // destroying that object or component drops the call.
    delayed_.after(clock_.time() + seconds, owner, std::move(call));
}

void Engine::quit() {
    if (!quitRequested_) log_.info("Application quit requested");
    quitRequested_ = true;
}

void Engine::reportFailure(const Behaviour& behaviour, const std::string& hook, const std::string& what) {
    const std::string name = behaviour.object_ ? behaviour.object_->name() : "?";
    log_.error(what + " (object \"" + name + "\", " + behaviour.className() + "." + hook + ")");
}

// ---- scenes -------------------------------------------------------------

void Engine::loadScene(const std::string& name) {
    // Only noted here and carried out by step; a second request before then replaces the first,
    // and an unknown name leaves it standing.
    if (const auto* entry = registry_.find(name)) pendingLoad_ = entry;
    else log_.error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
}

void Engine::loadScene(int buildIndex) {
    if (const auto* entry = registry_.find(buildIndex)) pendingLoad_ = entry;
    else log_.error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
}

std::shared_ptr<LoadOperation> Engine::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<LoadOperation>();
    // The caller gets an operation even for an unknown scene, but that one is in no list, so step
    // never advances it.
    if (const auto* entry = registry_.find(name)) pendingAsync_.push_back({entry, op});
    else log_.error("Scene '" + name + "' couldn't be loaded because it has not been added to the build");
    return op;
}

std::shared_ptr<LoadOperation> Engine::loadSceneAsync(int buildIndex) {
    auto op = std::make_shared<LoadOperation>();
    if (const auto* entry = registry_.find(buildIndex)) pendingAsync_.push_back({entry, op});
    else log_.error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return op;
}

void Engine::unloadActiveScene() {
    // Objects given to the persistent scene by keepAcrossLoads no longer match here and so stay.
    for (auto* object : objectsNow())
        if (object->scene_ == active_.get() && !object->parent_) destroyNow(*object);
    removeDestroyed();
    // Moved away last, so the hooks above still have an active scene; active_ is then empty until
    // performLoad makes the next.
    retiredScenes_.push_back(std::move(active_));
}

void Engine::performLoad(const SceneEntry& entry) {
    unloadActiveScene();
    active_ = std::make_unique<Scene>(*this, entry.name, entry.buildIndex);
    Scene* scene = active_.get();
    const std::size_t first = objects_.size();
    // While building_ is above zero, createObject leaves objects dormant, so the whole scene
    // stands before its first onCreated. It drops again before makeLive, so that objects made by
    // hooks go live at once.
    ++building_;
    try {
        entry.build(*scene);
    } catch (const std::exception& e) {
        log_.error("Scene '" + entry.name + "' failed to build: " + e.what());
    }
    --building_;
    // Collected first, because hooks run by makeLive can add to objects_. What a failed build made
    // before it threw goes live too.
    std::vector<SceneObject*> roots;
    for (std::size_t i = first; i < objects_.size(); ++i)
        if (!objects_[i]->parent_ && objects_[i]->scene_ == scene) roots.push_back(objects_[i].get());
    for (auto* root : roots)
        if (!root->isDestroyed()) makeLive(*root);
}

// ---- objects ------------------------------------------------------------

SceneObject& Engine::createObject(const std::string& name, SceneObject* parent, Scene* scene) {
    if (!scene) scene = parent ? parent->scene_ : active_.get();
    objects_.push_back(makeOwned<SceneObject>(*this, scene, name));
    SceneObject& object = *objects_.back();
    if (parent) {
        object.linkParent(parent);
        parent->children_.push_back(&object);
    }
    // A child made under an object being destroyed never goes live: it goes with it.
    if (building_ == 0 && (!parent || (parent->live_ && !parent->dying_))) makeLive(object);
    return object;
}

SceneObject& Engine::spawn(const Template& from, const glm::vec3& position, const glm::quat& rotation) {
    // Holds the root back so that its position, rotation and built parts are in place before its
    // hooks run.
    ++building_;
    SceneObject& root = createObject(from.name);
    root.setPosition(position);
    root.setRotation(rotation);
    try {
        if (from.build) from.build(root);
    } catch (const std::exception& e) {
        log_.error("Template '" + from.name + "' failed to build: " + e.what());
    }
    --building_;
    makeLive(root);
    return root;
}

std::vector<SceneObject*> Engine::objectsNow() const {
    std::vector<SceneObject*> now;
    now.reserve(objects_.size());
    for (const auto& object : objects_) now.push_back(object.get());
    return now;
}

void Engine::collect(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (auto* child : object.children_) collect(*child, out);
}

void Engine::makeLive(SceneObject& object) {
    std::vector<SceneObject*> tree;
    collect(object, tree);
    // The whole tree is marked before its hooks run, so a hook that switches a child on or off
    // takes effect at once.
    for (auto* o : tree) o->live_ = true;
    refreshActive(object, object.parent_ ? object.parent_->activeInHierarchy() : true);
}

// Walks down from the object and runs hooks only where the effective state changes, parents before
// children. The child list is copied since hooks may add or remove children.
void Engine::refreshActive(SceneObject& object, bool parentActive) {
    const bool active = object.live_ && !object.dying_ && !object.isDestroyed() && parentActive && object.activeSelf_;
    if (active != object.activeInHierarchy()) {
        object.setActiveInHierarchy(active);
        if (active) objectBecameActive(object);
        else objectBecameInactive(object);
    }
    const bool nowActive = object.activeInHierarchy(); // hooks may have changed it
    for (auto* child : std::vector(object.children_)) refreshActive(*child, nowActive);
}

void Engine::objectBecameActive(SceneObject& object) {
    for (auto* component : object.componentsNow()) {
        auto* b = dynamic_cast<Behaviour*>(component);
        if (!b || b->isDestroyed()) continue;
        if (!object.activeInHierarchy()) return; // a hook deactivated it
        if (!b->created_) {
            b->created_ = true;
            guarded(*b, "onCreated", [b] { b->onCreated(); });
        }
        // onCreated may have disabled, deactivated or destroyed it. live_ covers the opposite: a
        // behaviour authored disabled that enables itself there has already had onEnabled through
        // behaviourEnabledChanged.
        if (b->enabled_ && !b->live_ && object.activeInHierarchy() && !b->isDestroyed()) {
            b->live_ = true;
            guarded(*b, "onEnabled", [b] { b->onEnabled(); });
            queueStart(*b);
        }
    }
}

void Engine::objectBecameInactive(SceneObject& object) {
    for (auto* component : object.componentsNow()) {
        auto* b = dynamic_cast<Behaviour*>(component);
        if (!b) continue;
        if (b->live_) {
            // Cleared before the hook, so a behaviour that disables itself there does not get
            // onDisabled twice.
            b->live_ = false;
            guarded(*b, "onDisabled", [b] { b->onDisabled(); });
        }
        // Done even when it is not live, as maySequence lets a disabled behaviour on an active
        // object start sequences.
        stopSequencesOf(*b);
    }
}

void Engine::queueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    startQueue_.push_back(&b);
}

void Engine::componentAdded(Component& component) {
    component.attached();
    auto* b = dynamic_cast<Behaviour*>(&component);
    SceneObject& object = component.object();
    if (!b || !object.live_ || !object.activeInHierarchy()) return;
    b->created_ = true;
    guarded(*b, "onCreated", [b] { b->onCreated(); });
    if (b->enabled_ && object.activeInHierarchy() && !b->isDestroyed()) {
        b->live_ = true;
        guarded(*b, "onEnabled", [b] { b->onEnabled(); });
        queueStart(*b);
    }
}

void Engine::behaviourEnabledChanged(Behaviour& b) {
    // Until onCreated has run only the flag counts, and objectBecameActive reads it later.
    // Disabling here leaves sequences running, unlike deactivating the object.
    if (!b.created_ || b.isDestroyed() || !b.object_->activeInHierarchy()) return;
    if (b.enabled_ && !b.live_) {
        b.live_ = true;
        guarded(b, "onEnabled", [&b] { b.onEnabled(); });
        queueStart(b);
    } else if (!b.enabled_ && b.live_) {
        b.live_ = false;
        guarded(b, "onDisabled", [&b] { b.onDisabled(); });
    }
}

void Engine::setObjectActive(SceneObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    if (object.live_) refreshActive(object, object.parent_ ? object.parent_->activeInHierarchy() : true);
}

void Engine::hierarchyChanged(SceneObject& object) {
    if (object.live_) refreshActive(object, object.parent_ ? object.parent_->activeInHierarchy() : true);
}

void Engine::keepAcrossLoads(SceneObject& object) {
    SceneObject& root = object.root();
    if (&root != &object) log_.warning("Only root objects survive scene loads; keeping \"" + root.name() + "\"");
    std::vector<SceneObject*> tree;
    collect(root, tree);
    for (auto* o : tree) o->scene_ = persistent_.get();
}

void Engine::destroy(SceneObject& object, double delaySeconds) {
    if (delaySeconds > 0) {
        // Owned by the object, so if it is destroyed sooner the call is cancelled and the captured
        // reference is not used after its memory is gone.
        after(delaySeconds, &object, [this, &object] { destroyNow(object); });
        return;
    }
    destroyNow(object);
}

void Engine::destroyNow(SceneObject& object) {
    if (object.dying_ || object.isDestroyed()) return;
    std::vector<SceneObject*> tree;
    collect(object, tree);
    // Marking the tree before its hooks run makes a hook's own destroy call on one of its members
    // return at once.
    for (auto* o : tree) o->dying_ = true;
    // By index, as tree grows during the walk: with three objects, a child made by their hooks is
    // found at i = 2, becomes the fourth and is handled next, after which the check repeats.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        SceneObject* o = tree[i];
        for (auto* component : o->componentsNow()) {
            if (auto* b = dynamic_cast<Behaviour*>(component)) {
                if (b->live_) {
                    b->live_ = false;
                    guarded(*b, "onDisabled", [b] { b->onDisabled(); });
                }
                stopSequencesOf(*b);
                if (b->created_) guarded(*b, "onDestroyed", [b] { b->onDestroyed(); });
                stopSequencesOf(*b); // in case the destroyed hook started one
            }
            component->detached();
            component->markDestroyed();
            delayed_.cancelOwnedBy(static_cast<const Entity*>(component));
        }
        o->setActiveInHierarchy(false);
        o->markDestroyed();
        delayed_.cancelOwnedBy(static_cast<const Entity*>(o));
        if (i + 1 == tree.size()) { // children that hooks made meanwhile go too
            std::vector<SceneObject*> now;
            collect(object, now);
            for (auto* late : now)
                if (!late->dying_) {
                    late->dying_ = true;
                    tree.push_back(late);
                }
        }
    }
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.linkParent(nullptr);
    }
    removalDue_ = true;
}

void Engine::stopSequencesOf(Behaviour& b) { scheduler_.stopOwnedBy(&b); }

void Engine::removeDestroyed() {
    removalDue_ = false;
    auto gone = [](Behaviour* b) { return !b || b->isDestroyed(); };
    // Both lists hold bare pointers to components that go with their objects, so they are cleaned
    // before objects_; null slots come from runFrames.
    std::erase_if(frameList_, gone);
    std::erase_if(startQueue_, gone);
    std::erase_if(objects_, [](const Owned<SceneObject>& o) { return o->isDestroyed(); });
}

SceneObject* Engine::findWithTag(const std::string& tag) const {
    // Objects stand in creation order, so the oldest match wins.
    for (const auto& o : objects_)
        if (!o->isDestroyed() && o->activeInHierarchy() && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->isDestroyed() && o->activeInHierarchy() && o->tag_ == tag) out.push_back(o.get());
    return out;
}

SceneObject* Engine::findObject(const std::string& name, bool includeInactive) const {
    for (const auto& o : objects_)
        if (!o->isDestroyed() && (includeInactive || o->activeInHierarchy()) && o->name_ == name) return o.get();
    return nullptr;
}

void Engine::addAsset(std::shared_ptr<DataAsset> asset) { assets_.push_back(std::move(asset)); }

DataAsset* Engine::asset(const std::string& className) const {
    // Compares the full class name; the asset added first wins, and null means none.
    for (const auto& a : assets_)
        if (className == a->className()) return a.get();
    return nullptr;
}

// ---- behaviour ----------------------------------------------------------

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) engine().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !isDestroyed() && object_ && object_->activeInHierarchy();
}

bool Behaviour::maySequence() const {
    // Asks for an active object, not for an enabled behaviour.
    if (object_ && object_->activeInHierarchy()) return true;
    engine().log().warning(std::string("Sequence of ") + className() + " not started: object \"" +
                           (object_ ? object_->name() : "?") + "\" is inactive");
    return false;
}

SequenceHandle Behaviour::startSequence(Sequence sequence) {
    return maySequence() ? engine().scheduler().start(this, std::move(sequence)) : SequenceHandle{};
}

SequenceHandle Behaviour::startRepeating(const Cadence& cadence) {
    return maySequence() ? engine().scheduler().startRepeating(this, cadence) : SequenceHandle{};
}

void Behaviour::stopSequence(SequenceHandle handle) { engine().scheduler().stop(handle); }

void Behaviour::stopAllSequences() { engine().stopSequencesOf(*this); }

} // namespace sr
