#include "UI/Game/UIBombMode.h"

#include "Mode/BombMode.h"
#include "Mode/ModeMgr.h"

void UIBombMode::ChangeStep(unsigned char step)
{
    if (Mode::Bomb* bomb = Mode::Mgr::GetBomb())
        bomb->m_btStep = step;
}
