// A destructible statue of the colosseum map (entity kind 15).
#pragma once

#include "Hero/CEntityObject.h"

class ColosseumStatueObject : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_COLOSSEUM_STATUE;
    static ColosseumStatueObject* Create(pf::LayerNode* layer = nullptr)
    {
        return CreateKind<ColosseumStatueObject>(layer);
    }

    using CEntityObject::Setup;
    // Takes over the map's statue of that index, standing or destroyed.
    void Setup(int index, bool destroyed)
    {
        m_nStatueIndex = index;
        m_bDestroyed = destroyed;
    }
    int GetStatueIndex() const { return m_nStatueIndex; }
    bool IsDestroyed() const { return m_bDestroyed; }

private:
    int m_nStatueIndex = -1;
    bool m_bDestroyed = false;
};
