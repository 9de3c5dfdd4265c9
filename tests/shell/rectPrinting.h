// Readable rectangles and points in the shell tests' failure messages.
#pragma once

#include <ostream>

#include "platform/handles.h"

namespace bh {

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }

}  // namespace bh
