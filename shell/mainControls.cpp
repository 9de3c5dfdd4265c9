// Sections: handle slots, creation, release.
#include "shell/mainControls.h"

#include <array>

#include "chrome/chromeControls.h"
#include "platform/fonts.h"
#include "platform/gdiObjects.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "shell/hoverTips.h"

namespace bh {
namespace {

// ===== Handle slots ==============================================================================

// One accessor per control, in the order of MainControl. FIELD pairs an enumerator with the
// UiHandles field of the same name, so a missing or misnamed field does not compile.

using Slot = WindowHandle& (*)(UiHandles&);

// Pairs a control with the function that returns a reference to its handle field; kSlots holds one
// row per control.
struct SlotRow {
    MainControl control;
    Slot slot;
};

// Both macros build a captureless lambda, which converts to the Slot function pointer and so can
// sit in a constexpr table; ELEMENT returns one slot of an array field such as railActionButtons.
#define FIELD(name) SlotRow{MainControl::name, [](UiHandles& ui) -> WindowHandle& { return ui.name; }}
#define ELEMENT(name, array, index) \
    SlotRow{MainControl::name, [](UiHandles& ui) -> WindowHandle& { return ui.array[index]; }}

// The array holds kMainControlCount rows, so a table with more rows fails to compile;
// slotsFollowEnumOrder below checks each row's position.
constexpr std::array<SlotRow, kMainControlCount> kSlots = {{
    FIELD(fileMenuButton),
    FIELD(editMenuButton),
    FIELD(createMenuButton),
    FIELD(objectMenuButton),
    FIELD(meshMenuButton),
    FIELD(curveMenuButton),
    FIELD(modifierMenuButton),
    FIELD(materialMenuButton),
    FIELD(viewMenuButton),
    FIELD(renderMenuButton),
    FIELD(toolsMenuButton),
    FIELD(windowMenuButton),
    FIELD(timelineMenuButton),
    FIELD(presetsMenuButton),
    FIELD(capsulesMenuButton),
    FIELD(helpMenuButton),
    FIELD(shelfModeLabel),
    FIELD(shelfToolLabel),
    FIELD(shelfHintLabel),
    FIELD(createCubeButton),
    FIELD(createPlaneButton),
    FIELD(createSphereButton),
    FIELD(createCylinderButton),
    FIELD(createConeButton),
    FIELD(createCameraButton),
    FIELD(createLightButton),
    FIELD(createLineButton),
    FIELD(createBezierButton),
    FIELD(createCircleButton),
    FIELD(createRectButton),
    FIELD(selectionMenuButton),
    FIELD(axisMenuButton),
    FIELD(selectToolButton),
    FIELD(moveToolButton),
    FIELD(rotateToolButton),
    FIELD(scaleToolButton),
    FIELD(objectModeButton),
    FIELD(editMeshModeButton),
    FIELD(editCurveModeButton),
    FIELD(vertexModeButton),
    FIELD(edgeModeButton),
    FIELD(faceModeButton),
    FIELD(clearSelectionButton),
    FIELD(extrudeButton),
    FIELD(deleteComponentsButton),
    FIELD(mergeButton),
    FIELD(flipNormalsButton),
    FIELD(recalcNormalsButton),
    FIELD(insetButton),
    FIELD(bevelButton),
    FIELD(bridgeButton),
    FIELD(loopCutButton),
    FIELD(fillButton),
    FIELD(separateButton),
    FIELD(joinButton),
    FIELD(addCurvePointButton),
    FIELD(deleteCurvePointButton),
    FIELD(curveToMeshButton),
    FIELD(axisFreeButton),
    FIELD(axisXButton),
    FIELD(axisYButton),
    FIELD(axisZButton),
    FIELD(snapButton),
    FIELD(undoButton),
    FIELD(redoButton),
    FIELD(duplicateButton),
    FIELD(deleteButton),
    FIELD(newGroupButton),
    FIELD(mirrorModifierButton),
    FIELD(arrayModifierButton),
    FIELD(bevelModifierButton),
    FIELD(solidifyModifierButton),
    FIELD(subdivisionModifierButton),
    FIELD(bendModifierButton),
    FIELD(twistModifierButton),
    FIELD(taperModifierButton),
    FIELD(latticeModifierButton),
    FIELD(parentButton),
    FIELD(unparentButton),
    FIELD(visibleButton),
    FIELD(lockButton),
    FIELD(frameSelectedButton),
    FIELD(resetViewButton),
    FIELD(projectionButton),
    FIELD(cameraButton),
    FIELD(shadingButton),
    FIELD(orbitNavButton),
    FIELD(panNavButton),
    FIELD(dollyNavButton),
    FIELD(cameraAimNavButton),
    FIELD(stripSelectToolButton),
    FIELD(stripMoveToolButton),
    FIELD(stripRotateToolButton),
    FIELD(stripScaleToolButton),
    FIELD(stripObjectModeButton),
    FIELD(stripEditMeshModeButton),
    FIELD(renderPngButton),
    FIELD(timelineStartButton),
    FIELD(timelinePrevFrameButton),
    FIELD(timelineNextFrameButton),
    FIELD(timelineEndButton),
    FIELD(timelineApplyButton),
    FIELD(focusSelectedButton),
    FIELD(keyAddButton),
    FIELD(keyDeleteButton),
    FIELD(prevKeyButton),
    FIELD(nextKeyButton),
    FIELD(applyKeyButton),
    FIELD(cameraKeyAddButton),
    FIELD(cameraKeyDeleteButton),
    FIELD(applyCameraKeyButton),
    FIELD(lightKeyAddButton),
    FIELD(lightKeyDeleteButton),
    FIELD(applyLightKeyButton),
    FIELD(keySelectCurrentButton),
    FIELD(keyInspectorPrevButton),
    FIELD(keyInspectorNextButton),
    FIELD(keyApplyMetaButton),
    FIELD(keyCaptureButton),
    FIELD(keyInspectorApplyButton),
    FIELD(keyInspectorDeleteButton),
    FIELD(presetPrevButton),
    FIELD(presetNextButton),
    FIELD(presetPreviewButton),
    FIELD(presetApplyButton),
    FIELD(presetFilterButton),
    FIELD(capsulePrevButton),
    FIELD(capsuleNextButton),
    FIELD(capsulePreviewButton),
    FIELD(capsuleApplyButton),
    FIELD(capsuleFilterButton),
    FIELD(saveButton),
    FIELD(railOutlinerButton),
    FIELD(railAssetsButton),
    FIELD(railMaterialsButton),
    FIELD(railSceneButton),
    FIELD(railHistoryButton),
    FIELD(outlinerSearchEdit),
    FIELD(railPanelTitleLabel),
    FIELD(railPanelDescriptionLabel),
    FIELD(railPanelDetailsLabel),
    ELEMENT(railActionButton0, railActionButtons, 0),
    ELEMENT(railActionButton1, railActionButtons, 1),
    ELEMENT(railActionButton2, railActionButtons, 2),
    ELEMENT(railActionButton3, railActionButtons, 3),
    ELEMENT(railActionButton4, railActionButtons, 4),
    ELEMENT(railActionButton5, railActionButtons, 5),
    FIELD(leftToolsSelectButton),
    FIELD(leftToolsMoveButton),
    FIELD(leftToolsRotateButton),
    FIELD(leftToolsScaleButton),
    FIELD(leftToolsObjectModeButton),
    FIELD(leftToolsEditMeshModeButton),
    FIELD(leftToolsAxisButton),
    FIELD(leftToolsFrameButton),
    FIELD(leftToolsSnapButton),
    FIELD(leftToolsResetViewButton),
    FIELD(outlinerHeaderLabel),
    FIELD(outlinerList),
    FIELD(viewportWindow),
    FIELD(timelineTitleLabel),
    FIELD(timelineFrameLabel),
    FIELD(timelineFrameCaption),
    FIELD(timelineStartCaption),
    FIELD(timelineEndCaption),
    FIELD(timelineFpsCaption),
    FIELD(transformKeysLabel),
    FIELD(cameraLightKeysLabel),
    FIELD(timelineFrameEdit),
    FIELD(timelineStartEdit),
    FIELD(timelineEndEdit),
    FIELD(timelineFpsEdit),
    FIELD(inspectorTitleLabel),
    FIELD(typeCaption),
    FIELD(typeField),
    FIELD(nameCaption),
    FIELD(nameEdit),
    FIELD(transformSectionLabel),
    FIELD(positionCaption),
    FIELD(rotationCaption),
    FIELD(scaleCaption),
    ELEMENT(positionEditX, positionEdits, 0),
    ELEMENT(positionEditY, positionEdits, 1),
    ELEMENT(positionEditZ, positionEdits, 2),
    ELEMENT(rotationEditX, rotationEdits, 0),
    ELEMENT(rotationEditY, rotationEdits, 1),
    ELEMENT(rotationEditZ, rotationEdits, 2),
    ELEMENT(scaleEditX, scaleEdits, 0),
    ELEMENT(scaleEditY, scaleEdits, 1),
    ELEMENT(scaleEditZ, scaleEdits, 2),
    FIELD(colorCaption),
    ELEMENT(colorEditR, colorEdits, 0),
    ELEMENT(colorEditG, colorEdits, 1),
    ELEMENT(colorEditB, colorEdits, 2),
    FIELD(intensityCaption),
    FIELD(intensityEdit),
    FIELD(rangeFovCaption),
    FIELD(rangeFovEdit),
    FIELD(keyInspectorTitleLabel),
    FIELD(keyInspectorSummaryLabel),
    FIELD(keyFrameCaption),
    FIELD(keyCurveCaption),
    FIELD(keyNoteCaption),
    FIELD(keyInspectorValuesLabel),
    FIELD(presetBrowserTitleLabel),
    FIELD(presetBrowserStatusLabel),
    FIELD(presetBrowserDescriptionLabel),
    FIELD(capsuleBrowserTitleLabel),
    FIELD(capsuleBrowserStatusLabel),
    FIELD(capsuleBrowserDescriptionLabel),
    FIELD(keyFrameEdit),
    FIELD(keyCurveEdit),
    FIELD(keyNoteEdit),
    FIELD(texturePreviewWindow),
    FIELD(inspectorInfoLabel),
    FIELD(applyInspectorButton),
    FIELD(resetTransformButton),
    FIELD(inspectorScrollbar),
    FIELD(statusLabel),
    FIELD(projectLabel),
    FIELD(saveStateLabel),
    FIELD(objectCountLabel),
    FIELD(versionLabel),
    FIELD(viewModeLabel),
    FIELD(modeSnapLabel),
    FIELD(viewAngleLabel),
    FIELD(hoverTipWindow),
}};

#undef FIELD
#undef ELEMENT

// Evaluated at compile time: row i must name the control whose controlIndex is i, which lets
// controlHandle index kSlots directly without a search.
constexpr bool slotsFollowEnumOrder() {
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        if (controlIndex(kSlots[i].control) != i) return false;
    }
    return true;
}
static_assert(slotsFollowEnumOrder(), "handle slots must follow the order of MainControl");

// Styles of the kinds of control the chrome's factories do not make.
constexpr unsigned kReadOnlyStyle = kChildBase | ES_READONLY | ES_AUTOHSCROLL;
// An owner-drawn list with fixed item height that notifies its parent, keeps its item strings,
// scrolls vertically and takes tab focus.
constexpr unsigned kListStyle =
    kChildBase | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
// The hover tip is a popup rather than a child; its extended style keeps it from taking
// activation, makes it a tool window and keeps it topmost.
constexpr unsigned kHoverTipStyle = WS_POPUP | WS_CLIPSIBLINGS;
constexpr unsigned kHoverTipExStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

// Pins each composed style to its exact numeric value, so a change to kChildBase, the factory
// styles or any flag above fails to compile instead of silently altering the controls.
static_assert(kButtonStyle == 0x5401000B && kEditStyle == 0x54010080 && kReadOnlyStyle == 0x54000880 &&
                  kLabelStyle == 0x54000000 && kListStyle == 0x54210051 && kHoverTipStyle == 0x84000000 &&
                  kHoverTipExStyle == 0x08000088,
              "control styles");

// Reads the fonts from appState at call time, so a label gets whatever font createMainControls has
// already made; None and any value outside the enum give a null handle.
FontHandle fontFor(ControlFont font) {
    const UiHandles& ui = appState.ui;
    switch (font) {
        case ControlFont::None: return FontHandle{};
        case ControlFont::Ui: return ui.uiFont;
        case ControlFont::Small: return ui.smallFont;
        case ControlFont::Bold: return ui.boldFont;
    }
    return FontHandle{};
}

// The negative height follows the platform's font description, where it asks for a character
// height rather than a cell height; every chrome font shares the one face.
FontHandle makeFont(int height, int weight) {
    LogFont description;
    description.height = height;
    description.weight = weight;
    description.faceName = L"Segoe UI";
    return createFontIndirect(description);
}

// Makes one control from its table row under parent and returns its handle, or a null handle when
// the kind matches no case. Edits, the list and the hover tip get the Ui font here; a label gets
// the row's font.
WindowHandle createControl(const ControlRow& row, WindowHandle parent) {
    switch (row.kind) {
        case ControlKind::OwnerButton:
            return createOwnerDrawButton(parent, row.text, row.commandId);
        case ControlKind::EditField: {
            const WindowHandle field = createChildControl(L"EDIT", L"", kEditStyle, parent, row.commandId);
            setControlFont(field, appState.ui.uiFont);
            // An editable field is created empty and takes the row's text only when that text is
            // non-empty and the field was created.
            if (field && row.text[0] != L'\0') setWindowText(field, row.text);
            return field;
        }
        case ControlKind::ReadOnlyField: {
            // A read-only field gets its text at creation and command id 0 instead of the row's.
            const WindowHandle field = createChildControl(L"EDIT", row.text, kReadOnlyStyle, parent, 0);
            setControlFont(field, appState.ui.uiFont);
            return field;
        }
        case ControlKind::Label:
            return createLabel(parent, row.text, fontFor(row.font));
        case ControlKind::ListBox: {
            const WindowHandle list = createChildControl(L"LISTBOX", L"", kListStyle, parent, row.commandId);
            setControlFont(list, appState.ui.uiFont);
            return list;
        }
        case ControlKind::ViewportWindow:
            // The three custom window classes take only the base child style and the row's command
            // id.
            return createChildControl(kViewportWindowClass, L"", kChildBase, parent, row.commandId);
        case ControlKind::TexturePreviewWindow:
            return createChildControl(kTexturePreviewWindowClass, L"", kChildBase, parent, row.commandId);
        case ControlKind::InspectorScrollbarWindow:
            return createChildControl(kInspectorScrollbarWindowClass, L"", kChildBase, parent, row.commandId);
        case ControlKind::HoverTipWindow: {
            // The tip is created at the origin with zero size, with parent as its owner and no id.
            const WindowHandle tip = createWindowEx(kHoverTipExStyle, kHoverTipWindowClass, L"", kHoverTipStyle, 0, 0,
                                                    0, 0, parent, 0, appState.hInstance, nullptr);
            setControlFont(tip, appState.ui.uiFont);
            return tip;
        }
    }
    return WindowHandle{};
}

}  // namespace

// Relies on kSlots following MainControl's order, which the static_assert enforces, and returns a
// writable reference into ui.
WindowHandle& controlHandle(UiHandles& ui, MainControl control) { return kSlots[controlIndex(control)].slot(ui); }

// ===== Creation and release ======================================================================

void createMainControls(WindowHandle mainWindow) {
    UiHandles& ui = appState.ui;
    // Fonts are made before any control because createControl and fontFor read them from
    // appState.ui while building the controls.
    ui.uiFont = makeFont(-14, FW_NORMAL);
    ui.smallFont = makeFont(-12, FW_NORMAL);
    ui.boldFont = makeFont(-14, FW_SEMIBOLD);
    ui.titleFont = makeFont(-16, FW_SEMIBOLD);
    ui.panelBrush = createSolidBrush(rgb(24, 29, 38));
    ui.editBrush = createSolidBrush(rgb(24, 30, 40));
    // Each row's handle goes into its own field through controlHandle; a control that fails to be
    // created stores a null handle there.
    for (const ControlRow& row : mainControlTable()) {
        controlHandle(ui, row.control) = createControl(row, mainWindow);
    }
    // registerHoverTips runs only once every control handle has been stored.
    registerHoverTips();
}

void deleteChromeFontsAndBrushes() {
    UiHandles& ui = appState.ui;
    // Only existing objects are deleted and every field is reset afterwards, so a second call
    // finds null handles and deletes nothing twice.
    for (FontHandle* font : {&ui.uiFont, &ui.smallFont, &ui.boldFont, &ui.titleFont}) {
        if (*font) deleteObject(*font);
        *font = FontHandle{};
    }
    for (BrushHandle* brush : {&ui.panelBrush, &ui.editBrush}) {
        if (*brush) deleteObject(*brush);
        *brush = BrushHandle{};
    }
}

}  // namespace bh
