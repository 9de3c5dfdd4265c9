/*
 * Builds the main window's table of child controls at compile time: one constexpr array with one
 * ControlRow per MainControl enumerator, plus two accessors that hand out the whole array or a
 * single row. A few small helpers fill the rows, and each helper fixes the kind, font and
 * visibility for one family of control, so a row only names its control, command id and text. The
 * rows must sit in exactly the order of the MainControl enumerators, because controlRow finds a
 * row by the enumerator's integer value and does no search. A static_assert walks the array and
 * stops the build if any row is out of place. Nothing here creates a window; callers only read the
 * rows.
 */
#include "shell/controlTable.h"

#include "scene/commandIds.h"

namespace bh {
namespace {

using C = MainControl;

// Makes an owner-drawn push button in the bold font, whose command id also becomes its child id.
// For example, button(C::fileMenuButton, kMenuFile, L"File") gives a visible bold button that
// sends kMenuFile. The hidden flag defaults to false, so only hiddenButton or an explicit true
// sets alwaysHidden.
constexpr ControlRow button(C c, int id, const wchar_t* text, bool hidden = false) {
    return ControlRow{c, ControlKind::OwnerButton, text, id, ControlFont::Bold, hidden};
}
// Makes the same row as button, but with alwaysHidden set. The control is still created and still
// carries its command id and text; the layout passes are what keep it off screen.
constexpr ControlRow hiddenButton(C c, int id, const wchar_t* text) { return button(c, id, text, true); }
// Makes a static label. Its command id is always 0, so it gets no child id. The font defaults to
// Ui. The table passes Small for the shelf labels and Bold for the section titles, and it passes
// hidden = true only for transformSectionLabel, modeSnapLabel and viewAngleLabel.
constexpr ControlRow label(C c, const wchar_t* text, ControlFont font = ControlFont::Ui,
                           bool hidden = false) {
    return ControlRow{c, ControlKind::Label, text, 0, font, hidden};
}
// Makes a single-line edit field in the Ui font that is never hidden. The id defaults to 0 and the
// text defaults to empty. In this table only outlinerSearchEdit passes both an id and a first
// text; the timeline, inspector and key fields take both defaults.
constexpr ControlRow edit(C c, int id = 0, const wchar_t* text = L"") {
    return ControlRow{c, ControlKind::EditField, text, id, ControlFont::Ui, false};
}
// Makes a row for the list box or for one of the program's own child windows. The row has no text
// and no font (ControlFont::None) and is never hidden. The id stays 0 unless the caller passes
// one; here only the outliner list and the inspector scrollbar are given ids.
constexpr ControlRow window(C c, ControlKind kind, int id = 0) {
    return ControlRow{c, kind, L"", id, ControlFont::None, false};
}

// The table itself. It is constexpr so that the check below can read it at compile time. The
// std::array size is fixed at kMainControlCount. A brace list with too many rows does not compile,
// and a list with too few leaves the trailing rows default-built with control =
// MainControl::count, which the order check rejects. Several rows share one command id; for
// example, kCommandSelectTool sits on the shelf, the tool-strip and the left-tools buttons, so all
// three send the same command. The rail action buttons carry kFirstRailSlotCommand + 0 to + 5,
// which the dispatcher turns into the command of the active panel's slot. The typeField row is
// written out in full because no helper makes a ReadOnlyField.
constexpr std::array<ControlRow, kMainControlCount> kRows = {{
    // menu bar
    button(C::fileMenuButton, kMenuFile, L"File"),
    button(C::editMenuButton, kMenuEdit, L"Edit"),
    button(C::createMenuButton, kMenuCreate, L"Create"),
    button(C::objectMenuButton, kMenuObject, L"Object"),
    button(C::meshMenuButton, kMenuMesh, L"Mesh"),
    button(C::curveMenuButton, kMenuCurve, L"Curve"),
    button(C::modifierMenuButton, kMenuModifier, L"Modifier"),
    button(C::materialMenuButton, kMenuMaterial, L"Material"),
    button(C::viewMenuButton, kMenuView, L"View"),
    button(C::renderMenuButton, kMenuRender, L"Render"),
    button(C::toolsMenuButton, kMenuTools, L"Tools"),
    button(C::windowMenuButton, kMenuWindow, L"Window"),
    hiddenButton(C::timelineMenuButton, kMenuTimeline, L"Timeline"),
    hiddenButton(C::presetsMenuButton, kMenuPresets, L"Presets"),
    hiddenButton(C::capsulesMenuButton, kMenuCapsules, L"Capsules"),
    button(C::helpMenuButton, kMenuHelp, L"Help"),
    // shelf labels
    label(C::shelfModeLabel, L"Work Mode", ControlFont::Small),
    label(C::shelfToolLabel, L"Context Actions", ControlFont::Small),
    label(C::shelfHintLabel,
          L"Mode-aware shelves keep the viewport open. Full commands remain in menus and right-click.",
          ControlFont::Small),
    // shelf: create
    hiddenButton(C::createCubeButton, kCommandAddCube, L"Cube"),
    hiddenButton(C::createPlaneButton, kCommandAddPlane, L"Plane"),
    hiddenButton(C::createSphereButton, kCommandAddSphere, L"Sphere"),
    hiddenButton(C::createCylinderButton, kCommandAddCylinder, L"Cylinder"),
    hiddenButton(C::createConeButton, kCommandAddCone, L"Cone"),
    hiddenButton(C::createCameraButton, kCommandAddCamera, L"Camera"),
    hiddenButton(C::createLightButton, kCommandAddPointLight, L"Light"),
    hiddenButton(C::createLineButton, kCommandAddLineCurve, L"Line"),
    hiddenButton(C::createBezierButton, kCommandAddBezierCurve, L"Bezier"),
    hiddenButton(C::createCircleButton, kCommandAddCircleCurve, L"Circle"),
    hiddenButton(C::createRectButton, kCommandAddRectangleCurve, L"Rect"),
    // shelf: drop-downs, tools, modes
    button(C::selectionMenuButton, kMenuSelection, L"Selection \u25BE"),
    button(C::axisMenuButton, kMenuAxis, L"Axis \u25BE"),
    button(C::selectToolButton, kCommandSelectTool, L"Select"),
    button(C::moveToolButton, kCommandMoveTool, L"Move"),
    button(C::rotateToolButton, kCommandRotateTool, L"Rotate"),
    button(C::scaleToolButton, kCommandScaleTool, L"Scale"),
    button(C::objectModeButton, kCommandObjectMode, L"Object"),
    button(C::editMeshModeButton, kCommandEditMeshMode, L"Edit Mesh"),
    button(C::editCurveModeButton, kCommandEditCurveMode, L"Edit Curve"),
    // shelf: components
    hiddenButton(C::vertexModeButton, kCommandVertexMode, L"Vertex"),
    hiddenButton(C::edgeModeButton, kCommandEdgeMode, L"Edge"),
    hiddenButton(C::faceModeButton, kCommandFaceMode, L"Face"),
    hiddenButton(C::clearSelectionButton, kCommandClearComponentSelection, L"Clear Sel"),
    // shelf: Edit Mesh operations
    hiddenButton(C::extrudeButton, kCommandExtrude, L"Extrude"),
    hiddenButton(C::deleteComponentsButton, kCommandDeleteComponents, L"Del Comp"),
    hiddenButton(C::mergeButton, kCommandMerge, L"Merge"),
    hiddenButton(C::flipNormalsButton, kCommandFlipNormals, L"Flip N"),
    hiddenButton(C::recalcNormalsButton, kCommandRecalculateNormals, L"Recalc N"),
    hiddenButton(C::insetButton, kCommandInsetFaces, L"Inset"),
    hiddenButton(C::bevelButton, kCommandBevel, L"Bevel"),
    hiddenButton(C::bridgeButton, kCommandBridgeEdges, L"Bridge"),
    hiddenButton(C::loopCutButton, kCommandLoopCut, L"Loop Cut"),
    hiddenButton(C::fillButton, kCommandFillFace, L"Fill"),
    hiddenButton(C::separateButton, kCommandSeparateFaces, L"Separate"),
    hiddenButton(C::joinButton, kCommandJoinMeshes, L"Join"),
    // shelf: curve points
    hiddenButton(C::addCurvePointButton, kCommandAddCurvePoint, L"Add Pt"),
    hiddenButton(C::deleteCurvePointButton, kCommandDeleteCurvePoints, L"Del Pt"),
    hiddenButton(C::curveToMeshButton, kCommandCurveToMesh, L"Curve\u2192Mesh"),
    // shelf: axis
    hiddenButton(C::axisFreeButton, kCommandAxisFree, L"Free"),
    hiddenButton(C::axisXButton, kCommandAxisX, L"X"),
    hiddenButton(C::axisYButton, kCommandAxisY, L"Y"),
    hiddenButton(C::axisZButton, kCommandAxisZ, L"Z"),
    // shelf: snap, undo, redo
    button(C::snapButton, kCommandToggleSnap, L"Snap"),
    button(C::undoButton, kCommandUndo, L"Undo"),
    button(C::redoButton, kCommandRedo, L"Redo"),
    // shelf: objects
    hiddenButton(C::duplicateButton, kCommandDuplicate, L"Duplicate"),
    hiddenButton(C::deleteButton, kCommandDelete, L"Delete"),
    hiddenButton(C::newGroupButton, kCommandGroup, L"New Group"),
    // shelf: modifiers
    hiddenButton(C::mirrorModifierButton, kCommandAddMirrorModifier, L"Mirror"),
    hiddenButton(C::arrayModifierButton, kCommandAddArrayModifier, L"Array"),
    hiddenButton(C::bevelModifierButton, kCommandAddBevelModifier, L"Bevel Mod"),
    hiddenButton(C::solidifyModifierButton, kCommandAddSolidifyModifier, L"Solidify"),
    hiddenButton(C::subdivisionModifierButton, kCommandAddSubdivisionModifier, L"Subdiv"),
    hiddenButton(C::bendModifierButton, kCommandAddBendModifier, L"Bend"),
    hiddenButton(C::twistModifierButton, kCommandAddTwistModifier, L"Twist"),
    hiddenButton(C::taperModifierButton, kCommandAddTaperModifier, L"Taper"),
    hiddenButton(C::latticeModifierButton, kCommandAddLatticeModifier, L"Lattice"),
    // shelf: hierarchy
    hiddenButton(C::parentButton, kCommandParentTo, L"Parent"),
    hiddenButton(C::unparentButton, kCommandUnparent, L"Unparent"),
    hiddenButton(C::visibleButton, kCommandToggleVisibility, L"Visible"),
    hiddenButton(C::lockButton, kCommandToggleLock, L"Lock"),
    // viewport header
    button(C::frameSelectedButton, kCommandFrameSelected, L"Frame"),
    button(C::resetViewButton, kCommandResetView, L"Reset View"),
    button(C::projectionButton, kCommandToggleProjection, L"Ortho"),
    button(C::cameraButton, kCommandToggleCameraView, L"Camera"),
    button(C::shadingButton, kCommandCycleShading, L"Shading"),
    button(C::orbitNavButton, kCommandNavigateOrbit, L"Orbit"),
    button(C::panNavButton, kCommandNavigatePan, L"Pan"),
    button(C::dollyNavButton, kCommandNavigateDolly, L"Dolly"),
    button(C::cameraAimNavButton, kCommandNavigateCameraAim, L"Cam Aim"),
    // viewport tool strip: icons only
    button(C::stripSelectToolButton, kCommandSelectTool, L""),
    button(C::stripMoveToolButton, kCommandMoveTool, L""),
    button(C::stripRotateToolButton, kCommandRotateTool, L""),
    button(C::stripScaleToolButton, kCommandScaleTool, L""),
    button(C::stripObjectModeButton, kCommandObjectMode, L""),
    button(C::stripEditMeshModeButton, kCommandEditMeshMode, L""),
    hiddenButton(C::renderPngButton, kCommandExportStillPng, L"Render PNG"),
    // timeline buttons
    button(C::timelineStartButton, kCommandGoToStart, L"|<"),
    button(C::timelinePrevFrameButton, kCommandPreviousFrame, L"<"),
    button(C::timelineNextFrameButton, kCommandNextFrame, L">"),
    button(C::timelineEndButton, kCommandGoToEnd, L">|"),
    button(C::timelineApplyButton, kCommandApplyTimelineFields, L"Apply"),
    button(C::focusSelectedButton, kCommandFocusTimelineOnSelection, L"Focus Selected"),
    button(C::keyAddButton, kCommandSetTransformKey, L"Key +"),
    button(C::keyDeleteButton, kCommandDeleteTransformKey, L"Key -"),
    button(C::prevKeyButton, kCommandPreviousTransformKey, L"Prev Key"),
    button(C::nextKeyButton, kCommandNextTransformKey, L"Next Key"),
    button(C::applyKeyButton, kCommandApplyKeyedTransform, L"Apply Key"),
    button(C::cameraKeyAddButton, kCommandSetCameraKey, L"Cam Key +"),
    button(C::cameraKeyDeleteButton, kCommandDeleteCameraKey, L"Cam Key -"),
    button(C::applyCameraKeyButton, kCommandApplyKeyedCamera, L"Apply Cam"),
    button(C::lightKeyAddButton, kCommandSetLightKey, L"Light Key +"),
    button(C::lightKeyDeleteButton, kCommandDeleteLightKey, L"Light Key -"),
    button(C::applyLightKeyButton, kCommandApplyKeyedLight, L"Apply Light"),
    // keyframe inspector buttons
    button(C::keySelectCurrentButton, kCommandSelectKeyAtCurrentFrame, L"Select Cur"),
    button(C::keyInspectorPrevButton, kCommandPreviousInspectorKey, L"Prev"),
    button(C::keyInspectorNextButton, kCommandNextInspectorKey, L"Next"),
    button(C::keyApplyMetaButton, kCommandApplyKeyMetadata, L"Apply Meta"),
    button(C::keyCaptureButton, kCommandCaptureObjectIntoKey, L"Capture Obj"),
    button(C::keyInspectorApplyButton, kCommandApplyKeyToObject, L"Apply Key"),
    button(C::keyInspectorDeleteButton, kCommandDeleteInspectorKey, L"Delete Key"),
    // preset and capsule browser buttons
    button(C::presetPrevButton, kCommandPreviousPreset, L"Preset <"),
    button(C::presetNextButton, kCommandNextPreset, L"Preset >"),
    button(C::presetPreviewButton, kCommandPreviewPreset, L"Preview"),
    button(C::presetApplyButton, kCommandApplyPreset, L"Apply"),
    button(C::presetFilterButton, kCommandPresetCategoryAll, L"Filter"),
    button(C::capsulePrevButton, kCommandPreviousCapsule, L"Capsule <"),
    button(C::capsuleNextButton, kCommandNextCapsule, L"Capsule >"),
    button(C::capsulePreviewButton, kCommandPreviewCapsule, L"Preview Cap"),
    button(C::capsuleApplyButton, kCommandApplyCapsule, L"Apply Cap"),
    button(C::capsuleFilterButton, kCommandCapsuleCategoryAll, L"Filter"),
    hiddenButton(C::saveButton, kCommandSave, L"Save"),
    // activity rail
    button(C::railOutlinerButton, kCommandRailOutliner, L"Outliner"),
    button(C::railAssetsButton, kCommandRailAssets, L"Assets"),
    button(C::railMaterialsButton, kCommandRailMaterials, L"Materials"),
    button(C::railSceneButton, kCommandRailScene, L"Scene"),
    button(C::railHistoryButton, kCommandRailHistory, L"History"),
    // The search field shows its placeholder from the start; the outliner reads it as no filter.
    edit(C::outlinerSearchEdit, kControlOutlinerSearch, L"Search..."),
    label(C::railPanelTitleLabel, L"OUTLINER", ControlFont::Bold),
    label(C::railPanelDescriptionLabel,
          L"Scene hierarchy and visibility controls remain available in the Outliner tab."),
    label(C::railPanelDetailsLabel, L"Panel details"),
    button(C::railActionButton0, kFirstRailSlotCommand + 0, L"Action 1"),
    button(C::railActionButton1, kFirstRailSlotCommand + 1, L"Action 2"),
    button(C::railActionButton2, kFirstRailSlotCommand + 2, L"Action 3"),
    button(C::railActionButton3, kFirstRailSlotCommand + 3, L"Action 4"),
    button(C::railActionButton4, kFirstRailSlotCommand + 4, L"Action 5"),
    button(C::railActionButton5, kFirstRailSlotCommand + 5, L"Action 6"),
    // left tools
    button(C::leftToolsSelectButton, kCommandSelectTool, L"Select"),
    button(C::leftToolsMoveButton, kCommandMoveTool, L"Move"),
    button(C::leftToolsRotateButton, kCommandRotateTool, L"Rotate"),
    button(C::leftToolsScaleButton, kCommandScaleTool, L"Scale"),
    button(C::leftToolsObjectModeButton, kCommandObjectMode, L"Object"),
    button(C::leftToolsEditMeshModeButton, kCommandEditMeshMode, L"Edit Mesh"),
    hiddenButton(C::leftToolsAxisButton, kMenuAxis, L"Axis"),
    button(C::leftToolsFrameButton, kCommandFrameSelected, L"Frame"),
    button(C::leftToolsSnapButton, kCommandToggleSnap, L"Snap"),
    button(C::leftToolsResetViewButton, kCommandResetView, L"Reset View"),
    label(C::outlinerHeaderLabel, L"OUTLINER", ControlFont::Bold),
    window(C::outlinerList, ControlKind::ListBox, kControlOutlinerList),
    window(C::viewportWindow, ControlKind::ViewportWindow),
    // timeline labels and fields
    label(C::timelineTitleLabel, L"TIMELINE / CURVES", ControlFont::Bold),
    label(C::timelineFrameLabel, L"Frame 1 / 120"),
    label(C::timelineFrameCaption, L"Frame"),
    label(C::timelineStartCaption, L"Start"),
    label(C::timelineEndCaption, L"End"),
    label(C::timelineFpsCaption, L"FPS"),
    label(C::transformKeysLabel, L"Transform keys: no selection"),
    label(C::cameraLightKeysLabel, L"Camera/light keys: no selection"),
    edit(C::timelineFrameEdit),
    edit(C::timelineStartEdit),
    edit(C::timelineEndEdit),
    edit(C::timelineFpsEdit),
    // inspector: object block
    label(C::inspectorTitleLabel, L"INSPECTOR", ControlFont::Bold),
    label(C::typeCaption, L"Type"),
    ControlRow{C::typeField, ControlKind::ReadOnlyField, L"Mesh", 0, ControlFont::Ui, false},
    label(C::nameCaption, L"Name"),
    edit(C::nameEdit),
    // inspector: transform block
    label(C::transformSectionLabel, L"Transform", ControlFont::Bold, true),
    label(C::positionCaption, L"Position"),
    label(C::rotationCaption, L"Rotation"),
    label(C::scaleCaption, L"Scale"),
    edit(C::positionEditX), edit(C::positionEditY), edit(C::positionEditZ),
    edit(C::rotationEditX), edit(C::rotationEditY), edit(C::rotationEditZ),
    edit(C::scaleEditX), edit(C::scaleEditY), edit(C::scaleEditZ),
    // inspector: display and light block
    label(C::colorCaption, L"Color (RGB)"),
    edit(C::colorEditR), edit(C::colorEditG), edit(C::colorEditB),
    label(C::intensityCaption, L"Intensity"),
    edit(C::intensityEdit),
    label(C::rangeFovCaption, L"Range / FOV"),
    edit(C::rangeFovEdit),
    // keyframe inspector labels
    label(C::keyInspectorTitleLabel, L"Keyframe Inspector / Curves v1", ControlFont::Bold),
    label(C::keyInspectorSummaryLabel, L"No selected keyframe"),
    label(C::keyFrameCaption, L"Key Frame"),
    label(C::keyCurveCaption, L"Curve"),
    label(C::keyNoteCaption, L"Note"),
    label(C::keyInspectorValuesLabel, L"Values: no key selected"),
    // browser labels
    label(C::presetBrowserTitleLabel, L"Preset Browser v1", ControlFont::Bold),
    label(C::presetBrowserStatusLabel, L"Preset Browser: ready"),
    label(C::presetBrowserDescriptionLabel,
          L"Browse reusable preset records before capsule application begins."),
    label(C::capsuleBrowserTitleLabel, L"Brimholt Capsules / Starter + Material + Lighting Capsules",
          ControlFont::Bold),
    label(C::capsuleBrowserStatusLabel, L"Capsules: ready"),
    label(C::capsuleBrowserDescriptionLabel,
          L"Preview/apply object-kit, starter, material, and lighting capsules."),
    edit(C::keyFrameEdit), edit(C::keyCurveEdit), edit(C::keyNoteEdit),
    window(C::texturePreviewWindow, ControlKind::TexturePreviewWindow),
    label(C::inspectorInfoLabel, L"Mesh:"),
    button(C::applyInspectorButton, kCommandApplyInspector, L"Apply Inspector"),
    button(C::resetTransformButton, kCommandResetTransform, L"Reset Transform"),
    window(C::inspectorScrollbar, ControlKind::InspectorScrollbarWindow, kControlInspectorScrollbar),
    // status bar
    label(C::statusLabel, L"\u25CF  Ready"),
    label(C::projectLabel, L"Project: Untitled"),
    label(C::saveStateLabel, L"Saved"),
    label(C::objectCountLabel, L"Objects: 3"),
    label(C::versionLabel, L"v65.0"),
    label(C::viewModeLabel, L"\u25A6  Perspective"),
    label(C::modeSnapLabel, L"\u25C7  Objects: 3", ControlFont::Ui, true),
    label(C::viewAngleLabel, L"\u25F7  FPS: 60", ControlFont::Ui, true),
    window(C::hoverTipWindow, ControlKind::HoverTipWindow),
}};

// Checks that every row sits at the index of its own enumerator. It compares
// controlIndex(kRows[i].control) with i and returns false at the first mismatch. For example, if
// the File and Edit rows were swapped, row 0 would hold editMenuButton, whose index is 1, and the
// function would return false at i = 0.
constexpr bool rowsFollowEnumOrder() {
    // kRows.size() equals kMainControlCount because of the array type, so the loop visits every
    // enumerator before count exactly once.
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        // A mismatch here also catches a defaulted trailing row, since
        // controlIndex(MainControl::count) is kMainControlCount and never equals any valid i.
        if (controlIndex(kRows[i].control) != i) return false;
    }
    // This point is reached only when each of the kMainControlCount positions holds its own
    // control, so row i describes control i, as the header promises.
    return true;
}
// Runs the order check when the file is compiled. Adding an enumerator without a row, or adding a
// row in the wrong place, breaks the build instead of silently giving a control another control's
// kind, text or id at run time.
static_assert(rowsFollowEnumOrder(), "control rows must follow the creation order of MainControl");

}  // namespace

// Returns a reference to the namespace-scope constexpr array. The array lives for the whole run of
// the program, so callers may keep the reference. Because of the check above, callers may index
// the array by controlIndex.
const std::array<ControlRow, kMainControlCount>& mainControlTable() { return kRows; }

// Looks up the row by the enumerator's integer value, in constant time and without a search. This
// is correct only because the static_assert proves that the row order matches the enum order. The
// lookup is meant for the enumerators before count; count itself names no row.
const ControlRow& controlRow(MainControl control) { return kRows[controlIndex(control)]; }

}  // namespace bh
