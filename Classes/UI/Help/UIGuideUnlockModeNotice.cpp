#include "UI/Help/UIGuideUnlockModeNotice.h"

#include "Guide/GuideSystem.h"
#include "Reference/ReferenceManager.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"

namespace GuideSystem
{

namespace
{
constexpr int kSceneKindBattle = 7;
} // namespace

bool UIGuideUnlockModeNotice::Initialize()
{
    if (m_bInitialized)
        return false;
    m_pLock = Get<pf::SceneNode>("LockSprite");
    m_pModeLabel = Get<pf::Label>("ModeLabel");
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIGuideUnlockModeNotice::FillDefaultPopupInfo()
{
    m_iSceneKind = kSceneKindBattle;
    m_bCloseByOutsideTouch = true;
    m_bDimBackground = false;
}

void UIGuideUnlockModeNotice::Refresh()
{
    m_iUnlockedStep = 0;
    const int games = GetGameCount();
    const int steps = ReferenceManager::UnlockMode.GetUnlockModeCount();
    for (int step = 1; step <= steps; ++step)
    {
        const StUnlockModeData* row = ReferenceManager::UnlockMode.GetUnlockModeData(step);
        if (row != nullptr && row->m_byGameCount == games)
        {
            m_iUnlockedStep = step;
            break;
        }
    }
    if (m_pModeLabel != nullptr)
        m_pModeLabel->setString(std::to_string(m_iUnlockedStep));
    if (m_pLock != nullptr)
    {
        m_pLock->stopAllActions();
        m_pLock->setScale(1.0f);
        m_pLock->setVisible(true);
    }
}

void UIGuideUnlockModeNotice::Show(bool refresh)
{
    m_bCanClose = false;
    IUIPopupBase::Show(refresh);
    PlayUnlockAnimation();
}

void UIGuideUnlockModeNotice::PlayUnlockAnimation()
{
    stopActionByTag(kActionTag);
    pf::SceneNode* lock = m_pLock;
    pf::Sequence* unlock = pf::Sequence::create({
        pf::Delay::create(IsFirstPopup() ? kFirstPopupDelay : 0.0f),
        pf::Call::create(
            [lock]
            {
                if (lock != nullptr)
                    lock->runAction(pf::Sequence::create(
                        {pf::ScaleTo::create(kUnlockSeconds, 0.0f), pf::Hide::create()}));
            }),
        pf::Delay::create(kUnlockSeconds),
        pf::Call::create([this] { m_bCanClose = true; }),
    });
    unlock->setTag(kActionTag);
    runAction(unlock);
}

void UIGuideUnlockModeNotice::Hide()
{
    if (!m_bCanClose)
        return;
    m_bCanClose = false;
    IUIPopupBase::Hide();
}

} // namespace GuideSystem
