/*
 * Builds merged and shrunken axis-aligned boxes, and works out how far a character box must move
 * to leave an object box. The move comes from a horizontal ray cast from an origin point toward
 * the object: the normal of the face it enters chooses the axis and side of the push.
 */
#include "UtilFunction/UtilCollision.h"

#include <algorithm>
#include <limits>

namespace UtilCollision
{

pf::Box3 operator+(const pf::Box3& a, const pf::Box3& b)
{
    return pf::Box3({std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
                    {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)});
}

pf::Box3 operator+(const pf::Box3& box, const pf::Float3& point)
{
    // The point becomes a box of zero size, so the union above does the work.
    return box + pf::Box3(point, point);
}

pf::Box3 operator-(const pf::Box3& box, float d)
{
    return pf::Box3({box.min.x + d, box.min.y + d, box.min.z + d},
                    {box.max.x - d, box.max.y - d, box.max.z - d});
}

bool CheckMoveOffsetByObject(const pf::Box3& character, const pf::Box3& object, const pf::Float3& origin,
                             pf::Float3& offset)
{
    offset = pf::Float3{};
    const pf::Float3 margin{0.1f, 0.0f, 0.1f};
    // Starting at the object's mid-height, with y cleared from the direction below, keeps the ray
    // level, so the side faces decide the push.
    const pf::Float3 start{origin.x, (object.min.y + object.max.y) * 0.5f, origin.z};

    pf::Float3 aim = object.center();
    const bool besideX = origin.x >= object.min.x && origin.x <= object.max.x;
    const bool besideZ = origin.z >= object.min.z && origin.z <= object.max.z;
    if (!besideX && !besideZ)
    {
        // Diagonal to a corner: aim inside that corner, so the ray enters by the nearer face.
        const float s = std::min(object.max.x - object.min.x, object.max.z - object.min.z) * 0.5f;
        // With an object spanning 0 to 10 on x and 0 to 2 on z, s is 1; an origin at x 12 aims at
        // x 9.
        aim.x = origin.x > object.max.x ? object.max.x - s : object.min.x + s;
        aim.z = origin.z > object.max.z ? object.max.z - s : object.min.z + s;
    }
    pf::Float3 direction = aim - start;
    direction.y = 0.0f;
    direction = direction.normalized();

    const pf::Ray3 ray(start, direction);
    float distance = std::numeric_limits<float>::max();
    pf::Float3 normal;
    bool inside = false;
    if (!ray.HitBox(object, distance, &normal, nullptr, &inside) || inside)
        return false;
    auto axis = [](float n, float objectMax, float characterMin, float characterMax, float objectMin, float m)
    {
        // Object max 5, character min 4.5 and margin 0.1 give a push of 0.6 along a normal of 1.
        if (n > 0.0f)
            return n * ((objectMax - characterMin) + m);
        if (n < 0.0f)
            return n * ((characterMax - objectMin) + m);
        return 0.0f;
    };
    offset.x = axis(normal.x, object.max.x, character.min.x, character.max.x, object.min.x, margin.x);
    offset.y = axis(normal.y, object.max.y, character.min.y, character.max.y, object.min.y, margin.y);
    offset.z = axis(normal.z, object.max.z, character.min.z, character.max.z, object.min.z, margin.z);
    return true;
}

} // namespace UtilCollision
