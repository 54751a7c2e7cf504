/*
 * Drives the frame: starts queued components, runs the fixed, per-frame and late update lists with
 * the scheduler between the last two, then applies the destroys requested so far. The update lists
 * hold raw pointers while scenes own the objects, so end-of-frame destruction goes in stages:
 * callbacks run and flags are set, owners move to graveyard_, the lists are pruned by those flags,
 * and then the memory is released. Unloading a scene marks, prunes and frees in the same order,
 * without the graveyard. Look-ups, hooks and moves to the persistent scene work on the same
 * objects.
 */
#include "platform/scene/engine.h"

#include <algorithm>

#include "platform/services/log.h"

namespace sc {

namespace {
template <class Fn>
void eachInSubtree(SceneObject& obj, Fn&& fn) {
    fn(obj);
    for (Transform* c : obj.transform().children())
        eachInSubtree(c->object(), fn);
}
}  // namespace

// Members initialise in the header's declaration order: ownLog_, log_, time_, then scheduler_.
// Declaring log_ after scheduler_ would make the constructor dereference a pointer that is not set
// yet.
Engine::Engine(EngineServices services)
    : services_(services),
      ownLog_(services.log ? nullptr : std::make_unique<Log>()),
      log_(services.log ? services.log : ownLog_.get()),
      scheduler_(time_, *log_),
      scenes_(std::make_unique<SceneManager>(*this)) {
    // Written back so that services() hands out the fallback log too, not the null that was passed
    // in.
    services_.log = log_;
}

Engine::~Engine() {
    scenes_->unloadAll();
    scheduler_.clear();
    for (auto it = moduleOrder_.rbegin(); it != moduleOrder_.rend(); ++it)
        modules_[*it].reset();
}

// Slots are numbered across the process, not per engine, so a type has the same slot in each
// engine. An engine whose first module has slot 2 gets a table of three entries with two of them
// null.
std::size_t Engine::nextModuleSlot() {
    static std::size_t next = 0;
    return next++;
}

void Engine::frame(double unscaledDelta) {
    if (inFrame_) {
        log_->error("A frame was asked for from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    time_.beginFrame(unscaledDelta);

    // Start: components that became live since the last frame.
    if (!startQueue_.empty()) {
        std::vector<Component*> starting;
        // Swapping empties the queue before any callback runs, so a component queued by another's
        // start waits for the next frame instead of growing the list being walked.
        starting.swap(startQueue_);
        for (Component* c : starting) {
            // Cleared before the checks: a component skipped here because it is not live can then
            // be queued again by queueStart.
            c->startQueued_ = false;
            if (c->finalized_ || c->started_ || !c->live_) continue;
            c->started_ = true;
            c->start();
        }
    }

    // Physics steps on the accumulated game time.
    const double step = time_.fixedDeltaTime_;
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 stays for the next frame.
    // The small tolerance lets a step run when rounding leaves the accumulator a hair short of it.
    while (time_.accumulator_ + 1e-9 >= step && steps < time_.maxSteps_) {
        time_.accumulator_ -= step;
        time_.fixedTime_ += step;
        time_.inFixedStep_ = true;
        // The count is fixed and entries are read by index because a callback may register
        // components, which can reallocate the vector. One added in an earlier step falls within
        // this step's count, but the started_ test holds it back.
        for (std::size_t i = 0, n = fixedUpdaters_.size(); i < n; ++i) {
            Component* c = fixedUpdaters_[i];
            if ((c->callbacks_ & Component::kFixedUpdate) && c->live_ && c->started_)
                c->fixedUpdate();
        }
        runHooks(stepHooks_);
        time_.inFixedStep_ = false;
        ++steps;
    }
    // At the cap the backlog is dropped, or a slow frame would burden the following ones. With a
    // cap of 3, a step of 0.02 and 0.09 accumulated, 0.03 is left after three steps and is set to
    // zero.
    if (steps == time_.maxSteps_ && time_.accumulator_ >= step) time_.accumulator_ = 0;

    for (std::size_t i = 0, n = updaters_.size(); i < n; ++i) {
        Component* c = updaters_[i];
        if ((c->callbacks_ & Component::kUpdate) && c->live_ && c->started_) c->update();
    }

    scheduler_.tick();

    for (std::size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if ((c->callbacks_ & Component::kLateUpdate) && c->live_ && c->started_) c->lateUpdate();
    }
    runHooks(lateHooks_);

    endOfFrame();
    inFrame_ = false;
}

// A component joins all three lists whatever it overrides. The callbacks_ bits decide at each walk
// whether it is called, and compactLists later removes the entries whose bit is off.
void Engine::registerComponent(Component& c) {
    updaters_.push_back(&c);
    lateUpdaters_.push_back(&c);
    fixedUpdaters_.push_back(&c);
}

void Engine::queueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

SceneObject& Engine::createObject(std::string name, Transform* parent) {
    Scene* s = scenes_->activeScene();
    // A parent outranks this choice of scene: Scene::createObject places the new object in its
    // parent's scene.
    return (s ? *s : scenes_->persistentScene()).createObject(std::move(name), parent);
}

void Engine::destroy(SceneObject& obj, float delay) {
    if (delay > 0) {
        // The handle makes the late call harmless if the object has gone by then. Otherwise it
        // queues the object during the scheduler's tick, so the destroy takes effect at the end of
        // that same frame.
        scheduler_.callAfter(delay, [this, h = obj.handle()] {
            if (auto* o = h.get()) destroy(*o);
        });
        return;
    }
    if (obj.destroyPending_) return;
    obj.destroyPending_ = true;
    noteLifecycleChange();
    destroyQueue_.push_back(obj.handle());
}

void Engine::destroy(Component& c, float delay) {
    if (delay > 0) {
        scheduler_.callAfter(delay, [this, h = c.handle()] {
            if (auto* comp = h.get()) destroy(*comp);
        });
        return;
    }
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    noteLifecycleChange();
    componentDestroyQueue_.push_back(c.handle());
}

void Engine::dontDestroyOnLoad(SceneObject& obj) {
    Scene& persistent = scenes_->persistentScene();
    if (obj.inDestroyedSubtree()) return;
    if (obj.transform().parent()) obj.transform().setParent(nullptr, true);
    if (&obj.scene() == &persistent) return;
    // The order matters: obj.scene() must still name the old scene when the root is removed, and
    // addRoot expects an object that is not yet listed as a root there.
    obj.scene().removeRoot(obj);
    obj.setSceneRecursive(persistent);
    persistent.addRoot(obj);
    // From a scene still being built it becomes active now.
    obj.refreshHierarchy();
}

void Engine::forEachObject(const std::function<void(SceneObject&)>& fn) const {
    for (Scene* s : {scenes_->activeScene(), &scenes_->persistentScene()}) {
        if (!s) continue;
        const auto& objs = s->objects();
        // The size is read again on each pass and the access is by index, so the callback may
        // create objects; those appended to this scene are visited too.
        for (std::size_t i = 0; i < objs.size(); ++i)
            fn(*objs[i]);
    }
}

SceneObject* Engine::find(std::string_view nameOrPath, bool includeInactive) const {
    auto counts = [&](const SceneObject* o) {
        return o && !o->isDestroyed() && (includeInactive || o->activeInHierarchy());
    };
    if (nameOrPath.find('/') != std::string_view::npos) {
        // A leading slash restricts the search to roots: "/Door" becomes "Door" and is matched
        // against root names, while plain "Door" matches an object at any depth.
        std::string_view path = nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath;
        for (Scene* s : {scenes_->activeScene(), &scenes_->persistentScene()})
            if (s)
                if (SceneObject* o = s->find(path); counts(o)) return o;
        return nullptr;
    }
    SceneObject* found = nullptr;
    forEachObject([&](SceneObject& o) {
        if (!found && o.name() == nameOrPath && counts(&o)) found = &o;
    });
    return found;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachObject([&](SceneObject& o) {
        // The walk cannot stop early, so the test on found keeps the first match, with the active
        // scene ahead of the persistent one.
        if (!found && o.activeInHierarchy() && !o.isDestroyed() && o.tag() == tag) found = &o;
    });
    return found;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    forEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && !o.isDestroyed() && o.tag() == tag) out.push_back(&o);
    });
    return out;
}

int Engine::addStepHook(std::function<void()> fn) {
    // Both hook lists draw ids from one counter, so removeHook can search both without being told
    // which kind it was given.
    stepHooks_.push_back(Hook{nextHook_, std::make_shared<HookFn>(HookFn{std::move(fn)})});
    return nextHook_++;
}

int Engine::addLateHook(std::function<void()> fn) {
    lateHooks_.push_back(Hook{nextHook_, std::make_shared<HookFn>(HookFn{std::move(fn)})});
    return nextHook_++;
}

void Engine::removeHook(int id) {
    for (auto* list : {&stepHooks_, &lateHooks_})
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [&](const Hook& h) {
                                       if (h.id != id) return false;
                                       // A walk in progress uses a copy of the list, which the
                                       // erase does not touch. The flag lives in the shared
                                       // HookFn, so the copy sees it and skips the hook.
                                       h.fn->removed = true;
                                       return true;
                                   }),
                    list->end());
}

void Engine::runHooks(const std::vector<Hook>& hooks) {
    if (hooks.empty()) return;
    // The hooks present when the walk began, minus those removed meanwhile.
    std::vector<Hook> walk = hooks;
    for (const Hook& h : walk)
        if (!h.fn->removed && h.fn->fn) h.fn->fn();
}

// --- destruction -----------------------------------------------------------------------------

void Engine::finalizeSubtree(SceneObject& obj) {
    // Copied because the callbacks below may change the child list during the walk.
    auto children = obj.transform().children();
    for (Transform* c : children)
        finalizeSubtree(c->object());
    // The live size is read each time, so a component that an onDestroy adds to this object is
    // finalized in the same loop.
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        std::shared_ptr<Component> c = obj.components_[i];
        // An object queued together with its ancestor can come through here twice; this test keeps
        // onDestroy from running again.
        if (c->finalized_) continue;
        c->finalized_ = true;
        c->refreshLive();  // onDisable if a callback re-enabled it meanwhile
        if (c->awoken_) c->onDestroy();
        // Comes after onDestroy so that timed steps started in that callback end as well.
        c->endTimedSteps();
    }
    obj.gone_ = true;
    listsDirty_ = true;
}

void Engine::destroyNow(SceneObject& obj) {
    if (obj.dying_) return;
    auto keep = obj.shared_from_this();
    obj.dying_ = true;
    // Gone from the start: what its callbacks make under it goes with it, nothing moves out.
    eachInSubtree(obj, [](SceneObject& o) { o.gone_ = true; });
    obj.refreshHierarchy();  // onDisable down the subtree, parent first
    finalizeSubtree(obj);
    Transform& t = obj.transform();
    if (Transform* p = t.parent()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
        t.parent_ = nullptr;
    } else {
        // Its scene drops its gone roots in one pass after this round of destroys: an erase per
        // root is quadratic when a failed load drops thousands of them.
        Scene* home = &obj.scene();
        if (std::find(rootsGone_.begin(), rootsGone_.end(), home) == rootsGone_.end())
            rootsGone_.push_back(home);
    }
}

void Engine::dropGoneRoots(Scene& scene) {
    auto& roots = scene.roots_;
    roots.erase(std::remove_if(roots.begin(), roots.end(), [](SceneObject* o) { return o->gone_; }),
                roots.end());
}

void Engine::destroyComponentNow(Component& c) {
    if (c.finalized_) return;
    // Holds the component through its callbacks and its removal from the object. The graveyard
    // then keeps it alive until compactLists has dropped the raw pointers to it.
    auto keep = c.shared_from_this();
    c.finalized_ = true;
    c.refreshLive();
    if (c.awoken_) c.onDestroy();
    c.endTimedSteps();
    auto& list = c.object_->components_;
    list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    noteLifecycleChange();
    graveyard_.push_back(keep);
    listsDirty_ = true;
}

void Engine::sweepGone(Scene& scene) {
    auto& objs = scene.objects_;
    // A stable partition keeps the survivors in creation order, which the look-ups rely on for
    // their first match.
    auto mid =
        std::stable_partition(objs.begin(), objs.end(), [](const auto& o) { return !o->gone_; });
    for (auto it = mid; it != objs.end(); ++it) {
        // Components added to a dying subtree by its destroy callbacks never woke; they leave
        // the update lists with it.
        for (auto& c : (*it)->components_)
            c->finalized_ = true;
        graveyard_.push_back(std::move(*it));
    }
    objs.erase(mid, objs.end());
    // Reads gone_ through the raw root pointers, so it must run while the graveyard still holds
    // the swept objects.
    dropGoneRoots(scene);
}

void Engine::compactLists() {
    auto prune = [](std::vector<Component*>& list, std::uint8_t bit) {
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [bit](Component* c) { return c->finalized_ || !(c->callbacks_ & bit); }),
            list.end());
    };
    prune(updaters_, Component::kUpdate);
    prune(lateUpdaters_, Component::kLateUpdate);
    prune(fixedUpdaters_, Component::kFixedUpdate);
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                     [](Component* c) { return c->finalized_; }),
                      startQueue_.end());
    listsDirty_ = false;
}

void Engine::endOfFrame() {
    // Destroy callbacks may destroy more; a few rounds settle any sane cascade.
    for (int round = 0; round < 8 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty());
         ++round) {
        auto comps = std::move(componentDestroyQueue_);
        // Emptied before the callbacks run, so destroys they request land in a fresh queue for the
        // next round. Whatever is left after eight rounds stays queued until the next frame ends.
        componentDestroyQueue_.clear();
        for (auto& h : comps)
            if (Component* c = h.get()) destroyComponentNow(*c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : objs)
            if (SceneObject* o = h.get()) destroyNow(*o);
        for (Scene* scene : rootsGone_)
            dropGoneRoots(*scene);
        rootsGone_.clear();
    }
    if (listsDirty_) {
        if (Scene* s = scenes_->activeScene()) sweepGone(*s);
        sweepGone(scenes_->persistentScene());
        compactLists();
    }
    // Sequence frames go before the components they may point at.
    scheduler_.reap();
    // Must follow compactLists, or the update lists would keep pointers to freed components.
    graveyard_.clear();
    scenes_->endOfFrame();
    input_.endFrame();
}

void Engine::unloadScene(Scene& scene) {
    auto roots = scene.roots_;
    for (SceneObject* r : roots) {
        r->dying_ = true;
        r->refreshHierarchy();
    }
    // A second pass, so every root has been through refreshHierarchy before the first onDestroy of
    // the scene runs.
    for (SceneObject* r : roots)
        finalizeSubtree(*r);
    for (auto& o : scene.objects_) {
        // Objects made by the callbacks above, or orphaned meanwhile.
        for (auto& c : o->components_)
            c->finalized_ = true;
        o->gone_ = true;
    }
    // Prunes by finalized_ while the components still exist; clearing objects_ first would leave
    // the lists reading freed memory.
    compactLists();
    scheduler_.reap();
    scene.roots_.clear();
    scene.objects_.clear();
    scene.loaded_ = false;
}

// Marks everything finalized without calling onDisable or onDestroy, then prunes the lists before
// releasing the objects.
void Engine::discardScene(Scene& scene) {
    for (auto& o : scene.objects_) {
        for (auto& c : o->components_)
            c->finalized_ = true;
        o->gone_ = true;
    }
    compactLists();
    scene.roots_.clear();
    scene.objects_.clear();
}

}  // namespace sc
