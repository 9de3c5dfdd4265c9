// Every command id of the studio, named once: the menu rows, the dispatcher's handlers, the
// buttons that send them, their icons and accent colours all use these names, so a search for a
// name finds everything that belongs to its command. Grouped by family in the numbered blocks of
// the menus; the computed ranges (rail slots, catalog rows, parent targets) are named by their
// first id. Then the child-window ids that are no command (the menu-bar buttons, a few controls
// and the modal dialog's buttons). Data only; the numbers are part of the program's contract with
// its windows and menus and never change.
#pragma once

#include <cstdint>

namespace bh {

// ---- File (1001-1009) ---------------------------------------------------------------------------
constexpr std::int32_t kCommandNewProject = 1001;
// The File ids run without gaps from 1001 to 1009, so a new File command needs a number past 1009
// or a new block.
constexpr std::int32_t kCommandOpenProject = 1002;
constexpr std::int32_t kCommandSave = 1003;
constexpr std::int32_t kCommandSaveAs = 1004;
constexpr std::int32_t kCommandExit = 1005;
// OBJ has an import and an export id at 1006 and 1007; glTF has the same pair in the other order,
// 1008 export and 1009 import.
constexpr std::int32_t kCommandImportObj = 1006;
constexpr std::int32_t kCommandExportObj = 1007;
constexpr std::int32_t kCommandExportGltf = 1008;
constexpr std::int32_t kCommandImportGltf = 1009;

// ---- Create (1101-1123) -------------------------------------------------------------------------
constexpr std::int32_t kCommandAddCube = 1101;
// Primitives, camera and lights interleave in one run rather than forming sub-ranges: camera 1102,
// point light 1103, directional 1110, spot 1112, area 1113.
constexpr std::int32_t kCommandAddCamera = 1102;
constexpr std::int32_t kCommandAddPointLight = 1103;
constexpr std::int32_t kCommandAddEmpty = 1104;
constexpr std::int32_t kCommandAddPlane = 1105;
constexpr std::int32_t kCommandAddSphere = 1106;
constexpr std::int32_t kCommandAddCylinder = 1107;
constexpr std::int32_t kCommandAddCone = 1108;
constexpr std::int32_t kCommandAddText = 1109;
constexpr std::int32_t kCommandAddDirectionalLight = 1110;
constexpr std::int32_t kCommandAddTorus = 1111;
constexpr std::int32_t kCommandAddSpotLight = 1112;
constexpr std::int32_t kCommandAddAreaLight = 1113;
// The curves start a fresh decade at 1120, so no Create id lies between 1113 and 1120; the four
// curve kinds run 1120 to 1123.
constexpr std::int32_t kCommandAddLineCurve = 1120;
constexpr std::int32_t kCommandAddBezierCurve = 1121;
constexpr std::int32_t kCommandAddCircleCurve = 1122;
constexpr std::int32_t kCommandAddRectangleCurve = 1123;

// ---- Edit, inspector and help (1201-1205, 1301, 1401-1402) --------------------------------------
constexpr std::int32_t kCommandDuplicate = 1201;
// Edit holds five contiguous ids, 1201 to 1205, with undo and redo last.
constexpr std::int32_t kCommandDelete = 1202;
constexpr std::int32_t kCommandResetTransform = 1203;
constexpr std::int32_t kCommandUndo = 1204;
constexpr std::int32_t kCommandRedo = 1205;
// Inspector and Help each open their own hundred: 1301 stands alone in its block, and Help uses
// 1401 and 1402.
constexpr std::int32_t kCommandApplyInspector = 1301;
constexpr std::int32_t kCommandAbout = 1401;
constexpr std::int32_t kCommandCopyright = 1402;

// ---- View, camera, render and navigation (1501-1538) --------------------------------------------
constexpr std::int32_t kCommandResetView = 1501;
// The view ids 1501 to 1508 cover framing, projection toggling, camera view and the two guide
// toggles; perspective at 1509 and orthographic at 1534 are named as a pair but sit in different
// sub-runs.
constexpr std::int32_t kCommandFrameSelected = 1502;
constexpr std::int32_t kCommandToggleProjection = 1503;
constexpr std::int32_t kCommandToggleCameraView = 1504;
constexpr std::int32_t kCommandSetActiveCamera = 1505;
constexpr std::int32_t kCommandClearActiveCamera = 1506;
constexpr std::int32_t kCommandToggleFrustumGuides = 1507;
constexpr std::int32_t kCommandToggleLookTargetGuides = 1508;
constexpr std::int32_t kCommandPerspective = 1509;
// Four fixed shading modes take 1510 to 1513 in the order wireframe, solid, lit, material preview,
// and one id after them, 1514, cycles.
constexpr std::int32_t kCommandShadingWireframe = 1510;
constexpr std::int32_t kCommandShadingSolid = 1511;
constexpr std::int32_t kCommandShadingLit = 1512;
constexpr std::int32_t kCommandShadingMaterialPreview = 1513;
constexpr std::int32_t kCommandCycleShading = 1514;
// The render ids restart at 1520: two still exports, two render sources, then four output sizes
// from the viewport's own size up to 2560x1440 at 1524 to 1527.
constexpr std::int32_t kCommandExportStillPng = 1520;
constexpr std::int32_t kCommandExportStillJpeg = 1521;
constexpr std::int32_t kCommandRenderSourceCamera = 1522;
constexpr std::int32_t kCommandRenderSourceViewport = 1523;
constexpr std::int32_t kCommandOutputSizeViewport = 1524;
constexpr std::int32_t kCommandOutputSize1280x720 = 1525;
constexpr std::int32_t kCommandOutputSize1920x1080 = 1526;
constexpr std::int32_t kCommandOutputSize2560x1440 = 1527;
constexpr std::int32_t kCommandToggleCameraFrameCrop = 1528;
constexpr std::int32_t kCommandRenderSettings = 1529;
// The explicit exports form a block of four, 1530 to 1533, alternating camera and viewport, with
// PNG before JPEG.
constexpr std::int32_t kCommandExportCameraPng = 1530;
constexpr std::int32_t kCommandExportViewportPng = 1531;
constexpr std::int32_t kCommandExportCameraJpeg = 1532;
constexpr std::int32_t kCommandExportViewportJpeg = 1533;
// Orthographic follows the exports at 1534, and the four navigation modes then take 1535 to 1538
// in the order orbit, pan, dolly, camera aim.
constexpr std::int32_t kCommandOrthographic = 1534;
constexpr std::int32_t kCommandNavigateOrbit = 1535;
constexpr std::int32_t kCommandNavigatePan = 1536;
constexpr std::int32_t kCommandNavigateDolly = 1537;
constexpr std::int32_t kCommandNavigateCameraAim = 1538;

// ---- Timeline (1540-1548) -----------------------------------------------------------------------
constexpr std::int32_t kCommandGoToStart = 1540;
// Timeline ids 1540 to 1548 are contiguous: four transport steps (start, previous, next, end) at
// 1540 to 1543, then fields, range reset, loop, panel and focus.
constexpr std::int32_t kCommandPreviousFrame = 1541;
constexpr std::int32_t kCommandNextFrame = 1542;
constexpr std::int32_t kCommandGoToEnd = 1543;
constexpr std::int32_t kCommandApplyTimelineFields = 1544;
constexpr std::int32_t kCommandResetTimelineRange = 1545;
constexpr std::int32_t kCommandToggleLoopPlayback = 1546;
constexpr std::int32_t kCommandToggleTimelinePanel = 1547;
constexpr std::int32_t kCommandFocusTimelineOnSelection = 1548;

// ---- Keys and the keyframe inspector (1550-1583) ------------------------------------------------
constexpr std::int32_t kCommandSetTransformKey = 1550;
// Transform keys use six ids, 1550 to 1555, in the order set, delete, previous, next, apply,
// clear.
constexpr std::int32_t kCommandDeleteTransformKey = 1551;
constexpr std::int32_t kCommandPreviousTransformKey = 1552;
constexpr std::int32_t kCommandNextTransformKey = 1553;
constexpr std::int32_t kCommandApplyKeyedTransform = 1554;
constexpr std::int32_t kCommandClearTransformKeys = 1555;
// Camera keys repeat that six-id order ten higher: each camera id is the transform id plus 10, so
// delete transform key 1551 pairs with delete camera key 1561.
constexpr std::int32_t kCommandSetCameraKey = 1560;
constexpr std::int32_t kCommandDeleteCameraKey = 1561;
constexpr std::int32_t kCommandPreviousCameraKey = 1562;
constexpr std::int32_t kCommandNextCameraKey = 1563;
constexpr std::int32_t kCommandApplyKeyedCamera = 1564;
constexpr std::int32_t kCommandClearCameraKeys = 1565;
// Light keys follow directly after the camera block in the same order, so each light id is the
// camera id plus 6: 1566 set through 1571 clear.
constexpr std::int32_t kCommandSetLightKey = 1566;
constexpr std::int32_t kCommandDeleteLightKey = 1567;
constexpr std::int32_t kCommandPreviousLightKey = 1568;
constexpr std::int32_t kCommandNextLightKey = 1569;
constexpr std::int32_t kCommandApplyKeyedLight = 1570;
constexpr std::int32_t kCommandClearLightKeys = 1571;
// The keyframe inspector's own ids carry no track name and run 1572 to 1578.
constexpr std::int32_t kCommandSelectKeyAtCurrentFrame = 1572;
constexpr std::int32_t kCommandApplyKeyMetadata = 1573;
constexpr std::int32_t kCommandCaptureObjectIntoKey = 1574;
constexpr std::int32_t kCommandApplyKeyToObject = 1575;
constexpr std::int32_t kCommandDeleteInspectorKey = 1576;
constexpr std::int32_t kCommandPreviousInspectorKey = 1577;
constexpr std::int32_t kCommandNextInspectorKey = 1578;
// The five interpolation modes are contiguous: mode k in the order linear, hold, ease in, ease
// out, ease in-out is 1579 + k, so ease out (k = 3) is 1582.
constexpr std::int32_t kCommandKeyInterpolationLinear = 1579;
constexpr std::int32_t kCommandKeyInterpolationHold = 1580;
constexpr std::int32_t kCommandKeyInterpolationEaseIn = 1581;
constexpr std::int32_t kCommandKeyInterpolationEaseOut = 1582;
constexpr std::int32_t kCommandKeyInterpolationEaseInOut = 1583;

// ---- Presets (1590-1600) and capsules (1610-1621) -----------------------------------------------
constexpr std::int32_t kCommandTogglePresetBrowser = 1590;
// The preset browser's navigation and actions take 1590 to 1594: toggle, previous, next, preview,
// apply.
constexpr std::int32_t kCommandPreviousPreset = 1591;
constexpr std::int32_t kCommandNextPreset = 1592;
constexpr std::int32_t kCommandPreviewPreset = 1593;
constexpr std::int32_t kCommandApplyPreset = 1594;
// Preset category filters 1595 to 1600 put All first and then Starter, Material, Lighting, Camera,
// Animation, the order in which normalizePresetCategory tests its known names.
constexpr std::int32_t kCommandPresetCategoryAll = 1595;
constexpr std::int32_t kCommandPresetCategoryStarter = 1596;
constexpr std::int32_t kCommandPresetCategoryMaterial = 1597;
constexpr std::int32_t kCommandPresetCategoryLighting = 1598;
constexpr std::int32_t kCommandPresetCategoryCamera = 1599;
constexpr std::int32_t kCommandPresetCategoryAnimation = 1600;
// Capsules begin at 1610 with the same five-step head as presets (toggle, previous, next, preview,
// apply), so each of 1610 to 1614 is the matching preset id plus 20.
constexpr std::int32_t kCommandToggleCapsuleBrowser = 1610;
constexpr std::int32_t kCommandPreviousCapsule = 1611;
constexpr std::int32_t kCommandNextCapsule = 1612;
constexpr std::int32_t kCommandPreviewCapsule = 1613;
constexpr std::int32_t kCommandApplyCapsule = 1614;
// The capsule category filters 1615 to 1621 put Experimental at 1619, before Material and
// Lighting, an order that differs from the one normalizeCapsuleCategory tests; that function reads
// names, not these ids.
constexpr std::int32_t kCommandCapsuleCategoryAll = 1615;
constexpr std::int32_t kCommandCapsuleCategoryObjectKit = 1616;
constexpr std::int32_t kCommandCapsuleCategoryWorkflow = 1617;
constexpr std::int32_t kCommandCapsuleCategoryStarter = 1618;
constexpr std::int32_t kCommandCapsuleCategoryExperimental = 1619;
constexpr std::int32_t kCommandCapsuleCategoryMaterial = 1620;
constexpr std::int32_t kCommandCapsuleCategoryLighting = 1621;

// ---- Tools, axis and snap (1701-1720) -----------------------------------------------------------
constexpr std::int32_t kCommandSelectTool = 1701;
// The four tools run 1701 to 1704 in the order select, move, rotate, scale.
constexpr std::int32_t kCommandMoveTool = 1702;
constexpr std::int32_t kCommandRotateTool = 1703;
constexpr std::int32_t kCommandScaleTool = 1704;
// Axis constraints restart at 1710 with free first, so axis n (0 for X, 2 for Z) is 1711 + n.
constexpr std::int32_t kCommandAxisFree = 1710;
constexpr std::int32_t kCommandAxisX = 1711;
constexpr std::int32_t kCommandAxisY = 1712;
constexpr std::int32_t kCommandAxisZ = 1713;
// Snap has a single toggle id, 1720.
constexpr std::int32_t kCommandToggleSnap = 1720;

// ---- Interaction and component modes (1730-1736) ------------------------------------------------
constexpr std::int32_t kCommandObjectMode = 1730;
// The modes 1730 to 1734 go object, edit mesh, vertex, edge, face; curve edit mode is placed at
// 1736, after the clear-selection id 1735 rather than beside edit mesh.
constexpr std::int32_t kCommandEditMeshMode = 1731;
constexpr std::int32_t kCommandVertexMode = 1732;
constexpr std::int32_t kCommandEdgeMode = 1733;
constexpr std::int32_t kCommandFaceMode = 1734;
constexpr std::int32_t kCommandClearComponentSelection = 1735;
constexpr std::int32_t kCommandEditCurveMode = 1736;

// ---- Edit Mesh and imported-mesh safety (1740-1754) ---------------------------------------------
constexpr std::int32_t kCommandExtrude = 1740;
// The Edit Mesh operations run without gaps from 1740 to 1751.
constexpr std::int32_t kCommandDeleteComponents = 1741;
constexpr std::int32_t kCommandMerge = 1742;
constexpr std::int32_t kCommandFlipNormals = 1743;
constexpr std::int32_t kCommandRecalculateNormals = 1744;
constexpr std::int32_t kCommandInsetFaces = 1745;
constexpr std::int32_t kCommandBevel = 1746;
constexpr std::int32_t kCommandBridgeEdges = 1747;
constexpr std::int32_t kCommandLoopCut = 1748;
constexpr std::int32_t kCommandFillFace = 1749;
constexpr std::int32_t kCommandSeparateFaces = 1750;
constexpr std::int32_t kCommandJoinMeshes = 1751;
// The three imported-mesh safety ids close the block at 1752 to 1754.
constexpr std::int32_t kCommandToggleImportedReadOnly = 1752;
constexpr std::int32_t kCommandConvertImportedToEditable = 1753;
constexpr std::int32_t kCommandRecoverImportedEditSafety = 1754;

// ---- Curves (1760-1762) -------------------------------------------------------------------------
constexpr std::int32_t kCommandAddCurvePoint = 1760;
// Adding and deleting curve points and converting a curve to a mesh take 1760 to 1762.
constexpr std::int32_t kCommandDeleteCurvePoints = 1761;
constexpr std::int32_t kCommandCurveToMesh = 1762;

// ---- Hierarchy (1801-1805) ----------------------------------------------------------------------
constexpr std::int32_t kCommandGroup = 1801;
// The hierarchy ids 1801 to 1805 put grouping and parenting first, then the visibility and lock
// toggles.
constexpr std::int32_t kCommandParentTo = 1802;
constexpr std::int32_t kCommandUnparent = 1803;
constexpr std::int32_t kCommandToggleVisibility = 1804;
constexpr std::int32_t kCommandToggleLock = 1805;

// ---- Modifiers: add and stack (1901-1919) -------------------------------------------------------
constexpr std::int32_t kCommandAddMirrorModifier = 1901;
// The nine add-modifier ids run 1901 to 1909 in the order mirror, array, bevel, solidify,
// subdivision, bend, twist, taper, lattice.
constexpr std::int32_t kCommandAddArrayModifier = 1902;
constexpr std::int32_t kCommandAddBevelModifier = 1903;
constexpr std::int32_t kCommandAddSolidifyModifier = 1904;
constexpr std::int32_t kCommandAddSubdivisionModifier = 1905;
constexpr std::int32_t kCommandAddBendModifier = 1906;
constexpr std::int32_t kCommandAddTwistModifier = 1907;
constexpr std::int32_t kCommandAddTaperModifier = 1908;
constexpr std::int32_t kCommandAddLatticeModifier = 1909;
// Moving through and editing the modifier stack takes 1910 to 1915.
constexpr std::int32_t kCommandPreviousModifier = 1910;
constexpr std::int32_t kCommandNextModifier = 1911;
constexpr std::int32_t kCommandToggleModifierEnabled = 1912;
constexpr std::int32_t kCommandMoveModifierUp = 1913;
constexpr std::int32_t kCommandMoveModifierDown = 1914;
constexpr std::int32_t kCommandRemoveModifier = 1915;
// The unknown-modifier id sits apart at 1919, with no modifier id between 1915 and 1919.
constexpr std::int32_t kCommandAddUnknownModifier = 1919;

// ---- Modifiers: parameters of the active entry (1920-1981) --------------------------------------
constexpr std::int32_t kCommandMirrorToggleX = 1920;
// The mirror axis toggles are 1920 to 1922 in X, Y, Z order.
constexpr std::int32_t kCommandMirrorToggleY = 1921;
constexpr std::int32_t kCommandMirrorToggleZ = 1922;
// Array steps pair Up on the even id with Down on the odd id from 1930 to 1937, one pair for the
// count and one for each offset axis; 1938 resets the offsets.
constexpr std::int32_t kCommandArrayCountUp = 1930;
constexpr std::int32_t kCommandArrayCountDown = 1931;
constexpr std::int32_t kCommandArrayOffsetXUp = 1932;
constexpr std::int32_t kCommandArrayOffsetXDown = 1933;
constexpr std::int32_t kCommandArrayOffsetYUp = 1934;
constexpr std::int32_t kCommandArrayOffsetYDown = 1935;
constexpr std::int32_t kCommandArrayOffsetZUp = 1936;
constexpr std::int32_t kCommandArrayOffsetZDown = 1937;
constexpr std::int32_t kCommandArrayResetOffsets = 1938;
// Bevel keeps the even-Up, odd-Down pairing: amount at 1940/1941 and segments at 1942/1943.
constexpr std::int32_t kCommandBevelAmountUp = 1940;
constexpr std::int32_t kCommandBevelAmountDown = 1941;
constexpr std::int32_t kCommandBevelSegmentsUp = 1942;
constexpr std::int32_t kCommandBevelSegmentsDown = 1943;
// Solidify pairs the same way at 1950 to 1953 and resets at 1954.
constexpr std::int32_t kCommandSolidifyThicknessUp = 1950;
constexpr std::int32_t kCommandSolidifyThicknessDown = 1951;
constexpr std::int32_t kCommandSolidifyOffsetUp = 1952;
constexpr std::int32_t kCommandSolidifyOffsetDown = 1953;
constexpr std::int32_t kCommandSolidifyReset = 1954;
// Subdivision has three Up/Down pairs from 1960 to 1965 (viewport level, render level, smoothness)
// and a reset at 1966.
constexpr std::int32_t kCommandSubdivisionViewportLevelUp = 1960;
constexpr std::int32_t kCommandSubdivisionViewportLevelDown = 1961;
constexpr std::int32_t kCommandSubdivisionRenderLevelUp = 1962;
constexpr std::int32_t kCommandSubdivisionRenderLevelDown = 1963;
constexpr std::int32_t kCommandSubdivisionSmoothnessUp = 1964;
constexpr std::int32_t kCommandSubdivisionSmoothnessDown = 1965;
constexpr std::int32_t kCommandSubdivisionReset = 1966;
// Bend, twist and taper share one axis choice at 1970 to 1972; their own pairs start on the odd id
// 1973, so in this run Up is odd and Down is even.
constexpr std::int32_t kCommandDeformerAxisX = 1970;
constexpr std::int32_t kCommandDeformerAxisY = 1971;
constexpr std::int32_t kCommandDeformerAxisZ = 1972;
constexpr std::int32_t kCommandBendAngleUp = 1973;
constexpr std::int32_t kCommandBendAngleDown = 1974;
constexpr std::int32_t kCommandTwistAngleUp = 1975;
constexpr std::int32_t kCommandTwistAngleDown = 1976;
constexpr std::int32_t kCommandTaperStrengthUp = 1977;
constexpr std::int32_t kCommandTaperStrengthDown = 1978;
// 1979 resets the deformer values, and the lattice pair 1980/1981 returns to Up on the even id.
constexpr std::int32_t kCommandDeformerReset = 1979;
constexpr std::int32_t kCommandLatticeCellsUp = 1980;
constexpr std::int32_t kCommandLatticeCellsDown = 1981;

// ---- Materials: slots, presets and fields (2100-2123) -------------------------------------------
constexpr std::int32_t kCommandPreviousMaterialSlot = 2100;
// The material slot ids run 2100 to 2105: previous and next slot, add, duplicate, remove, then
// assigning the slot to faces.
constexpr std::int32_t kCommandNextMaterialSlot = 2101;
constexpr std::int32_t kCommandAddMaterialSlot = 2102;
constexpr std::int32_t kCommandDuplicateMaterialSlot = 2103;
constexpr std::int32_t kCommandRemoveMaterialSlot = 2104;
constexpr std::int32_t kCommandAssignMaterialToFaces = 2105;
// The five material presets are 2110 to 2114.
constexpr std::int32_t kCommandMaterialPresetBlue = 2110;
constexpr std::int32_t kCommandMaterialPresetGold = 2111;
constexpr std::int32_t kCommandMaterialPresetChrome = 2112;
constexpr std::int32_t kCommandMaterialPresetGlass = 2113;
constexpr std::int32_t kCommandMaterialPresetEmissive = 2114;
// Roughness and metallic step in Up/Down pairs at 2120/2121 and 2122/2123.
constexpr std::int32_t kCommandRoughnessUp = 2120;
constexpr std::int32_t kCommandRoughnessDown = 2121;
constexpr std::int32_t kCommandMetallicUp = 2122;
constexpr std::int32_t kCommandMetallicDown = 2123;

// ---- Materials: texture maps (2130-2150) --------------------------------------------------------
constexpr std::int32_t kCommandSetColorMap = 2130;
// The texture map setters take 2130 to 2135 in the order color, normal, roughness, metallic,
// alpha, emission.
constexpr std::int32_t kCommandSetNormalMap = 2131;
constexpr std::int32_t kCommandSetRoughnessMap = 2132;
constexpr std::int32_t kCommandSetMetallicMap = 2133;
constexpr std::int32_t kCommandSetAlphaMap = 2134;
constexpr std::int32_t kCommandSetEmissionMap = 2135;
// Each clear id is its set id plus 10 in the same map order, so set normal map 2131 pairs with
// clear normal map 2141.
constexpr std::int32_t kCommandClearColorMap = 2140;
constexpr std::int32_t kCommandClearNormalMap = 2141;
constexpr std::int32_t kCommandClearRoughnessMap = 2142;
constexpr std::int32_t kCommandClearMetallicMap = 2143;
constexpr std::int32_t kCommandClearAlphaMap = 2144;
constexpr std::int32_t kCommandClearEmissionMap = 2145;
// The status refresh stands alone at 2150, after the clear block.
constexpr std::int32_t kCommandRefreshTextureStatus = 2150;

// ---- Lights (2160-2177) -------------------------------------------------------------------------
constexpr std::int32_t kCommandLightTypePoint = 2160;
// The light type ids 2160 to 2163 are Point, Directional, Spot, Area, the four types
// isNormalLightType accepts.
constexpr std::int32_t kCommandLightTypeDirectional = 2161;
constexpr std::int32_t kCommandLightTypeSpot = 2162;
constexpr std::int32_t kCommandLightTypeArea = 2163;
// The light value steps start at 2170 in Up/Down pairs with Up on the even id: intensity, range,
// spot angle, then area size.
constexpr std::int32_t kCommandLightIntensityUp = 2170;
constexpr std::int32_t kCommandLightIntensityDown = 2171;
constexpr std::int32_t kCommandLightRangeUp = 2172;
constexpr std::int32_t kCommandLightRangeDown = 2173;
constexpr std::int32_t kCommandLightSpotAngleUp = 2174;
constexpr std::int32_t kCommandLightSpotAngleDown = 2175;
constexpr std::int32_t kCommandLightAreaSizeUp = 2176;
constexpr std::int32_t kCommandLightAreaSizeDown = 2177;

// ---- Capsule shortcuts (2180-2199) --------------------------------------------------------------
constexpr std::int32_t kCommandMaterialCapsuleBlue = 2180;
// The material capsule shortcuts run 2180 to 2185, and 2186 applies a capsule material.
constexpr std::int32_t kCommandMaterialCapsuleRedPaint = 2181;
constexpr std::int32_t kCommandMaterialCapsuleChrome = 2182;
constexpr std::int32_t kCommandMaterialCapsuleRubber = 2183;
constexpr std::int32_t kCommandMaterialCapsuleFrostedGlass = 2184;
constexpr std::int32_t kCommandMaterialCapsuleEmissive = 2185;
constexpr std::int32_t kCommandApplyCapsuleMaterial = 2186;
// The lighting rigs take 2190 to 2194 and the starter scenes 2195 to 2199, filling the block to
// its last id.
constexpr std::int32_t kCommandLightingThreePoint = 2190;
constexpr std::int32_t kCommandLightingProductSoftbox = 2191;
constexpr std::int32_t kCommandLightingCinematicRim = 2192;
constexpr std::int32_t kCommandLightingWarmInterior = 2193;
constexpr std::int32_t kCommandLightingMoonlitBlue = 2194;
constexpr std::int32_t kCommandStarterCleanModeling = 2195;
constexpr std::int32_t kCommandStarterProductShot = 2196;
constexpr std::int32_t kCommandStarterAnimationBlocking = 2197;
constexpr std::int32_t kCommandStarterCinematicTurntable = 2198;
constexpr std::int32_t kCommandStarterMoonlitLookdev = 2199;

// ---- Activity rail and workspace (7201-7210) ----------------------------------------------------
// The rail panel buttons in panel order: panel i is kCommandRailOutliner + i.
constexpr std::int32_t kCommandRailOutliner = 7201;
// With panel i at 7201 + i, the five panels are 7201 to 7205, so panel index 3 is 7204, the Scene
// panel.
constexpr std::int32_t kCommandRailAssets = 7202;
constexpr std::int32_t kCommandRailMaterials = 7203;
constexpr std::int32_t kCommandRailScene = 7204;
constexpr std::int32_t kCommandRailHistory = 7205;
// The workspace reset sits at 7210, outside the panel run, so it is no panel index.
constexpr std::int32_t kCommandResetWorkspace = 7210;

// ---- Computed ranges ----------------------------------------------------------------------------
// The rail panel's action slots: slot k is kFirstRailSlotCommand + k and runs the command the
// active panel gives that slot.
constexpr std::int32_t kFirstRailSlotCommand = 7221;
// The bounds are inclusive: 7221 to 7226 gives six slots, slot 0 at 7221 and slot 5 at 7226.
constexpr std::int32_t kLastRailSlotCommand = 7226;
// The Presets and Capsules menus' catalog rows: preset row i is kFirstPresetRowCommand + i,
// capsule row i is kFirstCapsuleRowCommand + i; 200 of each.
constexpr std::int32_t kFirstPresetRowCommand = 52000;
// 52200 is 52000 + 200, so the preset rows end at 52199, just below the first capsule row.
constexpr std::int32_t kFirstCapsuleRowCommand = 52200;
// One past the last capsule row: capsule rows are 52200 to 52399, so an id is a capsule row when
// it is at least 52200 and below 52400.
constexpr std::int32_t kEndCapsuleRowCommands = 52400;
// The Parent-to popup's targets: item i is kFirstParentTargetCommand + i.
constexpr std::int32_t kFirstParentTargetCommand = 60000;

// ---- Menus of the menu bar and the shelf drop-downs (9001-9018) ---------------------------------
// Each is the id of the button that opens the menu; the main window opens it before the
// dispatcher sees the id. Timeline, Presets and Capsules have hidden buttons and also open from
// the Window menu's last items, through the dispatcher.
constexpr std::int32_t kMenuFile = 9001;
// The menu ids run without gaps from 9001 to 9018.
constexpr std::int32_t kMenuCreate = 9002;
constexpr std::int32_t kMenuObject = 9003;
constexpr std::int32_t kMenuHelp = 9004;
constexpr std::int32_t kMenuMesh = 9005;
constexpr std::int32_t kMenuCurve = 9006;
constexpr std::int32_t kMenuModifier = 9007;
constexpr std::int32_t kMenuSelection = 9008;
constexpr std::int32_t kMenuAxis = 9009;
constexpr std::int32_t kMenuMaterial = 9010;
constexpr std::int32_t kMenuView = 9011;
constexpr std::int32_t kMenuRender = 9012;
constexpr std::int32_t kMenuTimeline = 9013;
constexpr std::int32_t kMenuPresets = 9014;
constexpr std::int32_t kMenuCapsules = 9015;
constexpr std::int32_t kMenuEdit = 9016;
constexpr std::int32_t kMenuTools = 9017;
constexpr std::int32_t kMenuWindow = 9018;
// These two bound the eighteen menu ids, 9001 to 9018 inclusive, so a menu added past 9018 must
// also move kLastMenuId.
constexpr std::int32_t kFirstMenuId = kMenuFile;
constexpr std::int32_t kLastMenuId = kMenuWindow;

// ---- Controls that send no command --------------------------------------------------------------
constexpr std::int32_t kControlInspectorScrollbar = 1601;
// Control ids share one numeric space with the commands: 1601 falls between preset filter 1600 and
// 1610, and 2001 between 1981 and 2100, so neither collides with a command.
constexpr std::int32_t kControlOutlinerList = 2001;
// The search box takes 7211, between the workspace reset 7210 and the first rail slot 7221.
constexpr std::int32_t kControlOutlinerSearch = 7211;

// ---- The modal dialog's buttons (its result) ----------------------------------------------------
constexpr std::int32_t kDialogFirstButton = 7101;
constexpr std::int32_t kDialogSecondButton = 7102;  // also every way of leaving without the first button

}  // namespace bh
