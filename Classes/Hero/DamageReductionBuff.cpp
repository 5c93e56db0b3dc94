/*
 * Creates a buff that sets only a type and a fixed duration, leaving all other behaviour to CBuff.
 */
#include "Hero/DamageReductionBuff.h"

#include <new>

namespace
{
constexpr float kSeconds = 10.0f;
} // namespace

DamageReductionBuff* DamageReductionBuff::Create()
{
    auto* buff = new (std::nothrow) DamageReductionBuff();
    if (buff == nullptr)
        return nullptr;
    buff->Initialize();
    buff->SetBuffType(BUFF_TYPE_DAMAGE_REDUCTION);
    buff->SetRemainTime(kSeconds);
    return buff;
}
