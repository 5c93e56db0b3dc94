// The mushroom's slow debuff (kind 8).
#pragma once

#include "Hero/CBuff.h"

namespace pf
{
class SceneNode;
} // namespace pf

class MushSlowDebuff : public CBuff
{
public:
    static constexpr EBuffType kType = BUFF_TYPE_MUSH_SLOW_DEBUFF;
    explicit MushSlowDebuff(std::uint32_t id) : CBuff(id, kType) {}
    // The effect on the target's model.
    void Setup(pf::SceneNode* model)
    {
        m_pModel = model;
        ++m_nSetups;
    }
    pf::SceneNode* GetModel() const { return m_pModel; }
    bool GetFlag() const { return m_bFlag; }
    void SetFlag(bool flag) { m_bFlag = flag; }
    int GetSetupCount() const { return m_nSetups; }

private:
    int m_nSetups = 0;
    pf::SceneNode* m_pModel = nullptr;
    bool m_bFlag = false;
};
