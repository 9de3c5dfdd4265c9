// Sections: the command table (one section per command family) · dispatch.
//
// Adding a command: one row {id, handler} in its family's section. A handler takes no arguments
// and returns nothing; a command with fixed arguments is a lambda that passes them. Ids that are in
// no row are unhandled: nothing happens and no success is claimed.
#include "shell/commandDispatcher.h"

#include <unordered_map>

#include "animation/keyCommands.h"
#include "animation/keyframeInspector.h"
#include "animation/timelineCommands.h"
#include "exchange/gltfExport.h"
#include "exchange/gltfImport.h"
#include "exchange/importSession.h"
#include "exchange/objExport.h"
#include "exchange/objImport.h"
#include "materials/capsuleBrowser.h"
#include "materials/lightingCapsules.h"
#include "materials/materialCapsules.h"
#include "materials/materialPresets.h"
#include "materials/materialSlotCommands.h"
#include "materials/presetBrowser.h"
#include "materials/sceneStarters.h"
#include "materials/textureMapCommands.h"
#include "modelling/curveEditing.h"
#include "modelling/editMeshMode.h"
#include "modelling/importedMeshSafety.h"
#include "modelling/meshBridgeFill.h"
#include "modelling/meshComponentDelete.h"
#include "modelling/meshExtrude.h"
#include "modelling/meshInset.h"
#include "modelling/meshMergeNormals.h"
#include "modelling/meshSeparateJoin.h"
#include "modelling/modifierCommands.h"
#include "modelling/modifierParameterCommands.h"
#include "scene/appState.h"
#include "scene/commandIds.h"
#include "scene/componentSelection.h"
#include "scene/objectCommands.h"
#include "scene/undoHistory.h"
#include "project/projectFile.h"
#include "shell/helpDialogs.h"
#include "shell/inspector.h"
#include "shell/objectStateCommands.h"
#include "shell/popupMenus.h"
#include "shell/railPanels.h"
#include "shell/statusLine.h"
#include "shell/workspaceCommands.h"
#include "viewport/stillRender.h"
#include "viewport/viewCommands.h"

namespace bh {
namespace {

// One row of kCommandRows: a command id and the handler that runs it. The handler is a plain
// function pointer, so a row may name a free function directly or use a lambda with no captures,
// which converts to void (*)() on its own; a lambda that captured anything could not be stored
// here, which is why fixed arguments are written into the lambda body.
struct CommandRow {
    // The id dispatchCommand looks up. Table ids only take effect below kFirstPresetRowCommand and
    // outside the rail slot range, because dispatchCommand sends every id in those ranges
    // elsewhere before it consults the table.
    std::int32_t id;
    // Takes nothing and returns nothing, so dispatchCommand cannot learn whether the command
    // succeeded: a found handler always yields a true CommandResult, and any refusal or failure
    // has to be shown by the handler itself.
    void (*run)();
};

// A save can give the project a new file name: the status bar shows it at once.
void afterSave(void (*save)()) {
    // The save runs before refreshStatusBar, so the status bar reads the project's file name as
    // the save left it; a Save As to a new file shows the new name as soon as this returns.
    save();
    refreshStatusBar();
}

// A curve is created like any object, then edited at once in Edit Curve mode.
void addCurveObject(const wchar_t* name) {
    // addObject runs first, so the curve is already part of the document when setInteractionMode
    // switches to Edit Curve mode. The name is passed through unchanged; the table's four curve
    // rows give Line, Bezier, Circle and Rectangle, and only the name tells those curves apart in
    // this call.
    addObject(ObjectKind::Curve, name);
    setInteractionMode(InteractionMode::EditCurve);
}

// The component selection is cleared, then the inspector and status are refreshed, and only then
// is the message written, so the confirmation is the last text this command sets on the status
// line.
void clearComponentSelectionCommand() {
    clearComponentSelection();
    refreshInspectorAndStatus();
    setStatusText(L"\u25CF  Component selection cleared");
}

// The Timeline, Presets and Capsules menus have no visible button: they open under Window's.
void reopenUnderWindowMenu(std::int32_t menuId) {
    // Only handles are read here: the main window owns the popup, and the Window menu's button,
    // when it exists, is the control it opens from.
    const UiHandles& ui = appState.ui;
    // When windowMenuButton is null the main window stands in for it, so the menu can still open
    // without that button. Each of the three table rows passes its own menu id, the same id the
    // row is registered under, so dispatching kMenuPresets opens the Presets menu again.
    showMenuBarPopup(ui.mainWindow, ui.windowMenuButton ? ui.windowMenuButton : ui.mainWindow, menuId);
}

// Reads the mode from the project on every call and passes its successor to setShadingMode.
// Repeated Cycle Shading commands therefore walk through the modes in whatever order
// nextShadingMode defines, starting from the current mode rather than from a fixed first one.
void cycleShading() { setShadingMode(nextShadingMode(appState.project.scene.viewportShadingMode)); }

// ===== The command table =========================================================================

const CommandRow kCommandRows[] = {
    // ---- File and Edit --------------------------------------------------------------------------
    {kCommandNewProject, newProjectCommand},
    {kCommandOpenProject, openProject},
    {kCommandSave, [] { afterSave(saveProjectCommand); }},
    {kCommandSaveAs, [] { afterSave(saveProjectAsCommand); }},
    {kCommandExit, exitStudio},
    {kCommandImportObj, importObj},
    {kCommandExportObj, exportObj},
    {kCommandExportGltf, exportGltf},
    {kCommandImportGltf, importGltf},
    {kCommandDuplicate, duplicateSelectedObject},
    {kCommandDelete, deleteSelectedObject},
    {kCommandResetTransform, resetSelectedTransform},
    {kCommandUndo, undo},
    {kCommandRedo, redo},
    {kCommandApplyInspector, applyInspector},
    {kCommandAbout, showAboutDialog},
    {kCommandCopyright, showCopyrightDialog},

    // ---- Create ---------------------------------------------------------------------------------
    {kCommandAddCube, [] { addObject(ObjectKind::Mesh, L"Cube"); }},
    {kCommandAddCamera, [] { addObject(ObjectKind::Camera, L"Camera"); }},
    {kCommandAddPointLight, [] { addObject(ObjectKind::Light, L"Point Light"); }},
    {kCommandAddEmpty, [] { addObject(ObjectKind::Empty, L"Empty"); }},
    {kCommandAddPlane, [] { addObject(ObjectKind::Mesh, L"Plane"); }},
    {kCommandAddSphere, [] { addObject(ObjectKind::Mesh, L"Sphere"); }},
    {kCommandAddCylinder, [] { addObject(ObjectKind::Mesh, L"Cylinder"); }},
    {kCommandAddCone, [] { addObject(ObjectKind::Mesh, L"Cone"); }},
    {kCommandAddText, [] { addObject(ObjectKind::Text, L"Text"); }},
    {kCommandAddDirectionalLight, [] { addObject(ObjectKind::Light, L"Directional Light"); }},
    {kCommandAddTorus, [] { addObject(ObjectKind::Mesh, L"Torus"); }},
    {kCommandAddSpotLight, [] { addObject(ObjectKind::Light, L"Spot Light"); }},
    {kCommandAddAreaLight, [] { addObject(ObjectKind::Light, L"Area Light"); }},
    {kCommandAddLineCurve, [] { addCurveObject(L"Line"); }},
    {kCommandAddBezierCurve, [] { addCurveObject(L"Bezier"); }},
    {kCommandAddCircleCurve, [] { addCurveObject(L"Circle"); }},
    {kCommandAddRectangleCurve, [] { addCurveObject(L"Rectangle"); }},

    // ---- View, camera, render and navigation ----------------------------------------------------
    {kCommandResetView, resetView},
    {kCommandFrameSelected, frameSelected},
    {kCommandToggleProjection, [] { setOrthographic(!appState.orthographic); }},
    {kCommandToggleCameraView, toggleCameraView},
    {kCommandSetActiveCamera, setActiveCameraFromSelection},
    {kCommandClearActiveCamera, clearActiveCamera},
    {kCommandToggleFrustumGuides, toggleFrustumGuides},
    {kCommandToggleLookTargetGuides, toggleLookTargetGuides},
    {kCommandPerspective, [] { setOrthographic(false); }},
    {kCommandShadingWireframe, [] { setShadingMode(ShadingMode::Wireframe); }},
    {kCommandShadingSolid, [] { setShadingMode(ShadingMode::Solid); }},
    {kCommandShadingLit, [] { setShadingMode(ShadingMode::Lit); }},
    {kCommandShadingMaterialPreview, [] { setShadingMode(ShadingMode::MaterialPreview); }},
    {kCommandCycleShading, cycleShading},
    {kCommandExportStillPng, [] { exportStillRender(0, std::nullopt); }},
    {kCommandExportStillJpeg, [] { exportStillRender(1, std::nullopt); }},
    {kCommandRenderSourceCamera, [] { setRenderSource(L"Camera"); }},
    {kCommandRenderSourceViewport, [] { setRenderSource(L"Viewport"); }},
    {kCommandOutputSizeViewport, [] { setRenderOutputSize(0, 0, L"current viewport"); }},
    {kCommandOutputSize1280x720, [] { setRenderOutputSize(1280, 720, L"1280 x 720"); }},
    {kCommandOutputSize1920x1080, [] { setRenderOutputSize(1920, 1080, L"1920 x 1080"); }},
    {kCommandOutputSize2560x1440, [] { setRenderOutputSize(2560, 1440, L"2560 x 1440"); }},
    {kCommandToggleCameraFrameCrop, toggleCameraFrameCrop},
    {kCommandRenderSettings, showRenderSettingsDialog},
    {kCommandExportCameraPng, [] { exportStillRender(0, true); }},
    {kCommandExportViewportPng, [] { exportStillRender(0, false); }},
    {kCommandExportCameraJpeg, [] { exportStillRender(1, true); }},
    {kCommandExportViewportJpeg, [] { exportStillRender(1, false); }},
    {kCommandOrthographic, [] { setOrthographic(true); }},
    {kCommandNavigateOrbit, [] { setNavigationMode(0); }},
    {kCommandNavigatePan, [] { setNavigationMode(1); }},
    {kCommandNavigateDolly, [] { setNavigationMode(2); }},
    {kCommandNavigateCameraAim, [] { setNavigationMode(3); }},

    // ---- Timeline, keys and the keyframe inspector ----------------------------------------------
    {kCommandGoToStart, timelineGoToStart},
    {kCommandPreviousFrame, [] { timelineStepFrame(-1); }},
    {kCommandNextFrame, [] { timelineStepFrame(1); }},
    {kCommandGoToEnd, timelineGoToEnd},
    {kCommandApplyTimelineFields, timelineApplyFields},
    {kCommandResetTimelineRange, timelineResetRange},
    {kCommandToggleLoopPlayback, timelineToggleLoop},
    {kCommandToggleTimelinePanel, toggleTimelinePanel},
    {kCommandFocusTimelineOnSelection, timelineFocusSelection},
    {kCommandSetTransformKey, setTransformKey},
    {kCommandDeleteTransformKey, deleteTransformKey},
    {kCommandPreviousTransformKey, [] { jumpToTransformKey(false); }},
    {kCommandNextTransformKey, [] { jumpToTransformKey(true); }},
    {kCommandApplyKeyedTransform, applyKeyedTransform},
    {kCommandClearTransformKeys, clearTransformKeys},
    {kCommandSetCameraKey, setCameraKey},
    {kCommandDeleteCameraKey, deleteCameraKey},
    {kCommandPreviousCameraKey, [] { jumpToCameraKey(false); }},
    {kCommandNextCameraKey, [] { jumpToCameraKey(true); }},
    {kCommandApplyKeyedCamera, applyKeyedCamera},
    {kCommandClearCameraKeys, clearCameraKeys},
    {kCommandSetLightKey, setLightKey},
    {kCommandDeleteLightKey, deleteLightKey},
    {kCommandPreviousLightKey, [] { jumpToLightKey(false); }},
    {kCommandNextLightKey, [] { jumpToLightKey(true); }},
    {kCommandApplyKeyedLight, applyKeyedLight},
    {kCommandClearLightKeys, clearLightKeys},
    {kCommandSelectKeyAtCurrentFrame, selectInspectorKeyAtCurrentFrame},
    {kCommandApplyKeyMetadata, applyInspectorKeyMetadata},
    {kCommandCaptureObjectIntoKey, captureObjectIntoInspectorKey},
    {kCommandApplyKeyToObject, applyInspectorKeyToObject},
    {kCommandDeleteInspectorKey, deleteInspectorKey},
    {kCommandPreviousInspectorKey, [] { selectAdjacentInspectorKey(false); }},
    {kCommandNextInspectorKey, [] { selectAdjacentInspectorKey(true); }},
    {kCommandKeyInterpolationLinear, [] { setInspectorKeyInterpolation(L"Linear"); }},
    {kCommandKeyInterpolationHold, [] { setInspectorKeyInterpolation(L"Hold"); }},
    {kCommandKeyInterpolationEaseIn, [] { setInspectorKeyInterpolation(L"Ease In"); }},
    {kCommandKeyInterpolationEaseOut, [] { setInspectorKeyInterpolation(L"Ease Out"); }},
    {kCommandKeyInterpolationEaseInOut, [] { setInspectorKeyInterpolation(L"Ease In Out"); }},

    // ---- Presets and capsules -------------------------------------------------------------------
    {kCommandTogglePresetBrowser, togglePresetBrowser},
    {kCommandPreviousPreset, [] { stepPresetSelection(-1); }},
    {kCommandNextPreset, [] { stepPresetSelection(1); }},
    {kCommandPreviewPreset, previewSelectedPreset},
    {kCommandApplyPreset, applySelectedPreset},
    {kCommandPresetCategoryAll, [] { setPresetCategory(L"All"); }},
    {kCommandPresetCategoryStarter, [] { setPresetCategory(L"Starter"); }},
    {kCommandPresetCategoryMaterial, [] { setPresetCategory(L"Material"); }},
    {kCommandPresetCategoryLighting, [] { setPresetCategory(L"Lighting"); }},
    {kCommandPresetCategoryCamera, [] { setPresetCategory(L"Camera"); }},
    {kCommandPresetCategoryAnimation, [] { setPresetCategory(L"Animation"); }},
    {kCommandToggleCapsuleBrowser, toggleCapsuleBrowser},
    {kCommandPreviousCapsule, [] { stepCapsuleSelection(-1); }},
    {kCommandNextCapsule, [] { stepCapsuleSelection(1); }},
    {kCommandPreviewCapsule, previewSelectedCapsule},
    {kCommandApplyCapsule, applySelectedCapsule},
    {kCommandCapsuleCategoryAll, [] { setCapsuleCategory(L"All"); }},
    {kCommandCapsuleCategoryObjectKit, [] { setCapsuleCategory(L"Object Kit"); }},
    {kCommandCapsuleCategoryWorkflow, [] { setCapsuleCategory(L"Workflow"); }},
    {kCommandCapsuleCategoryStarter, [] { setCapsuleCategory(L"Starter"); }},
    {kCommandCapsuleCategoryExperimental, [] { setCapsuleCategory(L"Experimental"); }},
    {kCommandCapsuleCategoryMaterial, [] { setCapsuleCategory(L"Material"); }},
    {kCommandCapsuleCategoryLighting, [] { setCapsuleCategory(L"Lighting"); }},

    // ---- Tools, axis, snap and modes ------------------------------------------------------------
    {kCommandSelectTool, [] { setTransformTool(0); }},
    {kCommandMoveTool, [] { setTransformTool(1); }},
    {kCommandRotateTool, [] { setTransformTool(2); }},
    {kCommandScaleTool, [] { setTransformTool(3); }},
    {kCommandAxisFree, [] { setAxisConstraint(0); }},
    {kCommandAxisX, [] { setAxisConstraint(1); }},
    {kCommandAxisY, [] { setAxisConstraint(2); }},
    {kCommandAxisZ, [] { setAxisConstraint(3); }},
    {kCommandToggleSnap, toggleSnap},
    {kCommandObjectMode, [] { setInteractionMode(InteractionMode::Object); }},
    {kCommandEditMeshMode, [] { setInteractionMode(InteractionMode::EditMesh); }},
    {kCommandVertexMode, [] { setComponentMode(ComponentMode::Vertex); }},
    {kCommandEdgeMode, [] { setComponentMode(ComponentMode::Edge); }},
    {kCommandFaceMode, [] { setComponentMode(ComponentMode::Face); }},
    {kCommandEditCurveMode, [] { setInteractionMode(InteractionMode::EditCurve); }},
    {kCommandClearComponentSelection, clearComponentSelectionCommand},

    // ---- Edit Mesh and imported-mesh safety -----------------------------------------------------
    {kCommandExtrude, meshExtrudeSelection},
    {kCommandDeleteComponents, meshDeleteSelection},
    {kCommandMerge, meshMergeSelection},
    {kCommandFlipNormals, meshFlipNormals},
    {kCommandRecalculateNormals, meshRecalculateNormals},
    {kCommandInsetFaces, meshInsetFaces},
    {kCommandBevel, meshBevelSelection},
    {kCommandBridgeEdges, meshBridgeEdges},
    {kCommandLoopCut, meshLoopCutPlaceholder},
    {kCommandFillFace, meshFillFace},
    {kCommandSeparateFaces, meshSeparateFaces},
    {kCommandJoinMeshes, meshJoinVisible},
    {kCommandToggleImportedReadOnly, meshToggleImportedReadOnly},
    {kCommandConvertImportedToEditable, meshConvertImportedToEditable},
    {kCommandRecoverImportedEditSafety, meshRecoverImportedEditSafety},

    // ---- Curves ---------------------------------------------------------------------------------
    {kCommandAddCurvePoint, curveAddPoint},
    {kCommandDeleteCurvePoints, curveDeleteSelectedPoints},
    {kCommandCurveToMesh, curveConvertToMesh},

    // ---- Hierarchy ------------------------------------------------------------------------------
    {kCommandGroup, groupSelectedObject},
    {kCommandParentTo, [] { showParentTargetPopup(appState.ui.parentButton); }},
    {kCommandUnparent, unparentSelected},
    {kCommandToggleVisibility, toggleSelectedVisibility},
    {kCommandToggleLock, toggleSelectedLock},

    // ---- Modifiers ------------------------------------------------------------------------------
    {kCommandAddMirrorModifier, [] { modifierAddEntry(L"Mirror"); }},
    {kCommandAddArrayModifier, [] { modifierAddEntry(L"Array"); }},
    {kCommandAddBevelModifier, [] { modifierAddEntry(L"Bevel"); }},
    {kCommandAddSolidifyModifier, [] { modifierAddEntry(L"Solidify"); }},
    {kCommandAddSubdivisionModifier, [] { modifierAddEntry(L"Subdivision"); }},
    {kCommandAddBendModifier, [] { modifierAddEntry(L"Bend"); }},
    {kCommandAddTwistModifier, [] { modifierAddEntry(L"Twist"); }},
    {kCommandAddTaperModifier, [] { modifierAddEntry(L"Taper"); }},
    {kCommandAddLatticeModifier, [] { modifierAddEntry(L"Lattice"); }},
    {kCommandPreviousModifier, modifierSelectPrevious},
    {kCommandNextModifier, modifierSelectNext},
    {kCommandToggleModifierEnabled, modifierToggleActiveEnabled},
    {kCommandMoveModifierUp, [] { modifierMoveActive(-1); }},
    {kCommandMoveModifierDown, [] { modifierMoveActive(1); }},
    {kCommandRemoveModifier, modifierRemoveActive},
    {kCommandAddUnknownModifier, [] { modifierAddEntry(L"LegacyUnknown"); }},
    {kCommandMirrorToggleX, [] { modifierToggleMirrorAxis(L"axisX"); }},
    {kCommandMirrorToggleY, [] { modifierToggleMirrorAxis(L"axisY"); }},
    {kCommandMirrorToggleZ, [] { modifierToggleMirrorAxis(L"axisZ"); }},
    {kCommandArrayCountUp, [] { modifierAdjustArrayCount(1); }},
    {kCommandArrayCountDown, [] { modifierAdjustArrayCount(-1); }},
    {kCommandArrayOffsetXUp, [] { modifierAdjustArrayOffset(L"offsetX", 0.25); }},
    {kCommandArrayOffsetXDown, [] { modifierAdjustArrayOffset(L"offsetX", -0.25); }},
    {kCommandArrayOffsetYUp, [] { modifierAdjustArrayOffset(L"offsetY", 0.25); }},
    {kCommandArrayOffsetYDown, [] { modifierAdjustArrayOffset(L"offsetY", -0.25); }},
    {kCommandArrayOffsetZUp, [] { modifierAdjustArrayOffset(L"offsetZ", 0.25); }},
    {kCommandArrayOffsetZDown, [] { modifierAdjustArrayOffset(L"offsetZ", -0.25); }},
    {kCommandArrayResetOffsets, modifierResetArrayOffsets},
    {kCommandBevelAmountUp, [] { modifierAdjustBevelAmount(0.02); }},
    {kCommandBevelAmountDown, [] { modifierAdjustBevelAmount(-0.02); }},
    {kCommandBevelSegmentsUp, [] { modifierAdjustBevelSegments(1); }},
    {kCommandBevelSegmentsDown, [] { modifierAdjustBevelSegments(-1); }},
    {kCommandSolidifyThicknessUp, [] { modifierAdjustSolidifyThickness(0.05); }},
    {kCommandSolidifyThicknessDown, [] { modifierAdjustSolidifyThickness(-0.05); }},
    {kCommandSolidifyOffsetUp, [] { modifierAdjustSolidifyOffset(0.1); }},
    {kCommandSolidifyOffsetDown, [] { modifierAdjustSolidifyOffset(-0.1); }},
    {kCommandSolidifyReset, modifierResetSolidify},
    {kCommandSubdivisionViewportLevelUp, [] { modifierAdjustSubdivisionLevel(L"viewportLevels", 1); }},
    {kCommandSubdivisionViewportLevelDown, [] { modifierAdjustSubdivisionLevel(L"viewportLevels", -1); }},
    {kCommandSubdivisionRenderLevelUp, [] { modifierAdjustSubdivisionLevel(L"renderLevels", 1); }},
    {kCommandSubdivisionRenderLevelDown, [] { modifierAdjustSubdivisionLevel(L"renderLevels", -1); }},
    {kCommandSubdivisionSmoothnessUp, [] { modifierAdjustSubdivisionSmoothness(0.1); }},
    {kCommandSubdivisionSmoothnessDown, [] { modifierAdjustSubdivisionSmoothness(-0.1); }},
    {kCommandSubdivisionReset, modifierResetSubdivision},
    {kCommandDeformerAxisX, [] { modifierSetDeformerAxis(L"X"); }},
    {kCommandDeformerAxisY, [] { modifierSetDeformerAxis(L"Y"); }},
    {kCommandDeformerAxisZ, [] { modifierSetDeformerAxis(L"Z"); }},
    {kCommandBendAngleUp, [] { modifierAdjustParameter(L"Bend", L"angle", 15, 45, -270, 270, L"angle"); }},
    {kCommandBendAngleDown, [] { modifierAdjustParameter(L"Bend", L"angle", -15, 45, -270, 270, L"angle"); }},
    {kCommandTwistAngleUp, [] { modifierAdjustParameter(L"Twist", L"angle", 15, 90, -720, 720, L"angle"); }},
    {kCommandTwistAngleDown, [] { modifierAdjustParameter(L"Twist", L"angle", -15, 90, -720, 720, L"angle"); }},
    {kCommandTaperStrengthUp,
     [] { modifierAdjustParameter(L"Taper", L"strength", 0.1, 0.35, -0.85, 1.5, L"strength"); }},
    {kCommandTaperStrengthDown,
     [] { modifierAdjustParameter(L"Taper", L"strength", -0.1, 0.35, -0.85, 1.5, L"strength"); }},
    {kCommandDeformerReset, modifierResetDeformer},
    {kCommandLatticeCellsUp, [] { modifierAdjustLatticeCells(1); }},
    {kCommandLatticeCellsDown, [] { modifierAdjustLatticeCells(-1); }},

    // ---- Materials, texture maps, lights and capsule shortcuts ----------------------------------
    {kCommandPreviousMaterialSlot, [] { stepActiveMaterialSlot(-1); }},
    {kCommandNextMaterialSlot, [] { stepActiveMaterialSlot(1); }},
    {kCommandAddMaterialSlot, [] { addMaterialSlot(false); }},
    {kCommandDuplicateMaterialSlot, [] { addMaterialSlot(true); }},
    {kCommandRemoveMaterialSlot, removeActiveMaterialSlot},
    {kCommandAssignMaterialToFaces, assignMaterialToSelectedFaces},
    {kCommandMaterialPresetBlue, [] { applyMaterialPreset(L"Blue"); }},
    {kCommandMaterialPresetGold, [] { applyMaterialPreset(L"Gold"); }},
    {kCommandMaterialPresetChrome, [] { applyMaterialPreset(L"Chrome"); }},
    {kCommandMaterialPresetGlass, [] { applyMaterialPreset(L"Glass"); }},
    {kCommandMaterialPresetEmissive, [] { applyMaterialPreset(L"Emissive"); }},
    {kCommandRoughnessUp, [] { stepActiveMaterialValue(L"roughness", 0.05); }},
    {kCommandRoughnessDown, [] { stepActiveMaterialValue(L"roughness", -0.05); }},
    {kCommandMetallicUp, [] { stepActiveMaterialValue(L"metallic", 0.05); }},
    {kCommandMetallicDown, [] { stepActiveMaterialValue(L"metallic", -0.05); }},
    {kCommandSetColorMap, [] { chooseTextureMapFile(L"color"); }},
    {kCommandSetNormalMap, [] { chooseTextureMapFile(L"normal"); }},
    {kCommandSetRoughnessMap, [] { chooseTextureMapFile(L"roughness"); }},
    {kCommandSetMetallicMap, [] { chooseTextureMapFile(L"metallic"); }},
    {kCommandSetAlphaMap, [] { chooseTextureMapFile(L"alpha"); }},
    {kCommandSetEmissionMap, [] { chooseTextureMapFile(L"emission"); }},
    {kCommandClearColorMap, [] { clearActiveTextureMap(L"color"); }},
    {kCommandClearNormalMap, [] { clearActiveTextureMap(L"normal"); }},
    {kCommandClearRoughnessMap, [] { clearActiveTextureMap(L"roughness"); }},
    {kCommandClearMetallicMap, [] { clearActiveTextureMap(L"metallic"); }},
    {kCommandClearAlphaMap, [] { clearActiveTextureMap(L"alpha"); }},
    {kCommandClearEmissionMap, [] { clearActiveTextureMap(L"emission"); }},
    {kCommandRefreshTextureStatus, refreshActiveTextureStatus},
    {kCommandLightTypePoint, [] { setSelectedLightType(L"Point"); }},
    {kCommandLightTypeDirectional, [] { setSelectedLightType(L"Directional"); }},
    {kCommandLightTypeSpot, [] { setSelectedLightType(L"Spot"); }},
    {kCommandLightTypeArea, [] { setSelectedLightType(L"Area"); }},
    {kCommandLightIntensityUp, [] { stepSelectedLightSetting(L"intensity", 0.25); }},
    {kCommandLightIntensityDown, [] { stepSelectedLightSetting(L"intensity", -0.25); }},
    {kCommandLightRangeUp, [] { stepSelectedLightSetting(L"range", 1.0); }},
    {kCommandLightRangeDown, [] { stepSelectedLightSetting(L"range", -1.0); }},
    {kCommandLightSpotAngleUp, [] { stepSelectedLightSetting(L"spotAngle", 5.0); }},
    {kCommandLightSpotAngleDown, [] { stepSelectedLightSetting(L"spotAngle", -5.0); }},
    {kCommandLightAreaSizeUp, [] { stepSelectedLightSetting(L"areaSize", 0.25); }},
    {kCommandLightAreaSizeDown, [] { stepSelectedLightSetting(L"areaSize", -0.25); }},
    {kCommandMaterialCapsuleBlue, [] { applyMaterialCapsule(L"Blue", false); }},
    {kCommandMaterialCapsuleRedPaint, [] { applyMaterialCapsule(L"RedPaint", false); }},
    {kCommandMaterialCapsuleChrome, [] { applyMaterialCapsule(L"Chrome", false); }},
    {kCommandMaterialCapsuleRubber, [] { applyMaterialCapsule(L"Rubber", false); }},
    {kCommandMaterialCapsuleFrostedGlass, [] { applyMaterialCapsule(L"FrostedGlass", false); }},
    {kCommandMaterialCapsuleEmissive, [] { applyMaterialCapsule(L"Emissive", false); }},
    {kCommandApplyCapsuleMaterial, applySelectedCapsuleMaterial},
    {kCommandLightingThreePoint, [] { applyLightingCapsule(L"ThreePoint", false); }},
    {kCommandLightingProductSoftbox, [] { applyLightingCapsule(L"ProductSoftbox", false); }},
    {kCommandLightingCinematicRim, [] { applyLightingCapsule(L"CinematicRim", false); }},
    {kCommandLightingWarmInterior, [] { applyLightingCapsule(L"WarmInterior", false); }},
    {kCommandLightingMoonlitBlue, [] { applyLightingCapsule(L"MoonlitBlue", false); }},
    {kCommandStarterCleanModeling, [] { applySceneStarterCapsule(L"CleanModeling", false); }},
    {kCommandStarterProductShot, [] { applySceneStarterCapsule(L"ProductShot", false); }},
    {kCommandStarterAnimationBlocking, [] { applySceneStarterCapsule(L"AnimationBlocking", false); }},
    {kCommandStarterCinematicTurntable, [] { applySceneStarterCapsule(L"CinematicTurntable", false); }},
    {kCommandStarterMoonlitLookdev, [] { applySceneStarterCapsule(L"MoonlitLookdev", false); }},

    // ---- Activity rail and workspace ------------------------------------------------------------
    {kCommandRailOutliner, [] { selectRailPanel(0); }},
    {kCommandRailAssets, [] { selectRailPanel(1); }},
    {kCommandRailMaterials, [] { selectRailPanel(2); }},
    {kCommandRailScene, [] { selectRailPanel(3); }},
    {kCommandRailHistory, [] { selectRailPanel(4); }},
    {kCommandResetWorkspace, resetWorkspace},

    // ---- Menus opened again from the Window menu ------------------------------------------------
    {kMenuTimeline, [] { reopenUnderWindowMenu(kMenuTimeline); }},
    {kMenuPresets, [] { reopenUnderWindowMenu(kMenuPresets); }},
    {kMenuCapsules, [] { reopenUnderWindowMenu(kMenuCapsules); }},
};

// Built once: the id of every row to its handler. A repeated id keeps its first row.
const std::unordered_map<std::int32_t, void (*)()>& commandIndex() {
    // A function-local static: the map is built on the first call only, and the language makes
    // that initialisation happen once even if two threads call together. Every later call,
    // including each dispatch, returns the same map without rebuilding it.
    static const std::unordered_map<std::int32_t, void (*)()> index = [] {
        std::unordered_map<std::int32_t, void (*)()> built;
        // emplace leaves an existing key untouched, which is how the first row wins: with two rows
        // for the same id, the second emplace does nothing and the first handler stays. The loop
        // also takes the three menu ids at the table's end, so kMenuTimeline, kMenuPresets and
        // kMenuCapsules are dispatched like commands.
        for (const CommandRow& row : kCommandRows) built.emplace(row.id, row.run);
        return built;
    }();
    // Callers get a const reference to the one shared map, so no handler can be added or removed
    // after it is built.
    return index;
}

// ===== Dispatch ==================================================================================

CommandResult runRailSlot(std::int32_t id) {
    // Resolves a rail slot button to the command the active panel puts in that slot. The panel is
    // activeRailPanel taken as an int, and the slot is the id's offset from kFirstRailSlotCommand:
    // for example, id kFirstRailSlotCommand + 2 asks railActionCommand for slot 2 of the panel now
    // shown, so the same button runs different commands in different panels.
    const int panel = static_cast<int>(appState.activeRailPanel);
    const int command = railActionCommand(panel, id - kFirstRailSlotCommand);
    // 0 is railActionCommand's answer for an empty slot. That press still counts as handled and
    // returns true with the slot button's own id, because the status line was given a message;
    // nothing else changes.
    if (command == 0) {
        setStatusText(L"\u25CF  No action available in this panel slot");
        return CommandResult{id, true};
    }
    // The slot's command goes back through dispatchCommand, so it meets the same table lookup and
    // range checks as a menu press. The result therefore carries the resolved command's id and
    // success rather than the slot button's id: a slot that resolves to Undo reports kCommandUndo.
    return dispatchCommand(command);
}

// Maps a Parent To popup entry to its target: the entry's offset from kFirstParentTargetCommand
// indexes appState.parentTargetIds, the list of target ids kept in the application state.
CommandResult parentToTarget(std::int32_t id) {
    // dispatchCommand calls this only for ids at or above kFirstParentTargetCommand, so the int32
    // difference is never negative and the cast to size_t keeps its value; entry
    // kFirstParentTargetCommand + 0 is index 0.
    const auto index = static_cast<std::size_t>(id - kFirstParentTargetCommand);
    // An index past the end is unhandled and changes nothing: with three stored targets,
    // kFirstParentTargetCommand + 3 and above return false, and so does every entry when the list
    // is empty.
    if (index >= appState.parentTargetIds.size()) return CommandResult{id, false};
    const std::wstring target = appState.parentTargetIds[index];  // a copy: the command may rebuild the list
    parentSelectedTo(target);
    // True once a stored target was found, regardless of what parentSelectedTo then did with it.
    return CommandResult{id, true};
}

}  // namespace

// Answers for the command table alone. Rail slot, catalog row and parent target ids are served by
// dispatchCommand without a row, so this returns false for them. It also ignores the import guard,
// so it can be true for an id that dispatchCommand would refuse at that moment.
bool hasCommandHandler(std::int32_t id) { return commandIndex().count(id) != 0; }

// Routes an id by range, in this order: the import guard, the rail slot range, the command table
// for anything below kFirstPresetRowCommand, then preset catalog rows, capsule catalog rows and
// parent target entries. The result is false when no handler ran, an index was out of range or a
// catalog selection returned false. Its id is the id passed in, except for rail slots, which
// report the command they resolved to.
CommandResult dispatchCommand(std::int32_t id) {
    // The guard comes before every range, so during an import no id runs at all, Undo and rail
    // slots included. None of them writes a status message either; the caller only sees false.
    if (isImportRunning()) return CommandResult{id, false};  // the import owns the document until it ends
    // Both bounds are inclusive, so kLastRailSlotCommand is a slot too. Because this range is
    // tested first, a rail slot id never reaches the table, even if a row carried it.
    if (id >= kFirstRailSlotCommand && id <= kLastRailSlotCommand) return runRailSlot(id);
    // The table serves only ids below the first preset row. A row whose id lay at or above
    // kFirstPresetRowCommand would be caught by the catalog or parent branches below, and its
    // handler would never run.
    if (id < kFirstPresetRowCommand) {
        const auto& index = commandIndex();
        // The lookup goes through commandIndex, which builds the map on the first dispatch if
        // hasCommandHandler has not already done so.
        const auto found = index.find(id);
        // An id with no row runs nothing and writes no message; the false result is all the caller
        // learns, the same answer hasCommandHandler gives for that id.
        if (found == index.end()) return CommandResult{id, false};
        // The handler runs before the result is built. True means only that a row existed, not
        // that the command changed anything.
        found->second();
        return CommandResult{id, true};
    }
    // The preset catalog rows, then the capsule catalog rows.
    if (id < kFirstCapsuleRowCommand) return CommandResult{id, selectPresetByIndex(id - kFirstPresetRowCommand)};
    // Capsule catalog rows: the offset from kFirstCapsuleRowCommand is the row in the capsule
    // table, so kFirstCapsuleRowCommand + 3 selects row 3, and the id counts as handled only when
    // selectCapsuleByIndex returns true. The preset branch above works the same way from
    // kFirstPresetRowCommand, and each branch's upper bound is the start of the next range.
    if (id < kEndCapsuleRowCommands) return CommandResult{id, selectCapsuleByIndex(id - kFirstCapsuleRowCommand)};
    // From kFirstParentTargetCommand upward, every id is taken as a parent target entry, with no
    // upper bound here. parentToTarget's size check against the stored target list is what turns
    // an entry past the end into false.
    if (id >= kFirstParentTargetCommand) return parentToTarget(id);
    // Any id from kEndCapsuleRowCommands up to just below kFirstParentTargetCommand, when that gap
    // is not empty, ends here unhandled without running anything.
    return CommandResult{id, false};
}

}  // namespace bh
