/*
 * Compares two affine maps entry by entry, with a tolerance relative for large values and absolute
 * for small ones.
 */
#include "engine/physics/affine2.h"

#include <algorithm>
#include <cmath>

namespace vb {

bool physics_detail::Affine2::Near(const Affine2& o, float eps) const {
    auto n = [eps](float x, float y) { return std::fabs(x - y) <= eps * std::max(1.0f, std::max(std::fabs(x), std::fabs(y))); };
    return n(a, o.a) && n(b, o.b) && n(c, o.c) && n(d, o.d) && n(tx, o.tx) && n(ty, o.ty);
}

}  // namespace vb
