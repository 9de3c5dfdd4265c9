// glTF/GLB import on generated files: a GLB of 1,000,000 triangles in ten meshes of 100,000
// (each within the per-mesh budgets), the same document as .gltf text with a base64 data-URI
// buffer, a GLB of one mesh of 120,000 triangles (the per-mesh budget), and a 100-node scene of
// small meshes. Reports MB/s of buffer data and the heap peak over the file size. Each import row
// has a Floor row beside it, measured in the same run: for a GLB the least any importer of the
// file does (its bytes read, its JSON chunk parsed by simdjson, one copy of the buffer data);
// for the data-URI text the import of the same mesh as GLB.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "bench/allocationTracker.h"
#include "exchange/boundedRead.h"
#include "exchange/gltfFormat.h"
#include "exchange/gltfLoad.h"
#include "exchange/gltfMeshBuild.h"
#include "exchange/gltfPreflight.h"
#include "scene/meshData.h"
#include "scene/paths.h"

namespace bh {
namespace {

void appendFloat(std::string& out, float v) { out.append(reinterpret_cast<const char*>(&v), 4); }
void appendU32(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

// meshes grids of columns x rows quads, positions, texture coordinates and 32-bit indices each,
// one node per mesh. outBin receives the buffer; the JSON refers to it as buffer 0 with bufferUri
// (empty for a GLB's BIN chunk).
std::string makeGridDocument(int meshes, int columns, int rows, std::string& outBin, const std::string& bufferUri) {
    std::string views, accessors, meshList, nodes;
    for (int m = 0; m < meshes; ++m) {
        const std::size_t positionsAt = outBin.size();
        for (int r = 0; r <= rows; ++r) {
            for (int c = 0; c <= columns; ++c) {
                appendFloat(outBin, c * 0.01f + m);
                appendFloat(outBin, ((c * 7 + r * 3) % 11) * 0.01f);
                appendFloat(outBin, r * 0.01f);
            }
        }
        const std::size_t uvsAt = outBin.size();
        for (int r = 0; r <= rows; ++r) {
            for (int c = 0; c <= columns; ++c) {
                appendFloat(outBin, c / float(columns));
                appendFloat(outBin, r / float(rows));
            }
        }
        const std::size_t indicesAt = outBin.size();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const std::uint32_t a = r * (columns + 1) + c, b = a + 1, d = a + columns + 1, e = d + 1;
                for (std::uint32_t i : {a, b, e, a, e, d}) appendU32(outBin, i);
            }
        }
        const int vertices = (rows + 1) * (columns + 1);
        const int base = m * 3;
        auto view = [&](std::size_t at, std::size_t length) {
            views += std::string(views.empty() ? "" : ",") + "{\"buffer\":0,\"byteOffset\":" + std::to_string(at) +
                     ",\"byteLength\":" + std::to_string(length) + "}";
        };
        view(positionsAt, uvsAt - positionsAt);
        view(uvsAt, indicesAt - uvsAt);
        view(indicesAt, outBin.size() - indicesAt);
        accessors += std::string(accessors.empty() ? "" : ",") + "{\"bufferView\":" + std::to_string(base) +
                     ",\"componentType\":5126,\"type\":\"VEC3\",\"count\":" + std::to_string(vertices) +
                     "},{\"bufferView\":" + std::to_string(base + 1) +
                     ",\"componentType\":5126,\"type\":\"VEC2\",\"count\":" + std::to_string(vertices) +
                     "},{\"bufferView\":" + std::to_string(base + 2) + ",\"componentType\":5125,\"count\":" +
                     std::to_string(rows * columns * 6) + "}";
        meshList += std::string(meshList.empty() ? "" : ",") + "{\"primitives\":[{\"attributes\":{\"POSITION\":" +
                    std::to_string(base) + ",\"TEXCOORD_0\":" + std::to_string(base + 1) + "},\"indices\":" +
                    std::to_string(base + 2) + "}]}";
        nodes += std::string(nodes.empty() ? "" : ",") + "{\"mesh\":" + std::to_string(m) + ",\"translation\":[0," +
                 std::to_string(m) + ",0]}";
    }
    const std::string uri = bufferUri.empty() ? "" : ",\"uri\":\"" + bufferUri + "\"";
    return "{\"asset\":{\"version\":\"2.0\"},\"buffers\":[{\"byteLength\":" + std::to_string(outBin.size()) + uri +
           "}],\"bufferViews\":[" + views + "],\"accessors\":[" + accessors + "],\"meshes\":[" + meshList +
           "],\"nodes\":[" + nodes + "]}";
}

std::string makeGlb(std::string json, std::string bin) {
    while (json.size() % 4) json.push_back(' ');
    while (bin.size() % 4) bin.push_back('\0');
    std::string out = "glTF";
    appendU32(out, kGlbVersion);
    appendU32(out, static_cast<std::uint32_t>(28 + json.size() + bin.size()));
    appendU32(out, static_cast<std::uint32_t>(json.size()));
    appendU32(out, kGlbChunkJson);
    out += json;
    appendU32(out, static_cast<std::uint32_t>(bin.size()));
    appendU32(out, kGlbChunkBin);
    out += bin;
    return out;
}

std::string base64(const std::string& bytes) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(bytes.size() / 3 * 4 + 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
        out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], a[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        const std::uint32_t v = std::uint8_t(bytes[i]) << 16;
        out += {a[v >> 18], a[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8);
        out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], '='};
    }
    return out;
}

struct GeneratedFile {
    std::wstring path;
    std::size_t fileBytes = 0;
    std::size_t bufferBytes = 0;
};

// The generated files are tens of megabytes each: they go when the run ends, not into the temporary
// folder for good.
struct GeneratedFilesRemoval {
    std::vector<std::filesystem::path> paths;
    ~GeneratedFilesRemoval() {
        std::error_code error;
        for (const std::filesystem::path& path : paths) std::filesystem::remove(path, error);
    }
};

GeneratedFile writeGlb(const std::string& name, int meshes, int columns, int rows) {
    static GeneratedFilesRemoval removal;
    std::string bin;
    const std::string json = makeGridDocument(meshes, columns, rows, bin, "");
    const std::string glb = makeGlb(json, bin);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bh-bench-" + std::to_string(::getpid()) + "-" + name);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(glb.data(), 1, glb.size(), out);
    std::fclose(out);
    removal.paths.push_back(path);
    return {pathToWide(path), glb.size(), bin.size()};
}

const GeneratedFile& millionTriangleGlb() {
    static const GeneratedFile file = writeGlb("million.glb", 10, 100, 500);
    return file;
}

const GeneratedFile& denseGlb() {
    static const GeneratedFile file = writeGlb("dense.glb", 1, 300, 200);
    return file;
}

const GeneratedFile& hundredNodeGlb() {
    static const GeneratedFile file = writeGlb("hundred.glb", 100, 25, 20);
    return file;
}

// The heap one run of work held at its peak above what was live before it (measured untimed).
template <typename Work>
std::size_t measureHeapPeak(Work work) {
    setHeapTracking(true);
    const std::size_t base = liveHeapBytes();
    resetHeapPeak();
    work();
    const std::size_t peak = heapPeakBytes() - base;
    setHeapTracking(false);
    return peak;
}

void reportMemory(benchmark::State& state, std::size_t fileBytes, std::size_t bufferBytes, std::size_t peak) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bufferBytes));
    state.counters["fileMB"] = fileBytes / 1048576.0;
    state.counters["peakMB"] = peak / 1048576.0;
    state.counters["peakOverFile"] = double(peak) / double(fileBytes);
}

void loadOrSkip(benchmark::State& state, const std::wstring& path, GltfImportDocument& document) {
    std::wstring error;
    if (!loadGltfDocument(path, document, error)) state.SkipWithError("load failed");
}

// Builds every mesh into outMeshes, which keeps them as the import's staging list does.
void buildEveryMesh(benchmark::State& state, GltfImportDocument& document, std::vector<MeshData>& outMeshes) {
    outMeshes.resize(document.meshes.size());
    for (std::size_t m = 0; m < document.meshes.size(); ++m) {
        std::vector<Material> slots;
        std::wstring note;
        if (!buildGltfMesh(document, static_cast<std::int32_t>(m), outMeshes[m], slots, note)) {
            state.SkipWithError("build failed");
        }
    }
}

// Runs work once per iteration; what it built is released outside the timing (the import hands
// its meshes to the scene, it does not free them).
template <typename Work>
void runTimed(benchmark::State& state, Work work) {
    for (auto _ : state) {
        std::vector<MeshData> built;
        work(built);
        state.PauseTiming();
        built = {};
        state.ResumeTiming();
    }
}

// The floor of importing a GLB file: its bytes read into memory, its JSON chunk parsed by
// simdjson's DOM parser, and one copy of its BIN chunk (the buffer data an importer moves into
// its own arrays).
void readGlbFloor(benchmark::State& state, const GeneratedFile& file) {
    std::wstring error;
    const auto bytes = readBinaryFileLimited(file.path, kGlbFileCap, error);
    if (!bytes || bytes->size() < kGlbHeaderBytes + kGlbChunkHeaderBytes) {
        state.SkipWithError("read failed");
        return;
    }
    const std::uint32_t jsonLength = readUint32LE(*bytes, kGlbHeaderBytes);
    const char* json = reinterpret_cast<const char*>(bytes->data() + kGlbHeaderBytes + kGlbChunkHeaderBytes);
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(json, jsonLength).get(root) != simdjson::SUCCESS) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(root);
    const std::size_t binAt = kGlbHeaderBytes + 2 * kGlbChunkHeaderBytes + jsonLength;
    std::vector<std::uint8_t> buffer(bytes->begin() + static_cast<std::ptrdiff_t>(binAt), bytes->end());
    benchmark::DoNotOptimize(buffer.data());
}

void runFloor(benchmark::State& state, const GeneratedFile& file) {
    const std::size_t peak = measureHeapPeak([&] { readGlbFloor(state, file); });
    for (auto _ : state) readGlbFloor(state, file);
    reportMemory(state, file.fileBytes, file.bufferBytes, peak);
}

// The load, then every mesh read and built and kept, as the import stages its objects (the
// peak holds the built meshes in the scene's own per-face form).
void importGlbFile(benchmark::State& state, const GeneratedFile& file) {
    auto work = [&](std::vector<MeshData>& built) {
        GltfImportDocument document;
        loadOrSkip(state, file.path, document);
        buildEveryMesh(state, document, built);
    };
    const std::size_t peak = measureHeapPeak([&] {
        std::vector<MeshData> built;
        work(built);
    });
    runTimed(state, work);
    reportMemory(state, file.fileBytes, file.bufferBytes, peak);
}

// Reading, container, JSON, buffers, index, materials, nodes, audit and preflight.
void BM_GltfLoadMillionTriangleGlb(benchmark::State& state) {
    const GeneratedFile& file = millionTriangleGlb();
    auto work = [&] {
        GltfImportDocument document;
        loadOrSkip(state, file.path, document);
        benchmark::DoNotOptimize(runGltfPreflight(document));
    };
    const std::size_t peak = measureHeapPeak(work);
    for (auto _ : state) work();
    reportMemory(state, file.fileBytes, file.bufferBytes, peak);
}
BENCHMARK(BM_GltfLoadMillionTriangleGlb)->Unit(benchmark::kMillisecond);

// Ten meshes of 100,000 triangles.
void BM_GltfImportMillionTriangleGlb(benchmark::State& state) { importGlbFile(state, millionTriangleGlb()); }
BENCHMARK(BM_GltfImportMillionTriangleGlb)->Unit(benchmark::kMillisecond);

void BM_GltfImportMillionTriangleGlbFloor(benchmark::State& state) { runFloor(state, millionTriangleGlb()); }
BENCHMARK(BM_GltfImportMillionTriangleGlbFloor)->Unit(benchmark::kMillisecond);

// One mesh of 120,000 triangles (the per-mesh face budget), loaded and built.
void BM_GltfImportDenseGlb(benchmark::State& state) { importGlbFile(state, denseGlb()); }
BENCHMARK(BM_GltfImportDenseGlb)->Unit(benchmark::kMillisecond);

void BM_GltfImportDenseGlbFloor(benchmark::State& state) { runFloor(state, denseGlb()); }
BENCHMARK(BM_GltfImportDenseGlbFloor)->Unit(benchmark::kMillisecond);

// The same document as .gltf text with its buffer in a base64 data URI (about 30 MB of text, so
// it is read from memory: the file reader's 16 MiB cap would refuse it), or as GLB bytes, loaded
// and built. The heap peak includes the JSON parser's buffers, which are sized for the whole text.
void importMillionFromMemory(benchmark::State& state, bool dataUri) {
    std::string bin;
    const std::string json = makeGridDocument(10, 100, 500, bin, "");
    const std::string bytes =
        dataUri ? json.substr(0, json.find("\"byteLength\"")) + "\"uri\":\"data:application/octet-stream;base64," +
                      base64(bin) + "\"," + json.substr(json.find("\"byteLength\""))
                : makeGlb(json, bin);
    const std::wstring path = dataUri ? L"million.gltf" : L"million.glb";
    auto work = [&](std::vector<MeshData>& built) {
        GltfImportDocument document;
        std::wstring error;
        if (!loadGltfDocumentFromBytes(path, bytes, document, error)) state.SkipWithError("load failed");
        buildEveryMesh(state, document, built);
    };
    const std::size_t peak = measureHeapPeak([&] {
        std::vector<MeshData> built;
        work(built);
    });
    runTimed(state, work);
    reportMemory(state, bytes.size(), bin.size(), peak);
}

void BM_GltfImportMillionTriangleDataUri(benchmark::State& state) { importMillionFromMemory(state, true); }
BENCHMARK(BM_GltfImportMillionTriangleDataUri)->Unit(benchmark::kMillisecond);

// The same mesh as GLB bytes in memory.
void BM_GltfImportMillionTriangleDataUriFloor(benchmark::State& state) { importMillionFromMemory(state, false); }
BENCHMARK(BM_GltfImportMillionTriangleDataUriFloor)->Unit(benchmark::kMillisecond);

// 100 nodes with a mesh of 1,000 triangles each: load, preflight (within every budget) and the
// staging of every node's object as the import builds it.
void BM_GltfImportHundredNodes(benchmark::State& state) {
    const GeneratedFile& file = hundredNodeGlb();
    auto work = [&] {
        GltfImportDocument document;
        loadOrSkip(state, file.path, document);
        if (runGltfPreflight(document).blocked) state.SkipWithError("blocked");
        std::vector<SceneObject> staged(document.nodes.size());
        for (std::size_t n = 0; n < document.nodes.size(); ++n) {
            std::vector<Material> slots;
            std::wstring note;
            buildGltfMesh(document, document.nodes[n].mesh, staged[n].meshData, slots, note);
            staged[n].materialSlots = std::move(slots);
            finalizeMeshData(staged[n]);
        }
    };
    const std::size_t peak = measureHeapPeak(work);
    for (auto _ : state) work();
    reportMemory(state, file.fileBytes, file.bufferBytes, peak);
}
BENCHMARK(BM_GltfImportHundredNodes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
