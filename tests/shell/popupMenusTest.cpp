// The popup menus: what the table builds (labels that show state, the catalog cap, every id known
// to the dispatcher or waiting for its subsystem), and in the real window the menu-bar buttons,
// the Window menu's re-opened menus, the Parent-to popup, the view-options dropdown and the Help
// dialogs, chosen through the scripted popup seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "chrome/modalDialog.h"
#include "platform/menu.h"
#include "platform/testing.h"
#include "scene/commandIds.h"
#include "scene/newProject.h"
#include "shell/applicationReset.h"
#include "shell/commandDispatcher.h"
#include "shell/menuTable.h"
#include "shell/outliner.h"
#include "shell/popupMenus.h"
#include "tests/scene/appStateFixture.h"
#include "tests/shell/studioWindowFixture.h"
#include "tests/support/drawingCanvas.h"

namespace bh {
namespace {

using C = MainControl;

// The eighteen menu ids walked by the table test and by the whole-menu drawing test; each one must
// build a non-empty item list.
const std::int32_t kMenuIds[] = {kMenuFile,     kMenuCreate,    kMenuObject,   kMenuHelp,     kMenuMesh,  kMenuCurve,
                                 kMenuModifier, kMenuSelection, kMenuAxis,     kMenuMaterial, kMenuView,  kMenuRender,
                                 kMenuTimeline, kMenuPresets,   kMenuCapsules, kMenuEdit,     kMenuTools, kMenuWindow};

// Walks a menu tree depth first, in table order, calling visit on each command leaf. An entry that
// opens a submenu is never visited itself, only the entries under it, and separators are skipped,
// so visit sees exactly the items a person could choose.
void forEachCommand(const std::vector<MenuItem>& items, const std::function<void(const MenuItem&)>& visit) {
    for (const MenuItem& item : items) {
        if (item.opensSubmenu) forEachCommand(item.submenu, visit);
        else if (!item.separator) visit(item);
    }
}

// Flattens one level of a menu into its labels, with "-" for each separator so expected vectors
// show where separators sit. Submenus are not entered.
std::vector<std::wstring> labelsOf(const std::vector<MenuItem>& items) {
    std::vector<std::wstring> labels;
    for (const MenuItem& item : items) labels.push_back(item.separator ? L"-" : item.label);
    return labels;
}

// Depth-first search by exact label over the whole tree: an item is checked before its submenu,
// and the first match in table order wins. The pointer points into items, so it is valid only
// while that vector lives; the label-state checks build a temporary and only compare the result
// with nullptr.
const MenuItem* findLabel(const std::vector<MenuItem>& items, const std::wstring& label) {
    for (const MenuItem& item : items) {
        if (item.label == label) return &item;
        if (const MenuItem* inner = findLabel(item.submenu, label)) return inner;
    }
    return nullptr;
}

// The families whose commands come with their own subsystems.
bool waitsForItsSubsystem(std::int32_t id) {
    // Inclusive id ranges. An id inside one passes the handler check below even with no handler
    // registered; the one range here holds kCommandApplyInspector alone.
    const std::pair<std::int32_t, std::int32_t> open[] = {{kCommandApplyInspector, kCommandApplyInspector}};
    for (const auto& [first, last] : open)
        if (id >= first && id <= last) return true;
    return false;
}

// ===== The table =================================================================================

class MenuTableTest : public AppStateTest {};

// Each menu must be non-empty, keep the submenu-marker rule on its top-level entries, and give
// every command leaf a non-zero id that dispatch answers, that has a handler, or that waits for
// its subsystem.
TEST_F(MenuTableTest, EveryItemReachesAHandlerOrWaitsForItsSubsystem) {
    int commands = 0;
    for (const std::int32_t menuId : kMenuIds) {
        const std::vector<MenuItem> items = buildMenuItems(menuId);
        ASSERT_FALSE(items.empty()) << menuId;
        // Only top-level entries are checked for the marker here. The size > 3 test means a bare "
        // >" does not count: "Mesh Primitives  >" (18 characters) must open a submenu, and "Exit"
        // must not.
        for (const MenuItem& item : items) {
            // A submenu entry names its submenu with a trailing "  >" and holds it.
            EXPECT_EQ(item.opensSubmenu, item.label.size() > 3 && item.label.substr(item.label.size() - 3) == L"  >")
                << menuId << " " << std::string(item.label.begin(), item.label.end());
        }
        forEachCommand(items, [&](const MenuItem& item) {
            ++commands;
            EXPECT_NE(item.id, 0) << menuId;
            // Catalog items (the preset and capsule rows) are answered by dispatch itself, by table row.
            const bool catalog = item.id >= kFirstPresetRowCommand && item.id < kEndCapsuleRowCommands;
            // Catalog rows are actually dispatched against the fixture's state and must report
            // handled; every other id is only looked up, never run.
            EXPECT_TRUE(catalog ? dispatchCommand(item.id).handled
                                : hasCommandHandler(item.id) || waitsForItsSubsystem(item.id))
                << menuId << ": " << item.id;
        });
    }
    // A floor on the leaf count, so a truncated or empty table cannot pass the loop above without
    // checking anything.
    EXPECT_GT(commands, 300);
    // Unknown ids build the Help menu.
    EXPECT_EQ(labelsOf(buildMenuItems(9099)), (std::vector<std::wstring>{L"About Phase 65.5.1", L"Copyright"}));
}

TEST_F(MenuTableTest, FileMenuInOrder) {
    const std::vector<MenuItem> items = buildMenuItems(kMenuFile);
    std::vector<std::int32_t> ids;
    for (const MenuItem& item : items) ids.push_back(item.id);
    // The 0 at index 8 is the separator's id, so the File menu has eight commands, a separator,
    // then Exit.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{kCommandNewProject, kCommandOpenProject, kCommandImportGltf,
                                              kCommandImportObj, kCommandExportObj, kCommandExportGltf, kCommandSave,
                                              kCommandSaveAs, 0, kCommandExit}));
    // Index 8 matches the 0 in the expected ids: the separator carries no command.
    EXPECT_TRUE(items[8].separator);
    EXPECT_EQ(items[7].label, L"Save As...");
}

TEST_F(MenuTableTest, SubmenusHoldTheirEntries) {
    const std::vector<MenuItem> create = buildMenuItems(kMenuCreate);
    EXPECT_EQ(labelsOf(create), (std::vector<std::wstring>{L"Mesh Primitives  >", L"Curves / Splines  >",
                                                           L"Scene Helpers  >", L"Lighting Capsules  >",
                                                           L"Scene Starter Capsules  >"}));
    // Mesh Primitives holds seven entries; the seventh, Text Mesh, is the one that adds text,
    // kCommandAddText.
    EXPECT_EQ(create[0].submenu.size(), 7u);
    EXPECT_EQ(create[0].submenu[6].label, L"Text Mesh");
    EXPECT_EQ(create[0].submenu[6].id, kCommandAddText);
    const std::vector<MenuItem> object = buildMenuItems(kMenuObject);
    // "Mode / Selection  >": three modes, a separator, four component entries.
    EXPECT_EQ(labelsOf(object[0].submenu),
              (std::vector<std::wstring>{L"Object Mode   Tab", L"Edit Mesh Mode   Tab", L"Edit Curve Mode", L"-",
                                         L"Mesh Vertex Selection   1", L"Mesh Edge Selection   2",
                                         L"Mesh Face Selection   3", L"Clear Component Selection"}));
}

// Each case names a menu, the label it shows with the flag off, the label with it on, and how to
// turn the flag on. View's Perspective runs the other way: it carries the check mark while the
// projection is perspective and loses it once orthographic is set.
TEST_F(MenuTableTest, LabelsShowTheState) {
    struct Case {
        std::int32_t menuId;
        std::wstring offLabel;
        std::wstring onLabel;
        std::function<void()> turnOn;
    };
    const Case cases[] = {
        {kMenuView, L"\u2713 Perspective", L"Perspective", [] { appState.orthographic = true; }},
        {kMenuWindow, L"Orthographic", L"\u2713 Orthographic", [] { appState.orthographic = true; }},
        {kMenuTools, L"Enable Snap", L"Disable Snap", [] { appState.snapEnabled = true; }},
        {kMenuWindow, L"Show Timeline / Curves", L"Hide Timeline / Curves",
         [] { appState.project.scene.timelineSettings.showTimelinePanel = true; }},
        {kMenuTimeline, L"Timeline Panel: Hidden", L"Timeline Panel: Shown",
         [] { appState.project.scene.timelineSettings.showTimelinePanel = true; }},
        {kMenuTimeline, L"Loop Playback: Off", L"Loop Playback: On",
         [] { appState.project.scene.timelineSettings.loopPlayback = true; }},
        {kMenuRender, L"Camera-frame Crop: Off", L"Camera-frame Crop: On",
         [] { appState.project.scene.renderSettings.cropCameraFrame = true; }},
        {kMenuPresets, L"Browser Panel: Hidden", L"Browser Panel: Shown",
         [] { appState.project.scene.presetBrowser.visible = true; }},
        {kMenuCapsules, L"Capsule Panel: Hidden", L"Capsule Panel: Shown",
         [] { appState.project.scene.capsuleBrowser.visible = true; }},
    };
    for (const Case& c : cases) {
        // A fresh reset, then the five scene flags forced false, so the off label is known
        // whatever defaults the reset leaves.
        resetApplicationState();
        Scene& scene = appState.project.scene;
        scene.timelineSettings.showTimelinePanel = false;
        scene.timelineSettings.loopPlayback = false;
        scene.renderSettings.cropCameraFrame = false;
        scene.presetBrowser.visible = false;
        scene.capsuleBrowser.visible = false;
        EXPECT_NE(findLabel(buildMenuItems(c.menuId), c.offLabel), nullptr) << c.menuId;
        c.turnOn();
        EXPECT_NE(findLabel(buildMenuItems(c.menuId), c.onLabel), nullptr) << c.menuId;
        // The off label must be gone once the flag is on, so no menu shows both states at once.
        EXPECT_EQ(findLabel(buildMenuItems(c.menuId), c.offLabel), nullptr) << c.menuId;
    }
    // The camera view changes no projection label, only the dropdown's camera check.
    resetApplicationState();
    // Camera view alone keeps View's checked Perspective. The view-options dropdown shows the
    // check on both Perspective and Camera View, with separators at indexes 2 and 4.
    appState.cameraView = true;
    EXPECT_NE(findLabel(buildMenuItems(kMenuView), L"\u2713 Perspective"), nullptr);
    EXPECT_EQ(labelsOf(buildViewOptionsItems()),
              (std::vector<std::wstring>{L"\u2713 Perspective", L"Orthographic", L"-", L"\u2713 Camera View", L"-",
                                         L"Frame Selected", L"Reset View"}));
    // The Object menu's "Toggle Snap" never changes.
    appState.snapEnabled = true;
    // Even with snap on, the Object menu keeps its fixed "Toggle Snap" label, unlike Tools'
    // Enable/Disable pair.
    EXPECT_NE(findLabel(buildMenuItems(kMenuObject), L"Toggle Snap"), nullptr);
}

// appendCatalogItems keeps the first 80 labels with consecutive ids from the base. For 100 rows
// the ids run from base to base + 79, and the last label is "Row 79". An empty list adds nothing.
TEST_F(MenuTableTest, CatalogItemsStopAtEighty) {
    std::vector<std::wstring> labels;
    for (int i = 0; i < 100; ++i) labels.push_back(L"Material: Row " + std::to_wstring(i));
    std::vector<MenuItem> items;
    appendCatalogItems(items, labels, kFirstPresetRowCommand);
    ASSERT_EQ(items.size(), 80u);
    EXPECT_EQ(items.front().id, kFirstPresetRowCommand);
    EXPECT_EQ(items.back().id, kFirstPresetRowCommand + 79);
    EXPECT_EQ(items.back().label, L"Material: Row 79");
    items.clear();
    appendCatalogItems(items, {}, kFirstCapsuleRowCommand);
    EXPECT_TRUE(items.empty());
    // The catalog submenu is there even while it has no rows.
    const std::vector<MenuItem> window = buildMenuItems(kMenuPresets);
    // The catalog entry is found by its label anywhere in the Presets tree and must open a
    // submenu.
    const MenuItem* catalog = findLabel(window, L"Built-in Catalog  >");
    ASSERT_NE(catalog, nullptr);
    EXPECT_TRUE(catalog->opensSubmenu);
}

// ===== In the window =============================================================================

Point belowOf(WindowHandle window) {
    // The screen point two pixels below the window's lower-left corner, where the tests expect a
    // dropdown to open: a button at left 120, bottom 40 gives (120, 42).
    Rect r;
    getWindowRect(window, r);
    return Point{r.left, r.bottom + 2};
}

// Every menu of the table, and each of its submenus, measured and drawn by the main window as the
// tracker does it (each item as wide as the widest of its menu, no wider than the screen): every
// label shows whole, so no two items of one menu read the same. Run with the labels that show
// state both ways. A menu whose labels fit keeps the 282 pixels; every item is 34 high.
TEST_F(StudioWindowTest, EveryMenuShowsEachLabelWholeAndDistinct) {
    // Menus are measured at this screen width, so a very wide menu is capped at 1914 pixels.
    const int screenWidth = 1920;  // the test screen
    int itemsChecked = 0;
    // A std::function, so the lambda can call itself for each submenu record it meets.
    std::function<void(const std::vector<MenuItemRecord>&, const std::string&)> checkMenu =
        [&](const std::vector<MenuItemRecord>& records, const std::string& where) {
            int widest = 0;
            bool anyWide = false;
            // Separators are skipped. Every other item must be 34 high and at least 282 wide, and
            // anyWide notes whether any item grew past 282.
            for (const MenuItemRecord& r : records) {
                if (r.flags & MF_SEPARATOR) continue;
                EXPECT_EQ(r.height, 34) << where;
                EXPECT_GE(r.width, 282) << where;
                widest = std::max(widest, r.width);
                anyWide = anyWide || r.width > 282;
            }
            // Drawing width is the widest item capped by the screen: widest 300 gives 300, and
            // widest 2100 gives 1914.
            const int width = std::min(widest, screenWidth - 6);
            DrawingCanvas canvas(width, 34);
            // One set per checkMenu call, so labels must differ only within a single menu, not
            // across submenus.
            std::set<std::wstring> shownTexts;
            for (const MenuItemRecord& r : records) {
                if (r.flags & MF_SEPARATOR) continue;
                DrawItemStruct item;
                item.ctlType = ODT_MENU;
                item.itemId = r.id;
                item.hdc = canvas.dc;
                item.rcItem = Rect{0, 0, width, 34};
                item.itemData = r.itemData;
                startRecordingDrawnTexts();
                // Drawn through the main window's own WM_DRAWITEM handler, with recording on, so
                // the check covers the real menu painter. The record whose source text equals the
                // label must show uncut, and its shown text must be new in this menu.
                sendMessage(main, WM_DRAWITEM, 0, reinterpret_cast<LParam>(&item));
                const std::vector<DrawnTextRecord> drawn = takeDrawnTexts();
                const auto label = std::find_if(drawn.begin(), drawn.end(),
                                                [&](const DrawnTextRecord& d) { return d.text == r.label; });
                ASSERT_NE(label, drawn.end()) << where << ": no text for an item";
                EXPECT_FALSE(label->cut) << where << ": \"" << std::string(r.label.begin(), r.label.end())
                                         << "\" shows as \"" << std::string(label->shown.begin(), label->shown.end())
                                         << "\" in " << width << " pixels";
                EXPECT_TRUE(shownTexts.insert(label->shown).second)
                    << where << ": two items show \"" << std::string(label->shown.begin(), label->shown.end()) << "\"";
                ++itemsChecked;
                if (!r.submenu.empty()) checkMenu(r.submenu, where + " > " + std::string(r.label.begin(), r.label.end()));
            }
            // A menu with no item over 282 must be exactly 282 wide, the default width.
            if (!anyWide) {
                EXPECT_EQ(widest, 282) << where;
            }
        };
    // Answer 0 dismisses the tracked menu. The tracker still records the measured items, and the
    // newest record holds them.
    auto checkBuilt = [&](const std::vector<MenuItem>& items, const std::string& where) {
        scriptMenuAnswer(0);
        trackMenuItems(items, Point{0, 0}, main, nullptr);
        ASSERT_FALSE(menuRecords().empty());
        checkMenu(menuRecords().back().items, where);
    };
    // The second pass sets three app flags and flips each of the five scene flags from whatever
    // the first pass saw, so every state-showing label is drawn in both of its forms.
    for (int state = 0; state < 2; ++state) {
        if (state == 1) {
            appState.orthographic = true;
            appState.snapEnabled = true;
            appState.cameraView = true;
            Scene& scene = appState.project.scene;
            scene.timelineSettings.showTimelinePanel = !scene.timelineSettings.showTimelinePanel;
            scene.timelineSettings.loopPlayback = !scene.timelineSettings.loopPlayback;
            scene.renderSettings.cropCameraFrame = !scene.renderSettings.cropCameraFrame;
            scene.presetBrowser.visible = !scene.presetBrowser.visible;
            scene.capsuleBrowser.visible = !scene.capsuleBrowser.visible;
        }
        for (const std::int32_t menuId : kMenuIds) checkBuilt(buildMenuItems(menuId), "menu " + std::to_string(menuId));
        checkBuilt(buildViewOptionsItems(), "view options");
        checkBuilt(buildOutlinerContextItems(), "outliner");
    }
    // A floor over both passes and every submenu, so an empty recording cannot pass.
    EXPECT_GT(itemsChecked, 400);
}

// Modifier > Subdivision opened for real from the menu bar: its seven items read whole and apart.
TEST_F(StudioWindowTest, SubdivisionSubmenuTellsItsItemsApart) {
    const std::vector<MenuItem> modifier = buildMenuItems(kMenuModifier);
    // The Subdivision entry's top-level index, or -1 if the Modifier menu lacks it; the assert
    // stops the test there.
    int subdivision = -1;
    for (std::size_t i = 0; i < modifier.size(); ++i)
        if (modifier[i].label == L"Subdivision  >") subdivision = static_cast<int>(i);
    ASSERT_GE(subdivision, 0);
    // Two window sizes, so the submenu's placement and width are checked in more than one layout.
    for (const Point size : {Point{1500, 860}, Point{1920, 1080}}) {
        SCOPED_TRACE(size.x);
        moveWindow(main, 0, 0, size.x, size.y, true);
        processPendingEvents();
        std::vector<DrawnTextRecord> drawn;
        Rect submenuRect;
        // Runs inside the menu's nested loop once the click opens it. It hovers the entry's centre
        // to open the submenu and waits for a second open menu. If that never happens it returns
        // with drawn empty, and the expected list of seven then fails.
        queueNestedLoopAction([&] {
            Rect entry;
            for (const OpenMenuItem& item : readOpenMenuItems())
                if (item.level == 0 && item.index == subdivision) entry = item.screenRect;
            moveMouseOnScreen(Point{(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2});
            if (!processEventsUntil([] { return readOpenMenuRects().size() == 2; })) return;
            submenuRect = readOpenMenuRects()[1];
            startRecordingDrawnTexts();
            grabOpenMenu(1);
            drawn = takeDrawnTexts();
        });
        click(C::modifierMenuButton);
        std::vector<std::wstring> shown;
        for (const DrawnTextRecord& d : drawn) {
            // rfind with position 0 is a starts-with test; only the submenu's "Subdivision Active:
            // " items are kept, in drawing order.
            if (d.text.rfind(L"Subdivision Active: ", 0) != 0) continue;
            EXPECT_FALSE(d.cut) << std::string(d.shown.begin(), d.shown.end());
            shown.push_back(d.shown);
        }
        EXPECT_EQ(shown, (std::vector<std::wstring>{
                             L"Subdivision Active: Viewport Level +1", L"Subdivision Active: Viewport Level -1",
                             L"Subdivision Active: Render Level +1", L"Subdivision Active: Render Level -1",
                             L"Subdivision Active: Smoothness +0.10", L"Subdivision Active: Smoothness -0.10",
                             L"Subdivision Active: Reset Defaults"}));
        // The submenu must be wider than 288 pixels, so it grew past the default width to fit its
        // labels.
        EXPECT_GT(submenuRect.right - submenuRect.left, 282 + 6);
    }
}

TEST_F(StudioWindowTest, MenuBarButtonsOpenTheirMenusAndRunTheChoice) {
    // The scripted answer is returned as the chosen id and run, so snap is on after the click.
    scriptMenuAnswer(kCommandToggleSnap);  // Tools > Enable Snap
    click(C::toolsMenuButton);
    ASSERT_EQ(menuRecords().size(), 1u);
    const MenuRecord& tools = menuRecords().back();
    EXPECT_EQ(tools.owner, main);
    EXPECT_EQ(tools.at, belowOf(control(C::toolsMenuButton)));
    // The Tools menu is tracked with these four flags, opens under its button and returns the
    // chosen command.
    EXPECT_EQ(tools.flags, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD);
    // Thirteen items, with Enable Snap at index 10 and a separator at index 4; the item at index 0
    // has the default 282 x 34 size.
    ASSERT_EQ(tools.items.size(), 13u);
    EXPECT_EQ(tools.items[10].label, L"Enable Snap");
    EXPECT_EQ(tools.items[10].id, kCommandToggleSnap);
    EXPECT_EQ(tools.items[4].flags & MF_SEPARATOR, MF_SEPARATOR);
    EXPECT_EQ(tools.items[0].width, 282);
    EXPECT_EQ(tools.items[0].height, 34);
    EXPECT_TRUE(appState.snapEnabled);

    // A submenu's item, chosen from the Create menu, adds its object.
    const std::size_t objects = appState.project.scene.objects.size();
    scriptMenuAnswer(kCommandAddTorus);
    click(C::createMenuButton);
    const MenuRecord& create = menuRecords().back();
    EXPECT_EQ(create.items[0].label, L"Mesh Primitives  >");
    EXPECT_EQ(create.items[0].submenu.size(), 7u);
    ASSERT_EQ(appState.project.scene.objects.size(), objects + 1);
    EXPECT_EQ(appState.project.scene.objects.back().mesh.primitive, L"Torus");

    // Dismissed: nothing runs.
    scriptMenuAnswer(0);
    click(C::editMenuButton);
    EXPECT_EQ(appState.project.scene.objects.size(), objects + 1);
}

TEST_F(StudioWindowTest, ShelfDropDownsOpenUnderTheirButtons) {
    scriptMenuAnswer(kCommandAxisZ);
    click(C::axisMenuButton);
    EXPECT_EQ(menuRecords().back().at, belowOf(control(C::axisMenuButton)));
    EXPECT_EQ(appState.axisConstraint, AxisConstraint::Z);
    // The Left Tools' Axis button sends kMenuAxis too; the menu still opens under the shelf's button.
    scriptMenuAnswer(0);
    // A WM_COMMAND carrying kMenuAxis with the Left Tools button's handle as lParam. The dropdown
    // is still anchored under the shelf's Axis button, not under the sender.
    sendMessage(main, WM_COMMAND, kMenuAxis, static_cast<LParam>(control(C::leftToolsAxisButton).value));
    EXPECT_EQ(menuRecords().back().at, belowOf(control(C::axisMenuButton)));
    scriptMenuAnswer(kCommandClearComponentSelection);
    click(C::selectionMenuButton);
    // The Selection dropdown has six items; the chosen clear command writes its notice to the
    // status label.
    EXPECT_EQ(menuRecords().back().items.size(), 6u);
    EXPECT_EQ(textOf(control(C::statusLabel)), L"\u25CF  Component selection cleared");
}

TEST_F(StudioWindowTest, WindowMenuReopensTheTimelineMenuUnderItsButton) {
    // Scripted answers are used in order: the Window menu returns kMenuTimeline, which opens the
    // Timeline menu, and that menu takes the 0 and is dismissed.
    scriptMenuAnswer(kMenuTimeline);
    scriptMenuAnswer(0);
    click(C::windowMenuButton);
    ASSERT_EQ(menuRecords().size(), 2u);
    // The second record is the Timeline menu, anchored below the Window button that led to it.
    EXPECT_EQ(menuRecords()[1].at, belowOf(control(C::windowMenuButton)));
    EXPECT_EQ(menuRecords()[1].items[0].label, L"Frame Navigation  >");
    EXPECT_EQ(menuRecords()[1].items.back().label, L"Focus Timeline on Selected Object");
}

TEST_F(StudioWindowTest, ProjectionButtonOpensTheViewOptions) {
    scriptMenuAnswer(kCommandOrthographic);
    // The projection button opens the view options. Choosing Orthographic sets the flag and
    // renames the button.
    click(C::projectionButton);
    ASSERT_EQ(menuRecords().size(), 1u);
    EXPECT_EQ(menuRecords().back().at, belowOf(control(C::projectionButton)));
    EXPECT_EQ(menuRecords().back().items[0].label, L"\u2713 Perspective");
    EXPECT_TRUE(appState.orthographic);
    EXPECT_EQ(textOf(control(C::projectionButton)), L"Orthographic");
    // kCommandToggleProjection from a menu toggles the projection without a dropdown.
    sendMessage(main, WM_COMMAND, kCommandToggleProjection, 0);
    EXPECT_FALSE(appState.orthographic);
    EXPECT_EQ(menuRecords().size(), 1u);
}

TEST_F(StudioWindowTest, ParentToPopupOffersOnlyValidTargets) {
    // Nothing selected: no popup at all.
    appState.selectedObjectId.clear();
    // With no selection the command returns before any menu is tracked.
    sendMessage(main, WM_COMMAND, kCommandParentTo, 0);
    EXPECT_TRUE(menuRecords().empty());

    const SceneObject* cube = objectNamed(L"Starter Cube");
    const SceneObject* camera = objectNamed(L"Camera");
    ASSERT_TRUE(cube && camera);
    const std::wstring cubeId = cube->id;
    const std::wstring cameraId = camera->id;
    appState.selectedObjectId = cubeId;
    // The camera becomes the cube's child: it is no target for the cube.
    appState.project.scene.objects[1].parentId = cubeId;
    scriptMenuAnswer(kFirstParentTargetCommand);
    sendMessage(main, WM_COMMAND, kCommandParentTo, 0);
    const MenuRecord& popup = menuRecords().back();
    ASSERT_EQ(popup.items.size(), 1u);
    EXPECT_EQ(popup.items[0].label, L"Parent to Point Light");
    EXPECT_EQ(popup.items[0].id, kFirstParentTargetCommand);
    EXPECT_EQ(popup.owner, main);
    Point clientOrigin{0, 0};
    clientToScreen(main, clientOrigin);
    EXPECT_EQ(popup.at, (Point{clientOrigin.x, clientOrigin.y + 2}));  // the hidden Parent button's place
    EXPECT_EQ(objectNamed(L"Starter Cube")->parentId, objectNamed(L"Point Light")->id);

    // A scene of one object: the single "No valid parent targets" item, which does nothing.
    appState.project.scene.objects.resize(1);
    appState.project.scene.objects[0].parentId.clear();
    scriptMenuAnswer(0);
    sendMessage(main, WM_COMMAND, kCommandParentTo, 0);
    ASSERT_EQ(menuRecords().back().items.size(), 1u);
    EXPECT_EQ(menuRecords().back().items[0].label, L"No valid parent targets");
    EXPECT_EQ(menuRecords().back().items[0].id, 0);
    EXPECT_TRUE(appState.parentTargetIds.empty());
}

// 600 extra Empty objects on top of the starter scene, with the first object selected: the popup
// is capped at 512 items, with ids kFirstParentTargetCommand to kFirstParentTargetCommand + 511.
TEST_F(StudioWindowTest, ParentTargetsStopAt512) {
    Scene& scene = appState.project.scene;
    for (int i = 0; i < 600; ++i) {
        SceneObject object;
        object.id = L"obj-" + std::to_wstring(1000 + i);
        object.name = L"Target " + std::to_wstring(i);
        object.kind = ObjectKind::Empty;
        scene.objects.push_back(object);
    }
    appState.selectedObjectId = scene.objects.front().id;
    scriptMenuAnswer(0);
    sendMessage(main, WM_COMMAND, kCommandParentTo, 0);
    const MenuRecord& popup = menuRecords().back();
    ASSERT_EQ(popup.items.size(), 512u);
    EXPECT_EQ(popup.items.front().id, kFirstParentTargetCommand);
    EXPECT_EQ(popup.items.back().id, kFirstParentTargetCommand + 511);
    EXPECT_EQ(appState.parentTargetIds.size(), 512u);
    // The stored targets run parallel to the items; the first is objects[1], because the selected
    // objects[0] is not offered.
    EXPECT_EQ(appState.parentTargetIds.front(), scene.objects[1].id);
}

// New, Open, Save and Save As, chosen from the File menu, as a person would.
TEST_F(StudioWindowTest, FileMenuSavesOpensAndStartsOver) {
    std::error_code error;
    // A per-process folder under the temp directory, so concurrent runs do not share a file. The
    // error_code overloads report failure instead of throwing.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(error) / ("brimholt-file-menu-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / "scene.json";
    // Each menu choice is scripted first, then the File button is clicked, the way a person would
    // choose it.
    auto choose = [&](int id) {
        scriptMenuAnswer(id);
        click(C::fileMenuButton);
    };

    appState.project.scene.objects[0].name = L"Saved Cube";
    choose(kCommandSaveAs);                     // Save As...: the dialog, then the file
    // With no scripted dialog answer the dialog counts as cancelled: it is recorded, but no file
    // is written.
    ASSERT_EQ(fileDialogRecords().size(), 1u);  // unscripted: cancelled
    EXPECT_FALSE(std::filesystem::exists(file));
    scriptFileDialogAnswer(FileDialogAnswer{true, file.wstring()});
    choose(kCommandSaveAs);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(appState.projectPath, file.wstring());
    EXPECT_EQ(textOf(control(C::projectLabel)), L"Project: scene.json");

    // New Project drops the renamed cube, clears the path and shows Untitled in the project label.
    choose(kCommandNewProject);  // New Project: the default scene, untitled
    EXPECT_TRUE(appState.projectPath.empty());
    EXPECT_EQ(objectNamed(L"Saved Cube"), nullptr);
    EXPECT_EQ(textOf(control(C::projectLabel)), L"Project: Untitled");

    // Opening the saved file brings the renamed cube back; the outliner's first row shows it with
    // its kind in brackets.
    scriptFileDialogAnswer(FileDialogAnswer{true, file.wstring()});
    choose(kCommandOpenProject);
    EXPECT_NE(objectNamed(L"Saved Cube"), nullptr);
    EXPECT_EQ(listItemText(control(C::outlinerList), 0), L"[Mesh] Saved Cube");

    // Save with a path writes without asking.
    const std::size_t dialogs = fileDialogRecords().size();
    appState.project.scene.objects[0].name = L"Saved Again";
    choose(kCommandSave);
    EXPECT_EQ(fileDialogRecords().size(), dialogs);
    EXPECT_FALSE(appState.dirty);
    // Removes the folder through the error_code overload, so a failed cleanup does not throw.
    std::filesystem::remove_all(folder, error);
}

TEST_F(StudioWindowTest, HelpMenuShowsTheInformationDialogs) {
    std::wstring title;
    std::wstring firstButton;
    bool oneButton = false;
    // Runs inside the modal dialog's loop: it reads the title and buttons, then clicks the first
    // button to close the dialog so the click below returns. An About dialog with no second button
    // window shows a single button.
    queueNestedLoopAction([&] {
        const ModalDialogState* dialog = runningModalDialog();
        ASSERT_NE(dialog, nullptr);
        title = dialog->title;
        firstButton = dialog->firstButton;
        oneButton = !dialog->secondButtonWindow;
        clickCentre(dialog->firstButtonWindow);
    });
    scriptMenuAnswer(kCommandAbout);
    click(C::helpMenuButton);
    EXPECT_EQ(title, L"Brimholt Studio - Phase 65.5.1");
    EXPECT_EQ(firstButton, L"Brask On");
    EXPECT_TRUE(oneButton);
    queueNestedLoopAction([&] {
        title = runningModalDialog()->title;
        clickCentre(runningModalDialog()->firstButtonWindow);
    });
    scriptMenuAnswer(kCommandCopyright);
    click(C::helpMenuButton);
    EXPECT_EQ(title, L"Brimholt Studio - Copyright");
}

}  // namespace
}  // namespace bh
