// The id rule of the buff and entity registries, whose ids the server hands out and the offline server picks.
#pragma once

#include <cstdint>
#include <limits>
#include <map>

// 1 for an empty registry; else, walking the ids in use upwards, the first id + 1 that is free. Ids below the
// lowest in use are never chosen. Only the largest possible id can end the walk without a free successor;
// then the lowest free id.
template <class T> std::uint32_t NextFreeId(const std::map<std::uint32_t, T>& used)
{
    if (used.empty())
        return 1;
    for (const auto& entry : used)
    {
        if (entry.first == std::numeric_limits<std::uint32_t>::max())
            continue;
        if (used.count(entry.first + 1) == 0)
            return entry.first + 1;
    }
    std::uint32_t id = 1;
    while (used.count(id) != 0)
        ++id;
    return id;
}
