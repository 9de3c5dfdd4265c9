// The screen polygons of a mesh for one view: every face projected, measured, checked for sane
// size and sorted far to near (DrawPolygon), plus the placement of an object's points in the
// world. The mesh drawers fill them; the preview cache of dense meshes keeps them.
// Pure geometry over a ViewProjection; no drawing, no Qt.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/handles.h"
#include "scene/vectorMath.h"
#include "viewport/rotationMatrix.h"
#include "viewport/viewProjection.h"

namespace bh {

struct SceneObject;
struct MeshData;

// Faces drawn per paint before the drawer starts skipping every n-th face.
constexpr std::size_t kFaceDrawBudget = 24000;

// One projected face, sorted farthest first before filling.
struct DrawPolygon {
    std::vector<Point> points;   // one per valid vertex index, in face order
    double depth = 0.0;          // mean view-space depth of those vertices (the sort key)
    double area = 0.0;           // screen area in pixels
    std::int32_t faceIndex = 0;  // index of the source face (selects its material)
    Vec3 worldCentroid;
    Vec3 localCentroid;
    // The face normal rotated into the world and turned toward the viewer: the primitives'
    // windings are not uniform, so faces are lit two-sided. (0, 1, 0) for a degenerate normal.
    Vec3 worldNormal{0.0, 1.0, 0.0};
    Vec3 localNormal{0.0, 1.0, 0.0};  // faceNormal in object space
    Vec2 uvCenter;
    Vec2 uvMin;
    Vec2 uvMax;
    bool hasUvs = false;      // at least one authored UV was found
    bool hasUvArea = false;   // three or more were found
};

// The placement of an object's local points in the world: scale, rotate, move.
struct ObjectPlacement {
    Vec3 position;
    Vec3 scale{1.0, 1.0, 1.0};
    Vec3 rotationAngles;
    RotationMatrix rotation;
};
ObjectPlacement makeObjectPlacement(const SceneObject& object);
inline Vec3 placePoint(const ObjectPlacement& placement, const Vec3& local) {
    const Vec3 scaled{local.x * placement.scale.x, local.y * placement.scale.y, local.z * placement.scale.z};
    return placement.position + applyRotation(placement.rotation, scaled);
}

// Every vertex of a mesh placed and projected, in vertex order.
void fillProjectedVertices(const MeshData& mesh, const ObjectPlacement& placement, const ViewProjection& view,
                           std::vector<ScreenProjection>& outPoints);

// Twice the signed area would overflow 32 bits for coordinates near the clamp; computed in 64
// bits and returned as the absolute area.
double computePolygonArea(const std::vector<Point>& points);

// False for fewer than three points, points far outside the viewport, or a polygon whose box
// or any side is many viewport sizes long (what a vertex projected from behind the viewer makes).
bool isScreenPolygonSane(const std::vector<Point>& points, const Rect& viewport);

// 1 up to kFaceDrawBudget faces, else ceil(faceCount / kFaceDrawBudget).
std::size_t computeFaceStride(std::size_t faceCount);

// The drawable polygons of a mesh object for a view, unsorted: every stride-th face with at
// least three in-range vertices, all projected to finite pixels, an area of at least one pixel
// and a sane screen shape. `projected` is fillProjectedVertices of the same mesh and view.
void buildDrawPolygons(const SceneObject& object, const ViewProjection& view, const Rect& viewport,
                       const std::vector<ScreenProjection>& projected, std::vector<DrawPolygon>& outPolygons);
// The same with every faceStride-th face (at least 1), as the dense-mesh preview samples them.
void buildDrawPolygons(const SceneObject& object, const ViewProjection& view, const Rect& viewport,
                       const std::vector<ScreenProjection>& projected, std::size_t faceStride,
                       std::vector<DrawPolygon>& outPolygons);
void buildDrawPolygons(const SceneObject& object, const ViewProjection& view, const Rect& viewport,
                       std::vector<DrawPolygon>& outPolygons);

// Farthest first.
void sortPolygonsFarToNear(std::vector<DrawPolygon>& polygons);

}  // namespace bh
