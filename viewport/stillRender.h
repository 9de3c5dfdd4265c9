// Still render export: the scene drawn by the viewport's own paint into an offscreen 32-bit
// bitmap, seen from the orbit view or through the active camera, and written as a PNG or JPEG
// file; and the render settings commands (source, output size, camera-frame crop), the render
// status text and the settings summary dialog. Reached through the command dispatcher. The
// settings are the scene's RenderSettings, saved with the project.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/handles.h"
#include "scene/documentRecords.h"

namespace bh {

constexpr int kMinStillSide = 64;
constexpr int kMaxStillSide = 4096;
constexpr int kStillJpegQuality = 92;

// The command: asks for a file, renders the still at the settings' size and writes it (format 0
// PNG, 1 JPEG). useActiveCamera chooses the source; without it the settings' source does. A
// cancelled file prompt ends it silently; a failure sets "Render failed: ..." and shows it.
void exportStillRender(std::int32_t format, std::optional<bool> useActiveCamera);

// The scene drawn offscreen at width x height (each clamped to 64..4096), through the active
// camera or from the orbit view (also while camera view is on). With the crop the camera's frame
// fills the picture. Null with the reason in outError; otherwise the caller deletes the bitmap.
// The camera-view flag and the camera's aspect are restored before it returns.
BitmapHandle renderStillBitmap(int width, int height, bool useActiveCamera, bool cropCameraFrame,
                               std::wstring& outError);

// Encodes the bitmap to path (format 1 JPEG of quality 92, else PNG) through a temporary file, so
// a failure leaves no partial file. False with the reason in outError.
bool saveBitmapImage(BitmapHandle bitmap, const std::wstring& path, std::int32_t format, std::wstring& outError);

// "1280 x 720".
std::wstring formatRenderSize(const RenderSettings& settings);

// Sets the output size (from the viewport's client size, at least 64 x 64, when either side is
// below 1) and reports it with the label, or with the size when the label is empty.
void setRenderOutputSize(std::int32_t width, std::int32_t height, const std::wstring& label);
// "Viewport" stays "Viewport"; anything else sets "Camera". Reports an unchanged source.
void setRenderSource(const std::wstring& source);
void toggleCameraFrameCrop();
// AppState::renderStatus := text; the status line shows it after "●  ".
void setRenderStatus(const std::wstring& text);
// The summary of the settings and the last status in the modal dialog.
void showRenderSettingsDialog();

}  // namespace bh
