// The view, tool, axis, navigation and shading commands that the menus, the dispatcher and the
// viewport keys reach: frame selected, reset view, projection and camera view switches, and the
// setters of the tool, axis constraint, navigation mode, shading mode and snapping. They change
// editor state only (the shading mode marks the project unsaved) and push no undo snapshot.
#pragma once

#include <cstdint>
#include <string>

#include "scene/documentRecords.h"

namespace bh {

// Display names; an unknown value reads as the first name.
std::wstring transformToolName(std::int32_t tool);          // Select, Move, Rotate, Scale
std::wstring axisConstraintName(std::int32_t axis);         // Free, X, Y, Z
std::wstring navigationModeName(std::int32_t mode);         // Orbit, Pan, Dolly, Camera Aim

// The shading mode after this one: Wireframe, Solid, Lit, Material Preview, then Wireframe.
ShadingMode nextShadingMode(ShadingMode mode);

// Aims the orbit at the selected object and zooms in a step; nothing without a selection.
void frameSelected();
// The default orbit view aimed at the scene centre, perspective, camera view off.
void resetView();
// Leaves camera view and sets the projection; reports when it was already so.
void setOrthographic(bool orthographic);
// Turns the view through the active camera on or off (making the first camera active when
// none is); refuses with a status text when the scene has no camera.
void toggleCameraView();
// The values are stored as given; only the names fall back.
void setShadingMode(ShadingMode mode);
void setNavigationMode(std::int32_t mode);
void setTransformTool(std::int32_t tool);
void setAxisConstraint(std::int32_t axis);
void toggleSnap();

}  // namespace bh
