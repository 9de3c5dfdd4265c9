// Whatever an Edit Mesh operation leaves survives the user's next steps unchanged: the project
// saved and reopened holds the identical mesh, undo restores the mesh before the edit and redo
// the one after it. Run over every operation on the meshes that matter to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editMeshScene.h"
#include "meshFixtures.h"
#include "modelling/meshBridgeFill.h"
#include "modelling/meshComponentDelete.h"
#include "modelling/meshExtrude.h"
#include "modelling/meshInset.h"
#include "modelling/meshMergeNormals.h"
#include "modelling/meshSeparateJoin.h"
#include "project/projectReader.h"
#include "project/projectWriter.h"
#include "scene/undoHistory.h"

namespace bh {
namespace {

using MeshEditRoundTrip = EditMeshSceneTest;

// The scene's meshes by object id; the validation text is left out (a load adds its verdict).
std::vector<std::pair<std::wstring, MeshData>> meshesOf(const Project& project) {
    // Only Mesh and Text objects are collected, in scene order, so a comparison also catches a
    // change in which objects carry meshes or in their order.
    std::vector<std::pair<std::wstring, MeshData>> out;
    for (const SceneObject& o : project.scene.objects) {
        if (o.kind != ObjectKind::Mesh && o.kind != ObjectKind::Text) continue;
        MeshData mesh = o.meshData;
        mesh.validation.clear();
        out.emplace_back(o.id, std::move(mesh));
    }
    return out;
}

// Puts the given mesh on the selected object and finalizes it, so component indices picked
// afterward refer to this mesh.
void useMesh(MeshData mesh) {
    SceneObject& object = *findObjectById(appState.selectedObjectId);
    object.meshData = std::move(mesh);
    finalizeMeshData(object);
}

MeshData hexagon() {
    MeshData mesh;
    // Six corners at 60-degree steps on the unit circle form one face, so selecting 0 and 3 merges
    // opposite corners.
    for (int i = 0; i < 6; ++i) mesh.vertices.push_back({std::cos(i * kPi / 3), 0.0, std::sin(i * kPi / 3)});
    mesh.faces = {face({0, 1, 2, 3, 4, 5})};
    return mesh;
}

MeshData tetrahedron() {
    MeshData mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    // Four triangles give the loop-cut case a face that is not a quad.
    mesh.faces = {face({0, 1, 2}), face({0, 1, 3}), face({1, 2, 3}), face({0, 2, 3})};
    return mesh;
}

struct RoundTripCase {
    const char* what;
    std::function<void()> setup;  // runs in Edit Mesh mode on the selected starter cube
    // A plain function pointer is enough because each operation takes no arguments and acts on
    // appState.
    void (*run)();
};

TEST_F(MeshEditRoundTrip, EveryOperationSavesReopensUndoesAndRedoesToTheSameMesh) {
    // Edge indices are looked up on the selected mesh when setup runs, after SetUp or useMesh, so
    // they name edges of the mesh the operation will see.
    const auto edge = [](std::int32_t a, std::int32_t b) { return findEdge(selected().meshData, a, b); };
    const RoundTripCase cases[] = {
        {"extrude faces", [] { appState.selectedFaces = {3, 4}; }, meshExtrudeSelection},
        {"extrude edges", [&] { appState.selectedEdges = {edge(2, 6), edge(0, 1)}; }, meshExtrudeSelection},
        {"extrude vertices", [] { appState.selectedVertices = {0, 6}; }, meshExtrudeSelection},
        {"extrude torus face", [] { useMesh(torusMesh()); appState.selectedFaces = {0, 77}; }, meshExtrudeSelection},
        {"delete face", [] { appState.selectedFaces = {4}; }, meshDeleteSelection},
        {"delete vertex", [] { appState.selectedVertices = {6}; }, meshDeleteSelection},
        {"merge face corners", [] { appState.selectedFaces = {4}; }, meshMergeSelection},
        {"merge across a hexagon", [] { useMesh(hexagon()); appState.selectedVertices = {0, 3}; }, meshMergeSelection},
        {"flip one face", [&] { appState.selectedFaces = {0}; appState.selectedEdges = {edge(0, 1)}; }, meshFlipNormals},
        {"flip all", [] {}, meshFlipNormals},
        {"recalculate a cube turned inside out", [] {
             MeshData inward = cubeMesh();
             // Reversing every face's corner order turns the whole cube inside out for recalculate
             // to undo.
             for (MeshFace& f : inward.faces) std::reverse(f.indices.begin(), f.indices.end());
             useMesh(inward);
         }, meshRecalculateNormals},
        {"recalculate a torus with faces turned", [] {
             MeshData torus = torusMesh();
             // Only every third face is reversed, so the torus mixes both windings.
             for (std::size_t f = 0; f < torus.faces.size(); f += 3) {
                 std::reverse(torus.faces[f].indices.begin(), torus.faces[f].indices.end());
             }
             useMesh(torus);
         }, meshRecalculateNormals},
        {"inset", [] { appState.selectedFaces = {4}; }, meshInsetFaces},
        {"inset around a corner", [] { appState.selectedVertices = {0}; }, meshInsetFaces},
        {"bevel face", [] { appState.selectedFaces = {2}; }, meshBevelSelection},
        {"bevel edges", [&] { appState.selectedEdges = {edge(0, 1), edge(6, 7)}; }, meshBevelSelection},
        {"bridge", [&] { appState.selectedEdges = {edge(0, 1), edge(6, 7)}; }, meshBridgeEdges},
        {"bridge sharing an end", [&] { appState.selectedEdges = {edge(0, 1), edge(1, 2)}; }, meshBridgeEdges},
        {"fill open side", [] {
             MeshData open = cubeMesh();
             // Removing face 3 opens the cube, and fill then works from the four selected
             // vertices.
             open.faces.erase(open.faces.begin() + 3);
             useMesh(open);
             appState.selectedVertices = {1, 2, 5, 6};
         }, meshFillFace},
        {"loop cut quad", [] { appState.selectedFaces = {4, 5}; }, meshLoopCutPlaceholder},
        {"loop cut triangle", [] { useMesh(tetrahedron()); appState.selectedFaces = {2}; }, meshLoopCutPlaceholder},
        {"loop cut 200-gon", [] { useMesh(polygon200()); appState.selectedFaces = {0}; }, meshLoopCutPlaceholder},
        {"separate", [] { appState.selectedFaces = {1}; }, meshSeparateFaces},
        {"join", [] {
             // The second mesh has a face on material slot 3 so material indices are part of the
             // round trip, and the Text object is included by meshesOf as well.
             const std::wstring other = addObject(ObjectKind::Mesh, L"Other");
             addObject(ObjectKind::Text, L"Label");
             findObjectById(other)->materialSlots.resize(4);
             findObjectById(other)->meshData.faces[2].materialIndex = 3;
             finalizeMeshData(*findObjectById(other));
         }, meshJoinVisible},
    };
    // Each case starts from SetUp, so no objects, selection or undo steps carry over from the
    // previous case.
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        enterEditMesh();
        c.setup();
        const auto before = meshesOf(appState.project);
        const std::size_t depth = undoDepth();
        c.run();
        // Each operation must add exactly one undo step. On failure the status text is printed,
        // narrowed one character at a time.
        ASSERT_EQ(undoDepth(), depth + 1) << std::string(appState.statusText.begin(), appState.statusText.end());
        const auto after = meshesOf(appState.project);
        // The operation must change some mesh, otherwise the equalities below would pass without
        // testing anything.
        ASSERT_NE(after, before);

        // The project is written and read back in memory. Comparison ignores validation text,
        // because loading adds its own.
        const ProjectReadResult reopened = readProjectJson(writeProjectJson(appState.project, 0));
        ASSERT_TRUE(reopened.usable);
        EXPECT_EQ(meshesOf(reopened.project), after);

        // Undo must restore exactly the meshes from before the edit, and redo exactly those from
        // after it.
        undo();
        EXPECT_EQ(meshesOf(appState.project), before);
        redo();
        EXPECT_EQ(meshesOf(appState.project), after);
    }
}

}  // namespace
}  // namespace bh
