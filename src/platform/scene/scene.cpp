#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace sc {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // A scene dropped while it still holds objects (a scratch scene of the content lint, a
    // build that was abandoned) takes them out of the engine's lists before they are freed.
    if (objects_.empty()) return;
    if (loaded_)
        engine_->unloadScene(*this);
    else
        engine_->discardScene(*this);
}

SceneObject& Scene::createObject(std::string name, Transform* parent) {
    Scene& home = parent ? parent->object().scene() : *this;
    auto obj = std::make_shared<SceneObject>(home, std::move(name));
    SceneObject& ref = *obj;
    home.adopt(std::move(obj));
    if (parent) {
        // Made under an object already being destroyed (by its onDestroy, say): it goes with it.
        ref.gone_ = parent->object().inDestroyedSubtree();
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
    } else {
        home.addRoot(ref);
    }
    ref.refreshHierarchy();
    return ref;
}

SceneObject* Scene::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->name() != head || r->isDestroyed()) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

void Scene::adopt(std::shared_ptr<SceneObject> obj) {
    objects_.push_back(std::move(obj));
}

// Callers add an object that is not a root of this scene yet (a new object, one just detached
// or moved here), so no search for a duplicate: loads add thousands of roots.
void Scene::addRoot(SceneObject& obj, int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(&obj);
    else
        roots_.insert(roots_.begin() + index, &obj);
}

void Scene::removeRoot(SceneObject& obj) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &obj), roots_.end());
}

void Scene::activate() {
    loaded_ = true;
    // Every flag first, so each awake already sees the whole scene as it will be; then the
    // callbacks object by object in creation (file) order, not in hierarchy order.
    for (SceneObject* r : roots_)
        r->settleActivity(true);
    auto order = objects_;  // a callback may add objects or move them to another scene
    for (auto& obj : order)
        obj->wakeComponents();
}

}  // namespace sc
