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

// The flags of a whole scene, computed in one pass, answer exactly as each object's own walk:
// on scenes built to hit every corner of the walk (loops with and without a flagged member, loops
// longer than the walk's reach, chains deeper than it, missing parents, repeated ids) and on
// random parent links.
TEST_F(HierarchyTest, SceneFlagsAnswerAsEachObjectsWalk) {
    const auto expectSameAsWalks = [&](const char* label) {
        SCOPED_TRACE(label);
        const std::vector<SceneObject>& objects = appState.project.scene.objects;
        const EffectiveFlags flags = computeEffectiveFlags(appState.project.scene);
        ASSERT_EQ(flags.visible.size(), objects.size());
        ASSERT_EQ(flags.locked.size(), objects.size());
        int mismatches = 0;
        for (std::size_t i = 0; i < objects.size() && mismatches < 5; ++i) {
            const bool visible = isEffectivelyVisible(objects[i]);
            const bool locked = isEffectivelyLocked(objects[i]);
            if (flags.visible[i] != visible || flags.locked[i] != locked) ++mismatches;
            EXPECT_EQ(flags.visible[i], visible) << "object " << i;
            EXPECT_EQ(flags.locked[i], locked) << "object " << i;
        }
    };
    const auto name = [](int i) { return L"n" + std::to_wstring(i); };
    std::vector<SceneObject>& objects = appState.project.scene.objects;

    // A chain of 1,200 with a hidden root and a locked member at 300: reach ends 512 steps up.
    add(name(0)).visible = false;
    for (int i = 1; i < 1200; ++i) add(name(i), name(i - 1));
    at(300).locked = true;
    expectSameAsWalks("deep chain");
    EXPECT_FALSE(computeEffectiveFlags(appState.project.scene).visible[512]);
    EXPECT_TRUE(computeEffectiveFlags(appState.project.scene).visible[513]);

    // Loops: of three with one hidden member, of 700 with one hidden and one locked member (some
    // members cannot reach them), without any flag, and with tails hanging below them.
    objects.clear();
    add(L"a", L"c");
    add(L"b", L"a").visible = false;
    add(L"c", L"b");
    add(L"tail", L"a");
    for (int i = 0; i < 700; ++i) add(name(i), name((i + 1) % 700));
    at(4 + 350).visible = false;
    at(4 + 100).locked = true;
    add(L"long-tail", name(200));
    add(L"x", L"y");
    add(L"y", L"x");
    add(L"self", L"self").locked = true;
    expectSameAsWalks("loops");

    // Repeated ids (the first one counts as the parent), missing parents, empty ids.
    objects.clear();
    add(L"dup").visible = true;
    add(L"dup").visible = false;
    add(L"child", L"dup");
    add(L"orphan", L"gone").locked = true;
    add(L"", L"");
    add(L"under-empty", L"");
    expectSameAsWalks("ids");
    EXPECT_TRUE(computeEffectiveFlags(appState.project.scene).visible[2]);

    // Random links among 400 objects, many of them loops.
    unsigned seed = 12345;
    const auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 1000u; };
    for (int round = 0; round < 4; ++round) {
        objects.clear();
        for (int i = 0; i < 400; ++i) {
            const unsigned link = next();
            SceneObject& object = add(name(i), link < 100 ? L"" : name(static_cast<int>(next() % 420)));
            object.visible = next() > 30;
            object.locked = next() < 20;
        }
        expectSameAsWalks("random");
    }
}

// Inside a scope the walks are answered from flags computed once; an object that is not in the
// scene's list (a copy) is still walked, and the scope's end restores plain walks.
TEST_F(HierarchyTest, AFlagsScopeAnswersForTheOpenScene) {
    add(L"root").visible = false;
    add(L"child", L"root");
    SceneObject copy = at(1);
    {
        const EffectiveFlagsScope outer;
        {
            const EffectiveFlagsScope inner;  // nested: the outer flags stay
            EXPECT_FALSE(isEffectivelyVisible(at(1)));
        }
        at(0).visible = true;  // not seen by the scope's flags; seen by a walk
        EXPECT_FALSE(isEffectivelyVisible(at(1)));
        EXPECT_TRUE(isEffectivelyVisible(copy));
    }
    EXPECT_TRUE(isEffectivelyVisible(at(1)));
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
