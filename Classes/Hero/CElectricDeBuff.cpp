/*
 * Runs an electric debuff that sits on one user or entity object, follows it with effects and
 * spreads to enemies that come near. Create sets the type and the time, and Setup, which needs the
 * scene set beforehand, builds the effect nodes hidden. Each OnUpdate counts down, moves the
 * infection square and the effects to the target, looks for new victims and then checks that the
 * target is still there. Expiry hides the effects and undoes the marks on the buttons and the
 * object; Release does so too and also drops the nodes.
 */
#include "Hero/CElectricDeBuff.h"

#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Hero/BuffEffect.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <new>

namespace
{
constexpr unsigned char kHero = 17;
constexpr unsigned char kTargetUser = 0;
constexpr unsigned char kTargetEntity = 1;
constexpr unsigned int kStateDead = 16;
constexpr unsigned char kDamageElectric = 22;
constexpr std::uint16_t kWorldCamera = 2;
constexpr int kTagButtonOverlay = 1;

constexpr const char* kAtlas = "effect4_a8.pvr.ccz";
// Setup passes the number of frames by hand, 3 for these and 2 for the arcs, so a change in either
// table has to be made there as well.
constexpr pf::Rect2 kSparkFrames[] = {{0, 450, 300, 310}, {300, 450, 300, 310}, {600, 450, 300, 310}};
constexpr float kSparkDelay = 0.1f;
constexpr float kSparkScale = 0.3f;
constexpr pf::Rect2 kArcFrames[] = {{900, 450, 120, 110}, {900, 560, 120, 110}};
constexpr float kArcDelay = 0.05f;
constexpr float kArcScale = 0.1f;
constexpr pf::Rect2 kMarkRect{910, 685, 75, 75};
constexpr float kMarkScale = 0.06f;
constexpr pf::Rect2 kCircleRect{0, 780, 220, 220};
constexpr float kCircleHolderScale = 0.8f;
constexpr float kCircleScale = 0.1f;
constexpr std::uint32_t kCircleLightMask = 1;
// The arcs sit this far toward the camera, scaled by how squarely the camera looks at the target.
constexpr float kArcPull = 3.0f;
const pf::Float3 kMarkLift{0.0f, 12.0f, 0.0f};
const pf::Float3 kCircleLift{0.0f, 0.1f, 0.0f};
// Anchor of the spark and the arcs: centred, standing on the target.
const pf::Float2 kStandingAnchor{0.5f, 0.0f};

// Without the height, the pull of the arcs depends only on directions along the ground and not on
// how steeply the camera looks down.
pf::Float3 Flat(const pf::Float3& v)
{
    return pf::Float3{v.x, 0.0f, v.z};
}

void Hide(pf::SceneNode* node)
{
    if (node == nullptr)
        return;
    node->stopAllActions();
    node->setVisible(false);
}

// Retained and released through the kept Ref; the node leaves its parent first.
void Remove(pf::Ref<pf::SceneNode>& node)
{
    if (!node)
        return;
    node->stopAllActions();
    node->removeAllChildren();
    if (node->getParent() != nullptr)
        node->removeFromParent();
    node.reset();
}

// A missing scene, button or overlay is passed over, so callers need not test for them.
void SetOverlayColour(GameScene* scene, int buttonTag, const pf::Rgb8& colour)
{
    if (scene == nullptr)
        return;
    if (pf::SceneNode* button = scene->getChildByTag(buttonTag))
        if (pf::SceneNode* overlay = button->getChildByTag(kTagButtonOverlay))
            overlay->setColor(colour);
}

CEntityObject* FindObject(std::uint32_t id)
{
    return CEntityObjectMgr::m_pThis != nullptr ? CEntityObjectMgr::m_pThis->FindEntityObject(id) : nullptr;
}

bool HasElectricDebuff(const UserInfor& user)
{
    return CBuffManager::m_pThis != nullptr &&
           CBuffManager::m_pThis->CheckBuffFromUserBuffList(user, BUFF_TYPE_ELECTRIC_DEBUFF);
}

bool ModelBox(const pf::ModelNode* model, pf::Box3& box)
{
    if (model == nullptr)
        return false;
    box = model->getWorldBox();
    // An empty box counts as no box, so a model without extent is never infected.
    return !box.isEmpty();
}
} // namespace

CElectricDeBuff* CElectricDeBuff::Create()
{
    auto* buff = new (std::nothrow) CElectricDeBuff();
    if (buff == nullptr)
        return nullptr;
    // Initialize zeroes the remaining time, so the holding time has to be set after it.
    buff->Initialize();
    buff->m_eType = BUFF_TYPE_ELECTRIC_DEBUFF;
    buff->m_fRemainTime = CharStatusCalculator::GetSkillHoldingTime(kHero);
    buff->m_fExtraDelay = 0.0f;
    return buff;
}

CElectricDeBuff::~CElectricDeBuff()
{
    // Only the nodes go here. The button colours and the object's mark are undone in Release,
    // which therefore has to run before the delete, as the manager's Discard does.
    DropEffects();
}

void CElectricDeBuff::Setup()
{
    if (m_pScene == nullptr)
        return;
    // A repeated Setup would otherwise leave the earlier nodes hanging in the layer.
    DropEffects();
    pf::LayerNode* layer = Cloud::MapData::GetLayer();

    m_pBillSpark =
        CEffectMgr::CreateBillBoard(kAtlas, kSparkFrames, pf::Float2{}, kSparkScale, 3, kSparkDelay, false);
    m_pBillArc = CEffectMgr::CreateBillBoard(kAtlas, kArcFrames, pf::Float2{}, kArcScale, 2, kArcDelay, true);
    m_pBillMark = BuffEffect::CreateStill(kAtlas, kMarkRect, kMarkScale);
    for (pf::Billboard* board : {m_pBillSpark.get(), m_pBillArc.get()})
        if (board != nullptr)
            board->setAnchorPoint(kStandingAnchor);

    pf::ModelNode* holder = pf::ModelNode::create();
    if (holder != nullptr)
    {
        holder->setScale(kCircleHolderScale);
        holder->setLightMask(kCircleLightMask);
        pf::TextureStore::Get().addImage(kAtlas);
        if (pf::ImageNode* circle = pf::ImageNode::create(kAtlas, kCircleRect))
        {
            // The quarter turn about the x axis lays the upright picture flat on the ground.
            circle->setRotation3D(pf::Float3{-90.0f, 0.0f, 0.0f});
            // Multiplies with the holder's scale: 0.8 x 0.1 = 0.08, so the 220-wide picture comes
            // out 17.6 units across before any scale of the layer.
            circle->setScale(kCircleScale);
            holder->addChild(circle);
        }
        holder->setCameraMask(kWorldCamera);
        holder->setVisible(false);
        m_pNodeCircle = holder;
    }

    for (pf::SceneNode* node :
         {static_cast<pf::SceneNode*>(m_pBillSpark.get()), static_cast<pf::SceneNode*>(m_pBillArc.get()),
          static_cast<pf::SceneNode*>(m_pBillMark.get()), m_pNodeCircle.get()})
    {
        if (node == nullptr)
            continue;
        node->setVisible(false);
        if (layer != nullptr)
            layer->addChild(node);
    }
}

void CElectricDeBuff::OnUpdate(float dt)
{
    CBuff::OnUpdate(dt);
    if (m_pScene == nullptr)
        return;

    if (!IsExpired())
    {
        pf::Float3 position;
        pf::Float3 facing;
        // Without a model there is no place to spread from: the square stays where it was.
        bool found = false;
        if (m_byTargetKind == kTargetUser)
        {
            if (UserInfor* user = m_pScene->FindUser(m_dwTargetId))
            {
                if (user->pCharModel != nullptr)
                {
                    position = user->pCharModel->getPosition3D();
                    facing = user->pCharModel->getNodeToWorldTransform().back();
                    found = true;
                }
                // Painted again on each tick while the local player is the target. m_bHudRed
                // records that this buff did the painting, so that only then are the colours
                // restored.
                if (user == UserInfoManager::MyClient)
                {
                    m_bHudRed = 1;
                    SetOverlayColour(m_pScene, GameScene::kTagGrenadeButton, pf::Rgb8::RED);
                    SetOverlayColour(m_pScene, GameScene::kTagSkillButton, pf::Rgb8::RED);
                }
            }
        }
        else if (m_byTargetKind == kTargetEntity)
        {
            if (CEntityObject* object = FindObject(m_dwTargetId))
            {
                if (pf::ModelNode* model = object->GetSprite3D())
                {
                    position = model->getPosition3D();
                    facing = model->getNodeToWorldTransform().back();
                    found = true;
                }
                // Marked even when there is no model; checkInfection passes over objects that
                // carry the mark.
                object->SetElectrified(true);
            }
        }
        // Both corners lie at the target's height, so the square has no thickness and a victim's
        // box must span that height to touch it.
        if (found)
            m_aabbInfect = pf::Box3(position + pf::Float3{-kInfectHalfSide, 0.0f, -kInfectHalfSide},
                                    position + pf::Float3{kInfectHalfSide, 0.0f, kInfectHalfSide});

        if (m_pBillSpark)
        {
            m_pBillSpark->setPosition3D(position);
            // The spark is started once per buff. The arcs and the circle wait for m_bStarted, so
            // they appear only after the spark has been started.
            if (m_bStarted == 0)
            {
                BuffEffect::Replay(m_pBillSpark.get());
                m_bStarted = 1;
            }
        }

        if (m_bStarted != 0 && m_pBillArc)
        {
            pf::Float3 offset;
            if (const pf::ViewCamera* camera = Cloud::CameraData::GetCamera())
            {
                const pf::Float3 d = Flat(position - camera->getPosition3D()).normalized();
                const pf::Float3 c = Flat(camera->getNodeToWorldTransform().forward()).normalized();
                // d points from the camera to the target, so the minus sign brings the arcs nearer
                // to the camera. Looking straight at the target gives 3 x 1 = 3 units; a target 60
                // degrees off the view direction gives 3 x 0.5 = 1.5.
                offset = d * (-kArcPull * d.dot(c));
            }
            m_pBillArc->setPosition3D(position + offset);
            // Replay restarts the flip-book, so calling it on every tick would hold the arcs at
            // their first picture.
            if (!m_pBillArc->isVisible())
                BuffEffect::Replay(m_pBillArc.get());
        }

        if (m_pBillMark)
        {
            m_pBillMark->setPosition3D(position + kMarkLift);
            m_pBillMark->setVisible(true);
        }

        if (m_bStarted != 0 && m_pNodeCircle)
        {
            m_pNodeCircle->setPosition3D(position + kCircleLift + facing);
            if (!m_pNodeCircle->isVisible())
                m_pNodeCircle->setVisible(true);
        }

        // Infection comes first, so a target that vanished since the last tick can still spread
        // once from its last square before the buff expires.
        checkInfection();
        checkTargetAlive();
    }

    // Also on the tick that found the target gone, so the buttons come back at once.
    if (IsExpired())
    {
        // An expired buff comes through here on every tick until it is destroyed, so these steps
        // must bear repeating; clearing m_bHudRed keeps the buttons from being repainted each
        // time.
        StopAndHideEffects();
        if (m_bHudRed != 0)
        {
            RestoreHud();
            m_bHudRed = 0;
        }
        if (m_byTargetKind == kTargetEntity)
            if (CEntityObject* object = FindObject(m_dwTargetId))
                object->SetElectrified(false);
    }
}

// Tests only those this client answers for: the local player, the AI users under its control and
// the local player's own objects. Other players are left to their own clients.
void CElectricDeBuff::checkInfection()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (m_pScene == nullptr || me == nullptr)
        return;
    const float now = Cloud::GameData::GetGameTime();
    // The shortest gap between two electric hits on one victim. With a holding time of 4 s and an
    // extra delay of 1 s, a victim hit at 20 s is passed over at 24.9 and can be hit again at 25.
    const float wait = CharStatusCalculator::GetSkillHoldingTime(*me) + m_fExtraDelay;
    const bool range = Mode::SingleTraining::IsIn(m_pScene);

    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& user)
            {
                if (&user != me && !UtilChar::IsMyControlAI(user))
                    return;
                if (HasElectricDebuff(user))
                    return;
                if (m_byTargetKind == kTargetUser && m_dwTargetId == user.uUserSeq)
                    return;
                // The limits differ at the edge: exactly kSpawnGrace seconds after spawning a user
                // is still protected, while exactly wait seconds after a hit it is not.
                if (now - user.fSpawnTime <= kSpawnGrace || user.btTeam == m_byOwnerTeam ||
                    now - user.fElectricHitTime < wait)
                    return;
                pf::Box3 box;
                if (!ModelBox(user.pCharModel, box) || !box.intersects(m_aabbInfect))
                    return;
                // Training casts the debuff on the spot and needs the owner's record, so nothing
                // happens once the owner has left. Otherwise a report is sent, with a separate
                // packet for a victim that another user controls.
                if (range)
                {
                    if (UserInfor* owner = m_pScene->FindUser(m_dwOwnerUserSeq))
                        Mode::SingleTraining::CastingBuffer(BUFF_TYPE_ELECTRIC_DEBUFF, *owner, user,
                                                            *m_pScene);
                }
                else if (user.uControlUserSeq == 0)
                    SystemPacketSend::BuffHitElectric(user, m_dwOwnerUserSeq, m_dwTargetId);
                else
                    SystemPacketSend::BuffHitElectricAIUser(user, m_dwOwnerUserSeq, m_dwTargetId);
            });

    if (CEntityObjectMgr::m_pThis == nullptr)
        return;
    // By id: offline, the answer to a report may already have removed objects.
    const auto& objects = CEntityObjectMgr::m_pThis->GetEntityObjects();
    auto infectable = [&](std::uint32_t id, CEntityObject* object)
    {
        if (object == nullptr || object->GetType() == ENTITY_OBJECT_CHAR_DUMMY ||
            object->GetOwnerUserSeq() != me->uUserSeq || object->IsElectrified())
            return false;
        // The team is compared through the owner's record, so objects are spared once the owner
        // has left. Users are compared with the stored m_byOwnerTeam and can still be infected
        // then.
        UserInfor* owner = m_pScene->FindUser(m_dwOwnerUserSeq);
        if (owner == nullptr || object->IsSameTeam(owner))
            return false;
        if (m_byTargetKind == kTargetEntity && m_dwTargetId == id)
            return false;
        if (now - object->GetElectricHitTime() < wait)
            return false;
        pf::Box3 box;
        return ModelBox(object->GetSprite3D(), box) && box.intersects(m_aabbInfect);
    };
    for (auto it = objects.begin(); it != objects.end();)
    {
        const std::uint32_t id = it->first;
        if (CEntityObject* object = it->second; infectable(id, object))
        {
            // Marked before the report, because the report may remove the object and it must not
            // be touched afterwards. The mark also keeps the next tick from reporting it again.
            object->SetElectrified(true);
            object->SendGetHurtDeBuff(kDamageElectric, m_dwOwnerUserSeq, m_dwTargetId);
        }
        // Looks up the next id afresh: with objects 4, 6 and 9, if the report for 4 removes 6, the
        // walk goes on at 9.
        it = objects.upper_bound(id);
    }
}

void CElectricDeBuff::checkTargetAlive()
{
    if (m_pScene == nullptr)
        return;
    // A missing owner does not end the debuff; later reports carry 0 as the owner.
    if (m_pScene->FindUser(m_dwOwnerUserSeq) == nullptr)
        m_dwOwnerUserSeq = 0;
    if (m_byTargetKind == kTargetUser)
    {
        const UserInfor* target = m_pScene->FindUser(m_dwTargetId);
        // A user ends the debuff by dying as well as by leaving, an entity object only by no
        // longer being found.
        if (target == nullptr || UtilChar::IsInState(*target, kStateDead))
            m_bExpired = 1;
    }
    else if (m_byTargetKind == kTargetEntity && FindObject(m_dwTargetId) == nullptr)
        m_bExpired = 1;
}

void CElectricDeBuff::CancelBuff(UserInfor* user)
{
    CBuff::CancelBuff(user);
    // Hides the effects only when the cancelled user is the carrier; the buff itself neither
    // expires nor is destroyed by this.
    if (user != nullptr && m_byTargetKind == kTargetUser && m_dwTargetId == user->uUserSeq)
        StopAndHideEffects();
}

void CElectricDeBuff::Release()
{
    StopAndHideEffects();
    // The colours, the object and the scene are all reached through fields that CBuff::Release
    // clears, so that call has to stay last.
    if (m_bHudRed != 0)
        RestoreHud();
    if (m_byTargetKind == kTargetEntity)
        if (CEntityObject* object = FindObject(m_dwTargetId))
        {
            object->SetElectrified(false);
            const EEntityObjectType kind = object->GetType();
            // These two kinds are shown only to their own team, so their visibility is worked out
            // again when the debuff leaves them.
            if (kind == ENTITY_OBJECT_PUPU_TRAP || kind == ENTITY_OBJECT_MUSH_MUSHROOM)
                if (pf::ModelNode* model = object->GetSprite3D())
                    model->setVisible(object->IsSameTeam(UserInfoManager::MyClient));
        }
    DropEffects();
    CBuff::Release();
}

void CElectricDeBuff::Clear()
{
    CBuff::Clear();
    m_fExtraDelay = 0.0f;
    m_bStarted = 0;
    // The flag drops without any repainting, so a Clear with red buttons would leave them red;
    // Release restores them first.
    m_bHudRed = 0;
    m_byOwnerTeam = 0;
    m_aabbInfect = pf::Box3();
}

void CElectricDeBuff::StopAndHideEffects()
{
    // The kept actions stay with their billboards for a later replay.
    for (pf::SceneNode* node :
         {static_cast<pf::SceneNode*>(m_pBillSpark.get()), static_cast<pf::SceneNode*>(m_pBillArc.get()),
          static_cast<pf::SceneNode*>(m_pBillMark.get()), m_pNodeCircle.get()})
        Hide(node);
}

void CElectricDeBuff::RestoreHud()
{
    // Only a button enabled at this moment turns green; a disabled one keeps the colour it has.
    if (Cloud::CharData::GetIsEnableGrenade())
        SetOverlayColour(m_pScene, GameScene::kTagGrenadeButton, pf::Rgb8::GREEN);
    if (Cloud::CharData::GetEnableSkill())
        SetOverlayColour(m_pScene, GameScene::kTagSkillButton, pf::Rgb8::GREEN);
}

void CElectricDeBuff::DropEffects()
{
    // Also runs on empty references, in the first Setup and in the destructor after Release. The
    // billboards go through Drop because of their kept action; the circle has none, so Remove is
    // enough.
    BuffEffect::Drop(m_pBillSpark);
    BuffEffect::Drop(m_pBillArc);
    BuffEffect::Drop(m_pBillMark);
    Remove(m_pNodeCircle);
}
