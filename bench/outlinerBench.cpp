// Outliner refresh into a real (offscreen) list box: a 100,000-deep parent chain, with and
// without a search that matches only the deepest link, and 20,000 flat objects.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/deviceContext.h"
#include "platform/gdiObjects.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/commandIds.h"
#include "shell/applicationReset.h"
#include "shell/outliner.h"

namespace bh {
namespace {

LResult plainProc(WindowHandle window, MessageId message, WParam wParam, LParam lParam) {
    return defWindowProc(window, message, wParam, lParam);
}

// A hidden owner with the outliner's list box, registered in appState.ui.
void makeOutlinerList() {
    static const bool registered = [] {
        WindowClass windowClass;
        windowClass.proc = plainProc;
        windowClass.className = L"BrimholtOutlinerBenchOwner";
        return registerClass(windowClass) != 0;
    }();
    (void)registered;
    const WindowHandle owner = createWindowEx(0, L"BrimholtOutlinerBenchOwner", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                                              600, WindowHandle{}, 0, InstanceHandle{}, nullptr);
    appState.ui.outlinerList = createWindowEx(
        0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 0, 0,
        300, 500, owner, kControlOutlinerList, InstanceHandle{}, nullptr);
}

void fillScene(int count, bool chain) {
    resetApplicationState();
    Scene& scene = appState.project.scene;
    scene.collections.assign(1, Collection{});
    for (int i = 0; i < count; ++i) {
        SceneObject object;
        object.id = L"obj-" + std::to_wstring(i + 1);
        object.name = L"Node " + std::to_wstring(i);
        object.kind = ObjectKind::Empty;
        if (chain && i > 0) object.parentId = L"obj-" + std::to_wstring(i);
        scene.objects.push_back(object);
        scene.collections[0].objectIds.push_back(object.id);
    }
    makeOutlinerList();
}

void refreshDeepChain(benchmark::State& state) {
    fillScene(100000, true);
    if (state.range(0) != 0) appState.outlinerSearchText = L"Node 99999";
    for (auto _ : state) refreshOutliner();
    state.counters["rows"] = static_cast<double>(appState.outlinerRows.size());
    destroyWindow(getParent(appState.ui.outlinerList));
}
BENCHMARK(refreshDeepChain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void refreshFlatScene(benchmark::State& state) {
    fillScene(20000, false);
    for (auto _ : state) refreshOutliner();
    state.counters["rows"] = static_cast<double>(appState.outlinerRows.size());
    destroyWindow(getParent(appState.ui.outlinerList));
}
BENCHMARK(refreshFlatScene)->Unit(benchmark::kMillisecond);

// Drawing the 20 rows of a list scrolled to the bottom of the 100,000-deep chain: each row shows
// the visibility and lock its object inherits, and whether it has children.
void drawDeepChainRows(benchmark::State& state) {
    fillScene(100000, true);
    refreshOutliner();
    const WindowHandle list = appState.ui.outlinerList;
    const DcHandle dc = createCompatibleDc(DcHandle{});
    const BitmapHandle bitmap = createCompatibleBitmap(dc, 300, 600);
    const BitmapHandle previous = selectObject(dc, bitmap);
    const int count = static_cast<int>(sendMessage(list, LB_GETCOUNT, 0, 0));
    for (auto _ : state) {
        for (int i = count - 20; i < count; ++i) {
            DrawItemStruct item;
            item.ctlType = ODT_LISTBOX;
            item.itemId = i;
            item.hwndItem = list;
            item.hdc = dc;
            item.rcItem = Rect{0, (i - count + 20) * 30, 300, (i - count + 21) * 30};
            item.itemData = static_cast<std::uintptr_t>(sendMessage(list, LB_GETITEMDATA, static_cast<WParam>(i), 0));
            drawOutlinerRow(item);
        }
    }
    selectObject(dc, previous);
    deleteObject(bitmap);
    deleteDc(dc);
    destroyWindow(getParent(list));
}
BENCHMARK(drawDeepChainRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
