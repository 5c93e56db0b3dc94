#include "Reference/ReferenceManager.h"

CItemRef ReferenceManager::Item;
CItemDropRef ReferenceManager::ItemDrop;
MapDataRef ReferenceManager::Map;
LanguageRef ReferenceManager::Language;
CChattingFilterRef ReferenceManager::ChattingFilter;
CShopTableRef ReferenceManager::ShopTable;
MissionRef ReferenceManager::Mission;
PassRef ReferenceManager::Pass;
UnlockModeRef ReferenceManager::UnlockMode;
BuffRef ReferenceManager::Buff;
DailyBonusRef ReferenceManager::DailyBonus;
CCharacterRef ReferenceManager::Character;
EventRef ReferenceManager::Event;

// Owners in load order: Item, ItemDrop, Map, Language, ChattingFilter, ShopTable, Mission, Pass,
// UnlockMode, Buff, DailyBonus, Character, Event.
bool ReferenceManager::Initialize()
{
    bool ok = Item.Initialize();
    ok = ItemDrop.Initialize();
    ok = Map.Initialize();
    ok = Language.Initialize();
    ok = ChattingFilter.Initialize();
    ok = ShopTable.Initialize();
    ok = Mission.Initialize();
    ok = Pass.Initialize();
    ok = UnlockMode.Initialize();
    ok = Buff.Initialize();
    ok = DailyBonus.Initialize();
    ok = Character.Initialize();
    ok = Event.Initialize();
    return ok;
}

// Release order: Item, ItemDrop, Map, Language, ShopTable, Mission, Pass, UnlockMode, Buff, DailyBonus,
// Event. The chat filter words and the heroes are emptied by their owners' destructors.
void ReferenceManager::Release()
{
    Item.Release();
    ItemDrop.Release();
    Map.Release();
    Language.Release();
    ShopTable.Release();
    Mission.Release();
    Pass.Release();
    UnlockMode.Release();
    Buff.Release();
    DailyBonus.Release();
    Event.Release();
}
