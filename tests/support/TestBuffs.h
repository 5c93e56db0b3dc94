// Bare buffs for tests that need a registered id of some type and nothing of the kind's own behaviour.
#pragma once

#include "Hero/CBuffManager.h"

#include <cstdint>

namespace testsupport
{

inline CBuff* NewBuff(std::uint32_t id, EBuffType type)
{
    auto* buff = new CBuff();
    buff->SetBuffId(id);
    buff->SetBuffType(type);
    return buff;
}

// Registers a bare buff; false (the buff freed) when the id is taken.
inline bool InsertBuff(CBuffManager& manager, std::uint32_t id, EBuffType type)
{
    CBuff* buff = NewBuff(id, type);
    if (manager.InsertBuff(id, buff))
        return true;
    delete buff;
    return false;
}

} // namespace testsupport
