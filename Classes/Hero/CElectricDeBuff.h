// Hero 17's electric debuff (type 3) on a user or an entity object. Its sparks and spreading come with the
// electric hero's skill; here it holds its time and the owner's team.
#pragma once

#include "Hero/CBuff.h"

class CElectricDeBuff : public CBuff
{
public:
    // Null when the allocation fails.
    static CElectricDeBuff* Create();

    void Clear() override;
    // The effects over the target.
    void Setup() { ++m_nSetups; }
    int GetSetupCount() const { return m_nSetups; }

    float GetExtraDelay() const { return m_fExtraDelay; }
    unsigned char GetOwnerTeam() const { return m_byOwnerTeam; }
    void SetOwnerTeam(unsigned char team) { m_byOwnerTeam = team; }

private:
    float m_fExtraDelay = 0.0f;
    unsigned char m_byOwnerTeam = 0;
    int m_nSetups = 0;
};
