// Sections: row texts and search · refresh · selection · painting.
#include "shell/outliner.h"

#include <algorithm>
#include <vector>

#include "chrome/chromeShapes.h"
#include "chrome/drawingScope.h"
#include "platform/deviceContext.h"
#include "platform/deviceText.h"
#include "platform/gdiObjects.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/componentSelection.h"
#include "scene/hierarchy.h"
#include "scene/objectFactory.h"
#include "scene/objectMetadata.h"
#include "scene/text.h"
#include "shell/commandDispatcher.h"
#include "shell/iconGlyphs.h"
#include "shell/ownerDraw.h"
#include "shell/popupMenus.h"
#include "shell/statusLine.h"

namespace bh {
namespace {

constexpr std::int32_t kMaxRowDepth = 12;
constexpr int kIndentPerDepth = 18;
constexpr std::size_t kMaxItemText = 4096;
constexpr std::uintptr_t kNoMatchRowData = static_cast<std::uintptr_t>(-1);

// Counts the refreshes, each of which may change every row's text: the painter works out which
// rows in view read alike once per refresh rather than once per row.
std::uint64_t outlinerRefreshCount = 0;

}  // namespace

// ===== Row texts and search ======================================================================

std::wstring outlinerRowText(const SceneObject& object) {
    std::wstring text = L"[" + objectKindName(object.kind) + L"] " + object.name;
    if (object.kind == ObjectKind::Camera && object.id == appState.project.scene.activeCameraId) text += L"  (active)";
    if (!object.visible) text += L"  (hidden)";
    if (object.locked) text += L"  (locked)";
    const bool imported = isImportedGltfMesh(object);
    if (object.importedMeshReadOnly && imported) text += L"  (import read-only)";
    if (object.importedMeshSafeSelectionOnly && imported) text += L"  (safe select)";
    return text;
}

std::wstring outlinerSearchQuery() {
    const std::wstring trimmed = trimWhitespace(appState.outlinerSearchText);
    if (trimmed == L"Search..." || trimmed == L"search...") return L"";
    return toLowerWide(trimmed);
}

void setSearchFieldText(const std::wstring& text) {
    appState.settingSearchText = true;
    setWindowText(appState.ui.outlinerSearchEdit, text);
    appState.settingSearchText = false;
}

bool objectMatchesSearch(const SceneObject& object, const std::wstring& query) {
    if (query.empty()) return true;
    const std::wstring searchText = outlinerRowText(object) + L" " + object.name + L" " + object.id + L" " +
                                    objectKindName(object.kind) + L" " + object.mesh.primitive + L" " +
                                    object.material.name + L" " + object.objectCapsuleLabel + L" " +
                                    object.objectCapsuleNote + L" " + object.collectionId;
    return toLowerWide(searchText).find(query) != std::wstring::npos;
}

// ===== Refresh ===================================================================================

namespace {

// The scene's parent links, found once per refresh, and every object's children in scene order
// (listed under the object its parent id stands for).
struct HierarchyIndex {
    ParentLinks links;
    std::vector<std::vector<std::size_t>> children;
};

HierarchyIndex buildHierarchyIndex(const Scene& scene) {
    HierarchyIndex index{findParentLinks(scene), std::vector<std::vector<std::size_t>>(scene.objects.size())};
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const std::int32_t parent = index.links.parent[i];
        if (parent >= 0) index.children[static_cast<std::size_t>(parent)].push_back(i);
    }
    return index;
}

std::size_t canonicalOf(const HierarchyIndex& index, std::size_t objectIndex) {
    return static_cast<std::size_t>(index.links.canonical[objectIndex]);
}

// Under a filter: which objects match themselves, and which are shown (those that match and
// every object they descend from). Each match walks up its parent chain until it meets an object
// already shown, so the pass visits every object a bounded number of times, cycles included.
struct FilterMarks {
    std::vector<bool> matches;
    std::vector<bool> shown;
};

FilterMarks markFilter(const std::vector<SceneObject>& objects, const HierarchyIndex& index, const std::wstring& query) {
    FilterMarks marks{std::vector<bool>(objects.size(), false), std::vector<bool>(objects.size(), false)};
    for (std::size_t i = 0; i < objects.size(); ++i) marks.matches[i] = objectMatchesSearch(objects[i], query);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!marks.matches[i]) continue;
        std::size_t current = canonicalOf(index, i);
        while (!marks.shown[current]) {
            marks.shown[current] = true;
            const std::int32_t parent = index.links.parent[current];
            if (parent < 0) break;
            current = static_cast<std::size_t>(parent);
        }
    }
    return marks;
}

struct OutlinerBuild {
    const std::vector<SceneObject>& objects;
    const HierarchyIndex& index;
    bool filtered = false;
    const FilterMarks& marks;
    std::vector<bool> added;  // by canonical index
    WindowHandle list;
};

void addRow(OutlinerBuild& build, std::size_t objectIndex, std::int32_t depth) {
    const SceneObject& object = build.objects[objectIndex];
    std::wstring text = outlinerRowText(object);
    if (build.filtered && !build.marks.matches[objectIndex]) text = L"\u21B3 " + text;
    const bool hasChildren = !build.index.children[objectIndex].empty();
    appState.outlinerRows.push_back(OutlinerRow{objectIndex, std::clamp(depth, 0, kMaxRowDepth),
                                                isEffectivelyVisible(object), isEffectivelyLocked(object), hasChildren});
    const LResult item = sendMessage(build.list, LB_ADDSTRING, 0, reinterpret_cast<LParam>(text.c_str()));
    if (item < 0) return;
    sendMessage(build.list, LB_SETITEMDATA, static_cast<WParam>(item),
                static_cast<LParam>(appState.outlinerRows.size() - 1));
    if (object.id == appState.selectedObjectId) sendMessage(build.list, LB_SETCURSEL, static_cast<WParam>(item), 0);
}

// Adds the object and its subtree, depth first with children in scene order. An object already
// added, or (under a filter) with no match in its subtree, is skipped.
void addSubtree(OutlinerBuild& build, std::size_t root) {
    std::vector<std::pair<std::size_t, std::int32_t>> pending{{canonicalOf(build.index, root), 0}};
    while (!pending.empty()) {
        const auto [objectIndex, depth] = pending.back();
        pending.pop_back();
        if (build.added[objectIndex]) continue;
        if (build.filtered && !build.marks.shown[objectIndex]) continue;
        build.added[objectIndex] = true;
        addRow(build, objectIndex, depth);
        const std::vector<std::size_t>& children = build.index.children[objectIndex];
        const std::int32_t childDepth = std::min(depth + 1, kMaxRowDepth + 1);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.emplace_back(canonicalOf(build.index, *child), childDepth);
    }
}

}  // namespace

void refreshOutliner() {
    const WindowHandle list = appState.ui.outlinerList;
    if (!list) return;
    sendMessage(list, LB_RESETCONTENT, 0, 0);
    appState.outlinerRows.clear();
    ++outlinerRefreshCount;
    const EffectiveFlagsScope effectiveFlags;  // one pass over the hierarchy for every row
    const Scene& scene = appState.project.scene;
    const std::wstring query = outlinerSearchQuery();
    const HierarchyIndex index = buildHierarchyIndex(scene);
    const FilterMarks marks = query.empty() ? FilterMarks{} : markFilter(scene.objects, index, query);
    OutlinerBuild build{scene.objects, index, !query.empty(), marks, std::vector<bool>(scene.objects.size(), false), list};
    // The main collection's parentless members first, then parentless objects of no collection,
    // then whatever no tree reached (a missing parent or a parent cycle) as roots of their own.
    if (!scene.collections.empty()) {
        for (const std::wstring& id : scene.collections.front().objectIds) {
            const auto found = index.links.indexOfId.find(id);
            if (found == index.links.indexOfId.end()) continue;
            const auto member = static_cast<std::size_t>(found->second);
            if (scene.objects[member].parentId.empty()) addSubtree(build, member);
        }
    }
    for (std::size_t i = 0; i < scene.objects.size(); ++i)
        if (scene.objects[i].parentId.empty()) addSubtree(build, i);
    for (std::size_t i = 0; i < scene.objects.size(); ++i) addSubtree(build, i);
    if (appState.outlinerRows.empty() && !query.empty()) {
        const std::wstring text = L"No objects match: " + appState.outlinerSearchText;
        const LResult item = sendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LParam>(text.c_str()));
        if (item >= 0) sendMessage(list, LB_SETITEMDATA, static_cast<WParam>(item), static_cast<LParam>(kNoMatchRowData));
    }
}

// ===== Selection =================================================================================

namespace {

bool editModeFits(const SceneObject& object) {
    switch (appState.interactionMode) {
        case InteractionMode::Object: return true;
        case InteractionMode::EditMesh:
            return (object.kind == ObjectKind::Mesh || object.kind == ObjectKind::Text) &&
                   !object.meshData.vertices.empty();
        case InteractionMode::EditCurve: return object.kind == ObjectKind::Curve && !object.curveData.points.empty();
    }
    return false;
}

// The row of a list item's data, or null for the "No objects match" row and stale data.
const OutlinerRow* rowOfItemData(LResult data) {
    if (data < 0 || static_cast<std::uint64_t>(data) >= appState.outlinerRows.size()) return nullptr;
    const OutlinerRow& row = appState.outlinerRows[static_cast<std::size_t>(data)];
    if (row.objectIndex >= appState.project.scene.objects.size()) return nullptr;
    return &row;
}

}  // namespace

void outlinerSelectionChanged() {
    const WindowHandle list = appState.ui.outlinerList;
    const LResult current = sendMessage(list, LB_GETCURSEL, 0, 0);
    if (current < 0) return;
    const OutlinerRow* row = rowOfItemData(sendMessage(list, LB_GETITEMDATA, static_cast<WParam>(current), 0));
    if (!row) return;
    const SceneObject& object = appState.project.scene.objects[static_cast<std::size_t>(row->objectIndex)];
    if (object.id == appState.selectedObjectId) return;
    appState.selectedObjectId = object.id;
    clearComponentSelection();
    if (!editModeFits(object)) {
        appState.interactionMode = InteractionMode::Object;
        invalidateToolButtons();
    }
    refreshInspectorAndStatus();
}

void showOutlinerContextMenu(Point screen, bool fromKeyboard) {
    const WindowHandle list = appState.ui.outlinerList;
    if (!list) return;
    Point at = screen;
    if (fromKeyboard) {
        Rect listRect;
        getWindowRect(list, listRect);
        at = Point{listRect.left + 24, listRect.top + 48};
    } else {
        Point client = screen;
        screenToClient(list, client);
        const LResult hit = sendMessage(list, LB_ITEMFROMPOINT, 0, makeLParam(client.x, client.y));
        if (hiWord(static_cast<WParam>(hit)) == 0) {
            sendMessage(list, LB_SETCURSEL, loWord(static_cast<WParam>(hit)), 0);
            outlinerSelectionChanged();
        }
    }
    const std::vector<MenuItem> items = buildOutlinerContextItems();
    trackMenuItems(items, at, appState.ui.mainWindow, [](std::int32_t id) { dispatchCommand(id); });
}

std::wstring listItemText(WindowHandle list, int index) {
    if (!list || index == -1) return L"";
    const LResult length = sendMessage(list, LB_GETTEXTLEN, static_cast<WParam>(index), 0);
    if (length < 0) return L"";
    if (static_cast<std::uint64_t>(length) > kMaxItemText) return L"[outliner name too long]";
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LResult copied = sendMessage(list, LB_GETTEXT, static_cast<WParam>(index), reinterpret_cast<LParam>(text.data()));
    if (copied < 0) return L"";
    text.resize(static_cast<std::size_t>(std::min<LResult>(copied, length)));
    return text;
}

// ===== Painting ==================================================================================

namespace {

// What a row shows beside its text; the "No objects match" row and stale rows look like a plain
// visible Empty at depth 0.
struct RowLook {
    ObjectKind kind = ObjectKind::Empty;
    std::wstring primitive;
    bool visible = true;
    bool locked = false;
    bool hasChildren = false;
    std::int32_t depth = 0;
};

RowLook lookOfRow(std::uintptr_t itemData) {
    RowLook look;
    const OutlinerRow* row = rowOfItemData(static_cast<LResult>(itemData));
    if (!row) return look;
    const std::vector<SceneObject>& objects = appState.project.scene.objects;
    const SceneObject& object = objects[static_cast<std::size_t>(row->objectIndex)];
    look.kind = object.kind;
    look.primitive = object.mesh.primitive;
    look.visible = row->effectivelyVisible;
    look.locked = row->effectivelyLocked;
    look.hasChildren = row->hasChildren;
    look.depth = std::clamp(row->depth, 0, kMaxRowDepth);
    return look;
}

// Where a row's text goes: right of the fold glyph and the kind icon, indented by the depth.
Rect rowTextRect(const Rect& item, std::int32_t depth) {
    return Rect{item.left + 58 + kIndentPerDepth * depth, item.top, item.right - 8, item.bottom};
}

// The rows in view that are drawn cut in the middle: a row whose text, cut at the end to its
// room, would read the same as another row's in view while their texts differ (names that begin
// alike, "Product Shot Starter - Main Softbox" and "- Fill Softbox") keeps its end instead, so
// that the rows read apart. Worked out for the rows in view at once, again only when the texts,
// the rows' size, the list's height, the scroll position or the font change.
struct RowsInView {
    WindowHandle list;
    std::uint64_t refresh = 0;
    int first = 0;
    int count = 0;
    int rowWidth = 0;
    int rowHeight = 0;
    FontHandle font;
    std::vector<bool> keepEnd;  // by item index - first
};

void findRowsThatReadAlike(RowsInView& view, DcHandle dc, const Rect& itemRect) {
    std::vector<std::wstring> texts;
    std::vector<std::wstring> shown;
    for (int i = 0; i < view.count; ++i) {
        const int index = view.first + i;
        texts.push_back(listItemText(view.list, index));
        const LResult data = sendMessage(view.list, LB_GETITEMDATA, static_cast<WParam>(index), 0);
        const Rect room = rowTextRect(itemRect, lookOfRow(static_cast<std::uintptr_t>(data)).depth);
        shown.push_back(shownChromeLine(dc, texts.back(), room.right - room.left, view.font, TextPlacement::Left));
    }
    view.keepEnd.assign(static_cast<std::size_t>(view.count), false);
    for (std::size_t a = 0; a < shown.size(); ++a) {
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            if (shown[a] != shown[b] || texts[a] == texts[b]) continue;
            view.keepEnd[a] = true;
            view.keepEnd[b] = true;
        }
    }
}

// Whether the item's row is drawn cut in the middle (see RowsInView). The rows in view are the
// ones from the row drawn at the list's top down to the list's bottom edge; a row drawn elsewhere
// is cut at the end.
bool rowKeepsEnd(const DrawItemStruct& item) {
    static RowsInView view;
    const int rowHeight = item.rcItem.bottom - item.rcItem.top;
    const LResult items = sendMessage(item.hwndItem, LB_GETCOUNT, 0, 0);
    if (rowHeight <= 0 || item.itemId < 0 || items <= item.itemId) return false;
    Rect client;
    getClientRect(item.hwndItem, client);
    const int first = std::max(item.itemId - item.rcItem.top / rowHeight, 0);
    const int inView = (client.bottom - client.top + rowHeight - 1) / rowHeight;
    const int count = std::min(inView, static_cast<int>(items) - first);
    if (item.itemId - first >= count) return false;
    const int rowWidth = item.rcItem.right - item.rcItem.left;
    const FontHandle font = appState.ui.uiFont;
    if (view.list != item.hwndItem || view.refresh != outlinerRefreshCount || view.first != first ||
        view.count != count || view.rowWidth != rowWidth || view.rowHeight != rowHeight || !(view.font == font)) {
        view = RowsInView{item.hwndItem, outlinerRefreshCount, first, count, rowWidth, rowHeight, font, {}};
        findRowsThatReadAlike(view, item.hdc, item.rcItem);
    }
    return view.keepEnd[static_cast<std::size_t>(item.itemId - first)];
}

}  // namespace

void drawOutlinerRow(const DrawItemStruct& item) {
    if (item.itemId == -1) return;
    const DcHandle dc = item.hdc;
    const Rect r = item.rcItem;
    fillSolidRect(dc, r, rgb(24, 29, 38));
    const RowLook look = lookOfRow(item.itemData);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    if (selected) {
        const Rect band{r.left + 5, r.top + 3, r.right - 6, r.bottom - 3};
        fillVerticalGradient(dc, band, rgb(45, 118, 206), rgb(35, 83, 148));
        ScopedPenBrush outline(dc, createPen(PS_SOLID, 1, rgb(74, 151, 255)), getStockBrush(NULL_BRUSH));
        roundRect(dc, band.left, band.top, band.right, band.bottom, 6, 6);
    }
    ColorRef textColour = selected ? rgb(244, 248, 255) : (look.visible ? rgb(228, 234, 244) : rgb(112, 124, 142));
    if (look.locked && !selected) textColour = rgb(168, 178, 194);
    const int indent = kIndentPerDepth * look.depth;
    if (look.hasChildren) {
        const ColorRef glyphColour = selected ? rgb(226, 240, 255) : rgb(132, 170, 220);
        const FontHandle oldFont = selectObject(dc, appState.ui.uiFont);
        const int oldMode = setBkMode(dc, TRANSPARENT);
        const ColorRef oldColour = setTextColor(dc, glyphColour);
        textOut(dc, r.left + 12 + indent, r.top + 7, L"\u25BE");
        setTextColor(dc, oldColour);
        setBkMode(dc, oldMode);
        selectObject(dc, oldFont);
    }
    drawIconGlyph(dc, Rect{r.left + 28 + indent, r.top + 6, r.left + 49 + indent, r.bottom - 6}, 0, look.kind,
                  look.primitive, selected);
    drawChromeText(dc, listItemText(item.hwndItem, item.itemId), rowTextRect(r, look.depth), appState.ui.uiFont,
                   textColour, rowKeepsEnd(item) ? TextPlacement::LeftKeepingEnd : TextPlacement::Left);
}

}  // namespace bh
