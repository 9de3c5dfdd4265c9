// Shared pieces of the preset and capsule tests: an empty scene, a scene filled up to an object
// count, the dialogs a command showed, the undo history as it stands, and an empty table stood in
// for a built-in one.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chrome/modalDialog.h"
#include "materialsFixture.h"
#include "platform/testing.h"
#include "tests/shell/shellFixtures.h"

namespace bh {

// While it lives, the browser whose seam it is given reads an empty table (nothing to select).
template <typename Row>
struct EmptyTableStandIn {
    using Setter = void (*)(const std::vector<Row>*);
    explicit EmptyTableStandIn(Setter setter) : set(setter) { set(&rows); }
    ~EmptyTableStandIn() { set(nullptr); }
    EmptyTableStandIn(const EmptyTableStandIn&) = delete;
    EmptyTableStandIn& operator=(const EmptyTableStandIn&) = delete;
    const std::vector<Row> rows;
    const Setter set;
};

struct ShownDialog {
    std::wstring title;
    std::wstring message;
};

class CapsulesTest : public MaterialsTest {
protected:
    void TearDown() override {
        resetPlatformForTest();
        MaterialsTest::TearDown();
    }

    Scene& scene() { return appState.project.scene; }
    std::size_t objectCount() { return appState.project.scene.objects.size(); }

    // Appends Empty objects until the scene holds count objects.
    void fillSceneTo(std::size_t count) {
        while (scene().objects.size() < count) {
            SceneObject empty = createSceneObject(ObjectKind::Empty, L"Filler");
            scene().objects.push_back(std::move(empty));
        }
    }

    // Runs the command and returns the modal dialogs it showed, each closed with its OK button.
    std::vector<ShownDialog> dialogsDuring(const std::function<void()>& command) {
        auto shown = std::make_shared<std::vector<ShownDialog>>();
        auto ran = std::make_shared<bool>(false);
        queueNestedLoopAction([shown, ran] {
            *ran = true;
            const ModalDialogState* dialog = runningModalDialog();
            if (!dialog) return;
            shown->push_back({dialog->title, dialog->message});
            clickCentre(dialog->firstButtonWindow);
        });
        command();
        if (!*ran) resetPlatformForTest();  // no dialog came: drop the queued action
        return *shown;
    }

    const SceneObject* objectNamed(const std::wstring& name) {
        for (const SceneObject& object : scene().objects)
            if (object.name == name) return &object;
        return nullptr;
    }
};

}  // namespace bh
