// The field table of every saved record: its members in the order the project file holds them,
// each as a key, the record's member and the form of its value (project/jsonFields.h). One
// table drives both the writer and the reader of its record, so that nothing is written and not
// read. What a writer or a reader does beyond its table (clamps, normal forms, defaults that
// follow from other members) stays with it. Members that are written and deliberately not read
// (derived data, constants) are not in a table; their blocks write them beside it.
//
// A table is a struct with one static visit(record, fields), where record is the record or a
// const one and fields any visitor with the forms' methods.
#pragma once

#include <string>

#include "scene/curveData.h"
#include "scene/documentRecords.h"
#include "scene/hierarchy.h"
#include "scene/modifierStack.h"
#include "scene/shadingMode.h"

namespace bh {

// The kind a "kind" name stands for, by exact name; any other name is a Mesh.
ObjectKind objectKindFromName(const std::wstring& name);

// The shading mode a "viewportShadingMode" key stands for ("Material Preview" too); any other
// key is Lit.
ShadingMode shadingModeFromKey(const std::wstring& key);

// ---- document and scene -------------------------------------------------------------------------

// The document's own members after "app", which the file carries and the reader leaves alone.
struct ProjectFields {
    template <typename Record, typename Fields>
    static void visit(Record& project, Fields& fields) {
        fields.text("name", project.name);
        fields.integer("phase", project.phase);
        fields.integer("schema", project.schema);
    }
};

// The scene's plain members, before its settings blocks.
struct SceneFields {
    template <typename Record, typename Fields>
    static void visit(Record& scene, Fields& fields) {
        fields.text("id", scene.id);
        fields.text("name", scene.name);
        fields.text("activeCollectionId", scene.activeCollectionId);
        fields.text("activeCameraId", scene.activeCameraId);
        fields.choice("viewportShadingMode", scene.viewportShadingMode, shadingModeKey, shadingModeFromKey);
    }
};

struct RenderSettingsFields {
    template <typename Record, typename Fields>
    static void visit(Record& settings, Fields& fields) {
        fields.text("source", settings.source);
        fields.integer("outputWidth", settings.outputWidth);
        fields.integer("outputHeight", settings.outputHeight);
        fields.flag("cropCameraFrame", settings.cropCameraFrame);
    }
};

struct TimelineSettingsFields {
    template <typename Record, typename Fields>
    static void visit(Record& settings, Fields& fields) {
        fields.text("schema", settings.schema);
        fields.integer("frameStart", settings.frameStart);
        fields.integer("frameEnd", settings.frameEnd);
        fields.integer("currentFrame", settings.currentFrame);
        fields.fixed("fps", settings.fps);
        fields.flag("loopPlayback", settings.loopPlayback);
        fields.flag("showTimelinePanel", settings.showTimelinePanel);
        fields.text("focusObjectId", settings.focusObjectId);
        fields.text("bridgeMode", settings.bridgeMode);
    }
};

// Followed in the file by the constant "previewOnly": true, which is not read.
struct PresetBrowserFields {
    template <typename Record, typename Fields>
    static void visit(Record& state, Fields& fields) {
        fields.text("schema", state.schema);
        fields.flag("visible", state.visible);
        fields.text("categoryFilter", state.categoryFilter);
        fields.text("selectedPresetId", state.selectedPresetId);
        fields.text("lastPreviewStatus", state.lastPreviewStatus);
    }
};

struct CapsuleBrowserFields {
    template <typename Record, typename Fields>
    static void visit(Record& state, Fields& fields) {
        fields.text("schema", state.schema);
        fields.flag("visible", state.visible);
        fields.text("categoryFilter", state.categoryFilter);
        fields.text("selectedCapsuleId", state.selectedCapsuleId);
        fields.text("lastPreviewStatus", state.lastPreviewStatus);
        fields.text("lastAppliedCapsuleId", state.lastAppliedCapsuleId);
        fields.integer("appliedCapsuleCount", state.appliedCapsuleCount);
        fields.flag("previewArmed", state.previewArmed);
    }
};

// ---- object -------------------------------------------------------------------------------------

// An object's own members, before its blocks.
struct ObjectFields {
    template <typename Record, typename Fields>
    static void visit(Record& object, Fields& fields) {
        fields.text("id", object.id);
        fields.text("name", object.name);
        fields.choice("kind", object.kind, objectKindName, objectKindFromName);
        fields.text("collectionId", object.collectionId);
        fields.text("parentId", object.parentId);
        fields.flag("visible", object.visible);
        fields.flag("locked", object.locked);
        fields.flag("importedMeshReadOnly", object.importedMeshReadOnly);
        fields.flag("importedMeshConvertedEditable", object.importedMeshConvertedEditable);
        fields.flag("importedMeshSafeSelectionOnly", object.importedMeshSafeSelectionOnly);
        fields.text("importedMeshEditSafety", object.importedMeshEditSafety);
        fields.text("objectCapsuleId", object.objectCapsuleId);
        fields.text("objectCapsuleLabel", object.objectCapsuleLabel);
        fields.text("objectCapsuleNote", object.objectCapsuleNote);
    }
};

struct TransformFields {
    template <typename Record, typename Fields>
    static void visit(Record& transform, Fields& fields) {
        fields.point("position", transform.position);
        fields.point("rotation", transform.rotation);
        fields.point("scale", transform.scale);
    }
};

// An object's base material as its "material" block carries it.
struct MaterialColourFields {
    template <typename Record, typename Fields>
    static void visit(Record& material, Fields& fields) {
        fields.integer("r", material.r);
        fields.integer("g", material.g);
        fields.integer("b", material.b);
        fields.fixed("roughness", material.roughness);
        fields.fixed("metallic", material.metallic);
    }
};

struct MaterialCapsuleFields {
    template <typename Record, typename Fields>
    static void visit(Record& material, Fields& fields) {
        fields.text("capsuleId", material.capsuleId);
        fields.text("capsuleLabel", material.capsuleLabel);
        fields.text("capsuleNote", material.capsuleNote);
    }
};

// One entry of "slots"; its "textureMaps" object follows.
struct MaterialSlotFields {
    template <typename Record, typename Fields>
    static void visit(Record& material, Fields& fields) {
        fields.text("name", material.name);
        MaterialColourFields::visit(material, fields);
        fields.fixed("alpha", material.alpha);
        fields.fixed("emission", material.emission);
        MaterialCapsuleFields::visit(material, fields);
    }
};

struct TextureMapFields {
    template <typename Record, typename Fields>
    static void visit(Record& map, Fields& fields) {
        fields.text("channel", map.channel);
        fields.text("path", map.path);
        fields.text("colorSpace", map.colorSpace);
        fields.flag("enabled", map.enabled);
        fields.flag("relative", map.relative);
        fields.flag("missing", map.missing);
        fields.text("sourceKind", map.sourceKind);
        fields.text("mimeType", map.mimeType);
        fields.text("stagingNote", map.stagingNote);
        fields.integer("textureIndex", map.textureIndex);
        fields.integer("imageIndex", map.imageIndex);
        fields.integer("bufferView", map.bufferView);
        fields.count("byteLength", map.byteLength);
        fields.flag("embedded", map.embedded);
        fields.flag("dataUri", map.dataUri);
        fields.flag("deferredDecode", map.deferredDecode);
        fields.flag("lazyPreview", map.lazyPreview);
        fields.flag("unsupportedFormat", map.unsupportedFormat);
    }
};

struct MeshSummaryFields {
    template <typename Record, typename Fields>
    static void visit(Record& summary, Fields& fields) {
        fields.text("primitive", summary.primitive);
        fields.integer("vertices", summary.vertices);
        fields.integer("edges", summary.edges);
        fields.integer("faces", summary.faces);
    }
};

struct CameraFields {
    template <typename Record, typename Fields>
    static void visit(Record& camera, Fields& fields) {
        fields.fixed("fov", camera.fov);
        fields.fixed("nearClip", camera.nearClip);
        fields.fixed("farClip", camera.farClip);
        fields.fixed("aspect", camera.aspect);
    }
};

struct LightFields {
    template <typename Record, typename Fields>
    static void visit(Record& light, Fields& fields) {
        fields.text("type", light.type);
        fields.fixed("intensity", light.intensity);
        fields.fixed("range", light.range);
        fields.fixed("spotAngle", light.spotAngle);
        fields.fixed("areaSize", light.areaSize);
        fields.integer("r", light.r);
        fields.integer("g", light.g);
        fields.integer("b", light.b);
        fields.text("capsuleId", light.capsuleId);
        fields.text("capsuleLabel", light.capsuleLabel);
        fields.text("capsuleNote", light.capsuleNote);
    }
};

// ---- geometry and modifiers ---------------------------------------------------------------------

// The curve's own settings; its derived counts, bounds and validation follow, then its points.
struct CurveFields {
    template <typename Record, typename Fields>
    static void visit(Record& curve, Fields& fields) {
        fields.text("schema", curve.schema);
        fields.text("type", curve.type);
        fields.flag("closed", curve.closed);
        fields.fixed("bevelRadius", curve.bevelRadius);
        fields.fixed("extrusion", curve.extrusion);
        fields.integer("resolution", curve.resolution);
    }
};

struct CurvePointFields {
    template <typename Record, typename Fields>
    static void visit(Record& point, Fields& fields) {
        fields.point("position", point.position);
        fields.point("handleIn", point.handleIn);
        fields.point("handleOut", point.handleOut);
        fields.text("handleType", point.handleType);
    }
};

// One entry of "entries"; its "parameters" array follows.
struct ModifierEntryFields {
    template <typename Record, typename Fields>
    static void visit(Record& entry, Fields& fields) {
        fields.text("id", entry.id);
        fields.text("type", entry.type);
        fields.text("displayName", entry.displayName);
        fields.flag("enabled", entry.enabled);
        fields.integer("version", entry.version);
        fields.flag("known", entry.known);
        fields.text("status", entry.status);
    }
};

struct ModifierParameterFields {
    template <typename Record, typename Fields>
    static void visit(Record& parameter, Fields& fields) {
        fields.text("key", parameter.key);
        fields.text("kind", parameter.kind);
        fields.fixed("number", parameter.number);
        fields.text("text", parameter.text);
        fields.flag("flag", parameter.flag);
    }
};

// ---- keyframe tracks ----------------------------------------------------------------------------

// A track's settings, the same for the three tracks; its "keyframes" array follows.
struct TrackFields {
    template <typename Record, typename Fields>
    static void visit(Record& track, Fields& fields) {
        fields.text("schema", track.schema);
        fields.text("target", track.target);
        fields.flag("enabled", track.enabled);
        fields.text("selectedKeyId", track.selectedKeyId);
    }
};

// A key of a track: its id and frame, the members of its value (ValueFields, the value being the
// key's member at valueMember), its interpolation and note.
template <typename ValueFields, auto valueMember>
struct KeyFields {
    template <typename Record, typename Fields>
    static void visit(Record& key, Fields& fields) {
        fields.text("id", key.id);
        fields.integer("frame", key.frame);
        ValueFields::visit(key.*valueMember, fields);
        fields.text("interpolation", key.interpolation);
        fields.text("note", key.note);
    }
};

using TransformKeyFields = KeyFields<TransformFields, &TransformKeyframe::transform>;
using CameraKeyFields = KeyFields<CameraFields, &CameraKeyframe::camera>;
using LightKeyFields = KeyFields<LightFields, &LightKeyframe::light>;

}  // namespace bh
