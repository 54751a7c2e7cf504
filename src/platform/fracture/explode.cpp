/*
 * Breaks a scene object into box-shaped pieces that fly outward from its centre. The settings are
 * brought into range, the object's box, colour and placement are read, and the object is
 * deactivated; a loop then creates the pieces, with position, direction and spin drawn from a Dice
 * seeded by the settings. The object is not destroyed here, and its transform is still used during
 * the loop. The caller gets handles to the pieces.
 */
#include "platform/fracture/explode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/fracture/fracture.h"
#include "platform/looks/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace sc {

namespace {

// A small portable generator (splitmix32): the same seed gives the same debris everywhere.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    float unit() {  // 0..1
        std::uint32_t z = (state_ += 0x9E3779B9u);
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        z ^= z >> 16;
        // Keeps the top 24 bits and divides by 2^24. A float holds such integers exactly, so the
        // result cannot round up to 1: the largest is 16777215 / 16777216.
        return static_cast<float>(z >> 8) / 16777216.0f;
    }
    float signedUnit() { return unit() * 2.0f - 1.0f; }  // -1..1

private:
    std::uint32_t state_;
};

// Has to run before std::max and std::clamp, which hand back a NaN first argument unchanged.
float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

Vector3 absolute(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

}  // namespace

std::vector<Handle<SceneObject>> explode(SceneObject& object) {
    const Fracture* f = object.getComponent<Fracture>();
    return explode(object, f ? f->values() : FractureSettings{});
}

std::vector<Handle<SceneObject>> explode(SceneObject& object, const FractureSettings& settings) {
    std::vector<Handle<SceneObject>> debris;
    // The object is deactivated below, so a second call returns an empty list unless it has been
    // activated again.
    if (object.isDestroyed() || !object.activeInHierarchy()) return debris;

    const FractureSettings d;
    // A count of 0 or less still deactivates the object but makes no pieces.
    const int pieces = std::clamp(settings.pieceCount, 0, FractureSettings::kMaxPieces);
    const float speed = std::max(finiteOr(settings.explosionForce, d.explosionForce), 0.0f);
    const float lifetime = finiteOr(settings.debrisLifetime, d.debrisLifetime);
    const float fraction =
        std::clamp(finiteOr(settings.debrisSizeFraction, d.debrisSizeFraction), 0.01f, 1.0f);

    // The object's box in its own space, and what the debris looks like, read before it goes.
    Vector3 boxCentre, boxSize = Vector3::one();
    if (const auto* box = object.getComponent<BoxCollider>()) {
        boxCentre = box->center;
        boxSize = absolute(box->size);
    }
    Color colour = Color::white();
    if (const auto* renderer = object.getComponent<MeshRenderer>())
        colour = renderer->displayColor();
    const Transform& from = object.transform();
    const Quaternion rotation = from.rotation();
    const Vector3 worldCentre = from.transformPoint(boxCentre);
    const Vector3 localPiece = boxSize * fraction;
    const Vector3 pieceSize = Vector3::scale(localPiece, absolute(from.lossyScale()));
    const std::string name = object.name() + " Debris";
    Scene& scene = object.scene();
    const int layer = object.layer();
    Engine& engine = object.engine();

    // Gone first, so its own collider does not shove the debris made inside it.
    object.setActive(false);

    Dice dice(settings.seed);
    debris.reserve(static_cast<std::size_t>(pieces));
    for (int i = 0; i < pieces; ++i) {
        // Keeps each centre half a piece away from the faces, so pieces start inside the box. For
        // size 2 and fraction 0.25 a piece is 0.5 wide and spread is 1.5: centres lie within 0.75
        // of the middle, edges within 1.
        const Vector3 spread = boxSize - localPiece;
        const Vector3 local = boxCentre + Vector3(dice.signedUnit() * 0.5f * spread.x,
                                                  dice.signedUnit() * 0.5f * spread.y,
                                                  dice.signedUnit() * 0.5f * spread.z);
        const Vector3 at = from.transformPoint(local);
        Vector3 out = (at - worldCentre).normalized();
        // A unit vector has a squared length of 1, so less than 0.25 means the piece sits on the
        // centre and has no outward direction. A fraction of 1 brings this about, as spread is
        // then zero.
        if (out.sqrMagnitude() < 0.25f) out = Vector3(dice.signedUnit(), 1, dice.signedUnit());
        const Vector3 jitter(dice.signedUnit(), dice.signedUnit(), dice.signedUnit());
        const Vector3 direction = (out + jitter * 0.3f + Vector3::up() * 0.5f).normalized();
        // Varies the speed by a quarter either way: 10 gives 7.5 to 12.5.
        const Vector3 velocity = direction * (speed * (0.75f + 0.5f * dice.unit()));
        const Vector3 spin(dice.signedUnit() * 6.0f, dice.signedUnit() * 6.0f,
                           dice.signedUnit() * 6.0f);

        // Built inactive so the components wake with their fields set.
        SceneObject& piece = scene.createObject(name);
        piece.setActive(false);
        piece.setLayer(layer);
        piece.transform().setPositionAndRotation(at, rotation);
        piece.transform().setLocalScale(pieceSize);  // the unit cube and unit box, scaled
        auto& body = piece.addComponent<RigidBody>();
        // Mass follows volume, with a floor for tiny pieces: a 0.2 cube gives 0.008 * 500 = 4,
        // while a 0.01 cube would give 0.0005 and gets 0.05.
        body.mass = std::max(pieceSize.x * pieceSize.y * pieceSize.z * 500.0f, 0.05f);
        piece.addComponent<BoxCollider>();
        auto& look = piece.addComponent<MeshRenderer>();
        look.mesh = PrimitiveMesh::Cube;
        look.color = colour;
        piece.setActive(true);
        body.setVelocity(velocity);
        body.setAngularVelocity(spin);
        // A lifetime of 0 or less schedules no removal.
        if (lifetime > 0) engine.destroy(piece, lifetime);
        debris.push_back(piece.handle());
    }
    return debris;
}

}  // namespace sc
