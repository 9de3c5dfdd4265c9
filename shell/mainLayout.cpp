// Sections: frame (the letters and the region rectangles), bands (menu bar, shelf, rail, viewport
// column, status bar), inspector, the pass. Above them, the placement rules the bands share.
#include "shell/mainLayout.h"

#include <algorithm>
#include <initializer_list>

#include "scene/componentSelection.h"
#include "shell/railPanels.h"
#include "viewport/viewCommands.h"

namespace bh {
namespace {

using C = MainControl;

Rect rectOf(int x, int y, int w, int h) { return Rect{x, y, x + w, y + h}; }

// Records the decisions of one pass; a later decision about a control replaces an earlier one.
struct Placer {
    MainLayout& out;

    void show(C c, int x, int y, int w, int h) {
        ControlPlacement& p = out.at(c);
        p.decided = true;
        p.visible = true;
        p.placed = true;
        p.rect = rectOf(x, y, w, h);
        p.visiblePart.reset();
    }
    void show(C c, const Rect& r) { show(c, r.left, r.top, r.right - r.left, r.bottom - r.top); }
    void showUnmoved(C c) {
        ControlPlacement& p = out.at(c);
        p.decided = true;
        p.visible = true;
    }
    void hide(C c) {
        ControlPlacement& p = out.at(c);
        p.decided = true;
        p.visible = false;
        p.placed = false;
        p.visiblePart.reset();
    }
    void text(C c, std::wstring t) { out.at(c).text = std::move(t); }

    // Menu bar: shown while the button ends 10 pixels before the window's edge; the cursor
    // advances either way.
    void menuRule(C c, int& x, int limit, int y, int w) {
        if (x + w < limit - 10) show(c, x, y, w, 24);
        else hide(c);
        x += w + 2;
    }

    // Shelf: only a button that fits is shown and advances the cursor, so a later, narrower
    // button can take the place of one that did not fit.
    void shelfRule(C c, int& x, int limit, int w) {
        if (x + w > limit - 250) return;
        show(c, x, 46, w, 36);
        x += w + 6;
    }

    // Viewport header, left-hand row: a button must end 10 pixels before the header's edge and
    // must also clear the right-hand buttons, which are placed first.
    void headerLeftRule(C c, int& x, int headerRight, int rightRowLeft, int y, int w) {
        if (x + w < headerRight - 10 && x + w <= rightRowLeft) show(c, x, y, w, 28);
        else hide(c);
        x += w + 6;
    }

    // Viewport header, right-hand row, filled from the right.
    void headerRightRule(C c, int& x, int headerLeft, int y, int w) {
        if (x - w > headerLeft + 6) {
            x -= w;
            show(c, x, y, w, 28);
            x -= 6;
        } else {
            hide(c);
        }
    }

    // Timeline row: a control that would cross the column's right margin is hidden rather than
    // drawn over the inspector.
    void fitRule(C c, bool condition, int x, int y, int w, int h, int limit) {
        if (condition && x + w <= limit) show(c, x, y, w, h);
        else hide(c);
    }

    // Inspector rows: shown only inside the scroll band. A row taller than the band can never
    // fit, so it is shown with what lies inside the band and the rest cut away.
    void clipRule(C c, bool condition, int x, int y, int w, int h, int bandTop, int bandBottom) {
        if (!condition) {
            hide(c);
            return;
        }
        if (h > bandBottom - bandTop) {
            const int top = std::max(y, bandTop);
            const int bottom = std::min(y + h, bandBottom);
            if (bottom <= top) {
                hide(c);
                return;
            }
            show(c, x, y, w, h);
            out.at(c).visiblePart = Rect{0, top - y, w, bottom - y};
            return;
        }
        if (bandTop <= y && y + h <= bandBottom) show(c, x, y, w, h);
        else hide(c);
    }
};

constexpr C kShelfFamily[] = {
    C::selectToolButton, C::moveToolButton, C::rotateToolButton, C::scaleToolButton,
    C::objectModeButton, C::editMeshModeButton, C::editCurveModeButton,
    C::vertexModeButton, C::edgeModeButton, C::faceModeButton, C::clearSelectionButton,
    C::selectionMenuButton, C::axisMenuButton,
    C::axisFreeButton, C::axisXButton, C::axisYButton, C::axisZButton,
    C::snapButton, C::undoButton, C::redoButton,
    C::frameSelectedButton, C::resetViewButton, C::projectionButton, C::cameraButton,
    C::shadingButton, C::orbitNavButton, C::panNavButton, C::dollyNavButton, C::cameraAimNavButton,
    C::stripSelectToolButton, C::stripMoveToolButton, C::stripRotateToolButton,
    C::stripScaleToolButton, C::stripObjectModeButton, C::stripEditMeshModeButton,
    C::renderPngButton, C::saveButton,
    C::extrudeButton, C::deleteComponentsButton, C::mergeButton, C::flipNormalsButton,
    C::recalcNormalsButton, C::insetButton, C::bevelButton, C::bridgeButton, C::loopCutButton,
    C::fillButton, C::separateButton, C::joinButton,
    C::createCubeButton, C::createPlaneButton, C::createSphereButton, C::createCylinderButton,
    C::createConeButton, C::createCameraButton, C::createLightButton,
    C::createLineButton, C::createBezierButton, C::createCircleButton, C::createRectButton,
    C::addCurvePointButton, C::deleteCurvePointButton, C::curveToMeshButton,
    C::duplicateButton, C::deleteButton, C::newGroupButton,
    C::mirrorModifierButton, C::arrayModifierButton, C::bevelModifierButton,
    C::solidifyModifierButton, C::subdivisionModifierButton, C::bendModifierButton,
    C::twistModifierButton, C::taperModifierButton, C::latticeModifierButton,
    C::parentButton, C::unparentButton, C::visibleButton, C::lockButton,
};
static_assert(sizeof(kShelfFamily) / sizeof(kShelfFamily[0]) == 79, "the shelf family has 79 buttons");

constexpr C kTimelineControls[] = {
    C::timelineTitleLabel, C::timelineFrameLabel, C::timelineFrameCaption,
    C::timelineStartCaption, C::timelineEndCaption, C::timelineFpsCaption,
    C::transformKeysLabel, C::cameraLightKeysLabel,
    C::timelineFrameEdit, C::timelineStartEdit, C::timelineEndEdit, C::timelineFpsEdit,
    C::timelineStartButton, C::timelinePrevFrameButton, C::timelineNextFrameButton,
    C::timelineEndButton, C::timelineApplyButton, C::focusSelectedButton,
    C::keyAddButton, C::keyDeleteButton, C::prevKeyButton, C::nextKeyButton, C::applyKeyButton,
    C::cameraKeyAddButton, C::cameraKeyDeleteButton, C::applyCameraKeyButton,
    C::lightKeyAddButton, C::lightKeyDeleteButton, C::applyLightKeyButton,
};
static_assert(sizeof(kTimelineControls) / sizeof(kTimelineControls[0]) == 29,
              "the timeline panel has 29 controls");

}  // namespace

// ===== Frame: the letters and the region rectangles ==============================================

LayoutFrame computeLayoutFrame(const LayoutInput& in) {
    LayoutFrame f;
    f.W = std::max(in.clientWidth, kLayoutMinWidth);
    f.H = std::max(in.clientHeight, kLayoutMinHeight);
    // Column widths by band of the client width.
    if (f.W < 1366) {
        f.P = 236;
        f.I = 304;
    } else if (f.W < 1600) {
        f.P = 258;
        f.I = 340;
    } else {
        f.P = 284;
        f.I = 380;
    }
    f.WB = f.H - 42;
    // A fifth of the height would cut the key area's lower rows off: the panel takes what its
    // rows need from the viewport.
    f.TH = in.showTimelinePanel ? std::max(std::clamp(f.H / 5, 150, 210), kTimelineMinHeight) : 0;
    f.G = f.TH > 0 ? 8 : 0;
    f.VH = (f.H - 138) - f.G - f.TH;
    f.VB = 96 + f.VH;
    f.TT = f.VB + f.G;
    f.TB = f.TT + f.TH;
    f.PR = 82 + f.P;
    f.CL = f.P + 90;
    f.V = f.W - f.CL - f.I - 16;
    f.CR = f.CL + f.V;
    const int leftToolsHeight = in.leftToolsOpen ? std::clamp((f.H - 138) / 3, 250, 306) : 50;
    f.LT = f.WB - leftToolsHeight;
    f.RW = in.showTimelinePanel ? std::clamp((f.CR - f.CL) / 5, 150, 210) : 0;
    return f;
}

MainRegions computeMainRegions(const LayoutFrame& f) {
    MainRegions g;
    g.menuBarRect = Rect{0, 0, f.W, 38};
    g.shelfRect = Rect{0, 38, f.W, 88};
    g.railRect = Rect{8, 96, 74, f.WB};
    g.railPanelRect = Rect{82, 96, f.PR, f.WB};
    g.leftToolsRect = Rect{82, f.LT, f.PR, f.WB};
    g.railPanelContentRect = Rect{92, 188, f.PR - 10, f.LT - 10};
    g.viewportColumnRect = Rect{f.CL, 96, f.CR, f.VB};
    g.viewportHeaderRect = Rect{f.CL, 96, f.CR, 140};
    g.viewportRect = Rect{f.CL + 48, 141, f.CR - 2, f.VB - 34};
    g.timelineRect = Rect{f.CL, f.TT, f.CR, f.TB};
    if (f.TH > 0) {
        g.timelineRowsRect = Rect{f.CL + 12, f.TT + kTimelineBoxesTop, f.CL + 12 + f.RW, f.TB - 12};
        g.timelineTrackRect = Rect{f.CL + f.RW + 20, f.TT + kTimelineBoxesTop, f.CR - 12, f.TB - 12};
    }
    g.inspectorRect = Rect{f.CR + 8, 96, f.W - 8, f.WB};
    g.inspectorHeaderRect = Rect{f.CR + 8, 96, f.W - 8, 144};
    g.statusBarRect = Rect{0, f.H - 34, f.W, f.H};
    return g;
}

// ===== Bands: menu bar, shelf, rail, viewport column, status bar =================================

namespace {

void layoutMenuBar(Placer& put, const LayoutFrame& f) {
    int x = f.W < 1280 ? 246 : 330;
    const struct {
        C control;
        int width;
    } menus[] = {
        {C::fileMenuButton, 46}, {C::editMenuButton, 46}, {C::createMenuButton, 64},
        {C::objectMenuButton, 64}, {C::meshMenuButton, 54}, {C::curveMenuButton, 58},
        {C::modifierMenuButton, 78}, {C::materialMenuButton, 76}, {C::viewMenuButton, 54},
        {C::renderMenuButton, 64}, {C::toolsMenuButton, 58}, {C::windowMenuButton, 72},
        {C::helpMenuButton, 52},
    };
    for (const auto& m : menus) put.menuRule(m.control, x, f.W, 7, m.width);
    put.hide(C::timelineMenuButton);
    put.hide(C::presetsMenuButton);
    put.hide(C::capsulesMenuButton);
}

struct ShelfButton {
    C control;
    const wchar_t* text;
    int width;
};

// A captioned group of the shelf: the caption label at the cursor, then the buttons with their
// texts by the shelf rule.
void layoutShelfGroup(Placer& put, int& x, int W, C caption, const wchar_t* captionText, int captionWidth,
                      int captionAdvance, std::initializer_list<ShelfButton> buttons) {
    put.show(caption, x, 54, captionWidth, 20);
    put.text(caption, captionText);
    x += captionAdvance;
    for (const ShelfButton& b : buttons) put.text(b.control, b.text);
    for (const ShelfButton& b : buttons) put.shelfRule(b.control, x, W, b.width);
}

// Hides the whole shelf family first: the viewport column shows its own members again later in
// the pass.
void layoutShelf(Placer& put, const LayoutInput& in, const LayoutFrame& f) {
    const int W = f.W;
    for (C c : kShelfFamily) put.hide(c);
    int x = 24;
    layoutShelfGroup(put, x, W, C::shelfModeLabel, L"Mode", 44, 50,
                     {{C::objectModeButton, L"Object", 88}, {C::editMeshModeButton, L"Mesh", 78},
                      {C::editCurveModeButton, L"Curve", 82}});
    x += 10;
    layoutShelfGroup(put, x, W, C::shelfToolLabel, L"Tool", 38, 44,
                     {{C::selectToolButton, L"Select", 84}, {C::moveToolButton, L"Move", 80},
                      {C::rotateToolButton, L"Rotate", 84}, {C::scaleToolButton, L"Scale", 80}});
    x += 8;
    std::wstring selection = L"Select: ";
    if (in.interactionMode == 0) selection += L"Object";
    else if (in.interactionMode == 2) selection += L"Points";
    else selection += componentModeName(in.componentMode);
    put.text(C::selectionMenuButton, selection);
    put.shelfRule(C::selectionMenuButton, x, W, 128);
    put.text(C::axisMenuButton, L"Axis: " + axisConstraintName(in.axisConstraint));
    put.shelfRule(C::axisMenuButton, x, W, 106);
    put.text(C::snapButton, in.snapEnabled ? L"Snap On" : L"Snap");
    put.shelfRule(C::snapButton, x, W, 84);
    x += 8;
    put.text(C::undoButton, L"Undo");
    put.text(C::redoButton, L"Redo");
    put.shelfRule(C::undoButton, x, W, 72);
    put.shelfRule(C::redoButton, x, W, 72);
    const int hx = std::max(x + 12, W - 430);
    put.show(C::shelfHintLabel, hx, 54, std::max(std::min(W - hx - 16, 410), 80), 20);
    put.text(C::shelfHintLabel, L"Shortcuts: Q/W/E/S tools, O/H/V/C nav, P view, 4/5/6/7 shading");
}

void layoutActivityRail(Placer& put) {
    const C rail[] = {C::railOutlinerButton, C::railAssetsButton, C::railMaterialsButton,
                      C::railSceneButton, C::railHistoryButton};
    for (int i = 0; i < 5; ++i) put.show(rail[i], 14, 104 + 66 * i, 54, 58);
}

// The outliner, or another panel's texts and as many of its action buttons as fit above the
// Left Tools block.
void layoutRailPanel(Placer& put, const LayoutInput& in, const LayoutFrame& f, const Rect& contentRect) {
    const int PL = 82;
    const int PT = 96;
    const int PW = f.P;
    const C actions[kRailActionSlotCount] = {C::railActionButton0, C::railActionButton1,
                                             C::railActionButton2, C::railActionButton3,
                                             C::railActionButton4, C::railActionButton5};
    if (in.activeRailPanel == 0) {  // the Outliner
        put.show(C::outlinerHeaderLabel, PL + 14, PT + 12, PW - 44, 20);
        put.show(C::outlinerSearchEdit, PL + 12, PT + 54, PW - 24, 30);
        put.show(C::outlinerList, contentRect);
        put.hide(C::railPanelTitleLabel);
        put.hide(C::railPanelDescriptionLabel);
        put.hide(C::railPanelDetailsLabel);
        for (C c : actions) put.hide(c);
        return;
    }
    put.hide(C::outlinerHeaderLabel);
    put.hide(C::outlinerSearchEdit);
    put.hide(C::outlinerList);
    put.text(C::railPanelTitleLabel, railPanelTitle(in.activeRailPanel));
    put.text(C::railPanelDescriptionLabel, railPanelDescription(in.activeRailPanel));
    put.text(C::railPanelDetailsLabel, in.railPanelDetails);
    put.show(C::railPanelTitleLabel, PL + 26, PT + 82, PW - 52, 26);
    put.show(C::railPanelDescriptionLabel, PL + 26, PT + 116, PW - 52, 82);
    put.show(C::railPanelDetailsLabel, PL + 26, PT + 206, PW - 52, 58);
    int y = PT + 278;
    const int limit = std::max(PT + 278, f.LT - 12);
    for (int i = 0; i < kRailActionSlotCount; ++i) {
        std::wstring label = railActionLabel(in.activeRailPanel, i);
        if (!label.empty() && y + 30 <= limit) {
            put.text(actions[i], std::move(label));
            put.show(actions[i], PL + 26, y, PW - 52, 30);
            y += 36;
        } else {
            put.hide(actions[i]);
        }
    }
}

void layoutLeftTools(Placer& put, const LayoutInput& in, const LayoutFrame& f) {
    const C tools[] = {C::leftToolsSelectButton, C::leftToolsMoveButton,
                       C::leftToolsRotateButton, C::leftToolsScaleButton,
                       C::leftToolsObjectModeButton, C::leftToolsEditMeshModeButton,
                       C::leftToolsAxisButton, C::leftToolsFrameButton,
                       C::leftToolsSnapButton, C::leftToolsResetViewButton};
    for (C c : tools) put.hide(c);
    if (!in.leftToolsOpen) return;
    const int x0 = 82 + 24;
    const int y0 = f.LT + 74;
    const int K = ((f.PR - 24) - x0 - 8) / 2;
    const C grid[4][2] = {{C::leftToolsSelectButton, C::leftToolsMoveButton},
                          {C::leftToolsRotateButton, C::leftToolsScaleButton},
                          {C::leftToolsObjectModeButton, C::leftToolsEditMeshModeButton},
                          {C::leftToolsSnapButton, C::leftToolsFrameButton}};
    for (int r = 0; r < 4; ++r) {
        put.show(grid[r][0], x0, y0 + 36 * r, K, 30);
        put.show(grid[r][1], x0 + 8 + K, y0 + 36 * r, K, 30);
    }
    put.show(C::leftToolsResetViewButton, x0, y0 + 144, f.PR - 24 - x0, 30);
}

// The rail band: the activity rail, the panel beside it and the Left Tools block under that.
void layoutRail(Placer& put, const LayoutInput& in, const LayoutFrame& f, const MainRegions& regions) {
    layoutActivityRail(put);
    layoutRailPanel(put, in, f, regions.railPanelContentRect);
    layoutLeftTools(put, in, f);
}

// The header's right-hand buttons are placed first, so that the left-hand row stops before them.
void layoutViewportHeader(Placer& put, const LayoutFrame& f) {
    const int CL = f.CL;
    const int CR = f.CR;
    const int y = 104;
    int xr = CR - 10;
    put.headerRightRule(C::shadingButton, xr, CL, y, 92);
    put.headerRightRule(C::cameraButton, xr, CL, y, 88);
    int x = CL + 10;
    put.headerLeftRule(C::projectionButton, x, CR, xr, y, 116);
    x += 10;
    put.headerLeftRule(C::orbitNavButton, x, CR, xr, y, 76);
    put.headerLeftRule(C::panNavButton, x, CR, xr, y, 68);
    put.headerLeftRule(C::dollyNavButton, x, CR, xr, y, 72);
    put.headerLeftRule(C::cameraAimNavButton, x, CR, xr, y, 92);
    put.headerLeftRule(C::frameSelectedButton, x, CR, xr, y, 72);
    put.headerLeftRule(C::resetViewButton, x, CR, xr, y, 78);
}

void layoutToolStrip(Placer& put, const LayoutFrame& f) {
    const C strip[] = {C::stripSelectToolButton, C::stripMoveToolButton,
                       C::stripRotateToolButton, C::stripScaleToolButton,
                       C::stripObjectModeButton, C::stripEditMeshModeButton};
    for (int i = 0; i < 6; ++i) put.show(strip[i], f.CL + 14, 158 + 34 * i, 28, 26);
}

// The panel's title line and its row of frame buttons, fields, Apply and Focus Selected.
void layoutTimelineFrameRow(Placer& put, const LayoutFrame& f) {
    const int X = f.CL;
    const int Y = f.TT;
    const int TW = f.CR - f.CL;
    const int limit = f.CR - 12;
    auto fit = [&](C c, bool condition, int x, int y, int w, int h) {
        put.fitRule(c, condition, x, y, w, h, limit);
    };
    fit(C::timelineTitleLabel, true, X + 16, Y + 9, 190, 20);
    fit(C::timelineFrameLabel, true, X + 210, Y + 9, std::max(TW - 430, 120), 20);
    const int row = Y + 44;
    const int caption = Y + 49;
    fit(C::timelineStartButton, true, X + 16, row, 38, 28);
    fit(C::timelinePrevFrameButton, true, X + 60, row, 34, 28);
    fit(C::timelineNextFrameButton, true, X + 100, row, 34, 28);
    fit(C::timelineEndButton, true, X + 140, row, 38, 28);
    // A caption goes with its field.
    const struct {
        C caption;
        int captionX, captionWidth;
        C field;
        int fieldX, fieldWidth;
    } fields[] = {
        {C::timelineFrameCaption, 188, 42, C::timelineFrameEdit, 230, 56},
        {C::timelineStartCaption, 294, 36, C::timelineStartEdit, 330, 50},
        {C::timelineEndCaption, 388, 30, C::timelineEndEdit, 418, 50},
        {C::timelineFpsCaption, 476, 28, C::timelineFpsEdit, 504, 56},
    };
    for (const auto& field : fields) {
        const bool fits = X + field.fieldX + field.fieldWidth <= limit;
        fit(field.caption, fits, X + field.captionX, caption, field.captionWidth, 20);
        fit(field.field, fits, X + field.fieldX, row, field.fieldWidth, 28);
    }
    fit(C::timelineApplyButton, true, X + 570, row, 66, 28);
    fit(C::focusSelectedButton, true, X + 644, row, 118, 28);
}

// The key buttons that continue the frame row, the two key summaries under it and the camera or
// light key buttons.
void layoutTimelineKeys(Placer& put, const LayoutInput& in, const LayoutFrame& f) {
    const int CR = f.CR;
    const int X = f.CL;
    const int Y = f.TT;
    const int TW = CR - f.CL;
    const int limit = CR - 12;
    auto fit = [&](C c, bool condition, int x, int y, int w, int h) {
        put.fitRule(c, condition, x, y, w, h, limit);
    };
    const int row = Y + 44;
    const bool keys = X + 1202 < CR - 12;
    fit(C::keyAddButton, keys, X + 772, row, 64, 28);
    fit(C::keyDeleteButton, keys, X + 842, row, 64, 28);
    fit(C::prevKeyButton, keys, X + 912, row, 70, 28);
    fit(C::nextKeyButton, keys, X + 988, row, 70, 28);
    fit(C::applyKeyButton, keys, X + 1064, row, 82, 28);

    // The camera and light key buttons hang from the column's right edge, beside the key
    // summaries. Where the row above has room after its last button they stand there instead,
    // and leave the summaries their whole width.
    const bool cameraKeys = in.selected == SelectedKind::Camera && TW > 720;
    const bool lightKeys = in.selected == SelectedKind::Light && TW > 720;
    const int keyButtonsLeft = cameraKeys ? CR - 304 : CR - 314;
    const int rowEnd = keys ? X + 1146 : X + 762;
    const bool keyButtonsAbove = keyButtonsLeft >= rowEnd + 6;
    const int keyButtonsTop = keyButtonsAbove ? row : Y + 78;
    const int keyButtonsHeight = keyButtonsAbove ? 28 : 26;
    auto rightAnchored = [&](C c, bool condition, int x, int w) {
        if (condition) put.show(c, x, keyButtonsTop, w, keyButtonsHeight);
        else put.hide(c);
    };
    rightAnchored(C::cameraKeyAddButton, cameraKeys, CR - 304, 92);
    rightAnchored(C::cameraKeyDeleteButton, cameraKeys, CR - 206, 92);
    rightAnchored(C::applyCameraKeyButton, cameraKeys, CR - 108, 98);
    rightAnchored(C::lightKeyAddButton, lightKeys, CR - 314, 98);
    rightAnchored(C::lightKeyDeleteButton, lightKeys, CR - 210, 98);
    rightAnchored(C::applyLightKeyButton, lightKeys, CR - 106, 104);

    // The camera/light key summary ends before key buttons beside it. When that leaves it less
    // than its smallest width of 120 pixels, the two summaries share the room left of the
    // buttons half and half, so that neither is hidden.
    int transformWidth = std::min(TW / 2, 440);
    int summaryLeft = X + std::max(TW / 2, 460);
    int summaryRight = std::min(summaryLeft + std::max(TW - (summaryLeft - X) - 14, 120), limit);
    if ((cameraKeys || lightKeys) && !keyButtonsAbove) {
        const int roomRight = keyButtonsLeft - 6;
        summaryRight = std::min(summaryRight, roomRight);
        if (summaryRight - summaryLeft < 120) {
            const int middle = (X + 16 + roomRight) / 2;
            transformWidth = std::min(transformWidth, middle - 3 - (X + 16));
            summaryLeft = middle + 3;
            summaryRight = roomRight;
        }
    }
    fit(C::transformKeysLabel, true, X + 16, Y + 80, transformWidth, 20);
    if (summaryRight - summaryLeft >= 120) {
        put.show(C::cameraLightKeysLabel, summaryLeft, Y + 80, summaryRight - summaryLeft, 20);
    } else {
        put.hide(C::cameraLightKeysLabel);
    }
}

void layoutTimeline(Placer& put, const LayoutInput& in, const LayoutFrame& f) {
    for (C c : kTimelineControls) put.hide(c);
    if (!in.showTimelinePanel) return;
    layoutTimelineFrameRow(put, f);
    layoutTimelineKeys(put, in, f);
}

// The viewport column band: the viewport, its header row, the tool strip and the timeline panel.
void layoutViewportColumn(Placer& put, const LayoutInput& in, const LayoutFrame& f, const MainRegions& regions) {
    put.show(C::viewportWindow, regions.viewportRect);
    layoutViewportHeader(put, f);
    layoutToolStrip(put, f);
    layoutTimeline(put, in, f);
}

void layoutStatusBar(Placer& put, const LayoutFrame& f) {
    const int W = f.W;
    const int y = f.H - 26;
    put.show(C::statusLabel, 20, y, 240, 20);
    put.show(C::projectLabel, 292, y, 228, 20);
    put.show(C::saveStateLabel, 552, y, 108, 20);
    put.show(C::objectCountLabel, W - 444, y, 150, 20);
    put.show(C::viewModeLabel, W - 274, y, 138, 20);
    put.show(C::versionLabel, W - 116, y, 96, 20);
    put.hide(C::modeSnapLabel);
    put.hide(C::viewAngleLabel);
}

}  // namespace

// ===== Inspector =================================================================================

int inspectorDetailsLabelHeight(int textHeight) {
    constexpr int kBaseHeight = 520;
    constexpr int kSlack = 24;  // the label's own wrapping may take a line more than the measure
    return textHeight > 0 ? std::max(kBaseHeight, textHeight + kSlack) : kBaseHeight;
}

namespace {

// The Part's geometry of the rows of one inspector pass.
struct InspectorFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
    int x0 = 0, contentWidth = 0;
    int bandTop = 0, bandBottom = 0;
    int maxScroll = 0;
    int scroll = 0;           // the requested position clamped into 0..maxScroll
    int detailsHeight = 520;  // the Details label's height
};

// Content height of the inspector, from the same block heights the placement uses.
int inspectorContentHeight(const LayoutInput& in, int detailsHeight) {
    const bool obj = in.selected != SelectedKind::None;
    const int transform = in.inspectorTransformOpen ? (obj ? 254 : 76) : (obj ? 138 : 56);
    const int display = in.inspectorDisplayOpen ? (obj ? 78 : 54) : 34;
    const int camera = in.inspectorCameraOpen ? (obj ? 82 : 54) : 34;
    const int keyframes = in.inspectorKeyframesOpen ? (obj ? 322 : 106) : 34;
    int notes = 34;
    if (in.inspectorNotesOpen) {
        // The preset block takes 226 pixels and the capsule block 238 where they are placed.
        notes += obj ? 668 + (in.presetBrowserVisible ? 226 : 0) + (in.capsuleBrowserVisible ? 238 : 0)
                     : 26;
    }
    if (in.inspectorNotesOpen && obj) notes += detailsHeight - 520;
    return transform + display + camera + keyframes + notes;
}

// The inspector column right of the viewport column, its scroll band, the Details label's height
// for the measured text, and the scroll range that content gives.
InspectorFrame computeInspectorFrame(const LayoutInput& in, const LayoutFrame& frame) {
    InspectorFrame f;
    f.left = frame.CR + 8;
    f.top = 96;
    f.right = frame.W - 8;
    f.bottom = frame.WB;
    f.x0 = f.left + 16;
    f.contentWidth = f.right - f.left - 44;
    f.bandTop = f.top + 52;
    f.bandBottom = f.bottom - 96;
    const int bandHeight = f.bandBottom - f.bandTop;
    const bool obj = in.selected != SelectedKind::None;
    const int textHeight = obj && in.measureDetailsText ? in.measureDetailsText(f.contentWidth) : 0;
    f.detailsHeight = inspectorDetailsLabelHeight(textHeight);
    f.maxScroll = std::max(inspectorContentHeight(in, f.detailsHeight) - bandHeight + 28, 0);
    f.scroll = std::clamp(in.inspectorScroll, 0, f.maxScroll);
    return f;
}

// Where the rows hang from, scrolled: the object block's top, and each section's reference line,
// its first row 34 below it.
struct InspectorLines {
    int object = 0;
    int transform = 0, display = 0, camera = 0, keyframes = 0, notes = 0;
};

InspectorLines computeInspectorLines(const LayoutInput& in, const InspectorFrame& f, int headerBottom) {
    const bool obj = in.selected != SelectedKind::None;
    InspectorLines lines;
    lines.object = f.bandTop - f.scroll + 10;
    lines.transform = obj ? lines.object + 80 : headerBottom + 92 - f.scroll;
    lines.display = lines.transform + 34 + (in.inspectorTransformOpen ? 116 : 0);
    lines.camera = lines.display + 34 + (in.inspectorDisplayOpen ? 44 : 0);
    lines.keyframes = lines.camera + 34 + (in.inspectorCameraOpen ? 48 : 0);
    lines.notes = lines.keyframes + 34 + (in.inspectorKeyframesOpen ? 288 : 0);
    return lines;
}

// Places the rows of the scroll band: a row is shown only inside the band.
struct InspectorRows {
    Placer& put;
    const InspectorFrame& f;

    void row(C c, bool condition, int x, int y, int w, int h) {
        put.clipRule(c, condition, x, y, w, h, f.bandTop, f.bandBottom);
    }
    // A caption and three value fields in thirds of the content width.
    void valueRow(C caption, const C (&fields)[3], bool condition, int r) {
        const int c3 = (f.contentWidth - 96) / 3;
        const int fieldX[3] = {f.x0 + 76, f.x0 + 86 + c3, f.x0 + 96 + 2 * c3};
        row(caption, condition, f.x0, r + 5, 76, 28);
        for (int i = 0; i < 3; ++i) row(fields[i], condition, fieldX[i], r, c3, 28);
    }
};

void layoutObjectBlock(InspectorRows& rows, const LayoutInput& in, int y0) {
    const bool obj = in.selected != SelectedKind::None;
    const int x0 = rows.f.x0;
    const int cw = rows.f.contentWidth;
    rows.row(C::typeCaption, obj, x0, y0 + 5, 70, 28);
    rows.row(C::typeField, obj, x0 + 82, y0, cw - 82, 28);
    rows.row(C::nameCaption, obj, x0, y0 + 41, 70, 28);
    rows.row(C::nameEdit, obj, x0 + 82, y0 + 36, cw - 82, 28);
}

void layoutTransformSection(InspectorRows& rows, const LayoutInput& in, int line) {
    const bool shown = in.inspectorTransformOpen && in.selected != SelectedKind::None;
    const int r = line + 34;
    rows.valueRow(C::positionCaption, {C::positionEditX, C::positionEditY, C::positionEditZ}, shown, r);
    rows.valueRow(C::rotationCaption, {C::rotationEditX, C::rotationEditY, C::rotationEditZ}, shown, r + 34);
    rows.valueRow(C::scaleCaption, {C::scaleEditX, C::scaleEditY, C::scaleEditZ}, shown, r + 68);
}

void layoutDisplaySection(InspectorRows& rows, const LayoutInput& in, int line) {
    rows.valueRow(C::colorCaption, {C::colorEditR, C::colorEditG, C::colorEditB},
                  in.inspectorDisplayOpen && in.selected != SelectedKind::None, line + 34);
}

void layoutCameraLightSection(InspectorRows& rows, const LayoutInput& in, int line) {
    const int x0 = rows.f.x0;
    const int cw = rows.f.contentWidth;
    const int c3 = (cw - 96) / 3;
    const bool open = in.inspectorCameraOpen;
    const bool cameraOrLight = in.selected == SelectedKind::Camera || in.selected == SelectedKind::Light;
    const bool light = in.selected == SelectedKind::Light;
    const int r = line + 34;
    rows.row(C::rangeFovCaption, open && cameraOrLight, x0, r + 5, 76, 28);
    rows.row(C::rangeFovEdit, open && cameraOrLight, x0 + 76, r, c3, 28);
    rows.row(C::intensityCaption, open && light, x0 + 86 + c3, r + 5, 76, 28);
    // Kept within the content width, clear of the scrollbar at the narrowest inspector.
    rows.row(C::intensityEdit, open && light, x0 + 162 + c3, r, std::min(c3, cw - 162 - c3), 28);
}

void layoutKeyframesSection(InspectorRows& rows, const LayoutInput& in, int line) {
    const int x0 = rows.f.x0;
    const int cw = rows.f.contentWidth;
    const bool open = in.inspectorKeyframesOpen;
    const bool obj = in.selected != SelectedKind::None;
    const bool track = obj && in.inspectorTrackKind != 0;
    const int r = line + 34;
    const int k = r + 28;
    rows.row(C::keyInspectorTitleLabel, open && obj, x0, r, cw, 22);
    rows.row(C::keyInspectorSummaryLabel, open && obj, x0, k, cw, 22);
    rows.row(C::keyFrameCaption, open && track, x0, k + 35, 72, 28);
    rows.row(C::keyFrameEdit, open && track, x0 + 78, k + 30, 72, 28);
    rows.row(C::keyCurveCaption, open && track, x0 + 162, k + 35, 46, 28);
    // Ends at the content width: a floor of 82 pixels would reach under the scrollbar in the
    // narrowest inspector.
    rows.row(C::keyCurveEdit, open && track, x0 + 212, k + 30, cw - 212, 28);
    rows.row(C::keyNoteCaption, open && track, x0, k + 69, 72, 28);
    rows.row(C::keyNoteEdit, open && track, x0 + 78, k + 64, cw - 78, 28);
    rows.row(C::keyInspectorValuesLabel, open && track, x0, k + 100, cw, 44);
    const int kb = (cw - 12) / 3;
    const int kx[3] = {x0, x0 + kb + 6, x0 + 2 * (kb + 6)};
    rows.row(C::keySelectCurrentButton, open && obj, kx[0], k + 152, kb, 26);
    rows.row(C::keyInspectorPrevButton, open && track, kx[1], k + 152, kb, 26);
    rows.row(C::keyInspectorNextButton, open && track, kx[2], k + 152, kb, 26);
    rows.row(C::keyApplyMetaButton, open && track, kx[0], k + 184, kb, 26);
    rows.row(C::keyCaptureButton, open && track, kx[1], k + 184, kb, 26);
    rows.row(C::keyInspectorApplyButton, open && track, kx[2], k + 184, kb, 26);
    rows.row(C::keyInspectorDeleteButton, open && track, x0, k + 216, cw, 26);
}

// The controls of one browser block of the Notes section.
struct BrowserControls {
    C title, status, prev, next, filter, preview, apply, description;
};

// A browser block: title, status, three stepping buttons, two action buttons and its
// description; returns where the next block starts (blockEnd below the status line), or top
// when the block is not shown.
int layoutBrowserBlock(InspectorRows& rows, const BrowserControls& b, bool shown, int top, int descriptionHeight,
                       int blockEnd) {
    const int x0 = rows.f.x0;
    const int cw = rows.f.contentWidth;
    const int t3 = (cw - 18) / 3;
    const int tx[3] = {x0, x0 + 9 + t3, x0 + 18 + 2 * t3};
    const int h2 = (cw - 8) / 2;
    const int hx[2] = {x0, x0 + 8 + h2};
    const int s = top + 26;
    rows.row(b.title, shown, x0, top, cw, 22);
    rows.row(b.status, shown, x0, s, cw, 40);
    rows.row(b.prev, shown, tx[0], s + 44, t3, 26);
    rows.row(b.next, shown, tx[1], s + 44, t3, 26);
    rows.row(b.filter, shown, tx[2], s + 44, t3, 26);
    rows.row(b.preview, shown, hx[0], s + 76, h2, 26);
    rows.row(b.apply, shown, hx[1], s + 76, h2, 26);
    rows.row(b.description, shown, x0, s + 108, cw, descriptionHeight);
    return shown ? s + blockEnd : top;
}

// Notes: the two browsers, the texture preview and the Details text.
void layoutNotesSection(InspectorRows& rows, const LayoutInput& in, int line) {
    const int x0 = rows.f.x0;
    const int cw = rows.f.contentWidth;
    const bool open = in.inspectorNotesOpen;
    const bool obj = in.selected != SelectedKind::None;
    const bool pb = open && obj && in.presetBrowserVisible;
    const bool cb = open && obj && in.capsuleBrowserVisible;
    const int r = line + 34;
    const int q = layoutBrowserBlock(rows,
                                     {C::presetBrowserTitleLabel, C::presetBrowserStatusLabel, C::presetPrevButton,
                                      C::presetNextButton, C::presetFilterButton, C::presetPreviewButton,
                                      C::presetApplyButton, C::presetBrowserDescriptionLabel},
                                     pb, r, 82, 200);
    const int t = layoutBrowserBlock(rows,
                                     {C::capsuleBrowserTitleLabel, C::capsuleBrowserStatusLabel, C::capsulePrevButton,
                                      C::capsuleNextButton, C::capsuleFilterButton, C::capsulePreviewButton,
                                      C::capsuleApplyButton, C::capsuleBrowserDescriptionLabel},
                                     cb, q, 92, 212);
    rows.row(C::texturePreviewWindow, open && obj, x0, t, cw, 124);
    rows.row(C::inspectorInfoLabel, open && obj, x0, t + 134, cw, rows.f.detailsHeight);
}

// Apply and Reset sit in the footer, outside the scroll band.
void layoutInspectorFooter(Placer& put, const LayoutInput& in, const InspectorFrame& f) {
    const int hb = (f.contentWidth - 12) / 2;
    if (in.selected != SelectedKind::None) {
        put.show(C::applyInspectorButton, f.x0, f.bottom - 60, hb, 34);
        put.show(C::resetTransformButton, f.x0 + 12 + hb, f.bottom - 60, hb, 34);
    } else {
        put.hide(C::applyInspectorButton);
        put.hide(C::resetTransformButton);
    }
}

// The inspector band: its fixed title and scrollbar, the object block and the five sections in
// the scroll band, and the footer.
void layoutInspector(Placer& put, const LayoutInput& in, const InspectorFrame& f, int headerBottom) {
    put.show(C::inspectorTitleLabel, f.x0, f.top + 14, f.contentWidth, 22);
    put.show(C::inspectorScrollbar, f.right - 20, f.bandTop, 12, f.bandBottom - f.bandTop);
    const InspectorLines lines = computeInspectorLines(in, f, headerBottom);
    InspectorRows rows{put, f};
    layoutObjectBlock(rows, in, lines.object);
    // The section headers are drawn by the chrome painter, not by a label.
    put.hide(C::transformSectionLabel);
    layoutTransformSection(rows, in, lines.transform);
    layoutDisplaySection(rows, in, lines.display);
    layoutCameraLightSection(rows, in, lines.camera);
    layoutKeyframesSection(rows, in, lines.keyframes);
    layoutNotesSection(rows, in, lines.notes);
    layoutInspectorFooter(put, in, f);
}

}  // namespace

std::vector<InspectorSectionHeader> computeInspectorSectionHeaders(const Rect& inspectorRect,
                                                                   int inspectorHeaderBottom,
                                                                   const LayoutInput& input) {
    std::vector<InspectorSectionHeader> headers;
    if (inspectorRect.right <= inspectorRect.left || inspectorRect.bottom <= inspectorRect.top) {
        return headers;
    }
    const bool obj = input.selected != SelectedKind::None;
    const int x0 = inspectorRect.left + 12;
    const int x1 = x0 + std::max(inspectorRect.right - inspectorRect.left - 34, 100);
    const struct {
        bool open;
        int withObject;
        int withoutObject;
    } sections[5] = {
        {input.inspectorTransformOpen, 116, 20},
        {input.inspectorDisplayOpen, 44, 20},
        {input.inspectorCameraOpen, 48, 20},
        {input.inspectorKeyframesOpen, 288, 72},
        {input.inspectorNotesOpen, 0, 0},
    };
    int y = inspectorHeaderBottom + 92 - input.inspectorScroll;
    for (int i = 0; i < 5; ++i) {
        headers.push_back(InspectorSectionHeader{i + 1, Rect{x0, y, x1, y + 26}});
        y += 34;
        if (sections[i].open) y += obj ? sections[i].withObject : sections[i].withoutObject;
    }
    return headers;
}

// ===== The pass ==================================================================================

MainLayout computeMainLayout(const LayoutInput& in) {
    MainLayout out;
    Placer put{out};
    const LayoutFrame frame = computeLayoutFrame(in);
    out.width = frame.W;
    out.height = frame.H;
    out.regions = computeMainRegions(frame);
    // A later band may decide again about a control an earlier one decided: the order matters.
    layoutMenuBar(put, frame);
    layoutShelf(put, in, frame);
    layoutRail(put, in, frame, out.regions);
    layoutViewportColumn(put, in, frame, out.regions);
    const InspectorFrame inspector = computeInspectorFrame(in, frame);
    out.inspectorDetailsHeight = inspector.detailsHeight;
    out.inspectorContentWidth = inspector.contentWidth;
    out.inspectorMaxScroll = inspector.maxScroll;
    out.inspectorScroll = inspector.scroll;
    layoutInspector(put, in, inspector, out.regions.inspectorHeaderRect.bottom);
    layoutStatusBar(put, frame);
    return out;
}

}  // namespace bh
