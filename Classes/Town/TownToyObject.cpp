#include "Town/TownToyObject.h"

#include "Cloud/MapData.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"

#include "pf/Model3D.h"
#include "pf/Widgets.h"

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

pf::Button* TownToyObject::CreateToyButton(TAG_TOY kind)
{
    // The toy icons come with the town's own toy list art; a plain button stands in.
    auto* button = pf::Button::create();
    button->setTag(kind);
    button->setScale9Enabled(true);
    button->setContentSize({60.0f, 60.0f});
    m_pButton = button;
    return button;
}

void TownToyObject::SetSliderVisible(bool visible)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town || !TownScene::mediator)
        return;
    for (std::int32_t tag : {0, 1})
        UIEvent::Notify(town, TownScene::mediator, TownHUDEvent::HUDChildVisible,
                        {pf::Variant(tag), pf::Variant(visible)});
}

void TownToyObject::LockIcon(int kind, bool locked)
{
    if (kind < 0 || kind >= TAG_TOY_COUNT)
        return;
    m_bLocked[kind] = locked;
    if (!m_pButton || m_pButton->getTag() != kind)
        return;
    pf::SceneNode* icon = m_pButton->getChildByTag(kLockIconTag);
    if (!icon && locked)
    {
        icon = pf::Create<pf::SceneNode>();
        m_pButton->addChild(icon, 1, kLockIconTag);
    }
    if (icon)
        icon->setVisible(locked);
}
