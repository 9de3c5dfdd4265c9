#include "exchange/exportScope.h"

#include "scene/appState.h"
#include "scene/hierarchy.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"

namespace bh {
namespace {

bool isMeshKind(const SceneObject& object) {
    return object.kind == ObjectKind::Mesh || object.kind == ObjectKind::Text;
}

bool hasGeometry(const SceneObject& object) {
    return !object.meshData.vertices.empty() && !object.meshData.faces.empty();
}

bool isWithinSizeCap(const SceneObject& object) {
    return object.meshData.vertices.size() <= kMaxExportMeshVertices && object.meshData.faces.size() <= kMaxExportMeshFaces;
}

}  // namespace

bool isExportableMeshObject(const SceneObject& object) {
    return isMeshKind(object) && isEffectivelyVisible(object) && hasGeometry(object) && isWithinSizeCap(object);
}

ExportScope collectExportTargets() {
    ExportScope scope;
    const SceneObject* selected = findObjectById(appState.selectedObjectId);
    if (selected && isExportableMeshObject(*selected)) {
        scope.targets.push_back(selected);
        return scope;
    }
    const Scene& scene = appState.project.scene;
    const EffectiveFlags flags = computeEffectiveFlags(scene);
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const SceneObject& object = scene.objects[i];
        if (!isMeshKind(object) || !flags.visible[i] || !hasGeometry(object)) continue;
        if (!isWithinSizeCap(object)) {
            ++scope.leftOutTooLarge;
        } else if (scope.targets.size() < kMaxExportTargets) {
            scope.targets.push_back(&object);
        } else {
            ++scope.leftOutOverCount;
        }
    }
    return scope;
}

std::wstring describeLeftOutTargets(const ExportScope& scope) {
    std::wstring text;
    if (scope.leftOutOverCount > 0) {
        text += L" " + formatInteger(scope.leftOutOverCount) + L" object(s) left out beyond the 256-object export budget.";
    }
    if (scope.leftOutTooLarge > 0) {
        text += L" " + formatInteger(scope.leftOutTooLarge) +
                L" mesh(es) left out for more than 120000 vertices or faces.";
    }
    return text;
}

}  // namespace bh
