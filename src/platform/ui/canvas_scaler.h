#pragma once
// Scales a root canvas to the screen. Modes:
//   ConstantPixelSize   one canvas unit is `scaleFactor` pixels
//   ScaleWithScreenSize the canvas is laid out for `referenceResolution`; the scale follows the
//                       screen by screenMatchMode:
//     MatchWidthOrHeight  width ratio at 0, height ratio at 1, blended geometrically between
//                         (2^lerp(log2 wr, log2 hr, match)), so 0.5 is fair to both
//     Expand              the smaller ratio (the whole reference area stays on screen)
//     Shrink              the larger ratio (the reference area covers the screen)
// A scaler anywhere but on a root canvas has no effect. A non-positive reference size or scale
// counts as 1.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace sc {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0..1, clamped

    // Pixels per canvas unit on a screen of that size (pixels).
    float computeScaleFactor(Vector2 screen) const;
};

}  // namespace sc
