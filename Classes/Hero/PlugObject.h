// Hero 21's drone (entity kind 8).
#pragma once

#include "Hero/CEntityObject.h"

class PlugObject : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_PLUG_DRONE;
    static PlugObject* Create(pf::LayerNode* layer = nullptr) { return CreateKind<PlugObject>(layer); }
    std::uint32_t GetState() const { return m_nState; }
    void SetState(std::uint32_t state) { m_nState = state; }
    unsigned char GetTeam() const { return m_byTeam; }
    void SetTeam(unsigned char team) { m_byTeam = team; }
    // The owner's team texture on the drone model.
    void SetMaterialOnTeam() {}

private:
    std::uint32_t m_nState = 0;
    unsigned char m_byTeam = 0;
};
