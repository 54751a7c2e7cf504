#pragma once
// A light. Headless it keeps its settings only; the desktop front end shades with the first
// enabled directional light.
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace sc {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    // Scene fields.
    LightType type =
        LightType::Directional;  // scene field "lightType" ("type" names the component)
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      // point and spot lights
    float spotAngle = 30;  // degrees, spot lights
    bool shadows = true;
};

}  // namespace sc
