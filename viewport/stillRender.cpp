// Sections: offscreen paint · encoding · export command · settings commands
#include "viewport/stillRender.h"

#include <algorithm>

#include "chrome/fileDialogs.h"
#include "chrome/modalDialog.h"
#include "platform/deviceContext.h"
#include "platform/dialogs.h"
#include "platform/gdiObjects.h"
#include "platform/imaging.h"
#include "scene/appState.h"
#include "scene/binaryFile.h"
#include "scene/documentStatus.h"
#include "scene/objectFactory.h"
#include "scene/renderSettings.h"
#include "shell/panelRefresh.h"
#include "viewport/picking.h"
#include "viewport/viewportPaint.h"

namespace bh {

// ===== Offscreen paint ===========================================================================

namespace {

// Limits of the camera aspect forced for a cropped still: a 4000 x 500 still (aspect 8.0) is drawn
// at 4.0, a 500 x 4000 still at 0.25.
constexpr double kMinCameraAspect = 0.25;
constexpr double kMaxCameraAspect = 4.0;

// What the still changes for its paint, put back when it goes out of scope whatever the paint did:
// the camera-view flag and the active camera's aspect (found again by id).
struct StillViewScope {
    // Saved at construction, so the scope must exist before the flag is changed for the paint.
    bool cameraView = false;
    std::wstring cameraId;
    double aspect = 0.0;
    StillViewScope() : cameraView(appState.cameraView) {}
    void keepCameraAspect(const SceneObject& camera) {
        cameraId = camera.id;
        aspect = camera.camera.aspect;
    }
    // The camera is looked up again by id rather than held by pointer. When it is no longer found,
    // only the camera-view flag is put back.
    ~StillViewScope() {
        if (!cameraId.empty()) {
            if (SceneObject* camera = findObjectById(cameraId)) camera->camera.aspect = aspect;
        }
        appState.cameraView = cameraView;
    }
    // Not copyable, because a copy would restore the saved state a second time.
    StillViewScope(const StillViewScope&) = delete;
    StillViewScope& operator=(const StillViewScope&) = delete;
};

// Through a camera the grid and icons are hidden, and the camera overlays go only when the still
// is also cropped to the camera frame. Selection and HUD never appear.
ViewportPaintOptions makeStillPaintOptions(bool throughCamera, bool cropCameraFrame) {
    ViewportPaintOptions options;
    options.showGrid = !throughCamera;
    options.showObjectIcons = !throughCamera;
    options.showSelection = false;
    options.showHud = false;
    options.showCameraOverlays = !(throughCamera && cropCameraFrame);
    return options;
}

}  // namespace

// The caller owns the returned bitmap. On every failure the result is empty and outError says why.
// Both sides are clamped to the still limits before anything is allocated.
BitmapHandle renderStillBitmap(int width, int height, bool useActiveCamera, bool cropCameraFrame,
                               std::wstring& outError) {
    const int w = std::clamp(width, kMinStillSide, kMaxStillSide);
    const int h = std::clamp(height, kMinStillSide, kMaxStillSide);
    SceneObject* camera = nullptr;
    // The camera is checked before any drawing context exists, so this early return has nothing to
    // free.
    if (useActiveCamera) {
        camera = findObjectById(appState.project.scene.activeCameraId);
        if (!camera || camera->kind != ObjectKind::Camera) {
            outError = L"No active camera is available. Add or select a camera, then use Ctrl+0 to set it active.";
            return BitmapHandle();
        }
    }
    // A memory context compatible with the screen: the layer draws the same on every context.
    const DcHandle dc = createCompatibleDc(DcHandle());
    if (!dc) {
        outError = L"Could not acquire a drawing context for render export.";
        return BitmapHandle();
    }
    BitmapInfoHeader header;
    header.width = w;
    header.height = -h;  // top-down rows
    std::uint32_t* bits = nullptr;
    BitmapHandle bitmap = createDibSection(dc, header, &bits);
    // Without a DIB there is no pointer to the pixels, so bits is reset and the alpha pass below
    // is skipped.
    if (!bitmap) {
        bits = nullptr;
        bitmap = createCompatibleBitmap(dc, w, h);
    }
    if (!bitmap) {
        deleteDc(dc);
        outError = L"Could not allocate a safe offscreen bitmap for render export.";
        return BitmapHandle();
    }
    // The previous bitmap is selected back before the context is deleted.
    const BitmapHandle previous = selectObject(dc, bitmap);
    {
        // The scope closes before the pixels are touched, so the camera flag and aspect are
        // restored as soon as the paint returns, even if it throws.
        StillViewScope scope;
        // A viewport still shows the orbit view even while the viewport looks through the camera.
        appState.cameraView = useActiveCamera;
        if (camera) {
            scope.keepCameraAspect(*camera);
            if (cropCameraFrame) {
                camera->camera.aspect =
                    std::clamp(static_cast<double>(w) / static_cast<double>(h), kMinCameraAspect, kMaxCameraAspect);
            }
        }
        paintViewport(dc, Rect{0, 0, w, h}, makeStillPaintOptions(useActiveCamera, cropCameraFrame));
    }
    // Sets the top byte of every 32-bit pixel to 0xFF so the encoded image reads as fully opaque.
    // The pixel count is computed in size_t.
    if (bits) {
        const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        for (std::size_t i = 0; i < count; ++i) bits[i] |= 0xFF000000u;
    }
    selectObject(dc, previous);
    deleteDc(dc);
    return bitmap;
}

// ===== Encoding ==================================================================================

bool saveBitmapImage(BitmapHandle bitmap, const std::wstring& path, std::int32_t format, std::wstring& outError) {
    if (!bitmap || path.empty()) {
        outError = L"Render export did not receive a valid bitmap or path.";
        return false;
    }
    if (!startImaging()) {
        outError = L"GDI+ could not start for image export.";
        return false;
    }
    const bool jpeg = format == 1;
    const std::string mime = jpeg ? "image/jpeg" : "image/png";
    bool ok = false;
    PixelImage pixels;
    std::string bytes;
    if (!hasImageEncoder(mime)) {
        outError = std::wstring(L"No compatible image encoder was available for ") + (jpeg ? L"JPEG" : L"PNG") + L".";
    } else if (!readBitmapPixels(bitmap, pixels) ||
               !succeeded(encodeImage(pixels, mime, jpeg ? kStillJpegQuality : -1, bytes)) ||
               !writeBinaryFile(path, bytes)) {  // the program's one checked write
        outError = L"GDI+ failed to write the image file.";
    } else {
        ok = true;
    }
    stopImaging();
    return ok;
}

// ===== Export command ============================================================================

namespace {

void reportRenderFailure(const std::wstring& error) {
    setRenderStatus(L"Render failed: " + error);
    messageBox(appState.ui.mainWindow, error, L"Render Export Failed", MB_OK | MB_ICONERROR);
}

}  // namespace

void exportStillRender(std::int32_t format, std::optional<bool> useActiveCamera) {
    // Normalized in place and then copied, so the whole export works from one consistent set of
    // values.
    RenderSettings& settings = appState.project.scene.renderSettings;
    normalizeRenderSettings(settings);
    const RenderSettings still = settings;
    // An explicit choice overrides the saved render source; with no choice, the saved source
    // decides between camera and viewport.
    const bool throughCamera = useActiveCamera.value_or(isCameraRenderSource(still.source));
    const FileDialogResult file = promptStillExportFile(format);
    // A cancelled file prompt ends the export with no status change.
    if (!file.ok) return;
    std::wstring error;
    const BitmapHandle bitmap =
        renderStillBitmap(still.outputWidth, still.outputHeight, throughCamera, still.cropCameraFrame, error);
    if (!bitmap) {
        reportRenderFailure(error);
        return;
    }
    const bool saved = saveBitmapImage(bitmap, file.path, format, error);
    // Freed whether or not saving succeeded.
    deleteObject(bitmap);
    if (!saved) {
        reportRenderFailure(error);
        return;
    }
    // Reports the width and height from the settings, as requested before renderStillBitmap clamps
    // them.
    setRenderStatus(std::wstring(L"Render exported ") + (format == 1 ? L"JPEG" : L"PNG") + L" " +
                    std::to_wstring(still.outputWidth) + L"x" + std::to_wstring(still.outputHeight) + L" from " +
                    (throughCamera ? L"active camera" : L"viewport"));
}

// ===== Settings commands =========================================================================

namespace {

std::wstring renderSourceName(const std::wstring& source) {
    return isCameraRenderSource(source) ? L"Active Camera" : L"Viewport";
}

// The settings are saved with the project: the change marks it unsaved and every panel shows it.
void showChangedRenderSettings() {
    normalizeRenderSettings(appState.project.scene.renderSettings);
    setDirty(true);
    refreshAllPanels();
}

}  // namespace

std::wstring formatRenderSize(const RenderSettings& settings) {
    return std::to_wstring(settings.outputWidth) + L" x " + std::to_wstring(settings.outputHeight);
}

// A width or height below 1 means the viewport's size, each side at least kMinStillSide; with no
// viewport window both sides become kMinStillSide. An empty label reports the formatted size, for
// example 800 x 600.
void setRenderOutputSize(std::int32_t width, std::int32_t height, const std::wstring& label) {
    RenderSettings& settings = appState.project.scene.renderSettings;
    if (width < 1 || height < 1) {
        const Rect client = viewportClientRect();
        width = std::max(client.right - client.left, kMinStillSide);
        height = std::max(client.bottom - client.top, kMinStillSide);
    }
    settings.outputWidth = width;
    settings.outputHeight = height;
    showChangedRenderSettings();
    setRenderStatus(L"Render output size: " + (label.empty() ? formatRenderSize(settings) : label));
}

// Any source other than exactly Viewport is stored as Camera. Choosing the current source only
// reports it and leaves the project unmarked.
void setRenderSource(const std::wstring& source) {
    RenderSettings& settings = appState.project.scene.renderSettings;
    const std::wstring wanted = source == L"Viewport" ? L"Viewport" : L"Camera";
    if (settings.source == wanted) {
        setRenderStatus(L"Render source already set to " + renderSourceName(wanted));
        return;
    }
    settings.source = wanted;
    showChangedRenderSettings();
    setRenderStatus(L"Render source: " + renderSourceName(wanted));
}

void toggleCameraFrameCrop() {
    RenderSettings& settings = appState.project.scene.renderSettings;
    settings.cropCameraFrame = !settings.cropCameraFrame;
    showChangedRenderSettings();
    setRenderStatus(std::wstring(L"Camera-frame crop ") + (settings.cropCameraFrame ? L"enabled" : L"disabled"));
}

// Kept in appState so the settings dialog can show it as the last status. The inspector is
// refreshed only once its label exists.
void setRenderStatus(const std::wstring& text) {
    appState.renderStatus = text;
    setStatusText(L"\u25CF  " + text);
    if (appState.ui.inspectorInfoLabel) refreshInspector();
}

void showRenderSettingsDialog() {
    RenderSettings& settings = appState.project.scene.renderSettings;
    // Normalized before display, so the dialog shows the values an export would use.
    normalizeRenderSettings(settings);
    const std::wstring message =
        L"Still Render Export v1\n\nSource: " + renderSourceName(settings.source) + L"\nOutput: " +
        formatRenderSize(settings) + L"\nCamera-frame crop: " + (settings.cropCameraFrame ? L"On" : L"Off") +
        L"\nLast status: " + appState.renderStatus +
        L"\n\nThis is a safe GDI viewport/camera still export layer. It writes PNG/JPEG proof images from the current "
        L"Phase 50 viewport pipeline; it is not yet a production offline renderer.";
    showModalDialog(L"Render Settings", message, L"OK", L"", false);
}

}  // namespace bh
