// Navigation and drags through the real viewport window repaint it once per mouse move: each
// gesture (orbit, pan by the right and the middle button, dolly, camera aim, an object dragged by
// the Move and the Rotate tool, a vertex drag) pressed, moved a few times and released, with the
// paints counted. The offscreen platform delivers a second move message to the same point after
// each move, as a window system may after a cursor warp; a step that changes nothing must not
// paint again.
#include <gtest/gtest.h>

#include <functional>

#include "scene/componentSelection.h"
#include "viewport/viewportDrawing.h"
#include "viewportWindowFixture.h"

namespace bh {
namespace {

using PaintsPerEventTest = ViewportWindowFixture;

TEST_F(PaintsPerEventTest, EveryDragPaintsOncePerMouseMove) {
    const struct {
        const char* what;
        MouseButton button;
        unsigned modifiers;
        std::function<void()> setUp;
    } gestures[] = {
        {"orbit", MouseButton::Right, 0, [] {}},
        {"pan", MouseButton::Right, kShift, [] {}},
        {"middle-button pan", MouseButton::Middle, 0, [] {}},
        {"dolly", MouseButton::Right, kControl, [] {}},
        {"camera aim", MouseButton::Right, 0,
         [] {
             appState.navigationMode = NavigationMode::CameraAim;
             appState.selectedObjectId = L"obj-2";
         }},
        {"object move drag", MouseButton::Left, 0, [] { appState.transformTool = TransformTool::Move; }},
        {"object rotate drag", MouseButton::Left, 0, [] { appState.transformTool = TransformTool::Rotate; }},
        {"vertex move drag", MouseButton::Left, 0,
         [] {
             appState.transformTool = TransformTool::Move;
             appState.interactionMode = InteractionMode::EditMesh;
             appState.componentMode = ComponentMode::Vertex;
             appState.selectedVertices = {0, 1};
         }},
    };
    for (const auto& g : gestures) {
        SetUp();
        g.setUp();
        pressMouse(window, {300, 420}, g.button, g.modifiers);
        processPendingEvents();
        viewportDrawCounts() = {};
        const Point moves[] = {{310, 415}, {325, 402}, {333, 398}, {350, 390}};
        for (const Point& p : moves) {
            moveMouse(window, p, g.modifiers);
            processPendingEvents();
        }
        EXPECT_EQ(viewportDrawCounts().paints, 4u) << g.what;
        releaseMouse(window, moves[3], g.button, g.modifiers);
        processPendingEvents();
        TearDown();
    }
}

}  // namespace
}  // namespace bh
