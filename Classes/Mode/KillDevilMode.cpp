#include "Mode/KillDevilMode.h"

#include "Cloud/GameData.h"
#include "Mode/CTarget.h"
#include "Mode/ModeMgr.h"
#include "System/RayTestInfo.h"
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

} // namespace Mode
