// Hero 15's trap (entity kind 3).
#pragma once

#include "Hero/CEntityObject.h"

class CPupuTrap : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_PUPU_TRAP;
    static CPupuTrap* Create(pf::LayerNode* layer = nullptr) { return CreateKind<CPupuTrap>(layer); }
    std::uint32_t GetState() const { return m_nState; }
    void SetState(std::uint32_t state) { m_nState = state; }
    unsigned char GetTeam() const { return m_byTeam; }
    void SetTeam(unsigned char team) { m_byTeam = team; }

private:
    std::uint32_t m_nState = 0;
    unsigned char m_byTeam = 0;
};
