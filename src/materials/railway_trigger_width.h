#pragma once
// Railway-track levels lay their patches wider: a truck's box trigger takes that width (x) there,
// keeping its height and depth. Elsewhere nothing changes.
namespace sc {
class Component;
}

namespace sitecrew {

void WidenTriggerForRailway(const sc::Component& trigger, float width);

}  // namespace sitecrew
