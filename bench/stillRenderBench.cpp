// Still render export of the default project at the largest size, 4096 x 4096: the offscreen
// paint, the encode and the checked write, as PNG and as JPEG.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/gdiObjects.h"
#include "scene/appState.h"
#include "scene/newProject.h"
#include "shell/applicationReset.h"
#include "viewport/stillRender.h"

namespace bh {
namespace {

void exportLargestStill(benchmark::State& state) {
    resetApplicationState();
    newProject();
    const std::int32_t format = static_cast<std::int32_t>(state.range(0));
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (format == 1 ? "brimholt-bench-still.jpg" : "brimholt-bench-still.png");
    for (auto _ : state) {
        std::wstring error;
        const BitmapHandle bitmap = renderStillBitmap(kMaxStillSide, kMaxStillSide, false, false, error);
        const bool saved = bitmap && saveBitmapImage(bitmap, path.wstring(), format, error);
        deleteObject(bitmap);
        if (!saved) {
            state.SkipWithError("the still was not written");
            break;
        }
    }
    std::error_code ignored;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
    std::filesystem::remove(path, ignored);
}
BENCHMARK(exportLargestStill)->ArgName("jpeg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace bh
