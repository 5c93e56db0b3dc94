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

} // namespace pf
