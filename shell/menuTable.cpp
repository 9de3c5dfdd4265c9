// Sections: row helpers · state labels · the menus · building.
//
// Adding an item: one row in its menu below. item(id, label) and separator() are entries of the
// menu itself; submenu(label) opens a submenu whose entries are the subItem / subSeparator rows
// that follow it. A label that shows state is a function returning the label now.
#include "shell/menuTable.h"

#include <cstddef>

#include "materials/browserPanels.h"
#include "scene/appState.h"

namespace bh {
namespace {

// =================================================================================================
// Row helpers
// =================================================================================================

using StateLabel = std::wstring (*)();
using CatalogFiller = void (*)(std::vector<MenuItem>& outItems);

enum class RowKind { Item, Separator, Submenu, Catalog };

struct MenuRow {
    int level = 0;  // 0: the menu itself; 1: the submenu of the nearest Submenu row above
    RowKind kind = RowKind::Item;
    std::int32_t id = 0;
    const wchar_t* label = L"";
    StateLabel stateLabel = nullptr;
    CatalogFiller fill = nullptr;
};

constexpr MenuRow item(std::int32_t id, const wchar_t* label) { return {0, RowKind::Item, id, label, nullptr, nullptr}; }
constexpr MenuRow item(std::int32_t id, StateLabel label) { return {0, RowKind::Item, id, L"", label, nullptr}; }
constexpr MenuRow separator() { return {0, RowKind::Separator, 0, L"", nullptr, nullptr}; }
constexpr MenuRow submenu(const wchar_t* label) { return {0, RowKind::Submenu, 0, label, nullptr, nullptr}; }
constexpr MenuRow subItem(std::int32_t id, const wchar_t* label) { return {1, RowKind::Item, id, label, nullptr, nullptr}; }
constexpr MenuRow subItem(std::int32_t id, StateLabel label) { return {1, RowKind::Item, id, L"", label, nullptr}; }
constexpr MenuRow subSeparator() { return {1, RowKind::Separator, 0, L"", nullptr, nullptr}; }
// Items made at build time from a table (the preset and capsule catalogs).
constexpr MenuRow subCatalog(CatalogFiller fill) { return {1, RowKind::Catalog, 0, L"", nullptr, fill}; }

// =================================================================================================
// State labels
// =================================================================================================

const Scene& scene() { return appState.project.scene; }

std::wstring perspectiveLabel() { return appState.orthographic ? L"Perspective" : L"\u2713 Perspective"; }
std::wstring orthographicLabel() { return appState.orthographic ? L"\u2713 Orthographic" : L"Orthographic"; }
std::wstring cameraViewCheckLabel() { return appState.cameraView ? L"\u2713 Camera View" : L"Camera View"; }
std::wstring cropLabel() {
    return scene().renderSettings.cropCameraFrame ? L"Camera-frame Crop: On" : L"Camera-frame Crop: Off";
}
std::wstring snapLabel() { return appState.snapEnabled ? L"Disable Snap" : L"Enable Snap"; }
std::wstring hideShowTimelineLabel() {
    return scene().timelineSettings.showTimelinePanel ? L"Hide Timeline / Curves" : L"Show Timeline / Curves";
}
std::wstring timelinePanelLabel() {
    return scene().timelineSettings.showTimelinePanel ? L"Timeline Panel: Shown" : L"Timeline Panel: Hidden";
}
std::wstring loopLabel() {
    return scene().timelineSettings.loopPlayback ? L"Loop Playback: On" : L"Loop Playback: Off";
}
std::wstring presetBrowserLabel() {
    return scene().presetBrowser.visible ? L"Browser Panel: Shown" : L"Browser Panel: Hidden";
}
std::wstring capsuleBrowserLabel() {
    return scene().capsuleBrowser.visible ? L"Capsule Panel: Shown" : L"Capsule Panel: Hidden";
}

// =================================================================================================
// The menus
// =================================================================================================

// File menu (9001)
const MenuRow kFileMenu[] = {
    item(1001, L"New Project"),
    item(1002, L"Open Project..."),
    item(1009, L"Import glTF / GLB Scene..."),
    item(1006, L"Import OBJ Mesh..."),
    item(1007, L"Export OBJ Mesh..."),
    item(1008, L"Export glTF 2.0 Scene..."),
    item(1003, L"Save"),
    item(1004, L"Save As..."),
    separator(),
    item(1005, L"Exit"),
};

// Edit menu (9016)
const MenuRow kEditMenu[] = {
    item(1204, L"Undo   Ctrl+Z"),
    item(1205, L"Redo   Ctrl+Y"),
    separator(),
    item(1201, L"Duplicate Selected"),
    item(1202, L"Delete Selected"),
    item(1735, L"Clear Component Selection"),
    separator(),
    item(1301, L"Apply Inspector"),
    item(1203, L"Reset Transform"),
};

// Create menu (9002)
const MenuRow kCreateMenu[] = {
    submenu(L"Mesh Primitives  >"),
    subItem(1101, L"Cube"),
    subItem(1105, L"Plane"),
    subItem(1106, L"Sphere"),
    subItem(1107, L"Cylinder"),
    subItem(1108, L"Cone"),
    subItem(1111, L"Torus"),
    subItem(1109, L"Text Mesh"),
    submenu(L"Curves / Splines  >"),
    subItem(1120, L"Line Curve"),
    subItem(1121, L"Bezier Curve"),
    subItem(1122, L"Circle Curve"),
    subItem(1123, L"Rectangle Curve"),
    submenu(L"Scene Helpers  >"),
    subItem(1102, L"Camera"),
    subItem(1103, L"Point Light"),
    subItem(1110, L"Directional Light"),
    subItem(1112, L"Spot Light"),
    subItem(1113, L"Area Light"),
    subItem(1104, L"Empty"),
    subItem(1801, L"New Group from Selection"),
    submenu(L"Lighting Capsules  >"),
    subItem(2190, L"Three-Point Lighting"),
    subItem(2191, L"Product Softbox"),
    subItem(2192, L"Cinematic Rim Accent"),
    subItem(2193, L"Warm Interior Glow"),
    subItem(2194, L"Moonlit Blue Setup"),
    submenu(L"Scene Starter Capsules  >"),
    subItem(2195, L"Clean Modeling Scene"),
    subItem(2196, L"Product Shot Starter"),
    subItem(2197, L"Animation Blocking Setup"),
    subItem(2198, L"Cinematic Turntable Starter"),
    subItem(2199, L"Moonlit Lookdev Starter"),
};

// Object menu (9003)
const MenuRow kObjectMenu[] = {
    submenu(L"Mode / Selection  >"),
    subItem(1730, L"Object Mode   Tab"),
    subItem(1731, L"Edit Mesh Mode   Tab"),
    subItem(1736, L"Edit Curve Mode"),
    subSeparator(),
    subItem(1732, L"Mesh Vertex Selection   1"),
    subItem(1733, L"Mesh Edge Selection   2"),
    subItem(1734, L"Mesh Face Selection   3"),
    subItem(1735, L"Clear Component Selection"),
    submenu(L"Tools / Axis  >"),
    subItem(1701, L"Select Tool   Q"),
    subItem(1702, L"Move Tool   W"),
    subItem(1703, L"Rotate Tool   E"),
    subItem(1704, L"Scale Tool   S"),
    subSeparator(),
    subItem(1710, L"Axis Constraint: Free   Esc"),
    subItem(1711, L"Axis Constraint: X   X"),
    subItem(1712, L"Axis Constraint: Y   Y"),
    subItem(1713, L"Axis Constraint: Z   Z"),
    subItem(1720, L"Toggle Snap"),
    subItem(1203, L"Reset Transform"),
    submenu(L"Object Operations  >"),
    subItem(1201, L"Duplicate Selected"),
    subItem(1202, L"Delete Selected"),
    subItem(1801, L"New Group from Selection"),
    subSeparator(),
    subItem(1802, L"Parent Selected To..."),
    subItem(1803, L"Unparent Selected"),
    subItem(1804, L"Toggle Visibility"),
    subItem(1805, L"Toggle Lock"),
    subSeparator(),
    subItem(1752, L"Toggle Imported Mesh Read-Only"),
    subItem(1753, L"Convert Imported Mesh to Editable"),
    subItem(1754, L"Recover Imported Mesh Edit Safety"),
    submenu(L"Edit Mesh Quick  >"),
    subItem(1740, L"Extrude Selected   Ctrl+E"),
    subItem(1745, L"Inset Faces   I"),
    subItem(1746, L"Bevel Selected   B"),
    subItem(1747, L"Bridge Edges   Ctrl+B"),
    subItem(1749, L"Fill Face   F"),
    subItem(1741, L"Delete Component   Backspace"),
    submenu(L"History / View  >"),
    subItem(1204, L"Undo   Ctrl+Z"),
    subItem(1205, L"Redo   Ctrl+Y"),
    subSeparator(),
    subItem(1502, L"Frame Selected"),
    subItem(1501, L"Reset View"),
    subItem(1503, L"Toggle Perspective / Orthographic"),
    subItem(1504, L"Toggle Camera View   0"),
    subItem(1505, L"Set Selected Camera Active   Ctrl+0"),
    subItem(1507, L"Toggle Camera Frustum Guides"),
    subItem(1508, L"Toggle Camera Look Targets"),
};

// Mesh menu (9005)
const MenuRow kMeshMenu[] = {
    item(1009, L"Import glTF / GLB Scene..."),
    item(1006, L"Import OBJ Mesh..."),
    item(1007, L"Export OBJ Mesh..."),
    item(1008, L"Export glTF 2.0 Scene..."),
    separator(),
    submenu(L"Imported Mesh Safety  >"),
    subItem(1752, L"Toggle Imported Mesh Read-Only"),
    subItem(1753, L"Convert Imported Mesh to Editable"),
    subItem(1754, L"Recover Imported Mesh Edit Safety"),
    submenu(L"Modeling Tools  >"),
    subItem(1740, L"Extrude Selected   Ctrl+E"),
    subItem(1745, L"Inset Faces   I"),
    subItem(1746, L"Bevel Selected   B"),
    subItem(1747, L"Bridge Edge Pairs   Ctrl+B"),
    subItem(1748, L"Loop Cut Placeholder   Ctrl+L"),
    subItem(1749, L"Fill Face   F in Edit Mesh"),
    submenu(L"Cleanup / Normals  >"),
    subItem(1741, L"Delete Component   Backspace"),
    subItem(1742, L"Merge / Weld Selected   M"),
    subItem(1743, L"Flip Normals   Ctrl+F"),
    subItem(1744, L"Recalculate Normals   Ctrl+N"),
    submenu(L"Separate / Join  >"),
    subItem(1750, L"Separate Selected Faces   Ctrl+P"),
    subItem(1751, L"Join Visible Meshes   Ctrl+J"),
};

// Curve menu (9006)
const MenuRow kCurveMenu[] = {
    submenu(L"Create Curve  >"),
    subItem(1120, L"Create Line Curve"),
    subItem(1121, L"Create Bezier Curve"),
    subItem(1122, L"Create Circle Curve"),
    subItem(1123, L"Create Rectangle Curve"),
    submenu(L"Edit / Convert  >"),
    subItem(1736, L"Edit Curve Mode"),
    subItem(1760, L"Add Point   A in Edit Curve"),
    subItem(1761, L"Delete Selected Points   Backspace"),
    subItem(1762, L"Convert Curve to Mesh Copy   Ctrl+K"),
};

// Modifier menu (9007)
const MenuRow kModifierMenu[] = {
    submenu(L"Add Modifier  >"),
    subItem(1901, L"Add Mirror Modifier"),
    subItem(1902, L"Add Array Modifier"),
    subItem(1903, L"Add Bevel Modifier"),
    subItem(1904, L"Add Solidify Modifier"),
    subItem(1905, L"Add Subdivision Modifier"),
    subSeparator(),
    subItem(1906, L"Add Bend Modifier"),
    subItem(1907, L"Add Twist Modifier"),
    subItem(1908, L"Add Taper Modifier"),
    subItem(1909, L"Add Lattice Placeholder Modifier"),
    subItem(1919, L"Add Unknown Fallback Modifier"),
    submenu(L"Stack Controls  >"),
    subItem(1910, L"Select Previous Modifier"),
    subItem(1911, L"Select Next Modifier"),
    subItem(1912, L"Enable / Disable Active Modifier"),
    subSeparator(),
    subItem(1913, L"Move Active Modifier Up"),
    subItem(1914, L"Move Active Modifier Down"),
    subItem(1915, L"Remove Active Modifier"),
    submenu(L"Mirror / Array  >"),
    subItem(1920, L"Mirror Active: Toggle X Axis"),
    subItem(1921, L"Mirror Active: Toggle Y Axis"),
    subItem(1922, L"Mirror Active: Toggle Z Axis"),
    subSeparator(),
    subItem(1930, L"Array Active: Count +1"),
    subItem(1931, L"Array Active: Count -1"),
    subItem(1932, L"Array Active: Offset X +0.25"),
    subItem(1933, L"Array Active: Offset X -0.25"),
    subItem(1934, L"Array Active: Offset Y +0.25"),
    subItem(1935, L"Array Active: Offset Y -0.25"),
    subItem(1936, L"Array Active: Offset Z +0.25"),
    subItem(1937, L"Array Active: Offset Z -0.25"),
    subItem(1938, L"Array Active: Reset Offsets"),
    submenu(L"Bevel / Solidify  >"),
    subItem(1940, L"Bevel Active: Amount +0.02"),
    subItem(1941, L"Bevel Active: Amount -0.02"),
    subItem(1942, L"Bevel Active: Segments +1"),
    subItem(1943, L"Bevel Active: Segments -1"),
    subSeparator(),
    subItem(1950, L"Solidify Active: Thickness +0.05"),
    subItem(1951, L"Solidify Active: Thickness -0.05"),
    subItem(1952, L"Solidify Active: Offset +0.10"),
    subItem(1953, L"Solidify Active: Offset -0.10"),
    subItem(1954, L"Solidify Active: Reset Defaults"),
    submenu(L"Subdivision  >"),
    subItem(1960, L"Subdivision Active: Viewport Level +1"),
    subItem(1961, L"Subdivision Active: Viewport Level -1"),
    subItem(1962, L"Subdivision Active: Render Level +1"),
    subItem(1963, L"Subdivision Active: Render Level -1"),
    subItem(1964, L"Subdivision Active: Smoothness +0.10"),
    subItem(1965, L"Subdivision Active: Smoothness -0.10"),
    subItem(1966, L"Subdivision Active: Reset Defaults"),
    submenu(L"Deformers  >"),
    subItem(1970, L"Deformer Active: Axis X"),
    subItem(1971, L"Deformer Active: Axis Y"),
    subItem(1972, L"Deformer Active: Axis Z"),
    subSeparator(),
    subItem(1973, L"Bend Active: Angle +15"),
    subItem(1974, L"Bend Active: Angle -15"),
    subItem(1975, L"Twist Active: Angle +15"),
    subItem(1976, L"Twist Active: Angle -15"),
    subItem(1977, L"Taper Active: Strength +0.10"),
    subItem(1978, L"Taper Active: Strength -0.10"),
    subItem(1980, L"Lattice Active: Cage Cells +1"),
    subItem(1981, L"Lattice Active: Cage Cells -1"),
    subItem(1979, L"Deformer Active: Reset Defaults"),
};

// Material menu (9010)
const MenuRow kMaterialMenu[] = {
    submenu(L"Material Slots  >"),
    subItem(2100, L"Previous Material Slot"),
    subItem(2101, L"Next Material Slot"),
    subItem(2102, L"Add New Material Slot"),
    subItem(2103, L"Duplicate Active Material Slot"),
    subItem(2104, L"Remove Active Material Slot"),
    submenu(L"Presets  >"),
    subItem(2110, L"Brimholt Blue"),
    subItem(2111, L"Brushed Gold"),
    subItem(2112, L"Polished Chrome"),
    subItem(2113, L"Preview Glass"),
    subItem(2114, L"Arc Emissive"),
    submenu(L"Material Capsules  >"),
    subItem(2180, L"Blue Anodized Metal"),
    subItem(2181, L"Red Gloss Paint"),
    subItem(2182, L"Chrome Paint"),
    subItem(2183, L"Black Rubber"),
    subItem(2184, L"Frosted Glass"),
    subItem(2185, L"Arc Emission Cyan"),
    subSeparator(),
    subItem(2186, L"Apply Selected Capsule Browser Material"),
    submenu(L"Assign / PBR Fields  >"),
    subItem(2105, L"Assign Active Material to Selected Faces"),
    subSeparator(),
    subItem(2120, L"Roughness +0.05"),
    subItem(2121, L"Roughness -0.05"),
    subItem(2122, L"Metallic +0.05"),
    subItem(2123, L"Metallic -0.05"),
    submenu(L"Texture Maps: Set  >"),
    subItem(2130, L"Set Color / Albedo Map..."),
    subItem(2131, L"Set Normal Map..."),
    subItem(2132, L"Set Roughness Map..."),
    subItem(2133, L"Set Metallic Map..."),
    subItem(2134, L"Set Alpha Map..."),
    subItem(2135, L"Set Emission Map..."),
    submenu(L"Texture Maps: Clear / Status  >"),
    subItem(2140, L"Clear Color Map"),
    subItem(2141, L"Clear Normal Map"),
    subItem(2142, L"Clear Roughness Map"),
    subItem(2143, L"Clear Metallic Map"),
    subItem(2144, L"Clear Alpha Map"),
    subItem(2145, L"Clear Emission Map"),
    subSeparator(),
    subItem(2150, L"Refresh Missing Texture Status"),
};

// View menu (9011)
const MenuRow kViewMenu[] = {
    submenu(L"Viewport  >"),
    subItem(1502, L"Frame Selected   F"),
    subItem(1501, L"Reset View   R"),
    subItem(1509, perspectiveLabel),
    subItem(1534, orthographicLabel),
    subItem(1503, L"Toggle Projection   P"),
    subItem(1504, L"Toggle Camera View   0"),
    submenu(L"Camera Guides  >"),
    subItem(1507, L"Toggle Camera Frustum Guides"),
    subItem(1508, L"Toggle Look Target + Coverage Cues"),
    subItem(1505, L"Set Selected Camera Active   Ctrl+0"),
    submenu(L"Viewport Shading  >"),
    subItem(1510, L"Wireframe   4"),
    subItem(1511, L"Solid   5"),
    subItem(1512, L"Lit   6"),
    subItem(1513, L"Material Preview   7"),
    subItem(1514, L"Cycle Shading"),
    submenu(L"Cameras  >"),
    subItem(1102, L"Add Camera"),
    subItem(1505, L"Set Selected Camera Active   Ctrl+0"),
    subItem(1506, L"Clear Active Camera"),
    submenu(L"Create Lights  >"),
    subItem(1103, L"Add Point Light"),
    subItem(1110, L"Add Directional Light"),
    subItem(1112, L"Add Spot Light"),
    subItem(1113, L"Add Area Light"),
    submenu(L"Lighting Capsules  >"),
    subItem(2190, L"Three-Point Lighting"),
    subItem(2191, L"Product Softbox"),
    subItem(2192, L"Cinematic Rim Accent"),
    subItem(2193, L"Warm Interior Glow"),
    subItem(2194, L"Moonlit Blue Setup"),
    submenu(L"Scene Starter Capsules  >"),
    subItem(2195, L"Clean Modeling Scene"),
    subItem(2196, L"Product Shot Starter"),
    subItem(2197, L"Animation Blocking Setup"),
    subItem(2198, L"Cinematic Turntable Starter"),
    subItem(2199, L"Moonlit Lookdev Starter"),
    submenu(L"Selected Light Type  >"),
    subItem(2160, L"Selected Light Type: Point"),
    subItem(2161, L"Selected Light Type: Directional"),
    subItem(2162, L"Selected Light Type: Spot"),
    subItem(2163, L"Selected Light Type: Area"),
    submenu(L"Selected Light Controls  >"),
    subItem(2170, L"Intensity +0.25"),
    subItem(2171, L"Intensity -0.25"),
    subItem(2172, L"Range +1"),
    subItem(2173, L"Range -1"),
    subItem(2174, L"Spot Angle +5"),
    subItem(2175, L"Spot Angle -5"),
    subItem(2176, L"Area Size +0.25"),
    subItem(2177, L"Area Size -0.25"),
};

// Render menu (9012)
const MenuRow kRenderMenu[] = {
    submenu(L"Export Still  >"),
    subItem(1520, L"Export Still PNG..."),
    subItem(1521, L"Export Still JPEG..."),
    subSeparator(),
    subItem(1530, L"Export Active Camera PNG..."),
    subItem(1532, L"Export Active Camera JPEG..."),
    subItem(1531, L"Export Viewport PNG..."),
    subItem(1533, L"Export Viewport JPEG..."),
    submenu(L"Render Source  >"),
    subItem(1522, L"Source: Active Camera"),
    subItem(1523, L"Source: Current Viewport"),
    submenu(L"Output Size  >"),
    subItem(1524, L"Use Current Viewport Size"),
    subItem(1525, L"1280 x 720"),
    subItem(1526, L"1920 x 1080"),
    subItem(1527, L"2560 x 1440"),
    separator(),
    item(1528, cropLabel),
    item(1529, L"Render Settings / Status..."),
};

// Tools menu (9017)
const MenuRow kToolsMenu[] = {
    item(1701, L"Select Tool   Q"),
    item(1702, L"Move Tool   W"),
    item(1703, L"Rotate Tool   E"),
    item(1704, L"Scale Tool   S"),
    separator(),
    item(1710, L"Axis Constraint: Free   Esc"),
    item(1711, L"Axis Constraint: X   X"),
    item(1712, L"Axis Constraint: Y   Y"),
    item(1713, L"Axis Constraint: Z   Z"),
    separator(),
    item(1720, snapLabel),
    item(1502, L"Frame Selected"),
    item(1501, L"Reset View"),
};

// Window menu (9018)
const MenuRow kWindowMenu[] = {
    item(1547, hideShowTimelineLabel),
    item(1509, perspectiveLabel),
    item(1534, orthographicLabel),
    item(1503, L"Toggle Projection"),
    item(1504, L"Toggle Camera View"),
    separator(),
    item(7210, L"Reset Workspace Layout"),
    separator(),
    item(9013, L"Timeline Command Set..."),
    item(9014, L"Presets Catalog..."),
    item(9015, L"Capsules Catalog..."),
};

// Timeline menu (9013)
const MenuRow kTimelineMenu[] = {
    submenu(L"Frame Navigation  >"),
    subItem(1540, L"Go to Start   Home"),
    subItem(1541, L"Previous Frame   Left"),
    subItem(1542, L"Next Frame   Right"),
    subItem(1543, L"Go to End   End"),
    submenu(L"Bridge Settings  >"),
    subItem(1544, L"Apply Timeline Fields"),
    subItem(1545, L"Reset Range: 1-120 @ 24 fps"),
    subItem(1546, loopLabel),
    subItem(1547, timelinePanelLabel),
    submenu(L"Transform Keyframes  >"),
    subItem(1550, L"Set / Update Transform Key   K"),
    subItem(1551, L"Delete Transform Key at Frame"),
    subItem(1552, L"Previous Transform Key   ,"),
    subItem(1553, L"Next Transform Key   ."),
    subItem(1554, L"Apply Keyed Transform at Frame"),
    subSeparator(),
    subItem(1555, L"Clear Selected Object Transform Keys"),
    submenu(L"Camera Keyframes  >"),
    subItem(1560, L"Set / Update Camera Key   Shift+C"),
    subItem(1561, L"Delete Camera Key at Frame"),
    subItem(1562, L"Previous Camera Key"),
    subItem(1563, L"Next Camera Key"),
    subItem(1564, L"Apply Keyed Camera Settings"),
    subSeparator(),
    subItem(1565, L"Clear Selected Camera Keys"),
    submenu(L"Light Keyframes  >"),
    subItem(1566, L"Set / Update Light Key   Shift+L"),
    subItem(1567, L"Delete Light Key at Frame"),
    subItem(1568, L"Previous Light Key"),
    subItem(1569, L"Next Light Key"),
    subItem(1570, L"Apply Keyed Light Settings"),
    subSeparator(),
    subItem(1571, L"Clear Selected Light Keys"),
    submenu(L"Keyframe Inspector  >"),
    subItem(1572, L"Select Current Frame Key"),
    subItem(1577, L"Select Previous Inspector Key"),
    subItem(1578, L"Select Next Inspector Key"),
    subSeparator(),
    subItem(1573, L"Apply Inspector Frame / Interp / Note"),
    subItem(1574, L"Capture Object Values to Key"),
    subItem(1575, L"Apply Selected Key to Object"),
    subItem(1576, L"Delete Selected Inspector Key"),
    subSeparator(),
    subItem(1579, L"Set Selected Key: Linear"),
    subItem(1580, L"Set Selected Key: Hold"),
    subItem(1581, L"Set Selected Key: Ease In"),
    subItem(1582, L"Set Selected Key: Ease Out"),
    subItem(1583, L"Set Selected Key: Ease In Out"),
    separator(),
    item(1548, L"Focus Timeline on Selected Object"),
};

// Presets menu (9014)
const MenuRow kPresetsMenu[] = {
    item(1590, presetBrowserLabel),
    item(1593, L"Preview Selected Preset..."),
    item(1594, L"Apply Selected Preset"),
    separator(),
    item(1591, L"Previous Preset"),
    item(1592, L"Next Preset"),
    submenu(L"Category Filter  >"),
    subItem(1595, L"All Categories"),
    subItem(1596, L"Starter"),
    subItem(1597, L"Material"),
    subItem(1598, L"Lighting"),
    subItem(1599, L"Camera"),
    subItem(1600, L"Animation"),
    submenu(L"Built-in Catalog  >"),
    subCatalog(fillPresetCatalog),
};

// Capsules menu (9015)
const MenuRow kCapsulesMenu[] = {
    item(1610, capsuleBrowserLabel),
    item(1613, L"Preview Selected Capsule..."),
    item(1614, L"Apply Selected Capsule"),
    separator(),
    item(1611, L"Previous Capsule"),
    item(1612, L"Next Capsule"),
    submenu(L"Capsule Category  >"),
    subItem(1615, L"All Categories"),
    subItem(1616, L"Object Kit"),
    subItem(1617, L"Workflow"),
    subItem(1618, L"Starter"),
    subItem(1620, L"Material"),
    subItem(1621, L"Lighting"),
    subItem(1619, L"Experimental"),
    submenu(L"Built-in Capsules  >"),
    subCatalog(fillCapsuleCatalog),
    submenu(L"Scene Starter Capsules  >"),
    subItem(2195, L"Clean Modeling Scene"),
    subItem(2196, L"Product Shot Starter"),
    subItem(2197, L"Animation Blocking Setup"),
    subItem(2198, L"Cinematic Turntable Starter"),
    subItem(2199, L"Moonlit Lookdev Starter"),
};

// Help menu (9004)
const MenuRow kHelpMenu[] = {
    item(1401, L"About Phase 65.5.1"),
    item(1402, L"Copyright"),
};

// Selection menu (9008)
const MenuRow kSelectionMenu[] = {
    item(1730, L"Selection: Object Mode"),
    item(1732, L"Selection: Mesh Vertices   1"),
    item(1733, L"Selection: Mesh Edges   2"),
    item(1734, L"Selection: Mesh Faces   3"),
    item(1736, L"Selection: Curve Points"),
    item(1735, L"Clear Component/Point Selection"),
};

// Axis menu (9009)
const MenuRow kAxisMenu[] = {
    item(1710, L"Axis Constraint: Free   Esc"),
    item(1711, L"Axis Constraint: X   X"),
    item(1712, L"Axis Constraint: Y   Y"),
    item(1713, L"Axis Constraint: Z   Z"),
};

// View-options dropdown of the viewport header's projection button
const MenuRow kViewOptionsMenu[] = {
    item(1509, perspectiveLabel),
    item(1534, orthographicLabel),
    separator(),
    item(1504, cameraViewCheckLabel),
    separator(),
    item(1502, L"Frame Selected"),
    item(1501, L"Reset View"),
};

// The outliner's context menu
const MenuRow kOutlinerContextMenu[] = {
    item(1801, L"New Group from Selection"),
    item(1802, L"Parent Selected To..."),
    item(1803, L"Unparent Selected"),
    separator(),
    item(1804, L"Toggle Visibility"),
    item(1805, L"Toggle Lock"),
    separator(),
    item(1201, L"Duplicate Selected"),
    item(1202, L"Delete Selected"),
    item(1203, L"Reset Transform"),
    separator(),
    item(1505, L"Set Selected Camera Active"),
    item(1504, L"Toggle Camera View"),
    item(1507, L"Toggle Camera Frustum Guides"),
};

struct MenuDefinition {
    std::int32_t menuId = 0;
    const MenuRow* rows = nullptr;
    std::size_t count = 0;
};

template <std::size_t N>
constexpr MenuDefinition menu(std::int32_t menuId, const MenuRow (&rows)[N]) {
    return MenuDefinition{menuId, rows, N};
}

const MenuDefinition kMenus[] = {
    menu(9001, kFileMenu),     menu(9016, kEditMenu),      menu(9002, kCreateMenu),   menu(9003, kObjectMenu),
    menu(9005, kMeshMenu),     menu(9006, kCurveMenu),     menu(9007, kModifierMenu), menu(9010, kMaterialMenu),
    menu(9011, kViewMenu),     menu(9012, kRenderMenu),    menu(9017, kToolsMenu),    menu(9018, kWindowMenu),
    menu(9013, kTimelineMenu), menu(9014, kPresetsMenu),   menu(9015, kCapsulesMenu), menu(9004, kHelpMenu),
    menu(9008, kSelectionMenu), menu(9009, kAxisMenu),
};

// =================================================================================================
// Building
// =================================================================================================

MenuItem makeItem(const MenuRow& row) {
    MenuItem built;
    switch (row.kind) {
        case RowKind::Item:
            built.id = row.id;
            built.label = row.stateLabel ? row.stateLabel() : row.label;
            break;
        case RowKind::Separator: built.separator = true; break;
        case RowKind::Submenu:
            built.label = row.label;
            built.opensSubmenu = true;
            break;
        case RowKind::Catalog: break;  // expanded by the caller
    }
    return built;
}

std::vector<MenuItem> buildItems(const MenuDefinition& definition) {
    std::vector<MenuItem> items;
    for (std::size_t i = 0; i < definition.count; ++i) {
        const MenuRow& row = definition.rows[i];
        if (row.level == 0) {
            items.push_back(makeItem(row));
            continue;
        }
        if (items.empty() || !items.back().opensSubmenu) continue;  // a submenu row always follows its entry
        std::vector<MenuItem>& submenuItems = items.back().submenu;
        if (row.kind == RowKind::Catalog) {
            if (row.fill) row.fill(submenuItems);
        } else {
            submenuItems.push_back(makeItem(row));
        }
    }
    return items;
}

}  // namespace

std::vector<MenuItem> buildMenuItems(std::int32_t menuId) {
    for (const MenuDefinition& definition : kMenus) {
        if (definition.menuId == menuId) return buildItems(definition);
    }
    return buildItems(menu(9004, kHelpMenu));
}

std::vector<MenuItem> buildViewOptionsItems() { return buildItems(menu(0, kViewOptionsMenu)); }

std::vector<MenuItem> buildOutlinerContextItems() { return buildItems(menu(0, kOutlinerContextMenu)); }

void appendCatalogItems(std::vector<MenuItem>& outItems, const std::vector<std::wstring>& labels,
                        std::int32_t firstId) {
    constexpr std::size_t kMaxCatalogItems = 80;
    for (std::size_t i = 0; i < labels.size() && i < kMaxCatalogItems; ++i) {
        MenuItem catalogItem;
        catalogItem.label = labels[i];
        catalogItem.id = firstId + static_cast<std::int32_t>(i);
        outItems.push_back(catalogItem);
    }
}

}  // namespace bh
