// The document the key and timeline command tests start from: a new project (cube obj-1
// selected, camera obj-2, light obj-3) with a clean history, and small helpers to put keys on
// its objects and select them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "scene/appState.h"
#include "scene/newProject.h"
#include "scene/objectFactory.h"
#include "tests/scene/appStateFixture.h"
#include "tests/support/keyLists.h"

namespace bh {

class AnimationTest : public AppStateTest {
protected:
    void SetUp() override {
        AppStateTest::SetUp();
        newProject();
        appState.dirty = false;
    }

    static SceneObject& cube() { return *findObjectById(L"obj-1"); }
    static SceneObject& camera() { return *findObjectById(L"obj-2"); }
    static SceneObject& light() { return *findObjectById(L"obj-3"); }
    static void select(const SceneObject& object) { appState.selectedObjectId = object.id; }
    static TimelineSettings& timeline() { return appState.project.scene.timelineSettings; }
    static void setFrame(std::int32_t frame) { timeline().currentFrame = frame; }
    static const std::wstring& status() { return appState.statusText; }

    // A transform key at the frame with position x, id from the frame unless given.
    static TransformKeyframe& addTransformKey(SceneObject& object, std::int32_t frame, double x,
                                              const std::wstring& id = L"") {
        TransformKeyframe key;
        key.frame = frame;
        key.id = id.empty() ? L"tkey-" + std::to_wstring(frame) : id;
        key.transform.position.x = x;
        object.transformAnimation.keyframes.push_back(key);
        return object.transformAnimation.keyframes.back();
    }
    static CameraKeyframe& addCameraKey(SceneObject& object, std::int32_t frame, double fov) {
        CameraKeyframe key;
        key.frame = frame;
        key.id = L"ckey-" + std::to_wstring(frame);
        key.camera.fov = fov;
        object.cameraAnimation.keyframes.push_back(key);
        return object.cameraAnimation.keyframes.back();
    }
    static LightKeyframe& addLightKey(SceneObject& object, std::int32_t frame, double intensity) {
        LightKeyframe key;
        key.frame = frame;
        key.id = L"lkey-" + std::to_wstring(frame);
        key.light.intensity = intensity;
        object.lightAnimation.keyframes.push_back(key);
        return object.lightAnimation.keyframes.back();
    }
    static std::vector<std::int32_t> transformFrames(const SceneObject& object) {
        return keyFramesOf(object.transformAnimation);
    }
};

}  // namespace bh
