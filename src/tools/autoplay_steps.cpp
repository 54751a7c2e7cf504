/*
 * Carries out a solution's steps against the running engine, setting inputs, clicking, calling
 * components and steering the vehicle. Each tick starts the current step through startStep if it
 * has not begun, then tests whether it is done, and goes on to the next until one has to wait.
 * Time is game time, measured from the step's start or, when driving, from the last waypoint
 * change. A failure stores its message and ends the run for good. The names of inputs set along
 * the way are collected so that releaseAll can let go of them.
 */
#include "tools/autoplay_steps.h"

#include <algorithm>
#include <cstdio>

#include "platform/data/type_registry.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui_pointer.h"
#include "platform/vehicle/driving_component.h"
#include "platform/vehicle/player_vehicles.h"
#include "tools/autoplay_conditions.h"
#include "tools/event_arg_json.h"

namespace sc {

namespace {

// May be null. It is looked up on each use instead of being kept between frames, so the steps act
// on whichever vehicle the player has at that moment.
DrivingComponent* vehicleInControl(Engine& engine) {
    return engine.module<PlayerVehicles>().player().get();
}

std::string fixed1(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// The y of these points holds world z, as in the solution's [x, z] pairs.
std::string pointText(Vector2 p) {
    return "(" + fixed1(p.x) + ", " + fixed1(p.y) + ")";
}

void remember(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

}  // namespace

// An empty list is finished from the start, before any tick.
AutoplaySteps::AutoplaySteps(std::vector<AutoplayStep> steps) : steps_(std::move(steps)) {
    if (steps_.empty()) status_ = Status::Finished;
}

// Needs next_ to index a real step, since the message is built from it. The false result is for
// startStep; tick discards it.
bool AutoplaySteps::fail(const std::string& why) {
    const AutoplayStep& s = steps_[next_];
    failure_ = s.where + " " + describeStep(s) + ": " + why;
    status_ = Status::Failed;
    return false;
}

bool AutoplaySteps::startStep(Engine& engine) {
    const AutoplayStep& s = steps_[next_];
    Input& input = engine.input();
    using K = AutoplayStep::Kind;
    // Taken before the action runs; hold times and timeouts count from here.
    stepStart_ = engine.time().time();
    switch (s.kind) {
        case K::Axis:
            input.setAxis(s.name, s.value);
            remember(axes_, s.name);
            break;
        case K::Key:
            if (s.hold) {
                input.pressKey(s.name);
                remember(keys_, s.name);
            } else {
                // The name stays in keys_ after this, so releaseAll may release the same key
                // again.
                input.releaseKey(s.name);
            }
            break;
        case K::Button:
            if (s.hold) {
                input.pressButton(s.name);
                remember(buttons_, s.name);
            } else {
                input.releaseButton(s.name);
            }
            break;
        case K::Click: {
            SceneObject* o = engine.find(s.name);
            if (!o) return fail("no active object '" + s.name + "'");
            if (auto r = clickUiObject(engine, *o); !r) return fail(r.error());
            break;
        }
        case K::Call: {
            SceneObject* o = engine.find(s.name);
            if (!o) return fail("no active object '" + s.name + "'");
            std::string why;
            // A call without "arg" arrives here as JSON null and goes through the same conversion.
            auto arg = eventArgFromJson(s.arg, why, &engine);
            if (!arg) return fail(why);
            if (auto r = TypeRegistry::instance().call(*o, s.component, s.op, *arg); !r)
                return fail(r.error());
            break;
        }
        case K::Drive: {
            DrivingComponent* v = vehicleInControl(engine);
            if (!v) return fail("no vehicle in control");
            DrivePlan plan{s.points, static_cast<float>(s.speedKmh), static_cast<float>(s.within),
                           s.reverse, s.stop};
            fitToVehicle(plan, *v);
            driver_.emplace(std::move(plan));
            waypoint_ = 0;
            waypointStart_ = stepStart_;
            break;
        }
        case K::Wait:
        case K::Until:
            break;
    }
    // Set only after the action succeeded; the failing paths above return earlier and leave the
    // step unstarted.
    inStep_ = true;
    return true;
}

AutoplaySteps::Status AutoplaySteps::tick(Engine& engine, bool levelEnded) {
    using K = AutoplayStep::Kind;
    // Instant steps run back to back within one frame; a waiting step ends the loop.
    while (status_ == Status::Running) {
        if (next_ >= steps_.size()) {
            status_ = Status::Finished;
            break;
        }
        // On failure status_ is already Failed, so leaving the loop returns that.
        if (!inStep_ && !startStep(engine)) break;
        const AutoplayStep& s = steps_[next_];
        const double now = engine.time().time();
        const double elapsed = now - stepStart_;
        bool done = false;
        switch (s.kind) {
            case K::Wait:
                // The small margin absorbs rounding in summed frame times: a 0.5 s wait at
                // 0.4999999 s ends now instead of a frame later.
                done = elapsed + 1e-6 >= s.seconds;
                break;
            case K::Axis:
            case K::Key:
            case K::Button:
                done = !s.timed || elapsed + 1e-6 >= s.seconds;
                if (done && s.timed) {
                    Input& input = engine.input();
                    if (s.kind == K::Axis) input.setAxis(s.name, 0);
                    if (s.kind == K::Key) input.releaseKey(s.name);
                    if (s.kind == K::Button) input.releaseButton(s.name);
                }
                break;
            case K::Click:
            case K::Call:
                done = true;
                break;
            case K::Until:
                // Tested before the timeout, so a condition that comes true on the very frame the
                // time runs out still counts.
                done = conditionHolds(s.until, engine, levelEnded);
                if (!done && elapsed > s.timeout)
                    return fail("not met in " + fixed1(s.timeout) + " s"), status_;
                break;
            case K::Drive: {
                DrivingComponent* v = vehicleInControl(engine);
                if (!v) return fail("no vehicle in control"), status_;
                DriveCommand cmd = driver_->update(poseOf(*v));
                // Reaching a waypoint restarts the clock, so the timeout applies to each one:
                // three points at 60 s may take up to 180 s.
                if (driver_->waypoint() != waypoint_) {
                    waypoint_ = driver_->waypoint();
                    waypointStart_ = now;
                }
                if (driver_->done()) {
                    // With "stop" false the controls stay as last applied, and the vehicle carries
                    // on into the next step. The command just computed is not applied in either
                    // case.
                    if (s.stop) releaseControls(engine.input(), *v);
                    done = true;
                    break;
                }
                applyCommand(engine.input(), *v, cmd);
                if (now - waypointStart_ > s.timeout) {
                    // Clamped so that the message cannot index past the last point.
                    const std::size_t i = std::min(waypoint_, s.points.size() - 1);
                    releaseControls(engine.input(), *v);
                    return fail("waypoint " + std::to_string(i) + " " + pointText(s.points[i]) +
                                " not reached in " + fixed1(s.timeout) + " s (vehicle at " +
                                pointText(poseOf(*v).position) + ")"),
                           status_;
                }
                break;
            }
        }
        // The step stays current, and the next tick resumes it without starting it again.
        if (!done) break;
        inStep_ = false;
        // Each drive step builds its own controller, so none carries over.
        driver_.reset();
        ++next_;
    }
    return status_;
}

// Goes through every remembered name, including timed inputs already let go. The driving controls
// are released only if there is a vehicle at this moment.
void AutoplaySteps::releaseAll(Engine& engine) {
    Input& input = engine.input();
    for (const auto& a : axes_)
        input.setAxis(a, 0);
    for (const auto& b : buttons_)
        input.releaseButton(b);
    for (const auto& k : keys_)
        input.releaseKey(k);
    if (DrivingComponent* v = vehicleInControl(engine)) releaseControls(input, *v);
}

}  // namespace sc
