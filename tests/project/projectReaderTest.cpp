// The project reader: a full save-and-read round trip of a project in which every field holds a
// non-default value, the reader's defaults, caps and repairs, old and damaged fixture files, and
// hostile texts (every prefix of a file, huge strings, 50 MB inputs).
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>

#include <string>

#include "project/projectReader.h"
#include "project/projectWriter.h"
#include "scene/curveData.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/primitiveMeshes.h"
#include "tests/support/fileBytes.h"
#include "tests/support/hostileProjectTexts.h"
#include "tests/support/keyLists.h"

namespace bh {
namespace {

// Reads a named file from the project folder under BH_FIXTURES_DIR as raw bytes, so each fixture
// test hands the reader exactly what is stored on disk.
std::string readFixture(const std::string& name) {
    return readFileBytes(std::filesystem::path(BH_FIXTURES_DIR) / "project" / name);
}

// ---- a project with every field away from its default -------------------------------------------

Transform makeTransform(double seed) {
    // The seed moves position.x, rotation.x and scale.y, so transforms made with different seeds
    // differ. 0.1 + 0.2 and 1.0 / 3.0 have no short exact decimal form, so the exact == comparison
    // after a round trip passes only if every digit is written and read back.
    Transform t;
    t.position = {1.25 + seed, -2.5, 0.1 + 0.2};
    t.rotation = {10 + seed, -20.5, 1.0 / 3.0};
    t.scale = {1.5, 2 + seed, 0.75};
    return t;
}

// Gives each shared field of a scene object a non-default value. The number sets the id
// obj-<number>, which the rich project's parent, camera and focus references rely on. The name
// carries a quote and two non-ASCII characters and the note a backslash, so text escaping is
// tested on every object.
void fillCommonFields(SceneObject& object, int number) {
    object.id = L"obj-" + std::to_wstring(number);
    object.name = L"Object \"" + std::to_wstring(number) + L"\" \u00E9\u4E2D";
    object.collectionId = L"col-extra";
    object.objectCapsuleId = L"capsule-" + std::to_wstring(number);
    object.objectCapsuleLabel = L"Label " + std::to_wstring(number);
    object.objectCapsuleNote = L"Note with \\ backslash";
    object.transform = makeTransform(number);
    object.camera = CameraSettings{65.5, 0.25, 500, 1.5};
    object.light = LightSettings{L"Spot", 7.5, 25, 45, 3.5, 200, 100, 50, L"light-cap", L"Key", L"warm key"};

    object.transformAnimation.enabled = false;
    object.transformAnimation.selectedKeyId = L"tkey-20";
    // One interpolation name per key, by index, so the three transform keys each take a different
    // curve.
    const wchar_t* curves[] = {L"Hold", L"Ease In", L"Ease In Out"};
    // Frames 5, 20 and 40 are distinct and already ascending, so the load's sort and
    // one-key-per-frame merge leave these tracks unchanged. Ids take the frame, for example
    // tkey-20 at frame 20, and that is the key selectedKeyId names.
    const int frames[] = {5, 20, 40};
    for (int i = 0; i < 3; ++i) {
        TransformKeyframe t;
        t.id = L"tkey-" + std::to_wstring(frames[i]);
        t.frame = frames[i];
        // Seeds 0, 0.5 and 1 give each transform key its own position.x, rotation.x and scale.y.
        t.transform = makeTransform(i * 0.5);
        t.interpolation = curves[i];
        t.note = L"transform key " + std::to_wstring(i);
        object.transformAnimation.keyframes.push_back(t);

        CameraKeyframe c;
        c.id = L"ckey-" + std::to_wstring(frames[i]);
        c.frame = frames[i];
        // The fov is 30, 31 and 32 for the three keys, so a reader that mixed up keys would fail
        // the comparison.
        c.camera = CameraSettings{30.0 + i, 0.5, 750.25, 2.25};
        c.interpolation = L"Ease Out";
        c.note = L"camera key";
        object.cameraAnimation.keyframes.push_back(c);

        LightKeyframe l;
        l.id = L"lkey-" + std::to_wstring(frames[i]);
        l.frame = frames[i];
        l.light = LightSettings{L"Area", 3.0 + i, 12.5, 60, 4.25, 10, 20, 30, L"rig", L"Fill", L"soft"};
        l.interpolation = L"Hold";
        l.note = L"light key";
        object.lightAnimation.keyframes.push_back(l);
    }
    // Every selected key id names a key that exists (ckey-5, lkey-40), so no dangling reference is
    // cleared on load.
    object.cameraAnimation.selectedKeyId = L"ckey-5";
    object.lightAnimation.enabled = false;
    object.lightAnimation.selectedKeyId = L"lkey-40";
}

// Two material slots. Glass starts as a full copy of oak and then replaces its name, capsule id
// and texture list. The staged texture sets every optional texture field away from its default.
std::vector<Material> makeSlots() {
    Material oak;
    oak.name = L"Oak";
    oak.r = 10;
    oak.g = 20;
    oak.b = 30;
    oak.roughness = 0.25;
    oak.metallic = 0.75;
    oak.alpha = 0.5;
    oak.emission = 1.25;
    oak.capsuleId = L"cap-wood";
    oak.capsuleLabel = L"Wood";
    oak.capsuleNote = L"warm grain";
    TextureMap color;
    color.path = L"textures/oak-missing.png";
    color.enabled = true;
    TextureMap metallic;
    metallic.channel = L"metallic";
    metallic.path = L"maps/m.png";
    metallic.colorSpace = L"ACEScg";
    // The colour map keeps the default channel and colour space. The metallic map keeps the
    // default enabled flag. Between them every TextureMap field leaves its default in at least one
    // map.
    oak.textureMaps = {color, metallic};

    Material glass = oak;
    glass.name = L"Glass";
    glass.capsuleId = L"cap-glass";
    TextureMap staged;
    staged.channel = L"normal";
    staged.path = L"embedded://image3";
    staged.colorSpace = L"Linear";
    staged.enabled = true;
    staged.relative = false;
    staged.sourceKind = L"embedded-bufferView";
    staged.mimeType = L"image/png";
    staged.stagingNote = L"bufferView 4";
    staged.textureIndex = 2;
    staged.imageIndex = 3;
    staged.bufferView = 4;
    // 123456789012 is above 2^32 (about 4.29e9), so the value survives only if it is written and
    // read as a 64-bit number.
    staged.byteLength = 123456789012ull;
    staged.embedded = true;
    staged.dataUri = true;
    staged.deferredDecode = true;
    staged.lazyPreview = true;
    staged.unsupportedFormat = true;
    glass.textureMaps = {staged};
    return {oak, glass};
}

// Builds the one object with stored mesh data, material slots and a modifier stack.
// fillCommonFields runs first, so the capsule id set after it replaces the common capsule-<number>
// value.
SceneObject makeMeshObject() {
    SceneObject object;
    object.kind = ObjectKind::Mesh;
    fillCommonFields(object, 1);
    object.objectCapsuleId = L"phase65-gltf-import";
    object.importedMeshReadOnly = true;
    object.importedMeshConvertedEditable = true;
    object.importedMeshSafeSelectionOnly = true;
    object.importedMeshEditSafety = L"Imported safely";
    object.mesh.primitive = L"Custom Hull";
    object.meshData.schema = L"mesh-data-v7";
    // Values such as 1/3, -1e-7 and 12345.678901 test that vertex coordinates keep full precision
    // and their sign through text.
    object.meshData.vertices = {{0, 0, 0}, {1.0 / 3.0, 0, -1e-7}, {1, 12345.678901, 0}, {0, 1, 0.1 + 0.2}, {0.5, 0.5, 2}};
    object.meshData.uvs = {{0, 0}, {2.0 / 3.0, 0}, {1, 1}, {0, 1}, {0.5, 0.125}};
    // Three face shapes: a quad with UVs on material slot 1, a triangle with no UV indices, and a
    // UV-mapped triangle. Absent and present UV lists must both round-trip.
    MeshFace quad;
    quad.indices = {0, 1, 2, 3};
    quad.uvIndices = {0, 1, 2, 3};
    quad.materialIndex = 1;
    MeshFace plain;
    plain.indices = {0, 1, 4};
    MeshFace mapped;
    mapped.indices = {1, 2, 4};
    mapped.uvIndices = {1, 2, 4};
    object.meshData.faces = {quad, plain, mapped};
    object.materialSlots = makeSlots();
    // Index 1 selects the glass slot, which is away from the default active slot.
    object.activeSlotIndex = 1;

    ModifierEntry mirror;
    mirror.id = L"mod-7";
    mirror.type = L"Mirror";
    mirror.displayName = L"Mirror X";
    mirror.version = 2;
    mirror.status = L"Mirrored on X";
    // One parameter of each kind (bool, number, text). Each uses only the value member that
    // matches its kind and leaves the others at zero, empty or false.
    mirror.parameters = {ModifierParameter{L"axisX", L"bool", 1.0, L"", true},
                         ModifierParameter{L"offset", L"number", 0.125, L"", false},
                         ModifierParameter{L"label", L"text", 0.0, L"left side", false}};
    ModifierEntry swirl;
    swirl.id = L"mod-8";
    swirl.type = L"Swirl";
    swirl.displayName = L"Swirl FX";
    // Two of the three modifiers are disabled. Bevel also keeps its default version, so the stack
    // mixes default and non-default fields.
    swirl.enabled = false;
    swirl.version = 4;
    swirl.status = L"kept for later";
    ModifierEntry bevel;
    bevel.id = L"mod-9";
    bevel.type = L"Bevel";
    bevel.displayName = L"Bevel";
    bevel.enabled = false;
    bevel.status = L"off";
    object.modifierStack = {mirror, swirl, bevel};
    return object;
}

// Builds a closed Bezier curve object whose three points each use a different handle type. Point i
// sits at (1.1i, 0.7i, -0.3i), so the points differ on every axis.
SceneObject makeCurveObject() {
    SceneObject object;
    object.kind = ObjectKind::Curve;
    fillCommonFields(object, 6);
    object.mesh.primitive = L"Curve";
    object.curveData.schema = L"curve-data-v3";
    object.curveData.type = L"Bezier";
    object.curveData.closed = true;
    object.curveData.bevelRadius = 0.25;
    object.curveData.extrusion = 1.5;
    object.curveData.resolution = 24;
    const wchar_t* handles[] = {L"Bezier", L"Corner", L"Auto"};
    for (int i = 0; i < 3; ++i) {
        CurvePoint point;
        point.position = {i * 1.1, i * 0.7, -i * 0.3};
        point.handleIn = {-0.4, 0.1 * i, 0};
        point.handleOut = {0.4, -0.1 * i, 0.2};
        point.handleType = handles[i];
        object.curveData.points.push_back(point);
    }
    return object;
}

// Brings the hand-built project into the form every load leaves it in: derived data computed,
// normal forms applied.
void finishBuilding(Project& project) {
    Collection main;
    for (SceneObject& object : project.scene.objects) {
        // Mesh objects that already hold vertices are finalized as they stand. Every other object
        // has its mesh rebuilt from its kind and primitive, so derived data matches what a load
        // produces.
        if (object.kind == ObjectKind::Mesh && !object.meshData.vertices.empty()) {
            finalizeMeshData(object);
        } else {
            rebuildObjectMesh(object);
        }
        // Runs for every object, not only curves, so any tessellation a load would derive is
        // present before the comparison.
        rebuildCurveTessellation(object);
        // Objects with no slots get the two rich slots, so every object's slot list is away from
        // its default before normalization.
        if (object.materialSlots.empty()) object.materialSlots = makeSlots();
        normalizeMaterialSlots(object);
        // Every object is listed, in scene order, in one default-constructed collection, which is
        // the single collection a load is expected to rebuild.
        main.objectIds.push_back(object.id);
    }
    project.scene.collections = {main};
    // The same final step the reader's result is expected to have had. The round-trip test checks
    // that running it again changes nothing.
    finishProjectLoad(project, 65000);
}

Project makeRichProject() {
    Project project;
    // The project name carries a quote, non-ASCII letters, a check mark and a newline, so the
    // top-level string escaping is tested as well.
    project.name = L"Round trip: \"quoted\" caf\u00E9 \u2713\nsecond line";
    Scene& scene = project.scene;
    scene.id = L"scene-042";
    scene.name = L"Studio Scene";
    scene.activeCollectionId = L"col-main";
    scene.activeCameraId = L"obj-2";
    scene.viewportShadingMode = ShadingMode::Solid;
    scene.renderSettings = RenderSettings{L"Viewport", 1920, 1080, false};
    // The focus object obj-1 exists (the mesh), so the load's check on dangling references keeps
    // it.
    scene.timelineSettings = TimelineSettings{L"timeline-bridge-v9", 10, 250, 42, 29.97, false, false, L"obj-1", L"Orbit3D"};
    scene.presetBrowser = PresetBrowserState{L"preset-browser-v2", false, L"Lighting", L"studio-rig",
                                             L"Previewed studio rig", true};
    scene.capsuleBrowser = CapsuleBrowserState{L"brimholt-capsules-v2", false, L"Material", L"capsule-glass",
                                               L"Glass previewed", L"capsule-glass", 3, true};

    scene.objects.push_back(makeMeshObject());
    // These four kinds become obj-2 to obj-5. obj-2 is the camera, which is why activeCameraId
    // names it.
    const ObjectKind kinds[] = {ObjectKind::Camera, ObjectKind::Light, ObjectKind::Empty, ObjectKind::Text};
    int number = 2;
    for (const ObjectKind kind : kinds) {
        SceneObject object;
        object.kind = kind;
        fillCommonFields(object, number++);
        if (kind == ObjectKind::Text) object.mesh.primitive = L"Text";
        scene.objects.push_back(object);
    }
    scene.objects.push_back(makeCurveObject());
    SceneObject group;
    group.kind = ObjectKind::Group;
    fillCommonFields(group, 7);
    scene.objects.push_back(group);
    // objects[2] is obj-3 (the light), parented to obj-7, the group added just above. objects[3],
    // obj-4, is the hidden empty. Together these move parentId, locked and visible away from their
    // defaults.
    scene.objects[2].parentId = L"obj-7";
    scene.objects[2].locked = true;
    scene.objects[3].visible = false;
    finishBuilding(project);
    return project;
}

// Compares one member path of a and b with == and prints the path on failure, so a mismatch names
// its field instead of only failing the whole-object comparison.
#define EXPECT_SAME(field) EXPECT_TRUE(a.field == b.field) << #field

void expectSameObject(const SceneObject& a, const SceneObject& b) {
    // Narrows each wide character of the id to a char, which prints plain ids such as obj-1 as
    // they are.
    SCOPED_TRACE(std::string(a.id.begin(), a.id.end()));
    EXPECT_SAME(id);
    EXPECT_SAME(name);
    EXPECT_SAME(kind);
    EXPECT_SAME(collectionId);
    EXPECT_SAME(parentId);
    EXPECT_SAME(visible);
    EXPECT_SAME(locked);
    EXPECT_SAME(importedMeshReadOnly);
    EXPECT_SAME(importedMeshConvertedEditable);
    EXPECT_SAME(importedMeshSafeSelectionOnly);
    EXPECT_SAME(importedMeshEditSafety);
    EXPECT_SAME(objectCapsuleId);
    EXPECT_SAME(objectCapsuleLabel);
    EXPECT_SAME(objectCapsuleNote);
    EXPECT_SAME(transform);
    EXPECT_SAME(material);
    EXPECT_SAME(materialSlots.size());
    // Walks only up to the shorter slot list, so a count mismatch, already reported above, never
    // indexes past the end of either list.
    for (std::size_t i = 0; i < std::min(a.materialSlots.size(), b.materialSlots.size()); ++i) {
        EXPECT_SAME(materialSlots[i].name);
        EXPECT_SAME(materialSlots[i].capsuleId);
        EXPECT_SAME(materialSlots[i].capsuleNote);
        EXPECT_SAME(materialSlots[i].textureMaps);
        // After the named members, the whole slot is compared, which catches any slot member not
        // listed.
        EXPECT_SAME(materialSlots[i]);
    }
    EXPECT_SAME(activeSlotIndex);
    EXPECT_SAME(mesh);
    EXPECT_SAME(meshData.schema);
    EXPECT_SAME(meshData.vertices);
    EXPECT_SAME(meshData.uvs);
    EXPECT_SAME(meshData.faces);
    EXPECT_SAME(meshData.validation);
    // The whole meshData comparison follows its parts for the same reason: a failure in an
    // unlisted member still shows up.
    EXPECT_SAME(meshData);
    EXPECT_SAME(curveData.points);
    EXPECT_SAME(curveData);
    EXPECT_SAME(modifierStack);
    EXPECT_SAME(camera);
    EXPECT_SAME(light);
    EXPECT_SAME(transformAnimation);
    EXPECT_SAME(cameraAnimation);
    EXPECT_SAME(lightAnimation);
}

void expectSameProject(const Project& a, const Project& b) {
    EXPECT_SAME(app);
    EXPECT_SAME(name);
    EXPECT_SAME(phase);
    EXPECT_SAME(schema);
    EXPECT_SAME(scene.id);
    EXPECT_SAME(scene.name);
    EXPECT_SAME(scene.activeCollectionId);
    EXPECT_SAME(scene.activeCameraId);
    EXPECT_SAME(scene.viewportShadingMode);
    EXPECT_SAME(scene.renderSettings);
    EXPECT_SAME(scene.timelineSettings);
    EXPECT_SAME(scene.presetBrowser);
    EXPECT_SAME(scene.capsuleBrowser);
    EXPECT_SAME(scene.collections);
    // Asserting on the count stops the test before the loop could index past the shorter list.
    ASSERT_EQ(a.scene.objects.size(), b.scene.objects.size());
    for (std::size_t i = 0; i < a.scene.objects.size(); ++i) expectSameObject(a.scene.objects[i], b.scene.objects[i]);
    // Catches any difference in a member that none of the named checks cover.
    EXPECT_TRUE(a == b);
}

// Fields of a record type that the rich project leaves at their defaults in every object.
#define EXPECT_SOME_DIFFER(field)                                                          \
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(),                                \
                            [&](const SceneObject& o) { return !(o.field == fresh.field); })) \
        << #field " is never away from its default"

TEST(ProjectRoundTrip, EveryFieldSurvivesSaveAndRead) {
    const Project original = makeRichProject();
    {
        // The project is in the form a load leaves it in, with every field away from its default.
        Project repaired = original;
        // The rich project must be a fixed point of the load's final step. A mismatch after
        // reading can then be blamed on the writer or reader, not on repairs the load applies.
        finishProjectLoad(repaired, 65000);
        ASSERT_TRUE(repaired == original);
        const Scene fresh;
        // These checks show the scene-level settings really left their defaults, so their round
        // trip proves something.
        EXPECT_NE(original.name, Project{}.name);
        EXPECT_FALSE(original.scene.renderSettings == fresh.renderSettings);
        EXPECT_FALSE(original.scene.timelineSettings.fps == fresh.timelineSettings.fps);
        EXPECT_FALSE(original.scene.presetBrowser.visible == fresh.presetBrowser.visible);
        EXPECT_FALSE(original.scene.capsuleBrowser.previewArmed == fresh.capsuleBrowser.previewArmed);
    }
    {
        // The names objects and fresh are the ones EXPECT_SOME_DIFFER refers to inside its lambda.
        const auto& objects = original.scene.objects;
        const SceneObject fresh;
        EXPECT_SOME_DIFFER(id);
        EXPECT_SOME_DIFFER(kind);
        EXPECT_SOME_DIFFER(collectionId);
        EXPECT_SOME_DIFFER(parentId);
        EXPECT_SOME_DIFFER(visible);
        EXPECT_SOME_DIFFER(locked);
        EXPECT_SOME_DIFFER(importedMeshReadOnly);
        EXPECT_SOME_DIFFER(importedMeshConvertedEditable);
        EXPECT_SOME_DIFFER(importedMeshSafeSelectionOnly);
        EXPECT_SOME_DIFFER(importedMeshEditSafety);
        EXPECT_SOME_DIFFER(objectCapsuleLabel);
        EXPECT_SOME_DIFFER(activeSlotIndex);
        EXPECT_SOME_DIFFER(material.capsuleNote);
        EXPECT_SOME_DIFFER(mesh.primitive);
        EXPECT_SOME_DIFFER(meshData.schema);
        EXPECT_SOME_DIFFER(meshData.uvs);
        EXPECT_SOME_DIFFER(curveData.schema);
        EXPECT_SOME_DIFFER(curveData.closed);
        EXPECT_SOME_DIFFER(curveData.resolution);
        EXPECT_SOME_DIFFER(modifierStack);
        EXPECT_SOME_DIFFER(camera.nearClip);
        EXPECT_SOME_DIFFER(light.capsuleNote);
        EXPECT_SOME_DIFFER(transformAnimation.enabled);
        EXPECT_SOME_DIFFER(cameraAnimation.selectedKeyId);
        EXPECT_SOME_DIFFER(lightAnimation.keyframes);
    }

    // The test writes, reads and compares everything, then checks that the read project writes the
    // same bytes as the original.
    const std::string text = writeProjectJson(original, 0);
    const ProjectReadResult read = readProjectJson(text);
    ASSERT_TRUE(read.usable);
    // A full save must end with a closed object list; a false here would mean the reader took the
    // text for a cut file.
    EXPECT_TRUE(read.objectListClosed);
    expectSameProject(original, read.project);
    EXPECT_EQ(writeProjectJson(read.project, 0), text);  // and saving again writes the same bytes
}

// Whatever Save writes, Open reads back whole: the object cap grows with the file, and no object
// the writer produces is smaller than the bytes that buy one more.
TEST(ProjectRoundTrip, MoreObjectsThanTheSmallFileCapReadBackWhole) {
    // For each kind, the bytes one minimal object adds (id "o", empty name) must exceed
    // kMinProjectObjectBytes. Then a file the writer produced can never hold more objects than the
    // cap its own size allows.
    for (const ObjectKind kind : {ObjectKind::Mesh, ObjectKind::Camera, ObjectKind::Light, ObjectKind::Empty,
                                  ObjectKind::Group, ObjectKind::Text, ObjectKind::Curve}) {
        Project one;
        // The size of a project with no objects, subtracted below, so the difference is the cost
        // of one object alone.
        const std::size_t empty = writeProjectJson(one, 0).size();
        SceneObject object;
        object.kind = kind;
        object.id = L"o";
        object.name.clear();
        one.scene.objects.push_back(object);
        EXPECT_GT(writeProjectJson(one, 0).size() - empty, kMinProjectObjectBytes) << static_cast<int>(kind);
    }

    Project project;
    // kMaxProjectObjects + 5 objects make a text larger than the small-file cap. The cap grows
    // with the text, so nothing is dropped and objectsCapped stays false.
    for (std::size_t i = 1; i <= kMaxProjectObjects + 5; ++i) {
        SceneObject object;
        object.kind = ObjectKind::Empty;
        object.id = L"obj-" + std::to_wstring(i);
        project.scene.objects.push_back(object);
    }
    const ProjectReadResult read = readProjectJson(writeProjectJson(project, 0));
    ASSERT_TRUE(read.usable);
    EXPECT_FALSE(read.objectsCapped);
    EXPECT_TRUE(read.objectListClosed);
    ASSERT_EQ(read.project.scene.objects.size(), kMaxProjectObjects + 5);
    // The last id checks that the final object, not just the right number of objects, came back.
    EXPECT_EQ(read.project.scene.objects.back().id, L"obj-10005");
}

// A list of tiny hand-written objects stops at the cap of its text's size, and a capped list is
// still told apart from one that was cut off.
TEST(ProjectReader, TheObjectCapFollowsTheTextSize) {
    // Writes count empty objects separated by commas. A closed list ends with "]}", while a cut
    // list ends with ",{", an unfinished object. For example, 2 cut gives {"objects": [{},{},{ and
    // the trailing { must not count as an object.
    const auto makeList = [](std::size_t count, bool closed) {
        std::string text = R"({"objects": [)";
        for (std::size_t i = 0; i < count; ++i) text += i ? ",{}" : "{}";
        return text + (closed ? "]}" : ",{");
    };
    const struct {
        std::size_t objects;
        bool closed;
        bool capped;
    } cases[] = {
        {kMaxProjectObjects, true, false},   {kMaxProjectObjects + 1, true, true},
        {kMaxProjectObjects, false, false},  {kMaxProjectObjects + 1, false, true},
    };
    for (const auto& c : cases) {
        const std::string text = makeList(c.objects, c.closed);
        // Each text is far smaller than kMaxProjectObjects * kMinProjectObjectBytes, so its cap is
        // the fixed minimum.
        ASSERT_EQ(computeProjectObjectCap(text.size()), kMaxProjectObjects);  // a small file
        const ProjectReadResult read = readProjectJson(text);
        SCOPED_TRACE(std::to_string(c.objects) + (c.closed ? " closed" : " cut"));
        EXPECT_EQ(read.objectsCapped, c.capped);
        EXPECT_EQ(read.objectListClosed, c.closed);
        // Every case keeps exactly kMaxProjectObjects objects. objectListClosed still matches the
        // text's ending, so the reader keeps looking for the list's end after the cap is reached.
        EXPECT_EQ(read.project.scene.objects.size(), kMaxProjectObjects);
    }
    // These two sizes pin the step. One byte short of (kMaxProjectObjects + 1) whole multiples of
    // kMinProjectObjectBytes still gives the minimum cap. Exactly that many multiples raises the
    // cap by one.
    EXPECT_EQ(computeProjectObjectCap(kMaxProjectObjects * kMinProjectObjectBytes + kMinProjectObjectBytes - 1),
              kMaxProjectObjects);
    EXPECT_EQ(computeProjectObjectCap((kMaxProjectObjects + 1) * kMinProjectObjectBytes), kMaxProjectObjects + 1);
}

// ---- defaults, caps and repairs -----------------------------------------------------------------

TEST(ProjectReader, TextsWithoutAnObjectAreNotUsable) {
    // None of these texts holds a complete object: empty text, an empty document, an empty list,
    // objects that are a number, a cut inside the first id string, and no objects member at all.
    for (const char* text : {"", "{}", R"({"objects": []})", R"({"name": "x", "objects": 5})",
                             R"({"objects": [ {"id": "cut)", R"({"scene": {}, "collections": [{}]})"}) {
        EXPECT_FALSE(readProjectJson(text).usable) << text;
    }
}

TEST(ProjectReader, OneEmptyObjectGivesADefaultCubeInTheMainCollection) {
    // An object with no members is filled in wholly from defaults. It becomes a mesh whose eight
    // vertices are rebuilt, with one material slot, placed in a single rebuilt main collection.
    const ProjectReadResult read = readProjectJson(R"({"objects": [{}]})");
    ASSERT_TRUE(read.usable);
    const Project& project = read.project;
    EXPECT_EQ(project.app, L"Brimholt Studio");
    EXPECT_EQ(project.scene.id, L"scene-001");
    ASSERT_EQ(project.scene.objects.size(), 1u);
    const SceneObject& object = project.scene.objects[0];
    EXPECT_EQ(object.id, L"obj-imported");
    EXPECT_EQ(object.name, L"Object");
    EXPECT_EQ(object.kind, ObjectKind::Mesh);
    EXPECT_EQ(object.meshData.vertices.size(), 8u);
    EXPECT_EQ(object.materialSlots.size(), 1u);
    ASSERT_EQ(project.scene.collections.size(), 1u);
    EXPECT_EQ(project.scene.collections[0].name, L"Main Collection");
    EXPECT_EQ(project.scene.collections[0].objectIds, std::vector<std::wstring>{L"obj-imported"});
}

// Each case tests one name-mapping rule and one clamp. In the first, "camera" in lower case does
// not map, so the kind stays Mesh; width 10 rises to 64 and red 300 drops to 255. In the second,
// "solid" falls back to Lit rather than Solid; 99999 drops to 4096 and -5 rises to 0. The third
// shows the defaults 1280 and 72 when the members are absent.
TEST(ProjectReader, NamesMapExactlyAndSettingsAreClampedAsRead) {
    const struct {
        const char* text;
        ObjectKind kind;
        ShadingMode shading;
        std::int32_t width;
        std::int32_t red;
    } cases[] = {
        {R"({"scene": {"viewportShadingMode": "Material Preview", "renderSettings": {"outputWidth": 10}},
            "objects": [{"kind": "camera", "material": {"r": 300}}]})",
         ObjectKind::Mesh, ShadingMode::MaterialPreview, 64, 255},
        {R"({"scene": {"viewportShadingMode": "solid", "renderSettings": {"outputWidth": 99999}},
            "objects": [{"kind": "Light", "material": {"r": -5}}]})",
         ObjectKind::Light, ShadingMode::Lit, 4096, 0},
        {R"({"scene": {"viewportShadingMode": "Wireframe"}, "objects": [{"kind": "Group"}]})",
         ObjectKind::Group, ShadingMode::Wireframe, 1280, 72},
    };
    for (const auto& c : cases) {
        const ProjectReadResult read = readProjectJson(c.text);
        ASSERT_TRUE(read.usable) << c.text;
        const SceneObject& object = read.project.scene.objects[0];
        EXPECT_EQ(object.kind, c.kind) << c.text;
        EXPECT_EQ(read.project.scene.viewportShadingMode, c.shading) << c.text;
        EXPECT_EQ(read.project.scene.renderSettings.outputWidth, c.width) << c.text;
        EXPECT_EQ(object.material.r, c.red) << c.text;
    }
}

TEST(ProjectReader, OldSchemasUpgradeModifiersAndPickTheActiveCamera) {
    // Closes the whole document with "]}" and is appended after a prefix that opens it. Each
    // object has an id, and two of them are cameras, so the active-camera choice can be seen.
    const std::string objects =
        R"("objects": [{"id": "obj-1", "modifierStack": {"entries": [{"type": "Bevel"}, {"type": "Mirror"}]}},
                       {"id": "obj-2", "kind": "Camera"}, {"id": "obj-3", "kind": "Camera"}]})";
    const struct {
        const char* schema;
        bool bevelEnabled;
        const wchar_t* activeCamera;
    } cases[] = {
        {R"("schema": 4699, )", false, L"obj-2"},
        {R"("schema": 4700, )", true, L"obj-2"},
        {R"("schema": 64999, )", true, L"obj-2"},
        {"", true, L""},
    };
    for (const auto& c : cases) {
        // For example, this builds {"phase": 12, "schema": 4699, "objects": [...]}. Phase and
        // schema are then both checked to leave the load as 65000, whatever the file held.
        const std::string text = std::string("{\"phase\": 12, ") + c.schema + objects;
        const ProjectReadResult read = readProjectJson(text);
        ASSERT_TRUE(read.usable) << text;
        const auto& stack = read.project.scene.objects[0].modifierStack;
        ASSERT_EQ(stack.size(), 2u);
        EXPECT_EQ(stack[0].enabled, c.bevelEnabled) << c.schema;
        EXPECT_TRUE(stack[1].enabled) << c.schema;
        if (!c.bevelEnabled) {
            // rfind from position 0 tests only whether the status starts with this text; anything
            // after it is free.
            EXPECT_EQ(stack[0].status.rfind(L"Preserved but disabled by Phase 46.3", 0), 0u);
        }
        EXPECT_EQ(read.project.scene.activeCameraId, c.activeCamera) << c.schema;
        EXPECT_EQ(read.project.phase, 65000);
        EXPECT_EQ(read.project.schema, 65000);
    }
    // A named camera that exists stays; one that does not is replaced by the first camera.
    const ProjectReadResult named =
        readProjectJson(R"({"scene": {"activeCameraId": "obj-3"}, )" + objects);
    EXPECT_EQ(named.project.scene.activeCameraId, L"obj-3");
    const ProjectReadResult gone =
        readProjectJson(R"({"scene": {"activeCameraId": "obj-9"}, )" + objects);
    EXPECT_EQ(gone.project.scene.activeCameraId, L"obj-2");
}

// Keys stored out of order with two on one frame, on every track: however a load meets them (a
// saved object's text walked in the writer's layout, a text searched by key, or a project built
// in memory and finished as a load finishes it), each track leaves sorted with one key per frame,
// the key whose id sorts last keeping the shared frame.
TEST(ProjectReader, EveryLoadLeavesTracksSortedWithOneKeyPerFrame) {
    // Frame 10 appears twice (keys 102 and 103) and the list is out of order. The expected result
    // is {10, 30}, with key 103 on frame 10, because its id sorts after 102, and key 101 on 30.
    const std::int32_t storedFrames[] = {30, 10, 10};
    SceneObject stored;
    stored.kind = ObjectKind::Empty;
    stored.id = L"obj-1";
    for (int k = 0; k < 3; ++k) {
        const std::wstring number = std::to_wstring(101 + k);
        TransformKeyframe t;
        t.id = L"tkey-" + number;
        t.frame = storedFrames[k];
        stored.transformAnimation.keyframes.push_back(t);
        CameraKeyframe c;
        c.id = L"ckey-" + number;
        c.frame = storedFrames[k];
        stored.cameraAnimation.keyframes.push_back(c);
        LightKeyframe l;
        l.id = L"lkey-" + number;
        l.frame = storedFrames[k];
        stored.lightAnimation.keyframes.push_back(l);
    }

    // A save writes tracks in normal form, so the keys are saved on frames 101 to 103 and
    // moved back to 30, 10, 10 in the text.
    Project savedProject;
    // The saved copy uses the distinct, ascending frames 101 to 103, so the writer's normal form
    // neither merges nor reorders them. The text is then edited back to the problem frames.
    SceneObject saved = stored;
    for (int k = 0; k < 3; ++k) {
        saved.transformAnimation.keyframes[k].frame = 101 + k;
        saved.cameraAnimation.keyframes[k].frame = 101 + k;
        saved.lightAnimation.keyframes[k].frame = 101 + k;
    }
    savedProject.scene.objects.push_back(saved);
    std::string walked = writeProjectJson(savedProject, 0);
    for (int k = 0; k < 3; ++k) {
        // The trailing comma ties each match to the writer's layout. Each frame value must be
        // found exactly three times, once per track, or the layout has changed and the test would
        // no longer test the walk.
        const std::string from = "\"frame\": " + std::to_string(101 + k) + ",";
        const std::string to = "\"frame\": " + std::to_string(storedFrames[k]) + ",";
        std::size_t replaced = 0;
        for (std::size_t at = walked.find(from); at != std::string::npos; at = walked.find(from, at)) {
            walked.replace(at, from.size(), to);
            ++replaced;
        }
        ASSERT_EQ(replaced, 3u);
    }
    // A vertical tab is whitespace to the keyed readers alone: the walk leaves such an object to them.
    std::string searched = walked;
    // Inserts a vertical tab just before the name member that follows obj-1's id. Only the keyed
    // readers accept it, which forces this copy down the other path.
    const std::size_t name = searched.find("\"name\": \"", searched.find("\"id\": \"obj-1\""));
    ASSERT_NE(name, std::string::npos);
    searched.insert(name, "\v");
    std::size_t close = 0;
    // Confirms that the two texts really take different paths: the layout walk accepts the
    // unchanged text and rejects the one with the tab. close is only an output here.
    ASSERT_TRUE(readProjectObjectInLayout(walked, walked.find('{', walked.find("\"objects\"")), close));
    ASSERT_FALSE(readProjectObjectInLayout(searched, searched.find('{', searched.find("\"objects\"")), close));

    Project built;
    built.scene.objects.push_back(stored);
    // The third path: the same out-of-order tracks finished in memory, with no text at all.
    finishProjectLoad(built, 65000);

    const std::vector<std::int32_t> merged = {10, 30};
    const struct {
        const char* what;
        Project project;
    } cases[] = {
        {"walked", readProjectJson(walked).project},
        {"searched", readProjectJson(searched).project},
        {"finished in memory", built},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.project.scene.objects.size(), 1u);
        const SceneObject& o = c.project.scene.objects[0];
        EXPECT_EQ(keyFramesOf(o.transformAnimation), merged);
        EXPECT_EQ(keyFramesOf(o.cameraAnimation), merged);
        EXPECT_EQ(keyFramesOf(o.lightAnimation), merged);
        // Ids come out in frame order. tkey-103 holds frame 10 after beating tkey-102, and
        // tkey-101 holds frame 30.
        EXPECT_EQ(keyIdsOf(o.transformAnimation), (std::vector<std::wstring>{L"tkey-103", L"tkey-101"}));
        EXPECT_EQ(keyIdsOf(o.cameraAnimation), (std::vector<std::wstring>{L"ckey-103", L"ckey-101"}));
        EXPECT_EQ(keyIdsOf(o.lightAnimation), (std::vector<std::wstring>{L"lkey-103", L"lkey-101"}));
    }
}

TEST(ProjectReader, CollectionsAreRebuiltAndDanglingReferencesRepaired) {
    // Checks one repair for each member. A foreign app name is reset. The file's collections are
    // ignored and one is rebuilt. A focus on the missing obj-9 is cleared. Curve objects get a
    // type from their primitive.
    const ProjectReadResult read = readProjectJson(
        R"({"app": "Other App", "scene": {"timelineSettings": {"focusObjectId": "obj-9"}},
            "collections": [{"id": "col-7", "name": "Mine", "objectIds": ["x"]}],
            "objects": [{"id": "obj-1"}, {"id": "obj-1", "kind": "Curve", "mesh": {"primitive": "Circle"}},
                        {"id": "obj-3", "kind": "Curve", "mesh": {"primitive": "Curve"}}]})");
    ASSERT_TRUE(read.usable);
    const Scene& scene = read.project.scene;
    EXPECT_EQ(read.project.app, L"Brimholt Studio");
    ASSERT_EQ(scene.collections.size(), 1u);
    EXPECT_EQ(scene.collections[0].id, L"col-001");
    // The rebuilt collection lists every object in scene order, and the duplicated id obj-1
    // appears twice rather than being merged.
    EXPECT_EQ(scene.collections[0].objectIds, (std::vector<std::wstring>{L"obj-1", L"obj-1", L"obj-3"}));
    EXPECT_TRUE(scene.timelineSettings.focusObjectId.empty());
    // A curve with primitive Circle gets type Circle and generated points. One with primitive
    // Curve gets type Line.
    EXPECT_EQ(scene.objects[1].curveData.type, L"Circle");
    EXPECT_FALSE(scene.objects[1].curveData.points.empty());
    EXPECT_EQ(scene.objects[2].curveData.type, L"Line");
}

TEST(ProjectReader, ObjectsNamedLikeKeysKeepTheirOwnSettings) {
    // Names whose values equal member names (objects, camera, light) must be read as values. Each
    // object's own settings, not a name match, must fill its camera and light members.
    const ProjectReadResult read = readProjectJson(readFixture("named-like-keys.json"));
    ASSERT_TRUE(read.usable);
    const Project& project = read.project;
    EXPECT_EQ(project.name, L"objects");
    ASSERT_EQ(project.scene.objects.size(), 2u);
    const SceneObject& camera = project.scene.objects[0];
    EXPECT_EQ(camera.name, L"camera");
    EXPECT_EQ(camera.camera.fov, 72.5);
    EXPECT_EQ(camera.transform.position, (Vec3{0, 2, -6}));
    const SceneObject& light = project.scene.objects[1];
    EXPECT_EQ(light.name, L"light");
    EXPECT_EQ(light.light.type, L"Spot");
    EXPECT_EQ(light.light.intensity, 9.5);
}

// ---- old and damaged files ----------------------------------------------------------------------

TEST(ProjectReaderFixtures, AnOldFileIsUpgraded) {
    // Beyond raising the schema, the upgrade rebuilds modifier state, the keyframe schema and
    // material slots from the older layout.
    const ProjectReadResult read = readProjectJson(readFixture("old-schema-4600.json"));
    ASSERT_TRUE(read.usable);
    const Project& project = read.project;
    EXPECT_EQ(project.schema, 65000);
    EXPECT_EQ(project.scene.viewportShadingMode, ShadingMode::MaterialPreview);
    EXPECT_EQ(project.scene.activeCameraId, L"obj-2");
    EXPECT_EQ(project.scene.capsuleBrowser.selectedCapsuleId, L"capsule-basic-primitive-kit");
    const SceneObject& cube = project.scene.objects[0];
    ASSERT_EQ(cube.modifierStack.size(), 2u);
    EXPECT_FALSE(cube.modifierStack[0].enabled);  // Subdivision before schema 4700
    EXPECT_TRUE(cube.modifierStack[1].enabled);   // Array stays
    EXPECT_EQ(cube.transformAnimation.schema, L"transform-keyframes-v2");
    ASSERT_EQ(cube.transformAnimation.keyframes.size(), 2u);
    EXPECT_EQ(cube.transformAnimation.keyframes[0].id, L"tkey-1");
    EXPECT_EQ(cube.transformAnimation.keyframes[1].interpolation, L"Ease In Out");
    ASSERT_EQ(cube.materialSlots.size(), 1u);  // made from the legacy material block
    EXPECT_EQ(cube.materialSlots[0].r, 200);
    EXPECT_EQ(cube.materialSlots[0].name, L"Material");
}

TEST(ProjectReaderFixtures, MissingMembersAndWrongTypesKeepDefaults) {
    const ProjectReadResult read = readProjectJson(readFixture("damaged-members.json"));
    ASSERT_TRUE(read.usable);
    const auto& objects = read.project.scene.objects;
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_TRUE(objects[0].visible);                      // "visible": "no" is no bool
    EXPECT_EQ(objects[0].transform.position, (Vec3{0, 0, 0}));  // "x": "3" is no number
    // Only the members of the vector that are well-typed numbers are taken; the rest keep their
    // defaults.
    EXPECT_EQ(objects[0].transform.scale, (Vec3{2, 1, 1}));
    EXPECT_EQ(objects[0].camera.fov, 50);                 // a quoted fov keeps the default
    EXPECT_EQ(objects[0].meshData.vertices.size(), 8u);   // no faces: rebuilt from the label
    EXPECT_EQ(objects[1].name, L"Object");
    EXPECT_EQ(objects[1].kind, ObjectKind::Mesh);
    EXPECT_EQ(objects[1].mesh.primitive, L"Sphere");
    EXPECT_GT(objects[1].meshData.vertices.size(), 8u);
    // The third object's stored mesh was not kept; its validation text records that the load's
    // guard rebuilt it.
    EXPECT_EQ(objects[2].meshData.validation.find(L"import guard rebuilt") != std::wstring::npos, true);
    EXPECT_EQ(read.project.scene.timelineSettings.frameEnd, 120);
}

// Numbers a file may hold but the document may not: every transform, camera and light value
// is brought into its range by the load's repair (or takes its fallback when absurd).
TEST(ProjectReaderFixtures, OutOfRangeValuesAreRepaired) {
    const ProjectReadResult read = readProjectJson(readFixture("out-of-range.json"));
    ASSERT_TRUE(read.usable);
    const auto& objects = read.project.scene.objects;
    ASSERT_EQ(objects.size(), 2u);
    const SceneObject& camera = objects[0];
    EXPECT_EQ(camera.transform.position, (Vec3{0, 100000, -3}));  // 1e9 is absurd: its fallback
    EXPECT_EQ(camera.transform.rotation, (Vec3{36000, -90, 0}));
    EXPECT_EQ(camera.transform.scale, (Vec3{1, 1000, 0.5}));       // a zero scale becomes 1
    EXPECT_EQ(camera.camera.fov, 1);
    EXPECT_EQ(camera.camera.nearClip, 50);
    // 50.01 is the near clip of 50 plus 0.01, so the far clip ends up just beyond the near clip.
    EXPECT_DOUBLE_EQ(camera.camera.farClip, 50.01);                 // never before the near clip
    EXPECT_EQ(camera.camera.aspect, 4);
    const LightSettings& light = objects[1].light;
    EXPECT_EQ(light.type, L"Point");
    EXPECT_EQ(light.intensity, 0);
    EXPECT_DOUBLE_EQ(light.range, 0.1);
    EXPECT_EQ(light.spotAngle, 170);
    EXPECT_EQ(light.areaSize, 500);
    EXPECT_EQ(light.r, 255);
    EXPECT_EQ(light.g, 0);
    EXPECT_EQ(light.b, 12);
}

TEST(ProjectReaderFixtures, AFileCutInsideTheObjectListSaysSo) {
    // A file cut inside the object list is still usable. Its one complete object is kept, and
    // objectListClosed reports the cut.
    const ProjectReadResult read = readProjectJson(readFixture("cut-short.json"));
    ASSERT_TRUE(read.usable);
    EXPECT_FALSE(read.objectListClosed);
    ASSERT_EQ(read.project.scene.objects.size(), 1u);
    EXPECT_EQ(read.project.scene.objects[0].name, L"Whole");
}

// ---- hostile texts ------------------------------------------------------------------------------

long maxResidentKilobytes() {
    // ru_maxrss is the peak resident size in kilobytes on Linux. It never falls, so a difference
    // of two readings gives how far the peak rose in between.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(ProjectReaderHostile, EveryPrefixOfAFileReadsWithoutFault) {
    // Reads every prefix, from the empty text to the whole file, so each possible cut point is hit
    // once.
    const std::string text = readFixture("one-triangle.json");
    ASSERT_GT(text.size(), 1000u);
    std::size_t usable = 0;
    for (std::size_t length = 0; length <= text.size(); ++length) {
        const ProjectReadResult read = readProjectJson(std::string_view(text).substr(0, length));
        if (read.usable) {
            ++usable;
            // Every usable prefix holds exactly the fixture's one object; a prefix never yields a
            // partial second object.
            ASSERT_EQ(read.project.scene.objects.size(), 1u);
            // Closed exactly when the prefix drops at most the last three bytes. The list's
            // closing bracket is therefore the fourth byte from the end.
            EXPECT_EQ(read.objectListClosed, length >= text.size() - 3) << length;
        }
    }
    // At least some prefixes must be usable, so the loop cannot pass by rejecting everything.
    EXPECT_GT(usable, 0u);
}

TEST(ProjectReaderHostile, HugeStringsAreReadWhole) {
    // 100000 copies of é test that long non-ASCII strings are neither cut nor mis-decoded.
    const std::wstring huge(100000, L'\u00E9');
    Project project;
    SceneObject object;
    object.name = huge;
    object.objectCapsuleNote = huge;
    project.scene.objects.push_back(object);
    project.name = huge;
    const ProjectReadResult read = readProjectJson(writeProjectJson(project, 0));
    ASSERT_TRUE(read.usable);
    EXPECT_EQ(read.project.name, huge);
    EXPECT_EQ(read.project.scene.objects[0].name, huge);
    // The name and project name come back whole, but the capsule note is kept at 360 characters.
    // The reader's normal form bounds that field, not the input.
    EXPECT_EQ(read.project.scene.objects[0].objectCapsuleNote.size(), 360u);  // its normal form
}

// Hostile texts of a few megabytes: each reads in one pass, in memory a small multiple of its
// size (bench/projectFileBench.cpp reads the same shapes at 50 MB).
TEST(ProjectReaderHostile, LargeHostileTextsReadInBoundedMemory) {
    // 5 MiB, that is 5 << 20 bytes.
    constexpr std::size_t kSize = 5u << 20;
    const auto hostile = [](std::string_view label) {
        return makeHostileProjectText(findHostileProjectText(label), kSize);
    };
    // Measured under the C library's default allocation policy: the process's own keeps large
    // freed blocks in the heap, so what each read freed would stay resident and count here as if
    // the reader still held it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    // Returns freed memory at the top of the heap before the baseline reading, so earlier tests do
    // not inflate or hide the rise.
    malloc_trim(0);
    const long before = maxResidentKilobytes();
    {
        // An object list of millions of tiny objects: only as many are read as the cap allows.
        const std::string text = hostile("tiny objects");
        // At 5 MiB the cap is still the fixed minimum, so millions of tiny objects must be cut to
        // kMaxProjectObjects.
        ASSERT_EQ(computeProjectObjectCap(text.size()), kMaxProjectObjects);
        const ProjectReadResult read = readProjectJson(text);
        ASSERT_TRUE(read.usable);
        EXPECT_TRUE(read.objectsCapped);
        EXPECT_TRUE(read.objectListClosed);
        EXPECT_EQ(read.project.scene.objects.size(), kMaxProjectObjects);
    }
    {
        // One mesh with hundreds of thousands of vertices: the load guard rebuilds it from its label.
        const ProjectReadResult read = readProjectJson(hostile("one mesh of millions of vertices"));
        ASSERT_TRUE(read.usable);
        // Eight vertices is the rebuilt cube, the same count the empty-object test gets, so the
        // huge vertex list was dropped rather than kept.
        EXPECT_EQ(read.project.scene.objects[0].meshData.vertices.size(), 8u);
    }
    // A mesh whose faces are all empty lists is still usable.
    EXPECT_TRUE(readProjectJson(hostile("millions of empty face lists")).usable);
    // Each of these shapes never completes an object, so none may be usable, and none may consume
    // memory without limit on the way.
    for (const char* label : {"an unterminated string of escapes", "nesting without end", "object lists without end"}) {
        EXPECT_FALSE(readProjectJson(hostile(label)).usable) << label;
    }
    // Bounded: each input is 5 MB; the reader adds a small multiple of that at most. The address
    // sanitizer's shadow memory and quarantine roughly double what a run holds.
#if defined(__SANITIZE_ADDRESS__)
    constexpr long kSanitizerFactor = 2;
#else
    constexpr long kSanitizerFactor = 1;
#endif
    // 100 * 1024 kilobytes is 100 MiB, twenty times the 5 MiB input. Under the address sanitizer
    // the limit doubles to 200 MiB.
    EXPECT_LT(maxResidentKilobytes() - before, kSanitizerFactor * 100L * 1024L);
}

}  // namespace
}  // namespace bh
