// Hero 24's cooking spot (entity kind 10).
#pragma once

#include "Hero/CEntityObject.h"

class CookerSkillObject : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_COOKER_SKILL;
    static CookerSkillObject* Create(pf::LayerNode* layer = nullptr)
    {
        return CreateKind<CookerSkillObject>(layer);
    }
    std::uint32_t GetState() const { return m_nState; }
    void SetState(std::uint32_t state) { m_nState = state; }
    unsigned char GetTeam() const { return m_byTeam; }
    void SetTeam(unsigned char team) { m_byTeam = team; }

private:
    std::uint32_t m_nState = 0;
    unsigned char m_byTeam = 0;
};
