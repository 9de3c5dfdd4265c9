// The viewport's curve keys, typed into a real viewport window: A adds a point only in Edit
// Curve mode, Backspace deletes the selected points there, Ctrl+K converts the curve.
#include <gtest/gtest.h>

#include "tests/viewport/viewportWindowFixture.h"

namespace bh {
namespace {

class CurveKeys : public ViewportWindowFixture {
protected:
    void SetUp() override {
        ViewportWindowFixture::SetUp();
        SceneObject curve = createSceneObject(ObjectKind::Curve, L"Line");
        curveId = curve.id;
        appState.project.scene.objects.push_back(curve);
        appState.selectedObjectId = curveId;
    }
    std::size_t pointCount() { return findObjectById(curveId)->curveData.points.size(); }
    std::wstring curveId;
};

TEST_F(CurveKeys, EditCurveKeysReachTheCurveCommands) {
    typeKey('A');  // Object mode: A is no curve key
    EXPECT_EQ(pointCount(), 2u);

    appState.interactionMode = InteractionMode::EditCurve;
    typeKey('A');
    EXPECT_EQ(pointCount(), 3u);
    appState.selectedCurvePoints = {0};
    typeKey(VK_BACK);
    EXPECT_EQ(pointCount(), 2u);

    const std::size_t objects = appState.project.scene.objects.size();
    typeKey('K', kControl);
    EXPECT_EQ(appState.project.scene.objects.size(), objects + 1);
    EXPECT_EQ(appState.project.scene.objects.back().mesh.primitive, L"Curve Mesh");
    EXPECT_EQ(appState.interactionMode, InteractionMode::Object);
}

}  // namespace
}  // namespace bh
