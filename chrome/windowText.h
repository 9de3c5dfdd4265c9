// Reading a window's or control's text as a wide string, capped in length, and the number a
// field holds; writing a number into a field. Used by the button painters, the search field,
// every handler that reads what a person typed and every panel that shows a number.
#pragma once

#include <cstdint>
#include <string>

#include "platform/handles.h"

namespace bh {

// The text of the window: empty for a null or stale handle or an empty text; at most 4096
// characters (a longer text is cut).
std::wstring readWindowText(WindowHandle window);

// The number a field's text starts with (leading blanks and a sign allowed, "12abc" reads 12);
// fallback when it holds none, or one that is out of range or not finite ("nan", "inf", "1e400").
double readFieldDouble(WindowHandle field, double fallback);
// The same for a base-10 integer of 32 bits ("12.7" reads 12).
std::int32_t readFieldInt(WindowHandle field, std::int32_t fallback);

// The control's text becomes the value with exactly two decimals ("1.50", "-0.25"); a null
// control is skipped.
void setFieldDouble(WindowHandle control, double value);
// The control's text becomes the value in decimal; a null control is skipped.
void setFieldInt(WindowHandle control, std::int32_t value);

}  // namespace bh
