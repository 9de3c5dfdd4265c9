// Sections: track families | set | delete | clear | apply | jump.
#include "animation/keyCommands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "animation/keyLookup.h"
#include "animation/keyframeSampling.h"
#include "animation/timelineCommands.h"
#include "scene/appState.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/documentStatus.h"
#include "scene/hierarchy.h"
#include "scene/keyframeTracks.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "scene/transformNormalForm.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

// ===== track families ============================================================================

// The texts of one track's commands; every one but the note prefixes is a whole status line.
struct KeyFamilyTexts {
    // The set refusals, from setNoObject to setCap, appear in the order setKey checks them;
    // updated and added are its success lines. createdNote and updatedNote get the frame number
    // appended to form the key's note.
    const wchar_t* setNoObject;
    const wchar_t* setLocked;
    const wchar_t* setBeyondLimit;
    const wchar_t* setCap;
    const wchar_t* updated;
    const wchar_t* added;
    const wchar_t* createdNote;
    const wchar_t* updatedNote;
    // Delete texts, in deleteKey's check order, then its success line.
    const wchar_t* deleteNoObject;
    const wchar_t* deleteLocked;
    const wchar_t* deleteBeyondLimit;
    const wchar_t* deleteNoKey;
    const wchar_t* deleted;
    // Clear texts: three refusals in clearKeys' check order, then cleared.
    const wchar_t* clearNoObject;
    const wchar_t* clearLocked;
    const wchar_t* clearEmpty;
    const wchar_t* cleared;
    // Apply texts: three refusals in applyKeyed's check order, then applied.
    const wchar_t* applyNoObject;
    const wchar_t* applyLocked;
    const wchar_t* applyEmpty;
    const wchar_t* applied;
    // Jump texts: two refusals, then the status line passed along with the target frame for each
    // direction.
    const wchar_t* jumpNoObject;
    const wchar_t* jumpEmpty;
    const wchar_t* jumpNext;
    const wchar_t* jumpPrevious;
};

// What differs between the three tracks. `fits` is the object kind a command needs; the camera
// and light commands skip the normal form before their delete and apply tests.
struct TransformFamily {
    using Track = TransformKeyframeTrack;
    using Key = TransformKeyframe;
    using Value = Transform;
    // Only the transform family normalizes its track before deleteKey and applyKeyed test for a
    // key or a sample.
    static constexpr bool normalizesBeforeTest = true;
    // Any object kind can hold transform keys.
    static bool fits(const SceneObject&) { return true; }
    static Track& track(SceneObject& o) { return o.transformAnimation; }
    static void normalize(SceneObject& o) { normalizeTransformTrack(o); }
    // The value a new or updated key stores is the object's current transform passed through the
    // clamp.
    static Value captured(const SceneObject& o) { return clampTransformValues(o.transform); }
    static void store(Key& key, const Value& v) { key.transform = v; }
    static std::optional<Value> sample(const SceneObject& o, std::int32_t f) { return sampleTransformTrack(o, f); }
    // The sampled value is clamped again as it is written back, so a key holding out-of-range
    // values still leaves the object in range.
    static void apply(SceneObject& o, const Value& v) { o.transform = clampTransformValues(v); }
    // Selects this family's list in the keyLookup helpers, such as findTrackKeyAtFrame and
    // makeUniqueKeyId.
    static constexpr KeyTrackKind kind = kTransformTrack;
    static const KeyFamilyTexts texts;
};

struct CameraFamily {
    using Track = CameraKeyframeTrack;
    using Key = CameraKeyframe;
    using Value = CameraSettings;
    static constexpr bool normalizesBeforeTest = false;
    static bool fits(const SceneObject& o) { return o.kind == ObjectKind::Camera; }
    static Track& track(SceneObject& o) { return o.cameraAnimation; }
    static void normalize(SceneObject& o) { normalizeCameraTrack(o); }
    static Value captured(const SceneObject& o) { return clampCameraSettings(o.camera); }
    static void store(Key& key, const Value& v) { key.camera = v; }
    static std::optional<Value> sample(const SceneObject& o, std::int32_t f) { return sampleCameraTrack(o, f); }
    // Clamps the settings and then runs normalizeCameraAndLight over the whole object. The
    // transform family has no such second step.
    static void apply(SceneObject& o, const Value& v) {
        o.camera = clampCameraSettings(v);
        normalizeCameraAndLight(o);
    }
    static constexpr KeyTrackKind kind = kCameraTrack;
    static const KeyFamilyTexts texts;
};

struct LightFamily {
    using Track = LightKeyframeTrack;
    using Key = LightKeyframe;
    using Value = LightSettings;
    static constexpr bool normalizesBeforeTest = false;
    static bool fits(const SceneObject& o) { return o.kind == ObjectKind::Light; }
    static Track& track(SceneObject& o) { return o.lightAnimation; }
    static void normalize(SceneObject& o) { normalizeLightTrack(o); }
    static Value captured(const SceneObject& o) { return clampLightSettings(o.light); }
    static void store(Key& key, const Value& v) { key.light = v; }
    static std::optional<Value> sample(const SceneObject& o, std::int32_t f) { return sampleLightTrack(o, f); }
    static void apply(SceneObject& o, const Value& v) {
        o.light = clampLightSettings(v);
        normalizeCameraAndLight(o);
    }
    static constexpr KeyTrackKind kind = kLightTrack;
    static const KeyFamilyTexts texts;
};

// Aggregate initialization is positional, so each string must stay in the same order as the
// KeyFamilyTexts fields.
const KeyFamilyTexts TransformFamily::texts = {
    L"\u25CF  Select an object before setting a transform keyframe",
    L"\u25CF  Selected object is locked; transform key not changed",
    L"\u25CF  Keys are limited to frames -100000 to 100000; transform key not changed",
    L"\u25CF  Transform keyframe limit reached for selected object",
    L"\u25CF  Updated transform keyframe at current frame",
    L"\u25CF  Added transform keyframe at current frame",
    L"Created by Phase 52 at frame ",
    L"Updated by Phase 52 at frame ",
    L"\u25CF  Select an object before deleting a transform keyframe",
    L"\u25CF  Selected object is locked; transform key not deleted",
    L"\u25CF  Keys are limited to frames -100000 to 100000; transform key not deleted",
    L"\u25CF  No transform keyframe at current frame",
    L"\u25CF  Deleted transform keyframe at current frame",
    L"\u25CF  Select an object before clearing transform keyframes",
    L"\u25CF  Selected object is locked; transform keys not cleared",
    L"\u25CF  Selected object has no transform keyframes",
    L"\u25CF  Cleared selected object transform keyframes",
    L"\u25CF  Select an object with transform keyframes first",
    L"\u25CF  Selected object is locked; keyed transform not applied",
    L"\u25CF  Selected object has no transform keys to apply",
    L"\u25CF  Applied keyed transform at current frame",
    L"\u25CF  Select an object with transform keyframes first",
    L"\u25CF  Selected object has no transform keyframes",
    L"Timeline jumped to next transform key",
    L"Timeline jumped to previous transform key",
};

const KeyFamilyTexts CameraFamily::texts = {
    L"\u25CF  Select a camera before setting a camera keyframe",
    L"\u25CF  Selected camera is locked; camera key not changed",
    L"\u25CF  Keys are limited to frames -100000 to 100000; camera key not changed",
    L"\u25CF  Camera keyframe limit reached for selected camera",
    L"\u25CF  Updated camera keyframe at current frame",
    L"\u25CF  Added camera keyframe at current frame",
    L"Created by Phase 53 at frame ",
    L"Updated by Phase 53 at frame ",
    L"\u25CF  Select a camera before deleting a camera keyframe",
    L"\u25CF  Selected camera is locked; camera key not deleted",
    L"\u25CF  Keys are limited to frames -100000 to 100000; camera key not deleted",
    L"\u25CF  No camera keyframe at current frame",
    L"\u25CF  Deleted camera keyframe at current frame",
    L"\u25CF  Select a camera before clearing camera keyframes",
    L"\u25CF  Selected camera is locked; camera keys not cleared",
    L"\u25CF  Selected camera has no camera keyframes",
    L"\u25CF  Cleared selected camera keyframes",
    L"\u25CF  Select a camera with camera keyframes first",
    L"\u25CF  Selected camera is locked; keyed camera settings not applied",
    L"\u25CF  Selected camera has no camera keys to apply",
    L"\u25CF  Applied keyed camera settings at current frame",
    L"\u25CF  Select a camera with keyframes first",
    L"\u25CF  Selected camera has no camera keyframes",
    L"Timeline jumped to next camera key",
    L"Timeline jumped to previous camera key",
};

const KeyFamilyTexts LightFamily::texts = {
    L"\u25CF  Select a light before setting a light keyframe",
    L"\u25CF  Selected light is locked; light key not changed",
    L"\u25CF  Keys are limited to frames -100000 to 100000; light key not changed",
    L"\u25CF  Light keyframe limit reached for selected light",
    L"\u25CF  Updated light keyframe at current frame",
    L"\u25CF  Added light keyframe at current frame",
    L"Created by Phase 53 at frame ",
    L"Updated by Phase 53 at frame ",
    L"\u25CF  Select a light before deleting a light keyframe",
    L"\u25CF  Selected light is locked; light key not deleted",
    L"\u25CF  Keys are limited to frames -100000 to 100000; light key not deleted",
    L"\u25CF  No light keyframe at current frame",
    L"\u25CF  Deleted light keyframe at current frame",
    L"\u25CF  Select a light before clearing light keyframes",
    L"\u25CF  Selected light is locked; light keys not cleared",
    L"\u25CF  Selected light has no light keyframes",
    L"\u25CF  Cleared selected light keyframes",
    L"\u25CF  Select a light with light keyframes first",
    L"\u25CF  Selected light is locked; keyed light settings not applied",
    L"\u25CF  Selected light has no light keys to apply",
    L"\u25CF  Applied keyed light settings at current frame",
    L"\u25CF  Select a light with keyframes first",
    L"\u25CF  Selected light has no light keyframes",
    L"Timeline jumped to next light key",
    L"Timeline jumped to previous light key",
};

// The selected object when it exists and is of the family's kind, else null.
template <typename Family>
SceneObject* findFittingSelection() {
    // Both a missing object and an object of the wrong kind give null. Callers report either case
    // with the same noObject text.
    SceneObject* object = findObjectById(appState.selectedObjectId);
    return object && Family::fits(*object) ? object : nullptr;
}

// Frames outside the key range are rejected. Each command that writes at the current frame tests
// this before taking an undo step.
bool isBeyondKeyLimit(std::int32_t frame) { return frame < kMinKeyFrame || frame > kMaxKeyFrame; }

// The shared tail of every successful edit: the document is marked changed and all panels are
// redrawn, then the status line is written.
void finishKeyChange(const wchar_t* status) {
    setDirty(true);
    refreshAllPanels();
    setStatusText(status);
}

// ===== set =======================================================================================

template <typename Family>
void setKey() {
    const KeyFamilyTexts& texts = Family::texts;
    SceneObject* object = findFittingSelection<Family>();
    if (!object) return setStatusText(texts.setNoObject);
    if (isEffectivelyLocked(*object)) return setStatusText(texts.setLocked);
    // The track is normalized before the frame and limit test, so that a refusal past this point
    // still leaves the track normalized.
    Family::normalize(*object);
    const std::int32_t frame = currentTimelineFrame();
    // A key beyond the limit would be written at the limit, onto whatever key sits there.
    if (isBeyondKeyLimit(frame)) return setStatusText(texts.setBeyondLimit);

    // The id is copied by value, and the selection is looked up again after the snapshot push. The
    // edit therefore never goes through the pointer taken before the push. If the selection no
    // longer matches, the tentative step is withdrawn without a status line.
    const std::wstring objectId = object->id;
    TentativeUndoPush push = pushTentativeUndoSnapshot();
    object = findFittingSelection<Family>();
    if (!object || object->id != objectId) {
        cancelTentativeUndoPush(push);
        return;
    }
    // The track is normalized on the object fetched after the push, before it is searched by
    // frame.
    Family::normalize(*object);
    const typename Family::Value value = Family::captured(*object);
    auto& track = Family::track(*object);
    const int existing = findTrackKeyAtFrame(*object, Family::kind, frame);
    bool added = false;
    // Updating keeps the key's id and frame and rewrites only its value, interpolation name and
    // note. For frame 24 the note becomes updatedNote followed by the formatted 24.
    if (existing >= 0) {
        auto& key = track.keyframes[static_cast<std::size_t>(existing)];
        Family::store(key, value);
        key.interpolation = normalizeInterpolationName(key.interpolation);
        key.note = texts.updatedNote + formatInteger(frame);
        track.selectedKeyId = key.id;
    } else if (track.keyframes.size() < kMaxKeysPerTrack) {
        typename Family::Key key;
        // keepIndex -1 because the new key is not yet in the track, so every existing key's id
        // counts as taken.
        key.id = makeUniqueKeyId(*object, Family::kind, frame, -1);
        key.frame = frame;
        Family::store(key, value);
        // New keys always start with Linear interpolation; updated keys keep their own
        // interpolation, passed through normalizeInterpolationName.
        key.interpolation = L"Linear";
        key.note = texts.createdNote + formatInteger(frame);
        track.selectedKeyId = key.id;
        // The key is appended at the end; the normalize call that follows brings the track back to
        // its normal form after the append.
        track.keyframes.push_back(std::move(key));
        added = true;
    } else {
        // At the cap the history goes back to exactly what it was, redo steps included.
        cancelTentativeUndoPush(push);
        return setStatusText(texts.setCap);
    }
    Family::normalize(*object);
    // added separates a new key from an updated one for the status line.
    finishKeyChange(added ? texts.added : texts.updated);
}

// ===== delete ====================================================================================

template <typename Family>
void deleteKey() {
    const KeyFamilyTexts& texts = Family::texts;
    SceneObject* object = findFittingSelection<Family>();
    if (!object) return setStatusText(texts.deleteNoObject);
    if (isEffectivelyLocked(*object)) return setStatusText(texts.deleteLocked);
    // Camera and light tracks are tested as stored, without normalizing first.
    if (Family::normalizesBeforeTest) Family::normalize(*object);
    const std::int32_t frame = currentTimelineFrame();
    if (isBeyondKeyLimit(frame)) return setStatusText(texts.deleteBeyondLimit);
    // The refusal tests all come before pushUndoSnapshot, so a refused delete takes no undo step.
    if (findTrackKeyAtFrame(*object, Family::kind, frame) < 0) return setStatusText(texts.deleteNoKey);

    pushUndoSnapshot();
    object = findFittingSelection<Family>();
    // If the selection no longer fits after the push, the command ends silently. The undo step
    // already pushed is not withdrawn.
    if (!object) return;
    auto& keys = Family::track(*object).keyframes;
    // remove_if drops every key on the frame, not only the first one found. With two keys at frame
    // 10, both go.
    keys.erase(std::remove_if(keys.begin(), keys.end(), [&](const auto& key) { return key.frame == frame; }),
               keys.end());
    // The selected key id is cleared whichever key was selected, so the inspector falls back to
    // its own key choice.
    Family::track(*object).selectedKeyId.clear();
    Family::normalize(*object);
    finishKeyChange(texts.deleted);
}

// ===== clear =====================================================================================

template <typename Family>
void clearKeys() {
    const KeyFamilyTexts& texts = Family::texts;
    SceneObject* object = findFittingSelection<Family>();
    if (!object) return setStatusText(texts.clearNoObject);
    if (isEffectivelyLocked(*object)) return setStatusText(texts.clearLocked);
    // An empty track is refused before any undo step is taken.
    if (Family::track(*object).keyframes.empty()) return setStatusText(texts.clearEmpty);

    pushUndoSnapshot();
    object = findFittingSelection<Family>();
    if (!object) return;
    // No normalize follows, since an empty track has nothing to order or repair.
    Family::track(*object).keyframes.clear();
    Family::track(*object).selectedKeyId.clear();
    finishKeyChange(texts.cleared);
}

// ===== apply =====================================================================================

template <typename Family>
void applyKeyed() {
    const KeyFamilyTexts& texts = Family::texts;
    SceneObject* object = findFittingSelection<Family>();
    if (!object) return setStatusText(texts.applyNoObject);
    if (isEffectivelyLocked(*object)) return setStatusText(texts.applyLocked);
    if (Family::normalizesBeforeTest) Family::normalize(*object);
    // Samples before the undo push. An empty optional means there was nothing to sample and gives
    // the applyEmpty refusal.
    const std::optional<typename Family::Value> sample = Family::sample(*object, currentTimelineFrame());
    if (!sample) return setStatusText(texts.applyEmpty);

    pushUndoSnapshot();
    object = findFittingSelection<Family>();
    if (!object) return;
    // Writes the sample taken before the push; the track is not sampled again on the refetched
    // object.
    Family::apply(*object, *sample);
    finishKeyChange(texts.applied);
}

// ===== jump ======================================================================================

template <typename Family>
void jumpToKey(bool next) {
    // Jumping needs no lock check and takes no undo step; it only moves the current frame through
    // timelineGoToFrame.
    const KeyFamilyTexts& texts = Family::texts;
    SceneObject* object = findFittingSelection<Family>();
    if (!object) return setStatusText(texts.jumpNoObject);
    const auto& keys = Family::track(*object).keyframes;
    if (keys.empty()) return setStatusText(texts.jumpEmpty);

    const std::int32_t current = currentTimelineFrame();
    std::int32_t target = next ? keys.front().frame : keys.back().frame;  // the wrap targets
    // Keys are walked in stored order. Next takes the first key after the current frame; previous
    // walks backwards and takes the first key before it. With keys at 10, 20 and 30 and the
    // current frame at 20, next gives 30 and previous gives 10. At frame 30, next finds nothing
    // and wraps to 10.
    if (next) {
        for (const auto& key : keys) {
            if (key.frame > current) {
                target = key.frame;
                break;
            }
        }
    } else {
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
            if (it->frame < current) {
                target = it->frame;
                break;
            }
        }
    }
    timelineGoToFrame(target, next ? texts.jumpNext : texts.jumpPrevious);
}

}  // namespace

// Each public command instantiates one template with its family. The camera and light variants
// refuse objects of other kinds through the family's fits test.
void setTransformKey() { setKey<TransformFamily>(); }
void setCameraKey() { setKey<CameraFamily>(); }
void setLightKey() { setKey<LightFamily>(); }

void deleteTransformKey() { deleteKey<TransformFamily>(); }
void deleteCameraKey() { deleteKey<CameraFamily>(); }
void deleteLightKey() { deleteKey<LightFamily>(); }

void clearTransformKeys() { clearKeys<TransformFamily>(); }
void clearCameraKeys() { clearKeys<CameraFamily>(); }
void clearLightKeys() { clearKeys<LightFamily>(); }

void applyKeyedTransform() { applyKeyed<TransformFamily>(); }
void applyKeyedCamera() { applyKeyed<CameraFamily>(); }
void applyKeyedLight() { applyKeyed<LightFamily>(); }

void jumpToTransformKey(bool next) { jumpToKey<TransformFamily>(next); }
void jumpToCameraKey(bool next) { jumpToKey<CameraFamily>(next); }
void jumpToLightKey(bool next) { jumpToKey<LightFamily>(next); }

}  // namespace bh
