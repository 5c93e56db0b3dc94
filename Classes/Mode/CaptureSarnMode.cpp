#include "Mode/CaptureSarnMode.h"

#include "Mode/ModeMgr.h"

#include "Cloud/GameData.h"

namespace Mode
{

void CaptureSarn::UpdateSarnInBottle(const std::vector<float>& fractions)
{
    for (std::size_t team = 0; team < 2 && team < fractions.size(); ++team)
        m_fBottleFill[team] = fractions[team];
}

void CaptureSarn::RespawnSarnCan(unsigned char) {}

unsigned char CaptureSarn::ProcessGameStateOnOffline() const
{
    return PointsOrTimeGameState(3);
}

} // namespace Mode

namespace Mode
{

void CaptureSarn::ResetSarnICon(UserInfor&) {}

void CaptureSarn::Reset(GameScene*)
{
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char can = 0; can < 4; ++can)
            Cloud::GameData::SetSarnCanHasUserIndex(team, can, 0);
}

void CaptureSarn::Release() {}

// The cans come with the mode's own build.
void CaptureSarn::SetLobbyStatus() {}

void CaptureSarn::Load(pf::LayerNode*, float) {}

void CaptureSarn::Initialize(GameScene*) {}

void CaptureSarn::CheckToMovePosition(const pf::Float3&, GameScene*, UserInfor*) {}

// No user carries a can before the carrying rules exist.
void CaptureSarn::UserDead(UserInfor&, bool) {}

void CaptureSarn::UserAdd(UserInfor&, bool) {}
void CaptureSarn::GetSarnCan(UserInfor*, unsigned char, bool) {}

void CaptureSarn::ArriveSarnCan(UserInfor*, unsigned char, bool) {}

} // namespace Mode
