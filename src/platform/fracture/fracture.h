#pragma once
// Lets a scene blow an object apart: the "Explode" operation runs explode() on this object with
// these settings.
#include "platform/fracture/fracture_settings.h"
#include "platform/scene/component.h"

namespace sc {

class Fracture : public Component {
public:
    // Scene fields.
    int pieceCount = FractureSettings{}.pieceCount;
    float explosionForce = FractureSettings{}.explosionForce;
    float debrisLifetime = FractureSettings{}.debrisLifetime;
    float debrisSizeFraction = FractureSettings{}.debrisSizeFraction;
    int seed = static_cast<int>(FractureSettings{}.seed);

    FractureSettings values() const;
    // Breaks this object apart (nothing when it is not active in the hierarchy).
    void explode();
    bool exploded() const { return exploded_; }  // for the dump

private:
    bool exploded_ = false;
};

}  // namespace sc
