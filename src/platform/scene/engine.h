#pragma once
// The engine of one run: time, the scheduler, input, scenes and the frame loop.
//
// One frame, in order:
//   1. time advances (unscaled delta clamped, scaled by the time scale)
//   2. start of components that became enabled-and-active since the last frame
//   3. physics steps: as many fixed steps as the accumulated game time asks for (capped);
//      each runs the components' fixedUpdate, then the step hooks (physics plugs in here)
//   4. update
//   5. the scheduler: due sequences, delayed and repeated calls, in scheduling order
//   6. late update, then the late hooks (tweens, cameras)
//   7. end of frame: destroys take effect, then a pending scene load, then input edges clear
// Objects made during a frame update from the next one; nothing is removed from a list while
// it is being walked.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/time.h"

namespace sc {

class Log;
class Trace;
class Preferences;
class Application;
class WallClock;

// The device services a run hands to its engine. Not owned; they outlive the engine. Only the log
// is used by the engine itself; without one it keeps its own. The others are for the modules
// built on it and may be null in a bare engine (tests, tools).
struct EngineServices {
    Log* log = nullptr;
    Trace* trace = nullptr;  // may be null
    Preferences* preferences = nullptr;
    Application* application = nullptr;
    WallClock* clock = nullptr;
    // The services file's settings (simulated ad networks, remote values, analytics); may be
    // null, which reads as an empty object.
    const nlohmann::json* servicesConfig = nullptr;
};

class Engine {
public:
    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return *scenes_; }
    Log& log() const { return *log_; }
    Trace* trace() const { return services_.trace; }
    Preferences& preferences() const { return *services_.preferences; }
    Application& application() const { return *services_.application; }
    WallClock& clock() const { return *services_.clock; }
    const EngineServices& services() const { return services_; }

    // Runs one frame of `unscaledDelta` seconds. A call from inside a frame is an error (logged,
    // nothing runs).
    void frame(double unscaledDelta);
    bool inFrame() const { return inFrame_; }

    // A new object in the active scene (the persistent one when none is loaded).
    SceneObject& createObject(std::string name, Transform* parent = nullptr);
    // Destruction at the end of the frame, or after `delay` seconds of game time.
    void destroy(SceneObject& obj, float delay = 0);
    void destroy(Component& c, float delay = 0);
    // The object (made a root if it is not one) moves to the scene that survives loads. Not
    // once its end-of-frame destruction has begun.
    void dontDestroyOnLoad(SceneObject& obj);

    // Look-ups over the loaded scenes (active, then persistent). By name or "Root/Child" path;
    // only objects active in the hierarchy count unless `includeInactive` (the dump, tests).
    SceneObject* find(std::string_view nameOrPath, bool includeInactive = false) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    void forEachObject(const std::function<void(SceneObject&)>& fn) const;

    // Extension points for the platform's later modules. Step hooks run in every physics step
    // after fixedUpdate; late hooks after late update; load hooks after a scene activates.
    int addStepHook(std::function<void()> fn);
    int addLateHook(std::function<void()> fn);
    void removeHook(int id);

    std::int64_t frameCount() const { return time_.frameCount(); }

    // Moves whenever something may stop a component from hearing a call: an object or a
    // component marked for destruction, a component going live or not, one added to or taken
    // from an object, an object given a new parent. A caller that checked a set of components
    // at one count may skip checking them again while the count stays.
    std::uint64_t lifecycleCount() const { return lifecycleCount_; }
    void noteLifecycleChange() { ++lifecycleCount_; }

    // Per-run state of the platform's later modules (the physics world, the tween runner, the UI
    // pointer, ...): one T per engine, made from `Engine&` on first use, destroyed in reverse
    // order of creation after the scenes have been unloaded (so a component's onDestroy may
    // still reach it).
    template <class T>
    T& module();
    // The module if it was made, else null (never makes one).
    template <class T>
    T* findModule() const;

private:
    friend class SceneObject;
    friend class Component;
    friend class Scene;
    friend class SceneManager;

    // Component bookkeeping.
    void registerComponent(Component& c);
    void queueStart(Component& c);
    void endOfFrame();
    void destroyNow(SceneObject& obj);  // end-of-frame destroy of one object and its subtree
    void destroyComponentNow(Component& c);
    void finalizeSubtree(SceneObject& obj);  // onDestroy, children first
    void sweepGone(Scene& scene);
    void dropGoneRoots(Scene& scene);
    void compactLists();
    // Scene switching: unload runs the callbacks; discard (a failed build) runs none.
    void unloadScene(Scene& scene);
    void discardScene(Scene& scene);

    EngineServices services_;
    std::unique_ptr<Log> ownLog_;  // only when no log was handed in
    Log* log_;
    Time time_;
    Scheduler scheduler_;
    Input input_;
    std::unique_ptr<SceneManager> scenes_;

    // Raw pointers to live components; entries are cleared before a component is freed.
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    std::vector<Component*> startQueue_;
    std::vector<Handle<SceneObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<Scene*> rootsGone_;  // scenes with destroyed roots still listed (this round)
    std::vector<std::shared_ptr<void>> graveyard_;  // freed after the lists are compacted
    bool listsDirty_ = false;
    bool inFrame_ = false;
    std::uint64_t lifecycleCount_ = 0;
    struct HookFn {
        std::function<void()> fn;
        bool removed = false;
    };
    struct Hook {
        int id;
        // Shared so a hook can remove itself (or add others) while it runs.
        std::shared_ptr<HookFn> fn;
    };
    static void runHooks(const std::vector<Hook>& hooks);
    std::vector<Hook> stepHooks_, lateHooks_;
    int nextHook_ = 1;

    static std::size_t nextModuleSlot();
    template <class T>
    static std::size_t moduleSlot() {
        static const std::size_t slot = nextModuleSlot();
        return slot;
    }
    std::vector<std::shared_ptr<void>> modules_;  // by slot
    std::vector<std::size_t> moduleOrder_;        // slots in order of creation
};

template <class T>
T& Engine::module() {
    const std::size_t slot = moduleSlot<T>();
    if (slot >= modules_.size()) modules_.resize(slot + 1);
    if (!modules_[slot]) {
        auto made = std::make_shared<T>(*this);
        modules_[slot] = made;
        moduleOrder_.push_back(slot);
        return *made;
    }
    return *static_cast<T*>(modules_[slot].get());
}

template <class T>
T* Engine::findModule() const {
    const std::size_t slot = moduleSlot<T>();
    return slot < modules_.size() ? static_cast<T*>(modules_[slot].get()) : nullptr;
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    forEachObject([&](SceneObject& o) {
        if (found || o.isDestroyed() || (!includeInactive && !o.activeInHierarchy())) return;
        found = o.getComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    forEachObject([&](SceneObject& o) {
        if (o.isDestroyed() || (!includeInactive && !o.activeInHierarchy())) return;
        for (T* t : o.getComponents<T>())
            out.push_back(t);
    });
    return out;
}

}  // namespace sc
