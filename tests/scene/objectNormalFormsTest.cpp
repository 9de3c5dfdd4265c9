/*
 * Checks the normal-form clamps that bring stored values into range: the scalar clampFinite,
 * transforms, camera and light settings, light-type names, object metadata, and the test for an
 * imported glTF mesh. Several checks apply a clamp twice, requiring an already normal value to
 * come back unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene/cameraLightNormalForm.h"
#include "scene/objectMetadata.h"
#include "scene/transformNormalForm.h"

namespace bh {
namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Values in range pass through and finite values outside are pulled to the nearer bound. NaN,
// infinities and, per these cases, magnitudes of 1e6 and above take the fallback even inside a
// wider range, while 999999.5 is kept.
TEST(ClampFinite, FallbackAndRange) {
    const struct {
        double value, fallback, lo, hi, out;
    } cases[] = {
        {5, 0, -10, 10, 5},          {20, 0, -10, 10, 10},      {-20, 0, -10, 10, -10},
        {kNan, 7, -10, 10, 7},       {kInf, 7, -10, 10, 7},     {-kInf, 7, -10, 10, 7},
        {1e6, 7, -1e7, 1e7, 7},      {-1e6, 7, -1e7, 1e7, 7},   {999999.5, 7, -1e7, 1e7, 999999.5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clampFinite(c.value, c.fallback, c.lo, c.hi), c.out) << c.value;
    }
}

TEST(TransformNormalForm, ClampsEachComponent) {
    // Traced: position 5e6 takes the fallback 0, NaN gives 0 and -200000 is limited to -100000.
    // Rotation 720 stays, -40000 is limited to -36000 and infinity gives 0. Scale 0 and 0.00005
    // become 1 while -2 stays.
    SceneObject o;
    o.transform.position = {5e6, kNan, -200000};
    o.transform.rotation = {720, -40000, kInf};
    o.transform.scale = {0, 0.00005, -2};
    clampObjectTransform(o);
    EXPECT_EQ(o.transform.position, (Vec3{0, 0, -100000}));
    EXPECT_EQ(o.transform.rotation, (Vec3{720, -36000, 0}));
    EXPECT_EQ(o.transform.scale, (Vec3{1, 1, -2}));

    Transform t;
    // Scale 5000 is limited to 1000, NaN gives 1 and -0.5 stays; a second pass changes nothing.
    t.scale = {5000, kNan, -0.5};
    EXPECT_EQ(clampTransformValues(t).scale, (Vec3{1000, 1, -0.5}));
    const Transform once = clampTransformValues(t);
    EXPECT_EQ(clampTransformValues(once), once);
}

TEST(CameraNormalForm, Clamps) {
    // Fields are fov, near, far and aspect. fov is kept in 1 to 179, near at least 0.001, and far
    // at most 100000 and above near (far 1 under near 5 becomes 5.01). Aspect is kept in 0.25 to
    // 4, and NaN takes 50, 0.1, 1000 and 16/9. EXPECT_DOUBLE_EQ allows for rounding in 5.01 and
    // 16/9.
    const struct {
        const char* what;
        CameraSettings in;
        CameraSettings out;
    } cases[] = {
        {"far below near", {50, 5, 1, 1}, {50, 5, 5.01, 1}},
        {"far too far", {50, 0.1, 1e9, 1}, {50, 0.1, 100000, 1}},
        {"fov zero", {0, 0.1, 10, 1}, {1, 0.1, 10, 1}},
        {"fov and aspect high", {500, 0.1, 10, 9}, {179, 0.1, 10, 4}},
        {"near tiny, aspect low", {50, 0, 10, 0.1}, {50, 0.001, 10, 0.25}},
        {"NaN takes defaults", {kNan, kNan, kNan, kNan}, {50, 0.1, 1000, 16.0 / 9.0}},
        {"infinities clamp", {kInf, -kInf, kInf, -kInf}, {179, 0.001, 100000, 0.25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CameraSettings got = clampCameraSettings(c.in);
        EXPECT_DOUBLE_EQ(got.fov, c.out.fov);
        EXPECT_DOUBLE_EQ(got.nearClip, c.out.nearClip);
        EXPECT_DOUBLE_EQ(got.farClip, c.out.farClip);
        EXPECT_DOUBLE_EQ(got.aspect, c.out.aspect);
        EXPECT_EQ(clampCameraSettings(got), got);
    }
}

TEST(LightNormalForm, Clamps) {
    // Lower-case spot becomes Point; intensity -3 rises to 0, range 0 to 0.1, spot angle 400 falls
    // to 170, a NaN area size takes 2, and colours are limited to 0 to 255. Tabs and line breaks
    // become spaces, and the note is cut to 220 characters, so only the first 220 n characters
    // remain.
    LightSettings l;
    l.type = L"spot";
    l.intensity = -3;
    l.range = 0;
    l.spotAngle = 400;
    l.areaSize = kNan;
    l.r = 300;
    l.g = -5;
    l.capsuleNote = std::wstring(250, L'n') + L"\r\n" + std::wstring(250, L'm');
    l.capsuleId = L"id\twith tab";
    const LightSettings got = clampLightSettings(l);
    EXPECT_EQ(got.type, L"Point");
    EXPECT_EQ(got.intensity, 0.0);
    EXPECT_EQ(got.range, 0.1);
    EXPECT_EQ(got.spotAngle, 170.0);
    EXPECT_EQ(got.areaSize, 2.0);
    EXPECT_EQ(got.r, 255);
    EXPECT_EQ(got.g, 0);
    EXPECT_EQ(got.capsuleNote, std::wstring(220, L'n'));
    EXPECT_EQ(got.capsuleId, L"id with tab");
    EXPECT_EQ(clampLightSettings(got), got);

    LightSettings note;
    // 200 a characters, the CR LF turned into two spaces, and 100 b characters are cut to 220 in
    // all, leaving 18 b.
    note.capsuleNote = std::wstring(200, L'a') + L"\r\n" + std::wstring(100, L'b');
    EXPECT_EQ(clampLightSettings(note).capsuleNote, std::wstring(200, L'a') + L"  " + std::wstring(18, L'b'));

    // Only these four exact spellings survive; any other text, including case or spacing variants,
    // becomes Point.
    for (const wchar_t* kept : {L"Directional", L"Spot", L"Area", L"Point"}) {
        EXPECT_EQ(normalizeLightType(kept), kept);
    }
    for (const wchar_t* other : {L"", L"directional", L"Sun", L" Spot"}) {
        EXPECT_EQ(normalizeLightType(other), L"Point");
    }

    // normalizeCameraAndLight clamps both parts of an object: fov 0 rises to 1 and intensity 1000
    // falls to 100.
    SceneObject o;
    o.camera.fov = 0;
    o.light.intensity = 1000;
    normalizeCameraAndLight(o);
    EXPECT_EQ(o.camera.fov, 1.0);
    EXPECT_EQ(o.light.intensity, 100.0);
}

// One light field out of its normal form at a time: the normal-form test says so, and an
// object's light comes out of its normal form as the full clamp makes it (a check that missed
// the field would leave the light as it was).
TEST(LightNormalForm, EachFieldOutOfFormAloneIsClamped) {
    // Each case breaks one field of a default light, which is itself normal; range 20000, spot
    // angle 0.5, a 97-character id, a line break in the label and a 221-character note are each
    // out of form.
    const struct {
        const char* what;
        void (*breakField)(LightSettings&);
    } cases[] = {
        {"type", [](LightSettings& l) { l.type = L"spot"; }},
        {"intensity", [](LightSettings& l) { l.intensity = -3; }},
        {"range", [](LightSettings& l) { l.range = 20000; }},
        {"spot angle", [](LightSettings& l) { l.spotAngle = 0.5; }},
        {"area size", [](LightSettings& l) { l.areaSize = kNan; }},
        {"r high", [](LightSettings& l) { l.r = 300; }},
        {"g high", [](LightSettings& l) { l.g = 300; }},
        {"b high", [](LightSettings& l) { l.b = 300; }},
        {"r low", [](LightSettings& l) { l.r = -5; }},
        {"g low", [](LightSettings& l) { l.g = -5; }},
        {"b low", [](LightSettings& l) { l.b = -5; }},
        {"capsule id", [](LightSettings& l) { l.capsuleId = std::wstring(97, L'i'); }},
        {"capsule label", [](LightSettings& l) { l.capsuleLabel = L"two\nlines"; }},
        {"capsule note", [](LightSettings& l) { l.capsuleNote = std::wstring(221, L'n'); }},
    };
    EXPECT_TRUE(isLightSettingsNormal(LightSettings{}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LightSettings light;
        c.breakField(light);
        const LightSettings clamped = clampLightSettings(light);
        // Guards that the break really changed something, so the normal-form checks below are
        // meaningful.
        ASSERT_FALSE(clamped == light);
        EXPECT_FALSE(isLightSettingsNormal(light));
        EXPECT_TRUE(isLightSettingsNormal(clamped));
        SceneObject o;
        o.light = light;
        normalizeCameraAndLight(o);
        // Normalising through the object must give the same light as clamping the settings
        // directly.
        EXPECT_TRUE(o.light == clamped);
    }
    LightSettings green;
    green.g = 300;
    EXPECT_EQ(clampLightSettings(green).g, 255);
}

TEST(ObjectMetadata, ImportedGltfTest) {
    // An object counts as an imported glTF mesh only when its kind is Mesh and it has one of
    // these: the capsule id phase65-gltf-import, a primitive label containing glTF or GLB in that
    // case, or a note containing glTF/GLB or Phase 65.
    const struct {
        const char* what;
        ObjectKind kind;
        const wchar_t* capsuleId;
        const wchar_t* primitive;
        const wchar_t* note;
        bool imported;
    } cases[] = {
        {"capsule id", ObjectKind::Mesh, L"phase65-gltf-import", L"Cube", L"", true},
        {"glTF label", ObjectKind::Mesh, L"", L"glTF Mesh 3", L"", true},
        {"GLB label", ObjectKind::Mesh, L"", L"Imported GLB", L"", true},
        {"note glTF/GLB", ObjectKind::Mesh, L"", L"Cube", L"from glTF/GLB", true},
        {"note Phase 65", ObjectKind::Mesh, L"", L"Cube", L"Phase 65 import", true},
        {"lower case label", ObjectKind::Mesh, L"", L"gltf mesh", L"", false},
        {"Text never counts", ObjectKind::Text, L"phase65-gltf-import", L"glTF", L"", false},
        {"plain cube", ObjectKind::Mesh, L"", L"Cube", L"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject o;
        o.kind = c.kind;
        o.objectCapsuleId = c.capsuleId;
        o.mesh.primitive = c.primitive;
        o.objectCapsuleNote = c.note;
        EXPECT_EQ(isImportedGltfMesh(o), c.imported);
    }
}

TEST(ObjectMetadata, SanitisesAndClearsNonImports) {
    // On an object that is not an import, every import flag is cleared and the edit-safety text
    // emptied; the label is cut to 96 characters and the note to 360.
    SceneObject o;
    o.importedMeshReadOnly = true;
    o.importedMeshConvertedEditable = true;
    o.importedMeshSafeSelectionOnly = true;
    o.importedMeshEditSafety = L"read-only";
    o.objectCapsuleLabel = std::wstring(120, L'l');
    o.objectCapsuleNote = std::wstring(400, L'n');
    normalizeObjectMetadata(o);
    EXPECT_FALSE(o.importedMeshReadOnly || o.importedMeshConvertedEditable || o.importedMeshSafeSelectionOnly);
    EXPECT_EQ(o.importedMeshEditSafety, L"");
    EXPECT_EQ(o.objectCapsuleLabel.size(), 96u);
    EXPECT_EQ(o.objectCapsuleNote.size(), 360u);

    // An import keeps its flags and has its line break turned into a space, and a second pass
    // changes nothing.
    SceneObject imported;
    imported.objectCapsuleId = L"phase65-gltf-import";
    imported.importedMeshReadOnly = true;
    imported.importedMeshEditSafety = L"line\nbreak";
    normalizeObjectMetadata(imported);
    EXPECT_TRUE(imported.importedMeshReadOnly);
    EXPECT_EQ(imported.importedMeshEditSafety, L"line break");
    SceneObject twice = imported;
    normalizeObjectMetadata(twice);
    EXPECT_EQ(twice, imported);
}

}  // namespace
}  // namespace bh
