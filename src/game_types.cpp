#include "game_types.h"

#include "ads/ad_mediation_types.h"
#include "ads/ad_switch_types.h"
#include "ads/reporting_types.h"
#include "core/core_types.h"

namespace sitecrew {

void registerGameTypes() {
    // Core first: the others build on its run hook and records.
    registerCoreTypes();
    registerAdMediationTypes();
    registerAdSwitchTypes();
    registerReportingTypes();
}

}  // namespace sitecrew
