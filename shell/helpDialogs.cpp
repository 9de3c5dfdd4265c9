/*
 * Shows the Help menu's two information dialogs through the shared modal dialog, one with the
 * release notes and one with the ownership notice.
 */
#include "shell/helpDialogs.h"

#include "chrome/modalDialog.h"

namespace bh {
namespace {

// The release-notes body for the About dialog. Embedded "\n" characters give the line breaks and
// blank lines, so the layout depends on the dialog drawing text with line breaks honoured.
constexpr const wchar_t* kReleaseNotes =
    L"Brimholt Studio - Phase 65.5.1 Imported Mesh Edit Safety\n"
    L"\n"
    L"This build keeps imported glTF and GLB meshes safe to work with. Imported meshes stay selectable "
    L"and movable in Object mode; component editing of them starts read-only until you convert the mesh "
    L"to an editable copy; dense meshes are guarded so that an edit never runs past the mesh budget, and "
    L"an edit that would be unsafe falls back to safe selection instead of changing the mesh.\n"
    L"\n"
    L"Import and viewport scope:\n"
    L"  - glTF 2.0 (.gltf with buffers, .glb) and OBJ with MTL materials come in as scene objects.\n"
    L"  - Dense meshes draw through sampled previews; very dense meshes draw as bounding boxes.\n"
    L"  - Wireframe, Solid, Lit and Material Preview shading with colour and alpha textures.\n"
    L"  - Imported meshes show their edit-safety state in the Outliner and the Inspector.\n"
    L"\n"
    L"Earlier work this build preserves:\n"
    L"  - Edit Mesh tools: extrude, inset, bevel, bridge, fill, merge, separate and join.\n"
    L"  - Curves, the modifier stack with live previews, and material slots with texture maps.\n"
    L"  - Transform, camera and light keyframes on the timeline with the keyframe inspector.\n"
    L"  - Presets, capsules, still renders and the JSON project file.\n"
    L"\n"
    L"See Help > Copyright for ownership details.";

}  // namespace

// Title, body, the label for the first button, an empty second label and false are passed. Any
// result the dialog returns is not read here.
void showAboutDialog() { showModalDialog(L"Brimholt Studio - Phase 65.5.1", kReleaseNotes, L"Brask On", L"", false); }

// Shows the ownership notice with the same one-button call pattern as the About dialog.
void showCopyrightDialog() {
    showModalDialog(L"Brimholt Studio - Copyright",
                    L"Brimholt Studio is the property of its authors. All rights reserved.", L"OK", L"", false);
}

}  // namespace bh
