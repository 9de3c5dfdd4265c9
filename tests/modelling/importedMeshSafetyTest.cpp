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

TEST(ImportedMeshSafety, ComponentEditingAndSafeSelection) {
    SceneObject imported;
    imported.kind = ObjectKind::Mesh;
    imported.objectCapsuleId = L"phase65-gltf-import";
    imported.meshData = meshOfSizes(8, 6, 12);
    SceneObject own = imported;
    own.objectCapsuleId.clear();
    own.meshData = meshOfSizes(40000, 10, 10);  // dense, but made here
    SceneObject empty = own;
    empty.meshData = MeshData();
    SceneObject readOnly = imported;
    readOnly.importedMeshReadOnly = true;
    SceneObject converted = readOnly;
    converted.importedMeshConvertedEditable = true;
    SceneObject heavy = converted;
    heavy.meshData = meshOfSizes(16000, 30, 40);
    const struct {
        const char* what;
        const SceneObject& object;
        bool editable;
        const wchar_t* reasonStart;
        bool safeSelection;
    } cases[] = {
        {"own dense mesh", own, true, L"", false},
        {"no vertices", empty, false, L"Edit Mesh requires a mesh/text object with mesh data.", false},
        {"editable import", imported, true, L"", false},
        {"read-only import", readOnly, false, L"Phase 65.5.1: imported mesh is read-only. Use Mesh >", true},
        {"converted import", converted, true, L"", true},
        {"over budget", heavy, false,
         L"Phase 65.5.1: imported mesh exceeds safe edit budget (16000 verts / 40 edges / 30 faces). Object Mode",
         true},
    };
    for (const auto& c : cases) {
        std::wstring reason;
        EXPECT_EQ(canEditMeshComponents(c.object, &reason), c.editable) << c.what;
        EXPECT_EQ(reason.rfind(c.reasonStart, 0), 0u) << c.what;
        EXPECT_EQ(importedMeshNeedsSafeSelection(c.object), c.safeSelection) << c.what;
    }
}

}  // namespace
}  // namespace bh
