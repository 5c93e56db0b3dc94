#include "Mode/KillDevilMode.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Common/UserInfor.h"
#include "Mode/CTarget.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "System/RayTestInfo.h"
#include "UtilFunction/GameTypes.h"
#include "UtilFunction/UtilMath.h"

#include "pf/World3D.h"

#include <cfloat>
#include <set>

namespace Mode
{

CTarget* m_pkTarget[kTargetCount] = {};

namespace
{
// A standing target the ray may test: any when ignoreView, else one the view holds. The view is
// taken once, on the first target that needs it.
class TargetView
{
public:
    TargetView(const pf::ViewCamera* camera, bool ignoreView) : m_pCamera(camera), m_bIgnore(ignoreView) {}
    bool Admits(const CTarget& target)
    {
        if (!target.IsActive())
            return false;
        if (m_bIgnore)
            return true;
        pf::Box3 box;
        if (m_pCamera == nullptr || !target.GetAABB(box))
            return false;
        if (!m_bHave)
        {
            m_frustum = m_pCamera->getFrustum();
            m_bHave = true;
        }
        return m_frustum.intersectsBox(box);
    }

private:
    const pf::ViewCamera* m_pCamera;
    bool m_bIgnore;
    bool m_bHave = false;
    pf::Frustum6 m_frustum;
};
} // namespace

bool KillDevil::IsVisibleTarget(unsigned char index, const pf::ViewCamera* camera) const
{
    pf::Box3 box;
    return index < kTargetCount && m_pkTarget[index] != nullptr && camera != nullptr &&
           m_pkTarget[index]->GetAABB(box) && camera->isVisibleInFrustum(box);
}

int KillDevil::CollectTargetRayInfosInRage(std::vector<sRayTestInfo>& list, const pf::Float3& origin,
                                           const pf::Float3& from, float range) const
{
    int added = 0;
    for (CTarget* target : m_pkTarget)
    {
        if (target == nullptr || !target->IsActive())
            continue;
        const pf::Float3 at = target->GetPosition3D();
        const float distance = (at - from).length();
        if (distance > range)
            continue;
        list.push_back({pf::Ray3(origin, (at - origin).normalized()), distance, kShotKindTarget, target});
        ++added;
    }
    return added;
}

bool KillDevil::SearchRayTestHitTarget(float& distance, unsigned char& kind, unsigned char& index,
                                       pf::Float3& hitPoint, const pf::Ray3& ray,
                                       const pf::ViewCamera* camera, const CTarget* target,
                                       bool ignoreView) const
{
    TargetView view(camera, ignoreView);
    bool found = false;
    for (const CTarget* candidate : m_pkTarget)
    {
        if (candidate == nullptr || (target != nullptr && candidate != target) || !view.Admits(*candidate))
            continue;
        pf::Box3 box;
        candidate->GetAABB(box);
        float hit = FLT_MAX;
        if (!ray.HitBox(box, hit) || !(hit < distance))
            continue;
        distance = hit;
        kind = kShotKindTarget;
        index = candidate->GetIndex();
        hitPoint = candidate->GetPosition3D();
        found = true;
    }
    return found;
}

int KillDevil::GetTargetDamage(unsigned char index, short damage) const
{
    if (index >= kTargetCount)
        return -damage;
    return static_cast<unsigned short>(Cloud::GameData::GetTargetHP(index)) - damage;
}

bool KillDevil::IfStateValidateThenGetTargetPosition(unsigned char index, pf::Float3& position) const
{
    const CTarget* target = index < kTargetCount ? m_pkTarget[index] : nullptr;
    if (target == nullptr)
        return false;
    const unsigned char state = target->GetState();
    if (state != 2 && state != 3 && !Cloud::NetData::GetIsOffline())
        return false;
    position = target->GetPosition3D();
    return true;
}

void KillDevil::SendExplosionDamage(unsigned char index, short damage, const UserInfor& user) const
{
    constexpr unsigned char kExplosionKind = 103;
    if (user.btUserType == 2)
        SystemPacketSend::HitAiUserFromKillDevilTarget(user, kExplosionKind, index, damage);
    else
        SystemPacketSend::HitUserFromKillDevilTarget(user, kExplosionKind, index, damage);
}

void KillDevil::ThrowableEffectTargetProcess(const UserInfor& user, const StWeaponData& weapon,
                                             const pf::Float3& centre, float radiusSquared) const
{
    constexpr unsigned char kGrenadeKind = 6;
    for (const CTarget* target : m_pkTarget)
    {
        if (target == nullptr || !target->IsActive())
            continue;
        const float d = (target->GetPosition3D() - centre).lengthSquared();
        if (!(d < radiusSquared))
            continue;
        const short damage =
            static_cast<short>(static_cast<float>(weapon.m_nDamage) * (radiusSquared - d) / radiusSquared);
        SystemPacketSend::HitKillDevilTarget(user, kGrenadeKind, target->GetIndex(), centre, damage, 0.0f);
    }
}

bool KillDevil::DamageTargetFromSkill(const UserInfor& user, const pf::Float3& centre, float rangeSquared,
                                      unsigned char skillKind, GameScene& scene) const
{
    bool hit = false;
    for (const CTarget* target : m_pkTarget)
    {
        if (target == nullptr || !target->IsActive())
            continue;
        const pf::Float3 at = target->GetPosition3D();
        const float d = (at - centre).lengthSquared();
        if (d > rangeSquared)
            continue;
        pf::Float3 offset(0.0f, 5.0f, 0.0f);
        if (skillKind == 18 || skillKind == 11 || skillKind == 23)
            offset = (at + centre) * 0.5f - at + pf::Float3(0.0f, 5.0f, 0.0f);
        short damage = scene.CalculateSkillDamage(const_cast<UserInfor*>(&user), skillKind, false, d);
        if (skillKind == 15)
            damage = static_cast<short>(damage * 2);
        SystemPacketSend::HitKillDevilTarget(user, skillKind, target->GetIndex(), offset, damage, 0.0f);
        hit = true;
    }
    return hit;
}

unsigned char KillDevil::GetTargetTypeOffline(unsigned char index) const
{
    return index < kTargetCount ? Cloud::GameData::GetTargetType(index) : 0;
}

unsigned char KillDevil::CalculateNextRespawnPoint(unsigned char /*index*/) const
{
    std::set<unsigned char> taken;
    for (unsigned char target = 0; target < kTargetCount; ++target)
        taken.insert(Cloud::GameData::GetTargetCurrentPoint(target));
    // Seven targets can hold at most seven of the 30 points, so a free one is always found.
    unsigned char point = 0;
    do
        point = static_cast<unsigned char>(UtilMath::RandomValue(kTargetSpawnPointCount));
    while (taken.count(point) != 0);
    return point;
}

unsigned char KillDevil::ProcessGameStateOnOffline() const
{
    return PointsOrTimeGameState(4);
}

} // namespace Mode

namespace Mode
{

// The targets are not modelled yet.
void KillDevil::Reset(unsigned char, unsigned char) {}

void KillDevil::Update(float) {}

void KillDevil::DeleteAllTargets() {}

void KillDevil::SetLobbyStatus(unsigned char) {}

void KillDevil::Load(pf::LayerNode*, float) {}

void KillDevil::Initialize(GameScene*) {}

void KillDevil::CheckToMovePosition(const pf::Float3&, GameScene*, UserInfor*) {}

void KillDevil::ReceiveTargetTypeAndPoint(unsigned char, unsigned char, unsigned char) {}

bool KillDevil::DamageTarget(pf::LayerNode*, unsigned char, short, unsigned char, bool, bool, unsigned char,
                             const pf::Float3&, UserInfor*)
{
    return false;
}

bool KillDevil::IsGotAPoint(unsigned char mode, unsigned char) const
{
    return mode == GAME_MODE_KILL_THE_DEVIL;
}

void KillDevil::NotifyPointForKillDevil(unsigned char) {}

void KillDevil::ReceiveActiveTarget(unsigned char, bool) {}

void KillDevil::ReceiveActiveEndTarget(pf::LayerNode*, unsigned char, unsigned char, unsigned char) {}

pf::Float3 KillDevil::GetTargetPosition(unsigned char index, const pf::Float3& offset) const
{
    const CTarget* target = index < kTargetCount ? m_pkTarget[index] : nullptr;
    return target == nullptr ? offset : target->GetPosition3D() + offset;
}

} // namespace Mode
