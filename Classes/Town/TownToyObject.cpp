#include "Town/TownToyObject.h"

#include "pf/Model3D.h"

TownToyObject::TownToyObject(pf::ModelNode* model)
{
    SetModel(model);
}

TownToyObject::~TownToyObject()
{
    SetModel(nullptr);
}

void TownToyObject::SetModel(pf::ModelNode* model)
{
    if (model == m_pModel)
        return;
    if (model)
        model->retain();
    if (m_pModel)
        m_pModel->release();
    m_pModel = model;
}

void TownToyObject::StopToyAction()
{
    if (m_pModel)
        m_pModel->stopActionByTag(kToyActionTag);
}

void TownToyObject::SetVisibleMesh(bool visible)
{
    if (m_pModel)
        m_pModel->setVisible(visible);
}

void TownToyObject::PlayToyAction(pf::Action* action)
{
    if (m_pModel && action)
        m_pModel->runAction(action);
}
