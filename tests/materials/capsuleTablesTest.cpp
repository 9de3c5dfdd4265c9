// The built-in preset, capsule, material-capsule, lighting and starter tables hold together: every
// key a row applies by resolves, the menu labels are the table titles, ids are unique, and every
// light value already lies within its clamps (nothing is silently changed when applied).
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "materials/capsuleBrowser.h"
#include "materials/lightingCapsules.h"
#include "materials/materialCapsules.h"
#include "materials/materialPresets.h"
#include "materials/presetBrowser.h"
#include "materials/starterManifests.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/commandIds.h"
#include "shell/browserPanels.h"
#include "shell/menuTable.h"

namespace bh {
namespace {

// Every label each command id carries in the menu bar's menus.
std::map<std::int32_t, std::set<std::wstring>> menuLabelsById() {
    // Each id maps to a set of labels, so the same label used twice collapses while different
    // labels for one id show up as more than one entry.
    std::map<std::int32_t, std::set<std::wstring>> labels;
    // A std::function lets the lambda call itself for nested submenus, which a plain lambda cannot
    // do by name.
    std::function<void(const std::vector<MenuItem>&)> walk = [&](const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
            // Entries with id 0 carry no command and are skipped, but their submenus are still
            // walked.
            if (item.id != 0) labels[item.id].insert(item.label);
            walk(item.submenu);
        }
    };
    // The walk covers each menu id from kMenuFile to kMenuWindow, so the menus must have
    // consecutive ids.
    for (std::int32_t menuId = kMenuFile; menuId <= kMenuWindow; ++menuId) walk(buildMenuItems(menuId));
    return labels;
}

// The submenu of the menu whose entry has the label.
std::vector<MenuItem> submenuOf(std::int32_t menuId, const std::wstring& label) {
    // The first entry with a matching label wins.
    for (const MenuItem& item : buildMenuItems(menuId))
        if (item.label == label) return item.submenu;
    // An empty list when no entry matches, which makes the callers' size checks fail instead of
    // crashing.
    return {};
}

TEST(CapsuleTables, CapsuleRowsResolveTheirKeysAndNameTheCatalog) {
    const std::vector<CapsuleRecord>& table = getCapsuleTable();
    ASSERT_EQ(table.size(), 21u);
    std::set<std::wstring> ids;
    for (const CapsuleRecord& row : table) {
        // insert reports false as its second value when the id is already in the set, so a
        // repeated id fails here.
        EXPECT_TRUE(ids.insert(row.id).second) << "repeated id";
        // Each route must resolve in the table it applies from; object kits need only the Object
        // Kit category, and preview-only rows must be Workflow or Experimental.
        switch (computeCapsuleApplyRoute(row)) {
            case CapsuleApplyRoute::Material: EXPECT_NE(findMaterialCapsule(row.presetKey), nullptr); break;
            case CapsuleApplyRoute::Lighting: EXPECT_NE(findLightingCapsule(row.presetKey), nullptr); break;
            case CapsuleApplyRoute::Starter: EXPECT_NE(findStarterManifest(row.presetKey), nullptr); break;
            case CapsuleApplyRoute::PrimitiveKit:
            case CapsuleApplyRoute::ObjectCapsule: EXPECT_EQ(row.category, L"Object Kit"); break;
            case CapsuleApplyRoute::PreviewOnly:
                EXPECT_TRUE(row.category == L"Workflow" || row.category == L"Experimental");
                break;
            case CapsuleApplyRoute::MissingKey: ADD_FAILURE() << "a built-in row with nothing to apply"; break;
        }
    }
    // The material, lighting and starter capsules name the same things as their own tables.
    EXPECT_EQ(findMaterialCapsule(table[3].presetKey)->title, table[3].label);
    EXPECT_EQ(findLightingCapsule(table[13].presetKey)->title, table[13].label);
    EXPECT_EQ(findStarterManifest(table[19].presetKey)->title, table[19].label);

    const std::vector<MenuItem> catalog = submenuOf(kMenuCapsules, L"Built-in Capsules  >");
    ASSERT_EQ(catalog.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Catalog items use consecutive command ids from kFirstCapsuleRowCommand, in table order.
        EXPECT_EQ(catalog[i].id, kFirstCapsuleRowCommand + static_cast<std::int32_t>(i));
        EXPECT_EQ(catalog[i].label, table[i].category + L": " + table[i].label);
    }
}

TEST(CapsuleTables, ApplicableRowsWithoutAKeyAreRefusedNotMadeIntoCubes) {
    const struct {
        CapsuleRecord row;
        CapsuleApplyRoute route;
    } cases[] = {
        {{L"m", L"M", L"Material", L"", L"", L"", L"", L"", true}, CapsuleApplyRoute::MissingKey},
        {{L"l", L"L", L"Lighting", L"", L"", L"", L"", L"", true}, CapsuleApplyRoute::MissingKey},
        {{L"s", L"S", L"Starter", L"", L"", L"", L"", L"", true}, CapsuleApplyRoute::MissingKey},
        {{L"w", L"W", L"Workflow", L"", L"", L"", L"", L"Blue", true}, CapsuleApplyRoute::MissingKey},
        {{L"m", L"M", L"Material", L"", L"", L"", L"", L"Blue", false}, CapsuleApplyRoute::PreviewOnly},
        {{L"k", L"K", L"Object Kit", L"", L"", L"", L"", L"", true}, CapsuleApplyRoute::ObjectCapsule},
    };
    for (const auto& c : cases) EXPECT_EQ(computeCapsuleApplyRoute(c.row), c.route) << std::string(c.row.id.begin(), c.row.id.end());
}

TEST(CapsuleTables, PresetRowsResolveTheirKeysAndNameTheCatalog) {
    const std::vector<PresetRecord>& table = getPresetTable();
    ASSERT_EQ(table.size(), 12u);
    for (const PresetRecord& row : table) {
        // A row that cannot apply must have an empty key.
        if (!row.canApply) {
            EXPECT_TRUE(row.applyKey.empty());
            continue;
        }
        if (row.category == L"Starter") {
            EXPECT_NE(findStarterManifest(row.applyKey), nullptr);
        } else {
            // Every applicable row that is not a starter must be a material row whose key names a
            // quick preset.
            ASSERT_EQ(row.category, L"Material");
            bool found = false;
            for (const MaterialQuickPreset& preset : materialQuickPresets()) found = found || preset.key == row.applyKey;
            EXPECT_TRUE(found) << std::string(row.applyKey.begin(), row.applyKey.end());
        }
    }
    // The preset catalog follows the same rules as the capsule catalog: consecutive ids and
    // "category: name" labels.
    const std::vector<MenuItem> catalog = submenuOf(kMenuPresets, L"Built-in Catalog  >");
    ASSERT_EQ(catalog.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(catalog[i].id, kFirstPresetRowCommand + static_cast<std::int32_t>(i));
        EXPECT_EQ(catalog[i].label, table[i].category + L": " + table[i].name);
    }
}

TEST(CapsuleTables, MenuItemsCarryTheTitlesOfWhatTheyApply) {
    const auto labels = menuLabelsById();
    auto expectLabel = [&](std::int32_t id, const std::wstring& title) {
        ASSERT_TRUE(labels.count(id)) << id;
        // The label set must be exactly the title, so no menu uses the same id with a different
        // label.
        EXPECT_EQ(labels.at(id), std::set<std::wstring>{title}) << id;
    };
    const std::vector<MaterialCapsule>& materials = getMaterialCapsuleTable();
    ASSERT_EQ(materials.size(), 6u);
    for (std::size_t i = 0; i < materials.size(); ++i)
        expectLabel(kCommandMaterialCapsuleBlue + static_cast<std::int32_t>(i), materials[i].title);
    const std::vector<LightingCapsule>& rigs = getLightingCapsuleTable();
    ASSERT_EQ(rigs.size(), 5u);
    for (std::size_t i = 0; i < rigs.size(); ++i)
        expectLabel(kCommandLightingThreePoint + static_cast<std::int32_t>(i), rigs[i].title);
    const std::vector<StarterManifest>& starters = getStarterManifestTable();
    ASSERT_EQ(starters.size(), 5u);
    for (std::size_t i = 0; i < starters.size(); ++i)
        expectLabel(kCommandStarterCleanModeling + static_cast<std::int32_t>(i), starters[i].title);
}

TEST(CapsuleTables, LookupsByIdTitleCategoryAndAlias) {
    const struct {
        std::wstring key;
        // Each value is the row index expected in that table for the key.
        int materialRow, rigRow, starterRow;  // -1: no match
    } cases[] = {
        {L"Paint", 1, -1, -1},          {L"Red", 1, -1, -1},
        {L"material-red-paint", 1, -1, -1}, {L"Red Gloss Paint", 1, -1, -1},
        {L"red", -1, -1, -1},           {L"Brimholt Blue", 0, -1, -1},
        {L"Emission", 5, -1, -1},       {L"Studio", -1, 0, 1},
        {L"Cinematic", -1, 2, 3},       {L"Rim", -1, 2, -1},
        {L"rim", -1, -1, -1},           {L"lighting-cinematic-rim", -1, 2, -1},
        {L"Moonlight", -1, 4, -1},      {L"Night", -1, 4, 4},
        {L"Modeling", -1, -1, 0},       {L"Blocking", -1, -1, 2},
        {L"blocking", -1, -1, -1},      {L"Animation Blocking Setup", -1, -1, 2},
        {L"", -1, -1, -1},
        // Every alias of the three tables, each resolving to its own row and to nothing else.
        {L"Blue", 0, -1, -1},           {L"RedPaint", 1, -1, -1},
        {L"Chrome", 2, -1, -1},         {L"ChromePaint", 2, -1, -1},
        {L"Rubber", 3, -1, -1},         {L"BlackRubber", 3, -1, -1},
        {L"Glass", 4, -1, -1},          {L"FrostedGlass", 4, -1, -1},
        {L"Emissive", 5, -1, -1},       {L"ThreePoint", -1, 0, -1},
        {L"Three-Point", -1, 0, -1},    {L"ProductSoftbox", -1, 1, -1},
        {L"Softbox", -1, 1, -1},        {L"CinematicRim", -1, 2, -1},
        {L"WarmInterior", -1, 3, -1},   {L"Interior", -1, 3, -1},
        {L"MoonlitBlue", -1, 4, -1},    {L"CleanModeling", -1, -1, 0},
        {L"Clean", -1, -1, 0},          {L"ProductShot", -1, -1, 1},
        {L"Product", -1, -1, 1},        {L"AnimationBlocking", -1, -1, 2},
        {L"CinematicTurntable", -1, -1, 3}, {L"Turntable", -1, -1, 3},
        {L"MoonlitLookdev", -1, -1, 4}, {L"Moonlit", -1, -1, 4},
    };
    for (const auto& c : cases) {
        const std::string key(c.key.begin(), c.key.end());
        const MaterialCapsule* material = findMaterialCapsule(c.key);
        // Subtracting the table's data pointer turns the found pointer into its row index.
        EXPECT_EQ(material ? material - getMaterialCapsuleTable().data() : -1, c.materialRow) << key;
        const LightingCapsule* rig = findLightingCapsule(c.key);
        EXPECT_EQ(rig ? rig - getLightingCapsuleTable().data() : -1, c.rigRow) << key;
        const StarterManifest* starter = findStarterManifest(c.key);
        EXPECT_EQ(starter ? starter - getStarterManifestTable().data() : -1, c.starterRow) << key;
    }
}

// A light made from a spec passes the light normal form unchanged: no rig or starter value is
// silently cut when it is applied.
TEST(CapsuleTables, EveryLightValueLiesWithinItsClamps) {
    std::vector<const LightSpec*> specs;
    for (const LightingCapsule& rig : getLightingCapsuleTable()) {
        // Each of the five rigs has three lights, which gives the 15 below; the starters add 9
        // more.
        EXPECT_EQ(rig.lights.size(), 3u);
        for (const LightSpec& spec : rig.lights) specs.push_back(&spec);
    }
    for (const StarterManifest& manifest : getStarterManifestTable())
        for (const LightSpec& spec : manifest.lights) specs.push_back(&spec);
    EXPECT_EQ(specs.size(), 15u + 9u);
    for (const LightSpec* spec : specs) {
        const LightSettings light = lightSettingsFromSpec(*spec);
        // Clamping a light built from a spec must give the same light back, so no value lies
        // outside its range.
        EXPECT_TRUE(clampLightSettings(light) == light) << std::string(spec->name.begin(), spec->name.end());
        // The light type must already be in normal form.
        EXPECT_EQ(normalizeLightType(spec->type), spec->type);
    }
}

TEST(CapsuleTables, StarterManifestsCountAndMaterials) {
    // Objects, lights and the camera each starter adds, in table order; these are also the adds
    // used by the budget test.
    const std::size_t needed[] = {4, 7, 6, 7, 6};
    const std::vector<StarterManifest>& table = getStarterManifestTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const StarterManifest& manifest = table[i];
        EXPECT_EQ(manifest.objects.size() + manifest.lights.size() + 1, needed[i]);
        EXPECT_FALSE(manifest.camera.name.empty());
        for (const ObjectSpec& object : manifest.objects) {
            // Each starter object's material carries its starter's id, title and note, and six
            // texture maps.
            EXPECT_EQ(object.material.capsuleNote, L"Phase 60 scene starter material");
            EXPECT_EQ(object.material.capsuleId, manifest.id);
            EXPECT_EQ(object.material.capsuleLabel, manifest.title);
            EXPECT_EQ(object.material.textureMaps.size(), 6u);
        }
    }
    // Out-of-range inputs are clamped: colour channels to 0–255 (300 to 255, -4 to 0) and the two
    // doubles to 0–1 (1.5 to 1.0, -0.2 to 0.0).
    const Material clamped = makeStarterMaterial(300, -4, 128, 1.5, -0.2, L"M", L"id", L"label");
    EXPECT_EQ(clamped.r, 255);
    EXPECT_EQ(clamped.g, 0);
    EXPECT_EQ(clamped.b, 128);
    EXPECT_DOUBLE_EQ(clamped.roughness, 1.0);
    EXPECT_DOUBLE_EQ(clamped.metallic, 0.0);
    // With no alpha or emission given, the material comes out opaque and not emissive.
    EXPECT_DOUBLE_EQ(clamped.alpha, 1.0);
    EXPECT_DOUBLE_EQ(clamped.emission, 0.0);
}

}  // namespace
}  // namespace bh
