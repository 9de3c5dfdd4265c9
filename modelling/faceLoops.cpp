/*
 * Cuts a face whose corner list comes back to a vertex it already passed into simple loops. Each
 * loop is first folded, and then split at its first repeat into an inner and an outer loop. The
 * pieces go back on a stack until none of them repeats a vertex. Loops with fewer than three
 * corners are dropped. For example, corners A B C A D E split at the second A into A B C and A D
 * E. Those come back in that order, and both keep the face's material slot.
 */
#include "modelling/faceLoops.h"

#include <unordered_map>
#include <utility>

namespace bh {
namespace {

// One corner with its UV index (-1 when the face has no UVs).
using Corner = std::pair<std::int32_t, std::int32_t>;

// Only vertex indices are compared, and the first corner of a run keeps its UV. After the run
// fold, corners at the end that equal the first are dropped, because the loop closes on itself.
// For example, A A B C A becomes A B C A and then A B C.
void foldRepeatsInARow(std::vector<Corner>& loop) {
    std::vector<Corner> out;
    out.reserve(loop.size());
    for (const Corner& c : loop) {
        if (out.empty() || out.back().first != c.first) out.push_back(c);
    }
    while (out.size() > 1 && out.back().first == out.front().first) out.pop_back();
    loop = std::move(out);
}

}  // namespace

std::vector<MeshFace> splitFaceAtRepeatedCorners(const MeshFace& face) {
    // UVs are carried only when there is exactly one per corner. Otherwise every corner gets -1
    // and the output faces have no UVs.
    const bool hasUvs = !face.uvIndices.empty() && face.uvIndices.size() == face.indices.size();
    std::vector<Corner> first;
    first.reserve(face.indices.size());
    for (std::size_t i = 0; i < face.indices.size(); ++i) {
        first.push_back({face.indices[i], hasUvs ? face.uvIndices[i] : -1});
    }
    std::vector<MeshFace> out;
    // Loops still to cut, taken front first so the results keep their order along the face.
    std::vector<std::vector<Corner>> pending{std::move(first)};
    while (!pending.empty()) {
        std::vector<Corner> loop = std::move(pending.back());
        pending.pop_back();
        foldRepeatsInARow(loop);
        // A spur folds to fewer than three corners and yields nothing. For example, A B A folds to
        // A B and is discarded.
        if (loop.size() < 3) continue;
        std::unordered_map<std::int32_t, std::size_t> seenAt;
        std::size_t repeatFrom = 0;
        std::size_t repeatAt = loop.size();
        // seenAt maps each vertex to its first position, so the scan stops at the earliest corner
        // that repeats an earlier one.
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const auto [it, inserted] = seenAt.emplace(loop[i].first, i);
            if (!inserted) {
                repeatFrom = it->second;
                repeatAt = i;
                break;
            }
        }
        if (repeatAt == loop.size()) {
            MeshFace simple;
            simple.materialIndex = face.materialIndex;
            for (const Corner& c : loop) {
                simple.indices.push_back(c.first);
                if (hasUvs) simple.uvIndices.push_back(c.second);
            }
            out.push_back(std::move(simple));
            continue;
        }
        // For example, take the loop A B C D B E. B first sits at 1 and repeats at 4, so inner is
        // B C D (positions 1 to 3), and outer is B E followed by the wrapped A, giving B E A. Both
        // pieces keep the shared vertex once.
        std::vector<Corner> inner(loop.begin() + static_cast<std::ptrdiff_t>(repeatFrom),
                                  loop.begin() + static_cast<std::ptrdiff_t>(repeatAt));
        std::vector<Corner> outer(loop.begin() + static_cast<std::ptrdiff_t>(repeatAt), loop.end());
        outer.insert(outer.end(), loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(repeatFrom));
        // The loop that starts earlier along the face is cut first.
        if (repeatFrom == 0) {
            // The stack is last in, first out, so the piece pushed second is cut next. When the
            // repeat starts at 0, inner holds the first corner; otherwise outer wraps to it.
            pending.push_back(std::move(outer));
            pending.push_back(std::move(inner));
        } else {
            pending.push_back(std::move(inner));
            pending.push_back(std::move(outer));
        }
    }
    return out;
}

}  // namespace bh
