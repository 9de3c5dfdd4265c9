// The section readers of an object's text: material slots and texture maps, mesh and curve data,
// the modifier stack and the keyframe tracks, with their defaults, caps and repairs.
#include <gtest/gtest.h>

#include <string>

#include "project/geometryJson.h"
#include "project/materialJson.h"
#include "project/modifierJson.h"
#include "project/trackJson.h"
#include "scene/keyframeTracks.h"

namespace bh {
namespace {

// Joins count copies of item with separator between them, none after the last, so the result can
// sit straight inside a JSON list; a count of zero or less gives an empty string. For example,
// repeated("{}", 3) gives "{}, {}, {}". The tests use it to build lists longer than the readers'
// caps.
std::string repeated(const std::string& item, int count, const std::string& separator = ", ") {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += separator;
        out += item;
    }
    return out;
}

// ---- material slots and texture maps ------------------------------------------------------------

TEST(MaterialSectionReader, SlotsTakeDefaultsFromTheBaseMaterialAndTheirNumber) {
    // The base material gives the values a slot falls back on: here r 11 and roughness 0.25 are
    // expected to show up in a slot that names neither.
    SceneObject object;
    object.material.r = 11;
    object.material.roughness = 0.25;
    // Text with no materialSlots section is reported as not read and leaves the slot list as it
    // was, empty here.
    EXPECT_FALSE(readMaterialSlots(R"({"name": "x"})", object));
    EXPECT_TRUE(object.materialSlots.empty());

    // Three slots: A with g above the colour range, B with a negative r, and a third with no name.
    // The active index 50 lies far past the last slot.
    const std::string text = R"({"materialSlots": { "activeIndex": 50, "slots": [)"
                             R"({ "name": "A", "g": 300 }, { "name": "B", "r": -5 }, { "alpha": 0.5 }] }})";
    ASSERT_TRUE(readMaterialSlots(text, object));
    ASSERT_EQ(object.materialSlots.size(), 3u);
    EXPECT_EQ(object.activeSlotIndex, 2);  // 31 as read, then limited to the last slot
    EXPECT_EQ(object.materialSlots[0].r, 11);
    // The 300 in the file is cut to 255. Slot A names no r, so its r of 11 and roughness of 0.25
    // come from the base material.
    EXPECT_EQ(object.materialSlots[0].g, 255);
    EXPECT_EQ(object.materialSlots[0].roughness, 0.25);
    // A negative channel value is raised to 0 instead of falling back to the base's 11.
    EXPECT_EQ(object.materialSlots[1].r, 0);
    // A slot without a name is named after its one-based number: the third slot becomes "Material
    // 3".
    EXPECT_EQ(object.materialSlots[2].name, L"Material 3");
    EXPECT_EQ(object.materialSlots[2].alpha, 0.5);
    // Every slot ends with six texture maps, one per channel, even though the file gave none.
    EXPECT_EQ(object.materialSlots[0].textureMaps.size(), 6u);
    EXPECT_EQ(object.material.name, L"Material 3");  // the base material mirrors the active slot

    // The section counts as read even with no slots list. A negative active index is raised to 0.
    ASSERT_TRUE(readMaterialSlots(R"({"materialSlots": { "activeIndex": -3 }})", object));
    EXPECT_EQ(object.activeSlotIndex, 0);
    ASSERT_EQ(object.materialSlots.size(), 1u);  // made from the base material by the normal form

    // Forty slots are given, but only the first 32 are kept. That cap is why the active index of
    // 50 above came out as 31 before it was limited to the last slot.
    const std::string forty = R"({"materialSlots": { "slots": [)" + repeated(R"({ "r": 1 })", 40) + "] }}";
    ASSERT_TRUE(readMaterialSlots(forty, object));
    EXPECT_EQ(object.materialSlots.size(), 32u);
}

// Each row gives one map as JSON and what the reader must make of it. Colour and emission read as
// sRGB and the other channels as Linear. "enabled" holds only when a path is present, and a path
// with no "enabled" is enabled. Backslashes become forward slashes. A drive-letter path is not
// relative and is flagged missing. With "sourceKind" data-uri the map is not relative, and the
// file's "missing" is not kept. A map with no channel is the colour map.
TEST(MaterialSectionReader, MapsTakeTheirDefaultsAndFlagsFromTheirPath) {
    const struct {
        const char* map;
        const wchar_t* channel;
        const wchar_t* path;
        const wchar_t* colorSpace;
        bool enabled;
        bool relative;
        bool missing;
    } cases[] = {
        {R"({ "channel": "normal" })", L"normal", L"", L"Linear", false, true, false},
        {R"({ "channel": "emission" })", L"emission", L"", L"sRGB", false, true, false},
        {R"({ "channel": "roughness", "enabled": true })", L"roughness", L"", L"Linear", false, true, false},
        {R"({ "channel": "alpha", "path": "C:\\tex\\a.png" })", L"alpha", L"C:/tex/a.png", L"Linear", true, false, true},
        {R"({ "channel": "metallic", "path": "m.png", "enabled": false })", L"metallic", L"m.png", L"Linear", false, true, false},
        {R"({ "path": "x.png", "sourceKind": "data-uri", "missing": true })", L"color", L"x.png", L"sRGB", true, false, false},
    };
    // Each case is wrapped in its own textureMaps section. The result always has six maps, and
    // only the one whose channel matches the row is checked.
    for (const auto& c : cases) {
        Material material;
        readTextureMaps(std::string(R"({"textureMaps": { "maps": [)") + c.map + "] }}", material);
        ASSERT_EQ(material.textureMaps.size(), 6u) << c.map;
        const TextureMap* found = nullptr;
        for (const auto& map : material.textureMaps) {
            if (map.channel == c.channel) found = &map;
        }
        ASSERT_NE(found, nullptr) << c.map;
        EXPECT_EQ(found->path, c.path) << c.map;
        EXPECT_EQ(found->colorSpace, c.colorSpace) << c.map;
        EXPECT_EQ(found->enabled, c.enabled) << c.map;
        EXPECT_EQ(found->relative, c.relative) << c.map;
        EXPECT_EQ(found->missing, c.missing) << c.map;
    }
}

// The list holds a channel the reader does not know, two colour maps, and numbers outside their
// ranges. The glow map is dropped. Of the two colour maps only the first is kept. A negative
// byteLength becomes 0, 1e30 is clamped to the largest uint64_t, and a textureIndex of 4.9 is cut
// to 4. Index 0 holds the colour map and index 1 the normal map, so the six maps come back in a
// fixed channel order.
TEST(MaterialSectionReader, MapListsKeepTheFirstMapOfEachChannel) {
    Material material;
    readTextureMaps(R"({"textureMaps": { "maps": [{ "channel": "glow", "path": "g.png" }, )"
                    R"({ "channel": "color", "path": "first.png", "byteLength": -10 }, )"
                    R"({ "channel": "color", "path": "second.png" }, )"
                    R"({ "channel": "normal", "byteLength": 1e30, "textureIndex": 4.9 }] }})",
                    material);
    ASSERT_EQ(material.textureMaps.size(), 6u);
    EXPECT_EQ(material.textureMaps[0].path, L"first.png");
    EXPECT_EQ(material.textureMaps[0].byteLength, 0u);
    EXPECT_EQ(material.textureMaps[1].byteLength, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(material.textureMaps[1].textureIndex, 4);
    for (const auto& map : material.textureMaps) EXPECT_NE(map.channel, L"glow");

    // A material that already has one map, with the path "keep.png".
    Material kept;
    kept.textureMaps.resize(1);
    kept.textureMaps[0].path = L"keep.png";
    readTextureMaps(R"({"no": "maps"})", kept);  // without a section the maps stay, normalised
    ASSERT_EQ(kept.textureMaps.size(), 6u);
    EXPECT_EQ(kept.textureMaps[0].path, L"keep.png");
}

// ---- mesh and curve data ------------------------------------------------------------------------

std::string meshText(const std::string& faces, const std::string& uvIndices = "[]",
                     const std::string& materials = "[]", const std::string& uvs = "[]") {
    // Builds a meshData section around four fixed vertices, the corners of a unit square at z 0.
    // Faces, per-face uv indices, per-face material indices and uvs are spliced in as raw JSON and
    // default to empty lists.
    return R"({"meshData": { "vertices": [{ "x": 0, "y": 0, "z": 0 }, { "x": 1, "y": 0, "z": 0 }, )"
           R"({ "x": 1, "y": 1, "z": 0 }, { "x": 0, "y": 1, "z": 0 }], "uvs": )" + uvs +
           R"(, "faces": )" + faces + R"(, "faceUvIndices": )" + uvIndices +
           R"(, "faceMaterialIndices": )" + materials + " }}";
}

// The middle face [0, 3] has only two corners and is dropped. Its uv list [5, 6] and material 7 go
// with it. The third face keeps uv [2, 1, 0] and material 2, the entries at its own place in the
// file, instead of taking the dropped face's. faceMaterialIndices ends up matching the kept faces.
TEST(GeometrySectionReader, FacesKeepTheListsOfTheirOwnFilePosition) {
    SceneObject object;
    ASSERT_TRUE(readMeshData(meshText("[[0, 1, 2], [0, 3], [0, 2, 3]]", "[[0, 1, 2], [5, 6], [2, 1, 0]]",
                                      "[1, 7, 2]", R"([{ "u": 0, "v": 0 }, { "u": 1, "v": 0 }, { "u": 1, "v": 1 }])"),
                             object));
    ASSERT_EQ(object.meshData.faces.size(), 2u);
    EXPECT_EQ(object.meshData.faces[1].indices, (std::vector<std::int32_t>{0, 2, 3}));
    EXPECT_EQ(object.meshData.faces[1].uvIndices, (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_EQ(object.meshData.faces[0].materialIndex, 1);
    EXPECT_EQ(object.meshData.faces[1].materialIndex, 2);
    EXPECT_EQ(object.meshData.faceMaterialIndices, (std::vector<std::int32_t>{1, 2}));

    // The quad has only three uv indices, so its uv list is cleared. The material list [2, 1] is
    // one short of the three faces, so the last face gets material 0.
    ASSERT_TRUE(readMeshData(meshText("[[0, 1, 2, 3], [0, 1, 2], [1, 2, 3]]", "[[0, 1, 2], [], [0, 1, 2]]", "[2, 1]"),
                             object));
    EXPECT_TRUE(object.meshData.faces[0].uvIndices.empty());  // three uv indices for four corners
    EXPECT_TRUE(object.meshData.faces[1].uvIndices.empty());
    EXPECT_EQ(object.meshData.faces[2].uvIndices.size(), 3u);
    EXPECT_EQ(object.meshData.faces[0].materialIndex, 2);
    EXPECT_EQ(object.meshData.faces[1].materialIndex, 1);
    EXPECT_EQ(object.meshData.faces[2].materialIndex, 0);
}

// The object starts with one vertex, and every rejected section must leave it there. The three
// cases are: a mesh whose faces all have two corners, faces with no vertices, and a "mesh" key in
// place of "meshData".
TEST(GeometrySectionReader, UnusableMeshesLeaveTheObjectAsItWas) {
    SceneObject object;
    object.meshData.vertices = {{9, 9, 9}};
    const std::string cases[] = {
        meshText("[[0, 1], [2, 3]]"),
        R"({"meshData": { "vertices": [], "faces": [[0, 1, 2]] }})",
        R"({"mesh": { "vertices": 8 }})",
    };
    for (const auto& text : cases) {
        EXPECT_FALSE(readMeshData(text, object)) << text;
        ASSERT_EQ(object.meshData.vertices.size(), 1u) << text;
    }
}

TEST(GeometrySectionReader, ListsStopAtTheirCaps) {
    SceneObject object;
    // 250000 uvs are given, and only kMaxUvsRead of them are kept while the section is still read.
    const std::string manyUvs = "[" + repeated(R"({"u":0,"v":1})", 250000) + "]";
    ASSERT_TRUE(readMeshData(meshText("[[0, 1, 2]]", "[]", "[]", manyUvs), object));
    EXPECT_EQ(object.meshData.uvs.size(), kMaxUvsRead);

    // More vertices than a mesh may keep: a Mesh keeps one over the limit for the load guard,
    // any other kind treats the section as unusable.
    const std::string bigMesh = R"({"meshData": { "vertices": [)" +
                                repeated(R"({"x":0,"y":0,"z":0})", 120005) + R"(], "faces": [[0, 1, 2]] }})";
    SceneObject mesh;
    ASSERT_TRUE(readMeshData(bigMesh, mesh));
    // 120005 vertices are read and 120001 are kept, one past the limit of 120000.
    EXPECT_EQ(mesh.meshData.vertices.size(), 120001u);
    SceneObject light;
    light.kind = ObjectKind::Light;
    EXPECT_FALSE(readMeshData(bigMesh, light));
    EXPECT_TRUE(light.meshData.vertices.empty());
}

// Each row gives curve settings and what they must become. Circle is closed and Line is open by
// default. An explicit "closed": false overrides Rectangle. Resolution is kept between 2 and 64
// and is 16 when absent. Bevel radius is kept between 0 and 100. Extrusion is capped at 100.
TEST(GeometrySectionReader, CurvesClampTheirSettingsAndPoints) {
    const struct {
        const char* settings;
        bool closed;
        double bevel;
        double extrusion;
        std::int32_t resolution;
    } cases[] = {
        {R"("type": "Circle")", true, 0, 0, 16},
        {R"("type": "Line")", false, 0, 0, 16},
        {R"("type": "Rectangle", "closed": false, "resolution": 1, "bevelRadius": -1, "extrusion": 150)", false, 0, 100, 2},
        {R"("resolution": 100, "bevelRadius": 150, "extrusion": 2.5)", false, 100, 2.5, 64},
    };
    for (const auto& c : cases) {
        SceneObject object;
        object.kind = ObjectKind::Curve;
        // Each case has one point that gives only x. The missing y and z read as 0, the in-handle
        // defaults to (-0.25, 0, 0), and the handle type is Auto, whatever the curve type.
        const std::string text = std::string(R"({"curveData": { )") + c.settings +
                                 R"(, "points": [{ "position": { "x": 1 } }] }})";
        ASSERT_TRUE(readCurveData(text, object)) << c.settings;
        EXPECT_EQ(object.curveData.closed, c.closed) << c.settings;
        EXPECT_EQ(object.curveData.bevelRadius, c.bevel) << c.settings;
        EXPECT_EQ(object.curveData.extrusion, c.extrusion) << c.settings;
        EXPECT_EQ(object.curveData.resolution, c.resolution) << c.settings;
        ASSERT_EQ(object.curveData.points.size(), 1u);
        EXPECT_EQ(object.curveData.points[0].position, (Vec3{1, 0, 0}));
        EXPECT_EQ(object.curveData.points[0].handleIn, (Vec3{-0.25, 0, 0}));
        EXPECT_EQ(object.curveData.points[0].handleType, L"Auto");
    }

    SceneObject object;
    object.kind = ObjectKind::Curve;
    // 600 empty points are cut to 512. The next section has an empty points list and is refused,
    // which leaves those 512 points in place.
    ASSERT_TRUE(readCurveData(R"({"curveData": { "points": [)" + repeated("{}", 600) + "] }}", object));
    EXPECT_EQ(object.curveData.points.size(), 512u);
    EXPECT_FALSE(readCurveData(R"({"curveData": { "type": "Bezier", "points": [] }})", object));
    EXPECT_EQ(object.curveData.points.size(), 512u);
}

// ---- modifiers ----------------------------------------------------------------------------------

TEST(ModifierSectionReader, EntriesTakeDefaultsAndUnknownTypesStayUnknown) {
    // The Mirror entry gives version 0 and two parameters with no keys. The Swirl entry claims
    // "known" and gives a very high version.
    SceneObject object;
    const std::string text = R"({"modifierStack": { "entries": [)"
                             R"({ "type": "Mirror", "version": 0, "parameters": [{ "number": 2.5 }, { "number": 0 }] }, )"
                             R"({ "type": "Swirl", "known": true, "version": 5000 }] }})";
    ASSERT_TRUE(readModifierStack(text, object));
    ASSERT_EQ(object.modifierStack.size(), 2u);
    const ModifierEntry& mirror = object.modifierStack[0];
    // Ids come from the entry's place in the stack ("mod-1" for the first) and are not read from
    // the file.
    EXPECT_EQ(mirror.id, L"mod-1");
    EXPECT_EQ(mirror.displayName, L"Mirror");
    EXPECT_TRUE(mirror.known && mirror.enabled);
    // Version 0 is raised to 1. A parameter with no key gets "param", and its flag follows whether
    // its number is nonzero: 2.5 sets it and 0 clears it.
    EXPECT_EQ(mirror.version, 1);
    ASSERT_EQ(mirror.parameters.size(), 2u);
    EXPECT_EQ(mirror.parameters[0].key, L"param");
    EXPECT_TRUE(mirror.parameters[0].flag);
    EXPECT_FALSE(mirror.parameters[1].flag);
    const ModifierEntry& swirl = object.modifierStack[1];
    // A type the reader does not know stays unknown whatever the file claims. It is disabled, its
    // version is capped at 999, and it gets a fallback display name and status.
    EXPECT_FALSE(swirl.known);
    EXPECT_FALSE(swirl.enabled);
    EXPECT_EQ(swirl.version, 999);
    EXPECT_EQ(swirl.displayName, L"Unknown Modifier");
    EXPECT_EQ(swirl.status,
              L"Unknown modifier preserved safely; disabled from evaluation until a later compatible phase.");
}

// A number that is not finite, or not a number at all, gives the type's default for its key, so a
// damaged Array keeps its three copies instead of collapsing to none.
TEST(ModifierSectionReader, UnreadableNumbersTakeTheTypesDefault) {
    struct Case {
        const char* type;
        const char* parameter;
        double expected;
    };
    // The section must still read with bare nan and inf tokens, a quoted "nan", and numbers that
    // overflow a double (1e400, -1e999). Each of these falls back to the per-type default for its
    // key: Array count 3, Array offsetX 1.25, Bend angle 45. A finite 7 is kept. A key the type
    // does not have, or a type the reader does not know, falls back to 0.
    const Case cases[] = {
        {"Array", R"({ "key": "count", "kind": "number", "number": nan })", 3.0},
        {"Array", R"({ "key": "count", "kind": "number", "number": inf })", 3.0},
        {"Array", R"({ "key": "count", "kind": "number", "number": -inf })", 3.0},
        {"Array", R"({ "key": "count", "kind": "number", "number": 1e400 })", 3.0},
        {"Array", R"({ "key": "count", "kind": "number", "number": "nan" })", 3.0},
        {"Array", R"({ "key": "offsetX", "kind": "number", "number": -1e999 })", 1.25},
        {"Bend", R"({ "key": "angle", "kind": "number", "number": NaN })", 45.0},
        {"Array", R"({ "key": "count", "kind": "number", "number": 7 })", 7.0},
        {"Array", R"({ "key": "elsewhere", "kind": "number", "number": nan })", 0.0},
        {"Swirl", R"({ "key": "count", "kind": "number", "number": nan })", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.parameter);
        SceneObject object;
        const std::string text = std::string(R"({"modifierStack": { "entries": [{ "type": ")") + c.type +
                                 R"(", "parameters": [)" + c.parameter + "] }] }}";
        ASSERT_TRUE(readModifierStack(text, object));
        ASSERT_EQ(object.modifierStack.size(), 1u);
        ASSERT_EQ(object.modifierStack[0].parameters.size(), 1u);
        const ModifierParameter& parameter = object.modifierStack[0].parameters[0];
        EXPECT_EQ(parameter.number, c.expected);
        // The flag follows the number after repair, so a repaired count of 3 sets it and a
        // fallback of 0 clears it.
        EXPECT_EQ(parameter.flag, c.expected != 0.0);
    }
}

TEST(ModifierSectionReader, StacksStopAtTheirCapsAndMissingSectionsChangeNothing) {
    SceneObject object;
    const std::string entry =
        R"({ "type": "Array", "parameters": [)" + repeated(R"({ "key": "count" })", 70) + "] }";
    // 70 Array entries, each with 70 parameters, are cut to 64 entries with 64 parameters each.
    ASSERT_TRUE(readModifierStack(R"({"modifierStack": { "entries": [)" + repeated(entry, 70) + "] }}", object));
    EXPECT_EQ(object.modifierStack.size(), 64u);
    EXPECT_EQ(object.modifierStack[0].parameters.size(), 64u);
    // A missing section reads as false and leaves the stack alone. A section present with no
    // entries list reads as true and clears the stack.
    EXPECT_FALSE(readModifierStack(R"({"name": "x"})", object));
    EXPECT_EQ(object.modifierStack.size(), 64u);
    ASSERT_TRUE(readModifierStack(R"({"modifierStack": { "schema": "modifier-stack-v1" }})", object));
    EXPECT_TRUE(object.modifierStack.empty());
}

// ---- keyframe tracks ----------------------------------------------------------------------------

TEST(TrackSectionReader, KeysTakeTheirDefaultsAndTheTrackItsNormalForm) {
    // One text holds all three tracks. Each reader takes only its own section.
    SceneObject object;
    const std::string text =
        R"({"transformAnimation": { "schema": "transform-keyframes-v1", "enabled": false, "keyframes": [)"
        R"({ "frame": 12, "position": { "x": 2 } }, { "id": "keep" }] }, )"
        R"("cameraAnimation": { "keyframes": [{ "frame": 3, "fov": 40 }] }, )"
        R"("lightAnimation": { "keyframes": [{ "r": 400, "intensity": 5 }] }})";
    EXPECT_TRUE(readTransformTrack(text, object));
    EXPECT_TRUE(readCameraTrack(text, object));
    EXPECT_TRUE(readLightTrack(text, object));

    const TransformKeyframeTrack& transform = object.transformAnimation;
    // The schema is brought to v2 whatever the file says, while "enabled": false is kept.
    EXPECT_EQ(transform.schema, L"transform-keyframes-v2");
    EXPECT_FALSE(transform.enabled);
    ASSERT_EQ(transform.keyframes.size(), 2u);
    // The key given at frame 12 comes second, so keys are ordered by frame after reading.
    EXPECT_EQ(transform.keyframes[0].frame, 1);  // a key without a frame sits at frame 1
    EXPECT_EQ(transform.keyframes[0].id, L"keep");
    EXPECT_EQ(transform.keyframes[1].transform.position, (Vec3{2, 0, 0}));
    // Fields a key leaves out take their defaults: y and z of the position read as 0, the scale is
    // 1, and the note is the fixed default text.
    EXPECT_EQ(transform.keyframes[1].transform.scale, (Vec3{1, 1, 1}));
    EXPECT_EQ(transform.keyframes[1].note, L"Phase 52 transform keyframe");
    ASSERT_EQ(object.cameraAnimation.keyframes.size(), 1u);
    // The camera key gives no aspect and gets 16/9, which is 1.7777777777777777 as a double.
    EXPECT_EQ(object.cameraAnimation.keyframes[0].camera.aspect, 1.7777777777777777);
    EXPECT_EQ(object.cameraAnimation.keyframes[0].camera.fov, 40);
    ASSERT_EQ(object.lightAnimation.keyframes.size(), 1u);
    // Light r 400 is cut to 255, and the g the file leaves out defaults to 244.
    EXPECT_EQ(object.lightAnimation.keyframes[0].light.r, 255);
    EXPECT_EQ(object.lightAnimation.keyframes[0].light.g, 244);
    EXPECT_EQ(object.lightAnimation.keyframes[0].light.intensity, 5);
}

TEST(TrackSectionReader, MissingSectionsAndKeyListsAndTheKeyCap) {
    SceneObject object;
    object.transformAnimation.schema = L"old";
    // A missing section reads as false, but the track is still brought to its normal form, so the
    // old schema becomes v2.
    EXPECT_FALSE(readTransformTrack(R"({"name": "x"})", object));
    EXPECT_EQ(object.transformAnimation.schema, L"transform-keyframes-v2");

    // A camera section with no key list counts as read. It is enabled by default, and a selected
    // key id that names no key is cleared.
    ASSERT_TRUE(readCameraTrack(R"({"cameraAnimation": { "selectedKeyId": "ckey-9" }})", object));
    EXPECT_TRUE(object.cameraAnimation.enabled);
    EXPECT_TRUE(object.cameraAnimation.keyframes.empty());
    EXPECT_TRUE(object.cameraAnimation.selectedKeyId.empty());

    std::string keys;
    // Builds 1200 keys with frames 0 to 1199, comma-separated.
    for (int i = 0; i < 1200; ++i) keys += (i ? ", " : "") + std::string(R"({ "frame": )") + std::to_string(i) + " }";
    ASSERT_TRUE(readTransformTrack(R"({"transformAnimation": { "keyframes": [)" + keys + "] }}", object));
    EXPECT_EQ(object.transformAnimation.keyframes.size(), kMaxKeysPerTrack);
    // The last kept key is at frame 999, so the cap drops the later frames rather than the earlier
    // ones.
    EXPECT_EQ(object.transformAnimation.keyframes.back().frame, 999);
}

}  // namespace
}  // namespace bh
