/*
 * Holds the five built-in scene starter manifests as constant data and finds one by key.
 * buildStarterManifests starts each manifest with makeManifest, then appends mesh rows through
 * addObject and sets the lights and camera. Each row's material comes from makeStarterMaterial,
 * tagged with that manifest's id and title. getStarterManifestTable builds the vector once and
 * every lookup reads that copy. findStarterManifest searches it with an alias table whose numbers
 * are positions in it.
 */
#include "materials/starterManifests.h"

#include <algorithm>
#include <utility>

#include "materials/catalogLookup.h"
#include "scene/textureMaps.h"

namespace bh {
namespace {

// The material values of one object row: name, colour, roughness, metallic.
struct StarterMaterialValues {
    // One row of literal values; makeStarterMaterial clamps them, so a row outside the ranges is
    // still accepted.
    const wchar_t* name;
    std::int32_t r, g, b;
    double roughness, metallic;
};

// Sets only the text, frame end and output size. frameStart, fps and cropCameraFrame keep the
// StarterManifest defaults (1, 24, true) for all five starters, and objects, lights and camera are
// filled in afterwards.
StarterManifest makeManifest(const wchar_t* id, const wchar_t* title, const wchar_t* category,
                             const wchar_t* description, std::int32_t frameEnd, std::int32_t outputWidth,
                             std::int32_t outputHeight) {
    StarterManifest manifest;
    manifest.id = id;
    manifest.title = title;
    manifest.category = category;
    manifest.description = description;
    manifest.frameEnd = frameEnd;
    manifest.outputWidth = outputWidth;
    manifest.outputHeight = outputHeight;
    return manifest;
}

// The material is tagged with manifest.id and manifest.title as they stand at the call, so
// addObject must follow makeManifest on the same manifest or the rows carry empty provenance.
void addObject(StarterManifest& manifest, const wchar_t* name, const wchar_t* primitive, Vec3 position, Vec3 rotation,
               Vec3 scale, const StarterMaterialValues& m) {
    manifest.objects.push_back(ObjectSpec{
        name, primitive, position, rotation, scale,
        makeStarterMaterial(m.r, m.g, m.b, m.roughness, m.metallic, m.name, manifest.id, manifest.title)});
}

}  // namespace

// Each input is clamped before it is stored, e.g. r = 300 becomes 255 and roughness -0.2 becomes
// 0.0. Alpha, emission and the note are fixed whatever the caller passes, and normalizeTextureMaps
// runs last, on the finished material.
Material makeStarterMaterial(std::int32_t r, std::int32_t g, std::int32_t b, double roughness, double metallic,
                             const std::wstring& name, const std::wstring& capsuleId, const std::wstring& capsuleLabel) {
    Material material;
    material.r = std::clamp(r, 0, 255);
    material.g = std::clamp(g, 0, 255);
    material.b = std::clamp(b, 0, 255);
    material.roughness = std::clamp(roughness, 0.0, 1.0);
    material.metallic = std::clamp(metallic, 0.0, 1.0);
    material.name = name;
    material.alpha = 1.0;
    material.emission = 0.0;
    material.capsuleId = capsuleId;
    material.capsuleLabel = capsuleLabel;
    material.capsuleNote = L"Phase 60 scene starter material";
    normalizeTextureMaps(material);
    return material;
}

// Table order matters: the alias table in findStarterManifest names manifests by their position in
// this vector, so a starter inserted or moved here needs its alias indexes updated.
std::vector<StarterManifest> buildStarterManifests() {
    std::vector<StarterManifest> table;

    // Applied, clean modeling adds 4 scene objects: 2 meshes, 1 light and the camera.
    StarterManifest clean = makeManifest(
        L"starter-clean-modeling", L"Clean Modeling Scene", L"Modeling",
        L"Additive starter with a cube target, ground plane, active camera, and single soft area light.", 120, 1280, 720);
    addObject(clean, L"Clean Starter Cube", L"Cube", {0, 0.55, 0}, {0, 0, 0}, {1, 1, 1},
              {L"Starter Blue", 72, 132, 220, 0.55, 0.0});
    addObject(clean, L"Clean Starter Ground", L"Plane", {0, -0.03, 0}, {0, 0, 0}, {4.2, 1.0, 3.0},
              {L"Matte Ground", 88, 96, 110, 0.72, 0.0});
    clean.lights = {makeLightSpec(L"Modeling Soft Area", L"Area", {0, 4.2, -3.2}, {-55, 0, 0}, 3.0, 15.0, 45.0, 4.0,
                                  255, 244, 225)};
    clean.camera = CameraSpec{L"Clean Modeling Camera", {0, 2.0, -6.2}, {-17, 0, 0}, 48.0};
    table.push_back(std::move(clean));

    // Product shot adds 7 scene objects (3 meshes, 3 lights, camera) and sets a 1920 x 1080
    // output.
    StarterManifest product = makeManifest(
        L"starter-product-shot", L"Product Shot Starter", L"Studio",
        L"Additive product-shot scene with a hero object, pedestal, backdrop plane, camera, and softbox rig.", 120,
        1920, 1080);
    addObject(product, L"Product Hero Sphere", L"Sphere", {0, 1.25, 0}, {0, 0, 0}, {0.95, 0.95, 0.95},
              {L"Hero Satin Metal", 180, 210, 245, 0.18, 0.35});
    addObject(product, L"Product Pedestal", L"Cylinder", {0, 0.38, 0}, {0, 0, 0}, {1.35, 0.35, 1.35},
              {L"Soft White Pedestal", 235, 238, 242, 0.45, 0.0});
    addObject(product, L"Product Backdrop Proxy", L"Plane", {0, 0, 1.75}, {-90, 0, 0}, {4.5, 1.0, 2.6},
              {L"Charcoal Backdrop", 38, 44, 54, 0.78, 0.0});
    product.lights = {
        makeLightSpec(L"Main Softbox", L"Area", {-1.8, 4.7, -3.0}, {-52, -22, 0}, 4.5, 18.0, 45.0, 5.0, 255, 246, 232),
        makeLightSpec(L"Fill Softbox", L"Area", {2.8, 2.8, -3.8}, {-25, 32, 0}, 1.4, 14.0, 45.0, 3.4, 220, 235, 255),
        makeLightSpec(L"Product Edge Spark", L"Point", {2.4, 2.0, 2.8}, {0, 0, 0}, 0.9, 8.0, 45.0, 1.0, 205, 225, 255)};
    product.camera = CameraSpec{L"Product Shot Camera", {0, 2.15, -6.6}, {-13, 0, 0}, 42.0};
    table.push_back(std::move(product));

    // Animation blocking adds 6 scene objects; the 1-120 range its description names comes from
    // frameEnd 120 and the default frameStart 1.
    StarterManifest blocking = makeManifest(
        L"starter-animation-blocking", L"Animation Blocking Setup", L"Animation",
        L"Additive blockout stage with simple marks, camera, light, and 1-120 frame timeline settings.", 120, 1280, 720);
    addObject(blocking, L"Blocking Lead Cube", L"Cube", {-1.25, 0.55, 0}, {0, 12, 0}, {0.8, 1.1, 0.8},
              {L"Blocking Blue", 72, 132, 220, 0.55, 0.0});
    addObject(blocking, L"Blocking Reply Cube", L"Cube", {1.25, 0.55, 0.35}, {0, -18, 0}, {0.75, 0.75, 0.75},
              {L"Blocking Orange", 220, 135, 75, 0.58, 0.0});
    addObject(blocking, L"Blocking Timing Marker", L"Cone", {0, 0.45, 1.35}, {0, 0, 0}, {0.55, 0.9, 0.55},
              {L"Timing Marker Yellow", 240, 225, 90, 0.5, 0.0});
    addObject(blocking, L"Blocking Floor", L"Plane", {0, -0.02, 0.2}, {0, 0, 0}, {5.0, 1.0, 3.4},
              {L"Blocking Floor", 60, 70, 82, 0.76, 0.0});
    blocking.lights = {makeLightSpec(L"Blocking Directional", L"Directional", {-2.5, 4.6, -3.2}, {-45, -32, 0}, 1.3,
                                     80.0, 45.0, 1.0, 255, 238, 210)};
    blocking.camera = CameraSpec{L"Blocking Camera", {0, 2.3, -7.0}, {-16, 0, 0}, 52.0};
    table.push_back(std::move(blocking));

    // The turntable is the one starter with a 96-frame range; its torus and core sphere share one
    // position, the sphere at a smaller scale.
    StarterManifest turntable = makeManifest(
        L"starter-cinematic-turntable", L"Cinematic Turntable Starter", L"Cinematic",
        L"Additive turntable-style lookdev layout with hero forms, plinth, active camera, and rim/key lights.", 96,
        1920, 1080);
    addObject(turntable, L"Turntable Hero Torus", L"Torus", {0, 1.15, 0}, {90, 0, 0}, {0.95, 0.95, 0.95},
              {L"Brushed Hero Metal", 190, 205, 220, 0.22, 0.65});
    addObject(turntable, L"Turntable Core Sphere", L"Sphere", {0, 1.15, 0}, {0, 0, 0}, {0.42, 0.42, 0.42},
              {L"Cyan Core", 80, 150, 245, 0.18, 0.2});
    addObject(turntable, L"Turntable Plinth", L"Cylinder", {0, 0.35, 0}, {0, 0, 0}, {1.6, 0.3, 1.6},
              {L"Dark Plinth", 28, 32, 42, 0.68, 0.0});
    addObject(turntable, L"Turntable Floor", L"Plane", {0, -0.02, 0}, {0, 0, 0}, {5.0, 1.0, 3.5},
              {L"Cinematic Floor", 22, 24, 32, 0.8, 0.0});
    turntable.lights = {
        makeLightSpec(L"Cinematic Key", L"Spot", {-3.8, 3.8, -2.8}, {-38, -50, 0}, 2.4, 14.0, 38.0, 1.0, 255, 215, 170),
        makeLightSpec(L"Cinematic Rim", L"Spot", {0, 3.0, 4.4}, {-28, 180, 0}, 3.6, 16.0, 30.0, 1.0, 150, 195, 255)};
    turntable.camera = CameraSpec{L"Turntable Camera", {0, 2.1, -6.8}, {-14, 0, 0}, 44.0};
    table.push_back(std::move(turntable));

    // Moonlit lookdev adds 6 scene objects (3 meshes, 2 lights, camera).
    StarterManifest moonlit = makeManifest(
        L"starter-moonlit-lookdev", L"Moonlit Lookdev Starter", L"Night",
        L"Additive moonlit lookdev scene with cool lighting, active camera, subject, and ground plane.", 120, 1920, 1080);
    addObject(moonlit, L"Moonlit Subject", L"Sphere", {0, 0.95, 0}, {0, 0, 0}, {0.85, 0.85, 0.85},
              {L"Moonlit Subject Blue", 105, 145, 220, 0.38, 0.15});
    addObject(moonlit, L"Moonlit Shadow Block", L"Cube", {-1.35, 0.45, 0.9}, {0, 25, 0}, {0.6, 0.8, 0.6},
              {L"Deep Blue Block", 38, 48, 75, 0.62, 0.0});
    addObject(moonlit, L"Moonlit Ground", L"Plane", {0, -0.03, 0.1}, {0, 0, 0}, {5.2, 1.0, 3.6},
              {L"Night Ground", 20, 28, 48, 0.82, 0.0});
    moonlit.lights = {
        makeLightSpec(L"Moon Directional", L"Directional", {-3.5, 5.0, -3.5}, {-50, -36, 0}, 1.6, 80.0, 45.0, 1.0, 175,
                      205, 255),
        makeLightSpec(L"Blue Scene Fill", L"Point", {2.8, 2.2, -2.6}, {0, 0, 0}, 0.8, 12.0, 45.0, 1.0, 85, 135, 255)};
    moonlit.camera = CameraSpec{L"Moonlit Camera", {0, 2.05, -6.4}, {-15, 0, 0}, 46.0};
    table.push_back(std::move(moonlit));

    return table;
}

const std::vector<StarterManifest>& getStarterManifestTable() {
    // A function-local static, so the table is built on the first call and C++ runs that
    // initialisation once even if first calls race. References and pointers into it stay valid for
    // the rest of the program.
    static const std::vector<StarterManifest> table = buildStarterManifests();
    return table;
}

const StarterManifest* findStarterManifest(const std::wstring& key) {
    // Each starter has a long and a short alias, and the number is the manifest's index in
    // getStarterManifestTable, e.g. "ProductShot" and "Product" both name index 1, the product
    // shot.
    static const std::pair<const wchar_t*, std::size_t> aliases[] = {
        {L"CleanModeling", 0},      {L"Clean", 0},     {L"ProductShot", 1},    {L"Product", 1},
        {L"AnimationBlocking", 2},  {L"Blocking", 2},  {L"CinematicTurntable", 3}, {L"Turntable", 3},
        {L"MoonlitLookdev", 4},     {L"Moonlit", 4},
    };
    // The five categories (Modeling, Studio, Animation, Cinematic, Night) all differ, so a
    // category key also picks exactly one manifest.
    return findRowByKey(getStarterManifestTable(), key, aliases);
}

}  // namespace bh
