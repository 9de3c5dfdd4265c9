/*
 * Converts points and transforms between the exchange frame and the scene frame, and does the 4x4
 * algebra of node transforms. composeTrsMatrix and multiplyMatrix4 build and chain column-major
 * matrices. decomposeToSceneTransform mirrors a matrix through z and splits it into position,
 * scene Euler angles and scale. sceneTransformToMatrix rebuilds the matrix and mirrors it back.
 * Rotations pass between quaternions, row-major 3x3 matrices and Euler angles, and every matrix
 * entry is reached through at(), which hides the column-major order. Nothing is kept between
 * calls.
 */
#include "exchange/frameConversion.h"

#include <algorithm>
#include <cmath>

namespace bh {
namespace {

constexpr double kRadiansToDegrees = 57.29577951308232;

// Element (row, column) of the column-major array: for example, the x translation at (0, 3) is
// m[12].
double& at(Matrix4& m, int row, int column) { return m[column * 4 + row]; }
double at(const Matrix4& m, int row, int column) { return m[column * 4 + row]; }

// The matrix seen from the other frame: S * m * S with S = diag(1, 1, -1, 1).
Matrix4 mirrorZ(const Matrix4& m) {
    Matrix4 out = m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // An entry changes sign when exactly one of its row and column is z. The z translation
            // at (2, 3) flips, while (2, 2) is negated twice and keeps its sign.
            if ((r == 2) != (c == 2)) at(out, r, c) = -at(m, r, c);
        }
    }
    return out;
}

double snapDegrees(double degrees) {
    const double whole = std::round(degrees);
    const double snapped = std::fabs(degrees - whole) < 1e-9 ? whole : degrees;
    return snapped + 0.0;  // no negative zero
}

// Rounding noise of a matrix product (1 + 2e-16) is dropped, so a unit scale reads as 1.
double snapScale(double value) {
    // The value is rounded to nine decimals and kept rounded only within a relative 1e-12. So
    // 1.0000000000000002 becomes 1, but 0.123456789012 differs by 1.2e-11 and stays as it is.
    const double nice = std::round(value * 1e9) / 1e9;
    return std::fabs(value - nice) <= 1e-12 * std::max(1.0, std::fabs(value)) ? nice : value;
}

// Column c of a row-major 3x3 is entries c, 3 + c and 6 + c.
Vec3 column(const std::array<double, 9>& r, int c) { return {r[c], r[3 + c], r[6 + c]}; }

void setColumn(std::array<double, 9>& r, int c, const Vec3& v) {
    r[c] = v.x;
    r[3 + c] = v.y;
    r[6 + c] = v.z;
}

bool isFiniteMatrix(const Matrix4& m) {
    return std::all_of(m.begin(), m.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

Matrix4 identityMatrix4() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix4 multiplyMatrix4(const Matrix4& a, const Matrix4& b) {
    Matrix4 out{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            // The usual product rule, out(r, c) = sum over k of a(r, k) * b(k, c); at() keeps it
            // independent of the storage order.
            for (int k = 0; k < 4; ++k) sum += at(a, r, k) * at(b, k, c);
            at(out, r, c) = sum;
        }
    }
    return out;
}

std::array<double, 9> quaternionToRotation(const std::array<double, 4>& quaternion) {
    double x = quaternion[0], y = quaternion[1], z = quaternion[2], w = quaternion[3];
    const double norm = std::sqrt(x * x + y * y + z * z + w * w);
    // A zero or non-finite norm would divide into NaN, so it gives the identity instead.
    if (!std::isfinite(norm) || norm < 1e-12) return {1, 0, 0, 0, 1, 0, 0, 0, 1};
    x /= norm;
    y /= norm;
    z /= norm;
    w /= norm;
    // For example, (0, 0, sin 45°, cos 45°) is a quarter turn about z: r[1] = -1, r[3] = 1 and
    // r[0] = 0.
    return {1 - 2 * (y * y + z * z), 2 * (x * y - w * z),     2 * (x * z + w * y),
            2 * (x * y + w * z),     1 - 2 * (x * x + z * z), 2 * (y * z - w * x),
            2 * (x * z - w * y),     2 * (y * z + w * x),     1 - 2 * (x * x + y * y)};
}

Matrix4 composeTrsMatrix(const Vec3& translation, const std::array<double, 4>& quaternion,
                         const Vec3& scale) {
    const std::array<double, 9> r = quaternionToRotation(quaternion);
    const double s[3] = {scale.x, scale.y, scale.z};
    Matrix4 m = identityMatrix4();
    for (int row = 0; row < 3; ++row) {
        // Each rotation column c is multiplied by scale c, so scale acts before rotation;
        // translation goes in column 3.
        for (int c = 0; c < 3; ++c) at(m, row, c) = r[row * 3 + c] * s[c];
    }
    at(m, 0, 3) = translation.x;
    at(m, 1, 3) = translation.y;
    at(m, 2, 3) = translation.z;
    return m;
}

Vec3 eulerFromSceneRotation(const std::array<double, 9>& r) {
    // The scene applies R = Rz(z) * Rx(-x) * Ry(y) (its X rotation turns the other way round).
    const double r21 = std::clamp(r[7], -1.0, 1.0);
    // In Rz(z) * Rx(-x) * Ry(y), r[7] is sin(-x): an X angle of 30° gives r[7] = -0.5, a = -30°,
    // and the return value 30.
    const double a = std::asin(r21);
    double yaw = 0.0;
    double roll = 0.0;
    // When cos a is near zero, Y and Z turn about the same axis. Y is then left at 0, and the
    // remaining turn is read as Z from r[3] and r[0], which hold sin z and cos z there.
    if (std::fabs(r21) < 1.0 - 1e-12) {
        yaw = std::atan2(-r[6], r[8]);
        roll = std::atan2(-r[1], r[4]);
    } else {
        roll = std::atan2(r[3], r[0]);
    }
    return {snapDegrees(-a * kRadiansToDegrees), snapDegrees(yaw * kRadiansToDegrees),
            snapDegrees(roll * kRadiansToDegrees)};
}

std::array<double, 9> sceneRotationFromEuler(const Vec3& degrees) {
    // The columns are the images of the axes under rotateEuler, so the matrix matches rotateEuler
    // by construction.
    const Vec3 ex = rotateEuler({1, 0, 0}, degrees);
    const Vec3 ey = rotateEuler({0, 1, 0}, degrees);
    const Vec3 ez = rotateEuler({0, 0, 1}, degrees);
    std::array<double, 9> r{};
    setColumn(r, 0, ex);
    setColumn(r, 1, ey);
    setColumn(r, 2, ez);
    return r;
}

ExportPlacement makeExportPlacement(const Transform& transform) {
    ExportPlacement placement;
    placement.transform = transform;
    placement.rotation = sceneRotationFromEuler(transform.rotation);
    // For example, scale (-1, 1, 1) mirrors, while (-1, -1, 1) is a half turn and does not.
    placement.mirrored = transform.scale.x * transform.scale.y * transform.scale.z < 0.0;
    return placement;
}

Vec3 placeForExport(const ExportPlacement& placement, const Vec3& localPoint) {
    const Transform& t = placement.transform;
    const std::array<double, 9>& r = placement.rotation;
    // Scale, then rotation, then position, all in the scene frame; the z flip comes last.
    const Vec3 s{localPoint.x * t.scale.x, localPoint.y * t.scale.y, localPoint.z * t.scale.z};
    const Vec3 world{r[0] * s.x + r[1] * s.y + r[2] * s.z + t.position.x,
                     r[3] * s.x + r[4] * s.y + r[5] * s.z + t.position.y,
                     r[6] * s.x + r[7] * s.y + r[8] * s.z + t.position.z};
    return scenePointToExchange(world);
}

bool decomposeToSceneTransform(const Matrix4& matrix, Transform& outTransform) {
    Transform result;
    if (!isFiniteMatrix(matrix)) {
        outTransform = result;
        return false;
    }
    // The mirror is applied first so that the angles come out as scene Euler angles.
    const Matrix4 m = mirrorZ(matrix);
    // An affine matrix has the last row 0 0 0 1; any other last row clears trs, but the nearest
    // transform is still built.
    bool trs = std::fabs(at(m, 3, 0)) < 1e-9 && std::fabs(at(m, 3, 1)) < 1e-9 &&
               std::fabs(at(m, 3, 2)) < 1e-9 && std::fabs(at(m, 3, 3) - 1.0) < 1e-9;
    // Adding 0.0 turns a negative zero into a plain zero.
    result.position = {at(m, 0, 3) + 0.0, at(m, 1, 3) + 0.0, at(m, 2, 3) + 0.0};

    std::array<double, 9> r{};
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) r[row * 3 + c] = at(m, row, c);
    }
    double s[3];
    for (int c = 0; c < 3; ++c) {
        // The column lengths are the scale factors. The negated test also rejects NaN.
        s[c] = length(column(r, c));
        if (!(s[c] > 1e-12)) {
            // A flattened axis has no direction to keep: the transform keeps position only.
            outTransform = result;
            return false;
        }
        setColumn(r, c, column(r, c) * (1.0 / s[c]));
    }
    const double det = dot(cross(column(r, 0), column(r, 1)), column(r, 2));
    // A negative determinant means mirroring, and x takes the sign. diag(1, 1, -1) becomes scale
    // (-1, 1, 1) with r = diag(-1, 1, -1), a half turn about Y.
    if (det < 0.0) {
        s[0] = -s[0];
        setColumn(r, 0, column(r, 0) * -1.0);
    }
    // Orthogonal columns are what a rotation has; anything else is shear.
    const double d01 = dot(column(r, 0), column(r, 1));
    const double d02 = dot(column(r, 0), column(r, 2));
    const double d12 = dot(column(r, 1), column(r, 2));
    if (std::fabs(d01) > 1e-6 || std::fabs(d02) > 1e-6 || std::fabs(d12) > 1e-6) trs = false;
    // The nearest rotation: Gram-Schmidt from the first two columns.
    const Vec3 c0 = normalizeVec3(column(r, 0));
    const Vec3 c1 = normalizeVec3(column(r, 1) - c0 * dot(c0, column(r, 1)));
    const Vec3 c2 = cross(c0, c1);
    setColumn(r, 0, c0);
    setColumn(r, 1, c1);
    setColumn(r, 2, c2);

    result.rotation = eulerFromSceneRotation(r);
    result.scale = {snapScale(s[0]), snapScale(s[1]), snapScale(s[2])};
    outTransform = result;
    return trs;
}

Matrix4 sceneTransformToMatrix(const Transform& transform) {
    const std::array<double, 9> r = sceneRotationFromEuler(transform.rotation);
    const double s[3] = {transform.scale.x, transform.scale.y, transform.scale.z};
    Matrix4 m = identityMatrix4();
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) at(m, row, c) = r[row * 3 + c] * s[c];
    }
    at(m, 0, 3) = transform.position.x;
    at(m, 1, 3) = transform.position.y;
    at(m, 2, 3) = transform.position.z;
    // mirrorZ is its own inverse (S * S = I), so the matrix returns to the exchange frame.
    return mirrorZ(m);
}

std::array<double, 4> rotationToQuaternion(const std::array<double, 9>& r) {
    double x, y, z, w;
    const double trace = r[0] + r[4] + r[8];
    // The branch follows the largest of the trace and the diagonal, so s is never small. A half
    // turn about x, diag(1, -1, -1), has trace -1 and takes the second branch: s = 4, giving (1,
    // 0, 0, 0).
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (r[7] - r[5]) / s;
        y = (r[2] - r[6]) / s;
        z = (r[3] - r[1]) / s;
    } else if (r[0] > r[4] && r[0] > r[8]) {
        const double s = std::sqrt(1.0 + r[0] - r[4] - r[8]) * 2.0;
        w = (r[7] - r[5]) / s;
        x = 0.25 * s;
        y = (r[1] + r[3]) / s;
        z = (r[2] + r[6]) / s;
    } else if (r[4] > r[8]) {
        const double s = std::sqrt(1.0 + r[4] - r[0] - r[8]) * 2.0;
        w = (r[2] - r[6]) / s;
        x = (r[1] + r[3]) / s;
        y = 0.25 * s;
        z = (r[5] + r[7]) / s;
    } else {
        const double s = std::sqrt(1.0 + r[8] - r[0] - r[4]) * 2.0;
        w = (r[3] - r[1]) / s;
        x = (r[2] + r[6]) / s;
        y = (r[5] + r[7]) / s;
        z = 0.25 * s;
    }
    const double norm = std::sqrt(x * x + y * y + z * z + w * w);
    // A non-positive or NaN norm gives the identity quaternion.
    if (!(norm > 0.0)) return {0, 0, 0, 1};
    // q and -q are the same rotation; keeping w non-negative gives one answer for each matrix.
    if (w < 0.0) return {-x / norm, -y / norm, -z / norm, -w / norm};
    return {x / norm, y / norm, z / norm, w / norm};
}

}  // namespace bh
