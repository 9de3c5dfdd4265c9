/*
 * Tests material slots and texture maps: the fixed channel list, which sources count as staged,
 * texture path resolution against the project folder, normalizeTextureMaps with its
 * isTextureMapListNormal predicate, and normalizeMaterialSlots. A fixture resets global
 * application state and points appState.projectPath into a per-process temp folder holding one
 * real texture file. Path resolution and the missing flag therefore run against the real file
 * system. textureBaseDirectory reads appState.projectPath, so SetUp must run before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <unistd.h>

#include "scene/appState.h"
#include "scene/materialSlots.h"
#include "scene/paths.h"
#include "scene/textureMaps.h"
#include "shell/applicationReset.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

// TearDown resets state again so a projectPath into the removed folder does not reach later tests.
class MaterialNormalFormTest : public testing::Test {
protected:
    void SetUp() override {
        resetApplicationState();
        // The process id in the folder name keeps separate test processes apart.
        folder = fs::temp_directory_path() / ("bh-materials-" + std::to_string(::getpid()));
        fs::create_directories(folder / "tex");
        // Only the file's existence matters; MapFlags uses it to tell present files from missing
        // ones.
        std::ofstream(folder / "tex" / "wood.png") << "png";
        appState.projectPath = pathToWide(folder / "scene.json");
    }
    void TearDown() override {
        resetApplicationState();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_F(MaterialNormalFormTest, ChannelsAndStagedSources) {
    // The normalised map list of a material follows this order, one map per channel.
    EXPECT_EQ(textureChannelKeys(), (std::vector<std::wstring>{L"color", L"normal", L"roughness",
                                                               L"metallic", L"alpha", L"emission"}));
    // Both calls return the same address, so the list is one shared object that callers may keep a
    // reference to.
    EXPECT_EQ(&textureChannelKeys(), &textureChannelKeys());
    TextureMap map;
    // A default map is not staged, and the lazy-preview flag alone does not stage it.
    EXPECT_FALSE(isStagedTextureSource(map));
    map.lazyPreview = true;
    EXPECT_FALSE(isStagedTextureSource(map));
    // Each of these four source kinds stages a map; matching is case-sensitive, as "Data-URI"
    // shows.
    for (const wchar_t* kind : {L"embedded-bufferView", L"data-uri", L"metadata-only", L"unsupported-format"}) {
        TextureMap staged;
        staged.sourceKind = kind;
        EXPECT_TRUE(isStagedTextureSource(staged));
    }
    TextureMap other;
    other.sourceKind = L"Data-URI";
    EXPECT_FALSE(isStagedTextureSource(other));
    // Each of the four flags stages a map on its own.
    for (bool TextureMap::*flag : {&TextureMap::embedded, &TextureMap::dataUri,
                                   &TextureMap::deferredDecode, &TextureMap::unsupportedFormat}) {
        TextureMap flagged;
        flagged.*flag = true;
        EXPECT_TRUE(isStagedTextureSource(flagged));
    }
}

TEST_F(MaterialNormalFormTest, ResolvesPaths) {
    // The base is the folder holding the project file.
    EXPECT_EQ(textureBaseDirectory(), pathToWide(folder));
    TextureMap map;
    map.path = L"tex/wood.png";
    EXPECT_EQ(resolveTexturePath(map), pathToWide(folder / "tex" / "wood.png"));
    // A non-relative path is returned unchanged.
    map.relative = false;
    map.path = L"/abs/wood.png";
    EXPECT_EQ(resolveTexturePath(map), L"/abs/wood.png");
    map.relative = true;  // a relative flag with an absolute right-hand side: the base is replaced
    EXPECT_EQ(resolveTexturePath(map), L"/abs/wood.png");
    // Data-URI maps and maps without a path resolve to an empty string.
    map.dataUri = true;
    EXPECT_EQ(resolveTexturePath(map), L"");
    EXPECT_EQ(resolveTexturePath(TextureMap()), L"");

    appState.projectPath.clear();
    std::error_code ec;
    // With no project path the base falls back to the current directory; the error_code overload
    // keeps a failure from throwing.
    EXPECT_EQ(textureBaseDirectory(), pathToWide(fs::current_path(ec)));
    appState.projectPath = L"scene.json";  // a bare name has no parent folder
    EXPECT_EQ(textureBaseDirectory(), pathToWide(fs::current_path(ec)));
}

// Three maps go in: a capitalised "Color", a normal map and a second normal map. Six come out in
// channel order. The colour slot stays empty, so "Color" does not match, and the first stored
// normal map wins over the second.
TEST_F(MaterialNormalFormTest, SixMapsInChannelOrder) {
    Material m;
    TextureMap normal;
    normal.channel = L"normal";
    normal.path = L"  C:\\tex\\n.png \t";
    normal.relative = false;
    normal.enabled = true;
    normal.colorSpace = L"";
    TextureMap capital;
    capital.channel = L"Color";
    capital.path = L"x.png";
    TextureMap secondNormal = normal;
    secondNormal.path = L"other.png";
    m.textureMaps = {capital, normal, secondNormal};
    normalizeTextureMaps(m);

    ASSERT_EQ(m.textureMaps.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(m.textureMaps[i].channel, textureChannelKeys()[i]);
    const TextureMap& n = m.textureMaps[1];
    // The path is trimmed and its backslashes become forward slashes; the file does not exist, so
    // missing is set.
    EXPECT_EQ(n.path, L"C:/tex/n.png");
    EXPECT_FALSE(n.relative);
    EXPECT_TRUE(n.enabled);
    EXPECT_EQ(n.colorSpace, L"Linear");
    EXPECT_TRUE(n.lazyPreview);
    EXPECT_TRUE(n.missing);
    // Colour and emission default to sRGB, the data channels to Linear.
    const wchar_t* spaces[] = {L"sRGB", L"Linear", L"Linear", L"Linear", L"Linear", L"sRGB"};
    for (std::size_t i : {0u, 2u, 3u, 4u, 5u}) {
        const TextureMap& t = m.textureMaps[i];
        EXPECT_EQ(t.path, L"");
        // Filled-in channels are empty, disabled and relative.
        EXPECT_FALSE(t.enabled || t.missing || t.lazyPreview);
        EXPECT_TRUE(t.relative);
        EXPECT_EQ(t.colorSpace, spaces[i]);
    }
    const Material once = m;
    normalizeTextureMaps(m);
    EXPECT_EQ(m, once);
}

// Only a map with a path stays enabled. A relative path forces relative back on. Enabled file maps
// get lazyPreview. missing is set only for an enabled map whose file is absent, and a folder
// counts as present. Data-URI maps are never relative or missing and keep, but never gain,
// lazyPreview.
TEST_F(MaterialNormalFormTest, MapFlags) {
    const struct {
        const char* what;
        TextureMap in;
        bool enabled, relative, lazyPreview, missing;
    } cases[] = {
        {"present relative file", [] { TextureMap t; t.path = L"tex/wood.png"; t.enabled = true; return t; }(),
         true, true, true, false},
        {"missing relative file", [] { TextureMap t; t.path = L"tex/none.png"; t.enabled = true; return t; }(),
         true, true, true, true},
        {"folder counts as present", [] { TextureMap t; t.path = L"tex"; t.enabled = true; return t; }(),
         true, true, true, false},
        {"enabled without path", [] { TextureMap t; t.enabled = true; return t; }(), false, true, false, false},
        {"disabled missing file", [] { TextureMap t; t.path = L"none.png"; return t; }(), false, true, false, false},
        {"not relative, relative path", [] { TextureMap t; t.path = L"tex/wood.png"; t.relative = false; t.enabled = true; return t; }(),
         true, true, true, false},
        {"data uri", [] { TextureMap t; t.path = L"img0"; t.sourceKind = L"data-uri"; t.enabled = true; return t; }(),
         true, false, false, false},
        {"data uri keeps lazy flag", [] { TextureMap t; t.path = L"img0"; t.dataUri = true; t.enabled = true; t.lazyPreview = true; return t; }(),
         true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Material m;
        m.textureMaps = {c.in};
        normalizeTextureMaps(m);
        const TextureMap& t = m.textureMaps[0];
        EXPECT_EQ(t.enabled, c.enabled);
        EXPECT_EQ(t.relative, c.relative);
        EXPECT_EQ(t.lazyPreview, c.lazyPreview);
        EXPECT_EQ(t.missing, c.missing);
    }
}

// A list the normal form would keep but for its missing flags is told so, and normalising it
// gives what rebuilding it gives. The rebuild is forced by a map of an unknown channel added at
// the list's end, which it drops. Lists are random, or normal with one rule then broken: a path
// with a backslash, a space at an end or past 1024 characters, an empty colour space, enabled
// without a path, a relative flag that the path or the staging contradicts, the lazy flag left
// off, a stale missing flag, two channels swapped, a map short.
TEST_F(MaterialNormalFormTest, NormalListsAgreeWithTheRebuild) {
    // The fixed seed 11 makes the 4000 cases repeatable.
    std::mt19937 random(11);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    // Present relative, missing relative, missing absolute, present absolute and drive paths are
    // valid. Indices 5–8 each break one path rule (backslash, leading space, trailing newline,
    // 1025 characters), and case 0 below draws from them.
    const std::wstring paths[] = {L"tex/wood.png", L"tex/none.png", L"/abs/none.png",
                                  pathToWide(folder / "tex" / "wood.png"), L"C:/tex/wood.png", L"tex\\wood.png",
                                  L" tex/wood.png", L"tex/wood.png\n", std::wstring(1025, L'p')};
    int normal = 0;
    for (int n = 0; n < 4000; ++n) {
        Material material;
        for (const std::wstring& key : textureChannelKeys()) {
            TextureMap map;
            map.channel = key;
            map.colorSpace = pick(10) == 0 ? L"" : defaultTextureColorSpace(key);
            if (pick(2) == 0) map.path = paths[pick(std::size(paths))];
            map.enabled = pick(2) == 0;
            map.relative = pick(4) != 0;
            map.lazyPreview = pick(2) == 0;
            map.missing = pick(2) == 0;
            if (pick(6) == 0) map.sourceKind = L"data-uri";
            if (pick(10) == 0) map.embedded = true;
            material.textureMaps.push_back(map);
        }
        // Random lists alone would rarely be normal, so half are normalised first and then broken
        // by at most one rule.
        if (pick(2) == 0) {
            normalizeTextureMaps(material);
            TextureMap& map = material.textureMaps[pick(6)];
            // Only cases 0–7 break something, so a third of these lists stay normal.
            switch (pick(12)) {
                case 0: map.path = paths[5 + pick(4)]; break;
                case 1: map.colorSpace.clear(); break;
                case 2: map.enabled = true; map.path.clear(); break;
                case 3: map.relative = !map.relative; break;
                case 4: map.lazyPreview = false; break;
                case 5: map.missing = !map.missing; break;
                case 6: std::swap(material.textureMaps[0], material.textureMaps[3]); break;
                case 7: material.textureMaps.pop_back(); break;
                default: break;  // left normal
            }
        }
        Material rebuilt = material;
        TextureMap unknown;
        unknown.channel = L"height";
        // "height" is not a channel and the rebuild drops it, but its presence makes the list not
        // normal, forcing the rebuild.
        rebuilt.textureMaps.push_back(unknown);
        normalizeTextureMaps(rebuilt);

        Material normalised = material;
        normalizeTextureMaps(normalised);
        // Normalising must give exactly what the forced rebuild gives.
        ASSERT_EQ(normalised, rebuilt) << n;
        // missing depends on the file system and the predicate ignores it, so the rebuild's flags
        // are copied in before comparing; a list of another length cannot match either way.
        Material withFlags = material;
        if (withFlags.textureMaps.size() == rebuilt.textureMaps.size()) {
            for (std::size_t i = 0; i < rebuilt.textureMaps.size(); ++i) {
                withFlags.textureMaps[i].missing = rebuilt.textureMaps[i].missing;
            }
        }
        ASSERT_EQ(isTextureMapListNormal(material), withFlags == rebuilt) << n;
        normal += isTextureMapListNormal(material);
    }
    // More than 600 normal lists out of 4000 shows the predicate's true branch is exercised.
    EXPECT_GT(normal, 600);
}

// With no slots, one slot is made from the base material; an empty material name becomes "<object
// name> Material", or "Material 1" without an object name.
TEST_F(MaterialNormalFormTest, FirstSlotFromBaseMaterial) {
    SceneObject named;
    named.name = L"Wall";
    normalizeMaterialSlots(named);
    ASSERT_EQ(named.materialSlots.size(), 1u);
    EXPECT_EQ(named.materialSlots[0].name, L"Material");
    EXPECT_EQ(named.material, named.materialSlots[0]);

    SceneObject wall;
    wall.name = L"Wall";
    wall.material.name = L"";
    normalizeMaterialSlots(wall);
    EXPECT_EQ(wall.materialSlots[0].name, L"Wall Material");

    SceneObject anonymous;
    anonymous.material.name = L"";
    normalizeMaterialSlots(anonymous);
    EXPECT_EQ(anonymous.materialSlots[0].name, L"Material 1");
}

// 40 slots are capped to 32, and the active index is clamped into range (35 → 31, -2 → 0).
TEST_F(MaterialNormalFormTest, SlotCapsFieldsAndFaces) {
    SceneObject o;
    o.materialSlots.resize(40);
    o.activeSlotIndex = 35;
    normalizeMaterialSlots(o);
    EXPECT_EQ(o.materialSlots.size(), 32u);
    EXPECT_EQ(o.activeSlotIndex, 31);
    o.activeSlotIndex = -2;
    normalizeMaterialSlots(o);
    EXPECT_EQ(o.activeSlotIndex, 0);

    SceneObject s;
    s.materialSlots.resize(3);
    s.materialSlots[2].name = L"";
    s.materialSlots[1].name = L"Red\tPaint";
    s.materialSlots[1].alpha = 0;
    s.materialSlots[1].emission = 9;
    s.materialSlots[1].roughness = -1;
    s.materialSlots[1].metallic = std::numeric_limits<double>::quiet_NaN();
    s.materialSlots[1].r = 999;
    s.activeSlotIndex = 1;
    s.meshData.vertices.resize(3);
    // Out-of-range face indices are clamped (7 → 2, -1 → 0), and faceMaterialIndices repeats the
    // result for each face.
    s.meshData.faces = {MeshFace{{0, 1, 2}, {}, 7}, MeshFace{{0, 1, 2}, {}, -1}, MeshFace{{0, 1, 2}, {}, 1}};
    normalizeMaterialSlots(s);
    EXPECT_EQ(s.materialSlots[2].name, L"Material 3");
    const Material& red = s.materialSlots[1];
    EXPECT_EQ(red.name, L"Red Paint");
    // Alpha 0 rises to 0.05, emission 9 caps at 4, roughness -1 and NaN metallic become 0, r 999
    // becomes 255, and a tab in a name becomes a space.
    EXPECT_EQ(red.alpha, 0.05);
    EXPECT_EQ(red.emission, 4.0);
    EXPECT_EQ(red.roughness, 0.0);
    EXPECT_EQ(red.metallic, 0.0);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.textureMaps.size(), 6u);
    EXPECT_EQ(s.material, red);  // the base material mirrors the active slot
    EXPECT_EQ(s.meshData.faces[0].materialIndex, 2);
    EXPECT_EQ(s.meshData.faces[1].materialIndex, 0);
    EXPECT_EQ(s.meshData.faceMaterialIndices, (std::vector<std::int32_t>{2, 0, 1}));

    // Normalised slots must be a fixed point.
    const SceneObject once = s;
    normalizeMaterialSlots(s);
    EXPECT_EQ(s, once);
}

}  // namespace
}  // namespace bh
