#pragma once
// Vectors, quaternions, colours and affine transforms. World units: y runs from -1 (bottom) to +1
// (top) of the screen, so one unit is half the screen height. Angles in degrees at the API.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

// An upright rectangle between two corners (min has the smaller x and y).
struct Rect {
    Vec2 min, max;
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    // The overlap; empty when there is none.
    Rect Intersect(const Rect& o) const {
        return {{std::fmax(min.x, o.min.x), std::fmax(min.y, o.min.y)},
                {std::fmin(max.x, o.max.x), std::fmin(max.y, o.max.y)}};
    }
    Rect United(const Rect& o) const {
        return {{std::fmin(min.x, o.min.x), std::fmin(min.y, o.min.y)},
                {std::fmax(max.x, o.max.x), std::fmax(max.y, o.max.y)}};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(Quat, Quat) = default;

    static Quat Identity() { return {}; }
    // Rotation applied z first, then x, then y (the usual game-engine Euler order).
    static Quat Euler(Vec3 degrees);
    static Quat AngleAxis(float degrees, Vec3 axis);
    Vec3 EulerAngles() const;  // each in [0, 360)
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Vec3 Rotate(Vec3 v) const;
    static Quat Slerp(Quat a, Quat b, float t);
    friend Quat operator*(Quat a, Quat b);
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // "#rrggbb" or "#rrggbbaa"; white for anything else.
    static Color Hex(const char* text);
};

// Affine 3D transform as a 3x4 matrix (rotation/scale in m[0..2][0..2], translation in m[i][3]).
struct Affine {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    static Affine TRS(Vec3 t, Quat r, Vec3 s);
    // Inline: every placement and corner goes through these.
    Vec3 Point(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Vec3 Direction(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    friend Affine operator*(const Affine& a, const Affine& b) {
        Affine r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                float v = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
                if (j == 3) v += a.m[i][3];
                r.m[i][j] = v;
            }
        }
        return r;
    }
    Affine Inverse() const;
    Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

}  // namespace engine
