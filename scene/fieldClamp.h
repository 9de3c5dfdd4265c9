// Bounding the numeric fields of the document's records, as their normal forms do on load, import,
// undo restore and edit. Compares only (no arithmetic on the value), so a bound is exact; a NaN
// number takes the field's default before the comparison. Pure.
#pragma once

#include <cstdint>

namespace bh {

// value within [lo, hi]; a NaN value becomes fallback first (and is bounded like any other).
double clampField(double value, double fallback, double lo, double hi);

// value within [lo, hi]; lo must not exceed hi.
std::int32_t clampInt(std::int32_t value, std::int32_t lo, std::int32_t hi);

}  // namespace bh
