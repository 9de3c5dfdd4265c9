// Test helper shared by every test binary: the frames and the ids of a keyframe track's keys in
// their stored order, for tests that check how a track was sorted, merged or edited.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bh {

// The frames of the track's keys, in order (a transform, camera or light track).
template <typename Track>
std::vector<std::int32_t> keyFramesOf(const Track& track) {
    std::vector<std::int32_t> frames;
    frames.reserve(track.keyframes.size());
    for (const auto& key : track.keyframes) frames.push_back(key.frame);
    return frames;
}

// The ids of the track's keys, in order.
template <typename Track>
std::vector<std::wstring> keyIdsOf(const Track& track) {
    std::vector<std::wstring> ids;
    ids.reserve(track.keyframes.size());
    for (const auto& key : track.keyframes) ids.push_back(key.id);
    return ids;
}

}  // namespace bh
