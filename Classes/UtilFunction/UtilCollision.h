// Box helpers of the movement's collision pass.
#pragma once

#include "pf/Math.h"

namespace UtilCollision
{

// The union of two boxes.
pf::Box3 operator+(const pf::Box3& a, const pf::Box3& b);
// The box grown to hold the point.
pf::Box3 operator+(const pf::Box3& box, const pf::Float3& point);
// The box shrunk by d on all six sides.
pf::Box3 operator-(const pf::Box3& box, float d);

// The offset that moves the character box out of the object box through the face that faces the
// origin point, 0.1 clear on x and z; false (offset zero) when the ray toward the object misses it,
// which includes a ray starting inside the object.
bool CheckMoveOffsetByObject(const pf::Box3& character, const pf::Box3& object, const pf::Float3& origin,
                             pf::Float3& offset);

} // namespace UtilCollision
