// The outliner in the real window: rows, order and depth of the hierarchy (cycles, missing parents,
// a 20,000-deep chain), row texts, the search filter, selection both ways, the context menu and
// the painted row.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "chrome/chromeShapes.h"
#include "platform/fonts.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/testing.h"
#include "platform/windowPaint.h"
#include "scene/appState.h"
#include "scene/commandIds.h"
#include "scene/text.h"
#include "shell/commandDispatcher.h"
#include "shell/layoutPass.h"
#include "shell/objectStateCommands.h"
#include "shell/outliner.h"
#include "shell/panelRefresh.h"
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

    // What a paint of the list shows of each row's text, row by row from the top of the view.
    std::vector<DrawnTextRecord> drawnRows() {
        processPendingEvents();
        const std::vector<std::wstring> texts = rowTexts();
        invalidateRect(list(), nullptr, true);
        startRecordingDrawnTexts();
        grabWindow(list());
        std::vector<DrawnTextRecord> rows;
        for (DrawnTextRecord& d : takeDrawnTexts())
            if (std::find(texts.begin(), texts.end(), d.text) != texts.end()) rows.push_back(std::move(d));
        return rows;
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

// A row cut at the end shows a start of its text and "..."; one cut in the middle keeps the text's
// end after the "...".
bool cutAtTheEnd(const DrawnTextRecord& row) {
    const std::size_t kept = row.shown.size() - 3;
    return row.cut && row.shown.size() >= 3 && row.shown.substr(kept) == L"..." &&
           row.text.compare(0, kept, row.shown, 0, kept) == 0;
}
bool cutInTheMiddle(const DrawnTextRecord& row) {
    const std::size_t dots = row.shown.find(L"...");
    if (!row.cut || dots == std::wstring::npos || dots + 3 >= row.shown.size()) return false;
    const std::wstring end = row.shown.substr(dots + 3);
    return row.text.compare(0, dots, row.shown, 0, dots) == 0 &&
           row.text.compare(row.text.size() - end.size(), end.size(), end) == 0;
}

// The Product Shot starter's three lights share the start "Product Shot Starter - " and read the
// same cut at the end; in view together they are cut in the middle, keeping the ends of their
// names, at every window size. The other rows read apart and stay as they were: whole, or cut at
// the end.
TEST_F(OutlinerTest, RowsThatWouldReadTheSameCutKeepTheirEnds) {
    dispatchCommand(kCommandStarterProductShot);
    for (const Point size : {Point{1280, 800}, Point{1500, 860}, Point{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        moveWindow(main, 0, 0, size.x, size.y, true);
        const std::vector<DrawnTextRecord> rows = drawnRows();
        std::vector<std::wstring> lights;
        for (const DrawnTextRecord& row : rows) {
            if (row.text.rfind(L"[Light] Product Shot Starter - ", 0) == 0) {
                EXPECT_TRUE(cutInTheMiddle(row)) << toUtf8(row.text) << " shows " << toUtf8(row.shown);
                lights.push_back(row.shown);
            } else {
                EXPECT_TRUE(row.shown == row.text || cutAtTheEnd(row)) << toUtf8(row.text) << " shows " << toUtf8(row.shown);
            }
        }
        ASSERT_EQ(lights.size(), 3u);
        EXPECT_NE(lights[0], lights[1]);
        EXPECT_NE(lights[0], lights[2]);
        EXPECT_NE(lights[1], lights[2]);
    }
}

// Only rows in view count: with the list scrolled, two look-alike rows in view are cut in the
// middle, while a row whose look-alike is scrolled out of view keeps the end cut; rows of the
// same text read the same whatever the cut and keep the end cut too.
TEST_F(OutlinerTest, OnlyRowsInViewThatReadAlikeAndDifferAreCutInTheMiddle) {
    std::vector<std::pair<std::wstring, std::wstring>> ids;
    for (int i = 0; i < 40; ++i) ids.emplace_back(L"n" + std::to_wstring(i), L"");
    makeScene(ids);
    std::vector<SceneObject>& objects = appState.project.scene.objects;
    const std::wstring rig = L"Lighting rig of the long night shoot - ";
    objects[2].name = rig + L"Fill";
    objects[24].name = rig + L"Key";
    objects[25].name = L"Set dressing for the second long shoot - Left";
    objects[26].name = L"Set dressing for the second long shoot - Right";
    objects[28].name = objects[29].name = L"Twin objects with one and the same long name";
    refreshOutliner();
    sendMessage(list(), LB_SETTOPINDEX, 20, 0);
    std::vector<DrawnTextRecord> rows = drawnRows();
    ASSERT_GE(rows.size(), 10u);
    ASSERT_EQ(rows[0].shown, L"[Empty] n20");
    EXPECT_TRUE(cutAtTheEnd(rows[4])) << toUtf8(rows[4].shown);
    EXPECT_TRUE(cutInTheMiddle(rows[5])) << toUtf8(rows[5].shown);
    EXPECT_TRUE(cutInTheMiddle(rows[6])) << toUtf8(rows[6].shown);
    EXPECT_NE(rows[5].shown, rows[6].shown);
    EXPECT_TRUE(cutAtTheEnd(rows[8])) << toUtf8(rows[8].shown);
    EXPECT_TRUE(cutAtTheEnd(rows[9])) << toUtf8(rows[9].shown);

    sendMessage(list(), LB_SETTOPINDEX, 0, 0);
    rows = drawnRows();
    EXPECT_TRUE(cutAtTheEnd(rows[2])) << toUtf8(rows[2].shown);
}

// Each case brings a pair of rows into view whose texts differ but would read the same cut at the
// end, among forty short rows: both are cut in the middle and read apart, and every other row in
// view is whole or cut at the end. Where a change brings the pair about (a rename, a narrower list,
// a new parent, a scroll, a larger font), the list is painted before it, so that the rows that read
// alike are already worked out for the list as it was, when none did.
TEST_F(OutlinerTest, RowsThatComeToReadAlikeAreCutInTheMiddle) {
    const std::wstring rigFill = L"Lighting rig of the long night shoot - Fill";
    const std::wstring rigKey = L"Lighting rig of the long night shoot - Key";
    const std::wstring keyLight = L"Lighting rig Key light";
    const std::wstring fillLight = L"Lighting rig Fill light";
    LogFont larger;
    larger.height = -18;
    larger.weight = FW_NORMAL;
    larger.faceName = L"Segoe UI";
    struct FontsBack {
        FontHandle shipped;
        FontHandle larger;
        ~FontsBack() {
            appState.ui.uiFont = shipped;
            deleteObject(larger);
        }
    } fonts{appState.ui.uiFont, createFontIndirect(larger)};
    const auto rename = [&](int row, const std::wstring& name) {
        appState.selectedObjectId = appState.project.scene.objects[static_cast<std::size_t>(row)].id;
        refreshInspectorAndStatus();
        setWindowText(control(C::nameEdit), name);
        dispatchCommand(kCommandApplyInspector);
    };
    const auto parentTo = [&](int row, int parentRow) {
        const std::vector<SceneObject>& objects = appState.project.scene.objects;
        appState.selectedObjectId = objects[static_cast<std::size_t>(row)].id;
        parentSelectedTo(objects[static_cast<std::size_t>(parentRow)].id);
    };
    // At the window's first size the list shows whole rows and part of one more.
    Rect client;
    getClientRect(list(), client);
    const int wholeRows = client.bottom / 30;
    ASSERT_NE(client.bottom % 30, 0);

    struct Named {
        int row;
        std::wstring name;
        int parentRow = -1;
    };
    struct Case {
        const char* name;
        Point size;                    // of the main window
        std::vector<Named> named;      // the rows not named here read "n" and their number
        int top;                       // the first row in view
        std::function<void()> change;  // none where the pair reads alike from the start
        int a, b;                      // the pair's rows
    };
    const Case cases[] = {
        {"a row renamed in place", {1500, 860}, {{3, rigFill}, {4, L"Camera dolly"}}, 0, [&] { rename(4, rigKey); },
         3, 4},
        {"the list narrowed at the same height", {1920, 860},
         {{3, L"Backdrop - Grey paper"}, {4, L"Backdrop - White paper"}}, 0,
         [&] { moveWindow(main, 0, 0, 1280, 860, true); }, 3, 4},
        {"two rows indented into less room", {1500, 860},
         {{2, L"Studio set"}, {3, L"Lights", 2}, {4, keyLight}, {5, fillLight}}, 0,
         [&] {
             parentTo(4, 3);
             parentTo(5, 3);
         },
         4, 5},
        {"the partly shown last row", {1500, 860}, {{wholeRows - 1, rigFill}, {wholeRows, rigKey}}, 0, nullptr,
         wholeRows - 1, wholeRows},
        {"a scroll by one row", {1500, 860}, {{0, rigFill}, {6, rigKey}}, 1,
         [&] { sendMessage(list(), LB_SETTOPINDEX, 0, 0); }, 0, 6},
        {"a larger font", {1500, 860}, {{3, keyLight}, {4, fillLight}}, 0,
         [&] { appState.ui.uiFont = fonts.larger; }, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appState.ui.uiFont = fonts.shipped;
        moveWindow(main, 0, 0, c.size.x, c.size.y, true);
        std::vector<std::pair<std::wstring, std::wstring>> ids;
        for (int i = 0; i < 40; ++i) ids.emplace_back(L"n" + std::to_wstring(i), L"");
        for (const Named& n : c.named) {
            auto& [id, parent] = ids[static_cast<std::size_t>(n.row)];
            id = n.name;
            if (n.parentRow >= 0) parent = ids[static_cast<std::size_t>(n.parentRow)].first;
        }
        makeScene(ids);
        sendMessage(list(), LB_SETTOPINDEX, static_cast<WParam>(c.top), 0);
        if (c.change) {
            for (const DrawnTextRecord& row : drawnRows()) {
                ASSERT_TRUE(row.shown == row.text || cutAtTheEnd(row))
                    << toUtf8(row.text) << " shows " << toUtf8(row.shown);
            }
            c.change();
        }
        const std::wstring textA = listItemText(list(), c.a);
        const std::wstring textB = listItemText(list(), c.b);
        const std::vector<DrawnTextRecord> rows = drawnRows();
        const DrawnTextRecord* a = nullptr;
        const DrawnTextRecord* b = nullptr;
        for (const DrawnTextRecord& row : rows) {
            if (row.text == textA) {
                a = &row;
            } else if (row.text == textB) {
                b = &row;
            } else {
                EXPECT_TRUE(row.shown == row.text || cutAtTheEnd(row))
                    << toUtf8(row.text) << " shows " << toUtf8(row.shown);
            }
        }
        ASSERT_TRUE(a && b) << "the pair is not in view";
        // The case shows what it claims: cut at the end in their rooms, the two would read the same.
        const DcHandle dc = getDc(list());
        const auto cutAtTheEndInItsRoom = [&](const DrawnTextRecord& row) {
            return shownChromeLine(dc, row.text, row.box.right - row.box.left, appState.ui.uiFont, TextPlacement::Left);
        };
        const std::wstring endCutA = cutAtTheEndInItsRoom(*a);
        const std::wstring endCutB = cutAtTheEndInItsRoom(*b);
        releaseDc(list(), dc);
        ASSERT_EQ(endCutA, endCutB);
        EXPECT_TRUE(cutInTheMiddle(*a)) << toUtf8(a->text) << " shows " << toUtf8(a->shown);
        EXPECT_TRUE(cutInTheMiddle(*b)) << toUtf8(b->text) << " shows " << toUtf8(b->shown);
        EXPECT_NE(a->shown, b->shown);
    }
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
