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

void fillScene(int count, bool chain, const std::wstring& namePrefix = L"Node ") {
    resetApplicationState();
    Scene& scene = appState.project.scene;
    scene.collections.assign(1, Collection{});
    for (int i = 0; i < count; ++i) {
        SceneObject object;
        object.id = L"obj-" + std::to_wstring(i + 1);
        object.name = namePrefix + std::to_wstring(i);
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

// A 300 x 600 bitmap on a memory context to draw rows on.
struct RowCanvas {
    DcHandle dc = createCompatibleDc(DcHandle{});
    BitmapHandle bitmap = createCompatibleBitmap(dc, 300, 600);
    BitmapHandle previous = selectObject(dc, bitmap);
    ~RowCanvas() {
        selectObject(dc, previous);
        deleteObject(bitmap);
        deleteDc(dc);
    }
};

// Draws count rows of the list from the item first, the first of them at the top of a view
// width pixels wide.
void drawRows(WindowHandle list, DcHandle dc, int first, int count, int width) {
    for (int row = 0; row < count; ++row) {
        DrawItemStruct item;
        item.ctlType = ODT_LISTBOX;
        item.itemId = first + row;
        item.hwndItem = list;
        item.hdc = dc;
        item.rcItem = Rect{0, row * 30, width, row * 30 + 30};
        item.itemData = static_cast<std::uintptr_t>(sendMessage(list, LB_GETITEMDATA, static_cast<WParam>(first + row), 0));
        drawOutlinerRow(item);
    }
}

// Drawing the 20 rows of a list scrolled to the bottom of the 100,000-deep chain: each row shows
// the visibility and lock its object inherits, and whether it has children.
void drawDeepChainRows(benchmark::State& state) {
    fillScene(100000, true);
    refreshOutliner();
    const WindowHandle list = appState.ui.outlinerList;
    const int count = static_cast<int>(sendMessage(list, LB_GETCOUNT, 0, 0));
    {
        const RowCanvas canvas;
        for (auto _ : state) drawRows(list, canvas.dc, count - 20, 20, 300);
    }
    destroyWindow(getParent(list));
}
BENCHMARK(drawDeepChainRows)->Unit(benchmark::kMillisecond);

// Drawing the rows in view after each scroll by one row, in a list of 20,000 objects whose long
// names begin alike: every row is cut, and after each scroll the rows in view are compared again
// for texts that read the same once cut.
void drawRowsInViewAfterScroll(benchmark::State& state) {
    fillScene(20000, false, L"Lighting rig of the long night shoot - Node ");
    refreshOutliner();
    const WindowHandle list = appState.ui.outlinerList;
    Rect client;
    getClientRect(list, client);
    const int rows = (client.bottom + 29) / 30;
    {
        const RowCanvas canvas;
        int top = 0;
        for (auto _ : state) {
            top = (top + 1) % (20000 - rows);
            drawRows(list, canvas.dc, top, rows, client.right);
        }
    }
    destroyWindow(getParent(list));
}
BENCHMARK(drawRowsInViewAfterScroll)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
