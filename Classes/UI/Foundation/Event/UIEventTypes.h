// The events told to the town windows, one enumeration per feature, and the battle's own kind.
// A number not listed for its enumeration is never raised.
#pragma once

#include <cstdint>

// The type is fixed at 32 unsigned bits, so a cast from such a number is valid C++ even outside 0
// to 4; the result then equals none of the names.
enum class BombModeWaitingEvent : std::uint32_t
{
    BombButtonShown = 0,
    CancelBombMatching = 1,
    ShakeBombWaitingIcon = 2,
    BombMatchingDone = 3,
    BombWaitingUserCount = 4,
};

// The values start at 4 and skip 6 and 7, so they cannot serve as positions in a dense table.
enum class CashShopUIEvent : std::uint32_t
{
    CashShopPurchaseDone = 4,
    NickNameMoneyUsed = 5,
    FreeNickNameUsed = 8,
};

// 0 is UpdatePartyList here but BombButtonShown in BombModeWaitingEvent: a bare number means
// nothing until its enumeration is known.
enum class FriendUIEvent : std::uint32_t
{
    UpdatePartyList = 0,
    CheckPartyDestroy = 1,
    RefreshPartyList = 2,
    PartyInviteResult = 3,
};

// Runs from 0 to 47 without a gap, but related names are not neighbours: clan match events stand
// at 13, 22 and 43, for example. Compare by name, since a range test cannot pick out one subject.
enum class ClanUIEvent : std::uint32_t
{
    ShowClanAfterMatch = 0,
    ShowJoinedClan = 1,
    HideClanMain = 2,
    ClanMainClosed = 3,
    ClanMainClosedWithAlert = 4,
    ClanMainClosedWithMessage = 5,
    ResetClanRank = 6,
    CloseClanWindows = 7,
    ClanMembersChanged = 8,
    ClanJoinNotice = 9,
    ClanInfoHidden = 10,
    ClanMarkPicked = 11,
    EditClanMember = 12,
    ClanMatchTeamReady = 13,
    ClanMatchQueueNotice = 14,
    ClanWaitingCount = 15,
    UpdateClanMatchStartButton = 16,
    ClanMatchRequestPending = 17,
    ClanMatchTeamState = 18,
    ClanMatchCancelledByEnemy = 19,
    AskClanMatchWithoutReward = 20,
    ClanJoinRequestCount = 21,
    ClanMatchStarted = 22,
    ClanMatchStopped = 23,
    ShakeClanMatchWait = 24,
    ClanChatLine = 25,
    ClanInfoChanged = 26,
    ClanNameNeedsMoney = 27,
    ClanNameEditReady = 28,
    ClanMarkNeedsMoney = 29,
    ClanMarkEditWait = 30,
    // the clan information window's floating amounts and introduction
    ClanUpgradeSpent = 31,
    ClanDonationMade = 32,
    ClanMarkUpdated = 33,
    ClanIntroduceChanged = 34,
    ClanCountryFlag = 35,
    ClearJoinRequests = 36,
    RemoveJoinRequest = 37,
    JoinRequestBlockChanged = 38,
    ClanInvitation = 39,
    ClanInviteAnswerReady = 40,
    ClanRecordUpdated = 41,
    UpdateClanPanel = 42,
    ClanMatchTeamIn = 43,
    ClanMatchTeamOut = 44,
    ClanMatchTeamRemoved = 45,
    ClanMatchTeamMove = 46,
    ClanItemUnlocked = 47,
};

// ShowGuideRedDots (0) and RefreshGuideRedDots (7) are separate events, so code that handles one
// is not reached by the other.
enum class GuideEvent : std::uint32_t
{
    ShowGuideRedDots = 0,
    PlayButtonVisited = 1,
    HeroShopVisited = 2,
    EquipShopVisited = 3,
    ShowUnlockModeGuide = 4,
    GuideEnded = 5,
    GuideRewardReceived = 6,
    RefreshGuideRedDots = 7,
};

// 1 is left out. InteractionResult needs its written number, because without it the compiler would
// count on from 0 and give it 1.
enum class TownInteractionEvent : std::uint32_t
{
    AddTargetAsFriend = 0,
    InteractionResult = 2,
    RefreshTargetName = 3,
    RefreshTargetFriendState = 4,
    RefreshPlayTogether = 5,
    InviteReservedPartyUser = 6,
    MailToTarget = 7,
};

// ShakeLeagueWaitingIcon is 4 while ShakeBombWaitingIcon is 2 in its own enumeration, so handling
// for one waiting icon cannot be carried over by number.
enum class LeagueMatchEvent : std::uint32_t
{
    ConnectLeagueServer = 0,
    RegionPingConnected = 1,
    RegionPingAnswered = 2,
    LeagueWaitingUserCount = 3,
    ShakeLeagueWaitingIcon = 4,
};

// UpdateFriendList is written last but holds 4, the place between 3 and 5. A name added after it
// without a number would become 5 and share that value with MailMarkVisible, which the language
// allows.
enum class MailBoxEvent : std::uint32_t
{
    MailNotEnoughGold = 0,
    ComposeMail = 1,
    MailBoxTick = 2,
    MailGoldSpent = 3,
    MailMarkVisible = 5,
    FriendListChanged = 6,
    FriendTabRedDot = 7,
    NewFriendNotice = 8,
    // The mail box: rebuild both friend lists.
    UpdateFriendList = 4,
};

// Order and value agree from 0 to 6, so a name appended without a number would get the free value
// 7.
enum class RankingUIEvent : std::uint32_t
{
    SeasonString = 0,
    ShowRankingHome = 1,
    RankingPageData = 2,
    StarLeagueRankData = 3,
    BattleRoyalRankData = 4,
    BombRankData = 5,
    // The player's heroes changed.
    UpdateChar = 6,
};

// Opposite states are separate events with their own numbers, such as MailMarkOn at 20 and
// MailMarkOff at 21.
enum class TownHUDEvent : std::uint32_t
{
    OpenChatInput = 0,
    SendChatInput = 1,
    JumpPossible = 2,
    CountryChanged = 3,
    TownEntered = 4,
    ChatSettingChanged = 5,
    ProfileShown = 6,
    ProfileHidden = 7,
    PingMeasured = 8,
    FoldToyList = 9,
    OpenOptions = 10,
    CameraMode = 11,
    BalloonMode = 12,
    BalloonOff = 13,
    JumpingStickIcon = 14,
    AdsEventChanged = 15,
    SecondTick = 16,
    ProfileChanged = 17,
    BoostersChanged = 18,
    NickNameChanged = 19,
    MailMarkOn = 20,
    MailMarkOff = 21,
    EnableHUDTouch = 22,
    DisableHUDTouch = 23,
    RandomBoxUsed = 24,
    ControlLayoutChanged = 25,
    HUDChildVisible = 26,
    LimitedPackagesShown = 27,
};

// 16, 21 and 27 are left out, so the 27 names reach up to 29 and their count is no upper bound for
// the values.
enum class TownUIEvent : std::uint32_t
{
    WalletChanged = 0,
    ExpBoostChanged = 1,
    BattleRoyalServerFull = 2,
    BattleRoyalServerUseRate = 3,
    ClanMemberEdited = 4,
    LeagueSeasonReceived = 5,
    LeagueStateReceived = 6,
    KDAResetDone = 7,
    HeroBought = 8,
    EventDataReceived = 9,
    RefreshOptionCountry = 10,
    ShowOptions = 11,
    OpenEventLink = 12,
    InitOptions = 13,
    FriendSlotsBought = 14,
    ServerRequestResult = 15,
    AdRewardReceived = 17,
    ShowDailyBonus = 18,
    DailyBonusReceived = 19,
    MotionReward = 20,
    ClassPackageReward = 22,
    ClassPackageCostume = 23,
    ClassPackageMoney = 24,
    ClassPackageCheckGrade = 25,
    PackageRedDot = 26,
    MedalHero = 28,
    HeroChanged = 29,
};

// As with the other scoped enumerations, a value becomes a plain number only through a cast;
// PassDataChanged then gives 4.
enum class PassUIEvent : std::uint32_t
{
    PassMissionsChanged = 0,
    PassDiamondsChanged = 1,
    PassGoldChanged = 2,
    PassProgressChanged = 3,
    PassDataChanged = 4,
};

// An item and an option bought are told apart by the event number alone, 0 against 1.
enum class EquipUIEvent : std::uint32_t
{
    EquipItemBought = 0,
    EquipOptionBought = 1,
    ClanDataForEquipShop = 2,
};

// The battle registry's own events; nothing routes them.
enum class GameUIEvent : std::uint32_t
{
};
