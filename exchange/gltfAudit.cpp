/*
 * Counts, without reading vertex data, what the importer can and cannot use from a loaded
 * document, and adds warnings that explain it. auditGltfCompatibility zeroes every counter and
 * flag, then runs the stages in a fixed order: bufferViews, accessors, images, scene features and
 * mesh primitives. The primitive checks call the same isUsablePositionAccessor,
 * isReadableIndexAccessor and isReadableTexcoordAccessor tests as the mesh builder. The warning
 * texts and explainUnreadableGltfAccessor are exported so that a refused import can repeat the
 * exact lines the report already shows. All warnings go through addGltfWarning, so a line that is
 * already present is not added again.
 */
#include "exchange/gltfAudit.h"

#include <set>

#include "exchange/gltfAccessors.h"
#include "exchange/gltfIndex.h"
#include "scene/numberText.h"
#include "scene/text.h"

namespace bh {

// Exported through the header so the mesh builder's refusal can name the same cause in the same
// words.
const wchar_t* const kGltfNoAttributesWarning =
    L"Phase 65.3: triangle primitive has no attributes object and will be skipped safely.";
const wchar_t* const kGltfPositionUnsupportedWarning =
    L"Phase 65.3: primitive POSITION accessor is missing or unsupported; primitive is skipped safely.";

namespace {

std::wstring bufferViewLabel(std::size_t view) {
    return L"Phase 65.3: bufferView " + formatInteger(static_cast<std::int64_t>(view));
}

// The warning of a bufferView that names no buffer or reaches past it; empty for other problems.
std::wstring formatBufferViewWarning(std::size_t view, GltfViewProblem problem) {
    // Only a missing or overrun buffer yields a line here. BufferNotLoaded returns empty because
    // that buffer already stores its own load problem text, which explainUnreadableGltfAccessor
    // returns instead.
    switch (problem) {
    case GltfViewProblem::MissingBuffer:
        return bufferViewLabel(view) + L" references a missing buffer; dependent primitives will be skipped.";
    case GltfViewProblem::OutsideBuffer:
        return bufferViewLabel(view) + L" exceeds loaded buffer range; dependent primitives will be skipped.";
    case GltfViewProblem::BufferNotLoaded:
    case GltfViewProblem::None:
        break;
    }
    return {};
}

std::wstring formatUnsupportedAccessorWarning(std::size_t index, const GltfImportAccessor& a) {
    return L"Phase 65.3: accessor " + formatInteger(static_cast<std::int64_t>(index)) + L" is unsupported or incomplete (" +
           componentTypeName(a.componentType) + L" " + sanitizeSingleLine(fromUtf8(a.type), 32) + L").";
}

// True when some of the accessor's stored elements lie past the end of its bufferView (only
// those inside it are read).
bool reachesPastBufferView(const GltfImportDocument& d, std::int32_t accessorIndex) {
    // Accessors without a bufferView (sparse-only) are never flagged. The check is true only when
    // the layout resolves and fewer elements fit in the view than count declares.
    const GltfImportAccessor* accessor = findGltfAccessor(d, accessorIndex);
    GltfAccessorLayout layout;
    return accessor && accessor->bufferView >= 0 && resolveGltfAccessorLayout(d, accessorIndex, layout) &&
           layout.readableCount < static_cast<std::uint64_t>(accessor->count);
}

std::wstring formatPastBufferViewWarning(std::size_t index) {
    return L"Phase 65.3: accessor " + formatInteger(static_cast<std::int64_t>(index)) +
           L" reaches past its bufferView; only the elements inside it are read.";
}

void resetAudit(GltfImportDocument& d) {
    // Every counter and flag is zeroed so that a repeated audit starts from scratch.
    // bufferViewCount is set afterwards by auditGltfCompatibility.
    d.accessorsSupported = d.accessorsUnsupported = d.accessorsWithByteOffset = d.accessorsNormalized = 0;
    d.bufferViewCount = d.bufferViewsStrided = d.bufferViewsWithByteOffset = d.bufferViewRangeWarnings = 0;
    d.indexUnsignedByte = d.indexUnsignedShort = d.indexUnsignedInt = d.indexUnsupported = 0;
    d.attrPosition = d.attrNormal = d.attrTexcoord0 = d.attrColor0 = d.attrDowngraded = 0;
    d.primitivesTotal = d.primitivesTriangleCompatible = d.primitivesUnsupportedMode = d.primitivesUnreadable = 0;
    d.multiPrimitiveMeshes = d.multiMaterialMeshes = d.primitiveMaterialRefs = 0;
    d.imagesExternalUri = d.imagesMissingExternal = d.imagesEmbeddedBufferView = d.imagesDataUri = 0;
    d.hasAnimations = d.hasSkins = d.hasMorphTargets = d.hasCameras = d.hasLights = false;
    d.primitiveInstancesImported = d.primitiveElementsSkipped = 0;
}

void auditBufferViews(GltfImportDocument& d) {
    std::int32_t strided = 0;
    for (std::size_t n = 0; n < d.bufferViews.size(); ++n) {
        const GltfImportBufferView& view = d.bufferViews[n];
        if (view.byteOffset != 0) ++d.bufferViewsWithByteOffset;
        if (view.byteStride != 0) {
            ++d.bufferViewsStrided;
            // Every strided view is counted, but only the first six get a warning line, which
            // keeps large files from flooding the warning list.
            if (++strided <= 6) addGltfWarning(d, bufferViewLabel(n) + L" uses byteStride; strided reads are audited and bounded.");
        }
        const std::wstring problem = formatBufferViewWarning(n, checkGltfBufferView(d, static_cast<std::int32_t>(n)));
        // A view whose buffer simply did not load gives an empty problem, so it does not count as
        // a range warning.
        if (!problem.empty()) {
            ++d.bufferViewRangeWarnings;
            addGltfWarning(d, problem);
        }
    }
}

void auditAccessors(GltfImportDocument& d) {
    std::int32_t unsupported = 0;
    for (std::size_t j = 0; j < d.accessors.size(); ++j) {
        const GltfImportAccessor& a = d.accessors[j];
        if (a.byteOffset != 0) ++d.accessorsWithByteOffset;
        if (a.normalized) ++d.accessorsNormalized;
        // A sparse accessor with no bufferView still counts as supported, because its values come
        // from sparse storage alone.
        const bool viewOk = findGltfBufferView(d, a.bufferView) || (a.bufferView < 0 && a.sparse.present);
        const bool supported = componentTypeSize(a.componentType) > 0 && accessorTypeComponents(a.type) > 0 &&
                               viewOk && a.count >= 0;
        if (supported) {
            ++d.accessorsSupported;
            // A supported accessor can still warn that only part of its elements will be read.
            if (reachesPastBufferView(d, static_cast<std::int32_t>(j))) addGltfWarning(d, formatPastBufferViewWarning(j));
            continue;
        }
        ++d.accessorsUnsupported;
        // Every unsupported accessor is counted, but only the first ten are warned about.
        if (++unsupported <= 10) addGltfWarning(d, formatUnsupportedAccessorWarning(j, a));
    }
}

void auditImages(GltfImportDocument& d) {
    for (const GltfImportImage& image : d.images) {
        // The URI prefix test catches images whose bufferView origin is recorded only in the URI.
        // The else-if order means each image lands in at most one category, and an image with an
        // empty URI and no bufferView lands in none.
        if (image.bufferView >= 0 || image.uri.rfind(L"embedded-image-bufferView-", 0) == 0) {
            ++d.imagesEmbeddedBufferView;
        } else if (image.uri.rfind(L"data:", 0) == 0) {
            ++d.imagesDataUri;
        } else if (!image.uri.empty()) {
            ++d.imagesExternalUri;
            if (image.missing) ++d.imagesMissingExternal;
        }
    }
    // Each image warning is added once, however many images match.
    if (d.imagesExternalUri > 0) {
        addGltfWarning(d, L"Phase 65.3: external image URI metadata is recorded; missing images warn instead of crashing.");
    }
    if (d.imagesEmbeddedBufferView > 0 || d.imagesDataUri > 0) {
        addGltfWarning(d, L"Phase 65.3: embedded/data image metadata is detected; decode/render is deferred to the texture staging phase.");
    }
}

// Lights count when the extension is listed in extensionsUsed or appears as a member of the root
// extensions object.
bool namesLightsExtension(const JsonTree& json, JsonRef root) {
    const JsonRef used = findJsonArray(json, root, "extensionsUsed");
    for (std::uint32_t i = 0; i < jsonArraySize(json, used); ++i) {
        if (jsonStringView(json, jsonArrayElement(json, used, i)) == "KHR_lights_punctual") return true;
    }
    return findJsonMember(json, findJsonObject(json, root, "extensions"), "KHR_lights_punctual") != kNoJson;
}

bool hasMorphTargets(const GltfImportDocument& d) {
    for (JsonRef mesh : d.meshes) {
        const JsonRef primitives = gltfMeshPrimitives(d.json, mesh);
        for (std::uint32_t i = 0; i < jsonArraySize(d.json, primitives); ++i) {
            // One primitive with a non-empty targets array in any mesh is enough to set the flag.
            if (hasNonEmptyJsonArray(d.json, jsonArrayElement(d.json, primitives, i), "targets")) return true;
        }
    }
    return false;
}

void auditFeatures(GltfImportDocument& d) {
    const JsonTree& json = d.json;
    const JsonRef root = jsonRoot(json);
    d.hasAnimations = hasNonEmptyJsonArray(json, root, "animations");
    d.hasSkins = hasNonEmptyJsonArray(json, root, "skins");
    d.hasCameras = hasNonEmptyJsonArray(json, root, "cameras");
    d.hasMorphTargets = hasMorphTargets(d);
    d.hasLights = hasNonEmptyJsonArray(json, root, "lights") || namesLightsExtension(json, root);
    if (d.hasAnimations) addGltfWarning(d, L"Phase 65.3: animations detected; static mesh import only, animation channels are skipped.");
    if (d.hasSkins) addGltfWarning(d, L"Phase 65.3: skins/joints detected; skinned meshes are imported as static geometry where possible.");
    if (d.hasMorphTargets) addGltfWarning(d, L"Phase 65.3: morph targets detected; base mesh only is imported.");
    if (d.hasCameras) addGltfWarning(d, L"Phase 65.3: glTF cameras detected; camera objects are not created yet.");
    if (d.hasLights) addGltfWarning(d, L"Phase 65.3: glTF lights detected; light objects are not created yet.");
}

void auditPrimitive(GltfImportDocument& d, JsonRef primitive, std::set<std::int32_t>& materials) {
    const JsonTree& json = d.json;
    ++d.primitivesTotal;
    const std::int32_t mode = gltfPrimitiveMode(json, primitive);
    // The mode defaults to triangles when absent, so only an explicit non-triangle mode is
    // rejected here. The primitive then counts neither as readable nor as unreadable.
    if (mode != kGltfModeTriangles) {
        ++d.primitivesUnsupportedMode;
        addGltfWarning(d, formatUnsupportedModeWarning(mode));
        return;
    }
    const JsonRef attributes = findJsonObject(json, primitive, "attributes");
    if (attributes == kNoJson) {
        ++d.primitivesUnreadable;
        addGltfWarning(d, kGltfNoAttributesWarning);
        return;
    }
    // Presence drives the counters, while the warnings below need a non-negative integer index. A
    // NORMAL member holding -1 is counted but not warned about.
    auto has = [&](const char* key) { return findJsonMember(json, attributes, key) != kNoJson; };
    const std::int32_t p = readJsonInt(json, attributes, "POSITION", -1);
    const std::int32_t n = readJsonInt(json, attributes, "NORMAL", -1);
    const std::int32_t t = readJsonInt(json, attributes, "TEXCOORD_0", -1);
    const std::int32_t c = readJsonInt(json, attributes, "COLOR_0", -1);
    if (has("POSITION")) ++d.attrPosition;
    if (has("NORMAL")) {
        ++d.attrNormal;
        ++d.attrDowngraded;
    }
    if (has("TEXCOORD_0")) ++d.attrTexcoord0;
    if (has("COLOR_0")) {
        ++d.attrColor0;
        ++d.attrDowngraded;
    }
    // These four attributes add at most one to attrDowngraded together. For example, NORMAL,
    // COLOR_0, TANGENT and JOINTS_0 on one primitive add 3 in total.
    if (has("TANGENT") || has("JOINTS_0") || has("WEIGHTS_0") || has("TEXCOORD_1")) ++d.attrDowngraded;
    if (n >= 0) addGltfWarning(d, L"Phase 65.3: NORMAL attributes detected; normals are audited but editable normal preservation is deferred.");
    if (c >= 0) addGltfWarning(d, L"Phase 65.3: COLOR_0 attributes detected; vertex colors are warned/downgraded until Brimholt has a color layer.");
    // Unreadable texture coordinates only warn; the primitive still counts as triangle-compatible
    // if its positions and indices pass.
    if (t >= 0 && !isReadableTexcoordAccessor(d, t)) {
        addGltfWarning(d, L"Phase 65.3: TEXCOORD_0 accessor format is not readable by this phase; UVs for that primitive are skipped without blocking geometry.");
    }
    const std::int32_t i = readJsonInt(json, primitive, "indices", -1);
    // The index component type is tallied before the position check, so a primitive later found
    // unreadable still appears in these counts.
    if (const GltfImportAccessor* indices = findGltfAccessor(d, i)) {
        const std::int32_t type = indices->componentType;
        if (type == kGltfUnsignedByte) {
            ++d.indexUnsignedByte;
        } else if (type == kGltfUnsignedShort) {
            ++d.indexUnsignedShort;
        } else if (type == kGltfUnsignedInt) {
            ++d.indexUnsignedInt;
        } else {
            ++d.indexUnsupported;
            addGltfWarning(d, formatIndexComponentWarning(type));
        }
    }
    // Positions are checked before indices, so a primitive that fails both gets only the position
    // warning.
    if (!isUsablePositionAccessor(d, p)) {
        ++d.primitivesUnreadable;
        addGltfWarning(d, kGltfPositionUnsupportedWarning);
        return;
    }
    // An index accessor with an accepted component type can still fail here (for example, a
    // non-SCALAR type). No warning is added in that case; the component warning above covers only
    // the component type.
    if (i >= 0 && !isReadableIndexAccessor(d, i)) {
        ++d.primitivesUnreadable;
        return;
    }
    // Materials are recorded only for primitives that pass every check. For example, three passing
    // primitives with materials 0, 0 and 2 add 3 references and leave a set of two, so the mesh
    // counts as multi-material.
    const std::int32_t material = readJsonInt(json, primitive, "material", -1);
    if (material >= 0) {
        materials.insert(material);
        ++d.primitiveMaterialRefs;
    }
    ++d.primitivesTriangleCompatible;
}

void auditPrimitives(GltfImportDocument& d) {
    for (JsonRef mesh : d.meshes) {
        const JsonRef primitives = gltfMeshPrimitives(d.json, mesh);
        if (primitives == kNoJson) continue;
        const std::uint32_t count = jsonArraySize(d.json, primitives);
        // A mesh counts as multi-primitive by the size of its array, whether or not those
        // primitives are readable.
        if (count > 1) ++d.multiPrimitiveMeshes;
        std::set<std::int32_t> materials;
        for (std::uint32_t k = 0; k < count; ++k) auditPrimitive(d, jsonArrayElement(d.json, primitives, k), materials);
        if (materials.size() > 1) ++d.multiMaterialMeshes;
    }
    if (d.multiPrimitiveMeshes > 0) {
        addGltfWarning(d, L"Phase 65.3: multiple primitives per mesh detected; Brimholt merges readable triangle primitives into one imported mesh while preserving per-face material indices.");
    }
    if (d.multiMaterialMeshes >= 1) {
        addGltfWarning(d, L"Phase 65.3: multiple materials per mesh detected; per-face material indices are preserved where readable.");
    }
}

}  // namespace

std::int32_t gltfPrimitiveMode(const JsonTree& json, JsonRef primitive) {
    return readJsonInt(json, primitive, "mode", kGltfModeTriangles);
}

JsonRef gltfMeshPrimitives(const JsonTree& json, JsonRef mesh) { return findJsonArray(json, mesh, "primitives"); }

std::wstring formatUnsupportedModeWarning(std::int32_t mode) {
    return L"Phase 65.3: primitive mode " + primitiveModeName(mode) +
           L" detected; only TRIANGLES are imported, so this primitive is skipped safely.";
}

std::wstring formatIndexComponentWarning(std::int32_t componentType) {
    return L"Phase 65.3: unsupported index accessor component " + componentTypeName(componentType) +
           L"; primitive is skipped safely.";
}

std::wstring explainUnreadableGltfAccessor(const GltfImportDocument& document, std::int32_t accessorIndex) {
    // The causes are checked from the outside in: no accessor, no bufferView, buffer not loaded,
    // view out of range, then elements past the view. Only the first one that applies is reported.
    const GltfImportAccessor* accessor = findGltfAccessor(document, accessorIndex);
    if (!accessor) return {};
    const GltfImportBufferView* view = findGltfBufferView(document, accessor->bufferView);
    if (!view) {
        // A sparse-only accessor has no stored elements that could fail, so there is nothing to
        // explain.
        if (accessor->sparse.present) return {};
        return formatUnsupportedAccessorWarning(static_cast<std::size_t>(accessorIndex), *accessor);
    }
    const GltfViewProblem problem = checkGltfBufferView(document, accessor->bufferView);
    // Returns the text that buffer loading stored for that buffer, so the refusal names the
    // original load problem.
    if (problem == GltfViewProblem::BufferNotLoaded) return document.buffers[static_cast<std::size_t>(view->buffer)].problem;
    if (problem == GltfViewProblem::None && reachesPastBufferView(document, accessorIndex)) {
        return formatPastBufferViewWarning(static_cast<std::size_t>(accessorIndex));
    }
    // Gives the missing-buffer or outside-buffer line, or an empty string when the view has no
    // problem.
    return formatBufferViewWarning(static_cast<std::size_t>(accessor->bufferView), problem);
}

void auditGltfCompatibility(GltfImportDocument& document) {
    // Warnings are not cleared here. A second audit relies on addGltfWarning dropping lines that
    // are already present.
    resetAudit(document);
    document.bufferViewCount = static_cast<std::int32_t>(document.bufferViews.size());
    auditBufferViews(document);
    auditAccessors(document);
    auditImages(document);
    auditFeatures(document);
    auditPrimitives(document);
}

}  // namespace bh
