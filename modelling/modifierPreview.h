// The evaluation of an object's modifier stack into preview objects: Mirror and Array copies,
// meshes shaped by Bevel, Solidify, Subdivision, Bend, Twist and Taper, and Lattice cages, each
// tinted and named after its source. Evaluated afresh for every paint and never stored; the
// object itself is only read. Called by the viewport's preview drawing and by tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/documentRecords.h"

namespace bh {

// The most objects one evaluated stack yields, the base copy included.
constexpr std::size_t kMaxPreviewObjects = 96;

// One preview as the viewport draws it. Copies made by Mirror, Array and Lattice share their
// source's mesh until a shape entry rebuilds it, and a shape entry rebuilds each shared mesh
// once, so a stack costs one mesh build per distinct mesh rather than one per copy. `object`
// holds everything but the mesh data; its modifier stack and keyframe tracks are left empty
// because drawing never reads them.
struct ModifierPreview {
    SceneObject object;
    std::shared_ptr<MeshData> mesh;
    bool cage = false;  // a Lattice cage, or a copy of one: its stack stays empty
};

// The previews of the object's stack in drawing order; empty when the stack is empty or no
// entry produced anything. With a shape entry the shaped base copy comes first.
std::vector<ModifierPreview> evaluateModifierPreviewList(const SceneObject& object);

// True for the ids previews carry: ending in "-phase46-topology-preview" or
// "-lattice-cage-preview", or in "-mirror-preview" or "-array-preview" and a number. The
// viewport's caches keep such entries while the preview is drawn.
bool isModifierPreviewId(const std::wstring& id);

// The same previews as complete objects: each carries its mesh, and (cages apart) the source's
// modifier stack and keyframe tracks.
std::vector<SceneObject> evaluateModifierPreviews(const SceneObject& object);

}  // namespace bh
