// The clan windows' frames and buttons: rows of nine-slice pictures that take one set of insets.
#pragma once

#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"

#include <initializer_list>
#include <vector>

namespace clanframe
{

struct CapInsetRow
{
    pf::Rect2 insets;
    float factor;
    float scale;
    // The picture's children scale with it.
    bool rescale;
    std::vector<const char*> names;
};

// Find maps a name to the window's nine-slice picture, or null where the layout has none.
template <class Find> void ApplyCapInsets(std::initializer_list<CapInsetRow> rows, Find find)
{
    for (const CapInsetRow& row : rows)
        for (const char* name : row.names)
            if (pf::NineSliceImage* image = find(name))
            {
                UtilGUI::SetCapInsetCustom(image, row.insets, row.factor, row.scale);
                if (row.rescale)
                    UtilGUI::ReScaleChildRecursivly(image, row.factor);
            }
}

} // namespace clanframe
