/*
 * Gives each side its ice bottle and keeps the bottle's HP and the team's score in step. Create
 * makes the object and sets its maximum HP; Setup then reads the team from the placement record,
 * and that one byte decides the model, the side of the map, the icon and the point total written
 * to. From then on, damage and healing run through the base class first and MirrorHP second, which
 * copies m_sHP into Cloud::GameData and refreshes the score labels.
 */
#include "Mode/IcebangSarnObj.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Common/UserInfor.h"
#include "Map/LayoutConstants.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

namespace
{
constexpr const char* kModelFiles[2] = {"ice01_sarn.c3b", "ice01_tormo.c3b"};
constexpr const char* kIconAtlas = "ui4_a8.pvr.ccz";
constexpr float kModelScale = 0.32f;
constexpr float kIconScale = 0.3f;
constexpr float kIconDepth = -90.0f;
constexpr std::uint8_t kBottleOpacity = 200;
constexpr std::uint32_t kLightMask = 1;

// The bottle: the model's second child.
pf::ModelNode* BottleChild(const pf::ModelNode* model)
{
    // The count is checked before index 1 is read, so a model with fewer than two children gives
    // null and callers have to test for it.
    if (model == nullptr || model->getChildrenCount() < 2)
        return nullptr;
    return dynamic_cast<pf::ModelNode*>(model->getChildren()[1]);
}
} // namespace

IcebangSarnObj* IcebangSarnObj::Create()
{
    IcebangSarnObj* bottle = CreateKind<IcebangSarnObj>(nullptr);
    if (bottle != nullptr)
        bottle->SetMaxHP(kMaxHP);
    return bottle;
}

IcebangSarnObj* IcebangSarnObj::Create(pf::LayerNode* layer)
{
    IcebangSarnObj* bottle = Create();
    if (bottle != nullptr && layer != nullptr)
        bottle->SetParentLayer(layer);
    return bottle;
}

IcebangSarnObj::~IcebangSarnObj() = default;

bool IcebangSarnObj::Initialize()
{
    if (!CEntityObject::Initialize())
        return false;
    Clear();
    return true;
}

void IcebangSarnObj::Release()
{
    Clear();
    CEntityObject::Release();
}

void IcebangSarnObj::Clear()
{
    // The base fields stay: the base release still needs the model.
    m_btTeam = 0;
}

void IcebangSarnObj::OnUpdate(float) {}

void IcebangSarnObj::Setup()
{
    CEntityObject::Setup();
    m_btTeam = m_stObjectInfo.GetFirstByte();
    const int side = m_btTeam == 0 ? 0 : 1;
    pf::ModelNode* model = pf::ModelNode::create(kModelFiles[side]);
    if (model == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "IcebangSarnObj",
                                 "no model for the ice bottle of team %u",
                                 static_cast<unsigned int>(m_btTeam));
        // The points are published even when the model fails to load, so the score still starts
        // from the bottle's HP.
        MirrorHP();
        return;
    }
    // Team 0 stands at x = -120.64 and any other team at x = 120.64, both on the middle line.
    model->setPosition3D(pf::Float3(side == 0 ? -kPlaceX : kPlaceX, 0.0f, 0.0f));
    model->setRotation3D(pf::Float3(90.0f, 0.0f, 0.0f));
    model->setScale(kModelScale);
    model->setLightMask(kLightMask);
    if (pf::ModelNode* bottle = BottleChild(model))
    {
        bottle->setOpacity(kBottleOpacity);
        bottle->setLightMask(kLightMask);
    }
    // The icon pair's second entry is team 0's.
    const pf::Rect2& iconRect = LayoutConstants::IceBang::kBottleIcons[side == 0 ? 1 : 0];
    if (pf::Billboard* icon = pf::Billboard::create(kIconAtlas, iconRect))
    {
        icon->setPosition3D(pf::Float3(0.0f, 0.0f, kIconDepth));
        icon->setScale(kIconScale);
        model->addChild(icon);
    }
    SetSprite3D(model);
    MirrorHP();
}

bool IcebangSarnObj::IsSameTeam(UserInfor* user)
{
    return user != nullptr && user->btTeam == m_btTeam;
}

void IcebangSarnObj::ProcessGetHurt(short hp)
{
    // The base class has to change m_sHP first, because MirrorHP copies whatever value is there.
    CEntityObject::ProcessGetHurt(hp);
    MirrorHP();
}

pf::Box3 IcebangSarnObj::GetAABB()
{
    pf::ModelNode* bottle = BottleChild(m_pSpr3d);
    return bottle != nullptr ? bottle->getWorldBox() : pf::Box3();
}

void IcebangSarnObj::MirrorHP()
{
    // Without a scene neither the points nor the labels are touched.
    if (m_pGameScene == nullptr)
        return;
    if (m_btTeam == 0)
        Cloud::GameData::SetSnailSarnPoint(m_sHP);
    else
        Cloud::GameData::SetSnailTormoPoint(m_sHP);
    m_pGameScene->UpdateScoreUI();
}
