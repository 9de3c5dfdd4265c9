// Sections: active state, buttons, menu items, invalidation.
#include "shell/ownerDraw.h"

#include <algorithm>
#include <string>

#include "chrome/chromeColor.h"
#include "chrome/chromeShapes.h"
#include "chrome/drawingScope.h"
#include "chrome/modalDialog.h"
#include "chrome/windowText.h"
#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/commandIds.h"
#include "shell/iconGlyphs.h"
#include "shell/layoutPass.h"
#include "shell/railPanels.h"

namespace bh {
namespace {

// Both bounds count, so a range covers its first and last command ids alike.
bool inRange(int id, int low, int high) { return id >= low && id <= high; }

// With the null stock brush only the 1-pixel border is drawn, and whatever was painted inside
// stays untouched.
void outlineRoundRect(DcHandle dc, const Rect& r, ColorRef colour, int corner) {
    ScopedPenBrush scope(dc, createPen(PS_SOLID, 1, colour), getStockBrush(NULL_BRUSH));
    roundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
}

// A menu item: its icon, then its label from kMenuTextLeft to a right margin that leaves room for
// the submenu arrow where there is one.
constexpr int kMenuItemWidth = 282;
// Every item is 34 tall and at least 282 wide; the label starts at 48, right of the icon drawn
// from 12 to 34.
constexpr int kMenuItemHeight = 34;
constexpr int kMenuTextLeft = 48;

// The item data is taken as a pointer to the label's characters; zero gives an empty label, which
// keeps the default size.
std::wstring menuItemLabel(std::uintptr_t itemData) {
    const wchar_t* data = reinterpret_cast<const wchar_t*>(itemData);
    return data ? data : L"";
}

// A '>' or '›' anywhere in the label marks a submenu entry, which gets the arrow, the wider right
// margin and no command icon.
bool isSubmenuLabel(const std::wstring& text) {
    return text.find(L'>') != std::wstring::npos || text.find(L'\u203A') != std::wstring::npos;
}

// A margin of 34 leaves room for the arrow drawn between right - 18 and right - 10; other labels
// keep 18.
int menuTextRightMargin(const std::wstring& text) { return isSubmenuLabel(text) ? 34 : 18; }

FontHandle menuFont() { return appState.ui.uiFont; }

void drawRailButton(const DrawItemStruct& item, int id, const std::wstring& label) {
    const DcHandle dc = item.hdc;
    const Rect r = item.rcItem;
    const bool active = isRailButtonActive(id);
    const ColorRef white = rgb(255, 255, 255);
    // A dark rounded shape 2 px lower than the face, mostly covered by it, shows as a shadow along
    // the bottom edge.
    fillRoundRect(dc, Rect{r.left, r.top + 2, r.right, r.bottom + 2}, rgb(5, 9, 15), rgb(5, 9, 15), 9);
    if (active) fillVerticalGradient(dc, r, rgb(27, 100, 188), rgb(18, 70, 136));
    else fillVerticalGradient(dc, r, rgb(10, 17, 27), rgb(12, 20, 32));
    outlineRoundRect(dc, r, active ? rgb(77, 158, 255) : rgb(32, 49, 72), 9);
    // The glyph takes the top band, 14 in from each side; the label sits below it from top + 30.
    drawRailGlyph(dc, Rect{r.left + 14, r.top + 6, r.right - 14, r.top + 28}, id, active ? white : rgb(135, 170, 210));
    // Falls back to the UI font when no small font was created.
    const FontHandle font = appState.ui.smallFont ? appState.ui.smallFont : appState.ui.uiFont;
    drawChromeText(dc, label, Rect{r.left + 2, r.top + 30, r.right - 2, r.bottom - 4}, font,
                   active ? white : rgb(159, 177, 202), TextPlacement::Centred);
}

}  // namespace

// ===== Active state ==============================================================================

bool isCommandButtonActive(int c) {
    const AppState& s = appState;
    // Each range relies on its command ids running in the enum's order: kCommandSelectTool + 2 is
    // active exactly when transformTool converts to 2.
    if (inRange(c, kCommandSelectTool, kCommandScaleTool)) {
        return static_cast<int>(s.transformTool) == c - kCommandSelectTool;
    }
    if (c == kCommandObjectMode) return s.interactionMode == InteractionMode::Object;
    if (c == kCommandEditMeshMode) return s.interactionMode == InteractionMode::EditMesh;
    if (c == kCommandEditCurveMode) return s.interactionMode == InteractionMode::EditCurve;
    if (inRange(c, kCommandVertexMode, kCommandFaceMode)) {
        return static_cast<int>(s.componentMode) == c - kCommandVertexMode;
    }
    if (inRange(c, kCommandAxisFree, kCommandAxisZ)) return static_cast<int>(s.axisConstraint) == c - kCommandAxisFree;
    if (inRange(c, kCommandNavigateOrbit, kCommandNavigateCameraAim)) {
        return static_cast<int>(s.navigationMode) == c - kCommandNavigateOrbit;
    }
    // The shelf's two drop-downs light up while a non-default choice is in effect: any axis but
    // Free, or any edit mode.
    if (c == kMenuAxis) return s.axisConstraint != AxisConstraint::Free;
    if (c == kMenuSelection) return s.interactionMode != InteractionMode::Object;
    if (c == kCommandToggleSnap) return s.snapEnabled;
    if (c == kCommandToggleCameraView) return s.cameraView;
    if (inRange(c, kCommandRailOutliner, kCommandRailHistory)) return isRailButtonActive(c);
    // Any other id, dialog buttons included, is never drawn active.
    return false;
}

// ===== Buttons ===================================================================================

void drawOwnerButton(const DrawItemStruct& item) {
    const DcHandle dc = item.hdc;
    if (!isDc(dc)) return;
    const int c = static_cast<int>(item.ctlId);
    const Rect r = item.rcItem;
    const int width = r.right - r.left;
    const std::wstring label = readWindowText(item.hwndItem);
    if (inRange(c, kCommandRailOutliner, kCommandRailHistory)) {
        drawRailButton(item, c, label);
        return;
    }
    const bool active = isCommandButtonActive(c);
    // Add Cube, Apply Inspector and the dialog's first button are always accented, whether or not
    // they are active.
    const bool accent = active || c == kCommandAddCube || c == kCommandApplyInspector || c == kDialogFirstButton;
    const bool menuBar = inRange(c, kMenuFile, kMenuModifier) || inRange(c, kMenuMaterial, kMenuWindow);
    // A 40-wide button with no text is drawn as a glyph alone; at 48 or wider it takes the
    // labelled path, where it gets an icon beside an empty label.
    const bool iconOnly = label.empty() && !menuBar && width < 48;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;

    ColorRef top = menuBar ? rgb(18, 23, 31) : accent ? rgb(34, 110, 205) : rgb(34, 41, 53);
    ColorRef bottom = menuBar ? rgb(18, 23, 31) : accent ? rgb(25, 78, 150) : rgb(25, 31, 41);
    const ColorRef border = accent ? rgb(73, 154, 255) : rgb(58, 68, 84);
    // Pressing darkens both gradient ends by the same 0.25 factor.
    if (pressed) {
        top = darkenColor(top, 0.25);
        bottom = darkenColor(bottom, 0.25);
    }

    if (menuBar) {
        fillSolidRect(dc, r, top);
        // Unless the button is focused, the underline is drawn in the background colour, so it
        // shows only on the focused menu-bar button.
        drawHorizontalLine(dc, r.left + 8, r.right - 8, r.bottom - 2, focused ? rgb(78, 151, 245) : top);
        drawChromeText(dc, label, r, appState.ui.boldFont, rgb(228, 234, 244), TextPlacement::Centred);
        return;
    }

    fillRoundRect(dc, Rect{r.left, r.top + 2, r.right, r.bottom + 2}, rgb(8, 11, 16), rgb(8, 11, 16), 8);
    fillVerticalGradient(dc, r, top, bottom);
    // Focus replaces the normal or accent border with a lighter blue.
    outlineRoundRect(dc, r, focused ? rgb(118, 180, 255) : border, 8);
    const FontHandle font = appState.ui.boldFont;
    const ColorRef textColour = rgb(244, 248, 255);
    if (iconOnly) {
        drawIconGlyph(dc, Rect{r.left + 5, r.top + 5, r.right - 5, r.bottom - 5}, c, ObjectKind::Empty, L"", accent);
        return;
    }
    // Buttons narrower than 92 start the text at 31, after a 16-wide icon; wider ones start it at
    // 35, after a 21-wide icon. An 80-wide button leaves 43 px for the label.
    const Rect beside{r.left + (width < 92 ? 31 : 35), r.top, r.right - 6, r.bottom};
    if (measureChromeText(dc, label, font) > beside.right - beside.left) {
        // A label that cannot show whole beside its icon takes the icon's room as well, so that
        // buttons whose labels begin alike ("Apply Meta", "Apply Key") still read apart.
        const Rect whole{r.left + 6, r.top, r.right - 6, r.bottom};
        // The label is centred only when it fits the whole inner width; otherwise it is placed
        // from the left.
        const bool fits = measureChromeText(dc, label, font) <= whole.right - whole.left;
        drawChromeText(dc, label, whole, font, textColour, fits ? TextPlacement::Centred : TextPlacement::Left);
        return;
    }
    const Rect icon = width < 92 ? Rect{r.left + 8, r.top + 7, r.left + 24, r.bottom - 7}
                                 : Rect{r.left + 8, r.top + 7, r.left + 29, r.bottom - 7};
    drawIconGlyph(dc, icon, c, ObjectKind::Empty, L"", accent);
    drawChromeText(dc, label, beside, font, textColour, TextPlacement::Left);
}

namespace {

// The modal dialog's buttons look like every other: installed as soon as the shell is part of the
// program, before any dialog can open.
const bool dialogButtonPainterInstalled = (setDialogButtonPainter(&drawOwnerButton), true);

}  // namespace

// ===== Menu items ================================================================================

void measureMenuItem(MeasureItemStruct& item) {
    // Starts from the fixed 34 x 282 size; the width grows only for a label that needs more.
    item.itemHeight = kMenuItemHeight;
    item.itemWidth = kMenuItemWidth;
    const std::wstring text = menuItemLabel(item.itemData);
    if (text.empty()) return;
    // A memory context made here serves only to measure the text and is deleted at once; if it
    // cannot be made, the default width stands.
    const DcHandle dc = createCompatibleDc(DcHandle{});
    if (!dc) return;
    const int textWidth = measureChromeText(dc, text, menuFont());
    deleteDc(dc);
    // A plain label 260 wide needs 48 + 260 + 18 = 326, so the item widens; a submenu label 200
    // wide needs exactly 282 and keeps the default.
    item.itemWidth = std::max(kMenuItemWidth, kMenuTextLeft + textWidth + menuTextRightMargin(text));
}

void drawMenuItem(const DrawItemStruct& item) {
    const DcHandle dc = item.hdc;
    if (!isDc(dc)) return;
    const std::wstring text = menuItemLabel(item.itemData);
    const bool submenu = isSubmenuLabel(text);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const Rect r = item.rcItem;
    if (selected) fillVerticalGradient(dc, r, rgb(38, 93, 165), rgb(28, 64, 116));
    else fillVerticalGradient(dc, r, rgb(20, 25, 34), rgb(17, 22, 30));
    // Submenu entries have no command id of their own, so their icon is looked up with 0.
    drawIconGlyph(dc, Rect{r.left + 12, r.top + 6, r.left + 34, r.bottom - 6}, submenu ? 0 : item.itemId,
                  ObjectKind::Empty, L"", selected);
    const ColorRef textColour = selected ? rgb(248, 252, 255) : rgb(228, 234, 244);
    drawChromeText(dc, text, Rect{r.left + kMenuTextLeft, r.top, r.right - menuTextRightMargin(text), r.bottom},
                   menuFont(), textColour, TextPlacement::Left);
    if (submenu) {
        const int mid = (r.top + r.bottom) / 2;
        const ColorRef arrow = selected ? rgb(248, 252, 255) : rgb(138, 205, 255);
        ScopedPenBrush scope(dc, createPen(PS_SOLID, 1, arrow), createSolidBrush(arrow));
        // A right-pointing triangle 10 tall and 8 wide, its tip 10 from the item's right edge,
        // inside the 34-wide margin.
        const Point points[3] = {{r.right - 18, mid - 5}, {r.right - 18, mid + 5}, {r.right - 10, mid}};
        polygon(dc, points, 3);
    }
    // A one-pixel rule along each item's bottom, brighter on the selected item, separates the
    // entries.
    drawHorizontalLine(dc, r.left, r.right, r.bottom - 1, selected ? rgb(64, 128, 220) : rgb(43, 52, 66));
}

// ===== Invalidation ==============================================================================

void invalidateToolButtons() {
    const UiHandles& ui = appState.ui;
    // The shelf's layout is brought up to date before the buttons are marked for repainting.
    layoutIfShelfStateChanged(ui.mainWindow);  // the buttons' texts show the mode, axis and snap
    const WindowHandle buttons[] = {
        // The shelf's mode-dependent buttons.
        ui.selectToolButton, ui.moveToolButton, ui.rotateToolButton, ui.scaleToolButton,
        ui.selectionMenuButton, ui.axisMenuButton,
        ui.objectModeButton, ui.editMeshModeButton, ui.editCurveModeButton,
        ui.vertexModeButton, ui.edgeModeButton, ui.faceModeButton, ui.clearSelectionButton,
        ui.extrudeButton, ui.deleteComponentsButton, ui.mergeButton, ui.flipNormalsButton,
        ui.recalcNormalsButton, ui.insetButton, ui.bevelButton, ui.bridgeButton, ui.loopCutButton,
        ui.fillButton, ui.separateButton, ui.joinButton,
        ui.createLineButton, ui.createBezierButton, ui.createCircleButton, ui.createRectButton,
        ui.addCurvePointButton, ui.deleteCurvePointButton, ui.curveToMeshButton,
        ui.axisFreeButton, ui.axisXButton, ui.axisYButton, ui.axisZButton, ui.snapButton,
        // The Left Tools block repeats the tool, mode and snap buttons; they change with them.
        ui.leftToolsSelectButton, ui.leftToolsMoveButton, ui.leftToolsRotateButton, ui.leftToolsScaleButton,
        ui.leftToolsObjectModeButton, ui.leftToolsEditMeshModeButton, ui.leftToolsSnapButton,
    };
    // Buttons that were never created have null handles and are skipped.
    for (WindowHandle button : buttons) {
        // The whole button is invalidated with erasing, so the next paint redraws it with the
        // current active state.
        if (button) invalidateRect(button, nullptr, true);
    }
}

}  // namespace bh
