/*
 * Runs a looping strip of banners on a timer action attached to the current banner: when its delay
 * ends, Advance moves the index, scrolls there and starts the timer on the next banner. The start
 * of a touch stops that timer; the end of the selection or of an automatic scroll restarts it from
 * the item the list reports as selected. A finished tap also opens the banner's target, unless a
 * message or a waiting window is up.
 */
#include "UI/Town/UITownBanner.h"

#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Actions.h"
#include "pf/Extras.h"

#include <cstdio>

namespace
{
using Tag = UITag::Town;

std::string BannerName(int index)
{
    char name[24];
    // Index 3 gives "Banner3"; the longest int takes 11 characters, so 18 with the terminator fit
    // the 24.
    std::snprintf(name, sizeof name, "Banner%d", index);
    return name;
}
} // namespace

bool UITownBanner::Initialize()
{
    if (m_bInitialized)
        return false;
    if (auto* group = Get<pf::SceneNode>("group"))
    {
        // The window takes over the group's position and the group goes to zero, otherwise the
        // offset would count twice.
        setPosition(group->getPosition());
        group->setPosition(pf::Float2{0.0f, 0.0f});
    }
    if (auto* area = Get<pf::SceneNode>("ClippingArea"))
    {
        m_pMask = pf::MaskNode::create(area);
        m_pMask->setContentSize(area->getContentSize());
        addChild(m_pMask);
    }
    m_pListView = Get<pf::ListView>("listView");
    if (m_pListView)
    {
        m_pListView->setScrollBarOpacity(0);
        m_pListView->setInertiaScrollEnabled(false);
        m_pListView->setScrollDuration(0.1f);
        m_pListView->addEventListener([this](pf::SceneNode* sender, pf::ListView::EventType type)
                                      { OnListViewEvent(sender, type); });
        m_pListView->addScrollEventListener([this](pf::SceneNode* sender, pf::ListView::ScrollEventType type)
                                            { OnScrollViewEvent(sender, type); });
        if (m_pMask)
        {
            // Removal from the parent could drop the last reference; this one keeps the list alive
            // until the mask takes it.
            pf::Ref<pf::ListView> hold(m_pListView);
            const int z = m_pListView->getLocalZOrder();
            if (m_pListView->getParent())
                m_pListView->removeFromParentAndCleanup(false);
            m_pMask->addChild(m_pListView, z);
        }
        // A shop table with more packages than the layout has banners: the list ends at the first
        // banner missing, and only the banners appended count.
        const int wanted = ReferenceManager::ShopTable.GetShopHeroPackageOriginalDataSize() + 1;
        // Four hero packages make wanted 5, so Banner0 to Banner4 are looked up and the last one
        // is the season pass.
        for (int i = 0; i < wanted; ++i)
        {
            pf::SceneNode* banner = Get<pf::SceneNode>(BannerName(i));
            if (!banner)
                break;
            pf::Ref<pf::SceneNode> hold(banner);
            if (banner->getParent())
                banner->removeFromParentAndCleanup(false);
            // MoveToCurrentBannerLink chooses its target by this tag, so it must stay equal to the
            // number in the banner's name.
            banner->setTag(i);
            m_pListView->pushBackCustomItem(banner);
            ++m_iBannerCount;
        }
    }
    StartCurrentBannerAnimation();
    m_bInitialized = true;
    // Shown with the HUD from the start.
    Show(false);
    return true;
}

pf::SceneNode* UITownBanner::GetCurrentBanner() const
{
    return m_pListView ? m_pListView->getItem(m_iCurrentIndex) : nullptr;
}

void UITownBanner::StartCurrentBannerAnimation()
{
    if (!m_pListView || m_pListView->getItemCount() < 2 || m_iCurrentIndex < 0 ||
        m_iCurrentIndex >= m_iBannerCount)
        return;
    pf::SceneNode* banner = GetCurrentBanner();
    if (!banner)
        return;
    // The timer runs on the banner itself, so PauseAnimation finds it through the same index and
    // the tag.
    pf::Action* timer =
        pf::Sequence::create({pf::Delay::create(kStepSeconds), pf::Call::create([this] { Advance(); })});
    timer->setTag(kTimerActionTag);
    banner->runAction(timer);
}

void UITownBanner::Advance()
{
    // With 5 banners, index 4 becomes 5 and wraps to 0.
    if (++m_iCurrentIndex >= m_iBannerCount)
        m_iCurrentIndex = 0;
    if (m_pListView)
        m_pListView->scrollToItem(m_iCurrentIndex, pf::Float2{0.5f, 0.5f}, pf::Float2{0.5f, 0.5f},
                                  kScrollSeconds);
    StartCurrentBannerAnimation();
}

void UITownBanner::PauseAnimation()
{
    if (m_bPaused)
        return;
    m_bPaused = true;
    pf::SceneNode* banner = GetCurrentBanner();
    if (banner && banner->getActionByTag(kTimerActionTag))
        banner->stopActionByTag(kTimerActionTag);
}

void UITownBanner::ResumeAnimation()
{
    // An automatic scroll can end while nothing is paused; without this test a second timer would
    // start beside the running one.
    if (!m_bPaused)
        return;
    m_bPaused = false;
    // The touch may have moved the list to another banner, so the index is read back before the
    // timer is attached.
    if (m_pListView)
        m_iCurrentIndex = m_pListView->getCurSelectedIndex();
    StartCurrentBannerAnimation();
}

void UITownBanner::OnListViewEvent(pf::SceneNode*, pf::ListView::EventType type)
{
    if (type == pf::ListView::EventType::SelectedItemStart)
    {
        PauseAnimation();
        return;
    }
    // Comes before the checks below, so the carousel runs on even when they keep the link from
    // opening. It also updates the index from which the link is then read.
    ResumeAnimation();
    UIMediatorTown* mediator = TownScene::mediator;
    if (mediator && mediator->IsMessageOn())
        return;
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town && mediator && mediator->IsDisplayed(Tag::UILeagueMatchWaiting))
    {
        UIEvent::Notify(town, mediator, LeagueMatchEvent::ShakeLeagueWaitingIcon, {});
        return;
    }
    if (town && mediator && mediator->IsDisplayed(Tag::UIBombModeWaiting))
    {
        UIEvent::Notify(town, mediator, BombModeWaitingEvent::ShakeBombWaitingIcon, {});
        return;
    }
    MoveToCurrentBannerLink();
}

void UITownBanner::OnScrollViewEvent(pf::SceneNode*, pf::ListView::ScrollEventType type)
{
    if (type == pf::ListView::ScrollEventType::AutoscrollEnded)
        ResumeAnimation();
}

void UITownBanner::MoveToCurrentBannerLink()
{
    if (!Cloud::MapData::GetTownScene())
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    pf::SceneNode* banner = GetCurrentBanner();
    UIMediatorTown* mediator = TownScene::mediator;
    if (!banner || !mediator)
        return;
    const int tag = banner->getTag();
    if (tag == kSeasonPassBanner)
    {
        mediator->Hide(Tag::UILobbyHUD);
        mediator->Show(Tag::UISarTorPass, true);
    }
    else if (tag >= 0 && tag < kSeasonPassBanner)
    {
        // Tags 0 to 3 lead to the same shop page, whichever package banner was tapped.
        mediator->Hide(Tag::UILobbyHUD);
        mediator->ShowCashShop(CHARGE_INDEX_HERO_PACKAGE);
    }
}
