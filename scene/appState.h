// The one record that holds everything the running program knows, and its single instance
// appState: the open document, the editor and panel state, the undo history, the window handles
// and the texture-preview cache. Every subsystem reads and changes it in place; no function takes
// it as an argument. Only `project` is saved; everything else lives while the program runs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "scene/documentRecords.h"
#include "scene/editorModes.h"
#include "scene/uiRecords.h"
#include "scene/undoHistory.h"
#include "scene/vectorMath.h"

namespace bh {

struct AppState {
    // --- Process
    InstanceHandle hInstance;  // set by the entry point at start-up

    // --- Document
    Project project;  // replaced by New Project, Open and undo restores

    // --- Workspace panels (kept in the workspace settings file)
    RailPanel activeRailPanel = RailPanel::Outliner;  // set by the rail commands
    bool leftToolsOpen = true;                         // toggled by the Left Tools header
    std::wstring outlinerSearchText;                   // set by the search field, cleared by it
    bool settingSearchText = false;                    // set while the program writes the search field
    bool inspectorTransformOpen = true;                // toggled by the inspector section headers
    bool inspectorDisplayOpen = true;
    bool inspectorCameraOpen = true;
    bool inspectorKeyframesOpen = true;
    bool inspectorNotesOpen = true;

    // --- Selection, file and status
    std::wstring selectedObjectId;              // set by commands and picking; empty: none
    std::wstring projectPath;                   // set by Open and Save; cleared by New Project
    bool dirty = false;                         // changed only through setDirty (documentStatus.h)
    std::wstring statusText = L"\u25CF  Ready";  // the status line's text; set by setStatusText, setDirty
    std::wstring renderStatus = L"Render: ready";  // set by the still render
    // The next object number ("obj-" and the number). Kept in 64 bits so that it never wraps
    // into ids already in use; set by New Project, loads and undo restores.
    std::int64_t nextObjectNumber = 1;

    // --- View (orbit, projection, overlays)
    double viewYaw = -35.0;   // degrees; set by navigation
    double viewPitch = 24.0;  // degrees; positive looks down on the scene
    double viewZoom = 1.0;
    double viewPanX = 0.0;    // screen-space pan, pixels
    double viewPanY = 0.0;
    Vec3 viewTarget;
    bool orthographic = false;
    bool cameraView = false;  // view through the active camera
    bool showFrustums = true;
    bool showLookTargets = true;

    // --- Viewport drags (set on button down, cleared on release)
    NavigationMode navigationMode = NavigationMode::Orbit;
    bool orbitDragging = false;
    bool panDragging = false;
    bool dollyDragging = false;
    bool cameraAimDragging = false;
    bool transformDragging = false;
    Vec3 aimStartRotation;
    Vec3 orbitPivot;
    std::int32_t orbitPivotScreenX = 0;
    std::int32_t orbitPivotScreenY = 0;
    bool orbitPivotActive = false;

    // --- Editor modes and component selection (set by the mode and tool commands)
    TransformTool transformTool = TransformTool::Select;
    AxisConstraint axisConstraint = AxisConstraint::Free;
    InteractionMode interactionMode = InteractionMode::Object;
    ComponentMode componentMode = ComponentMode::Vertex;
    std::vector<std::int32_t> selectedVertices;     // cleared or pruned with every selection change
    std::vector<std::int32_t> selectedEdges;
    std::vector<std::int32_t> selectedFaces;
    std::vector<std::int32_t> selectedCurvePoints;
    std::int32_t activeModifierIndex = 0;  // clamped into the selected stack where used
    std::int32_t activeMaterialSlot = 0;   // copy of the selected object's active slot
    bool snapEnabled = false;

    // --- Drag scratch (set when a drag starts, cleared with the component selection)
    std::int32_t lastMouseX = 0;
    std::int32_t lastMouseY = 0;
    std::int32_t dragStartX = 0;
    std::int32_t dragStartY = 0;
    Transform dragStartTransform;
    std::vector<Vec3> dragStartCurvePoints;
    std::vector<std::int32_t> dragVertexIndices;
    std::vector<Vec3> dragStartVertexPositions;
    // What the transform drag in progress moves and whose: set by its start, cleared by its end,
    // so no step writes values saved by an earlier drag or another object's.
    TransformDragTarget dragTarget = TransformDragTarget::None;
    std::wstring dragObjectId;
    std::vector<std::int32_t> dragCurvePointIndices;  // the curve points a curve drag moves

    // --- Undo history (oldest first; emptied by New Project and Open through clearUndoHistory)
    std::vector<UndoSnapshot> undoStack;
    std::vector<UndoSnapshot> redoStack;
    std::uint64_t undoRevision = 0;  // grows with every change of either stack

    // --- Panels
    std::vector<OutlinerRow> outlinerRows;      // rebuilt by every outliner refresh
    std::vector<std::wstring> parentTargetIds;  // ids offered by the Parent to popup
    std::vector<HoverTipEntry> hoverTips;       // registered once at start-up
    WindowHandle hoverControl;                  // control whose tip is pending or shown
    std::wstring hoverTipText;
    Point hoverCursor;
    bool inspectorRelayoutPending = false;      // set by inspector scroll, cleared by layout
    std::wstring importReport = L"Import report: no glTF/GLB import yet.";  // set by the import
    bool inspectorThumbDragging = false;
    std::int32_t inspectorDragStartY = 0;
    std::int32_t inspectorDragStartScroll = 0;
    std::int32_t inspectorScroll = 0;           // pixels, 0..inspectorMaxScroll
    std::int32_t inspectorMaxScroll = 0;        // set by the layout pass

    // --- Timeline panel (drag state false/zero/empty when idle)
    std::int32_t timelineSelectedRow = 1;       // 0 camera/light, 1 transform, 2-4 components
    bool timelineScrubbing = false;
    bool timelineKeyDragging = false;
    bool timelineDragUndoPushed = false;
    // The snapshot a key press pushed, taken back whole when the key never moves: the press must
    // push it with pushTentativeUndoSnapshot; cleared when the drag ends.
    TentativeUndoPush timelineDragUndoPush;
    bool timelineDragKeyMoved = false;
    std::int32_t timelineDragKeyStartFrame = 0;
    std::int32_t timelineDragTrackKind = 0;     // 1 transform, 2 camera, 3 light
    std::wstring timelineDragKeyId;
    std::int32_t timelineDragKeyIndex = -1;     // the grabbed key's index; kept by every move

    // --- Windows and caches
    UiHandles ui;  // filled by the shell when the main window is created
    TexturePreviewCache texturePreviewCache;  // filled by texture lookups; emptied by the texture commands, Open, New and window destroy
};

extern AppState appState;

}  // namespace bh
