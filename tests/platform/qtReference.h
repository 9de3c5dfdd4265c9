// Test helper for the platform tests that hold a drawing to what Qt's own painter draws of the
// same thing: the pixels of a canvas that differ from a reference image.
#pragma once

#include <QImage>

#include <cstddef>

#include "tests/support/drawingCanvas.h"

namespace bh {

// Pixels of the canvas whose colour differs from the reference's (an image of the canvas's size);
// every pixel when the sizes differ. Only red, green and blue count.
inline std::size_t countDifferencesFromImage(const DrawingCanvas& canvas, const QImage& reference) {
    if (reference.width() != canvas.width || reference.height() != canvas.height) {
        return static_cast<std::size_t>(canvas.width) * canvas.height;
    }
    std::size_t different = 0;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const QRgb p = reference.pixel(x, y);
            different += canvas.at(x, y) != rgb(qRed(p), qGreen(p), qBlue(p)) ? 1 : 0;
        }
    }
    return different;
}

}  // namespace bh
