#include "shell/controlTable.h"

namespace bh {
namespace {

using C = MainControl;

constexpr ControlRow button(C c, int id, const wchar_t* text, bool hidden = false) {
    return ControlRow{c, ControlKind::OwnerButton, text, id, ControlFont::Bold, hidden};
}
constexpr ControlRow hiddenButton(C c, int id, const wchar_t* text) { return button(c, id, text, true); }
constexpr ControlRow label(C c, const wchar_t* text, ControlFont font = ControlFont::Ui,
                           bool hidden = false) {
    return ControlRow{c, ControlKind::Label, text, 0, font, hidden};
}
constexpr ControlRow edit(C c, int id = 0, const wchar_t* text = L"") {
    return ControlRow{c, ControlKind::EditField, text, id, ControlFont::Ui, false};
}
constexpr ControlRow window(C c, ControlKind kind, int id = 0) {
    return ControlRow{c, kind, L"", id, ControlFont::None, false};
}

constexpr std::array<ControlRow, kMainControlCount> kRows = {{
    // menu bar
    button(C::fileMenuButton, 9001, L"File"),
    button(C::editMenuButton, 9016, L"Edit"),
    button(C::createMenuButton, 9002, L"Create"),
    button(C::objectMenuButton, 9003, L"Object"),
    button(C::meshMenuButton, 9005, L"Mesh"),
    button(C::curveMenuButton, 9006, L"Curve"),
    button(C::modifierMenuButton, 9007, L"Modifier"),
    button(C::materialMenuButton, 9010, L"Material"),
    button(C::viewMenuButton, 9011, L"View"),
    button(C::renderMenuButton, 9012, L"Render"),
    button(C::toolsMenuButton, 9017, L"Tools"),
    button(C::windowMenuButton, 9018, L"Window"),
    hiddenButton(C::timelineMenuButton, 9013, L"Timeline"),
    hiddenButton(C::presetsMenuButton, 9014, L"Presets"),
    hiddenButton(C::capsulesMenuButton, 9015, L"Capsules"),
    button(C::helpMenuButton, 9004, L"Help"),
    // shelf labels
    label(C::shelfModeLabel, L"Work Mode", ControlFont::Small),
    label(C::shelfToolLabel, L"Context Actions", ControlFont::Small),
    label(C::shelfHintLabel,
          L"Mode-aware shelves keep the viewport open. Full commands remain in menus and right-click.",
          ControlFont::Small),
    // shelf: create
    hiddenButton(C::createCubeButton, 1101, L"Cube"),
    hiddenButton(C::createPlaneButton, 1105, L"Plane"),
    hiddenButton(C::createSphereButton, 1106, L"Sphere"),
    hiddenButton(C::createCylinderButton, 1107, L"Cylinder"),
    hiddenButton(C::createConeButton, 1108, L"Cone"),
    hiddenButton(C::createCameraButton, 1102, L"Camera"),
    hiddenButton(C::createLightButton, 1103, L"Light"),
    hiddenButton(C::createLineButton, 1120, L"Line"),
    hiddenButton(C::createBezierButton, 1121, L"Bezier"),
    hiddenButton(C::createCircleButton, 1122, L"Circle"),
    hiddenButton(C::createRectButton, 1123, L"Rect"),
    // shelf: drop-downs, tools, modes
    button(C::selectionMenuButton, 9008, L"Selection \u25BE"),
    button(C::axisMenuButton, 9009, L"Axis \u25BE"),
    button(C::selectToolButton, 1701, L"Select"),
    button(C::moveToolButton, 1702, L"Move"),
    button(C::rotateToolButton, 1703, L"Rotate"),
    button(C::scaleToolButton, 1704, L"Scale"),
    button(C::objectModeButton, 1730, L"Object"),
    button(C::editMeshModeButton, 1731, L"Edit Mesh"),
    button(C::editCurveModeButton, 1736, L"Edit Curve"),
    // shelf: components
    hiddenButton(C::vertexModeButton, 1732, L"Vertex"),
    hiddenButton(C::edgeModeButton, 1733, L"Edge"),
    hiddenButton(C::faceModeButton, 1734, L"Face"),
    hiddenButton(C::clearSelectionButton, 1735, L"Clear Sel"),
    // shelf: Edit Mesh operations
    hiddenButton(C::extrudeButton, 1740, L"Extrude"),
    hiddenButton(C::deleteComponentsButton, 1741, L"Del Comp"),
    hiddenButton(C::mergeButton, 1742, L"Merge"),
    hiddenButton(C::flipNormalsButton, 1743, L"Flip N"),
    hiddenButton(C::recalcNormalsButton, 1744, L"Recalc N"),
    hiddenButton(C::insetButton, 1745, L"Inset"),
    hiddenButton(C::bevelButton, 1746, L"Bevel"),
    hiddenButton(C::bridgeButton, 1747, L"Bridge"),
    hiddenButton(C::loopCutButton, 1748, L"Loop Cut"),
    hiddenButton(C::fillButton, 1749, L"Fill"),
    hiddenButton(C::separateButton, 1750, L"Separate"),
    hiddenButton(C::joinButton, 1751, L"Join"),
    // shelf: curve points
    hiddenButton(C::addCurvePointButton, 1760, L"Add Pt"),
    hiddenButton(C::deleteCurvePointButton, 1761, L"Del Pt"),
    hiddenButton(C::curveToMeshButton, 1762, L"Curve\u2192Mesh"),
    // shelf: axis
    hiddenButton(C::axisFreeButton, 1710, L"Free"),
    hiddenButton(C::axisXButton, 1711, L"X"),
    hiddenButton(C::axisYButton, 1712, L"Y"),
    hiddenButton(C::axisZButton, 1713, L"Z"),
    // shelf: snap, undo, redo
    button(C::snapButton, 1720, L"Snap"),
    button(C::undoButton, 1204, L"Undo"),
    button(C::redoButton, 1205, L"Redo"),
    // shelf: objects
    hiddenButton(C::duplicateButton, 1201, L"Duplicate"),
    hiddenButton(C::deleteButton, 1202, L"Delete"),
    hiddenButton(C::newGroupButton, 1801, L"New Group"),
    // shelf: modifiers
    hiddenButton(C::mirrorModifierButton, 1901, L"Mirror"),
    hiddenButton(C::arrayModifierButton, 1902, L"Array"),
    hiddenButton(C::bevelModifierButton, 1903, L"Bevel Mod"),
    hiddenButton(C::solidifyModifierButton, 1904, L"Solidify"),
    hiddenButton(C::subdivisionModifierButton, 1905, L"Subdiv"),
    hiddenButton(C::bendModifierButton, 1906, L"Bend"),
    hiddenButton(C::twistModifierButton, 1907, L"Twist"),
    hiddenButton(C::taperModifierButton, 1908, L"Taper"),
    hiddenButton(C::latticeModifierButton, 1909, L"Lattice"),
    // shelf: hierarchy
    hiddenButton(C::parentButton, 1802, L"Parent"),
    hiddenButton(C::unparentButton, 1803, L"Unparent"),
    hiddenButton(C::visibleButton, 1804, L"Visible"),
    hiddenButton(C::lockButton, 1805, L"Lock"),
    // viewport header
    button(C::frameSelectedButton, 1502, L"Frame"),
    button(C::resetViewButton, 1501, L"Reset View"),
    button(C::projectionButton, 1503, L"Ortho"),
    button(C::cameraButton, 1504, L"Camera"),
    button(C::shadingButton, 1514, L"Shading"),
    button(C::orbitNavButton, 1535, L"Orbit"),
    button(C::panNavButton, 1536, L"Pan"),
    button(C::dollyNavButton, 1537, L"Dolly"),
    button(C::cameraAimNavButton, 1538, L"Cam Aim"),
    // viewport tool strip: icons only
    button(C::stripSelectToolButton, 1701, L""),
    button(C::stripMoveToolButton, 1702, L""),
    button(C::stripRotateToolButton, 1703, L""),
    button(C::stripScaleToolButton, 1704, L""),
    button(C::stripObjectModeButton, 1730, L""),
    button(C::stripEditMeshModeButton, 1731, L""),
    hiddenButton(C::renderPngButton, 1520, L"Render PNG"),
    // timeline buttons
    button(C::timelineStartButton, 1540, L"|<"),
    button(C::timelinePrevFrameButton, 1541, L"<"),
    button(C::timelineNextFrameButton, 1542, L">"),
    button(C::timelineEndButton, 1543, L">|"),
    button(C::timelineApplyButton, 1544, L"Apply"),
    button(C::focusSelectedButton, 1548, L"Focus Selected"),
    button(C::keyAddButton, 1550, L"Key +"),
    button(C::keyDeleteButton, 1551, L"Key -"),
    button(C::prevKeyButton, 1552, L"Prev Key"),
    button(C::nextKeyButton, 1553, L"Next Key"),
    button(C::applyKeyButton, 1554, L"Apply Key"),
    button(C::cameraKeyAddButton, 1560, L"Cam Key +"),
    button(C::cameraKeyDeleteButton, 1561, L"Cam Key -"),
    button(C::applyCameraKeyButton, 1564, L"Apply Cam"),
    button(C::lightKeyAddButton, 1566, L"Light Key +"),
    button(C::lightKeyDeleteButton, 1567, L"Light Key -"),
    button(C::applyLightKeyButton, 1570, L"Apply Light"),
    // keyframe inspector buttons
    button(C::keySelectCurrentButton, 1572, L"Select Cur"),
    button(C::keyInspectorPrevButton, 1577, L"Prev"),
    button(C::keyInspectorNextButton, 1578, L"Next"),
    button(C::keyApplyMetaButton, 1573, L"Apply Meta"),
    button(C::keyCaptureButton, 1574, L"Capture Obj"),
    button(C::keyInspectorApplyButton, 1575, L"Apply Key"),
    button(C::keyInspectorDeleteButton, 1576, L"Delete Key"),
    // preset and capsule browser buttons
    button(C::presetPrevButton, 1591, L"Preset <"),
    button(C::presetNextButton, 1592, L"Preset >"),
    button(C::presetPreviewButton, 1593, L"Preview"),
    button(C::presetApplyButton, 1594, L"Apply"),
    button(C::presetFilterButton, 1595, L"Filter"),
    button(C::capsulePrevButton, 1611, L"Capsule <"),
    button(C::capsuleNextButton, 1612, L"Capsule >"),
    button(C::capsulePreviewButton, 1613, L"Preview Cap"),
    button(C::capsuleApplyButton, 1614, L"Apply Cap"),
    button(C::capsuleFilterButton, 1615, L"Filter"),
    hiddenButton(C::saveButton, 1003, L"Save"),
    // activity rail
    button(C::railOutlinerButton, 7201, L"Outliner"),
    button(C::railAssetsButton, 7202, L"Assets"),
    button(C::railMaterialsButton, 7203, L"Materials"),
    button(C::railSceneButton, 7204, L"Scene"),
    button(C::railHistoryButton, 7205, L"History"),
    // The search field shows its placeholder from the start; the outliner reads it as no filter.
    edit(C::outlinerSearchEdit, 7211, L"Search..."),
    label(C::railPanelTitleLabel, L"OUTLINER", ControlFont::Bold),
    label(C::railPanelDescriptionLabel,
          L"Scene hierarchy and visibility controls remain available in the Outliner tab."),
    label(C::railPanelDetailsLabel, L"Panel details"),
    button(C::railActionButton0, 7221, L"Action 1"),
    button(C::railActionButton1, 7222, L"Action 2"),
    button(C::railActionButton2, 7223, L"Action 3"),
    button(C::railActionButton3, 7224, L"Action 4"),
    button(C::railActionButton4, 7225, L"Action 5"),
    button(C::railActionButton5, 7226, L"Action 6"),
    // left tools
    button(C::leftToolsSelectButton, 1701, L"Select"),
    button(C::leftToolsMoveButton, 1702, L"Move"),
    button(C::leftToolsRotateButton, 1703, L"Rotate"),
    button(C::leftToolsScaleButton, 1704, L"Scale"),
    button(C::leftToolsObjectModeButton, 1730, L"Object"),
    button(C::leftToolsEditMeshModeButton, 1731, L"Edit Mesh"),
    hiddenButton(C::leftToolsAxisButton, 9009, L"Axis"),
    button(C::leftToolsFrameButton, 1502, L"Frame"),
    button(C::leftToolsSnapButton, 1720, L"Snap"),
    button(C::leftToolsResetViewButton, 1501, L"Reset View"),
    label(C::outlinerHeaderLabel, L"OUTLINER", ControlFont::Bold),
    window(C::outlinerList, ControlKind::ListBox, 2001),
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
    button(C::applyInspectorButton, 1301, L"Apply Inspector"),
    button(C::resetTransformButton, 1203, L"Reset Transform"),
    window(C::inspectorScrollbar, ControlKind::InspectorScrollbarWindow, 1601),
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

constexpr bool rowsFollowEnumOrder() {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (controlIndex(kRows[i].control) != i) return false;
    }
    return true;
}
static_assert(rowsFollowEnumOrder(), "control rows must follow the creation order of MainControl");

}  // namespace

const std::array<ControlRow, kMainControlCount>& mainControlTable() { return kRows; }

const ControlRow& controlRow(MainControl control) { return kRows[controlIndex(control)]; }

}  // namespace bh
