/*
 * Clamps on reading too, because reflection binds the raw field and bypasses the setter.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace wrapline {

float Image::fill() const { return std::clamp(fill_, 0.0f, 1.0f); }

void Image::set_fill(float amount) { fill_ = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace wrapline
