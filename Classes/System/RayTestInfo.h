// The hit candidates of the crosshair ray, shared by the collection and its evaluation.
#pragma once

#include "pf/Math.h"

#include <vector>

struct sRayTestInfo
{
    pf::Ray3 ray;
    float fDistance = 0.0f;
    unsigned char btKind = 0; // 7 = entity object
    void* pTarget = nullptr;
};

extern std::vector<sRayTestInfo> g_vecRayTestInfos;
