// Records that the application state holds for the shell and the texture previews: the handle
// block of the main window (UiHandles) with what its last layout pass laid out for, outliner
// rows, hover-tip registrations and texture preview cache entries. Declared here so scene/ needs neither shell/ nor materials/; only handle
// types of platform/handles.h and the owned bitmap of platform/gdiObjects.h, no Qt.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gdiObjects.h"
#include "platform/handles.h"

namespace bh {

// One decoded texture preview, keyed in AppState::texturePreviewCache by its resolved path.
// Move-only: the entry owns its thumbnail bitmap.
struct TexturePreviewEntry {
    std::wstring sourcePath;    // the map's stored path
    std::wstring resolvedPath;  // the cache key
    bool exists = false;        // the file was found (true for a staged placeholder)
    bool probed = false;        // true for file entries, false for staged placeholders
    bool decoded = false;       // the thumbnail was made
    std::int32_t imageWidth = 0;
    std::int32_t imageHeight = 0;
    std::int32_t sampleWidth = 0;
    std::int32_t sampleHeight = 0;
    std::vector<std::uint32_t> pixels;  // sample grid, top row first, 0x00BBGGRR
    std::uint64_t fileSize = 0;
    std::uint64_t fileTime = 0;
    OwnedBitmap thumbnail;      // 88 x 88; deleted with the entry or when the cache is cleared
    std::wstring message;       // the decode outcome for display
};

// The decoded texture previews, keyed by resolved path (plain character order). A cache, not
// document state: a copy of the application state (a test's saved state) starts with an empty
// cache instead of sharing thumbnails, and assigning one empties the target's.
struct TexturePreviewCache {
    std::map<std::wstring, TexturePreviewEntry> entries;

    TexturePreviewCache() = default;
    TexturePreviewCache(TexturePreviewCache&&) = default;
    TexturePreviewCache& operator=(TexturePreviewCache&&) = default;
    TexturePreviewCache(const TexturePreviewCache&) {}
    TexturePreviewCache& operator=(const TexturePreviewCache& other) {
        if (this != &other) entries.clear();
        return *this;
    }
};

// One row of the outliner list.
struct OutlinerRow {
    std::uint64_t objectIndex = 0;  // index in the scene's objects at the time of the refresh
    std::int32_t depth = 0;         // indent level 0..12
    // The object's state at the refresh, for drawing the row without walking the scene again.
    bool effectivelyVisible = true;
    bool effectivelyLocked = false;
    bool hasChildren = false;
};

// One hover-tip registration.
struct HoverTipEntry {
    WindowHandle control;
    std::wstring text;
};

// What the kind of the selected object changes in the layout.
enum class SelectedKind { None, Camera, Light, Other };

// The mode, component mode, axis and snap state whose texts a layout pass gave the shelf.
struct LaidOutShelf {
    std::int32_t interactionMode = 0;  // Object 0, Edit Mesh 1, Edit Curve 2
    std::int32_t componentMode = 0;    // Vertex 0, Edge 1, Face 2
    std::int32_t axisConstraint = 0;   // Free 0, X 1, Y 2, Z 3
    bool snapEnabled = false;
    bool operator==(const LaidOutShelf& o) const {
        return interactionMode == o.interactionMode && componentMode == o.componentMode &&
               axisConstraint == o.axisConstraint && snapEnabled == o.snapEnabled;
    }
};

// What the main window was last laid out for, which the checks that run a layout pass only when
// something it follows changed compare with the state now.
struct LaidOutFor {
    // Written by every layout pass.
    SelectedKind selected = SelectedKind::None;
    bool keyRows = false;  // whether the keyframe inspector's key rows had room
    LaidOutShelf shelf;
    std::int32_t detailsHeight = 520;  // the Details label's height
    std::int32_t detailsWidth = 0;     // the text width it was measured at
    // The browsers' visibility as the last pass run by layoutIfBrowsersToggled saw it; a pass run
    // elsewhere reads the same flags, so a stale pair costs one extra pass at most.
    bool presetBrowserVisible = true;
    bool capsuleBrowserVisible = true;
};

// The main window's regions in its client area, as a layout pass computes them.
struct MainRegions {
    Rect menuBarRect;
    Rect shelfRect;
    Rect railRect;
    Rect railPanelRect;
    Rect leftToolsRect;
    Rect railPanelContentRect;
    Rect viewportColumnRect;
    Rect viewportHeaderRect;
    Rect viewportRect;
    Rect timelineRect;
    Rect timelineRowsRect;
    Rect timelineTrackRect;
    Rect inspectorRect;
    Rect inspectorHeaderRect;
    Rect statusBarRect;
};

// Window, control and GDI handles of the main window and the rectangles of the layout pass.
// Null until the shell creates the windows; every user skips a null handle.
struct UiHandles {
    WindowHandle mainWindow;
    WindowHandle viewportWindow;

    FontHandle uiFont;
    FontHandle smallFont;
    FontHandle boldFont;
    FontHandle titleFont;
    BrushHandle panelBrush;
    BrushHandle editBrush;

    MainRegions regions;  // written by every layout pass
    LaidOutFor laidOutFor;  // written by the layout pass and layoutIfBrowsersToggled

    // Status bar labels.
    WindowHandle statusLabel;
    WindowHandle projectLabel;
    WindowHandle saveStateLabel;
    WindowHandle objectCountLabel;
    WindowHandle versionLabel;
    WindowHandle viewModeLabel;
    WindowHandle modeSnapLabel;
    WindowHandle viewAngleLabel;

    // Viewport header buttons.
    WindowHandle frameSelectedButton;
    WindowHandle resetViewButton;
    WindowHandle projectionButton;
    WindowHandle cameraButton;
    WindowHandle shadingButton;
    WindowHandle orbitNavButton;
    WindowHandle panNavButton;
    WindowHandle dollyNavButton;
    WindowHandle cameraAimNavButton;

    // Viewport tool strip.
    WindowHandle stripSelectToolButton;
    WindowHandle stripMoveToolButton;
    WindowHandle stripRotateToolButton;
    WindowHandle stripScaleToolButton;
    WindowHandle stripObjectModeButton;
    WindowHandle stripEditMeshModeButton;

    WindowHandle outlinerList;
    WindowHandle inspectorScrollbar;

    // Every other child control of the main window (created by the shell; x, y, z or r, g, b for
    // the field rows).

    // Menu bar
    WindowHandle fileMenuButton;
    WindowHandle editMenuButton;
    WindowHandle createMenuButton;
    WindowHandle objectMenuButton;
    WindowHandle meshMenuButton;
    WindowHandle curveMenuButton;
    WindowHandle modifierMenuButton;
    WindowHandle materialMenuButton;
    WindowHandle viewMenuButton;
    WindowHandle renderMenuButton;
    WindowHandle toolsMenuButton;
    WindowHandle windowMenuButton;
    WindowHandle timelineMenuButton;
    WindowHandle presetsMenuButton;
    WindowHandle capsulesMenuButton;
    WindowHandle helpMenuButton;

    // Shelf
    WindowHandle shelfModeLabel;
    WindowHandle shelfToolLabel;
    WindowHandle shelfHintLabel;
    WindowHandle createCubeButton;
    WindowHandle createPlaneButton;
    WindowHandle createSphereButton;
    WindowHandle createCylinderButton;
    WindowHandle createConeButton;
    WindowHandle createCameraButton;
    WindowHandle createLightButton;
    WindowHandle createLineButton;
    WindowHandle createBezierButton;
    WindowHandle createCircleButton;
    WindowHandle createRectButton;
    WindowHandle selectionMenuButton;
    WindowHandle axisMenuButton;
    WindowHandle selectToolButton;
    WindowHandle moveToolButton;
    WindowHandle rotateToolButton;
    WindowHandle scaleToolButton;
    WindowHandle objectModeButton;
    WindowHandle editMeshModeButton;
    WindowHandle editCurveModeButton;
    WindowHandle vertexModeButton;
    WindowHandle edgeModeButton;
    WindowHandle faceModeButton;
    WindowHandle clearSelectionButton;
    WindowHandle extrudeButton;
    WindowHandle deleteComponentsButton;
    WindowHandle mergeButton;
    WindowHandle flipNormalsButton;
    WindowHandle recalcNormalsButton;
    WindowHandle insetButton;
    WindowHandle bevelButton;
    WindowHandle bridgeButton;
    WindowHandle loopCutButton;
    WindowHandle fillButton;
    WindowHandle separateButton;
    WindowHandle joinButton;
    WindowHandle addCurvePointButton;
    WindowHandle deleteCurvePointButton;
    WindowHandle curveToMeshButton;
    WindowHandle axisFreeButton;
    WindowHandle axisXButton;
    WindowHandle axisYButton;
    WindowHandle axisZButton;
    WindowHandle snapButton;
    WindowHandle undoButton;
    WindowHandle redoButton;
    WindowHandle duplicateButton;
    WindowHandle deleteButton;
    WindowHandle newGroupButton;
    WindowHandle mirrorModifierButton;
    WindowHandle arrayModifierButton;
    WindowHandle bevelModifierButton;
    WindowHandle solidifyModifierButton;
    WindowHandle subdivisionModifierButton;
    WindowHandle bendModifierButton;
    WindowHandle twistModifierButton;
    WindowHandle taperModifierButton;
    WindowHandle latticeModifierButton;
    WindowHandle parentButton;
    WindowHandle unparentButton;
    WindowHandle visibleButton;
    WindowHandle lockButton;
    WindowHandle renderPngButton;
    WindowHandle saveButton;

    // Timeline panel
    WindowHandle timelineStartButton;
    WindowHandle timelinePrevFrameButton;
    WindowHandle timelineNextFrameButton;
    WindowHandle timelineEndButton;
    WindowHandle timelineApplyButton;
    WindowHandle focusSelectedButton;
    WindowHandle keyAddButton;
    WindowHandle keyDeleteButton;
    WindowHandle prevKeyButton;
    WindowHandle nextKeyButton;
    WindowHandle applyKeyButton;
    WindowHandle cameraKeyAddButton;
    WindowHandle cameraKeyDeleteButton;
    WindowHandle applyCameraKeyButton;
    WindowHandle lightKeyAddButton;
    WindowHandle lightKeyDeleteButton;
    WindowHandle applyLightKeyButton;
    WindowHandle timelineTitleLabel;
    WindowHandle timelineFrameLabel;
    WindowHandle timelineFrameCaption;
    WindowHandle timelineStartCaption;
    WindowHandle timelineEndCaption;
    WindowHandle timelineFpsCaption;
    WindowHandle transformKeysLabel;
    WindowHandle cameraLightKeysLabel;
    WindowHandle timelineFrameEdit;
    WindowHandle timelineStartEdit;
    WindowHandle timelineEndEdit;
    WindowHandle timelineFpsEdit;

    // Activity rail, rail panel and Left Tools
    WindowHandle railOutlinerButton;
    WindowHandle railAssetsButton;
    WindowHandle railMaterialsButton;
    WindowHandle railSceneButton;
    WindowHandle railHistoryButton;
    WindowHandle outlinerSearchEdit;
    WindowHandle railPanelTitleLabel;
    WindowHandle railPanelDescriptionLabel;
    WindowHandle railPanelDetailsLabel;
    WindowHandle railActionButtons[6];
    WindowHandle leftToolsSelectButton;
    WindowHandle leftToolsMoveButton;
    WindowHandle leftToolsRotateButton;
    WindowHandle leftToolsScaleButton;
    WindowHandle leftToolsObjectModeButton;
    WindowHandle leftToolsEditMeshModeButton;
    WindowHandle leftToolsAxisButton;
    WindowHandle leftToolsFrameButton;
    WindowHandle leftToolsSnapButton;
    WindowHandle leftToolsResetViewButton;
    WindowHandle outlinerHeaderLabel;

    // Inspector
    WindowHandle inspectorTitleLabel;
    WindowHandle typeCaption;
    WindowHandle typeField;
    WindowHandle nameCaption;
    WindowHandle nameEdit;
    WindowHandle transformSectionLabel;
    WindowHandle positionCaption;
    WindowHandle rotationCaption;
    WindowHandle scaleCaption;
    WindowHandle positionEdits[3];
    WindowHandle rotationEdits[3];
    WindowHandle scaleEdits[3];
    WindowHandle colorCaption;
    WindowHandle colorEdits[3];
    WindowHandle intensityCaption;
    WindowHandle intensityEdit;
    WindowHandle rangeFovCaption;
    WindowHandle rangeFovEdit;
    WindowHandle keyInspectorTitleLabel;
    WindowHandle keyInspectorSummaryLabel;
    WindowHandle keyFrameCaption;
    WindowHandle keyCurveCaption;
    WindowHandle keyNoteCaption;
    WindowHandle keyInspectorValuesLabel;
    WindowHandle keyFrameEdit;
    WindowHandle keyCurveEdit;
    WindowHandle keyNoteEdit;
    WindowHandle keySelectCurrentButton;
    WindowHandle keyInspectorPrevButton;
    WindowHandle keyInspectorNextButton;
    WindowHandle keyApplyMetaButton;
    WindowHandle keyCaptureButton;
    WindowHandle keyInspectorApplyButton;
    WindowHandle keyInspectorDeleteButton;
    WindowHandle presetBrowserTitleLabel;
    WindowHandle presetBrowserStatusLabel;
    WindowHandle presetBrowserDescriptionLabel;
    WindowHandle presetPrevButton;
    WindowHandle presetNextButton;
    WindowHandle presetPreviewButton;
    WindowHandle presetApplyButton;
    WindowHandle presetFilterButton;
    WindowHandle capsuleBrowserTitleLabel;
    WindowHandle capsuleBrowserStatusLabel;
    WindowHandle capsuleBrowserDescriptionLabel;
    WindowHandle capsulePrevButton;
    WindowHandle capsuleNextButton;
    WindowHandle capsulePreviewButton;
    WindowHandle capsuleApplyButton;
    WindowHandle capsuleFilterButton;
    WindowHandle texturePreviewWindow;
    WindowHandle inspectorInfoLabel;
    WindowHandle applyInspectorButton;
    WindowHandle resetTransformButton;

    // Popups
    WindowHandle hoverTipWindow;
};

}  // namespace bh
