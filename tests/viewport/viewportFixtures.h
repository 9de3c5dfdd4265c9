// Small scenes for the viewport tests: objects placed by hand, each a plain record with the mesh
// its primitive label makes, in the starter arrangement or alone.
#pragma once

#include <string>

#include "platform/handles.h"
#include "scene/appState.h"
#include "scene/vectorMath.h"
#include "tests/support/drawingCanvas.h"
#include "viewport/viewportPaint.h"

namespace bh::testing {

SceneObject makeMesh(const std::wstring& id, const std::wstring& primitive, Vec3 position = {});
SceneObject makeCamera(const std::wstring& id, Vec3 position, Vec3 rotation);
SceneObject makeLight(const std::wstring& id, const std::wstring& type, Vec3 position, double intensity);

// From a fresh start (resetApplicationState), the starter arrangement: a cube at the origin
// ("obj-1", selected), the camera at (0, 2, -6) turned -15 degrees about X as the active camera
// ("obj-2"), and a point light of 2.5 at (3, 4, -3) ("obj-3").
void buildStarterScene();

// Paints the viewport over the whole canvas.
void paintCanvas(DrawingCanvas& canvas, const ViewportPaintOptions& options);

// Every switch off: only the background and the objects themselves.
ViewportPaintOptions objectsOnlyOptions();

inline SceneObject& objectAt(std::size_t index) { return appState.project.scene.objects.at(index); }

}  // namespace bh::testing
