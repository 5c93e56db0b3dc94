/*
 * Gives its targets a speed boost that fades by 0.1 with each whole second until the rate is back
 * at 1.0. Setup needs the scene and the owner's sequence number in place; it takes the time from
 * the owner and builds the owner's trail. OnUpdate then lowers the rate and moves the effects: the
 * trail for the owner, a small team mark for each other target. Marks are made when first needed
 * and kept by user in a map until Release, being merely hidden on expiry or cancellation.
 */
#include "Hero/CWheellegSpeedUpBuff.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Hero/BuffEffect.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Model3D.h"

#include <cmath>
#include <new>

namespace
{
constexpr unsigned char kHero = 14;
constexpr float kRateStep = 0.1f;
constexpr float kLeastRate = 1.0f;
constexpr const char* kAtlas = "effect8_a4.pvr.ccz";
constexpr pf::Rect2 kOwnerFrames[] = {
    {0, 760, 250, 140}, {250, 760, 250, 140}, {500, 760, 250, 140}, {750, 760, 250, 140}};
constexpr float kOwnerFrameDelay = 0.08f;
constexpr float kOwnerScale = 0.12f;
const pf::Float2 kOwnerAnchor{0.48f, 0.0f};
constexpr float kOwnerAhead = 2.0f;
constexpr pf::Rect2 kUserMark[2] = {{750, 310, 55, 55}, {805, 310, 55, 55}};
constexpr float kUserScale = 0.06f;
constexpr float kUserLift = 10.0f;
// Jumping, dead or ice-locked owners show no trail.
constexpr unsigned int kOwnerHiddenStates = 2 | 16 | 8192;
} // namespace

CWheellegSpeedUpBuff* CWheellegSpeedUpBuff::Create()
{
    auto* buff = new (std::nothrow) CWheellegSpeedUpBuff();
    if (buff == nullptr)
        return nullptr;
    buff->Initialize();
    buff->m_eType = BUFF_TYPE_WHEELLEG_SPEED_UP;
    // The hero's default time, which holds until Setup replaces it with the owner's own.
    buff->m_fRemainTime = CharStatusCalculator::GetSkillHoldingTime(kHero);
    buff->m_fMoveSpeedRate = CharStatusCalculator::GetSkillMoveSpeedRate(kHero);
    return buff;
}

CWheellegSpeedUpBuff::~CWheellegSpeedUpBuff()
{
    BuffEffect::Drop(m_pBillEffect);
    for (auto& entry : m_mapUserEffect)
        BuffEffect::Drop(entry.second);
}

void CWheellegSpeedUpBuff::Setup()
{
    if (m_pScene == nullptr)
        return;
    const UserInfor* owner = m_pScene->FindUser(m_dwOwnerUserSeq);
    if (owner == nullptr)
        return;
    m_fTotalTime = CharStatusCalculator::GetSkillHoldingTime(*owner);
    // Both times start equal, because OnUpdate takes their difference as the time elapsed.
    m_fRemainTime = m_fTotalTime;
    // A repeated Setup renews the time but keeps the trail it already has.
    if (m_pBillEffect)
        return;
    m_pBillEffect = CEffectMgr::CreateBillBoard(kAtlas, kOwnerFrames, pf::Float2{}, kOwnerScale, 4,
                                                kOwnerFrameDelay, false);
    if (!m_pBillEffect)
        return;
    m_pBillEffect->setAnchorPoint(kOwnerAnchor);
    m_pBillEffect->setCameraMask(2);
    // Starts hidden, since UpdateOwnerEffect starts the animation only on a trail that is not
    // visible.
    m_pBillEffect->setVisible(false);
    if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
        layer->addChild(m_pBillEffect.get());
}

void CWheellegSpeedUpBuff::OnUpdate(float dt)
{
    CBuff::OnUpdate(dt);
    if (m_pScene == nullptr)
        return;
    if (IsExpired())
    {
        HideEffects();
        return;
    }
    // Whole seconds since the start: with 4 s in total and 2.7 s left, floor(1.3) gives 1. A rate
    // of 1.5 thus becomes 1.4 after the first second and 1.3 after the second.
    m_nWholeSecond = static_cast<std::int32_t>(std::floor(m_fTotalTime - m_fRemainTime));
    if (m_nWholeSecond != m_nLastWholeSecond)
    {
        m_nLastWholeSecond = m_nWholeSecond;
        m_fMoveSpeedRate -= kRateStep;
        if (m_fMoveSpeedRate < kLeastRate)
            m_fMoveSpeedRate = kLeastRate;
    }
    for (std::uint32_t seq : m_vecTargetUserSeqs)
    {
        const UserInfor* user = m_pScene->FindUser(seq);
        // Targets are kept as sequence numbers, so one who has left or has no model is simply
        // passed over.
        if (user == nullptr || user->pCharModel == nullptr)
            continue;
        if (seq == m_dwOwnerUserSeq)
            UpdateOwnerEffect(*user);
        else
            UpdateUserEffect(*user);
    }
}

void CWheellegSpeedUpBuff::UpdateOwnerEffect(const UserInfor& owner)
{
    if (!m_pBillEffect)
        return;
    const pf::Float3 at = owner.pCharModel->getPosition3D() +
                          owner.pCharModel->getNodeToWorldTransform().forward() * kOwnerAhead;
    // Moved even when about to be hidden, so the trail is in the right place when it returns.
    m_pBillEffect->setPosition3D(at);
    if (UtilChar::IsInState(owner, kOwnerHiddenStates))
    {
        m_pBillEffect->setVisible(false);
        return;
    }
    // Replayed only on the change from hidden to shown; doing it each frame would keep the
    // animation at its start.
    if (!m_pBillEffect->isVisible())
        BuffEffect::Replay(m_pBillEffect.get());
}

void CWheellegSpeedUpBuff::UpdateUserEffect(const UserInfor& user)
{
    // The lookup adds an empty entry for a new user. If the mark cannot be made the entry stays
    // empty and the next frame tries again, which is why HideEffects tests each one.
    pf::Ref<pf::Billboard>& board = m_mapUserEffect[user.uUserSeq];
    if (!board)
    {
        board = BuffEffect::CreateStill(kAtlas, kUserMark[user.btTeam == 1 ? 1 : 0], kUserScale);
        if (!board)
            return;
        if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
            layer->addChild(board.get());
    }
    board->setPosition3D(user.pCharModel->getPosition3D() + pf::Float3{0.0f, kUserLift, 0.0f});
    // Follows the model's visibility, so the mark does not give away a hidden user.
    board->setVisible(user.pCharModel->isVisible());
}

void CWheellegSpeedUpBuff::HideEffects()
{
    if (m_pBillEffect)
    {
        BuffEffect::Stop(m_pBillEffect.get());
        m_pBillEffect->setVisible(false);
    }
    for (auto& entry : m_mapUserEffect)
        if (entry.second)
            entry.second->setVisible(false);
}

void CWheellegSpeedUpBuff::CancelBuff(UserInfor* user)
{
    CBuff::CancelBuff(user);
    if (user == nullptr)
        return;
    if (pf::Billboard* board = GetUserEffect(user->uUserSeq))
        board->setVisible(false);
}

pf::Billboard* CWheellegSpeedUpBuff::GetUserEffect(std::uint32_t userSeq) const
{
    // Uses find rather than the index operator, so asking about a user without a mark adds no
    // entry.
    auto it = m_mapUserEffect.find(userSeq);
    return it == m_mapUserEffect.end() ? nullptr : it->second.get();
}

void CWheellegSpeedUpBuff::Release()
{
    BuffEffect::Drop(m_pBillEffect);
    // Each mark goes through Drop before the map is emptied; clearing alone would only let go of
    // the references.
    for (auto& entry : m_mapUserEffect)
        BuffEffect::Drop(entry.second);
    m_mapUserEffect.clear();
    CBuff::Release();
}

// Resets only values and leaves the effects alone; Release is what drops them.
void CWheellegSpeedUpBuff::Clear()
{
    CBuff::Clear();
    m_fMoveSpeedRate = 1.0f;
    m_nLastWholeSecond = 0;
    m_nWholeSecond = 0;
}
