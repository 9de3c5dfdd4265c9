/*
 * Checks FaceIndexList, a vector-like list of 32-bit indices, using std::vector<std::int32_t> as
 * the reference. Each edit runs on both containers at every starting length from 0 to 9, and the
 * results are compared by equality, toVector and reverse iteration. A second test covers copying,
 * moving, self-assignment, swap, ordering and the record's size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "scene/faceIndexList.h"

namespace bh {
namespace {

using Ints = std::vector<std::int32_t>;

// This helper and intsOf build the same run 10, 11, 12, and so on, so a list and a vector of equal
// count start equal. A count of 0 gives both empty.
FaceIndexList listOf(int count) {
    FaceIndexList list;
    for (int i = 0; i < count; ++i) list.push_back(10 + i);
    return list;
}

// std::iota starting at 10 mirrors listOf's 10 + i.
Ints intsOf(int count) {
    Ints ints(static_cast<std::size_t>(count));
    std::iota(ints.begin(), ints.end(), 10);
    return ints;
}

// Every edit, at every length around the four entries kept inline, gives what std::vector gives:
// the entries move to the heap and back without losing or changing one.
TEST(FaceIndexListTest, EditsMatchAVectorAcrossTheInlineLimit) {
    // Each edit has one lambda per container, and edits that need an element check empty() on both
    // sides. The "own" edits pass the list's own element or range as the argument, while the
    // vector side copies first. This forces the list to read an argument that aliases its own
    // storage correctly, even when the insert moves the entries to the heap.
    const struct {
        const char* what;
        void (*onList)(FaceIndexList&);
        void (*onInts)(Ints&);
    } edits[] = {
        {"push_back", [](FaceIndexList& l) { l.push_back(-7); }, [](Ints& v) { v.push_back(-7); }},
        {"pop_back", [](FaceIndexList& l) { if (!l.empty()) l.pop_back(); }, [](Ints& v) { if (!v.empty()) v.pop_back(); }},
        {"insert at front", [](FaceIndexList& l) { l.insert(l.begin(), -1); }, [](Ints& v) { v.insert(v.begin(), -1); }},
        {"insert own last at front", [](FaceIndexList& l) { if (!l.empty()) l.insert(l.begin(), l.back()); },
         [](Ints& v) { if (!v.empty()) { const std::int32_t last = v.back(); v.insert(v.begin(), last); } }},
        {"insert three in the middle", [](FaceIndexList& l) { l.insert(l.begin() + l.size() / 2, {1, 2, 3}); },
         [](Ints& v) { v.insert(v.begin() + v.size() / 2, {1, 2, 3}); }},
        {"insert own range at end", [](FaceIndexList& l) { l.insert(l.end(), l.begin(), l.end()); },
         [](Ints& v) { const Ints copy = v; v.insert(v.end(), copy.begin(), copy.end()); }},
        {"erase first", [](FaceIndexList& l) { if (!l.empty()) l.erase(l.begin()); }, [](Ints& v) { if (!v.empty()) v.erase(v.begin()); }},
        {"erase all but one", [](FaceIndexList& l) { if (!l.empty()) l.erase(l.begin() + 1, l.end()); },
         [](Ints& v) { if (!v.empty()) v.erase(v.begin() + 1, v.end()); }},
        {"resize to 6 with 9", [](FaceIndexList& l) { l.resize(6, 9); }, [](Ints& v) { v.resize(6, 9); }},
        {"resize to 2", [](FaceIndexList& l) { l.resize(2); }, [](Ints& v) { v.resize(2); }},
        {"clear", [](FaceIndexList& l) { l.clear(); }, [](Ints& v) { v.clear(); }},
        {"assign own tail", [](FaceIndexList& l) { l.assign(l.begin() + l.size() / 2, l.end()); },
         [](Ints& v) { const Ints tail(v.begin() + v.size() / 2, v.end()); v = tail; }},
        {"reverse", [](FaceIndexList& l) { std::reverse(l.begin(), l.end()); }, [](Ints& v) { std::reverse(v.begin(), v.end()); }},
    };
    // Lengths 0 to 9 cover empty, partly full inline, exactly four, and heap lengths past double
    // the limit, so growing and shrinking edits cross the limit in both directions.
    for (const auto& edit : edits) {
        for (int count = 0; count <= 9; ++count) {
            SCOPED_TRACE(std::string(edit.what) + " on " + std::to_string(count));
            FaceIndexList list = listOf(count);
            Ints ints = intsOf(count);
            edit.onList(list);
            edit.onInts(ints);
            // The list is compared three ways: directly against the vector, as a copied vector,
            // and through reverse iterators.
            EXPECT_EQ(list, ints);
            EXPECT_EQ(list.toVector(), ints);
            EXPECT_EQ(std::vector<std::int32_t>(list.rbegin(), list.rend()), Ints(ints.rbegin(), ints.rend()));
            // Capacity must cover the size after any edit, whether the entries are inline or on
            // the heap.
            EXPECT_GE(list.capacity(), list.size());
        }
    }
}

// Copies are deep, moves leave the source empty, and a list assigned to itself keeps its entries.
TEST(FaceIndexListTest, CopiesMovesAndComparisons) {
    // The counts 0, 3, 4, 5 and 12 straddle the four-entry limit, so copies and moves start from
    // both inline and heap storage.
    for (int count : {0, 3, 4, 5, 12}) {
        SCOPED_TRACE(count);
        const FaceIndexList original = listOf(count);
        FaceIndexList copy = original;
        // After the copy grows by one, original must still equal its count entries, so the two
        // share no storage.
        copy.push_back(99);
        EXPECT_EQ(original, intsOf(count));
        FaceIndexList moved = std::move(copy);
        // Checking a moved-from list is meaningful here because this type is expected to leave it
        // empty, which std::vector does not promise.
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(moved.size(), static_cast<std::size_t>(count + 1));
        // Assigning through a reference to the same object checks that self-copy and self-move
        // both keep all count + 1 entries.
        FaceIndexList& alias = moved;
        moved = alias;
        moved = std::move(alias);
        EXPECT_EQ(moved.size(), static_cast<std::size_t>(count + 1));
        FaceIndexList other{1, 2, 3};
        // The unqualified swap is found by argument-dependent lookup. Afterwards each list must
        // hold the other's former entries.
        swap(moved, other);
        EXPECT_EQ(moved, (Ints{1, 2, 3}));
        EXPECT_EQ(other.size(), static_cast<std::size_t>(count + 1));
        EXPECT_NE(moved, other);
        // Ordering is lexicographic: a list that is a prefix of another sorts first.
        EXPECT_TRUE(FaceIndexList({1, 2}) < FaceIndexList({1, 2, 0}));
        // Building from a five-entry vector, past the inline limit, must equal the
        // initializer-list form.
        EXPECT_EQ(FaceIndexList(Ints{4, 5, 6, 7, 8}), (FaceIndexList{4, 5, 6, 7, 8}));
    }
    // Four entries take no more room than the record itself.
    EXPECT_EQ(sizeof(FaceIndexList), 20u);
}

}  // namespace
}  // namespace bh
