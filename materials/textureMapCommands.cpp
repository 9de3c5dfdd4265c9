/*
 * Runs the Material menu's texture commands on the active slot of the object returned by the
 * material-edit guard. The two edits take one undo snapshot through pushUndoForMaterialEdit and
 * then work on the object it returns. The refresh uses the guard's object directly and takes no
 * snapshot. Each command finds the channel's map with findTextureMap and ends in
 * finishTextureChange, which mirrors the active slot into the base material before emptying the
 * preview cache, marking the project unsaved and refreshing the panels.
 */
#include "materials/textureMapCommands.h"

#include "chrome/fileDialogs.h"
#include "materials/materialSlotCommands.h"
#include "materials/textureCache.h"
#include "materials/texturePaths.h"
#include "scene/appState.h"
#include "scene/documentStatus.h"
#include "scene/paths.h"
#include "scene/textureMaps.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

// Indexes without a bounds check, so activeSlotIndex must name an existing slot.
Material& activeSlot(SceneObject& object) {
    return object.materialSlots[static_cast<std::size_t>(object.activeSlotIndex)];
}

// The map no longer stands for an image inside an imported glTF source.
void clearStagedSource(TextureMap& map) {
    map.sourceKind.clear();
    map.mimeType.clear();
    map.stagingNote.clear();
    map.textureIndex = -1;
    map.imageIndex = -1;
    map.bufferView = -1;
    map.byteLength = 0;
    map.embedded = false;
    map.dataUri = false;
    map.deferredDecode = false;
    map.unsupportedFormat = false;
}

void finishTextureChange(SceneObject& object, const std::wstring& status) {
    // Copied first so the panels refreshed below read a base material that mirrors the edited
    // slot.
    object.material = activeSlot(object);
    clearTexturePreviewCache();
    setDirty(true);
    refreshAllPanels();
    setStatusText(status);
}

}  // namespace

void chooseTextureMapFile(const std::wstring& channelKey) {
    if (!requireMaterialEditTarget()) return;
    const FileDialogResult choice = promptTextureImageFile();
    if (!choice.ok) return;
    // Checked before the undo snapshot, so a refused path leaves the history untouched.
    if (hasControlCharacter(choice.path)) {
        setStatusText(L"\u25CF  Texture path contains control characters; nothing was stored");
        return;
    }
    SceneObject* object = pushUndoForMaterialEdit();
    if (!object) return;
    TextureMap* map = findTextureMap(activeSlot(*object), channelKey);
    if (!map) return;
    bool isRelative = false;
    map->path = makeProjectRelativePath(choice.path, isRelative);
    map->relative = isRelative;
    map->enabled = !map->path.empty();
    map->colorSpace = defaultTextureColorSpace(channelKey);
    clearStagedSource(*map);
    // Tested after the staged fields are cleared, because a staged source counts as available
    // without touching the disk.
    map->missing = map->enabled && !isTextureMapAvailable(*map);
    finishTextureChange(*object, L"\u25CF  " + textureChannelDisplayName(channelKey) +
                                     L" texture reference stored for active material");
}

void clearActiveTextureMap(const std::wstring& channelKey) {
    if (!requireMaterialEditTarget()) return;
    SceneObject* object = pushUndoForMaterialEdit();
    if (!object) return;
    TextureMap* map = findTextureMap(activeSlot(*object), channelKey);
    if (!map) return;
    map->path.clear();
    map->enabled = false;
    map->relative = true;
    map->missing = false;
    map->colorSpace = defaultTextureColorSpace(channelKey);
    finishTextureChange(*object, L"\u25CF  Cleared " + textureChannelDisplayName(channelKey) + L" texture metadata");
}

void refreshActiveTextureStatus() {
    SceneObject* object = requireMaterialEditTarget();
    if (!object) return;
    Material& slot = activeSlot(*object);
    normalizeTextureMaps(slot);
    for (TextureMap& map : slot.textureMaps) {
        // A disabled or pathless map is never flagged missing.
        map.missing = hasTexturePath(map) && !isTextureMapAvailable(map);
    }
    finishTextureChange(*object, L"\u25CF  Refreshed texture map missing/relative status for active material");
}

}  // namespace bh
