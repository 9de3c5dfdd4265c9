#include "viewport/meshPolygons.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "scene/appState.h"
#include "scene/meshData.h"

namespace bh {
namespace {

// The eye in view space: the orbit perspective divides by z + 72, a camera sits at its origin.
bool facesAwayFromViewer(const ViewProjection& view, const Vec3& viewNormal, const Vec3& viewCentroid) {
    if (!view.cameraView && view.orthographic) return viewNormal.z > 0.0;
    Vec3 eye;
    if (!view.cameraView) eye = {0.0, 0.0, -72.0};
    return dot(viewNormal, viewCentroid - eye) > 0.0;
}

}  // namespace

ObjectPlacement makeObjectPlacement(const SceneObject& object) {
    ObjectPlacement p;
    p.position = object.transform.position;
    p.scale = object.transform.scale;
    p.rotationAngles = object.transform.rotation;
    p.rotation = makeRotationMatrix(object.transform.rotation);
    return p;
}

void fillProjectedVertices(const MeshData& mesh, const ObjectPlacement& placement, const ViewProjection& view,
                           std::vector<ScreenProjection>& outPoints) {
    outPoints.clear();
    outPoints.reserve(mesh.vertices.size());
    for (const Vec3& v : mesh.vertices) outPoints.push_back(projectWithDepth(view, placePoint(placement, v)));
}

double computePolygonArea(const std::vector<Point>& points) {
    const std::size_t n = points.size();
    long long twice = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % n];
        twice += static_cast<long long>(a.x) * b.y - static_cast<long long>(b.x) * a.y;
    }
    return std::fabs(static_cast<double>(twice)) / 2.0;
}

bool isScreenPolygonSane(const std::vector<Point>& points, const Rect& viewport) {
    if (points.size() < 3) return false;
    const double w = std::max(viewport.right - viewport.left, 1);
    const double h = std::max(viewport.bottom - viewport.top, 1);
    const double m = std::max(w, h);
    double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Point& p : points) {
        if (p.x < -6.0 * m || p.x > 6.0 * m + w || p.y < -6.0 * m || p.y > 6.0 * m + h) return false;
        minX = std::min<double>(minX, p.x);
        maxX = std::max<double>(maxX, p.x);
        minY = std::min<double>(minY, p.y);
        maxY = std::max<double>(maxY, p.y);
    }
    if (maxX - minX > 5.0 * m || maxY - minY > 5.0 * m) return false;
    const double maxSide = 4.5 * m;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        if (dx * dx + dy * dy > maxSide * maxSide) return false;
    }
    return true;
}

std::size_t computeFaceStride(std::size_t faceCount) {
    if (faceCount <= kFaceDrawBudget) return 1;
    return (faceCount + kFaceDrawBudget - 1) / kFaceDrawBudget;
}

void buildDrawPolygons(const SceneObject& object, const ViewProjection& view, const Rect& viewport,
                       std::vector<DrawPolygon>& outPolygons) {
    std::vector<ScreenProjection> projected;
    fillProjectedVertices(object.meshData, makeObjectPlacement(object), view, projected);
    buildDrawPolygons(object, view, viewport, projected, outPolygons);
}

void buildDrawPolygons(const SceneObject& object, const ViewProjection& view, const Rect& viewport,
                       const std::vector<ScreenProjection>& projected, std::vector<DrawPolygon>& outPolygons) {
    buildDrawPolygons(object, view, viewport, projected, computeFaceStride(object.meshData.faces.size()), outPolygons);
}

void buildDrawPolygons(const SceneObject& object, const ViewProjection& view, const Rect& viewport,
                       const std::vector<ScreenProjection>& projected, std::size_t faceStride,
                       std::vector<DrawPolygon>& outPolygons) {
    const MeshData& mesh = object.meshData;
    if (projected.size() != mesh.vertices.size()) {
        outPolygons.clear();
        return;
    }
    const ObjectPlacement placement = makeObjectPlacement(object);
    const std::int64_t vertexCount = static_cast<std::int64_t>(mesh.vertices.size());
    const std::int64_t uvCount = static_cast<std::int64_t>(mesh.uvs.size());
    const std::size_t stride = std::max<std::size_t>(faceStride, 1);
    outPolygons.reserve(mesh.faces.size() / stride + 1);

    // The polygons of the last call are filled in again rather than made anew, so their point
    // lists keep their storage: a repaint of the same mesh allocates nothing.
    std::size_t used = 0;
    for (std::size_t f = 0; f < mesh.faces.size(); f += stride) {
        const MeshFace& face = mesh.faces[f];
        if (face.indices.size() < 3) continue;
        const bool uvsMatch = mesh.uvsValid && face.uvIndices.size() == face.indices.size();
        if (used == outPolygons.size()) outPolygons.emplace_back();
        DrawPolygon& poly = outPolygons[used];
        std::vector<Point> points = std::move(poly.points);
        points.clear();
        poly = DrawPolygon{};
        poly.points = std::move(points);
        poly.points.reserve(face.indices.size());
        Vec3 localSum;
        double depthSum = 0.0;
        Vec2 uvSum;
        int uvFound = 0;
        bool finite = true;
        bool anyInFront = !view.cameraView;
        for (std::size_t i = 0; i < face.indices.size(); ++i) {
            const std::int32_t index = face.indices[i];
            if (index < 0 || index >= vertexCount) continue;
            const ScreenProjection& sp = projected[static_cast<std::size_t>(index)];
            finite = finite && sp.finite;
            anyInFront = anyInFront || sp.depth >= view.nearDepth;
            poly.points.push_back(sp.point);
            const Vec3& local = mesh.vertices[static_cast<std::size_t>(index)];
            localSum = localSum + local;
            depthSum += sp.depth;
            if (uvsMatch) {
                const std::int32_t uvIndex = face.uvIndices[i];
                if (uvIndex >= 0 && uvIndex < uvCount) {
                    const Vec2& uv = mesh.uvs[static_cast<std::size_t>(uvIndex)];
                    if (uvFound == 0) {
                        poly.uvMin = uv;
                        poly.uvMax = uv;
                    } else {
                        poly.uvMin = {std::min(poly.uvMin.x, uv.x), std::min(poly.uvMin.y, uv.y)};
                        poly.uvMax = {std::max(poly.uvMax.x, uv.x), std::max(poly.uvMax.y, uv.y)};
                    }
                    uvSum = {uvSum.x + uv.x, uvSum.y + uv.y};
                    ++uvFound;
                }
            }
        }
        const std::size_t kept = poly.points.size();
        // A vertex that projected to NaN has no pixel; its face is left out rather than drawn
        // toward a made-up point.
        // So is a face wholly behind the camera, which the near-depth rule would fold back in.
        if (kept < 3 || !finite || !anyInFront) continue;
        poly.area = computePolygonArea(poly.points);
        if (poly.area < 1.0 || !isScreenPolygonSane(poly.points, viewport)) continue;
        const double inv = 1.0 / static_cast<double>(kept);
        poly.depth = depthSum * inv;
        poly.faceIndex = static_cast<std::int32_t>(f);
        poly.localCentroid = localSum * inv;
        // Placing is affine, so the placed mean is the mean of the placed vertices.
        poly.worldCentroid = placePoint(placement, poly.localCentroid);
        if (uvFound > 0) {
            poly.uvCenter = {uvSum.x / uvFound, uvSum.y / uvFound};
            poly.hasUvs = true;
            poly.hasUvArea = uvFound >= 3;
        }
        poly.localNormal = faceNormal(mesh, face);
        // A negative scale mirrors the mesh (the Mirror modifier's copies): the normal is mirrored
        // with it, so such a copy is lit as the reflection of its source.
        const Vec3 mirrored{placement.scale.x < 0.0 ? -poly.localNormal.x : poly.localNormal.x,
                            placement.scale.y < 0.0 ? -poly.localNormal.y : poly.localNormal.y,
                            placement.scale.z < 0.0 ? -poly.localNormal.z : poly.localNormal.z};
        Vec3 world = normalizeVec3(applyRotation(placement.rotation, mirrored));
        const Vec3 viewNormal = applyRotation(view.toView, world);
        if (facesAwayFromViewer(view, viewNormal, toViewSpace(view, poly.worldCentroid))) world = world * -1.0;
        poly.worldNormal = world;
        ++used;
    }
    outPolygons.resize(used);
}

void sortPolygonsFarToNear(std::vector<DrawPolygon>& polygons) {
    // Sorting small keys and moving each polygon once is far cheaper than moving the records
    // around inside the sort. The keys and the order of equal depths are those of one std::sort
    // of (depth, index) pairs; the polygons are then put in place along the cycles of that
    // permutation, so no second list is made and each keeps its point storage.
    static std::vector<std::pair<double, std::uint32_t>> keys;  // scratch kept between calls for speed
    keys.clear();
    keys.reserve(polygons.size());
    for (std::size_t i = 0; i < polygons.size(); ++i) keys.emplace_back(polygons[i].depth, static_cast<std::uint32_t>(i));
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    static std::vector<char> placed;  // scratch kept between calls for speed
    placed.assign(polygons.size(), 0);
    for (std::size_t start = 0; start < polygons.size(); ++start) {
        if (placed[start]) continue;
        DrawPolygon held = std::move(polygons[start]);
        std::size_t to = start;
        for (;;) {
            placed[to] = 1;
            const std::size_t from = keys[to].second;
            if (from == start) break;
            polygons[to] = std::move(polygons[from]);
            to = from;
        }
        polygons[to] = std::move(held);
    }
}

}  // namespace bh
