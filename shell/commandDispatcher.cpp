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

struct CommandRow {
    std::int32_t id;
    void (*run)();
};

// A save can give the project a new file name: the status bar shows it at once.
void afterSave(void (*save)()) {
    save();
    refreshStatusBar();
}

// A curve is created like any object, then edited at once in Edit Curve mode.
void addCurveObject(const wchar_t* name) {
    addObject(ObjectKind::Curve, name);
    setInteractionMode(InteractionMode::EditCurve);
}

void clearComponentSelectionCommand() {
    clearComponentSelection();
    refreshInspectorAndStatus();
    setStatusText(L"\u25CF  Component selection cleared");
}

// The Timeline, Presets and Capsules menus have no visible button: they open under Window's.
void reopenUnderWindowMenu(std::int32_t menuId) {
    const UiHandles& ui = appState.ui;
    showMenuBarPopup(ui.mainWindow, ui.windowMenuButton ? ui.windowMenuButton : ui.mainWindow, menuId);
}

void cycleShading() { setShadingMode(nextShadingMode(appState.project.scene.viewportShadingMode)); }

// =================================================================================================
// The command table
// =================================================================================================

const CommandRow kCommandRows[] = {
    // ---- File and Edit (1001-1009, 1201-1205, 1301, 1401-1402) -----------------------------------
    {1001, newProjectCommand},
    {1002, openProject},
    {1003, [] { afterSave(saveProjectCommand); }},
    {1004, [] { afterSave(saveProjectAsCommand); }},
    {1005, exitStudio},
    {1006, importObj},
    {1007, exportObj},
    {1008, exportGltf},
    {1009, importGltf},
    {1201, duplicateSelectedObject},
    {1202, deleteSelectedObject},
    {1203, resetSelectedTransform},
    {1204, undo},
    {1205, redo},
    {1301, applyInspector},
    {1401, showAboutDialog},
    {1402, showCopyrightDialog},

    // ---- Create (1101-1123) ----------------------------------------------------------------------
    {1101, [] { addObject(ObjectKind::Mesh, L"Cube"); }},
    {1102, [] { addObject(ObjectKind::Camera, L"Camera"); }},
    {1103, [] { addObject(ObjectKind::Light, L"Point Light"); }},
    {1104, [] { addObject(ObjectKind::Empty, L"Empty"); }},
    {1105, [] { addObject(ObjectKind::Mesh, L"Plane"); }},
    {1106, [] { addObject(ObjectKind::Mesh, L"Sphere"); }},
    {1107, [] { addObject(ObjectKind::Mesh, L"Cylinder"); }},
    {1108, [] { addObject(ObjectKind::Mesh, L"Cone"); }},
    {1109, [] { addObject(ObjectKind::Text, L"Text"); }},
    {1110, [] { addObject(ObjectKind::Light, L"Directional Light"); }},
    {1111, [] { addObject(ObjectKind::Mesh, L"Torus"); }},
    {1112, [] { addObject(ObjectKind::Light, L"Spot Light"); }},
    {1113, [] { addObject(ObjectKind::Light, L"Area Light"); }},
    {1120, [] { addCurveObject(L"Line"); }},
    {1121, [] { addCurveObject(L"Bezier"); }},
    {1122, [] { addCurveObject(L"Circle"); }},
    {1123, [] { addCurveObject(L"Rectangle"); }},

    // ---- View, camera, render and navigation (1501-1538) -----------------------------------------
    {1501, resetView},
    {1502, frameSelected},
    {1503, [] { setOrthographic(!appState.orthographic); }},
    {1504, toggleCameraView},
    {1505, setActiveCameraFromSelection},
    {1506, clearActiveCamera},
    {1507, toggleFrustumGuides},
    {1508, toggleLookTargetGuides},
    {1509, [] { setOrthographic(false); }},
    {1510, [] { setShadingMode(ShadingMode::Wireframe); }},
    {1511, [] { setShadingMode(ShadingMode::Solid); }},
    {1512, [] { setShadingMode(ShadingMode::Lit); }},
    {1513, [] { setShadingMode(ShadingMode::MaterialPreview); }},
    {1514, cycleShading},
    {1520, [] { exportStillRender(0, std::nullopt); }},
    {1521, [] { exportStillRender(1, std::nullopt); }},
    {1522, [] { setRenderSource(L"Camera"); }},
    {1523, [] { setRenderSource(L"Viewport"); }},
    {1524, [] { setRenderOutputSize(0, 0, L"current viewport"); }},
    {1525, [] { setRenderOutputSize(1280, 720, L"1280 x 720"); }},
    {1526, [] { setRenderOutputSize(1920, 1080, L"1920 x 1080"); }},
    {1527, [] { setRenderOutputSize(2560, 1440, L"2560 x 1440"); }},
    {1528, toggleCameraFrameCrop},
    {1529, showRenderSettingsDialog},
    {1530, [] { exportStillRender(0, true); }},
    {1531, [] { exportStillRender(0, false); }},
    {1532, [] { exportStillRender(1, true); }},
    {1533, [] { exportStillRender(1, false); }},
    {1534, [] { setOrthographic(true); }},
    {1535, [] { setNavigationMode(0); }},
    {1536, [] { setNavigationMode(1); }},
    {1537, [] { setNavigationMode(2); }},
    {1538, [] { setNavigationMode(3); }},

    // ---- Timeline, keys and the keyframe inspector (1540-1583) -----------------------------------
    {1540, timelineGoToStart},
    {1541, [] { timelineStepFrame(-1); }},
    {1542, [] { timelineStepFrame(1); }},
    {1543, timelineGoToEnd},
    {1544, timelineApplyFields},
    {1545, timelineResetRange},
    {1546, timelineToggleLoop},
    {1547, timelineTogglePanel},
    {1548, timelineFocusSelection},
    {1550, setTransformKey},
    {1551, deleteTransformKey},
    {1552, [] { jumpToTransformKey(false); }},
    {1553, [] { jumpToTransformKey(true); }},
    {1554, applyKeyedTransform},
    {1555, clearTransformKeys},
    {1560, setCameraKey},
    {1561, deleteCameraKey},
    {1562, [] { jumpToCameraKey(false); }},
    {1563, [] { jumpToCameraKey(true); }},
    {1564, applyKeyedCamera},
    {1565, clearCameraKeys},
    {1566, setLightKey},
    {1567, deleteLightKey},
    {1568, [] { jumpToLightKey(false); }},
    {1569, [] { jumpToLightKey(true); }},
    {1570, applyKeyedLight},
    {1571, clearLightKeys},
    {1572, selectInspectorKeyAtCurrentFrame},
    {1573, applyInspectorKeyMetadata},
    {1574, captureObjectIntoInspectorKey},
    {1575, applyInspectorKeyToObject},
    {1576, deleteInspectorKey},
    {1577, [] { selectAdjacentInspectorKey(false); }},
    {1578, [] { selectAdjacentInspectorKey(true); }},
    {1579, [] { setInspectorKeyInterpolation(L"Linear"); }},
    {1580, [] { setInspectorKeyInterpolation(L"Hold"); }},
    {1581, [] { setInspectorKeyInterpolation(L"Ease In"); }},
    {1582, [] { setInspectorKeyInterpolation(L"Ease Out"); }},
    {1583, [] { setInspectorKeyInterpolation(L"Ease In Out"); }},

    // ---- Presets and capsules (1590-1621; the catalog rows 52000+i and 52200+i are in dispatch) --
    {1590, togglePresetBrowser},
    {1591, [] { stepPresetSelection(-1); }},
    {1592, [] { stepPresetSelection(1); }},
    {1593, previewSelectedPreset},
    {1594, applySelectedPreset},
    {1595, [] { setPresetCategory(L"All"); }},
    {1596, [] { setPresetCategory(L"Starter"); }},
    {1597, [] { setPresetCategory(L"Material"); }},
    {1598, [] { setPresetCategory(L"Lighting"); }},
    {1599, [] { setPresetCategory(L"Camera"); }},
    {1600, [] { setPresetCategory(L"Animation"); }},
    {1610, toggleCapsuleBrowser},
    {1611, [] { stepCapsuleSelection(-1); }},
    {1612, [] { stepCapsuleSelection(1); }},
    {1613, previewSelectedCapsule},
    {1614, applySelectedCapsule},
    {1615, [] { setCapsuleCategory(L"All"); }},
    {1616, [] { setCapsuleCategory(L"Object Kit"); }},
    {1617, [] { setCapsuleCategory(L"Workflow"); }},
    {1618, [] { setCapsuleCategory(L"Starter"); }},
    {1619, [] { setCapsuleCategory(L"Experimental"); }},
    {1620, [] { setCapsuleCategory(L"Material"); }},
    {1621, [] { setCapsuleCategory(L"Lighting"); }},

    // ---- Tools, axis, snap and modes (1701-1736) -------------------------------------------------
    {1701, [] { setTransformTool(0); }},
    {1702, [] { setTransformTool(1); }},
    {1703, [] { setTransformTool(2); }},
    {1704, [] { setTransformTool(3); }},
    {1710, [] { setAxisConstraint(0); }},
    {1711, [] { setAxisConstraint(1); }},
    {1712, [] { setAxisConstraint(2); }},
    {1713, [] { setAxisConstraint(3); }},
    {1720, toggleSnap},
    {1730, [] { setInteractionMode(InteractionMode::Object); }},
    {1731, [] { setInteractionMode(InteractionMode::EditMesh); }},
    {1732, [] { setComponentMode(ComponentMode::Vertex); }},
    {1733, [] { setComponentMode(ComponentMode::Edge); }},
    {1734, [] { setComponentMode(ComponentMode::Face); }},
    {1736, [] { setInteractionMode(InteractionMode::EditCurve); }},
    {1735, clearComponentSelectionCommand},

    // ---- Edit Mesh and imported-mesh safety (1740-1754) ------------------------------------------
    {1740, meshExtrudeSelection},
    {1741, meshDeleteSelection},
    {1742, meshMergeSelection},
    {1743, meshFlipNormals},
    {1744, meshRecalculateNormals},
    {1745, meshInsetFaces},
    {1746, meshBevelSelection},
    {1747, meshBridgeEdges},
    {1748, meshLoopCutPlaceholder},
    {1749, meshFillFace},
    {1750, meshSeparateFaces},
    {1751, meshJoinVisible},
    {1752, meshToggleImportedReadOnly},
    {1753, meshConvertImportedToEditable},
    {1754, meshRecoverImportedEditSafety},

    // ---- Curves (1760-1762) ----------------------------------------------------------------------
    {1760, curveAddPoint},
    {1761, curveDeleteSelectedPoints},
    {1762, curveConvertToMesh},

    // ---- Hierarchy (1801-1805) -------------------------------------------------------------------
    {1801, groupSelectedObject},
    {1802, [] { showParentTargetPopup(appState.ui.parentButton); }},
    {1803, unparentSelected},
    {1804, toggleSelectedVisibility},
    {1805, toggleSelectedLock},

    // ---- Modifiers (1901-1981) -------------------------------------------------------------------
    {1901, [] { modifierAddEntry(L"Mirror"); }},
    {1902, [] { modifierAddEntry(L"Array"); }},
    {1903, [] { modifierAddEntry(L"Bevel"); }},
    {1904, [] { modifierAddEntry(L"Solidify"); }},
    {1905, [] { modifierAddEntry(L"Subdivision"); }},
    {1906, [] { modifierAddEntry(L"Bend"); }},
    {1907, [] { modifierAddEntry(L"Twist"); }},
    {1908, [] { modifierAddEntry(L"Taper"); }},
    {1909, [] { modifierAddEntry(L"Lattice"); }},
    {1910, modifierSelectPrevious},
    {1911, modifierSelectNext},
    {1912, modifierToggleActiveEnabled},
    {1913, [] { modifierMoveActive(-1); }},
    {1914, [] { modifierMoveActive(1); }},
    {1915, modifierRemoveActive},
    {1919, [] { modifierAddEntry(L"LegacyUnknown"); }},
    {1920, [] { modifierToggleMirrorAxis(L"axisX"); }},
    {1921, [] { modifierToggleMirrorAxis(L"axisY"); }},
    {1922, [] { modifierToggleMirrorAxis(L"axisZ"); }},
    {1930, [] { modifierAdjustArrayCount(1); }},
    {1931, [] { modifierAdjustArrayCount(-1); }},
    {1932, [] { modifierAdjustArrayOffset(L"offsetX", 0.25); }},
    {1933, [] { modifierAdjustArrayOffset(L"offsetX", -0.25); }},
    {1934, [] { modifierAdjustArrayOffset(L"offsetY", 0.25); }},
    {1935, [] { modifierAdjustArrayOffset(L"offsetY", -0.25); }},
    {1936, [] { modifierAdjustArrayOffset(L"offsetZ", 0.25); }},
    {1937, [] { modifierAdjustArrayOffset(L"offsetZ", -0.25); }},
    {1938, modifierResetArrayOffsets},
    {1940, [] { modifierAdjustBevelAmount(0.02); }},
    {1941, [] { modifierAdjustBevelAmount(-0.02); }},
    {1942, [] { modifierAdjustBevelSegments(1); }},
    {1943, [] { modifierAdjustBevelSegments(-1); }},
    {1950, [] { modifierAdjustSolidifyThickness(0.05); }},
    {1951, [] { modifierAdjustSolidifyThickness(-0.05); }},
    {1952, [] { modifierAdjustSolidifyOffset(0.1); }},
    {1953, [] { modifierAdjustSolidifyOffset(-0.1); }},
    {1954, modifierResetSolidify},
    {1960, [] { modifierAdjustSubdivisionLevel(L"viewportLevels", 1); }},
    {1961, [] { modifierAdjustSubdivisionLevel(L"viewportLevels", -1); }},
    {1962, [] { modifierAdjustSubdivisionLevel(L"renderLevels", 1); }},
    {1963, [] { modifierAdjustSubdivisionLevel(L"renderLevels", -1); }},
    {1964, [] { modifierAdjustSubdivisionSmoothness(0.1); }},
    {1965, [] { modifierAdjustSubdivisionSmoothness(-0.1); }},
    {1966, modifierResetSubdivision},
    {1970, [] { modifierSetDeformerAxis(L"X"); }},
    {1971, [] { modifierSetDeformerAxis(L"Y"); }},
    {1972, [] { modifierSetDeformerAxis(L"Z"); }},
    {1973, [] { modifierAdjustParameter(L"Bend", L"angle", 15, 45, -270, 270, L"angle"); }},
    {1974, [] { modifierAdjustParameter(L"Bend", L"angle", -15, 45, -270, 270, L"angle"); }},
    {1975, [] { modifierAdjustParameter(L"Twist", L"angle", 15, 90, -720, 720, L"angle"); }},
    {1976, [] { modifierAdjustParameter(L"Twist", L"angle", -15, 90, -720, 720, L"angle"); }},
    {1977, [] { modifierAdjustParameter(L"Taper", L"strength", 0.1, 0.35, -0.85, 1.5, L"strength"); }},
    {1978, [] { modifierAdjustParameter(L"Taper", L"strength", -0.1, 0.35, -0.85, 1.5, L"strength"); }},
    {1979, modifierResetDeformer},
    {1980, [] { modifierAdjustLatticeCells(1); }},
    {1981, [] { modifierAdjustLatticeCells(-1); }},

    // ---- Materials, texture maps, lights and capsule shortcuts (2100-2199) -----------------------
    {2100, [] { stepActiveMaterialSlot(-1); }},
    {2101, [] { stepActiveMaterialSlot(1); }},
    {2102, [] { addMaterialSlot(false); }},
    {2103, [] { addMaterialSlot(true); }},
    {2104, removeActiveMaterialSlot},
    {2105, assignMaterialToSelectedFaces},
    {2110, [] { applyMaterialPreset(L"Blue"); }},
    {2111, [] { applyMaterialPreset(L"Gold"); }},
    {2112, [] { applyMaterialPreset(L"Chrome"); }},
    {2113, [] { applyMaterialPreset(L"Glass"); }},
    {2114, [] { applyMaterialPreset(L"Emissive"); }},
    {2120, [] { stepActiveMaterialValue(L"roughness", 0.05); }},
    {2121, [] { stepActiveMaterialValue(L"roughness", -0.05); }},
    {2122, [] { stepActiveMaterialValue(L"metallic", 0.05); }},
    {2123, [] { stepActiveMaterialValue(L"metallic", -0.05); }},
    {2130, [] { chooseTextureMapFile(L"color"); }},
    {2131, [] { chooseTextureMapFile(L"normal"); }},
    {2132, [] { chooseTextureMapFile(L"roughness"); }},
    {2133, [] { chooseTextureMapFile(L"metallic"); }},
    {2134, [] { chooseTextureMapFile(L"alpha"); }},
    {2135, [] { chooseTextureMapFile(L"emission"); }},
    {2140, [] { clearActiveTextureMap(L"color"); }},
    {2141, [] { clearActiveTextureMap(L"normal"); }},
    {2142, [] { clearActiveTextureMap(L"roughness"); }},
    {2143, [] { clearActiveTextureMap(L"metallic"); }},
    {2144, [] { clearActiveTextureMap(L"alpha"); }},
    {2145, [] { clearActiveTextureMap(L"emission"); }},
    {2150, refreshActiveTextureStatus},
    {2160, [] { setSelectedLightType(L"Point"); }},
    {2161, [] { setSelectedLightType(L"Directional"); }},
    {2162, [] { setSelectedLightType(L"Spot"); }},
    {2163, [] { setSelectedLightType(L"Area"); }},
    {2170, [] { stepSelectedLightSetting(L"intensity", 0.25); }},
    {2171, [] { stepSelectedLightSetting(L"intensity", -0.25); }},
    {2172, [] { stepSelectedLightSetting(L"range", 1.0); }},
    {2173, [] { stepSelectedLightSetting(L"range", -1.0); }},
    {2174, [] { stepSelectedLightSetting(L"spotAngle", 5.0); }},
    {2175, [] { stepSelectedLightSetting(L"spotAngle", -5.0); }},
    {2176, [] { stepSelectedLightSetting(L"areaSize", 0.25); }},
    {2177, [] { stepSelectedLightSetting(L"areaSize", -0.25); }},
    {2180, [] { applyMaterialCapsule(L"Blue", false); }},
    {2181, [] { applyMaterialCapsule(L"RedPaint", false); }},
    {2182, [] { applyMaterialCapsule(L"Chrome", false); }},
    {2183, [] { applyMaterialCapsule(L"Rubber", false); }},
    {2184, [] { applyMaterialCapsule(L"FrostedGlass", false); }},
    {2185, [] { applyMaterialCapsule(L"Emissive", false); }},
    {2186, applySelectedCapsuleMaterial},
    {2190, [] { applyLightingCapsule(L"ThreePoint", false); }},
    {2191, [] { applyLightingCapsule(L"ProductSoftbox", false); }},
    {2192, [] { applyLightingCapsule(L"CinematicRim", false); }},
    {2193, [] { applyLightingCapsule(L"WarmInterior", false); }},
    {2194, [] { applyLightingCapsule(L"MoonlitBlue", false); }},
    {2195, [] { applySceneStarterCapsule(L"CleanModeling", false); }},
    {2196, [] { applySceneStarterCapsule(L"ProductShot", false); }},
    {2197, [] { applySceneStarterCapsule(L"AnimationBlocking", false); }},
    {2198, [] { applySceneStarterCapsule(L"CinematicTurntable", false); }},
    {2199, [] { applySceneStarterCapsule(L"MoonlitLookdev", false); }},

    // ---- Activity rail and workspace (7201-7210; the slots 7221-7226 are in dispatch) ------------
    {7201, [] { selectRailPanel(0); }},
    {7202, [] { selectRailPanel(1); }},
    {7203, [] { selectRailPanel(2); }},
    {7204, [] { selectRailPanel(3); }},
    {7205, [] { selectRailPanel(4); }},
    {7210, resetWorkspace},

    // ---- Menus opened again from the Window menu (9013-9015) -------------------------------------
    {9013, [] { reopenUnderWindowMenu(9013); }},
    {9014, [] { reopenUnderWindowMenu(9014); }},
    {9015, [] { reopenUnderWindowMenu(9015); }},
};

// Built once: the id of every row to its handler. A repeated id keeps its first row.
const std::unordered_map<std::int32_t, void (*)()>& commandIndex() {
    static const std::unordered_map<std::int32_t, void (*)()> index = [] {
        std::unordered_map<std::int32_t, void (*)()> built;
        for (const CommandRow& row : kCommandRows) built.emplace(row.id, row.run);
        return built;
    }();
    return index;
}

// =================================================================================================
// Dispatch
// =================================================================================================

constexpr std::int32_t kFirstRailSlot = 7221;
constexpr std::int32_t kLastRailSlot = 7226;
constexpr std::int32_t kFirstPresetRow = 52000;
constexpr std::int32_t kFirstCapsuleRow = 52200;
constexpr std::int32_t kEndCapsuleRows = 52400;

CommandResult runRailSlot(std::int32_t id) {
    const int panel = static_cast<int>(appState.activeRailPanel);
    const int command = railActionCommand(panel, id - kFirstRailSlot);
    if (command == 0) {
        setStatusText(L"\u25CF  No action available in this panel slot");
        return CommandResult{id, true};
    }
    return dispatchCommand(command);
}

CommandResult parentToTarget(std::int32_t id) {
    const auto index = static_cast<std::size_t>(id - kFirstParentTargetCommand);
    if (index >= appState.parentTargetIds.size()) return CommandResult{id, false};
    const std::wstring target = appState.parentTargetIds[index];  // a copy: the command may rebuild the list
    parentSelectedTo(target);
    return CommandResult{id, true};
}

}  // namespace

bool hasCommandHandler(std::int32_t id) { return commandIndex().count(id) != 0; }

CommandResult dispatchCommand(std::int32_t id) {
    if (isImportRunning()) return CommandResult{id, false};  // the import owns the document until it ends
    if (id >= kFirstRailSlot && id <= kLastRailSlot) return runRailSlot(id);
    if (id < kFirstPresetRow) {
        const auto& index = commandIndex();
        const auto found = index.find(id);
        if (found == index.end()) return CommandResult{id, false};
        found->second();
        return CommandResult{id, true};
    }
    // The preset catalog rows, then the capsule catalog rows.
    if (id < kFirstCapsuleRow) return CommandResult{id, selectPresetByIndex(id - kFirstPresetRow)};
    if (id < kEndCapsuleRows) return CommandResult{id, selectCapsuleByIndex(id - kFirstCapsuleRow)};
    if (id >= kFirstParentTargetCommand) return parentToTarget(id);
    return CommandResult{id, false};
}

}  // namespace bh
