// The window tags of the two scene registries: town windows 0-58, battle windows 1-5 (0 names
// no window). Each tag is named after the class of its window; 3 and 55 hold no window.
#pragma once

#include <cstdint>

namespace UITag
{

// Numbers the windows of the town and the battle, so that a window can be named by a typed tag,
// such as the two result windows the battle's end countdown hides. The two enums are separate
// types because their numbers overlap: 1 is an event notice in one and the game result in the
// other. The values are written out, so moving an entry does not renumber its neighbours, and the
// two empty entries hold their numbers open.
enum class Town : std::uint32_t
{
    UILobbyHUD = 0,
    UIPopupBeginnerEventNotice = 1,
    UIPopupEventNotice = 2,
    Empty3 = 3,
    UIPopupDailyBonus = 4,
    UILobbyHeroShop = 5,
    UIPopupSelectGameMode = 6,
    UIPopupBRMenu = 7,
    UILobbyRanking = 8,
    UIPopupLobbyMedal = 9,
    UIPopupLobbyFriend = 10,
    UIPopupPhoneSearch = 11,
    UIPopupClanCreateStep = 12,
    UIClanJoin_Renewal = 13,
    UIClanChatEditBox = 14,
    UIClanMain_Renewal = 15,
    UIPopupClanDefaultMarkEdit = 16,
    UIPopupClanNameEdit = 17,
    UIPopupClanDonation = 18,
    UIPopupClanInvite = 19,
    UIPopupClanUpgrade = 20,
    UIPopupClanMatch = 21,
    UIPopupClanJoinWaitList = 22,
    UIPopupClanMarkEdit = 23,
    UIPopupClanMemberInfo = 24,
    UIPopupClanMemberEdit = 25,
    UIClanIntroEditBox = 26,
    UIClanInfo = 27,
    UIClanMatchWait = 28,
    UIPopupResetKDA = 29,
    UIPopupInputName = 30,
    UIClassPackage = 31,
    UIMannequin = 32,
    UIClassPackageErrorPopup = 33,
    UIMailBox = 34,
    UIPopupMenu = 35,
    UISarTorPass = 36,
    UICharacterChange = 37,
    UILeagueMatchWaiting = 38,
    LeagueMatchRegionSelect = 39,
    UIPopupMailEditBox = 40,
    UIPopupTownUserInfo = 41,
    UIPopupNotify = 42,
    UIPopupHistory = 43,
    UITownInteraction = 44,
    UIPopupToyBuy = 45,
    UISelectHeroPackage = 46,
    UIBombModeWaiting = 47,
    UIGuideStartNormalMatch = 48,
    UIGuideUnlockMode = 49,
    UILimitedPackage = 50,
    UICashShop = 51,
    UIBuyCheck = 52,
    UIAlert = 53,
    UIRewardNotify = 54,
    Empty55 = 55,
    UIPopupPassMission = 56,
    UIEquipShop = 57,
    UIClanEquipShop = 58,
};

// Windows start at 1, so a zero-initialised tag names none here, while in Town the value 0 is a
// real window.
enum class Game : std::uint32_t
{
    None = 0,
    UIGameResult = 1,
    UIGameEndNormal = 2,
    UIGameEndClan = 3,
    UIGameEndLeague = 4,
    UIGameEndPopupTrail = 5,
};

} // namespace UITag
