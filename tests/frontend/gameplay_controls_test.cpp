// The authored gameplay scene's on-screen controls: after each Road level start only the vehicle
// in control's controls are shown and take the pointer, a fixed excavator keeps its machine
// controls, and fingers on the pedal and the steering drive the truck.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "frontend/window_session.h"
#include "gameplay_content.h"
#include "level/trov_game_controller.h"
#include "machines/excavator_controller.h"
#include "machines/object_rotator.h"
#include "platform/scene/scene_object.h"
#include "platform/services/application.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_pointer.h"
#include "platform/vehicle/driving_component.h"
#include "test_window.h"

namespace sitecrew::testing {
namespace {

// A Road level started from the real scene on a 1280x720 screen, before its first instruction
// opens over the middle of the screen.
struct RoadRun {
    explicit RoadRun(int level) {
        run.app().application().setScreenSize(1280, 720);
        loaded = static_cast<bool>(loadRoadLevel(run, level));
        if (loaded) closeFirstInstruction(run);
    }
    Trov_GameController& controller() {
        return *run.find("GameController")->getComponent<Trov_GameController>();
    }
    const Player_Attributes& slot(int i) {
        return controller().Players.at(static_cast<std::size_t>(i));
    }
    sc::UiPointer& pointer() { return run.engine().module<sc::UiPointer>(); }
    // Whether a press at the control's centre reaches it.
    bool takesThePointer(const sc::HoldButton& b) {
        auto placed = sc::placeOnScreen(b.object());
        return placed && pointer().selectableAt(placed->screenRect().center()).get() == &b;
    }
    // A finger down on a control of the slot, by its path below the slot's controls.
    void hold(int finger, int i, const std::string& control) {
        const sc::Transform* t = slot(i)._PlayerControlsGroup->object().transform().find(control);
        ASSERT_NE(t, nullptr) << control;
        pointer().pointerDown(finger, sc::placeOnScreen(t->object())->screenRect().center());
    }

    GameTestRun run;
    bool loaded = false;
};

struct RoadStart {
    int level, vehicle;
    bool drive, machine, drill;  // which parts of its controls the vehicle in control shows
};

TEST(GamePlayControls, EachRoadLevelShowsOnlyTheControlsOfTheVehicleInControl) {
    for (RoadStart c :
         {RoadStart{1, 1, true, true, true}, RoadStart{2, 0, true, false, false},
          RoadStart{3, 1, false, true, false}, RoadStart{4, 5, true, false, false},
          RoadStart{5, 5, true, false, false}, RoadStart{6, 3, true, false, false},
          RoadStart{7, 7, true, false, false}, RoadStart{8, 6, true, false, false},
          RoadStart{9, 3, true, false, false}, RoadStart{10, 0, true, false, false}}) {
        SCOPED_TRACE("Road " + std::to_string(c.level));
        RoadRun road(c.level);
        ASSERT_TRUE(road.loaded);
        ASSERT_EQ(GameManager::Instance().CurrentPlayer, c.vehicle);
        ASSERT_EQ(road.controller().Players.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            const Player_Attributes& p = road.slot(i);
            ASSERT_TRUE(p.isCanvasGroup && p._PlayerControlsGroup && p._PlayerControlsObject);
            const sc::CanvasGroup& group = *p._PlayerControlsGroup;
            const bool shown = i == c.vehicle;
            EXPECT_EQ(group.alpha, shown ? 1.0f : 0.0f);
            EXPECT_EQ(group.interactable, shown);
            EXPECT_EQ(group.blocksRaycasts, shown);
            // Every control that is there takes the pointer exactly when its vehicle is in control.
            const auto buttons = group.object().getComponentsInChildren<sc::HoldButton>();
            EXPECT_FALSE(buttons.empty());
            for (const sc::HoldButton* b : buttons) {
                EXPECT_EQ(b->isInteractable(), shown) << b->object().path();
                EXPECT_EQ(road.takesThePointer(*b), shown) << b->object().path();
            }
        }
        const sc::Transform& root = road.slot(c.vehicle)._PlayerControlsGroup->object().transform();
        const sc::Transform* machine = root.find("Machine");
        EXPECT_EQ(machine && machine->object().activeInHierarchy(), c.machine);
        const sc::Transform* drill = root.find("Machine/Drill Button");
        EXPECT_EQ(drill && drill->object().activeInHierarchy(), c.drill);
        EXPECT_EQ(road.run.log().count(sc::LogLevel::Error), 0);
    }
}

// The set-up rows of the other modes that hide a vehicle's controls object (a fixed excavator,
// the crane's lifting levels) or need machine controls, run on the real scene's vehicles.
struct SetUpRow {
    const char* name;
    void (Trov_GameController::*setUp)(int);
    int level, vehicle;
    bool drive;
};

TEST(GamePlayControls, SetUpsThatHideTheDrivingControlsKeepTheMachineControlsUsable) {
    using T = Trov_GameController;
    for (SetUpRow c : {SetUpRow{"Tunnel 3", &T::TunnelLevelSpawner, 3, 1, false},
                       SetUpRow{"House 3", &T::HouseLevelSpawner, 3, 1, true},
                       SetUpRow{"House 8", &T::HouseLevelSpawner, 8, 8, true},
                       SetUpRow{"House 10", &T::HouseLevelSpawner, 10, 9, false},
                       SetUpRow{"House 15", &T::HouseLevelSpawner, 15, 9, true},
                       SetUpRow{"Railway 7", &T::RailwayTrackLevelSpawner, 7, 1, false},
                       SetUpRow{"Snow 12", &T::SnowModeLevelSpawner, 12, 1, false}}) {
        SCOPED_TRACE(c.name);
        RoadRun road(2);
        ASSERT_TRUE(road.loaded);
        (road.controller().*c.setUp)(c.level);
        ASSERT_EQ(GameManager::Instance().CurrentPlayer, c.vehicle);
        road.controller().SwitchPlayer(c.vehicle, true);
        road.run.frames(2);
        const sc::SceneObject& group = road.slot(c.vehicle)._PlayerControlsGroup->object();
        EXPECT_EQ(road.slot(c.vehicle)._PlayerControlsObject->activeInHierarchy(), c.drive);
        const sc::Transform* machine = group.transform().find("Machine");
        ASSERT_NE(machine, nullptr);
        const auto buttons = machine->object().getComponentsInChildren<sc::HoldButton>();
        EXPECT_GE(buttons.size(), 2u);
        for (const sc::HoldButton* b : buttons)
            EXPECT_TRUE(road.takesThePointer(*b)) << b->object().path();
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(road.slot(i)._PlayerControlsGroup->interactable, i == c.vehicle) << i;
    }
}

bool overlap(const sc::Rect& a, const sc::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Every control of every vehicle, the drill and grab buttons included, fits the screen, leaves
// the pause button free, keeps clear of the others and stays thumb-sized: on a 16:9 window, a
// wide phone and a 4:3 tablet.
TEST(GamePlayControls, EveryLayoutFitsTheScreenWithoutOverlaps) {
    RoadRun road(2);
    ASSERT_TRUE(road.loaded);
    for (sc::SceneObject* tool :
         {road.run.find("Canvas/Controls/Excavator Controls/Machine/Drill Button"),
          road.run.find("Canvas/Controls/Mobile Crane Controls/Machine/Grab Button")}) {
        ASSERT_NE(tool, nullptr);
        tool->setActive(true);
    }
    struct Screen {
        int w, h;
        float minSide;  // pixels: about 7 mm at the screen's usual density
    };
    for (Screen screen : {Screen{1280, 720, 60}, Screen{2340, 1080, 100}, Screen{1024, 768, 50}}) {
        road.run.app().application().setScreenSize(screen.w, screen.h);
        road.run.frames(1);
        const sc::Rect pause =
            sc::placeOnScreen(*road.run.find("Canvas/Pause Button"))->screenRect();
        for (int i = 0; i < 10; ++i) {
            std::vector<std::pair<std::string, sc::Rect>> placed;
            for (const sc::HoldButton* b : road.slot(i)
                                               ._PlayerControlsGroup->object()
                                               .getComponentsInChildren<sc::HoldButton>()) {
                const sc::Rect r = sc::placeOnScreen(b->object())->screenRect();
                const std::string what = b->object().path() + " at " + std::to_string(screen.w) +
                                         "x" + std::to_string(screen.h);
                EXPECT_GE(r.x, 0) << what;
                EXPECT_GE(r.y, 0) << what;
                EXPECT_LE(r.xMax(), static_cast<float>(screen.w)) << what;
                EXPECT_LE(r.yMax(), static_cast<float>(screen.h)) << what;
                EXPECT_GE(std::min(r.width, r.height), screen.minSide) << what;
                EXPECT_FALSE(overlap(r, pause)) << what;
                for (const auto& [other, o] : placed)
                    EXPECT_FALSE(overlap(r, o)) << what << " and " << other;
                placed.emplace_back(b->object().path(), r);
            }
        }
    }
}

TEST(GamePlayControls, FingersOnThePedalAndTheSteeringDriveTheTruck) {
    RoadRun road(2);
    ASSERT_TRUE(road.loaded);
    auto* car = road.slot(0).PlayerObject->getComponent<sc::DrivingComponent>();
    ASSERT_NE(car, nullptr);
    road.hold(1, 0, "Drive/Gas");
    road.hold(2, 0, "Drive/Steer Left");
    road.run.seconds(2);
    EXPECT_GT(car->forwardSpeed(), 5);
    EXPECT_LT(car->steeringAngle(), -10);
    road.pointer().pointerUp(2, {0, 0});  // the steering finger lifts; the pedal stays down
    road.run.seconds(0.5);
    EXPECT_NEAR(car->steeringAngle(), 0, 1);
    EXPECT_GT(car->engineForce(), 0);
    road.hold(2, 0, "Drive/Brake");
    road.pointer().pointerUp(1, {0, 0});
    road.run.seconds(3);
    EXPECT_LT(car->speed(), 1);
}

TEST(GamePlayControls, TheDrillButtonSpinsTheDrillAndTheArmLeversMoveTheArm) {
    RoadRun road(1);
    ASSERT_TRUE(road.loaded);
    auto* excavator = road.slot(1).PlayerObject->getComponent<Excavator_Controller>();
    ASSERT_TRUE(excavator && excavator->rotater && excavator->Moving_Arm);
    const sc::Quaternion armBefore = excavator->Moving_Arm->transform().localRotation();
    road.hold(1, 1, "Machine/Drill Button");
    road.hold(2, 1, "Machine/Arm/Up");
    road.run.seconds(0.5);
    EXPECT_GT(excavator->rotater->RotarSpeed, 0);
    EXPECT_GT(sc::Quaternion::angle(armBefore, excavator->Moving_Arm->transform().localRotation()),
              1);
    road.pointer().pointerUp(1, {0, 0});
    road.run.seconds(2);
    EXPECT_EQ(excavator->rotater->RotarSpeed, 0);
}

// In the window (xvfb-run in CTest): the mouse holds the pedal, a finger the steering, both
// through SDL's events as a player makes them.
TEST(GamePlayControlsInTheWindow, TheMouseOnThePedalAndAFingerOnTheSteeringDriveTheTruck) {
    std::string why;
    auto opened = sc::frontend::testing::openTestSession(640, 360, why);
    if (!opened) GTEST_SKIP() << why;
    sc::frontend::WindowSession& session = *opened;
    RoadRun road(2);
    ASSERT_TRUE(road.loaded);
    ASSERT_TRUE(session.attach(road.run.app()));
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(session.pollEvents(road.run.app()));
            road.run.frames(1);
            session.present(road.run.app());
        }
    };
    frames(1);
    // A control's centre as a window point (y down) and as a 0..1 finger point.
    int w = 0, h = 0;
    session.window().size(w, h);
    const sc::Vector2 screen = sc::uiScreenSize(road.run.engine());
    auto at = [&](const std::string& control) {
        const sc::Transform* t =
            road.slot(0)._PlayerControlsGroup->object().transform().find(control);
        const sc::Vector2 c = sc::placeOnScreen(t->object())->screenRect().center();
        return sc::Vector2{c.x / screen.x, 1 - c.y / screen.y};
    };
    const Uint32 id = SDL_GetWindowID(session.window().sdl());
    auto mouse = [&](Uint32 type, sc::Vector2 p) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(p.x * static_cast<float>(w));
        e.button.y = static_cast<int>(p.y * static_cast<float>(h));
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    auto finger = [&](Uint32 type, sc::Vector2 p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 5;
        e.tfinger.x = p.x;
        e.tfinger.y = p.y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    auto* car = road.slot(0).PlayerObject->getComponent<sc::DrivingComponent>();
    mouse(SDL_MOUSEBUTTONDOWN, at("Drive/Gas"));
    finger(SDL_FINGERDOWN, at("Drive/Steer Right"));
    frames(60);
    EXPECT_GT(car->forwardSpeed(), 2);
    EXPECT_GT(car->steeringAngle(), 10);
    finger(SDL_FINGERUP, at("Drive/Steer Right"));
    frames(10);
    EXPECT_NEAR(car->steeringAngle(), 0, 1);
    EXPECT_GT(car->engineForce(), 0);  // the mouse still holds the pedal
    mouse(SDL_MOUSEBUTTONUP, at("Drive/Gas"));
    frames(1);
    EXPECT_EQ(road.run.input().axis("Vertical"), 0);
}

}  // namespace
}  // namespace sitecrew::testing
