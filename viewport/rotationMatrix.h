// A 3x3 rotation matrix equal to rotateEuler (or its inverse) for one set of Euler angles, so
// that code placing thousands of points per paint evaluates the sines and cosines once.
// Pure maths on Vec3; no state, no Qt.
#pragma once

#include "scene/vectorMath.h"

namespace bh {

// Rows of the matrix: the rotated vector is (dot(row0, v), dot(row1, v), dot(row2, v)).
struct RotationMatrix {
    Vec3 row0{1.0, 0.0, 0.0};
    Vec3 row1{0.0, 1.0, 0.0};
    Vec3 row2{0.0, 0.0, 1.0};
};

// The matrix that rotates as rotateEuler(v, rotation) does.
RotationMatrix makeRotationMatrix(const Vec3& rotation);

// The matrix that rotates as inverseRotateEuler(v, rotation) does.
RotationMatrix makeInverseRotationMatrix(const Vec3& rotation);

inline Vec3 applyRotation(const RotationMatrix& m, const Vec3& v) {
    return {m.row0.x * v.x + m.row0.y * v.y + m.row0.z * v.z,
            m.row1.x * v.x + m.row1.y * v.y + m.row1.z * v.z,
            m.row2.x * v.x + m.row2.y * v.y + m.row2.z * v.z};
}

}  // namespace bh
