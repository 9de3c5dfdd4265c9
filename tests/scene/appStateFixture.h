// A test that starts from, and leaves behind, a freshly constructed application state, so tests
// that share one process never see each other's documents; and the bare objects such tests place
// in the scene by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "scene/appState.h"
#include "shell/applicationReset.h"

namespace bh {

class AppStateTest : public testing::Test {
protected:
    void SetUp() override { resetApplicationState(); }
    void TearDown() override { resetApplicationState(); }
};

// Appends an object with only its id, kind and parent set (no mesh, no name) to the scene.
inline SceneObject& addBareObject(const std::wstring& id, ObjectKind kind, const std::wstring& parentId = L"") {
    SceneObject o;
    o.id = id;
    o.kind = kind;
    o.parentId = parentId;
    appState.project.scene.objects.push_back(o);
    return appState.project.scene.objects.back();
}

}  // namespace bh
