// The shelf shows the editor state it controls, whatever changed it: the mode, axis and snap
// buttons' texts and the highlighted tool and mode buttons follow a command, an undo and a new
// project at once, not only at the next layout pass.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing.h"
#include "scene/appState.h"
#include "scene/commandIds.h"
#include "scene/undoHistory.h"
#include "shell/commandDispatcher.h"
#include "tests/shell/studioWindowFixture.h"

namespace bh {
namespace {

using C = MainControl;

class ShelfStateTest : public StudioWindowTest {
protected:
    std::wstring text(C c) { return textOf(control(c)); }
    void run(std::int32_t id) {
        dispatchCommand(id);
        processPendingEvents();
    }
    // The button as it is shown now (the frame it last painted).
    std::vector<std::uint32_t> shown(C c) { return grabWindow(control(c)).pixels; }
};

TEST_F(ShelfStateTest, ModeAxisAndSnapTextsFollowEachCommand) {
    ASSERT_EQ(text(C::selectionMenuButton), L"Select: Object");
    const struct {
        std::int32_t command;
        C button;
        const wchar_t* text;
    } steps[] = {
        {kCommandFaceMode, C::selectionMenuButton, L"Select: Face"},  // Face enters Edit Mesh on the cube
        {kCommandVertexMode, C::selectionMenuButton, L"Select: Vertex"},
        {kCommandAxisX, C::axisMenuButton, L"Axis: X"},
        {kCommandAxisZ, C::axisMenuButton, L"Axis: Z"},
        {kCommandToggleSnap, C::snapButton, L"Snap On"},
        {kCommandToggleSnap, C::snapButton, L"Snap"},
        {kCommandObjectMode, C::selectionMenuButton, L"Select: Object"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        run(step.command);
        EXPECT_EQ(text(step.button), step.text);
    }
}

// An undo restores the mode and tool of its snapshot; a new project resets them. The shelf shows
// what they restored: the texts, and the Select button drawn as active again.
TEST_F(ShelfStateTest, UndoAndNewProjectShowTheRestoredModeAndTool) {
    const std::vector<std::uint32_t> selectActive = shown(C::selectToolButton);
    run(kCommandFaceMode);  // Face mode on the starter cube
    appState.selectedFaces = {0};
    run(kCommandExtrude);  // extrude: the snapshot holds Face mode and the Select tool
    run(kCommandMoveTool);
    run(kCommandObjectMode);  // back to Object mode
    ASSERT_EQ(text(C::selectionMenuButton), L"Select: Object");
    ASSERT_FALSE(shown(C::selectToolButton) == selectActive);

    undo();
    processPendingEvents();
    EXPECT_EQ(appState.interactionMode, InteractionMode::EditMesh);
    EXPECT_EQ(text(C::selectionMenuButton), L"Select: Face");
    EXPECT_TRUE(shown(C::selectToolButton) == selectActive) << "the Select button is not drawn as active";

    redo();
    processPendingEvents();
    run(kCommandMoveTool);
    ASSERT_FALSE(shown(C::selectToolButton) == selectActive);
    appState.dirty = false;  // no question about unsaved changes
    run(kCommandNewProject);  // New Project: Object mode and the Select tool
    EXPECT_EQ(text(C::selectionMenuButton), L"Select: Object");
    EXPECT_TRUE(shown(C::selectToolButton) == selectActive) << "the Select button is not drawn as active";
}

}  // namespace
}  // namespace bh
