// The main window as shown: where a label shows a text (the shelf's "Mode" and "Tool", a rail
// panel's title and description), the chrome under it draws no second copy that would peek out
// beside the label.
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "scene/appState.h"
#include "scene/commandIds.h"
#include "shell/commandDispatcher.h"
#include "tests/shell/studioWindowFixture.h"

namespace bh {
namespace {

using C = MainControl;

class ChromeUnderLabelsTest : public StudioWindowTest {
protected:
    // The label's rectangle in the main window's client area.
    Rect clientRectOf(C c) {
        Rect r;
        getWindowRect(control(c), r);
        Point topLeft{r.left, r.top};
        Point bottomRight{r.right, r.bottom};
        screenToClient(main, topLeft);
        screenToClient(main, bottomRight);
        return Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    // How many pixels of the strip differ from the colour of its first pixel.
    static int countOddPixels(const PixelImage& image, const Rect& strip) {
        const std::uint32_t first = image.pixels[static_cast<std::size_t>(strip.top) * image.width + strip.left];
        int odd = 0;
        for (int y = strip.top; y < strip.bottom; ++y) {
            for (int x = strip.left; x < strip.right; ++x)
                odd += image.pixels[static_cast<std::size_t>(y) * image.width + x] != first;
        }
        return odd;
    }
};

TEST_F(ChromeUnderLabelsTest, NoSecondTextBesideTheLabels) {
    dispatchCommand(kCommandRailAssets);  // the Assets panel: its title and description labels
    processPendingEvents();
    const PixelImage shown = grabWindow(main);
    for (const C label : {C::shelfModeLabel, C::shelfToolLabel}) {
        SCOPED_TRACE(controlIndex(label));
        const Rect r = clientRectOf(label);
        ASSERT_LT(r.left, r.right);
        EXPECT_EQ(countOddPixels(shown, Rect{r.left - 3, r.top, r.left, r.bottom}), 0);  // just left of it
    }
    for (const C label : {C::railPanelTitleLabel, C::railPanelDescriptionLabel}) {
        SCOPED_TRACE(controlIndex(label));
        const Rect r = clientRectOf(label);
        ASSERT_LT(r.left, r.right);
        EXPECT_EQ(countOddPixels(shown, Rect{r.left, r.top - 6, r.right, r.top}), 0);  // just above it
    }
}

}  // namespace
}  // namespace bh
