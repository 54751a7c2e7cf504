/*
 * Turns a screen size into pixels per canvas unit, from a fixed factor or from the width and
 * height ratios.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace sc {

float CanvasScaler::computeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Keeps the divisions defined and both ratios positive for the logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    const float wr = screen.x / referenceResolution.x;
    const float hr = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(wr, hr);
        case ScreenMatchMode::Shrink:
            return std::max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With ratios 2 and 0.5 and a match of 0.5, the exponents 1 and -1 cancel and give 1, where a
    // plain average would give 1.25.
    return std::exp2(std::log2(wr) * (1 - m) + std::log2(hr) * m);
}

}  // namespace sc
