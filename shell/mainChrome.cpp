// Sections: helpers, regions (background to status bar), timeline tracks, section headers.
#include "shell/mainChrome.h"

#include <algorithm>

#include "chrome/chromeShapes.h"
#include "chrome/drawingScope.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "shell/layoutPass.h"
#include "shell/railPanels.h"

namespace bh {
namespace {

// The chrome's recurring colours.
constexpr ColorRef kTitleText = rgb(231, 239, 251);
constexpr ColorRef kMutedText = rgb(159, 177, 202);
constexpr ColorRef kPanelFill = rgb(13, 20, 31);
constexpr ColorRef kPanelBorder = rgb(31, 45, 64);
// kBandTop and kBandBottom are the two ends of the vertical gradient behind the header bands of
// the rail panel, the timeline and the inspector.
constexpr ColorRef kBandTop = rgb(15, 23, 35);
constexpr ColorRef kBandBottom = rgb(12, 19, 30);
constexpr ColorRef kAccent = rgb(49, 132, 255);

// True only for a rectangle with positive width and height; an empty or inverted rectangle, such
// as a collapsed region, gives false.
bool hasArea(const Rect& r) { return r.right > r.left && r.bottom > r.top; }

// The three font getters read appState on every call, so they return whatever createMainControls
// stored, and a null handle before it runs or after deleteChromeFontsAndBrushes clears the fields.
FontHandle uiFont() { return appState.ui.uiFont; }
FontHandle smallFont() { return appState.ui.smallFont; }
FontHandle boldFont() { return appState.ui.boldFont; }

void fillTriangle(DcHandle dc, Point a, Point b, Point c, ColorRef colour) {
    // Pen and brush share the colour, so the one-pixel outline adds no visible edge around the
    // fill; the scope object holds both for the duration of the polygon call.
    ScopedPenBrush scope(dc, createPen(PS_SOLID, 1, colour), createSolidBrush(colour));
    const Point points[3] = {a, b, c};
    polygon(dc, points, 3);
}

void drawVerticalLine(DcHandle dc, int x, int y1, int y2, ColorRef colour, int width) {
    // The null brush leaves only the pen to draw, and width sets the stroke, so the timeline's
    // current-frame line at width 2 stands out from its one-pixel ruler ticks.
    ScopedPenBrush scope(dc, createPen(PS_SOLID, width, colour), getStockBrush(NULL_BRUSH));
    moveToEx(dc, x, y1, nullptr);
    lineTo(dc, x, y2);
}


// ===== Regions ===================================================================================

void paintBackground(DcHandle dc, const Rect& client) {
    // W and H come from the client rectangle, so the three glows keep their places relative to the
    // window: one a fifth across near the top, one inset from the bottom right corner, one at the
    // centre.
    const int W = client.right - client.left;
    const int H = client.bottom - client.top;
    fillVerticalGradient(dc, client, rgb(7, 12, 20), rgb(12, 18, 29));
    drawGlow(dc, W / 5, 80, 260, rgb(22, 82, 160));
    drawGlow(dc, W - 300, H - 110, 280, rgb(18, 64, 126));
    drawGlow(dc, W / 2, H / 2, 340, rgb(12, 42, 84));
}

void paintMenuBar(DcHandle dc) {
    // Each region painter reads its rectangle from appState.ui.regions rather than computing
    // positions of its own.
    const Rect r = appState.ui.regions.menuBarRect;
    fillVerticalGradient(dc, r, rgb(7, 11, 18), rgb(6, 10, 16));
    drawHorizontalLine(dc, r.left, r.right, r.bottom - 1, rgb(24, 34, 50));
    // Two overlapping triangles form the emblem left of the title; their x positions are fixed and
    // their y positions follow the bar's top and bottom.
    fillTriangle(dc, {16, r.top + 11}, {34, r.top + 19}, {24, r.bottom - 10}, kAccent);
    fillTriangle(dc, {44, r.top + 11}, {26, r.top + 19}, {38, r.bottom - 10}, rgb(93, 176, 255));
    // The title and the muted tag beside it take fixed horizontal spans, 54 to 206 and 216 to 340,
    // kept a few pixels inside the bar vertically.
    drawChromeText(dc, L"Brimholt Studio", Rect{54, r.top + 4, 206, r.bottom - 3}, boldFont(), kTitleText,
                   TextPlacement::Left);
    drawChromeText(dc, L"Phase 65", Rect{216, r.top + 5, 340, r.bottom - 4}, uiFont(), kMutedText,
                   TextPlacement::Left);
}

// A shown label draws its own text: the chrome's copy under it, a few pixels apart, would peek
// out beside it.
bool isLabelShown(WindowHandle label) { return label && isWindowVisible(label); }

void paintShelf(DcHandle dc) {
    const UiHandles& ui = appState.ui;
    const Rect r = ui.regions.shelfRect;
    fillVerticalGradient(dc, r, rgb(13, 19, 29), rgb(10, 15, 24));
    drawHorizontalLine(dc, r.left, r.right, r.bottom - 1, rgb(29, 42, 61));
    // An inner rounded box inset 8 pixels at the sides and 7 at top and bottom frames the shelf;
    // the Mode and Tool captions inside it are painted only while their labels are hidden.
    fillRoundRect(dc, Rect{r.left + 8, r.top + 7, r.right - 8, r.bottom - 7}, rgb(12, 18, 28), rgb(28, 42, 62), 9);
    if (!isLabelShown(ui.shelfModeLabel)) {
        drawChromeText(dc, L"Mode", Rect{r.left + 22, r.top + 7, r.left + 70, r.bottom - 7}, smallFont(), kMutedText,
                       TextPlacement::Left);
    }
    if (!isLabelShown(ui.shelfToolLabel)) {
        drawChromeText(dc, L"Tool", Rect{r.left + 198, r.top + 7, r.left + 248, r.bottom - 7}, smallFont(),
                       kMutedText, TextPlacement::Left);
    }
}

void paintRailAndPanel(DcHandle dc) {
    fillRoundRect(dc, appState.ui.regions.railRect, rgb(8, 14, 23), rgb(28, 43, 64), 10);

    const Rect p = appState.ui.regions.railPanelRect;
    // The active panel's enum value is passed as an int to railPanelTitle and
    // railPanelDescription, and compared against Outliner below.
    const int panel = static_cast<int>(appState.activeRailPanel);
    fillRoundRect(dc, p, kPanelFill, kPanelBorder, 10);
    // A 46-pixel header band with a border line at its bottom edge carries the panel title and a
    // "..." mark at the right.
    fillVerticalGradient(dc, Rect{p.left, p.top, p.right, p.top + 46}, kBandTop, kBandBottom);
    drawHorizontalLine(dc, p.left + 1, p.right - 1, p.top + 46, kPanelBorder);
    drawChromeText(dc, railPanelTitle(panel), Rect{p.left + 14, p.top + 9, p.right - 42, p.top + 33}, boldFont(),
                   kTitleText, TextPlacement::Left);
    drawChromeText(dc, L"...", Rect{p.right - 38, p.top + 9, p.right - 14, p.top + 33}, boldFont(), kMutedText,
                   TextPlacement::Centred);

    // The outliner panel gets no card; every other panel shows a card with its title and
    // description.
    if (panel != static_cast<int>(RailPanel::Outliner)) {
        // The card starts 64 below the panel top and ends at top + 238, or 260 above the panel
        // bottom if that is higher; e.g. top 100 and bottom 500 give min(338, 240) = 240.
        const Rect card{p.left + 12, p.top + 64, p.right - 12, std::min(p.top + 238, p.bottom - 260)};
        fillRoundRect(dc, card, rgb(10, 17, 27), kPanelBorder, 8);
        if (!isLabelShown(appState.ui.railPanelTitleLabel)) {
            drawChromeText(dc, railPanelTitle(panel), Rect{p.left + 26, p.top + 76, p.right - 26, p.top + 102},
                           boldFont(), kAccent, TextPlacement::Left);
        }
        if (!isLabelShown(appState.ui.railPanelDescriptionLabel)) {
            drawChromeText(dc, railPanelDescription(panel),
                           Rect{p.left + 26, p.top + 110, p.right - 26, card.bottom - 12}, uiFont(), kMutedText,
                           TextPlacement::Wrapped);
        }
    }

    const Rect t = appState.ui.regions.leftToolsRect;
    // The Left Tools block is painted only when the layout gave it some height.
    if (t.bottom > t.top) {
        drawHorizontalLine(dc, t.left + 10, t.right - 10, t.top, kPanelBorder);
        fillRoundRect(dc, Rect{t.left + 12, t.top + 12, t.right - 12, t.top + 42}, rgb(18, 27, 40), rgb(28, 42, 62), 6);
        drawChromeText(dc, L"TOOLS", Rect{t.left + 22, t.top + 12, t.right - 54, t.top + 42}, boldFont(), kTitleText,
                       TextPlacement::Left);
        // The chevron reads "v" when open and ">" when closed; only an open block gets the caption
        // and the inner box, which stretches to 10 pixels above the block's bottom.
        drawChromeText(dc, appState.leftToolsOpen ? L"v" : L">", Rect{t.right - 40, t.top + 12, t.right - 20, t.top + 42},
                       boldFont(), kMutedText, TextPlacement::Centred);
        if (appState.leftToolsOpen) {
            drawChromeText(dc, L"Quick actions", Rect{t.left + 24, t.top + 42, t.right - 24, t.top + 62}, smallFont(),
                           kMutedText, TextPlacement::Left);
            fillRoundRect(dc, Rect{t.left + 12, t.top + 64, t.right - 12, t.bottom - 10}, rgb(10, 17, 27),
                          rgb(25, 39, 58), 6);
        }
    }
}

void paintViewportColumn(DcHandle dc) {
    const Rect c = appState.ui.regions.viewportColumnRect;
    const Rect h = appState.ui.regions.viewportHeaderRect;
    fillRoundRect(dc, c, rgb(7, 13, 22), rgb(35, 57, 90), 10);
    fillVerticalGradient(dc, h, rgb(14, 22, 34), rgb(10, 17, 28));
    drawHorizontalLine(dc, h.left + 1, h.right - 1, h.bottom, rgb(31, 53, 84));
    // The vertical strip along the viewport's left edge starts 10 below the header and is at least
    // 214 pixels tall; on a taller column it ends 56 pixels above the column's bottom.
    fillRoundRect(dc, Rect{c.left + 10, h.bottom + 10, c.left + 46, std::max(h.bottom + 224, c.bottom - 56)},
                  rgb(8, 15, 25), rgb(32, 52, 80), 8);
    // The info strip is a 25-pixel band ending 7 above the column's bottom; a gradient fills it
    // before the text from buildViewportInfoText is drawn.
    const Rect info{c.left + 10, c.bottom - 32, c.right - 10, c.bottom - 7};
    fillVerticalGradient(dc, info, rgb(7, 13, 22), rgb(8, 15, 25));
    drawChromeText(dc, buildViewportInfoText(), info, smallFont(), kMutedText, TextPlacement::Left);
}

void paintTimeline(DcHandle dc) {
    // A hidden timeline paints nothing at all, neither its frame nor its rows.
    if (!appState.project.scene.timelineSettings.showTimelinePanel) return;
    const Rect r = appState.ui.regions.timelineRect;
    fillRoundRect(dc, r, kPanelFill, kPanelBorder, 10);
    // A 38-pixel header band tops the timeline; paintTimelineRows then draws the rows, ruler and
    // keys inside it.
    fillVerticalGradient(dc, Rect{r.left, r.top, r.right, r.top + 38}, kBandTop, kBandBottom);
    drawHorizontalLine(dc, r.left + 1, r.right - 1, r.top + 38, kPanelBorder);
    paintTimelineRows(dc);
}

void paintInspector(DcHandle dc) {
    const Rect r = appState.ui.regions.inspectorRect;
    const Rect h = appState.ui.regions.inspectorHeaderRect;
    fillRoundRect(dc, r, kPanelFill, kPanelBorder, 10);

    // The section headers go under the header band and the footer, which cut off a header that
    // is scrolled partly out of the band: whatever part of it the band shows is then the same in
    // every paint, and a scroll repaints all of it.
    const bool flags[5] = {appState.inspectorTransformOpen, appState.inspectorDisplayOpen,
                           appState.inspectorCameraOpen, appState.inspectorKeyframesOpen,
                           appState.inspectorNotesOpen};
    for (const InspectorSectionHeader& header : inspectorSectionHeaders()) {
        const Rect s = header.rect;
        if (!isInspectorSectionHeaderShown(s)) continue;  // scrolled out of view
        // Section ids run 1 to 5 and index flags from 0; an id outside that range is drawn closed
        // rather than read from past the array.
        const bool open = header.sectionId >= 1 && header.sectionId <= 5 && flags[header.sectionId - 1];
        drawSectionHeader(dc, s, inspectorSectionTitle(header.sectionId), open);
        if (open) {
            // An open header gets a thin strip 2 to 8 pixels under its bottom, cut off 74 pixels
            // above the inspector's bottom; a header ending at r.bottom - 76 leaves the strip no
            // height, so nothing is drawn.
            const Rect cap{s.left, s.bottom + 2, s.right, std::min(s.bottom + 8, r.bottom - 74)};
            if (cap.bottom > cap.top) fillRoundRect(dc, cap, rgb(10, 17, 27), rgb(22, 35, 52), 6);
        }
    }

    fillVerticalGradient(dc, h, kBandTop, kBandBottom);
    drawHorizontalLine(dc, h.left + 1, h.right - 1, h.bottom, kPanelBorder);
    drawChromeText(dc, L"v", Rect{h.right - 34, h.top + 10, h.right - 14, h.top + 34}, boldFont(), kMutedText,
                   TextPlacement::Centred);

    // The footer is the inspector's last 64 pixels but never starts above top + 48; e.g. top 100
    // and bottom 180 give max(148, 116) = 148, a 32-pixel footer.
    const Rect footer{r.left, std::max(r.top + 48, r.bottom - 64), r.right, r.bottom};
    fillVerticalGradient(dc, footer, rgb(12, 19, 30), rgb(8, 13, 21));
    drawHorizontalLine(dc, footer.left + 12, footer.right - 12, footer.top, rgb(32, 48, 70));
}

void paintStatusBar(DcHandle dc, int W) {
    const Rect r = appState.ui.regions.statusBarRect;
    fillVerticalGradient(dc, r, rgb(10, 16, 26), rgb(7, 12, 20));
    drawHorizontalLine(dc, r.left, r.right, r.top, rgb(29, 42, 61));
    // Six status pills: the first three sit at fixed x from the left and are dropped once the
    // window is too narrow to reach their left edge; the last three are anchored to the right edge
    // and always drawn.
    const struct {
        int left, right;
        bool shown;
    } pills[] = {
        {12, 272, W - 4 > 12},       {282, 532, W - 4 > 282},     {542, 672, W - 4 > 542},
        {W - 455, W - 295, true},    {W - 285, W - 135, true},    {W - 126, W - 14, true},
    };
    for (const auto& pill : pills) {
        if (!pill.shown) continue;
        // Each pill's right edge is capped 8 pixels inside the window; e.g. W = 600 keeps the
        // third pill (542 < 596) but ends it at 592 instead of 672.
        fillRoundRect(dc, Rect{pill.left, r.top + 6, std::min(pill.right, W - 8), r.bottom - 6}, rgb(9, 16, 26),
                      rgb(26, 40, 60), 8);
    }
}

}  // namespace

void paintMainChrome(DcHandle dc, const Rect& clientRect) {
    // Without a valid device context nothing is painted. The order below is the stacking order:
    // the background first, each region over it, the status bar last.
    if (!isDc(dc)) return;
    paintBackground(dc, clientRect);
    paintMenuBar(dc);
    paintShelf(dc);
    paintRailAndPanel(dc);
    paintViewportColumn(dc);
    paintTimeline(dc);
    paintInspector(dc);
    paintStatusBar(dc, clientRect.right - clientRect.left);
}

std::wstring buildViewportInfoText() {
    const TimelineSettings& t = appState.project.scene.timelineSettings;
    // A null focus object reads as "Scene" and a null selection counts 0 keys, so the strip always
    // has every field.
    const SceneObject* focus = findObjectById(t.focusObjectId);
    const SceneObject* selected = findObjectById(appState.selectedObjectId);
    const std::size_t keys = selected ? selected->transformAnimation.keyframes.size() : 0;
    // The current frame is shown over frameEnd, then the start-end range and fps with two
    // decimals, e.g. "Frame 12 / 120  |  Range 0-120  |  24.00 fps  |  Loop: On ...".
    return L"Frame " + formatInteger(t.currentFrame) + L" / " + formatInteger(t.frameEnd) + L"  |  Range " +
           formatInteger(t.frameStart) + L"-" + formatInteger(t.frameEnd) + L"  |  " + formatFixed(t.fps, 2) +
           L" fps  |  Loop: " + (t.loopPlayback ? L"On" : L"Off") + L"  |  Focus: " +
           (focus ? focus->name : L"Scene") + L"  |  Key: " + std::to_wstring(keys) + L"  |  " +
           (appState.orthographic ? L"Ortho On" : L"Ortho Off");
}

// ===== Timeline tracks ===========================================================================

void paintTimelineRows(DcHandle dc) {
    // Besides the device context, the panel must be shown, the timeline must have area and the
    // rows and track rectangles must have width; otherwise nothing is drawn.
    if (!isDc(dc)) return;
    const TimelineSettings& settings = appState.project.scene.timelineSettings;
    const Rect R = appState.ui.regions.timelineRowsRect;
    const Rect T = appState.ui.regions.timelineTrackRect;
    if (!settings.showTimelinePanel || !hasArea(appState.ui.regions.timelineRect) || R.right <= R.left ||
        T.right <= T.left) {
        return;
    }
    fillRoundRect(dc, R, rgb(12, 18, 28), kPanelBorder, 8);
    fillRoundRect(dc, T, rgb(9, 15, 24), kPanelBorder, 8);

    const SceneObject* selected = findObjectById(appState.selectedObjectId);
    // Only a selected camera or light renames the first row and gets its own keys drawn on that
    // row.
    const bool camera = selected && selected->kind == ObjectKind::Camera;
    const bool light = selected && selected->kind == ObjectKind::Light;
    // The layout gives the boxes room for the five rows; should a row still not fit, what would
    // fall below the boxes' border is left out rather than painted over the margin under them.
    const int panelBottom = std::min(T.bottom, R.bottom) - 1;
    // Rows are 22 pixels tall from 24 below the track top. E.g. T.top 100 and panelBottom 199 give
    // rows at 124, 146, 168 and 190; the last is cut to 199 and gets no separator, and the fifth,
    // at 212, is not drawn.
    const int y0 = T.top + 24;
    const wchar_t* names[5] = {camera ? L"Camera" : light ? L"Light" : L"Camera / Light", L"Transform",
                               L"Position", L"Rotation", L"Scale"};
    for (int row = 0; row < 5; ++row) {
        const int top = y0 + 22 * row;
        if (top >= panelBottom) break;
        const int bottom = std::min(top + 22, panelBottom);
        // timelineSelectedRow picks the highlighted row, with a brighter fill and an accent bar at
        // its left; the other rows alternate two fills.
        const bool current = row == appState.timelineSelectedRow;
        const ColorRef fill = current ? rgb(19, 34, 54) : (row % 2 == 1 ? rgb(14, 22, 34) : rgb(11, 18, 29));
        fillSolidRect(dc, Rect{T.left + 1, top, T.right - 1, bottom}, fill);
        if (current) fillSolidRect(dc, Rect{T.left + 2, top + 2, T.left + 4, bottom - 2}, kAccent);
        // The selected row and the first two rows use the bold font and title colour.
        const bool strong = current || row <= 1;
        drawChromeText(dc, names[row], Rect{R.left + 12, top, R.right - 8, bottom}, strong ? boldFont() : uiFont(),
                       strong ? kTitleText : kMutedText, TextPlacement::Left);
        if (bottom == top + 22) drawHorizontalLine(dc, T.left + 1, T.right - 1, bottom - 1, rgb(26, 38, 56));
    }

    // The ruler takes the range in either order, so a start after the end still spans from the
    // smaller to the larger frame.
    const int lo = std::min(settings.frameStart, settings.frameEnd);
    const int hi = std::max(settings.frameStart, settings.frameEnd);
    const int a = T.left + 8;
    // w is at least 1, so a track narrower than its 8-pixel margins still maps frames from a
    // without a zero width.
    const int w = std::max((T.right - 8) - a, 1);
    // frameX clamps a frame into the range and maps it linearly; e.g. range 0 to 120, a = 108, w =
    // 400: frame 60 gives 308 and frame 200 gives 508. A single-frame range puts every frame at a.
    auto frameX = [&](int frame) {
        if (hi <= lo) return a;
        const double f = std::clamp(frame, lo, hi);
        return static_cast<int>((f - lo) / (hi - lo) * w + a);
    };

    for (int i = 0; i <= 6; ++i) {
        // Seven ticks split the range into sixths; the product is taken in long long so a wide
        // range does not overflow int. E.g. 0 to 100 gives 0, 16, 33, 50, 66, 83 and 100.
        const int frame = lo + static_cast<int>(static_cast<long long>(i) * (hi - lo) / 6);
        const int x = frameX(frame);
        drawVerticalLine(dc, x, T.top + 8, T.bottom - 8, rgb(35, 52, 76), 1);
        drawChromeText(dc, formatInteger(frame), Rect{x - 22, T.top + 2, x + 22, T.top + 20}, smallFont(), kMutedText,
                       TextPlacement::Centred);
    }
    // The current-frame line is two pixels wide and accent coloured, drawn after the ticks so it
    // lies on top of them.
    drawVerticalLine(dc, frameX(settings.currentFrame), T.top + 3, T.bottom - 6, kAccent, 2);

    if (!selected) return;
    auto diamond = [&](int x, int y, ColorRef colour, bool chosen) {
        // A diamond is drawn only while y + 5 stays above panelBottom, so a key on a row cut off
        // above is left out too.
        if (y + 5 < panelBottom) drawKeyDiamond(dc, x, y, colour, chosen);
    };
    const ColorRef rowColours[4] = {kAccent, rgb(72, 180, 255), rgb(120, 200, 120), rgb(245, 190, 82)};
    for (const TransformKeyframe& key : selected->transformAnimation.keyframes) {
        const int x = frameX(key.frame);
        const bool chosen = key.id == selected->transformAnimation.selectedKeyId;
        // Each transform key is drawn on rows 1 to 4 at their centres, y0 + 33 + 22 * i being 11
        // below the top of row i + 1; the key whose id equals selectedKeyId is drawn as chosen.
        for (int i = 0; i < 4; ++i) diamond(x, y0 + 33 + 22 * i, rowColours[i], chosen);
    }
    // Camera or light keys go on the centre of row 0, y0 + 11, each kind in its own colour.
    if (camera) {
        for (const CameraKeyframe& key : selected->cameraAnimation.keyframes) {
            diamond(frameX(key.frame), y0 + 11, rgb(90, 220, 255), key.id == selected->cameraAnimation.selectedKeyId);
        }
    }
    if (light) {
        for (const LightKeyframe& key : selected->lightAnimation.keyframes) {
            diamond(frameX(key.frame), y0 + 11, rgb(255, 218, 96), key.id == selected->lightAnimation.selectedKeyId);
        }
    }
}

// ===== Section headers ===========================================================================

void drawSectionHeader(DcHandle dc, const Rect& rect, const std::wstring& title, bool open) {
    if (!isDc(dc)) return;
    fillRoundRect(dc, rect, rgb(21, 30, 45), kPanelBorder, 8);
    // The chevron takes an 18-pixel column 10 from the left; the title runs from 32 to 10 short of
    // the right edge.
    drawChromeText(dc, open ? L"v" : L">", Rect{rect.left + 10, rect.top, rect.left + 28, rect.bottom}, boldFont(),
                   kMutedText, TextPlacement::Centred);
    drawChromeText(dc, title, Rect{rect.left + 32, rect.top, rect.right - 10, rect.bottom}, boldFont(), kTitleText,
                   TextPlacement::Left);
}

// Ids 1 to 5 follow the order of the inspectorTransformOpen to inspectorNotesOpen flags that
// paintInspector checks.
std::wstring inspectorSectionTitle(int sectionId) {
    switch (sectionId) {
        case 1: return L"TRANSFORM";
        case 2: return L"COLOR (RGB) / DISPLAY";
        case 3: return L"CAMERA / LIGHT";
        case 4: return L"KEYFRAME INSPECTOR / CURVES";
        case 5: return L"NOTES";
        default: return L"SECTION";
    }
}

}  // namespace bh
