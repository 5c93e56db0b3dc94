// Hero 25's timed area attack (entity kind 12).
#pragma once

#include "Hero/CEntityObject.h"

class BavaSkillObject : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_BAVA_SKILL;
    static BavaSkillObject* Create(pf::LayerNode* layer = nullptr)
    {
        return CreateKind<BavaSkillObject>(layer);
    }
    unsigned char GetTeam() const { return m_byTeam; }
    void SetTeam(unsigned char team) { m_byTeam = team; }

private:
    unsigned char m_byTeam = 0;
};
