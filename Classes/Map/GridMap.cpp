#include "Map/GridMap.h"

GridMap::GridMap()
{
    m_vecCheckedFlags.reserve(128);
}

GridMap::~GridMap()
{
    m_vecCheckedFlags.clear();
    m_mapObjectRange.clear();
}
