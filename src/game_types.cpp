/*
 * Fans one call out to each subsystem's registration function and keeps no state of its own. It
 * can run more than once in a process, since registrations run at every App's creation, so a
 * function added to the list must tolerate being called again.
 */
#include "game_types.h"

#include "ads/ad_mediation_types.h"
#include "ads/ad_switch_types.h"
#include "ads/reporting_types.h"
#include "core/core_types.h"
#include "level/hud_types.h"
#include "level/level_flow_types.h"
#include "machines/machine_types.h"
#include "materials/material_types.h"
#include "materials/relay_types.h"
#include "menus/menu_types.h"
#include "menus/showroom_types.h"
#include "tasks/guidance_types.h"
#include "tasks/task_handler_types.h"

namespace sitecrew {

void registerGameTypes() {
    // Core first: the others build on its run hook and records.
    registerCoreTypes();
    registerAdMediationTypes();
    registerAdSwitchTypes();
    registerReportingTypes();
    registerLevelFlowTypes();
    registerHudTypes();
    registerMachineTypes();
    registerTaskHandlerTypes();
    registerGuidanceTypes();
    registerMaterialTypes();
    registerRelayTypes();
    registerMenuTypes();
    registerShowroomTypes();
}

}  // namespace sitecrew
