// Hero 13's turret (entity kind 1).
#pragma once

#include "Hero/CEntityObject.h"

class CKarogTurret : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_KAROG_TURRET;
    static CKarogTurret* Create(pf::LayerNode* layer = nullptr) { return CreateKind<CKarogTurret>(layer); }
    std::uint32_t GetState() const { return m_nState; }
    void SetState(std::uint32_t state) { m_nState = state; }
    unsigned char GetTeam() const { return m_byTeam; }
    void SetTeam(unsigned char team) { m_byTeam = team; }
    // The owner's team texture on the turret model.
    void SetMaterialOnTeam() {}

private:
    std::uint32_t m_nState = 0;
    unsigned char m_byTeam = 0;
};
