#include "scene/vectorMath.h"

#include <cmath>

namespace bh {

bool operator==(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }
bool operator!=(const Vec2& a, const Vec2& b) { return !(a == b); }
bool operator==(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool operator!=(const Vec3& a, const Vec3& b) { return !(a == b); }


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

double wrapDegrees(double degrees) {
    double a = std::fmod(degrees, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a < -180.0) a += 360.0;
    return a;
}

}  // namespace bh
