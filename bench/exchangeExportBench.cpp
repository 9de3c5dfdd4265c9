// Export of a 1,000,000-triangle scene to glTF and OBJ, and OBJ import. Each format's budgets
// (60,000 faces per glTF object and 64 MiB of glTF buffer per file; 200,000 OBJ faces per file)
// are kept by writing the million triangles as several files, as a user would have to. OBJ import
// reads the largest file its budgets accept (20,000 vertices, 60,000 texture coordinates, 40,000
// faces, 300,000 lines, about 8 MB); a 100 MB OBJ is refused by its size before a byte is read.
// And an OBJ naming one 2 MiB MTL library of texture statements through 20 aliases (links to its
// own folder), which is read once. Reports MB/s of text written or read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "exchange/gltfExportWriter.h"
#include "exchange/objExport.h"
#include "exchange/objParser.h"
#include "scene/appState.h"
#include "scene/meshData.h"

namespace bh {
namespace {

// An object whose mesh is a rippled grid of columns x rows quads split into triangles.
SceneObject makeGridObject(int index, int columns, int rows) {
    SceneObject object;
    object.id = L"obj-" + std::to_wstring(index + 1);
    object.name = L"Grid " + std::to_wstring(index + 1);
    object.transform.position = {index * 3.0, 0.0, 0.0};
    object.transform.rotation = {0.0, index * 7.0, 0.0};
    MeshData& mesh = object.meshData;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) mesh.vertices.push_back({c * 0.01, ((c * 7 + r * 3) % 11) * 0.002, r * 0.01});
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int a = r * (columns + 1) + c;
            MeshFace first;
            first.indices = {a, a + 1, a + columns + 2};
            MeshFace second;
            second.indices = {a, a + columns + 2, a + columns + 1};
            mesh.faces.push_back(first);
            mesh.faces.push_back(second);
        }
    }
    finalizeMeshData(object);
    return object;
}

// 17 objects of 60,000 triangles (1,020,000 in all) in the open scene.
const std::vector<const SceneObject*>& millionTriangleScene() {
    static const std::vector<const SceneObject*> targets = [] {
        appState.project.scene.objects.clear();
        for (int i = 0; i < 17; ++i) appState.project.scene.objects.push_back(makeGridObject(i, 100, 300));
        std::vector<const SceneObject*> out;
        for (const SceneObject& object : appState.project.scene.objects) out.push_back(&object);
        return out;
    }();
    return targets;
}

void BM_GltfExportMillionTriangles(benchmark::State& state) {
    const std::vector<const SceneObject*>& all = millionTriangleScene();
    // Two files of 8 and 9 objects, each below the 64 MiB buffer budget.
    const std::vector<const SceneObject*> parts[2] = {{all.begin(), all.begin() + 8}, {all.begin() + 8, all.end()}};
    std::size_t written = 0;
    for (auto _ : state) {
        written = 0;
        for (const auto& part : parts) {
            GltfExportSummary summary;
            std::wstring error;
            const std::string text = buildGltfDocument(part, L"/tmp/bench.gltf", summary, error);
            if (text.empty()) state.SkipWithError("export refused");
            written += text.size();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
    state.counters["writtenMB"] = written / 1048576.0;
}
BENCHMARK(BM_GltfExportMillionTriangles)->Unit(benchmark::kMillisecond);

void BM_ObjExportMillionTriangles(benchmark::State& state) {
    const std::vector<const SceneObject*>& all = millionTriangleScene();
    // Files of at most 3 objects (180,000 faces), below the 200,000-face budget.
    std::vector<std::vector<const SceneObject*>> parts;
    for (std::size_t i = 0; i < all.size(); i += 3) {
        parts.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(i),
                           all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), i + 3)));
    }
    std::size_t written = 0;
    for (auto _ : state) {
        written = 0;
        for (const auto& part : parts) {
            ObjExportSummary summary;
            std::wstring error;
            const std::string text = writeObjText(part, summary, error);
            if (text.empty()) state.SkipWithError("export refused");
            written += text.size();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
    state.counters["writtenMB"] = written / 1048576.0;
}
BENCHMARK(BM_ObjExportMillionTriangles)->Unit(benchmark::kMillisecond);

// The largest OBJ the parser's budgets accept, padded with normals (read and ignored) to its
// 300,000 lines.
std::string makeLargestObj() {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "v " + std::to_string(i % 141 * 0.125) + " " + std::to_string(i / 141 * 0.25) + " -1.5\n";
    }
    for (int i = 0; i < 60000; ++i) text += "vt 0." + std::to_string(i % 1000) + " 0.25\n";
    for (int i = 0; i < 40000; ++i) {
        const int a = i % 19000 + 1;
        text += "f " + std::to_string(a) + "/" + std::to_string(a) + " " + std::to_string(a + 1) + "/" +
                std::to_string(a + 1) + " " + std::to_string(a + 142) + "/" + std::to_string(a + 142) + "\n";
    }
    const std::string normal = "vn 0.000000 1.000000 0.000000\n";
    for (int lines = 120000; lines < 300000 && text.size() + normal.size() <= 8000000; ++lines) text += normal;
    return text;
}

void BM_ObjImportLargestAccepted(benchmark::State& state) {
    static const std::string text = makeLargestObj();
    for (auto _ : state) {
        ObjImportResult result;
        std::wstring error;
        if (!parseObjText(text, L"/tmp/bench.obj", result, error)) state.SkipWithError("parse refused");
        benchmark::DoNotOptimize(result.mesh.faces.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["fileMB"] = text.size() / 1048576.0;
}
BENCHMARK(BM_ObjImportLargestAccepted)->Unit(benchmark::kMillisecond);

// big.mtl holds 2 MiB of texture statements (the costliest line: each looks at the file system);
// "l" and "m" link to the folder itself, so "l/m/big.mtl" and the like name the same file.
void BM_ObjImportMtlThroughTwentyAliases(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bh-bench-mtl-aliases-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        std::ofstream mtl(folder / "big.mtl", std::ios::binary);
        mtl << "newmtl Big\n";
        const std::string line = "map_Kd wood.png\n";
        for (std::size_t bytes = 11; bytes + line.size() <= 2097152; bytes += line.size()) mtl << line;
    }
    std::error_code ec;
    std::filesystem::create_directory_symlink(".", folder / "l", ec);
    std::filesystem::create_directory_symlink(".", folder / "m", ec);
    std::string text;
    for (const char* alias : {"", "l/", "m/", "l/l/", "l/m/", "m/l/", "m/m/", "l/l/l/", "l/l/m/", "l/m/l/", "l/m/m/",
                              "m/l/l/", "m/l/m/", "m/m/l/", "m/m/m/", "l/l/l/l/", "l/l/l/m/", "l/l/m/l/", "l/l/m/m/",
                              "l/m/l/l/"})
        text += std::string("mtllib ") + alias + "big.mtl\n";
    text += "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl Big\nf 1 2 3\n";
    const std::wstring objPath = (folder / "model.obj").wstring();
    for (auto _ : state) {
        ObjImportResult result;
        std::wstring error;
        if (!parseObjText(text, objPath, result, error)) state.SkipWithError("parse refused");
        benchmark::DoNotOptimize(result.materials.data());
    }
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_ObjImportMtlThroughTwentyAliases)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
