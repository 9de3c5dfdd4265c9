// Every Edit Mesh operation as a pure computation on small exact meshes: the vertices, faces,
// UVs and selection it leaves, its refusals, and the budget at its edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "meshFixtures.h"
#include "modelling/faceLoops.h"
#include "modelling/meshBridgeFill.h"
#include "modelling/meshComponentDelete.h"
#include "modelling/meshExtrude.h"
#include "modelling/meshInset.h"
#include "modelling/meshMergeNormals.h"
#include "modelling/meshOrientation.h"

namespace bh {
namespace {

using Corners = std::vector<std::vector<std::int32_t>>;
using Indices = std::vector<std::int32_t>;

// Returns the result's mesh even when the outcome is not Changed: the check is non-fatal, so later
// expectations still run on whatever mesh came back. The wide status is copied character by
// character into a narrow string so the failure message can show it.
MeshData changed(const MeshEditResult& result) {
    EXPECT_EQ(result.outcome, MeshEditOutcome::Changed) << std::string(result.status.begin(), result.status.end());
    return result.mesh;
}

// Both checks are non-fatal and compare the exact status text, including its leading bullet and
// spacing.
void expectRefused(const MeshEditResult& result, const std::wstring& status) {
    EXPECT_EQ(result.outcome, MeshEditOutcome::Refused);
    EXPECT_EQ(result.status, status);
}

// The unit normal of the face's polygon by its winding.
Vec3 unitNormal(const MeshData& mesh, std::size_t f) { return normalizeVec3(faceAreaVector(mesh, mesh.faces[f])); }

// A face of a convex closed mesh faces out, as the primitives do, when its back (its area
// vector) points toward the mesh's centroid.
bool facesOutOfCentroid(const MeshData& mesh, std::size_t f) {
    // Worked on the cube's top: its area vector points to -y and its centroid (0, 0.5, 0) lies
    // above the mesh centroid at the origin, so the dot product is negative and the face counts as
    // outward.
    return dot(faceAreaVector(mesh, mesh.faces[f]), faceCentroid(mesh, mesh.faces[f]) - meshCentroid(mesh)) < 0.0;
}

// Only the face is erased; the vertices stay, so the indices of the remaining faces still hold.
// The edges are rebuilt from the faces that are left, so the open side's rim becomes a border.
MeshData cubeWithoutFace(std::size_t f) {
    MeshData mesh = cubeMesh();
    mesh.faces.erase(mesh.faces.begin() + static_cast<std::ptrdiff_t>(f));
    return withEdges(mesh);
}

// ===== extrude ===================================================================================

TEST(MeshExtrude, TopFaceOfCubeRisesAsAClosedOutwardBox) {
    // Face 4 is the top, corners 2, 6, 7, 3 at y = 0.5. Its four copies are appended as vertices 8
    // to 11, in the top's corner order.
    const MeshEditResult result = computeExtrude(cubeMesh(), facesSelected({4}));
    const MeshData& mesh = changed(result);
    ASSERT_EQ(mesh.vertices.size(), 12u);
    // The top's outward direction is exactly +y, so its copies rise by the full distance with no
    // rounding, and exact equality holds.
    const double top = 0.5 + kExtrudeDistance;
    EXPECT_EQ(mesh.vertices[8], (Vec3{0.5, top, -0.5}));
    EXPECT_EQ(mesh.vertices[9], (Vec3{0.5, top, 0.5}));
    EXPECT_EQ(mesh.vertices[10], (Vec3{-0.5, top, 0.5}));
    EXPECT_EQ(mesh.vertices[11], (Vec3{-0.5, top, -0.5}));
    // The cube's five other faces as they were, then four walls and the cap, all facing out as
    // the cube does: each wall runs its old edge as the top face did, the cap keeps its winding.
    EXPECT_EQ(cornerLists(mesh), (Corners{{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {1, 5, 6, 2}, {3, 7, 4, 0},
                                          {2, 6, 9, 8}, {6, 7, 10, 9}, {7, 3, 11, 10}, {3, 2, 8, 11}, {8, 9, 10, 11}}));
    // This checks all ten faces, the five untouched ones as well as the new ones, against the same
    // centroid rule.
    for (std::size_t f = 0; f < 10; ++f) EXPECT_TRUE(facesOutOfCentroid(mesh, f)) << f;
    // The cap is the last face: the five kept faces come first, then four walls, so the cap is at
    // 5 + 4 = 9.
    EXPECT_EQ(result.selection.faces, Indices{9});
    EXPECT_TRUE(result.selection.vertices.empty() && result.selection.edges.empty());
    EXPECT_EQ(result.status, L"\u25CF  Extruded faces outward along corrected face normals");
}

// The edge and vertex selections are ignored once any face is selected.
TEST(MeshExtrude, FacesWinOverEdgesAndVerticesAndNeighboursGetTheirOwnWalls) {
    ComponentLists lists = facesSelected({3, 4});
    lists.edges = {0};
    lists.vertices = {0, 1};
    const MeshEditResult result = computeExtrude(cubeMesh(), lists);
    const MeshData& mesh = changed(result);
    // 8 + 4 + 4: each face gets its own four copies, so the shared edge is not welded.
    EXPECT_EQ(mesh.vertices.size(), 16u);
    // The four unselected faces stay. Each selected face is replaced by four walls and a cap: 4 +
    // 2 × 5 = 14 faces.
    EXPECT_EQ(mesh.faces.size(), 4u + 10u);
    // Caps at 4 + 4 = 8 and 8 + 1 + 4 = 13: the kept faces come first, then each face's walls
    // followed by its cap.
    EXPECT_EQ(result.selection.faces, (Indices{8, 13}));
    EXPECT_TRUE(result.selection.vertices.empty() && result.selection.edges.empty());
}

TEST(MeshExtrude, EdgeOfAPlaneMovesAlongItsNormalAndALooseVertexAwayFromTheCentre) {
    // The Plane primitive is a single quad, so faces 0 and 1 of the result are the plane and the
    // new wall.
    const MeshData plane = makePrimitiveMeshData(L"Plane");  // one quad wound toward -y
    const MeshEditResult edge = computeExtrude(plane, edgesSelected({findEdge(plane, 0, 1)}));
    const MeshData& walled = changed(edge);
    ASSERT_EQ(walled.vertices.size(), 6u);
    // The two new vertices are copies of the edge's ends at the same x and z, moved to -y by the
    // extrude distance.
    EXPECT_EQ(walled.vertices[4], (Vec3{-0.8, -kExtrudeDistance, -0.8}));
    EXPECT_EQ(walled.vertices[5], (Vec3{0.8, -kExtrudeDistance, -0.8}));
    ASSERT_EQ(walled.faces.size(), 2u);
    EXPECT_GT(unitNormal(walled, 1).z, 0.99);  // its back toward the plane it hangs from, as the plane's is up
    EXPECT_EQ(edge.selection.faces, Indices{1});
    EXPECT_EQ(edge.status, L"\u25CF  Extruded edges outward from adjacent faces");

    // A vertex on no face moves away from the centroid, again on a second extrude.
    MeshData loose = cubeMesh();
    // Index 8 lies on no face. The cube's centroid is the origin, so away from it means straight
    // up, +y.
    loose.vertices.push_back({0.0, 2.0, 0.0});
    const MeshEditResult once = computeExtrude(loose, verticesSelected({8}));
    // The new vertex is appended as index 9 and becomes the selection, which the second extrude
    // reuses.
    EXPECT_EQ(changed(once).vertices.back(), (Vec3{0.0, 2.0 + kExtrudeDistance, 0.0}));
    EXPECT_EQ(once.selection.vertices, Indices{9});
    EXPECT_EQ(once.status, L"\u25CF  Extruded vertices outward from surrounding surface normals");
    // Extruding the selection that the first extrude returned pushes the newest vertex further
    // out.
    const MeshEditResult twice = computeExtrude(once.mesh, once.selection);
    EXPECT_GT(changed(twice).vertices.back().y, 2.0 + kExtrudeDistance);

    // An edge no face holds (a stale edge list) moves away from the centroid.
    MeshData stale = cubeMesh();
    stale.edges.push_back({0, 6});
    // The edge from 0 to 6 is a diagonal through the cube, so no direction away from the centroid
    // exists, and the result falls back to +y.
    EXPECT_EQ(edgeExtrudeNormal(stale, {0, 6}), (Vec3{0.0, 1.0, 0.0}));  // its midpoint is the centroid
    // Edge 0-1 lies on the -z face (0, 1, 2, 3) and the -y face (0, 4, 5, 1). Their outward
    // directions are summed and normalized.
    EXPECT_EQ(edgeExtrudeNormal(stale, {0, 1}), normalizeVec3({0.0, -1.0, -1.0}));
}

// A plane cut into strips is an open sheet, and so is what an extrude of one of its faces leaves:
// each face moves along its own normal, turned away from the mesh's centroid (away from the
// plane, for a cap below it), so a face extruded twice ends 0.70 below the plane, whichever
// face and however many cuts.
TEST(MeshExtrude, AFaceOfACutPlaneExtrudedTwiceGoesOnTheSameWay) {
    // Zero cuts leaves the single quad. Each further cut splits the faces the previous cut
    // selected, so the sheet gets finer.
    for (int cuts : {0, 2, 3, 4}) {
        MeshData plane = makePrimitiveMeshData(L"Plane");
        ComponentLists halves = facesSelected({0});
        for (int i = 0; i < cuts; ++i) {
            const MeshEditResult cut = computeLoopCut(plane, halves);
            plane = changed(cut);
            halves = cut.selection;
        }
        // Every face of the cut sheet is tried in turn.
        for (std::size_t f = 0; f < plane.faces.size(); ++f) {
            const MeshEditResult once = computeExtrude(plane, facesSelected({static_cast<std::int32_t>(f)}));
            const MeshEditResult twice = computeExtrude(changed(once), once.selection);
            const MeshData& mesh = changed(twice);
            ASSERT_EQ(twice.selection.faces.size(), 1u);
            const MeshFace& cap = mesh.faces[static_cast<std::size_t>(twice.selection.faces[0])];
            for (std::int32_t v : cap.indices) {
                // A tolerance is used because the cut vertices are midpoints and may carry
                // rounding.
                EXPECT_NEAR(mesh.vertices[static_cast<std::size_t>(v)].y, -2.0 * kExtrudeDistance, 1e-12)
                    << cuts << " cuts, face " << f;
            }
        }
    }
}

TEST(MeshExtrude, RefusesWithoutAValidFaceOrBudgetAndANewCapOver128Corners) {
    MeshData broken = cubeMesh();
    // The triangle repeats a corner, so face 6, the only selected face, is not a valid face to
    // extrude.
    broken.faces.push_back(face({0, 1, 1}));
    expectRefused(computeExtrude(broken, facesSelected({6})), L"\u25CF  Extrude aborted: no valid selected faces");
    expectRefused(computeExtrude(cubeMesh(), {}), L"\u25CF  Select faces, edges, or vertices to extrude");
    // The cap of a 200-corner face would have 200 corners, above the limit of 128.
    expectRefused(computeExtrude(polygon200(), facesSelected({0})),
                  L"\u25CF  Mesh operation blocked: a face would have more than 128 corners");

    // 59999 vertices take one more and no second; an edge adds two.
    MeshData big = cubeMesh();
    // Vertices 8 to 59998 are padding at one point. A single vertex extrude brings the count to
    // exactly 60000.
    big.vertices.resize(59999, Vec3{0.1, 0.2, 0.3});
    EXPECT_EQ(computeExtrude(big, verticesSelected({8})).outcome, MeshEditOutcome::Changed);
    // Two vertices would give 60001, so the whole edit is refused, not done in part.
    expectRefused(computeExtrude(big, verticesSelected({8, 9})), kMeshEditBudgetStatus);
    // An edge adds two vertices: 59999 + 2 = 60001, refused.
    expectRefused(computeExtrude(big, edgesSelected({0})), kMeshEditBudgetStatus);
    big.vertices.pop_back();
    // With 59998 vertices, an edge gives 60000, which is accepted.
    EXPECT_EQ(computeExtrude(big, edgesSelected({0})).outcome, MeshEditOutcome::Changed);

    // A vertex pushed past the coordinates a saved project may hold is refused, not written.
    MeshData far = cubeMesh();
    // This vertex is pushed outward along +x by the extrude distance. The range limit lies between
    // where it lands from 999999.9 and from 999999.0.
    far.vertices.push_back({999999.9, 0.0, 0.0});
    expectRefused(computeExtrude(far, verticesSelected({8})),
                  L"\u25CF  Mesh operation blocked: vertices would leave the safe coordinate range");
    far.vertices.back().x = 999999.0;
    EXPECT_EQ(computeExtrude(far, verticesSelected({8})).outcome, MeshEditOutcome::Changed);
}

// ===== delete ====================================================================================

TEST(MeshDelete, FacesEdgesAndVerticesTakeTheirFacesAndVerticesRenumber) {
    const MeshData cube = cubeMesh();
    // Each case gives the selection, then the vertex count and the corner lists expected after the
    // delete.
    const struct {
        const char* what;
        ComponentLists lists;
        std::size_t vertices;
        Corners faces;
    } cases[] = {
        {"one face", facesSelected({4}), 8, {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {1, 5, 6, 2}, {3, 7, 4, 0}}},
        {"one edge", edgesSelected({findEdge(cube, 0, 1)}), 8, {{4, 7, 6, 5}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}}},
        {"one corner", verticesSelected({0}), 7, {{3, 6, 5, 4}, {0, 4, 5, 1}, {1, 5, 6, 2}}},
    };
    for (const auto& c : cases) {
        const MeshEditResult result = computeDeleteComponents(cube, c.lists);
        const MeshData& mesh = changed(result);
        EXPECT_EQ(mesh.vertices.size(), c.vertices) << c.what;
        EXPECT_EQ(cornerLists(mesh), c.faces) << c.what;
        EXPECT_TRUE(result.selection.vertices.empty() && result.selection.faces.empty()) << c.what;
    }
    // Every cube edge still borders one of the five remaining faces, so the rebuilt edge list
    // keeps all 12.
    EXPECT_EQ(changed(computeDeleteComponents(cube, facesSelected({4}))).edges.size(), 12u);
    // After vertex 0 is removed, the old vertex 1 moves to the front.
    EXPECT_EQ(changed(computeDeleteComponents(cube, verticesSelected({0}))).vertices.front(), cube.vertices[1]);
}

TEST(MeshDelete, KeepsUvsAndRefusesToLeaveNoFace) {
    MeshData mesh = quadStrip(2);
    // The fifth UV is used only by face 1.
    mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}};
    mesh.faces[0].uvIndices = {0, 1, 2, 3};
    mesh.faces[1].uvIndices = {4, 1, 2, 3};
    const MeshData& kept = changed(computeDeleteComponents(mesh, facesSelected({0})));
    // The UV list is left as it was, not compacted, so the surviving face's UV indices need no
    // renumbering.
    EXPECT_EQ(kept.uvs.size(), 5u);
    EXPECT_EQ(kept.faces[0].uvIndices, (Indices{4, 1, 2, 3}));

    expectRefused(computeDeleteComponents(mesh, {}), L"\u25CF  Select mesh components to delete");
    // Deleting both faces of the strip would leave no face, so nothing is deleted.
    expectRefused(computeDeleteComponents(mesh, facesSelected({0, 1})),
                  L"\u25CF  Mesh operation blocked: the mesh would be left without faces");
    // Selecting all eight corners would take every face.
    expectRefused(computeDeleteComponents(cubeMesh(), verticesSelected({0, 1, 2, 3, 4, 5, 6, 7})),
                  L"\u25CF  Mesh operation blocked: the mesh would be left without faces");
}

// ===== inset and bevel ===========================================================================

TEST(MeshInset, OneCubeFaceBecomesARingAndAnInnerFaceAllFacingOut) {
    const MeshData cube = cubeMesh();
    // The status text passed in is returned unchanged on success.
    const MeshEditResult result = insetSelectedFaces(cube, facesSelected({4}), kInsetAmount, L"done");
    const MeshData& mesh = changed(result);
    ASSERT_EQ(mesh.vertices.size(), 12u);
    const Vec3 centre{0.0, 0.5, 0.0};
    const Indices corners{2, 6, 7, 3};
    for (std::size_t i = 0; i < 4; ++i) {
        // Each new corner is blended between the old corner and the top's centre (0, 0.5, 0) by
        // kInsetAmount, in the top's corner order 2, 6, 7, 3.
        EXPECT_EQ(mesh.vertices[8 + i], cube.vertices[static_cast<std::size_t>(corners[i])] * (1.0 - kInsetAmount) +
                                            centre * kInsetAmount);
    }
    // This is the same layout as the extrude of the top: the top is removed, and four ring faces
    // and the inner face are appended.
    EXPECT_EQ(cornerLists(mesh), (Corners{{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {1, 5, 6, 2}, {3, 7, 4, 0},
                                          {2, 6, 9, 8}, {6, 7, 10, 9}, {7, 3, 11, 10}, {3, 2, 8, 11}, {8, 9, 10, 11}}));
    for (std::size_t f = 5; f < 10; ++f) EXPECT_LT(unitNormal(mesh, f).y, -0.99) << f;  // facing up as the top did
    // The whole replacement stays selected, the four ring faces and the inner face, not just the
    // inner one.
    EXPECT_EQ(result.selection.faces, (Indices{5, 6, 7, 8, 9}));
    EXPECT_EQ(result.status, L"done");
}

TEST(MeshInset, EdgesAndVerticesTargetTheFacesAroundThem) {
    const MeshData cube = cubeMesh();
    // One edge: the faces on both sides; one corner: the three around it.
    EXPECT_EQ(changed(insetSelectedFaces(cube, edgesSelected({findEdge(cube, 2, 6)}), 0.22, L"")).faces.size(),
              4u + 2 * 5);
    EXPECT_EQ(changed(insetSelectedFaces(cube, verticesSelected({0}), 0.22, L"")).faces.size(), 3u + 3 * 5);
    // The three faces around corner 0 come back in ascending order.
    EXPECT_EQ(collectTargetFaces(cube, verticesSelected({0})), (Indices{0, 2, 5}));
    // Face 6 does not exist on the cube, so nothing is targeted.
    EXPECT_TRUE(collectTargetFaces(cube, facesSelected({6})).empty());

    // A broken target goes without a replacement.
    MeshData broken = cubeMesh();
    broken.faces.push_back(face({0, 1, 1}));
    // The degenerate face is removed and nothing replaces it, so the result matches the plain
    // cube.
    EXPECT_EQ(cornerLists(changed(insetSelectedFaces(broken, facesSelected({6}), 0.22, L""))), cornerLists(cube));
    expectRefused(insetSelectedFaces(cube, {}, 0.22, L""), L"\u25CF  Select one or more faces to inset/bevel");
    // The inner face of a 200-gon would have 200 corners.
    expectRefused(insetSelectedFaces(polygon200(), facesSelected({0}), 0.22, L""),
                  L"\u25CF  Mesh operation blocked: a face would have more than 128 corners");
}

TEST(MeshBevel, FaceRegionInsetsLessAndEdgesLeanTowardTheCentre) {
    const MeshData cube = cubeMesh();
    const MeshEditResult region = computeBevel(cube, facesSelected({4}));
    EXPECT_EQ(region.status, L"\u25CF  Beveled selected face region");
    // A face bevel is the inset blend with kBevelFaceAmount in place of kInsetAmount.
    EXPECT_EQ(changed(region).vertices[8], cube.vertices[2] * (1.0 - kBevelFaceAmount) + (Vec3{0.0, 0.5, 0.0}) * kBevelFaceAmount);

    const std::int32_t edge = findEdge(cube, 2, 6);
    const MeshEditResult strip = computeBevel(cube, edgesSelected({edge}));
    const MeshData& mesh = changed(strip);
    EXPECT_EQ(strip.status, L"\u25CF  Beveled selected edges");
    // Edge 2-6 runs from (0.5, 0.5, -0.5) to (0.5, 0.5, 0.5). Its midpoint (0.5, 0.5, 0) points
    // back to the centroid along (-0.5, -0.5, 0).
    const Vec3 in = normalizeVec3({-0.5, -0.5, 0.0});
    EXPECT_EQ(mesh.vertices[8], cube.vertices[2] + in * kBevelEdgeWidth);
    EXPECT_EQ(mesh.vertices[9], cube.vertices[6] + in * kBevelEdgeWidth);
    // The strip between the old edge and its moved copy is appended last, and it alone is
    // selected.
    EXPECT_EQ(mesh.faces.back().indices, (Indices{2, 6, 9, 8}));
    EXPECT_EQ(strip.selection.faces, Indices{6});

    // An edge through the centroid lifts straight up.
    MeshData square;
    // The two triangles share the diagonal from 0 to 2, whose midpoint is the centroid, the
    // origin.
    square.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    square.faces = {face({0, 1, 2}), face({0, 2, 3})};
    buildMeshEdges(square);
    const MeshData& lifted = changed(computeBevel(square, edgesSelected({findEdge(square, 0, 2)})));
    // With no direction toward the centroid, the copy of vertex 0 is raised along +y by the bevel
    // width.
    EXPECT_EQ(lifted.vertices[4], (Vec3{-1.0, kBevelEdgeWidth, -1.0}));

    MeshData loose = cubeMesh();
    loose.vertices.push_back({0, 3, 0});
    // A selection of vertices alone is refused, since bevel takes only faces or edges.
    expectRefused(computeBevel(loose, verticesSelected({8})), L"\u25CF  Select faces or edges to bevel");
}

// ===== bridge, fill and loop cut =================================================================

// Two unit squares side by side on the ground, one unit apart; the second numbered either way.
MeshData twoSquares(bool secondReversed) {
    // The first square has corners 0 to 3. The second square has the same place and winding either
    // way; only the numbering of its corners changes.
    MeshData mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    if (secondReversed) {
        // Reversed numbering: the face starts at vertex 5, so its left edge x = 2 runs from 4 to 5
        // instead of 4 to 7.
        mesh.vertices.insert(mesh.vertices.end(), {{2, 0, 1}, {2, 0, 0}, {3, 0, 0}, {3, 0, 1}});
        mesh.faces = {face({0, 1, 2, 3}), face({5, 6, 7, 4})};
    } else {
        mesh.vertices.insert(mesh.vertices.end(), {{2, 0, 0}, {3, 0, 0}, {3, 0, 1}, {2, 0, 1}});
        mesh.faces = {face({0, 1, 2, 3}), face({4, 5, 6, 7})};
    }
    return withEdges(mesh);
}

TEST(MeshBridge, JoinsEdgePairsWithoutCrossingAndFollowsTheNeighbours) {
    for (bool reversed : {false, true}) {
        const MeshData mesh = twoSquares(reversed);
        // The first square's right side at x = 1 is paired with the second square's left side at x
        // = 2.
        const std::int32_t right = findEdge(mesh, 1, 2);
        const std::int32_t left = reversed ? findEdge(mesh, 4, 5) : findEdge(mesh, 4, 7);
        const MeshEditResult result = computeBridgeEdges(mesh, edgesSelected({left, right}));
        const MeshData& bridged = changed(result);
        ASSERT_EQ(bridged.faces.size(), 3u) << reversed;
        // The gap is one unit square. A quad joined with its ends crossed would not give the full
        // unit area.
        EXPECT_DOUBLE_EQ(length(faceAreaVector(bridged, bridged.faces[2])), 1.0) << reversed;  // no bow-tie
        EXPECT_LT(unitNormal(bridged, 2).y, -0.99) << reversed;  // as its neighbours face
        EXPECT_EQ(result.selection.faces, Indices{2});
        EXPECT_TRUE(result.selection.edges.empty());
    }
    // Three edges: the two lowest are bridged; two that share an end close a triangle.
    const MeshData cube = cubeMesh();
    // Six faces plus one new face; the two lowest edges are bridged and the shared end is closed
    // as a triangle.
    const MeshEditResult three = computeBridgeEdges(cube, edgesSelected({0, 1, 5}));
    ASSERT_EQ(changed(three).faces.size(), 7u);
    const Indices triangle = three.mesh.faces[6].indices.toVector();
    EXPECT_EQ(triangle.size(), 3u);
    expectRefused(computeBridgeEdges(cube, edgesSelected({0})), L"\u25CF  Select at least two edges to bridge");
}

TEST(MeshFill, RefillsAnOpenSideAsAPlainOutwardQuad) {
    const struct {
        std::size_t removed;
        Indices corners;
        Vec3 outward;
    } sides[] = {{4, {2, 3, 6, 7}, {0, 1, 0}}, {3, {1, 2, 5, 6}, {1, 0, 0}}, {0, {0, 1, 2, 3}, {0, 0, -1}}};
    for (const auto& side : sides) {
        const MeshData open = cubeWithoutFace(side.removed);
        const MeshEditResult result = computeFillFace(open, verticesSelected(side.corners));
        const MeshData& mesh = changed(result);
        ASSERT_EQ(mesh.faces.size(), 6u);
        // The filled face is appended as face 5 and spans the full unit side.
        EXPECT_DOUBLE_EQ(length(faceAreaVector(mesh, mesh.faces[5])), 1.0) << side.removed;
        EXPECT_EQ(unitNormal(mesh, 5), side.outward * -1.0) << side.removed;  // its back inward, as the cube's
        // The corners are sorted so that the comparison does not depend on where the fill starts
        // its loop.
        Indices sorted = mesh.faces[5].indices.toVector();
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, side.corners);
        EXPECT_EQ(result.selection.faces, Indices{5});
    }
    // Three corners on one point still make a face; two never do; 200 are too many.
    MeshData stacked = cubeMesh();
    // Vertices 8, 9 and 10 all sit at (2, 2, 2), so the face has zero area, yet it is still added.
    stacked.vertices.insert(stacked.vertices.end(), 3, Vec3{2, 2, 2});
    EXPECT_EQ(changed(computeFillFace(stacked, verticesSelected({8, 9, 10}))).faces.size(), 7u);
    expectRefused(computeFillFace(cubeMesh(), verticesSelected({0, 1})),
                  L"\u25CF  Select at least three vertices/edges to fill a face");
    Indices all(200);
    // All 200 corners of the polygon are selected.
    for (int i = 0; i < 200; ++i) all[static_cast<std::size_t>(i)] = i;
    expectRefused(computeFillFace(polygon200(), verticesSelected(all)),
                  L"\u25CF  Mesh operation blocked: a face would have more than 128 corners");
}

TEST(MeshLoopCut, QuadsSplitInTwoAndOtherFacesIntoFans) {
    const MeshData cube = cubeMesh();
    const MeshEditResult quad = computeLoopCut(cube, facesSelected({4}));
    const MeshData& split = changed(quad);
    ASSERT_EQ(split.vertices.size(), 10u);
    // The top (2, 6, 7, 3) is split across its opposite edges 2-6 and 7-3, with a new vertex at
    // the midpoint of each.
    EXPECT_EQ(split.vertices[8], (cube.vertices[2] + cube.vertices[6]) * 0.5);
    EXPECT_EQ(split.vertices[9], (cube.vertices[7] + cube.vertices[3]) * 0.5);
    EXPECT_EQ(split.faces.size(), 7u);
    // The top is removed and its two halves are appended, so the face count goes from 6 to 7.
    EXPECT_EQ(quad.selection.faces, (Indices{5, 6}));
    for (std::size_t f : {5u, 6u}) EXPECT_LT(unitNormal(split, f).y, -0.99);  // facing up as the top did

    MeshData tetra;
    tetra.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    tetra.faces = {face({0, 1, 2}), face({0, 1, 3}), face({1, 2, 3}), face({0, 2, 3})};
    buildMeshEdges(tetra);
    // A triangle is not split in two. A new vertex is added and the face becomes a fan of three: 4
    // - 1 + 3 = 6 faces.
    const MeshData& fan = changed(computeLoopCut(tetra, facesSelected({0})));
    EXPECT_EQ(fan.vertices.size(), 5u);
    EXPECT_EQ(fan.faces.size(), 6u);

    // A 200-gon adds 200 triangles: counted as such against the budget, not as three.
    MeshData ngon = polygon200();
    // The padding triangles go in front, so the 200-gon moves to index 59799.
    ngon.faces.insert(ngon.faces.begin(), 59799, face({0, 1, 2}));
    // 59800 faces, minus the 200-gon, plus its 200-triangle fan.
    EXPECT_EQ(changed(computeLoopCut(ngon, facesSelected({59799}))).faces.size(), 60000u - 1);
    ngon.faces.push_back(face({3, 4, 5}));
    // The same cut with one more face ahead crosses the limit, so the fan is counted triangle by
    // triangle.
    expectRefused(computeLoopCut(ngon, facesSelected({59799})), kMeshEditBudgetStatus);
    expectRefused(computeLoopCut(cube, {}), L"\u25CF  Select faces for Phase 39 loop-cut placeholder split");
}

// ===== merge, flip and recalculate ===============================================================

TEST(MeshMerge, CubeTopCollapsesToItsCentreAndSidesBecomeTriangles) {
    const MeshEditResult result = computeMerge(cubeMesh(), facesSelected({4}));
    const MeshData& mesh = changed(result);
    ASSERT_EQ(mesh.vertices.size(), 5u);
    // The top's corners 2, 3, 6 and 7 become one vertex at their mean. It takes index 2, vertices
    // 4 and 5 drop to 3 and 4, and 8 - 4 + 1 leaves 5.
    EXPECT_EQ(mesh.vertices[2], (Vec3{0.0, 0.5, 0.0}));
    // The top vanishes. Each side loses its two merged corners as one and becomes a triangle; for
    // example, face 1 (4, 7, 6, 5) becomes (3, 2, 4). The bottom only renumbers.
    EXPECT_EQ(cornerLists(mesh), (Corners{{0, 1, 2}, {3, 2, 4}, {0, 3, 4, 1}, {1, 4, 2}, {2, 3, 0}}));
    EXPECT_EQ(result.selection.vertices, Indices{2});
    EXPECT_TRUE(result.selection.faces.empty());

    // Unconnected parts meet at the midpoint and lose no face.
    const MeshData squares = twoSquares(false);
    const MeshData& welded = changed(computeMerge(squares, verticesSelected({2, 4})));
    EXPECT_EQ(welded.vertices.size(), 7u);
    // Vertex 2 at (1, 0, 1) and vertex 4 at (2, 0, 0) meet at their midpoint and keep the lower
    // index.
    EXPECT_EQ(welded.vertices[2], (Vec3{1.5, 0.0, 0.5}));
    EXPECT_EQ(welded.faces.size(), 2u);

    expectRefused(computeMerge(cubeMesh(), verticesSelected({3})),
                  L"\u25CF  Select at least two vertices/edges/faces to merge");
    // All eight corners collapse to one point, which leaves no face with three distinct corners.
    expectRefused(computeMerge(cubeMesh(), verticesSelected({0, 1, 2, 3, 4, 5, 6, 7})),
                  L"\u25CF  Mesh operation blocked: the mesh would be left without faces");
}

TEST(MeshMerge, RepeatedCornersFoldOrSplitIntoSimpleLoopsWithTheirUvs) {
    const struct {
        const char* what;
        MeshFace in;
        std::vector<MeshFace> out;
    } cases[] = {
        {"simple", face({0, 1, 2, 3}, 1, {5, 6, 7, 8}), {face({0, 1, 2, 3}, 1, {5, 6, 7, 8})}},
        {"in a row", face({0, 1, 1, 2}, 0, {5, 6, 7, 8}), {face({0, 1, 2}, 0, {5, 6, 8})}},
        {"over the wrap", face({0, 1, 2, 0}), {face({0, 1, 2})}},
        {"spur", face({0, 1, 0, 2, 3}), {face({0, 2, 3})}},
        {"figure eight", face({0, 1, 2, 0, 3, 4}, 2), {face({0, 1, 2}, 2), face({0, 3, 4}, 2)}},
        {"collapsed", face({0, 0, 1, 1}), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitFaceAtRepeatedCorners(c.in), c.out) << c.what;

    // A hexagon whose opposite corners merge splits into its two triangles.
    MeshData hexagon;
    // The six vertices lie on the unit circle in the ground plane, 60 degrees apart.
    for (int i = 0; i < 6; ++i) hexagon.vertices.push_back({std::cos(i * kPi / 3), 0.0, std::sin(i * kPi / 3)});
    hexagon.faces = {face({0, 1, 2, 3, 4, 5})};
    buildMeshEdges(hexagon);
    // Vertex 3 merges into 0 and 4 and 5 renumber to 3 and 4, so the hexagon reads 0, 1, 2, 0, 3,
    // 4 and splits at the repeat.
    EXPECT_EQ(cornerLists(changed(computeMerge(hexagon, verticesSelected({0, 3})))), (Corners{{0, 1, 2}, {0, 3, 4}}));
}

TEST(MeshFlip, ReversesSelectedOrAllFacesWithUvsAndKeepsEdgesByTheirEnds) {
    MeshData mesh = cubeMesh();
    mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.faces[0].uvIndices = {0, 1, 2, 3};
    const std::int32_t edge = findEdge(mesh, 0, 1);

    ComponentLists lists = facesSelected({0});
    lists.edges = {edge};
    const MeshEditResult one = computeFlipNormals(mesh, lists);
    // The whole corner list is reversed, so vertex 0 ends up last, and the UVs follow their
    // corners.
    EXPECT_EQ(changed(one).faces[0].indices, (Indices{3, 2, 1, 0}));
    EXPECT_EQ(one.mesh.faces[0].uvIndices, (Indices{3, 2, 1, 0}));
    EXPECT_EQ(one.mesh.faces[1].indices, mesh.faces[1].indices);
    ASSERT_EQ(one.selection.edges.size(), 1u);
    // The edge selection is found again by its two ends in the rebuilt edge list.
    EXPECT_EQ(one.mesh.edges[static_cast<std::size_t>(one.selection.edges[0])], (MeshEdge{0, 1}));
    EXPECT_NE(one.selection.edges[0], edge);  // the edge list was rebuilt in another order
    EXPECT_EQ(one.selection.faces, Indices{0});

    // With no faces selected, whether nothing or only a vertex, every face is flipped.
    for (const ComponentLists& all : {ComponentLists{}, verticesSelected({1})}) {
        const MeshEditResult flipped = computeFlipNormals(mesh, all);
        for (std::size_t f = 0; f < 6; ++f) EXPECT_FALSE(facesOutOfCentroid(changed(flipped), f));
        const MeshEditResult back = computeFlipNormals(flipped.mesh, {});
        // A second full flip gives back the exact corner lists, start corner included.
        EXPECT_EQ(back.mesh.faces, mesh.faces);
    }
}

TEST(MeshRecalculate, TurnsTheCubeOutAndLeavesTheTorusAndFlatMeshesRight) {
    MeshData inward = cubeMesh();
    // Every face starts turned, so the whole cube faces in.
    for (MeshFace& f : inward.faces) reverseFaceWinding(f);
    const MeshEditResult cube = computeRecalculateNormals(inward, {});
    for (std::size_t f = 0; f < 6; ++f) EXPECT_TRUE(facesOutOfCentroid(changed(cube), f));
    // The recalculated cube is the built one exactly, each face from the same start corner.
    EXPECT_EQ(cube.mesh.faces, cubeMesh().faces);
    // A cube that is already right still reports Changed, with its faces untouched.
    EXPECT_EQ(changed(computeRecalculateNormals(cubeMesh(), {})).faces, cubeMesh().faces);
    EXPECT_EQ(cube.status, L"\u25CF  Recalculated normals outside");

    const MeshData grid = tiltedGrid(5);
    // The flat meshes keep the winding they were built with.
    EXPECT_EQ(changed(computeRecalculateNormals(grid, {})).faces, grid.faces);
    const MeshData plane = makePrimitiveMeshData(L"Plane");
    EXPECT_EQ(changed(computeRecalculateNormals(plane, {})).faces, plane.faces);

    const MeshData torus = changed(computeRecalculateNormals(torusMesh(), {}));
    const MeshData again = changed(computeRecalculateNormals(torus, {}));
    // Recalculating a second time leaves the torus exactly as the first pass did.
    EXPECT_EQ(again.faces, torus.faces);  // already out: nothing to turn
}

}  // namespace
}  // namespace bh
