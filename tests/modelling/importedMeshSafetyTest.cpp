// The imported-mesh edit safety: the component-edit budget at its edges, which objects the guard
// marks, the rule for component editing with its reasons, the inspector line, and the three
// commands with the refusal inside Edit Mesh.
#include <gtest/gtest.h>

#include "editMeshScene.h"
#include "modelling/importedMeshSafety.h"
#include "platform/testing.h"
#include "scene/meshData.h"
#include "scene/undoHistory.h"
#include "shell/inspectorDetails.h"

namespace bh {
namespace {

// Builds a mesh whose vertex, face and edge lists hold only default elements, so the budget check
// is decided by the three sizes alone; for example meshOfSizes(15001, 0, 0) gives 15001 vertices
// and no faces or edges.
MeshData meshOfSizes(std::size_t vertices, std::size_t faces, std::size_t edges) {
    MeshData mesh;
    mesh.vertices.resize(vertices);
    mesh.faces.resize(faces);
    mesh.edges.resize(edges);
    return mesh;
}

// Each limit is probed at its value and one past it, one count at a time: 15000 vertices, 20000
// faces and 22000 edges together stay within the budget, while 15001 vertices, 20001 faces or
// 22001 edges alone exceed it, and an empty mesh stays within it.
TEST(ImportedMeshSafety, BudgetAllowsExactlyItsLimits) {
    const struct {
        std::size_t vertices, faces, edges;
        bool exceeds;
    } cases[] = {
        {15000, 20000, 22000, false}, {15001, 0, 0, true}, {0, 20001, 0, true},
        {0, 0, 22001, true},          {0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // The table rows carry no label, so the streamed counts identify the row that failed.
        EXPECT_EQ(exceedsMeshEditBudget(meshOfSizes(c.vertices, c.faces, c.edges)), c.exceeds)
            << c.vertices << " " << c.faces << " " << c.edges;
    }
}

// Checks what marks an object as an import, how the guard sets the import flags, and when it
// writes its note: only into an empty note, with the dense suffix added for a mesh over the
// budget.
TEST(ImportedMeshSafety, GuardMarksImportedMeshesOnly) {
    const std::wstring note =
        L"Phase 65.5.1: imported mesh starts read-only for topology safety; Object Mode "
        L"select/transform is allowed.";
    const std::wstring denseSuffix = L" Dense component editing is guarded by vertex/edge/face budgets.";

    // Marked as an import through its capsule note. The guard clears the converted flag set here
    // and turns read-only on, and with no mesh data the safe-selection flag stays off.
    SceneObject imported;
    imported.objectCapsuleNote = L"From Phase 65 import";
    imported.importedMeshConvertedEditable = true;
    applyImportedMeshEditGuard(imported);
    EXPECT_TRUE(imported.importedMeshReadOnly);
    EXPECT_FALSE(imported.importedMeshConvertedEditable);
    EXPECT_FALSE(imported.importedMeshSafeSelectionOnly);
    EXPECT_EQ(imported.importedMeshEditSafety, note);

    // Copied from the guarded object, so read-only is already set. The note is cleared so the
    // guard writes it again, this time with the suffix, because 16000 vertices exceed the 15000
    // budget.
    SceneObject dense = imported;
    dense.importedMeshEditSafety.clear();
    dense.meshData = meshOfSizes(16000, 10, 10);  // over the budget, not dense
    applyImportedMeshEditGuard(dense);
    EXPECT_TRUE(dense.importedMeshSafeSelectionOnly);
    EXPECT_EQ(dense.importedMeshEditSafety, note + denseSuffix);

    // A note that is already present stays as it is, even though the mesh is still over the
    // budget.
    SceneObject kept = dense;
    kept.importedMeshEditSafety = L"own note";
    applyImportedMeshEditGuard(kept);
    EXPECT_EQ(kept.importedMeshEditSafety, L"own note");

    // This object has the same capsule note as the import, but because it is a Text object the
    // guard leaves read-only off and writes no note.
    SceneObject text = imported;  // a Text object is no imported mesh by its note
    text.kind = ObjectKind::Text;
    text.importedMeshReadOnly = false;
    text.importedMeshEditSafety.clear();
    applyImportedMeshEditGuard(text);
    EXPECT_FALSE(text.importedMeshReadOnly);
    EXPECT_TRUE(text.importedMeshEditSafety.empty());

    // Only the kind and the capsule id are set, and the capsule id alone is enough for the guard
    // to mark it.
    SceneObject light;  // the import capsule id counts whatever the kind
    light.kind = ObjectKind::Light;
    light.objectCapsuleId = L"phase65-gltf-import";
    applyImportedMeshEditGuard(light);
    EXPECT_TRUE(light.importedMeshReadOnly);
    EXPECT_EQ(light.importedMeshEditSafety, note);
}

// Each row checks three results together: whether component editing is allowed, how a refusal
// reason begins, and whether safe selection is required. The sizes 8/6/12 are the starter cube's
// counts.
TEST(ImportedMeshSafety, ComponentEditingAndSafeSelection) {
    SceneObject imported;
    imported.kind = ObjectKind::Mesh;
    imported.objectCapsuleId = L"phase65-gltf-import";
    imported.meshData = meshOfSizes(8, 6, 12);
    // This object has no capsule id, so it is no import and its 40000 vertices do not stop
    // editing.
    SceneObject own = imported;
    own.objectCapsuleId.clear();
    own.meshData = meshOfSizes(40000, 10, 10);  // dense, but made here
    // A mesh with no vertices is refused whatever its origin.
    SceneObject empty = own;
    empty.meshData = MeshData();
    SceneObject readOnly = imported;
    readOnly.importedMeshReadOnly = true;
    // This object keeps read-only set; the converted flag lets it be edited while safe selection
    // stays on.
    SceneObject converted = readOnly;
    converted.importedMeshConvertedEditable = true;
    // This object is converted but over the budget, and the reason lists its counts in vertex,
    // edge, face order.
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
        // rfind from position 0 can only match at the start, so it returns 0 exactly when the
        // reason begins with the row's prefix. The reason string is new on each pass.
        EXPECT_EQ(reason.rfind(c.reasonStart, 0), 0u) << c.what;
        EXPECT_EQ(importedMeshNeedsSafeSelection(c.object), c.safeSelection) << c.what;
    }
}

// ===== component-edit rule, commands and the refusal inside Edit Mesh ============================

const std::wstring kReadOnlyReason =
    L"Phase 65.5.1: imported mesh is read-only. Use Mesh > Imported Mesh Safety > Convert Imported Mesh to "
    L"Editable before component editing.";

using ImportedMeshCommands = EditMeshSceneTest;

// Makes the starter cube a freshly imported mesh (the guard applied) of the given sizes.
SceneObject& makeImport(std::size_t vertices = 8, std::size_t faces = 6, std::size_t edges = 12) {
    // This is the cube that the fixture's SetUp selected, so makeImport must run after SetUp.
    SceneObject& cube = *findObjectById(appState.selectedObjectId);
    cube.objectCapsuleId = L"phase65-gltf-import";
    // Sizes are raised to at least 8 vertices and 6 faces so the cube's face indices stay in
    // range. New vertices sit at (0.1, 0.1, 0.1) and new faces copy the first face.
    cube.meshData.vertices.resize(std::max<std::size_t>(vertices, 8), Vec3{0.1, 0.1, 0.1});
    cube.meshData.faces.resize(std::max<std::size_t>(faces, 6), cube.meshData.faces.front());
    cube.meshData.edges.resize(edges);
    // The guard runs after the sizes are set, so an import over the budget also gets the dense
    // suffix and safe selection.
    applyImportedMeshEditGuard(cube);
    return cube;
}

// Every row sets the converted flag, so only the size limits decide. The third row is within all
// three budgets, yet it is refused because its 21000 edges pass the 20000 dense-mesh limit.
TEST_F(ImportedMeshCommands, BudgetAndDenseLimitsRefuseWithTheCounts) {
    const struct {
        const char* what;
        std::size_t vertices, faces, edges;
        bool converted;
        bool allowed;
        std::wstring reason;
    } cases[] = {
        {"converted at the budget", 15000, 20000, 20000, true, true, L""},
        {"over budget", 15001, 6, 12, true, false, formatImportedBudgetReason(15001, 12, 6)},
        {"dense by edges", 14000, 19000, 21000, true, false, formatImportedBudgetReason(14000, 21000, 19000)},
    };
    for (const auto& c : cases) {
        // SetUp runs again for each row because makeImport changes the starter cube in place, and
        // a fresh project gives each row an unchanged cube.
        SetUp();
        SceneObject& object = makeImport(c.vertices, c.faces, c.edges);
        object.importedMeshConvertedEditable = c.converted;
        std::wstring reason;
        EXPECT_EQ(canEditMeshComponents(object, &reason), c.allowed) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

// A fresh import is read-only and not converted, so the Edit Mesh toggle is refused. The mode
// stays Object, the status line shows the reason after a bullet, the reason replaces the note, and
// the vertex selected beforehand is dropped.
TEST_F(ImportedMeshCommands, EnteringEditMeshOnAFreshImportIsRefusedWithItsReason) {
    makeImport();
    appState.selectedVertices = {1};
    toggleEditModeFromKey();
    const SceneObject& object = selected();
    EXPECT_EQ(appState.interactionMode, InteractionMode::Object);
    EXPECT_EQ(appState.statusText, L"\u25CF  " + kReadOnlyReason);
    EXPECT_EQ(object.importedMeshEditSafety, kReadOnlyReason);
    EXPECT_TRUE(object.importedMeshSafeSelectionOnly);
    EXPECT_TRUE(appState.selectedVertices.empty());
    EXPECT_EQ(describeImportedMeshSafety(object), L"Imported mesh edit safety: read-only import | object/gizmo "
                                                   L"selection only for dense paths | " + kReadOnlyReason);
    // Changing the component mode does not enter Edit Mesh either, and none of these refusals
    // pushes an undo step.
    setComponentMode(ComponentMode::Face);
    EXPECT_EQ(appState.interactionMode, InteractionMode::Object);
    EXPECT_TRUE(appState.undoStack.empty());
}

// One import is taken through convert, read-only on, read-only off and recover, with one undo step
// per command: 1 after convert and 4 after recover.
TEST_F(ImportedMeshCommands, ConvertToggleAndRecoverMoveBetweenTheStates) {
    makeImport();
    meshConvertImportedToEditable();
    EXPECT_EQ(appState.statusText, L"\u25CF  Converted imported mesh to editable Brimholt mesh copy in-place");
    EXPECT_EQ(appState.undoStack.size(), 1u);
    EXPECT_EQ(selected().mesh.primitive, L"Editable glTF/GLB Mesh");
    EXPECT_EQ(describeImportedMeshSafety(selected()),
              L"Imported mesh edit safety: converted editable | Phase 65.5.1: converted to editable Brimholt mesh "
              L"within safe component-edit budgets.");
    // The inspector's Details show that line just before the selection line.
    EXPECT_NE(buildInspectorDetailsText(selected()).find(L"within safe component-edit budgets.\nSelection: V/E/F"),
              std::wstring::npos);

    // Edit Mesh is entered first so the test shows that turning read-only on drops back to Object
    // Mode.
    enterEditMesh();
    meshToggleImportedReadOnly();
    EXPECT_EQ(appState.statusText, L"\u25CF  Imported mesh read-only enabled");
    EXPECT_EQ(appState.interactionMode, InteractionMode::Object);
    EXPECT_TRUE(selected().importedMeshReadOnly);
    toggleEditModeFromKey();  // the converted flag still lets it in
    EXPECT_EQ(appState.interactionMode, InteractionMode::EditMesh);

    // Turning read-only off leaves the converted state as it is, and the status line says the
    // budget still applies.
    meshToggleImportedReadOnly();
    EXPECT_EQ(appState.statusText, L"\u25CF  Imported mesh read-only disabled; edit budget still enforced");
    // Recovery sets both read-only and safe selection, replaces the note and returns to Object
    // Mode.
    meshRecoverImportedEditSafety();
    EXPECT_EQ(appState.statusText, L"\u25CF  Imported mesh edit safety recovered: Object Mode transform path restored");
    EXPECT_TRUE(selected().importedMeshReadOnly && selected().importedMeshSafeSelectionOnly);
    EXPECT_EQ(selected().importedMeshEditSafety,
              L"Phase 65.5.1 recovery: reset to read-only object/gizmo-safe imported mesh mode.");
    EXPECT_EQ(appState.interactionMode, InteractionMode::Object);
    EXPECT_EQ(appState.undoStack.size(), 4u);

    // Undoing the recovery brings back the flags the second toggle left, so read-only is off
    // again.
    undo();
    EXPECT_FALSE(selected().importedMeshReadOnly);

    // The last object of the new project is the light, which is no import, so each of the three
    // commands only reports in the status line.
    appState.selectedObjectId = appState.project.scene.objects.back().id;  // the light
    meshConvertImportedToEditable();
    EXPECT_EQ(appState.statusText, L"\u25CF  Select an imported glTF/GLB mesh to convert");
    meshToggleImportedReadOnly();
    EXPECT_EQ(appState.statusText, L"\u25CF  Select an imported glTF/GLB mesh first");
    meshRecoverImportedEditSafety();
    EXPECT_EQ(appState.statusText, L"\u25CF  Select an imported glTF/GLB mesh first");
}

// A blocked conversion shows one message box listing each count against its limit. The dense-mesh
// line appears only when there are more than 20000 edges.
TEST_F(ImportedMeshCommands, BlockedConversionShowsTheLimitsThatRefusedIt) {
    const struct {
        std::size_t vertices, faces, edges;
        std::vector<std::wstring> lines;
    } cases[] = {
        {18000, 6, 12, {L"Vertices: 18000 / 15000 safe edit budget\n", L"Edges: 12 / 22000 safe edit budget\n"}},
        {14000, 19000, 21000, {L"Edges: 21000 / 22000 safe edit budget\n", L"Edges: 21000 / 20000 dense-mesh limit\n"}},
    };
    for (const auto& c : cases) {
        SetUp();
        // Clears the recorded message boxes so the count below sees only this row's box.
        resetPlatformForTest();
        makeImport(c.vertices, c.faces, c.edges);
        // The mode is set directly, not through the mode command, so the test can see that a
        // blocked conversion drops back to Object Mode.
        appState.interactionMode = InteractionMode::EditMesh;
        meshConvertImportedToEditable();
        ASSERT_EQ(messageBoxRecords().size(), 1u);
        const MessageBoxRecord& box = messageBoxRecords().front();
        EXPECT_EQ(box.caption, L"Phase 65.5.1 High-Poly Edit Guard");
        for (const std::wstring& line : c.lines) EXPECT_NE(box.text.find(line), std::wstring::npos) << c.vertices;
        // Checked both ways: the line is present for 21000 edges and absent for 12.
        EXPECT_EQ(box.text.find(L"dense-mesh limit") != std::wstring::npos, c.edges > 20000);
        EXPECT_EQ(appState.interactionMode, InteractionMode::Object);
        // The blocked conversion leaves no undo step and does not mark the project as changed.
        EXPECT_TRUE(appState.undoStack.empty());
        EXPECT_FALSE(appState.dirty);
        EXPECT_EQ(selected().importedMeshEditSafety,
                  L"Phase 65.5.1: conversion blocked by high-poly edit guard; Object Mode transforms remain available.");
        EXPECT_EQ(appState.statusText, L"\u25CF  Conversion blocked safely: high-poly imported mesh remains "
                                       L"object-transformable but not component-editable");
    }
}

}  // namespace
}  // namespace bh
