// The view, tool, axis, navigation and shading commands: what each changes, what it reports on
// the status line, and the names that fall back for values outside the named ones.
#include <gtest/gtest.h>

#include <iterator>

#include "scene/appState.h"
#include "scene/newProject.h"
#include "scene/objectFactory.h"
#include "shell/applicationReset.h"
#include "viewport/viewCommands.h"
#include "viewport/viewportPaint.h"

namespace bh {
namespace {

// Every test starts from a reset state with a fresh project and resets again afterwards, because
// the commands read and write the global appState and any flag left set would carry into later
// tests.
class ViewCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before newProject so that the new project is built on cleared state
        // rather than merged into the last test's state.
        resetApplicationState();
        newProject();
    }
    void TearDown() override { resetApplicationState(); }
};

TEST_F(ViewCommandsTest, ProjectionSwitchLeavesCameraViewAndReportsNoChange) {
    // Any projection request turns camera view off. So the "already" message appears only when the
    // projection already matches and camera view was off. Row four (perspective, camera view on)
    // reports "set to Perspective", and row five (orthographic, camera view on) reports "set to
    // Orthographic".
    const struct {
        bool startOrtho, startCameraView, request;
        bool ortho, cameraView;
        const wchar_t* status;
    } cases[] = {
        {false, false, true, true, false, L"\u25CF  Viewport set to Orthographic"},
        {true, false, true, true, false, L"\u25CF  Viewport already in Orthographic view"},
        {false, false, false, false, false, L"\u25CF  Viewport already in Perspective view"},
        {false, true, false, false, false, L"\u25CF  Viewport set to Perspective"},
        {true, true, true, true, false, L"\u25CF  Viewport set to Orthographic"},
    };
    // The rows share one appState, so each row sets both starting flags itself instead of
    // inheriting the previous row's result.
    for (const auto& c : cases) {
        appState.orthographic = c.startOrtho;
        appState.cameraView = c.startCameraView;
        setOrthographic(c.request);
        EXPECT_EQ(appState.orthographic, c.ortho);
        EXPECT_EQ(appState.cameraView, c.cameraView);
        EXPECT_EQ(appState.statusText, c.status);
    }
}

TEST_F(ViewCommandsTest, CameraViewNeedsACameraAndActivatesTheFirstOne) {
    // The new project already holds a camera and names it active, so the first toggle succeeds.
    toggleCameraView();
    EXPECT_TRUE(appState.cameraView);
    EXPECT_EQ(appState.statusText, L"\u25CF  Camera View enabled");
    toggleCameraView();
    EXPECT_FALSE(appState.cameraView);
    EXPECT_EQ(appState.statusText, L"\u25CF  Camera View disabled");

    // An empty active id with a camera in the scene: that camera becomes active.
    appState.project.scene.activeCameraId.clear();
    toggleCameraView();
    // The camera chosen for the empty active id is obj-2, the new project's camera.
    EXPECT_EQ(appState.project.scene.activeCameraId, L"obj-2");
    EXPECT_TRUE(appState.cameraView);

    // No camera at all: refused, and camera view switched off.
    auto& objects = appState.project.scene.objects;
    // This removes the object at index 1, the new project's only camera, so the scene holds none.
    objects.erase(objects.begin() + 1);
    // Camera view is on from the toggle above, and the refusal also switches it off rather than
    // leaving it on.
    toggleCameraView();
    EXPECT_FALSE(appState.cameraView);
    EXPECT_EQ(appState.statusText, L"\u25CF  Add or activate a camera before using Camera View");
}

// Shading is stored in the project's scene, so a real change marks the project dirty. It still
// pushes nothing onto the undo stack.
TEST_F(ViewCommandsTest, ShadingIsSavedWithTheProjectButAnUnchangedModeIsNot) {
    // The dirty checks below only mean something if the new project starts clean; this also shows
    // Lit is its default shading.
    ASSERT_FALSE(appState.dirty);
    setShadingMode(ShadingMode::Lit);
    EXPECT_FALSE(appState.dirty);
    EXPECT_EQ(appState.statusText, L"\u25CF  Viewport shading already set to Lit");
    setShadingMode(ShadingMode::MaterialPreview);
    EXPECT_TRUE(appState.dirty);
    EXPECT_EQ(appState.statusText, L"\u25CF  Viewport shading: Material Preview");
    EXPECT_TRUE(appState.undoStack.empty());

    // Wireframe is repeated at the end, so cycle[i + 1] is always the successor of cycle[i],
    // including the wrap from Material Preview.
    const ShadingMode cycle[] = {ShadingMode::Wireframe, ShadingMode::Solid, ShadingMode::Lit,
                                 ShadingMode::MaterialPreview, ShadingMode::Wireframe};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nextShadingMode(cycle[i]), cycle[i + 1]);
    // A value outside the named modes restarts the cycle at Wireframe.
    EXPECT_EQ(nextShadingMode(static_cast<ShadingMode>(9)), ShadingMode::Wireframe);
}

// An out-of-range value is stored as given (9, -1, 7), while the status line names the fallback:
// Select, Free and Orbit. Navigation messages start with "*" rather than the bullet.
TEST_F(ViewCommandsTest, ToolAxisNavigationAndSnapStoreTheirValueAndSayIt) {
    const struct {
        // Captureless lambdas convert to plain function pointers, which lets the cases sit in a
        // const struct array.
        void (*command)();
        bool (*check)();
        const wchar_t* status;
    } cases[] = {
        {[] { setTransformTool(2); }, [] { return appState.transformTool == TransformTool::Rotate; },
         L"\u25CF  Tool: Rotate"},
        {[] { setTransformTool(9); }, [] { return static_cast<int>(appState.transformTool) == 9; },
         L"\u25CF  Tool: Select"},
        {[] { setAxisConstraint(3); }, [] { return appState.axisConstraint == AxisConstraint::Z; },
         L"\u25CF  Axis: Z"},
        {[] { setAxisConstraint(-1); }, [] { return static_cast<int>(appState.axisConstraint) == -1; },
         L"\u25CF  Axis: Free"},
        {[] { setNavigationMode(3); }, [] { return appState.navigationMode == NavigationMode::CameraAim; },
         L"*  Viewport navigation mode: Camera Aim"},
        {[] { setNavigationMode(7); }, [] { return static_cast<int>(appState.navigationMode) == 7; },
         L"*  Viewport navigation mode: Orbit"},
        {[] { toggleSnap(); }, [] { return appState.snapEnabled; }, L"\u25CF  Snap enabled"},
        {[] { toggleSnap(); }, [] { return !appState.snapEnabled; }, L"\u25CF  Snap disabled"},
    };
    // Order matters: the first toggleSnap turns snap on from the new project's default, and the
    // second turns it off.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        cases[i].command();
        EXPECT_TRUE(cases[i].check()) << "case " << i;
        EXPECT_EQ(appState.statusText, cases[i].status) << "case " << i;
    }
    // None of these commands is undoable, and none of them marks the project dirty.
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_FALSE(appState.dirty);
}

TEST_F(ViewCommandsTest, HeadsUpTextsFollowTheViewAndSelection) {
    // With no selection, the position line is labelled Viewport and the key count is 0.
    appState.selectedObjectId.clear();
    HeadsUpTexts texts = makeHeadsUpTexts();
    EXPECT_EQ(texts.position, L"Viewport  Pos 0.00, 0.00, 0.00");
    EXPECT_EQ(texts.status, L"Keys: 0   Shade: Lit   View: Perspective   Nav: Orbit");
    EXPECT_FALSE(texts.textureNote);

    appState.selectedObjectId = L"obj-1";
    // Positions print with two decimals, so 0.126 appears as 0.13.
    findObjectById(L"obj-1")->transform.position = {1.5, -2.0, 0.126};
    // Keys counts the selected object's transform keyframes; resizing to three gives "Keys: 3".
    findObjectById(L"obj-1")->transformAnimation.keyframes.resize(3);
    appState.orthographic = true;
    appState.navigationMode = NavigationMode::Dolly;
    appState.project.scene.viewportShadingMode = ShadingMode::MaterialPreview;
    texts = makeHeadsUpTexts();
    EXPECT_EQ(texts.position, L"Selected  Starter Cube  Pos 1.50, -2.00, 0.13");
    EXPECT_EQ(texts.status, L"Keys: 3   Shade: Material Preview   View: Orthographic   Nav: Dolly");

    // Camera view replaces the position line with the camera's own position and shows View:
    // Camera. Keys still counts the selected cube's keyframes.
    appState.cameraView = true;
    texts = makeHeadsUpTexts();
    EXPECT_EQ(texts.position, L"Camera  Pos 0.00, 2.00, -6.00");
    EXPECT_EQ(texts.status, L"Keys: 3   Shade: Material Preview   View: Camera   Nav: Dolly");
}

TEST_F(ViewCommandsTest, TextureNoteForImageMapsWithoutAuthoredUvs) {
    SceneObject& cube = *findObjectById(L"obj-1");
    EXPECT_FALSE(makeHeadsUpTexts().textureNote);
    TextureMap map;
    map.channel = L"color";
    map.path = L"wood.png";
    map.enabled = true;
    cube.material.textureMaps = {map};
    cube.materialSlots.clear();  // the normal form makes the first slot from the base material
    // An enabled colour image map on a mesh without valid UVs raises the note.
    EXPECT_TRUE(makeHeadsUpTexts().textureNote);
    // A single UV pair marked valid is enough to count as authored UVs and clear the note.
    cube.meshData.uvs = {{0.0, 0.0}};
    cube.meshData.uvsValid = true;
    EXPECT_FALSE(makeHeadsUpTexts().textureNote);
    EXPECT_TRUE(cube.materialSlots.empty());  // the note works on a copy
}

}  // namespace
}  // namespace bh
