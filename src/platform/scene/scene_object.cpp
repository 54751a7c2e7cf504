#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace sc {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const {
    return scene_->engine();
}

void SceneObject::setLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    if (transform_.watchers_ == 0) return;
    for (const auto& c : components_)
        if (c->watching_) c->layerChanged();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshHierarchy();
}

std::string SceneObject::path() const {
    // Names root first, joined once: prepending at each level is quadratic in the depth.
    std::vector<const std::string*> names{&name_};
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        names.push_back(&t->object().name());
    std::string p;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) p += '/';
        p += **it;
    }
    return p;
}

Component& SceneObject::addComponent(std::shared_ptr<Component> component) {
    Component& c = *component;  // typeid of a plain reference: no side effects to warn about
    const std::string& name = typeNameOf(typeid(c));
    attach(component, name);
    return *component;
}

Component& SceneObject::addComponent(std::shared_ptr<Component> component,
                                     const std::string& typeName) {
    attach(component, typeName);
    return *component;
}

void SceneObject::attach(std::shared_ptr<Component> c, const std::string& typeName) {
    c->object_ = this;
    c->typeName_ = &typeName;
    components_.push_back(c);
    engine().noteLifecycleChange();
    engine().registerComponent(*c);
    if (activeInHierarchy_) {
        c->runAwake();
        c->refreshLive();
    }
}

Component* SceneObject::getComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyPending_ && c->typeName() == typeName) return c.get();
    return nullptr;
}

void SceneObject::refreshHierarchy() {
    const Transform* parent = transform_.parent();
    bool parentActive = parent ? parent->object().activeInHierarchy_ : scene_->isLoaded();
    bool now = activeSelf_ && parentActive && !dying_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now) {
            wakeComponents();
        } else {
            // Index loop: a callback may add components.
            for (std::size_t i = 0; i < components_.size(); ++i) {
                std::shared_ptr<Component> c = components_[i];
                c->refreshLive();
                c->endTimedSteps();
            }
        }
    }
    auto children = transform_.children();
    for (Transform* child : children) {
        // A callback may have moved the child away meanwhile.
        if (child->parent() == &transform_) child->object().refreshHierarchy();
    }
}

void SceneObject::wakeComponents() {
    // Index loop: a callback may add components. Each call checks the object is still active
    // (an awake may deactivate it).
    for (std::size_t i = 0; i < components_.size(); ++i) {
        std::shared_ptr<Component> c = components_[i];
        c->runAwake();
        c->refreshLive();
    }
}

void SceneObject::settleActivity(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive && !dying_;
    for (Transform* c : transform_.children())
        c->object().settleActivity(activeInHierarchy_);
}

bool SceneObject::inDestroyedSubtree() const {
    return dying_ || gone_;  // the end-of-frame destroy marks the whole subtree gone first
}

void SceneObject::setSceneRecursive(Scene& target) {
    Scene& old = *scene_;
    if (&old == &target) return;
    // The subtree is marked first, then leaves the old scene's list in one pass (in creation
    // order): one search of that list per object is quadratic for a large subtree.
    std::vector<SceneObject*> walk{this};
    while (!walk.empty()) {
        SceneObject* o = walk.back();
        walk.pop_back();
        o->scene_ = &target;
        for (Transform* child : o->transform_.children())
            walk.push_back(&child->object());
    }
    old.removeRoot(*this);
    auto& from = old.objects_;
    auto moving = std::stable_partition(from.begin(), from.end(),
                                        [&](const auto& o) { return o->scene_ == &old; });
    for (auto it = moving; it != from.end(); ++it)
        target.adopt(std::move(*it));
    from.erase(moving, from.end());
}

}  // namespace sc
