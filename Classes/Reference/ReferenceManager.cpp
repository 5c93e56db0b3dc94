#include "Reference/ReferenceManager.h"

CItemRef ReferenceManager::Item;
LanguageRef ReferenceManager::Language;
BuffRef ReferenceManager::Buff;
DailyBonusRef ReferenceManager::DailyBonus;
CCharacterRef ReferenceManager::Character;

// Owners in load order: Item, ItemDrop, Map, Language, ChattingFilter, ShopTable, Mission, Pass,
// UnlockMode, Buff, DailyBonus, Character, Event. Owners not present yet slot in at their place.
bool ReferenceManager::Initialize()
{
    bool ok = Item.Initialize();
    ok = Language.Initialize();
    ok = Buff.Initialize();
    ok = DailyBonus.Initialize();
    ok = Character.Initialize();
    return ok;
}

// Release order: Item, ItemDrop, Map, Language, ShopTable, Mission, Pass, UnlockMode, Buff, DailyBonus,
// Event. The chat filter words and the heroes are emptied by their owners' destructors.
void ReferenceManager::Release()
{
    Item.Release();
    Language.Release();
    Buff.Release();
    DailyBonus.Release();
}
