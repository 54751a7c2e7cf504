#pragma once
// What the reporting tests share: the game's core and reporting types registered once for
// every App (the core's registration also makes each App the game's current run, which the ad
// facade works in).
#include "ads/reporting_types.h"
#include "core/core_types.h"
#include "platform/app/app.h"

namespace sitecrew::testing {

inline void registerReporting() {
    static const bool once = [] {
        sc::App::addTypeRegistration(&registerCoreTypes);
        sc::App::addTypeRegistration(&registerReportingTypes);
        return true;
    }();
    (void)once;
}

}  // namespace sitecrew::testing
