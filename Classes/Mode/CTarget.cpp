#include "Mode/CTarget.h"

#include "pf/Model3D.h"

bool CTarget::IsActive() const
{
    return m_pSpr3d != nullptr && m_pSpr3d->isVisible() && m_byState == kStateStanding && m_sHP > 0;
}

pf::Float3 CTarget::GetPosition3D() const
{
    return m_pSpr3d != nullptr ? m_pSpr3d->getPosition3D() : pf::Float3{};
}

bool CTarget::GetAABB(pf::Box3& box) const
{
    if (m_pSpr3d == nullptr)
        return false;
    box = m_pSpr3d->getWorldBox();
    return true;
}
