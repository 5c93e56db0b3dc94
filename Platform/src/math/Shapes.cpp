/*
 * Answers containment, overlap and ray queries for rectangles, boxes, oriented boxes, planes and
 * frustums. Boundaries count as inside, so shapes that merely touch do intersect. In the ray tests
 * distance is both input and output: a hit must be strictly nearer than the value passed in, and a
 * miss leaves the outputs untouched, so one variable can be carried through many shapes to find
 * the nearest. Oriented boxes are hit by moving the ray into their own axes and reusing the test
 * for axis-aligned ones.
 */
#include "pf/Math.h"

#include <algorithm>
#include <limits>

namespace pf
{

bool Rect2::containsPoint(const Float2& p) const
{
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect2::intersects(const Rect2& o) const
{
    // Two rectangles are apart if a gap exists on either axis. Spans 0 to 2 and 2 to 4 leave no
    // gap, since 2 < 2 is false.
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
    // The corners of an empty box are not real points and would spoil the bounds if merged.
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
    // Both boxes are aligned to the axes, so the two extreme corners vouch for the other six.
    return !isEmpty() && !o.isEmpty() && containsPoint(o.min) && containsPoint(o.max);
}

std::array<Float3, 8> Box3::corners() const
{
    std::array<Float3, 8> c;
    // Bits 0, 1 and 2 of the index choose max over min for x, y and z: corner 5 is max.x, min.y,
    // max.z.
    for (int i = 0; i < 8; ++i)
        c[i] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    return c;
}

Box3 Box3::transformed(const Matrix4& m) const
{
    if (isEmpty())
        return {};
    // The result bounds the moved corners, so rotation enlarges it: a cube from -1 to 1 turned by
    // 45 degrees about z reaches 1.414 in x and y. Chained calls add up such growth, where one
    // combined matrix would not.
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
        // Neither side passes the middle, so the box cannot turn inside out. For 0 to 4, an amount
        // of 1 gives 1 to 3, and an amount of 3 gives 2 to 2.
        lo = std::min(lo + by, mid);
        hi = std::max(hi - by, mid);
    };
    side(min.x, max.x, c.x, amount.x);
    side(min.y, max.y, c.y, amount.y);
    side(min.z, max.z, c.z, amount.z);
}

// ---- Oriented boxes ----

OBox3 OBox3::transformed(const Matrix4& m) const
{
    OBox3 out;
    out.center = m.transformPoint(center);
    const Float3* axes[3] = {&axisX, &axisY, &axisZ};
    Float3* outAxes[3] = {&out.axisX, &out.axisY, &out.axisZ};
    float half[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float outHalf[3];
    for (int i = 0; i < 3; ++i)
    {
        const Float3 v = m.transformVector(*axes[i]);
        const float len = v.length();
        // A transform that flattens an axis keeps its direction and gives it no extent.
        *outAxes[i] = len > 0.0f ? v / len : *axes[i];
        // The axes stay unit length, so the stretch moves into the extent: half 3 under a scale of
        // 2 becomes 6.
        outHalf[i] = half[i] * len;
    }
    out.halfExtents = {outHalf[0], outHalf[1], outHalf[2]};
    return out;
}

Float3 OBox3::toLocal(const Float3& p) const
{
    const Float3 d = p - center;
    // The dot products are local coordinates as long as the axes are perpendicular and of unit
    // length.
    return {d.dot(axisX), d.dot(axisY), d.dot(axisZ)};
}

bool OBox3::containsPoint(const Float3& p) const
{
    const Float3 l = toLocal(p);
    return std::fabs(l.x) <= halfExtents.x && std::fabs(l.y) <= halfExtents.y &&
           std::fabs(l.z) <= halfExtents.z;
}

std::array<Float3, 8> OBox3::corners() const
{
    std::array<Float3, 8> c;
    for (int i = 0; i < 8; ++i)
    {
        const float sx = (i & 1) ? 1.0f : -1.0f, sy = (i & 2) ? 1.0f : -1.0f, sz = (i & 4) ? 1.0f : -1.0f;
        c[i] = center + axisX * (sx * halfExtents.x) + axisY * (sy * halfExtents.y) +
               axisZ * (sz * halfExtents.z);
    }
    return c;
}

// ---- Planes and frustums ----

Plane3::Plane3(const Float3& n, float d)
{
    const float len = n.length();
    if (len > 0.0f)
    {
        // Normal and distance are divided alike, which keeps the same plane: (0, 0, 2) with 6
        // becomes (0, 0, 1) with 3. A zero normal leaves the members at their defaults.
        normal = n / len;
        distance = d / len;
    }
}

Plane3::Plane3(const Float3& n, const Float3& pointOnPlane) : Plane3(n, 0.0f)
{
    // Must follow the delegated constructor, because the distance has to be measured along the
    // normalised normal.
    distance = normal.dot(pointOnPlane);
}

Plane3 Plane3::FromPoints(const Float3& a, const Float3& b, const Float3& c)
{
    // The normal faces the side from which a, b, c run counter-clockwise: the origin, +x and +y
    // give +z.
    return Plane3((b - a).cross(c - a), a);
}

Frustum6 Frustum6::FromViewProjection(const Matrix4& vp)
{
    auto row = [&vp](int r) { return Float4{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
    const Float4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Inside is -w <= x, y, z <= w; each side is a plane a x + b y + c z + d >= 0.
    const Float4 sides[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    Frustum6 f;
    for (int i = 0; i < 6; ++i)
        f.planes[i] = Plane3(sides[i].xyz(), -sides[i].w);
    return f;
}

bool Frustum6::containsPoint(const Float3& p) const
{
    for (const Plane3& plane : planes)
        if (plane.signedDistance(p) < 0.0f)
            return false;
    return true;
}

// False is certain, true is not: a box outside near an edge of the frustum can still reach the
// inner side of each single plane.
bool Frustum6::intersectsBox(const Box3& box) const
{
    if (box.isEmpty())
        return false;
    for (const Plane3& plane : planes)
    {
        // The corner furthest along the inward normal: if even it is outside, the whole box is.
        const Float3 far{plane.normal.x >= 0.0f ? box.max.x : box.min.x,
                         plane.normal.y >= 0.0f ? box.max.y : box.min.y,
                         plane.normal.z >= 0.0f ? box.max.z : box.min.z};
        if (plane.signedDistance(far) < 0.0f)
            return false;
    }
    return true;
}

// ---- Rays ----

namespace
{

float Axis(const Float3& v, int a)
{
    return a == 0 ? v.x : a == 1 ? v.y : v.z;
}

Float3 AxisNormal(int a, float sign)
{
    return {a == 0 ? sign : 0.0f, a == 1 ? sign : 0.0f, a == 2 ? sign : 0.0f};
}

// Entry distance and entry axis (-1 when the origin is inside) of a ray with unit direction dir.
bool SlabHit(const Float3& origin, const Float3& dir, const Box3& box, float& tEntry, int& axis)
{
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    axis = -1;
    for (int a = 0; a < 3; ++a)
    {
        const float o = Axis(origin, a), d = Axis(dir, a), lo = Axis(box.min, a), hi = Axis(box.max, a);
        // A ray parallel to this slab never crosses its faces, so it misses or the slab sets no
        // limit. Dividing could give 0 / 0.
        if (d == 0.0f)
        {
            if (o < lo || o > hi)
                return false;
            continue;
        }
        float t1 = (lo - o) / d, t2 = (hi - o) / d;
        if (t1 > t2)
            std::swap(t1, t2);
        // The ray is inside the box once it has entered the last slab, so the largest entry wins
        // and names the face hit. From x = -5 along +x, a box from -1 to 1 gives 4 and 6.
        if (t1 > tMin)
        {
            tMin = t1;
            axis = a;
        }
        tMax = std::min(tMax, t2);
    }
    // Equal entry and exit is a touch, and counts.
    if (tMin > tMax || tMax < 0.0f)
        return false;
    tEntry = std::max(tMin, 0.0f);
    return true;
}

} // namespace

bool Ray3::HitBox(const Box3& box, float& distance, Float3* normal, Float3* point, bool* originInside) const
{
    if (box.isEmpty())
        return false;
    // A unit direction makes t a true length, whatever the length of direction.
    const Float3 dir = direction.normalized();
    if (box.containsPoint(origin))
    {
        // A start inside counts as a hit at 0, with the normal turned back against the ray.
        if (!(0.0f < distance))
            return false;
        distance = 0.0f;
        if (normal)
            *normal = -dir;
        if (point)
            *point = origin;
        if (originInside)
            *originInside = true;
        return true;
    }
    if (dir.isZero())
        return false;
    float t = 0.0f;
    int axis = -1;
    if (!SlabHit(origin, dir, box, t, axis) || axis < 0 || !(t < distance))
        return false;
    distance = t;
    if (normal)
        *normal = AxisNormal(axis, Axis(dir, axis) > 0.0f ? -1.0f : 1.0f);
    if (point)
        *point = origin + dir * t;
    if (originInside)
        *originInside = false;
    return true;
}

bool Ray3::HitOBox(const OBox3& box, float& distance, Float3* normal, Float3* point, bool* originInside) const
{
    const Float3 dir = direction.normalized();
    const Ray3 local(box.toLocal(origin), Float3{dir.dot(box.axisX), dir.dot(box.axisY), dir.dot(box.axisZ)});
    Float3 n;
    bool inside = false;
    // Works on a copy, so that distance changes on a hit alone. Lengths are the same in the box's
    // axes, so t needs no conversion back.
    float t = distance;
    if (!local.HitBox(Box3(-box.halfExtents, box.halfExtents), t, &n, nullptr, &inside))
        return false;
    distance = t;
    if (normal)
        *normal = inside ? -dir : box.axisX * n.x + box.axisY * n.y + box.axisZ * n.z;
    if (point)
        *point = origin + dir * t;
    if (originInside)
        *originInside = inside;
    return true;
}

bool Ray3::HitPlane(const Plane3& plane, float& distance, Float3* point) const
{
    const Float3 dir = direction.normalized();
    const float denom = plane.normal.dot(dir);
    const float offset = plane.signedDistance(origin);
    float t;
    if (denom == 0.0f)
    {
        if (offset != 0.0f)
            return false;
        t = 0.0f;
    }
    else
    {
        // Either side of the plane can be hit. An origin 6 above it with denom -0.5 gives t = 12;
        // a negative t means the plane lies behind.
        t = -offset / denom;
        if (t < 0.0f)
            return false;
    }
    if (!(t < distance))
        return false;
    distance = t;
    if (point)
        *point = origin + dir * t;
    return true;
}

} // namespace pf
