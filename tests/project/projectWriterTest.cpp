// The project writer: the document layout, the scene settings, objects with their materials,
// geometry, modifiers and tracks, each checked on the members that decide it; one small whole
// document is compared byte for byte with a fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <unistd.h>

#include "project/geometryJson.h"
#include "project/materialJson.h"
#include "project/modifierJson.h"
#include "project/projectWriter.h"
#include "project/trackJson.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/paths.h"
#include "scene/textureMaps.h"
#include "tests/support/fileBytes.h"

namespace bh {
namespace {

// The one line of text that contains needle, without its indentation; empty when none does.
std::string lineWith(const std::string& text, std::string_view needle) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Only the first matching line is returned, so each needle must reach its line before any
        // other that holds it, as the searches for "\"name\": \"My" and "\"name\": \"a" below are
        // chosen to do.
        if (line.find(needle) != std::string::npos) return line.substr(line.find_first_not_of(' '));
    }
    return {};
}

// Plain substring test; paired with lineWith, it checks one member inside a one-line block without
// matching the rest of that line.
bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// A triangle with texture coordinates in one slot.
SceneObject makeTriangle() {
    SceneObject object;
    object.id = L"obj-1";
    object.name = L"Tri";
    object.mesh.primitive = L"Triangle";
    object.meshData.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The v of 0.125 is exact in binary, so the geometry test can expect it written as "0.125"
    // with no rounding digits.
    object.meshData.uvs = {{0, 0}, {1, 0}, {0.125, 1}};
    MeshFace face;
    face.indices = {0, 1, 2};
    face.uvIndices = {0, 1, 2};
    object.meshData.faces = {face};
    // The faces set here list no edges, yet the written block of this triangle is expected to hold
    // the edges [[0, 1], [1, 2], [0, 2]].
    finalizeMeshData(object);
    normalizeMaterialSlots(object);
    return object;
}

std::string readFixture(const std::string& name) {
    // The fixture is read as bytes and compared whole, so its indentation, spacing and final line
    // break must match the writer exactly.
    return readFileBytes(std::filesystem::path(BH_FIXTURES_DIR) / "project" / name);
}

// ---- document and scene -------------------------------------------------------------------------

TEST(ProjectWriterDocument, AnEmptySceneIsWrittenInTheFileLayout) {
    Project project;
    // One default Collection is enough for the expected text to show id col-001, the name Main
    // Collection and an activeCollectionId of col-001.
    project.scene.collections.push_back(Collection{});
    // The expected layout: two-space indentation, each scene settings block on one line, fixed
    // numbers such as fps with four decimals, and an empty objects array still opened and closed
    // on two lines.
    const std::string expected =
        "{\n"
        "  \"app\": \"Brimholt Studio\",\n"
        "  \"name\": \"Brimholt Studio Phase 65.5.1 Imported Mesh Edit Safety\",\n"
        "  \"phase\": 65000,\n"
        "  \"schema\": 65000,\n"
        "  \"scene\": {\n"
        "    \"id\": \"scene-001\",\n"
        "    \"name\": \"Scene\",\n"
        "    \"activeCollectionId\": \"col-001\",\n"
        "    \"activeCameraId\": \"\",\n"
        "    \"viewportShadingMode\": \"Lit\",\n"
        "    \"renderSettings\": { \"source\": \"Camera\", \"outputWidth\": 1280, \"outputHeight\": 720, "
        "\"cropCameraFrame\": true },\n"
        "    \"timelineSettings\": { \"schema\": \"timeline-bridge-v1\", \"frameStart\": 1, \"frameEnd\": 120, "
        "\"currentFrame\": 1, \"fps\": 24.0000, \"loopPlayback\": true, \"showTimelinePanel\": true, "
        "\"focusObjectId\": \"\", \"bridgeMode\": \"Scene3D\" },\n"
        "    \"presetBrowser\": { \"schema\": \"preset-browser-v1\", \"visible\": true, \"categoryFilter\": \"All\", "
        "\"selectedPresetId\": \"starter-clean-modeling-scene\", \"lastPreviewStatus\": \"Preset Browser ready\", "
        "\"previewOnly\": true },\n"
        "    \"capsuleBrowser\": { \"schema\": \"brimholt-capsules-v1\", \"visible\": true, \"categoryFilter\": "
        "\"All\", \"selectedCapsuleId\": \"capsule-basic-primitive-kit\", \"lastPreviewStatus\": \"Brimholt "
        "Capsules ready\", \"lastAppliedCapsuleId\": \"\", \"appliedCapsuleCount\": 0, \"previewArmed\": false }\n"
        "  },\n"
        "  \"collections\": [\n"
        "    { \"id\": \"col-001\", \"name\": \"Main Collection\", \"objectIds\": [] }\n"
        "  ],\n"
        "  \"objects\": [\n"
        "  ]\n"
        "}\n";
    EXPECT_EQ(writeProjectJson(project, 0), expected);
}

TEST(ProjectWriterDocument, AWholeObjectMatchesTheFixtureByteForByte) {
    Project project;
    Collection main;
    // The collection lists obj-1, the id makeTriangle gives, so the fixture holds a collection
    // that refers to the one object written.
    main.objectIds = {L"obj-1"};
    project.scene.collections.push_back(main);
    project.scene.objects.push_back(makeTriangle());
    EXPECT_EQ(writeProjectJson(project, 0), readFixture("one-triangle.json"));
}

TEST(ProjectWriterDocument, SceneSettingsAreWrittenFromNormalisedCopies) {
    Project project;
    Scene& scene = project.scene;
    scene.renderSettings.source = L"Viewport";
    scene.renderSettings.cropCameraFrame = false;
    scene.timelineSettings.frameStart = 50;
    // A frame range that ends before it starts, a current frame outside it and a zero fps are each
    // set so the written text shows its corrected value.
    scene.timelineSettings.frameEnd = 10;
    scene.timelineSettings.currentFrame = 0;
    scene.timelineSettings.fps = 0;
    scene.presetBrowser.previewOnly = false;
    scene.viewportShadingMode = ShadingMode::MaterialPreview;
    const std::string text = writeProjectJson(project, 0);

    EXPECT_TRUE(contains(lineWith(text, "renderSettings"), "\"source\": \"Viewport\""));
    EXPECT_TRUE(contains(lineWith(text, "renderSettings"), "\"cropCameraFrame\": false }"));
    const std::string timeline = lineWith(text, "timelineSettings");
    // Traced: frameStart 50 is kept, frameEnd 10 is below it and is written as 51, currentFrame 0
    // is written as 50, the start of that range, and fps 0 is written as 1.0000.
    EXPECT_TRUE(contains(timeline, "\"frameStart\": 50, \"frameEnd\": 51, \"currentFrame\": 50, \"fps\": 1.0000"));
    EXPECT_EQ(scene.timelineSettings.frameEnd, 10);  // the scene keeps its own values
    // previewOnly was set to false, yet the written block still says true.
    EXPECT_TRUE(contains(lineWith(text, "presetBrowser"), "\"previewOnly\": true }"));
    EXPECT_EQ(lineWith(text, "viewportShadingMode"), "\"viewportShadingMode\": \"MaterialPreview\",");
}

TEST(ProjectWriterDocument, NamesWithQuotesAndLineBreaksStayOnTheirLines) {
    Project project;
    project.name = L"My \"best\"\nproject";
    SceneObject object = makeTriangle();
    object.name = L"a\\b\tc";
    project.scene.objects.push_back(object);
    const std::string text = writeProjectJson(project, 0);
    EXPECT_EQ(lineWith(text, "\"name\": \"My"), R"("name": "My \"best\"\nproject",)");
    EXPECT_EQ(lineWith(text, "\"name\": \"a"), R"("name": "a\\b\tc",)");
    Project plain;
    plain.scene.objects.push_back(makeTriangle());
    const std::string plainText = writeProjectJson(plain, 0);
    // Equal line counts show that no escaped character opened a line of its own, so every other
    // member stays on the line the layout gives it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              std::count(plainText.begin(), plainText.end(), '\n'));
}

TEST(ProjectWriterDocument, NumbersIgnoreACommaDecimalLocale) {
    Project project;
    SceneObject object = makeTriangle();
    object.transform.position = {1.5, -0.25, 1e-5};
    object.camera.fov = 37.5;
    project.scene.objects.push_back(object);
    const std::string before = writeProjectJson(project, 0);

    // A numpunct facet with a comma decimal point and grouping in threes makes the C++ global
    // locale format numbers the way many European locales do.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
    };
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // The C locale's name is copied into a std::string, because the buffer setlocale returns may
    // be overwritten by the next setlocale call.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // The first of these names that is installed becomes the C numeric locale; if none is, only
    // the C++ global locale differs, and the test still runs.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
        if (std::setlocale(LC_NUMERIC, name)) break;
    }
    const std::string during = writeProjectJson(project, 0);
    // Both locales are restored before the checks and in the reverse order of setting, so later
    // tests run under the locales they started with.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);

    EXPECT_EQ(during, before);
    // Short numbers keep their shortest form under the comma locale: 1e-5 is written as 1e-05,
    // with a point wherever a decimal appears.
    EXPECT_TRUE(contains(during, R"("position": { "x": 1.5, "y": -0.25, "z": 1e-05 })"));
    EXPECT_TRUE(contains(during, R"("fov": 37.5000)"));
}

// ---- objects and materials ----------------------------------------------------------------------

TEST(ProjectWriterMaterials, SlotsAreWrittenClampedWithDefaultNamesAndTheirCapsuleFields) {
    SceneObject noSlots = makeTriangle();
    // With no slots and no base material name, a slot list is still written: one slot named
    // Material 1, and the active index 5 comes out as 0.
    noSlots.materialSlots.clear();
    noSlots.material.name.clear();
    noSlots.activeSlotIndex = 5;
    const std::string fromBase = writeMaterialSlotsJson(noSlots);
    EXPECT_EQ(lineWith(fromBase, "activeIndex"), "\"activeIndex\": 0,");
    EXPECT_TRUE(contains(fromBase, "\"slots\": [{ \"name\": \"Material 1\""));

    Material odd;
    odd.name.clear();
    odd.r = 300;
    odd.g = -5;
    odd.roughness = 1.7;
    odd.alpha = 0;
    odd.emission = 9;
    odd.capsuleId = L"cap-7";
    odd.capsuleLabel = L"Glass";
    odd.capsuleNote = L"from \"lab\"";
    const std::string slot = writeMaterialJson(odd, 2);
    // Each bad value is written clamped: r 300 to 255, g -5 to 0, roughness 1.7 to 1.0000, alpha 0
    // to 0.0500 and emission 9 to 4.0000; the empty name becomes Material 3, one past index 2.
    EXPECT_TRUE(contains(slot, R"({ "name": "Material 3", "r": 255, "g": 0, "b": 220, "roughness": 1.0000, )"
                               R"("metallic": 0.0000, "alpha": 0.0500, "emission": 4.0000, "capsuleId": "cap-7", )"
                               R"("capsuleLabel": "Glass", "capsuleNote": "from \"lab\"", "textureMaps": )"));
    EXPECT_EQ(odd.r, 300);  // only the text is clamped

    SceneObject object = makeTriangle();
    object.material.r = 300;
    object.materialSlots = {Material{}, Material{}, Material{}};
    const struct {
        std::int32_t active;
        const char* written;
    } actives[] = {{7, "\"activeIndex\": 2,"}, {-1, "\"activeIndex\": 0,"}, {1, "\"activeIndex\": 1,"}};
    for (const auto& c : actives) {
        object.activeSlotIndex = c.active;
        EXPECT_EQ(lineWith(writeMaterialSlotsJson(object), "activeIndex"), c.written) << c.active;
    }
    Project project;
    project.scene.objects.push_back(object);
    // The base material block is written without the slot clamping, so r 300 appears as stored,
    // next to the base default g 132 and b 220.
    EXPECT_EQ(lineWith(writeProjectJson(project, 0), "\"material\": {"),
              R"("material": { "r": 300, "g": 132, "b": 220, "roughness": 0.5500, "metallic": 0.0000 },)");
}

TEST(ProjectWriterMaterials, TextureMapsAreTheSixChannelsOfANormalisedCopy) {
    Material material;
    TextureMap normal;
    normal.channel = L"normal";
    normal.path = L"C:\\tex\\n.png";
    // An empty colour space on a normal map is written as Linear, and its backslash path with
    // forward slashes.
    normal.colorSpace.clear();
    normal.enabled = true;
    TextureMap emptyPath;
    emptyPath.channel = L"alpha";
    emptyPath.enabled = true;
    material.textureMaps = {normal, emptyPath};
    const std::string text = writeTextureMapsJson(material);

    EXPECT_EQ(text.rfind("{ \"schema\": \"texture-slots-v1\", \"maps\": [", 0), 0u);
    // Each search starts where the last channel was found, so the loop checks that the six
    // channels appear in this order, not only that each appears.
    std::size_t at = 0;
    for (const char* channel : {"color", "normal", "roughness", "metallic", "alpha", "emission"}) {
        const std::size_t next = text.find(std::string("\"channel\": \"") + channel + "\"", at);
        ASSERT_NE(next, std::string::npos) << channel;
        at = next;
    }
    EXPECT_TRUE(contains(text, R"({ "channel": "normal", "path": "C:/tex/n.png", "colorSpace": "Linear", "enabled": true, "relative": true,)"));
    // The alpha map has no path, so it is written disabled even though enabled was set, with
    // colour space sRGB.
    EXPECT_TRUE(contains(text, R"({ "channel": "alpha", "path": "", "colorSpace": "sRGB", "enabled": false,)"));
    // The material keeps its two maps; the six channels and their corrections exist only in the
    // written text.
    EXPECT_EQ(material.textureMaps.size(), 2u);
}

// A list in normal form is written as it stands but for its missing flags, which say what the
// disk holds at the save, whatever the material last recorded.
TEST(ProjectWriterMaterials, MapsInNormalFormAreWrittenWithTheMissingFlagsOfTheSave) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bh-writer-map-" + std::to_string(::getpid()) + ".png");
    std::ofstream(file) << "png";
    Material material;
    TextureMap color;
    color.path = pathToWide(file);
    color.relative = false;
    color.enabled = true;
    material.textureMaps = {color};
    // Normalising first puts the list in the form that isTextureMapListNormal accepts, so the
    // later writes take the path for lists already in normal form.
    normalizeTextureMaps(material);
    ASSERT_TRUE(isTextureMapListNormal(material));
    ASSERT_FALSE(material.textureMaps[0].missing);
    const auto writtenMissing = [&] {
        const std::string text = writeTextureMapsJson(material);
        const std::size_t at = text.find("\"missing\": ");
        // The offset 11 is the length of "\"missing\": ", and the value read is four characters
        // for true and five for false.
        return text.substr(at + 11, text.compare(at + 11, 4, "true") == 0 ? 4 : 5);
    };
    EXPECT_EQ(writtenMissing(), "false");
    std::filesystem::remove(file);
    // The file was removed after normalising, so the written flag turns true while the material's
    // own flag stays false.
    EXPECT_EQ(writtenMissing(), "true");
    EXPECT_FALSE(material.textureMaps[0].missing);  // the material itself is left as it was
    // The material now claims missing, but the file exists again at the write, and the written
    // flag follows the disk.
    material.textureMaps[0].missing = true;
    std::ofstream(file) << "png";
    EXPECT_EQ(writtenMissing(), "false");
    std::filesystem::remove(file);
}

// ---- geometry -----------------------------------------------------------------------------------

TEST(ProjectWriterGeometry, MeshBlocksWriteEveryListAsStored) {
    const std::string empty = writeMeshDataJson(MeshData{});
    for (const char* line : {"\"vertexCount\": 0,", "\"vertices\": [],", "\"uvs\": [],", "\"edges\": [],",
                             "\"faces\": [],", "\"faceUvIndices\": [],", "\"faceMaterialIndices\": []"}) {
        // An empty mesh still writes every list, each as [] at eight-space indentation.
        EXPECT_TRUE(contains(empty, std::string("        ") + line)) << line;
    }

    SceneObject quads;
    // The fifth vertex is used by no face, and its coordinates 1.2e6 and -1e-6 are written in
    // exponent form, 1.2e+06 and -1e-06.
    quads.meshData.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 1.2e6, -1e-6}};
    for (int i = 0; i < 4; ++i) {
        MeshFace face;
        face.indices = {0, 1, 2, 3};
        // Material indices alternate 0, 1, 0, 1 over the four faces, the order the
        // faceMaterialIndices line is expected in.
        face.materialIndex = i % 2;
        quads.meshData.faces.push_back(face);
    }
    finalizeMeshData(quads);
    const std::string text = writeMeshDataJson(quads.meshData);
    // With no texture coordinates, each face gets an empty uv list, uvCount is 0 and
    // uvPlaceholderCount is expected to be 5.
    EXPECT_TRUE(contains(text, "\"faceUvIndices\": [[], [], [], []],"));
    EXPECT_TRUE(contains(text, "\"uvCount\": 0,"));
    EXPECT_TRUE(contains(text, "\"uvPlaceholderCount\": 5,"));
    EXPECT_TRUE(contains(text, R"({ "x": 0.5, "y": 1.2e+06, "z": -1e-06 })"));
    EXPECT_TRUE(contains(text, "\"faces\": [[0, 1, 2, 3], [0, 1, 2, 3], [0, 1, 2, 3], [0, 1, 2, 3]],"));
    // faceMaterialIndices is the last member, so it has no trailing comma and is followed by the
    // block's closing brace at six spaces.
    EXPECT_TRUE(contains(text, "\"faceMaterialIndices\": [0, 1, 0, 1]\n      }"));

    const std::string triangle = writeMeshDataJson(makeTriangle().meshData);
    EXPECT_TRUE(contains(triangle, "\"edges\": [[0, 1], [1, 2], [0, 2]],"));
    EXPECT_TRUE(contains(triangle, R"({ "u": 0.125, "v": 1 })"));
}

TEST(ProjectWriterGeometry, CoordinatesKeepEveryDigitTheyNeed) {
    MeshData mesh;
    // Each value needs many digits or none: 0.1 + 0.2 needs all seventeen to read back the same
    // double, and 1234567.0 is written with no fraction or exponent.
    mesh.vertices = {{0.1 + 0.2, 1234567.0, 1.0 / 3.0}};
    mesh.uvs = {{2.0 / 3.0, 0.5}};
    const std::string text = writeMeshDataJson(mesh);
    EXPECT_TRUE(contains(text, R"({ "x": 0.30000000000000004, "y": 1234567, "z": 0.3333333333333333 })"));
    EXPECT_TRUE(contains(text, R"({ "u": 0.6666666666666666, "v": 0.5 })"));
}

TEST(ProjectWriterGeometry, CurveBlocksWriteTheirPoints) {
    CurveData curve;
    // Point a is left as constructed and b gets only a position and a handle type; their handle
    // offsets are left as constructed.
    curve.type = L"Bezier";
    CurvePoint a;
    CurvePoint b;
    b.position = {1, 2, 0};
    b.handleType = L"Corner";
    curve.points = {a, b};
    const std::string text = writeCurveDataJson(curve);
    EXPECT_TRUE(contains(text, "        \"pointCount\": 2,\n"));
    // The bevel radius is a fixed four-decimal number, unlike the point coordinates, which use the
    // shortest form.
    EXPECT_TRUE(contains(text, "        \"bevelRadius\": 0.0000,\n"));
    // b's handles were not set, and are expected to be written at x -0.25 and 0.25 around a
    // position of 1, 2, 0.
    EXPECT_EQ(writeCurvePointJson(b),
              R"({ "position": { "x": 1, "y": 2, "z": 0 }, "handleIn": { "x": -0.25, "y": 0, "z": 0 }, )"
              R"("handleOut": { "x": 0.25, "y": 0, "z": 0 }, "handleType": "Corner" })");
}

// ---- modifiers and tracks -----------------------------------------------------------------------

TEST(ProjectWriterStacks, ActiveModifierIndexIsClampedPerObject) {
    const auto stackOf = [](int count) {
        SceneObject object;
        for (int i = 0; i < count; ++i) {
            ModifierEntry entry;
            entry.id = L"mod-" + std::to_wstring(i + 1);
            object.modifierStack.push_back(entry);
        }
        return object;
    };
    // The requested index 3 is clamped to the last entry of a two-entry stack, 1, kept as it
    // stands in a five-entry stack, and becomes 0 for an empty stack.
    EXPECT_EQ(lineWith(writeModifierStackJson(stackOf(2), 3), "activeIndex"), "\"activeIndex\": 1,");
    EXPECT_EQ(lineWith(writeModifierStackJson(stackOf(5), 3), "activeIndex"), "\"activeIndex\": 3,");
    const std::string none = writeModifierStackJson(stackOf(0), 3);
    EXPECT_EQ(lineWith(none, "activeIndex"), "\"activeIndex\": 0,");
    // An empty stack still opens and closes its entries array on two lines.
    EXPECT_TRUE(contains(none, "        \"entries\": [\n        ]\n      }"));
    // Entries are written as multi-line objects, each new one opened on the line after the
    // previous one closes.
    EXPECT_TRUE(contains(writeModifierStackJson(stackOf(2), 0),
                         "        },\n        {\n          \"id\": \"mod-2\",\n"));
}

TEST(ProjectWriterStacks, TracksAreWrittenFromNormalisedCopies) {
    SceneObject object;
    // Keys are added out of frame order, 30, 10, 20, so the written order shows whether the track
    // is sorted by frame.
    for (int frame : {30, 10, 20}) {
        TransformKeyframe key;
        key.frame = frame;
        key.interpolation = L"EaseInOut";
        object.transformAnimation.keyframes.push_back(key);
    }
    CameraKeyframe camera;
    camera.camera.fov = 0.5;
    camera.camera.aspect = 10;
    object.cameraAnimation.keyframes.push_back(camera);
    LightKeyframe light;
    light.light.intensity = 250;
    object.lightAnimation.keyframes.push_back(light);
    object.light.intensity = 250;

    const std::string transform = writeTransformTrackJson(object);
    const std::size_t at10 = transform.find("\"frame\": 10,");
    const std::size_t at20 = transform.find("\"frame\": 20,");
    const std::size_t at30 = transform.find("\"frame\": 30,");
    // Sorted by frame in the text: 10 before 20 before 30, each key given the id tkey followed by
    // its frame, and EaseInOut written as Ease In Out.
    EXPECT_TRUE(at10 < at20 && at20 < at30);
    EXPECT_TRUE(contains(transform, "\"id\": \"tkey-10\""));
    EXPECT_TRUE(contains(transform, "\"interpolation\": \"Ease In Out\""));
    EXPECT_EQ(object.transformAnimation.keyframes[0].frame, 30);  // memory keeps its order

    // Track keys are written corrected: camera fov 0.5 becomes 1.0000, aspect 10 becomes 4.0000,
    // and light intensity 250 in the light track becomes 100.0000.
    EXPECT_TRUE(contains(writeCameraTrackJson(object), "\"fov\": 1.0000,"));
    EXPECT_TRUE(contains(writeCameraTrackJson(object), "\"aspect\": 4.0000,"));
    EXPECT_TRUE(contains(writeLightTrackJson(object), "\"intensity\": 100.0000,"));
    Project project;
    project.scene.objects.push_back(object);
    // The object's own light block is written with intensity 250 as stored, so the limit applied
    // to the light track's keys does not reach the object's light settings.
    EXPECT_TRUE(contains(lineWith(writeProjectJson(project, 0), "\"light\": {"), "\"intensity\": 250.0000,"));
}

}  // namespace
}  // namespace bh
