// Sections: numbers and strings, images and textures, the document, the JSON text.
#include "exchange/gltfExportWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "exchange/base64.h"
#include "exchange/boundedRead.h"
#include "exchange/exportScope.h"
#include "exchange/gltfFormat.h"
#include "materials/texturePaths.h"
#include "project/jsonText.h"
#include "scene/appState.h"
#include "scene/paths.h"
#include "scene/text.h"
#include "scene/textureMaps.h"

namespace bh {
namespace {

// ===== numbers and strings =======================================================================

// The shortest text that reads back as the same double (locale-free); 0 for non-finite values.
std::string number(double value) {
    // JSON has no NaN or infinity, so those become 0. Adding 0.0 turns -0.0 into +0.0, so "-0" is
    // never written. to_chars without a precision gives the shortest round-trip text; for example,
    // 0.1 is written as 0.1.
    if (!std::isfinite(value)) return "0";
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value + 0.0);
    return std::string(text, result.ptr);
}

// The same for a float32 value, as accessor bounds must match the data exactly.
std::string number(float value) {
    // Formatting the float itself rather than a widened double keeps bounds short: 0.1f is written
    // as 0.1, not as the long double expansion of that float.
    if (!std::isfinite(value)) return "0";
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value + 0.0f);
    return std::string(text, result.ptr);
}

// Writes, for example, {1, 0.5, 0} as [1, 0.5, 0]; used for colours, emissive factors and accessor
// bounds.
template <typename T, std::size_t N>
std::string numberList(const std::array<T, N>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < N; ++i) out += (i ? ", " : "") + number(values[i]);
    return out + "]";
}

// ===== images and textures =======================================================================

enum class ImageKind { None, Png, Jpeg };

// The image kind by the file's first bytes; only a regular file is opened.
ImageKind readImageKind(const std::wstring& path) {
    // Only the first 8 bytes are read: the PNG signature needs all 8 and the JPEG start marker
    // only 3. The contents decide, not the extension, and an unreadable file gives None.
    if (!isRegularFilePath(path)) return ImageKind::None;
    std::FILE* file = std::fopen(makeFileSystemPath(path).c_str(), "rb");
    if (!file) return ImageKind::None;
    unsigned char head[8] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got == 8 && std::equal(head, head + 8, png)) return ImageKind::Png;
    if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return ImageKind::Jpeg;
    return ImageKind::None;
}

// The unreserved URI characters plus '/', so the separators of a relative path stay as they are.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

// Works byte by byte on UTF-8, so a non-ASCII letter becomes several escapes: a space gives %20
// and 'é' gives %C3%A9.
std::string percentEncode(const std::string& utf8) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : utf8) {
        if (isUnreserved(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out += {'%', hex[c >> 4], hex[c & 15]};
        }
    }
    return out;
}

// A data URI holding the file's bytes (for an image no relative path reaches).
std::string embeddedImageUri(const std::wstring& path, ImageKind kind) {
    // The read is capped at kGltfTextCap bytes; a failed read gives an empty URI, which the caller
    // counts as a texture left out.
    std::wstring ignored;
    const auto bytes = readBinaryFileLimited(path, kGltfTextCap, ignored);
    if (!bytes) return {};
    return std::string(kind == ImageKind::Png ? "data:image/png;base64," : "data:image/jpeg;base64,") +
           base64Encode(bytes->data(), bytes->size());
}

// ===== the document ==============================================================================

// The first enabled map of the channel with a path, or null.
const TextureMap* findChannelMap(const Material& material, const wchar_t* channel) {
    for (const TextureMap& map : material.textureMaps) {
        if (map.channel == channel && hasTexturePath(map)) return &map;
    }
    return nullptr;
}

// NaN and infinities give 0 rather than passing through std::clamp.
double clamp01(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0; }

}  // namespace

// Both paths are made absolute and normalized before they are compared. For example, the file
// /p/tex/a.png and the folder /p/out give ../tex/a.png. An empty result, such as for paths on
// different roots, tells the caller to embed the image instead.
std::string makeRelativeUri(const std::wstring& filePath, const std::wstring& folder) {
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::absolute(makeFileSystemPath(filePath), ec).lexically_normal();
    if (ec) return {};
    const std::filesystem::path base = std::filesystem::absolute(makeFileSystemPath(folder), ec).lexically_normal();
    if (ec) return {};
    const std::filesystem::path relative = file.lexically_relative(base);
    if (relative.empty()) return {};
    return percentEncode(relative.generic_string());
}

// An empty result means the map is left out: it has no path, its image is inside an imported file,
// or the file is neither PNG nor JPEG by its first bytes.
std::string gltfImageUriForMap(const TextureMap& map, const std::string& outputFolder) {
    if (!hasTexturePath(map)) return {};
    const std::wstring path = resolveTexturePath(map);
    if (path.empty()) return {};  // an image inside an imported file, never extracted
    const ImageKind kind = readImageKind(path);
    if (kind == ImageKind::None) return {};
    const std::string uri = makeRelativeUri(path, fromUtf8(outputFolder));
    return uri.empty() ? embeddedImageUri(path, kind) : uri;
}

// Makes at most one texture and one image per resolved path, and later maps naming the same file
// reuse them. An unreachable image raises texturesLeftOut on every call, so the same missing file
// in two materials counts twice.
std::int32_t gltfTextureIndexForMap(GltfBuildState& state, const TextureMap* map) {
    if (!map || !hasTexturePath(*map)) return -1;
    const std::wstring path = resolveTexturePath(*map);
    const auto known = state.textureIndexByPath.find(path);
    // An empty path never uses the cache; such a map goes through gltfImageUriForMap, which
    // returns empty, and is left out.
    if (!path.empty() && known != state.textureIndexByPath.end()) return known->second;
    const std::string uri = gltfImageUriForMap(*map, state.outputFolder);
    if (uri.empty()) {
        ++state.texturesLeftOut;
        return -1;
    }
    auto image = state.imageIndexByPath.find(path);
    if (image == state.imageIndexByPath.end()) {
        state.images.push_back({uri});
        image = state.imageIndexByPath.emplace(path, static_cast<std::int32_t>(state.images.size()) - 1).first;
    }
    state.textures.push_back(image->second);
    const std::int32_t index = static_cast<std::int32_t>(state.textures.size()) - 1;
    state.textureIndexByPath.emplace(path, index);
    return index;
}

// Order matters. All meshes are built first, then each material's textures are registered, and
// only then is the JSON written, because materialLine finds textures only through the paths
// registered here. Any failure returns empty text with error set.
std::string buildGltfDocument(const std::vector<const SceneObject*>& targets, const std::wstring& outputPath,
                              GltfExportSummary& outSummary, std::wstring& error) {
    outSummary = GltfExportSummary{};
    if (targets.empty()) {
        error = L"glTF export blocked: select a mesh/text object or make at least one mesh visible.";
        return {};
    }
    if (targets.size() > kMaxExportTargets) {
        error = L"glTF export blocked: object count exceeds the Phase 63 safe export budget.";
        return {};
    }
    GltfBuildState state;
    // Image URIs are made relative to the folder the file goes into, so the output path's parent
    // is kept as UTF-8 for makeRelativeUri.
    state.outputFolder = toUtf8(pathToWide(makeFileSystemPath(outputPath).parent_path()));
    for (const SceneObject* target : targets) {
        if (!gltfAddObjectMesh(*target, state, error)) return {};
    }
    // Targets that were all non-mesh, or that had no usable faces, pass gltfAddObjectMesh yet
    // leave nothing to write.
    if (state.exportedObjects < 1 || state.exportedTriangles < 1) {
        error = L"glTF export failed: no valid mesh triangles were available to write.";
        return {};
    }
    for (Material& material : state.materials) {
        // This changes the build state's copy of the material, never the scene's.
        normalizeTextureMaps(material);
        // An alpha map only cuts out, but its image is listed with the others.
        for (const wchar_t* channel : {L"color", L"normal", L"roughness", L"alpha"}) {
            gltfTextureIndexForMap(state, findChannelMap(material, channel));
        }
    }
    outSummary.objects = state.exportedObjects;
    outSummary.vertices = state.exportedVertices;
    outSummary.triangles = state.exportedTriangles;
    outSummary.texturesLeftOut = state.texturesLeftOut;
    return writeGltfJson(state, appState.project.name);
}

// ===== the JSON text =============================================================================

namespace {

// Only reads the registry: a map whose image was left out gives -1, so its texture member is
// omitted.
std::int32_t registeredTexture(const GltfBuildState& state, const Material& material, const wchar_t* channel) {
    const TextureMap* map = findChannelMap(material, channel);
    if (!map) return -1;
    const auto found = state.textureIndexByPath.find(resolveTexturePath(*map));
    return found == state.textureIndexByPath.end() ? -1 : found->second;
}

// An index of -1 gives an empty string, so the member is omitted; otherwise it is written with a
// leading comma to follow the earlier members.
std::string textureInfo(const char* key, std::int32_t index) {
    return index < 0 ? std::string() : std::string(", \"") + key + "\": { \"index\": " + jsonIntText(index) + " }";
}

// Emission glows in the material's own colour; the factor is that colour scaled so that the
// importer's rule (mean of the factors times two, times the strength) gives the emission back,
// with the strength extension carrying what does not fit below 1. The exact value rides along
// in extras for this system's own importer.
std::string emissionMembers(const Material& material, bool& outUsesStrength) {
    const double emission = std::isfinite(material.emission) ? std::clamp(material.emission, 0.0, 4.0) : 0.0;
    if (emission <= 0.001) return {};
    // Example: emission 1 with colour (255,0,0) gives factors (1,0,0), mean 1/3 and scale
    // 1/(2/3)=1.5, so (1.5,0,0). The strongest is 1.5, so the strength is 1.5 and the factors
    // return to (1,0,0). The importer's rule gives back (1/3)*2*1.5 = 1.
    std::array<double, 3> factor{material.r / 255.0, material.g / 255.0, material.b / 255.0};
    for (double& f : factor) f = clamp01(f);
    const double mean = (factor[0] + factor[1] + factor[2]) / 3.0;
    // A black colour would give no glow, so white is used instead, which makes each factor
    // emission/2.
    if (mean <= 0.0) factor = {1.0, 1.0, 1.0};
    const double scale = emission / (2.0 * (mean > 0.0 ? mean : 1.0));
    for (double& f : factor) f *= scale;
    const double strongest = std::max({factor[0], factor[1], factor[2]});
    double strength = 1.0;
    // Factors are kept at or below 1, as emissiveFactor requires; the excess moves into the
    // strength.
    if (strongest > 1.0) {
        strength = strongest;
        for (double& f : factor) f /= strongest;
    }
    std::string out = ", \"emissiveFactor\": " + numberList(factor);
    if (strength > 1.0) {
        // outUsesStrength is only ever set, never cleared, so it stays true once any material
        // needs the extension.
        outUsesStrength = true;
        out += ", \"extensions\": { \"KHR_materials_emissive_strength\": { \"emissiveStrength\": " + number(strength) + " } }";
    }
    out += ", \"extras\": { \"brimholtEmission\": " + number(emission) + " }";
    return out;
}

std::string materialLine(const GltfBuildState& state, const Material& material, std::size_t position,
                         bool& outUsesStrength) {
    // An unnamed material gets a 1-based name: position 0 becomes Material 1.
    const std::wstring name = material.name.empty() ? L"Material " + std::to_wstring(position + 1) : material.name;
    // The colour channels are integers clamped to 0..255 before dividing; alpha is clamped to
    // 0..1, like metallic and roughness.
    const std::array<double, 4> base{std::clamp(material.r, 0, 255) / 255.0, std::clamp(material.g, 0, 255) / 255.0,
                                     std::clamp(material.b, 0, 255) / 255.0, clamp01(material.alpha)};
    std::string line = "    { \"name\": " + jsonQuote(name) + ", \"pbrMetallicRoughness\": { \"baseColorFactor\": " +
                       numberList(base) + ", \"metallicFactor\": " + number(clamp01(material.metallic)) +
                       ", \"roughnessFactor\": " + number(clamp01(material.roughness)) +
                       textureInfo("baseColorTexture", registeredTexture(state, material, L"color")) +
                       textureInfo("metallicRoughnessTexture", registeredTexture(state, material, L"roughness")) + " }";
    line += textureInfo("normalTexture", registeredTexture(state, material, L"normal"));
    // Uniform transparency blends (alpha 0.3 stays see-through); an alpha map alone cuts out.
    if (base[3] < 0.999) {
        line += ", \"alphaMode\": \"BLEND\"";
    } else if (findChannelMap(material, L"alpha")) {
        line += ", \"alphaMode\": \"MASK\", \"alphaCutoff\": 0.42";
    }
    line += emissionMembers(material, outUsesStrength);
    return line + " }";
}

// Writes open, then each item's line with a comma and newline between items and a plain newline
// after the last, then close; an empty list gives only open and close.
template <typename Items, typename Line>
void appendList(std::string& out, const char* open, const Items& items, Line line, const char* close) {
    out += open;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += line(items[i], i);
        out += i + 1 < items.size() ? ",\n" : "\n";
    }
    out += close;
}

}  // namespace

// Materials are formatted first, into their own string, because only then is it known whether any
// of them uses the emissive strength extension, which extensionsUsed must list near the top.
std::string writeGltfJson(const GltfBuildState& state, const std::wstring& sceneName) {
    std::string materials;
    bool usesStrength = false;
    appendList(materials, "  \"materials\": [\n", state.materials,
               [&](const Material& m, std::size_t i) { return materialLine(state, m, i, usesStrength); }, "  ],\n");

    std::string out = "{\n";
    out += "  \"asset\": { \"version\": \"2.0\", \"generator\": \"Brimholt Studio Phase 65.5.1 Imported Mesh Edit Safety\", "
           "\"copyright\": \"Exported from a Brimholt Studio project\" },\n";
    if (usesStrength) out += "  \"extensionsUsed\": [\"KHR_materials_emissive_strength\"],\n";
    out += "  \"scene\": 0,\n";
    out += "  \"scenes\": [{ \"name\": " + jsonQuote(sceneName) + ", \"nodes\": [";
    // The single scene lists every node, 0 to n-1, in build order.
    for (std::size_t i = 0; i < state.nodes.size(); ++i) out += (i ? ", " : "") + jsonIntText(static_cast<std::int64_t>(i));
    out += "] }],\n";
    appendList(out, "  \"nodes\": [\n", state.nodes, [](const GltfNodeRecord& n, std::size_t) {
        return "    { \"name\": " + jsonQuote(n.name) + ", \"mesh\": " + jsonIntText(n.mesh) + " }";
    }, "  ],\n");
    appendList(out, "  \"meshes\": [\n", state.meshes, [](const GltfMeshRecord& m, std::size_t) {
        std::string line = "    { \"name\": " + jsonQuote(m.name) + ", \"primitives\": [";
        for (std::size_t p = 0; p < m.primitives.size(); ++p) {
            const GltfPrimitiveRecord& r = m.primitives[p];
            line += (p ? ", " : "") + std::string("{ \"attributes\": { \"POSITION\": ") + jsonIntText(r.positionAccessor) +
                    ", \"NORMAL\": " + jsonIntText(r.normalAccessor);
            if (r.texcoordAccessor >= 0) line += ", \"TEXCOORD_0\": " + jsonIntText(r.texcoordAccessor);
            line += " }, \"indices\": " + jsonIntText(r.indexAccessor) + ", \"material\": " + jsonIntText(r.material) +
                    ", \"mode\": " + jsonIntText(kGltfModeTriangles) + " }";
        }
        return line + "] }";
    }, "  ],\n");
    out += materials;
    // Textures and images are written together, and only when a texture exists; every image has a
    // texture, since images are added only through gltfTextureIndexForMap.
    if (!state.textures.empty()) {
        appendList(out, "  \"textures\": [\n", state.textures,
                   [](std::int32_t image, std::size_t) { return "    { \"source\": " + jsonIntText(image) + " }"; }, "  ],\n");
        // The URI is written without escaping: it holds only unreserved characters, percent
        // escapes, or a data-URI prefix with base64 text, none of which JSON needs escaped.
        appendList(out, "  \"images\": [\n", state.images,
                   [](const GltfImageRecord& image, std::size_t) { return "    { \"uri\": \"" + image.uri + "\" }"; },
                   "  ],\n");
    }
    // The whole buffer is embedded as a base64 data URI; byteLength is the raw size before
    // encoding.
    out += "  \"buffers\": [{ \"byteLength\": " + jsonIntText(static_cast<std::int64_t>(state.buffer.size())) +
           ", \"uri\": \"data:application/octet-stream;base64,";
    // Reserves room for the base64 text (4 characters per 3 bytes, plus padding) and a rough
    // allowance per view and accessor, so the large append does not keep reallocating.
    out.reserve(out.size() + state.buffer.size() / 3 * 4 + 4 + state.accessors.size() * 160 + state.bufferViews.size() * 96);
    appendBase64(out, state.buffer.data(), state.buffer.size());
    out += "\" }],\n";
    appendList(out, "  \"bufferViews\": [\n", state.bufferViews, [](const GltfBufferViewRecord& v, std::size_t) {
        return "    { \"buffer\": 0, \"byteOffset\": " + jsonIntText(static_cast<std::int64_t>(v.byteOffset)) +
               ", \"byteLength\": " + jsonIntText(static_cast<std::int64_t>(v.byteLength)) + ", \"target\": " +
               jsonIntText(v.target) + " }";
    }, "  ],\n");
    // Accessors come last, so their list closes without a trailing comma; bounds appear only on
    // position accessors, the only ones with hasMinMax set.
    appendList(out, "  \"accessors\": [\n", state.accessors, [](const GltfAccessorRecord& a, std::size_t) {
        std::string line = "    { \"bufferView\": " + jsonIntText(a.bufferView) + ", \"componentType\": " +
                           jsonIntText(a.componentType) + ", \"count\": " + jsonIntText(static_cast<std::int64_t>(a.count)) +
                           ", \"type\": \"" + a.type + "\"";
        if (a.hasMinMax) line += ", \"min\": " + numberList(a.min) + ", \"max\": " + numberList(a.max);
        return line + " }";
    }, "  ]\n");
    out += "}\n";
    return out;
}

}  // namespace bh
