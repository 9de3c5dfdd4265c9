// Sections: geometry.
#include "shell/modalDialog.h"

#include <algorithm>

namespace bh {

// ---------------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------------

DialogSize chooseDialogSize(const std::wstring& title, const std::wstring& message) {
    // A message of more than 420 characters, so 421 and up, picks the large size.
    const bool large = message.size() > 420 || title.find(L"Brimholt Studio") != std::wstring::npos;
    return large ? DialogSize{720, 430} : DialogSize{520, 248};
}

Point computeDialogPosition(const Rect& main, DialogSize size) {
    // Half the spare room on each axis, floored at zero: a main rectangle 1000 wide and a dialog
    // 520 wide give main.left + 240, and a main rectangle narrower than the dialog pins the dialog
    // to its corner.
    return Point{main.left + std::max(0, (main.right - size.width - main.left) / 2),
                 main.top + std::max(0, (main.bottom - size.height - main.top) / 2)};
}

DialogControlRects computeDialogControlRects(int clientWidth, int clientHeight, bool twoButtons) {
    const int width = std::max(clientWidth, 320);
    const int height = std::max(clientHeight, 220);
    DialogControlRects r;
    r.title = Rect{34, 22, 34 + (width - 68), 22 + 30};
    r.message = Rect{34, 66, 34 + (width - 68), 66 + std::max(height - 138, 88)};
    const int y = height - 54;
    if (twoButtons) {
        // Two 190-wide buttons with a 12 gap span 392 and end 34 from the right edge, with the
        // second button on the left: width 520 gives 94 to 284 for the second and 296 to 486 for
        // the first.
        const int x0 = width - 392 - 34;
        r.secondButton = Rect{x0, y, x0 + 190, y + 36};
        r.firstButton = Rect{x0 + 202, y, x0 + 202 + 190, y + 36};
    } else {
        const int x = width - 164 - 34;
        r.firstButton = Rect{x, y, x + 164, y + 36};
    }
    return r;
}

}  // namespace bh
