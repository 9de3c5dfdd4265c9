// Save and open of a large animated project: a few hundred objects of every kind with three
// full key tracks each, one dense mesh of 40,000 quads with texture coordinates, material slots
// with texture maps. Beside each row its floor, measured in the same run: the write against an
// fwrite of the same bytes, the read against simdjson's parse of the same text, the open of a
// project file of about 100 MB against reading that file and parsing it with simdjson; the read
// also against the heap work of its result alone (a copy of the project made and freed). The rows
// with "/objects:N" scale the object count (12 keys per track, no dense mesh) to show that both
// directions stay linear in it. Last, the read of each hostile project text of 50 MB or more,
// with the peak heap it took.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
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

constexpr int kGrid = 200;  // quads per side of the dense mesh

// What one generated project holds.
struct ProjectShape {
    int objects = 300;
    int keysPerTrack = 120;
    bool denseGrid = true;  // the first object is a 40,000-quad textured grid
};

bool operator<(const ProjectShape& a, const ProjectShape& b) {
    if (a.objects != b.objects) return a.objects < b.objects;
    if (a.keysPerTrack != b.keysPerTrack) return a.keysPerTrack < b.keysPerTrack;
    return a.denseGrid < b.denseGrid;
}

constexpr ProjectShape kLargeProject{300, 120, true};  // about 34 MB

ProjectShape scalingShape(int objects) { return ProjectShape{objects, 12, false}; }

void addDenseGrid(SceneObject& object) {
    addTexturedCheckerGrid(object.meshData, kGrid, kGrid, [](int x, int z) { return 0.05 * ((x * 7 + z * 3) % 11); });
}

Project makeLargeProject(const ProjectShape& shape) {
    Project project;
    Collection main;
    const ObjectKind kinds[] = {ObjectKind::Mesh, ObjectKind::Camera, ObjectKind::Light, ObjectKind::Empty,
                                ObjectKind::Text, ObjectKind::Curve, ObjectKind::Group};
    project.scene.objects.reserve(static_cast<std::size_t>(shape.objects));
    for (int i = 0; i < shape.objects; ++i) {
        SceneObject object;
        object.id = L"obj-" + std::to_wstring(i + 1);
        object.name = L"Object " + std::to_wstring(i + 1);
        object.kind = kinds[i % 7];
        object.transform.position = {i * 0.37, i * 0.11, -i * 0.23};
        if (i == 0 && shape.denseGrid) {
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
        for (int k = 0; k < shape.keysPerTrack; ++k) {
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

// Each shape is made and written once per run, then shared by its rows.
const Project& generatedProject(const ProjectShape& shape) {
    static std::map<ProjectShape, Project> projects;
    auto at = projects.find(shape);
    if (at == projects.end()) at = projects.emplace(shape, makeLargeProject(shape)).first;
    return at->second;
}

const std::string& generatedText(const ProjectShape& shape) {
    static std::map<ProjectShape, std::string> texts;
    auto at = texts.find(shape);
    if (at == texts.end()) at = texts.emplace(shape, writeProjectJson(generatedProject(shape), 0)).first;
    return at->second;
}

void reportBytes(benchmark::State& state, const ProjectShape& shape) {
    const std::string& text = generatedText(shape);
    state.counters["MB"] = text.size() / 1e6;
    state.counters["objects"] = shape.objects;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// ---- write ------------------------------------------------------------------------------------

void writeLargeProject(benchmark::State& state, const ProjectShape& shape) {
    const Project& project = generatedProject(shape);
    benchmark::DoNotOptimize(writeProjectJson(project, 0).data());  // the heap warmed as by earlier saves
    for (auto _ : state) {
        std::string text = writeProjectJson(project, 0);
        benchmark::DoNotOptimize(text.data());
    }
    reportBytes(state, shape);
}

// The same bytes handed to the C library's buffered file write, into the page cache.
void writeLargeProjectFloor(benchmark::State& state, const ProjectShape& shape) {
    const std::string& text = generatedText(shape);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("brimholt-bench-write-" + std::to_string(::getpid()) + ".json");
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);  // the file's pages exist, as for a save over it
    for (auto _ : state) {
        std::rewind(file);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fflush(file);
    }
    std::fclose(file);
    std::filesystem::remove(path);
    reportBytes(state, shape);
}

// ---- read -------------------------------------------------------------------------------------

void readLargeProject(benchmark::State& state, const ProjectShape& shape) {
    const std::string& text = generatedText(shape);
    benchmark::DoNotOptimize(readProjectJson(text).usable);  // the heap warmed as by earlier opens
    for (auto _ : state) {
        ProjectReadResult read = readProjectJson(text);
        benchmark::DoNotOptimize(read.usable);
    }
    reportBytes(state, shape);
}

// simdjson's parse of the same text into its document tape, the parser reused as a reader of
// many files would.
void readLargeProjectFloor(benchmark::State& state, const ProjectShape& shape) {
    const simdjson::padded_string text(generatedText(shape));
    simdjson::dom::parser parser;
    benchmark::DoNotOptimize(parser.parse(text).error());  // its buffers made once, as a reader of many files would
    for (auto _ : state) {
        simdjson::dom::element document;
        const simdjson::error_code error = parser.parse(text).get(document);
        benchmark::DoNotOptimize(error);
    }
    reportBytes(state, shape);
}

// The heap's share of a read: the project as read copied and the copy freed, which allocates and
// frees every block the read result holds without reading any text. A read cannot cost less;
// above about a thousand objects this work no longer stays in the caches and grows faster than
// the object count, the read with it.
void readLargeProjectHeapFloor(benchmark::State& state, const ProjectShape& shape) {
    const ProjectReadResult read = readProjectJson(generatedText(shape));
    benchmark::DoNotOptimize(Project(read.project).scene.objects.size());  // the heap warmed as by earlier opens
    for (auto _ : state) {
        Project copy = read.project;
        benchmark::DoNotOptimize(copy.scene.objects.data());
    }
    reportBytes(state, shape);
}

void BM_WriteLargeProject(benchmark::State& state) { writeLargeProject(state, kLargeProject); }
BENCHMARK(BM_WriteLargeProject)->Unit(benchmark::kMillisecond);

void BM_WriteLargeProjectFloor(benchmark::State& state) { writeLargeProjectFloor(state, kLargeProject); }
BENCHMARK(BM_WriteLargeProjectFloor)->Unit(benchmark::kMillisecond);

void BM_ReadLargeProject(benchmark::State& state) { readLargeProject(state, kLargeProject); }
BENCHMARK(BM_ReadLargeProject)->Unit(benchmark::kMillisecond);

void BM_ReadLargeProjectFloor(benchmark::State& state) { readLargeProjectFloor(state, kLargeProject); }
BENCHMARK(BM_ReadLargeProjectFloor)->Unit(benchmark::kMillisecond);

void BM_ReadLargeProjectHeapFloor(benchmark::State& state) { readLargeProjectHeapFloor(state, kLargeProject); }
BENCHMARK(BM_ReadLargeProjectHeapFloor)->Unit(benchmark::kMillisecond);

// The scaling rows, each beside its floor.
const bool kScalingRowsRegistered = [] {
    for (const int objects : {100, 1000, 10000}) {
        const std::string suffix = "/objects:" + std::to_string(objects);
        const ProjectShape shape = scalingShape(objects);
        const auto add = [&](const std::string& name, void (*run)(benchmark::State&, const ProjectShape&)) {
            benchmark::RegisterBenchmark((name + suffix).c_str(), [=](benchmark::State& state) { run(state, shape); })
                ->Unit(benchmark::kMillisecond);
        };
        add("BM_WriteLargeProject", writeLargeProject);
        add("BM_WriteLargeProjectFloor", writeLargeProjectFloor);
        add("BM_ReadLargeProject", readLargeProject);
        add("BM_ReadLargeProjectFloor", readLargeProjectFloor);
        add("BM_ReadLargeProjectHeapFloor", readLargeProjectHeapFloor);
    }
    return true;
}();

// ---- open of 100 MB ---------------------------------------------------------------------------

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

// A project file of about 100 MB on disk, under a name of this process (two runs side by side do
// not share it); removed when the row ends.
struct HundredMegabyteFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("brimholt-bench-100mb-" + std::to_string(::getpid()) + ".json");
    std::uintmax_t bytes = 0;
    HundredMegabyteFile() {
        const std::string text = writeProjectJson(makeLargeProject(ProjectShape{1040, 120, true}), 0);
        std::ofstream(path, std::ios::binary) << text;
        bytes = text.size();
    }
    ~HundredMegabyteFile() { std::filesystem::remove(path); }
};

// Open of a project file of about 100 MB: the whole file read, then the project read from it.
void BM_OpenHundredMegabyteProject(benchmark::State& state) {
    const HundredMegabyteFile file;
    const auto open = [&] {
        std::optional<std::string> text = readWholeFile(file.path.wstring());
        ProjectReadResult read = readProjectJson(*text);
        benchmark::DoNotOptimize(read.usable);
    };
    const double peak = measurePeakHeapBytes(open);
    for (auto _ : state) open();
    state.counters["MB"] = file.bytes / 1e6;
    state.counters["heapPeakPerFileByte"] = peak / file.bytes;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes));
}
BENCHMARK(BM_OpenHundredMegabyteProject)->Unit(benchmark::kMillisecond);

// The same file loaded and parsed by simdjson.
void BM_OpenHundredMegabyteProjectFloor(benchmark::State& state) {
    const HundredMegabyteFile file;
    simdjson::dom::parser parser;
    if (const auto first = simdjson::padded_string::load(file.path.string()); first.error() == simdjson::SUCCESS) {
        benchmark::DoNotOptimize(parser.parse(first.value_unsafe()).error());  // buffers made once
    }
    for (auto _ : state) {
        simdjson::padded_string text;
        if (simdjson::padded_string::load(file.path.string()).get(text) != simdjson::SUCCESS) {
            state.SkipWithError("the file could not be loaded");
            break;
        }
        simdjson::dom::element document;
        const simdjson::error_code error = parser.parse(text).get(document);
        benchmark::DoNotOptimize(error);
    }
    state.counters["MB"] = file.bytes / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes));
}
BENCHMARK(BM_OpenHundredMegabyteProjectFloor)->Unit(benchmark::kMillisecond);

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
