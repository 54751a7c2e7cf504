/*
 * Gives the demo scenes a turning object and a ticking announcer, and registers both with their
 * fields. The announcer's start() logs its message and starts run(), which waits out the ticks and
 * then leaves the scene. Progress is kept in ticksDone_, which the registered state function
 * reports.
 */
#include "tools/demo/demo_components.h"

#include <nlohmann/json.hpp>

#include "platform/data/type_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/application.h"
#include "platform/services/log.h"

namespace sc::demo {

void DemoSpinner::update() {
    // Scaling by deltaTime makes the turn independent of the frame rate: 90 degrees per second
    // over a 0.5 s delta is 45 degrees.
    transform().rotate(degreesPerSecond * engine().time().deltaTime());
}

void DemoAnnouncer::start() {
    engine().log().info(object().name() + ": " + message);
    startSequence(run());
}

Sequence DemoAnnouncer::run() {
    // With ticks at 0 or below the loop is skipped and the sequence moves on without waiting.
    for (int i = 1; i <= ticks; ++i) {
        co_await WaitSeconds{interval};
        ticksDone_ = i;
        engine().log().info(object().name() + ": tick " + std::to_string(i) + " of " +
                            std::to_string(ticks));
    }
    if (nextScene.empty())
        Quit();
    else
        engine().scenes().loadScene(nextScene);
}

void DemoAnnouncer::Quit() {
    engine().log().info(object().name() + ": done, quitting");
    engine().application().quit();
}

void registerDemoTypes() {
    auto& r = TypeRegistry::instance();
    r.component<DemoSpinner>().field("degreesPerSecond", &DemoSpinner::degreesPerSecond);
    r.component<DemoAnnouncer>()
        .field("message", &DemoAnnouncer::message)
        .field("interval", &DemoAnnouncer::interval)
        .field("ticks", &DemoAnnouncer::ticks)
        .field("nextScene", &DemoAnnouncer::nextScene)
        .op("Quit", &DemoAnnouncer::Quit)
        .state([](const DemoAnnouncer& a) {
            return nlohmann::json{{"ticksDone", a.ticksDone()}};
        });
}

}  // namespace sc::demo
