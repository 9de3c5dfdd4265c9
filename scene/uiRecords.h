// Records that the application state holds for the shell and the texture previews: the handle
// block of the main window (UiHandles), outliner rows, hover-tip registrations and texture
// preview cache entries. Declared here so scene/ needs neither shell/ nor materials/; only handle
// types of platform/handles.h, no Qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace bh {

// One decoded texture preview, keyed in AppState::texturePreviewCache by its resolved path.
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
    BitmapHandle thumbnail;     // owned by the entry; released when the cache is cleared
    std::wstring message;       // the decode outcome for display
};

// One row of the outliner list.
struct OutlinerRow {
    std::uint64_t objectIndex = 0;  // index in the scene's objects at the time of the refresh
    std::int32_t depth = 0;         // indent level 0..12
};

// One hover-tip registration.
struct HoverTipEntry {
    WindowHandle control;
    std::wstring text;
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

    // Layout rectangles, written by every layout pass.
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

    // The shell owns every other control handle of the main window and adds it here.
};

}  // namespace bh
