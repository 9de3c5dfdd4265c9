// The shaped meshes of the modifier previews: the Bend, Twist and Taper deformers, the Bevel,
// Solidify and Subdivision generators, the Lattice placeholder cage, and the preview colours.
// Each builder sees only the copy it is given and refuses meshes above its own size limit by
// leaving it unchanged, which keeps the per-paint evaluation bounded. Every builder is linear in
// the mesh size. No undo, no state, no drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scene/documentRecords.h"

namespace bh {

// Size limits above which a builder leaves the mesh as it is.
constexpr std::size_t kDeformerPreviewVertexLimit = 40000;
constexpr std::size_t kBevelPreviewLimit = 12000;
constexpr std::size_t kSolidifyPreviewLimit = 16000;
constexpr std::size_t kSubdivisionStepLimit = 30000;  // no further level beyond it

// The mesh builders behind the apply functions below: the new mesh (not yet finalised), or
// nothing when the builder leaves the mesh unchanged. The mesh must belong to a Mesh or Text
// object; each checks the mesh sizes itself. Non-finite numbers take the parameter's default.
std::optional<MeshData> makeBendPreviewMesh(const MeshData& mesh, const std::wstring& axis, double angleDegrees);
std::optional<MeshData> makeTwistPreviewMesh(const MeshData& mesh, const std::wstring& axis, double angleDegrees);
std::optional<MeshData> makeTaperPreviewMesh(const MeshData& mesh, const std::wstring& axis, double strength);
std::optional<MeshData> makeBevelPreviewMesh(const MeshData& mesh, double amount);
std::optional<MeshData> makeSolidifyPreviewMesh(const MeshData& mesh, double thickness, double offset);
// Up to `levels` (0..3) steps of subdivideMeshOnce.
std::optional<MeshData> makeSubdivisionPreviewMesh(const MeshData& mesh, std::int32_t levels, double smoothness);

// The labels the apply functions give the shaped mesh (MeshSummary::primitive).
extern const wchar_t* const kBendPreviewLabel;
extern const wchar_t* const kTwistPreviewLabel;
extern const wchar_t* const kTaperPreviewLabel;
extern const wchar_t* const kBevelPreviewLabel;
extern const wchar_t* const kSolidifyPreviewLabel;
extern const wchar_t* const kSubdivisionPreviewLabel;

// The object's mesh becomes `mesh`, labelled, and is finalised.
void replacePreviewMesh(SceneObject& object, MeshData mesh, const wchar_t* label);

// Bends the mesh around the axis ("X", "Y" or "Z"; anything else Y) by the angle in degrees.
void applyBendPreview(SceneObject& object, const std::wstring& axis, double angleDegrees);
// Twists the mesh about the axis, the angle spread from one end to the other.
void applyTwistPreview(SceneObject& object, const std::wstring& axis, double angleDegrees);
// Scales the mesh across the axis, growing along it by the strength (-0.85..1.5).
void applyTaperPreview(SceneObject& object, const std::wstring& axis, double strength);
// Insets every face toward its centroid by the amount (0.01..0.42) and rings it with quads.
void applyBevelPreview(SceneObject& object, double amount);
// Makes a closed shell of the thickness (0.01..2) placed by the offset (-1 inside .. 1 outside).
void applySolidifyPreview(SceneObject& object, double thickness, double offset);
// Applies subdivideMeshOnce up to `levels` times (0..3).
void applySubdivisionPreview(SceneObject& object, std::int32_t levels, double smoothness);

// One subdivision step: every n-sided face becomes n quads around its face point, keeping the
// source face's winding; original vertices move 18 % of the way to their neighbours' mean at
// smoothness 1. Finalised; empty for a mesh without vertices or faces.
MeshData subdivideMeshOnce(const MeshData& mesh, double smoothness);

// A new preview object: the padded box cage around the object's mesh bounds. The number of
// cells does not change it yet.
SceneObject buildLatticeCagePreview(const SceneObject& object, std::int32_t cells);
// The same around `mesh`, standing for the object's own mesh data (which is not read).
SceneObject buildLatticeCagePreview(const SceneObject& object, const MeshData& mesh, std::int32_t cells);

// Preview colours: the base material and every material slot (which the shading reads) take
// the colour, or have the tint added, each channel capped at 255.
void setPreviewColor(SceneObject& object, std::int32_t r, std::int32_t g, std::int32_t b);
void addPreviewTint(SceneObject& object, std::int32_t r, std::int32_t g, std::int32_t b);

}  // namespace bh
