// Sections: guard | point commands | conversion.
#include "modelling/curveEditing.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "scene/appState.h"
#include "scene/componentSelection.h"
#include "scene/curveData.h"
#include "scene/documentStatus.h"
#include "scene/hierarchy.h"
#include "scene/meshData.h"
#include "scene/objectFactory.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"

namespace bh {

// ===== guard =====================================================================================

void sanitizeCurvePointSelection(const SceneObject& object) {
    // Keeps appState.selectedCurvePoints in step with the curve's current point count before
    // commands index with it.
    pruneIndexList(appState.selectedCurvePoints, object.curveData.points.size());
}

bool requireEditableCurve(SceneObject*& outObject) {
    // The checks run in order, so the status names the first thing missing: an editable curve with
    // points, then an unlocked one, then Edit Curve mode.
    SceneObject* object = findObjectById(appState.selectedObjectId);
    if (!object || object->kind != ObjectKind::Curve || object->curveData.points.empty()) {
        setStatusText(L"\u25CF  Select an editable curve first");
        return false;
    }
    if (isEffectivelyLocked(*object)) {
        setStatusText(L"\u25CF  Curve is locked by object or parent");
        return false;
    }
    if (appState.interactionMode != InteractionMode::EditCurve) {
        setStatusText(L"\u25CF  Switch to Edit Curve mode first");
        return false;
    }
    // Sanitised only after every check passes, so a refusal leaves the selection as it was.
    sanitizeCurvePointSelection(*object);
    outObject = object;
    return true;
}

// ===== point commands ============================================================================

namespace {

// The curve found again after the snapshot, its selection sanitised; null when it is gone.
SceneObject* findCurveAfterSnapshot() {
    SceneObject* object = findObjectById(appState.selectedObjectId);
    // Looked up by id rather than reusing the guard's pointer; an object of another kind counts as
    // gone.
    if (!object || object->kind != ObjectKind::Curve) return nullptr;
    sanitizeCurvePointSelection(*object);
    return object;
}

void finishCurveChange(SceneObject& object, const wchar_t* message) {
    // The tessellation is rebuilt from the edited points before the panels refresh, since
    // conversion reads the tessellation rather than the points.
    rebuildCurveTessellation(object);
    setDirty(true);
    refreshAllPanels();
    setStatusText(message);
}

}  // namespace

void curveAddPoint() {
    SceneObject* object = nullptr;
    if (!requireEditableCurve(object)) return;
    // Refused before the snapshot, so hitting the limit leaves no undo step.
    if (object->curveData.points.size() >= kMaxCurvePoints) {
        setStatusText(L"\u25CF  Curve point limit reached");
        return;
    }
    pushUndoSnapshot();
    object = findCurveAfterSnapshot();
    if (!object || object->curveData.points.empty()) return;
    std::vector<CurvePoint>& points = object->curveData.points;
    const std::vector<std::int32_t>& selected = appState.selectedCurvePoints;
    const std::size_t n = points.size();
    // k is one past the last selected index, or the count when nothing is selected. Example: with
    // 4 points and a selection ending at 1, k = 2, so the new point copies point 1, sits halfway
    // between points 1 and 2, and is inserted at index 2. With nothing selected, it copies the
    // last point, moved 0.25 further along x, and is appended.
    const std::size_t k = selected.empty() ? n : std::min(static_cast<std::size_t>(selected.back()) + 1, n);
    CurvePoint point = points[k - 1];
    if (k < n) {
        point.position = (points[k - 1].position + points[k].position) * 0.5;
    } else {
        point.position.x += 0.25;
    }
    // On a Bezier curve the copied point's handle type is forced to Bezier.
    if (object->curveData.type == L"Bezier") point.handleType = L"Bezier";
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(k), point);
    // Only the new point stays selected.
    appState.selectedCurvePoints = {static_cast<std::int32_t>(k)};
    finishCurveChange(*object, L"\u25CF  Added curve point");
}

void curveDeleteSelectedPoints() {
    SceneObject* object = nullptr;
    if (!requireEditableCurve(object)) return;
    const std::vector<std::int32_t>& selected = appState.selectedCurvePoints;
    if (selected.empty()) {
        setStatusText(L"\u25CF  Select curve points to delete");
        return;
    }
    const std::size_t minimum = object->curveData.closed ? 3 : 2;
    const std::size_t count = object->curveData.points.size();
    // Both the current count and the count left after deletion must stay at or above the minimum;
    // for example, a closed curve of 5 points can lose at most 2.
    if (count <= minimum || count - selected.size() < minimum) {
        setStatusText(L"\u25CF  Curve needs at least two open points or three closed points");
        return;
    }
    pushUndoSnapshot();
    object = findCurveAfterSnapshot();
    if (!object) return;
    std::vector<CurvePoint> kept;
    const std::vector<CurvePoint>& points = object->curveData.points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A point is kept unless its index is found in the selection, which is searched as a
        // sorted list.
        if (!std::binary_search(selected.begin(), selected.end(), static_cast<std::int32_t>(i))) kept.push_back(points[i]);
    }
    object->curveData.points = std::move(kept);
    // The old indices no longer match the shortened list, so the selection is emptied.
    appState.selectedCurvePoints.clear();
    finishCurveChange(*object, L"\u25CF  Deleted selected curve points");
}

// ===== conversion ================================================================================

CurveMeshOutcome buildCurveMeshData(const SceneObject& curve, MeshData& outMesh) {
    const std::vector<Vec3>& tessellation = curve.curveData.tessellation;
    if (tessellation.size() < 2) return CurveMeshOutcome::TooFewPoints;
    // A closed tessellation may end on its first point again; the face closes by itself.
    std::size_t ring = tessellation.size();
    // Example: a closed tessellation of 5 positions whose last equals the first gives a ring of 4
    // corners.
    if (curve.curveData.closed && tessellation.back() == tessellation.front()) --ring;

    MeshData mesh;
    mesh.schema = L"mesh-data-v1";
    // A closed curve with 3 or more corners becomes one face over its ring; any other curve,
    // whether open or a closed one with fewer corners, becomes a ribbon.
    if (curve.curveData.closed && ring > 2) {
        if (ring > kMaxCurveMeshFaceCorners) return CurveMeshOutcome::TooManyCorners;
        mesh.vertices.assign(tessellation.begin(), tessellation.begin() + static_cast<std::ptrdiff_t>(ring));
        MeshFace face;
        for (std::size_t i = 0; i < ring; ++i) face.indices.push_back(static_cast<std::int32_t>(i));
        mesh.faces.push_back(std::move(face));
    } else {
        const std::size_t count = tessellation.size();
        // Each tessellated point gives two vertices and each segment one quad, hence the halved
        // vertex budget and count - 1 faces.
        if (count > kCurveMeshVertexBudget / 2 || count - 1 > kCurveMeshFaceBudget) return CurveMeshOutcome::OverBudget;
        // The ribbon's half-width is the bevel radius, but never below 0.035.
        const double w = std::max(curve.curveData.bevelRadius, 0.035);
        mesh.vertices.reserve(2 * count);
        for (const Vec3& p : tessellation) {
            mesh.vertices.push_back({p.x, p.y + w, p.z});
            mesh.vertices.push_back({p.x, p.y - w, p.z});
        }
        for (std::size_t i = 0; i + 1 < count; ++i) {
            const auto base = static_cast<std::int32_t>(2 * i);
            MeshFace quad;
            // Example with 3 points: vertices 0..5 (upper then lower per point) and quads
            // {0,1,3,2} and {2,3,5,4}, each walking upper, lower, next lower, next upper.
            quad.indices = {base, base + 1, base + 3, base + 2};
            mesh.faces.push_back(std::move(quad));
        }
    }
    if (mesh.vertices.empty() || mesh.faces.empty()) return CurveMeshOutcome::TooFewPoints;
    outMesh = std::move(mesh);
    return CurveMeshOutcome::Built;
}

namespace {

const wchar_t* describeRefusal(CurveMeshOutcome outcome) {
    switch (outcome) {
        case CurveMeshOutcome::Built: return L"";
        case CurveMeshOutcome::TooFewPoints:
            return L"\u25CF  Curve conversion failed safely: not enough tessellated points";
        case CurveMeshOutcome::OverBudget: return L"\u25CF  Curve conversion blocked by Phase 40 safety budget";
        case CurveMeshOutcome::TooManyCorners:
            return L"\u25CF  Curve conversion blocked: a closed curve face may have at most 128 corners";
    }
    return L"";
}

}  // namespace

void curveConvertToMesh() {
    SceneObject* curve = nullptr;
    if (!requireEditableCurve(curve)) return;
    MeshData mesh;
    // Built before the undo snapshot, so a refused conversion records nothing.
    const CurveMeshOutcome outcome = buildCurveMeshData(*curve, mesh);
    if (outcome != CurveMeshOutcome::Built) {
        setStatusText(describeRefusal(outcome));
        return;
    }
    pushUndoSnapshot();
    curve = findObjectById(appState.selectedObjectId);
    if (!curve) return;

    SceneObject converted = createSceneObject(ObjectKind::Mesh, L"Plane");
    // The curve is kept; the mesh is added as a new object under the same parent, with the curve's
    // transform and materials.
    converted.name = curve->name + L" Mesh";
    converted.transform = curve->transform;
    // The slots travel with the base material: the shading and the project file read the
    // active slot, which the base material mirrors.
    converted.materialSlots = curve->materialSlots;
    converted.activeSlotIndex = curve->activeSlotIndex;
    converted.material = curve->material;
    converted.parentId = curve->parentId;
    converted.mesh.primitive = L"Curve Mesh";
    converted.meshData = std::move(mesh);
    finalizeMeshData(converted);

    // The id is copied before converted is moved into the scene.
    const std::wstring id = converted.id;
    appState.selectedObjectId = id;
    clearComponentSelection();
    appendSceneObject(std::move(converted));  // `curve` is stale from here
    // Leaves Edit Curve mode because the selection is now a mesh.
    appState.interactionMode = InteractionMode::Object;
    // The mode buttons and the mode-dependent rows follow the new mode.
    invalidateToolButtons();
    layoutMainWindow(appState.ui.mainWindow);
    setDirty(true);
    refreshAllPanels();
    setStatusText(L"\u25CF  Converted curve to new editable mesh copy");
}

}  // namespace bh
