/*
 * Puts the process back to its starting state in one call. The global appState is replaced first,
 * then each subsystem's cache or record kept outside it is cleared, and passing nullptr brings
 * back the built-in capsule and preset tables.
 */
#include "shell/applicationReset.h"

#include "materials/capsuleTable.h"
#include "materials/presetBrowser.h"
#include "scene/appState.h"
#include "viewport/meshCaches.h"
#include "viewport/meshDrawing.h"
#include "viewport/modifierPreviewCache.h"
#include "viewport/modifierPreviewDrawing.h"
#include "viewport/overlayTexts.h"
#include "viewport/viewportDrawing.h"

namespace bh {

void resetApplicationState() {
    appState = AppState();
    clearMeshCaches();
    forgetKeptFaceOrder();
    clearModifierPreviewCache();
    forgetDrawnModifierPreviews();
    clearLastPaintOverlayTexts();
    viewportDrawCounts() = ViewportDrawCounts();
    setCapsuleTableForTesting(nullptr);
    setPresetTableForTesting(nullptr);
}

}  // namespace bh
