// The viewport inside the real main window, tried as a new user would: a click selects an object
// and the outliner and inspector follow; W and a drag move it; Ctrl+Z puts it back. Orbiting and
// dragging repaint the viewport once per mouse move, whatever else the status line repaints.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/messages.h"
#include "platform/testing.h"
#include "scene/appState.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "tests/shell/studioWindowFixture.h"
#include "viewport/viewProjection.h"
#include "viewport/viewportDrawing.h"

namespace bh {
namespace {

using C = MainControl;

// Helpers that find an object's screen point in the viewport and read back which object the
// outliner list has selected.
class ViewportSelectionTest : public StudioWindowTest {
protected:
    WindowHandle viewport() { return appState.ui.viewportWindow; }
    // Projects the object's position through the current view into the viewport's client
    // rectangle, giving the pixel a click must hit.
    Point pixelOf(const std::wstring& id) {
        Rect client;
        getClientRect(viewport(), client);
        return projectToScreen(findObjectById(id)->transform.position, client);
    }
    // Maps the list box's current row to an object through the outliner rows. A negative result,
    // meaning no row is selected, gives an empty id.
    std::wstring outlinerSelection() {
        const LResult row = sendMessage(control(C::outlinerList), LB_GETCURSEL, 0, 0);
        if (row < 0) return L"";
        return appState.project.scene.objects[appState.outlinerRows[static_cast<std::size_t>(row)].objectIndex].id;
    }
};

// The starter project begins with its first object, the cube, selected. The camera is then picked
// by clicking its projected pixel.
TEST_F(ViewportSelectionTest, ClickSelectsAndADragMovesWithOneUndoStep) {
    const std::wstring cube = appState.project.scene.objects[0].id;
    const std::wstring camera = appState.project.scene.activeCameraId;
    ASSERT_EQ(appState.selectedObjectId, cube);

    clickAt(viewport(), pixelOf(camera));
    processPendingEvents();
    EXPECT_EQ(appState.selectedObjectId, camera);
    EXPECT_EQ(outlinerSelection(), camera);
    EXPECT_EQ(textOf(control(C::typeField)), L"Camera");

    clickAt(viewport(), pixelOf(cube));
    processPendingEvents();
    EXPECT_EQ(appState.selectedObjectId, cube);
    EXPECT_EQ(outlinerSelection(), cube);
    EXPECT_EQ(textOf(control(C::typeField)), L"Mesh");

    typeKey('W');
    const Point from{40, 40};  // anywhere: the tool moves the selection
    pressMouse(viewport(), from);
    moveMouse(viewport(), {from.x + 60, from.y});
    releaseMouse(viewport(), {from.x + 60, from.y});
    processPendingEvents();
    const Vec3 moved = findObjectById(cube)->transform.position;
    EXPECT_GT(moved.x, 0.5);
    // The inspector's X field must show the new position with the same two-decimal formatting.
    EXPECT_EQ(textOf(control(C::positionEditX)), formatFixed(moved.x, 2));
    // The whole press, move and release drag must record exactly one undo step.
    EXPECT_EQ(appState.undoStack.size(), 1u);

    typeKey('Z', kControl);
    processPendingEvents();
    // A single undo returns the cube to the origin, which is where it started.
    EXPECT_EQ(findObjectById(cube)->transform.position, (Vec3{0.0, 0.0, 0.0}));
}

// For each gesture, the draw counter is reset after the press, so only the five mouse moves are
// counted. Each move must cause exactly one viewport paint.
TEST_F(ViewportSelectionTest, OrbitAndObjectDragPaintTheViewportOncePerMouseMove) {
    const struct {
        const char* what;
        MouseButton button;
        TransformTool tool;
    } gestures[] = {{"orbit", MouseButton::Right, TransformTool::Select},
                    {"rotate drag", MouseButton::Left, TransformTool::Rotate}};
    for (const auto& g : gestures) {
        appState.transformTool = g.tool;
        pressMouse(viewport(), {300, 300}, g.button);
        processPendingEvents();
        viewportDrawCounts() = {};
        for (int i = 1; i <= 5; ++i) {
            moveMouse(viewport(), {300 + 7 * i, 300 + 3 * i});
            processPendingEvents();
        }
        EXPECT_EQ(viewportDrawCounts().paints, 5u) << g.what;
        // The release ends the gesture before the next row sets its own tool.
        releaseMouse(viewport(), {335, 315}, g.button);
        processPendingEvents();
    }
}

}  // namespace
}  // namespace bh
