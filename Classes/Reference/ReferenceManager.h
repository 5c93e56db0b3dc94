// The static owners of every data table, loaded once at start-up and released at shut-down.
#pragma once

#include "Reference/BuffRef.h"
#include "Reference/CCharacterRef.h"
#include "Reference/CChattingFilterRef.h"
#include "Reference/CItemDropRef.h"
#include "Reference/CItemRef.h"
#include "Reference/CShopTableRef.h"
#include "Reference/DailyBonusRef.h"
#include "Reference/EventRef.h"
#include "Reference/LanguageRef.h"
#include "Reference/MapDataRef.h"
#include "Reference/MissionRef.h"
#include "Reference/PassRef.h"
#include "Reference/UnlockModeRef.h"

class ReferenceManager
{
public:
    // Every owner in turn; a failing owner does not stop the others. The result is the last owner's.
    static bool Initialize();
    // Empties the owners' tables; the hero table stays until its owner is destroyed.
    static void Release();

    static CItemRef Item;
    static CItemDropRef ItemDrop;
    static MapDataRef Map;
    static LanguageRef Language;
    static CChattingFilterRef ChattingFilter;
    static CShopTableRef ShopTable;
    static MissionRef Mission;
    static PassRef Pass;
    static UnlockModeRef UnlockMode;
    static BuffRef Buff;
    static DailyBonusRef DailyBonus;
    static CCharacterRef Character;
    static EventRef Event;
};
