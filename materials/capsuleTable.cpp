/*
 * Supplies the capsule rows that the browser filters, selects and applies: either a built-in
 * constant table of 21 rows or a table a test installs in its place. getCapsuleTable checks the
 * override on every call, so installing or clearing it takes effect on the next lookup. The
 * built-in rows are grouped by category, and table order is the order in which the browser lists
 * them, steps through them and numbers its catalog items.
 */
#include "materials/capsuleTable.h"

namespace bh {

namespace {

// Returns a reference to one function-local pointer that starts out null. The setter assigns
// through this reference and the getter reads through it, so both share a single slot.
const std::vector<CapsuleRecord>*& capsuleTableOverride() {
    // A test's stand-in; null again after resetApplicationState.
    static const std::vector<CapsuleRecord>* table = nullptr;
    return table;
}

}  // namespace

// Only the pointer is kept, so the vector must outlive its time as the override. Passing null
// restores the built-in table.
void setCapsuleTableForTesting(const std::vector<CapsuleRecord>* table) { capsuleTableOverride() = table; }

// Every filter, selection and apply step in the browser calls this, and the override check runs
// first each time.
const std::vector<CapsuleRecord>& getCapsuleTable() {
    // While an override is installed, the built-in table is not built on that call. Its static is
    // constructed only on the first call made without an override.
    if (capsuleTableOverride()) return *capsuleTableOverride();
    // Each row starts with its id, label and category, followed by three longer texts, two short
    // strings and a final flag. By index: 0–2 Object Kit, 3–8 Material, 9–13 Lighting, 14
    // Workflow, 15–19 Starter, 20 Experimental. Only rows 14 and 20 have a false flag. All ids are
    // distinct, which matters because the browser takes the first row whose id matches, and only
    // row 0 has the id that computeCapsuleApplyRoute sends to the primitive-kit route.
    static const std::vector<CapsuleRecord> table{
        {L"capsule-basic-primitive-kit", L"Basic Primitive Kit", L"Object Kit",
         L"Creates a bounded mesh primitive package for testing selection, material slots, transforms, timeline "
         L"focus, and clean still export without touching existing objects.",
         L"Objects: cube, sphere, plane. Data: stable object IDs, material slots, mesh data, collection links. "
         L"Safety: undo snapshot before mutation, bounded object creation.",
         L"Applies now as a safe object kit.", L"Kit", L"", true},
        {L"capsule-single-cube", L"Single Cube Capsule", L"Object Kit",
         L"Creates one reusable cube object with a Brimholt Blue material and reset transform. Useful for testing "
         L"capsule apply behavior without a full starter scene.",
         L"Objects: one cube. Dependencies: none. Assets: none.", L"Applies now as a safe object capsule.", L"Cube",
         L"Blue", true},
        {L"capsule-single-sphere", L"Single Sphere Capsule", L"Object Kit",
         L"Creates one sphere object with a Preview Glass material. This proves capsules can carry primitive "
         L"identity plus material-preset intent before Phase 58 material capsules.",
         L"Objects: one sphere. Dependencies: none. Assets: none.", L"Applies now as a safe object capsule.",
         L"Sphere", L"Glass", true},
        {L"capsule-material-blue-anodized", L"Blue Anodized Metal", L"Material",
         L"Applies a reusable procedural-style material capsule to the selected object's active material slot. No "
         L"external texture files are required; all texture channels are prepared as saved metadata.",
         L"Material: base color, roughness, metallic, alpha, emission, capsule metadata, and normalized "
         L"color/normal/roughness/metallic/alpha/emission slots.",
         L"Applies now to the active material slot with undo.", L"", L"Blue", true},
        {L"capsule-material-red-paint", L"Red Gloss Paint", L"Material",
         L"Applies a glossy red paint capsule suitable for vehicles, props, armor panels, and stylized hard-surface "
         L"previews.",
         L"Material: red coated paint PBR-style fields plus prepared texture channels; no external files are "
         L"required.",
         L"Applies now to the active material slot with undo.", L"", L"RedPaint", true},
        {L"capsule-material-chrome-paint", L"Chrome Paint", L"Material",
         L"Applies a bright chrome-paint material capsule with high metallic and low roughness values for strong "
         L"Material Preview readability.",
         L"Material: high metallic, low roughness, normalized texture metadata, saved capsule provenance.",
         L"Applies now to the active material slot with undo.", L"", L"Chrome", true},
        {L"capsule-material-black-rubber", L"Black Rubber", L"Material",
         L"Applies a matte black rubber/plastic capsule for tires, grips, feet, bumpers, and prop detail separation.",
         L"Material: dark base color, high roughness, non-metallic response, prepared texture slots.",
         L"Applies now to the active material slot with undo.", L"", L"Rubber", true},
        {L"capsule-material-frosted-glass", L"Frosted Glass", L"Material",
         L"Applies a semi-transparent frosted glass material capsule for glass/plastic panels while keeping the "
         L"viewport path safe.",
         L"Material: alpha, roughness, color tint, and honest future-renderer note for true refraction.",
         L"Applies now to the active material slot with undo.", L"", L"FrostedGlass", true},
        {L"capsule-material-arc-emission", L"Arc Emission Cyan", L"Material",
         L"Applies a cyan emissive capsule for sci-fi panels, game pickups, powered props, and readable accent "
         L"materials.",
         L"Material: emission boost, color tint, texture slot metadata. It does not create a light object until a "
         L"future lighting/export backend.",
         L"Applies now to the active material slot with undo.", L"", L"Emissive", true},
        {L"capsule-lighting-three-point", L"Three-Point Lighting", L"Lighting",
         L"Creates a bounded key/fill/rim light rig for readable product, character, and blockout scenes without "
         L"replacing existing cameras or geometry.",
         L"Lights: warm key area, cool fill point, controlled rim spot. Data: light color/intensity/range/area/spot "
         L"settings plus capsule provenance metadata. Safety: undo snapshot before mutation, object budget checked.",
         L"Applies now as a safe lighting capsule.", L"", L"ThreePoint", true},
        {L"capsule-lighting-product-softbox", L"Product Softbox", L"Lighting",
         L"Creates a broad softbox-style lighting setup for clean object/material previews and still-render tests.",
         L"Lights: large overhead area, front fill area, low-intensity rim point. No external assets or "
         L"render-backend-only assumptions.",
         L"Applies now as a safe lighting capsule.", L"", L"ProductSoftbox", true},
        {L"capsule-lighting-cinematic-rim", L"Cinematic Rim Accent", L"Lighting",
         L"Creates a compact dramatic rim/key setup for silhouettes, hard-surface props, and moody viewport previews.",
         L"Lights: cool rim spot, warm key spot, dim ambience point. Existing scene objects remain intact.",
         L"Applies now as a safe lighting capsule.", L"", L"CinematicRim", true},
        {L"capsule-lighting-warm-interior", L"Warm Interior Glow", L"Lighting",
         L"Creates a warm practical-light style rig for cozy interior/blockout previews with controlled range and "
         L"soft falloff.",
         L"Lights: warm point practicals plus soft area lift. Bounded intensities and ranges for safe viewport "
         L"lighting.",
         L"Applies now as a safe lighting capsule.", L"", L"WarmInterior", true},
        {L"capsule-lighting-moonlit-blue", L"Moonlit Blue Setup", L"Lighting",
         L"Creates a cool directional moonlight plus low fill setup for night scenes and blue-tinted material checks.",
         L"Lights: directional moon key, blue fill point, faint rim spot. Camera, mesh, and material data are not "
         L"replaced.",
         L"Applies now as a safe lighting capsule.", L"", L"MoonlitBlue", true},
        {L"capsule-workflow-clean-render", L"Clean Render Workflow", L"Workflow",
         L"Documents the clean active-camera still workflow: camera view, active camera export, and helper overlay "
         L"suppression from Phase 56.",
         L"Commands: render settings reference only. No scene mutation in Phase 60.", L"Preview-only workflow capsule.",
         L"", L"", false},
        {L"capsule-starter-clean-modeling", L"Clean Modeling Scene", L"Starter",
         L"Creates a compact additive modeling starter with a cube target, ground plane, active camera, and readable "
         L"area light without deleting existing work.",
         L"Objects: cube, ground plane, camera, area light. Render: active camera 1280x720. Safety: undo snapshot, "
         L"bounded object budget, no scene replacement.",
         L"Applies now as a Phase 60 scene starter capsule.", L"", L"CleanModeling", true},
        {L"capsule-starter-product-shot", L"Product Shot Starter", L"Starter",
         L"Creates a product-shot starter with hero object, pedestal, curved-style backdrop proxy, active camera, and "
         L"softbox lighting while preserving current scene contents.",
         L"Objects: sphere hero, cylinder pedestal, backdrop plane, camera, product softbox lights. Render: active "
         L"camera 1920x1080. Safety: additive and undoable.",
         L"Applies now as a Phase 60 scene starter capsule.", L"", L"ProductShot", true},
        {L"capsule-starter-animation-blocking", L"Animation Blocking Setup", L"Starter",
         L"Creates a small blocking stage with simple marks, an active camera, directional light, and a 1-120 frame "
         L"timeline range for animation layout tests.",
         L"Objects: three blockout meshes, floor, camera, light. Timeline: 1-120 at 24 fps. No playback timer or "
         L"automatic frame mutation is added.",
         L"Applies now as a Phase 60 scene starter capsule.", L"", L"AnimationBlocking", true},
        {L"capsule-starter-cinematic-turntable", L"Cinematic Turntable Starter", L"Starter",
         L"Creates a hero prop turntable-style layout with plinth, active camera, rim/key lights, and camera-ready "
         L"render settings for still/lookdev tests.",
         L"Objects: torus/sphere hero, plinth, floor, camera, cinematic rim lighting. Timeline metadata is set for a "
         L"96-frame turntable planning range only.",
         L"Applies now as a Phase 60 scene starter capsule.", L"", L"CinematicTurntable", true},
        {L"capsule-starter-moonlit-lookdev", L"Moonlit Lookdev Starter", L"Starter",
         L"Creates a cool night-look development starter with a subject, ground plane, active camera, and blue "
         L"moonlight/fill lighting.",
         L"Objects: subject mesh, ground plane, camera, moonlight rig. No external assets, importers, or destructive "
         L"scene replacement.",
         L"Applies now as a Phase 60 scene starter capsule.", L"", L"MoonlitLookdev", true},
        {L"capsule-material-pack-authoring", L"Material Pack Authoring Note", L"Experimental",
         L"Authoring placeholder for future user-authored material capsule packages. Built-in material capsules "
         L"already apply in Phase 58; custom disk-backed capsule packages remain a later extension.",
         L"Would include external texture dependencies, thumbnails, tags, and author metadata. Phase 60 keeps "
         L"built-in capsules dependency-free and safe.",
         L"Preview-only custom authoring note.", L"", L"", false},
    };
    // The static lives until the program ends, so row pointers kept by the browser stay valid.
    // Example: a filter of "Lighting" lists rows 9–13, and stepping +1 from Moonlit Blue Setup
    // returns to Three-Point Lighting.
    return table;
}

}  // namespace bh
