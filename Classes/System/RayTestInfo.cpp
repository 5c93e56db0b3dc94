/*
 * Defines the one shared candidate list, which starts out empty.
 */
#include "System/RayTestInfo.h"

std::vector<sRayTestInfo> g_vecRayTestInfos;
