// Texture references on real folders: the project-relative rule (inside, sibling, symbolic link,
// untitled project, drive letters), the rebase when Save As moves the project, the texture map
// commands through the file dialog, the missing flags and the texts naming a map's state.
#include <gtest/gtest.h>

#include <fstream>

#include "materials/materialSlotCommands.h"
#include "materials/textureMapCommands.h"
#include "materials/texturePaths.h"
#include "materialsFixture.h"
#include "platform/testing.h"
#include "project/projectFile.h"
#include "project/projectReader.h"
#include "scene/undoHistory.h"
#include "shell/applicationReset.h"

namespace bh {
namespace {

// Adds to the MaterialsTest folder a tree of real files: scene/tex/wood.png, other/wood.png and
// linked, a directory link to scene. The path rules below are then checked against the disk and
// not against strings alone.
class TexturePathsTest : public MaterialsTest {
protected:
    void SetUp() override {
        MaterialsTest::SetUp();
        std::error_code ec;
        // The error_code overloads report failures in ec instead of throwing, and ec is never
        // read, so an existing folder or link does not stop SetUp.
        fs::create_directories(folder / "scene" / "tex", ec);
        fs::create_directories(folder / "other", ec);
        // Only the existence of these files matters here, since their bytes are not an image.
        std::ofstream(folder / "scene" / "tex" / "wood.png") << "not decoded here";
        std::ofstream(folder / "other" / "wood.png") << "not decoded here";
        fs::create_directory_symlink(folder / "scene", folder / "linked", ec);
    }
    // Index 0 of slot 0 is the color channel once normalizeMaterialSlots has filled the slot. The
    // reference is only good while that maps vector is not resized.
    TextureMap& colorMap() { return selected().materialSlots[0].textureMaps[0]; }
};

// Each row sets the project path and passes one chosen file to makeProjectRelativePath, then
// checks the stored text and the relative flag it writes.
TEST_F(TexturePathsTest, ProjectRelativeRule) {
    const std::wstring scene = at("scene/a.json");
    const std::wstring linked = at("linked/a.json");
    // An empty project is the untitled case. The stored field is the exact text expected back,
    // with forward slashes and no dot segments.
    const struct {
        std::wstring project;
        std::wstring chosen;
        std::wstring stored;
        bool relative;
    } cases[] = {
        {scene, at("scene/tex/wood.png"), L"tex/wood.png", true},
        {scene, at("scene/tex/../tex/wood.png"), L"tex/wood.png", true},
        {scene, at("other/wood.png"), at("other/wood.png"), false},   // a sibling folder stays absolute
        {scene, at("scene/tex/none.png"), L"tex/none.png", true},     // a file that does not exist yet
        {linked, at("scene/tex/wood.png"), L"tex/wood.png", true},    // the project through a link
        {scene, at("linked/tex/wood.png"), L"tex/wood.png", true},    // the texture through a link
        {scene, L"C:/work/scene/tex/wood.png", L"C:/work/scene/tex/wood.png", false},
        {scene, L"C:\\work\\wood.png", L"C:/work/wood.png", false},
        {L"", at("scene/tex/wood.png"), at("scene/tex/wood.png"), false},  // untitled: as given
        {L"", L"tex\\wood.png ", L"tex/wood.png", false},
    };
    for (const auto& c : cases) {
        appState.projectPath = c.project;
        // The flag is seeded with the opposite of the expected value, so a call that never writes
        // it fails the second check.
        bool relative = !c.relative;
        // For example, project scene/a.json with chosen scene/tex/../tex/wood.png collapses to
        // tex/wood.png, while other/wood.png is not under scene and comes back absolute. The
        // untitled rows show backslashes turned to forward slashes and the trailing space in
        // "tex\\wood.png " dropped, yet the flag stays false.
        EXPECT_EQ(makeProjectRelativePath(c.chosen, relative), c.stored) << c.chosen;
        EXPECT_EQ(relative, c.relative) << c.chosen;
    }
}

TEST_F(TexturePathsTest, DriveLetterAndControlCharacterPathsNameNoFile) {
    // Files that a careless join would find: <project folder>/C:/x.png and a name with a control
    // character.
    std::error_code ec;
    // This builds scene/C: and a name holding byte 0x01, which are the files that a plain join of
    // the project folder and the stored text would reach.
    fs::create_directories(folder / "scene" / "C:", ec);
    std::ofstream(folder / "scene" / "C:" / "x.png") << "x";
    std::ofstream(folder / "scene" / "a\x01.png") << "x";
    appState.projectPath = at("scene/a.json");
    // The first two rows spell one drive path with each kind of slash, and the third holds a
    // control character.
    for (const std::wstring& path : {std::wstring(L"C:/x.png"), std::wstring(L"C:\\x.png"), std::wstring(L"a\x01.png")}) {
        Material material;
        material.textureMaps.push_back(makeTextureMap(L"color", true, path));
        // normalizeTextureMaps computes the missing flag, and the test expects it set for all
        // three even though a file exists under the joined name.
        normalizeTextureMaps(material);
        EXPECT_TRUE(material.textureMaps[0].missing) << path.size();
        EXPECT_FALSE(isTextureMapAvailable(material.textureMaps[0]));
    }
    TextureMap drive = makeTextureMap(L"color", true, L"C:\\x.png");
    // A drive path resolves to itself with forward slashes and is not put under the project
    // folder. So the preview reports no file although scene/C:/x.png is on disk.
    EXPECT_EQ(resolveTexturePath(drive), L"C:/x.png");
    EXPECT_EQ(getTexturePreview(drive)->message, L"Texture file not found.");
}

TEST_F(TexturePathsTest, SaveAsElsewhereRebasesRelativePaths) {
    const std::wstring file = at("scene/tex/wood.png");
    // The target is relative to the test folder. Stored and relative are what the reference must
    // read after saving there.
    const struct {
        std::string target;
        std::wstring stored;
        bool relative;
    } moves[] = {
        {"scene/b.json", L"tex/wood.png", true},        // same folder: nothing to do
        {"other/b.json", file, false},                 // outside the new folder: absolute
        {"c.json", L"scene/tex/wood.png", true},        // the parent folder: still relative
        {"scene/tex/d.json", L"wood.png", true},
    };
    for (const auto& m : moves) {
        // This clears the previous row's project and undo stack, so every move starts from
        // scene/a.json with no saved history.
        resetApplicationState();
        appState.projectPath = at("scene/a.json");
        addSelectedMesh();
        pushUndoSnapshot();  // an older state without the reference
        // The slot needs its maps before setTextureMapPath can find the color channel in it.
        normalizeMaterialSlots(selected());
        setTextureMapPath(selected().materialSlots[0], L"color", file);
        // Slot 0 is copied into the object's material so the test can check that both copies are
        // rebased.
        selected().material = selected().materialSlots[0];
        pushUndoSnapshot();  // and one with it
        // Before the move the absolute choice is held relative to scene, as the
        // ProjectRelativeRule test shows.
        ASSERT_EQ(colorMap().path, L"tex/wood.png");
        ASSERT_TRUE(colorMap().relative);

        // A successful save to a new file rebases each relative reference. Saving to c.json, one
        // folder up, turns tex/wood.png into scene/tex/wood.png. Saving to other/b.json leaves no
        // relative form, so the absolute file path is stored and the flag turns false.
        ASSERT_TRUE(saveProject(at(m.target)));
        EXPECT_EQ(colorMap().path, m.stored) << m.target;
        EXPECT_EQ(colorMap().relative, m.relative);
        EXPECT_EQ(selected().material.textureMaps[0].path, m.stored);
        // The newest undo snapshot is rewritten too. Otherwise an undo would bring back a path
        // that is relative to the old folder.
        EXPECT_EQ(appState.undoStack.back().project.scene.objects.back().materialSlots[0].textureMaps[0].path,
                  m.stored);
        // Reopened from its new place, the reference still names the file.
        ProjectReadResult read = readProjectJson(readFileBytes(folder / m.target));
        ASSERT_TRUE(read.usable);
        const TextureMap& reread = read.project.scene.objects.back().materialSlots[0].textureMaps[0];
        EXPECT_EQ(reread.path, m.stored);
        // The reread text resolves to the original file, so resolution follows the new project
        // path. For scene/tex/d.json the bare wood.png only lands on the file that way.
        EXPECT_EQ(resolveTexturePathNormalized(reread), file);
        // Undo after the move still names the same file.
        undo();
        // Whichever snapshot undo restores, it has to resolve against the new location to the same
        // file.
        EXPECT_EQ(resolveTexturePathNormalized(colorMap()), file);
    }
    // A failed save changes nothing.
    const Project before = appState.project;
    // This scripts an OK answer for any message box the failing save raises, so the test does not
    // wait on input.
    scriptMessageBoxAnswer(IDOK);
    // The target folder does not exist, so the write fails.
    EXPECT_FALSE(saveProject(at("missing-folder/e.json")));
    // A failed save leaves the paths and every other project field as they were, with nothing
    // rebased.
    EXPECT_TRUE(appState.project == before);
}

TEST_F(TexturePathsTest, ChooseClearAndRefreshCommands) {
    appState.projectPath = at("scene/a.json");
    addSelectedMesh();
    normalizeMaterialSlots(selected());
    // The map came from a glTF file: choosing a file must make it a plain file map.
    TextureMap& staged = selected().materialSlots[0].textureMaps[4];
    staged.path = L"Textures/cutout.png";
    staged.enabled = true;
    staged.sourceKind = L"embedded-bufferView";
    staged.embedded = true;
    staged.mimeType = L"image/png";
    staged.bufferView = 3;
    normalizeMaterialSlots(selected());

    // Cancelling the dialog stores nothing and pushes no undo step.
    scriptFileDialogAnswer(FileDialogAnswer{false, L""});
    chooseTextureMapFile(L"color");
    EXPECT_TRUE(appState.undoStack.empty());
    EXPECT_FALSE(colorMap().enabled);

    // A chosen file whose path holds a control character is refused whole.
    fs::create_directories(folder / "scene" / "tex");
    // These names hold a newline, byte 0x01 and a tab. Each file exists, so the refusal comes from
    // the name and not from a missing file.
    for (const char* name : {"scene/tex/a\nb.png", "scene/tex/\x01wood.png", "scene/tex/wood\t.png"}) {
        std::ofstream(folder / name) << "image";
        const Project before = appState.project;
        scriptFileDialogAnswer(FileDialogAnswer{true, at(name)});
        chooseTextureMapFile(L"color");
        EXPECT_EQ(appState.statusText, L"\u25CF  Texture path contains control characters; nothing was stored");
        // A refused choice leaves the project equal to its earlier copy, with nothing half stored.
        EXPECT_TRUE(appState.project == before);
        EXPECT_TRUE(appState.undoStack.empty());
    }

    // This file lies under the project folder, so it is stored relative.
    scriptFileDialogAnswer(FileDialogAnswer{true, at("scene/tex/wood.png")});
    chooseTextureMapFile(L"color");
    EXPECT_EQ(colorMap().path, L"tex/wood.png");
    EXPECT_TRUE(colorMap().relative);
    EXPECT_TRUE(colorMap().enabled);
    EXPECT_FALSE(colorMap().missing);
    // A color map gets sRGB, unlike roughness, which findTextureMap gives Linear below.
    EXPECT_EQ(colorMap().colorSpace, L"sRGB");
    // The object's material follows slot 0 after the command.
    EXPECT_EQ(selected().material.textureMaps[0].path, L"tex/wood.png");
    EXPECT_EQ(appState.statusText, L"\u25CF  Color texture reference stored for active material");
    EXPECT_EQ(appState.undoStack.size(), 1u);
    ASSERT_FALSE(fileDialogRecords().empty());
    // The first filter of the file dialog lists the six accepted image extensions.
    EXPECT_EQ(fileDialogRecords().back().filters.front().patterns, L"*.png;*.jpg;*.jpeg;*.tga;*.bmp;*.webp");

    // other/ is outside the project folder, so the alpha map is stored absolute. Choosing a file
    // also drops the staged glTF fields: the MIME type is emptied and bufferView goes back to -1.
    scriptFileDialogAnswer(FileDialogAnswer{true, at("other/wood.png")});
    chooseTextureMapFile(L"alpha");
    const TextureMap& alpha = selected().materialSlots[0].textureMaps[4];
    EXPECT_EQ(alpha.path, at("other/wood.png"));
    EXPECT_FALSE(alpha.relative);
    EXPECT_FALSE(isStagedTextureSource(alpha));
    EXPECT_TRUE(alpha.mimeType.empty());
    EXPECT_EQ(alpha.bufferView, -1);
    EXPECT_EQ(appState.statusText, L"\u25CF  Alpha texture reference stored for active material");

    fs::remove(folder / "scene" / "tex" / "wood.png");
    EXPECT_FALSE(colorMap().missing);  // a flag, kept until something re-checks
    // The refresh re-checks the disk, sets the flag for the deleted file and adds an undo step,
    // which makes two.
    refreshActiveTextureStatus();
    EXPECT_TRUE(colorMap().missing);
    EXPECT_EQ(appState.statusText, L"\u25CF  Refreshed texture map missing/relative status for active material");
    EXPECT_EQ(appState.undoStack.size(), 2u);

    // Clearing empties the path, disables the map and resets missing, and records the third undo
    // step.
    clearActiveTextureMap(L"color");
    EXPECT_TRUE(colorMap().path.empty());
    EXPECT_FALSE(colorMap().enabled);
    EXPECT_FALSE(colorMap().missing);
    EXPECT_EQ(appState.statusText, L"\u25CF  Cleared Color texture metadata");
    EXPECT_EQ(appState.undoStack.size(), 3u);
}

TEST_F(TexturePathsTest, MissingFlagsAfterOpen) {
    // Read while another project was open: the flags were computed against the wrong folder.
    appState.projectPath = at("other/x.json");
    Project project;
    SceneObject object = createSceneObject(ObjectKind::Mesh, L"Cube");
    object.materialSlots[0].textureMaps = {makeTextureMap(L"color", true, L"tex/wood.png"),
                                           makeTextureMap(L"normal", true, L"tex/none.png")};
    // This map is marked as a data URI, so it is staged and not a file on disk.
    TextureMap staged = makeTextureMap(L"alpha", true, L"inside.glb#0");
    staged.dataUri = true;
    object.materialSlots[0].textureMaps.push_back(staged);
    // The flags are computed against other/, where tex/wood.png does not exist, so the color map
    // starts out missing.
    normalizeMaterialSlots(object);
    project.scene.objects.push_back(object);
    EXPECT_TRUE(project.scene.objects[0].materialSlots[0].textureMaps[0].missing);

    // This points at the folder the project is really opened from before the flags are recomputed.
    appState.projectPath = at("scene/a.json");
    refreshTextureMissingFlags(project);
    // The alpha map, pushed third, is read back at index 4, so normalizeMaterialSlots puts maps in
    // fixed channel places. The object's material is checked alongside slot 0 because the refresh
    // updates both.
    for (const Material* m : {&project.scene.objects[0].materialSlots[0], &project.scene.objects[0].material}) {
        EXPECT_FALSE(m->textureMaps[0].missing);  // tex/wood.png lies next to the opened file
        EXPECT_TRUE(m->textureMaps[1].missing);
        EXPECT_FALSE(m->textureMaps[4].missing);  // staged: never looked for on disk
    }
}

TEST(TextureMapTexts, LabelsAndNotes) {
    // The helper builds a map with only enabled and path set, and every other field is left at its
    // default.
    auto map = [](bool enabled, const std::wstring& path) {
        TextureMap m;
        m.enabled = enabled;
        m.path = path;
        return m;
    };
    TextureMap missing = map(true, L"a.png");
    missing.missing = true;
    // relative is not set here, and the expected label "OK rel lazy" shows the default counts as
    // relative.
    TextureMap relLazy = map(true, L"a.png");
    relLazy.lazyPreview = true;
    TextureMap absolute = map(true, L"/a.png");
    absolute.relative = false;
    TextureMap metadata = map(true, L"a.png");
    metadata.sourceKind = L"metadata-only";
    metadata.relative = false;
    TextureMap embedded = map(true, L"a.png");
    embedded.sourceKind = L"embedded-bufferView";
    TextureMap dataUri = map(true, L"a.png");
    dataUri.dataUri = true;
    // The missing flag is also set, but the expected note shows the data URI state wins over
    // MISSING.
    dataUri.missing = true;
    TextureMap unsupported = map(true, L"a.png");
    unsupported.unsupportedFormat = true;
    // embedded is set as well, yet the unsupported format text is what both functions give.
    unsupported.embedded = true;
    // This copies the embedded map but disables it and empties the path, and the expected "-"
    // shows that a disabled or pathless map hides its source kind.
    TextureMap cleared = embedded;
    cleared.enabled = false;
    cleared.path.clear();

    const struct {
        TextureMap map;
        std::wstring note;
        std::wstring label;
    } cases[] = {
        {map(false, L"a.png"), L"-", L"-"},
        {map(true, L""), L"-", L"-"},
        {missing, L"", L"MISSING"},
        {relLazy, L"lazy preview", L"OK rel lazy"},
        {absolute, L"", L"OK abs"},
        {metadata, L"", L"OK abs"},
        {embedded, L"embedded metadata; decode deferred", L"embedded metadata; decode deferred"},
        {dataUri, L"data URI metadata; decode deferred", L"data URI metadata; decode deferred"},
        {unsupported, L"unsupported format; fallback material", L"unsupported format; fallback material"},
        {cleared, L"-", L"-"},
    };
    // The label is streamed into the first check's message so a failing row can be found.
    for (const auto& c : cases) {
        EXPECT_EQ(textureMapSourceNote(c.map), c.note) << c.label;
        EXPECT_EQ(textureMapStatusLabel(c.map), c.label);
    }
    // Known channels get a capitalized name, an unknown one such as specular comes back as given,
    // and an empty channel reads Texture.
    EXPECT_EQ(textureChannelDisplayName(L"normal"), L"Normal");
    EXPECT_EQ(textureChannelDisplayName(L"emission"), L"Emission");
    EXPECT_EQ(textureChannelDisplayName(L"specular"), L"specular");
    EXPECT_EQ(textureChannelDisplayName(L""), L"Texture");
}

TEST(TextureMapLookup, ActiveMapOrder) {
    const struct {
        std::vector<std::wstring> enabled;
        std::wstring active;
    } cases[] = {
        {{L"metallic", L"alpha"}, L"alpha"},  // alpha before metallic
        {{L"emission"}, L"emission"},
        {{L"emission", L"normal", L"color"}, L"color"},
        {{}, L""},
    };
    for (const auto& c : cases) {
        Material material;
        // Only the listed channels are added, each enabled with an absolute path.
        for (const std::wstring& channel : c.enabled) material.textureMaps.push_back(makeTextureMap(channel, true, L"/t.png"));
        // The rows fix a priority: color comes before normal and emission, and alpha comes before
        // metallic. An empty material yields null.
        const TextureMap* active = findActiveTextureMap(material);
        EXPECT_EQ(active ? active->channel : L"", c.active);
        // However many maps were pushed, from none to three, the material ends the lookup with
        // six.
        EXPECT_EQ(material.textureMaps.size(), 6u);
    }
    Material material;
    // On an empty material the lookup still finds roughness, with a Linear color space.
    EXPECT_EQ(findTextureMap(material, L"roughness")->colorSpace, L"Linear");
    // Channel names are matched case-sensitively, so "Color" finds nothing.
    EXPECT_EQ(findTextureMap(material, L"Color"), nullptr);
}

}  // namespace
}  // namespace bh
