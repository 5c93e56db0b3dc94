// The throw data of hero 19's carrot, as it travels in the object-creation messages.
#pragma once

#include <cstdint>

struct STSwinyInfo
{
    float fVelocity[3] = {};
    float fStartPos[3] = {};
    float fHeading = 0.0f;
};
static_assert(sizeof(STSwinyInfo) == 28, "seven 32-bit fields on the wire");
