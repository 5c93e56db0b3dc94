// The totem's slow debuff (kind 4).
#pragma once

#include "Hero/CBuff.h"

namespace pf
{
class SceneNode;
} // namespace pf

class CTotemSlowDebuff : public CBuff
{
public:
    static constexpr EBuffType kType = BUFF_TYPE_TOTEM_SLOW_DEBUFF;
    explicit CTotemSlowDebuff(std::uint32_t id) : CBuff(id, kType) {}
    // The effect on the target's model.
    void Setup(pf::SceneNode* model)
    {
        m_pModel = model;
        ++m_nSetups;
    }
    pf::SceneNode* GetModel() const { return m_pModel; }
    int GetSetupCount() const { return m_nSetups; }

private:
    int m_nSetups = 0;
    pf::SceneNode* m_pModel = nullptr;
};
