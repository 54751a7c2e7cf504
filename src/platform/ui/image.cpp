/*
 * Clamps the fill on reading as well as on setting, because fillAmount is public and can be
 * assigned directly.
 */
#include "platform/ui/image.h"

#include <algorithm>

namespace sc {

void Image::setFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

float Image::shownFill() const {
    return type == ImageType::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
}

}  // namespace sc
