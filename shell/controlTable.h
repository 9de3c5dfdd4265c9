// The main window's 227 child controls as data: one row per control in creation order, with its
// kind, first text, command id and font. The creation step, the layout pass and the tests read
// it; nothing here creates a window or touches the application state.
#pragma once

#include <array>
#include <cstddef>

namespace bh {

// Every child control of the main window, in creation order. The names are those of the
// `UiHandles` fields; array fields are spelled out element by element.
enum class MainControl : int {
    // menu bar
    fileMenuButton, editMenuButton, createMenuButton, objectMenuButton, meshMenuButton,
    curveMenuButton, modifierMenuButton, materialMenuButton, viewMenuButton, renderMenuButton,
    toolsMenuButton, windowMenuButton, timelineMenuButton, presetsMenuButton, capsulesMenuButton,
    helpMenuButton,
    // shelf labels
    shelfModeLabel, shelfToolLabel, shelfHintLabel,
    // shelf buttons
    createCubeButton, createPlaneButton, createSphereButton, createCylinderButton, createConeButton,
    createCameraButton, createLightButton, createLineButton, createBezierButton, createCircleButton,
    createRectButton,
    selectionMenuButton, axisMenuButton,
    selectToolButton, moveToolButton, rotateToolButton, scaleToolButton,
    objectModeButton, editMeshModeButton, editCurveModeButton,
    vertexModeButton, edgeModeButton, faceModeButton, clearSelectionButton,
    extrudeButton, deleteComponentsButton, mergeButton, flipNormalsButton, recalcNormalsButton,
    insetButton, bevelButton, bridgeButton, loopCutButton, fillButton, separateButton, joinButton,
    addCurvePointButton, deleteCurvePointButton, curveToMeshButton,
    axisFreeButton, axisXButton, axisYButton, axisZButton,
    snapButton, undoButton, redoButton,
    duplicateButton, deleteButton, newGroupButton,
    mirrorModifierButton, arrayModifierButton, bevelModifierButton, solidifyModifierButton,
    subdivisionModifierButton, bendModifierButton, twistModifierButton, taperModifierButton,
    latticeModifierButton,
    parentButton, unparentButton, visibleButton, lockButton,
    // viewport header
    frameSelectedButton, resetViewButton, projectionButton, cameraButton, shadingButton,
    orbitNavButton, panNavButton, dollyNavButton, cameraAimNavButton,
    // viewport tool strip
    stripSelectToolButton, stripMoveToolButton, stripRotateToolButton, stripScaleToolButton,
    stripObjectModeButton, stripEditMeshModeButton,
    renderPngButton,
    // timeline buttons
    timelineStartButton, timelinePrevFrameButton, timelineNextFrameButton, timelineEndButton,
    timelineApplyButton, focusSelectedButton, keyAddButton, keyDeleteButton, prevKeyButton,
    nextKeyButton, applyKeyButton, cameraKeyAddButton, cameraKeyDeleteButton,
    applyCameraKeyButton, lightKeyAddButton, lightKeyDeleteButton, applyLightKeyButton,
    // keyframe inspector buttons
    keySelectCurrentButton, keyInspectorPrevButton, keyInspectorNextButton, keyApplyMetaButton,
    keyCaptureButton, keyInspectorApplyButton, keyInspectorDeleteButton,
    // browser buttons
    presetPrevButton, presetNextButton, presetPreviewButton, presetApplyButton, presetFilterButton,
    capsulePrevButton, capsuleNextButton, capsulePreviewButton, capsuleApplyButton,
    capsuleFilterButton,
    saveButton,
    // activity rail
    railOutlinerButton, railAssetsButton, railMaterialsButton, railSceneButton, railHistoryButton,
    outlinerSearchEdit,
    railPanelTitleLabel, railPanelDescriptionLabel, railPanelDetailsLabel,
    railActionButton0, railActionButton1, railActionButton2, railActionButton3,
    railActionButton4, railActionButton5,
    // left tools
    leftToolsSelectButton, leftToolsMoveButton, leftToolsRotateButton, leftToolsScaleButton,
    leftToolsObjectModeButton, leftToolsEditMeshModeButton, leftToolsAxisButton,
    leftToolsFrameButton, leftToolsSnapButton, leftToolsResetViewButton,
    outlinerHeaderLabel, outlinerList,
    viewportWindow,
    // timeline labels and fields
    timelineTitleLabel, timelineFrameLabel, timelineFrameCaption, timelineStartCaption,
    timelineEndCaption, timelineFpsCaption, transformKeysLabel, cameraLightKeysLabel,
    timelineFrameEdit, timelineStartEdit, timelineEndEdit, timelineFpsEdit,
    // inspector
    inspectorTitleLabel, typeCaption, typeField, nameCaption, nameEdit,
    transformSectionLabel, positionCaption, rotationCaption, scaleCaption,
    positionEditX, positionEditY, positionEditZ,
    rotationEditX, rotationEditY, rotationEditZ,
    scaleEditX, scaleEditY, scaleEditZ,
    colorCaption, colorEditR, colorEditG, colorEditB,
    intensityCaption, intensityEdit, rangeFovCaption, rangeFovEdit,
    keyInspectorTitleLabel, keyInspectorSummaryLabel, keyFrameCaption, keyCurveCaption,
    keyNoteCaption, keyInspectorValuesLabel,
    presetBrowserTitleLabel, presetBrowserStatusLabel, presetBrowserDescriptionLabel,
    capsuleBrowserTitleLabel, capsuleBrowserStatusLabel, capsuleBrowserDescriptionLabel,
    keyFrameEdit, keyCurveEdit, keyNoteEdit,
    texturePreviewWindow, inspectorInfoLabel,
    applyInspectorButton, resetTransformButton,
    inspectorScrollbar,
    // status bar
    statusLabel, projectLabel, saveStateLabel, objectCountLabel, versionLabel, viewModeLabel,
    modeSnapLabel, viewAngleLabel,
    hoverTipWindow,
    count
};

constexpr std::size_t kMainControlCount = static_cast<std::size_t>(MainControl::count);

constexpr std::size_t controlIndex(MainControl control) { return static_cast<std::size_t>(control); }

enum class ControlKind {
    OwnerButton,     // owner-drawn push button
    EditField,       // single-line edit field
    ReadOnlyField,   // read-only single-line edit field
    Label,           // static left-aligned label
    ListBox,         // the outliner's owner-drawn list
    ViewportWindow,  // the program's own child windows
    TexturePreviewWindow,
    InspectorScrollbarWindow,
    HoverTipWindow,  // the hover-tip popup, owned by the main window
};

enum class ControlFont { None, Ui, Small, Bold };

struct ControlRow {
    MainControl control = MainControl::count;
    ControlKind kind = ControlKind::Label;
    const wchar_t* text = L"";  // the text right after creation
    int commandId = 0;          // the child id; 0 for none
    ControlFont font = ControlFont::None;
    bool alwaysHidden = false;  // created, but kept hidden by every layout pass
};

// The rows in creation order: row i describes control i.
const std::array<ControlRow, kMainControlCount>& mainControlTable();

// The row of one control.
const ControlRow& controlRow(MainControl control);

}  // namespace bh
