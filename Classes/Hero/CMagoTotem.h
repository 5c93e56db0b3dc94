// Hero 20's totem (entity kind 6).
#pragma once

#include "Hero/CEntityObject.h"

class CMagoTotem : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_MAGO_TOTEM;
    static CMagoTotem* Create(pf::LayerNode* layer = nullptr) { return CreateKind<CMagoTotem>(layer); }
    unsigned char GetTotemKind() const { return m_byTotemKind; }
    void SetTotemKind(unsigned char kind) { m_byTotemKind = kind; }
    unsigned char GetTeam() const { return m_byTeam; }
    void SetTeam(unsigned char team) { m_byTeam = team; }
    bool GetUseCustomTeam() const { return m_bUseCustomTeam; }
    void SetUseCustomTeam(bool on) { m_bUseCustomTeam = on; }
    // Heal or buff totem: its model, summoning effect and time ring.
    void SetTotem(unsigned char state) { m_byTotemState = state; }
    unsigned char GetTotemState() const { return m_byTotemState; }

private:
    unsigned char m_byTotemKind = 0;
    unsigned char m_byTotemState = 0;
    unsigned char m_byTeam = 0;
    bool m_bUseCustomTeam = false;
};
