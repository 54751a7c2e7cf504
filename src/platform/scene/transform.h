#pragma once
// The transform of a scene object: local position, rotation and scale, and an ordered list of
// children. World pose follows the parents. Every scene object has exactly one, owned by it.
//
// Components that mirror the world pose elsewhere (physics) watch it instead of reading it every
// step: see Component::watchTransform. A change of this transform tells the watchers on it and
// below it, and costs nothing more when there are none.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/handle.h"

namespace sc {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }
    Handle<Transform> handle() const;

    // Local pose, relative to the parent (or the world for a root).
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vector3 p);
    void setLocalRotation(Quaternion q);
    void setLocalScale(Vector3 s);
    void setLocalEulerAngles(Vector3 deg) { setLocalRotation(Quaternion::euler(deg)); }

    // World pose.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void setPosition(Vector3 p);
    void setRotation(Quaternion q);
    void setEulerAngles(Vector3 deg) { setRotation(Quaternion::euler(deg)); }
    void setPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;
    Vector3 transformDirection(Vector3 local) const;  // rotation only
    Vector3 inverseTransformDirection(Vector3 world) const;
    void translate(Vector3 delta, bool worldSpace = false);
    void rotate(Vector3 eulerDeg, bool worldSpace = false);
    void lookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

    // Hierarchy. Re-parenting keeps the world pose unless keepWorldPose is false; a null
    // parent makes the object a root of its scene. A parent in another scene moves the object
    // (and its children) into that scene. Refuses (returns false) cycles, and moves into or out
    // of a subtree whose end-of-frame destruction has begun (it is freed as a whole).
    Transform* parent() const { return parent_; }
    bool setParent(Transform* parent, bool keepWorldPose = true);
    void detachChildren();
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;  // null when out of range
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const Transform& ancestor) const;  // true for itself too
    // A descendant by a "/"-separated path of names ("Arm/Bucket"); null when absent.
    Transform* find(std::string_view path) const;

    // Bumped on every local change of this transform (and on re-parenting).
    unsigned version() const { return version_; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    friend class Component;
    void touch() {
        ++version_;
        if (watchers_ != 0 || watchBelow_) tellWatchers(*this);
    }
    // Tells the watching components of this subtree that `changed` moved.
    void tellWatchers(const Transform& changed);
    void addWatcher();
    void removeWatcher() { --watchers_; }
    // Marks the ancestors as leading to a watcher.
    void markWatchedAbove();

    SceneObject* owner_;
    // Internal links, kept consistent by setParent and by the end-of-frame destroy; never
    // exposed for storage.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    unsigned version_ = 0;
    std::uint16_t watchers_ = 0;  // watching components on this object
    // Some descendant may have watchers: set when one appears, cleared by the next walk that
    // finds none (so leaving costs nothing, also in a destructor).
    bool watchBelow_ = false;
};

}  // namespace sc
