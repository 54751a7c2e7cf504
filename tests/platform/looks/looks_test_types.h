#pragma once
// Registers the looks types with the test app, once per test binary.
#include "platform/app/app.h"
#include "platform/looks/looks_types.h"

namespace sc::testing {

// At static start-up: a fixture's TestRun member starts its app before SetUp runs.
inline const bool kLooksTypesRegistered = [] {
    App::addTypeRegistration(&registerLooksTypes);
    return true;
}();
inline void registerLooksTypesOnce() {
    (void)kLooksTypesRegistered;
}

}  // namespace sc::testing
