#pragma once
// Colliders: the shapes the physics world collides, triggers and ray casts against.
//
// A collider belongs to the nearest enabled RigidBody on its object or above it; its shape then
// moves with that body at its offset (the transforms between them and `center`). With none it
// is static: it stays where its transform puts it (moving it by code is allowed but costs a
// broad-phase update). A GroundCollider is always static.
//
// Scale: the lossy scale of the collider's object applies to the shape (absolute values; a
// sphere takes the largest axis, a capsule the largest of the two axes across it).
//
// isTrigger: a trigger is never pushed and pushes nothing; it reports enter/stay/exit against
// other colliders (see contact_receiver.h). Ray casts skip triggers unless asked.
//
// Surface: `material` (friction, bounce and their combine rules, see physics_material.h), or
// the shared material named by `sharedMaterial` when that is set (a name the world's material
// library does not know logs an error and `material` is used). Each collider of a body keeps
// its own surface.
//
// Fields are watched (WatchedField): a change of shape, centre, trigger flag or material, by
// assignment, through edit() or from a scene file, takes effect at the next step, as does one of
// the object's layer. Read them like plain values (`box.size.get().x`, `box.size->x`). Enabling,
// disabling, activating and destroying take effect at once (a disabled collider leaves the world
// and its pairs, without exit messages). Queries between steps see the colliders as of the last
// step plus such changes.
#include <memory>
#include <string>
#include <vector>

#include "platform/data/watched_field.h"
#include "platform/math/vector.h"
#include "platform/physics/physics_material.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class btCollisionShape;

namespace sc {

class RigidBody;
class PhysicsWorld;
namespace detail {
struct ColliderState;

// Counts writes to collider fields, of every world: a world compares its colliders' fields with
// what it built them from only in a step after the count moved.
using ColliderFieldWatch = WriteCount<struct ColliderFieldsTag>;
}  // namespace detail

template <class T>
using ColliderField = WatchedField<T, detail::ColliderFieldWatch>;

// An axis-aligned box in world space.
struct ColliderBounds {
    Vector3 min;
    Vector3 max;
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

class Collider : public Component {
public:
    ~Collider() override;

    // --- fields ------------------------------------------------------------------------------
    ColliderField<bool> isTrigger{false};
    ColliderField<Vector3> center;  // offset of the shape in the object's local space (scaled)
    ColliderField<PhysicsMaterial> material;
    ColliderField<std::string> sharedMaterial;  // a material of the world's library; empty: none

    // The body this collider moves with, as of the last structure update (empty: static).
    Handle<RigidBody> attachedBody() const;
    // The body it moves with by the rule above as things stand now, also before the first
    // physics step (a navigation bake at load).
    Handle<RigidBody> currentBody() const;

    // World-space bounds of the shape at the object's current pose.
    ColliderBounds bounds() const;
    // The shape as triangles in world space (at the object's current pose), appended: vertices
    // to `vertices`, three indices per triangle into it to `indices`, wound so that
    // cross(b - a, c - a) points out of the shape (up, for ground). Curved shapes are
    // approximated with a few segments; ground gives its top surface only. For navigation.
    virtual void appendTriangles(std::vector<Vector3>& vertices,
                                 std::vector<int>& indices) const = 0;

    // --- for the world -------------------------------------------------------------------------
    // The shape in Bullet terms, scaled by `scale` (absolute lossy scale), centred on `center`
    // (the world places it). Null when the fields describe no usable shape.
    virtual std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const = 0;
    // Where that shape's origin sits relative to `center`, in the object's rotated frame and
    // already scaled (a height field's origin is the middle of its height range).
    virtual Vector3 shapeOffset(Vector3 scale) const {
        (void)scale;
        return {};
    }
    // Numbers that describe the shape fields (not the centre): when they change, the world
    // rebuilds the shape.
    struct ShapeKey {
        float v[6] = {};
        const void* data = nullptr;
        unsigned revision = 0;
        bool operator==(const ShapeKey&) const = default;
    };
    virtual ShapeKey shapeKey() const = 0;
    // False for colliders that never join a rigid body (ground).
    virtual bool canAttachToBody() const { return true; }

protected:
    Collider();
    void onEnable() override;
    void onDisable() override;
    void transformChanged(const Transform& changed) override;
    void layerChanged() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<detail::ColliderState> state_;
};

// A box of `size`, centred on `center`.
class BoxCollider : public Collider {
public:
    ColliderField<Vector3> size{Vector3::one()};

    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
    ShapeKey shapeKey() const override;
};

// A sphere of `radius` around `center`.
class SphereCollider : public Collider {
public:
    ColliderField<float> radius{0.5f};

    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
    ShapeKey shapeKey() const override;
};

// A capsule: `height` end to end (caps included, at least 2 * radius), along local axis
// `direction` (0 = x, 1 = y, 2 = z).
class CapsuleCollider : public Collider {
public:
    ColliderField<float> radius{0.5f};
    ColliderField<float> height{2};
    ColliderField<int> direction{1};

    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
    ShapeKey shapeKey() const override;
};

// Static ground over `size` (x by z, centred on `center`). Flat at the object's height (plus
// center.y) when `heights` is empty; otherwise a height field of resolution x resolution samples
// (resolution >= 2), heights[row * resolution + column] in metres above the object, columns
// along x and rows along z, both from -size/2 to +size/2. A grid of the wrong length logs an
// error and falls back to flat ground. The world notices a new size, resolution or list; after
// changing heights in place (through heights.edit()) call markHeightsChanged().
class GroundCollider : public Collider {
public:
    ColliderField<Vector2> size{Vector2{100, 100}};
    ColliderField<int> resolution{0};
    ColliderField<std::vector<float>> heights;

    void markHeightsChanged() {
        ++heightsRevision_;
        detail::ColliderFieldWatch::written();
    }
    // The ground height under a world point (x, z), ignoring rotation of the object; the flat
    // height outside the area.
    float heightAt(float worldX, float worldZ) const;

    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
    Vector3 shapeOffset(Vector3 scale) const override;
    ShapeKey shapeKey() const override;
    bool canAttachToBody() const override { return false; }

private:
    bool gridUsable() const;
    unsigned heightsRevision_ = 0;
};

}  // namespace sc
