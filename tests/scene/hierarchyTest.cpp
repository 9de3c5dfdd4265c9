#include <gtest/gtest.h>

#include "appStateFixture.h"
#include "scene/hierarchy.h"

namespace bh {
namespace {

class HierarchyTest : public AppStateTest {
protected:
    SceneObject& add(const std::wstring& id, const std::wstring& parent = L"",
                     ObjectKind kind = ObjectKind::Empty) {
        return addBareObject(id, kind, parent);
    }
    SceneObject& at(std::size_t i) { return appState.project.scene.objects[i]; }
};

TEST_F(HierarchyTest, DescendantsAndParenting) {
    add(L"a");
    add(L"b", L"a");
    add(L"c", L"b");
    add(L"orphan", L"gone");
    EXPECT_TRUE(isDescendantOf(L"b", L"a"));
    EXPECT_TRUE(isDescendantOf(L"c", L"a"));
    EXPECT_FALSE(isDescendantOf(L"a", L"c"));
    EXPECT_FALSE(isDescendantOf(L"", L"a"));
    EXPECT_FALSE(isDescendantOf(L"missing", L"a"));
    EXPECT_FALSE(isDescendantOf(L"orphan", L"a"));

    const struct {
        const wchar_t* child;
        const wchar_t* parent;
        bool allowed;
    } cases[] = {
        {L"a", L"a", false}, {L"a", L"b", false}, {L"a", L"c", false}, {L"c", L"a", true},
        {L"b", L"orphan", true}, {L"", L"a", false}, {L"a", L"", false}, {L"a", L"missing", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(canParentTo(c.child, c.parent), c.allowed)
            << std::string(c.child, c.child + wcslen(c.child)) << " -> "
            << std::string(c.parent, c.parent + wcslen(c.parent));
    }
}

TEST_F(HierarchyTest, EffectiveLockAndVisibility) {
    add(L"grand").visible = false;
    add(L"parent", L"grand").locked = true;
    add(L"child", L"parent");
    add(L"orphan", L"gone");
    add(L"root");
    EXPECT_FALSE(isEffectivelyVisible(at(2)));
    EXPECT_TRUE(isEffectivelyLocked(at(2)));
    EXPECT_FALSE(isEffectivelyLocked(at(0)));
    EXPECT_TRUE(isEffectivelyVisible(at(3)));
    EXPECT_FALSE(isEffectivelyLocked(at(3)));
    at(3).visible = false;
    EXPECT_FALSE(isEffectivelyVisible(at(3)));
    at(4).locked = true;
    EXPECT_TRUE(isEffectivelyLocked(at(4)));
}

// A parent cycle and a chain far deeper than the walk limit, as a damaged file could hold: every
// walk ends, nothing recurses.
TEST_F(HierarchyTest, CyclesAndDeepChainsEnd) {
    add(L"x", L"y");
    add(L"y", L"x");
    EXPECT_FALSE(isDescendantOf(L"x", L"z"));
    EXPECT_TRUE(isDescendantOf(L"x", L"y"));
    EXPECT_FALSE(canParentTo(L"x", L"y"));
    EXPECT_TRUE(isEffectivelyVisible(at(0)));
    EXPECT_FALSE(isEffectivelyLocked(at(0)));

    appState.project.scene.objects.clear();
    const int depth = 2000;
    add(L"n0").locked = true;
    for (int i = 1; i < depth; ++i) add(L"n" + std::to_wstring(i), L"n" + std::to_wstring(i - 1));
    EXPECT_TRUE(isEffectivelyLocked(at(512)));      // the root is 512 steps up
    EXPECT_FALSE(isEffectivelyLocked(at(513)));     // one step too far: the walk gives up
    EXPECT_TRUE(isDescendantOf(L"n512", L"n0"));
    EXPECT_FALSE(isDescendantOf(L"n1999", L"n0"));
}

TEST_F(HierarchyTest, KindNames) {
    const wchar_t* names[] = {L"Mesh", L"Camera", L"Light", L"Empty", L"Text", L"Curve", L"Group"};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(objectKindName(static_cast<ObjectKind>(k)), names[k]);
    EXPECT_EQ(objectKindName(static_cast<ObjectKind>(7)), L"Object");
    EXPECT_EQ(objectKindName(static_cast<ObjectKind>(-1)), L"Object");
}

TEST(ValidateActiveCamera, Table) {
    auto object = [](const wchar_t* id, ObjectKind kind) {
        SceneObject o;
        o.id = id;
        o.kind = kind;
        return o;
    };
    const struct {
        const char* what;
        const wchar_t* active;
        bool pickFirst;
        const wchar_t* result;
    } cases[] = {
        {"empty stays empty", L"", false, L""},
        {"empty picks first camera", L"", true, L"cam2"},
        {"camera kept", L"cam3", false, L"cam3"},
        {"non-camera replaced", L"light", false, L"cam2"},
        {"missing replaced", L"gone", false, L"cam2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Project p;
        p.scene.objects = {object(L"light", ObjectKind::Light), object(L"cam2", ObjectKind::Camera),
                           object(L"cam3", ObjectKind::Camera)};
        p.scene.activeCameraId = c.active;
        validateActiveCamera(p, c.pickFirst);
        EXPECT_EQ(p.scene.activeCameraId, c.result);
    }
    Project noCamera;
    noCamera.scene.objects = {object(L"light", ObjectKind::Light)};
    noCamera.scene.activeCameraId = L"light";
    validateActiveCamera(noCamera, true);
    EXPECT_EQ(noCamera.scene.activeCameraId, L"");
}

}  // namespace
}  // namespace bh
