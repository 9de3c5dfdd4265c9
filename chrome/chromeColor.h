// Colour arithmetic of the painted chrome: blending one colour toward another and darkening.
// Used by the chrome painters and the icon glyphs; pure.
#pragma once

#include "platform/handles.h"

namespace bh {

// Each channel c moved toward the target a by the factor f: trunc((a - c) * f + c).
ColorRef blendColor(ColorRef colour, ColorRef target, double factor);

// Each channel c darkened by the factor f: trunc(c - c * f).
ColorRef darkenColor(ColorRef colour, double factor);

}  // namespace bh
