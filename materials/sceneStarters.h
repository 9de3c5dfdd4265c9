// The scene starter apply: adds one starter manifest's mesh objects, lights and camera to the
// scene, tagged with the starter's provenance, makes the camera active and looks through it, and
// takes over its frame range, rate and output settings; as one undo step within the capsule
// object budget. Reached from the "Scene Starter Capsules" menu items and both browsers.
#pragma once

#include <string>

#include "materials/starterManifests.h"
#include "scene/documentRecords.h"

namespace bh {

// Sets the object's capsule id, label and note ("Phase 60 scene starter capsule: " + the
// description) from the manifest, then its metadata normal form.
void tagStarterCapsuleObject(SceneObject& object, const StarterManifest& manifest);

// Adds the starter of the key (findStarterManifest) to the scene; selects its first object (or
// the camera), marks the project unsaved, refreshes and reports "●  Applied scene starter capsule:
// <title>" (+ " from Capsules" when fromCapsules). Refuses an unknown key, a manifest without
// objects and lights, and a starter that would leave more than kCapsuleObjectBudget objects (with
// the "Scene Starter Blocked" dialog); a refusal changes nothing and pushes no snapshot. Returns
// true when the starter was added.
bool applySceneStarterCapsule(const std::wstring& key, bool fromCapsules);

}  // namespace bh
