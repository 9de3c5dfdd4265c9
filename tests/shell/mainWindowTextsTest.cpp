// The main window at 1500 x 860 and 1920 x 1080, read back from a real paint: no text is drawn over
// another or hidden under a control. In the viewport the first heads-up line shows whole, clear of
// the camera frame, and the Edit Mesh help line stands apart from the heads-up lines; in the
// timeline the ruler shows its numbers, every row name sits in the row list, and the camera or
// light key summary is shown beside its key buttons, not under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/testing.h"
#include "platform/windowPaint.h"
#include "scene/appState.h"
#include "scene/objectFactory.h"
#include "scene/text.h"
#include "shell/layoutPass.h"
#include "tests/shell/studioWindowFixture.h"
#include "viewport/viewProjection.h"

namespace bh {
namespace {

using C = MainControl;

struct WindowSize {
    int width;
    int height;
};
constexpr WindowSize kSizes[] = {{1500, 860}, {1920, 1080}};

bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A drawn line in the main window's client coordinates.
struct ShownText {
    WindowHandle window;
    std::wstring text;
    Rect rect;
};

class MainWindowTextsTest : public StudioWindowTest {
protected:
    void resize(WindowSize size) {
        moveWindow(main, 0, 0, size.width, size.height, true);
        processPendingEvents();
        Rect client;
        getClientRect(main, client);
        ASSERT_EQ(client.right, size.width);
        ASSERT_EQ(client.bottom, size.height);
    }

    // A window's client rectangle in the main window's client coordinates.
    Rect rectInMain(WindowHandle window) {
        Rect r;
        getClientRect(window, r);
        Point topLeft{0, 0};
        clientToScreen(window, topLeft);
        screenToClient(main, topLeft);
        return Rect{topLeft.x, topLeft.y, topLeft.x + r.right, topLeft.y + r.bottom};
    }

    // Repaints the whole window with its controls; every line drawn, in the main window's client
    // coordinates.
    std::vector<ShownText> paintTexts() {
        startRecordingDrawnTexts();
        redrawWindow(main, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        processPendingEvents();
        std::vector<ShownText> shown;
        for (const DrawnTextRecord& r : takeDrawnTexts()) {
            if (!r.window || r.covered.left >= r.covered.right) continue;
            const Rect origin = rectInMain(r.window);
            shown.push_back(ShownText{r.window, r.shown,
                                      Rect{r.covered.left + origin.left, r.covered.top + origin.top,
                                           r.covered.right + origin.left, r.covered.bottom + origin.top}});
        }
        return shown;
    }

    // The visible controls of the main window in its client coordinates.
    std::vector<std::pair<C, Rect>> visibleControls() {
        std::vector<std::pair<C, Rect>> controls;
        for (std::size_t i = 0; i < kMainControlCount; ++i) {
            const C c = static_cast<C>(i);
            const WindowHandle h = control(c);
            if (h && isWindowVisible(h)) controls.emplace_back(c, rectInMain(h));
        }
        return controls;
    }

    Point pixelInViewport(const std::wstring& id) {
        Rect client;
        getClientRect(appState.ui.viewportWindow, client);
        return projectToScreen(findObjectById(id)->transform.position, client);
    }

    // The width a line needs in a label's font.
    int textWidthIn(WindowHandle label, const std::wstring& text) {
        const DcHandle dc = getDc(label);
        const FontHandle font = handleFromParam<FontHandle>(
            static_cast<std::uint64_t>(sendMessage(label, WM_GETFONT, 0, 0)));
        const FontHandle old = selectObject(dc, font);
        TextExtent extent;
        getTextExtentPoint32(dc, text, extent);
        selectObject(dc, old);
        releaseDc(label, dc);
        return extent.width;
    }
};

const ShownText* findShown(const std::vector<ShownText>& texts, WindowHandle window, const std::wstring& prefix) {
    for (const ShownText& t : texts)
        if (t.window == window && t.text.rfind(prefix, 0) == 0) return &t;
    return nullptr;
}

// The starter scene through its camera: the first heads-up line reads whole, with no pixel of the
// frame's edge in it; in Edit Mesh the help line and the heads-up lines stand apart; no two texts
// of the viewport cover each other.
TEST_F(MainWindowTextsTest, ViewportHeadsUpLinesReadWholeBesideTheFrameAndTheHelpLine) {
    const WindowHandle viewport = appState.ui.viewportWindow;
    for (const WindowSize size : kSizes) {
        SCOPED_TRACE(size.width);
        resize(size);
        for (const bool editMesh : {false, true}) {
            appState.cameraView = !editMesh;
            appState.interactionMode = editMesh ? InteractionMode::EditMesh : InteractionMode::Object;
            const std::vector<ShownText> texts = paintTexts();
            std::vector<const ShownText*> inViewport;
            for (const ShownText& t : texts)
                if (t.window == viewport) inViewport.push_back(&t);
            for (std::size_t i = 0; i < inViewport.size(); ++i)
                for (std::size_t j = i + 1; j < inViewport.size(); ++j)
                    EXPECT_FALSE(overlap(inViewport[i]->rect, inViewport[j]->rect))
                        << toUtf8(inViewport[i]->text) << " / " << toUtf8(inViewport[j]->text);
            if (editMesh) {
                EXPECT_TRUE(findShown(texts, viewport, L"Edit Mesh: click Vertexs"));
                continue;
            }
            const ShownText* position = findShown(texts, viewport, L"Camera  Pos ");
            ASSERT_TRUE(position);
            EXPECT_EQ(position->text, L"Camera  Pos 0.00, 2.00, -6.00");
            const PixelImage image = grabWindow(viewport);
            const Rect origin = rectInMain(viewport);
            int framePixels = 0;
            for (int y = position->rect.top; y < position->rect.bottom; ++y) {
                for (int x = position->rect.left; x < position->rect.right; ++x) {
                    const std::uint32_t v = image.pixels[static_cast<std::size_t>(y - origin.top) * image.width +
                                                         static_cast<std::size_t>(x - origin.left)];
                    framePixels += (v & 0xFFFFFF) == 0x8BD1FFu;  // RGB(139,209,255)
                }
            }
            EXPECT_EQ(framePixels, 0);
        }
    }
}

// The ruler's seven frame numbers are drawn above the rows and no control lies over any of them.
TEST_F(MainWindowTextsTest, TimelineRulerShowsItsNumbers) {
    for (const WindowSize size : kSizes) {
        SCOPED_TRACE(size.width);
        resize(size);
        const std::vector<ShownText> texts = paintTexts();
        const std::vector<std::pair<C, Rect>> controls = visibleControls();
        const Rect track = appState.ui.regions.timelineTrackRect;
        // The band above the rows, as wide as the panel (the last number is centred on the last
        // frame, 8 pixels in from the key area's edge).
        const Rect band{appState.ui.regions.timelineRect.left, track.top, appState.ui.regions.timelineRect.right,
                        track.top + 24};
        for (const wchar_t* number : {L"1", L"20", L"40", L"60", L"80", L"100", L"120"}) {
            SCOPED_TRACE(toUtf8(number));
            const ShownText* shown = nullptr;
            for (const ShownText& t : texts)
                if (t.window == main && t.text == number && contains(band, t.rect)) shown = &t;
            ASSERT_TRUE(shown);
            for (const auto& [c, rect] : controls)
                EXPECT_FALSE(overlap(rect, shown->rect)) << "under control #" << controlIndex(c);
        }
    }
}

// All five row names are drawn, each inside the row list's box.
TEST_F(MainWindowTextsTest, TimelineRowNamesSitInTheirBox) {
    for (const WindowSize size : kSizes) {
        SCOPED_TRACE(size.width);
        resize(size);
        const std::vector<ShownText> texts = paintTexts();
        const Rect rows = appState.ui.regions.timelineRowsRect;
        for (const wchar_t* name : {L"Camera / Light", L"Transform", L"Position", L"Rotation", L"Scale"}) {
            SCOPED_TRACE(toUtf8(name));
            const ShownText* shown = findShown(texts, main, name);
            ASSERT_TRUE(shown);
            EXPECT_TRUE(contains(rows, shown->rect)) << shown->rect.top << ".." << shown->rect.bottom << " in "
                                                     << rows.top << ".." << rows.bottom;
        }
    }
}

// With the light, then the camera selected, its key summary is shown beside its three key
// buttons, clear of them and of the transform summary; at 1920 x 1080 it is shown whole.
TEST_F(MainWindowTextsTest, CameraAndLightKeySummariesShowBesideTheirKeyButtons) {
    struct Case {
        std::wstring id;
        const wchar_t* summary;
        C buttons[3];
    };
    const Case cases[] = {
        {L"obj-3", L"Light keys: 0", {C::lightKeyAddButton, C::lightKeyDeleteButton, C::applyLightKeyButton}},
        {L"obj-2", L"Camera keys: 0", {C::cameraKeyAddButton, C::cameraKeyDeleteButton, C::applyCameraKeyButton}},
    };
    const WindowHandle summaryLabel = control(C::cameraLightKeysLabel);
    const WindowHandle transformLabel = control(C::transformKeysLabel);
    for (const WindowSize size : kSizes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(size.width) + " " + toUtf8(c.summary));
            resize(size);
            clickAt(appState.ui.viewportWindow, pixelInViewport(c.id));
            processPendingEvents();
            ASSERT_EQ(appState.selectedObjectId, c.id);
            const std::vector<ShownText> texts = paintTexts();
            ASSERT_TRUE(isWindowVisible(summaryLabel));
            const ShownText* summary = findShown(texts, summaryLabel, c.summary);
            const ShownText* transform = findShown(texts, transformLabel, L"Transform keys: 0");
            ASSERT_TRUE(summary && transform);
            EXPECT_FALSE(overlap(summary->rect, transform->rect));
            for (const C button : c.buttons) {
                ASSERT_TRUE(isWindowVisible(control(button)));
                EXPECT_FALSE(overlap(rectInMain(control(button)), rectInMain(summaryLabel)));
                EXPECT_FALSE(overlap(rectInMain(control(button)), rectInMain(transformLabel)));
            }
            if (size.width == 1920) {
                EXPECT_GE(rectInMain(summaryLabel).right - rectInMain(summaryLabel).left,
                          textWidthIn(summaryLabel, textOf(summaryLabel)));
            }
        }
    }
}

}  // namespace
}  // namespace bh
