// Sections: copies | shape entries | evaluation.
#include "modelling/modifierPreview.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "modelling/modifierEntries.h"
#include "modelling/modifierPreviewMeshes.h"
#include "scene/meshData.h"
#include "scene/numberText.h"

namespace bh {

namespace {

using PreviewList = std::vector<ModifierPreview>;

// Only Mesh and Text previews are shaped or caged; previews of other kinds still receive Mirror
// and Array copies and pass through shape entries untouched.
bool isMeshOrText(ObjectKind kind) { return kind == ObjectKind::Mesh || kind == ObjectKind::Text; }

// ===== copies ====================================================================================

// Mirroring in world axis `bit` (1 X, 2 Y, 4 Z): position and scale flip on that axis, and the
// rotations about the two other axes change sign, which makes the copy the exact reflection of
// its source also when the source is rotated.
void reflectTransform(Transform& t, int bit) {
    // For bit 1 a source at (2, 0, 0) with scale x 1 becomes (-2, 0, 0) with scale x -1; any bit
    // other than 1 or 2 is taken as Z.
    if (bit == 1) {
        t.position.x = -t.position.x;
        t.scale.x = -t.scale.x;
        t.rotation.y = -t.rotation.y;
        t.rotation.z = -t.rotation.z;
    } else if (bit == 2) {
        t.position.y = -t.position.y;
        t.scale.y = -t.scale.y;
        t.rotation.x = -t.rotation.x;
        t.rotation.z = -t.rotation.z;
    } else {
        t.position.z = -t.position.z;
        t.scale.z = -t.scale.z;
        t.rotation.x = -t.rotation.x;
        t.rotation.y = -t.rotation.y;
    }
}

void addMirrorCopies(PreviewList& list, const ModifierEntry& entry) {
    // Missing axes read as X on and Y, Z off, and an entry with all three off still mirrors in X,
    // matching the toggle command's rule.
    bool x = getModifierParamBool(entry, L"axisX", true);
    const bool y = getModifierParamBool(entry, L"axisY", false);
    const bool z = getModifierParamBool(entry, L"axisZ", false);
    if (!x && !y && !z) x = true;
    const int axes = (x ? 1 : 0) | (y ? 2 : 0) | (z ? 4 : 0);
    PreviewList copies;
    // Copies go into a separate list while list is read, so the range loop never sees list grow
    // and no copy is mirrored again by the same entry; a later Mirror or Array entry does see
    // them.
    for (const ModifierPreview& source : list) {
        for (int mask = 1; mask <= 7; ++mask) {
            // Every non-empty subset of the enabled axes makes one copy: with axes 5 (X and Z) the
            // masks 1, 4 and 5 pass, giving X, Z and X-then-Z reflections, three copies per
            // source.
            if ((mask & ~axes) != 0) continue;
            // The cap counts previews already made plus those pending; the break only leaves the
            // mask loop, but each later source meets the same full count and breaks at once.
            if (list.size() + copies.size() >= kMaxPreviewObjects) break;
            ModifierPreview copy = source;
            // The mask number ends the id so isModifierPreviewId can recognise it, and ids of
            // copies of copies chain, as in -array-preview2-mirror-preview1.
            copy.object.id += L"-mirror-preview" + formatInteger(mask);
            copy.object.name += L" Mirror Preview";
            for (int bit : {1, 2, 4}) {
                if ((mask & bit) != 0) reflectTransform(copy.object.transform, bit);
            }
            setPreviewColor(copy.object, 76, 202, 255);
            copies.push_back(std::move(copy));
        }
    }
    for (ModifierPreview& copy : copies) list.push_back(std::move(copy));
}

void addArrayCopies(PreviewList& list, const ModifierEntry& entry) {
    // count is rounded into 1..32 here too, so a stored 40 yields 31 copies per source, and a
    // count of 1 yields none.
    const std::int32_t count = roundToBoundedInt(getModifierParamNumber(entry, L"count", 3), 1, 32);
    const Vec3 offset{getModifierParamNumber(entry, L"offsetX", 1.25), getModifierParamNumber(entry, L"offsetY", 0),
                      getModifierParamNumber(entry, L"offsetZ", 0)};
    // Only the previews present before this entry are copied; with two sources and count 3 the
    // list grows from 2 to 6.
    const std::size_t sources = list.size();
    PreviewList copies;
    for (std::size_t s = 0; s < sources; ++s) {
        for (std::int32_t i = 1; i < count; ++i) {
            if (list.size() + copies.size() >= kMaxPreviewObjects) break;
            ModifierPreview copy = list[s];
            copy.object.id += L"-array-preview" + formatInteger(i);
            copy.object.name += L" Array Preview";
            // Copy i moves by i times the offset in world axes: with offset (1.25, 0, 0), copy 2
            // of a source at the origin sits at (2.5, 0, 0).
            copy.object.transform.position = copy.object.transform.position + offset * static_cast<double>(i);
            setPreviewColor(copy.object, 120, 190, 255);
            copies.push_back(std::move(copy));
        }
    }
    for (ModifierPreview& copy : copies) list.push_back(std::move(copy));
}

void addLatticeCages(PreviewList& list, const ModifierEntry& entry) {
    const std::int32_t cells = roundToBoundedInt(getModifierParamNumber(entry, L"cells", 3), 0, 1000000);
    PreviewList cages;
    for (const ModifierPreview& source : list) {
        if (!isMeshOrText(source.object.kind)) continue;
        if (list.size() + cages.size() >= kMaxPreviewObjects) break;
        // One cage per Mesh or Text preview, copies included, so Mirror X before Lattice gives two
        // cages.
        SceneObject cage = buildLatticeCagePreview(source.object, *source.mesh, cells);
        ModifierPreview preview;
        // The cage's mesh moves into shared storage and the object's own mesh data is reset, the
        // same split the base copy uses.
        preview.mesh = std::make_shared<MeshData>(std::move(cage.meshData));
        cage.meshData = MeshData();
        preview.object = std::move(cage);
        preview.cage = true;
        cages.push_back(std::move(preview));
    }
    for (ModifierPreview& cage : cages) list.push_back(std::move(cage));
}

// ===== shape entries =============================================================================

// What a shape entry makes of one mesh: the new mesh and summary, or the old ones kept.
struct ShapedMesh {
    std::shared_ptr<MeshData> source;  // held so that no other mesh can take its address meanwhile
    std::shared_ptr<MeshData> mesh;
    MeshSummary summary;
};

using MeshBuilder = std::function<std::optional<MeshData>(const MeshData&)>;

// Shapes every Mesh or Text preview with the builder, building each distinct mesh once, and adds
// the entry's tint to each of them (also where the builder left the mesh unchanged).
void shapePreviews(PreviewList& list, const MeshBuilder& build, const wchar_t* label, std::int32_t r, std::int32_t g,
                   std::int32_t b) {
    // Keyed by the mesh address, so previews sharing one mesh are shaped once: a cube mirrored in
    // X gives two previews, one build, and both point at the same new mesh.
    std::unordered_map<const MeshData*, ShapedMesh> shaped;
    for (ModifierPreview& preview : list) {
        if (!isMeshOrText(preview.object.kind)) continue;
        auto found = shaped.find(preview.mesh.get());
        if (found == shaped.end()) {
            // Starting from the old mesh and summary means a builder that returns nothing leaves
            // the preview's mesh as it was while still tinting it.
            ShapedMesh result{preview.mesh, preview.mesh, preview.object.mesh};
            if (std::optional<MeshData> mesh = build(*preview.mesh)) {
                // replacePreviewMesh works on a SceneObject, so a scratch object carrying the kind
                // and summary receives the new mesh, whose data and summary are then taken out.
                SceneObject scratch;
                scratch.kind = preview.object.kind;
                scratch.mesh = preview.object.mesh;
                replacePreviewMesh(scratch, std::move(*mesh), label);
                result.mesh = std::make_shared<MeshData>(std::move(scratch.meshData));
                result.summary = scratch.mesh;
            }
            found = shaped.emplace(preview.mesh.get(), std::move(result)).first;
        }
        preview.mesh = found->second.mesh;
        preview.object.mesh = found->second.summary;
        // The tint is added for every preview this entry touches, whether its mesh was found in
        // the map or just built.
        addPreviewTint(preview.object, r, g, b);
    }
}

// Applies one shape entry; false for the types that are not shape entries.
bool applyShapeEntry(PreviewList& list, const ModifierEntry& entry) {
    const std::wstring& type = entry.type;
    if (type == L"Bevel") {
        const double amount = getModifierParamNumber(entry, L"amount", 0.08);
        shapePreviews(list, [&](const MeshData& m) { return makeBevelPreviewMesh(m, amount); }, kBevelPreviewLabel, 22,
                      12, 0);
    } else if (type == L"Solidify") {
        const double thickness = getModifierParamNumber(entry, L"thickness", 0.12);
        const double offset = getModifierParamNumber(entry, L"offset", 0);
        shapePreviews(list, [&](const MeshData& m) { return makeSolidifyPreviewMesh(m, thickness, offset); },
                      kSolidifyPreviewLabel, 0, 0, 24);
    } else if (type == L"Subdivision") {
        // Viewport levels are read, not render levels, and bounded to -1..4 before reaching the
        // builder.
        const std::int32_t levels = roundToBoundedInt(getModifierParamNumber(entry, L"viewportLevels", 1), -1, 4);
        const double smoothness = getModifierParamNumber(entry, L"smoothness", 0.65);
        shapePreviews(list, [&](const MeshData& m) { return makeSubdivisionPreviewMesh(m, levels, smoothness); },
                      kSubdivisionPreviewLabel, 16, 22, 32);
    } else if (type == L"Bend" || type == L"Twist") {
        // The axis text is passed as stored, without normalizeModifierAxis; a stored bool arrives
        // as "true" or "false".
        const std::wstring axis = getModifierParamText(entry, L"axis", L"Y");
        const bool bend = type == L"Bend";
        const double angle = getModifierParamNumber(entry, L"angle", bend ? 45 : 90);
        if (bend) {
            shapePreviews(list, [&](const MeshData& m) { return makeBendPreviewMesh(m, axis, angle); },
                          kBendPreviewLabel, 0, 30, 0);
        } else {
            shapePreviews(list, [&](const MeshData& m) { return makeTwistPreviewMesh(m, axis, angle); },
                          kTwistPreviewLabel, 26, 0, 26);
        }
    } else if (type == L"Taper") {
        const std::wstring axis = getModifierParamText(entry, L"axis", L"Y");
        const double strength = getModifierParamNumber(entry, L"strength", 0.35);
        shapePreviews(list, [&](const MeshData& m) { return makeTaperPreviewMesh(m, axis, strength); },
                      kTaperPreviewLabel, 0, 18, 24);
    } else {
        return false;
    }
    return true;
}

// The base copy: the object with its mesh moved into shared storage and the parts drawing
// never reads left out.
ModifierPreview makeBaseCopy(const SceneObject& object) {
    ModifierPreview base;
    base.object = object;
    // Moving the mesh out and then assigning an empty MeshData leaves base.object with no mesh
    // data in a known state; the shared pointer now owns it.
    base.mesh = std::make_shared<MeshData>(std::move(base.object.meshData));
    base.object.meshData = MeshData();
    // Copies made from the base inherit these empty tracks, so no copy duplicates the stack or
    // keyframes.
    base.object.modifierStack.clear();
    base.object.transformAnimation.keyframes.clear();
    base.object.cameraAnimation.keyframes.clear();
    base.object.lightAnimation.keyframes.clear();
    return base;
}

}  // namespace

// ===== evaluation ================================================================================

std::vector<ModifierPreview> evaluateModifierPreviewList(const SceneObject& object) {
    if (object.modifierStack.empty()) return {};
    PreviewList list;
    list.push_back(makeBaseCopy(object));
    bool topology = false;
    for (const ModifierEntry& entry : object.modifierStack) {
        // Entries apply in stack order; disabled and unknown ones are skipped, so Array before
        // Mirror mirrors all the array copies.
        if (!entry.enabled || !entry.known) continue;
        if (entry.type == L"Mirror") {
            addMirrorCopies(list, entry);
        } else if (entry.type == L"Array") {
            addArrayCopies(list, entry);
        } else if (entry.type == L"Lattice") {
            // Lattice is applied only when the object itself is Mesh or Text, and then per preview
            // of those kinds.
            if (isMeshOrText(object.kind)) addLatticeCages(list, entry);
        } else if (applyShapeEntry(list, entry)) {
            topology = true;
        }
    }
    if (topology) {
        for (ModifierPreview& preview : list) {
            // Every preview, copies and cages included, gets the suffix, so the shaped base copy
            // is distinct from the object's own id.
            preview.object.id += L"-phase46-topology-preview";
            preview.object.name += L" Modifier Preview";
        }
        return list;
    }
    // Without a shape entry the base copy equals the object, so it is dropped: a stack of only
    // Mirror X yields one preview, the reflection.
    list.erase(list.begin());
    return list;
}

bool isModifierPreviewId(const std::wstring& id) {
    const auto endsWith = [&](const std::wstring& suffix) {
        return id.size() >= suffix.size() && id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    if (endsWith(L"-phase46-topology-preview") || endsWith(L"-lattice-cage-preview")) return true;
    // digits moves back over the trailing decimal digits: for cube-array-preview12 the stem is
    // cube-array-preview.
    std::size_t digits = id.size();
    while (digits > 0 && id[digits - 1] >= L'0' && id[digits - 1] <= L'9') --digits;
    // Mirror and Array copy ids always end in their number, so an id without trailing digits
    // cannot be one.
    if (digits == id.size()) return false;
    const std::wstring stem = id.substr(0, digits);
    const auto stemEndsWith = [&](const std::wstring& suffix) {
        return stem.size() >= suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return stemEndsWith(L"-mirror-preview") || stemEndsWith(L"-array-preview");
}

std::vector<SceneObject> evaluateModifierPreviews(const SceneObject& object) {
    std::vector<SceneObject> objects;
    for (ModifierPreview& preview : evaluateModifierPreviewList(object)) {
        SceneObject complete = std::move(preview.object);
        // The mesh is copied out of shared storage, so complete objects whose previews shared one
        // mesh each get their own copy.
        complete.meshData = *preview.mesh;
        // Cages keep the empty stack, while every object, cage or not, gets the source's keyframe
        // tracks back.
        if (!preview.cage) complete.modifierStack = object.modifierStack;
        complete.transformAnimation.keyframes = object.transformAnimation.keyframes;
        complete.cameraAnimation.keyframes = object.cameraAnimation.keyframes;
        complete.lightAnimation.keyframes = object.lightAnimation.keyframes;
        objects.push_back(std::move(complete));
    }
    return objects;
}

}  // namespace bh
