/*
 * Reads hero 22's rates, price and duration into a buff, then plays that buff out on its owner as
 * effects, sound, bullet animations and a health charge. Create fills in the numbers, and
 * OnCreatedFromServer starts everything once the scene and owner id are set. Later ticks show or
 * hide the pad by the owner's state, and Release undoes the animations, removes the start and pad
 * effects and plays an end effect. Effects are held by id and asked for again from the effect
 * manager. The effect and animation methods that need the owner read m_pOwner as it stands, so
 * Owner() has to run before them.
 */
#include "Hero/ChooChooStimPackBuff.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "UI/Game/UIWeapon.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <new>

namespace
{
constexpr unsigned char kHero = 22;
constexpr unsigned char kKindScoped = 2;
constexpr unsigned char kKindMelee = 6;
constexpr unsigned char kLastRatedKind = 7;
constexpr unsigned char kPriceDamageType = 26;
constexpr float kHearing = 3600.0f;
constexpr unsigned int kPadHiddenStates = 2 | 16 | 8192;
constexpr std::uint16_t kWorldCamera = 2;
constexpr float kPadFade = 0.45f;
const pf::Float3 kPadPosition{0.0f, 0.1f, 3.0f};
const pf::Float3 kPadRotation{-90.0f, 180.0f, 0.0f};
constexpr float kPadScale = 0.15f;
constexpr int kStartEffectZ = 50;
const pf::Float3 kEndLift{0.0f, 5.8f, 0.0f};
constexpr float kEndAhead = 2.0f;
constexpr float kEndScale = 0.1f;

// The buff stores 64-bit ids while the effect manager works with 32-bit ones. The stored values
// come from RegisterEffect's 32-bit result, so the cut loses nothing.
std::uint32_t EffectId(std::uint64_t id)
{
    return static_cast<std::uint32_t>(id);
}
} // namespace

ChooChooStimPackBuff* ChooChooStimPackBuff::Create()
{
    auto* buff = new (std::nothrow) ChooChooStimPackBuff();
    if (buff == nullptr)
        return nullptr;
    buff->Initialize();
    const CCharacterRef& heroes = ReferenceManager::Character;
    buff->m_eType = BUFF_TYPE_STIM_PACK;
    // A value for the hero in general; OnCreatedFromServer replaces it with the time worked out
    // for the actual owner.
    buff->m_fRemainTime = CharStatusCalculator::GetSkillHoldingTime(kHero);
    buff->m_fHpCost = static_cast<float>(CharStatusCalculator::GetSkillDamage(kHero));
    buff->m_fMoveSpeedRate = CharStatusCalculator::GetSkillMoveSpeedRate(kHero);
    buff->m_fAttackRateKind6 = heroes.GetArg2(kHero);
    buff->m_fAttackRateOther = heroes.GetArg3(kHero);
    buff->m_fAttackRateKind2 = heroes.GetArg5(kHero);
    return buff;
}

float ChooChooStimPackBuff::GetAttackSpeedRate(eWeaponDataType kind) const
{
    const auto k = static_cast<unsigned char>(kind);
    if (k == kKindScoped)
        return m_fAttackRateKind2;
    if (k == kKindMelee)
        return m_fAttackRateKind6;
    // Release sets the three stored rates to 0, so a released buff answers 0 for kinds up to 7 but
    // still 1.0 for kind 8 and above.
    return k <= kLastRatedKind ? m_fAttackRateOther : 1.0f;
}

// Refreshes m_pOwner as well as returning it, and leaves it null without a scene or when the scene
// does not know the user. Callers that go on to the effect methods depend on that side effect.
UserInfor* ChooChooStimPackBuff::Owner()
{
    m_pOwner = m_pScene != nullptr ? m_pScene->FindUser(m_dwOwnerUserSeq) : nullptr;
    return m_pOwner;
}

void ChooChooStimPackBuff::OnCreatedFromServer()
{
    UserInfor* owner = Owner();
    if (owner == nullptr)
        return;
    m_fTotalTime = CharStatusCalculator::GetSkillHoldingTime(*owner);
    m_fRemainTime = m_fTotalTime;
    owner->setBuffId.insert(m_dwBuffId);
    CreateAndPlayPadEffect();
    // The stim pack breaks a pull.
    pf::SceneNode* pull = owner->pSkillEffectNode[UserInfor::kPullEffectNode];
    // Both conditions must hold: a push velocity without the visible pull effect is left to run
    // on.
    if (!owner->vPushVelocity.isZero() && pull != nullptr && pull->isVisible())
    {
        pull->setVisible(false);
        owner->vPushVelocity = pf::Float3{};
    }
    // The price is asked for below this point, so one client does it and not every client that
    // sees the buff.
    if (!UtilChar::IsMy(*owner))
        return;
    const pf::Float3 at =
        owner->pCharModel != nullptr ? owner->pCharModel->getPosition3D() : owner->vPosition;
    GameSoundMgr::s_inst.Play(m_szSound, at, kHearing);
    CreateAndPlayStartEffect();
    ChangeBulletAnimationDelay(true);
    const auto price = static_cast<short>(m_fHpCost);
    // In single training the damage is worked out here, with the owner as both attacker and
    // target; otherwise the server is asked to take it. The scene cannot be null at this point,
    // because Owner() found the user through it.
    if (Mode::SingleTraining::IsIn(m_pScene))
        Mode::SingleTraining::DamageProcess(*m_pScene, *owner, *owner, price, kPriceDamageType, at);
    else
        SystemPacketSend::TakeDamageFromChooChooBuff(*owner, static_cast<unsigned short>(price), at);
}

void ChooChooStimPackBuff::ChangeBulletAnimationDelay(bool stimmed)
{
    UIWeapon* weapons = Cloud::GUIData::GetWeaponUI();
    const UserInfor* owner = m_pOwner;
    if (weapons == nullptr || owner == nullptr)
        return;
    for (unsigned char slot = 0; slot < 2; ++slot)
    {
        // An empty slot has no weapon to time, so its animation is left alone.
        const StWeaponData* weapon = owner->pWeaponData[slot];
        float rate = 1.0f;
        if (stimmed && weapon != nullptr)
            rate = GetAttackSpeedRate(static_cast<eWeaponDataType>(weapon->m_byWeaponType));
        // No rate counts as the normal one, as in the shot-delay products.
        if (weapon != nullptr)
            weapons->ResetBulletSpriteAnimation(slot, *weapon, rate > 0.0f ? rate : 1.0f);
    }
}

void ChooChooStimPackBuff::CreateAndPlayStartEffect()
{
    CEffectMgr* effects = CEffectMgr::m_pThis;
    if (effects == nullptr || m_pScene == nullptr)
        return;
    const std::uint32_t id = effects->RegisterEffect(CEffectMgr::kStimPackStart, false, nullptr, false);
    pf::SceneNode* node = effects->GetEffect(id);
    if (node == nullptr)
        return;
    m_qwStartEffectId = id;
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 visible = stage.getVisibleSize();
    CEffectMgr::EffectCacheInfo info;
    // The larger of the two ratios makes the picture cover the whole visible area, with the excess
    // running over the edges. With 1280 x 720 visible and a 512 x 512 frame the ratios are 2.5 and
    // about 1.41, so the scale is 2.5 and the picture 1280 x 1280. A frame without a size would
    // divide by zero and is skipped.
    if (effects->GetCachedInfo(CEffectMgr::kStimPackStart, info) && info.rects != nullptr)
    {
        const pf::Extent2 size = info.rects[0].size;
        if (size.width > 0.0f && size.height > 0.0f)
            node->setScale(std::max(visible.width / size.width, visible.height / size.height));
    }
    const pf::Float2 origin = stage.getVisibleOrigin();
    node->setPosition(pf::Float2{origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f});
    m_pScene->addChild(node, kStartEffectZ);
    effects->PlayEffect(id);
}

void ChooChooStimPackBuff::CreateAndPlayPadEffect()
{
    CEffectMgr* effects = CEffectMgr::m_pThis;
    UserInfor* owner = m_pOwner;
    if (effects == nullptr || owner == nullptr || owner->pCharModel == nullptr)
        return;
    // A second create message for the same buff keeps one pad.
    effects->UnregisterEffect(EffectId(m_qwPadEffectId));
    // Cleared before the new pad is made, so that a failed registration does not leave OnUpdate
    // and Release working with the old id.
    m_qwPadEffectId = 0;
    pf::TimedAction* fade =
        pf::Sequence::create({pf::FadeIn::create(kPadFade), pf::FadeOut::create(kPadFade)});
    const std::uint32_t id = effects->RegisterEffect(CEffectMgr::kStimPackPad, false, fade, true);
    pf::SceneNode* node = effects->GetEffect(id);
    if (node == nullptr)
        return;
    m_qwPadEffectId = id;
    node->setPosition3D(kPadPosition);
    node->setRotation3D(kPadRotation);
    node->setScale(kPadScale);
    // As a child of the model the pad moves and turns with the owner, and its position, rotation
    // and scale are relative to the model.
    owner->pCharModel->addChild(node);
    node->setCameraMask(kWorldCamera);
    effects->PlayEffect(id);
}

void ChooChooStimPackBuff::CreateAndPlayEndEffect()
{
    CEffectMgr* effects = CEffectMgr::m_pThis;
    const UserInfor* owner = m_pOwner;
    if (effects == nullptr || m_pScene == nullptr || owner == nullptr || owner->pCharModel == nullptr)
        return;
    const std::uint32_t id = effects->RegisterEffect(CEffectMgr::kStimPackEnd, true, nullptr, false);
    pf::SceneNode* node = effects->GetEffect(id);
    if (node == nullptr)
        return;
    m_qwEndEffectId = id;
    const pf::ModelNode* model = owner->pCharModel;
    // Placed in the scene and not on the model, so it stays where the buff ended. For a model at
    // (10, 0, 5) facing (0, 0, 1) that is (10, 5.8, 7): 5.8 up and 2 ahead.
    node->setPosition3D(model->getPosition3D() + kEndLift +
                        model->getNodeToWorldTransform().forward() * kEndAhead);
    node->setScale(kEndScale);
    if (auto* board = dynamic_cast<pf::Billboard*>(node))
        board->setMode(pf::Billboard::Mode::ViewPlaneOriented);
    m_pScene->addChild(node);
    node->setCameraMask(kWorldCamera);
    effects->PlayEffect(id);
}

void ChooChooStimPackBuff::OnUpdate(float dt)
{
    CBuff::OnUpdate(dt);
    CEffectMgr* effects = CEffectMgr::m_pThis;
    // The registration check has to stay in front, since the pad's node is used below without a
    // null test.
    if (IsExpired() || effects == nullptr || !effects->HasRegistered(EffectId(m_qwPadEffectId)))
        return;
    const UserInfor* owner = Owner();
    if (owner == nullptr)
        return;
    // A hidden pad is started again when the states are over, while one that is already visible is
    // not restarted on every tick.
    if (UtilChar::IsInState(*owner, kPadHiddenStates))
        effects->StopEffect(EffectId(m_qwPadEffectId));
    else if (pf::SceneNode* pad = effects->GetEffect(EffectId(m_qwPadEffectId)); !pad->isVisible())
        effects->PlayEffect(EffectId(m_qwPadEffectId));
}

void ChooChooStimPackBuff::Release()
{
    // The pointer may date from an earlier tick and the user may have left since, so it is
    // refreshed before anything below reads it.
    Owner();
    m_fHpCost = 0.0f;
    m_fMoveSpeedRate = 0.0f;
    m_fAttackRateKind6 = 0.0f;
    m_fAttackRateOther = 0.0f;
    m_fAttackRateKind2 = 0.0f;
    // Passing false gives the rate 1.0 directly, so it does not matter that the stored rates are
    // already 0 here.
    if (m_pOwner != nullptr && UtilChar::IsMy(*m_pOwner))
        ChangeBulletAnimationDelay(false);
    if (CEffectMgr* effects = CEffectMgr::m_pThis)
    {
        effects->UnregisterEffect(EffectId(m_qwStartEffectId));
        effects->UnregisterEffect(EffectId(m_qwPadEffectId));
    }
    // Needs both the scene and the owner, so it runs before the base class releases the buff. This
    // effect is not unregistered here and can play on after the buff.
    CreateAndPlayEndEffect();
    CBuff::Release();
}

// Forgets the ids without touching the effects themselves; taking them out of the manager is done
// in Release.
void ChooChooStimPackBuff::Clear()
{
    CBuff::Clear();
    m_qwStartEffectId = 0;
    m_qwPadEffectId = 0;
    m_pOwner = nullptr;
}
