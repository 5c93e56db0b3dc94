// The local player's account as the client knows it, and the operations the program shares on it.
#pragma once

#include "Network/SystemTime.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One hero's record of the account; record k belongs to hero k + 1.
struct GameRecord
{
    unsigned char btChar = 0; // 0 while the record is empty
    unsigned char bBuy = 0;   // owned flag
    unsigned char btCharByte = 0;
    // Equipped costume numbers of slots 0-4 (item types 2, 3, 4, 6, 7).
    unsigned char btCostume[5] = {};
    unsigned char btWeapon1 = 0;
    unsigned char btWeapon2 = 0;
    std::uint64_t ulMedal[2] = {};
    // Owned primary weapons 1-64 and 65-128.
    std::uint64_t ulWeapon1[2] = {};
    std::uint64_t ulWeapon2 = 0;
    // Owned costumes: group g holds item numbers 64g + 1 .. 64g + 64, word s belongs to costume slot s.
    std::uint64_t ulCostume[4][5] = {};
    unsigned char btThrow = 0;
    // Counters of throwables 1-9.
    unsigned short usThrowCount[9] = {};
    unsigned int uExp = 0;
    unsigned int uStatistic[5] = {};
    // Places in the total and the hero ranking, as the server last reported them at a match end.
    unsigned int uTotalRank = 0;
    unsigned int uCharRank = 0;
    // The hero's normal grade, and whether a match on the default game server changed it since
    // the class-package notice last looked.
    unsigned char btNormalGrade = 0;
    bool bGradeChanged = false;
    // The medal chosen for show, and further values the login result carries.
    unsigned char btMedal = 0;
    std::uint64_t ulValueE = 0;
    // Option values of the equipped costumes of slots 0-4.
    unsigned char btCostumeOption[5] = {};
};

// One entry of the control layout: design position and scale.
struct stKeyUserSetting
{
    float fX = 0.0f;
    float fY = 0.0f;
    float fScale = 0.0f;
};

// One friend of the friend list (52 bytes, as the friend windows lay it out).
struct FriendInfo
{
    unsigned int uUserSeq = 0;
    bool bOnline = false;
    char szNickname[37] = {};
    unsigned char btCountry = 0;
    unsigned int uGuildNo = 0;
    unsigned char btMarkVersion = 0;
    // Kept by the mail store.
    bool bUnreadMail = false;
    bool bPlayWith = false;
};
static_assert(sizeof(FriendInfo) == 52, "a friend record is 52 bytes");

// One sent or received friend request (20 bytes): the other user and the request date.
struct RequestFriendInfo
{
    unsigned int uUserSeq = 0;
    _SYSTEMTIME stDate = {};
};
static_assert(sizeof(RequestFriendInfo) == 20, "a request record is 20 bytes");

// One member slot of the party (52 bytes on the wire).
struct PartyMember
{
    unsigned int uUserSeq = 0;
    unsigned char btFlag = 0;
    char szNickname[37] = {};
    unsigned char btCountry = 0;
    unsigned int uGuildNo = 0;
    unsigned char btGuildByte = 0;
};
static_assert(sizeof(PartyMember) == 52, "five party entries make the 260-byte team block");

// One rewarded-ad slot: the time of the last view (its name is the stored one) and the views so far.
struct AdSlot
{
    std::int64_t llNextTime = 0;
    unsigned char btCount = 0;
};

struct MyGuildInfor
{
    unsigned int uGuildNo = 0; // 0: no clan
    // Unlocked items: primary, secondary, costume slots 0-4 (1-64), costume slots 0-4 (65-128), grenades.
    std::uint64_t ulUnlock[13] = {};
    unsigned char btGrade = 0;
    unsigned char btRole = 0;
    int iValue[2] = {};
    unsigned char btMatchState = 0;
    bool bMaster = false;
    // Clan values of the login result.
    unsigned char btFlag = 0;
    unsigned int uValue = 0;
    // Still in a clan match at login.
    bool bReJoin = false;
    // Clan manager: the clan's mark version, the two membership figures, the clan-match team (0 none)
    // and the slot in it (0 the leader's).
    unsigned char btMarkVersion = 0;
    std::uint32_t uFigure[2] = {};
    unsigned char btMatchTeam = 0;
    unsigned char btMatchSlot = 0;
};

// Rewarded-ad slots of the account.
enum eAdSlot : unsigned char
{
    AD_SLOT_LOBBY = 0,
    AD_SLOT_BATTLE_ROYAL = 1,
    AD_SLOT_SHOP_1 = 2,
    AD_SLOT_SHOP_2 = 3,
    AD_SLOT_COUNT = 4,
};

struct MyClientData
{
    // camera
    float fCameraSpeed = 0.0f;
    float fCameraZoomSpeed[128] = {}; // entry i for weapon number i + 1

    // control layout
    stKeyUserSetting stThrow;
    stKeyUserSetting stShoot;
    stKeyUserSetting stJump;
    stKeyUserSetting stZoom;
    stKeyUserSetting stSkill;
    stKeyUserSetting stHPGage;
    stKeyUserSetting stSingleRanking;
    stKeyUserSetting stScoreMap;
    stKeyUserSetting stChatInfoChange;
    stKeyUserSetting stChatViewChange;
    stKeyUserSetting stGameItemList;
    bool bGameItemListDirection = false;
    stKeyUserSetting stNormalKillLog;
    bool bMoveKeyDirectionLeft = true;

    // platform
    unsigned char btPlatform[2] = {};

    // profile
    unsigned char btProfileByte = 0;
    unsigned char btCountry = 0;
    unsigned char btCharCount = 0;
    unsigned char btFriendMax = 0;
    unsigned char btCurrentChar = 0;

    // friends
    std::vector<FriendInfo> vecFriends;
    std::vector<RequestFriendInfo> vecSentRequests;
    std::vector<RequestFriendInfo> vecReceivedRequests;

    // party
    PartyMember stParty[5];

    // name
    char szPlatformID[51] = {};
    char szNickname[37] = {};
    unsigned char btFreeNicknameChange = 0;

    // clan mark address
    std::string strGuildMarkAddress;

    // account
    unsigned int uUserSeq = 0;
    // The login result's identity flag: the account must choose its country again.
    bool bIdentity = false;
    unsigned short usAccountValue = 0;
    // Copies of the stored flags "GC" and "GJ".
    bool bStoredGC = false;
    bool bStoredGJ = false;
    // The text the game server sends with its key offer, exchanged for the login cookie.
    std::string strLoginKey;
    // In a custom town (byte 0).
    unsigned char btCustomTown[2] = {};
    // Per-hero state bytes, index = hero number; byte 0 is the number of the current town.
    unsigned char btHeroState[29] = {};
    unsigned int uCustomTownNo = 0;

    // class packages
    std::uint64_t ulCPackage[2] = {};
    std::uint64_t ulCPackageReward[2][28] = {};

    // heroes
    bool bAllCharOpen = false;
    std::int64_t llCreateTime = 0;
    GameRecord stRecord[28];
    // Per hero and costume part index (item types 2, 3, 4, 6, 7): item number -> chosen option
    // (texture variant).
    std::map<unsigned char, unsigned char> mapCostumeOption[28][5];
    // Set to 1 by the equipment shop after every equip.
    unsigned char btEquipChanged = 0;

    // wallet
    int iDia = 0;
    int iDiaBase = 0;
    int iDiaEarn = 0;
    int iDiaSpend = 0;
    int iGold = 0;
    int iGoldEarn = 0;
    int iGoldSpend = 0;
    int iGuildMoney = 0;
    int iGuildMoneyBase = 0;
    int iGuildMoneyEarn = 0;
    int iGuildMoneySpend = 0;
    int iGuildValue = 0;
    int iThirdMoney = 0;

    // events
    unsigned char btEvent[2] = {};
    std::int64_t llEventTime = 0;

    // event currency and daily gift
    int iEventMoney = 0;
    unsigned char btDailyGiftCount = 0;
    bool bDailyGift = false;
    std::int64_t llNextDailyGift = 0;

    // boosters
    unsigned short usExpBooster[3] = {};
    unsigned short usGoldBooster[3] = {};

    // ads, by eAdSlot
    AdSlot stAd[AD_SLOT_COUNT];

    // platform score
    std::int64_t llPlatformScore = 0;
    unsigned char btPlatformScoreState = 0;

    // options
    bool bMusicOff = false;
    bool bEffectOff = false;
    unsigned char btOptionByte = 0;
    bool bAutoFire = false;
    bool bAutoReload = false;
    bool bGuildInvite = false;
    bool bAimAssist = false;
    int iChatFilter = 0;
    bool bPlayGuide = false;
    bool bPlayGuideBR = false;
    bool bGuildHelp[2] = {};
    unsigned char btRedDotGuide = 0;
    bool bPartyMatching = false;
    // Non-zero while the new tutorial is still to be played.
    unsigned char btTutorialPending = 0;

    // clan
    MyGuildInfor stGuild;

    // league; the star league's season and values as the login result reports them
    unsigned char btStarSeasonState = 0;
    unsigned char btStarValue = 0;
    unsigned char btStarRegion = 0;
    unsigned short usStarValue = 0;
    unsigned char btStarReward = 0;
    unsigned char btLeagueButton = 0;
    unsigned short usLeagueRating = 0;
    unsigned int uStarEarn = 0;
    unsigned int uStarSpend = 0;
    unsigned char btLeagueValue[2] = {};
    unsigned short usLeagueSeason = 0;
    unsigned char btLeagueGrade = 0;
    int iLeaguePoint = 0;
    std::int64_t llLeagueTime[2] = {};
    int iLeaguePointEarn = 0;
    int iLeaguePointSpend = 0;
    std::uint64_t ulStarLeagueMedal[2] = {};
    int iLeagueRecord[4] = {};
    // Set by the league server's login result: non-zero for a combo match.
    unsigned char btComboMatch = 0;
    unsigned char btPenalty[2] = {};
    std::int64_t llPenaltyTime = 0;

    // hero packages
    unsigned char btHeroPackage[28] = {};
    // shop packages: one bought flag per package key - 1
    unsigned char btPackageBuy[32] = {};

    // ranking statistics
    int iBestCharValue[2] = {};
    int iBattleRoyalRecord[10] = {};
    // Bomb mode: games, the best place in kinds 0-2 (10001 = none), then counters 1-7 (6 wins,
    // 7 losses); the login result fills the first eight.
    int iBombRecord[11] = {};
    // The kind of the best bomb place, as the ranking window last found it.
    unsigned char btBestBombKind = 0;

    // town music
    int iTownMusic[2] = {};

    // The item number of the last item the server confirmed as obtained.
    int iLastItemNumber = 0;
};

namespace Common
{
extern MyClientData myClientData;
// The one account record; never null.
MyClientData* GetMyClientData();
} // namespace Common
