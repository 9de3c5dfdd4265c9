// The viewport's overlay texts in a real paint: the heads-up lines, the edit help line, the camera
// frame's title, the camera labels, the selected object's "origin" label and the active camera's
// coverage label never cover one another, the frame's edges or (the labels beside objects) the
// gizmo; each stays where it is given unless something is there, and the texts of fixed places
// keep theirs whatever is selected under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/fonts.h"
#include "platform/windowPaint.h"
#include "scene/meshData.h"
#include "scene/objectCommands.h"
#include "scene/text.h"
#include "shell/applicationReset.h"
#include "viewport/overlayTexts.h"
#include "viewport/transformGizmo.h"
#include "viewport/viewProjection.h"
#include "viewportFixtures.h"
#include "viewportWindowFixture.h"

namespace bh {
namespace {

using testing::buildStarterScene;
using testing::paintCanvas;
using testing::objectAt;

// The program's two overlay fonts, as the main window makes them, for as long as a test runs.
struct ProgramFonts {
    ProgramFonts() {
        for (auto [font, height] : {std::pair{&appState.ui.uiFont, -14}, std::pair{&appState.ui.smallFont, -12}}) {
            LogFont description;
            description.height = height;
            description.faceName = L"Segoe UI";
            *font = createFontIndirect(description);
        }
    }
    ~ProgramFonts() {
        deleteObject(appState.ui.uiFont);
        deleteObject(appState.ui.smallFont);
        appState.ui.uiFont = FontHandle{};
        appState.ui.smallFont = FontHandle{};
    }
};

// A single line drawn vertically centred in the rows top..bottom.
void expectCentredIn(const Rect& covered, int top, int bottom) {
    EXPECT_GE(covered.top, top);
    EXPECT_LE(covered.bottom, bottom);
    EXPECT_NEAR(covered.top + covered.bottom, top + bottom, 1);
}

struct Size {
    int width;
    int height;
};

const PlacedOverlayText* findPlaced(const std::wstring& prefix) {
    for (const PlacedOverlayText& placed : lastPaintOverlayTexts()) {
        if (placed.text.rfind(prefix, 0) == 0) return &placed;
    }
    return nullptr;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void expectNothingCovered(const char* what) {
    SCOPED_TRACE(what);
    const std::vector<PlacedOverlayText>& texts = lastPaintOverlayTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_LT(texts[i].covered.left, texts[i].covered.right) << toUtf8(texts[i].text);
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(overlap(texts[i].covered, texts[j].covered))
                << toUtf8(texts[i].text) << " / " << toUtf8(texts[j].text);
        }
        // The gizmo stands on its object, so only the labels beside objects keep clear of it; every
        // text keeps clear of the camera frame's edges.
        for (const ReservedOverlayLine& line : lastPaintOverlayLines()) {
            if (line.kind == OverlayReservation::GizmoShape && !texts[i].clearOfGizmo) continue;
            EXPECT_FALSE(doesLineTouchRect(line, texts[i].covered)) << toUtf8(texts[i].text) << " and a reserved line";
        }
    }
}

// A text either sits where it is given (a single line centred in the rows top..bottom) or, when
// an earlier text is there, just below that one.
void expectGivenOrJustBelowAnEarlierText(const PlacedOverlayText& placed, int top, int bottom) {
    SCOPED_TRACE(toUtf8(placed.text));
    const std::vector<PlacedOverlayText>& texts = lastPaintOverlayTexts();
    const bool given = placed.covered.top >= top && placed.covered.bottom <= bottom &&
                       std::abs(placed.covered.top + placed.covered.bottom - top - bottom) <= 1;
    bool justBelow = false;
    for (const PlacedOverlayText& earlier : texts) {
        if (&earlier == &placed) break;
        justBelow = justBelow || earlier.covered.bottom == placed.covered.top;
    }
    EXPECT_TRUE(given || justBelow) << placed.covered.top << ".." << placed.covered.bottom;
}

// The starter scene at two viewport sizes: the selected cube at the centre under its gizmo,
// inside the active camera, whose frame title sits where the heads-up lines go; then the
// letterboxed camera view. Nothing covers anything; the frame title, drawn before the heads-up
// lines, keeps its place, and the lines keep theirs or move just below the text they met.
TEST(OverlayTexts, StarterSceneTextsStayClearOfEachOtherAndTheGizmo) {
    buildStarterScene();
    const ProgramFonts fonts;
    for (const bool cameraView : {false, true}) {
        for (const Size size : {Size{760, 460}, Size{785, 455}}) {
            SCOPED_TRACE(std::to_string(size.width) + (cameraView ? " camera view" : " frame"));
            appState.cameraView = cameraView;
            DrawingCanvas canvas(size.width, size.height);
            paintCanvas(canvas, ViewportPaintOptions{});
            const Rect viewport{0, 0, size.width, size.height};
            const PlacedOverlayText* position = findPlaced(cameraView ? L"Camera  Pos " : L"Selected  ");
            const PlacedOverlayText* status = findPlaced(L"Keys: ");
            const PlacedOverlayText* title = findPlaced(L"Active Camera: ");
            ASSERT_TRUE(position && status && title);
            if (!cameraView) {
                ASSERT_FALSE(lastPaintOverlayLines().empty());  // the gizmo's three handles
                ASSERT_TRUE(findPlaced(L"origin") && findPlaced(L"IN ACTIVE CAMERA"));
            }
            expectNothingCovered("");
            const Rect frame = cameraFrameRect(viewport);
            EXPECT_EQ(title->covered.left, frame.left + 10);
            expectCentredIn(title->covered, std::max(viewport.top + 4, frame.top + 8), frame.top + 30);
            EXPECT_EQ(position->covered.left, 18);
            expectGivenOrJustBelowAnEarlierText(*position, 12, 32);
            EXPECT_EQ(status->covered.left, 18);
            expectGivenOrJustBelowAnEarlierText(*status, 34, 54);
        }
    }
}

// A flat grid of columns x rows quads around the origin.
MeshData makeGridMesh(int columns, int rows) {
    MeshData mesh;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) mesh.vertices.push_back({c * 0.01 - columns * 0.005, 0.0, r * 0.01 - rows * 0.005});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::int32_t a = r * (columns + 1) + c;
            MeshFace face;
            face.indices = {a, a + 1, a + columns + 2, a + columns + 1};
            mesh.faces.push_back(face);
        }
    }
    return mesh;
}

// A selected dense mesh at the origin carries its proxy label and its note beside the "origin"
// label and the camera's coverage label: all four readable, none over another or the gizmo.
TEST(OverlayTexts, DenseMeshLabelsStayClearOfTheOriginLabel) {
    const ProgramFonts fonts;
    for (const auto& [columns, rows, label] : {std::tuple{300, 240, L"Phase 65.2 preview proxy: "},
                                               std::tuple{200, 160, L"Full mesh loaded; cached LOD"}}) {
        SCOPED_TRACE(columns);
        buildStarterScene();
        objectAt(0).meshData = makeGridMesh(columns, rows);
        finalizeMeshData(objectAt(0));
        DrawingCanvas canvas(760, 460);
        paintCanvas(canvas, ViewportPaintOptions{});
        ASSERT_TRUE(findPlaced(label));
        ASSERT_TRUE(findPlaced(L"Full mesh loaded; ") && findPlaced(L"origin") && findPlaced(L"IN ACTIVE CAMERA"));
        expectNothingCovered("");
    }
}

// The coverage label starts clear of its marker's right-hand tick (which ends 5 pixels past the
// 12- or 15-pixel ring), so its first letter is not drawn into the tick.
TEST(OverlayTexts, CoverageLabelStartsPastTheMarkersTick) {
    const ProgramFonts fonts;
    for (const auto& [position, label, radius] : {std::tuple{Vec3{0, 0, 0}, L"IN ACTIVE CAMERA", 12},
                                                  std::tuple{Vec3{7, 0, 0}, L"OUT OF ACTIVE CAMERA", 15}}) {
        SCOPED_TRACE(radius);
        buildStarterScene();
        objectAt(0).transform.position = position;
        appState.interactionMode = InteractionMode::EditMesh;  // no gizmo: the label keeps its row
        DrawingCanvas canvas(760, 460);
        paintCanvas(canvas, ViewportPaintOptions{});
        const PlacedOverlayText* placed = findPlaced(label);
        ASSERT_TRUE(placed);
        const Point p = projectToScreen(position, Rect{0, 0, 760, 460});
        EXPECT_GT(placed->covered.left, p.x + radius + 5);
        EXPECT_LE(placed->covered.left, p.x + radius + 10);
    }
}

// The gizmo's axis letters never cover each other: seen through the starter camera the Y and Z
// handles both point up, and Z's letter stands right of Y's; in the orbit view, where the
// handles part, each letter sits just past its handle's end.
TEST(OverlayTexts, GizmoAxisLettersStandApart) {
    buildStarterScene();
    const ProgramFonts fonts;
    DrawingCanvas canvas(760, 460);
    const Rect viewport{0, 0, 760, 460};
    for (const bool cameraView : {true, false}) {
        SCOPED_TRACE(cameraView ? "camera view" : "orbit view");
        appState.cameraView = cameraView;
        const GizmoAxisLetters letters = placeGizmoAxisLetters(canvas.dc, viewport, objectAt(0));
        ASSERT_TRUE(letters.shown);
        for (int i = 0; i < 3; ++i) {
            EXPECT_LT(letters.boxes[i].left, letters.boxes[i].right);
            for (int j = i + 1; j < 3; ++j) EXPECT_FALSE(overlap(letters.boxes[i], letters.boxes[j])) << i << " " << j;
        }
        if (!cameraView) {
            for (int axis = 1; axis <= 3; ++axis) {
                const Point end = gizmoAxisEndpoint(viewport, objectAt(0).transform.position, axis, kGizmoAxisLength);
                EXPECT_EQ(letters.boxes[axis - 1].left, end.x + 4);
                EXPECT_EQ(letters.boxes[axis - 1].top, end.y - 8);
            }
        }
    }
}

// Where nothing collides, every text is exactly where it is given.
TEST(OverlayTexts, TextsWithNothingUnderThemKeepTheirPlaces) {
    resetApplicationState();  // no objects: no camera frame, no gizmo
    const ProgramFonts fonts;
    DrawingCanvas canvas(760, 460);
    paintCanvas(canvas, ViewportPaintOptions{});
    const PlacedOverlayText* position = findPlaced(L"Viewport  Pos ");
    const PlacedOverlayText* status = findPlaced(L"Keys: ");
    ASSERT_TRUE(position && status);
    expectCentredIn(position->covered, 12, 32);
    expectCentredIn(status->covered, 34, 54);
    EXPECT_TRUE(lastPaintOverlayLines().empty());
}

// ===== In the viewport window ====================================================================
// The viewport window painting the default project at the sizes the main window gives it at
// 1500 x 860 (746 x 463) and 1920 x 1080 (1100 x 645) with the panels as the layout first had
// them; the lines each paint drew are read back from the platform's records.

struct ViewportSize {
    int width;
    int height;
};
constexpr ViewportSize kViewportSizes[] = {{746, 463}, {1100, 645}};

class OverlayTextsInWindow : public ViewportWindowFixture {
protected:
    std::optional<ProgramFonts> fonts;

    void SetUp() override {
        ViewportWindowFixture::SetUp();
        fonts.emplace();
    }
    void TearDown() override {
        fonts.reset();
        ViewportWindowFixture::TearDown();
    }

    void resize(ViewportSize size) {
        moveWindow(window, 0, 0, size.width, size.height, true);
        processPendingEvents();
        ASSERT_EQ(client().right, size.width);
        ASSERT_EQ(client().bottom, size.height);
    }

    // Paints the viewport now; the lines that paint drew.
    std::vector<DrawnTextRecord> paintTexts() {
        startRecordingDrawnTexts();
        invalidateRect(window, nullptr, false);
        updateWindow(window);
        std::vector<DrawnTextRecord> texts;
        for (const DrawnTextRecord& r : takeDrawnTexts())
            if (r.window == window) texts.push_back(r);
        return texts;
    }
};

const DrawnTextRecord* findDrawn(const std::vector<DrawnTextRecord>& texts, const std::wstring& prefix) {
    for (const DrawnTextRecord& r : texts)
        if (r.text.rfind(prefix, 0) == 0) return &r;
    return nullptr;
}

// No line of the paint is drawn over another.
void expectNoTextOverAnother(const std::vector<DrawnTextRecord>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(overlap(texts[i].covered, texts[j].covered))
                << toUtf8(texts[i].text) << " / " << toUtf8(texts[j].text);
        }
    }
}

int countPixelsOf(const PixelImage& image, const Rect& area, ColorRef color) {
    int count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, image.height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, image.width); ++x) {
            const std::uint32_t v = image.pixels[static_cast<std::size_t>(y) * image.width + x];
            count += rgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF) == color;
        }
    }
    return count;
}

// The active camera's frame, drawn just before the heads-up lines, runs where the first line is
// given (its top edge 21 and 13 pixels down; in a wide viewport its left edge 77 pixels in); the
// lines are drawn clear of it, the first one whole, minus sign included, in camera view and in
// the orbit view.
TEST_F(OverlayTextsInWindow, CameraFrameEdgeNeverRunsThroughTheHeadsUpLines) {
    const ColorRef frameColor = rgb(139, 209, 255);
    for (const ViewportSize size : {kViewportSizes[0], kViewportSizes[1], ViewportSize{900, 420}}) {
        for (const bool cameraView : {true, false}) {
            SCOPED_TRACE(std::to_string(size.width) + (cameraView ? " camera view" : " orbit view"));
            resize(size);
            appState.cameraView = cameraView;
            const std::vector<DrawnTextRecord> texts = paintTexts();
            const PixelImage image = grabWindow(window);
            const DrawnTextRecord* position = findDrawn(texts, cameraView ? L"Camera  Pos " : L"Selected  ");
            const DrawnTextRecord* status = findDrawn(texts, L"Keys: ");
            ASSERT_TRUE(position && status);
            if (cameraView) {
                EXPECT_EQ(position->shown, L"Camera  Pos 0.00, 2.00, -6.00");
                EXPECT_FALSE(position->cut);
            }
            EXPECT_EQ(countPixelsOf(image, position->covered, frameColor), 0);
            EXPECT_EQ(countPixelsOf(image, status->covered, frameColor), 0);
            expectNoTextOverAnother(texts);
        }
    }
}

// In Edit Mesh the help line keeps its place under the heads-up lines, and none of them is drawn
// over another.
TEST_F(OverlayTextsInWindow, EditMeshHelpLineAndHeadsUpLinesStayApart) {
    appState.interactionMode = InteractionMode::EditMesh;
    for (const ViewportSize size : kViewportSizes) {
        for (const bool cameraView : {false, true}) {
            SCOPED_TRACE(std::to_string(size.width) + (cameraView ? " camera view" : " orbit view"));
            resize(size);
            appState.cameraView = cameraView;
            const std::vector<DrawnTextRecord> texts = paintTexts();
            const DrawnTextRecord* help = findDrawn(texts, L"Edit Mesh: click Vertexs in viewport");
            ASSERT_TRUE(help);
            ASSERT_TRUE(findDrawn(texts, L"Keys: "));
            EXPECT_EQ(help->covered.left, 18);
            expectNoTextOverAnother(texts);
        }
    }
}

// A selected Text object whose gizmo and labels stand where the heads-up lines go: the lines, the
// texture note of its unmapped material included, stay where they are with the object elsewhere;
// the object's own labels move clear of them instead.
TEST_F(OverlayTextsInWindow, HeadsUpLinesKeepTheirPlacesWithTheSelectionUnderThem) {
    addObject(ObjectKind::Text, L"Text");
    SceneObject& text = *findObjectById(appState.selectedObjectId);
    ASSERT_EQ(text.kind, ObjectKind::Text);
    for (Material& slot : text.materialSlots) {
        for (TextureMap& map : slot.textureMaps) {
            if (map.channel != L"color") continue;
            map.path = L"wood.png";
            map.enabled = true;
        }
    }
    for (const ViewportSize size : kViewportSizes) {
        SCOPED_TRACE(size.width);
        resize(size);
        const Rect viewport{0, 0, size.width, size.height};
        text.transform.position = Vec3{};
        const std::vector<DrawnTextRecord> apart = paintTexts();
        // A place on the grid whose projection lies under the first heads-up lines.
        std::optional<Vec3> under;
        for (int x = -8; x <= 8 && !under; ++x) {
            for (int y = 0; y <= 4 && !under; ++y) {
                for (int z = -8; z <= 8 && !under; ++z) {
                    const Point p = projectToScreen(Vec3{double(x), double(y), double(z)}, viewport);
                    if (p.x >= 60 && p.x <= 160 && p.y >= 40 && p.y <= 70) under = Vec3{double(x), double(y), double(z)};
                }
            }
        }
        ASSERT_TRUE(under);
        text.transform.position = *under;
        const std::vector<DrawnTextRecord> beneath = paintTexts();
        for (const std::wstring prefix : {L"Selected  Text", L"Keys: ", L"Texture preview: "}) {
            SCOPED_TRACE(toUtf8(prefix));
            const DrawnTextRecord* before = findDrawn(apart, prefix);
            const DrawnTextRecord* after = findDrawn(beneath, prefix);
            ASSERT_TRUE(before && after);
            EXPECT_EQ(after->covered.left, before->covered.left);
            EXPECT_EQ(after->covered.top, before->covered.top);
        }
        const DrawnTextRecord* note = findDrawn(beneath, L"Texture preview: ");
        EXPECT_EQ(note->covered.top, 140);
        expectNoTextOverAnother(beneath);
    }
}

// A second camera made where the first stands: both labels are drawn, one clear of the other.
TEST_F(OverlayTextsInWindow, TwoCamerasInOnePlaceShowTwoSeparateLabels) {
    addObject(ObjectKind::Camera, L"Camera");
    for (const ViewportSize size : kViewportSizes) {
        SCOPED_TRACE(size.width);
        resize(size);
        const std::vector<DrawnTextRecord> texts = paintTexts();
        std::vector<const DrawnTextRecord*> labels;
        for (const DrawnTextRecord& r : texts)
            if (r.text.find(L"FOV 50 deg") != std::wstring::npos) labels.push_back(&r);
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_FALSE(overlap(labels[0]->covered, labels[1]->covered));
        expectNoTextOverAnother(texts);
    }
}

}  // namespace
}  // namespace bh
