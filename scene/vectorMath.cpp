#include "scene/vectorMath.h"

#include <cmath>

namespace bh {

bool operator==(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }
bool operator!=(const Vec2& a, const Vec2& b) { return !(a == b); }
bool operator==(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool operator!=(const Vec3& a, const Vec3& b) { return !(a == b); }

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(const Vec3& v, double s) { return {v.x * s, v.y * s, v.z * s}; }
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(const Vec3& v) { return std::sqrt(dot(v, v)); }

namespace {

Vec3 rotateAboutY(const Vec3& v, double degrees) {
    const double a = degreesToRadians(degrees);
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// The sign is chosen so that a negative angle tilts +z toward -y: the world is shown with y up
// and z away from the viewer, and the starter camera's -15 degrees must look down at the scene.
Vec3 rotateAboutX(const Vec3& v, double degrees) {
    const double a = degreesToRadians(degrees);
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {v.x, v.y * c + v.z * s, -v.y * s + v.z * c};
}

Vec3 rotateAboutZ(const Vec3& v, double degrees) {
    const double a = degreesToRadians(degrees);
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Vec3 rotateEuler(const Vec3& v, const Vec3& rotation) {
    return rotateAboutZ(rotateAboutX(rotateAboutY(v, rotation.y), rotation.x), rotation.z);
}

Vec3 inverseRotateEuler(const Vec3& v, const Vec3& rotation) {
    return rotateAboutY(rotateAboutX(rotateAboutZ(v, -rotation.z), -rotation.x), -rotation.y);
}

Vec3 normalizeVec3(const Vec3& v) {
    const double len = length(v);
    if (len <= 1e-6) return {0.0, 1.0, 0.0};
    return {v.x / len, v.y / len, v.z / len};
}

double wrapDegrees(double degrees) {
    double a = std::fmod(degrees, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a < -180.0) a += 360.0;
    return a;
}

}  // namespace bh
