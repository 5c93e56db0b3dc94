// The cooking spot's damage reduction (type 5): 10 s, no rate and nothing shown; the cooking spot reads
// its type.
#pragma once

#include "Hero/CBuff.h"

class DamageReductionBuff : public CBuff
{
public:
    // Null when the allocation fails.
    static DamageReductionBuff* Create();
};
