#include "pf/Math.h"

#include <algorithm>

namespace pf
{

bool Rect2::containsPoint(const Float2& p) const
{
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect2::intersects(const Rect2& o) const
{
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

Rect2 Rect2::merged(const Rect2& o) const
{
    const float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
    const float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

void Box3::merge(const Float3& p)
{
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Box3::merge(const Box3& b)
{
    if (b.isEmpty())
        return;
    merge(b.min);
    merge(b.max);
}

bool Box3::intersects(const Box3& o) const
{
    if (isEmpty() || o.isEmpty())
        return false;
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
}

bool Box3::containsPoint(const Float3& p) const
{
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

bool Box3::containsBox(const Box3& o) const
{
    return !isEmpty() && !o.isEmpty() && containsPoint(o.min) && containsPoint(o.max);
}

std::array<Float3, 8> Box3::corners() const
{
    std::array<Float3, 8> c;
    for (int i = 0; i < 8; ++i)
        c[i] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    return c;
}

Box3 Box3::transformed(const Matrix4& m) const
{
    if (isEmpty())
        return {};
    Box3 out;
    for (const Float3& p : corners())
        out.merge(m.transformPoint(p));
    return out;
}

void Box3::shrink(const Float3& amount)
{
    if (isEmpty())
        return;
    const Float3 c = center();
    auto side = [](float& lo, float& hi, float mid, float by)
    {
        lo = std::min(lo + by, mid);
        hi = std::max(hi - by, mid);
    };
    side(min.x, max.x, c.x, amount.x);
    side(min.y, max.y, c.y, amount.y);
    side(min.z, max.z, c.z, amount.z);
}

} // namespace pf
