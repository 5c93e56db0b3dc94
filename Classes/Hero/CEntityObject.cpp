/*
 * Gives a placed battle object its base behaviour: its tie to a model and a layer, the lookup of
 * its owner and sender, the ray test, the messages about its state and damage, and the team health
 * bar. Creation runs Initialize, which clears every field, so kind, id, owner and model are
 * applied afterwards. Model and layer may arrive in either order, since both setters end in the
 * same attach step. Owner and sender are kept as sequences and resolved through the user registry
 * at each use. Destroy either starts the subclass's animation or has the manager unregister,
 * release and delete the object.
 */
#include "Hero/CEntityObject.h"

#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/BebeIceObject.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/CKarogTurret.h"
#include "Hero/CMagoTotem.h"
#include "Hero/CPupuTrap.h"
#include "Hero/CookObject.h"
#include "Hero/MushMushroom.h"
#include "Hero/PlugObject.h"
#include "Network/SystemPacketSend.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <algorithm>
#include <limits>

namespace
{
// Measured in the model's own space, because the board becomes a child of the model.
constexpr float kHPBarLift = 10.0f;
constexpr float kHPBarScale = 0.15f;
// Keeps the background off the plane of the fill, which stays at depth 0.
constexpr float kHPBackDepth = -0.1f;
} // namespace

// The second team's entries lie 27 lower in the atlas. The fill is 61 wide against a 75 wide
// background, which leaves (75 - 61) / 2 = 7 on each side when both are centred.
const pf::Rect2 CEntityObject::kHPBackRects[2] = {{870, 225, 75, 14}, {870, 252, 75, 14}};
const pf::Rect2 CEntityObject::kHPBarRects[2] = {{876, 239, 61, 13}, {876, 266, 61, 13}};

CEntityObject* CEntityObject::Create()
{
    auto* object = new (std::nothrow) CEntityObject();
    if (object != nullptr && !object->Initialize())
    {
        // Nothing is attached to a scene yet, so a plain delete is enough here and Release is not
        // needed.
        delete object;
        return nullptr;
    }
    return object;
}

// A failed creation passes through as null. A null layer still gives a valid object, only without
// a parent, because the result of SetParentLayer is not looked at.
CEntityObject* CEntityObject::Create(pf::LayerNode* layer)
{
    CEntityObject* object = Create();
    if (object != nullptr)
        object->SetParentLayer(layer);
    return object;
}

bool CEntityObject::Initialize()
{
    // Clear is virtual, so a subclass's override runs here too, which it could not do from the
    // base constructor.
    Clear();
    return true;
}

void CEntityObject::Release()
{
    // The model must leave its parent before Clear, which drops the only pointer this object has
    // to it. The health bar hangs under the model and goes with it.
    if (m_pSpr3d != nullptr && m_pSpr3d->getParent() != nullptr)
        m_pSpr3d->removeFromParent();
    Clear();
}

// Only forgets the nodes, without detaching them, so an object whose model is in a scene has to go
// through Release. The entity id is lost as well, which is why the manager takes an object out of
// its map before releasing it.
void CEntityObject::Clear()
{
    m_uEntityId = 0;
    m_uOwnerUserSeq = 0;
    m_eType = ENTITY_OBJECT_NONE;
    m_sHP = 0;
    m_sMaxHP = 0;
    m_pHPBoard = nullptr;
    m_pHPFrame = nullptr;
    m_pHPGauge = nullptr;
    m_pSpr3d = nullptr;
    m_pParentLayer = nullptr;
    m_pSendUser = 0;
    m_pGameScene = nullptr;
    m_fStateSendTime = 0.0f;
    m_bElectrified = 0;
    m_fElectricHitTime = 0.0f;
    m_stObjectInfo = EntityObjectInfo();
}

void CEntityObject::OnUpdate(float /*dt*/)
{
    // An override of OnUpdate that does not call this one has to refresh the health display
    // itself.
    UpdateHPUI();
}

bool CEntityObject::CheckIntersectGetRayDistance(pf::ViewCamera* camera, float& distance,
                                                 unsigned char& hitKind, const pf::Ray3& ray,
                                                 bool skipFrustum)
{
    if (camera == nullptr || m_pGameScene == nullptr)
        return false;
    const pf::Box3 box = GetAABB();
    if (box.isEmpty())
        return false;
    if (!skipFrustum && !camera->isVisibleInFrustum(box))
        return false;
    float hit = std::numeric_limits<float>::max();
    if (!ray.HitBox(box, hit))
        return false;
    // The outputs are written only on a hit; after a false return the caller's distance and
    // hitKind are unchanged.
    distance = hit;
    hitKind = kRayHitKind;
    return true;
}

bool CEntityObject::IsSameTeam(UserInfor* user)
{
    if (user == nullptr)
        return false;
    // An owner that has left makes this false for every user, so the manager's searches then treat
    // the object as an enemy to both sides.
    const UserInfor* owner = GetOwnerUserInfo(Manager::User());
    return owner != nullptr && UtilTeam::IsSameTeam(owner, user);
}

// A registered object is deleted inside this call, so nothing may touch it afterwards. The manager
// refuses an object it does not hold, and that one stays alive.
void CEntityObject::DestroyMySelf()
{
    if (CEntityObjectMgr::m_pThis != nullptr)
        CEntityObjectMgr::m_pThis->DestroyEntityObject(this);
}

pf::Box3 CEntityObject::GetAABB()
{
    return m_pSpr3d != nullptr ? m_pSpr3d->getWorldBox() : pf::Box3();
}

bool CEntityObject::SetParentLayer(pf::LayerNode* layer)
{
    if (layer == nullptr)
        return false;
    m_pParentLayer = layer;
    // A model already under this layer is left as it is, camera mask included. The mask is copied
    // at the moment of joining, so a later change of the layer's mask is not followed here.
    if (m_pSpr3d != nullptr && m_pSpr3d->getParent() != layer)
    {
        if (m_pSpr3d->getParent() != nullptr)
            m_pSpr3d->removeFromParent();
        layer->addChild(m_pSpr3d);
        m_pSpr3d->setCameraMask(layer->getCameraMask());
    }
    return true;
}

void CEntityObject::SetSprite3D(pf::ModelNode* model)
{
    // Only the pointer is replaced: a former model keeps its parent, and the caller has to take it
    // out.
    m_pSpr3d = model;
    if (m_pParentLayer != nullptr)
        SetParentLayer(m_pParentLayer);
}

// Each kind listed here needs a StartDestroyAction that ends in the object's removal. The base
// version is empty, so a listed kind without its own would stay registered after Destroy.
bool CEntityObject::HasDestroyAction(EEntityObjectType kind)
{
    switch (kind)
    {
    case ENTITY_OBJECT_KAROG_TURRET:
    case ENTITY_OBJECT_PUPU_TRAP:
    case ENTITY_OBJECT_PLUG_DRONE:
    case ENTITY_OBJECT_VIVELLY_TANK:
    case ENTITY_OBJECT_BEBE_ICE:
    case ENTITY_OBJECT_COLOSSEUM_STATUE:
        return true;
    default:
        return false;
    }
}

bool CEntityObject::CheckDestroyAction() const
{
    return HasDestroyAction(m_eType);
}

void CEntityObject::Destroy()
{
    if (CheckDestroyAction())
        StartDestroyAction();
    else
        DestroyMySelf();
}

UserInfor* CEntityObject::GetOwnerUserInfo() const
{
    if (m_pGameScene == nullptr)
        return nullptr;
    return GetOwnerUserInfo(Manager::User());
}

UserInfor* CEntityObject::GetOwnerUserInfo(const UserInfoManager* users) const
{
    // Sequence 0 stands for no owner and is never looked up.
    if (users == nullptr || m_uOwnerUserSeq == 0)
        return nullptr;
    return users->GetUserByUserSeq(m_uOwnerUserSeq);
}

UserInfor* CEntityObject::GetSendUser() const
{
    const UserInfoManager* users = Manager::User();
    if (m_pSendUser == 0 || users == nullptr)
        return nullptr;
    return users->GetUserByUserSeq(m_pSendUser);
}

bool CEntityObject::IsOwnersClient() const
{
    // Goes through the registry rather than comparing the two stored sequences, so the answer
    // turns false once the sender has left, even while the numbers still match.
    const UserInfor* me = GetSendUser();
    return me != nullptr && m_uOwnerUserSeq != 0 && me->uUserSeq == m_uOwnerUserSeq;
}

void CEntityObject::SetSendUser(const UserInfor* user)
{
    m_pSendUser = user != nullptr ? user->uUserSeq : 0;
}

pf::Float3 CEntityObject::GetModelPosition() const
{
    return m_pSpr3d != nullptr ? m_pSpr3d->getPosition3D() : pf::Float3();
}

pf::Float3 CEntityObject::GetModelFacing() const
{
    if (m_pSpr3d == nullptr)
        return {};
    // The direction is not normalised, so a scaled model gives a length other than 1.
    return m_pSpr3d->getNodeToWorldTransform().transformVector(pf::Float3{0.0f, 0.0f, 1.0f});
}

bool CEntityObject::IsModelVisible() const
{
    return m_pSpr3d != nullptr && m_pSpr3d->isVisible();
}

void CEntityObject::SendChangeStateEntityObject()
{
    const UserInfor* sender = GetSendUser();
    const std::uint32_t seq = sender != nullptr ? sender->uUserSeq : 0;
    const pf::Float3 position = GetModelPosition();
    const pf::Float3 facing = GetModelFacing();
    // No sender, no report: the user the messages go out for has left.
    if (sender != nullptr)
    {
        // The messages carry the state in one byte; a value above 255 would keep only its low
        // eight bits.
        const auto byte = [](std::uint32_t v) { return static_cast<unsigned char>(v); };
        switch (m_eType)
        {
        // The kind is a plain field that SetType can change, so the class is checked by a cast as
        // well, and a mismatch sends nothing.
        case ENTITY_OBJECT_KAROG_TURRET:
            if (auto* turret = dynamic_cast<CKarogTurret*>(this))
                SystemPacketSend::EntitySetStatusFromKarogTurret(seq, m_uEntityId, position, facing,
                                                                 byte(turret->GetState()));
            break;
        case ENTITY_OBJECT_PUPU_TRAP:
            if (auto* trap = dynamic_cast<CPupuTrap*>(this))
                SystemPacketSend::EntitySetStatusFromPupuTrap(seq, m_uEntityId, position, facing,
                                                              byte(trap->GetState()));
            break;
        case ENTITY_OBJECT_MAGO_TOTEM:
            if (auto* totem = dynamic_cast<CMagoTotem*>(this))
                SystemPacketSend::EntitySetStatusFromMagoTotem(seq, m_uEntityId, position, facing,
                                                               totem->GetState());
            break;
        case ENTITY_OBJECT_PLUG_DRONE:
            if (auto* drone = dynamic_cast<PlugObject*>(this))
                SystemPacketSend::EntitySetStatusFromPlugDrone(seq, m_uEntityId, position, facing,
                                                               byte(drone->GetState()));
            break;
        case ENTITY_OBJECT_COOK:
            if (auto* food = dynamic_cast<CookObject*>(this))
                SystemPacketSend::EntitySetStatusFromCookObject(seq, m_uEntityId, position, facing,
                                                                food->GetState(), food->GetCookType());
            break;
        case ENTITY_OBJECT_MUSH_MUSHROOM:
            if (auto* mushroom = dynamic_cast<MushMushroom*>(this))
                SystemPacketSend::EntitySetStatusFromMushMushroom(seq, m_uEntityId, position, facing,
                                                                  byte(mushroom->GetState()));
            break;
        case ENTITY_OBJECT_BEBE_ICE:
            if (auto* ice = dynamic_cast<BebeIceObject*>(this))
                if (m_uOwnerUserSeq == seq)
                    SystemPacketSend::EntitySetStatusFromBebeIce(m_uOwnerUserSeq, m_uEntityId, position,
                                                                 facing, ice->GetState(), ice->GetSpeed());
            break;
        default:
            break;
        }
    }
    // Reset even when nothing was sent, so a caller that waits on this time starts a full wait
    // again instead of retrying at once.
    m_fStateSendTime = 0.0f;
}

bool CEntityObject::SendGetHurt(UserInfor* attacker, unsigned char damageKind, short damage,
                                const pf::Float3& position, float distance)
{
    if (attacker == nullptr)
        return false;
    return SendGetHurt(*attacker, damageKind, damage, position, distance);
}

bool CEntityObject::SendGetHurt(const UserInfor& attacker, unsigned char damageKind, short damage,
                                const pf::Float3& position, float distance)
{
    // Electric hits belong to SendGetHurtDeBuff, which takes no other kind, so a hit can pass
    // through only one of the two. Neither changes m_sHP.
    if (damageKind == kDamageElectric || m_pGameScene == nullptr)
        return false;
    return SystemPacketSend::EntityDamage(attacker, damageKind, m_uEntityId, damage, position, distance);
}

bool CEntityObject::SendGetHurtDeBuff(unsigned char damageKind, std::uint32_t a, std::uint32_t b)
{
    if (damageKind != kDamageElectric)
        return false;
    const UserInfor* sender = GetSendUser();
    if (sender == nullptr)
        return false;
    return SystemPacketSend::EntityDamageFromElectric(*sender, m_uEntityId, a, b);
}

bool CEntityObject::SendDestroyEntityObject()
{
    const UserInfor* sender = GetSendUser();
    if (sender == nullptr)
        return false;
    return SystemPacketSend::EntityDestroy(*sender, m_uEntityId);
}

float CEntityObject::HPBarWidth(float fullWidth, short hp, short maxHp)
{
    // A maximum of 0 or less has no share to show.
    if (maxHp <= 0)
        return 0.0f;
    // Divided as floats, since whole numbers would give 0 for any partial health. With a full
    // width of 61, 30 of 120 gives 0.25 and 15.25; -5 is held at 0 and 150 of 120 at 61.
    const float share = static_cast<float>(hp) / static_cast<float>(maxHp);
    return fullWidth * std::min(1.0f, std::max(0.0f, share));
}

// Meant to run once per model, after the model is set: each call hangs a new board on it and does
// not remove an earlier one.
void CEntityObject::CreateTeamHPBar(unsigned char team)
{
    if (m_pSpr3d == nullptr)
        return;
    pf::Billboard* board = pf::Billboard::create(pf::Billboard::Mode::ViewPlaneOriented);
    if (board == nullptr)
        return;
    board->setPosition3D(pf::Float3{0.0f, kHPBarLift, 0.0f});
    board->setScale(kHPBarScale);
    m_pSpr3d->addChild(board);
    m_pHPBoard = board;
    // The team is also the index into the two-entry tables. For another team the board stays empty
    // and m_pHPGauge keeps its value, null after Clear, so UpdateTeamHPBar does nothing.
    if (team <= 1)
    {
        if (pf::ImageNode* back = pf::ImageNode::create(kHPAtlas, kHPBackRects[team]))
        {
            back->setPosition3D(pf::Float3{0.0f, 0.0f, kHPBackDepth});
            board->addChild(back, 0);
            m_pHPFrame = back;
        }
        const pf::Rect2& rect = kHPBarRects[team];
        if (pf::ImageNode* bar = pf::ImageNode::create(kHPAtlas, rect))
        {
            // The left edge is pinned at -61 / 2 = -30.5 by the anchor at 0, so a narrower fill
            // loses its right end and does not shrink towards the middle.
            bar->setPosition(pf::Float2{-rect.size.width * 0.5f, 0.0f});
            bar->setAnchorPoint(pf::Float2{0.0f, 0.5f});
            board->addChild(bar);
            m_pHPGauge = bar;
        }
    }
    // The model may have joined its layer before the board existed, so the board takes the layer's
    // mask itself.
    if (m_pParentLayer != nullptr)
        board->setCameraMask(m_pParentLayer->getCameraMask());
}

void CEntityObject::UpdateTeamHPBar(unsigned char team)
{
    if (m_pHPGauge == nullptr)
        return;
    // Starts from the full rectangle on every update, so earlier cuts do not add up. Any team but
    // 0 takes the second entry, which keeps the index in range.
    pf::Rect2 rect = kHPBarRects[team == 0 ? 0 : 1];
    rect.size.width = HPBarWidth(rect.size.width, m_sHP, m_sMaxHP);
    m_pHPGauge->setTextureRect(rect);
}
