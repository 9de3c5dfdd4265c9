// The outliner in the real window: rows, order and depth of the hierarchy (cycles, missing parents,
// a 20,000-deep chain), row texts, the search filter, selection both ways, the context menu and
// the painted row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/messages.h"
#include "platform/testing.h"
#include "scene/appState.h"
#include "scene/commandIds.h"
#include "shell/layoutPass.h"
#include "shell/outliner.h"
#include "tests/shell/studioWindowFixture.h"

namespace bh {
namespace {

using C = MainControl;

class OutlinerTest : public StudioWindowTest {
protected:
    WindowHandle list() { return control(C::outlinerList); }

    std::vector<std::wstring> rowTexts() {
        std::vector<std::wstring> texts;
        const int count = static_cast<int>(sendMessage(list(), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) texts.push_back(listItemText(list(), i));
        return texts;
    }

    std::vector<int> rowDepths() {
        std::vector<int> depths;
        for (const OutlinerRow& row : appState.outlinerRows) depths.push_back(row.depth);
        return depths;
    }

    // A scene of bare Empties named by their ids, each with the given parent, all in the main
    // collection unless listed in outsideCollection.
    void makeScene(const std::vector<std::pair<std::wstring, std::wstring>>& idAndParent,
                   const std::vector<std::wstring>& outsideCollection = {}) {
        Scene& scene = appState.project.scene;
        scene.objects.clear();
        scene.objects.reserve(idAndParent.size());
        scene.collections.assign(1, Collection{});
        for (const auto& [id, parent] : idAndParent) {
            SceneObject& object = scene.objects.emplace_back();
            object.id = id;
            object.name = id;
            object.kind = ObjectKind::Empty;
            object.parentId = parent;
            if (std::find(outsideCollection.begin(), outsideCollection.end(), id) == outsideCollection.end())
                scene.collections[0].objectIds.push_back(id);
            else
                object.collectionId.clear();
        }
        appState.selectedObjectId.clear();
        refreshOutliner();
    }

    Point rowCentre(int row) {
        Rect client;
        getClientRect(list(), client);
        const int top = static_cast<int>(sendMessage(list(), LB_GETTOPINDEX, 0, 0));
        return Point{client.right / 2, (row - top) * 30 + 15};
    }
};

TEST_F(OutlinerTest, DefaultSceneListsItsThreeObjects) {
    EXPECT_EQ(rowTexts(), (std::vector<std::wstring>{L"[Mesh] Starter Cube", L"[Camera] Camera  (active)",
                                                     L"[Light] Point Light"}));
    EXPECT_EQ(rowDepths(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(sendMessage(list(), LB_GETCURSEL, 0, 0), 0);  // the selected cube's row
    EXPECT_EQ(sendMessage(list(), LB_GETITEMDATA, 2, 0), 2);
}

TEST_F(OutlinerTest, TreeOrderDepthsCyclesAndStrays) {
    // a: root with child b (grandchild c); d: in no collection; e: parent missing;
    // f and g: each other's parent; h: a second collection root listed after a's tree.
    makeScene({{L"c", L"b"}, {L"a", L""}, {L"b", L"a"}, {L"d", L""}, {L"e", L"gone"}, {L"f", L"g"}, {L"g", L"f"},
               {L"h", L""}},
              {L"d"});
    EXPECT_EQ(rowTexts(), (std::vector<std::wstring>{L"[Empty] a", L"[Empty] b", L"[Empty] c", L"[Empty] h",
                                                     L"[Empty] d", L"[Empty] e", L"[Empty] f", L"[Empty] g"}));
    EXPECT_EQ(rowDepths(), (std::vector<int>{0, 1, 2, 0, 0, 0, 0, 1}));
}

// A chain far deeper than any call stack would take if the tree were walked by recursion;
// bench/outlinerBench.cpp refreshes one of 100,000.
TEST_F(OutlinerTest, ParentChainOfTwentyThousand) {
    std::vector<std::pair<std::wstring, std::wstring>> chain;
    constexpr int kLength = 20000;
    chain.reserve(kLength);
    for (int i = 0; i < kLength; ++i) chain.emplace_back(L"n" + std::to_wstring(i), i ? L"n" + std::to_wstring(i - 1) : L"");
    makeScene(chain);
    ASSERT_EQ(appState.outlinerRows.size(), static_cast<std::size_t>(kLength));
    EXPECT_EQ(appState.outlinerRows[5].depth, 5);
    EXPECT_EQ(appState.outlinerRows.back().depth, 12);  // drawn at the deepest indent
    EXPECT_EQ(appState.outlinerRows.back().objectIndex, static_cast<std::uint64_t>(kLength - 1));
    // A search for the last link shows the whole chain above it, each ancestor marked.
    appState.outlinerSearchText = L"N19999";
    refreshOutliner();
    ASSERT_EQ(appState.outlinerRows.size(), static_cast<std::size_t>(kLength));
    EXPECT_EQ(listItemText(list(), 0), L"\u21B3 [Empty] n0");
    EXPECT_EQ(listItemText(list(), kLength - 1), L"[Empty] n19999");
    // A cycle under a filter terminates too.
    makeScene({{L"first", L"second"}, {L"second", L"first"}});
    appState.outlinerSearchText = L"second";
    refreshOutliner();
    EXPECT_EQ(rowTexts(), (std::vector<std::wstring>{L"\u21B3 [Empty] first", L"[Empty] second"}));
}

TEST_F(OutlinerTest, RowTextSuffixes) {
    SceneObject camera;
    camera.kind = ObjectKind::Camera;
    camera.id = L"obj-9";
    camera.name = L"Cam & Co";
    appState.project.scene.activeCameraId = L"obj-9";
    camera.visible = false;
    camera.locked = true;
    EXPECT_EQ(outlinerRowText(camera), L"[Camera] Cam & Co  (active)  (hidden)  (locked)");
    SceneObject mesh;
    mesh.name = L"Import";
    mesh.objectCapsuleId = L"phase65-gltf-import";
    mesh.importedMeshReadOnly = true;
    mesh.importedMeshSafeSelectionOnly = true;
    EXPECT_EQ(outlinerRowText(mesh), L"[Mesh] Import  (import read-only)  (safe select)");
    mesh.objectCapsuleId.clear();  // not an import: the flags say nothing
    EXPECT_EQ(outlinerRowText(mesh), L"[Mesh] Import");
}

TEST_F(OutlinerTest, SearchFiltersAndMarksAncestors) {
    Scene& scene = appState.project.scene;
    scene.objects[1].parentId = scene.objects[0].id;  // the camera under the cube
    scene.objects[2].parentId = scene.objects[1].id;  // the light under the camera
    struct Case {
        std::wstring typed;
        std::vector<std::wstring> rows;
    };
    const Case cases[] = {
        {L"  LIGHT ", {L"\u21B3 [Mesh] Starter Cube", L"\u21B3 [Camera] Camera  (active)", L"[Light] Point Light"}},
        {L"col-001", {L"[Mesh] Starter Cube", L"[Camera] Camera  (active)", L"[Light] Point Light"}},
        {L"Search...", {L"[Mesh] Starter Cube", L"[Camera] Camera  (active)", L"[Light] Point Light"}},
        {L"active", {L"\u21B3 [Mesh] Starter Cube", L"[Camera] Camera  (active)"}},
        {L" Nothing Here ", {L"No objects match:  Nothing Here "}},
    };
    for (const Case& c : cases) {
        appState.outlinerSearchText = c.typed;
        refreshOutliner();
        EXPECT_EQ(rowTexts(), c.rows);
    }
    // Clicking the "No objects match" row selects nothing.
    const std::wstring selected = appState.selectedObjectId;
    clickAt(list(), rowCentre(0));
    EXPECT_EQ(appState.selectedObjectId, selected);
}

TEST_F(OutlinerTest, TypingInTheSearchFieldFilters) {
    const WindowHandle field = control(C::outlinerSearchEdit);
    setFocus(field);
    typeText(L"point");
    processPendingEvents();
    EXPECT_EQ(rowTexts(), (std::vector<std::wstring>{L"[Light] Point Light"}));
    setWindowText(field, L"");
    setFocus(main);
    processPendingEvents();
    EXPECT_EQ(textOf(field), L"Search...");
    EXPECT_EQ(rowTexts().size(), 3u);
}

TEST_F(OutlinerTest, ChoosingARowSelectsItsObject) {
    appState.selectedFaces = {1};
    clickAt(list(), rowCentre(2));
    processPendingEvents();
    EXPECT_EQ(appState.selectedObjectId, appState.project.scene.objects[2].id);
    EXPECT_TRUE(appState.selectedFaces.empty());
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_FALSE(appState.dirty);
    EXPECT_EQ(textOf(control(C::typeField)), L"Light");
    EXPECT_EQ(textOf(control(C::rangeFovCaption)), L"Range");

    // Edit Mesh survives a mesh with vertices, not a camera.
    appState.interactionMode = InteractionMode::EditMesh;
    clickAt(list(), rowCentre(0));
    EXPECT_EQ(appState.interactionMode, InteractionMode::EditMesh);
    clickAt(list(), rowCentre(1));
    EXPECT_EQ(appState.interactionMode, InteractionMode::Object);

    // The program's own selection follows the document at each refresh.
    appState.selectedObjectId = appState.project.scene.objects[0].id;
    refreshOutliner();
    EXPECT_EQ(sendMessage(list(), LB_GETCURSEL, 0, 0), 0);
}

// With nothing selected the inspector shows no rows; choosing a row brings them at once.
TEST_F(OutlinerTest, ChoosingARowAfterNoSelectionShowsTheInspectorRows) {
    appState.selectedObjectId.clear();
    layoutMainWindow(main);
    refreshOutliner();
    ASSERT_FALSE(isWindowVisible(control(C::typeField)));
    clickAt(list(), rowCentre(1));
    processPendingEvents();
    EXPECT_TRUE(isWindowVisible(control(C::typeField)));
    EXPECT_EQ(textOf(control(C::typeField)), L"Camera");
}

TEST_F(OutlinerTest, ContextMenuActsOnTheRowUnderTheMouse) {
    scriptMenuAnswer(kCommandToggleVisibility);
    clickAt(list(), rowCentre(1), MouseButton::Right);
    processPendingEvents();
    ASSERT_EQ(menuRecords().size(), 1u);
    const MenuRecord& menu = menuRecords().back();
    EXPECT_EQ(menu.items.size(), 14u);
    EXPECT_EQ(menu.items[0].label, L"New Group from Selection");
    EXPECT_EQ(menu.items[13].id, kCommandToggleFrustumGuides);
    Point expected = rowCentre(1);
    clientToScreen(list(), expected);
    EXPECT_EQ(menu.at, expected);
    const SceneObject& camera = appState.project.scene.objects[1];
    EXPECT_EQ(appState.selectedObjectId, camera.id);
    EXPECT_FALSE(camera.visible);
    EXPECT_EQ(listItemText(list(), 1), L"[Camera] Camera  (active)  (hidden)");

    // From the keyboard: at the list's corner, the selection unchanged.
    setFocus(list());
    scriptMenuAnswer(0);
    typeKey(VK_APPS);
    processPendingEvents();
    ASSERT_EQ(menuRecords().size(), 2u);
    Rect listRect;
    getWindowRect(list(), listRect);
    EXPECT_EQ(menuRecords().back().at, (Point{listRect.left + 24, listRect.top + 48}));
    EXPECT_EQ(appState.selectedObjectId, camera.id);
}

// A row shows the state its object inherits: the child of a hidden parent is dimmed, the child of
// a locked parent drawn in the locked grey, and only a row with children carries the fold glyph.
TEST_F(OutlinerTest, RowsShowInheritedVisibilityLockAndChildren) {
    makeScene({{L"root", L""}, {L"child", L"root"}, {L"grandchild", L"child"}});
    const auto countInRow = [&](int row, std::uint32_t colour, int fromX, int toX) {
        const PixelImage image = grabWindow(list());
        int n = 0;
        for (int y = row * 30; y < row * 30 + 30; ++y) {
            for (int x = fromX; x < toX; ++x)
                n += (image.pixels[static_cast<std::size_t>(y) * image.width + x] & 0xFFFFFFu) == colour;
        }
        return n;
    };
    constexpr std::uint32_t kDimmed = 0x707C8Eu;  // RGB(112,124,142)
    constexpr std::uint32_t kLocked = 0xA8B2C2u;  // RGB(168,178,194)
    constexpr std::uint32_t kGlyph = 0x84AADCu;   // RGB(132,170,220)
    EXPECT_EQ(countInRow(2, kDimmed, 0, 200), 0);
    EXPECT_GT(countInRow(0, kGlyph, 0, 40), 0);
    EXPECT_GT(countInRow(1, kGlyph, 0, 60), 0);
    EXPECT_EQ(countInRow(2, kGlyph, 0, 80), 0);

    appState.project.scene.objects[0].visible = false;
    refreshOutliner();
    EXPECT_GT(countInRow(2, kDimmed, 60, 200), 0);

    appState.project.scene.objects[0].visible = true;
    appState.project.scene.objects[1].locked = true;
    refreshOutliner();
    EXPECT_EQ(countInRow(2, kDimmed, 60, 200), 0);
    EXPECT_GT(countInRow(2, kLocked, 60, 200), 0);
}

TEST_F(OutlinerTest, PaintsTheSelectedRowAndLongNames) {
    const PixelImage image = grabWindow(list());
    auto pixel = [&](int x, int y) { return image.pixels[static_cast<std::size_t>(y) * image.width + x] & 0xFFFFFFu; };
    EXPECT_EQ(pixel(1, 1), 0x181D26u);    // the row background RGB(24,29,38)
    EXPECT_EQ(pixel(40, 3), 0x4A97FFu);   // the selected band's outline RGB(74,151,255)
    EXPECT_EQ(pixel(1, 31), 0x181D26u);   // an unselected row: no band
    EXPECT_NE(pixel(40, 33), 0x4A97FFu);

    appState.project.scene.objects[0].name = std::wstring(5000, L'x');
    refreshOutliner();
    EXPECT_EQ(listItemText(list(), 0), L"[outliner name too long]");
    EXPECT_EQ(listItemText(list(), -1), L"");
    EXPECT_EQ(listItemText(WindowHandle{}, 0), L"");
}

}  // namespace
}  // namespace bh
