// Whole main-window layouts pinned by a checksum of everything a pass decides: every region
// rectangle, every control's visibility, rectangle, visible part and text, the inspector's scroll
// range and the five section headers. Four window sizes, each with the side panels (rail panel,
// Left Tools block, timeline, the inspector's browsers and sections) opened and closed, every kind
// of selected object, and a scrolled inspector. A change in how the layout is computed must leave
// every pin as it was; a change that means to move a control updates the pin and says why. On a
// mismatch the layouts are written as text into the test temp folder, to compare with the
// previous build's.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "scene/text.h"
#include "shell/controlTable.h"
#include "shell/mainLayout.h"
#include "tests/support/fileBytes.h"

namespace bh {
namespace {

void writeRect(std::ostringstream& out, const Rect& r) {
    out << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom;
}

void writeLayout(std::ostringstream& out, const LayoutInput& in) {
    const MainLayout layout = computeMainLayout(in);
    const MainRegions& g = layout.regions;
    out << "size " << layout.width << 'x' << layout.height << " scroll " << layout.inspectorScroll << '/'
        << layout.inspectorMaxScroll << " details " << layout.inspectorDetailsHeight << " content "
        << layout.inspectorContentWidth << '\n';
    for (const Rect* r : {&g.menuBarRect, &g.shelfRect, &g.railRect, &g.railPanelRect, &g.leftToolsRect,
                          &g.railPanelContentRect, &g.viewportColumnRect, &g.viewportHeaderRect, &g.viewportRect,
                          &g.timelineRect, &g.timelineRowsRect, &g.timelineTrackRect, &g.inspectorRect,
                          &g.inspectorHeaderRect, &g.statusBarRect}) {
        writeRect(out, *r);
        out << ' ';
    }
    out << '\n';
    for (std::size_t i = 0; i < kMainControlCount; ++i) {
        const ControlPlacement& p = layout.controls[i];
        if (!p.decided) continue;
        out << '#' << i << (p.visible ? " shown" : " hidden");
        if (p.placed) {
            out << ' ';
            writeRect(out, p.rect);
        }
        if (p.visiblePart) {
            out << " part ";
            writeRect(out, *p.visiblePart);
        }
        if (p.text) out << " \"" << toUtf8(*p.text) << '"';
        out << '\n';
    }
    for (const InspectorSectionHeader& h : computeInspectorSectionHeaders(g.inspectorRect, g.inspectorHeaderRect.bottom, in)) {
        out << "section " << h.sectionId << ' ';
        writeRect(out, h.rect);
        out << '\n';
    }
}

// Every arrangement of the side panels and the selection at one client size.
std::string layoutsAt(int width, int height) {
    std::ostringstream out;
    const SelectedKind kinds[] = {SelectedKind::None, SelectedKind::Camera, SelectedKind::Light, SelectedKind::Other};
    for (int panels = 0; panels < 16; ++panels) {
        for (const SelectedKind kind : kinds) {
            LayoutInput in;
            in.clientWidth = width;
            in.clientHeight = height;
            in.leftToolsOpen = (panels & 1) != 0;
            in.showTimelinePanel = (panels & 2) != 0;
            in.activeRailPanel = (panels & 4) != 0 ? 2 : 0;
            in.presetBrowserVisible = in.capsuleBrowserVisible = (panels & 8) != 0;
            in.selected = kind;
            in.inspectorTrackKind = kind == SelectedKind::None ? 0 : 1;
            in.railPanelDetails = L"Selected: Starter Cube | Material Material | Slots 1";
            out << "panels " << panels << " kind " << static_cast<int>(kind) << '\n';
            writeLayout(out, in);
        }
    }
    // The editor's state in the shelf texts, closed inspector sections, a scrolled inspector and
    // a Details text taller than its label.
    for (int variant = 0; variant < 4; ++variant) {
        LayoutInput in;
        in.clientWidth = width;
        in.clientHeight = height;
        in.activeRailPanel = 1 + variant;
        in.interactionMode = variant % 3;
        in.componentMode = variant % 3;
        in.axisConstraint = variant;
        in.snapEnabled = variant % 2 == 1;
        in.selected = variant == 0 ? SelectedKind::None : SelectedKind::Other;
        in.inspectorTrackKind = variant;
        in.inspectorTransformOpen = variant != 1;
        in.inspectorDisplayOpen = variant != 2;
        in.inspectorCameraOpen = variant != 3;
        in.inspectorKeyframesOpen = variant % 2 == 0;
        in.inspectorNotesOpen = variant != 0;
        in.presetBrowserVisible = variant >= 2;
        in.inspectorScroll = 240 * variant;
        in.railPanelDetails = L"Undo 0 | Redo 0 | Saved";
        in.measureDetailsText = [variant](int contentWidth) { return variant * 300 + contentWidth / 4; };
        out << "variant " << variant << '\n';
        writeLayout(out, in);
    }
    return out.str();
}

void expectLayoutsPinned(int width, int height, std::uint64_t pin) {
    const std::string text = layoutsAt(width, height);
    const std::uint64_t sum = fnv1a64(text);
    if (sum == pin) return;
    const std::string name = "layouts-" + std::to_string(width) + "x" + std::to_string(height) + ".txt";
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
    writeFileBytes(path, text);
    ADD_FAILURE() << width << " x " << height << ": checksum 0x" << std::hex << sum << " (pinned 0x" << pin
                  << std::dec << "); layouts left in " << path;
}

// The timeline is as tall as its ruler and five rows need, its rows list and key area start below
// the key summaries, and the camera and light key buttons go up to the button row where it has
// room (else the two summaries share the room beside them): the viewport column is shorter and
// the timeline's controls stand higher than a fifth of the height put them.
TEST(PinnedLayouts, EverySidePanelArrangementAtFourSizes) {
    expectLayoutsPinned(1120, 720, 0x106e0f4417ebaeb6ull);
    expectLayoutsPinned(1500, 860, 0x45b2322c8787c4d6ull);
    expectLayoutsPinned(1920, 1080, 0x8bea12f6124f76d1ull);
    expectLayoutsPinned(1366, 768, 0x65cdf5b5c9d65297ull);
}

}  // namespace
}  // namespace bh
