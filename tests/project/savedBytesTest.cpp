// The exact bytes the writer produces, pinned by size and checksum for a set of projects that
// between them reach every section of the file: the New Project scene, every object kind with
// modifiers, tracks, material slots with texture maps and awkward names and numbers, a dense
// textured grid, and the read-then-written form of every fixture file. Any change to a pin is a
// change to what users' files hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "modelling/modifierEntries.h"
#include "project/projectReader.h"
#include "project/projectWriter.h"
#include "scene/appState.h"
#include "scene/curveData.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/newProject.h"
#include "scene/objectFactory.h"
#include "shell/applicationReset.h"
#include "tests/support/bytesPin.h"
#include "tests/support/fileBytes.h"
#include "tests/support/sampleScenes.h"

namespace bh {
namespace {

// Writes the text read back from text (the reader's repairs included).
std::string rewrite(const std::string& text, std::int32_t activeModifierIndex) {
    const ProjectReadResult read = readProjectJson(text);
    EXPECT_TRUE(read.usable);
    return writeProjectJson(read.project, activeModifierIndex);
}

class SavedBytes : public testing::Test {
protected:
    void SetUp() override { resetApplicationState(); }
    void TearDown() override { resetApplicationState(); }
};

// Every kind, three keys per track, every known modifier and an unknown one, two slots with
// maps, names that need escaping, numbers at the edges of the number forms.
Project makeEveryKindProject() {
    Project project;
    Collection main;
    const ObjectKind kinds[] = {ObjectKind::Mesh, ObjectKind::Camera, ObjectKind::Light, ObjectKind::Empty,
                                ObjectKind::Text, ObjectKind::Curve, ObjectKind::Group};
    const double awkward[] = {0.1 + 0.2, -0.0, 1e-7, 123456789.125, -3.0000001, 1.0 / 3.0, 1e21};
    int n = 0;
    for (const ObjectKind kind : kinds) {
        SceneObject object = createSceneObject(kind, L"Obj \"" + std::to_wstring(n) + L"\"\n\tb\\s \u00e9\u4e2d");
        const double a = awkward[n % 7];
        object.transform.position = {a, -a, a * 2};
        object.transform.rotation = {a * 10, 33.3333, -90};
        object.transform.scale = {1, 0.5 + a, 2};
        if (n == 0) {
            for (const wchar_t* type : {L"Mirror", L"Array", L"Bevel", L"Solidify", L"Subdivision", L"Bend",
                                        L"Twist", L"Taper", L"Lattice", L"Smoke"}) {
                object.modifierStack.push_back(makeModifierEntry(object, type));
            }
            object.modifierStack[1].enabled = false;
            object.materialSlots.resize(2);
            object.materialSlots[1].name = L"Second \"slot\"";
            object.materialSlots[1].roughness = 0.123456;
            TextureMap color;
            color.path = L"/nonexistent/textures/grid.png";
            color.enabled = true;
            color.relative = false;
            TextureMap normal;
            normal.channel = L"normal";
            normal.path = L"textures\\normal map.png";
            normal.enabled = true;
            object.materialSlots[1].textureMaps = {color, normal};
            object.meshData.faces[0].materialIndex = 1;
            finalizeMeshData(object);
        }
        if (kind == ObjectKind::Curve) {
            object.curveData.points[0].handleType = L"Bezier";
            object.curveData.points[0].position = {a, 0.25, -1e-5};
            rebuildCurveTessellation(object);
        }
        for (int k = 0; k < 3; ++k) {
            TransformKeyframe t;
            t.frame = 1 + k * 17;
            t.transform.position = {k * a, k * 0.1, -k * 0.7};
            t.interpolation = k == 1 ? L"Step" : L"Linear";
            object.transformAnimation.keyframes.push_back(t);
            CameraKeyframe c;
            c.frame = 2 + k * 9;
            c.camera.fov = 20 + k * 12.5;
            object.cameraAnimation.keyframes.push_back(c);
            LightKeyframe l;
            l.frame = 3 + k * 5;
            l.light.intensity = k * a;
            object.lightAnimation.keyframes.push_back(l);
        }
        object.transformAnimation.selectedKeyId = L"tkey-18";
        if (n == 3) object.parentId = L"obj-1";
        normalizeMaterialSlots(object);
        main.objectIds.push_back(object.id);
        project.scene.objects.push_back(std::move(object));
        ++n;
    }
    Scene& scene = project.scene;
    scene.name = L"Sc\u00e8ne \"one\"";
    scene.activeCameraId = L"obj-2";
    scene.viewportShadingMode = ShadingMode::MaterialPreview;
    scene.timelineSettings.fps = 29.97;
    scene.timelineSettings.frameEnd = 240;
    scene.timelineSettings.focusObjectId = L"obj-3";
    scene.collections.push_back(main);
    return project;
}

// A 60 x 40 grid with texture coordinates and two slots in a checker, as an import would make.
Project makeDenseGridProject() {
    Project project;
    SceneObject object = createSceneObject(ObjectKind::Mesh, L"Grid");
    MeshData& mesh = object.meshData;
    mesh = MeshData{};
    addTexturedCheckerGrid(mesh, 60, 40, [](int x, int z) { return 0.05 * std::sin(x * 0.7 + z); });
    object.mesh.primitive = L"Imported Grid";
    object.materialSlots.resize(2);
    finalizeMeshData(object);
    normalizeMaterialSlots(object);
    Collection main;
    main.objectIds.push_back(object.id);
    project.scene.objects.push_back(std::move(object));
    project.scene.collections.push_back(main);
    return project;
}

TEST_F(SavedBytes, TheNewProjectSceneIsWrittenAsBefore) {
    newProject();
    const std::string text = writeProjectJson(appState.project, 0);
    expectPinned(text, {18360, 0x97538ff6618d48aeull}, "new-project");
    expectPinned(rewrite(text, 0), {18403, 0xc62d96f398bec4b9ull}, "new-project-reread");
}

TEST_F(SavedBytes, EveryKindWithModifiersTracksAndMapsIsWrittenAsBefore) {
    const Project project = makeEveryKindProject();
    const std::string text = writeProjectJson(project, 3);
    expectPinned(text, {64639, 0x30c9b6725c63692dull}, "every-kind");
    expectPinned(rewrite(text, 3), {64644, 0x631f3e2765a4cee8ull}, "every-kind-reread");
}

TEST_F(SavedBytes, ADenseTexturedGridIsWrittenAsBefore) {
    const std::string text = writeProjectJson(makeDenseGridProject(), 0);
    expectPinned(text, {450731, 0x812d0f170baee46full}, "dense-grid");
    expectPinned(rewrite(text, 0), {450774, 0xa86f2849f95b2adeull}, "dense-grid-reread");
}

// Old, damaged and oddly keyed files: what the reader repairs them into, written out.
TEST_F(SavedBytes, FixtureFilesReadAndWrittenAgainGiveTheSameBytes) {
    const struct {
        const char* name;
        BytesPin pin;
    } cases[] = {
        {"damaged-members.json", {26774, 0x115a0eac783d6b25ull}},
        {"named-like-keys.json", {12259, 0x723c1581d3a23416ull}},
        {"old-schema-4600.json", {14169, 0x12807a49d3030e65ull}},
        {"one-triangle.json", {6992, 0x931e3e0037c47eaull}},
    };
    for (const auto& c : cases) {
        const std::string text = readFileBytes(std::filesystem::path(BH_FIXTURES_DIR) / "project" / c.name);
        ASSERT_FALSE(text.empty()) << c.name;
        expectPinned(rewrite(text, 0), c.pin, c.name);
    }
}

}  // namespace
}  // namespace bh
