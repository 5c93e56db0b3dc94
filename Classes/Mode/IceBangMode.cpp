#include "Mode/IceBangMode.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"

#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/ModeMgr.h"
#include "UI/Foundation/CommonUI.h"
#include "UtilFunction/UtilModeCommon.h"

namespace Mode
{

namespace
{
// A bottle not registered counts as standing with no HP.
const CEntityObject* Bottle(std::uint32_t id)
{
    const CEntityObject* object =
        CEntityObjectMgr::m_pThis != nullptr ? CEntityObjectMgr::m_pThis->FindEntityObject(id) : nullptr;
    return object != nullptr && object->GetType() == ENTITY_OBJECT_ICEBANG_SARN ? object : nullptr;
}
} // namespace

unsigned char IceBang::ProcessGameStateOnOffline() const
{
    const CEntityObject* sarn = Bottle(1);
    const CEntityObject* tormo = Bottle(2);
    if (tormo != nullptr && tormo->GetHP() <= 0)
        return kGameStateSarnWins;
    if (sarn != nullptr && sarn->GetHP() <= 0)
        return kGameStateTormoWins;
    if (!UtilModeCommon::IsTimeOver())
        return kGameStateGoesOn;
    return ResultOf(sarn != nullptr ? sarn->GetHP() : 0, tormo != nullptr ? tormo->GetHP() : 0);
}

namespace
{
constexpr unsigned char kPointFreed = 1;
constexpr unsigned char kPointKept = 2;
constexpr unsigned char kPointAllFrozen = 3;
constexpr int kAllFrozenBonus = 4;
constexpr int kPointCap = 255;

unsigned char Capped(int points)
{
    return static_cast<unsigned char>(points < 0 ? 0 : points > kPointCap ? kPointCap : points);
}
} // namespace

bool IceBang::UpdatePoint(GameScene*, unsigned char kind, unsigned char team)
{
    int sarn = Cloud::GameData::GetSarnPoint();
    int tormo = Cloud::GameData::GetTormoPoint();
    if (kind == kPointFreed)
    {
        if (team == 0)
            tormo -= 1;
        else
            sarn -= 1;
    }
    else if (kind == kPointAllFrozen)
    {
        if (team > 1 || m_bAllDead[team])
            return false;
        m_bAllDead[team] = true;
        if (team == 0)
            tormo += kAllFrozenBonus;
        else
            sarn += kAllFrozenBonus;
        GameSoundMgr::s_inst.Play2D("freeze_all_kill.ogg");
    }
    else if (kind != kPointKept)
    {
        return false;
    }
    Cloud::GameData::SetSarnPoint(Capped(sarn));
    Cloud::GameData::SetTormoPoint(Capped(tormo));
    return true;
}

// The last-survivor test needs the freeze panels' count, which comes with them.
void IceBang::WarningEffectProcess(UserInfor&) {}

} // namespace Mode

namespace Mode
{

bool IceBang::IsImLastOne(const UserInfor& user)
{
    constexpr unsigned int kDeadOrFrozen = 16 | 8192;
    const auto down = [](const UserInfor& u) { return (u.uState & kDeadOrFrozen) != 0; };
    if (down(user))
        return false;
    int alive = 0;
    if (const UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& other)
            {
                if (other.btTeam == user.btTeam && !down(other))
                    ++alive;
            });
    return alive == 1;
}

void IceBang::Reset(GameScene*)
{
    m_bWarning = false;
    m_bAllDead[0] = false;
    m_bAllDead[1] = false;
}

void IceBang::Release() {}

void IceBang::Load(pf::LayerNode*, float, GameScene*) {}

void IceBang::Initialize(GameScene*) {}

namespace
{
constexpr int kTagIceTeamState = 99;
constexpr int kTagIceCoolTimeState = 100;

void CloseOpenPanel(GameScene* scene, int tag)
{
    if (scene == nullptr)
        return;
    auto* panel = dynamic_cast<CommonUI*>(scene->getChildByTag(tag));
    if (panel != nullptr && panel->isOpenedFlag())
        panel->closeUISelf(scene);
}
} // namespace

void IceBang::CloseIceTeamStateUI(GameScene* scene)
{
    CloseOpenPanel(scene, kTagIceTeamState);
}

void IceBang::CloseIceCoolTimeStateUI(GameScene* scene)
{
    CloseOpenPanel(scene, kTagIceCoolTimeState);
}

void IceBang::IceStateUIsClose(GameScene* scene)
{
    CloseIceTeamStateUI(scene);
    CloseIceCoolTimeStateUI(scene);
}
void IceBang::NotifyPointForIceBang(unsigned char, float) {}

void IceBang::UserIcing(GameScene*, UserInfor&, bool, bool) {}

int IceBang::CalcAliveCount()
{
    constexpr unsigned int kDeadOrFrozen = 16 | 8192;
    m_nAliveCount = 0;
    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [this](UserInfor& user)
            {
                if ((user.uState & kDeadOrFrozen) == 0)
                    ++m_nAliveCount;
            });
    return m_nAliveCount;
}

void IceBang::UserRespawn(GameScene*, UserInfor&, unsigned char) {}

void IceBang::UserAdd(GameScene*, UserInfor&)
{
    CalcAliveCount();
}

void IceBang::UserExit(GameScene*, UserInfor&, unsigned char) {}

bool IceBang::UserRemove(const UserInfor& user)
{
    constexpr unsigned int kDeadOrFrozen = 16 | 8192;
    bool alive = false;
    if (const UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& other)
            {
                if (&other != &user && other.btTeam == user.btTeam && (other.uState & kDeadOrFrozen) == 0)
                    alive = true;
            });
    return alive;
}

void IceBang::PlayBulletBillboard(pf::LayerNode*, const pf::Float3&, const pf::Float3&, bool) {}

void IceBang::GameEnd(unsigned char) {}

} // namespace Mode
