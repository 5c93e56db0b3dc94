#include "Mode/EscortMode.h"

#include "Cloud/GameData.h"
#include "Mode/ModeMgr.h"
#include "UtilFunction/UtilModeCommon.h"
#include "pf/Model3D.h"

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
