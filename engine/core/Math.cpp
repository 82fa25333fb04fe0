#include "engine/core/Math.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace engine {

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Dividing by the axis length lets callers pass an axis of any non-zero length. For 90 degrees
// about {0, 2, 0}, s is 0.7071 / 2, so y and w both come out as 0.7071.
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    float len = axis.Length();
    if (len <= 0) return {};
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

// EulerAngles inverts exactly this factor order, so the two must change together.
Quat Quat::Euler(Vec3 d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here, while 725 is already
    // 5.
    if (r < 0) r += 360.0f;
    if (r >= 359.9995f) r = 0;  // keep 360 - epsilon from reading as a full turn
    return r;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    float r12 = 2 * (y * z - w * x);
    // This matrix entry is minus the sine of the x angle. Rounding can push it just past 1, where
    // asin would return NaN.
    float sx = std::clamp(-r12, -1.0f, 1.0f);
    float ex, ey, ez;
    // Within about a quarter degree of x = 90 or -90, y and z turn about the same line and only
    // their combination can be recovered. Z is set to 0 and y carries the whole turn.
    if (std::fabs(sx) > 0.99999f) {
        ex = std::asin(sx);
        float r20 = 2 * (x * z - w * y), r00 = 1 - 2 * (y * y + z * z);
        ey = std::atan2(-r20, r00);
        ez = 0;
    } else {
        ex = std::asin(sx);
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    }
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

// Gives the same result as q * v * inverse(q) for a unit quaternion, with fewer multiplications. A
// 90 degree turn about z takes {1, 0, 0} to t = {0, 1.414, 0} and ends at {0, 1, 0}.
Vec3 Quat::Rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa, wb;
    // Nearly equal rotations would divide by a sine close to zero, and a dot rounded above 1 would
    // make acos fail, so plain linear weights are used.
    if (dot > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(dot);
        float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    // Linear weights cut across the arc and shorten the result, so it is scaled back to unit
    // length.
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Color Color::Hex(const char* text) {
    if (!text || text[0] != '#') return {};
    std::size_t len = std::strlen(text + 1);
    if (len != 6 && len != 8) return {};
    // strtol stops quietly at a bad digit, so all digits are checked first.
    for (std::size_t i = 1; i <= len; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return {};
    // For "#ff8000", byte(1) reads "80", which is 128 / 255, about 0.502.
    auto byte = [&](int i) {
        char pair[3] = {text[1 + i * 2], text[2 + i * 2], 0};
        return static_cast<float>(std::strtol(pair, nullptr, 16)) / 255.0f;
    };
    return {byte(0), byte(1), byte(2), len == 8 ? byte(3) : 1.0f};
}

Affine Affine::TRS(Vec3 t, Quat r, Vec3 s) {
    // The columns: each axis turned and scaled, then the translation.
    const Vec3 columns[4] = {r.Rotate({1, 0, 0}) * s.x, r.Rotate({0, 1, 0}) * s.y, r.Rotate({0, 0, 1}) * s.z, t};
    Affine a;
    for (int c = 0; c < 4; ++c) {
        a.m[0][c] = columns[c].x;
        a.m[1][c] = columns[c].y;
        a.m[2][c] = columns[c].z;
    }
    return a;
}

Affine Affine::Inverse() const {
    const float(&a)[3][4] = m;
    float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    Affine r;
    if (std::fabs(det) < 1e-12f) {
        // A zero scale has no inverse; undo the translation only, which keeps callers finite.
        r.m[0][3] = -a[0][3];
        r.m[1][3] = -a[1][3];
        r.m[2][3] = -a[2][3];
        return r;
    }
    float inv = 1.0f / det;
    r.m[0][0] = c00 * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = c01 * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = c02 * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    for (int i = 0; i < 3; ++i) r.m[i][3] = -(r.m[i][0] * a[0][3] + r.m[i][1] * a[1][3] + r.m[i][2] * a[2][3]);
    return r;
}

}  // namespace engine
