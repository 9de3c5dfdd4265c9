// Reading a window's or control's text as a wide string, capped in length. Used by the button
// painters, the search field and every handler that reads what a person typed.
#pragma once

#include <string>

#include "platform/handles.h"

namespace bh {

// The text of the window: empty for a null or stale handle or an empty text; at most 4096
// characters (a longer text is cut).
std::wstring readWindowText(WindowHandle window);

}  // namespace bh
