// Hero 23's tank (entity kind 9).
#pragma once

#include "Hero/CEntityObject.h"

class VivellyObject : public CEntityObject
{
public:
    // A new tank after Initialize, or null.
    static VivellyObject* Create();
    // The rider's weapon shown again when leaving the tank.
    void ShowUserWeapon() {}
    // The tank's state animation: 1 idle, 2 run; the tank's clips come with its model.
    void PlayAnim(unsigned char state) { m_btAnimState = state; }
    unsigned char GetAnimState() const { return m_btAnimState; }

private:
    unsigned char m_btAnimState = 0;
};
