/*
 * Per-channel colour arithmetic: each channel is taken out of the colour, scaled in double,
 * truncated back to int, and rgb packs the three channels again.
 */
#include "chrome/chromeColor.h"

namespace bh {
namespace {

// With f between 0 and 1 the result stays between c and a; for example c = 100, a = 200 and f =
// 0.25 give 125.
int blendChannel(int c, int a, double f) { return static_cast<int>((a - c) * f + c); }
int darkenChannel(int c, double f) { return static_cast<int>(c - c * f); }

}  // namespace

ColorRef blendColor(ColorRef colour, ColorRef target, double factor) {
    return rgb(blendChannel(getRValue(colour), getRValue(target), factor),
               blendChannel(getGValue(colour), getGValue(target), factor),
               blendChannel(getBValue(colour), getBValue(target), factor));
}

ColorRef darkenColor(ColorRef colour, double factor) {
    return rgb(darkenChannel(getRValue(colour), factor), darkenChannel(getGValue(colour), factor),
               darkenChannel(getBValue(colour), factor));
}

}  // namespace bh
