/*
 * Keeps a window's visible region as a Qt mask on its layer widget. Setting a rectangle masks the
 * widget to it, a null rectangle clears the mask, and reading it back gives the mask's bounding
 * rectangle.
 */
#include "platform/windowRegion.h"

#include <QRegion>

#include "platform/windowTable.h"

namespace bh {

bool setWindowRegion(WindowHandle window, const Rect* region) {
    WindowRecord* record = findWindow(window);
    if (!record || !record->widget) return false;
    if (region) {
        record->widget->setMask(QRegion(region->left, region->top, region->right - region->left,
                                        region->bottom - region->top));
    } else {
        record->widget->clearMask();
    }
    return true;
}

bool getWindowRegion(WindowHandle window, Rect& outRegion) {
    WindowRecord* record = findWindow(window);
    if (!record || !record->widget) return false;
    const QRegion mask = record->widget->mask();
    // An empty mask means none was set, so the whole window shows.
    if (mask.isEmpty()) return false;
    const QRect bounds = mask.boundingRect();
    outRegion = Rect{bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
    return true;
}

}  // namespace bh
