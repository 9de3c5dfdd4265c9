/*
 * Builds the text of the finished import report from counters the import already stored on the
 * document; nothing is computed here beyond formatting and caps. buildGltfImportReport writes the
 * header figures, the compatibility and staging matrices, a capped list of staged images through
 * imageLine, and a capped list of warnings, with blank lines between sections. objectCount is the
 * only figure that the document does not hold.
 */
#include "exchange/gltfReport.h"

#include <algorithm>

#include "scene/numberText.h"
#include "scene/paths.h"
#include "scene/text.h"

namespace bh {
namespace {

std::wstring num(std::int64_t value) { return formatInteger(value); }
const wchar_t* yesNo(bool value) { return value ? L"yes" : L"no"; }

// One staged image as a single line: its source kind, its mime type, then a status in which
// missing outranks an unsupported format. The buffer view, byte length and URI follow only when
// present; a bufferView below 0, a byteLength of 0 and an empty URI are left out.
std::wstring imageLine(const GltfImportImage& image, std::size_t index) {
    std::wstring line = L"- " + num(static_cast<std::int64_t>(index)) + L": ";
    line += image.sourceKind.empty() ? L"metadata-only" : image.sourceKind;
    line += L" | " + (image.mimeType.empty() ? std::wstring(L"unknown mime") : image.mimeType);
    line += image.missing ? L" | missing" : image.unsupportedFormat ? L" | fallback" : L" | staged";
    if (image.bufferView >= 0) line += L" | bufferView " + num(image.bufferView);
    if (image.byteLength != 0) line += L" | " + num(static_cast<std::int64_t>(image.byteLength)) + L" bytes";
    // A data URI is named only as such, so its payload never reaches the report; any other URI
    // shows its file name or path through fileNameOrPath.
    if (!image.uri.empty()) line += L" | " + (image.dataUri ? std::wstring(L"data URI") : fileNameOrPath(image.uri));
    // The line feed is added after sanitizeSingleLine, so the kMaxWarningChars limit applies to
    // the text alone and the feed is always kept.
    return sanitizeSingleLine(line, kMaxWarningChars) + L"\n";
}

}  // namespace

// The image section is left out entirely when there are no images, while the warnings section
// always appears, reading "none" when the list is empty.
std::wstring buildGltfImportReport(const GltfImportDocument& d, std::int64_t objectCount) {
    std::wstring t = L"Phase 65.5.1 glTF/GLB Import Report + Mesh Edit Safety\n";
    // The source name is held to 120 characters on its single line.
    t += L"Source: " + sanitizeSingleLine(gltfSourceName(d.sourcePath), 120) + L"\n";
    t += L"Objects imported: " + num(objectCount) + L"\n";
    t += L"Meshes imported: " + num(d.meshesImported) + L"\n";
    t += L"Vertices: " + num(d.verticesImported) + L"\n";
    t += L"Triangles: " + num(d.trianglesImported) + L"\n";
    // Materials, buffers and images are the document's list sizes, while meshes, vertices and
    // triangles are the figures the import recorded as created.
    t += L"Materials: " + num(static_cast<std::int64_t>(d.materials.size())) + L"\n";
    t += L"Buffers: " + num(static_cast<std::int64_t>(d.buffers.size())) + L"\n";
    t += L"Textures/images: " + num(static_cast<std::int64_t>(d.images.size())) + L"\n\n";
    t += L"Compatibility matrix:\n";
    t += L"- Accessors: " + num(d.accessorsSupported) + L" supported/audited, " + num(d.accessorsUnsupported) +
         L" unsupported/incomplete, " + num(d.accessorsWithByteOffset) + L" with byteOffset, " +
         num(d.accessorsNormalized) + L" normalized.\n";
    t += L"- BufferViews: " + num(d.bufferViewCount) + L" total, " + num(d.bufferViewsStrided) + L" strided, " +
         num(d.bufferViewsWithByteOffset) + L" with byteOffset, " + num(d.bufferViewRangeWarnings) + L" range warnings.\n";
    t += L"- Index types: UNSIGNED_BYTE " + num(d.indexUnsignedByte) + L", UNSIGNED_SHORT " + num(d.indexUnsignedShort) +
         L", UNSIGNED_INT " + num(d.indexUnsignedInt) + L", unsupported " + num(d.indexUnsupported) + L".\n";
    t += L"- Attributes detected: POSITION " + num(d.attrPosition) + L", NORMAL " + num(d.attrNormal) + L", TEXCOORD_0 " +
         num(d.attrTexcoord0) + L", COLOR_0 " + num(d.attrColor0) + L", downgraded/future attributes " +
         num(d.attrDowngraded) + L".\n";
    t += L"- Primitives: " + num(d.primitivesTotal) + L" total, " + num(d.primitivesTriangleCompatible) +
         L" triangle-compatible, " + num(d.primitivesUnsupportedMode) + L" unsupported mode, " +
         num(d.primitivesUnreadable) + L" unreadable, " + num(d.primitiveInstancesImported) + L" imported instances, " +
         num(d.primitiveElementsSkipped) + L" skipped during staging.\n";
    t += L"- Multi-primitive meshes: " + num(d.multiPrimitiveMeshes) + L" | Multi-material meshes: " +
         num(d.multiMaterialMeshes) + L" | Primitive material refs: " + num(d.primitiveMaterialRefs) + L".\n";
    t += L"- Images: external URI " + num(d.imagesExternalUri) + L", missing external " + num(d.imagesMissingExternal) +
         L", embedded bufferView " + num(d.imagesEmbeddedBufferView) + L", data URI " + num(d.imagesDataUri) + L".\n";
    t += std::wstring(L"- Unsupported feature flags: animations ") + yesNo(d.hasAnimations) + L", skins " +
         yesNo(d.hasSkins) + L", morph targets " + yesNo(d.hasMorphTargets) + L", cameras " + yesNo(d.hasCameras) +
         L", lights " + yesNo(d.hasLights) + L".\n";
    t += L"Decision rule: unsupported GLB features are warned, skipped, or downgraded; they must not freeze or silently corrupt the Brimholt scene.\n\n";
    t += L"Texture/material staging matrix:\n";
    t += L"- Images staged: external " + num(d.stagedExternal) + L", embedded bufferView " + num(d.stagedEmbedded) +
         L", data URI " + num(d.stagedDataUri) + L", missing external " + num(d.stagedMissingExternal) +
         L", unsupported/unknown preview format " + num(d.stagedUnsupportedFormat) + L".\n";
    t += L"- Decode policy: " + num(d.imagesDeferred) + L" images deferred, " + num(d.textureSlotsLazyPreview) +
         L" filesystem texture slots marked for lazy thumbnail/sample preview, " + num(d.textureSlotsFallback) +
         L" slots using fallback material color.\n";
    t += L"- PBR fields mapped: baseColor " + num(d.pbrBaseColorMapped) + L", metallic " + num(d.pbrMetallicMapped) +
         L", roughness " + num(d.pbrRoughnessMapped) + L", alpha " + num(d.pbrAlphaMapped) + L", normalTexture " +
         num(d.normalTexturesMapped) + L", emissive " + num(d.emissiveMapped) + L".\n";
    t += L"- Texture slots preserved: " + num(d.textureSlotsPreserved) +
         L". Embedded/data textures remain metadata-only until a later extraction/decode phase; import never decodes them on the UI thread.\n\n";
    // Only the first 12 images get a line, and the rest are counted. Example: 15 images give 12
    // lines and "Additional staged images: 3".
    if (!d.images.empty()) {
        t += L"Image staging details:\n";
        const std::size_t shown = std::min<std::size_t>(d.images.size(), 12);
        for (std::size_t k = 0; k < shown; ++k) t += imageLine(d.images[k], k);
        if (d.images.size() > 12) t += L"- Additional staged images: " + num(static_cast<std::int64_t>(d.images.size() - 12)) + L"\n";
        t += L"\n";
    }
    if (d.warnings.empty()) {
        t += L"Warnings: none\n";
    } else {
        t += L"Warnings / skipped / downgraded details:\n";
        // Up to 32 warnings are listed here, more than the preflight's 14; the remainder plus
        // warningsOmitted form one count. Example: 40 kept and 5 omitted give 32 lines and
        // "Additional warnings: 13".
        const std::size_t shown = std::min<std::size_t>(d.warnings.size(), 32);
        for (std::size_t i = 0; i < shown; ++i) t += L"- " + d.warnings[i] + L"\n";
        const std::int64_t more = static_cast<std::int64_t>(d.warnings.size() - shown) + d.warningsOmitted;
        if (more > 0) t += L"- Additional warnings: " + num(more) + L"\n";
    }
    return t;
}

}  // namespace bh
