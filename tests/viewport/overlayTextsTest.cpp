// The viewport's overlay texts in a real paint: the heads-up lines, the camera frame's title, the
// selected object's "origin" label and the active camera's coverage label never cover one another
// or the gizmo, and each stays where it is given unless something drawn earlier is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "viewport/overlayTexts.h"
#include "viewport/viewProjection.h"
#include "viewportFixtures.h"

namespace bh {
namespace {

using testing::buildStarterScene;
using testing::paintCanvas;
using testing::resetAppState;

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

std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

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
        EXPECT_LT(texts[i].covered.left, texts[i].covered.right) << narrow(texts[i].text);
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(overlap(texts[i].covered, texts[j].covered))
                << narrow(texts[i].text) << " / " << narrow(texts[j].text);
        }
        for (const ReservedOverlayLine& line : lastPaintOverlayLines()) {
            EXPECT_FALSE(doesLineTouchRect(line, texts[i].covered)) << narrow(texts[i].text) << " and a gizmo handle";
        }
    }
}

// A text either sits where it is given (a single line centred in the rows top..bottom) or, when
// an earlier text is there, just below that one.
void expectGivenOrJustBelowAnEarlierText(const PlacedOverlayText& placed, int top, int bottom) {
    SCOPED_TRACE(narrow(placed.text));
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

// Where nothing collides, every text is exactly where it is given.
TEST(OverlayTexts, TextsWithNothingUnderThemKeepTheirPlaces) {
    resetAppState();  // no objects: no camera frame, no gizmo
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

}  // namespace
}  // namespace bh
