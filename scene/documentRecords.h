// The document: Project owns one Scene, which owns its collections and objects; every
// SceneObject owns all of its sub-records by value whatever its kind. Plain values with their
// defaults in the member initialisers; copying a Project is a deep copy (the undo history relies
// on it). Equality compares every member exactly. No functions beyond equality here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/curveData.h"
#include "scene/meshData.h"
#include "scene/modifierStack.h"
#include "scene/vectorMath.h"

namespace bh {

enum class ObjectKind : std::int32_t { Mesh = 0, Camera = 1, Light = 2, Empty = 3, Text = 4, Curve = 5, Group = 6 };
enum class ShadingMode : std::int32_t { Wireframe = 0, Solid = 1, Lit = 2, MaterialPreview = 3 };

struct Transform {
    Vec3 position;
    Vec3 rotation;               // Euler angles in degrees
    Vec3 scale{1.0, 1.0, 1.0};
};

struct MeshSummary {
    std::wstring primitive = L"Cube";  // names the primitive a rebuild makes
    std::int32_t vertices = 8;
    std::int32_t edges = 12;
    std::int32_t faces = 6;
};

struct TextureMap {
    std::wstring channel = L"color";
    std::wstring path;
    std::wstring colorSpace = L"sRGB";
    bool enabled = false;
    bool relative = true;
    bool missing = false;
    std::wstring sourceKind;     // empty for a plain file
    std::wstring mimeType;
    std::wstring stagingNote;
    std::int32_t textureIndex = -1;  // glTF texture index; -1 none
    std::int32_t imageIndex = -1;    // glTF image index; -1 none
    std::int32_t bufferView = -1;    // glTF buffer view of an embedded image; -1 none
    std::uint64_t byteLength = 0;
    bool embedded = false;
    bool dataUri = false;
    bool deferredDecode = false;
    bool lazyPreview = false;
    bool unsupportedFormat = false;
};

struct Material {
    std::int32_t r = 72;
    std::int32_t g = 132;
    std::int32_t b = 220;
    double roughness = 0.55;
    double metallic = 0.0;
    std::wstring name = L"Material";
    double alpha = 1.0;
    double emission = 0.0;
    std::vector<TextureMap> textureMaps;
    std::wstring capsuleId;
    std::wstring capsuleLabel;
    std::wstring capsuleNote;
};

struct CameraSettings {
    double fov = 50.0;  // degrees
    double nearClip = 0.1;
    double farClip = 1000.0;
    double aspect = 1.7777777777777777;
};

struct LightSettings {
    std::wstring type = L"Point";  // "Point", "Directional", "Spot" or "Area"
    double intensity = 2.0;
    double range = 10.0;
    double spotAngle = 35.0;       // degrees
    double areaSize = 2.0;
    std::int32_t r = 255;
    std::int32_t g = 244;
    std::int32_t b = 220;
    std::wstring capsuleId;
    std::wstring capsuleLabel;
    std::wstring capsuleNote;
};

struct TransformKeyframe {
    std::wstring id;  // "tkey-" and the frame once normalised
    std::int32_t frame = 1;
    Transform transform;
    std::wstring interpolation = L"Linear";
    std::wstring note = L"Phase 52 transform keyframe";
};

struct CameraKeyframe {
    std::wstring id;  // "ckey-" and the frame once normalised
    std::int32_t frame = 1;
    CameraSettings camera;
    std::wstring interpolation = L"Linear";
    std::wstring note = L"Phase 53 camera keyframe";
};

struct LightKeyframe {
    std::wstring id;  // "lkey-" and the frame once normalised
    std::int32_t frame = 1;
    LightSettings light;
    std::wstring interpolation = L"Linear";
    std::wstring note = L"Phase 53 light keyframe";
};

struct TransformKeyframeTrack {
    std::wstring schema = L"transform-keyframes-v2";
    bool enabled = true;
    std::wstring target = L"objectTransform";
    std::wstring selectedKeyId;
    std::vector<TransformKeyframe> keyframes;  // sorted by frame, then id
};

struct CameraKeyframeTrack {
    std::wstring schema = L"camera-keyframes-v2";
    bool enabled = true;
    std::wstring target = L"cameraSettings";
    std::wstring selectedKeyId;
    std::vector<CameraKeyframe> keyframes;
};

struct LightKeyframeTrack {
    std::wstring schema = L"light-keyframes-v2";
    bool enabled = true;
    std::wstring target = L"lightSettings";
    std::wstring selectedKeyId;
    std::vector<LightKeyframe> keyframes;
};

struct RenderSettings {
    std::wstring source = L"Camera";  // "Camera", "ActiveCamera" or "Viewport"
    std::int32_t outputWidth = 1280;
    std::int32_t outputHeight = 720;
    bool cropCameraFrame = true;
};

struct TimelineSettings {
    std::wstring schema = L"timeline-bridge-v1";
    std::int32_t frameStart = 1;
    std::int32_t frameEnd = 120;
    std::int32_t currentFrame = 1;
    double fps = 24.0;
    bool loopPlayback = true;
    bool showTimelinePanel = true;
    std::wstring focusObjectId;  // empty: the timeline focuses the scene
    std::wstring bridgeMode = L"Scene3D";
};

struct PresetBrowserState {
    std::wstring schema = L"preset-browser-v1";
    bool visible = true;
    std::wstring categoryFilter = L"All";
    std::wstring selectedPresetId = L"starter-clean-modeling-scene";
    std::wstring lastPreviewStatus = L"Preset Browser ready";
    bool previewOnly = true;
};

struct CapsuleBrowserState {
    std::wstring schema = L"brimholt-capsules-v1";
    bool visible = true;
    std::wstring categoryFilter = L"All";
    std::wstring selectedCapsuleId = L"capsule-basic-primitive-kit";
    std::wstring lastPreviewStatus = L"Brimholt Capsules ready";
    std::wstring lastAppliedCapsuleId;
    std::int32_t appliedCapsuleCount = 0;
    bool previewArmed = false;
};

struct Collection {
    std::wstring id = L"col-001";
    std::wstring name = L"Main Collection";
    std::vector<std::wstring> objectIds;  // member ids in the order they were added
};

struct SceneObject {
    std::wstring id;  // "obj-" and a number, given by the factory
    std::wstring name;
    ObjectKind kind = ObjectKind::Mesh;
    std::wstring collectionId = L"col-001";
    std::wstring parentId;  // empty: a root
    bool visible = true;
    bool locked = false;
    bool importedMeshReadOnly = false;
    bool importedMeshConvertedEditable = false;
    bool importedMeshSafeSelectionOnly = false;
    std::wstring importedMeshEditSafety;
    std::wstring objectCapsuleId;
    std::wstring objectCapsuleLabel;
    std::wstring objectCapsuleNote;
    Transform transform;
    Material material;                     // the base material; mirrors the active slot
    std::vector<Material> materialSlots;
    std::int32_t activeSlotIndex = 0;
    MeshSummary mesh;
    MeshData meshData;
    CurveData curveData;
    std::vector<ModifierEntry> modifierStack;
    CameraSettings camera;
    LightSettings light;
    TransformKeyframeTrack transformAnimation;
    CameraKeyframeTrack cameraAnimation;
    LightKeyframeTrack lightAnimation;
};

struct Scene {
    std::wstring id = L"scene-001";
    std::wstring name = L"Scene";
    std::wstring activeCollectionId = L"col-001";
    std::wstring activeCameraId;  // empty: no active camera
    ShadingMode viewportShadingMode = ShadingMode::Lit;
    RenderSettings renderSettings;
    TimelineSettings timelineSettings;
    PresetBrowserState presetBrowser;
    CapsuleBrowserState capsuleBrowser;
    std::vector<Collection> collections;
    std::vector<SceneObject> objects;  // scene order: "first of a kind", and the drawing order of all but faces
};

struct Project {
    std::wstring app = L"Brimholt Studio";
    std::wstring name = L"Brimholt Studio Phase 65.5.1 Imported Mesh Edit Safety";
    std::int32_t phase = 65000;
    std::int32_t schema = 65000;
    Scene scene;
};

#define BH_DECLARE_EQUALITY(Type)                 \
    bool operator==(const Type& a, const Type& b); \
    bool operator!=(const Type& a, const Type& b);

BH_DECLARE_EQUALITY(Transform)
BH_DECLARE_EQUALITY(MeshSummary)
BH_DECLARE_EQUALITY(TextureMap)
BH_DECLARE_EQUALITY(Material)
BH_DECLARE_EQUALITY(CameraSettings)
BH_DECLARE_EQUALITY(LightSettings)
BH_DECLARE_EQUALITY(TransformKeyframe)
BH_DECLARE_EQUALITY(CameraKeyframe)
BH_DECLARE_EQUALITY(LightKeyframe)
BH_DECLARE_EQUALITY(TransformKeyframeTrack)
BH_DECLARE_EQUALITY(CameraKeyframeTrack)
BH_DECLARE_EQUALITY(LightKeyframeTrack)
BH_DECLARE_EQUALITY(RenderSettings)
BH_DECLARE_EQUALITY(TimelineSettings)
BH_DECLARE_EQUALITY(PresetBrowserState)
BH_DECLARE_EQUALITY(CapsuleBrowserState)
BH_DECLARE_EQUALITY(Collection)
BH_DECLARE_EQUALITY(SceneObject)
BH_DECLARE_EQUALITY(Scene)
BH_DECLARE_EQUALITY(Project)

#undef BH_DECLARE_EQUALITY

}  // namespace bh
