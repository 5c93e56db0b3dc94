/*
 * Turns bomb-mode messages into changes of the shared bomb state, the battle overlay, the users'
 * motions and, for matchmaking, the town screen. onRecvPacket reads one sub-opcode byte, finds the
 * member function for it in m_mapHandlers and lets it read on from the next byte.
 * GetDataFromPacket returns true when a field did not fit, so the read tests here are failure
 * tests. Handlers build on what earlier ones left in the object from Mode::Mgr::GetBomb(): the
 * same-team message sets m_btMyRow and the members that hero and weapon results look up, and the
 * bomb owner's sequence leads the planted and round-end messages to the user whose motion they
 * replay.
 */
#include "Mode/ModeReceivers.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Mode/BombMode.h"
#include "Mode/ModeMgr.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventTypes.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Foundation/UITag.h"
#include "UI/Game/UIBombMode.h"

#include "pf/Device.h"

#include <cstring>

namespace BOMB
{

namespace
{
constexpr const char* kLogTag = "BombModeReceiver";
// Bounds both the member rows and the bomb sites: 0 and 1 are valid for either.
constexpr std::uint8_t kRowCount = 2;
constexpr std::uint8_t kLastHero = 27;
constexpr unsigned int kStateMoving = 1;
constexpr float kNoticeSeconds = 3.0f;

// The format must hold exactly one %d, since a single int is passed on to it.
void Log(const char* format, int value)
{
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, format, value);
}

GameScene* Scene()
{
    return Cloud::MapData::GetGameScene();
}

// Accepts a null scene, so callers can write Overlay(Scene()) and test only the result.
UIBombMode* Overlay(GameScene* scene)
{
    return scene != nullptr ? scene->GetUIBombMode() : nullptr;
}

// Gives 0 when there is no account data; callers compare it with sequences from the wire without a
// check of their own.
std::uint32_t MySequence()
{
    const MyClientData* me = Common::GetMyClientData();
    return me != nullptr ? me->uUserSeq : 0;
}

// Back into the clip the user's state asks for, so a pump or carry pose ends or starts at once.
void ReplayMotion(GameScene* scene, UserInfor* user)
{
    // Callers hand over FindUser results unchecked, so a user who is gone is simply skipped here.
    if (scene == nullptr || user == nullptr)
        return;
    // Only states 0 and 1 are replayed; a user in any other state, say 2, keeps the clip that is
    // running.
    if (user->uState == kStateMoving)
        scene->OnMotion(user, 1, true, 0.0f);
    else if (user->uState == 0)
        scene->OnMotion(user, 0, true, 0.0f);
}
} // namespace

Receiver& Receiver::Get()
{
    // Built on the first call, so code that runs during static initialization elsewhere still gets
    // a finished object.
    static Receiver s_receiver;
    return s_receiver;
}

// Bound during static initialization by calling Get(). Static initializers in other source files
// should call Get() themselves, as this reference may not be bound yet when they run.
Receiver& g_bombModeReceiver = Receiver::Get();

bool Receiver::onRecvPacket(int tag, const char* data, int length, std::uint8_t /*opcode*/, int position)
{
    // Tested before anything is read or registered: tag 10 goes on to a handler, tag 11 returns
    // true as if it had been handled.
    if (tag >= kFirstProbeTag)
    {
        // A probe reaches an address from the server list, not a game server: it leads no match.
        Log("bomb message from probe connection %d dropped", tag);
        return true;
    }
    std::uint8_t sub = 0;
    // A message without even the sub-opcode byte ends here and counts as consumed. The position is
    // this call's own copy, so the caller's value does not move.
    if (GetDataFromPacket(sub, data, position, length))
        return true;
    // Filled on the first message that gets this far and kept from then on.
    if (m_mapHandlers.empty())
        RegisterCallbackFunction();
    const auto found = m_mapHandlers.find(sub);
    if (found == m_mapHandlers.end())
        return false;
    (this->*found->second)(data, length, position);
    // The handler's own result is not passed on: true means one was found and run, even if it
    // stopped halfway through a short message.
    return true;
}

void Receiver::OnError(std::uint64_t code, int opcode)
{
    if (GameScene* scene = Scene())
        scene->OnError(code, opcode);
}

void Receiver::RegisterCallbackFunction()
{
    // The order of the entries has no effect, only the number does. Between 1 and 27 the numbers 9
    // and 12 are not in the table, so onRecvPacket answers false for them.
    const std::pair<std::uint8_t, Handler> table[] = {
        {1, &Receiver::RecvNextStep},
        {2, &Receiver::RecvSameTeamInformation},
        {3, &Receiver::RecvResultSelectCharacter},
        {25, &Receiver::RecvResultAutoSelectCharacter},
        {4, &Receiver::RecvResultSelectCharacterInFMatch},
        {5, &Receiver::RecvResultSelectWeapon},
        {6, &Receiver::RecvSameTeamWeaponInfo},
        {7, &Receiver::RecvAnotherTeamInformation},
        {8, &Receiver::RecvRoundWinTeam},
        {18, &Receiver::RecvRound},
        {10, &Receiver::RecvInitData},
        {11, &Receiver::RecvTouchedBombSite},
        {13, &Receiver::RecvResultSelectBomb},
        {14, &Receiver::RecvResultPlantingBomb},
        {15, &Receiver::RecvResultDisplantingBomb},
        {16, &Receiver::RecvBombPlanted},
        {17, &Receiver::RecvBombDisplanted},
        {19, &Receiver::RecvDropBomb},
        {20, &Receiver::RecvPickUpBomb},
        {21, &Receiver::RecvChangeBombOwner},
        {22, &Receiver::RecvChatting},
        {23, &Receiver::RecvChangeToOriginTeam},
        {24, &Receiver::RecvEnterUser},
        {26, &Receiver::RecvResultMatching},
        {27, &Receiver::RecvSurviveAlone},
    };
    // emplace keeps an entry that is already there: registering again changes nothing, but a
    // number listed twice would silently keep its first handler.
    for (const auto& entry : table)
        m_mapHandlers.emplace(entry.first, entry.second);
}

// The fields must be read in wire order, as each read moves the position for the next. After a
// failure the member may be half filled and the position lies inside the record, so callers must
// drop both.
bool Receiver::ReadMember(Mode::ClientData& out, MemberForm form, const char* data, int length, int& position)
{
    // Fields that a form does not carry keep their defaults; a Short record leaves hero and
    // weapons that way.
    out = Mode::ClientData{};
    // Turns the sense of GetDataFromPacket round: here true means the field was read.
    const auto rd = [&](auto& value) { return !GetDataFromPacket(value, data, position, length); };
    if (form == MemberForm::Entry && !rd(out.m_btRow))
        return false;
    // The chain stops at the first field that fails, so nothing later is read from a wrong
    // position.
    if (!rd(out.m_uUserSeq) || !rd(out.m_btKind) ||
        GetDataFromPacket(out.m_szNickname, Mode::ClientData::kTextBytes, data, position, length) ||
        GetDataFromPacket(out.m_szClanName, Mode::ClientData::kTextBytes, data, position, length))
        return false;
    // The fields hold one byte more than the wire: a full name stays apart from the next field.
    out.m_szNickname[Mode::ClientData::kTextBytes] = '\0';
    out.m_szClanName[Mode::ClientData::kTextBytes] = '\0';
    if (form != MemberForm::Entry && !rd(out.m_btExtra))
        return false;
    // With Short the wire goes from the extra byte straight to the death flag; with Entry it goes
    // from the clan name straight to the hero.
    if (form != MemberForm::Short &&
        (!rd(out.m_btHero) || !rd(out.m_btPrimary) || !rd(out.m_btSecondary) || !rd(out.m_btGrenade)))
        return false;
    return rd(out.m_bShowDeath);
}

// Callers use the row to pick member data, so it has to pass here first. The handler's name serves
// only the log line.
bool Receiver::ReadRow(std::uint8_t& row, const char* handler, const char* data, int length, int& position)
{
    if (GetDataFromPacket(row, data, position, length))
        return false;
    // Rows 0 and 1 pass; 2 is logged and ends the message. A missing byte ended it above without a
    // log line.
    if (row < kRowCount)
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: row %d is no member row, message ended",
                             handler, int{row});
    return false;
}

// Works from the hero already stored in the member, so callers must write m_btHero before they
// call it.
void Receiver::CopyMyEquipment(Mode::ClientData& member)
{
    const MyClientData* me = Common::GetMyClientData();
    // Heroes count from 1 and records from 0: hero 1 takes stRecord[0] and hero 27 takes
    // stRecord[26]. For 0 or 28 the weapons stay as they were.
    if (me == nullptr || member.m_btHero < 1 || member.m_btHero > kLastHero)
        return;
    const GameRecord& record = me->stRecord[member.m_btHero - 1];
    member.m_btPrimary = record.btWeapon1;
    member.m_btSecondary = record.btWeapon2;
    member.m_btGrenade = record.btThrow;
}

bool Receiver::RecvNextStep(const char* data, int length, int& position)
{
    std::uint8_t step = 0;
    std::uint8_t seconds = 0;
    if (GetDataFromPacket(step, data, position, length) || GetDataFromPacket(seconds, data, position, length))
        return false;
    // Stored before ChangeStep, so the overlay changes step with the new time already in place.
    // The time is kept even when there is no overlay.
    Mode::Mgr::GetBomb()->m_btRemainSeconds = seconds;
    if (UIBombMode* overlay = Overlay(Scene()))
        overlay->ChangeStep(step);
    return true;
}

bool Receiver::RecvSameTeamInformation(const char* data, int length, int& position)
{
    GameScene* scene = Scene();
    if (scene == nullptr)
        return false;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    std::uint8_t row = 0;
    if (!ReadRow(row, "same team", data, length, position))
        return false;
    // Makes this message's row the local player's own; the hero, weapon and bomb owner handlers
    // search in it. It is set before the count is read, so it stays even if the rest is cut off.
    bomb->m_btMyRow = row;
    std::uint32_t count = 0;
    if (GetDataFromPacket(count, data, position, length))
        return false;
    // The count is taken from the wire, but the first record that does not fit ends the loop.
    // Members added up to then stay, while the sequence and the sorting below are skipped.
    for (std::uint32_t i = 0; i < count; ++i)
    {
        Mode::ClientData member;
        if (!ReadMember(member, MemberForm::Short, data, length, position))
            return false;
        member.m_btRow = row;
        const UserInfor* user = scene->FindUser(member.m_uUserSeq);
        // The Short form brings no choices, so a bot's hero and weapons come from its user in the
        // battle. Other members keep the defaults until their selection messages arrive.
        if (user != nullptr && user->btUserType == Mode::ClientData::kKindBot)
        {
            member.m_btHero = user->btChar;
            member.m_btPrimary = user->btWeapon1;
            member.m_btSecondary = user->btWeapon2;
            member.m_btGrenade = user->btThrow;
        }
        bomb->AddMemberData(row, member);
    }
    bomb->m_uMySeq = MySequence();
    bomb->SortMemberIndex(row);
    return true;
}

bool Receiver::RecvResultSelectCharacter(const char* data, int length, int& position)
{
    GameScene* scene = Scene();
    if (scene == nullptr)
        return false;
    std::uint32_t seq = 0;
    std::uint8_t hero = 0;
    if (GetDataFromPacket(seq, data, position, length) || GetDataFromPacket(hero, data, position, length))
        return false;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    Mode::ClientData* member = bomb->FindMemberData(bomb->m_btMyRow, seq);
    if (member == nullptr)
        return false;
    // Saved before the overwrite, because the overlay is told both the new hero and the one it
    // replaces.
    const std::uint8_t previous = member->m_btHero;
    member->m_btHero = hero;
    if (UIBombMode* overlay = Overlay(scene))
        overlay->UpdateSelectCharacter(member->m_btSlot, hero, previous);
    // The server sends only the hero here. For the local player the weapons follow from the
    // account's record for that hero, so this must come after m_btHero is set.
    if (seq == MySequence())
        CopyMyEquipment(*member);
    return true;
}

bool Receiver::RecvResultAutoSelectCharacter(const char* data, int length, int& position)
{
    GameScene* scene = Scene();
    if (scene == nullptr)
        return false;
    std::uint8_t row = 0;
    std::uint32_t seq = 0;
    std::uint8_t hero = 0;
    // The row comes with the message, so members of the other team can be assigned too;
    // RecvResultSelectCharacter searches the own row only.
    if (!ReadRow(row, "auto hero", data, length, position) ||
        GetDataFromPacket(seq, data, position, length) || GetDataFromPacket(hero, data, position, length))
        return false;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    Mode::ClientData* member = bomb->FindMemberData(row, seq);
    if (member == nullptr)
        return false;
    member->m_btHero = hero;
    // The hero is stored for either row, but only the own team's choice goes to the overlay, with
    // 0 as the previous hero.
    if (row == bomb->m_btMyRow)
        if (UIBombMode* overlay = Overlay(scene))
            overlay->UpdateSelectCharacter(member->m_btSlot, hero, 0);
    if (seq == MySequence())
        CopyMyEquipment(*member);
    return true;
}

bool Receiver::RecvResultSelectCharacterInFMatch(const char* data, int length, int& position)
{
    GameScene* scene = Scene();
    if (scene == nullptr)
        return false;
    std::uint32_t seq = 0;
    std::uint8_t hero = 0;
    if (GetDataFromPacket(seq, data, position, length) || GetDataFromPacket(hero, data, position, length))
        return false;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    UIBombMode* overlay = Overlay(scene);
    Mode::ClientData* me = bomb->GetMyClientData();
    // The local player's answer updates the selection at slot 0, whatever its m_btSlot holds; a
    // teammate's goes to UpdateInfoCharSprite with the member's slot instead.
    if (me != nullptr && seq == me->m_uUserSeq)
    {
        const std::uint8_t previous = me->m_btHero;
        me->m_btHero = hero;
        if (overlay != nullptr)
            overlay->UpdateSelectCharacter(0, hero, previous);
        CopyMyEquipment(*me);
        return true;
    }
    Mode::ClientData* member = bomb->FindMemberData(bomb->m_btMyRow, seq);
    if (member == nullptr)
        return false;
    member->m_btHero = hero;
    if (overlay != nullptr)
        overlay->UpdateInfoCharSprite(member->m_btSlot, hero);
    return true;
}

bool Receiver::RecvResultSelectWeapon(const char* data, int length, int& position)
{
    GameScene* scene = Scene();
    if (scene == nullptr)
        return false;
    std::uint32_t seq = 0;
    std::uint8_t weapons[3] = {};
    if (GetDataFromPacket(seq, data, position, length))
        return false;
    // All three bytes are collected before the member is touched, so a short message cannot leave
    // a mix of old and new weapons.
    for (std::uint8_t& weapon : weapons)
        if (GetDataFromPacket(weapon, data, position, length))
            return false;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    Mode::ClientData* member = bomb->FindMemberData(bomb->m_btMyRow, seq);
    if (member == nullptr)
        return false;
    member->m_btPrimary = weapons[0];
    member->m_btSecondary = weapons[1];
    member->m_btGrenade = weapons[2];
    if (UIBombMode* overlay = Overlay(scene))
        overlay->UpdateSelectWeapon(seq);
    return true;
}

bool Receiver::RecvSameTeamWeaponInfo(const char* data, int length, int& position)
{
    GameScene* scene = Scene();
    if (scene == nullptr)
        return false;
    std::uint8_t row = 0;
    std::uint8_t count = 0;
    // The row byte is read only to step over it; the members are looked up in m_btMyRow.
    if (GetDataFromPacket(row, data, position, length) || GetDataFromPacket(count, data, position, length))
        return false;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    for (std::uint8_t i = 0; i < count; ++i)
    {
        std::uint32_t seq = 0;
        std::uint8_t weapons[3] = {};
        if (GetDataFromPacket(seq, data, position, length))
            return false;
        for (std::uint8_t& weapon : weapons)
            if (GetDataFromPacket(weapon, data, position, length))
                return false;
        Mode::ClientData* member = bomb->FindMemberData(bomb->m_btMyRow, seq);
        // An unknown sequence ends the whole message. With three entries and the second unknown,
        // the first keeps its new weapons and the third is not read.
        if (member == nullptr)
            return false;
        member->m_btPrimary = weapons[0];
        member->m_btSecondary = weapons[1];
        member->m_btGrenade = weapons[2];
        if (UIBombMode* overlay = Overlay(scene))
            overlay->UpdateSelectWeapon(seq);
    }
    return true;
}

// Needs no scene: the members are stored in any case, and only the refresh of the waiting layer
// depends on the overlay.
bool Receiver::RecvAnotherTeamInformation(const char* data, int length, int& position)
{
    std::uint8_t row = 0;
    std::uint32_t count = 0;
    if (!ReadRow(row, "other team", data, length, position) ||
        GetDataFromPacket(count, data, position, length))
        return false;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        Mode::ClientData member;
        if (!ReadMember(member, MemberForm::Long, data, length, position))
            return false;
        // Long records carry no row of their own, so the one from the head of the message is put
        // into each.
        member.m_btRow = row;
        bomb->AddMemberData(row, member);
    }
    bomb->SortMemberIndex(row);
    if (UIBombMode* overlay = Overlay(Scene()))
        overlay->UpdateWaitingCombatLayer();
    return true;
}

bool Receiver::RecvRoundWinTeam(const char* data, int length, int& position)
{
    std::uint8_t row = 0;
    std::uint8_t reason = 0;
    if (!ReadRow(row, "round winner", data, length, position) ||
        GetDataFromPacket(reason, data, position, length))
        return false;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    // Wins are counted here, not sent as a total, so handling the same message twice would count
    // the round twice. ReadRow has already limited the row to 0 or 1.
    ++bomb->GetRow(row)->m_btWinCount;
    bomb->m_btLastRoundWinner = row;
    bomb->m_btRoundEndReason = reason;
    bomb->PlayPumpSound(false);
    bomb->m_bPlanterOnSite = false;
    bomb->m_bDefuserOnSite = false;
    // The result, the pump sound and the site flags above are settled even without a battle scene;
    // only motions and score need one.
    if (GameScene* scene = Scene())
    {
        ReplayMotion(scene, scene->FindUser(bomb->m_uBombOwner));
        ReplayMotion(scene, scene->FindUser(bomb->m_uDefuser));
        if (UIBombMode* overlay = Overlay(scene))
            overlay->UpdateScore();
    }
    return true;
}

bool Receiver::RecvRound(const char* data, int length, int& position)
{
    GameScene* scene = Scene();
    if (scene == nullptr)
        return false;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    if (GetDataFromPacket(bomb->m_btRound, data, position, length))
        return false;
    // Runs before the reset, so it still finds the data as the ended round left it, except
    // m_btRound, which already holds the new number.
    scene->BombModeChangeTeam();
    bomb->ResetDataForNextRound();
    return true;
}

// Carries no fields: its arrival alone resets the mode and the overlay.
bool Receiver::RecvInitData(const char*, int, int&)
{
    GameScene* scene = Scene();
    if (scene == nullptr)
        return false;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    bomb->ResetData();
    if (UIBombMode* overlay = Overlay(scene))
        overlay->ResetInfo();
    // Set after ResetData, so the reset cannot undo it. If the local user is not in the battle
    // yet, the team is left as the reset had it.
    if (const UserInfor* me = scene->FindUser(MySequence()))
        bomb->m_btMyTeam = me->btTeam;
    return true;
}

bool Receiver::RecvTouchedBombSite(const char* data, int length, int& position)
{
    GameScene* scene = Scene();
    if (scene == nullptr)
        return false;
    std::uint32_t seq = 0;
    std::uint8_t team = 0;
    bool on = false;
    if (GetDataFromPacket(seq, data, position, length) || GetDataFromPacket(team, data, position, length) ||
        GetDataFromPacket(on, data, position, length))
        return false;
    UserInfor* user = scene->FindUser(seq);
    if (user == nullptr)
        return false;
    // Recorded before the replay, so the motion restarts with the new site state in place. An
    // unknown user has ended the message before this.
    Mode::Mgr::GetBomb()->SetBombSiteTouchedResult(seq, team, on);
    ReplayMotion(scene, user);
    return true;
}

bool Receiver::RecvResultSelectBomb(const char* data, int length, int& position)
{
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    // Read straight into the shared state, so the owner is known to later handlers even when no
    // overlay exists.
    if (GetDataFromPacket(bomb->m_uBombOwner, data, position, length))
        return false;
    UIBombMode* overlay = Overlay(Scene());
    if (overlay == nullptr)
        return true;
    overlay->ResetBombOwnerSprite();
    // An owner of 0 means nobody carries the bomb. In that case, or when the carrier is not in the
    // own row, no sprite is set after the reset.
    if (bomb->m_uBombOwner != 0)
        if (const Mode::ClientData* carrier = bomb->FindMemberData(bomb->m_btMyRow, bomb->m_uBombOwner))
            overlay->UpdateBombOwnerSprite(carrier->m_btSlot);
    return true;
}

bool Receiver::RecvSiteProgress(const char* data, int length, int& position, bool planting)
{
    if (Scene() == nullptr)
        return false;
    std::uint8_t site = 0;
    std::int32_t progress = 0;
    if (GetDataFromPacket(site, data, position, length) ||
        GetDataFromPacket(progress, data, position, length))
        return false;
    // The site indexes m_iSiteProgress below, so it must be 0 or 1 before anything is stored.
    if (site >= kRowCount)
    {
        Log(planting ? "planting on site %d: no such site, message ended"
                     : "defusing on site %d: no such site, message ended",
            site);
        return false;
    }
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    // Written first, because PlantingBomb and DisplantingBomb are given only the site and not the
    // progress.
    bomb->m_iSiteProgress[site] = progress;
    if (planting)
        bomb->PlantingBomb(site);
    else
        bomb->DisplantingBomb(site);
    return true;
}

bool Receiver::RecvResultPlantingBomb(const char* data, int length, int& position)
{
    return RecvSiteProgress(data, length, position, true);
}

bool Receiver::RecvResultDisplantingBomb(const char* data, int length, int& position)
{
    return RecvSiteProgress(data, length, position, false);
}

bool Receiver::RecvBombPlanted(const char* data, int length, int& position)
{
    GameScene* scene = Scene();
    if (scene == nullptr)
        return false;
    bool planted = false;
    std::uint8_t site = 0;
    std::uint8_t seconds = 0;
    if (GetDataFromPacket(planted, data, position, length) ||
        GetDataFromPacket(site, data, position, length) || GetDataFromPacket(seconds, data, position, length))
        return false;
    if (site >= kRowCount)
    {
        Log("bomb planted on site %d: no such site, message ended", site);
        return false;
    }
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    // Kept even when the carrier is not found below, so the planted state, the site and the time
    // do not depend on that user still being there.
    bomb->m_bPlanted = planted;
    bomb->m_btPlantedSite = site;
    bomb->m_btRemainSeconds = seconds;
    // Looked up before ResetBombOwner further down, since the owner's sequence is the only way to
    // the carrier here. Without that user the notice, timer, guide mark and sound are left out and
    // the message still counts as handled.
    UserInfor* carrier = scene->FindUser(bomb->m_uBombOwner);
    if (carrier == nullptr)
        return true;
    bomb->PlayPumpSound(false);
    ReplayMotion(scene, carrier);
    if (UIBombMode* overlay = Overlay(scene))
    {
        overlay->ShowNoticeMessage(2, kNoticeSeconds);
        overlay->HideInCombatBombOwnerSprite();
        // Started after m_btRemainSeconds has taken the new time from this message.
        overlay->RunBombTimer();
    }
    bomb->ResetBombOwner();
    bomb->ShowBombSiteGuideMark();
    GameSoundMgr::s_inst.Play2D("boom_in.ogg", 1.0f);
    return true;
}

bool Receiver::RecvBombDisplanted(const char*, int, int&)
{
    GameScene* scene = Scene();
    if (scene == nullptr)
        return false;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    // The message names nobody, so the defuser is the one already held in the bomb state. If that
    // user is not found, the handler ends before it touches the timer, the mark or the sound.
    UserInfor* defuser = scene->FindUser(bomb->m_uDefuser);
    if (defuser == nullptr)
        return false;
    bomb->m_bDefuserOnSite = false;
    bomb->PlayPumpSound(false);
    bomb->SetVisibleBombSiteGuideMark(false);
    ReplayMotion(scene, defuser);
    if (UIBombMode* overlay = Overlay(scene))
    {
        overlay->StopBombTimer();
        overlay->ShowNoticeMessage(3, kNoticeSeconds);
    }
    GameSoundMgr::s_inst.Play2D("boom_out.ogg", 1.0f);
    return true;
}

bool Receiver::RecvDropBomb(const char* data, int length, int& position)
{
    GameScene* scene = Scene();
    if (scene == nullptr)
        return false;
    std::uint32_t seq = 0;
    pf::Float3 at;
    // The sequence is read only to reach the coordinates behind it. The bomb is dropped only once
    // all three have arrived.
    if (GetDataFromPacket(seq, data, position, length) || GetDataFromPacket(at.x, data, position, length) ||
        GetDataFromPacket(at.y, data, position, length) || GetDataFromPacket(at.z, data, position, length))
        return false;
    if (UIBombMode* overlay = Overlay(scene))
        overlay->HideInCombatBombOwnerSprite();
    Mode::Mgr::GetBomb()->DropBomb(at);
    return true;
}

bool Receiver::RecvPickUpBomb(const char* data, int length, int& position)
{
    if (Scene() == nullptr)
        return false;
    std::uint32_t carrier = 0;
    if (GetDataFromPacket(carrier, data, position, length))
        return false;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    // The bomb lying on the ground is hidden before it passes to the new carrier, so it is not
    // shown in both places.
    bomb->HideDroppedBomb();
    bomb->SetNewBombOwner(carrier);
    return true;
}

bool Receiver::RecvChangeBombOwner(const char* data, int length, int& position)
{
    // Requires the overlay, not just a scene: without it the message ends and the owner stays the
    // same.
    UIBombMode* overlay = Overlay(Scene());
    if (overlay == nullptr)
        return false;
    std::uint32_t carrier = 0;
    if (GetDataFromPacket(carrier, data, position, length))
        return false;
    overlay->HideInCombatBombOwnerSprite();
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    // The old owner must be cleared before the new one is set; the other way round the reset would
    // wipe out the new carrier.
    bomb->ResetBombOwner();
    bomb->SetNewBombOwner(carrier);
    return true;
}

bool Receiver::RecvChatting(const char* data, int length, int& position)
{
    GameScene* scene = Scene();
    if (scene == nullptr)
        return false;
    std::uint32_t seq = 0;
    // One zeroed byte more than the field, so a text that fills all 61 bytes still ends in a zero.
    char text[kChatBytes + 1] = {};
    if (GetDataFromPacket(seq, data, position, length) ||
        GetDataFromPacket(text, kChatBytes, data, position, length))
        return false;
    // The field has a fixed length, so the text is cut at its first zero byte: "hi" becomes a
    // string of 2 characters, not 61.
    if (UIBombMode* overlay = Overlay(scene))
        overlay->UpdateChatting(seq, std::string(text, ::strnlen(text, kChatBytes)), 0);
    return true;
}

bool Receiver::RecvChangeToOriginTeam(const char* data, int length, int& position)
{
    GameScene* scene = Scene();
    if (scene == nullptr)
        return false;
    std::uint32_t seq = 0;
    std::uint8_t team = 0;
    if (GetDataFromPacket(seq, data, position, length) || GetDataFromPacket(team, data, position, length))
        return false;
    // A user who is not in the battle is no error here: nothing changes and the message counts as
    // handled.
    if (UserInfor* user = scene->FindUser(seq))
        user->btTeam = team;
    return true;
}

bool Receiver::RecvEnterUser(const char* data, int length, int& position)
{
    if (Scene() == nullptr)
        return false;
    Mode::ClientData member;
    if (!ReadMember(member, MemberForm::Entry, data, length, position))
        return false;
    // The row is part of the Entry record, so it is checked here after the whole record is read
    // instead of through ReadRow.
    if (member.m_btRow >= kRowCount)
    {
        Log("entering user in row %d: no member row, message ended", member.m_btRow);
        return false;
    }
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    bomb->AddMemberData(member.m_btRow, member);
    bomb->SortMemberIndex(member.m_btRow);
    // Called last, when the new member is stored and its row sorted.
    bomb->EnterUser();
    return true;
}

bool Receiver::RecvResultMatching(const char* data, int length, int& position)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    UIMediatorTown* mediator = TownScene::mediator;
    // This message belongs to the town, so both the town scene and its mediator must exist; during
    // a battle it ends here unread.
    if (town == nullptr || mediator == nullptr)
        return false;
    std::uint8_t result = 0;
    std::uint32_t waiting = 0;
    if (GetDataFromPacket(result, data, position, length) ||
        GetDataFromPacket(waiting, data, position, length))
        return false;
    // Done for every result, including those the switch does not know.
    town->CloseLoadingPopup();
    // Comes before the switch, so the waiting screen is there for Show and for the events sent
    // below.
    mediator->EnsureUI(UITag::Town::UIBombModeWaiting);
    switch (result)
    {
    // Only this result brings the waiting screen up; 1 and 2 just notify it, both with the number
    // of waiting users.
    case 0:
        mediator->Show(UITag::Town::UIBombModeWaiting, true);
        UIEvent::Notify(town, mediator, BombModeWaitingEvent::BombWaitingUserCount, {pf::Variant(waiting)});
        break;
    case 1:
        UIEvent::Notify(town, mediator, BombModeWaitingEvent::BombButtonShown, {});
        UIEvent::Notify(town, mediator, BombModeWaitingEvent::BombWaitingUserCount, {pf::Variant(waiting)});
        break;
    case 2:
        UIEvent::Notify(town, mediator, BombModeWaitingEvent::BombWaitingUserCount, {pf::Variant(waiting)});
        break;
    // The user count is on the wire for this result too, but it is not passed on.
    case 3:
        UIEvent::Notify(town, mediator, BombModeWaitingEvent::CancelBombMatching, {});
        break;
    default:
        break;
    }
    return true;
}

// Carries no fields; without an overlay it does nothing and still counts as handled.
bool Receiver::RecvSurviveAlone(const char*, int, int&)
{
    if (UIBombMode* overlay = Overlay(Scene()))
        overlay->ShowNoticeMessage(4, kNoticeSeconds);
    return true;
}

} // namespace BOMB
