// Hero 27's ice object (entity kind 14).
#pragma once

#include "Hero/CEntityObject.h"

class BebeIceObject : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_BEBE_ICE;
    static BebeIceObject* Create(pf::LayerNode* layer = nullptr) { return CreateKind<BebeIceObject>(layer); }
    unsigned char GetState() const { return m_byState; }
    // The new state (reported to the server where the object's rules say so).
    void ChangeState(unsigned char state) { m_byState = state; }
    float GetValue() const { return m_fValue; }
    void SetValue(float value) { m_fValue = value; }
    unsigned char GetTeam() const { return m_byTeam; }
    // The team and its coloured texture area.
    void SetTeam(unsigned char team) { m_byTeam = team; }
    const pf::Float3& GetDir() const { return m_vDir; }
    void SetDir(const pf::Float3& dir) { m_vDir = dir; }
    // Settled: an obstacle in the map grid.
    void OnFixState() { m_bFixed = true; }
    bool IsFixed() const { return m_bFixed; }

private:
    unsigned char m_byState = 0;
    float m_fValue = 0.0f;
    unsigned char m_byTeam = 0;
    pf::Float3 m_vDir;
    bool m_bFixed = false;
};
