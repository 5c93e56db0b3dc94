// The battle's match-flow messages (start, end, results, restarts) and the game modes' events.
#include "Battle/GameScene.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/GameSessionData.h"
#include "Common/Manager.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/MissionMgr.h"
#include "Guide/GuideSystem.h"
#include "Map/LayoutConstants.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketSend.h"
#include "Ranking/LeagueGrade.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "System/MapObjects.h"
#include "System/SystemShotLine.h"
#include "System/UpdateCounterSystem.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Game/CountdownBattleRoyalStart.h"
#include "UI/Game/CountdownGameEnd.h"
#include "UI/Game/UIBombMode.h"
#include "UtilFunction/GameTypes.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGrade.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace
{
constexpr const char* kLogTag = "GameScene";

// uState is also tested as a set of bits: comparing it for equality means moving and nothing else,
// while masking it means moving, perhaps along with other motions.
constexpr unsigned int kMotionMove = 1;
constexpr unsigned char kStateWaiting = 0;
constexpr unsigned char kStatePlaying = 1;
// The end states must stay a closed run from 3 to 6: IsEndState tests them as a range, and the end
// chain takes a state below this one as no longer ended.
constexpr unsigned char kStateSarnWins = 3;
constexpr unsigned char kStateTormoWins = 4;
constexpr unsigned char kStateMvp = 5;
constexpr unsigned char kStateLastEnd = 6;
constexpr unsigned char kStageOrdinary = 0;
constexpr unsigned char kStagePrivate = 1;
constexpr unsigned char kStageBomb = 5;
// The next match must name a map slot and a mode that exist.
constexpr unsigned char kMapSlots = 30;
// This bound is inclusive, while kMapSlots is a count whose highest valid slot is 29. The test in
// RecvMatchEnd uses > for the one and >= for the other.
constexpr unsigned char kLastMode = GAME_MODE_FINE_ART_SPRAY;
// Ranks the server reports as 0 mean "not ranked".
constexpr unsigned int kUnrankedTotal = 10001;
constexpr unsigned int kUnrankedHero = 51;
constexpr int kKillModeTargets = 7;
// This has to stay one below kKillModeTargets: the target list sends seven entries, and the damage
// and activation messages accept indices 0 to 6.
constexpr unsigned char kLastTarget = 6;
constexpr unsigned char kLastCan = 3;
// These three codes, at the very top of the 32-bit range, tell what was hit. RecvKillTargetDamage
// drops a message with any other code.
constexpr std::uint32_t kCodeKillTarget = 0xFFFFFFFDu;
constexpr std::uint32_t kCodeSarnSnail = 0xFFFFFFFEu;
constexpr std::uint32_t kCodeTormoSnail = 0xFFFFFFFFu;
constexpr int kSprayFrames = 8;
constexpr int kSpraySlots = 20;
// The last byte is overwritten with a terminator after reading, so at most 36 bytes of a name are
// kept.
constexpr int kNameBytes = 37;
constexpr int kTextLeagueEarlyOut = 345;
constexpr int kMessageModeLeave = 1;
constexpr int kMessageModeLeagueEarlyOut = 31;
// Mission events counted at a match end.
constexpr std::uint32_t kMissionKills = 1;
constexpr std::uint32_t kMissionAssists = 2;
constexpr std::uint32_t kMissionGames = 3;
constexpr std::uint32_t kMissionWins = 4;
// The end chain: the countdown, then the next map's loading screen, then the next round.
constexpr float kEndCountdownDelay = 12.0f;
constexpr float kEndLoadingDelay = 9.5f;
constexpr float kEndResetDelay = 0.5f;
constexpr int kTagEndChain = 7117;
// Damage kinds whose hits draw a tracer line.
constexpr unsigned char kKindBody = 1;
constexpr unsigned char kKindHead = 2;
constexpr unsigned char kKindMelee = 14;

// 28.000002: the server's spawn clock starts one unit past 28.
float SpawnTimeAtStart()
{
    // The exponent bits give 16 and the fraction bits 0.75, so 1.75 * 16 = 28, and the lowest bit
    // adds 2^-19, about 0.0000019. Going through the bits gives exactly the next float above 28,
    // and memcpy does so without breaking the aliasing rules.
    const std::uint32_t bits = 0x41E00001u;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool IsEndState(unsigned char state)
{
    return state >= kStateSarnWins && state <= kStateLastEnd;
}

// An int32 read without the typed readers: 0 (and the cursor kept) when it does not fit.
std::int32_t ReadInt32ByHand(const char* data, int& cursor, int length)
{
    // Subtracting instead of computing cursor + 4 keeps the test from overflowing with a large
    // cursor.
    if (cursor < 0 || length - cursor < 4)
        return 0;
    std::uint32_t value = 0;
    // The low byte comes first on the wire, so the loop starts at the highest: 34 12 00 00 in hex
    // becomes 0x1234, or 4660. The cast to unsigned char keeps bytes from 0x80 up from spreading
    // their sign over the result.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(data[cursor + i]);
    cursor += 4;
    return static_cast<std::int32_t>(value);
}

GameRecord* UsedHeroRecord()
{
    MyClientData& account = *Common::GetMyClientData();
    // Heroes are numbered from 1 and records from 0, so hero 28 uses record 27 and hero 0 has
    // none. The pointer leads into the account itself, so writing through it changes the stored
    // record, and callers must handle null.
    if (account.btCurrentChar < 1 || account.btCurrentChar > 28)
        return nullptr;
    return &account.stRecord[account.btCurrentChar - 1];
}

// An AI under the local player's control counts as local here, so the handlers leave its motion
// alone just as they do for the player.
bool IsOtherUser(const UserInfor& user)
{
    return &user != UserInfoManager::MyClient && !UtilChar::IsMyControlAI(user);
}

void StopPumpSound()
{
    const int sound = Cloud::GameData::GetPumpMotionSoundIndex();
    if (sound != -1)
        GameSoundMgr::s_inst.StopEffect(static_cast<std::uint32_t>(sound));
    // -1 stands for no sound playing. Setting it after the stop makes a second call harmless and
    // keeps an old index from stopping an unrelated sound.
    Cloud::GameData::SetPumpMotionSoundIndex(-1);
}

void ShowCarriedBottle(UserInfor& user)
{
    if (user.pCharModel == nullptr)
        return;
    // The bottle stays attached to the model and just its visibility follows bPumping, so callers
    // must set that flag first.
    if (pf::SceneNode* bottle = user.pCharModel->getChildByTag(GameScene::kTagModelPumpMark))
        bottle->setVisible(user.bPumping);
}

// Kill-mode and snail hits by other users draw a tracer that stays invisible (zero colour).
void AddTargetTracer(const UserInfor& user, unsigned char kind, const pf::Float3& end)
{
    if (!IsOtherUser(user) || (kind != kKindBody && kind != kKindHead && kind != kKindMelee))
        return;
    const unsigned char slot = user.btCurWeaponSlot;
    // The slot is added to kShotMain to pick a billboard, so it must be 0 or 1 before the array is
    // touched. A user without that billboard gets no tracer.
    if (slot >= 2 || user.pShotBillboard[GameScene::kShotMain + slot] == nullptr)
        return;
    const pf::Float3 start =
        user.pShotBillboard[GameScene::kShotMain + slot]->getNodeToWorldTransform().translation();
    SystemShotLine::Add(start, end, pf::RgbaF(0.0f, 0.0f, 0.0f, 0.0f));
}

// The local player won: its team's state, or the first MVP.
bool LocalPlayerWon(unsigned char state)
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
        return false;
    // Team 0 wins with state 3 and team 1 with state 4. In state 5 the user in MVP place 0 wins,
    // so that index must be stored before the match end is handled. State 6 ends the match without
    // a win for anyone.
    return (state == kStateSarnWins && me->btTeam == 0) || (state == kStateTormoWins && me->btTeam == 1) ||
           (state == kStateMvp && Cloud::GameData::GetMVPUserIndex(0) == me->uUserSeq);
}

void CountVictory()
{
    MyClientData& account = *Common::GetMyClientData();
    if (account.btPlatformScoreState == 0)
        return;
    // The count grows even while the player is signed out. As the whole total is submitted and not
    // a step of one, the next submission after signing in makes up for it.
    ++account.llPlatformScore;
    pf::GameServiceKit& service = pf::GameServiceKit::Get();
    if (service.IsSignedIn())
        service.SubmitScore("Victory", static_cast<long>(account.llPlatformScore));
}

void CountMissions(bool won)
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
        return;
    MissionMgr* missions = MissionMgr::GetInstance();
    missions->OccurEvent(kMissionKills, static_cast<std::uint16_t>(me->uKill2));
    missions->OccurEvent(kMissionAssists, static_cast<std::uint16_t>(me->uAssist2));
    // Kills and assists pass their counts as amounts, while a game and a win each count as one, so
    // a lost match still raises three events.
    missions->OccurEvent(kMissionGames, 1);
    if (won)
        missions->OccurEvent(kMissionWins, 1);
}

// The server is going down: the leave notice, then the title's server-end notice.
void LeaveForServerEnd(GameScene& scene, bool drop)
{
    // The mode is set first because the confirm callback is called by hand, with no sender, and
    // gets no other word that this is a leave.
    Cloud::NetData::SetMessageMode(kMessageModeLeave);
    scene.menuNoticeConfirmCallback(nullptr, GameScene::TouchEventType::Ended);
    // The lobby is looked up after the leave has run and may be absent. The drop flag is true for
    // an immediate server end and false when the leave waited for the end of a round.
    if (LobbyScene* lobby = Common::PeekLobbyScene())
        lobby->EndServer(drop);
}
} // namespace

void GameScene::RecvMedalAcquired(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint8_t medal = 0;
    // The reader answers true when a field is missing, so in this and the following handlers a
    // true result means stop, and an || chain stops at the first gap.
    if (GetDataFromPacket(medal, data, cursor, length))
        return;
    GetMedal(medal);
}

void GameScene::RecvBottleTouch(int, const char* data, int length, unsigned char, int& cursor)
{
    bool sarn = false, tormo = false;
    if (GetDataFromPacket(sarn, data, cursor, length) || GetDataFromPacket(tormo, data, cursor, length))
        return;
    const unsigned char mode = Cloud::MapData::GetMode();
    const bool battleRoyal = UtilModeCommon::IsBattleRoyal();
    // The bottle state is for everybody and is applied before the user is read, so it takes effect
    // even when the user is unknown here. The touch flags go in before the update that shows them.
    if (mode == GAME_MODE_ASSAULT)
    {
        Mode::Mgr::GetAssault()->TouchedSarnBottle(sarn, tormo);
        Mode::Mgr::GetAssault()->UpdateSarnInBottle(this, mode);
    }
    if (!battleRoyal)
        ResetBottle(false);

    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    bool pumping = false;
    if (GetDataFromPacket(pumping, data, cursor, length))
        return;

    std::uint8_t can = 0;
    bool motionChanges = false;
    if (mode == GAME_MODE_CAPTURE)
    {
        bool valid = false;
        if (GetDataFromPacket(valid, data, cursor, length))
            return;
        // In capture mode a refused touch ends the handler without reading a can. If it was a
        // start, the user's flag is cleared again, so nobody is left carrying.
        if (!valid)
        {
            if (pumping)
                user->bPumping = false;
            return;
        }
        // A can number above 3 is turned away before the user's flag changes.
        if (GetDataFromPacket(can, data, cursor, length) || can > kLastCan)
            return;
        // Capture mode sets the flag for the local player too and calls for a motion refresh even
        // when the flag is unchanged. In the other modes only other users take it from the
        // message.
        user->bPumping = pumping;
        motionChanges = true;
    }
    else
        motionChanges = user->bPumping != pumping;

    const bool other = IsOtherUser(*user);
    if (other)
    {
        user->bPumping = pumping;
        // The motion is started again so that it fits the new pumping flag. A user doing anything
        // besides plain moving or standing is left alone until its motion next changes.
        if (motionChanges && user->uState == kMotionMove)
            OnMotionMove(user, true);
        else if (motionChanges && user->uState == 0)
            OnMotionNone(user);
    }

    if (mode == GAME_MODE_CAPTURE)
    {
        const bool local = user == UserInfoManager::MyClient;
        // In capture mode a pumping touch takes a can and the opposite one brings it in, which
        // gives the user's team one point.
        if (pumping)
        {
            GameSoundMgr::s_inst.Play("can.ogg", user->vPosition, GameSoundMgr::kRangeBattle);
            Mode::Mgr::GetCaptureSarn()->GetSarnCan(user, can, local);
            if (user->uState & kMotionMove)
                OnMotionMove(user, true);
        }
        else
        {
            // The effects setting silences this team sound; the can sound above is played at the
            // user's position whatever the setting.
            if (!Common::GetMyClientData()->bEffectOff)
                GameSoundMgr::s_inst.Play2D(user->btTeam == 1 ? "tormo_ocup.ogg" : "sarn_ccup.ogg");
            GetPoint(user->btTeam, 1);
            Mode::Mgr::GetCaptureSarn()->ArriveSarnCan(user, can, local);
        }
    }
    if ((mode == GAME_MODE_ASSAULT || battleRoyal) && other)
        ShowCarriedBottle(*user);
}

void GameScene::RecvModePointUpdate(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint8_t mode = 0;
    // The layout of the rest depends on the mode, so a message for a mode other than the current
    // one is dropped before its fields are misread.
    if (GetDataFromPacket(mode, data, cursor, length) || mode != Cloud::MapData::GetMode())
        return;
    if (mode == GAME_MODE_ESCORT || mode == GAME_MODE_ESCORT_NIGHT)
    {
        std::int16_t sarnHp = 0, tormoHp = 0;
        if (GetDataFromPacket(sarnHp, data, cursor, length) ||
            GetDataFromPacket(tormoHp, data, cursor, length))
            return;
        Mode::Mgr::GetEscort()->SnailUpdateHp(this, std::make_pair(sarnHp, tormoHp));
        return;
    }
    if (UtilModeCommon::IsBattleRoyal())
    {
        std::uint32_t seq = 0;
        bool pumping = false;
        std::int16_t heal = 0;
        if (GetDataFromPacket(seq, data, cursor, length))
            return;
        UserInfor* user = FindUser(seq);
        if (user == nullptr || user->pCharModel == nullptr)
            return;
        if (GetDataFromPacket(pumping, data, cursor, length) || GetDataFromPacket(heal, data, cursor, length))
            return;
        // Taken before the flag is overwritten, or a change would never be seen.
        const bool motionChanges = user->bPumping != pumping;
        user->bPumping = pumping;
        // The heal is applied to every user, the local player included, while the motion refresh
        // below is for others.
        CharHealByItem(user, heal);
        if (motionChanges && IsOtherUser(*user))
        {
            if (user->uState == kMotionMove)
                OnMotionMove(user, true);
            else if (user->uState == 0)
                OnMotionNone(user);
        }
        ShowCarriedBottle(*user);
        if (user == UserInfoManager::MyClient)
            StopPumpSound();
        return;
    }
    // Every mode not handled above reads this layout. All three values must be there before any is
    // stored, so a cut message changes no score.
    std::int32_t fill = 0;
    std::uint8_t sarnPoints = 0, tormoPoints = 0;
    if (GetDataFromPacket(fill, data, cursor, length) ||
        GetDataFromPacket(sarnPoints, data, cursor, length) ||
        GetDataFromPacket(tormoPoints, data, cursor, length))
        return;
    Cloud::GameData::SetSarnPoint(sarnPoints);
    Cloud::GameData::SetTormoPoint(tormoPoints);
    Mode::Mgr::GetAssault()->SetFillValue(fill);
    Mode::Mgr::GetAssault()->UpdateSarnInBottle(this, mode);
    UpdateScoreUI();
}

void GameScene::RecvMatchEnd(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint8_t state = 0;
    if (GetDataFromPacket(state, data, cursor, length))
        return;
    // The state is stored at once, so it stands even when a later field is missing and the handler
    // returns before starting the end chain.
    Cloud::GameData::SetGameState(state);
    std::int32_t eventItems = 0;
    if (GetDataFromPacket(eventItems, data, cursor, length))
        return;
    Cloud::GameData::SetAcquiredEventItemCount(eventItems);

    const unsigned char stage = Cloud::MapData::GetStageType();
    const unsigned char mode = Cloud::MapData::GetMode();
    const bool clan = Cloud::NetData::IsGuildServer();
    const bool league = Cloud::NetData::IsLeagueServer();
    const bool defaultServer = Cloud::NetData::IsDefaultServer();
    if (!clan && stage == kStageOrdinary && GuideSystem::IsInGuideProcess())
        GuideSystem::IncreaseGameCount();
    if (mode == GAME_MODE_BOMB)
    {
        if (m_pUIBombMode != nullptr)
            m_pUIBombMode->Hide();
        Mode::Mgr::GetBomb()->ResetDataForNewGame();
    }

    // This keeps the value from the message even when the map and mode are refused below, because
    // it decides whether a target list follows. On other servers it stays 0.
    std::uint8_t nextMode = 0;
    if (defaultServer)
    {
        std::uint8_t nextMap = 0;
        if (GetDataFromPacket(nextMap, data, cursor, length) ||
            GetDataFromPacket(nextMode, data, cursor, length))
            return;
        // A slot or mode that does not exist would break the next round's load.
        if (nextMap >= kMapSlots || nextMode > kLastMode)
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                     "match end names map %u mode %u; next map %u mode %u kept",
                                     static_cast<unsigned>(nextMap), static_cast<unsigned>(nextMode),
                                     static_cast<unsigned>(Cloud::MapData::GetNextMapType()),
                                     static_cast<unsigned>(Cloud::MapData::GetNextMode()));
        else
        {
            Cloud::MapData::SetNextMapType(nextMap);
            Cloud::MapData::SetNextMode(nextMode);
        }
    }
    else if (clan)
    {
        // A missing figure becomes 0 here instead of ending the handler. When one does not fit,
        // the cursor stays, so the ones after it become 0 too.
        GameSessionData::clanRankingPoint = ReadInt32ByHand(data, cursor, length);
        GameSessionData::winClanExp = ReadInt32ByHand(data, cursor, length);
        GameSessionData::loseClanExp = ReadInt32ByHand(data, cursor, length);
    }
    else if (league)
    {
        std::int16_t gain = 0;
        if (GetDataFromPacket(gain, data, cursor, length))
            return;
        MyClientData& account = *Common::GetMyClientData();
        const int before = account.iLeaguePoint;
        // Grades are looked up with an unsigned value, so a negative total counts as 0 there while
        // the account keeps its sign. From 10 points with a gain of -25, the account holds -15 and
        // the grade is that of 0.
        GameSessionData::prevTotalLeaguePoint = static_cast<unsigned short>(before < 0 ? 0 : before);
        GameSessionData::prevLeagueGrade =
            LeagueMatch::Grade::GetGrade(GameSessionData::prevTotalLeaguePoint);
        GameSessionData::gainLeaguePoint = gain;
        account.iLeaguePoint = before + gain;
        account.btLeagueGrade = LeagueMatch::Grade::GetGrade(
            static_cast<unsigned short>(account.iLeaguePoint < 0 ? 0 : account.iLeaguePoint));
    }

    // League and private matches carry no ranks, so this test must match what is sent, or the
    // reads after it would start at the wrong byte.
    if (!league && stage != kStagePrivate)
    {
        GameRecord* record = UsedHeroRecord();
        if (record != nullptr)
        {
            // The old ranks are saved before the new ones overwrite them, so that both can be
            // compared later. An unranked 0 is stored as 10001 or 51, which keeps it behind the
            // ranked numbers.
            GameSessionData::prevTotalRank =
                static_cast<int>(record->uTotalRank == 0 ? kUnrankedTotal : record->uTotalRank);
            GameSessionData::prevCharRank =
                static_cast<int>(record->uCharRank == 0 ? kUnrankedHero : record->uCharRank);
        }
        std::uint32_t totalRank = 0, heroRank = 0;
        // The rank is read even when there is no hero record to put it in, since the next field
        // follows it.
        if (GetDataFromPacket(totalRank, data, cursor, length))
            return;
        if (record != nullptr)
            record->uTotalRank = totalRank == 0 ? kUnrankedTotal : totalRank;
        if (GetDataFromPacket(heroRank, data, cursor, length))
            return;
        if (record != nullptr)
            record->uCharRank = heroRank == 0 ? kUnrankedHero : heroRank;
    }

    if (defaultServer && nextMode == GAME_MODE_KILL_THE_DEVIL)
    {
        for (int i = 0; i < kKillModeTargets; ++i)
        {
            std::uint8_t type = 0, point = 0;
            if (GetDataFromPacket(type, data, cursor, length) ||
                GetDataFromPacket(point, data, cursor, length))
                return;
            // The target's index is not sent; it is the entry's place in the list, 0 to 6.
            Mode::Mgr::GetKillDevil()->ReceiveTargetTypeAndPoint(static_cast<unsigned char>(i), type, point);
        }
    }

    // This also runs for states that are neither playing nor an end, since the end test comes
    // after it. Deaths held back for users of a wiped-out team are settled before the ice windows
    // close.
    if (state != kStatePlaying)
    {
        Mode::IceBang* ice = Mode::Mgr::GetIceBang();
        if (UserInfoManager* users = Manager::User())
            users->ForEach(
                [this, ice](UserInfor& user)
                {
                    if (ice->IsAllDead(user.btTeam))
                        ProcessReservedKillDeathByDeadUser(&user);
                });
        Mode::IceBang::IceStateUIsClose(this);
    }
    if (!IsEndState(state))
        return;

    Mode::Mgr::GetIceBang()->GameEnd(mode);
    ShowContinueBtn(false);
    // The result is worked out once and used for both the victory count and the missions.
    const bool won = LocalPlayerWon(state);
    if (stage != kStagePrivate && won)
        CountVictory();
    StopPumpSound();
    AcquireEventItem();
    // Missions ask for more than the victory count: the game must be online and on a default or
    // league server. A clan win outside a private stage therefore counts as a victory but not for
    // missions.
    if (!Cloud::NetData::GetIsOffline() && stage != kStagePrivate && (defaultServer || league))
        CountMissions(won);
    if (defaultServer || league)
        GameEnd();
    // A tutorial stops here, so no countdown is shown and no next round is started by the chain.
    if (Cloud::GameData::GetIsTutorial())
        return;

    // The chain runs on the scene, so it goes with it; every step reads the state of its own time.
    stopActionByTag(kTagEndChain);
    auto* countdown = pf::Call::create([this] { UI::CountdownGameEnd::Create(*this); });
    auto* loading = pf::Call::create(
        [this]
        {
            const unsigned char stageNow = Cloud::MapData::GetStageType();
            // A player whose guide sends them back to town leaves at this step instead of seeing
            // the next map's loading screen.
            if (stageNow == kStageOrdinary && GuideSystem::GetReturnToTown())
            {
                Cloud::NetData::SetMessageMode(kMessageModeLeave);
                menuExitOKCallback(nullptr);
            }
            else if (stageNow != kStagePrivate && !Cloud::NetData::IsGuildServer() &&
                     !Cloud::NetData::IsLeagueServer())
                ShowMapLoadingScreen();
        });
    auto* next = pf::Call::create(
        [this]
        {
            // A server about to end goes before everything else: the scene is left, and neither a
            // ready message nor a reset follows.
            if (Cloud::NetData::GetIsEndServer())
            {
                LeaveForServerEnd(*this, false);
                return;
            }
            const bool clanNow = Cloud::NetData::IsGuildServer();
            // The ready message goes out before the state is tested, so a clan match sends it even
            // when the state has already moved on.
            if (clanNow)
                SystemPacketSend::ClanMatchReqReady();
            // A state below 3 means that the match is no longer ended after the 22 s wait, so
            // resetting would wipe a round in progress. Clan and league matches are not reset from
            // here at all.
            if (Cloud::GameData::GetGameState() < kStateSarnWins || clanNow ||
                Cloud::NetData::IsLeagueServer())
                return;
            // Both the stage and the mode must be the bomb ones; bomb mode on another stage takes
            // the ordinary reset.
            if (Cloud::MapData::GetStageType() == kStageBomb && Cloud::MapData::GetMode() == GAME_MODE_BOMB)
            {
                BombModeResetGame(true);
                if (m_pUIBombMode != nullptr)
                    m_pUIBombMode->Show(true);
            }
            else
                ResetGame();
            // Offline there is no server to send the map's objects, so the offline packets supply
            // them, after the reset has cleared the old round.
            if (Cloud::NetData::GetIsOffline())
                SystemOfflinePacket::EntityAllObjectsSend(Cloud::MapData::GetMode());
        });
    pf::Action* chain = pf::Sequence::create({pf::Delay::create(kEndCountdownDelay), countdown,
                                              pf::Delay::create(kEndLoadingDelay), loading,
                                              pf::Delay::create(kEndResetDelay), next});
    // The tag must be on the chain before it runs, as it is what stopActionByTag looks for at the
    // next match end.
    chain->setTag(kTagEndChain);
    runAction(chain);
}

void GameScene::RecvLeagueEarlyOutNotice(int, const char*, int, unsigned char, int&)
{
    Cloud::NetData::SetMessageMode(kMessageModeLeagueEarlyOut);
    const char* text = ReferenceManager::Language.GetString(kTextLeagueEarlyOut);
    AlertPopupUI* alert = AlertPopupUI::OpenAlertPopup(
        this, text != nullptr ? text : "", [this](pf::RefCounted* sender) { LeagueMatchEarlyOut(sender); },
        0);
    // Without a popup there is nothing to decorate, but the message mode set above stays.
    if (alert == nullptr)
        return;
    alert->SetIconRect(LayoutConstants::LeagueAlert::kIcon);
    alert->SetAnimation(LayoutConstants::LeagueAlert::kAnimation, 1);
}

void GameScene::RecvMvpScore(int, const char* data, int length, unsigned char, int& cursor)
{
    // The two MVPs come in team order, 0 then 1, and each is stored as soon as it is read, so the
    // first stays even if the second is missing.
    for (unsigned char team = 0; team < 2; ++team)
    {
        std::uint32_t mvp = 0;
        if (GetDataFromPacket(mvp, data, cursor, length))
            return;
        Cloud::GameData::SetMVPUserIndex(team, mvp);
    }
    std::uint8_t count = 0;
    if (GetDataFromPacket(count, data, cursor, length))
        return;
    for (unsigned int i = 0; i < count; ++i)
    {
        std::uint32_t seq = 0, score = 0;
        if (GetDataFromPacket(seq, data, cursor, length) || GetDataFromPacket(score, data, cursor, length))
            return;
        // A user who left still takes its entry's bytes.
        if (UserInfor* user = FindUser(seq))
        {
            user->iLastRewardPoint = static_cast<int>(score);
            // The sum saturates, so a large score stops at the limit instead of turning the total
            // negative.
            user->iTotalPoint = Common::MyClient::SaturatedSum(user->iTotalPoint, score);
        }
    }
}

void GameScene::RecvMatchResult(int, const char* data, int length, unsigned char, int& cursor)
{
    for (unsigned char team = 0; team < 2; ++team)
    {
        std::uint32_t mvp = 0;
        if (GetDataFromPacket(mvp, data, cursor, length))
            return;
        Cloud::GameData::SetMVPUserIndex(team, mvp);
    }
    std::uint8_t count = 0;
    if (GetDataFromPacket(count, data, cursor, length))
        return;
    const bool privateStage = Cloud::MapData::GetStageType() == kStagePrivate;
    const bool defaultServer = Cloud::NetData::IsDefaultServer();
    const bool clan = Cloud::NetData::IsGuildServer();
    for (unsigned int i = 0; i < count; ++i)
    {
        std::uint32_t seq = 0, score = 0;
        std::int32_t gain = 0, exp = 0, gold = 0;
        // The two flags are the boosters that raised the rewards: gold first, as the battle-royale
        // end carries its marks.
        bool goldBooster = false, expBooster = false;
        // All seven fields are read before the user is looked up, so an entry for a user who has
        // left is skipped with the cursor at the next one.
        if (GetDataFromPacket(seq, data, cursor, length) || GetDataFromPacket(score, data, cursor, length) ||
            GetDataFromPacket(gain, data, cursor, length) || GetDataFromPacket(exp, data, cursor, length) ||
            GetDataFromPacket(gold, data, cursor, length) ||
            GetDataFromPacket(goldBooster, data, cursor, length) ||
            GetDataFromPacket(expBooster, data, cursor, length))
            return;
        UserInfor* user = FindUser(seq);
        if (user == nullptr)
            continue;
        user->btGoldBooster = goldBooster ? 1 : 0;
        user->btExpBooster = expBooster ? 1 : 0;
        // The total grows by the gain here, while RecvMvpScore adds the score itself. The score is
        // kept just as the last reward.
        user->iTotalPoint = Common::MyClient::SaturatedSum(user->iTotalPoint, gain);
        user->iLastRewardPoint = static_cast<int>(score);
        if (privateStage)
            user->uGainExp += static_cast<unsigned int>(gain);
        if (defaultServer)
        {
            // A negative amount turned unsigned wraps round and so subtracts: 100 plus -5 gives
            // 95. The grade is worked out afterwards, from the new sum.
            user->uExp += static_cast<unsigned int>(exp);
            user->uGainExp += static_cast<unsigned int>(exp);
            user->btGrade = UtilGrade::GetGrade(user->uExp);
        }
        // What follows changes the account, so it is for the local player's own entry.
        if (user != UserInfoManager::MyClient)
            continue;
        MyClientData& account = *Common::GetMyClientData();
        if (defaultServer)
        {
            if (GameRecord* record = UsedHeroRecord())
            {
                record->uExp += static_cast<unsigned int>(exp);
                // The old grade is saved before the new one replaces it. The changed flag is set
                // on a difference but not cleared here, so an earlier change stays marked.
                GameSessionData::prevNormalGrade = record->btNormalGrade;
                record->btNormalGrade = UtilGrade::GetGrade(record->uExp);
                if (record->btNormalGrade != GameSessionData::prevNormalGrade)
                    record->bGradeChanged = true;
            }
            account.iGoldEarn = Common::MyClient::SaturatedSum(account.iGoldEarn, gold);
            GameSessionData::AddAcquiredGold(gold);
        }
        else if (clan)
        {
            // On a clan server the same gold field is guild money, kept in a sum of its own.
            account.iGuildMoneyEarn = Common::MyClient::SaturatedSum(account.iGuildMoneyEarn, gold);
            GameSessionData::clanGold = static_cast<unsigned short>(gold);
        }
        // Runs after the earned sums have been raised, so the money is worked out from the new
        // values.
        Common::MyClient::UpdateMoney();
    }
}

void GameScene::RecvServerEndNow(int, const char*, int, unsigned char, int&)
{
    LeaveForServerEnd(*this, true);
}

void GameScene::RecvMatchStart(int, const char*, int, unsigned char, int&)
{
    // The start counts only from the waiting state. A repeated message would otherwise put the
    // clocks of a running match back to zero.
    if (Cloud::GameData::GetGameState() != kStateWaiting)
        return;
    Cloud::GameData::SetGameState(kStatePlaying);
    Cloud::GameData::SetGameTime(0.0f);
    UpdateCounterSystem::Reset();
    Cloud::CharData::SetGrenadeTime(0.0f);
    Cloud::CharData::SetSkillTime(0.0f);
    Cloud::GameData::SetAITime(0.0f);
    // Worked out once and copied into the lambda, so all users start with exactly the same spawn
    // clock.
    const float spawnTime = SpawnTimeAtStart();
    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [spawnTime](UserInfor& user)
            {
                user.fBarrierClock = 0.0f;
                user.fLastDamageTime = 0.0f;
                user.fLastRecharge = 0.0f;
                user.fSpawnTime = spawnTime;
                user.fLastShotTime[0] = 0.0f;
                user.fLastShotTime[1] = 0.0f;
            });
    if (UtilModeCommon::IsBattleRoyal())
    {
        UI::CountdownBattleRoyalStart::Create(*this);
        MapObjects::Clear();
    }
}

void GameScene::RecvEscortSnailStart(int, const char*, int, unsigned char, int&)
{
    Mode::Mgr::GetEscort()->SnailStart(this);
}

void GameScene::RecvEscortSnailArrive(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint8_t sarnPoints = 0, tormoPoints = 0;
    if (GetDataFromPacket(sarnPoints, data, cursor, length) ||
        GetDataFromPacket(tormoPoints, data, cursor, length))
        return;
    Cloud::GameData::SetSarnPoint(sarnPoints);
    Cloud::GameData::SetTormoPoint(tormoPoints);
    // The night mode sends two more totals of 32 bits each. If one is missing, the handler stops
    // before the score is redrawn and the snail run is closed.
    if (Cloud::MapData::GetMode() == GAME_MODE_ESCORT_NIGHT)
    {
        std::int32_t sarnEscort = 0, tormoEscort = 0;
        if (GetDataFromPacket(sarnEscort, data, cursor, length))
            return;
        Cloud::GameData::SetSnailSarnPoint(sarnEscort);
        if (GetDataFromPacket(tormoEscort, data, cursor, length))
            return;
        Cloud::GameData::SetSnailTormoPoint(tormoEscort);
    }
    UpdateScoreUI();
    ResetFillBottle();
    Mode::Mgr::GetEscort()->SnailEnd(this);
}

void GameScene::RecvRoundRestart(int, const char*, int, unsigned char, int&)
{
    // Outside an end state the message is ignored, so a round already under way is not reset.
    if (!IsEndState(Cloud::GameData::GetGameState()))
        return;
    if (Cloud::NetData::GetIsEndServer())
        LeaveForServerEnd(*this, false);
    else if (Cloud::MapData::GetMode() != GAME_MODE_BOMB)
        ResetGame();
}

void GameScene::RecvSprayOpenFrames(int, const char* data, int length, unsigned char, int& cursor)
{
    std::int32_t frames[3] = {-1, -1, -1};
    // All three frames must arrive before any is opened; the -1 they start with never reaches the
    // mode.
    for (std::int32_t& frame : frames)
        if (GetDataFromPacket(frame, data, cursor, length))
            return;
    Mode::Mgr::GetSpray()->OpenFrames(frames[0], frames[1], frames[2]);
}

void GameScene::RecvSprayOpenRemainFrames(int, const char*, int, unsigned char, int&)
{
    Mode::Mgr::GetSpray()->OpenRemainFrames();
}

void GameScene::RecvSprayOpenCenterFrames(int, const char*, int, unsigned char, int&)
{
    Mode::Mgr::GetSpray()->OpenCenterFrames();
}

void GameScene::RecvSprayPaint(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    // 185 is the painter's own form with the centre flag; 187 the one without.
    const bool own = opcode == 185;
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr)
        return;
    bool centre = false;
    // The flag is read only in form 185. Reading it for 187 would take the frame byte for it and
    // shift every field after.
    if (own && GetDataFromPacket(centre, data, cursor, length))
        return;
    std::uint8_t frame = 0, hero = 0, number = 0;
    if (GetDataFromPacket(frame, data, cursor, length) || GetDataFromPacket(hero, data, cursor, length) ||
        GetDataFromPacket(number, data, cursor, length))
        return;
    float placement[16] = {};
    for (float& value : placement)
        if (GetDataFromPacket(value, data, cursor, length))
            return;
    Communication::OnMotionSpray(user, own);
    Communication::DrawSpray(this, user, hero, number, placement, true, frame, own && centre);
    // The model's position is preferred; without a model the sound comes from the user's stored
    // position.
    const pf::Float3 at = user->pCharModel != nullptr ? user->pCharModel->getPosition3D() : user->vPosition;
    GameSoundMgr::s_inst.Play("spray.ogg", at, GameSoundMgr::kRangeBattle);
    // The points come last, after the spray is drawn, so a message cut here still shows the
    // picture and just leaves the score as it was.
    std::uint8_t sarnPoints = 0, tormoPoints = 0;
    if (GetDataFromPacket(sarnPoints, data, cursor, length) ||
        GetDataFromPacket(tormoPoints, data, cursor, length))
        return;
    GetPointReSync(sarnPoints, tormoPoints);
}

void GameScene::RecvSprayStateSync(int, const char* data, int length, unsigned char, int& cursor)
{
    Mode::Spray* spray = Mode::Mgr::GetSpray();
    // One loop reads 28 entries: 0 to 7 are the frames and 8 to 27 the slots, numbered from 0
    // again, so entry 8 is slot 0 and entry 27 is slot 19.
    for (int i = 0; i < kSprayFrames + kSpraySlots; ++i)
    {
        const bool frame = i < kSprayFrames;
        bool set = false;
        std::uint8_t team = 2, value = 0;
        std::uint16_t item = 0;
        // Zero-padded on the wire but not always terminated.
        char painter[kNameBytes] = {};
        if (GetDataFromPacket(set, data, cursor, length) || GetDataFromPacket(team, data, cursor, length) ||
            GetDataFromPacket(item, data, cursor, length) || GetDataFromPacket(value, data, cursor, length))
            return;
        // Slot entries carry no painter's name, so reading one for them would swallow the next
        // entry's bytes.
        if (frame && GetDataFromPacket(painter, kNameBytes, data, cursor, length))
            return;
        painter[kNameBytes - 1] = '\0';
        // Entries that are not set are read to keep the place in the message but are not handed
        // on, so nothing is cleared for them here.
        if (set)
            spray->SyncFineArtState(static_cast<unsigned char>(frame ? i : i - kSprayFrames), frame, team,
                                    item, value, frame ? painter : nullptr);
    }
    std::uint8_t sarnPoints = 0, tormoPoints = 0;
    if (GetDataFromPacket(sarnPoints, data, cursor, length) ||
        GetDataFromPacket(tormoPoints, data, cursor, length))
        return;
    GetPointReSync(sarnPoints, tormoPoints);
}

void GameScene::RecvKillTargetDamage(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint8_t kind = 0;
    std::uint32_t code = 0, seq = 0;
    bool final = false;
    if (GetDataFromPacket(kind, data, cursor, length) || GetDataFromPacket(code, data, cursor, length) ||
        GetDataFromPacket(seq, data, cursor, length) || GetDataFromPacket(final, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr)
        return;
    if (code == kCodeKillTarget)
    {
        std::uint8_t index = 0, hitPart = 255;
        std::int16_t damage = 0;
        pf::Float3 offset;
        float distance = 0.0f;
        if (GetDataFromPacket(index, data, cursor, length) ||
            GetDataFromPacket(hitPart, data, cursor, length) ||
            GetDataFromPacket(damage, data, cursor, length) ||
            GetDataFromPacket(offset.x, data, cursor, length) ||
            GetDataFromPacket(offset.y, data, cursor, length) ||
            GetDataFromPacket(offset.z, data, cursor, length))
            return;
        // Other kinds send no distance, and it stays 0 for the damage number.
        if ((kind == kKindBody || kind == kKindHead) && GetDataFromPacket(distance, data, cursor, length))
            return;
        // The index must be within 0 to 6 before the mode is asked about the target.
        if (index > kLastTarget)
            return;
        Mode::KillDevil* devil = Mode::Mgr::GetKillDevil();
        pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
        // Visibility, the damage figure and the hit position are taken before DamageTarget runs,
        // so they describe the target as it was when hit.
        const bool visible = camera != nullptr && devil->IsVisibleTarget(index, camera);
        const int remaining = devil->GetTargetDamage(index, damage);
        AddTargetTracer(*user, kind, devil->GetTargetPosition(index, offset));
        if (devil->DamageTarget(Cloud::MapData::GetLayer(), index, damage, kind, final, visible, hitPart,
                                offset, user))
            ExplosionTarget(index);
        if (user == UserInfoManager::MyClient)
            FloatingDamageSprite(user, kind, static_cast<short>(remaining), distance, true);
        // The points byte follows a final hit and nothing else, so it must not be looked for
        // earlier.
        if (!final)
            return;
        std::uint8_t points = 0;
        if (GetDataFromPacket(points, data, cursor, length))
            return;
        const unsigned char mode = Cloud::MapData::GetMode();
        // The byte is read whatever the answer, but the points are given only when the mode says
        // that this target has earned them.
        if (devil->IsGotAPoint(mode, index))
        {
            GetPoint(user->btTeam, points);
            devil->NotifyPointForKillDevil(user->btTeam);
        }
        return;
    }
    if (code != kCodeSarnSnail && code != kCodeTormoSnail)
        return;
    const unsigned char mode = Cloud::MapData::GetMode();
    const unsigned char team = code == kCodeSarnSnail ? 0 : 1;
    Mode::Escort* escort = Mode::Mgr::GetEscort();
    // The snail's model is used below without another test, so both the escort mode and the model
    // are settled first.
    if ((mode != GAME_MODE_ESCORT && mode != GAME_MODE_ESCORT_NIGHT) ||
        escort->GetSnailModel(team) == nullptr)
        return;
    std::int16_t damage = 0;
    pf::Float3 offset;
    if (GetDataFromPacket(damage, data, cursor, length) ||
        GetDataFromPacket(offset.x, data, cursor, length) ||
        GetDataFromPacket(offset.y, data, cursor, length) ||
        GetDataFromPacket(offset.z, data, cursor, length))
        return;
    // The offset is relative to the snail, so the tracer ends at the hit point on the snail as
    // this client shows it.
    AddTargetTracer(*user, kind, escort->GetSnailModel(team)->getPosition3D() + offset);
    // Snail hits carry no distance, so 0 is passed.
    Damage_Snail(team, damage, kind, final, offset, user, 0.0f);
}

void GameScene::RecvKillTargetActive(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint8_t index = 0;
    bool up = false;
    if (GetDataFromPacket(index, data, cursor, length) || GetDataFromPacket(up, data, cursor, length))
        return;
    // An index above 6 is dropped after its bytes are read, so the cursor still ends behind the
    // message's fields.
    if (index <= kLastTarget)
        Mode::Mgr::GetKillDevil()->ReceiveActiveTarget(index, up);
}

void GameScene::RecvKillTargetActiveEnd(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint8_t kind = 0, index = 0, next = 255;
    if (GetDataFromPacket(kind, data, cursor, length) || GetDataFromPacket(index, data, cursor, length) ||
        GetDataFromPacket(next, data, cursor, length))
        return;
    // All three bytes must be there before a target is ended, and the index is held to the same 0
    // to 6 range as in the other target messages.
    if (index <= kLastTarget)
        Mode::Mgr::GetKillDevil()->ReceiveActiveEndTarget(Cloud::MapData::GetLayer(), index, kind, next);
}
