#include "UI/Game/UIBuff.h"

#include <algorithm>

UIBuff::UIBuff(CommonScene* scene) : m_pScene(scene) {}

void UIBuff::Init()
{
    m_vecShown.clear();
}

void UIBuff::AddBuff(int kind)
{
    if (std::find(m_vecShown.begin(), m_vecShown.end(), kind) == m_vecShown.end())
        m_vecShown.push_back(kind);
}
