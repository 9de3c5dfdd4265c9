/*
 * Checks the normalisers for the preset and capsule browser states and for the render settings.
 * Each one maps an unknown category or source to a fixed value, fills empty texts with defaults,
 * cuts long texts and clamps counts and sizes. Running one a second time changes nothing.
 */
#include <gtest/gtest.h>

#include "scene/browserStates.h"
#include "scene/renderSettings.h"

namespace bh {
namespace {

// Matching is exact and case-sensitive, with All as the fallback. The two lists differ: Object Kit
// counts only for capsules, and Camera and Animation count only for presets.
TEST(BrowserCategories, KnownNamesOnly) {
    for (const wchar_t* kept : {L"Starter", L"Material", L"Lighting", L"Camera", L"Animation"}) {
        EXPECT_EQ(normalizePresetCategory(kept), kept);
    }
    for (const wchar_t* other : {L"camera", L"All", L"", L"Object Kit"}) {
        EXPECT_EQ(normalizePresetCategory(other), L"All");
    }
    for (const wchar_t* kept : {L"Object Kit", L"Workflow", L"Starter", L"Material", L"Lighting", L"Experimental"}) {
        EXPECT_EQ(normalizeCapsuleCategory(kept), kept);
    }
    for (const wchar_t* other : {L"Object kit", L"Camera", L"", L"All"}) {
        EXPECT_EQ(normalizeCapsuleCategory(other), L"All");
    }
}

TEST(BrowserStates, FillsAndBounds) {
    PresetBrowserState p;
    p.schema = L"";
    p.categoryFilter = L"camera";
    p.selectedPresetId = L"";
    p.lastPreviewStatus = std::wstring(200, L's');
    p.previewOnly = false;
    p.visible = false;
    // The status text is cut to 180 units. previewOnly is forced to true, while visible keeps its
    // false.
    normalizePresetBrowserState(p);
    EXPECT_EQ(p.schema, L"preset-browser-v1");
    EXPECT_EQ(p.categoryFilter, L"All");
    EXPECT_EQ(p.selectedPresetId, L"starter-clean-modeling-scene");
    EXPECT_EQ(p.lastPreviewStatus, std::wstring(180, L's'));
    EXPECT_TRUE(p.previewOnly);
    EXPECT_FALSE(p.visible);
    PresetBrowserState emptyStatus;
    emptyStatus.lastPreviewStatus = L"";
    // A line break in the id becomes a space rather than being removed.
    emptyStatus.selectedPresetId = L"id\nnext";
    normalizePresetBrowserState(emptyStatus);
    EXPECT_EQ(emptyStatus.lastPreviewStatus, L"Preset Browser ready");
    EXPECT_EQ(emptyStatus.selectedPresetId, L"id next");

    CapsuleBrowserState c;
    c.schema = L"";
    c.categoryFilter = L"Object kit";
    c.selectedCapsuleId = L"";
    c.lastPreviewStatus = L"";
    c.lastAppliedCapsuleId = std::wstring(100, L'c');
    // The applied count is clamped into 0..1000000, so -4 becomes 0 and 5000000 becomes 1000000.
    // The last applied id is cut to 96 units, and previewArmed keeps its true.
    c.appliedCapsuleCount = -4;
    c.previewArmed = true;
    normalizeCapsuleBrowserState(c);
    EXPECT_EQ(c.schema, L"brimholt-capsules-v1");
    EXPECT_EQ(c.categoryFilter, L"All");
    EXPECT_EQ(c.selectedCapsuleId, L"capsule-basic-primitive-kit");
    EXPECT_EQ(c.lastPreviewStatus, L"Brimholt Capsules ready");
    EXPECT_EQ(c.lastAppliedCapsuleId.size(), 96u);
    EXPECT_EQ(c.appliedCapsuleCount, 0);
    EXPECT_TRUE(c.previewArmed);
    c.appliedCapsuleCount = 5000000;
    normalizeCapsuleBrowserState(c);
    EXPECT_EQ(c.appliedCapsuleCount, 1000000);

    // A second pass over an already normal state must leave it equal to the first result.
    const CapsuleBrowserState once = c;
    normalizeCapsuleBrowserState(c);
    EXPECT_EQ(c, once);
    const PresetBrowserState presetOnce = p;
    normalizePresetBrowserState(p);
    EXPECT_EQ(p, presetOnce);
}

TEST(RenderSettingsNormalForm, SourceAndSize) {
    EXPECT_TRUE(isCameraRenderSource(L"Camera"));
    EXPECT_TRUE(isCameraRenderSource(L"ActiveCamera"));
    EXPECT_FALSE(isCameraRenderSource(L"Viewport"));
    EXPECT_FALSE(isCameraRenderSource(L"camera"));
    const struct {
        const wchar_t* source;
        std::int32_t w, h;
        const wchar_t* outSource;
        std::int32_t outW, outH;
    } cases[] = {
        {L"viewport", 20, 10000, L"Camera", 64, 4096},
        {L"Viewport", 1920, 1080, L"Viewport", 1920, 1080},
        {L"ActiveCamera", 64, 4096, L"ActiveCamera", 64, 4096},
        {L"", -1, 0, L"Camera", 64, 64},
    };
    for (const auto& c : cases) {
        RenderSettings r;
        r.source = c.source;
        r.outputWidth = c.w;
        r.outputHeight = c.h;
        r.cropCameraFrame = false;
        normalizeRenderSettings(r);
        EXPECT_EQ(r.source, c.outSource);
        EXPECT_EQ(r.outputWidth, c.outW);
        EXPECT_EQ(r.outputHeight, c.outH);
        EXPECT_FALSE(r.cropCameraFrame);
    }
}

}  // namespace
}  // namespace bh
