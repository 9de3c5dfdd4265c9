#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/application.h"
#include "platform/handles.h"

namespace bh {
namespace {

TEST(PlatformStart, NumericLocaleIsC) {
    ASSERT_TRUE(isPlatformStarted());
    const lconv* conv = std::localeconv();
    EXPECT_STREQ(conv->decimal_point, ".");
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// A block the size of a large document's text comes from the heap and stays there once freed, so
// the next save or open reuses pages already faulted in rather than mapping fresh ones.
TEST(PlatformStart, LargeBlocksStayInTheHeap) {
    ASSERT_TRUE(isPlatformStarted());
    constexpr std::size_t kSize = 128u << 20;
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    char* volatile block = static_cast<char*>(std::malloc(kSize));
    ASSERT_NE(block, nullptr);
    block[kSize - 1] = 1;
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);  // not a mapping of its own
    std::free(block);
    EXPECT_GE(mallinfo2().arena, kSize);  // not given back on free
}
#endif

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
