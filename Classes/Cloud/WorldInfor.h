// The world record the title screen fills at login; the entries are the title screen's.
#pragma once

#include "Common/CPList.h"

#include <cstdint>

struct WorldInfor
{
    std::int8_t btWorldState = 0; // 1: nothing else follows
    CPList lstEntries;
    std::uint8_t btSlotCount = 0;
    std::uint8_t btRecordCount = 0; // non-zero announces further data

    // Back to the empty record: state 0, list empty, both bytes 0. The entries are not owned here.
    void Clear()
    {
        btWorldState = 0;
        lstEntries.DelAll();
        btSlotCount = 0;
        btRecordCount = 0;
    }
};
