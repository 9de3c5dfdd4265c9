// Small scenes for the viewport tests: a fresh application state and objects placed by hand,
// each a plain record with the mesh its primitive label makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "scene/appState.h"
#include "scene/vectorMath.h"
#include "viewport/viewportPaint.h"

namespace bh::testing {

// appState as the program starts it: no objects, the default view.
void resetAppState();

SceneObject makeMesh(const std::wstring& id, const std::wstring& primitive, Vec3 position = {});
SceneObject makeCamera(const std::wstring& id, Vec3 position, Vec3 rotation);
SceneObject makeLight(const std::wstring& id, const std::wstring& type, Vec3 position, double intensity);

// The starter arrangement: a cube at the origin ("obj-1", selected), the camera at (0, 2, -6)
// turned -15 degrees about X as the active camera ("obj-2"), and a point light of 2.5 at
// (3, 4, -3) ("obj-3").
void buildStarterScene();

// A 32-bit offscreen bitmap in a memory context that paintViewport draws into.
struct PaintCanvas {
    PaintCanvas(int width, int height);
    ~PaintCanvas();
    PaintCanvas(const PaintCanvas&) = delete;
    PaintCanvas& operator=(const PaintCanvas&) = delete;

    void paint(const ViewportPaintOptions& options);
    ColorRef at(int x, int y) const;
    ColorRef at(Point p) const { return at(p.x, p.y); }
    // Pixels of exactly this colour inside the box (clipped to the bitmap).
    int countColor(const Rect& box, ColorRef color) const;
    // Pixels whose colour differs from the other canvas's.
    std::size_t countDifferences(const PaintCanvas& other) const;

    int width;
    int height;
    DcHandle dc;
    BitmapHandle bitmap;
    BitmapHandle previous;
    std::uint32_t* bits = nullptr;
};

// Every switch off: only the background and the objects themselves.
ViewportPaintOptions objectsOnlyOptions();

inline SceneObject& objectAt(std::size_t index) { return appState.project.scene.objects.at(index); }

}  // namespace bh::testing
