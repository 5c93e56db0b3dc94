#include "Mode/BombMode.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Mode/ModeMgr.h"
#include "System/ObserverCamera.h"
#include "UtilFunction/UtilChar.h"

namespace Mode
{

bool Bomb::CanPump(const UserInfor& user) const
{
    if (m_btStep != kStepCombat)
        return false;
    if (!m_bPlanted)
        return user.btTeam == 0 && user.uUserSeq == m_uBombOwner && m_bPlanterOnSite;
    return user.btTeam == 1 && user.uUserSeq == m_uDefuser && m_bDefuserOnSite;
}

void Bomb::ResetData()
{
    m_btStep = 0;
    m_btRound = 1;
    m_btRemainSeconds = 0;
    m_btSpare = 0;
    m_btLastRoundWinner = 0;
    m_btRoundEndReason = 0;
    m_bPlanted = false;
    m_btPlantedSite = 0;
    m_iSiteProgress[0] = m_iSiteProgress[1] = 0;
    m_uBombOwner = 0;
    m_uPrevBombOwner = 0;
    m_uDefuser = 0;
    m_bPlanterOnSite = false;
    m_bDefuserOnSite = false;
    m_btMyRow = kRowUnset;
    m_btMyTeam = 0;
    m_uMySeq = 0;
    m_fSpeedBonusTime = kSpeedBonusSeconds;
    for (Row& row : m_rows)
    {
        row.m_btWinCount = 0;
        row.m_vecMembers.clear();
    }
}

void Bomb::AddMemberData(std::uint8_t row, const ClientData& record)
{
    Row* members = GetRow(row);
    if (members == nullptr)
        return;
    if (ClientData* known = FindMemberData(row, record.m_uUserSeq))
        *known = record;
    else
        members->m_vecMembers.push_back(record);
}

ClientData* Bomb::FindMemberData(std::uint8_t row, std::uint32_t userSeq)
{
    Row* members = GetRow(row);
    if (members == nullptr)
        return nullptr;
    for (ClientData& member : members->m_vecMembers)
        if (member.m_uUserSeq == userSeq)
            return &member;
    return nullptr;
}

ClientData* Bomb::GetMyClientData()
{
    return FindMemberData(m_btMyRow, m_uMySeq);
}

void Bomb::SortMemberIndex(std::uint8_t row)
{
    Row* members = GetRow(row);
    if (members == nullptr || m_btMyRow == kRowUnset)
        return;
    std::uint8_t next = row == m_btMyRow ? 1 : 0;
    for (ClientData& member : members->m_vecMembers)
    {
        if (member.m_uUserSeq == m_uMySeq && row == m_btMyRow)
            member.m_btSlot = 0;
        else if (member.m_btKind != ClientData::kKindBot)
            member.m_btSlot = next++;
    }
    for (ClientData& member : members->m_vecMembers)
        if (member.m_btKind == ClientData::kKindBot && !(member.m_uUserSeq == m_uMySeq && row == m_btMyRow))
            member.m_btSlot = next++;
}

} // namespace Mode

namespace Mode
{

void Bomb::Release() {}

// The sites and marks come with the bomb rounds' own build.
void Bomb::Initialize() {}

void Bomb::CheckToMovePosition(const pf::Float3&, GameScene*, UserInfor*) {}

bool Bomb::CheckTormoSpeedBuff(const UserInfor& user)
{
    constexpr unsigned char kBombMode = 15;
    constexpr std::uint8_t kStepSpeedBonus = 5;
    const Bomb* bomb = Mgr::GetBomb();
    return Cloud::MapData::GetMode() == kBombMode && bomb != nullptr && bomb->m_btStep == kStepSpeedBonus &&
           bomb->m_fSpeedBonusTime >= 0.0f && user.btTeam == 1 &&
           user.uUserSeq == UtilChar::GetSafeMyUserSequence();
}

bool Bomb::CheckAvailableSkill(const UserInfor& user)
{
    constexpr unsigned char kBombMode = 15;
    if (Cloud::MapData::GetMode() != kBombMode)
        return true;
    switch (user.btChar)
    {
    case 8:
    case 13:
    case 14:
    case 15:
    case 19:
    case 20:
    case 21:
    case 22:
        return true;
    default:
        break;
    }
    const Bomb* bomb = Mgr::GetBomb();
    if (bomb == nullptr)
        return true;
    // The carrier on a site and the defuser on the planted site keep their hands on the bomb.
    if (user.btTeam == 0)
        return !(bomb->m_bPlanterOnSite && user.uUserSeq == bomb->m_uBombOwner);
    if (user.btTeam == 1)
        return !(bomb->m_bDefuserOnSite && user.uUserSeq == bomb->m_uDefuser);
    return false;
}

void Bomb::SetBombSiteTouchedResult(std::uint32_t userSeq, std::uint8_t team, bool on)
{
    if (team == 0)
    {
        m_bPlanterOnSite = on;
    }
    else if (team == 1)
    {
        m_bDefuserOnSite = on;
        m_uDefuser = on ? userSeq : 0;
    }
    PlayPumpSound(on);
}

void Bomb::PlayPumpSound(bool on)
{
    const int playing = Cloud::GameData::GetPumpMotionSoundIndex();
    if (on)
    {
        if (playing == -1)
            Cloud::GameData::SetPumpMotionSoundIndex(
                static_cast<int>(GameSoundMgr::s_inst.Play2D("tower_contact.ogg", 1.0f, true)));
        return;
    }
    if (playing != -1)
        GameSoundMgr::s_inst.StopEffect(static_cast<std::uint32_t>(playing));
    Cloud::GameData::SetPumpMotionSoundIndex(-1);
}

void Bomb::ShowKillCam(GameScene& scene, std::uint32_t)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (!me)
        return;
    UserInfor* killer = scene.FindUser(me->uKiller);
    if (!killer || me->btKillCause[0] == 7)
        return;
    scene.AttachCamera(killer, true, true);
    scene.ShowKillMeUserInfo(killer);
}

void Bomb::ExitUser(std::uint32_t userSeq)
{
    for (Row& row : m_rows)
        for (auto it = row.m_vecMembers.begin(); it != row.m_vecMembers.end();)
            it = it->m_uUserSeq == userSeq ? row.m_vecMembers.erase(it) : it + 1;
}

void Bomb::CallObserverCam(GameScene& scene)
{
    ObserverCamera::AttachObserverCam(scene);
    ObserverCamera::OnOffObserverHud(scene, true);
}
void Bomb::ResetDataForNewGame() {}

void Bomb::ResetDataForNextRound() {}
void Bomb::EnterUser() {}
void Bomb::PlantingBomb(std::uint8_t) {}
void Bomb::DisplantingBomb(std::uint8_t) {}
void Bomb::ResetBombOwner() {}
void Bomb::SetNewBombOwner(std::uint32_t) {}
void Bomb::DropBomb(const pf::Float3&) {}
void Bomb::ShowBombSiteGuideMark() {}
void Bomb::SetVisibleBombSiteGuideMark(bool) {}
void Bomb::HideDroppedBomb() {}

} // namespace Mode
