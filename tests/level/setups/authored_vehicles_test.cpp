// The authored vehicles of the gameplay scene against every mode: each level's set-up, taken
// from the game's own tables by playing levels 1, 2, ... until the mode has no more, runs on the
// real scene without a fault, and the vehicle it chooses then starts, takes the hand-over and
// stands on its wheels. Then the authored machines: the forklift's fork and the crane's four
// parts follow their axes, the trailer truck's ramp and side board open, and crane parking
// swaps the crane for its animated twin where it parked.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "gameplay_content.h"
#include "level/trov_game_controller.h"
#include "machines/crane_controller.h"
#include "machines/fork_lift_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/sound/audio_source.h"
#include "platform/tween/tweens.h"
#include "platform/vehicle/camera_settings.h"
#include "platform/vehicle/driving_component.h"
#include "tasks/arrow_look_at.h"
#include "tasks/collision_handler.h"
#include "tasks/vehicle_hand_over.h"

namespace sitecrew::testing {
namespace {

constexpr int kTrailerTruck = 2, kForklift = 8, kCrane = 9;

// The gameplay scene as authored, started on Road level 1 and left to settle.
struct AuthoredScene {
    AuthoredScene() {
        loaded = static_cast<bool>(loadRoadLevel(run, 1));
        if (loaded) closeFirstInstruction(run);
    }

    Trov_GameController& controller() {
        return *run.component<Trov_GameController>("GameController");
    }
    sc::SceneObject* vehicle(int slot) {
        const auto& players = controller().Players;
        return slot >= 0 && slot < static_cast<int>(players.size())
                   ? players[static_cast<std::size_t>(slot)].PlayerObject.get()
                   : nullptr;
    }
    // What the level start does after the set-up: the vehicle active and in control.
    sc::SceneObject& takeControl(int slot) {
        controller().SwitchPlayer(slot, true);
        sc::SceneObject& v = *vehicle(slot);
        handOverVehicle(v, controller().vehicleCamera.get(), HandOverOrder::CameraTargetFirst);
        return v;
    }
    // Errors logged since the last call, one per line.
    std::string faults() {
        std::string out;
        for (const auto& line : run.log().lines())
            if (line.level == sc::LogLevel::Error) out += line.text + "\n";
        run.log().clear();
        return out;
    }

    GameTestRun run;
    bool loaded = false;
};

struct Mode {
    const char* name;
    void (Trov_GameController::*setUp)(int);
};

const Mode kModes[] = {
    {"Road", &Trov_GameController::RoadLevelSpawner},
    {"Tunnel", &Trov_GameController::TunnelLevelSpawner},
    {"House", &Trov_GameController::HouseLevelSpawner},
    {"Bridge", &Trov_GameController::BridgeLevelSpawner},
    {"RailwayTrack", &Trov_GameController::RailwayTrackLevelSpawner},
    {"Snow", &Trov_GameController::SnowModeLevelSpawner},
};

class AuthoredVehiclesInMode : public ::testing::TestWithParam<Mode> {};

TEST_P(AuthoredVehiclesInMode, EveryLevelSetUpRunsAndItsVehicleTakesControl) {
    AuthoredScene scene;
    ASSERT_TRUE(scene.loaded);
    Trov_GameController& c = scene.controller();
    GameManager& g = GameManager::Instance();
    scene.faults();
    int rows = 0;
    for (int level = 1; level < 100; ++level) {
        g.ForkLevel = false;
        c.arrowIndicator = {};
        (c.*GetParam().setUp)(level);
        if (scene.run.log().contains(sc::LogLevel::Warning, "has no set-up")) break;
        ++rows;
        const int slot = g.CurrentPlayer;
        SCOPED_TRACE(std::string(GetParam().name) + " level " + std::to_string(level) +
                     ", vehicle " + std::to_string(slot));
        EXPECT_EQ(scene.faults(), "");

        sc::SceneObject* v = scene.vehicle(slot);
        ASSERT_NE(v, nullptr);
        auto* handler = v->getComponent<CollisionHandler>();
        ASSERT_NE(handler, nullptr);
        if (ArrowLookAt* arrow = c.arrowIndicator.get()) {
            EXPECT_EQ(arrow, handler->TargetArrow.get());
            EXPECT_TRUE(arrow->object().activeSelf());
        }
        if (g.ForkLevel) {
            auto* fork = v->getComponent<ForkLift_Controller>();
            ASSERT_NE(fork, nullptr);
            EXPECT_TRUE(fork->enabled());
            // The trailer truck's side board is on its way down.
            auto* trailer = scene.vehicle(kTrailerTruck)->getComponent<CollisionHandler>();
            ASSERT_TRUE(trailer->TrailerSide1);
            EXPECT_EQ(scene.run.engine().module<sc::Tweens>().killAll(
                          trailer->TrailerSide1->object(), true),
                      1);
        }

        sc::SceneObject& driven = scene.takeControl(slot);
        scene.run.seconds(1.5);
        EXPECT_EQ(scene.faults(), "");
        EXPECT_TRUE(driven.activeInHierarchy());
        auto* car = driven.getComponent<sc::DrivingComponent>();
        ASSERT_NE(car, nullptr);
        EXPECT_TRUE(car->isPlayer());
        // A vehicle the set-up fixed in place (kinematic) is not driven at all.
        auto* body = driven.getComponent<sc::RigidBody>();
        ASSERT_NE(body, nullptr);
        if (!body->isKinematic) {
            EXPECT_TRUE(car->inWorld());
            EXPECT_EQ(car->wheelsOnGround(), static_cast<int>(car->activeWheels().size()));
        }
        EXPECT_NE(driven.getComponent<sc::CameraSettings>(), nullptr);
    }
    EXPECT_GT(rows, 0);
}

INSTANTIATE_TEST_SUITE_P(AllModes, AuthoredVehiclesInMode, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

float remaining(const sc::Transform& part, sc::Vector3 end) {
    return (part.localPosition() - end).magnitude();
}
float remaining(const sc::Transform& part, sc::Quaternion end) {
    return sc::Quaternion::angle(part.localRotation(), end);
}

// Holds `axis` at `value` for `seconds` and reports how far `part` got toward `end` (0 none,
// 1 all the way).
template <class End>
float progressToward(AuthoredScene& scene, const std::string& axis, float value,
                     const sc::Transform& part, End end, double seconds = 2) {
    const float before = remaining(part, end);
    scene.run.input().setAxis(axis, value);
    scene.run.seconds(seconds);
    scene.run.input().setAxis(axis, 0);
    return before > 0 ? 1 - remaining(part, end) / before : 0;
}

TEST(AuthoredMachines, TheForkAndTheCranePartsFollowTheirAxes) {
    AuthoredScene scene;
    ASSERT_TRUE(scene.loaded);

    sc::SceneObject& forklift = scene.takeControl(kForklift);
    auto* fork = forklift.getComponent<ForkLift_Controller>();
    ASSERT_NE(fork, nullptr);
    fork->setEnabled(true);
    scene.run.frames(1);
    ASSERT_TRUE(fork->Fork_Lift);
    const sc::Transform& carriage = fork->Fork_Lift->transform();
    EXPECT_GT(progressToward(scene, "ForkLift", 1, carriage, fork->ForkLift_Y_Pos_Range_positive),
              0.9f);
    EXPECT_GT(carriage.position().y, forklift.transform().position().y + 1.5f);  // raised high
    EXPECT_GT(progressToward(scene, "ForkLift", -1, carriage, fork->ForkLift_Y_Pos_Range_negative),
              0.9f);

    sc::SceneObject& craneObject = scene.takeControl(kCrane);
    auto* crane = craneObject.getComponent<Crane_Controller>();
    ASSERT_NE(crane, nullptr);
    crane->setEnabled(true);
    scene.run.frames(1);
    using Q = sc::Quaternion;
    struct Part {
        const char* axis;
        float value;
        sc::SceneObject* part;
        bool turns;
        sc::Vector3 end;  // position, or Euler degrees when it turns
    };
    // The base turns toward the end named the other way from the input's sign.
    const Part parts[] = {
        {"CraneBody", 1, crane->Crane_Body.get(), true, crane->Body_Rotation_Range_positive},
        {"CraneArm", 1, crane->Crane_UpperArm.get(), false,
         crane->CraneUpperArm_Y_Pos_Range_positive},
        {"CraneLift", 1, crane->Crane_Lift.get(), false, crane->CraneLift_Y_Pos_Range_positive},
        {"CraneBase", 1, crane->Crane_Base.get(), true, crane->Base_Rotation_Range_negative},
        {"CraneBase", -1, crane->Crane_Base.get(), true, crane->Base_Rotation_Range_positive},
        {"CraneArm", -1, crane->Crane_UpperArm.get(), false,
         crane->CraneUpperArm_Y_Pos_Range_negative},
        {"CraneLift", -1, crane->Crane_Lift.get(), false, crane->CraneLift_Y_Pos_Range_negative},
        {"CraneBody", -1, crane->Crane_Body.get(), true, crane->Body_Rotation_Range_negative},
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(std::string(p.axis) + (p.value > 0 ? " +" : " -"));
        ASSERT_NE(p.part, nullptr);
        const float got =
            p.turns
                ? progressToward(scene, p.axis, p.value, p.part->transform(), Q::euler(p.end), 4)
                : progressToward(scene, p.axis, p.value, p.part->transform(), p.end, 4);
        EXPECT_GT(got, 0.9f);
    }
    EXPECT_EQ(scene.faults(), "");
}

TEST(AuthoredMachines, TheTrailerRampReachesTheGroundAndTheSideBoardSwingsDown) {
    AuthoredScene scene;
    ASSERT_TRUE(scene.loaded);
    sc::SceneObject& truck = scene.takeControl(kTrailerTruck);
    scene.run.seconds(1.5);  // settled on its wheels
    auto* handler = truck.getComponent<CollisionHandler>();
    ASSERT_NE(handler, nullptr);
    ASSERT_TRUE(handler->BackSlope);
    ASSERT_TRUE(handler->TrailerSide1);
    sc::Transform& ramp = *handler->BackSlope.get();
    sc::Transform& side = *handler->TrailerSide1.get();
    const float deckTop = ramp.position().y;

    handler->OpenTrailerBack();
    handler->OpenSide();
    scene.run.seconds(3.5);
    using Q = sc::Quaternion;
    EXPECT_LT(Q::angle(ramp.localRotation(), Q::euler(-113, 0, 0)), 0.5f);
    EXPECT_LT(Q::angle(side.localRotation(), Q::euler(0, 0, -170)), 0.5f);
    // Open, the ramp runs from the deck down to the ground behind the truck, not into it.
    auto* rampBox = ramp.object().getComponent<sc::BoxCollider>();
    ASSERT_NE(rampBox, nullptr);
    const sc::ColliderBounds b = rampBox->bounds();
    EXPECT_GT(b.min.y, -0.05f);
    EXPECT_LT(b.min.y, 0.3f);
    EXPECT_GT(deckTop, 0.8f);
    // The board hangs down the truck's right-hand side.
    EXPECT_LT(sc::Vector3::dot(side.up(), truck.transform().up()), -0.9f);

    handler->CloseTrailerBack();
    scene.run.seconds(2.7);
    EXPECT_LT(Q::angle(ramp.localRotation(), Q::identity()), 0.5f);
    auto* clang = ramp.object().getComponent<sc::AudioSource>();
    ASSERT_NE(clang, nullptr);
    EXPECT_TRUE(clang->isPlaying());
    EXPECT_EQ(scene.faults(), "");
}

TEST(AuthoredMachines, CraneParkingLeavesTheAnimatedTwinWhereTheCraneStood) {
    AuthoredScene scene;
    ASSERT_TRUE(scene.loaded);
    sc::SceneObject& crane = scene.takeControl(kCrane);
    scene.run.seconds(1.5);
    auto* handler = crane.getComponent<CollisionHandler>();
    ASSERT_NE(handler, nullptr);
    ASSERT_TRUE(handler->AnimationCrane);
    sc::SceneObject& twin = *handler->AnimationCrane.get();
    EXPECT_FALSE(twin.activeInHierarchy());
    const sc::Vector3 parkedAt = crane.transform().position();

    sc::SceneObject& zone = scene.run.engine().createObject("Parking Zone");
    zone.setTag("CraneParking");
    zone.transform().setPosition(parkedAt);
    auto& box = zone.addComponent<sc::BoxCollider>();
    box.isTrigger = true;
    box.size = {12, 6, 14};
    scene.run.seconds(2);

    EXPECT_FALSE(crane.activeSelf());
    EXPECT_TRUE(twin.activeInHierarchy());
    EXPECT_LT((twin.transform().position() - crane.transform().position()).magnitude(), 0.01f);
    EXPECT_LT(sc::Quaternion::angle(twin.transform().rotation(), crane.transform().rotation()),
              0.5f);
    // Its boom goes up on its own.
    const sc::Transform* boom = twin.transform().find("Crane_Base/Crane_Lift/Crane_Body");
    ASSERT_NE(boom, nullptr);
    scene.run.seconds(3);
    EXPECT_GT(sc::Quaternion::angle(boom->localRotation(), sc::Quaternion::identity()), 30.0f);
    EXPECT_EQ(scene.faults(), "");
}

}  // namespace
}  // namespace sitecrew::testing
