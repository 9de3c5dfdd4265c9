// The paint entry of the viewport: background, grid, every visible object in the current shading
// mode (their faces together far to near, scenePaintOrder.h), origin markers, edit overlays,
// gizmo, camera overlays and the heads-up texts, drawn into a device context. The viewport window paints through it into its back
// buffer; the still render into an offscreen bitmap. Painting never changes the document.
#pragma once

#include <string>

#include "platform/handles.h"

namespace bh {

struct SceneObject;

// The switches of one paint; the viewport window sets all five.
struct ViewportPaintOptions {
    bool showGrid = true;            // grid and axis lines
    bool showSelection = true;       // selection highlight, origin markers, edit overlays, gizmo
    bool showCameraOverlays = true;  // camera bodies, frustums and camera guides
    bool showObjectIcons = true;     // icons of cameras, lights, empties and groups
    bool showHud = true;             // the heads-up texts
};

// The heads-up texts of the current state: the position line, the status line (keys, shading,
// view, navigation) and whether the note on generated texture mapping is shown.
struct HeadsUpTexts {
    std::wstring position;
    std::wstring status;
    bool textureNote = false;
};
HeadsUpTexts makeHeadsUpTexts();

// Draws the scene into the rectangle, which starts at (0, 0).
void paintViewport(DcHandle dc, const Rect& viewport, const ViewportPaintOptions& options);

// The origin marker of an object (not drawn for an unselected Mesh).
void drawOriginMarker(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected);

}  // namespace bh
