#include "Town/TownToyObject.h"

#include "pf/Model3D.h"

TownToyObject::~TownToyObject()
{
    SetMesh(nullptr);
}

void TownToyObject::SetMesh(pf::ModelNode* mesh)
{
    if (mesh == m_pSpr3d)
        return;
    if (mesh)
        mesh->retain();
    if (m_pSpr3d)
        m_pSpr3d->release();
    m_pSpr3d = mesh;
}

void TownToyObject::StopToyAction()
{
    if (m_pSpr3d)
        m_pSpr3d->stopActionByTag(kToyActionTag);
}

void TownToyObject::SetVisibleMesh(bool visible)
{
    if (m_pSpr3d)
        m_pSpr3d->setVisible(visible);
}

void TownToyObject::PlayToyAction(pf::Action* action)
{
    if (m_pSpr3d && action)
        m_pSpr3d->runAction(action);
}
