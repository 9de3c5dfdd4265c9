/*
 * Paints the inspector's texture preview panel and builds its diagnostic text from the selected
 * object. Every paint works on previewMaterial's normalised copy of the active slot. It picks that
 * copy's active map with findActiveTextureMap and asks the preview cache for the map's entry. The
 * entry's thumbnail is stretched into the checkered box, and its decode state feeds the status
 * line. A TextureProbeScope around the paint lets the thumbnail lookup and the text's lookup share
 * one look at the file, and the window procedure routes WM_PAINT here.
 */
#include "materials/texturePreviewWindow.h"

#include <algorithm>
#include <optional>
#include <string>

#include "chrome/chromeShapes.h"
#include "chrome/drawingScope.h"
#include "materials/materialInspectorText.h"
#include "materials/textureCache.h"
#include "materials/texturePaths.h"
#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "platform/windowPaint.h"
#include "scene/appState.h"
#include "scene/materialSlots.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "scene/textureMaps.h"

namespace bh {
namespace {

constexpr ColorRef kPanelFill = rgb(22, 27, 36);
constexpr ColorRef kPanelFrame = rgb(64, 74, 90);
constexpr ColorRef kTitleText = rgb(214, 226, 242);
constexpr ColorRef kBodyText = rgb(182, 194, 212);
constexpr ColorRef kCheckerLight = rgb(58, 64, 78);
constexpr ColorRef kCheckerDark = rgb(38, 44, 56);
constexpr ColorRef kThumbnailFrame = rgb(96, 104, 120);

void outline(DcHandle dc, const Rect& rect, ColorRef color) {
    // The hollow brush leaves the inside unpainted, so only the one-pixel frame is drawn over what
    // is already there.
    const ScopedPenBrush scope(dc, createPen(PS_SOLID, 1, color), getStockBrush(HOLLOW_BRUSH));
    rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void drawThumbnail(DcHandle dc, BitmapHandle thumbnail, const Rect& box) {
    const DcHandle memory = createCompatibleDc(dc);
    if (!memory) return;
    const BitmapHandle previous = selectObject(memory, thumbnail);
    // The box is 88 pixels square, so the 88 x 88 thumbnail is stretched into the 86 x 86 inside
    // of its frame; max keeps a degenerate box at one pixel.
    const int width = std::max(1, box.right - box.left - 2);
    const int height = std::max(1, box.bottom - box.top - 2);
    stretchBlt(dc, box.left + 1, box.top + 1, width, height, memory, 0, 0, kTextureThumbnailSize,
               kTextureThumbnailSize, SRCCOPY);
    // The thumbnail is selected out again before the memory context is deleted, so the bitmap
    // stays with its cache entry.
    selectObject(memory, previous);
    deleteDc(memory);
}

// The "Status: " value of a map: a staged source's label, else what the decode found.
std::wstring previewStatus(const TextureMap& map, const TexturePreviewEntry* entry) {
    std::wstring status;
    if (isStagedTextureSource(map)) {
        status = textureMapStatusLabel(map);
    } else if (entry && entry->exists && entry->decoded) {
        status = L"loaded lazily";
    } else if (entry && entry->exists) {
        status = L"load failed";
    } else {
        status = L"missing";
    }
    // The image size is appended whenever the entry knows it, for example "loaded lazily
    // 512x256".
    if (entry && entry->imageWidth >= 1 && entry->imageHeight >= 1) {
        status += L"  " + formatInteger(entry->imageWidth) + L"x" + formatInteger(entry->imageHeight);
    }
    return status;
}

// The active slot of a copy of the object, in normal form (its maps too): painting never
// changes the document.
Material previewMaterial(const SceneObject& selected) {
    SceneObject object;  // the material fields only: the mesh plays no part here
    object.name = selected.name;
    object.material = selected.material;
    object.materialSlots = selected.materialSlots;
    object.activeSlotIndex = selected.activeSlotIndex;
    normalizeMaterialSlots(object);  // leaves at least one slot
    return std::move(object.materialSlots[static_cast<std::size_t>(object.activeSlotIndex)]);
}

// The body text for the selected object's preview material (null: nothing selected).
std::wstring previewText(Material* material) {
    if (!material) return L"Assign a color/normal/roughness/alpha map to see file diagnostics and a thumbnail.";
    const TextureMap* map = findActiveTextureMap(*material);
    if (!map) return L"No active texture map on the selected material slot.\nResolved: -";
    const std::wstring source = textureChannelDisplayName(map->channel);
    // The entry is read at once, before the next cache lookup can invalidate it.
    const std::wstring status = previewStatus(*map, getTexturePreview(*map));
    // Last: it normalises the maps again, which leaves `map` dangling.
    const std::wstring resolved = activeTexturePathText(*material);
    return L"Source: " + source + L"\nStatus: " + status + L"\nResolved: " + resolved;
}

}  // namespace

void fillCheckerboard(DcHandle dc, const Rect& rect, ColorRef colourA, ColorRef colourB) {
    for (int y = rect.top; y < rect.bottom; y += 10) {
        for (int x = rect.left; x < rect.right; x += 10) {
            // Example: a 25-pixel-wide rect gets columns at offsets 0, 10 and 20, the last cut to
            // 5 pixels; the top-left cell is colourA.
            const bool odd = (((x - rect.left) / 10 + (y - rect.top) / 10) % 2) != 0;
            fillSolidRect(dc, Rect{x, y, std::min(x + 10, rect.right), std::min(y + 10, rect.bottom)},
                      odd ? colourB : colourA);
        }
    }
}

std::wstring buildTexturePreviewText() {
    const SceneObject* selected = findObjectById(appState.selectedObjectId);
    if (!selected) return previewText(nullptr);
    Material material = previewMaterial(*selected);
    return previewText(&material);
}

void paintTexturePreview(DcHandle dc, const Rect& rect) {
    const TextureProbeScope probeOncePerPaint;  // the thumbnail and the text look at the same file
    fillSolidRect(dc, rect, kPanelFill);
    outline(dc, rect, kPanelFrame);
    drawChromeText(dc, L"Texture Preview", Rect{rect.left + 8, rect.top + 6, rect.right - 8, rect.top + 24},
                   appState.ui.boldFont, kTitleText, TextPlacement::Left);

    const Rect box{rect.left + 10, rect.top + 28, rect.left + 98, rect.top + 116};
    fillCheckerboard(dc, box, kCheckerLight, kCheckerDark);
    const SceneObject* selected = findObjectById(appState.selectedObjectId);
    std::optional<Material> material;
    if (selected) {
        material = previewMaterial(*selected);
        // With no thumbnail drawn, this 6-pixel-inset swatch of the slot colour, each channel
        // clamped to 0..255, is what the box shows.
        fillSolidRect(dc, Rect{box.left + 6, box.top + 6, box.right - 6, box.bottom - 6},
                  rgb(std::clamp(material->r, 0, 255), std::clamp(material->g, 0, 255), std::clamp(material->b, 0, 255)));
        if (const TextureMap* map = findActiveTextureMap(*material)) {
            const TexturePreviewEntry* entry = getTexturePreview(*map);
            // Drawn while the entry pointer is fresh; previewText looks the map up again
            // afterwards.
            if (entry && entry->thumbnail) drawThumbnail(dc, entry->thumbnail.get(), box);
        }
    }
    outline(dc, box, kThumbnailFrame);
    // The same normalised copy is passed on, so the text describes the map whose thumbnail was
    // drawn.
    drawChromeText(dc, previewText(material ? &*material : nullptr),
                   Rect{box.right + 10, rect.top + 28, rect.right - 10, rect.bottom - 8}, appState.ui.smallFont,
                   kBodyText, TextPlacement::Wrapped);
}

namespace {

LResult onPaint(WindowHandle window) {
    PaintStruct paint;
    const DcHandle dc = beginPaint(window, paint);
    Rect client;
    getClientRect(window, client);
    // endPaint runs even when no context was returned, closing the paint begun above.
    if (dc) paintTexturePreview(dc, client);
    endPaint(window, paint);
    return 0;
}

}  // namespace

LResult texturePreviewWindowProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    switch (message) {
        case WM_PAINT: return onPaint(window);
        // Nonzero tells the system the background is handled; skipping the erase avoids a flash
        // before the full repaint.
        case WM_ERASEBKGND: return 1;
        default: return defWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace bh
