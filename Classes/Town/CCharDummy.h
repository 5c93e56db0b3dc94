// A town character dummy: a figure standing in the town that the interaction menu can target.
#pragma once

#include "pf/Scene.h"

#include <cstdint>

class CCharDummy : public pf::SceneNode
{
public:
    std::uint32_t GetUserSeq() const { return m_uUserSeq; }
    void SetUserSeq(std::uint32_t userSeq) { m_uUserSeq = userSeq; }

private:
    std::uint32_t m_uUserSeq = 0;
};
