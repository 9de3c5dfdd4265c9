// Edit Mesh operations computed on a dense grid, every face selected: Extrude, Inset and Bevel of
// 4,800 quads, Delete of half of them, and the derived data (finalizeMeshData) of the grid. These read and
// write faces by the thousand, so they show what the face record costs the mesh tools.
#include <benchmark/benchmark.h>

#include <numeric>

#include "modelling/meshComponentDelete.h"
#include "modelling/meshExtrude.h"
#include "modelling/meshInset.h"
#include "scene/meshData.h"
#include "tests/support/sampleScenes.h"

namespace bh {
namespace {

struct EditCase {
    SceneObject object;
    ComponentLists lists;
};

// An 80 x 60 quad grid with every face selected.
const EditCase& gridWithEveryFace() {
    static const EditCase edit = [] {
        EditCase e;
        e.object = makeRippledGrid(L"obj-grid", L"Grid", 80, 60, 4.0);
        e.lists.faces.resize(e.object.meshData.faces.size());
        std::iota(e.lists.faces.begin(), e.lists.faces.end(), 0);
        return e;
    }();
    return edit;
}

template <typename Compute>
void runEdit(benchmark::State& state, Compute compute) {
    const EditCase& edit = gridWithEveryFace();
    for (auto _ : state) {
        MeshEditResult result = compute(edit.object.meshData, edit.lists);
        if (result.outcome != MeshEditOutcome::Changed) state.SkipWithError("edit refused");
        benchmark::DoNotOptimize(result.mesh.faces.data());
    }
}

void editExtrude(benchmark::State& state) { runEdit(state, computeExtrude); }
BENCHMARK(editExtrude)->Unit(benchmark::kMillisecond);

void editInset(benchmark::State& state) {
    runEdit(state, [](const MeshData& mesh, const ComponentLists& lists) {
        return insetSelectedFaces(mesh, lists, 0.2, L"Inset");
    });
}
BENCHMARK(editInset)->Unit(benchmark::kMillisecond);

void editBevel(benchmark::State& state) { runEdit(state, computeBevel); }
BENCHMARK(editBevel)->Unit(benchmark::kMillisecond);

// Half the faces, in a checker: deleting every face is refused.
void editDelete(benchmark::State& state) {
    runEdit(state, [](const MeshData& mesh, const ComponentLists& lists) {
        ComponentLists half;
        for (std::int32_t face : lists.faces) {
            if (face % 2 == 0) half.faces.push_back(face);
        }
        return computeDeleteComponents(mesh, half);
    });
}
BENCHMARK(editDelete)->Unit(benchmark::kMillisecond);

void editFinalize(benchmark::State& state) {
    SceneObject object = gridWithEveryFace().object;
    for (auto _ : state) {
        finalizeMeshData(object);
        benchmark::DoNotOptimize(object.meshData.edges.data());
    }
}
BENCHMARK(editFinalize)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
