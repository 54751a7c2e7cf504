#pragma once
// The guidance arrow the level controller uses now (its arrowIndicator), for the task handler,
// the function callers and the activators. Without a HUD or level controller these log an error
// on `log` and do nothing.
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace sc {
class Log;
}

namespace sitecrew {

class ArrowLookAt;

// The arrow in use; empty (after the error line) when there is none.
sc::Handle<ArrowLookAt> levelArrow(sc::Log& log);
// Makes `arrow` the one in use.
void setLevelArrow(sc::Handle<ArrowLookAt> arrow, sc::Log& log);
// Shows the arrow in use.
void showLevelArrow(sc::Log& log);

}  // namespace sitecrew
