/*
 * Keeps each object's pose relative to its parent and derives the world pose on demand by
 * recursing up the parent chain, so no world value is stored that could go stale. World-space
 * setters convert their argument into the parent's space and end in the local setters, which store
 * it and call touch. Reparenting keeps the parent pointer, the child lists, the scene's root list
 * and scene membership in step, and refreshes activity last. Two per-node marks, a watcher count
 * and a "watched below" flag, let change notices skip subtrees nobody watches.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace sc {

// The owner must already be held by a shared_ptr: inside its constructor shared_from_this would
// throw.
Handle<Transform> Transform::handle() const {
    // Aliasing: the handle shares the owning object's lifetime.
    auto owner = owner_->shared_from_this();
    return Handle<Transform>(std::shared_ptr<Transform>(owner, &owner_->transform_));
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    touch();
}
void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    touch();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    // A per-axis product that ignores rotation, so skew from a rotated child under an unevenly
    // scaled parent is not represented.
    return Vector3::scale(parent_->lossyScale(), localScale_);
}

void Transform::setPosition(Vector3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quaternion q) {
    setLocalRotation(parent_ ? Quaternion::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
}

void Transform::tellWatchers(const Transform& changed) {
    if (watchers_ != 0)
        for (const auto& c : owner_->components_)
            if (c->watching_) c->transformChanged(changed);
    if (!watchBelow_) return;
    bool below = false;
    for (Transform* child : children_) {
        // Unwatched subtrees are skipped. The flag is recomputed from the children after their own
        // walk, so one left set when a watched child moved away is cleared here.
        if (child->watchers_ == 0 && !child->watchBelow_) continue;
        child->tellWatchers(changed);
        below = below || child->watchers_ != 0 || child->watchBelow_;
    }
    watchBelow_ = below;
}

void Transform::addWatcher() {
    ++watchers_;
    markWatchedAbove();
}

void Transform::markWatchedAbove() {
    // A marked ancestor has its own ancestors marked already.
    for (Transform* p = parent_; p && !p->watchBelow_; p = p->parent_)
        p->watchBelow_ = true;
}

Vector3 Transform::transformPoint(Vector3 local) const {
    // Scale, then rotate, then translate: with scale 2, no rotation and position x = 1, local x =
    // 3 gives 7.
    Vector3 p = localRotation_ * Vector3::scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    // Undoes transformPoint in reverse order, outermost ancestor first: x = 7 gives (7 - 1) / 2 =
    // 3. An axis with scale 0 cannot be inverted and yields 0.
    p = Quaternion::inverse(localRotation_) * (p - localPosition_);
    auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vector3 Transform::transformDirection(Vector3 local) const {
    return rotation() * local;
}

Vector3 Transform::inverseTransformDirection(Vector3 world) const {
    return Quaternion::inverse(rotation()) * world;
}

void Transform::translate(Vector3 delta, bool worldSpace) {
    // A local delta is rotated but not scaled, so its length is in world units.
    setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

void Transform::rotate(Vector3 eulerDeg, bool worldSpace) {
    Quaternion r = Quaternion::euler(eulerDeg);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(localRotation_ * r);
}

void Transform::lookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(dir, worldUp));
}

bool Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return true;
    // isChildOf counts the object itself, so this also refuses self-parenting.
    if (parent && parent->isChildOf(*this)) return false;  // would make a cycle
    if (owner_->inDestroyedSubtree() || (parent && parent->object().inDestroyedSubtree()))
        return false;
    // The world pose must be read before relinking, since it is computed through the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    SceneObject& self = *owner_;
    self.engine().noteLifecycleChange();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        self.scene().removeRoot(self);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // A moved subtree may bring watchers with it; without marking the new ancestors, their
        // changes would not reach them.
        if (watchers_ != 0 || watchBelow_) markWatchedAbove();
        Scene& target = parent_->object().scene();
        if (&target != &self.scene()) self.setSceneRecursive(target);
    } else {
        // A detached object becomes a root of the scene it is already in.
        self.scene().addRoot(self);
    }
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
        // World scale 6 under a parent scale of 2 gives local 3; a parent axis of 0 gives 0.
        setLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)});
    }
    touch();
    // Runs last because it can call component callbacks, which must see the finished links and
    // pose.
    self.refreshHierarchy();
    return true;
}

void Transform::detachChildren() {
    // setParent edits children_, so the loop walks a copy.
    auto copy = children_;
    for (Transform* c : copy)
        c->setParent(nullptr, true);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (!parent_) {
        const auto& roots = owner_->scene().roots();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == owner_) return static_cast<int>(i);
        return 0;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return static_cast<int>(i);
    return 0;
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) {
        owner_->scene().removeRoot(*owner_);
        owner_->scene().addRoot(*owner_, index);
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts positions after removal: moving A to 1 in [A, B, C] gives [B, A, C], and 9
    // is clamped to the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// An empty path returns this transform. Each step takes the first match among the children without
// backtracking: with two children named A, "A/B" searches only the first.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name() == part && !c->owner_->isDestroyed()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

}  // namespace sc
