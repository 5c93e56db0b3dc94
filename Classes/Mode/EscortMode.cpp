#include "Mode/EscortMode.h"

#include "Cloud/GameData.h"
#include "Mode/ModeMgr.h"
#include "UtilFunction/UtilModeCommon.h"
#include "pf/Model3D.h"
#include "pf/World3D.h"

namespace Mode
{

short m_sSnailHP[2] = {kSnailFullHP, kSnailFullHP};

unsigned short Escort::GetSnailHp(unsigned char snail) const
{
    return snail < 2 ? static_cast<unsigned short>(m_sSnailHP[snail]) : 0;
}

void Escort::SetSnailHp(unsigned char snail, short hp)
{
    if (snail < 2)
        m_sSnailHP[snail] = hp;
}

short Escort::SnailDamage(GameScene*, unsigned short team, short hp)
{
    if (team >= 2)
        return 0;
    const short damage = static_cast<short>(m_sSnailHP[team] - hp);
    m_sSnailHP[team] = hp;
    return damage;
}

// The dead snail's model and the death notice come with the snail's road.
void Escort::SnailDead(unsigned char team, float)
{
    if (pf::ModelNode* snail = GetSnailModel(team))
        snail->setVisible(false);
}

bool Escort::SnailIsVisible(const pf::ViewCamera* camera, unsigned char team) const
{
    const pf::ModelNode* snail = GetSnailModel(team);
    return camera != nullptr && snail != nullptr && snail->isVisible() &&
           camera->isVisibleInFrustum(snail->getWorldBox());
}

void Escort::UpdateSarnInBottle(unsigned char /*mode*/, const std::vector<float>& fractions)
{
    for (std::size_t team = 0; team < 2 && team < fractions.size(); ++team)
        m_fBottleFill[team] = fractions[team];
}

unsigned char Escort::ProcessGameStateOnOffline() const
{
    const int sarn = Cloud::GameData::GetSnailSarnPoint();
    const int tormo = Cloud::GameData::GetSnailTormoPoint();
    if (!UtilModeCommon::IsTimeOver() && sarn <= 9999 && tormo <= 9999)
        return kGameStateGoesOn;
    return ResultOf(sarn, tormo);
}

void Escort::SetSarnSprite(unsigned short team, pf::ModelNode* model)
{
    if (team >= 2)
        return;
    if (pf::ModelNode* old = m_pSarnSprite[team])
    {
        old->setScaleY(0.0f);
        old->setVisible(false);
    }
    m_pSarnSprite[team] = model;
}

} // namespace Mode

namespace Mode
{

void Escort::Reset(GameScene*, unsigned char)
{
    m_sSnailHP[0] = kSnailFullHP;
    m_sSnailHP[1] = kSnailFullHP;
    m_fSnailTime = 0.0f;
}

// The snail and bottle models belong to the map, which the battle frees after the modes.
void Escort::Release()
{
    m_pSarnSprite[0] = nullptr;
    m_pSarnSprite[1] = nullptr;
    m_pSnailModel[0] = nullptr;
    m_pSnailModel[1] = nullptr;
}

// The snails have no road yet.
void Escort::Update() {}

void Escort::SetLobbyStatus(float snailTime)
{
    m_fSnailTime = snailTime;
}

void Escort::Load(pf::LayerNode*, float) {}

void Escort::Initialize(GameScene*) {}

void Escort::SnailUpdateHp(GameScene*, const std::pair<short, short>&) {}

void Escort::SnailStart(GameScene*) {}

void Escort::SnailEnd(GameScene*) {}

} // namespace Mode
