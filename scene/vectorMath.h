// Points, directions and angles of the 3D code: Vec2, Vec3, Euler rotation and its inverse,
// normalisation and angle wrapping. Pure functions of their arguments; used by every subsystem
// that places, draws or picks objects. No state, no Qt, never throws.
#pragma once

#include <cmath>

namespace bh {

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Exact comparison: two values are equal only when every component is (NaN never is).
bool operator==(const Vec2& a, const Vec2& b);
bool operator!=(const Vec2& a, const Vec2& b);
bool operator==(const Vec3& a, const Vec3& b);
bool operator!=(const Vec3& a, const Vec3& b);

// Inline: the mesh drawers call these per face and vertex of every paint, where a call each
// cost more than the arithmetic.
inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(const Vec3& v, double s) { return {v.x * s, v.y * s, v.z * s}; }
inline double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vec3& v) { return std::sqrt(dot(v, v)); }

// pi as the angle conversions use it, and degrees to radians.
constexpr double kPi = 3.141592653589793;
constexpr double degreesToRadians(double degrees) { return degrees * kPi / 180.0; }

// Rotates v by Euler angles in degrees: about Y by rotation.y, then about X by rotation.x, then
// about Z by rotation.z. A negative angle about X tilts a forward (+z) direction down (-y); every
// object orientation (drawing, picking, local-to-world, camera views) goes through this.
Vec3 rotateEuler(const Vec3& v, const Vec3& rotation);

// The exact inverse of rotateEuler: about Z by -z, then about X by -x, then about Y by -y.
Vec3 inverseRotateEuler(const Vec3& v, const Vec3& rotation);

// v divided by its length; (0, 1, 0) when the length is 1e-6 or less. NaN and infinities pass.
inline Vec3 normalizeVec3(const Vec3& v) {
    const double len = length(v);
    if (len <= 1e-6) return {0.0, 1.0, 0.0};
    return {v.x / len, v.y / len, v.z / len};
}

// The angle brought into [-180, 180] (both ends kept as they are).
double wrapDegrees(double degrees);

}  // namespace bh
