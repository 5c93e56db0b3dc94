#include "Mode/KillDevilMode.h"

#include "Cloud/GameData.h"
#include "Mode/ModeMgr.h"
#include "UtilFunction/UtilMath.h"

#include <set>

namespace Mode
{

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
