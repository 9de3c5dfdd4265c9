// The component-edit budget at its edges and which objects the imported-mesh guard marks.
#include <gtest/gtest.h>

#include "modelling/importedMeshSafety.h"
#include "scene/meshData.h"

namespace bh {
namespace {

MeshData meshOfSizes(std::size_t vertices, std::size_t faces, std::size_t edges) {
    MeshData mesh;
    mesh.vertices.resize(vertices);
    mesh.faces.resize(faces);
    mesh.edges.resize(edges);
    return mesh;
}

TEST(ImportedMeshSafety, BudgetAllowsExactlyItsLimits) {
    const struct {
        std::size_t vertices, faces, edges;
        bool exceeds;
    } cases[] = {
        {15000, 20000, 22000, false}, {15001, 0, 0, true}, {0, 20001, 0, true},
        {0, 0, 22001, true},          {0, 0, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exceedsMeshEditBudget(meshOfSizes(c.vertices, c.faces, c.edges)), c.exceeds)
            << c.vertices << " " << c.faces << " " << c.edges;
    }
}

TEST(ImportedMeshSafety, GuardMarksImportedMeshesOnly) {
    const std::wstring note =
        L"Phase 65.5.1: imported mesh starts read-only for topology safety; Object Mode "
        L"select/transform is allowed.";
    const std::wstring denseSuffix = L" Dense component editing is guarded by vertex/edge/face budgets.";

    SceneObject imported;
    imported.objectCapsuleNote = L"From Phase 65 import";
    imported.importedMeshConvertedEditable = true;
    applyImportedMeshEditGuard(imported);
    EXPECT_TRUE(imported.importedMeshReadOnly);
    EXPECT_FALSE(imported.importedMeshConvertedEditable);
    EXPECT_FALSE(imported.importedMeshSafeSelectionOnly);
    EXPECT_EQ(imported.importedMeshEditSafety, note);

    SceneObject dense = imported;
    dense.importedMeshEditSafety.clear();
    dense.meshData = meshOfSizes(16000, 10, 10);  // over the budget, not dense
    applyImportedMeshEditGuard(dense);
    EXPECT_TRUE(dense.importedMeshSafeSelectionOnly);
    EXPECT_EQ(dense.importedMeshEditSafety, note + denseSuffix);

    SceneObject kept = dense;
    kept.importedMeshEditSafety = L"own note";
    applyImportedMeshEditGuard(kept);
    EXPECT_EQ(kept.importedMeshEditSafety, L"own note");

    SceneObject text = imported;  // a Text object is no imported mesh by its note
    text.kind = ObjectKind::Text;
    text.importedMeshReadOnly = false;
    text.importedMeshEditSafety.clear();
    applyImportedMeshEditGuard(text);
    EXPECT_FALSE(text.importedMeshReadOnly);
    EXPECT_TRUE(text.importedMeshEditSafety.empty());

    SceneObject light;  // the import capsule id counts whatever the kind
    light.kind = ObjectKind::Light;
    light.objectCapsuleId = L"phase65-gltf-import";
    applyImportedMeshEditGuard(light);
    EXPECT_TRUE(light.importedMeshReadOnly);
    EXPECT_EQ(light.importedMeshEditSafety, note);
}

}  // namespace
}  // namespace bh
