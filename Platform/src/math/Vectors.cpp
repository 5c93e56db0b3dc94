/*
 * Scales two-, three- and four-component vectors to unit length, returning a default-constructed
 * vector for zero length instead of dividing by zero.
 */
#include "pf/Math.h"

namespace pf
{

Float2 Float2::normalized() const
{
    const float len = length();
    if (len <= 0.0f)
        return {};
    return *this / len;
}

Float3 Float3::normalized() const
{
    const float len = length();
    if (len <= 0.0f)
        return {};
    return *this / len;
}

Float4 Float4::normalized() const
{
    const float len = length();
    if (len <= 0.0f)
        return {};
    return *this / len;
}

} // namespace pf
