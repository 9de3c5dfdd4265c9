// A test that starts from the default project (starter cube selected, a camera and a light) and
// leaves a fresh application state behind, with the helpers the Edit Mesh command tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "modelling/editMeshMode.h"
#include "scene/appState.h"
#include "scene/newProject.h"
#include "scene/objectFactory.h"
#include "shell/applicationReset.h"

namespace bh {

class EditMeshSceneTest : public testing::Test {
protected:
    void SetUp() override {
        resetApplicationState();
        newProject();
        appState.selectedObjectId = starterCubeId();
    }
    void TearDown() override { resetApplicationState(); }

    static std::wstring starterCubeId() {
        for (const SceneObject& o : appState.project.scene.objects) {
            if (o.kind == ObjectKind::Mesh) return o.id;
        }
        return L"";
    }
    static SceneObject& selected() { return *findObjectById(appState.selectedObjectId); }
    static void enterEditMesh() {
        setInteractionMode(InteractionMode::EditMesh);
        ASSERT_EQ(appState.interactionMode, InteractionMode::EditMesh);
    }
    // Adds a mesh object of the kind and name to the scene (not selected) and returns its id.
    static std::wstring addObject(ObjectKind kind, const std::wstring& name) {
        SceneObject object = createSceneObject(kind, name);
        const std::wstring id = object.id;
        appState.project.scene.objects.push_back(std::move(object));
        addToMainCollection(id);
        return id;
    }
    static std::size_t undoDepth() { return appState.undoStack.size(); }
};

}  // namespace bh
