// The material slot commands: the guard's refusals (with their exact texts and no undo step),
// the 32-slot cap, add and duplicate naming, removal with the face remap, active-slot steps,
// value steps at their bounds and face assignment with repeated and out-of-range indices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "materials/materialSlotCommands.h"
#include "materialsFixture.h"
#include "scene/undoHistory.h"
#include "shell/applicationReset.h"
#include "shell/statusLine.h"

namespace bh {
namespace {

// Fixture that builds the selected cube with numbered slots and reads back each face's slot index.
class MaterialSlotCommandsTest : public MaterialsTest {
protected:
    // The selected cube with n slots named S0.., the active one given; its six faces on slots
    // faceSlots (cycled).
    SceneObject& meshWithSlots(int n, int active, const std::vector<int>& faceSlots = {0}) {
        // Slot i is named S<i> with red 10 * i, so copies can be traced by their red; faceSlots is
        // cycled over the faces, so the default {0} puts every face on slot 0.
        SceneObject& object = addSelectedMesh();
        object.materialSlots.clear();
        for (int i = 0; i < n; ++i) {
            Material slot;
            slot.name = L"S" + std::to_wstring(i);
            slot.r = 10 * i;
            object.materialSlots.push_back(slot);
        }
        object.activeSlotIndex = active;
        for (std::size_t f = 0; f < object.meshData.faces.size(); ++f)
            object.meshData.faces[f].materialIndex = faceSlots[f % faceSlots.size()];
        normalizeMaterialSlots(object);
        return object;
    }
    std::vector<int> faceSlots() {
        std::vector<int> out;
        for (const MeshFace& face : selected().meshData.faces) out.push_back(face.materialIndex);
        return out;
    }
};

// Four refused selections times six commands: each call must set its exact text, record no undo
// step and leave dirty clear, and the project must end equal to the snapshot. An empty id and an
// unknown id share one text; a mesh counts as locked when its parent group is locked.
TEST_F(MaterialSlotCommandsTest, GuardRefusesWithItsTextAndNoUndoStep) {
    // Ids are copied at once because a reference returned by emplace_back can dangle once a later
    // insertion grows the container.
    SceneObject& camera = appState.project.scene.objects.emplace_back(createSceneObject(ObjectKind::Camera, L"Cam"));
    const std::wstring cameraId = camera.id;
    SceneObject& parent = appState.project.scene.objects.emplace_back(createSceneObject(ObjectKind::Group, L"G"));
    parent.locked = true;
    const std::wstring parentId = parent.id;
    SceneObject& child = addSelectedMesh();
    child.parentId = parentId;
    const std::wstring childId = child.id;

    const struct {
        std::wstring selection;
        std::wstring status;
    } cases[] = {
        {L"", L"\u25CF  Select a mesh object before editing materials"},
        {L"obj-none", L"\u25CF  Select a mesh object before editing materials"},
        {cameraId, L"\u25CF  Materials apply to mesh/text/curve objects in Phase 46"},
        {childId, L"\u25CF  Selected object is locked; material stack was not changed"},  // a locked parent
    };
    // Captureless lambdas convert to plain function pointers, so one vector can hold all six
    // commands.
    const std::vector<void (*)()> commands = {
        [] { addMaterialSlot(false); },
        [] { addMaterialSlot(true); },
        [] { removeActiveMaterialSlot(); },
        [] { stepActiveMaterialSlot(1); },
        [] { stepActiveMaterialValue(L"roughness", 0.05); },
        [] { assignMaterialToSelectedFaces(); },
    };
    const Project before = appState.project;
    for (const auto& c : cases) {
        appState.selectedObjectId = c.selection;
        for (auto command : commands) {
            appState.statusText.clear();
            command();
            EXPECT_EQ(appState.statusText, c.status);
            EXPECT_TRUE(appState.undoStack.empty());
            EXPECT_FALSE(appState.dirty);
        }
    }
    EXPECT_TRUE(appState.project == before);
}

// Add takes the active S1 with its red of 10 and its capsule label; duplicate names the copy after
// its source with Copy and keeps its values. Both make the new slot active and record one undo
// step each.
TEST_F(MaterialSlotCommandsTest, AddAndDuplicateUpToTheCap) {
    meshWithSlots(2, 1);
    selected().materialSlots[1].capsuleLabel = L"Steel Capsule";
    normalizeMaterialSlots(selected());

    addMaterialSlot(false);  // a copy of the active slot named after the count, whatever the names
    ASSERT_EQ(selected().materialSlots.size(), 3u);
    EXPECT_EQ(selected().materialSlots[2].name, L"Material 3");
    EXPECT_EQ(selected().materialSlots[2].r, 10);
    EXPECT_EQ(selected().materialSlots[2].capsuleLabel, L"Steel Capsule");
    EXPECT_EQ(selected().activeSlotIndex, 2);
    EXPECT_EQ(appState.activeMaterialSlot, 2);
    EXPECT_EQ(selected().material.name, L"Material 3");
    EXPECT_EQ(appState.statusText, L"\u25CF  Added material slot");
    EXPECT_TRUE(appState.dirty);

    selected().materialSlots[2].name = L"Steel";
    selected().materialSlots[2].roughness = 0.2;
    addMaterialSlot(true);
    EXPECT_EQ(selected().materialSlots[3].name, L"Steel Copy");
    EXPECT_DOUBLE_EQ(selected().materialSlots[3].roughness, 0.2);
    // The copy carries six texture maps, the same count the import default has.
    EXPECT_EQ(selected().materialSlots[3].textureMaps.size(), 6u);
    EXPECT_EQ(appState.statusText, L"\u25CF  Duplicated active material slot");
    EXPECT_EQ(appState.undoStack.size(), 2u);

    while (selected().materialSlots.size() < 31) selected().materialSlots.push_back(Material());
    // The slots were padded to 31 with no undo steps; this add makes 32, and past that both add
    // and duplicate refuse with no step and no change.
    addMaterialSlot(false);
    EXPECT_EQ(selected().materialSlots.size(), 32u);
    const std::size_t undoSteps = appState.undoStack.size();
    const Project full = appState.project;
    for (bool duplicate : {false, true}) {
        addMaterialSlot(duplicate);
        EXPECT_EQ(appState.statusText, L"\u25CF  Material slot limit reached");
        EXPECT_EQ(appState.undoStack.size(), undoSteps);
        EXPECT_TRUE(appState.project == full);
    }
}

// Faces start on slots 0, 1, 2, 0, 1, 2. Removing slot 1 shifts old slot 2 down to 1, so faces on
// 1 and 2 end on 1. Removing the last slot 2 sends its faces to the new last slot 1, which becomes
// active. Removing slot 0 keeps its faces on 0, now S1, and shifts 1 and 2 down to 0 and 1.
TEST_F(MaterialSlotCommandsTest, RemoveRemapsFaces) {
    const struct {
        int active;
        std::vector<int> facesAfter;  // faces start on slots 0, 1, 2, 0, 1, 2
        int activeAfter;
        std::wstring baseName;
    } cases[] = {
        {1, {0, 1, 1, 0, 1, 1}, 1, L"S2"},  // slot 1's faces go to the slot that took its place
        {2, {0, 1, 1, 0, 1, 1}, 1, L"S1"},  // the last slot: the new last slot takes its faces
        {0, {0, 0, 1, 0, 0, 1}, 0, L"S1"},
    };
    for (const auto& c : cases) {
        // Reset per case so each case starts with an empty undo stack and expects exactly one
        // step.
        resetApplicationState();
        meshWithSlots(3, c.active, {0, 1, 2});
        removeActiveMaterialSlot();
        EXPECT_EQ(selected().materialSlots.size(), 2u);
        EXPECT_EQ(faceSlots(), c.facesAfter) << "active " << c.active;
        // faceMaterialIndices must match every face's materialIndex after the remap.
        EXPECT_EQ(selected().meshData.faceMaterialIndices, std::vector<std::int32_t>(c.facesAfter.begin(), c.facesAfter.end()));
        EXPECT_EQ(selected().activeSlotIndex, c.activeAfter);
        EXPECT_EQ(appState.activeMaterialSlot, c.activeAfter);
        EXPECT_EQ(selected().material.name, c.baseName);
        EXPECT_EQ(appState.statusText, L"\u25CF  Removed active material slot and remapped faces safely");
        EXPECT_EQ(appState.undoStack.size(), 1u);
    }

    // A lone slot cannot be removed: the refusal text shows, the slot stays and no undo step is
    // recorded.
    resetApplicationState();
    meshWithSlots(1, 0);
    removeActiveMaterialSlot();
    EXPECT_EQ(appState.statusText, L"\u25CF  At least one material slot must remain");
    EXPECT_EQ(selected().materialSlots.size(), 1u);
    EXPECT_TRUE(appState.undoStack.empty());
}

// Slot steps clamp to 0..2: -1 from 0 stays 0 and +1 from 2 stays 2. Each step, clamped or not,
// sets its status and marks the project dirty without an undo step.
TEST_F(MaterialSlotCommandsTest, StepsStayInRange) {
    meshWithSlots(3, 0);
    const struct {
        int delta;
        int expected;
    } steps[] = {{-1, 0}, {1, 1}, {1, 2}, {1, 2}, {-1, 1}};
    for (const auto& s : steps) {
        // Clearing dirty before every step makes the check cover the clamped steps too.
        setDirty(false);
        stepActiveMaterialSlot(s.delta);
        EXPECT_EQ(selected().activeSlotIndex, s.expected);
        EXPECT_EQ(appState.activeMaterialSlot, s.expected);
        EXPECT_EQ(selected().material.name, L"S" + std::to_wstring(s.expected));
        EXPECT_EQ(appState.statusText, L"\u25CF  Active material slot selected");
        EXPECT_TRUE(appState.dirty);  // the active slot is saved with the project
    }
    EXPECT_TRUE(appState.undoStack.empty());

    // Slot 1 is active after the last step. Roughness 0.98 + 0.05 clamps to 1.0 and metallic 0.02
    // - 0.05 clamps to 0.0; the capitalised key changes neither value and leaves the metallic
    // status in place, while the undo count of three counts all three calls.
    selected().materialSlots[1].roughness = 0.98;
    selected().materialSlots[1].metallic = 0.02;
    const struct {
        std::wstring key;
        double delta;
        double roughness;
        double metallic;
        std::wstring status;
    } values[] = {
        {L"roughness", 0.05, 1.0, 0.02, L"\u25CF  Material roughness updated"},
        {L"metallic", -0.05, 1.0, 0.0, L"\u25CF  Material metallic updated"},
        {L"Roughness", 0.05, 1.0, 0.0, L"\u25CF  Material metallic updated"},  // keys are exact
    };
    for (const auto& v : values) {
        stepActiveMaterialValue(v.key, v.delta);
        EXPECT_DOUBLE_EQ(selected().materialSlots[1].roughness, v.roughness);
        EXPECT_DOUBLE_EQ(selected().materialSlots[1].metallic, v.metallic);
        EXPECT_DOUBLE_EQ(selected().material.roughness, v.roughness);
        EXPECT_EQ(appState.statusText, v.status);
    }
    EXPECT_EQ(appState.undoStack.size(), 3u);
}

// Assignment is refused outside Edit Mesh, outside Face mode and with no faces selected. With
// faces {4, 4, 99, -1, 1} and active slot 2, 99 and -1 are skipped and faces 1 and 4 move to slot
// 2; the reported count of 3 matches the in-range entries, with 4 counted twice.
TEST_F(MaterialSlotCommandsTest, AssignToSelectedFaces) {
    const std::wstring refusal = L"\u25CF  Enter Edit Mesh / Face mode and select faces before assigning material";
    const struct {
        InteractionMode mode;
        ComponentMode component;
        std::vector<std::int32_t> faces;
    } refused[] = {
        {InteractionMode::Object, ComponentMode::Face, {1}},
        {InteractionMode::EditMesh, ComponentMode::Vertex, {1}},
        {InteractionMode::EditMesh, ComponentMode::Face, {}},
    };
    meshWithSlots(3, 2);
    for (const auto& r : refused) {
        appState.interactionMode = r.mode;
        appState.componentMode = r.component;
        appState.selectedFaces = r.faces;
        assignMaterialToSelectedFaces();
        EXPECT_EQ(appState.statusText, refusal);
        EXPECT_TRUE(appState.undoStack.empty());
    }

    appState.interactionMode = InteractionMode::EditMesh;
    appState.componentMode = ComponentMode::Face;
    appState.selectedFaces = {4, 4, 99, -1, 1};
    assignMaterialToSelectedFaces();
    EXPECT_EQ(faceSlots(), (std::vector<int>{0, 2, 0, 0, 2, 0}));
    EXPECT_EQ(selected().meshData.faceMaterialIndices, (std::vector<std::int32_t>{0, 2, 0, 0, 2, 0}));
    EXPECT_EQ(appState.statusText, L"\u25CF  Assigned active material to 3 selected face(s)");
    EXPECT_EQ(appState.undoStack.size(), 1u);
    EXPECT_TRUE(appState.dirty);

    // One undo step brings the faces back.
    undo();
    EXPECT_EQ(faceSlots(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

// Besides the fixed name, colour, roughness and metallic, the import default holds six texture
// maps, none of them enabled.
TEST(MaterialImportDefault, Values) {
    const Material m = makeImportDefaultMaterial();
    EXPECT_EQ(m.name, L"Imported OBJ Default");
    EXPECT_EQ(m.r, 168);
    EXPECT_EQ(m.g, 184);
    EXPECT_EQ(m.b, 205);
    EXPECT_DOUBLE_EQ(m.roughness, 0.48);
    EXPECT_DOUBLE_EQ(m.metallic, 0.05);
    ASSERT_EQ(m.textureMaps.size(), 6u);
    for (const TextureMap& map : m.textureMaps) EXPECT_FALSE(map.enabled);
}

}  // namespace
}  // namespace bh
