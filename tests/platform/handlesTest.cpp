#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "platform/application.h"
#include "platform/handles.h"

namespace bh {
namespace {

TEST(PlatformStart, NumericLocaleIsC) {
    ASSERT_TRUE(isPlatformStarted());
    const lconv* conv = std::localeconv();
    EXPECT_STREQ(conv->decimal_point, ".");
}

TEST(Handles, NullAndComparison) {
    WindowHandle none;
    EXPECT_FALSE(none);
    WindowHandle a{7};
    WindowHandle b{7};
    EXPECT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(rgb(1, 2, 3), 0x00030201u);
    EXPECT_EQ(getGValue(rgb(1, 2, 3)), 2);
}

}  // namespace
}  // namespace bh
