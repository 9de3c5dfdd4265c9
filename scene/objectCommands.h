// The object commands of the document: add an object of a kind, group, duplicate and delete the
// selected object, set and clear the active camera, and set the type or step a value of the
// selected light. The dispatcher and the viewport's keys call them. Each pushes exactly one undo
// snapshot before its first change; a refusal changes nothing. No command keeps a pointer into
// the object list across an append or erase.
#pragma once

#include <string>

#include "scene/documentRecords.h"

namespace bh {

// Creates an object of the kind (the name picks its primitive, light or curve type), selects it
// and adds it to the scene and the main collection; a camera becomes active when none is.
void addObject(ObjectKind kind, const std::wstring& name);

// A new group at the selected object's position, named after it, becomes that object's parent.
void groupSelectedObject();

// A full copy of the selected object, " Copy" appended to its name, 1.35 further along x.
void duplicateSelectedObject();

// Deletes the selected object unless it is the scene's last; its children become roots.
void deleteSelectedObject();

// After an object left the scene: unless another object still holds its id (a damaged file),
// the id leaves every collection and the objects it parented become roots. True when the id was
// forgotten so.
bool forgetRemovedObjectId(Scene& scene, const std::wstring& id);

void setActiveCameraFromSelection();
void clearActiveCamera();

// The selected object when it is a Light; otherwise shows why on the status line and answers
// null. The pointer is valid only until the object list changes.
SceneObject* requireSelectedLight();

// type is "Point", "Directional", "Spot" or "Area"; any other text changes nothing.
void setSelectedLightType(const std::wstring& type);

// Adds delta to the light's "intensity", "range", "spotAngle" or "areaSize", then clamps.
void stepSelectedLightSetting(const std::wstring& field, double delta);

}  // namespace bh
