/*
 * Runs a short ground strike off a clock that fires a few set moments. OnUpdate advances the play
 * time and asks CheckPlayTime which moments the step crossed: the start runs StartEffect and, for
 * the owner, Attack, and the later ones fade the circle and request removal. The circle and
 * particles hang under the object's empty model, while the blast sits on the battle scene and has
 * to be taken down by DropEffects. Attack changes no health itself; it sends hits or hands the
 * strike centre on to other systems.
 */
#include "Hero/BavaSkillObject.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/EscortMode.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"

#include "pf/Actions.h"
#include "pf/Assets.h"
#include "pf/Extras.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

namespace
{
constexpr std::uint16_t kWorldCamera = 2;
// Slightly above the model's origin, so that the circle, laid flat by the rotation below, does not
// lie exactly in the model's base plane.
const pf::Float3 kCirclePosition{0.0f, 0.1f, 0.0f};
const pf::Float3 kCircleRotation{-90.0f, 0.0f, 0.0f};
constexpr unsigned char kOpaque = 255;
constexpr unsigned char kModeEscort = 2;
constexpr unsigned char kModeEscortNight = 11;
constexpr unsigned char kModeKillDevil = 4;
const pf::Float3 kSnailHitLift{0.0f, 5.0f, 0.0f};

// The drawn model's position is preferred; the user record's own position stands in when there is
// no model.
pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
}

// The board's user data carries a reference to its animation, which is given back here. The
// pointer is cleared before the release, so a second call finds nothing and cannot release twice.
void DropAnimation(pf::Billboard* board)
{
    if (board == nullptr)
        return;
    if (auto* action = static_cast<pf::Action*>(board->getUserData()))
    {
        board->stopAction(action);
        board->setUserData(nullptr);
        action->release();
    }
}
} // namespace

const pf::Rect2 BavaSkillObject::kCircleRect{500, 680, 500, 340};
// Five cells of 500 x 340 in two columns; the sixth cell of that grid, at (500, 680), is the
// circle above.
const pf::Rect2 BavaSkillObject::kBlastFrames[kBlastFrameCount] = {
    {0, 0, 500, 340}, {500, 0, 500, 340}, {0, 340, 500, 340}, {500, 340, 500, 340}, {0, 680, 500, 340}};
const pf::Float2 BavaSkillObject::kBlastPivot{250.0f, 336.0f};

BavaSkillObject* BavaSkillObject::Create()
{
    BavaSkillObject* object = CreateKind<BavaSkillObject>(nullptr);
    if (object == nullptr)
        return nullptr;
    // Without its circle the object still plays its moments.
    object->CreateResources();
    return object;
}

BavaSkillObject* BavaSkillObject::Create(pf::LayerNode* layer)
{
    BavaSkillObject* object = Create();
    if (object != nullptr)
        object->SetParentLayer(layer);
    return object;
}

BavaSkillObject::~BavaSkillObject()
{
    DropEffects();
}

bool BavaSkillObject::Initialize()
{
    if (!CEntityObject::Initialize())
        return false;
    Clear();
    return true;
}

// The two play clocks keep their values, so clearing an object that is past its first step does
// not make it strike again.
void BavaSkillObject::Clear()
{
    m_uOwnerUserSeq = 0;
    m_bAttacked = false;
    m_btTeam = 0;
}

void BavaSkillObject::Release()
{
    DropEffects();
    Clear();
    CEntityObject::Release();
    // The circle and the particles are borrowed pointers to children of the model, so they are
    // cleared before the last line gives up this object's reference to it.
    m_pSprCircle = nullptr;
    m_pParticles = nullptr;
    m_model.reset();
}

void BavaSkillObject::DropEffects()
{
    if (m_pBlast == nullptr)
        return;
    DropAnimation(m_pBlast);
    m_pBlast->removeFromParent();
    m_pBlast = nullptr;
}

bool BavaSkillObject::CreateResources()
{
    if (m_pSpr3d == nullptr)
    {
        pf::ModelNode* model = pf::ModelNode::create();
        if (model == nullptr)
            return false;
        // An own reference, because Create without a layer leaves the model with no parent to hold
        // it.
        m_model = model;
        model->setScale(1.0f);
        model->setPosition3D(pf::Float3{});
        model->setRotation3D(pf::Float3{});
        SetSprite3D(model);
    }
    SetType(kType);
    pf::TextureStore::Get().addImage(kAtlas);
    pf::ImageNode* circle = pf::ImageNode::create(kAtlas, kCircleRect);
    if (circle == nullptr)
        return false;
    circle->setPosition3D(kCirclePosition);
    circle->setRotation3D(kCircleRotation);
    circle->setContentSize(pf::Extent2{kCircleSize, kCircleSize});
    circle->setOpacity(kOpaque);
    circle->setCameraMask(m_pSpr3d->getCameraMask());
    circle->setVisible(true);
    m_pSpr3d->addChild(circle);
    m_pSprCircle = circle;
    return true;
}

// The range is half open, so neighbouring steps never share a moment and each one fires once. A
// step from 0.98 to 1.02 contains 1.0; the next one starts at 1.02 and does not.
bool BavaSkillObject::CheckPlayTime(float t) const
{
    return m_fPrevPlayTime <= t && t < m_fPlayTime;
}

void BavaSkillObject::StartEffect()
{
    if (m_pSpr3d == nullptr)
        return;
    // Built on the first call only; a later call replays the same blast where it was first placed.
    if (m_pBlast == nullptr && m_pGameScene != nullptr)
    {
        m_pBlast = CEffectMgr::CreateBillBoard(kAtlas, kBlastFrames, kBlastPivot, kBlastScale,
                                               kBlastFrameCount, kBlastFrameDelay, false);
        if (m_pBlast != nullptr)
        {
            m_pBlast->setCameraMask(kWorldCamera);
            m_pBlast->setPosition3D(m_pSpr3d->getPosition3D());
            m_pGameScene->addChild(m_pBlast);
        }
    }
    if (m_pBlast != nullptr)
    {
        m_pBlast->setVisible(true);
        if (auto* animation = static_cast<pf::Action*>(m_pBlast->getUserData()))
        {
            // The kept animation may still be running, so it is stopped before the same action
            // object is started again.
            m_pBlast->stopAllActions();
            m_pBlast->runAction(animation);
        }
    }
    if (m_pParticles == nullptr)
    {
        m_pParticles = pf::ParticleEmitter::create(kParticleFile, kParticleMaterial);
        if (m_pParticles != nullptr)
        {
            m_pParticles->setPosition3D(pf::Float3{});
            m_pParticles->setScale(kParticleScale);
            m_pSpr3d->addChild(m_pParticles);
            m_pParticles->setCameraMask(kWorldCamera);
        }
    }
    if (m_pParticles != nullptr)
        m_pParticles->startParticleSystem();
    if (m_pSprCircle != nullptr)
        m_pSprCircle->setContentSize(pf::Extent2{kCircleSize, kCircleSize});
}

void BavaSkillObject::Attack()
{
    // Set before the checks below, so an attempt without a local user or model also counts and is
    // not repeated.
    m_bAttacked = true;
    UserInfor* me = GetSendUser();
    UserInfoManager* users = Manager::User();
    if (me == nullptr || m_pSpr3d == nullptr)
        return;
    const pf::Float3 centre = m_pSpr3d->getPosition3D();
    // Compared with squared distances as it stands: a table value of 100 reaches 10 units.
    const float radius = ReferenceManager::Character.GetArg3(kHero);
    const short damage = CharStatusCalculator::GetSkillDamage(kHero);
    // No life, spawn or sight test: the server judges the hits.
    if (users != nullptr)
        users->ForEach(
            [&](UserInfor& user)
            {
                if (IsSameTeam(&user))
                    return;
                const pf::Float3 at = ModelPosition(user);
                if ((at - centre).lengthSquared() < radius)
                    SystemPacketSend::HitUser(*me, kHitKind, user, at, damage, 0.0f);
            });
    const unsigned char mode = Cloud::MapData::GetMode();
    if (mode == kModeEscort || mode == kModeEscortNight)
    {
        Mode::Escort* escort = Mode::Mgr::GetEscort();
        // The snail looked up belongs to the other side: team 0 asks for 1, any other team for 0.
        pf::ModelNode* snail = escort != nullptr ? escort->GetSnailSprite(me->btTeam == 0 ? 1 : 0) : nullptr;
        // A hidden snail, or one this skill already hit, ends the attack: no entity damage either.
        if (snail == nullptr || !snail->isVisible() || me->btSkillMarker != 0)
            return;
        const pf::Float3 at = snail->getPosition3D();
        // A snail out of reach is merely skipped, and the attack goes on to the entity objects.
        if ((at - centre).lengthSquared() < radius)
        {
            me->btSkillMarker = 1;
            // Half the way from the snail to the strike centre, then 5 up, relative to the snail.
            // With the centre at x 0 and the snail at x 10 this gives (-5, 5, 0).
            const pf::Float3 offset = (centre + at) * 0.5f - at + kSnailHitLift;
            const short snailDamage =
                m_pGameScene != nullptr ? m_pGameScene->CalculateSkillDamage(me, kHitKind, false, 0) : damage;
            SystemPacketSend::HitSnail(*me, kHitKind, offset, snailDamage, 0.0f);
        }
    }
    else if (mode == kModeKillDevil && m_pGameScene != nullptr)
        m_pGameScene->SkillAttackTarget(me, centre);
    g_EntityObjectManager.ProcessGetHurtBySkillAttack(me, centre);
}

void BavaSkillObject::OnUpdate(float dt)
{
    CEntityObject::OnUpdate(dt);
    m_fPlayTime += dt;
    // True in the first step with a dt above zero, as both clocks start at 0. A single long step
    // can cross several moments: a first step of 2 s starts, fades and requests removal at once.
    if (CheckPlayTime(0.0f))
    {
        StartEffect();
        if (IsOwnersClient() && !m_bAttacked)
            Attack();
    }
    // The fade lasts 0.5 s, so it ends at about the moment the removal is requested.
    if (CheckPlayTime(kCircleFadeAt) && m_pSprCircle != nullptr)
        m_pSprCircle->runAction(pf::FadeOut::create(kCircleFadeTime));
    if (CheckPlayTime(kDestroyAt) && IsOwnersClient())
        SendDestroyEntityObject();
    // Must stay last: moved above the checks, it would leave every step empty and no moment would
    // fire.
    m_fPrevPlayTime = m_fPlayTime;
}
