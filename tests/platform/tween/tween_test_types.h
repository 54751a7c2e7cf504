#pragma once
// The types tween tests author: ui, looks, tween, and a counter for event lists.
#include "platform/app/app.h"
#include "platform/data/type_registry.h"
#include "platform/looks/looks_types.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_types.h"
#include "platform/ui/ui_types.h"

namespace sc::testing {

// Counts the calls an event list makes.
class CallCounter : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

// At static start-up: a fixture's TestRun member starts its app before SetUp runs.
inline const bool kTweenTypesRegistered = [] {
    App::addTypeRegistration(&registerUiTypes);
    App::addTypeRegistration(&registerLooksTypes);
    App::addTypeRegistration(&registerTweenTypes);
    App::addTypeRegistration([] {
        TypeRegistry::instance().component<CallCounter>("CallCounter").op("Hit", &CallCounter::Hit);
    });
    return true;
}();

}  // namespace sc::testing
