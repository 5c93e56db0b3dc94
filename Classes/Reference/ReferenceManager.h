// The static owners of every data table, loaded once at start-up and released at shut-down.
#pragma once

#include "Reference/BuffRef.h"
#include "Reference/CCharacterRef.h"
#include "Reference/CItemRef.h"
#include "Reference/DailyBonusRef.h"
#include "Reference/LanguageRef.h"

class ReferenceManager
{
public:
    // Every owner in turn; a failing owner does not stop the others. The result is the last owner's.
    static bool Initialize();
    // Empties the owners' tables; the hero table stays until its owner is destroyed.
    static void Release();

    static CItemRef Item;
    static LanguageRef Language;
    static BuffRef Buff;
    static DailyBonusRef DailyBonus;
    static CCharacterRef Character;
};
