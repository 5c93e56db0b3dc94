#include "pf/Math.h"

namespace pf
{

Quat Quat::FromAxisAngle(const Float3& axis, float radians)
{
    const Float3 a = axis.normalized();
    if (a.isZero())
        return {};
    const float s = std::sin(radians * 0.5f);
    return {a.x * s, a.y * s, a.z * s, std::cos(radians * 0.5f)};
}

Quat Quat::FromEulerDegrees(const Float3& deg)
{
    const Quat qx = FromAxisAngle(Float3::UNIT_X, DegToRad(deg.x));
    const Quat qy = FromAxisAngle(Float3::UNIT_Y, DegToRad(deg.y));
    const Quat qz = FromAxisAngle(Float3::UNIT_Z, DegToRad(deg.z));
    return qz * qy * qx;
}

Quat Quat::operator*(const Quat& o) const
{
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Float3 Quat::rotate(const Float3& v) const
{
    // v' = v + 2w (u x v) + 2 u x (u x v), with u the vector part.
    const Float3 u{x, y, z};
    const Float3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
}

Quat Quat::normalized() const
{
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len <= 0.0f)
        return {};
    return {x / len, y / len, z / len, w / len};
}

Quat Quat::Slerp(const Quat& a, const Quat& bIn, float t)
{
    Quat b = bIn;
    float cosine = a.dot(b);
    // q and -q are one rotation: take the shorter way round.
    if (cosine < 0.0f)
    {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal rotations: the straight blend is exact enough and avoids dividing by a tiny sine.
    if (cosine < 0.9995f)
    {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quat Quat::FromMatrix(const Matrix4& m)
{
    const Float3 c0 = m.column(0).xyz();
    const Float3 c1 = m.column(1).xyz();
    const Float3 c2 = m.column(2).xyz();
    const float s0 = c0.length(), s1 = c1.length(), s2 = c2.length();
    if (s0 <= 0.0f || s1 <= 0.0f || s2 <= 0.0f)
        return {};
    // r[row][col] of the unscaled rotation.
    const float r00 = c0.x / s0, r10 = c0.y / s0, r20 = c0.z / s0;
    const float r01 = c1.x / s1, r11 = c1.y / s1, r21 = c1.z / s1;
    const float r02 = c2.x / s2, r12 = c2.y / s2, r22 = c2.z / s2;
    const float trace = r00 + r11 + r22;
    Quat q;
    // The largest of w, x, y, z is found first so that no step divides by a small number.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(r21 - r12) / s, (r02 - r20) / s, (r10 - r01) / s, 0.25f * s};
    }
    else if (r00 > r11 && r00 > r22)
    {
        const float s = std::sqrt(1.0f + r00 - r11 - r22) * 2.0f;
        q = {0.25f * s, (r01 + r10) / s, (r02 + r20) / s, (r21 - r12) / s};
    }
    else if (r11 > r22)
    {
        const float s = std::sqrt(1.0f + r11 - r00 - r22) * 2.0f;
        q = {(r01 + r10) / s, 0.25f * s, (r12 + r21) / s, (r02 - r20) / s};
    }
    else
    {
        const float s = std::sqrt(1.0f + r22 - r00 - r11) * 2.0f;
        q = {(r02 + r20) / s, (r12 + r21) / s, 0.25f * s, (r10 - r01) / s};
    }
    return q.normalized();
}

} // namespace pf
