#pragma once
// From when it starts, its object (moved to the top of the hierarchy) survives scene loads.
#include "platform/scene/component.h"

namespace sitecrew {

class DontDestroyOnLoad : public sc::Component {
protected:
    void start() override;
};

}  // namespace sitecrew
