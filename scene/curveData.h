// The curve every object carries (CurveData, CurvePoint): control points are the primary data;
// the tessellated polyline, bounds and validation text are derived by rebuildCurveTessellation.
// Default shapes per curve type come from makeDefaultCurveData. No Qt, no application state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/vectorMath.h"

namespace bh {

struct SceneObject;

struct CurvePoint {
    Vec3 position;                         // object-local
    Vec3 handleIn{-0.25, 0.0, 0.0};        // offset from position
    Vec3 handleOut{0.25, 0.0, 0.0};        // offset from position
    std::wstring handleType = L"Auto";     // "Bezier" on either end makes a segment cubic
};

struct CurveData {
    std::wstring schema = L"curve-data-v1";
    std::wstring type = L"Line";           // "Line", "Bezier", "Circle", "Rectangle" or as read
    std::vector<CurvePoint> points;
    bool closed = false;
    double bevelRadius = 0.0;
    double extrusion = 0.0;
    std::int32_t resolution = 16;          // samples per cubic segment, 2..64 after a rebuild
    std::vector<Vec3> tessellation;        // derived
    Vec3 boundsMin;                        // derived
    Vec3 boundsMax;                        // derived
    bool boundsValid = false;              // derived
    std::wstring validation = L"No curve data";  // derived
};

bool operator==(const CurvePoint& a, const CurvePoint& b);
bool operator!=(const CurvePoint& a, const CurvePoint& b);
bool operator==(const CurveData& a, const CurveData& b);
bool operator!=(const CurveData& a, const CurveData& b);

constexpr std::size_t kMaxCurvePoints = 512;

// The default curve of a type ("Bezier", "Circle", "Rectangle"; anything else a "Line"), with
// its derived fields still at their defaults.
CurveData makeDefaultCurveData(const std::wstring& type);

// The object's curve becomes the default curve of the type, then is tessellated.
void applyDefaultCurve(SceneObject& object, const std::wstring& type);

// Cuts the points to 512, clamps the resolution to 2..64 and recomputes the tessellation,
// bounds and validation text. A non-Curve object or one without points reads "No curve data".
void rebuildCurveTessellation(SceneObject& object);

}  // namespace bh
