// Sections: track access | editing commands | selection commands | texts and refresh.
#include "animation/keyframeInspector.h"

#include <algorithm>

#include "animation/animationPose.h"
#include "animation/keyLookup.h"
#include "animation/keyframeSampling.h"
#include "animation/timelineCommands.h"
#include "chrome/windowText.h"
#include "platform/window.h"
#include "scene/appState.h"
#include "scene/cameraLightNormalForm.h"
#include "scene/documentStatus.h"
#include "scene/fieldClamp.h"
#include "scene/hierarchy.h"
#include "scene/keyframeTracks.h"
#include "scene/numberText.h"
#include "scene/objectFactory.h"
#include "scene/timelineSettings.h"
#include "scene/transformNormalForm.h"
#include "scene/undoHistory.h"
#include "shell/panelRefresh.h"

namespace bh {
namespace {

// Status line that runInspectorEdit shows when no track kind resolves or the resolved key index is
// negative.
const wchar_t* const kNoInspectorKey = L"\u25CF  No inspector key is selected";
// Status line that kindMatches shows when a camera or light key sits on an object of another kind.
const wchar_t* const kKindMismatch = L"\u25CF  Selected key type does not match the selected object kind";

// ===== track access ==============================================================================

template <typename Tracks>
void eraseKey(Tracks& keys, int index) {
    // The index reaches here from runInspectorEdit, which has already refused a negative one.
    keys.erase(keys.begin() + index);
}

// A camera key belongs to a Camera and a light key to a Light.
bool kindFitsObject(const SceneObject& object, KeyTrackKind kind) {
    // Only camera and light tracks are tied to an object kind; every other kind, transform
    // included, fits any object.
    if (kind == kCameraTrack) return object.kind == ObjectKind::Camera;
    if (kind == kLightTrack) return object.kind == ObjectKind::Light;
    return true;
}

// The generic lambda lets one reader serve all three key types; the result stays empty if
// editTrackKey does not call it.
std::wstring keyInterpolation(const SceneObject& object, KeyTrackKind kind, int index) {
    std::wstring curve;
    editTrackKey(object, kind, index, [&](const auto& key) { curve = key.interpolation; });
    return curve;
}

// ===== editing commands ==========================================================================

struct InspectorCommandTexts {
    // Shown when the selected id finds no object; the locked text is shown when the object is
    // effectively locked.
    const wchar_t* noObject;
    const wchar_t* locked;
};

// The shared steps of the five editing commands: the selection, its lock, the inspector key, the
// command's own test (which may refuse with a status line), one undo step, the effect, the
// refresh. The effect gets the object found again after the snapshot.
template <typename Test, typename Effect>
void runInspectorEdit(const InspectorCommandTexts& texts, Test test, Effect effect) {
    // Every refusal before the test sets a status line and returns before any undo step, so a
    // refused command leaves the scene and the dirty flag untouched.
    SceneObject* object = findObjectById(appState.selectedObjectId);
    if (!object) return setStatusText(texts.noObject);
    if (isEffectivelyLocked(*object)) return setStatusText(texts.locked);
    const KeyTrackKind kind = resolveInspectorTrackKind(object);
    const int index = resolveInspectorKeyIndex(*object, kind);
    if (kind == kNoTrack || index < 0) return setStatusText(kNoInspectorKey);
    // The test sets its own status line when it refuses, so false returns here without an undo
    // step or any change.
    if (!test(*object, kind, index)) return;
    // The id is kept as a value because the object is looked up again after the snapshot, and the
    // earlier pointer is not used past it.
    const std::wstring objectId = object->id;
    pushUndoSnapshot();
    object = findObjectById(objectId);
    // If the object is gone after the snapshot, the undo step has been pushed but nothing else
    // happens and no status is set.
    if (!object) return;
    // The kind and index resolved before the snapshot are reused for the object found again.
    const std::wstring status = effect(*object, kind, index);
    setDirty(true);
    refreshAllPanels();
    setStatusText(status);
}

// Used by the commands that work on any track kind, delete and set interpolation, which need no
// kind check.
bool noTest(const SceneObject&, KeyTrackKind, int) { return true; }

// Used by capture and apply, which copy values between the object and a camera or light key and so
// need the kinds to agree.
bool kindMatches(const SceneObject& object, KeyTrackKind kind, int) {
    if (kindFitsObject(object, kind)) return true;
    setStatusText(kKindMismatch);
    return false;
}

}  // namespace

void applyInspectorKeyMetadata() {
    // Shared by both lambdas: the test, which runs first, stores the clamped frame and the effect
    // reads it.
    std::int32_t frame = 0;
    runInspectorEdit(
        {L"\u25CF  Select an object with keyframes first",
         L"\u25CF  Selected object is locked; key metadata not changed"},
        [&](const SceneObject& object, KeyTrackKind kind, int index) {
            // A field that does not start with a digit, after spaces and an optional sign, falls
            // back to the key's current frame; for example "abc" keeps the frame unchanged.
            frame = readFrameField(appState.ui.keyFrameEdit, getTrackKeyFrame(object, kind, index));
            frame = clampInt(frame, kMinKeyFrame, kMaxKeyFrame);
            // The key's own index is excluded, so keeping the same frame passes; a clash is
            // refused before the undo step is pushed.
            if (!isFrameUsedByOtherKey(object, kind, frame, index)) return true;
            setStatusText(L"\u25CF  Another key already exists at that frame; metadata not changed");
            return false;
        },
        [&](SceneObject& object, KeyTrackKind kind, int index) {
            // The curve and the note are read only in the effect, after the snapshot, since the
            // test needs just the frame.
            const std::wstring curve = normalizeInterpolationName(readWindowText(appState.ui.keyCurveEdit));
            const std::wstring note = sanitizeKeyNote(readWindowText(appState.ui.keyNoteEdit));
            // A key that changes frame takes its new frame's id, as a dragged key does, so that a
            // key set later at the old frame never shares its id.
            const std::wstring newId = getTrackKeyFrame(object, kind, index) == frame
                                           ? getTrackKeyId(object, kind, index)
                                           : makeUniqueKeyId(object, kind, frame, index);
            // The generic lambda sets the same fields on whichever key type the kind selects.
            editTrackKey(object, kind, index, [&](auto& key) {
                key.frame = frame;
                key.interpolation = curve;
                key.note = note;
                key.id = newId;
            });
            // The track's selection is stored by id, so it must follow the key's new id or it
            // would name no key.
            trackSelectedKeyId(object, kind) = newId;
            // A changed frame can break the frame order that the samplers rely on; normalizing
            // restores the track's normal form.
            normalizeKeyTrack(object, kind);
            return std::wstring(L"\u25CF  Keyframe Inspector metadata applied");
        });
}

void captureObjectIntoInspectorKey() {
    runInspectorEdit(
        {L"\u25CF  Select an object with a keyframe first",
         L"\u25CF  Selected object is locked; key values not changed"},
        kindMatches, [](SceneObject& object, KeyTrackKind kind, int index) {
            // The object's live values are clamped on the way into the key, so a key never stores
            // an out-of-range value from the object.
            switch (kind) {
                case kTransformTrack:
                    // The index is already known to be non-negative, so the cast to size_t keeps
                    // its value.
                    object.transformAnimation.keyframes[static_cast<std::size_t>(index)].transform =
                        clampTransformValues(object.transform);
                    break;
                case kCameraTrack:
                    object.cameraAnimation.keyframes[static_cast<std::size_t>(index)].camera =
                        clampCameraSettings(object.camera);
                    break;
                case kLightTrack:
                    object.lightAnimation.keyframes[static_cast<std::size_t>(index)].light =
                        clampLightSettings(object.light);
                    break;
                default: break;
            }
            normalizeKeyTrack(object, kind);
            return std::wstring(L"\u25CF  Captured current object values into selected keyframe");
        });
}

void applyInspectorKeyToObject() {
    runInspectorEdit(
        {L"\u25CF  Select an object with a keyframe first", L"\u25CF  Selected object is locked; key not applied"},
        kindMatches, [](SceneObject& object, KeyTrackKind kind, int index) {
            const auto i = static_cast<std::size_t>(index);
            switch (kind) {
                case kTransformTrack:
                    // A transform key only needs clamping; camera and light changes also go
                    // through normalizeCameraAndLight.
                    object.transform = clampTransformValues(object.transformAnimation.keyframes[i].transform);
                    break;
                case kCameraTrack:
                    object.camera = clampCameraSettings(object.cameraAnimation.keyframes[i].camera);
                    normalizeCameraAndLight(object);
                    break;
                case kLightTrack:
                    object.light = clampLightSettings(object.lightAnimation.keyframes[i].light);
                    normalizeCameraAndLight(object);
                    break;
                default: break;
            }
            // The keys are only read here, so the track is not normalized.
            return std::wstring(L"\u25CF  Applied selected keyframe values to object");
        });
}

void deleteInspectorKey() {
    runInspectorEdit(
        {L"\u25CF  Select an object with a keyframe first", L"\u25CF  Selected object is locked; key not deleted"},
        noTest, [](SceneObject& object, KeyTrackKind kind, int index) {
            switch (kind) {
                case kTransformTrack: eraseKey(object.transformAnimation.keyframes, index); break;
                case kCameraTrack: eraseKey(object.cameraAnimation.keyframes, index); break;
                case kLightTrack: eraseKey(object.lightAnimation.keyframes, index); break;
                default: break;
            }
            // The stored id named the removed key, so it is cleared and the inspector resolves
            // another key on its next refresh.
            trackSelectedKeyId(object, kind).clear();
            normalizeKeyTrack(object, kind);
            return std::wstring(L"\u25CF  Deleted selected inspector keyframe");
        });
}

void setInspectorKeyInterpolation(const std::wstring& name) {
    // Normalized once, before the edit, so the key and the status line both carry the canonical
    // name.
    const std::wstring curve = normalizeInterpolationName(name);
    runInspectorEdit(
        {L"\u25CF  Select an object with a keyframe first",
         L"\u25CF  Selected object is locked; interpolation not changed"},
        noTest, [&](SceneObject& object, KeyTrackKind kind, int index) {
            editTrackKey(object, kind, index, [&](auto& key) { key.interpolation = curve; });
            normalizeKeyTrack(object, kind);
            return L"\u25CF  Keyframe Inspector interpolation set to " + curve;
        });
}

// ===== selection commands ========================================================================

void selectInspectorKeyAtCurrentFrame() {
    // This command checks no lock and pushes no undo step, yet it normalizes all three tracks in
    // place so the frame lookups below see sorted tracks.
    SceneObject* object = findObjectById(appState.selectedObjectId);
    if (!object) return setStatusText(L"\u25CF  Select an object before choosing an inspector key");
    normalizeTransformTrack(*object);
    normalizeCameraTrack(*object);
    normalizeLightTrack(*object);
    const std::int32_t frame = currentTimelineFrame();
    // Picks which of the object's tracks has a key on the current frame; kNoTrack means none does.
    const KeyTrackKind kind = findKeyedTrackAtFrame(*object, frame);
    if (kind == kNoTrack) {
        return setStatusText(L"\u25CF  No keyframe exists at the current frame for the selected object");
    }
    trackSelectedKeyId(*object, kind) = getTrackKeyId(*object, kind, findTrackKeyAtFrame(*object, kind, frame));
    // The selection is document data, so the scene is marked dirty even though no undo step is
    // pushed.
    setDirty(true);
    refreshAllPanels();
    setStatusText(L"\u25CF  Keyframe Inspector selected current " + getTrackKindName(kind) + L" key");
}

void selectAdjacentInspectorKey(bool next) {
    SceneObject* object = findObjectById(appState.selectedObjectId);
    if (!object) return setStatusText(L"\u25CF  Select an object with keyframes first");
    const KeyTrackKind kind = resolveInspectorTrackKind(object);
    const int count = trackKeyCount(*object, kind);
    if (kind == kNoTrack || count == 0) return setStatusText(L"\u25CF  Selected object has no keyframes to inspect");
    // A negative index counts as 0 before the step, then the result wraps. With 3 keys: index 2
    // and next gives 3, which wraps to 0; index 0 and previous gives -1, which wraps to 2.
    int i = std::max(resolveInspectorKeyIndex(*object, kind), 0) + (next ? 1 : -1);
    if (i >= count) i = 0;
    if (i < 0) i = count - 1;
    // The id and the frame are read from the object before the snapshot and applied to the object
    // found again afterwards.
    const std::wstring id = getTrackKeyId(*object, kind, i);
    const std::int32_t keyFrame = getTrackKeyFrame(*object, kind, i);

    const std::wstring objectId = object->id;
    pushUndoSnapshot();
    object = findObjectById(objectId);
    if (!object) return;
    trackSelectedKeyId(*object, kind) = id;
    // Written directly rather than through timelineCommitSettings, so the selection and the frame
    // change share this one undo step.
    TimelineSettings settings = appState.project.scene.timelineSettings;
    normalizeTimelineSettings(settings);
    // A key outside the range moves the current frame to the nearest bound; a key at 150 with the
    // range 1-120 sets frame 120.
    settings.currentFrame = clampInt(keyFrame, settings.frameStart, settings.frameEnd);
    appState.project.scene.timelineSettings = settings;
    // Poses the scene at the new current frame, so the viewport shows the key just selected.
    poseAnimatedObjects(settings.currentFrame);
    setDirty(true);
    refreshAllPanels();
    setStatusText(std::wstring(L"\u25CF  Keyframe Inspector selected ") + (next ? L"next " : L"previous ") +
                  getTrackKindName(kind) + L" key");
}

// ===== texts and refresh =========================================================================

std::wstring describeInspectorKey(const SceneObject* object) {
    if (!object) return L"Key Inspector: no selection";
    const KeyTrackKind kind = resolveInspectorTrackKind(object);
    if (kind == kNoTrack) return L"Key Inspector: no key selected; set a key first";
    const int index = resolveInspectorKeyIndex(*object, kind);
    if (index < 0) return L"Key Inspector: no key selected";
    // The position is shown one-based: index 0 of a 2-key track reads "1/2".
    return L"Key Inspector: " + getTrackKindName(kind) + L" " + formatInteger(index + 1) + L"/" +
           formatInteger(trackKeyCount(*object, kind)) + L"  frame " +
           formatInteger(getTrackKeyFrame(*object, kind, index)) + L"  curve " +
           keyInterpolation(*object, kind, index) + L"  " + getTrackKeyId(*object, kind, index);
}

std::wstring describeInspectorKeyValues(const SceneObject* object) {
    if (!object) return L"Values: no selection";
    const KeyTrackKind kind = resolveInspectorTrackKind(object);
    const int index = resolveInspectorKeyIndex(*object, kind);
    if (kind == kNoTrack || index < 0) return L"Values: no key selected";
    // Every value is shown with two decimals.
    auto f = [](double v) { return formatFixed(v, 2); };
    auto v3 = [&](const Vec3& v) { return f(v.x) + L", " + f(v.y) + L", " + f(v.z); };
    const auto i = static_cast<std::size_t>(index);
    switch (kind) {
        case kTransformTrack: {
            const TransformKeyframe& key = object->transformAnimation.keyframes[i];
            return L"Values: Pos " + v3(key.transform.position) + L" | Rot " + v3(key.transform.rotation) +
                   L" | Scale " + v3(key.transform.scale) + L" | Curve " + describeInterpolation(key.interpolation);
        }
        case kCameraTrack: {
            const CameraKeyframe& key = object->cameraAnimation.keyframes[i];
            return L"Values: FOV " + f(key.camera.fov) + L" | Clip " + f(key.camera.nearClip) + L"-" +
                   f(key.camera.farClip) + L" | Aspect " + f(key.camera.aspect) + L" | Curve " +
                   describeInterpolation(key.interpolation);
        }
        // Every kind other than transform and camera reads the light track; kNoTrack has already
        // returned above.
        default: {
            const LightKeyframe& key = object->lightAnimation.keyframes[i];
            const LightSettings& l = key.light;
            return L"Values: " + l.type + L" | Int " + f(l.intensity) + L" | Range " + f(l.range) + L" | Spot " +
                   f(l.spotAngle) + L" | Area " + f(l.areaSize) + L" | RGB " + formatInteger(l.r) + L"," +
                   formatInteger(l.g) + L"," + formatInteger(l.b) + L" | Curve " +
                   describeInterpolation(key.interpolation);
        }
    }
}

void refreshKeyframeInspector(const SceneObject* object) {
    const UiHandles& ui = appState.ui;
    // Null handles are skipped, so the refresh works whether or not each control exists.
    auto write = [](WindowHandle control, const std::wstring& text) {
        if (control) setWindowText(control, text);
    };
    write(ui.keyInspectorTitleLabel, L"Keyframe Inspector / Curves v1");
    write(ui.keyInspectorSummaryLabel, describeInspectorKey(object));
    write(ui.keyInspectorValuesLabel, describeInspectorKeyValues(object));
    const KeyTrackKind kind = resolveInspectorTrackKind(object);
    // The index is resolved only when there is an object; -1 stands for no key.
    const int index = object ? resolveInspectorKeyIndex(*object, kind) : -1;
    // With no key, the edit fields are emptied so stale values cannot be applied.
    if (!object || kind == kNoTrack || index < 0) {
        write(ui.keyFrameEdit, L"");
        write(ui.keyCurveEdit, L"");
        write(ui.keyNoteEdit, L"");
        return;
    }
    if (ui.keyFrameEdit) setFieldInt(ui.keyFrameEdit, getTrackKeyFrame(*object, kind, index));
    // The const visitor reads the curve and the note from whichever key type the kind selects.
    editTrackKey(*object, kind, index, [&](const auto& key) {
        write(ui.keyCurveEdit, key.interpolation);
        write(ui.keyNoteEdit, key.note);
    });
}

// The length is checked before each character, so the result never exceeds kMaxKeyNoteLength. For
// example, "a", tab, "b", char 1, "c" becomes "a bc". Characters from 128 up are kept.
std::wstring sanitizeKeyNote(const std::wstring& text) {
    std::wstring note;
    for (const wchar_t c : text) {
        if (note.size() >= kMaxKeyNoteLength) break;
        if (c == L'\t' || c == L'\r' || c == L'\n') {
            note.push_back(L' ');
        } else if (c >= 32 && c != 0x7F) {
            note.push_back(c);
        }
    }
    return note;
}

}  // namespace bh
