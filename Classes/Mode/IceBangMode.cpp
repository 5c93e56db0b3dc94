#include "Mode/IceBangMode.h"

#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/ModeMgr.h"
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

} // namespace Mode

namespace Mode
{

void IceBang::Reset(GameScene*)
{
    m_bWarning = false;
    m_bAllDead[0] = false;
    m_bAllDead[1] = false;
}

void IceBang::Release() {}

bool IceBang::IsImLastOne(const UserInfor& user)
{
    constexpr unsigned int kIceLock = 8192;
    constexpr unsigned char kModeIceBang = 9;
    if (Cloud::MapData::GetMode() != kModeIceBang || (user.uState & kIceLock) != 0)
        return false;
    UserInfoManager* users = Manager::User();
    if (users == nullptr)
        return false;
    bool alone = true;
    users->ForEachIf(
        [&user, &alone](UserInfor& other)
        {
            if (&other != &user && other.btTeam == user.btTeam && (other.uState & kIceLock) == 0)
                alone = false;
            return alone;
        });
    return alone;
}

void IceBang::PlayBulletBillboard(pf::LayerNode*, const pf::Float3&, const pf::Float3&, bool) {}

} // namespace Mode
