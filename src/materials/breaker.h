#pragma once
// Shatters its own object when the component starts (the first frame it is enabled): it is
// placed disabled and enabled by whoever breaks the object.
#include "platform/scene/component.h"

namespace sitecrew {

class Breaker : public sc::Component {
protected:
    void start() override;
};

}  // namespace sitecrew
