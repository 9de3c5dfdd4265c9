/*
 * Pins the default value of each field in the document records and in AppState before any window
 * exists. The records covered are the project, the scene and its settings and browser states,
 * objects, materials, textures, cameras, lights, keyframes, and the mesh, curve and modifier
 * records. Many checks compare a whole record with a default-constructed one, so the final test,
 * which shows equality notices a change at any depth, is what makes those comparisons meaningful.
 * Any change to a default in the records has to be mirrored here.
 */
#include <gtest/gtest.h>

#include "scene/appState.h"
#include "scene/documentRecords.h"

namespace bh {
namespace {

// A fresh Project carries the application name, a descriptive project name, and matching phase and
// schema numbers, each compared literally.
TEST(RecordDefaults, ProjectAndScene) {
    const Project p;
    EXPECT_EQ(p.app, L"Brimholt Studio");
    EXPECT_EQ(p.name, L"Brimholt Studio Phase 65.5.1 Imported Mesh Edit Safety");
    EXPECT_EQ(p.phase, 65000);
    EXPECT_EQ(p.schema, 65000);
    // The scene starts with active collection id "col-001" but an empty collection list, and with
    // no active camera id. The default Collection below carries that same id.
    const Scene& s = p.scene;
    EXPECT_EQ(s.id, L"scene-001");
    EXPECT_EQ(s.name, L"Scene");
    EXPECT_EQ(s.activeCollectionId, L"col-001");
    EXPECT_EQ(s.activeCameraId, L"");
    EXPECT_EQ(s.viewportShadingMode, ShadingMode::Lit);
    EXPECT_TRUE(s.collections.empty());
    EXPECT_TRUE(s.objects.empty());

    // Render output defaults to 1280 by 720 taken from the camera, with cropping to the camera
    // frame on.
    EXPECT_EQ(s.renderSettings.source, L"Camera");
    EXPECT_EQ(s.renderSettings.outputWidth, 1280);
    EXPECT_EQ(s.renderSettings.outputHeight, 720);
    EXPECT_TRUE(s.renderSettings.cropCameraFrame);

    // The timeline spans frames 1 to 120 at 24 fps, starting on frame 1 with looping playback and
    // its panel shown, and no focus object.
    const TimelineSettings& t = s.timelineSettings;
    EXPECT_EQ(t.schema, L"timeline-bridge-v1");
    EXPECT_EQ(t.frameStart, 1);
    EXPECT_EQ(t.frameEnd, 120);
    EXPECT_EQ(t.currentFrame, 1);
    EXPECT_EQ(t.fps, 24.0);
    EXPECT_TRUE(t.loopPlayback);
    EXPECT_TRUE(t.showTimelinePanel);
    EXPECT_EQ(t.focusObjectId, L"");
    EXPECT_EQ(t.bridgeMode, L"Scene3D");

    // Both browsers start visible with the "All" filter and a named entry preselected. The preset
    // browser is preview-only, and the capsule browser starts with nothing applied and its preview
    // not armed.
    const PresetBrowserState& pb = s.presetBrowser;
    EXPECT_EQ(pb.schema, L"preset-browser-v1");
    EXPECT_TRUE(pb.visible);
    EXPECT_EQ(pb.categoryFilter, L"All");
    EXPECT_EQ(pb.selectedPresetId, L"starter-clean-modeling-scene");
    EXPECT_EQ(pb.lastPreviewStatus, L"Preset Browser ready");
    EXPECT_TRUE(pb.previewOnly);

    const CapsuleBrowserState& cb = s.capsuleBrowser;
    EXPECT_EQ(cb.schema, L"brimholt-capsules-v1");
    EXPECT_TRUE(cb.visible);
    EXPECT_EQ(cb.categoryFilter, L"All");
    EXPECT_EQ(cb.selectedCapsuleId, L"capsule-basic-primitive-kit");
    EXPECT_EQ(cb.lastPreviewStatus, L"Brimholt Capsules ready");
    EXPECT_EQ(cb.lastAppliedCapsuleId, L"");
    EXPECT_EQ(cb.appliedCapsuleCount, 0);
    EXPECT_FALSE(cb.previewArmed);

    // The default Collection's id equals the scene's default activeCollectionId, and it starts
    // with no object ids.
    const Collection c;
    EXPECT_EQ(c.id, L"col-001");
    EXPECT_EQ(c.name, L"Main Collection");
    EXPECT_TRUE(c.objectIds.empty());
}

// A default object is a visible, unlocked mesh in "col-001" with no parent and an identity
// transform. Its mesh summary already claims a cube of 8 vertices, 12 edges and 6 faces while its
// meshData is still the empty default.
TEST(RecordDefaults, SceneObject) {
    const SceneObject o;
    EXPECT_EQ(o.id, L"");
    EXPECT_EQ(o.name, L"");
    EXPECT_EQ(o.kind, ObjectKind::Mesh);
    EXPECT_EQ(o.collectionId, L"col-001");
    EXPECT_EQ(o.parentId, L"");
    EXPECT_TRUE(o.visible);
    EXPECT_FALSE(o.locked);
    // All three imported-mesh flags start false, and the edit-safety text starts empty.
    EXPECT_FALSE(o.importedMeshReadOnly);
    EXPECT_FALSE(o.importedMeshConvertedEditable);
    EXPECT_FALSE(o.importedMeshSafeSelectionOnly);
    EXPECT_EQ(o.importedMeshEditSafety, L"");
    // Concatenating the three capsule strings checks that all of them are empty in one
    // expectation.
    EXPECT_EQ(o.objectCapsuleId + o.objectCapsuleLabel + o.objectCapsuleNote, L"");
    EXPECT_EQ(o.transform.position, (Vec3{0, 0, 0}));
    EXPECT_EQ(o.transform.rotation, (Vec3{0, 0, 0}));
    EXPECT_EQ(o.transform.scale, (Vec3{1, 1, 1}));
    // These whole-record comparisons hold only if operator== covers every member, which
    // RecordEquality checks at the end.
    EXPECT_EQ(o.material, Material());
    EXPECT_TRUE(o.materialSlots.empty());
    EXPECT_EQ(o.activeSlotIndex, 0);
    EXPECT_EQ(o.mesh.primitive, L"Cube");
    EXPECT_EQ(o.mesh.vertices, 8);
    EXPECT_EQ(o.mesh.edges, 12);
    EXPECT_EQ(o.mesh.faces, 6);
    EXPECT_EQ(o.meshData, MeshData());
    EXPECT_EQ(o.curveData, CurveData());
    EXPECT_TRUE(o.modifierStack.empty());
    EXPECT_TRUE(o.transformAnimation.keyframes.empty());
    EXPECT_TRUE(o.cameraAnimation.keyframes.empty());
    EXPECT_TRUE(o.lightAnimation.keyframes.empty());
}

TEST(RecordDefaults, MaterialTextureCameraLight) {
    // The default material is the colour 72/132/220 with roughness 0.55, no metal, full alpha, no
    // emission and no texture maps.
    const Material m;
    EXPECT_EQ(m.r, 72);
    EXPECT_EQ(m.g, 132);
    EXPECT_EQ(m.b, 220);
    EXPECT_EQ(m.roughness, 0.55);
    EXPECT_EQ(m.metallic, 0.0);
    EXPECT_EQ(m.name, L"Material");
    EXPECT_EQ(m.alpha, 1.0);
    EXPECT_EQ(m.emission, 0.0);
    EXPECT_TRUE(m.textureMaps.empty());
    EXPECT_EQ(m.capsuleId + m.capsuleLabel + m.capsuleNote, L"");

    // A default texture map is a disabled sRGB "color" channel with an empty relative path. Its
    // texture, image and buffer-view index fields all start at -1 and its byte length at 0.
    const TextureMap t;
    EXPECT_EQ(t.channel, L"color");
    EXPECT_EQ(t.path, L"");
    EXPECT_EQ(t.colorSpace, L"sRGB");
    EXPECT_FALSE(t.enabled);
    EXPECT_TRUE(t.relative);
    EXPECT_FALSE(t.missing);
    EXPECT_EQ(t.sourceKind + t.mimeType + t.stagingNote, L"");
    EXPECT_EQ(t.textureIndex, -1);
    EXPECT_EQ(t.imageIndex, -1);
    EXPECT_EQ(t.bufferView, -1);
    EXPECT_EQ(t.byteLength, 0u);
    // One EXPECT_FALSE over an || chain asserts that all five format and loading flags are false.
    EXPECT_FALSE(t.embedded || t.dataUri || t.deferredDecode || t.lazyPreview || t.unsupportedFormat);

    // The default camera aspect is 16:9, the same ratio as the 1280 by 720 render output.
    const CameraSettings c;
    EXPECT_EQ(c.fov, 50.0);
    EXPECT_EQ(c.nearClip, 0.1);
    EXPECT_EQ(c.farClip, 1000.0);
    EXPECT_EQ(c.aspect, 16.0 / 9.0);

    // A default light is a white-ish Point light of intensity 2 and range 10. The spot angle and
    // area size already hold values for when the type changes.
    const LightSettings l;
    EXPECT_EQ(l.type, L"Point");
    EXPECT_EQ(l.intensity, 2.0);
    EXPECT_EQ(l.range, 10.0);
    EXPECT_EQ(l.spotAngle, 35.0);
    EXPECT_EQ(l.areaSize, 2.0);
    EXPECT_EQ(l.r, 255);
    EXPECT_EQ(l.g, 244);
    EXPECT_EQ(l.b, 220);
    EXPECT_EQ(l.capsuleId + l.capsuleLabel + l.capsuleNote, L"");
}

// The three track kinds differ only in their schema and target strings. All start enabled with no
// selected key.
TEST(RecordDefaults, KeyframeTracksAndKeys) {
    const TransformKeyframeTrack tt;
    const CameraKeyframeTrack ct;
    const LightKeyframeTrack lt;
    EXPECT_EQ(tt.schema, L"transform-keyframes-v2");
    EXPECT_EQ(ct.schema, L"camera-keyframes-v2");
    EXPECT_EQ(lt.schema, L"light-keyframes-v2");
    EXPECT_EQ(tt.target, L"objectTransform");
    EXPECT_EQ(ct.target, L"cameraSettings");
    EXPECT_EQ(lt.target, L"lightSettings");
    EXPECT_TRUE(tt.enabled && ct.enabled && lt.enabled);
    EXPECT_EQ(tt.selectedKeyId + ct.selectedKeyId + lt.selectedKeyId, L"");

    // Every keyframe kind starts at frame 1 with an empty id and a default-constructed value
    // record.
    const TransformKeyframe tk;
    const CameraKeyframe ck;
    const LightKeyframe lk;
    EXPECT_EQ(tk.id + ck.id + lk.id, L"");
    EXPECT_EQ(tk.frame, 1);
    EXPECT_EQ(ck.frame, 1);
    EXPECT_EQ(lk.frame, 1);
    EXPECT_EQ(tk.transform, Transform());
    EXPECT_EQ(ck.camera, CameraSettings());
    EXPECT_EQ(lk.light, LightSettings());
    EXPECT_EQ(tk.interpolation, L"Linear");
    // The keyframe notes are fixed default strings and are compared verbatim.
    EXPECT_EQ(tk.note, L"Phase 52 transform keyframe");
    EXPECT_EQ(ck.note, L"Phase 53 camera keyframe");
    EXPECT_EQ(lk.note, L"Phase 53 light keyframe");
}

TEST(RecordDefaults, MeshCurveAndModifierRecords) {
    // The mesh record starts with empty lists, every validity flag false, no degenerate faces, and
    // the "No mesh data" validation. A default face uses material slot 0.
    const MeshData m;
    EXPECT_EQ(m.schema, L"mesh-data-v1");
    EXPECT_TRUE(m.vertices.empty() && m.faces.empty() && m.edges.empty() && m.uvs.empty());
    EXPECT_FALSE(m.normalsValid || m.boundsValid || m.uvsValid || m.uvPlaceholderValid);
    EXPECT_EQ(m.degenerateFaces, 0);
    EXPECT_EQ(m.validation, L"No mesh data");
    EXPECT_EQ(MeshFace().materialIndex, 0);

    // The curve record starts as an open Line with no points, resolution 16, no bevel or
    // extrusion, invalid bounds and the "No curve data" validation, the same text the curve tests
    // expect after rebuilding a non-curve object.
    const CurveData c;
    EXPECT_EQ(c.schema, L"curve-data-v1");
    EXPECT_EQ(c.type, L"Line");
    EXPECT_TRUE(c.points.empty());
    EXPECT_FALSE(c.closed);
    EXPECT_EQ(c.bevelRadius, 0.0);
    EXPECT_EQ(c.extrusion, 0.0);
    EXPECT_EQ(c.resolution, 16);
    EXPECT_FALSE(c.boundsValid);
    EXPECT_EQ(c.validation, L"No curve data");
    // A default control point sits at the origin with an Auto handle type and handles 0.25 either
    // side along x.
    const CurvePoint p;
    EXPECT_EQ(p.position, (Vec3{0, 0, 0}));
    EXPECT_EQ(p.handleIn, (Vec3{-0.25, 0, 0}));
    EXPECT_EQ(p.handleOut, (Vec3{0.25, 0, 0}));
    EXPECT_EQ(p.handleType, L"Auto");

    // A default modifier entry is marked not known, version 1, enabled, with a status saying it is
    // kept without evaluation. A default parameter is of the "number" kind with value 0 and flag
    // false.
    const ModifierEntry e;
    EXPECT_EQ(e.id, L"");
    EXPECT_EQ(e.type, L"Unknown");
    EXPECT_EQ(e.displayName, L"Unknown Modifier");
    EXPECT_TRUE(e.enabled);
    EXPECT_EQ(e.version, 1);
    EXPECT_FALSE(e.known);
    EXPECT_TRUE(e.parameters.empty());
    EXPECT_EQ(e.status, L"Unknown modifier preserved safely; no viewport evaluation yet.");
    const ModifierParameter mp;
    EXPECT_EQ(mp.kind, L"number");
    EXPECT_EQ(mp.number, 0.0);
    EXPECT_EQ(mp.key + mp.text, L"");
    EXPECT_FALSE(mp.flag);
}

// AppState starts with yaw -35 and pitch 24 at zoom 1, no pan, and a perspective view. It is in
// object interaction mode with the Select tool, no axis constraint, vertex component mode, and
// orbit navigation. The document is clean with no undo history, the window handles test false, and
// the preview cache is empty.
TEST(AppStateStart, ValuesBeforeAnyWindow) {
    const AppState s;
    // The embedded project must equal a fresh Project, so AppState adds nothing on top of the
    // document defaults.
    EXPECT_EQ(s.project, Project());
    EXPECT_EQ(s.nextObjectNumber, 1);
    EXPECT_EQ(s.viewYaw, -35.0);
    EXPECT_EQ(s.viewPitch, 24.0);
    EXPECT_EQ(s.viewZoom, 1.0);
    EXPECT_EQ(s.viewPanX, 0.0);
    EXPECT_EQ(s.viewPanY, 0.0);
    EXPECT_EQ(s.viewTarget, (Vec3{0, 0, 0}));
    EXPECT_FALSE(s.orthographic);
    EXPECT_FALSE(s.cameraView);
    EXPECT_TRUE(s.showFrustums);
    EXPECT_TRUE(s.showLookTargets);
    EXPECT_EQ(s.timelineSelectedRow, 1);
    EXPECT_EQ(s.activeRailPanel, RailPanel::Outliner);
    EXPECT_TRUE(s.leftToolsOpen);
    EXPECT_TRUE(s.inspectorTransformOpen && s.inspectorDisplayOpen && s.inspectorCameraOpen &&
                s.inspectorKeyframesOpen && s.inspectorNotesOpen);
    EXPECT_EQ(s.renderStatus, L"Render: ready");
    EXPECT_EQ(s.importReport, L"Import report: no glTF/GLB import yet.");
    EXPECT_EQ(s.transformTool, TransformTool::Select);
    EXPECT_EQ(s.axisConstraint, AxisConstraint::Free);
    EXPECT_EQ(s.interactionMode, InteractionMode::Object);
    EXPECT_EQ(s.componentMode, ComponentMode::Vertex);
    EXPECT_EQ(s.navigationMode, NavigationMode::Orbit);
    EXPECT_EQ(s.dragStartTransform, Transform());
    EXPECT_FALSE(s.dirty);
    EXPECT_TRUE(s.undoStack.empty() && s.redoStack.empty());
    EXPECT_FALSE(s.ui.mainWindow);
    EXPECT_FALSE(s.ui.statusLabel);
    EXPECT_EQ(s.ui.regions.viewportRect, Rect());
    EXPECT_TRUE(s.texturePreviewCache.entries.empty());
}

// Equality must see every member, however deep: the project round trip and the undo tests rely
// on comparing whole projects.
TEST(RecordEquality, SeesDeepChanges) {
    // The base object gets one entry in each nested list so that the changes below can reach a
    // member inside every nested record type.
    Project base;
    base.scene.objects.push_back(SceneObject());
    base.scene.objects[0].meshData.faces.push_back(MeshFace{{0, 1, 2}, {}, 0});
    base.scene.objects[0].material.textureMaps.push_back(TextureMap());
    base.scene.objects[0].modifierStack.push_back(ModifierEntry());
    base.scene.objects[0].modifierStack[0].parameters.push_back(ModifierParameter());
    base.scene.objects[0].lightAnimation.keyframes.push_back(LightKeyframe());
    base.scene.objects[0].curveData.points.push_back(CurvePoint());
    // The copy must compare equal before any change, otherwise the inequalities below would prove
    // nothing.
    const Project copy = base;
    EXPECT_EQ(copy, base);

    using Change = void (*)(Project&);
    // Each lambda changes one member at a different depth. The fps change of one millionth means a
    // floating member must not be compared with a loose tolerance.
    const Change changes[] = {
        [](Project& p) { p.phase = 65001; },
        [](Project& p) { p.scene.viewportShadingMode = ShadingMode::Solid; },
        [](Project& p) { p.scene.timelineSettings.fps = 24.000001; },
        [](Project& p) { p.scene.capsuleBrowser.previewArmed = true; },
        [](Project& p) { p.scene.objects[0].kind = ObjectKind::Camera; },
        [](Project& p) { p.scene.objects[0].meshData.faces[0].materialIndex = 1; },
        [](Project& p) { p.scene.objects[0].meshData.faces[0].uvIndices.push_back(0); },
        [](Project& p) { p.scene.objects[0].material.textureMaps[0].byteLength = 1; },
        [](Project& p) { p.scene.objects[0].modifierStack[0].parameters[0].flag = true; },
        [](Project& p) { p.scene.objects[0].lightAnimation.keyframes[0].light.g = 0; },
        [](Project& p) { p.scene.objects[0].curveData.points[0].handleType = L"Bezier"; },
        [](Project& p) { p.scene.objects[0].transform.scale.z = -1; },
        [](Project& p) { p.scene.objects[0].importedMeshSafeSelectionOnly = true; },
        [](Project& p) { p.scene.collections.push_back(Collection()); },
    };
    // Each change is applied to a fresh copy of base so that exactly one member differs per check.
    // The index in the message identifies which lambda failed.
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        Project changed = base;
        changes[i](changed);
        EXPECT_NE(changed, base) << "change " << i;
    }
}

}  // namespace
}  // namespace bh
