// The placement record of an entity object: seven 32-bit words whose meaning depends on the kind.
#pragma once

#include "Hero/STSwinyInfo.h"

#include "pf/Math.h"

#include <cstring>

struct EntityObjectInfo
{
    // Kept as bytes so that "the first byte of a word" means the same on every machine.
    alignas(4) unsigned char aByte[28] = {};

    // Mushroom: the first three words as a position, the first byte of the fourth as a flag.
    pf::Float3 GetPosition() const
    {
        float v[3];
        std::memcpy(v, aByte, sizeof v);
        return {v[0], v[1], v[2]};
    }
    void SetPosition(const pf::Float3& p)
    {
        const float v[3] = {p.x, p.y, p.z};
        std::memcpy(aByte, v, sizeof v);
    }
    unsigned char GetFlag() const { return aByte[12]; }
    void SetFlag(unsigned char flag) { aByte[12] = flag; }
    // Totem kind, freeze-mode placement value: the first byte.
    unsigned char GetFirstByte() const { return aByte[0]; }
    void SetFirstByte(unsigned char value) { aByte[0] = value; }
    // Carrot: the whole record is its throw data.
    STSwinyInfo GetSwinyInfo() const
    {
        STSwinyInfo info;
        std::memcpy(&info, aByte, sizeof info);
        return info;
    }
    void SetSwinyInfo(const STSwinyInfo& info) { std::memcpy(aByte, &info, sizeof info); }
};
static_assert(sizeof(EntityObjectInfo) == 28, "seven 32-bit words");
