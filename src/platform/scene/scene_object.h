#pragma once
// A scene object: name, tag ("Untagged" when none), layer (0-31), its own active flag, one
// transform and an ordered list of components. It is active in the hierarchy when it and all
// its ancestors are active. Objects are owned by their scene; keep Handle<SceneObject>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_name.h"

namespace sc {

class Scene;
class Engine;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = tag.empty() ? "Untagged" : std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // clamped to 0..31

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Sends awake/onEnable/onDisable down the hierarchy (parent first) as activity changes.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    Handle<SceneObject> handle() { return Handle<SceneObject>(shared_from_this()); }
    bool isDestroyed() const { return destroyPending_; }
    // "Root/Child/Name": the names from the scene root down to this object.
    std::string path() const;

    // Adds a component; it wakes and enables at once when the object is active in a loaded
    // scene.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::shared_ptr<T>(new T(std::forward<Args>(args)...));
        attach(c, typeNameOf<T>());
        return *c;
    }
    // Adds an already made component, named after its C++ type or, for a type registered under
    // another name, after that name (which must outlive the component: a registry entry).
    Component& addComponent(std::shared_ptr<Component> component);
    Component& addComponent(std::shared_ptr<Component> component, const std::string& typeName);

    // Look-ups. Components of this object in order; "in children" includes the object itself
    // and walks depth first; "in parent" includes the object itself and walks up.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    // By registered type name (exact).
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

private:
    friend class Component;
    friend class Engine;
    friend class Scene;
    friend class Transform;

    void attach(std::shared_ptr<Component> c, const std::string& typeName);
    // Recomputes activeInHierarchy for this subtree and runs the lifecycle for the changes.
    void refreshHierarchy();
    // Awake and onEnable of each component, while the object stays active in the hierarchy.
    void wakeComponents();
    // Activity flags of this subtree, with no callbacks (scene activation runs them after).
    void settleActivity(bool parentActive);
    void setSceneRecursive(Scene& scene);
    // True once the end-of-frame destroy of this object or of an ancestor has begun.
    bool inDestroyedSubtree() const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool dying_ = false;  // being destroyed at the end of the frame: inactive from now on
    bool gone_ = false;   // destroyed; leaves its scene's list before it is freed
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
        if (auto* t = c->object().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getComponents<T>())
        out.push_back(t);
    for (Transform* c : transform_.children())
        for (T* t : c->object().getComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const SceneObject& o = t->object();
        if (!includeInactive && !o.activeInHierarchy_) continue;
        if (auto* c = o.getComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace sc
