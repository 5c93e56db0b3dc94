// The damage reduction buff (kind 5).
#pragma once

#include "Hero/CBuff.h"

class DamageReductionBuff : public CBuff
{
public:
    static constexpr EBuffType kType = BUFF_TYPE_DAMAGE_REDUCTION;
    explicit DamageReductionBuff(std::uint32_t id) : CBuff(id, kType) {}
};
