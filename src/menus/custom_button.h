#pragma once
// A button of any shape: when it starts, touches on parts of its picture less than 10 % opaque
// stop hitting it (the image's alpha hit-test threshold becomes 0.1).
#include "platform/scene/component.h"

namespace sitecrew {

class CustomButton : public sc::Component {
public:
    static constexpr float kAlphaThreshold = 0.1f;

protected:
    void start() override;
};

}  // namespace sitecrew
