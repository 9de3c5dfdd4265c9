/*
 * Defines == and != for every document record by viewing each record as a tuple of references to
 * its members and comparing those tuples. Tuple comparison goes member by member in the listed
 * order and stops at the first mismatch. Nested records, vectors of them, and the curve, mesh and
 * modifier types compare through their own equality operators. Doubles compare exactly, so a value
 * that differs in its last bit makes two records unequal.
 */
#include "scene/documentRecords.h"

#include <tuple>

namespace bh {

// Every member takes part, in declaration order; a member added to a record must be added here,
// or the project round trip and the undo tests would no longer see it.
namespace {

// std::tie builds references, so no member is copied for a comparison.
auto members(const Transform& t) { return std::tie(t.position, t.rotation, t.scale); }
auto members(const MeshSummary& m) { return std::tie(m.primitive, m.vertices, m.edges, m.faces); }
auto members(const TextureMap& t) {
    return std::tie(t.channel, t.path, t.colorSpace, t.enabled, t.relative, t.missing, t.sourceKind,
                    t.mimeType, t.stagingNote, t.textureIndex, t.imageIndex, t.bufferView,
                    t.byteLength, t.embedded, t.dataUri, t.deferredDecode, t.lazyPreview,
                    t.unsupportedFormat);
}
// textureMaps compares element by element through the TextureMap operator, so both the order and
// the count of the maps matter.
auto members(const Material& m) {
    return std::tie(m.r, m.g, m.b, m.roughness, m.metallic, m.name, m.alpha, m.emission,
                    m.textureMaps, m.capsuleId, m.capsuleLabel, m.capsuleNote);
}
auto members(const CameraSettings& c) { return std::tie(c.fov, c.nearClip, c.farClip, c.aspect); }
auto members(const LightSettings& l) {
    return std::tie(l.type, l.intensity, l.range, l.spotAngle, l.areaSize, l.r, l.g, l.b,
                    l.capsuleId, l.capsuleLabel, l.capsuleNote);
}
auto members(const TransformKeyframe& k) {
    return std::tie(k.id, k.frame, k.transform, k.interpolation, k.note);
}
auto members(const CameraKeyframe& k) {
    return std::tie(k.id, k.frame, k.camera, k.interpolation, k.note);
}
auto members(const LightKeyframe& k) {
    return std::tie(k.id, k.frame, k.light, k.interpolation, k.note);
}
auto members(const TransformKeyframeTrack& t) {
    // keyframes compares as a whole vector, so the same keys in a different order make two tracks
    // unequal.
    return std::tie(t.schema, t.enabled, t.target, t.selectedKeyId, t.keyframes);
}
auto members(const CameraKeyframeTrack& t) {
    return std::tie(t.schema, t.enabled, t.target, t.selectedKeyId, t.keyframes);
}
auto members(const LightKeyframeTrack& t) {
    return std::tie(t.schema, t.enabled, t.target, t.selectedKeyId, t.keyframes);
}
auto members(const RenderSettings& r) {
    return std::tie(r.source, r.outputWidth, r.outputHeight, r.cropCameraFrame);
}
auto members(const TimelineSettings& t) {
    return std::tie(t.schema, t.frameStart, t.frameEnd, t.currentFrame, t.fps, t.loopPlayback,
                    t.showTimelinePanel, t.focusObjectId, t.bridgeMode);
}
auto members(const PresetBrowserState& p) {
    return std::tie(p.schema, p.visible, p.categoryFilter, p.selectedPresetId, p.lastPreviewStatus,
                    p.previewOnly);
}
auto members(const CapsuleBrowserState& c) {
    return std::tie(c.schema, c.visible, c.categoryFilter, c.selectedCapsuleId, c.lastPreviewStatus,
                    c.lastAppliedCapsuleId, c.appliedCapsuleCount, c.previewArmed);
}
auto members(const Collection& c) { return std::tie(c.id, c.name, c.objectIds); }
// This one tie reaches every sub-record an object owns, whatever its kind: a light object still
// compares its mesh, curve and camera data.
auto members(const SceneObject& o) {
    return std::tie(o.id, o.name, o.kind, o.collectionId, o.parentId, o.visible, o.locked,
                    o.importedMeshReadOnly, o.importedMeshConvertedEditable,
                    o.importedMeshSafeSelectionOnly, o.importedMeshEditSafety, o.objectCapsuleId,
                    o.objectCapsuleLabel, o.objectCapsuleNote, o.transform, o.material,
                    o.materialSlots, o.activeSlotIndex, o.mesh, o.meshData, o.curveData,
                    o.modifierStack, o.camera, o.light, o.transformAnimation, o.cameraAnimation,
                    o.lightAnimation);
}
// collections and objects compare in order, so two scenes holding the same objects in a different
// scene order are unequal.
auto members(const Scene& s) {
    return std::tie(s.id, s.name, s.activeCollectionId, s.activeCameraId, s.viewportShadingMode,
                    s.renderSettings, s.timelineSettings, s.presetBrowser, s.capsuleBrowser,
                    s.collections, s.objects);
}
auto members(const Project& p) { return std::tie(p.app, p.name, p.phase, p.schema, p.scene); }

}  // namespace

// The macro needs a members overload for the type in the unnamed namespace above; a type without
// one fails to compile rather than comparing only some of its members.
#define BH_DEFINE_EQUALITY(Type)                                                        \
    bool operator==(const Type& a, const Type& b) { return members(a) == members(b); } \
    bool operator!=(const Type& a, const Type& b) { return !(a == b); }

// The order of these definitions does not matter, since the header declares every operator before
// any members overload uses it.
BH_DEFINE_EQUALITY(Transform)
BH_DEFINE_EQUALITY(MeshSummary)
BH_DEFINE_EQUALITY(TextureMap)
BH_DEFINE_EQUALITY(Material)
BH_DEFINE_EQUALITY(CameraSettings)
BH_DEFINE_EQUALITY(LightSettings)
BH_DEFINE_EQUALITY(TransformKeyframe)
BH_DEFINE_EQUALITY(CameraKeyframe)
BH_DEFINE_EQUALITY(LightKeyframe)
BH_DEFINE_EQUALITY(TransformKeyframeTrack)
BH_DEFINE_EQUALITY(CameraKeyframeTrack)
BH_DEFINE_EQUALITY(LightKeyframeTrack)
BH_DEFINE_EQUALITY(RenderSettings)
BH_DEFINE_EQUALITY(TimelineSettings)
BH_DEFINE_EQUALITY(PresetBrowserState)
BH_DEFINE_EQUALITY(CapsuleBrowserState)
BH_DEFINE_EQUALITY(Collection)
BH_DEFINE_EQUALITY(SceneObject)
BH_DEFINE_EQUALITY(Scene)
BH_DEFINE_EQUALITY(Project)

#undef BH_DEFINE_EQUALITY

}  // namespace bh
