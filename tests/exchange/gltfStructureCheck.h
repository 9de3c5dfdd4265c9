// A structural checker for the glTF files the exporter writes, independent of the importer: it
// reads the JSON, decodes the buffer and lists every rule of glTF 2.0 the file breaks (views
// inside the buffer and aligned, accessors inside their views, POSITION bounds equal to the
// float32 data, indices in range, textured primitives with TEXCOORD_0, image URIs naming PNG or
// JPEG files beside the file). An empty list is a valid file.
#pragma once

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/base64.h"
#include "exchange/gltfUri.h"
#include "exchange/jsonTree.h"
#include "scene/paths.h"
#include "scene/text.h"
#include "tests/support/fileBytes.h"

namespace bh {

inline std::vector<std::string> checkGltfStructure(const std::string& text, const std::filesystem::path& folder) {
    std::vector<std::string> problems;
    // Problems are collected rather than thrown, so one run reports every rule the file breaks.
    auto fail = [&](const std::string& what) { problems.push_back(what); };
    JsonTree t;
    std::wstring error;
    if (!parseJsonTree(text, t, error)) return {"not JSON: " + toUtf8(error)};
    const JsonRef root = jsonRoot(t);
    std::string_view version;
    // A missing asset object, a missing version or any version but "2.0" all count as the same
    // single problem.
    if (!findJsonString(t, findJsonObject(t, root, "asset"), "version", version) || version != "2.0") fail("asset.version");

    const JsonRef buffers = findJsonArray(t, root, "buffers");
    // Exactly one buffer is accepted, and every view is then checked against buffer index 0.
    if (jsonArraySize(t, buffers) != 1) return {"one buffer expected"};
    std::string_view uri;
    findJsonString(t, jsonArrayElement(t, buffers, 0), "uri", uri);
    const std::string prefix = "data:application/octet-stream;base64,";
    if (uri.substr(0, prefix.size()) != prefix) fail("buffer is no data URI");
    const std::vector<std::uint8_t> data = decodeBase64(uri.substr(prefix.size()));
    // byteLength falls back to -1 when absent, which no decoded size can equal, so a missing
    // length is reported as a mismatch.
    const double byteLength = readJsonNumber(t, jsonArrayElement(t, buffers, 0), "byteLength", -1);
    if (byteLength != static_cast<double>(data.size())) fail("buffer byteLength differs from its data");

    struct View { std::size_t offset = 0, length = 0; };
    std::vector<View> views;
    const JsonRef viewArray = findJsonArray(t, root, "bufferViews");
    for (std::uint32_t i = 0; i < jsonArraySize(t, viewArray); ++i) {
        const JsonRef v = jsonArrayElement(t, viewArray, i);
        // A missing offset or length reads as 0; a zero length is reported as outside the buffer
        // below.
        View view{static_cast<std::size_t>(readJsonNumber(t, v, "byteOffset", 0)), static_cast<std::size_t>(readJsonNumber(t, v, "byteLength", 0))};
        if (readJsonInt(t, v, "buffer", -1) != 0) fail("view names no buffer");
        if (view.offset % 4 != 0) fail("view not aligned to 4");
        // The offset is tested first and the length is compared with the room left after it, so
        // offset plus length never has to be computed: on a 12-byte buffer, offset 8 with length 4
        // passes and length 5 fails.
        if (view.offset > data.size() || view.length > data.size() - view.offset || view.length == 0) fail("view outside the buffer");
        views.push_back(view);
    }
    // View index, element count, components per element (1 to 3) and the componentType code of one
    // accessor.
    struct Accessor { std::size_t view = 0, count = 0, components = 0; int type = 0; };
    std::vector<Accessor> accessors;
    const JsonRef accessorArray = findJsonArray(t, root, "accessors");
    for (std::uint32_t i = 0; i < jsonArraySize(t, accessorArray); ++i) {
        const JsonRef a = jsonArrayElement(t, accessorArray, i);
        Accessor acc;
        const int view = readJsonInt(t, a, "bufferView", -1);
        acc.count = static_cast<std::size_t>(readJsonNumber(t, a, "count", 0));
        acc.type = readJsonInt(t, a, "componentType", 0);
        const std::wstring type = readJsonWideString(t, a, "type", L"");
        // Only SCALAR, VEC2 and VEC3 are recognised; any other type leaves 0 components and marks
        // the accessor malformed.
        acc.components = type == L"SCALAR" ? 1 : type == L"VEC2" ? 2 : type == L"VEC3" ? 3 : 0;
        if (view < 0 || static_cast<std::size_t>(view) >= views.size() || acc.components == 0 || acc.count == 0 ||
            (acc.type != kGltfFloat && acc.type != kGltfUnsignedInt)) {
            fail("accessor " + std::to_string(i) + " malformed");
            // A malformed accessor is still stored so that the list stays aligned with the JSON
            // array and a primitive's accessor index picks the right entry.
            accessors.push_back(acc);
            continue;
        }
        acc.view = static_cast<std::size_t>(view);
        // Both accepted component types are four bytes wide, so 10 VEC3 elements need 10 * 3 * 4 =
        // 120 bytes of their view.
        if (acc.count * acc.components * 4 > views[acc.view].length) fail("accessor " + std::to_string(i) + " outside its view");
        accessors.push_back(acc);
    }
    // Reads component c of an element from tightly packed 4-byte data, using memcpy because the
    // byte position need not suit a float's alignment: element 2, component 1 of a VEC3 lies at
    // view offset + (2*3+1)*4 = 28.
    auto floatAt = [&](const Accessor& a, std::size_t element, std::size_t c) {
        float v;
        std::memcpy(&v, data.data() + views[a.view].offset + (element * a.components + c) * 4, 4);
        return v;
    };
    // Reads the element-th 32-bit value of a one-component accessor, as used for triangle indices.
    auto uintAt = [&](const Accessor& a, std::size_t element) {
        std::uint32_t v;
        std::memcpy(&v, data.data() + views[a.view].offset + element * 4, 4);
        return v;
    };
    // From here on, data is read through views and accessors, so the check stops before any of
    // them could point outside the buffer.
    if (!problems.empty()) return problems;

    const JsonRef materials = findJsonArray(t, root, "materials");
    // A material counts as textured when it has a base colour, metallic-roughness or normal
    // texture; primitives using it must then carry TEXCOORD_0.
    auto materialTextured = [&](int m) {
        const JsonRef mat = jsonArrayElement(t, materials, static_cast<std::uint32_t>(m));
        return findJsonObject(t, findJsonObject(t, mat, "pbrMetallicRoughness"), "baseColorTexture") != kNoJson ||
               findJsonObject(t, findJsonObject(t, mat, "pbrMetallicRoughness"), "metallicRoughnessTexture") != kNoJson ||
               findJsonObject(t, mat, "normalTexture") != kNoJson;
    };
    const JsonRef meshes = findJsonArray(t, root, "meshes");
    for (std::uint32_t m = 0; m < jsonArraySize(t, meshes); ++m) {
        const JsonRef prims = findJsonArray(t, jsonArrayElement(t, meshes, m), "primitives");
        for (std::uint32_t p = 0; p < jsonArraySize(t, prims); ++p) {
            const JsonRef prim = jsonArrayElement(t, prims, p);
            const JsonRef attributes = findJsonObject(t, prim, "attributes");
            const int pos = readJsonInt(t, attributes, "POSITION", -1);
            const int nrm = readJsonInt(t, attributes, "NORMAL", -1);
            const int uv = readJsonInt(t, attributes, "TEXCOORD_0", -1);
            const int idx = readJsonInt(t, prim, "indices", -1);
            const int material = readJsonInt(t, prim, "material", -1);
            auto valid = [&](int a) { return a >= 0 && static_cast<std::size_t>(a) < accessors.size(); };
            // The remaining checks need all three accessors, so a primitive lacking any of them is
            // reported once and skipped.
            if (!valid(pos) || !valid(nrm) || !valid(idx)) {
                fail("primitive without POSITION, NORMAL or indices");
                continue;
            }
            const Accessor& P = accessors[static_cast<std::size_t>(pos)];
            if (accessors[static_cast<std::size_t>(nrm)].count != P.count) fail("NORMAL count differs");
            // TEXCOORD_0 is optional, but when present it must name a real accessor with as many
            // elements as POSITION.
            if (uv >= 0 && (!valid(uv) || accessors[static_cast<std::size_t>(uv)].count != P.count)) fail("TEXCOORD_0 count differs");
            // Every primitive must name an existing material; the texture rule is only checked
            // once the index is known to be good.
            if (material < 0 || static_cast<std::uint32_t>(material) >= jsonArraySize(t, materials)) fail("material index");
            else if (materialTextured(material) && uv < 0) fail("textured primitive without TEXCOORD_0");
            const Accessor& I = accessors[static_cast<std::size_t>(idx)];
            // Indices must form whole triangles; only the first out-of-range index is reported,
            // because the loop breaks after it.
            if (I.count % 3 != 0) fail("index count not a multiple of 3");
            for (std::size_t i = 0; i < I.count; ++i) {
                if (uintAt(I, i) >= P.count) {
                    fail("index out of range");
                    break;
                }
            }
            // min and max are read from the JSON accessor itself, since the Accessor record keeps
            // neither.
            const JsonRef pa = jsonArrayElement(t, accessorArray, static_cast<std::uint32_t>(pos));
            const std::vector<double> min = readJsonNumbers(t, pa, "min");
            const std::vector<double> max = readJsonNumbers(t, pa, "max");
            if (min.size() != 3 || max.size() != 3) {
                fail("POSITION without min/max");
                continue;
            }
            // Bounds are compared after conversion to float32, the type the data holds, and they
            // must match exactly: a min written as 0.1 passes when the smallest stored value is
            // float(0.1).
            for (std::size_t c = 0; c < 3; ++c) {
                // Starting from element 0 is sound because a count of 0 was already rejected as
                // malformed.
                float lo = floatAt(P, 0, c), hi = lo;
                for (std::size_t e = 0; e < P.count; ++e) {
                    lo = std::min(lo, floatAt(P, e, c));
                    hi = std::max(hi, floatAt(P, e, c));
                }
                if (static_cast<float>(min[c]) != lo || static_cast<float>(max[c]) != hi) fail("POSITION min/max differ from the data");
            }
        }
    }
    const JsonRef images = findJsonArray(t, root, "images");
    for (std::uint32_t i = 0; i < jsonArraySize(t, images); ++i) {
        std::string_view imageUri;
        findJsonString(t, jsonArrayElement(t, images, i), "uri", imageUri);
        // The image URI is resolved against the folder given to the check, and only its first
        // eight bytes are read.
        const std::string path = toUtf8(resolveGltfUriPath(pathToWide(folder), fromUtf8(std::string(imageUri))));
        const std::string head = readFileBytes(path).substr(0, 8);
        // The first eight bytes must match the PNG signature or the first three the JPEG start; an
        // unreadable file fails both comparisons.
        if (head != "\x89PNG\r\n\x1a\n" && head.substr(0, 3) != "\xFF\xD8\xFF") fail("image " + std::string(imageUri) + " is no PNG/JPEG file beside the file");
    }
    const JsonRef textures = findJsonArray(t, root, "textures");
    for (std::uint32_t i = 0; i < jsonArraySize(t, textures); ++i) {
        const int source = readJsonInt(t, jsonArrayElement(t, textures, i), "source", -1);
        // Each texture's source must index an existing image.
        if (source < 0 || static_cast<std::uint32_t>(source) >= jsonArraySize(t, images)) fail("texture source");
    }
    const JsonRef nodes = findJsonArray(t, root, "nodes");
    for (std::uint32_t i = 0; i < jsonArraySize(t, nodes); ++i) {
        const JsonRef node = jsonArrayElement(t, nodes, i);
        const int mesh = readJsonInt(t, node, "mesh", -1);
        // Every node, not only those reached from a scene, must name an existing mesh.
        if (mesh < 0 || static_cast<std::uint32_t>(mesh) >= jsonArraySize(t, meshes)) fail("node mesh");
        const std::vector<double> q = readJsonNumbers(t, node, "rotation");  // absent: no rotation
        if (q.empty()) continue;
        // The tolerance applies to the squared length, so a quaternion whose squared norm is off
        // by more than 1e-9 is rejected.
        if (q.size() != 4 || std::fabs(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3] - 1.0) > 1e-9) fail("rotation not a unit quaternion");
    }
    for (std::uint32_t i = 0; i < jsonArraySize(t, materials); ++i) {
        const JsonRef mat = jsonArrayElement(t, materials, i);
        // Each emissiveFactor component must lie in [0, 1].
        for (double f : readJsonNumbers(t, mat, "emissiveFactor")) {
            if (f < 0 || f > 1) fail("emissiveFactor outside [0, 1]");
        }
        // A material using the emissive strength extension requires that name in the root's
        // extensionsUsed list.
        if (findJsonMember(t, findJsonObject(t, mat, "extensions"), "KHR_materials_emissive_strength") != kNoJson) {
            bool listed = false;
            const JsonRef used = findJsonArray(t, root, "extensionsUsed");
            for (std::uint32_t u = 0; u < jsonArraySize(t, used); ++u) {
                listed = listed || jsonStringView(t, jsonArrayElement(t, used, u)) == "KHR_materials_emissive_strength";
            }
            if (!listed) fail("extension used but not listed");
        }
    }
    return problems;
}

}  // namespace bh
