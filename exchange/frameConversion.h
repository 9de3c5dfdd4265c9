// Between the exchange formats' right-handed frame (glTF and OBJ: x right, y up, z toward the
// viewer) and the scene's displayed frame (x right, y up, z away from the viewer): points change
// the sign of z, so a model shows exactly as other tools show it and keeps its winding as seen
// from the front. Also the 4x4 transform algebra of node hierarchies and its split into the
// scene's position, Euler rotation (applied Y, then X, then Z, as rotateEuler does) and scale.
// Pure functions; no state.
#pragma once

#include <array>

#include "scene/documentRecords.h"
#include "scene/vectorMath.h"

namespace bh {

// A 4x4 affine matrix in glTF's column-major order: element (row r, column c) is m[c * 4 + r].
using Matrix4 = std::array<double, 16>;

Matrix4 identityMatrix4();
// a * b: b is applied first.
Matrix4 multiplyMatrix4(const Matrix4& a, const Matrix4& b);

// The matrix of translation * rotation * scale; the quaternion (x, y, z, w) is normalised first
// (a zero or non-finite one counts as no rotation).
Matrix4 composeTrsMatrix(const Vec3& translation, const std::array<double, 4>& quaternion,
                         const Vec3& scale);

// The rotation matrix of a quaternion (x, y, z, w) after normalising, row-major 3x3.
std::array<double, 9> quaternionToRotation(const std::array<double, 4>& quaternion);

// A point or direction between the two frames (z changes sign both ways). Adding 0 turns a
// negated zero into a plain zero ("-0.00" would show in the inspector). Inline: an import
// converts every vertex it reads.
inline Vec3 exchangePointToScene(const Vec3& point) { return {point.x, point.y, -point.z + 0.0}; }
inline Vec3 scenePointToExchange(const Vec3& point) { return {point.x, point.y, -point.z + 0.0}; }

// The scene's Euler angles in degrees of a row-major rotation matrix given in the scene frame.
// Angles within 1e-9 degrees of a whole degree are snapped to it, so quarter turns come out
// exactly; at gimbal lock the Y angle is 0.
Vec3 eulerFromSceneRotation(const std::array<double, 9>& rotation);

// The row-major rotation matrix, in the scene frame, of the scene's Euler angles in degrees.
std::array<double, 9> sceneRotationFromEuler(const Vec3& degrees);

// Where the exporters write an object's points: the scene's own placement (scale, then rotation,
// then position, as objectLocalToWorld) carried into the exchange frame, with the rotation's
// sines taken once per object.
struct ExportPlacement {
    Transform transform;
    std::array<double, 9> rotation{1, 0, 0, 0, 1, 0, 0, 0, 1};  // row-major, scene frame
    bool mirrored = false;  // an odd number of negative scale factors: windings must turn round
};

ExportPlacement makeExportPlacement(const Transform& transform);

// A local point of the object at its world position in the exchange frame.
Vec3 placeForExport(const ExportPlacement& placement, const Vec3& localPoint);

// A matrix of the exchange frame as the scene's transform: the matrix is carried into the scene
// frame and split into translation, rotation and scale (a mirroring matrix gets a negative x
// scale). False when the matrix is not rotation-scale-translation (shear, projection, a zero
// scale axis or non-finite entries): outTransform then holds the nearest such transform.
bool decomposeToSceneTransform(const Matrix4& matrix, Transform& outTransform);

// The exchange-frame matrix of a scene transform (the inverse of decomposeToSceneTransform for
// the transforms it produces).
Matrix4 sceneTransformToMatrix(const Transform& transform);

// The unit quaternion (x, y, z, w) of a row-major rotation matrix in the exchange frame.
std::array<double, 4> rotationToQuaternion(const std::array<double, 9>& rotation);

}  // namespace bh
