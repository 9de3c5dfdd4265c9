/*
 * Builds the matrix by passing the three basis vectors through rotateEuler, or through
 * inverseRotateEuler for the inverse, and storing the results as columns. Because the rotation is
 * linear, applyRotation then matches the per-point call for any vector.
 */
#include "viewport/rotationMatrix.h"

namespace bh {
namespace {

// The images of the three basis vectors are the matrix's columns.
RotationMatrix fromColumns(const Vec3& c0, const Vec3& c1, const Vec3& c2) {
    RotationMatrix m;
    m.row0 = {c0.x, c1.x, c2.x};
    m.row1 = {c0.y, c1.y, c2.y};
    m.row2 = {c0.z, c1.z, c2.z};
    return m;
}

}  // namespace

RotationMatrix makeRotationMatrix(const Vec3& rotation) {
    return fromColumns(rotateEuler({1.0, 0.0, 0.0}, rotation), rotateEuler({0.0, 1.0, 0.0}, rotation),
                       rotateEuler({0.0, 0.0, 1.0}, rotation));
}

// Each inverted basis vector becomes a column in the same way, so this matrix undoes the other one
// for the same angles.
RotationMatrix makeInverseRotationMatrix(const Vec3& rotation) {
    return fromColumns(inverseRotateEuler({1.0, 0.0, 0.0}, rotation),
                       inverseRotateEuler({0.0, 1.0, 0.0}, rotation),
                       inverseRotateEuler({0.0, 0.0, 1.0}, rotation));
}

}  // namespace bh
