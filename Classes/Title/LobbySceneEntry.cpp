// The server's screen switches: entering a town, the server's end and disconnection notices, and
// the two ways out of a battle royale.
#include "Title/LobbyScene.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/CPList.h"
#include "Common/DropItemInfo.h"
#include "Common/MyClientData.h"
#include "Effects/CEffectMgr.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/VillageGridMgr.h"
#include "Mode/IceBangMode.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Device.h"
#include "pf/Stage.h"

#include <cstdio>
#include <memory>

namespace
{
// RecvEnterTown handles three named opcodes: 13 enters the plain town, 14 enters a custom town and
// 66 goes back to one. An opcode outside these takes the plain-town route but still carries the
// number of the match that ended.
constexpr std::uint8_t kOpEnterTown = 13;
constexpr std::uint8_t kOpEnterCustomTown = 14;
constexpr std::uint8_t kOpReturnCustomTown = 66;
// Hero numbers above 27 are still stored in btCurrentChar, but they are not passed on as the
// selected index of the GUI.
constexpr unsigned char kLastGuiHero = 27;
constexpr std::uint8_t kReasonKicked = 5;
constexpr int kTagLeagueSettingRoom = 62;
constexpr std::uint8_t kModeSnail = 2;
constexpr std::uint8_t kModeCan = 3;
constexpr std::uint8_t kModeTarget = 4;
constexpr std::uint8_t kModeBattleRoyal = 6;
constexpr std::uint8_t kModeIceBang = 9;
constexpr std::uint8_t kModeBattleRoyalDuo = 10;
constexpr std::uint8_t kModeSnailPoints = 11;
constexpr std::uint8_t kModeBomb = 15;
constexpr unsigned char kTargetCount = 7;
constexpr unsigned char kCanSlots = 4;
// One bomb member record on the wire, in bytes.
constexpr int kBombMemberBytes = 4 + 1 + 37 + 37 + 1 + 4 + 1;
// This value is both the mode the notice is shown with and the mark by which
// RecvDisconnectDataServer sees that the notice is already up.
constexpr int kMessageModeDataServer = 17;
constexpr int kTextDataServerLost = 5;

// The battle-royale grid and the per-screen managers (entities, buffs, effects) start afresh with each new
// screen.
void ResetScreenManagers()
{
    // The managers are reset independently: one that does not exist is passed over and the rest
    // are still handled.
    if (VillageGridMgr* grid = VillageGridMgr::GetInstance())
        grid->Clear();
    if (CEntityObjectMgr::m_pThis != nullptr)
        CEntityObjectMgr::m_pThis->Initialize();
    if (CBuffManager::m_pThis != nullptr)
        CBuffManager::m_pThis->Initialize();
    if (CEffectMgr::m_pThis != nullptr)
        CEffectMgr::m_pThis->Initialize();
}

// Back from a battle royale to the town beneath it.
void PopBattleRoyal()
{
    // The registered battle is what RecvServerEnd, RecvDisconnectDataServer and
    // RecvLeaveBattleRoyal test, so it has to be cleared along with the pop or they would act on a
    // scene that has left the stage.
    Cloud::MapData::SetGameScene(nullptr);
    pf::Stage::Get().popScene();
    GameSoundMgr::s_inst.StopAllEffectsAndPlayBGM("intro.mp3", true);
}
} // namespace

// Reads the match time, then hero, stage, map and mode as one byte each, then a tail that depends
// on the opcode. GetDataFromPacket answers true when a field does not fit, so a cut message
// returns before StartTown while the values already read stay stored.
void LobbyScene::RecvEnterTown(std::uint8_t opcode, const char* data, int length, int position)
{
    // This runs ahead of the first read, so even a message that turns out to be cut has cleared
    // the managers.
    ResetScreenManagers();
    MyClientData& me = *Common::GetMyClientData();
    const bool custom = opcode == kOpEnterCustomTown || opcode == kOpReturnCustomTown;
    std::uint32_t gameTime = 0;
    std::uint8_t hero = 0, stage = 0, map = 0, mode = 0;
    if (GetDataFromPacket(gameTime, data, position, length))
        return;
    Cloud::GameData::SetLobbyGameTime(gameTime);
    if (GetDataFromPacket(hero, data, position, length))
        return;
    me.btCurrentChar = hero;
    // For the custom-town opcodes the hero becomes the current one without changing the selection
    // held in GUIData.
    if (!custom && hero <= kLastGuiHero)
        Cloud::GUIData::SetSelectedCharacterIndex(hero);
    if (GetDataFromPacket(stage, data, position, length))
        return;
    Cloud::MapData::SetStageType(stage);
    if (GetDataFromPacket(map, data, position, length))
        return;
    Cloud::MapData::SetMapType(map);
    if (GetDataFromPacket(mode, data, position, length))
        return;
    Cloud::MapData::SetMode(mode);

    // The tail has three shapes. Opcode 14 carries the custom town number alone, opcode 13 the
    // hero state alone, and the others the hero state followed by the ended match number.
    std::uint32_t endedMatch = 0;
    if (opcode == kOpEnterCustomTown)
    {
        if (GetDataFromPacket(me.uCustomTownNo, data, position, length))
            return;
    }
    else
    {
        if (GetDataFromPacket(me.btHeroState[0], data, position, length))
            return;
        // The opcode test must stand first: the short circuit keeps a plain entry from trying to
        // read a match number its message does not carry, which would fail and stop the switch.
        if (opcode != kOpEnterTown && GetDataFromPacket(endedMatch, data, position, length))
            return;
    }

    Cloud::NetData::SetIsSkipUpdate(false);
    // A return with opcode 66 changes neither value, so the flag keeps what the earlier entry gave
    // it.
    if (opcode == kOpEnterTown)
        me.btCustomTown[0] = 0;
    else if (opcode == kOpEnterCustomTown)
        me.btCustomTown[0] = 1;
    // Stage, map and mode are already in MapData at this point, so the town starts with the values
    // of this message.
    StartTown(custom ? SCENE_CUSTOM_TOWN : SCENE_TOWN);
    // Coming back from a match, the clan figures are asked for with the number read above; the two
    // first-entry opcodes have no ended match to ask about.
    if (opcode != kOpEnterTown && opcode != kOpEnterCustomTown)
        SystemPacketSend::ClanRequestInformationEndMatch(endedMatch);
}

// Clears the screen beneath, reads the common fields, the block of the mode and the drop items,
// and then starts the battle. The windows are closed and the managers reset before the first read,
// so a cut message has those effects too, but it does not reach StartGame.
void LobbyScene::RecvStartGame(const char* data, int length, int position)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town != nullptr)
    {
        if (TownScene::mediator != nullptr)
            TownScene::mediator->Hide(UITag::Town::UILeagueMatchWaiting);
    }
    // The league setting room stands on the title layer or, opened from the town, on the town.
    for (CommonScene* screen : {static_cast<CommonScene*>(this), static_cast<CommonScene*>(town)})
        if (screen != nullptr)
            if (auto* room = dynamic_cast<CommonUI*>(screen->getChildByTag(kTagLeagueSettingRoom));
                room != nullptr && room->isOpened())
                room->closeUISelf(screen);
    ResetScreenManagers();
    MyClientData& me = *Common::GetMyClientData();
    // The flag is cleared for the other party members only. Empty slots, which have user number 0,
    // and the player's own entry keep theirs; the party list is then told to redraw.
    for (PartyMember& member : me.stParty)
        if (member.uUserSeq != 0 && member.uUserSeq != me.uUserSeq)
            member.btFlag = 0;
    if (town != nullptr && TownScene::mediator != nullptr)
        UIEvent::Notify(town, TownScene::mediator, FriendUIEvent::UpdatePartyList, {pf::Variant(0)});

    // Each field is stored as it comes, so a cut message leaves what arrived before it.
    const auto take = [&](auto value, auto store)
    {
        // The sense is turned round here: take answers true when the field fitted and was stored,
        // so the chain below can stop at the first miss.
        if (GetDataFromPacket(value, data, position, length))
            return false;
        store(value);
        return true;
    };
    // Both custom and plain matches change the GUI selection here, unlike RecvEnterTown, which
    // leaves it alone for custom towns.
    const auto selectHero = [&me](std::uint8_t hero)
    {
        me.btCurrentChar = hero;
        if (hero <= kLastGuiHero)
            Cloud::GUIData::SetSelectedCharacterIndex(hero);
    };
    // The mode is kept locally as well as in MapData because it decides which block follows the
    // common fields.
    std::uint8_t mode = 0;
    const auto keepMode = [&mode](std::uint8_t value)
    {
        mode = value;
        Cloud::MapData::SetMode(value);
    };
    // The flag is read and dropped; without this step the mode and every later field would be
    // taken one field too early.
    const auto ignore = [](bool) {};
    // The first argument of take is there for its type, which sets how many bytes are read: a
    // std::uint32_t takes four. The order of the calls is the order on the wire, and || ends the
    // reading at the first field that does not fit.
    if (!take(std::uint32_t{}, Cloud::GameData::SetLobbyGameTime) ||
        !take(std::uint32_t{}, Cloud::MapData::SetVillageMasterUserIndex) ||
        !take(std::uint8_t{}, Cloud::GameData::SetSarnPoint) ||
        !take(std::uint8_t{}, Cloud::GameData::SetTormoPoint) ||
        !take(std::uint8_t{}, Cloud::GameData::SetGameState) ||
        !take(false, Cloud::GameData::SetIsCharacterTormoBottleTouched) ||
        !take(false, Cloud::GameData::SetIsCharacterSarnBottleTouched) ||
        !take(std::int32_t{}, Cloud::GameData::SetBottleFillPoint) || !take(std::uint8_t{}, selectHero) ||
        !take(std::uint8_t{}, Cloud::MapData::SetStageType) ||
        !take(std::uint8_t{}, Cloud::MapData::SetMapType) || !take(false, ignore) ||
        !take(std::uint8_t{}, keepMode) || !take(false, Cloud::GameData::SetIsUseCustomTeam))
        return;

    // The two values wait here until StartGame has run, since the ice-bang mode object is looked
    // up only after that.
    bool frozen[2] = {false, false};
    // The blocks carry no length of their own, so the drop items are found only if the mode block
    // has consumed exactly its own bytes. Both readers move the same position forward.
    if (!ReadStartGameModeBlock(mode, data, length, position, frozen) ||
        !ReadDropItems(data, length, position))
        return;

    // Reached only once the whole message has been read.
    if (town != nullptr)
        town->CloseLoadingPopup();
    Cloud::NetData::SetIsSkipUpdate(false);
    // The battle is looked up afterwards because this call is what brings it up; if none is
    // registered then, the remaining steps have nothing to work on and are left out.
    StartGame(nullptr);
    GameScene* battle = Cloud::MapData::GetGameScene();
    if (battle == nullptr)
        return;
    if (Mode::IceBang* iceBang = Mode::Mgr::GetIceBang())
        iceBang->SetLobbyStatus(frozen[0], frozen[1]);
    if (Cloud::NetData::GetIsOffline())
    {
        // Offline the battle exists at once, so its objects learn their scene here, and the attack
        // permission follows the game state just read (a battle royale's waiting room allows none).
        if (CEntityObjectMgr::m_pThis != nullptr)
            CEntityObjectMgr::m_pThis->SetGameScene(battle);
        battle->UpdatePossibleAttack();
    }
}

// Reads the fields that belong to one mode and moves position past them, so that ReadDropItems can
// carry on from there. It returns false when a field does not fit; values stored before that stay.
// The frozen pair is written for ice bang alone.
bool LobbyScene::ReadStartGameModeBlock(std::uint8_t mode, const char* data, int length, int& position,
                                        bool frozen[2])
{
    switch (mode)
    {
    case kModeSnail:
    case kModeSnailPoints:
    {
        std::int16_t hp = 0;
        bool visible = false;
        std::uint32_t time = 0;
        // The hit points of both teams come first, team 0 and then team 1, as signed 16-bit
        // values.
        for (unsigned char team = 0; team < 2; ++team)
        {
            if (GetDataFromPacket(hp, data, position, length))
                return false;
            Cloud::GameData::SetSnailHP(team, hp);
        }
        if (GetDataFromPacket(visible, data, position, length))
            return false;
        Cloud::GameData::SetIsVisibleSnail(visible);
        if (GetDataFromPacket(time, data, position, length))
            return false;
        Cloud::GameData::SetLobbySnailGameTime(time);
        // Mode 2 ends here. Mode 11 shares everything above and adds two 32-bit scores, the Sarn
        // one before the Tormo one; reading them for mode 2 would eat into the drop items.
        if (mode == kModeSnail)
            return true;
        std::int32_t points = 0;
        if (GetDataFromPacket(points, data, position, length))
            return false;
        Cloud::GameData::SetSnailSarnPoint(points);
        if (GetDataFromPacket(points, data, position, length))
            return false;
        Cloud::GameData::SetSnailTormoPoint(points);
        return true;
    }
    // Eight user numbers, with the slot in the outer loop: slot 0 of team 0, slot 0 of team 1,
    // slot 1 of team 0 and so on. The setter takes the team first, so the argument order is not
    // the wire order.
    case kModeCan:
        for (unsigned char slot = 0; slot < kCanSlots; ++slot)
            for (unsigned char team = 0; team < 2; ++team)
            {
                std::uint32_t seq = 0;
                if (GetDataFromPacket(seq, data, position, length))
                    return false;
                Cloud::GameData::SetSarnCanHasUserIndex(team, slot, seq);
            }
        return true;
    case kModeTarget:
        // Type, point and hit points come together for one target before the next begins. That
        // makes 1 + 1 + 2 bytes for each of the seven targets, 28 in all.
        for (unsigned char target = 0; target < kTargetCount; ++target)
        {
            std::uint8_t type = 0, point = 0;
            std::int16_t hp = 0;
            if (GetDataFromPacket(type, data, position, length))
                return false;
            Cloud::GameData::SetTargetType(target, type);
            if (GetDataFromPacket(point, data, position, length))
                return false;
            Cloud::GameData::SetTargetCurrentPoint(target, point);
            if (GetDataFromPacket(hp, data, position, length))
                return false;
            Cloud::GameData::SetTargetHP(target, hp);
        }
        return true;
    case kModeBattleRoyal:
    case kModeBattleRoyalDuo:
    {
        std::uint32_t waited = 0;
        bool gridOn = false;
        if (GetDataFromPacket(waited, data, position, length))
            return false;
        // The moment of entry is taken from the local engine clock, while the time already waited
        // comes from the server. Both are turned from milliseconds into seconds: 12500 is stored
        // as 12.5.
        Cloud::GameData::SetBattleRoyalEnteredTime(static_cast<float>(pf::Clock::Get().EngineMillis()) *
                                                   0.001f);
        Cloud::GameData::SetBattleRoyalWaitedTime(static_cast<float>(waited) * 0.001f);
        if (GetDataFromPacket(gridOn, data, position, length))
            return false;
        // With the grid off the four sizes are not in the message, so the block ends here and
        // still counts as read.
        if (!gridOn)
            return true;
        std::uint16_t cell = 0, coarse = 0, limitX = 0, limitZ = 0;
        // All four sizes go into locals first. A cut message therefore leaves the grid as
        // ResetScreenManagers cleared it, and the bytes are consumed even when there is no grid
        // manager to receive them.
        if (GetDataFromPacket(cell, data, position, length) ||
            GetDataFromPacket(coarse, data, position, length) ||
            GetDataFromPacket(limitX, data, position, length) ||
            GetDataFromPacket(limitZ, data, position, length))
            return false;
        if (VillageGridMgr* grid = VillageGridMgr::GetInstance())
        {
            grid->m_bEnable = 1;
            grid->m_nCellSize = cell;
            grid->m_nStepSize = coarse;
            grid->m_nMaxCellX = limitX;
            grid->m_nMaxCellZ = limitZ;
        }
        return true;
    }
    case kModeIceBang:
        // True only when both flags fitted; the second is not tried after the first has failed.
        return !GetDataFromPacket(frozen[0], data, position, length) &&
               !GetDataFromPacket(frozen[1], data, position, length);
    case kModeBomb:
        return ReadStartGameBombBlock(data, length, position);
    // Modes without a case have no block of their own: nothing is consumed and the drop items
    // follow directly.
    default:
        return true;
    }
}

// Fills the bomb mode object straight from the message: the round state, then the two rows with
// their members, then the player's team. Old data is dropped first, so after a false return the
// object holds only the part that arrived.
bool LobbyScene::ReadStartGameBombBlock(const char* data, int length, int& position)
{
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    bomb->ResetData();
    const auto rd = [&](auto& value) { return !GetDataFromPacket(value, data, position, length); };
    // The order of these calls is the wire order and each width follows from the type of the
    // member, so neither can change without the server's message changing too.
    if (!rd(bomb->m_btStep) || !rd(bomb->m_btRound) || !rd(bomb->m_btSpare) ||
        !rd(bomb->m_btLastRoundWinner) || !rd(bomb->m_btRoundEndReason) || !rd(bomb->m_bPlanted) ||
        !rd(bomb->m_btPlantedSite) || !rd(bomb->m_iSiteProgress[0]) || !rd(bomb->m_iSiteProgress[1]) ||
        !rd(bomb->m_uBombOwner) || !rd(bomb->m_uDefuser) || !rd(bomb->m_bPlanterOnSite) ||
        !rd(bomb->m_bDefuserOnSite) || !rd(bomb->m_btRemainSeconds) || !rd(bomb->m_btMyRow))
        return false;
    // The player's own number is taken from the account, as the block does not carry it.
    bomb->m_uMySeq = Common::GetMyClientData()->uUserSeq;
    for (std::uint8_t row = 0; row < 2; ++row)
    {
        std::uint32_t members = 0;
        if (!rd(bomb->GetRow(row)->m_btWinCount) || !rd(members))
            return false;
        // The member count is a 32-bit value from the message, so it is checked against the bytes
        // left before the loop trusts it. At 85 bytes a record, 10 members need 850 bytes.
        if (!RecordsFit(members, kBombMemberBytes, position, length))
        {
            pf::SysLog::Get().Write(pf::LogPriority::Warn, "LobbyScene",
                                    "match start: bomb members cut short");
            return false;
        }
        for (std::uint32_t i = 0; i < members; ++i)
        {
            // A fresh record is filled for each member and handed over only after its last field
            // was read, so a half-read member does not enter the row.
            Mode::ClientData member;
            member.m_btRow = row;
            if (!rd(member.m_uUserSeq) || !rd(member.m_btKind) ||
                GetDataFromPacket(member.m_szNickname, Mode::ClientData::kTextBytes, data, position,
                                  length) ||
                GetDataFromPacket(member.m_szClanName, Mode::ClientData::kTextBytes, data, position,
                                  length) ||
                !rd(member.m_btExtra) || !rd(member.m_btHero) || !rd(member.m_btPrimary) ||
                !rd(member.m_btSecondary) || !rd(member.m_btGrenade) || !rd(member.m_bShowDeath))
                return false;
            bomb->AddMemberData(row, member);
        }
        // Sorting waits until the last member of this row has been added.
        bomb->SortMemberIndex(row);
    }
    // The team byte stands behind both rows, so it can be read only after they have been consumed
    // completely.
    return rd(bomb->m_btMyTeam);
}

// Appends the items of the message to the shared list in MapData without emptying it first. Items
// completed before a cut stay in the list, although the caller then gives up the start.
bool LobbyScene::ReadDropItems(const char* data, int length, int& position)
{
    std::uint8_t count = 0;
    if (GetDataFromPacket(count, data, position, length))
        return false;
    CPList* drops = Cloud::MapData::GetDropItemInformations();
    for (std::uint8_t i = 0; i < count; ++i)
    {
        // The unique pointer frees an item whose fields do not all arrive; only a complete one is
        // released into the list.
        auto item = std::make_unique<DropItemInfo>();
        if (GetDataFromPacket(item->usItemId, data, position, length) ||
            GetDataFromPacket(item->btValue, data, position, length) ||
            GetDataFromPacket(item->iValue, data, position, length) ||
            GetDataFromPacket(item->btValues, 3, data, position, length) ||
            GetDataFromPacket(item->iHolder, data, position, length))
            return false;
        // A position is sent only for an item with holder 0. For a held item these fields are
        // missing from the message, so reading them would shift all the items after it.
        if (item->iHolder == 0 && (GetDataFromPacket(item->fX, data, position, length) ||
                                   GetDataFromPacket(item->fY, data, position, length) ||
                                   GetDataFromPacket(item->fZ, data, position, length)))
            return false;
        // The list receives a raw pointer here, and this function no longer frees the item.
        drops->AddTail(item.release());
    }
    return true;
}

// The flag is set in every case, but the ending itself is started only while no battle is
// registered. During a battle the flag is all that this call leaves behind.
void LobbyScene::RecvServerEnd()
{
    Cloud::NetData::SetIsEndServer(true);
    if (Cloud::MapData::GetGameScene() == nullptr)
        EndServer(false);
}

// Only reason 5 has an effect for the player; any other reason is at most shown as debug text.
void LobbyScene::RecvDisconnect(const char* data, int length, int position)
{
    std::uint8_t reason = 0;
    if (GetDataFromPacket(reason, data, position, length))
        return;
    if (reason == kReasonKicked)
    {
        // The town handles the notice when there is one, as it lies above this layer; otherwise
        // the title does.
        if (TownScene* town = Cloud::MapData::GetTownScene())
            town->OnDisconnect(3);
        else
            OnDisconnect(3);
    }
    if (Cloud::GameData::GetIsDebugFlag())
    {
        char text[32];
        // The fixed text takes 17 characters and a byte at most three digits, so with the
        // terminator 21 of the 32 bytes are used.
        std::snprintf(text, sizeof text, "[GS_C_DISCONNECT]%u", reason);
        DEBUGLOG(text, true);
    }
}

// Acts only during a battle royale: it goes back to the town, closes the battle-royale connection
// and tells the player why. Otherwise the notice is ignored.
void LobbyScene::RecvDisconnectDataServer()
{
    if (Cloud::MapData::GetGameScene() == nullptr || !Cloud::GameData::GetIsPlayingBattleRoyal())
        return;
    PopBattleRoyal();
    if (TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager())
        sockets->disconnect(kNetBattleRoyal);
    // Without this the selection could go on naming the connection that has just been closed.
    Cloud::NetData::SetSelectedNetTag(kNetGame);
    // A repeated notice does not raise the same message again; leaving the battle and closing the
    // connection have been done by then.
    if (Cloud::NetData::GetLobbyMessageMode() == kMessageModeDataServer)
        return;
    pf::SysLog::Get().Write(pf::LogPriority::Info, "LobbyScene", "GS_C_DISCONNECT_DATA_SERVER");
    SetMessageOn(ReferenceManager::Language.GetString(kTextDataServerLost), kMessageModeDataServer, false,
                 false, true);
}

// The single byte has no use, but a message without it is ignored. Unlike
// RecvDisconnectDataServer, this way out neither closes the battle-royale connection nor changes
// the selected net tag.
void LobbyScene::RecvLeaveBattleRoyal(const char* data, int length, int position)
{
    std::uint8_t unused = 0;
    if (GetDataFromPacket(unused, data, position, length))
        return;
    GameScene* battle = Cloud::MapData::GetGameScene();
    if (battle == nullptr || !Cloud::GameData::GetIsPlayingBattleRoyal())
        return;
    // The common windows have to move to this layer while the battle is still on the stage; after
    // the pop there would be no battle screen to take them from.
    CommonScene::moveCommonUIAll(battle, this);
    PopBattleRoyal();
}
