// The inspector in the real window: the fields and the Details text of the selection, Apply with
// good and bad numbers, the section headers and its own scrollbar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/fonts.h"
#include "platform/testing.h"
#include "scene/appState.h"
#include "scene/commandIds.h"
#include "scene/documentStatus.h"
#include "scene/objectFactory.h"
#include "shell/commandDispatcher.h"
#include "shell/inspector.h"
#include "shell/layoutPass.h"
#include "shell/outliner.h"
#include "shell/statusLine.h"
#include "tests/shell/studioWindowFixture.h"

namespace bh {
namespace {

using C = MainControl;

// The first pixel inside the rectangle where two pictures differ, as text; empty when none does.
std::string firstDifference(const PixelImage& a, const PixelImage& b, const Rect& r) {
    if (a.width != b.width || a.height != b.height) return "the sizes differ";
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, a.height); ++y) {
        for (int x = std::max(r.left, 0); x < std::min(r.right, a.width); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * a.width + x;
            if ((a.pixels[i] & 0xFFFFFFu) != (b.pixels[i] & 0xFFFFFFu))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return "";
}

class InspectorTest : public StudioWindowTest {
protected:
    void select(const std::wstring& name) {
        appState.selectedObjectId = objectNamed(name)->id;
        refreshInspectorAndStatus();
        processPendingEvents();
    }
    SceneObject& selected() { return *findObjectById(appState.selectedObjectId); }
    void type(C field, const std::wstring& text) { setWindowText(control(field), text); }
    void apply() { dispatchCommand(kCommandApplyInspector); }
};

// ===== Fields and Details ========================================================================

TEST_F(InspectorTest, FieldsFollowTheSelection) {
    EXPECT_EQ(textOf(control(C::typeField)), L"Mesh");
    EXPECT_EQ(textOf(control(C::nameEdit)), L"Starter Cube");
    EXPECT_EQ(textOf(control(C::scaleEditY)), L"1.00");
    EXPECT_EQ(textOf(control(C::colorEditR)), L"72");
    EXPECT_EQ(textOf(control(C::rangeFovCaption)), L"FOV");
    EXPECT_EQ(textOf(control(C::rangeFovEdit)), L"50.00");  // a mesh shows its camera settings' fov
    EXPECT_EQ(textOf(control(C::visibleButton)), L"Hide");
    select(L"Point Light");
    EXPECT_EQ(textOf(control(C::typeField)), L"Light");
    EXPECT_EQ(textOf(control(C::rangeFovCaption)), L"Range");
    EXPECT_EQ(textOf(control(C::rangeFovEdit)), L"10.00");
    EXPECT_EQ(textOf(control(C::intensityEdit)), L"2.50");  // the factory's point light
    selected().locked = true;
    selected().visible = false;
    refreshInspector();
    EXPECT_EQ(textOf(control(C::visibleButton)), L"Show");
    EXPECT_EQ(textOf(control(C::lockButton)), L"Unlock");
    // Nothing selected: the fields keep what they showed.
    appState.selectedObjectId.clear();
    refreshInspector();
    EXPECT_EQ(textOf(control(C::typeField)), L"Light");
}

TEST_F(InspectorTest, DetailsOfTheActiveCamera) {
    select(L"Camera");
    appState.selectedFaces = {0};
    appState.project.scene.objects[1].parentId = appState.project.scene.objects[0].id;
    refreshInspector();
    EXPECT_EQ(textOf(control(C::inspectorInfoLabel)),
              L"Details\n"
              L"Mode: Object\n"
              L"Shading: Lit\n"
              L"Render: Active Camera  1280 x 720  crop on\n"
              L"Render status: Render: ready\n"
              L"Timeline: Frame 1 / 120  Range 1-120  24.00 fps  120 frames  0.00s  Loop on\n"
              L"Timeline focus: Scene  bridge Scene3D\n"
              L"Transform keys: 0 | Apply keyed transform is explicit and undoable.\n"
              L"Camera keys: 0 | Camera/light settings keys apply explicitly and undoably.\n"
              L"Key Inspector: no key selected; set a key first\n"
              L"Values: no key selected\n"
              L"Preset Browser: Clean Modeling Scene  Category All  (12 visible)\n"
              L"Preset status: Preset Browser ready\n"
              L"Capsules: Basic Primitive Kit [All] 21 visible, applied 0\n"
              L"Capsule status: Brimholt Capsules ready\n"
              L"Selection: V/E/F 0/0/1  Curve pts 0\n"
              L"Mesh: " + selected().mesh.primitive + L"  V/E/F " + std::to_wstring(selected().meshData.vertices.size()) +
                  L"/" + std::to_wstring(selected().meshData.edges.size()) + L"/" +
                  std::to_wstring(selected().meshData.faces.size()) + L"  N " +
                  std::to_wstring(selected().meshData.normals.size()) + L"  UV " +
                  std::to_wstring(selected().meshData.uvs.size()) + (selected().meshData.uvsValid ? L" authored" : L" fallback") +
                  L"  UVp " + std::to_wstring(selected().meshData.uvPlaceholders.size()) +
                  L"\n"
                  L"Camera: active  FOV 50.0  Clip 0.1-1000.0  Aspect 1.8\n"
                  L"Camera controls: View menu or toolbar toggles Camera View; Object > History / View can set the "
                  L"selected camera active.\n"
                  L"Camera guides: View > Camera Guides toggles frustum cages and look-target/coverage markers so you "
                  L"can see what the camera is aimed at before exporting.\n"
                  L"Parent: Starter Cube  Children: 0\n"
                  L"Materials: 1 slot\n"
                  L"  > 0: Material RGB 72,132,220 R 0.55 M 0.00 Tex 0\n"
                  L"    Color: -\n"
                  L"    Normal: -\n"
                  L"    Roughness: -\n"
                  L"    Metallic: -\n"
                  L"    Alpha: -\n"
                  L"    Emission: -\n"
                  L"Material menu: slots, PBR fields, face assignment, texture map metadata, and Phase 58 Material "
                  L"Capsules.\n"
                  L"Texture diagnostics:\n"
                  L"  Color map: none\n"
                  L"  Normal map: none\n"
                  L"  Roughness map: none\n"
                  L"  Alpha map: none\n"
                  L"  Alpha cutout: off\n"
                  L"  Resolved file: -\n"
                  L"  Basic color preview: inactive\n"
                  L"Modifiers: 0 (none - use Modifier menu to add stack entries)");
}

TEST_F(InspectorTest, DetailsOfALightAndAFlawedMesh) {
    select(L"Point Light");
    appState.interactionMode = InteractionMode::EditMesh;
    appState.componentMode = ComponentMode::Face;
    selected().light.capsuleLabel = L"Three-Point";
    selected().light.intensity = 2.0;
    selected().light.range = 10.0;
    selected().light.spotAngle = 35.0;
    selected().light.areaSize = 2.0;
    refreshInspector();
    const std::wstring light = textOf(control(C::inspectorInfoLabel));
    EXPECT_NE(light.find(L"Mode: Edit Mesh / Face\n"), std::wstring::npos);
    EXPECT_NE(light.find(L"Light: Point  intensity 2.00  range 10.00  spot 35.00  area 2.00\nLighting Capsule: "
                         L"Three-Point\nLighting influence:"),
              std::wstring::npos);
    EXPECT_EQ(light.find(L"Camera:"), std::wstring::npos);
    EXPECT_NE(light.find(L"Parent: None  Children: 0\nMaterials: 1 slot\n"), std::wstring::npos);
    EXPECT_NE(light.find(L"  Basic color preview: inactive\nModifiers: 0 (none"), std::wstring::npos);

    select(L"Starter Cube");
    selected().meshData.degenerateFaces = 2;
    refreshInspector();
    const std::wstring mesh = textOf(control(C::inspectorInfoLabel));
    EXPECT_EQ(mesh.substr(mesh.size() - 20), L"\nDegenerate faces: 2");
}

// ===== Apply =====================================================================================

TEST_F(InspectorTest, ApplyKeepsTheOldValueForTextThatIsNoNumber) {
    struct Case {
        const wchar_t* typed;
        double expected;  // position x after applying over 1.5
    };
    const Case cases[] = {{L"nan", 1.5},  {L"inf", 1.5},   {L"-inf", 1.5},   {L"1e400", 1.5}, {L"", 1.5},
                          {L"abc", 1.5},  {L"12abc", 12.0}, {L" -2.25", -2.25}, {L"+3", 3.0},  {L"1e7", 0.0}};
    for (const Case& c : cases) {
        selected().transform.position.x = 1.5;
        refreshInspector();
        type(C::positionEditX, c.typed);
        apply();
        EXPECT_EQ(selected().transform.position.x, c.expected) << std::string(c.typed, c.typed + wcslen(c.typed));
        EXPECT_TRUE(std::isfinite(selected().transform.scale.x));
    }
    // Scale with a bad number keeps its old value; rotation beyond its bound is clamped.
    type(C::scaleEditZ, L"nan");
    type(C::rotationEditY, L"99999");
    apply();
    EXPECT_EQ(selected().transform.scale.z, 1.0);
    EXPECT_EQ(selected().transform.rotation.y, 36000.0);
    EXPECT_TRUE(appState.dirty);
}

TEST_F(InspectorTest, ApplyWritesNameColourAndLightOrCamera) {
    type(C::nameEdit, L"");
    type(C::colorEditR, L"300");
    type(C::colorEditG, L"-5");
    type(C::colorEditB, L"12.7");
    type(C::intensityEdit, L"-4");
    type(C::rangeFovEdit, L"500");
    apply();
    const SceneObject& cube = selected();
    EXPECT_EQ(cube.name, L"Object");
    EXPECT_EQ(cube.materialSlots[0].r, 255);
    EXPECT_EQ(cube.materialSlots[0].g, 0);
    EXPECT_EQ(cube.materialSlots[0].b, 12);
    EXPECT_EQ(cube.material.r, 255);  // the base material mirrors the active slot
    EXPECT_EQ(cube.light.intensity, 0.0);
    EXPECT_EQ(cube.camera.fov, 179.0);  // a mesh's Apply writes its camera settings' fov
    EXPECT_EQ(appState.undoStack.size(), 1u);
    EXPECT_EQ(textOf(control(C::statusLabel)), L"\u25CF  Unsaved changes");
    EXPECT_EQ(listItemText(control(C::outlinerList), 0), L"[Mesh] Object");

    select(L"Point Light");
    type(C::rangeFovEdit, L"0.01");
    type(C::colorEditB, L"no digits");
    apply();
    EXPECT_EQ(selected().light.range, 0.1);
    EXPECT_EQ(selected().materialSlots[0].b, 220);
}

TEST_F(InspectorTest, ApplyDoesNothingWhenLockedOrUnselected) {
    objectNamed(L"Starter Cube");
    appState.project.scene.objects[1].parentId = appState.project.scene.objects[0].id;
    appState.project.scene.objects[0].locked = true;
    select(L"Camera");  // locked through its parent
    type(C::nameEdit, L"Renamed");
    apply();
    EXPECT_EQ(selected().name, L"Camera");
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_FALSE(appState.dirty);
    appState.selectedObjectId.clear();
    apply();
    EXPECT_TRUE(appState.undoStack.empty());
}

TEST_F(InspectorTest, ApplyButtonAppliesTheTransform) {
    const Rect inspector = appState.ui.regions.inspectorRect;
    ASSERT_LT(inspector.top, inspector.bottom);
    type(C::positionEditY, L"2.5");
    click(C::applyInspectorButton);
    EXPECT_EQ(selected().transform.position.y, 2.5);
    click(C::resetTransformButton);
    EXPECT_EQ(selected().transform.position.y, 0.0);
    EXPECT_EQ(textOf(control(C::positionEditY)), L"0.00");
}

// ===== Sections and scrolling ====================================================================

TEST_F(InspectorTest, HeaderClickTogglesOnlyItsSection) {
    const std::vector<InspectorSectionHeader> headers = inspectorSectionHeaders();
    ASSERT_EQ(headers.size(), 5u);
    const Rect camera = headers[2].rect;
    clickAt(main, Point{camera.left + 20, camera.top + 10});
    processPendingEvents();
    EXPECT_FALSE(appState.inspectorCameraOpen);
    EXPECT_TRUE(appState.inspectorTransformOpen && appState.inspectorDisplayOpen && appState.inspectorKeyframesOpen);
    EXPECT_EQ(textOf(control(C::statusLabel)), L"\u25CF  Inspector section toggled");
    EXPECT_EQ(inspectorSectionHeaders()[3].rect.top, camera.top + 34);  // the closed body is gone
    // A press in the bottom strip never toggles, even over a header.
    const Rect inspector = appState.ui.regions.inspectorRect;
    EXPECT_FALSE(inspectorHandleClick(Point{camera.left + 20, inspector.bottom - 30}));
    EXPECT_FALSE(inspectorHandleClick(Point{inspector.left - 5, camera.top + 10}));
    EXPECT_TRUE(inspectorHandleClick(Point{camera.left + 20, camera.top + 10}));
    EXPECT_TRUE(appState.inspectorCameraOpen);
}

// A press reaches only the headers the inspector shows. The header band covers whatever is
// scrolled up under it: a press on the band, its bottom line included, toggles nothing and changes
// neither the status line nor the scroll position, while the part of a header showing below the
// band still toggles its section. Near the bottom a header is left out once its top is within 74
// pixels of the inspector's bottom, and a press on it toggles nothing either.
TEST_F(InspectorTest, APressReachesOnlyTheHeadersShown) {
    const int band = appState.ui.regions.inspectorHeaderRect.bottom;
    const int bottom = appState.ui.regions.inspectorRect.bottom;
    struct Case {
        const char* name;
        std::size_t header;  // 0 Transform, 4 Notes
        int top;             // where the scroll puts the header's top
        int dy;              // the press, below the header's top
        bool toggles;
    };
    const Case cases[] = {
        {"header wholly under the band", 0, band - 30, 10, false},
        {"under the band, over a header half below it", 0, band - 13, 8, false},
        {"on the band's bottom line", 0, band - 13, 13, false},
        {"the header's first row below the band", 0, band - 13, 14, true},
        {"the header's part below the band", 0, band - 13, 23, true},
        {"a header left out above the footer", 4, bottom - 74, 4, false},
        {"the lowest header shown above the footer", 4, bottom - 75, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appState.inspectorTransformOpen = appState.inspectorNotesOpen = true;
        setInspectorScroll(0);
        const int scroll = inspectorSectionHeaders()[c.header].rect.top - c.top;
        setInspectorScroll(scroll);
        processPendingEvents();
        ASSERT_EQ(appState.inspectorScroll, scroll);
        const Rect header = inspectorSectionHeaders()[c.header].rect;
        ASSERT_EQ(header.top, c.top);
        setStatusText(L"\u25CF  Ready");
        clickAt(main, Point{header.left + 20, header.top + c.dy});
        processPendingEvents();
        const bool open = c.header == 0 ? appState.inspectorTransformOpen : appState.inspectorNotesOpen;
        EXPECT_EQ(open, !c.toggles);
        EXPECT_EQ(textOf(control(C::statusLabel)),
                  c.toggles ? L"\u25CF  Inspector section toggled" : L"\u25CF  Ready");
        if (!c.toggles) {
            EXPECT_EQ(appState.inspectorScroll, scroll);
        }
    }
}

// A header scrolled up until its last row is the band's bottom line is not shown, and its open
// section's body cap goes with it: the rows just under the band read the same there as one scroll
// step further, where the header lies wholly under the band. One step back, the header's last row
// and the cap show there.
TEST_F(InspectorTest, AHeaderHiddenUnderTheBandShowsNoBodyCap) {
    ASSERT_TRUE(appState.inspectorTransformOpen);
    const int band = appState.ui.regions.inspectorHeaderRect.bottom;
    setInspectorScroll(0);
    const Rect header = inspectorSectionHeaders()[0].rect;
    const int hidden = header.bottom - (band + 1);
    const auto paintAt = [&](int scroll) {
        setInspectorScroll(scroll);
        processPendingEvents();
        EXPECT_EQ(appState.inspectorScroll, scroll);
        return grabWindow(main);
    };
    // Seven rows under the band's line, where a cap under the hidden header would lie; the
    // section's fields start lower at all three scrolls.
    const Rect underTheBand{header.left, band + 1, header.right, band + 8};
    const PixelImage atHidden = paintAt(hidden);
    const PixelImage further = paintAt(hidden + 1);
    const PixelImage back = paintAt(hidden - 1);
    ASSERT_EQ(inspectorSectionHeaders()[0].rect.bottom, band + 2);
    EXPECT_EQ(firstDifference(atHidden, further, underTheBand), "");
    EXPECT_NE(firstDifference(back, further, underTheBand), "");
}

TEST_F(InspectorTest, ThumbGeometry) {
    struct Case {
        int maxScroll;
        int scroll;
        Rect client;
        Rect thumb;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 14, 404}, {2, 2, 12, 402}},           // nothing to scroll: the whole track
        {400, 0, {0, 0, 14, 404}, {2, 2, 12, 202}},         // 400 x 400 / 800
        {400, 400, {0, 0, 14, 404}, {2, 202, 12, 402}},     // at the end
        {100000, 50, {0, 0, 14, 404}, {2, 2, 12, 30}},      // at least 28 long
        {400, 999, {0, 0, 2, 0}, {2, 2, 3, 30}},            // a degenerate window
    };
    for (const Case& c : cases) {
        appState.inspectorMaxScroll = c.maxScroll;
        appState.inspectorScroll = c.scroll;
        EXPECT_EQ(inspectorThumbRect(c.client), c.thumb) << c.maxScroll << " " << c.scroll;
    }
}

// A long Details text (here 32 material slots) grows its label, and the scroll range with it, so
// that the text's last line can be scrolled into view.
TEST_F(InspectorTest, LongDetailsGrowTheLabelSoTheirEndScrollsIntoView) {
    const std::wstring id = objectNamed(L"Starter Cube")->id;
    SceneObject& cube = *findObjectById(id);
    select(L"Starter Cube");
    cube.materialSlots.resize(32, cube.materialSlots.front());
    select(L"Starter Cube");
    Rect client;
    getClientRect(main, client);
    const LayoutInput before = buildLayoutInput(client.right, client.bottom);
    const int textHeight = before.measureDetailsText(300);
    ASSERT_GT(textHeight, 520);
    setInspectorScroll(appState.inspectorMaxScroll);
    processPendingEvents();
    const MainLayout layout = computeMainLayout(buildLayoutInput(client.right, client.bottom));
    const ControlPlacement& label = layout.at(C::inspectorInfoLabel);
    ASSERT_TRUE(label.visible);
    const int height = label.rect.bottom - label.rect.top;
    EXPECT_GE(height, before.measureDetailsText(label.rect.right - label.rect.left));
    if (label.visiblePart) {
        EXPECT_EQ(label.visiblePart->bottom, height);  // the end is not cut
    }
    // Back to one slot: the label shrinks to its usual height and the range with it.
    const int longRange = appState.inspectorMaxScroll;
    findObjectById(id)->materialSlots.resize(1);
    select(L"Starter Cube");
    EXPECT_LT(appState.inspectorMaxScroll, longRange);
}

// Scrolling repaints everything it moved: after every wheel notch and every step of a thumb drag,
// the screen shows in the inspector exactly what a paint of the whole window shows.
TEST_F(InspectorTest, ScrollingLeavesNothingStaleOnScreen) {
    for (const Point size : {Point{1920, 1080}, Point{1500, 860}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        moveWindow(main, 0, 0, size.x, size.y, true);
        setInspectorScroll(0);
        processPendingEvents();
        const Rect inspector = appState.ui.regions.inspectorRect;
        // Where the screen differs from a paint of the whole inspector.
        auto staleOnScreen = [&] {
            processPendingEvents();
            const PixelImage shown = grabShownPixels(main);
            redrawWindow(main, &inspector, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            processPendingEvents();
            const PixelImage fresh = grabShownPixels(main);
            return shown.pixels.empty() ? std::string("nothing shown") : firstDifference(shown, fresh, inspector);
        };
        const Point over{(inspector.left + inspector.right) / 2, inspector.top + 300};
        for (int notch = 0; notch < 14; ++notch) {
            turnWheel(main, over, -120);
            ASSERT_EQ(staleOnScreen(), "") << "wheel down to " << appState.inspectorScroll;
        }
        for (int notch = 0; notch < 14; ++notch) {
            turnWheel(main, over, 120);
            ASSERT_EQ(staleOnScreen(), "") << "wheel up to " << appState.inspectorScroll;
        }
        const WindowHandle bar = control(C::inspectorScrollbar);
        Rect client;
        getClientRect(bar, client);
        const Rect thumb = inspectorThumbRect(client);
        const int y = (thumb.top + thumb.bottom) / 2;
        pressMouse(bar, Point{5, y});
        for (int dy : {3, 7, 12, 18, 11, 5, 0}) {
            moveMouse(bar, Point{5, y + dy});
            ASSERT_EQ(staleOnScreen(), "") << "thumb drag to " << appState.inspectorScroll;
        }
        releaseMouse(bar, Point{5, y});
    }
}

TEST_F(InspectorTest, ScrollbarPagesAndDrags) {
    ASSERT_GT(appState.inspectorMaxScroll, 200);
    const WindowHandle bar = control(C::inspectorScrollbar);
    Rect client;
    getClientRect(bar, client);
    const Rect thumb = inspectorThumbRect(client);
    clickAt(bar, Point{client.right / 2, client.bottom - 3});  // below the thumb: a page down
    EXPECT_EQ(appState.inspectorScroll, 120);
    const Rect moved = inspectorThumbRect(client);
    clickAt(bar, Point{client.right / 2, moved.top - 1 > 0 ? moved.top - 1 : 0});
    EXPECT_EQ(appState.inspectorScroll, 0);
    // Dragging the thumb down by its free travel scrolls to the end.
    const int mid = (thumb.top + thumb.bottom) / 2;
    pressMouse(bar, Point{5, mid});
    EXPECT_TRUE(appState.inspectorThumbDragging);
    moveMouse(bar, Point{5, mid + 20});
    const int travel = (client.bottom - 4) - (thumb.bottom - thumb.top);
    EXPECT_EQ(appState.inspectorScroll, mulDiv(20, appState.inspectorMaxScroll, travel));
    releaseMouse(bar, Point{5, mid + 20});
    EXPECT_FALSE(appState.inspectorThumbDragging);
    turnWheel(bar, Point{5, 5}, -120);
    EXPECT_EQ(appState.inspectorScroll, mulDiv(20, appState.inspectorMaxScroll, travel) + 44);
}

}  // namespace
}  // namespace bh
