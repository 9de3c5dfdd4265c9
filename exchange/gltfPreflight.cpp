/*
 * Measures a loaded glTF document against the fixed import budgets before any scene object is
 * built. Each mesh's geometry is estimated once from its primitives' accessor counts. Those
 * estimates are then summed per node that shows the mesh, or per mesh when the file has no nodes.
 * The totals and element counts set the blocked, dense and proxy-only decisions. Warnings share
 * one capped list, so those added last (the dense and proxy notes) are the first to be only
 * counted. The report formatter and the per-object safety note read the finished GltfPreflight and
 * leave the document as it is.
 */
#include "exchange/gltfPreflight.h"

#include <algorithm>

#include "exchange/gltfAudit.h"
#include "scene/numberText.h"

namespace bh {
namespace {

// Geometry of one mesh, summed over its triangle primitives; a primitive of any other mode adds
// nothing.
struct GeometryEstimate {
    std::int64_t vertices = 0;
    std::int64_t triangles = 0;
};

// Keeps the warning while the list has room; past kGltfWarningCap it is only counted.
void addPreflightWarning(GltfPreflight& pre, const wchar_t* text) {
    if (pre.warnings.size() >= kGltfWarningCap) {
        ++pre.warningsOmitted;
        return;
    }
    // Duplicates are kept: a mesh with three non-triangle primitives adds the same text three
    // times.
    pre.warnings.push_back(text);
}

// Zero for an index with no accessor (the -1 fallback of a missing attribute) and for a count
// below 1, so an absent or empty accessor adds nothing to the sums.
std::int64_t accessorCount(const GltfImportDocument& document, std::int32_t index) {
    const GltfImportAccessor* accessor = findGltfAccessor(document, index);
    return accessor && accessor->count >= 1 ? accessor->count : 0;
}

// Visits every primitive of the mesh and warns once per unsupported one. This runs for every mesh
// in the document, whether or not a node shows it.
GeometryEstimate estimateMesh(const GltfImportDocument& document, JsonRef mesh, GltfPreflight& pre) {
    GeometryEstimate estimate;
    const JsonTree& json = document.json;
    const JsonRef primitives = gltfMeshPrimitives(json, mesh);
    for (std::uint32_t k = 0; k < jsonArraySize(json, primitives); ++k) {
        const JsonRef primitive = jsonArrayElement(json, primitives, k);
        if (gltfPrimitiveMode(json, primitive) != kGltfModeTriangles) {
            addPreflightWarning(pre, L"Unsupported primitive mode detected; only TRIANGLES are imported in Phase 65.1.");
            continue;
        }
        const JsonRef attributes = findJsonObject(json, primitive, "attributes");
        if (attributes == kNoJson) continue;
        const std::int64_t positions = accessorCount(document, readJsonInt(json, attributes, "POSITION", -1));
        // Texture coordinates take vertex memory too: a longer UV accessor counts instead.
        const std::int64_t uvs = accessorCount(document, readJsonInt(json, attributes, "TEXCOORD_0", -1));
        // Without positions the primitive has no vertices. Example: 100 positions and 120 texture
        // coordinates give 120 vertices.
        const std::int64_t vertices = positions > 0 ? std::max(positions, uvs) : 0;
        std::int64_t indices = accessorCount(document, readJsonInt(json, primitive, "indices", -1));
        // A primitive without indices draws its positions in order, three per triangle: 100
        // positions and no indices give 100 / 3 = 33 triangles, with the remainder dropped.
        if (indices == 0) indices = positions;
        estimate.vertices += vertices;
        estimate.triangles += indices / 3;
    }
    return estimate;
}

std::wstring num(std::int64_t value) { return formatInteger(value); }

}  // namespace

GltfPreflight runGltfPreflight(const GltfImportDocument& document) {
    GltfPreflight pre;
    pre.nodeCount = static_cast<std::int64_t>(document.nodes.size());
    pre.meshCount = static_cast<std::int64_t>(document.meshes.size());
    pre.materialCount = static_cast<std::int64_t>(document.materials.size());
    pre.imageCount = static_cast<std::int64_t>(document.images.size());
    pre.textureCount = static_cast<std::int64_t>(document.textures.size());
    pre.accessorCount = static_cast<std::int64_t>(document.accessors.size());
    pre.bufferCount = static_cast<std::int64_t>(document.buffers.size());
    for (const GltfImportBuffer& buffer : document.buffers) {
        if (buffer.loaded) pre.loadedBufferBytes += buffer.bytes.size();
    }

    // Indexed like document.meshes, so a node's mesh number picks its estimate directly.
    std::vector<GeometryEstimate> perMesh;
    perMesh.reserve(document.meshes.size());
    for (JsonRef mesh : document.meshes) perMesh.push_back(estimateMesh(document, mesh, pre));
    // A file without nodes counts each mesh exactly once.
    if (!document.fileHasNodes) {
        for (const GeometryEstimate& e : perMesh) {
            pre.estimatedVertices += e.vertices;
            pre.estimatedTriangles += e.triangles;
        }
    } else {
        // Every imported node that shows a mesh builds it again, so each instance counts.
        for (const GltfImportNode& node : document.nodes) {
            // A negative mesh number (a node without a mesh) or one past the mesh list is skipped.
            // Example: mesh 0 with 1,000 vertices, shown by three nodes, adds 3,000.
            if (node.mesh < 0 || static_cast<std::size_t>(node.mesh) >= perMesh.size()) continue;
            pre.estimatedVertices += perMesh[static_cast<std::size_t>(node.mesh)].vertices;
            pre.estimatedTriangles += perMesh[static_cast<std::size_t>(node.mesh)].triangles;
        }
    }

    // Budget warnings enter the list first, so they are the least likely to fall past the cap.
    if (pre.nodeCount > kGltfNodeBudget) addPreflightWarning(pre, L"Node count exceeds the Phase 65.1 safe import budget.");
    if (pre.meshCount > kGltfMeshBudget) addPreflightWarning(pre, L"Mesh count exceeds the Phase 65.1 safe import budget.");
    if (pre.materialCount > kGltfMaterialBudget) {
        addPreflightWarning(pre, L"Material count exceeds the Phase 65.1 safe import budget; extra materials may be reduced to fallback slots.");
    }
    if (pre.imageCount > kGltfImageBudget) {
        addPreflightWarning(pre, L"Texture/image count exceeds the Phase 65.1 safe import budget; texture references will be metadata-only.");
    }
    if (pre.accessorCount > kGltfAccessorBudget) addPreflightWarning(pre, L"Accessor count exceeds the Phase 65.1 safe import budget.");

    if (document.hasAnimations) {
        addPreflightWarning(pre, L"Animations are detected but are not imported yet; static mesh data is preserved where possible.");
    }
    if (document.hasSkins) {
        addPreflightWarning(pre, L"Skins/joints are detected but are not imported yet; skinned meshes are treated as static mesh data.");
    }
    if (document.hasMorphTargets) addPreflightWarning(pre, L"Morph targets may be present; Phase 65.1 preserves base mesh only.");
    if (document.hasCameras) addPreflightWarning(pre, L"glTF cameras are detected but are not created as Brimholt cameras yet.");
    if (document.hasLights) addPreflightWarning(pre, L"glTF lights are detected but are not created as Brimholt lights yet.");

    // Only the node, mesh, accessor, vertex and triangle totals block; too many materials or
    // images only warn.
    pre.blocked = pre.nodeCount > kGltfNodeBudget || pre.meshCount > kGltfMeshBudget ||
                  pre.accessorCount > kGltfAccessorBudget || pre.estimatedVertices > kGltfVertexBudget ||
                  pre.estimatedTriangles > kGltfTriangleBudget;
    // Dense and proxy-only are decided apart from blocked, so a blocked file can carry them too.
    // Because 70,000 exceeds both dense vertex and triangle limits, proxyOnly always implies
    // dense.
    const bool dense = pre.estimatedVertices > 20000 || pre.estimatedTriangles > 30000 || pre.materialCount > 32 ||
                       pre.imageCount > 32;
    // The confirmation and the dense preview come from the same test, kept as two fields.
    pre.needsConfirmation = dense;
    pre.densePreview = dense;
    pre.proxyOnly = pre.estimatedVertices > 70000 || pre.estimatedTriangles > 70000;
    if (dense) {
        addPreflightWarning(pre, L"Dense imported mesh preview will be protected: viewport/picking/edit mode use bounded paths to prevent freezes.");
    }
    if (pre.proxyOnly) {
        addPreflightWarning(pre, L"Very dense imported mesh will use proxy-only viewport drawing until a later GPU/LOD renderer exists.");
    }
    return pre;
}

// Blocked outranks needsConfirmation in the decision line, and proxy-only outranks the dense
// preview in the viewport line.
std::wstring formatGltfPreflightReport(const GltfImportDocument& document, const GltfPreflight& pre) {
    std::wstring text = L"Phase 65.3 glTF/GLB Import Preflight + Compatibility Matrix\n";
    text += L"Source: " + gltfSourceName(document.sourcePath) + L"\n";
    text += L"Nodes: " + num(pre.nodeCount) + L" / " + num(kGltfNodeBudget) + L"\n";
    text += L"Meshes: " + num(pre.meshCount) + L" / " + num(kGltfMeshBudget) + L"\n";
    text += L"Estimated vertices: " + num(pre.estimatedVertices) + L" / " + num(kGltfVertexBudget) + L"\n";
    text += L"Estimated triangles: " + num(pre.estimatedTriangles) + L" / " + num(kGltfTriangleBudget) + L"\n";
    text += L"Materials: " + num(pre.materialCount) + L" | Images: " + num(pre.imageCount) + L" | Textures: " +
            num(pre.textureCount) + L"\n";
    text += L"Buffers: " + num(pre.bufferCount) + L" | Loaded buffer bytes: " +
            num(static_cast<std::int64_t>(pre.loadedBufferBytes)) + L"\n";
    text += std::wstring(L"Viewport mode: ") +
            (pre.proxyOnly ? L"proxy-only" : pre.densePreview ? L"dense protected preview" : L"normal preview") + L"\n";
    // These audit counts come from the document itself, not from the preflight.
    text += L"Compatibility audit: " + num(document.primitivesTriangleCompatible) + L" triangle-compatible primitives / " +
            num(document.primitivesTotal) + L" total, " + num(document.primitivesUnsupportedMode) +
            L" unsupported primitive modes, " + num(document.indexUnsupported) + L" unsupported index accessors.\n";
    if (pre.blocked) {
        text += L"Decision: blocked before scene creation because the file exceeds hard safety limits.\n";
    } else if (pre.needsConfirmation) {
        text += L"Decision: safe to import, but Brimholt will protect the UI with bounded preview/picking/edit paths.\n";
    } else {
        text += L"Decision: safe to import normally.\n";
    }
    if (!pre.warnings.empty()) {
        text += L"Warnings:\n";
        // At most 14 warnings are listed; the rest, plus those only counted at the cap, become one
        // total. Example: 20 kept and 3 omitted show 14 lines and "Additional warnings: 9".
        const std::size_t shown = std::min<std::size_t>(pre.warnings.size(), 14);
        for (std::size_t i = 0; i < shown; ++i) text += L"- " + pre.warnings[i] + L"\n";
        const std::int64_t more = static_cast<std::int64_t>(pre.warnings.size() - shown) + pre.warningsOmitted;
        if (more > 0) text += L"- Additional warnings: " + num(more) + L"\n";
    }
    return text;
}

// Either flag may come from the whole import's preflight or from this object's own mesh, so a
// light file with one heavy mesh still marks that mesh. The 70,000 limits match the preflight's
// proxy-only ones.
void appendImportSafetyNote(SceneObject& object, const GltfPreflight& preflight) {
    if (object.kind != ObjectKind::Mesh) return;
    const MeshData& mesh = object.meshData;
    const bool dense = preflight.densePreview || isDenseMesh(mesh);
    const bool proxy = preflight.proxyOnly || mesh.vertices.size() > 70000 || mesh.faces.size() > 70000;
    if (!dense && !proxy) return;
    // Proxy-only wins when both hold, so only one note is added.
    const std::wstring note =
        proxy ? L"Phase 65.1 safety: proxy-only viewport preview for very dense imported mesh; full mesh data preserved for save/export."
              : L"Phase 65.1 safety: dense protected viewport preview; draw/pick/edit paths are bounded to prevent UI freezes.";
    // An existing note is kept, and the new one follows after a space.
    object.objectCapsuleNote = object.objectCapsuleNote.empty() ? note : object.objectCapsuleNote + L" " + note;
}

}  // namespace bh
