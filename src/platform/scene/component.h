#pragma once
// Components give behaviour to scene objects.
//
// Lifecycle, in this order for each component:
//   awake      once, when its object is first active in the hierarchy (even while the component
//              itself is disabled). Loading a scene wakes and enables all of its objects in file
//              order before any start runs.
//   onEnable   each time it becomes enabled on an object active in the hierarchy.
//   start      once, at the start of the first frame in which it is enabled and active, before
//              its first update. A component created or enabled during a frame starts next frame.
//   fixedUpdate every physics step; update every frame; lateUpdate after all updates.
//   onDisable  each time it stops being enabled-and-active (also before destruction).
//   onDestroy  when destroyed (end of frame), only if it was ever awoken.
// Activation walks the hierarchy parent first; on destruction onDestroy runs children first.
//
// Timed steps (sequences, delayed and repeated calls) belong to their component: they end when
// its object stops being active in the hierarchy or when it is destroyed; disabling the
// component alone does not end them. Starting one on an inactive object logs an error.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/handle.h"
#include "platform/scene/sequence.h"

namespace sc {

class SceneObject;
class Transform;
class Engine;
class Scheduler;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& typeName() const { return *typeName_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }
    bool isDestroyed() const { return destroyPending_; }

    template <class T = Component>
    Handle<T> handle() {
        return Handle<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

    // Convenience look-ups on the owning object.
    template <class T>
    T* getComponent() const;

    // --- Timed steps ------------------------------------------------------------------------
    // Runs `seq` at once up to its first wait. Returns 0 (and logs an error) on an inactive
    // object.
    SequenceId startSequence(Sequence seq);
    void stopSequence(SequenceId id);
    void stopAllSequences();
    // A call after `delay` seconds of game time.
    void invoke(std::function<void()> fn, float delay);
    // A call after `delay` seconds, then every `rate` seconds of game time.
    void invokeRepeating(std::function<void()> fn, float delay, float rate);
    void cancelInvokes();
    bool isInvoking() const;

protected:
    Component() = default;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The per-frame hooks: a type that does not override one leaves that update list after the
    // first call. An override must not call these base versions.
    virtual void fixedUpdate();
    virtual void update();
    virtual void lateUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Watching, for components that mirror their object elsewhere (the physics world): while
    // on, transformChanged runs whenever the object's world pose or its place in the hierarchy
    // may have changed (`changed` is the transform that was written: the object's own or an
    // ancestor's), and layerChanged when the object's layer did. Both run inside the setter:
    // note what changed and return; no transform, hierarchy or component changes from there.
    void watchTransform(bool on);
    bool watchesTransform() const { return watching_; }
    virtual void transformChanged(const Transform& changed) { (void)changed; }
    virtual void layerChanged() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class Scheduler;
    friend class Transform;

    enum Callback : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };

    // Lifecycle plumbing, driven by SceneObject and Engine.
    void runAwake();
    void refreshLive();  // sends onEnable/onDisable when enabled-and-active changes
    bool canRunTimedSteps(const char* what) const;

    SceneObject* object_ = nullptr;
    const std::string* typeName_ = nullptr;
    std::uint8_t callbacks_ = kUpdate | kLateUpdate | kFixedUpdate;
    bool enabled_ = true;
    bool live_ = false;  // enabled and its object active in the hierarchy, onEnable sent
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool finalized_ = false;  // destroyed at the end of a frame; memory freed right after
    bool watching_ = false;
    // Bumped when the component's sequences (epoch_) or calls (invokeEpoch_) must end:
    // deactivation and destruction bump both.
    std::uint32_t epoch_ = 0;
    std::uint32_t invokeEpoch_ = 0;
    void endTimedSteps();
};

}  // namespace sc
