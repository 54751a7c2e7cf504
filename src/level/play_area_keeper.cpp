/*
 * Each frame, update() finds the point nearest to the driven vehicle on the ground plane and picks
 * one of three outcomes: leave things alone, aim the guidance arrow back, or fade and put the
 * vehicle back. nearestInArea() serves the distance checks and the arrow, while bringBack() uses
 * nearestOnPath(), whose points carry real heights. A new vehicle's position must be recorded
 * before the distance is taken, so that it starts at distance 0. While a reset is pending,
 * resetting_ holds update() off until the fade callback clears it.
 */
#include "level/play_area_keeper.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "level/trov_game_controller.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/services/log.h"
#include "platform/vehicle/driving_component.h"
#include "platform/vehicle/player_vehicles.h"
#include "tasks/arrow_look_at.h"
#include "tasks/screen_fader.h"

namespace sitecrew {

namespace {

constexpr float kAhead = 6;  // metres the way-back marker sits ahead of the nearest point
constexpr float kMinGroundWidth = 2.5f;  // metres: narrower solid things are props

sc::Vector3 flat(sc::Vector3 v) {
    return {v.x, 0, v.z};
}

float flatDistance(sc::Vector3 a, sc::Vector3 b) {
    return flat(a - b).magnitude();
}

}  // namespace

std::vector<sc::Vector3> PlayAreaKeeper::path() const {
    std::vector<sc::Vector3> points;
    const auto* c = getComponent<Trov_GameController>();
    // currentLevel counts from 1, so 0 or a number past the list gives an empty path instead of a
    // bad index.
    if (!c || c->currentLevel < 1 || c->currentLevel > static_cast<int>(c->Levels.size()))
        return points;
    const Level_Data& level = c->Levels[c->currentLevel - 1];
    if (const sc::Transform* spawn = level.PrimaryPlayer.SpawnPoint.get())
        points.push_back(spawn->position());
    for (const Objectives_Info& o : level.Objectives)
        if (const sc::SceneObject* finish = o.FinishPoint.get())
            points.push_back(finish->transform().position());
    return points;
}

// Each segment is tried with p projected onto it. For a = (0,0,0), b = (10,0,0) and p = (14,0,3),
// t is 1.4, clamped to 1, so the candidate is b at distance 5.
PlayAreaKeeper::Nearest PlayAreaKeeper::nearestOnPath(sc::Vector3 p) const {
    const std::vector<sc::Vector3> points = path();
    Nearest best;
    auto consider = [&](sc::Vector3 at, sc::Vector3 along) {
        const float d = flatDistance(p, at);
        if (best.distance < 0 || d < best.distance) best = Nearest{at, along, d};
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const sc::Vector3 a = points[i], b = points[i + 1];
        const sc::Vector3 ab = flat(b - a);
        const float len2 = ab.sqrMagnitude();
        // Neighbouring points at the same ground position would divide by zero below.
        if (len2 < 1e-6f) continue;
        const float t = std::clamp(sc::Vector3::dot(flat(p - a), ab) / len2, 0.0f, 1.0f);
        // Uses the unflattened difference so the point gets a height interpolated between both
        // ends; bringBack() places the vehicle at that height.
        consider(a + (b - a) * t, ab.normalized());
    }
    // A lone point forms no segment, so the loop above never considers it.
    if (points.size() == 1) consider(points[0], {0, 0, 1});
    // A hand-over spot has no direction of its own and borrows that of the best candidate so far.
    for (const sc::Vector3& h : handOvers_)
        consider(h, best.distance < 0 ? sc::Vector3{0, 0, 1} : best.along);
    return best;
}

void PlayAreaKeeper::measureArea() {
    // Set before the early returns, so a level without a record or object is not measured again
    // each frame; the path alone then counts.
    measured_ = true;
    area_.clear();
    const auto* c = getComponent<Trov_GameController>();
    if (!c || c->currentLevel < 1 || c->currentLevel > static_cast<int>(c->Levels.size())) return;
    const sc::SceneObject* level = c->Levels[c->currentLevel - 1].LevelObject.get();
    if (!level) return;
    for (const sc::Collider* col : level->getComponentsInChildren<sc::Collider>()) {
        if (!col->enabled() || col->currentBody()) continue;  // loose things move with the player
        const sc::ColliderBounds b = col->bounds();
        // Ground one can drive or work on (roads, yards, cliffs, work zones), not the trees,
        // poles and rails beside it: the arrow should lead back to the road, not to a tree.
        const float narrow = std::min(b.max.x - b.min.x, b.max.z - b.min.z);
        if (!col->isTrigger && narrow < kMinGroundWidth) continue;
        area_.push_back(Box{b.min.x, b.min.z, b.max.x, b.max.z});
    }
}

PlayAreaKeeper::Nearest PlayAreaKeeper::nearestInArea(sc::Vector3 p) const {
    Nearest best = nearestOnPath(p);
    for (const Box& b : area_) {
        // Clamping leaves a point inside the box unchanged, giving distance 0. For a box with x 0
        // to 10 and z 0 to 4, p at x 13, z 2 gives x 10, z 2 at distance 3, with the direction
        // toward negative x.
        const sc::Vector3 at{std::clamp(p.x, b.x0, b.x1), p.y, std::clamp(p.z, b.z0, b.z1)};
        const float d = flatDistance(p, at);
        if (best.distance < 0 || d < best.distance) {
            // Aim a little inside the box, toward its middle, so the arrow leads onto it.
            const sc::Vector3 mid{(b.x0 + b.x1) / 2, p.y, (b.z0 + b.z1) / 2};
            best = Nearest{at, flat(mid - at).normalized(), d};
        }
    }
    return best;
}

void PlayAreaKeeper::update() {
    const auto* c = getComponent<Trov_GameController>();
    sc::DrivingComponent* vehicle = engine().module<sc::PlayerVehicles>().player().get();
    if (!c || !vehicle || c->GameWin || GameManager::Instance().isLost() ||
        engine().time().timeScale() == 0 || resetting_)
        return;
    if (vehicle != lastVehicle_.get()) {
        // A vehicle that takes over where it stands keeps that spot on its path.
        lastVehicle_ = vehicle->handle<sc::DrivingComponent>();
        handOvers_.push_back(vehicle->transform().position());
    }
    if (!measured_) measureArea();
    const sc::Vector3 at = vehicle->transform().position();
    const Nearest n = nearestInArea(at);
    if (n.distance < 0) return;

    const sc::Transform* spawn = nullptr;
    if (c->currentLevel >= 1 && c->currentLevel <= static_cast<int>(c->Levels.size()))
        spawn = c->Levels[c->currentLevel - 1].PrimaryPlayer.SpawnPoint.get();
    // Tested apart from the distance, which ignores height: a vehicle that drops straight down can
    // stay at distance 0. With a spawn height of 2 and the default depth, the limit is -13.
    const bool fell = spawn && at.y < spawn->position().y - fallDepth;
    if (n.distance > resetDistance || fell) {
        bringBack(*vehicle);
        return;
    }
    // The gap between the two limits keeps the arrow from flickering at the edge. With 18 it turns
    // back beyond 18 m and is released below 12.6 m; at 15 m it stays as it was, and the marker
    // keeps following the nearest point.
    if (n.distance > wayBackDistance)
        pointBack(n);
    else if (pointingBack_ && n.distance < wayBackDistance * 0.7f)
        stopPointingBack();
    else if (pointingBack_)
        pointBack(n);
}

void PlayAreaKeeper::pointBack(const Nearest& n) {
    auto* c = getComponent<Trov_GameController>();
    ArrowLookAt* arrow = c ? c->arrowIndicator.get() : nullptr;
    if (!arrow) return;
    if (!marker_) marker_ = engine().createObject("Way Back").handle();
    sc::SceneObject* marker = marker_.get();
    if (!marker) return;
    marker->transform().setPosition(n.point + n.along * kAhead);
    // The level may point the arrow elsewhere meanwhile (the next objective): keep that for
    // later and keep pointing back.
    if (arrow->target.get() != &marker->transform()) {
        // The first call saves even an empty target, so that it can be restored as empty. Later
        // calls ignore an empty one, which would otherwise wipe the saved target.
        if (!pointingBack_ || arrow->target) levelTarget_ = arrow->target;
        arrow->SetTarget(marker->transform().handle());
    }
    pointingBack_ = true;
}

void PlayAreaKeeper::stopPointingBack() {
    auto* c = getComponent<Trov_GameController>();
    if (ArrowLookAt* arrow = c ? c->arrowIndicator.get() : nullptr) {
        const sc::SceneObject* marker = marker_.get();
        // If the level has just aimed the arrow elsewhere, that newer target stays. This also
        // makes the call harmless from bringBack() when the arrow was never turned.
        if (marker && arrow->target.get() == &marker->transform()) arrow->SetTarget(levelTarget_);
    }
    levelTarget_.reset();
    pointingBack_ = false;
}

void PlayAreaKeeper::bringBack(sc::DrivingComponent& vehicle) {
    // The vehicle is still out of bounds while the screen darkens, so without this flag update()
    // would start another fade on the next frame.
    resetting_ = true;
    ++resets_;
    engine().log().info("Back to the road");
    // The callback holds a handle, not the reference, because the vehicle may be gone when it
    // runs.
    auto vehicleHandle = vehicle.handle<sc::DrivingComponent>();
    coverWithFade(
        *this, fadeTime,
        [this, vehicleHandle] {
            // Cleared before the returns below, which would otherwise leave update() switched off
            // for good.
            resetting_ = false;
            sc::DrivingComponent* v = vehicleHandle.get();
            if (!v) return;
            // Searched afresh, since the vehicle may have moved during the fade. Box points would
            // not do here: they take the vehicle's own height, which after a fall is far too low.
            const Nearest n = nearestOnPath(v->transform().position());
            if (n.distance < 0) return;
            const sc::Vector3 along = n.along.sqrMagnitude() > 0 ? n.along : sc::Vector3{0, 0, 1};
            v->transform().setPositionAndRotation(n.point + sc::Vector3{0, 0.5f, 0},
                                                  sc::Quaternion::lookRotation(along));
            // Without this the body would carry its old speed and spin into the new position.
            if (auto* body = v->getComponent<sc::RigidBody>()) {
                body->setVelocity({});
                body->setAngularVelocity({});
            }
            stopPointingBack();
        },
        "Back to the road: no screen fader");
}

void PlayAreaKeeper::onDestroy() {
    if (sc::SceneObject* m = marker_.get()) engine().destroy(*m);
}

}  // namespace sitecrew
