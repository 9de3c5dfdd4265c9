// The outward test: right on a concave closed mesh (the torus), untouched by rounding on a flat
// one (a tilted grid keeps its winding), and the face reversal that carries UVs along.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "meshFixtures.h"
#include "modelling/meshBridgeFill.h"
#include "modelling/meshComponentDelete.h"
#include "modelling/meshExtrude.h"
#include "modelling/meshInset.h"
#include "modelling/meshMergeNormals.h"
#include "modelling/meshOrientation.h"
#include "modelling/meshSeparateJoin.h"
#include "scene/text.h"

namespace bh {
namespace {

// A torus face faces out of the tube when its back (its area vector) points toward the nearest
// point of the core circle (radius 0.55 in the ground plane).
bool facesOutOfTube(const MeshData& mesh, const MeshFace& f) {
    const Vec3 c = faceCentroid(mesh, f);
    const double r = std::sqrt(c.x * c.x + c.z * c.z);
    const Vec3 core{0.55 * c.x / r, 0.0, 0.55 * c.z / r};
    return dot(faceAreaVector(mesh, f), c - core) < 0.0;
}

MeshData reversedEvery(MeshData mesh, std::size_t step) {
    for (std::size_t f = 0; f < mesh.faces.size(); f += step) reverseFaceWinding(mesh.faces[f]);
    return mesh;
}

TEST(MeshOrientation, TorusFacesAllTurnOutOfTheTubeWhateverTheirStart) {
    for (std::size_t step : {1u, 2u, 3u, 7u}) {
        MeshData torus = reversedEvery(torusMesh(), step);
        const std::vector<char> inward = findInwardFaces(torus);
        for (std::size_t f = 0; f < torus.faces.size(); ++f) {
            if (inward[f]) reverseFaceWinding(torus.faces[f]);
        }
        ASSERT_EQ(torus.faces.size(), 128u);
        for (std::size_t f = 0; f < torus.faces.size(); ++f) {
            EXPECT_TRUE(facesOutOfTube(torus, torus.faces[f])) << "step " << step << " face " << f;
        }
        EXPECT_EQ(torus.faces, torusMesh().faces) << "step " << step;  // as the primitive is built
    }
}

TEST(MeshOrientation, FlatMeshesKeepTheWindingMostFacesHave) {
    const MeshData grid = tiltedGrid(6);
    const std::vector<char> none = findInwardFaces(grid);
    EXPECT_EQ(std::count(none.begin(), none.end(), 1), 0);

    // A few faces turned against the rest are the ones turned back.
    MeshData mixed = grid;
    for (std::size_t f : {3u, 17u, 30u}) reverseFaceWinding(mixed.faces[f]);
    const std::vector<char> inward = findInwardFaces(mixed);
    for (std::size_t f = 0; f < mixed.faces.size(); ++f) EXPECT_EQ(inward[f] != 0, f == 3 || f == 17 || f == 30) << f;

    // The same holds the other way up: the grid's own winding is never overruled.
    const MeshData flipped = reversedEvery(grid, 1);
    const std::vector<char> kept = findInwardFaces(flipped);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), 1), 0);

    const MeshData plane = makePrimitiveMeshData(L"Plane");
    EXPECT_EQ(findInwardFaces(plane), std::vector<char>{0});
}

// The cube is built facing out (its area vectors point in); turned inside out it is turned back.
// New faces follow the older faces of their surface, whichever way those face.
TEST(MeshOrientation, CubeFacesOutAsBuiltAndNewFacesFollowTheSurface) {
    const MeshData cube = cubeMesh();
    EXPECT_EQ(findInwardFaces(cube), std::vector<char>(6, 0));
    const MeshData turned = reversedEvery(cube, 1);
    EXPECT_EQ(findInwardFaces(turned), std::vector<char>(6, 1));
    for (const MeshData& mesh : {cube, turned}) {
        for (const Vec3& n : computeOutwardFaceNormals(mesh)) {
            EXPECT_DOUBLE_EQ(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1.0);
        }
        EXPECT_EQ(computeOutwardFaceNormals(mesh)[4].y, 1.0);  // the top face
    }

    // Only the faces from the given one on change; the old ones keep their winding.
    for (const MeshData& older : {cube, turned}) {
        MeshData open = older;
        open.faces.push_back(open.faces[4]);
        open.faces.erase(open.faces.begin() + 4);
        reverseFaceWinding(open.faces[5]);
        orientFacesOutward(open, 5);
        EXPECT_EQ(open.faces[5].indices, older.faces[4].indices);
        EXPECT_EQ(open.faces[0].indices, older.faces[0].indices);
    }
}

using Corners = std::vector<std::vector<std::int32_t>>;

MeshData withFaces(MeshData mesh, const Corners& corners) {
    mesh.faces.clear();
    for (const std::vector<std::int32_t>& c : corners) mesh.faces.push_back(face(c));
    return withEdges(mesh);
}

// The faces from firstNew on take the winding of the older faces of their surface, even across
// an older face that runs against the rest: the majority of the older faces where they disagree,
// the first of them on a tie. The older faces keep theirs.
TEST(MeshOrientation, NewFacesFollowTheOlderFacesEvenWhereThoseDisagree) {
    // Three triangles around a box corner: [0, 1, 2], [0, 2, 3] and [0, 3, 1] agree.
    MeshData corner;
    corner.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const MeshData strip3 = quadStrip(3);  // [0, 2, 3, 1], [2, 4, 5, 3], [4, 6, 7, 5]
    const MeshData strip4 = quadStrip(4);  // ... and [6, 8, 9, 7]
    const struct {
        const char* what;
        MeshData mesh;
        std::size_t firstNew;
        Corners expected;
    } cases[] = {
        {"two older faces wound against each other: the new face follows the first",
         withFaces(corner, {{0, 1, 2}, {0, 3, 2}, {0, 1, 3}}), 2, {{0, 1, 2}, {0, 3, 2}, {3, 1, 0}}},
        {"the same, the new face given the first's way already",
         withFaces(corner, {{0, 1, 2}, {0, 3, 2}, {0, 3, 1}}), 2, {{0, 1, 2}, {0, 3, 2}, {0, 3, 1}}},
        {"the same faces, the other older face first", withFaces(corner, {{0, 3, 2}, {0, 1, 2}, {0, 3, 1}}), 2,
         {{0, 3, 2}, {0, 1, 2}, {1, 3, 0}}},
        {"the new face touching only the second older face still follows the first",
         withFaces(strip3, {{1, 3, 2, 0}, {2, 4, 5, 3}, {4, 6, 7, 5}}), 2, {{1, 3, 2, 0}, {2, 4, 5, 3}, {5, 7, 6, 4}}},
        {"two older faces against the first: the majority decides",
         withFaces(strip4, {{1, 3, 2, 0}, {2, 4, 5, 3}, {4, 6, 7, 5}, {7, 9, 8, 6}}), 3,
         {{1, 3, 2, 0}, {2, 4, 5, 3}, {4, 6, 7, 5}, {6, 8, 9, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MeshData mesh = c.mesh;
        orientFacesOutward(mesh, c.firstNew);
        EXPECT_EQ(cornerLists(mesh), c.expected);
    }
}

// A cube's top cut loose (as Separate and Join leave it) is a flat surface of its own: it faces
// away from the mesh's centre, whatever winding it has.
TEST(MeshOrientation, AFlatPieceApartFromTheRestFacesAwayFromTheMeshCentre) {
    MeshData mesh = cubeMesh();
    mesh.faces.erase(mesh.faces.begin() + 4);
    const std::int32_t base = static_cast<std::int32_t>(mesh.vertices.size());
    for (std::int32_t v : {2, 6, 7, 3}) mesh.vertices.push_back(mesh.vertices[static_cast<std::size_t>(v)]);
    mesh.faces.push_back(face({base, base + 1, base + 2, base + 3}));  // wound toward -y
    EXPECT_EQ(computeOutwardFaceNormals(mesh)[5], (Vec3{0.0, 1.0, 0.0}));
    reverseFaceWinding(mesh.faces[5]);
    EXPECT_EQ(computeOutwardFaceNormals(mesh)[5], (Vec3{0.0, 1.0, 0.0}));
}

// ===== every edit keeps a consistent winding =====================================================

MeshData edited(const MeshEditResult& result) {
    EXPECT_EQ(result.outcome, MeshEditOutcome::Changed) << std::string(result.status.begin(), result.status.end());
    return result.mesh;
}

MeshData withoutFace(MeshData mesh, std::size_t f) {
    mesh.faces.erase(mesh.faces.begin() + static_cast<std::ptrdiff_t>(f));
    return withEdges(mesh);
}

MeshData flippedAll(MeshData mesh) {
    for (MeshFace& f : mesh.faces) reverseFaceWinding(f);
    return mesh;
}

// The first edge of the mesh that only one face holds.
std::int32_t firstBorderEdge(const MeshData& mesh) {
    for (std::size_t e = 0; e < mesh.edges.size(); ++e) {
        int holders = 0;
        for (const MeshFace& f : mesh.faces) {
            const auto has = [&](std::int32_t v) { return std::find(f.indices.begin(), f.indices.end(), v) != f.indices.end(); };
            holders += has(mesh.edges[e][0]) && has(mesh.edges[e][1]) ? 1 : 0;
        }
        if (holders == 1) return static_cast<std::int32_t>(e);
    }
    return -1;
}

// The same face extruded twice (the second time the cap the first one left).
MeshData extrudedTwice(const MeshData& mesh, std::int32_t f) {
    const MeshEditResult once = computeExtrude(mesh, facesSelected({f}));
    return edited(computeExtrude(edited(once), once.selection));
}

MeshData loopCutTimes(MeshData mesh, std::int32_t f, int times) {
    ComponentLists lists = facesSelected({f});
    for (int i = 0; i < times; ++i) {
        const MeshEditResult cut = computeLoopCut(mesh, lists);
        mesh = edited(cut);
        lists = cut.selection;
    }
    return mesh;
}

SceneObject meshObject(MeshData mesh, Vec3 position) {
    SceneObject object;
    object.kind = ObjectKind::Mesh;
    object.meshData = std::move(mesh);
    object.transform.position = position;
    return object;
}

struct WindingCase {
    const char* what;
    MeshData start;
    std::function<std::vector<MeshData>(const MeshData&)> edit;  // every mesh the edit leaves
    bool turnsInsideOut = false;  // Flip Normals over the whole mesh: a closed one then faces in
    bool startsMixed = false;     // one face of the start runs against its neighbours
};

std::vector<MeshData> one(MeshData mesh) { return {std::move(mesh)}; }

std::vector<WindingCase> windingCases() {
    const MeshData cube = makePrimitiveMeshData(L"Cube");
    const MeshData grid = reliefGrid(5);
    const auto op = [](MeshEditResult (*compute)(const MeshData&, const ComponentLists&), ComponentLists lists) {
        return [compute, lists](const MeshData& m) { return one(edited(compute(m, lists))); };
    };
    const auto inset = [](ComponentLists lists) {
        return [lists](const MeshData& m) { return one(edited(insetSelectedFaces(m, lists, kInsetAmount, L""))); };
    };
    const auto onBorderEdge = [](MeshEditResult (*compute)(const MeshData&, const ComponentLists&)) {
        return [compute](const MeshData& m) { return one(edited(compute(m, edgesSelected({firstBorderEdge(m)})))); };
    };
    const auto recalculate = op(computeRecalculateNormals, {});
    MeshData topReversed = cube;
    reverseFaceWinding(topReversed.faces[4]);
    return {
        {"extrude cube top", cube, op(computeExtrude, facesSelected({4}))},
        {"extrude the top of a cube whose top runs against its sides", topReversed,
         [](const MeshData& m) {
             MeshData box = edited(computeExtrude(m, facesSelected({4})));
             EXPECT_TRUE(isClosedMesh(box));  // with no edge run twice: every edge once each way
             return one(std::move(box));
         },
         false, true},
        {"extrude two cube neighbours", cube, op(computeExtrude, facesSelected({3, 4}))},
        {"extrude cube top twice", cube, [](const MeshData& m) { return one(extrudedTwice(m, 4)); }},
        {"extrude sphere cap triangle", makePrimitiveMeshData(L"Sphere"), op(computeExtrude, facesSelected({0}))},
        {"extrude sphere quad", makePrimitiveMeshData(L"Sphere"), op(computeExtrude, facesSelected({20}))},
        {"extrude cylinder cap", makePrimitiveMeshData(L"Cylinder"), op(computeExtrude, facesSelected({1}))},
        {"extrude cone base", makePrimitiveMeshData(L"Cone"), op(computeExtrude, facesSelected({0}))},
        {"extrude torus faces", makePrimitiveMeshData(L"Torus"), op(computeExtrude, facesSelected({0, 77}))},
        {"extrude plane twice", makePrimitiveMeshData(L"Plane"), [](const MeshData& m) { return one(extrudedTwice(m, 0)); }},
        {"extrude a face of a cut plane twice", loopCutTimes(makePrimitiveMeshData(L"Plane"), 0, 4),
         [](const MeshData& m) { return one(extrudedTwice(m, 5)); }},
        {"extrude grid face twice", grid, [](const MeshData& m) { return one(extrudedTwice(m, 12)); }},
        {"extrude plane edge", makePrimitiveMeshData(L"Plane"), onBorderEdge(computeExtrude)},
        {"extrude grid border edge", grid, onBorderEdge(computeExtrude)},
        {"extrude cube vertex", cube, op(computeExtrude, verticesSelected({6}))},
        {"inset cube top", cube, inset(facesSelected({4}))},
        {"inset around a cube corner", cube, inset(verticesSelected({0}))},
        {"inset cylinder cap", makePrimitiveMeshData(L"Cylinder"), inset(facesSelected({1}))},
        {"inset sphere triangle", makePrimitiveMeshData(L"Sphere"), inset(facesSelected({0}))},
        {"inset sphere quads", makePrimitiveMeshData(L"Sphere"), inset(facesSelected({30, 31}))},
        {"inset torus face", makePrimitiveMeshData(L"Torus"), inset(facesSelected({5}))},
        {"inset grid faces", grid, inset(facesSelected({6, 12}))},
        {"bevel cube face", cube, op(computeBevel, facesSelected({2}))},
        {"bevel sphere quad", makePrimitiveMeshData(L"Sphere"), op(computeBevel, facesSelected({30}))},
        {"bevel plane edge", makePrimitiveMeshData(L"Plane"), onBorderEdge(computeBevel)},
        {"bevel grid border edge", grid, onBorderEdge(computeBevel)},
        {"bridge across an open cube top", withoutFace(cube, 4),
         [](const MeshData& m) { return one(edited(computeBridgeEdges(m, edgesSelected({findEdge(m, 2, 6), findEdge(m, 3, 7)})))); }},
        {"bridge across a hole in the grid", withoutFace(grid, 12),
         [](const MeshData& m) { return one(edited(computeBridgeEdges(m, edgesSelected({findEdge(m, 14, 15), findEdge(m, 20, 21)})))); }},
        {"fill an open cube side", withoutFace(cube, 3), op(computeFillFace, verticesSelected({1, 2, 5, 6}))},
        {"fill an open cylinder cap", withoutFace(makePrimitiveMeshData(L"Cylinder"), 1),
         op(computeFillFace, verticesSelected({18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35}))},
        {"fill a hole in the grid", withoutFace(grid, 12), op(computeFillFace, verticesSelected({14, 15, 20, 21}))},
        {"delete cube face", cube, op(computeDeleteComponents, facesSelected({4}))},
        {"delete cube vertex", cube, op(computeDeleteComponents, verticesSelected({6}))},
        {"delete grid face", grid, op(computeDeleteComponents, facesSelected({12}))},
        {"merge cube top", cube, op(computeMerge, facesSelected({4}))},
        {"merge a cube edge", cube, op(computeMerge, verticesSelected({2, 6}))},
        {"merge sphere cap triangle", makePrimitiveMeshData(L"Sphere"), op(computeMerge, facesSelected({0}))},
        {"merge a grid edge", grid, op(computeMerge, verticesSelected({14, 15}))},
        {"flip all of the cube", cube, op(computeFlipNormals, {}), true},
        {"flip all of the grid", grid, op(computeFlipNormals, {})},
        {"recalculate cube", cube, recalculate},
        {"recalculate sphere", makePrimitiveMeshData(L"Sphere"), recalculate},
        {"recalculate cylinder", makePrimitiveMeshData(L"Cylinder"), recalculate},
        {"recalculate cone", makePrimitiveMeshData(L"Cone"), recalculate},
        {"recalculate torus", makePrimitiveMeshData(L"Torus"), recalculate},
        {"recalculate plane", makePrimitiveMeshData(L"Plane"), recalculate},
        {"recalculate grid", grid, recalculate},
        {"recalculate a turned grid", flippedAll(grid), recalculate},
        {"separate cube top", cube,
         [](const MeshData& m) {
             const SeparateResult split = computeSeparate(m, facesSelected({4}));
             EXPECT_EQ(split.outcome, MeshEditOutcome::Changed);
             return std::vector<MeshData>{split.remaining, split.separated};
         }},
        {"separate grid faces", grid,
         [](const MeshData& m) {
             const SeparateResult split = computeSeparate(m, facesSelected({6, 7, 12}));
             EXPECT_EQ(split.outcome, MeshEditOutcome::Changed);
             return std::vector<MeshData>{split.remaining, split.separated};
         }},
        {"join a sphere and the grid to the cube", cube,
         [](const MeshData& m) {
             const SceneObject target = meshObject(m, {});
             const SceneObject sphere = meshObject(makePrimitiveMeshData(L"Sphere"), {2.0, 0.0, 0.0});
             const SceneObject grid = meshObject(reliefGrid(5), {0.0, -2.0, 0.0});
             return one(buildJoinedMesh(target, {&sphere, &grid}));
         }},
        {"loop cut cube top", cube, op(computeLoopCut, facesSelected({4}))},
        {"loop cut two cube faces", cube, op(computeLoopCut, facesSelected({4, 5}))},
        {"loop cut plane four times", makePrimitiveMeshData(L"Plane"), [](const MeshData& m) { return one(loopCutTimes(m, 0, 4)); }},
        {"loop cut sphere triangle", makePrimitiveMeshData(L"Sphere"), op(computeLoopCut, facesSelected({0}))},
        {"loop cut cylinder cap", makePrimitiveMeshData(L"Cylinder"), op(computeLoopCut, facesSelected({1}))},
        {"loop cut torus face", makePrimitiveMeshData(L"Torus"), op(computeLoopCut, facesSelected({3}))},
        {"loop cut grid face", grid, op(computeLoopCut, facesSelected({12}))},
    };
}

// An edit of a consistently wound mesh leaves it consistently wound (no two faces run an edge the
// same way), and a closed result faces out as the primitives do (negative signed volume) unless
// the edit was to turn it inside out. An extrude of a face wound against its neighbours leaves
// the mesh consistent too: the new faces follow the older ones, not the face they replace.
TEST(MeshOrientation, EveryEditOfAConsistentlyWoundMeshKeepsItConsistent) {
    for (const WindingCase& c : windingCases()) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(countRepeatedDirectedEdges(c.start) > 0, c.startsMixed);
        for (const MeshData& mesh : c.edit(c.start)) {
            EXPECT_EQ(countRepeatedDirectedEdges(mesh), 0u);
            if (isClosedMesh(mesh)) {
                EXPECT_EQ(signedVolume6(mesh) > 0.0, c.turnsInsideOut);
            }
        }
    }
}

// The closed primitives are built consistently wound and facing out by one rule, so Recalculate
// Normals leaves each as it is and turns it back when all or some of its faces were turned.
TEST(MeshOrientation, RecalculateKeepsThePrimitivesWindingAndRestoresIt) {
    for (const wchar_t* label : {L"Cube", L"Sphere", L"Cylinder", L"Cone", L"Torus"}) {
        SCOPED_TRACE(toUtf8(label));
        const MeshData built = makePrimitiveMeshData(label);
        EXPECT_EQ(countRepeatedDirectedEdges(built), 0u);
        EXPECT_LT(signedVolume6(built), 0.0);
        EXPECT_EQ(findInwardFaces(built), std::vector<char>(built.faces.size(), 0));
        for (std::size_t step : {1u, 2u, 3u, 7u}) {
            const MeshData turned = reversedEvery(built, step);
            EXPECT_EQ(edited(computeRecalculateNormals(turned, {})).faces, built.faces) << "step " << step;
        }
    }
}

TEST(MeshOrientation, ReversingCarriesUvIndicesWithTheirCorners) {
    MeshFace f = face({0, 1, 2, 3}, 2, {10, 11, 12, 13});
    reverseFaceWinding(f);
    EXPECT_EQ(f.indices, (std::vector<std::int32_t>{3, 2, 1, 0}));
    EXPECT_EQ(f.uvIndices, (std::vector<std::int32_t>{13, 12, 11, 10}));
    EXPECT_EQ(f.materialIndex, 2);
}

}  // namespace
}  // namespace bh
