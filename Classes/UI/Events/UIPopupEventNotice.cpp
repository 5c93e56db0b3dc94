/*
 * Runs two linked town windows: a notice with four banner buttons, and the beginner greeting that
 * opens it on closing. A banner tap leads either to the cash shop or to a web link looked up by
 * banner number and device language; a link not yet known is requested instead, once per opening.
 * Closing the event notice moves the guide on, so after the greeting the guide waits until the
 * second window is closed too.
 */
#include "UI/Events/UIPopupEventNotice.h"
#include "UI/Events/UIPopupBeginnerEventNotice.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Guide/GuideSystem.h"
#include "Network/SystemPacketSend.h"
#include "Reference/UrlBank.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Device.h"
#include "pf/Prefs.h"
#include "pf/Visual2D.h"

namespace
{
struct Banner
{
    const char* name;
    // Selects what the tap does in OnBanner and serves as the link category, so renumbering a row
    // changes which link it opens.
    int number;
};
const Banner kBanners[] = {
    {"LeftTopButton", 1}, {"RightTopButton", 2}, {"LeftBottomButton", 3}, {"RightBottomButton", 4}};

bool MessageOn()
{
    return TownScene::mediator && TownScene::mediator->IsMessageOn();
}
} // namespace

void UIPopupEventNotice::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupEventNotice::Initialize()
{
    if (m_bInitialized)
        return false;
    for (const Banner& banner : kBanners)
        if (auto* button = Get<pf::Button>(banner.name))
        {
            const char* name = banner.name;
            const int number = banner.number;
            button->addTouchEventListener(
                [this, name, number](pf::SceneNode*, pf::Widget::TouchEventType type)
                { OnBanner(name, number, type); });
        }
    if (auto* close = Get<pf::Button>("CloseButton"))
        close->addClickEventListener([this](pf::SceneNode*) { OnClose(); });
    if (auto* icon = Get<pf::NineSliceImage>("NoticeIcon"))
    {
        // Switching to nine-slice must not alter the icon's size, so it is saved here and set
        // again below.
        const pf::Extent2 size = icon->getContentSize();
        icon->setScale9Enabled(true);
        icon->setCapInsets(pf::Rect2(60, 0, 5, 60));
        icon->setContentSize(size);
    }
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupEventNotice::Refresh()
{
    for (const Banner& banner : kBanners)
        if (IsRegistered(banner.name))
            if (auto* button = Get<pf::SceneNode>(banner.name))
                button->setScale(0.7f);
}

void UIPopupEventNotice::OnBanner(const char* name, int banner, pf::Widget::TouchEventType type)
{
    // Taps are dropped for a banner that is not registered and while the mediator reports a
    // message showing.
    if (type != pf::Widget::TouchEventType::Ended || !IsRegistered(name) || MessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    if (banner == 1)
    {
        // The window closes before the shop opens. OnClose also advances the guide, so this path
        // counts as a normal closing.
        OnClose();
        if (TownScene::mediator)
            TownScene::mediator->ShowCashShop(CHARGE_INDEX_HERO_PACKAGE);
        return;
    }
    OpenLinkURL(banner);
}

std::string UIPopupEventNotice::KnownLink(int category)
{
    return UrlBank::m_Inst.Get(static_cast<UrlBank::eUrlCategory>(static_cast<unsigned char>(category)),
                               pf::DeviceInfo::Get().Language());
}

void UIPopupEventNotice::AskForLinks(int category)
{
    // Sends the same category and language pair that KnownLink looks up, so the two must stay in
    // step.
    SystemPacketSend::RequestEventBannerURL(static_cast<unsigned char>(category),
                                            static_cast<unsigned char>(pf::DeviceInfo::Get().Language()));
}

void UIPopupEventNotice::OpenLinkURL(int category)
{
    const std::string url = KnownLink(category);
    // insert reports true only for a category not yet in the set. A first tap on banner 2 without
    // a link sends a request and opens nothing; a second tap does nothing more, unless the link
    // has become known by then, in which case it opens.
    if (!url.empty())
        pf::Web::Get().OpenUrl(url);
    else if (m_setAsked.insert(category).second)
        AskForLinks(category);
}

void UIPopupEventNotice::Show(bool refresh)
{
    // Forgetting the earlier requests lets each opening ask again for links that are still
    // unknown.
    m_setAsked.clear();
    IUIPopupBase::Show(refresh);
}

void UIPopupEventNotice::OnClose()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    Hide();
    GuideSystem::ProceedStep();
}

// ---- The beginner notice ----

void UIPopupBeginnerEventNotice::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupBeginnerEventNotice::Initialize()
{
    if (m_bInitialized)
        return false;
    if (auto* close = Get<pf::Button>("CloseButton"))
        close->addClickEventListener([this](pf::SceneNode*) { OnClose(); });
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupBeginnerEventNotice::Refresh()
{
    // The key is stored when the window is refreshed, not when it is closed, so leaving the game
    // with the greeting still open keeps the value set.
    pf::Prefs::Get().SetBool(kFirstConnectKey, true);
}

void UIPopupBeginnerEventNotice::OnClose()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    Hide();
    // The guide is not advanced here; that is left to the event notice's own OnClose.
    if (TownScene::mediator)
        TownScene::mediator->Show(UITag::Town::UIPopupEventNotice, true);
}
