// Buttons whose label does not fit: the main window at the layout tests' sizes, with a keyed
// object selected and both browsers shown, scrolled through the inspector, on every rail panel
// and in Edit Mesh, never shows two controls with the same cut label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/keyCommands.h"
#include "chrome/windowText.h"
#include "platform/testing.h"
#include "scene/appState.h"
#include "scene/commandIds.h"
#include "scene/text.h"
#include "shell/commandDispatcher.h"
#include "shell/controlTable.h"
#include "shell/inspector.h"
#include "shell/statusLine.h"
#include "tests/shell/studioWindowFixture.h"

namespace bh {
namespace {

using C = MainControl;

struct ShownLabel {
    std::size_t control = 0;
    std::wstring text;
    std::wstring shown;
    bool cut = false;
};

class CutLabelsTest : public StudioWindowTest {
protected:
    // The label each visible owner-drawn button shows, read from a paint of the button.
    std::vector<ShownLabel> shownButtonLabels() {
        processPendingEvents();
        std::vector<ShownLabel> out;
        for (const ControlRow& row : mainControlTable()) {
            if (row.kind != ControlKind::OwnerButton) continue;
            const WindowHandle h = control(row.control);
            if (!isWindowVisible(h)) continue;
            const std::wstring text = readWindowText(h);
            if (text.empty()) continue;
            invalidateRect(h, nullptr, true);
            startRecordingDrawnTexts();
            grabWindow(h);
            for (const DrawnTextRecord& d : takeDrawnTexts()) {
                if (d.text == text) out.push_back(ShownLabel{controlIndex(row.control), text, d.shown, d.cut});
            }
        }
        return out;
    }

    // Every pair of visible controls where one shows a cut label the other shows as well.
    std::string sameCutLabels(const std::string& where) {
        const std::vector<ShownLabel> labels = shownButtonLabels();
        std::string out;
        for (std::size_t a = 0; a < labels.size(); ++a) {
            for (std::size_t b = a + 1; b < labels.size(); ++b) {
                if (labels[a].control == labels[b].control) continue;
                if ((labels[a].cut || labels[b].cut) && labels[a].shown == labels[b].shown) {
                    out += where + ": \"" + toUtf8(labels[a].text) + "\" and \"" + toUtf8(labels[b].text) +
                           "\" both show \"" + toUtf8(labels[a].shown) + "\"\n";
                }
            }
        }
        return out;
    }
};

TEST_F(CutLabelsTest, NoTwoVisibleControlsShowTheSameCutLabel) {
    const SceneObject* cube = objectNamed(L"Starter Cube");
    ASSERT_NE(cube, nullptr);
    appState.selectedObjectId = cube->id;
    setTransformKey();  // the keyframe inspector shows its key rows
    appState.project.scene.presetBrowser.visible = true;
    appState.project.scene.capsuleBrowser.visible = true;
    refreshAllPanels();
    for (const Point size : {Point{1120, 720}, Point{1366, 768}, Point{1500, 860}, Point{1920, 1080}}) {
        moveWindow(main, 0, 0, size.x, size.y, true);
        processPendingEvents();
        const std::string where = std::to_string(size.x) + " x " + std::to_string(size.y);
        for (int scroll : {0, 300, 600, 100000}) {
            setInspectorScroll(scroll);
            ASSERT_EQ(sameCutLabels(where + " scroll " + std::to_string(scroll)), "");
        }
        setInspectorScroll(0);
        for (int panel = 1; panel <= 4; ++panel) {
            dispatchCommand(kCommandRailOutliner + panel);
            ASSERT_EQ(sameCutLabels(where + " rail panel " + std::to_string(panel)), "");
        }
        dispatchCommand(kCommandRailOutliner);
        dispatchCommand(kCommandEditMeshMode);
        ASSERT_EQ(sameCutLabels(where + " Edit Mesh"), "");
        dispatchCommand(kCommandObjectMode);
    }
}

}  // namespace
}  // namespace bh
