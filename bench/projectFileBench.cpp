// Save and open of a large animated project: a few hundred objects of every kind with three
// full key tracks each, one dense mesh of 40,000 quads with texture coordinates, material slots
// with texture maps. Reports milliseconds per write and per read, and for the open of a project
// file of about 100 MB the time from path to project and the peak heap it took; and the read of
// each hostile project text of 50 MB or more, with the peak heap it took.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench/allocationTracker.h"
#include "project/projectFile.h"
#include "project/projectReader.h"
#include "project/projectWriter.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/primitiveMeshes.h"
#include "tests/support/hostileProjectTexts.h"
#include "tests/support/sampleScenes.h"

namespace bh {
namespace {

constexpr int kObjects = 300;
constexpr int kKeysPerTrack = 120;
constexpr int kGrid = 200;  // quads per side of the dense mesh

void addDenseGrid(SceneObject& object) {
    addTexturedCheckerGrid(object.meshData, kGrid, kGrid, [](int x, int z) { return 0.05 * ((x * 7 + z * 3) % 11); });
}

Project makeLargeProject(int objectCount = kObjects) {
    Project project;
    Collection main;
    const ObjectKind kinds[] = {ObjectKind::Mesh, ObjectKind::Camera, ObjectKind::Light, ObjectKind::Empty,
                                ObjectKind::Text, ObjectKind::Curve, ObjectKind::Group};
    for (int i = 0; i < objectCount; ++i) {
        SceneObject object;
        object.id = L"obj-" + std::to_wstring(i + 1);
        object.name = L"Object " + std::to_wstring(i + 1);
        object.kind = kinds[i % 7];
        object.transform.position = {i * 0.37, i * 0.11, -i * 0.23};
        if (i == 0) {
            object.mesh.primitive = L"Dense Grid";
            addDenseGrid(object);
            object.materialSlots.resize(2);
            object.materialSlots[1].name = L"Second";
            TextureMap color;
            color.path = L"textures/grid.png";
            color.enabled = true;
            object.materialSlots[1].textureMaps = {color};
            finalizeMeshData(object);
        } else {
            object.mesh.primitive = i % 3 == 0 ? L"Sphere" : L"Cube";
            rebuildObjectMesh(object);
        }
        if (object.kind == ObjectKind::Curve) applyDefaultCurve(object, L"Bezier");
        for (int k = 0; k < kKeysPerTrack; ++k) {
            TransformKeyframe t;
            t.id = L"tkey-" + std::to_wstring(k + 1);
            t.frame = k + 1;
            t.transform.position = {k * 0.1, i * 0.01, k * 0.003};
            t.transform.rotation = {0, k * 3.0, 0};
            object.transformAnimation.keyframes.push_back(t);
            CameraKeyframe c;
            c.id = L"ckey-" + std::to_wstring(k + 1);
            c.frame = k + 1;
            c.camera.fov = 30 + k * 0.25;
            object.cameraAnimation.keyframes.push_back(c);
            LightKeyframe l;
            l.id = L"lkey-" + std::to_wstring(k + 1);
            l.frame = k + 1;
            l.light.intensity = 1 + k * 0.05;
            object.lightAnimation.keyframes.push_back(l);
        }
        normalizeMaterialSlots(object);
        main.objectIds.push_back(object.id);
        project.scene.objects.push_back(std::move(object));
    }
    project.scene.collections.push_back(main);
    return project;
}

const Project& largeProject() {
    static const Project project = makeLargeProject();
    return project;
}

const std::string& largeProjectText() {
    static const std::string text = writeProjectJson(largeProject(), 0);
    return text;
}

void BM_WriteLargeProject(benchmark::State& state) {
    const Project& project = largeProject();
    for (auto _ : state) {
        std::string text = writeProjectJson(project, 0);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["MB"] = largeProjectText().size() / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * largeProjectText().size()));
}
BENCHMARK(BM_WriteLargeProject)->Unit(benchmark::kMillisecond);

void BM_ReadLargeProject(benchmark::State& state) {
    const std::string& text = largeProjectText();
    for (auto _ : state) {
        ProjectReadResult read = readProjectJson(text);
        benchmark::DoNotOptimize(read.usable);
    }
    state.counters["MB"] = text.size() / 1e6;
    state.counters["objects"] = static_cast<double>(readProjectJson(text).project.scene.objects.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLargeProject)->Unit(benchmark::kMillisecond);

// Heap bytes that fn held at its worst above what was live before it (the file's text included).
template <typename Fn>
double measurePeakHeapBytes(Fn fn) {
    setHeapTracking(true);
    const std::size_t base = liveHeapBytes();
    resetHeapPeak();
    fn();
    const std::size_t peak = heapPeakBytes() - base;
    setHeapTracking(false);
    return static_cast<double>(peak);
}

// Open of a project file of about 100 MB: the whole file read, then the project read from it.
void BM_OpenHundredMegabyteProject(benchmark::State& state) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("brimholt-bench-100mb-" + std::to_string(::getpid()) + ".json");
    std::uintmax_t bytes = 0;
    {
        const std::string text = writeProjectJson(makeLargeProject(1040), 0);
        std::ofstream(path, std::ios::binary) << text;
        bytes = text.size();
    }
    const auto open = [&] {
        std::optional<std::string> text = readWholeFile(path.wstring());
        ProjectReadResult read = readProjectJson(*text);
        benchmark::DoNotOptimize(read.usable);
    };
    const double peak = measurePeakHeapBytes(open);
    for (auto _ : state) open();
    state.counters["MB"] = bytes / 1e6;
    state.counters["heapPeakPerFileByte"] = peak / bytes;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenHundredMegabyteProject)->Unit(benchmark::kMillisecond);

// The reader on each hostile shape (the argument is its index) at 50 MB or more: the test reads
// them at a few megabytes, which says nothing about the time a large one takes.
void BM_ReadFiftyMegabyteHostileText(benchmark::State& state) {
    const HostileProjectText& shape = kHostileProjectTexts[static_cast<std::size_t>(state.range(0))];
    const std::string text = makeHostileProjectText(shape, 50u << 20);
    const auto read = [&] {
        ProjectReadResult result = readProjectJson(text);
        benchmark::DoNotOptimize(result.usable);
    };
    const double peak = measurePeakHeapBytes(read);
    for (auto _ : state) read();
    state.SetLabel(shape.label);
    state.counters["MB"] = text.size() / 1e6;
    state.counters["heapPeakPerTextByte"] = peak / text.size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadFiftyMegabyteHostileText)
    ->DenseRange(0, static_cast<int>(std::size(kHostileProjectTexts)) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
