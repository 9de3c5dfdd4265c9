// The texture preview window in the inspector: a thumbnail of the selected object's active
// texture map on a checkerboard over the slot's colour, with the channel, the file's state, the
// image size and the resolved path. Keeps no state: each paint reads the document and the preview
// cache (the first paint after a change decodes the file). The shell registers the class and
// creates, places and invalidates the window.
#pragma once

#include <string>

#include "platform/handles.h"

namespace bh {

// WM_PAINT paints the whole client area; WM_ERASEBKGND returns 1 (the paint covers everything);
// every other message goes to the default procedure.
LResult texturePreviewWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam);

// Paints the preview panel into rect, straight into dc. Changes nothing in the document; every
// drawing object it makes is deleted and the previous ones restored before it returns.
void paintTexturePreview(DcHandle dc, const Rect& rect);

// The panel's diagnostics for the current selection: the channel, the file's state and image
// size, and the resolved path of the active map (or why there is nothing to show).
std::wstring buildTexturePreviewText();

// Fills rect with 10 x 10 cells: colourA where the cell's column plus row is even, colourB where
// it is odd, counted from the rectangle's top-left corner; the last row and column are cut.
void fillCheckerboard(DcHandle dc, const Rect& rect, ColorRef colourA, ColorRef colourB);

}  // namespace bh
