// One of the target mode's seven pop-up targets. So far only what the shots' ray tests read: the
// model, the state and the HP; the model's build and the standing cycle come with the mode itself.
#pragma once

#include "pf/Math.h"

namespace pf
{
class ModelNode;
}

class CTarget
{
public:
    // States: 0 hidden and waiting, 1 raise asked or rising, 2 standing, 3 going down, 4 down.
    static constexpr unsigned char kStateStanding = 2;
    static constexpr unsigned char kStateDown = 4;

    explicit CTarget(unsigned char index) : m_byIndex(index) {}

    unsigned char GetIndex() const { return m_byIndex; }
    // The target model (not owned yet); none until it is built.
    void SetModel(pf::ModelNode* model) { m_pSpr3d = model; }
    pf::ModelNode* GetModel() const { return m_pSpr3d; }
    void SetState(unsigned char state) { m_byState = state; }
    unsigned char GetState() const { return m_byState; }
    void SetHP(short hp) { m_sHP = hp; }
    short GetHP() const { return m_sHP; }

    // Standing: the model shown, state 2 and HP above 0.
    bool IsActive() const;
    // The zero vector without a model.
    pf::Float3 GetPosition3D() const;
    // The model's world box; false without a model.
    bool GetAABB(pf::Box3& box) const;

private:
    pf::ModelNode* m_pSpr3d = nullptr;
    unsigned char m_byIndex;
    unsigned char m_byState = kStateDown;
    short m_sHP = 0;
};
