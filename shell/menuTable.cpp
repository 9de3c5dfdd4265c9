// Sections: row helpers · state labels · the menus · building.
//
// Adding an item: one row in its menu below. item(id, label) and separator() are entries of the
// menu itself; submenu(label) opens a submenu whose entries are the subItem / subSeparator rows
// that follow it. A label that shows state is a function returning the label now.
#include "shell/menuTable.h"

#include <cstddef>

#include "scene/appState.h"
#include "scene/commandIds.h"
#include "shell/browserPanels.h"

namespace bh {
namespace {

// ===== Row helpers ===============================================================================

using StateLabel = std::wstring (*)();
using CatalogFiller = void (*)(std::vector<MenuItem>& outItems);

// Kind of a table row. It decides which MenuRow fields makeItem reads, and for Catalog it tells
// buildItems to call the row's filler rather than make a single entry.
enum class RowKind { Item, Separator, Submenu, Catalog };

// One line of a menu table. Tables build rows only through the helper functions below, and each
// helper sets every field. A table is therefore a flat list, with nesting carried by level instead
// of nested arrays.
struct MenuRow {
    // buildItems treats any nonzero level as a submenu entry. Such a row attaches only when the
    // last level-0 row before it is a Submenu row; an Item or Separator row in between breaks the
    // link.
    int level = 0;  // 0: the menu itself; 1: the submenu of the nearest Submenu row above
    // The helpers always set this explicitly, so the default only matters for a row written by
    // hand.
    RowKind kind = RowKind::Item;
    // Command id of an Item row. The helpers give 0 to separators, submenu headers and catalogs,
    // and makeItem copies the id only for Item rows.
    std::int32_t id = 0;
    // Fixed text. The helpers pass wide string literals, which have static storage. They pass L""
    // whenever a stateLabel is given, so makeItem's choice depends on stateLabel alone.
    const wchar_t* label = L"";
    // When non-null, makeItem calls this each time a menu is built and shows its result instead of
    // label.
    StateLabel stateLabel = nullptr;
    // Set only by subCatalog. buildItems calls it with the current submenu's entry list so it can
    // append generated entries there.
    CatalogFiller fill = nullptr;
};

// Top-level entry with fixed text. The argument type picks between the two item overloads: a wide
// string literal converts to const wchar_t*, and the name of a state-label function converts to
// StateLabel.
constexpr MenuRow item(std::int32_t id, const wchar_t* label) { return {0, RowKind::Item, id, label, nullptr, nullptr}; }
// Top-level entry whose text comes from a function, so it can follow current state. For example,
// snapLabel yields "Disable Snap" while snapping is on and "Enable Snap" while it is off.
constexpr MenuRow item(std::int32_t id, StateLabel label) { return {0, RowKind::Item, id, L"", label, nullptr}; }
// Top-level divider. makeItem ignores its id and text.
constexpr MenuRow separator() { return {0, RowKind::Separator, 0, L"", nullptr, nullptr}; }
// Top-level entry that opens a submenu. Each level-1 row after it, up to the next level-0 row,
// becomes one of its entries.
constexpr MenuRow submenu(const wchar_t* label) { return {0, RowKind::Submenu, 0, label, nullptr, nullptr}; }
// Entry of the submenu opened by the last submenu() row. It has the same fields as item(), but at
// level 1.
constexpr MenuRow subItem(std::int32_t id, const wchar_t* label) { return {1, RowKind::Item, id, label, nullptr, nullptr}; }
// Submenu entry with a state label. kViewMenu's projection rows and kTimelineMenu's loop and panel
// rows use this form.
constexpr MenuRow subItem(std::int32_t id, StateLabel label) { return {1, RowKind::Item, id, L"", label, nullptr}; }
// Divider inside the current submenu. Like subItem, it is dropped if no submenu header comes right
// before it in build order.
constexpr MenuRow subSeparator() { return {1, RowKind::Separator, 0, L"", nullptr, nullptr}; }
// Items made at build time from a table (the preset and capsule catalogs).
constexpr MenuRow subCatalog(CatalogFiller fill) { return {1, RowKind::Catalog, 0, L"", nullptr, fill}; }

// ===== State labels ==============================================================================

const Scene& scene() { return appState.project.scene; }

// Pairs with orthographicLabel, and both read appState.orthographic. Exactly one of the two labels
// carries the check mark in any build: when orthographic is false, Perspective is checked.
std::wstring perspectiveLabel() { return appState.orthographic ? L"Perspective" : L"\u2713 Perspective"; }
// Mirror of perspectiveLabel. When orthographic is true, this label gets the check mark and
// Perspective loses it, so the pair acts like a radio choice in the menus that list both.
std::wstring orthographicLabel() { return appState.orthographic ? L"\u2713 Orthographic" : L"Orthographic"; }
// Adds the check mark while appState.cameraView is set. Only the view-options dropdown uses it;
// other menus show the plain "Toggle Camera View" text for the same command.
std::wstring cameraViewCheckLabel() { return appState.cameraView ? L"\u2713 Camera View" : L"Camera View"; }
// Reads the render settings of the project scene through scene(), not an appState flag. The text
// names the current state (On / Off), not the action that selecting it triggers.
std::wstring cropLabel() {
    return scene().renderSettings.cropCameraFrame ? L"Camera-frame Crop: On" : L"Camera-frame Crop: Off";
}
// Names the action that the toggle performs, not the current state. With snapping enabled it reads
// "Disable Snap", which differs from the On / Off style of cropLabel and loopLabel.
std::wstring snapLabel() { return appState.snapEnabled ? L"Disable Snap" : L"Enable Snap"; }
// Action-style label for the Window menu's timeline toggle. timelinePanelLabel reads the same
// showTimelinePanel flag but states the current state, and the Timeline menu uses that one.
std::wstring hideShowTimelineLabel() {
    return scene().timelineSettings.showTimelinePanel ? L"Hide Timeline / Curves" : L"Show Timeline / Curves";
}
// State-style counterpart of hideShowTimelineLabel. Both are bound to kCommandToggleTimelinePanel,
// so one command appears in two menus with two wordings that always agree on the flag.
std::wstring timelinePanelLabel() {
    return scene().timelineSettings.showTimelinePanel ? L"Timeline Panel: Shown" : L"Timeline Panel: Hidden";
}
// Reads loopPlayback from the scene's timeline settings each time the Timeline menu is built, so
// the text shows the value at build time.
std::wstring loopLabel() {
    return scene().timelineSettings.loopPlayback ? L"Loop Playback: On" : L"Loop Playback: Off";
}
// Reads presetBrowser.visible of the current scene. The Presets menu's first row uses it, so that
// row shows whether the panel is up at build time.
std::wstring presetBrowserLabel() {
    return scene().presetBrowser.visible ? L"Browser Panel: Shown" : L"Browser Panel: Hidden";
}
// Same pattern for the capsule browser, shown on the first row of the Capsules menu.
std::wstring capsuleBrowserLabel() {
    return scene().capsuleBrowser.visible ? L"Capsule Panel: Shown" : L"Capsule Panel: Hidden";
}

// ===== The menus =================================================================================

// File menu
const MenuRow kFileMenu[] = {
    item(kCommandNewProject, L"New Project"),
    item(kCommandOpenProject, L"Open Project..."),
    item(kCommandImportGltf, L"Import glTF / GLB Scene..."),
    item(kCommandImportObj, L"Import OBJ Mesh..."),
    item(kCommandExportObj, L"Export OBJ Mesh..."),
    item(kCommandExportGltf, L"Export glTF 2.0 Scene..."),
    item(kCommandSave, L"Save"),
    item(kCommandSaveAs, L"Save As..."),
    separator(),
    item(kCommandExit, L"Exit"),
};

// Edit menu
const MenuRow kEditMenu[] = {
    item(kCommandUndo, L"Undo   Ctrl+Z"),
    item(kCommandRedo, L"Redo   Ctrl+Y"),
    separator(),
    item(kCommandDuplicate, L"Duplicate Selected"),
    item(kCommandDelete, L"Delete Selected"),
    item(kCommandClearComponentSelection, L"Clear Component Selection"),
    separator(),
    item(kCommandApplyInspector, L"Apply Inspector"),
    item(kCommandResetTransform, L"Reset Transform"),
};

// Create menu
const MenuRow kCreateMenu[] = {
    submenu(L"Mesh Primitives  >"),
    subItem(kCommandAddCube, L"Cube"),
    subItem(kCommandAddPlane, L"Plane"),
    subItem(kCommandAddSphere, L"Sphere"),
    subItem(kCommandAddCylinder, L"Cylinder"),
    subItem(kCommandAddCone, L"Cone"),
    subItem(kCommandAddTorus, L"Torus"),
    subItem(kCommandAddText, L"Text Mesh"),
    submenu(L"Curves / Splines  >"),
    subItem(kCommandAddLineCurve, L"Line Curve"),
    subItem(kCommandAddBezierCurve, L"Bezier Curve"),
    subItem(kCommandAddCircleCurve, L"Circle Curve"),
    subItem(kCommandAddRectangleCurve, L"Rectangle Curve"),
    submenu(L"Scene Helpers  >"),
    subItem(kCommandAddCamera, L"Camera"),
    subItem(kCommandAddPointLight, L"Point Light"),
    subItem(kCommandAddDirectionalLight, L"Directional Light"),
    subItem(kCommandAddSpotLight, L"Spot Light"),
    subItem(kCommandAddAreaLight, L"Area Light"),
    subItem(kCommandAddEmpty, L"Empty"),
    subItem(kCommandGroup, L"New Group from Selection"),
    submenu(L"Lighting Capsules  >"),
    subItem(kCommandLightingThreePoint, L"Three-Point Lighting"),
    subItem(kCommandLightingProductSoftbox, L"Product Softbox"),
    subItem(kCommandLightingCinematicRim, L"Cinematic Rim Accent"),
    subItem(kCommandLightingWarmInterior, L"Warm Interior Glow"),
    subItem(kCommandLightingMoonlitBlue, L"Moonlit Blue Setup"),
    submenu(L"Scene Starter Capsules  >"),
    subItem(kCommandStarterCleanModeling, L"Clean Modeling Scene"),
    subItem(kCommandStarterProductShot, L"Product Shot Starter"),
    subItem(kCommandStarterAnimationBlocking, L"Animation Blocking Setup"),
    subItem(kCommandStarterCinematicTurntable, L"Cinematic Turntable Starter"),
    subItem(kCommandStarterMoonlitLookdev, L"Moonlit Lookdev Starter"),
};

// Object menu
const MenuRow kObjectMenu[] = {
    submenu(L"Mode / Selection  >"),
    subItem(kCommandObjectMode, L"Object Mode   Tab"),
    subItem(kCommandEditMeshMode, L"Edit Mesh Mode   Tab"),
    subItem(kCommandEditCurveMode, L"Edit Curve Mode"),
    subSeparator(),
    subItem(kCommandVertexMode, L"Mesh Vertex Selection   1"),
    subItem(kCommandEdgeMode, L"Mesh Edge Selection   2"),
    subItem(kCommandFaceMode, L"Mesh Face Selection   3"),
    subItem(kCommandClearComponentSelection, L"Clear Component Selection"),
    submenu(L"Tools / Axis  >"),
    subItem(kCommandSelectTool, L"Select Tool   Q"),
    subItem(kCommandMoveTool, L"Move Tool   W"),
    subItem(kCommandRotateTool, L"Rotate Tool   E"),
    subItem(kCommandScaleTool, L"Scale Tool   S"),
    subSeparator(),
    subItem(kCommandAxisFree, L"Axis Constraint: Free   Esc"),
    subItem(kCommandAxisX, L"Axis Constraint: X   X"),
    subItem(kCommandAxisY, L"Axis Constraint: Y   Y"),
    subItem(kCommandAxisZ, L"Axis Constraint: Z   Z"),
    subItem(kCommandToggleSnap, L"Toggle Snap"),
    subItem(kCommandResetTransform, L"Reset Transform"),
    submenu(L"Object Operations  >"),
    subItem(kCommandDuplicate, L"Duplicate Selected"),
    subItem(kCommandDelete, L"Delete Selected"),
    subItem(kCommandGroup, L"New Group from Selection"),
    subSeparator(),
    subItem(kCommandParentTo, L"Parent Selected To..."),
    subItem(kCommandUnparent, L"Unparent Selected"),
    subItem(kCommandToggleVisibility, L"Toggle Visibility"),
    subItem(kCommandToggleLock, L"Toggle Lock"),
    subSeparator(),
    subItem(kCommandToggleImportedReadOnly, L"Toggle Imported Mesh Read-Only"),
    subItem(kCommandConvertImportedToEditable, L"Convert Imported Mesh to Editable"),
    subItem(kCommandRecoverImportedEditSafety, L"Recover Imported Mesh Edit Safety"),
    submenu(L"Edit Mesh Quick  >"),
    subItem(kCommandExtrude, L"Extrude Selected   Ctrl+E"),
    subItem(kCommandInsetFaces, L"Inset Faces   I"),
    subItem(kCommandBevel, L"Bevel Selected   B"),
    subItem(kCommandBridgeEdges, L"Bridge Edges   Ctrl+B"),
    subItem(kCommandFillFace, L"Fill Face   F"),
    subItem(kCommandDeleteComponents, L"Delete Component   Backspace"),
    submenu(L"History / View  >"),
    subItem(kCommandUndo, L"Undo   Ctrl+Z"),
    subItem(kCommandRedo, L"Redo   Ctrl+Y"),
    subSeparator(),
    subItem(kCommandFrameSelected, L"Frame Selected"),
    subItem(kCommandResetView, L"Reset View"),
    subItem(kCommandToggleProjection, L"Toggle Perspective / Orthographic"),
    subItem(kCommandToggleCameraView, L"Toggle Camera View   0"),
    subItem(kCommandSetActiveCamera, L"Set Selected Camera Active   Ctrl+0"),
    subItem(kCommandToggleFrustumGuides, L"Toggle Camera Frustum Guides"),
    subItem(kCommandToggleLookTargetGuides, L"Toggle Camera Look Targets"),
};

// Mesh menu
const MenuRow kMeshMenu[] = {
    item(kCommandImportGltf, L"Import glTF / GLB Scene..."),
    item(kCommandImportObj, L"Import OBJ Mesh..."),
    item(kCommandExportObj, L"Export OBJ Mesh..."),
    item(kCommandExportGltf, L"Export glTF 2.0 Scene..."),
    separator(),
    submenu(L"Imported Mesh Safety  >"),
    subItem(kCommandToggleImportedReadOnly, L"Toggle Imported Mesh Read-Only"),
    subItem(kCommandConvertImportedToEditable, L"Convert Imported Mesh to Editable"),
    subItem(kCommandRecoverImportedEditSafety, L"Recover Imported Mesh Edit Safety"),
    submenu(L"Modeling Tools  >"),
    subItem(kCommandExtrude, L"Extrude Selected   Ctrl+E"),
    subItem(kCommandInsetFaces, L"Inset Faces   I"),
    subItem(kCommandBevel, L"Bevel Selected   B"),
    subItem(kCommandBridgeEdges, L"Bridge Edge Pairs   Ctrl+B"),
    subItem(kCommandLoopCut, L"Loop Cut Placeholder   Ctrl+L"),
    subItem(kCommandFillFace, L"Fill Face   F in Edit Mesh"),
    submenu(L"Cleanup / Normals  >"),
    subItem(kCommandDeleteComponents, L"Delete Component   Backspace"),
    subItem(kCommandMerge, L"Merge / Weld Selected   M"),
    subItem(kCommandFlipNormals, L"Flip Normals   Ctrl+F"),
    subItem(kCommandRecalculateNormals, L"Recalculate Normals   Ctrl+N"),
    submenu(L"Separate / Join  >"),
    subItem(kCommandSeparateFaces, L"Separate Selected Faces   Ctrl+P"),
    subItem(kCommandJoinMeshes, L"Join Visible Meshes   Ctrl+J"),
};

// Curve menu
const MenuRow kCurveMenu[] = {
    submenu(L"Create Curve  >"),
    subItem(kCommandAddLineCurve, L"Create Line Curve"),
    subItem(kCommandAddBezierCurve, L"Create Bezier Curve"),
    subItem(kCommandAddCircleCurve, L"Create Circle Curve"),
    subItem(kCommandAddRectangleCurve, L"Create Rectangle Curve"),
    submenu(L"Edit / Convert  >"),
    subItem(kCommandEditCurveMode, L"Edit Curve Mode"),
    subItem(kCommandAddCurvePoint, L"Add Point   A in Edit Curve"),
    subItem(kCommandDeleteCurvePoints, L"Delete Selected Points   Backspace"),
    subItem(kCommandCurveToMesh, L"Convert Curve to Mesh Copy   Ctrl+K"),
};

// Modifier menu
const MenuRow kModifierMenu[] = {
    submenu(L"Add Modifier  >"),
    subItem(kCommandAddMirrorModifier, L"Add Mirror Modifier"),
    subItem(kCommandAddArrayModifier, L"Add Array Modifier"),
    subItem(kCommandAddBevelModifier, L"Add Bevel Modifier"),
    subItem(kCommandAddSolidifyModifier, L"Add Solidify Modifier"),
    subItem(kCommandAddSubdivisionModifier, L"Add Subdivision Modifier"),
    subSeparator(),
    subItem(kCommandAddBendModifier, L"Add Bend Modifier"),
    subItem(kCommandAddTwistModifier, L"Add Twist Modifier"),
    subItem(kCommandAddTaperModifier, L"Add Taper Modifier"),
    subItem(kCommandAddLatticeModifier, L"Add Lattice Placeholder Modifier"),
    subItem(kCommandAddUnknownModifier, L"Add Unknown Fallback Modifier"),
    submenu(L"Stack Controls  >"),
    subItem(kCommandPreviousModifier, L"Select Previous Modifier"),
    subItem(kCommandNextModifier, L"Select Next Modifier"),
    subItem(kCommandToggleModifierEnabled, L"Enable / Disable Active Modifier"),
    subSeparator(),
    subItem(kCommandMoveModifierUp, L"Move Active Modifier Up"),
    subItem(kCommandMoveModifierDown, L"Move Active Modifier Down"),
    subItem(kCommandRemoveModifier, L"Remove Active Modifier"),
    submenu(L"Mirror / Array  >"),
    subItem(kCommandMirrorToggleX, L"Mirror Active: Toggle X Axis"),
    subItem(kCommandMirrorToggleY, L"Mirror Active: Toggle Y Axis"),
    subItem(kCommandMirrorToggleZ, L"Mirror Active: Toggle Z Axis"),
    subSeparator(),
    subItem(kCommandArrayCountUp, L"Array Active: Count +1"),
    subItem(kCommandArrayCountDown, L"Array Active: Count -1"),
    subItem(kCommandArrayOffsetXUp, L"Array Active: Offset X +0.25"),
    subItem(kCommandArrayOffsetXDown, L"Array Active: Offset X -0.25"),
    subItem(kCommandArrayOffsetYUp, L"Array Active: Offset Y +0.25"),
    subItem(kCommandArrayOffsetYDown, L"Array Active: Offset Y -0.25"),
    subItem(kCommandArrayOffsetZUp, L"Array Active: Offset Z +0.25"),
    subItem(kCommandArrayOffsetZDown, L"Array Active: Offset Z -0.25"),
    subItem(kCommandArrayResetOffsets, L"Array Active: Reset Offsets"),
    submenu(L"Bevel / Solidify  >"),
    subItem(kCommandBevelAmountUp, L"Bevel Active: Amount +0.02"),
    subItem(kCommandBevelAmountDown, L"Bevel Active: Amount -0.02"),
    subItem(kCommandBevelSegmentsUp, L"Bevel Active: Segments +1"),
    subItem(kCommandBevelSegmentsDown, L"Bevel Active: Segments -1"),
    subSeparator(),
    subItem(kCommandSolidifyThicknessUp, L"Solidify Active: Thickness +0.05"),
    subItem(kCommandSolidifyThicknessDown, L"Solidify Active: Thickness -0.05"),
    subItem(kCommandSolidifyOffsetUp, L"Solidify Active: Offset +0.10"),
    subItem(kCommandSolidifyOffsetDown, L"Solidify Active: Offset -0.10"),
    subItem(kCommandSolidifyReset, L"Solidify Active: Reset Defaults"),
    submenu(L"Subdivision  >"),
    subItem(kCommandSubdivisionViewportLevelUp, L"Subdivision Active: Viewport Level +1"),
    subItem(kCommandSubdivisionViewportLevelDown, L"Subdivision Active: Viewport Level -1"),
    subItem(kCommandSubdivisionRenderLevelUp, L"Subdivision Active: Render Level +1"),
    subItem(kCommandSubdivisionRenderLevelDown, L"Subdivision Active: Render Level -1"),
    subItem(kCommandSubdivisionSmoothnessUp, L"Subdivision Active: Smoothness +0.10"),
    subItem(kCommandSubdivisionSmoothnessDown, L"Subdivision Active: Smoothness -0.10"),
    subItem(kCommandSubdivisionReset, L"Subdivision Active: Reset Defaults"),
    submenu(L"Deformers  >"),
    subItem(kCommandDeformerAxisX, L"Deformer Active: Axis X"),
    subItem(kCommandDeformerAxisY, L"Deformer Active: Axis Y"),
    subItem(kCommandDeformerAxisZ, L"Deformer Active: Axis Z"),
    subSeparator(),
    subItem(kCommandBendAngleUp, L"Bend Active: Angle +15"),
    subItem(kCommandBendAngleDown, L"Bend Active: Angle -15"),
    subItem(kCommandTwistAngleUp, L"Twist Active: Angle +15"),
    subItem(kCommandTwistAngleDown, L"Twist Active: Angle -15"),
    subItem(kCommandTaperStrengthUp, L"Taper Active: Strength +0.10"),
    subItem(kCommandTaperStrengthDown, L"Taper Active: Strength -0.10"),
    subItem(kCommandLatticeCellsUp, L"Lattice Active: Cage Cells +1"),
    subItem(kCommandLatticeCellsDown, L"Lattice Active: Cage Cells -1"),
    subItem(kCommandDeformerReset, L"Deformer Active: Reset Defaults"),
};

// Material menu
const MenuRow kMaterialMenu[] = {
    submenu(L"Material Slots  >"),
    subItem(kCommandPreviousMaterialSlot, L"Previous Material Slot"),
    subItem(kCommandNextMaterialSlot, L"Next Material Slot"),
    subItem(kCommandAddMaterialSlot, L"Add New Material Slot"),
    subItem(kCommandDuplicateMaterialSlot, L"Duplicate Active Material Slot"),
    subItem(kCommandRemoveMaterialSlot, L"Remove Active Material Slot"),
    submenu(L"Presets  >"),
    subItem(kCommandMaterialPresetBlue, L"Brimholt Blue"),
    subItem(kCommandMaterialPresetGold, L"Brushed Gold"),
    subItem(kCommandMaterialPresetChrome, L"Polished Chrome"),
    subItem(kCommandMaterialPresetGlass, L"Preview Glass"),
    subItem(kCommandMaterialPresetEmissive, L"Arc Emissive"),
    submenu(L"Material Capsules  >"),
    subItem(kCommandMaterialCapsuleBlue, L"Blue Anodized Metal"),
    subItem(kCommandMaterialCapsuleRedPaint, L"Red Gloss Paint"),
    subItem(kCommandMaterialCapsuleChrome, L"Chrome Paint"),
    subItem(kCommandMaterialCapsuleRubber, L"Black Rubber"),
    subItem(kCommandMaterialCapsuleFrostedGlass, L"Frosted Glass"),
    subItem(kCommandMaterialCapsuleEmissive, L"Arc Emission Cyan"),
    subSeparator(),
    subItem(kCommandApplyCapsuleMaterial, L"Apply Selected Capsule Browser Material"),
    submenu(L"Assign / PBR Fields  >"),
    subItem(kCommandAssignMaterialToFaces, L"Assign Active Material to Selected Faces"),
    subSeparator(),
    subItem(kCommandRoughnessUp, L"Roughness +0.05"),
    subItem(kCommandRoughnessDown, L"Roughness -0.05"),
    subItem(kCommandMetallicUp, L"Metallic +0.05"),
    subItem(kCommandMetallicDown, L"Metallic -0.05"),
    submenu(L"Texture Maps: Set  >"),
    subItem(kCommandSetColorMap, L"Set Color / Albedo Map..."),
    subItem(kCommandSetNormalMap, L"Set Normal Map..."),
    subItem(kCommandSetRoughnessMap, L"Set Roughness Map..."),
    subItem(kCommandSetMetallicMap, L"Set Metallic Map..."),
    subItem(kCommandSetAlphaMap, L"Set Alpha Map..."),
    subItem(kCommandSetEmissionMap, L"Set Emission Map..."),
    submenu(L"Texture Maps: Clear / Status  >"),
    subItem(kCommandClearColorMap, L"Clear Color Map"),
    subItem(kCommandClearNormalMap, L"Clear Normal Map"),
    subItem(kCommandClearRoughnessMap, L"Clear Roughness Map"),
    subItem(kCommandClearMetallicMap, L"Clear Metallic Map"),
    subItem(kCommandClearAlphaMap, L"Clear Alpha Map"),
    subItem(kCommandClearEmissionMap, L"Clear Emission Map"),
    subSeparator(),
    subItem(kCommandRefreshTextureStatus, L"Refresh Missing Texture Status"),
};

// View menu
const MenuRow kViewMenu[] = {
    submenu(L"Viewport  >"),
    subItem(kCommandFrameSelected, L"Frame Selected   F"),
    subItem(kCommandResetView, L"Reset View   R"),
    subItem(kCommandPerspective, perspectiveLabel),
    subItem(kCommandOrthographic, orthographicLabel),
    subItem(kCommandToggleProjection, L"Toggle Projection   P"),
    subItem(kCommandToggleCameraView, L"Toggle Camera View   0"),
    submenu(L"Camera Guides  >"),
    subItem(kCommandToggleFrustumGuides, L"Toggle Camera Frustum Guides"),
    subItem(kCommandToggleLookTargetGuides, L"Toggle Look Target + Coverage Cues"),
    subItem(kCommandSetActiveCamera, L"Set Selected Camera Active   Ctrl+0"),
    submenu(L"Viewport Shading  >"),
    subItem(kCommandShadingWireframe, L"Wireframe   4"),
    subItem(kCommandShadingSolid, L"Solid   5"),
    subItem(kCommandShadingLit, L"Lit   6"),
    subItem(kCommandShadingMaterialPreview, L"Material Preview   7"),
    subItem(kCommandCycleShading, L"Cycle Shading"),
    submenu(L"Cameras  >"),
    subItem(kCommandAddCamera, L"Add Camera"),
    subItem(kCommandSetActiveCamera, L"Set Selected Camera Active   Ctrl+0"),
    subItem(kCommandClearActiveCamera, L"Clear Active Camera"),
    submenu(L"Create Lights  >"),
    subItem(kCommandAddPointLight, L"Add Point Light"),
    subItem(kCommandAddDirectionalLight, L"Add Directional Light"),
    subItem(kCommandAddSpotLight, L"Add Spot Light"),
    subItem(kCommandAddAreaLight, L"Add Area Light"),
    submenu(L"Lighting Capsules  >"),
    subItem(kCommandLightingThreePoint, L"Three-Point Lighting"),
    subItem(kCommandLightingProductSoftbox, L"Product Softbox"),
    subItem(kCommandLightingCinematicRim, L"Cinematic Rim Accent"),
    subItem(kCommandLightingWarmInterior, L"Warm Interior Glow"),
    subItem(kCommandLightingMoonlitBlue, L"Moonlit Blue Setup"),
    submenu(L"Scene Starter Capsules  >"),
    subItem(kCommandStarterCleanModeling, L"Clean Modeling Scene"),
    subItem(kCommandStarterProductShot, L"Product Shot Starter"),
    subItem(kCommandStarterAnimationBlocking, L"Animation Blocking Setup"),
    subItem(kCommandStarterCinematicTurntable, L"Cinematic Turntable Starter"),
    subItem(kCommandStarterMoonlitLookdev, L"Moonlit Lookdev Starter"),
    submenu(L"Selected Light Type  >"),
    subItem(kCommandLightTypePoint, L"Selected Light Type: Point"),
    subItem(kCommandLightTypeDirectional, L"Selected Light Type: Directional"),
    subItem(kCommandLightTypeSpot, L"Selected Light Type: Spot"),
    subItem(kCommandLightTypeArea, L"Selected Light Type: Area"),
    submenu(L"Selected Light Controls  >"),
    subItem(kCommandLightIntensityUp, L"Intensity +0.25"),
    subItem(kCommandLightIntensityDown, L"Intensity -0.25"),
    subItem(kCommandLightRangeUp, L"Range +1"),
    subItem(kCommandLightRangeDown, L"Range -1"),
    subItem(kCommandLightSpotAngleUp, L"Spot Angle +5"),
    subItem(kCommandLightSpotAngleDown, L"Spot Angle -5"),
    subItem(kCommandLightAreaSizeUp, L"Area Size +0.25"),
    subItem(kCommandLightAreaSizeDown, L"Area Size -0.25"),
};

// Render menu
const MenuRow kRenderMenu[] = {
    submenu(L"Export Still  >"),
    subItem(kCommandExportStillPng, L"Export Still PNG..."),
    subItem(kCommandExportStillJpeg, L"Export Still JPEG..."),
    subSeparator(),
    subItem(kCommandExportCameraPng, L"Export Active Camera PNG..."),
    subItem(kCommandExportCameraJpeg, L"Export Active Camera JPEG..."),
    subItem(kCommandExportViewportPng, L"Export Viewport PNG..."),
    subItem(kCommandExportViewportJpeg, L"Export Viewport JPEG..."),
    submenu(L"Render Source  >"),
    subItem(kCommandRenderSourceCamera, L"Source: Active Camera"),
    subItem(kCommandRenderSourceViewport, L"Source: Current Viewport"),
    submenu(L"Output Size  >"),
    subItem(kCommandOutputSizeViewport, L"Use Current Viewport Size"),
    subItem(kCommandOutputSize1280x720, L"1280 x 720"),
    subItem(kCommandOutputSize1920x1080, L"1920 x 1080"),
    subItem(kCommandOutputSize2560x1440, L"2560 x 1440"),
    separator(),
    item(kCommandToggleCameraFrameCrop, cropLabel),
    item(kCommandRenderSettings, L"Render Settings / Status..."),
};

// Tools menu
const MenuRow kToolsMenu[] = {
    item(kCommandSelectTool, L"Select Tool   Q"),
    item(kCommandMoveTool, L"Move Tool   W"),
    item(kCommandRotateTool, L"Rotate Tool   E"),
    item(kCommandScaleTool, L"Scale Tool   S"),
    separator(),
    item(kCommandAxisFree, L"Axis Constraint: Free   Esc"),
    item(kCommandAxisX, L"Axis Constraint: X   X"),
    item(kCommandAxisY, L"Axis Constraint: Y   Y"),
    item(kCommandAxisZ, L"Axis Constraint: Z   Z"),
    separator(),
    item(kCommandToggleSnap, snapLabel),
    item(kCommandFrameSelected, L"Frame Selected"),
    item(kCommandResetView, L"Reset View"),
};

// Window menu
const MenuRow kWindowMenu[] = {
    item(kCommandToggleTimelinePanel, hideShowTimelineLabel),
    item(kCommandPerspective, perspectiveLabel),
    item(kCommandOrthographic, orthographicLabel),
    item(kCommandToggleProjection, L"Toggle Projection"),
    item(kCommandToggleCameraView, L"Toggle Camera View"),
    separator(),
    item(kCommandResetWorkspace, L"Reset Workspace Layout"),
    separator(),
    item(kMenuTimeline, L"Timeline Command Set..."),
    item(kMenuPresets, L"Presets Catalog..."),
    item(kMenuCapsules, L"Capsules Catalog..."),
};

// Timeline menu
const MenuRow kTimelineMenu[] = {
    submenu(L"Frame Navigation  >"),
    subItem(kCommandGoToStart, L"Go to Start   Home"),
    subItem(kCommandPreviousFrame, L"Previous Frame   Left"),
    subItem(kCommandNextFrame, L"Next Frame   Right"),
    subItem(kCommandGoToEnd, L"Go to End   End"),
    submenu(L"Bridge Settings  >"),
    subItem(kCommandApplyTimelineFields, L"Apply Timeline Fields"),
    subItem(kCommandResetTimelineRange, L"Reset Range: 1-120 @ 24 fps"),
    subItem(kCommandToggleLoopPlayback, loopLabel),
    subItem(kCommandToggleTimelinePanel, timelinePanelLabel),
    submenu(L"Transform Keyframes  >"),
    subItem(kCommandSetTransformKey, L"Set / Update Transform Key   K"),
    subItem(kCommandDeleteTransformKey, L"Delete Transform Key at Frame"),
    subItem(kCommandPreviousTransformKey, L"Previous Transform Key   ,"),
    subItem(kCommandNextTransformKey, L"Next Transform Key   ."),
    subItem(kCommandApplyKeyedTransform, L"Apply Keyed Transform at Frame"),
    subSeparator(),
    subItem(kCommandClearTransformKeys, L"Clear Selected Object Transform Keys"),
    submenu(L"Camera Keyframes  >"),
    subItem(kCommandSetCameraKey, L"Set / Update Camera Key   Shift+C"),
    subItem(kCommandDeleteCameraKey, L"Delete Camera Key at Frame"),
    subItem(kCommandPreviousCameraKey, L"Previous Camera Key"),
    subItem(kCommandNextCameraKey, L"Next Camera Key"),
    subItem(kCommandApplyKeyedCamera, L"Apply Keyed Camera Settings"),
    subSeparator(),
    subItem(kCommandClearCameraKeys, L"Clear Selected Camera Keys"),
    submenu(L"Light Keyframes  >"),
    subItem(kCommandSetLightKey, L"Set / Update Light Key   Shift+L"),
    subItem(kCommandDeleteLightKey, L"Delete Light Key at Frame"),
    subItem(kCommandPreviousLightKey, L"Previous Light Key"),
    subItem(kCommandNextLightKey, L"Next Light Key"),
    subItem(kCommandApplyKeyedLight, L"Apply Keyed Light Settings"),
    subSeparator(),
    subItem(kCommandClearLightKeys, L"Clear Selected Light Keys"),
    submenu(L"Keyframe Inspector  >"),
    subItem(kCommandSelectKeyAtCurrentFrame, L"Select Current Frame Key"),
    subItem(kCommandPreviousInspectorKey, L"Select Previous Inspector Key"),
    subItem(kCommandNextInspectorKey, L"Select Next Inspector Key"),
    subSeparator(),
    subItem(kCommandApplyKeyMetadata, L"Apply Inspector Frame / Interp / Note"),
    subItem(kCommandCaptureObjectIntoKey, L"Capture Object Values to Key"),
    subItem(kCommandApplyKeyToObject, L"Apply Selected Key to Object"),
    subItem(kCommandDeleteInspectorKey, L"Delete Selected Inspector Key"),
    subSeparator(),
    subItem(kCommandKeyInterpolationLinear, L"Set Selected Key: Linear"),
    subItem(kCommandKeyInterpolationHold, L"Set Selected Key: Hold"),
    subItem(kCommandKeyInterpolationEaseIn, L"Set Selected Key: Ease In"),
    subItem(kCommandKeyInterpolationEaseOut, L"Set Selected Key: Ease Out"),
    subItem(kCommandKeyInterpolationEaseInOut, L"Set Selected Key: Ease In Out"),
    separator(),
    item(kCommandFocusTimelineOnSelection, L"Focus Timeline on Selected Object"),
};

// Presets menu
const MenuRow kPresetsMenu[] = {
    item(kCommandTogglePresetBrowser, presetBrowserLabel),
    item(kCommandPreviewPreset, L"Preview Selected Preset..."),
    item(kCommandApplyPreset, L"Apply Selected Preset"),
    separator(),
    item(kCommandPreviousPreset, L"Previous Preset"),
    item(kCommandNextPreset, L"Next Preset"),
    submenu(L"Category Filter  >"),
    subItem(kCommandPresetCategoryAll, L"All Categories"),
    subItem(kCommandPresetCategoryStarter, L"Starter"),
    subItem(kCommandPresetCategoryMaterial, L"Material"),
    subItem(kCommandPresetCategoryLighting, L"Lighting"),
    subItem(kCommandPresetCategoryCamera, L"Camera"),
    subItem(kCommandPresetCategoryAnimation, L"Animation"),
    submenu(L"Built-in Catalog  >"),
    subCatalog(fillPresetCatalog),
};

// Capsules menu
const MenuRow kCapsulesMenu[] = {
    item(kCommandToggleCapsuleBrowser, capsuleBrowserLabel),
    item(kCommandPreviewCapsule, L"Preview Selected Capsule..."),
    item(kCommandApplyCapsule, L"Apply Selected Capsule"),
    separator(),
    item(kCommandPreviousCapsule, L"Previous Capsule"),
    item(kCommandNextCapsule, L"Next Capsule"),
    submenu(L"Capsule Category  >"),
    subItem(kCommandCapsuleCategoryAll, L"All Categories"),
    subItem(kCommandCapsuleCategoryObjectKit, L"Object Kit"),
    subItem(kCommandCapsuleCategoryWorkflow, L"Workflow"),
    subItem(kCommandCapsuleCategoryStarter, L"Starter"),
    subItem(kCommandCapsuleCategoryMaterial, L"Material"),
    subItem(kCommandCapsuleCategoryLighting, L"Lighting"),
    subItem(kCommandCapsuleCategoryExperimental, L"Experimental"),
    submenu(L"Built-in Capsules  >"),
    subCatalog(fillCapsuleCatalog),
    submenu(L"Scene Starter Capsules  >"),
    subItem(kCommandStarterCleanModeling, L"Clean Modeling Scene"),
    subItem(kCommandStarterProductShot, L"Product Shot Starter"),
    subItem(kCommandStarterAnimationBlocking, L"Animation Blocking Setup"),
    subItem(kCommandStarterCinematicTurntable, L"Cinematic Turntable Starter"),
    subItem(kCommandStarterMoonlitLookdev, L"Moonlit Lookdev Starter"),
};

// Help menu
const MenuRow kHelpMenu[] = {
    item(kCommandAbout, L"About Phase 65.5.1"),
    item(kCommandCopyright, L"Copyright"),
};

// Selection menu
const MenuRow kSelectionMenu[] = {
    item(kCommandObjectMode, L"Selection: Object Mode"),
    item(kCommandVertexMode, L"Selection: Mesh Vertices   1"),
    item(kCommandEdgeMode, L"Selection: Mesh Edges   2"),
    item(kCommandFaceMode, L"Selection: Mesh Faces   3"),
    item(kCommandEditCurveMode, L"Selection: Curve Points"),
    item(kCommandClearComponentSelection, L"Clear Component/Point Selection"),
};

// Axis menu
const MenuRow kAxisMenu[] = {
    item(kCommandAxisFree, L"Axis Constraint: Free   Esc"),
    item(kCommandAxisX, L"Axis Constraint: X   X"),
    item(kCommandAxisY, L"Axis Constraint: Y   Y"),
    item(kCommandAxisZ, L"Axis Constraint: Z   Z"),
};

// View-options dropdown of the viewport header's projection button
const MenuRow kViewOptionsMenu[] = {
    item(kCommandPerspective, perspectiveLabel),
    item(kCommandOrthographic, orthographicLabel),
    separator(),
    item(kCommandToggleCameraView, cameraViewCheckLabel),
    separator(),
    item(kCommandFrameSelected, L"Frame Selected"),
    item(kCommandResetView, L"Reset View"),
};

// The outliner's context menu
const MenuRow kOutlinerContextMenu[] = {
    item(kCommandGroup, L"New Group from Selection"),
    item(kCommandParentTo, L"Parent Selected To..."),
    item(kCommandUnparent, L"Unparent Selected"),
    separator(),
    item(kCommandToggleVisibility, L"Toggle Visibility"),
    item(kCommandToggleLock, L"Toggle Lock"),
    separator(),
    item(kCommandDuplicate, L"Duplicate Selected"),
    item(kCommandDelete, L"Delete Selected"),
    item(kCommandResetTransform, L"Reset Transform"),
    separator(),
    item(kCommandSetActiveCamera, L"Set Selected Camera Active"),
    item(kCommandToggleCameraView, L"Toggle Camera View"),
    item(kCommandToggleFrustumGuides, L"Toggle Camera Frustum Guides"),
};

// Binds a menu id to its row table. The tables are namespace-scope arrays with static storage, so
// rows stays valid for as long as the program runs.
struct MenuDefinition {
    // The id that buildMenuItems compares. The view-options and outliner definitions are built
    // with 0 and are never looked up by id.
    std::int32_t menuId = 0;
    // Building reads rows[0] through rows[count - 1], so count must equal the length of the array
    // that rows points to.
    const MenuRow* rows = nullptr;
    std::size_t count = 0;
};

// Deduces N from the array reference so count always matches the table. For example,
// menu(kMenuAxis, kAxisMenu) gets count 4. Passing a plain pointer does not match this template,
// so a hand-written count has no way in.
template <std::size_t N>
constexpr MenuDefinition menu(std::int32_t menuId, const MenuRow (&rows)[N]) {
    return MenuDefinition{menuId, rows, N};
}

// Lookup table that buildMenuItems scans in order. If a menu id were listed twice, only its first
// entry would ever be built. kViewOptionsMenu and kOutlinerContextMenu are not listed here and are
// reached only through their own build functions.
const MenuDefinition kMenus[] = {
    menu(kMenuFile, kFileMenu),         menu(kMenuEdit, kEditMenu),           menu(kMenuCreate, kCreateMenu),
    menu(kMenuObject, kObjectMenu),     menu(kMenuMesh, kMeshMenu),           menu(kMenuCurve, kCurveMenu),
    menu(kMenuModifier, kModifierMenu), menu(kMenuMaterial, kMaterialMenu),   menu(kMenuView, kViewMenu),
    menu(kMenuRender, kRenderMenu),     menu(kMenuTools, kToolsMenu),         menu(kMenuWindow, kWindowMenu),
    menu(kMenuTimeline, kTimelineMenu), menu(kMenuPresets, kPresetsMenu),     menu(kMenuCapsules, kCapsulesMenu),
    menu(kMenuHelp, kHelpMenu),         menu(kMenuSelection, kSelectionMenu), menu(kMenuAxis, kAxisMenu),
};

// ===== Building ==================================================================================

MenuItem makeItem(const MenuRow& row) {
    // Default-constructed. Each case below sets only the fields its kind needs, and the other
    // fields keep MenuItem's defaults.
    MenuItem built;
    switch (row.kind) {
        case RowKind::Item:
            built.id = row.id;
            // A state label takes precedence over the fixed label. The function is called here, so
            // the text reflects application state when the menu is built, and an already built
            // list keeps its old text until it is built again.
            built.label = row.stateLabel ? row.stateLabel() : row.label;
            break;
        // A separator sets only the flag. Its id and label stay at their defaults.
        case RowKind::Separator: built.separator = true; break;
        // Submenu header: it gets a label and the opensSubmenu flag but keeps the default id.
        // buildItems later fills built.submenu with the rows that follow it in the table.
        case RowKind::Submenu:
            built.label = row.label;
            built.opensSubmenu = true;
            break;
        // A Catalog row at level 0 would reach this case from buildItems and be pushed as a
        // default item. subCatalog always produces level 1, so rows from the helpers take the
        // filler path instead.
        case RowKind::Catalog: break;  // expanded by the caller
    }
    return built;
}

// Turns a row table into a two-level list. Level-0 rows become top-level entries in table order,
// and level-1 rows are appended to the submenu list of the last top-level entry. For kRenderMenu,
// three headers collect 7, 2 and 4 entries, then the separator, crop row and settings row follow,
// giving 6 top-level entries.
std::vector<MenuItem> buildItems(const MenuDefinition& definition) {
    std::vector<MenuItem> items;
    // Single forward pass, so the order in the table is the order on screen. A submenu's entries
    // must come right after their header, with no level-0 row in between.
    for (std::size_t i = 0; i < definition.count; ++i) {
        const MenuRow& row = definition.rows[i];
        // Only level 0 counts as top level. Any other value goes down the submenu path below.
        if (row.level == 0) {
            items.push_back(makeItem(row));
            // The continue keeps a top-level row from also being treated as a submenu entry.
            continue;
        }
        // Rows that open a table, or that follow a level-0 item or separator, are dropped silently
        // instead of attaching to an earlier header. For example, a subItem placed after
        // kRenderMenu's crop row would not appear anywhere.
        if (items.empty() || !items.back().opensSubmenu) continue;  // a submenu row always follows its entry
        // The reference is taken again for each row and used before any further push_back on
        // items. Holding it across a push_back would leave it pointing into freed storage once
        // items reallocates.
        std::vector<MenuItem>& submenuItems = items.back().submenu;
        // A catalog row passes the whole submenu list to its filler, which may append any number
        // of entries, including none.
        if (row.kind == RowKind::Catalog) {
            // A null filler adds nothing. Rows made by subCatalog carry whatever function was
            // passed to it, such as fillPresetCatalog in the Presets menu.
            if (row.fill) row.fill(submenuItems);
        } else {
            // Ordinary submenu rows, including state-label rows and separators, go through
            // makeItem exactly as top-level rows do.
            submenuItems.push_back(makeItem(row));
        }
    }
    return items;
}

}  // namespace

// Public entry point. It searches kMenus linearly by id and then builds a fresh list, so each call
// re-evaluates state labels and catalog fillers.
std::vector<MenuItem> buildMenuItems(std::int32_t menuId) {
    for (const MenuDefinition& definition : kMenus) {
        if (definition.menuId == menuId) return buildItems(definition);
    }
    // An unknown id falls back to the Help menu instead of an empty list, so the caller gets the
    // two Help entries.
    return buildItems(menu(kMenuHelp, kHelpMenu));
}

// Dropdown for the viewport header's projection button. It is built straight from its table with
// id 0, since no lookup happens.
std::vector<MenuItem> buildViewOptionsItems() { return buildItems(menu(0, kViewOptionsMenu)); }

// Same pattern for the outliner's context menu. Each row in that table is level 0, so the result
// is a flat list with no submenus.
std::vector<MenuItem> buildOutlinerContextItems() { return buildItems(menu(0, kOutlinerContextMenu)); }

// Helper for catalog fillers. It appends one command entry per label, with ids counting up from
// firstId in label order, and leaves the separator and submenu fields at their defaults.
void appendCatalogItems(std::vector<MenuItem>& outItems, const std::vector<std::wstring>& labels,
                        std::int32_t firstId) {
    // Cap on generated entries per call. Labels past the 80th get no entry.
    constexpr std::size_t kMaxCatalogItems = 80;
    // The loop stops at whichever limit comes first. For example, 3 labels give 3 entries, 100
    // labels give 80, and an empty list leaves outItems unchanged.
    for (std::size_t i = 0; i < labels.size() && i < kMaxCatalogItems; ++i) {
        MenuItem catalogItem;
        catalogItem.label = labels[i];
        // The id is firstId plus the label's index. With firstId 5000, labels[0] gets 5000 and
        // labels[79] gets 5079, so one call uses at most 80 consecutive ids. The index is always
        // below 80, so the cast to int32 keeps its value.
        catalogItem.id = firstId + static_cast<std::int32_t>(i);
        // Entries go on the end, so anything already in outItems, such as fixed rows or entries
        // from an earlier call, stays in front of them.
        outItems.push_back(catalogItem);
    }
}

}  // namespace bh
