// The in-memory state of one glTF/GLB import (GltfImportDocument) with its element records, and
// the small shared tools of the importer: the warning list, the accessor lookup, the source
// display name. Filled by the loading stages in a fixed order, read by the preflight, the
// mesh builder and the report, and discarded when the import command ends. Never saved.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "exchange/frameConversion.h"
#include "exchange/gltfFormat.h"
#include "exchange/jsonTree.h"
#include "scene/documentRecords.h"

namespace bh {

// The bytes of a buffer: those of storage from start on. A GLB's BIN chunk stays where the file
// read put it, inside the file's bytes (start is the chunk's offset), so the largest block of an
// import is neither moved nor copied.
struct GltfBytes {
    std::vector<std::uint8_t> storage;
    std::size_t start = 0;

    GltfBytes() = default;
    GltfBytes(std::vector<std::uint8_t> bytes, std::size_t from = 0) : storage(std::move(bytes)), start(from) {}
    const std::uint8_t* data() const { return storage.data() + start; }
    std::size_t size() const { return storage.size() - start; }
    bool empty() const { return size() == 0; }
    const std::uint8_t* begin() const { return data(); }
    const std::uint8_t* end() const { return data() + size(); }
};

struct GltfImportBuffer {
    std::wstring uri;  // the "uri" value, empty when absent
    GltfBytes bytes;   // empty when it did not load
    bool loaded = false;  // readers use a buffer only when this is set
    std::wstring problem;  // why it did not load: the loader's warning for it; empty when loaded
};

struct GltfImportBufferView {
    std::int32_t buffer = 0;
    std::uint64_t byteOffset = 0;
    std::uint64_t byteLength = 0;
    std::uint64_t byteStride = 0;  // 0: tightly packed
};

// glTF 2.0 sparse storage: count indices into the accessor and the values that replace them.
struct GltfSparseStorage {
    bool present = false;
    std::int32_t count = 0;
    std::int32_t indicesBufferView = -1;
    std::uint64_t indicesByteOffset = 0;
    std::int32_t indicesComponentType = 0;
    std::int32_t valuesBufferView = -1;
    std::uint64_t valuesByteOffset = 0;
};

struct GltfImportAccessor {
    std::int32_t bufferView = -1;
    std::uint64_t byteOffset = 0;
    std::int32_t componentType = 0;  // kGltfByte ... kGltfFloat (gltfFormat.h); 0 when absent
    std::int32_t count = 0;          // as read; the readers clamp
    std::string type = "SCALAR";
    bool normalized = false;
    GltfSparseStorage sparse;
};

struct GltfImportImage {
    std::wstring uri;  // the "uri" value, or "embedded-image-bufferView-N" for a bufferView image
    std::wstring name;
    std::wstring mimeType;
    std::wstring sourceKind;  // "external", "embedded-bufferView", "data-uri", "metadata-only"
    std::wstring stagingNote;
    std::wstring resolvedPath;  // external images: the file the URI names (percent-decoded)
    std::int32_t bufferView = -1;
    std::uint64_t byteLength = 0;
    std::uint64_t byteOffset = 0;
    bool missing = false;
    bool embedded = false;
    bool dataUri = false;
    bool external = false;
    bool unsupportedFormat = false;
    bool deferredDecode = true;
};

struct GltfImportNode {
    std::int32_t fileIndex = 0;  // the node's index in the file's "nodes" array
    std::wstring name;
    std::int32_t mesh = -1;
    std::vector<std::int32_t> children;
    std::int32_t parent = -1;  // index in the document's list of the node that lists this one as a child
    Matrix4 localMatrix = identityMatrix4();  // in glTF's frame
    Transform transform;  // the node's world transform in the scene frame (parents baked in)
    bool hasMatrix = false;
};

// Shows a progress text; returns true when the user asked to stop (Escape held).
using GltfProgressHook = std::function<bool(const std::wstring& text)>;

struct GltfImportDocument {
    std::wstring sourcePath;
    std::wstring baseDirectory;  // parent directory of sourcePath; external files resolve here
    JsonTree json;               // the parsed JSON text (the whole .gltf, or the GLB JSON chunk)
    GltfBytes binChunk;  // the GLB BIN chunk until buffer 0 takes it over
    bool hasBinChunk = false;
    std::vector<GltfImportBuffer> buffers;
    std::vector<GltfImportBufferView> bufferViews;
    std::vector<GltfImportAccessor> accessors;
    std::vector<GltfImportImage> images;
    std::vector<std::int32_t> textures;  // "source" image of each texture; -1 when absent
    std::vector<Material> materials;
    std::vector<JsonRef> meshes;         // each mesh object of the JSON tree
    std::vector<GltfImportNode> nodes;   // the nodes of the default scene's trees, in file order
    bool fileHasNodes = false;           // the file lists nodes: objects come from them, not per mesh
    std::vector<std::wstring> warnings;  // at most kGltfWarningCap lines
    std::unordered_set<std::wstring> warningSet;  // the texts of warnings, for de-duplication
    std::int64_t warningsOmitted = 0;  // warnings that arrived after the list was full

    // Progress and cancellation: empty in pure use (tests, benchmarks); the import command
    // installs the progress pump. cancelled is set once the hook asked to stop.
    GltfProgressHook progress;
    bool cancelled = false;

    // Image staging.
    std::int32_t stagedExternal = 0;
    std::int32_t stagedEmbedded = 0;
    std::int32_t stagedDataUri = 0;
    std::int32_t stagedMissingExternal = 0;
    std::int32_t stagedUnsupportedFormat = 0;
    std::int32_t imagesDeferred = 0;

    // Materials and texture slots.
    std::int32_t pbrBaseColorMapped = 0;
    std::int32_t pbrMetallicMapped = 0;
    std::int32_t pbrRoughnessMapped = 0;
    std::int32_t pbrAlphaMapped = 0;
    std::int32_t normalTexturesMapped = 0;
    std::int32_t emissiveMapped = 0;
    std::int32_t textureSlotsPreserved = 0;
    std::int32_t textureSlotsLazyPreview = 0;
    std::int32_t textureSlotsFallback = 0;

    // Compatibility audit.
    std::int32_t accessorsSupported = 0;
    std::int32_t accessorsUnsupported = 0;
    std::int32_t accessorsWithByteOffset = 0;
    std::int32_t accessorsNormalized = 0;
    std::int32_t bufferViewCount = 0;
    std::int32_t bufferViewsStrided = 0;
    std::int32_t bufferViewsWithByteOffset = 0;
    std::int32_t bufferViewRangeWarnings = 0;
    std::int32_t indexUnsignedByte = 0;
    std::int32_t indexUnsignedShort = 0;
    std::int32_t indexUnsignedInt = 0;
    std::int32_t indexUnsupported = 0;
    std::int32_t attrPosition = 0;
    std::int32_t attrNormal = 0;
    std::int32_t attrTexcoord0 = 0;
    std::int32_t attrColor0 = 0;
    std::int32_t attrDowngraded = 0;
    std::int32_t primitivesTotal = 0;
    std::int32_t primitivesTriangleCompatible = 0;
    std::int32_t primitivesUnsupportedMode = 0;
    std::int32_t primitivesUnreadable = 0;
    std::int32_t multiPrimitiveMeshes = 0;
    std::int32_t multiMaterialMeshes = 0;
    std::int32_t primitiveMaterialRefs = 0;
    std::int32_t imagesExternalUri = 0;
    std::int32_t imagesMissingExternal = 0;
    std::int32_t imagesEmbeddedBufferView = 0;
    std::int32_t imagesDataUri = 0;
    bool hasAnimations = false;
    bool hasSkins = false;
    bool hasMorphTargets = false;
    bool hasCameras = false;
    bool hasLights = false;

    // Mesh building and the import command.
    std::int32_t primitiveInstancesImported = 0;
    std::int32_t primitiveElementsSkipped = 0;
    std::int32_t meshesImported = 0;
    std::int64_t verticesImported = 0;
    std::int64_t trianglesImported = 0;
};

// The longest warning line kept; longer texts are cut (a hostile name cannot flood the report).
constexpr std::size_t kMaxWarningChars = 240;
// The most warning lines a document (or a preflight) keeps; later ones are only counted, so a
// file of a million faulty entries costs no more memory than one of a thousand. The report shows
// far fewer lines than this.
constexpr std::size_t kGltfWarningCap = 1024;

// Appends the text, made one line of at most kMaxWarningChars characters, unless it is empty or
// an equal warning is already listed (a hash lookup, constant time per warning). When the list
// holds kGltfWarningCap lines, a new text only raises warningsOmitted.
void addGltfWarning(GltfImportDocument& document, const std::wstring& text);

// Appends the one-line, cut text even when an equal warning is listed (empty texts are dropped);
// past the cap it only raises warningsOmitted.
void appendGltfWarning(GltfImportDocument& document, const std::wstring& text);

// A name or URI as warnings and reports print it: data URIs as "data URI", everything else as
// one line cut to 120 characters.
std::wstring displayGltfUri(const std::wstring& uri);

// Calls the document's progress hook (when set) and records a request to stop; true when the
// import is cancelled.
bool pollGltfProgress(GltfImportDocument& document, const std::wstring& text);

// The accessor or bufferView at a file index, or null when the index is outside the document's
// list: the one place such an index from the file is checked.
const GltfImportAccessor* findGltfAccessor(const GltfImportDocument& document, std::int32_t accessorIndex);
const GltfImportBufferView* findGltfBufferView(const GltfImportDocument& document, std::int32_t viewIndex);

// The file stem of the path, or "Imported glTF" when it has none.
std::wstring gltfSourceName(const std::wstring& path);

// True when the text ends with suffix, both lowered by the wide lower-case mapping.
bool endsWithIgnoreCase(const std::wstring& text, const std::wstring& suffix);

// The unsigned 32-bit little-endian value at offset; 0 when fewer than 4 bytes remain there.
std::uint32_t readUint32LE(const std::vector<std::uint8_t>& bytes, std::uint64_t offset);

}  // namespace bh
