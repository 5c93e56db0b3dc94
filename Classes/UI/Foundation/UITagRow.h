// One row of a registry's tag table: the window's z-order and how it is made. A test may replace
// a row's factory before a registry is built, so that its own windows take that tag.
#pragma once

#include "UI/Foundation/UIFactory.h"

#include <functional>
#include <utility>
#include <vector>

struct UITagRow
{
    using Factory = std::function<IUserInterface*()>;
    int iZOrder = 0;
    Factory funcCreate;
};

template <class T> UITagRow MakeTagRow(int z)
{
    return {z, []() -> IUserInterface* { return UIFactory::CreateUI<T>(); }};
}

template <class Tag> using UITagTable = std::vector<std::pair<Tag, UITagRow>>;

template <class Tag> const UITagRow* FindTagRow(const UITagTable<Tag>& table, Tag tag)
{
    for (const auto& row : table)
        if (row.first == tag)
            return &row.second;
    return nullptr;
}
