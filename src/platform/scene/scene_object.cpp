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
    layer_ = std::clamp(layer, 0, 31);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshHierarchy();
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        p = t->object().name() + "/" + p;
    return p;
}

Component& SceneObject::addComponent(std::shared_ptr<Component> component) {
    const std::string& name = typeNameOf(typeid(*component));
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

void SceneObject::setSceneRecursive(Scene& target) {
    Scene& old = *scene_;
    if (&old == &target) return;
    auto self = old.release(*this);
    scene_ = &target;
    target.adopt(std::move(self));
    for (Transform* child : transform_.children())
        child->object().setSceneRecursive(target);
}

}  // namespace sc
