#include "scene/fieldClamp.h"

#include <cmath>

namespace bh {

// A NaN is replaced rather than passed on: these values are drawn, fed to shading and converted
// to integers later, where a NaN poisons every result it touches.
double clampField(double value, double fallback, double lo, double hi) {
    if (std::isnan(value)) value = fallback;
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

std::int32_t clampInt(std::int32_t value, std::int32_t lo, std::int32_t hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}

}  // namespace bh
