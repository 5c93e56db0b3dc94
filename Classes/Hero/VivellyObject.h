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
};
