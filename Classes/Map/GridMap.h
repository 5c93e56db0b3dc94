// The collision grid of one map slot; one per slot lives for the whole run in the map group of the store.
#pragma once

#include <map>
#include <vector>

class GridMap
{
public:
    // The cell range of a box: first and last row, first and last column, all inclusive.
    struct sRangeResult
    {
        int iFirstRow = 0;
        int iLastRow = 0;
        int iFirstCol = 0;
        int iLastCol = 0;
    };

    GridMap();
    ~GridMap();

private:
    std::vector<unsigned char> m_vecCheckedFlags;
    std::map<int, sRangeResult> m_mapObjectRange;
};
