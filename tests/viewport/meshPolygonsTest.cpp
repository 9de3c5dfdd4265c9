// Screen polygons of meshes (kept faces, far-to-near order, 64-bit area, sanity limits, face
// stride, UV sums, two-sided normals) and the feature-edge test on the cached edge-to-face map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/support/sampleScenes.h"
#include "viewportFixtures.h"
#include "viewport/faceShading.h"
#include "viewport/meshEdgeAdjacency.h"
#include "viewport/meshPolygons.h"

namespace bh {
namespace {

using testing::makeMesh;

// yaw 0, pitch 0, orthographic: x right, y up, z is the depth; 100 pixels per unit at 700 x 700.
ViewProjection flatView() {
    OrbitViewSettings v;
    v.yaw = 0.0;
    v.pitch = 0.0;
    v.orthographic = true;
    return makeOrbitProjection(v, Rect{0, 0, 700, 700});
}

const Rect kViewport{0, 0, 700, 700};

// A mesh object from raw vertices and faces, finalised.
SceneObject meshOf(std::vector<Vec3> vertices, std::vector<std::vector<std::int32_t>> faces) {
    SceneObject object;
    object.id = L"raw";
    object.kind = ObjectKind::Mesh;
    object.mesh.primitive = L"Edited Mesh";
    setRawMesh(object, std::move(vertices), std::move(faces));
    return object;
}

// Unit quads facing the viewer at the given depths.
SceneObject quadsAtDepths(std::initializer_list<double> depths) {
    std::vector<Vec3> vertices;
    std::vector<std::vector<std::int32_t>> faces;
    for (double z : depths) {
        const std::int32_t b = static_cast<std::int32_t>(vertices.size());
        vertices.insert(vertices.end(), {{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}});
        faces.push_back({b, b + 1, b + 2, b + 3});
    }
    return meshOf(vertices, faces);
}

TEST(DrawPolygons, SortedFarthestFirst) {
    const SceneObject object = quadsAtDepths({2.0, -1.0, 5.0, 0.5});
    std::vector<DrawPolygon> polygons;
    buildDrawPolygons(object, flatView(), kViewport, polygons);
    sortPolygonsFarToNear(polygons);
    ASSERT_EQ(polygons.size(), 4u);
    const std::int32_t order[] = {2, 0, 3, 1};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(polygons[i].faceIndex, order[i]);
    EXPECT_DOUBLE_EQ(polygons[0].depth, 5.0);
    EXPECT_DOUBLE_EQ(polygons[0].area, 10000.0);
}

TEST(DrawPolygons, FacesWithoutThreeValidFinitePointsOrAreaAreLeftOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SceneObject object = meshOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {nan, 0, 0}, {2, 2, 0}},
                                      {
                                          {0, 1, 2, 3},       // kept
                                          {0, 1, 9, 2, -1},   // out-of-range indices skipped: a triangle
                                          {0, 9, 2},          // two valid indices: dropped
                                          {0, 1},             // too short
                                          {0, 4, 2},          // a NaN vertex: dropped
                                          {0, 2, 5},          // collinear: no area
                                      });
    std::vector<DrawPolygon> polygons;
    buildDrawPolygons(object, flatView(), kViewport, polygons);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].faceIndex, 0);
    EXPECT_EQ(polygons[1].faceIndex, 1);
    EXPECT_EQ(polygons[1].points.size(), 3u);
    EXPECT_DOUBLE_EQ(polygons[1].area, 5000.0);
}

TEST(PolygonArea, ComputedInSixtyFourBitsWhateverTheWinding) {
    // Twice this area is 4e10, far beyond 32 bits.
    const std::vector<Point> ccw = {{0, 0}, {200000, 0}, {0, 200000}};
    const std::vector<Point> cw = {{0, 0}, {0, 200000}, {200000, 0}};
    EXPECT_DOUBLE_EQ(computePolygonArea(ccw), 2e10);
    EXPECT_DOUBLE_EQ(computePolygonArea(cw), 2e10);
    EXPECT_DOUBLE_EQ(computePolygonArea({{-200000, -200000}, {200000, -200000}, {200000, 200000}, {-200000, 200000}}),
                     1.6e11);
}

TEST(PolygonSanity, RejectsWhatAPointBehindTheViewerMakes) {
    // 800 x 600: M = 800; points within [-4800, 5600] x [-4800, 5400], box up to 4000, sides up to 3600.
    const Rect viewport{0, 0, 800, 600};
    const struct {
        std::vector<Point> points;
        bool sane;
    } cases[] = {
        {{{10, 10}, {100, 10}, {50, 80}}, true},
        {{{10, 10}, {100, 10}}, false},
        {{{-4800, 0}, {-4790, 0}, {-4795, 10}}, true},
        {{{-4801, 0}, {-4790, 0}, {-4795, 10}}, false},
        {{{5600, 0}, {5590, 0}, {5595, 5400}}, false},  // the side 5400 long
        {{{5600, 0}, {5590, 0}, {5595, 10}}, true},
        {{{0, 0}, {5601, 0}, {0, 10}}, false},
        {{{0, 0}, {0, 5401}, {10, 0}}, false},
        {{{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}}, true},
        {{{-1000, 0}, {2000, 0}, {3100, 10}, {0, 10}}, false},  // box 4100 wide
        {{{0, 0}, {3601, 0}, {3601, 10}}, false},               // one side over 3600
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(isScreenPolygonSane(cases[i].points, viewport), cases[i].sane) << "case " << i;
    }
}

TEST(DrawPolygons, FaceStrideAboveTheBudget) {
    const struct {
        std::size_t faces;
        std::size_t stride;
    } cases[] = {{0, 1}, {24000, 1}, {24001, 2}, {30000, 2}, {48000, 2}, {48001, 3}, {120000, 5}};
    for (const auto& c : cases) EXPECT_EQ(computeFaceStride(c.faces), c.stride) << c.faces;
}

TEST(DrawPolygons, UvSumsOnlyWhenEveryCornerHasOne) {
    SceneObject object = quadsAtDepths({0.0, 1.0});
    object.meshData.uvs = {{0.0, 0.0}, {1.0, 0.0}, {1.0, 0.5}, {0.0, 0.5}};
    object.meshData.faces[0].uvIndices = {0, 1, 2, 3};
    object.meshData.faces[1].uvIndices = {0, 1, 2, 3};
    finalizeMeshData(object);
    object.meshData.faces[1].uvIndices = {0, 1, 7, 3};  // one index out of range
    std::vector<DrawPolygon> polygons;
    buildDrawPolygons(object, flatView(), kViewport, polygons);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_TRUE(polygons[0].hasUvs);
    EXPECT_TRUE(polygons[0].hasUvArea);
    EXPECT_DOUBLE_EQ(polygons[0].uvCenter.x, 0.5);
    EXPECT_DOUBLE_EQ(polygons[0].uvCenter.y, 0.25);
    EXPECT_DOUBLE_EQ(polygons[0].uvMax.y, 0.5);
    EXPECT_TRUE(polygons[1].hasUvs);
    EXPECT_TRUE(polygons[1].hasUvArea);  // three found
    object.meshData.faces[1].uvIndices = {0, 1};  // not one per corner
    buildDrawPolygons(object, flatView(), kViewport, polygons);
    EXPECT_FALSE(polygons[1].hasUvs);
}

TEST(DrawPolygons, NormalsTurnTowardTheViewerWhateverTheWinding) {
    // A face may be wound either way (the primitives' point into the solid, an edit's or an
    // import's may not); every shading normal must face the viewer, and the cube's top face
    // (wound inward) must read straight up from the default view.
    const Rect viewport{0, 0, 1500, 860};
    OrbitViewSettings orthographic;
    orthographic.orthographic = true;
    SceneObject camera = testing::makeCamera(L"cam", {0.0, 2.0, -6.0}, {-15.0, 0.0, 0.0});
    const ViewProjection views[] = {makeOrbitProjection(OrbitViewSettings{}, viewport),
                                    makeOrbitProjection(orthographic, viewport),
                                    makeCameraProjection(camera, viewport)};
    for (const wchar_t* primitive : {L"Cube", L"Sphere", L"Cylinder", L"Cone", L"Torus", L"Plane"}) {
        SceneObject object = makeMesh(L"p", primitive);
        object.transform.rotation = {0.0, 20.0, 0.0};
        for (const ViewProjection& view : views) {
            std::vector<DrawPolygon> polygons;
            buildDrawPolygons(object, view, viewport, polygons);
            ASSERT_FALSE(polygons.empty());
            for (const DrawPolygon& poly : polygons) {
                const Vec3 n = applyRotation(view.toView, poly.worldNormal);
                const Vec3 c = toViewSpace(view, poly.worldCentroid);
                Vec3 toEye{0.0, 0.0, -1.0};
                if (view.cameraView) toEye = c * -1.0;
                if (!view.cameraView && !view.orthographic) toEye = Vec3{0.0, 0.0, -72.0} - c;
                EXPECT_GE(dot(n, toEye), -1e-9);
                EXPECT_NEAR(length(poly.worldNormal), 1.0, 1e-9);
            }
        }
    }
    const SceneObject cube = makeMesh(L"c", L"Cube");
    std::vector<DrawPolygon> polygons;
    buildDrawPolygons(cube, views[0], viewport, polygons);
    const auto top = std::find_if(polygons.begin(), polygons.end(), [](const DrawPolygon& p) {
        return std::fabs(p.localCentroid.y - 0.5) < 1e-12;
    });
    ASSERT_NE(top, polygons.end());
    EXPECT_LT(top->localNormal.y, 0.0);  // the winding points into the cube
    EXPECT_NEAR(top->worldNormal.y, 1.0, 1e-12);
}

TEST(DrawPolygons, FacesTowardTheStarterLightAreLitWhateverTheirWinding) {
    // Seen from the default orthographic view, every visible face of every primitive whose
    // outward side faces the light gets more than the ambient 0.3, and every one facing away
    // gets exactly the ambient: the light does not depend on which way a face was wound.
    const Rect viewport{0, 0, 1500, 860};
    OrbitViewSettings settings;
    settings.orthographic = true;
    const ViewProjection view = makeOrbitProjection(settings, viewport);
    const Vec3 towardViewer = Vec3{view.toView.row2.x, view.toView.row2.y, view.toView.row2.z} * -1.0;
    const Vec3 lightAt{3.0, 4.0, -3.0};
    SceneLighting lighting;
    lighting.sceneHasObjects = true;
    LightSample light;
    light.position = lightAt;
    light.intensity = 2.5;
    lighting.lights.push_back(light);
    for (const wchar_t* primitive : {L"Cube", L"Sphere", L"Cylinder", L"Cone", L"Torus"}) {
        const SceneObject object = makeMesh(L"p", primitive);
        std::vector<DrawPolygon> polygons;
        buildDrawPolygons(object, view, viewport, polygons);
        int litFaces = 0;
        for (const DrawPolygon& poly : polygons) {
            const Vec3 outward = outwardFaceNormal(object.meshData, object.meshData.faces[static_cast<std::size_t>(poly.faceIndex)]);
            if (dot(outward, towardViewer) <= 0.05) continue;  // a back face, hidden behind the front ones
            const double toLight = dot(outward, normalizeVec3(lightAt - poly.worldCentroid));
            const double level = estimateLighting(lighting, poly.worldCentroid, poly.worldNormal);
            if (toLight > 0.05) {
                EXPECT_GT(level, 0.3) << "face " << poly.faceIndex;
                ++litFaces;
            } else if (toLight < -0.05) {
                EXPECT_DOUBLE_EQ(level, 0.3) << "face " << poly.faceIndex;
            }
        }
        EXPECT_GT(litFaces, 0);
    }
}

// Two unit quads sharing the edge (0,0,0)-(0,0,1); the second folded up by `degrees`.
SceneObject foldedStrip(double degrees) {
    const double c = std::cos(degreesToRadians(degrees));
    const double s = std::sin(degreesToRadians(degrees));
    return meshOf({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {-c, s, 1}, {-c, s, 0}}, {{0, 1, 2, 3}, {0, 3, 4, 5}});
}

std::size_t edgeIndexOf(const MeshData& mesh, std::int32_t a, std::int32_t b) {
    for (std::size_t i = 0; i < mesh.edges.size(); ++i) {
        if (mesh.edges[i][0] == std::min(a, b) && mesh.edges[i][1] == std::max(a, b)) return i;
    }
    return mesh.edges.size();
}

TEST(FeatureEdges, BordersAndCreasesButNotSmoothJoins) {
    const struct {
        double fold;
        bool shared;
    } cases[] = {{0.0, false}, {30.0, false}, {43.0, false}, {50.0, true}, {90.0, true}, {170.0, true}};
    for (const auto& c : cases) {
        const SceneObject strip = foldedStrip(c.fold);
        const MeshData& mesh = strip.meshData;
        const MeshEdgeAdjacency adjacency = buildMeshEdgeAdjacency(mesh);
        EXPECT_EQ(isFeatureEdge(mesh, adjacency, edgeIndexOf(mesh, 0, 3), false), c.shared) << c.fold;
        EXPECT_TRUE(isFeatureEdge(mesh, adjacency, edgeIndexOf(mesh, 0, 1), false));  // border
        EXPECT_TRUE(isFeatureEdge(mesh, adjacency, edgeIndexOf(mesh, 0, 3), true));   // all edges
        EXPECT_FALSE(isFeatureEdge(mesh, adjacency, mesh.edges.size(), false));       // no such edge
    }
    // Every cube edge joins faces at 90 degrees.
    const SceneObject cube = makeMesh(L"c", L"Cube");
    const MeshEdgeAdjacency adjacency = buildMeshEdgeAdjacency(cube.meshData);
    for (std::size_t e = 0; e < cube.meshData.edges.size(); ++e) {
        EXPECT_TRUE(isFeatureEdge(cube.meshData, adjacency, e, false));
        EXPECT_EQ(adjacency.edgeFaces[e].faceCount, 2);
    }
    // A smooth sphere shows no crease: its neighbouring faces meet at 30 degrees, and every edge
    // joins two faces wound the same way (one wound against its neighbour would read as a fold).
    const SceneObject sphere = makeMesh(L"s", L"Sphere");
    const MeshEdgeAdjacency sphereAdjacency = buildMeshEdgeAdjacency(sphere.meshData);
    for (std::size_t e = 0; e < sphere.meshData.edges.size(); ++e) {
        EXPECT_FALSE(isFeatureEdge(sphere.meshData, sphereAdjacency, e, false)) << "sphere edge " << e;
        EXPECT_EQ(sphereAdjacency.edgeFaces[e].faceCount, 2);
    }
}

TEST(FeatureEdges, EachFaceCountsOnceAndTheFirstTwoFacesDecide) {
    // Face 1 holds the edge (0, 1) twice; face 2 is a third face on it, folded sharply.
    const SceneObject object = meshOf({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, -1}, {0.5, -1, 0.5}},
                                      {{0, 1, 2}, {1, 0, 3, 0, 1, 3}, {0, 1, 4}});
    const MeshEdgeAdjacency adjacency = buildMeshEdgeAdjacency(object.meshData);
    const std::size_t e = edgeIndexOf(object.meshData, 0, 1);
    ASSERT_LT(e, object.meshData.edges.size());
    EXPECT_EQ(adjacency.edgeFaces[e].faceCount, 2);
    EXPECT_EQ(adjacency.edgeFaces[e].firstFace, 0);
    EXPECT_EQ(adjacency.edgeFaces[e].secondFace, 1);
}

TEST(FeatureEdges, FeaturesFollowTheFacesAndTheirNormals) {
    SceneObject strip = foldedStrip(0.0);
    const std::size_t shared = edgeIndexOf(strip.meshData, 0, 3);
    EXPECT_FALSE(isFeatureEdge(strip.meshData, buildMeshEdgeAdjacency(strip.meshData), shared, false));
    // Moving vertices keeps the faces of each edge and turns their normals.
    strip.meshData.vertices[4] = {0.0, 1.0, 1.0};
    strip.meshData.vertices[5] = {0.0, 1.0, 0.0};
    EXPECT_TRUE(isFeatureEdge(strip.meshData, buildMeshEdgeAdjacency(strip.meshData), shared, false));
    // Same counts, different faces: the shared edge now has one face.
    SceneObject rewired = foldedStrip(0.0);
    rewired.meshData.faces[1].indices = {1, 2, 4, 5};
    EXPECT_TRUE(isFeatureEdge(rewired.meshData, buildMeshEdgeAdjacency(rewired.meshData), shared, false));
}

}  // namespace
}  // namespace bh
