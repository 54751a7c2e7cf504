#pragma once
// An image on a canvas: a sprite by name, tinted by the colour, optionally filled in part.
//
// Fill (type Filled): fillAmount 0..1 of the image shows, growing from fillOrigin:
//   Horizontal  origin 0 left, 1 right
//   Vertical    origin 0 bottom, 1 top
//   Radial90    origin 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the pivot corner)
//   Radial180   origin 0 bottom, 1 left, 2 top, 3 right (the edge the arc starts from)
//   Radial360   origin 0 bottom, 1 right, 2 top, 3 left (where the sweep starts)
// fillClockwise gives the sweep direction of the radial methods. Nothing is drawn headless: the
// fields are what the front end renders from.
//
// Hit test: the whole rect counts. Sprite pixels are not read headless, so the alpha threshold
// is only stored, except that a threshold above 1 means "never hit" (no pixel can be more
// opaque than 1).
#include <string>

#include "platform/ui/graphic.h"

namespace sc {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // resource name, empty for a plain coloured rect
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;  // 0..1; see shownFill()
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float alphaHitTestMinimumThreshold = 0;

    // Clamped to 0..1 (a tween overshooting its end must not show more than all).
    void setFillAmount(float amount);
    // The fill the front end shows: fillAmount clamped, 1 unless the type is Filled.
    float shownFill() const;

    bool acceptsHits() const override { return alphaHitTestMinimumThreshold <= 1; }
};

}  // namespace sc
