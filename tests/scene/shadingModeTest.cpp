// The file key and the display name of every shading mode, and of a stored value outside them.
#include <gtest/gtest.h>

#include "scene/shadingMode.h"

namespace bh {
namespace {

TEST(ShadingModeTexts, KeyAndNameOfEveryMode) {
    const struct {
        int mode;
        const wchar_t* key;
        const wchar_t* name;
    } cases[] = {
        {0, L"Wireframe", L"Wireframe"}, {1, L"Solid", L"Solid"},       {2, L"Lit", L"Lit"},
        {3, L"MaterialPreview", L"Material Preview"},                   {4, L"Lit", L"Lit"},
        {-1, L"Lit", L"Lit"},
    };
    for (const auto& c : cases) {
        const auto mode = static_cast<ShadingMode>(c.mode);
        EXPECT_EQ(shadingModeKey(mode), c.key) << c.mode;
        EXPECT_EQ(shadingModeName(mode), c.name) << c.mode;
    }
}

}  // namespace
}  // namespace bh
