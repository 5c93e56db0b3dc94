#include "UI/Lobby/UIPopupMenu.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/UrlBank.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/TownHUDHelpPopupUI.h"
#include "UI/Help/TownMenuHelpPopupUI.h"
#include "UI/Town/UIPopupOptionSetting.h"
#include "UI/Town/UIPopupPhoneSearch.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilGfx.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

namespace
{
using Tag = UITag::Town;
constexpr int kHUDHelpTag = TownHUDHelpPopupUI::kRegistTag;
constexpr std::uint8_t kDailyBonusTaken = 2;
// Tag of the new-mail mark's pulse, so that a restart replaces it.
constexpr int kMailMarkPulseAction = 0x4D50;

void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

bool MessageOn()
{
    return TownScene::mediator && TownScene::mediator->IsMessageOn();
}

void HideTag(Tag tag)
{
    if (TownScene::mediator)
        TownScene::mediator->Hide(tag);
}

// Unless a message shows: the menu closes and the window of the tag opens.
void LeaveMenuFor(Tag tag)
{
    if (MessageOn())
        return;
    Sound("button.ogg");
    HideTag(Tag::UIPopupMenu);
    if (TownScene::mediator)
        TownScene::mediator->Show(tag, true);
}
} // namespace

void UIPopupMenu::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupMenu::Initialize()
{
    if (m_bInitialized)
        return false;
    // 1
    if (auto* clan = Get<pf::Button>("ClanButton"))
        if (auto* sprite = dynamic_cast<pf::ImageNode*>(clan->getChildByTag(0)))
        {
            sprite->setTexture("ui13_a8.pvr.ccz");
            sprite->setTextureRect(pf::Rect2(802, 566, 220, 194));
            sprite->setScale(0.25f);
        }
    // 2
    const std::pair<const char*, void (UIPopupMenu::*)()> handlers[] = {
        {"ClanButton", &UIPopupMenu::ClickClan},       {"RankingButton", &UIPopupMenu::ClickRanking},
        {"OptionButton", &UIPopupMenu::ClickOption},   {"CustomTownButton", &UIPopupMenu::ClickCustomTown},
        {"MailBoxButton", &UIPopupMenu::ClickMailBox}, {"NoticeButton", &UIPopupMenu::ClickNotice},
        {"ExitButton", &UIPopupMenu::ClickClose},      {"HelpButton", &UIPopupMenu::ClickHelp},
        {"FAQButton", &UIPopupMenu::ClickFAQ},         {"DailyBonusButton", &UIPopupMenu::ClickDailyBonus},
    };
    for (const auto& [name, handler] : handlers)
        if (auto* button = Get<pf::Button>(name))
            button->addClickEventListener([this, handler = handler](pf::SceneNode*) { (this->*handler)(); });
    if (auto* daily = Get<pf::SceneNode>("DailyBonusButton"))
        daily->setVisible(true);
    // 3
    RestartAnimations();
    // 4
    if (TownScene* town = Cloud::MapData::GetTownScene())
        if (TownMenuHelpPopupUI* help = TownMenuHelpPopupUI::create())
        {
            help->InitWith(this);
            help->setVisible(false);
            town->addChild(help, help->getRegistZOrder());
        }
    // 5
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupMenu::Refresh()
{
    if (auto* dot = Get<pf::SceneNode>("RedDotSprite"))
        dot->setVisible(Cloud::NetData::GetDailyBonusState() != kDailyBonusTaken);
}

bool UIPopupMenu::CheckOpenChildPopup() const
{
    return IsDisplayed() || (m_pOptionUI && m_pOptionUI->IsDisplayed());
}

void UIPopupMenu::RestartAnimations()
{
    auto* mark = Get<pf::SceneNode>("MailBoxButtonNewIcon");
    if (!mark)
        return;
    pf::Action* pulse = pf::RepeatForever::create(
        pf::Sequence::create({pf::ScaleTo::create(0.25f, 1.5f), pf::ScaleTo::create(0.25f, 1.0f)}));
    pulse->setTag(kMailMarkPulseAction);
    mark->stopActionByTag(kMailMarkPulseAction);
    mark->runAction(pulse);
}

void UIPopupMenu::MailRedDotVisible(bool on)
{
    if (on == m_bMailMark)
        return;
    m_bMailMark = on;
    if (auto* mark = Get<pf::SceneNode>("MailBoxButtonNewIcon"))
        mark->setVisible(on);
}

void UIPopupMenu::RefreshExpBoosterEvent()
{
    auto* label = Get<pf::Label>("ClanBoosterTimeLabel");
    auto* icon = Get<pf::SceneNode>("ClanBoosterIcon");
    bool shown = false;
    for (int event : {2, 3, 4})
    {
        const auto name = static_cast<eEVENT_NAME>(event);
        if (!EventMgr::getInstance()->GetPlayerEventState(name).IsState(PlayerEventState::kAvailable))
            continue;
        char buffer[64] = {};
        EventMgr::getInstance()->GetRemainTimeToString(buffer, sizeof buffer, name, false);
        if (label)
            label->setString(buffer);
        shown = true;
        break;
    }
    if (label)
        label->setVisible(shown);
    if (icon)
        icon->setVisible(shown);
}

void UIPopupMenu::InitOptionUI()
{
    CommonScene* scene = GetAttachedScene();
    if (!scene)
        return;
    if (auto* existing = dynamic_cast<UIPopupOptionSetting*>(scene->getChildByTag(kTagOptionUI)))
    {
        m_pOptionUI = existing;
        return;
    }
    m_pOptionUI = UIFactory::CreateUI<UIPopupOptionSetting>();
    if (m_pOptionUI)
    {
        m_pOptionUI->setTag(kTagOptionUI);
        scene->addChild(m_pOptionUI, kZOptionUI);
    }
}

void UIPopupMenu::ShowOptionPopup()
{
    if (m_pOptionUI)
        m_pOptionUI->Show(true);
}

void UIPopupMenu::RefreshOptionCountry()
{
    if (m_pOptionUI)
        m_pOptionUI->RefreshCountry();
}

void UIPopupMenu::EnterMailBox()
{
    LeaveMenuFor(Tag::UIMailBox);
}

void UIPopupMenu::ClickClan()
{
    if (MessageOn())
        return;
    Sound("button.ogg");
    HideTag(Tag::UIPopupMenu);
    HideTag(Tag::UILobbyHUD);
    if (TownScene::mediator)
        TownScene::mediator->ShowClan();
}

void UIPopupMenu::ClickRanking()
{
    if (MessageOn())
        return;
    HideTag(Tag::UIPopupMenu);
    HideTag(Tag::UILobbyHUD);
    Sound("button.ogg");
    SystemPacketSend::RankingHomeInfo(Cloud::GUIData::GetSelectedCharacterIndex());
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->ShowLoadingPopup();
}

void UIPopupMenu::ClickOption()
{
    Sound("button.ogg");
    HideTag(Tag::UIPopupMenu);
    if (TownScene::mediator)
        UIEvent::Notify(Cloud::MapData::GetTownScene(), TownScene::mediator, TownHUDEvent::OpenOptions, {});
}

void UIPopupMenu::ClickCustomTown()
{
    Sound("button.ogg");
    HideTag(Tag::UIPopupMenu);
    if (TownScene::mediator)
        TownScene::mediator->ShowPhoneSearchPopup(static_cast<UIPopupPhoneSearch::Mode>(3),
                                                  [](pf::SceneNode*, std::uint32_t town)
                                                  { EnterCustomTown(town); });
}

void UIPopupMenu::EnterCustomTown(unsigned int town)
{
    LobbyScene::mailMapReleaseFree = false;
    MyClientData* me = Common::GetMyClientData();
    SystemPacketSend::EnterCustomTown(me->btCurrentChar, town, false, 0);
    me->uCustomTownNo = town;
}

void UIPopupMenu::ClickMailBox()
{
    EnterMailBox();
}

void UIPopupMenu::ClickNotice()
{
    LeaveMenuFor(Tag::UIPopupEventNotice);
}

void UIPopupMenu::ClickClose()
{
    HideTag(Tag::UIPopupMenu);
}

void UIPopupMenu::ClickHelp()
{
    if (MessageOn())
        return;
    Sound("button.ogg");
    HideTag(Tag::UIPopupMenu);
    TownScene* town = Cloud::MapData::GetTownScene();
    if (TownScene::mediator)
        UIEvent::Notify(town, TownScene::mediator, TownHUDEvent::FoldToyList, {});
    if (!town)
        return;
    auto* help = dynamic_cast<TownHUDHelpPopupUI*>(town->getChildByTag(kHUDHelpTag));
    if (!help)
    {
        help = TownHUDHelpPopupUI::create();
        if (!help)
            return;
        town->addChild(help, help->getRegistZOrder());
    }
    help->openUISelf(town, 0, help->getRegistZOrder());
}

void UIPopupMenu::ClickFAQ()
{
    if (MessageOn())
        return;
    Sound("button.ogg");
    const std::string link = UrlBank::m_Inst.GetFAQ(pf::DeviceInfo::Get().Language());
    TownScene* town = Cloud::MapData::GetTownScene();
    if (link.empty() || !town)
        return;
    Korvanta::Util::Gfx::DoWithDelay(town, 0.1f, [link] { pf::Web::Get().OpenUrl(link); });
}

void UIPopupMenu::ClickDailyBonus()
{
    if (MessageOn())
        return;
    Sound("button.ogg");
    HideTag(Tag::UIPopupMenu);
    if (TownScene::mediator)
        UIEvent::Notify(Cloud::MapData::GetTownScene(), TownScene::mediator, TownUIEvent::ShowDailyBonus, {});
}

namespace OptionDecorator
{

void AddLogoutButton(pf::SceneNode* panel)
{
    if (!panel)
        return;
    auto* button =
        pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz");
    button->setScale9Enabled(true);
    button->setContentSize({75.0f, 70.0f});
    button->setAnchorPoint({0.0f, 1.0f});
    button->setPosition(
        UtilGUI::CalcRelativeMovePos(button, panel, {0.0f, 1.0f}, {10.0f, -90.0f}, {0.0f, 1.0f}, true));
    if (auto* icon = pf::ImageNode::create("ui2_a8.pvr.ccz", pf::Rect2(460, 580, 60, 80)))
    {
        icon->setScale(0.7f);
        icon->setPosition({37.5f, 35.0f});
        button->addChild(icon);
    }
    button->addClickEventListener(&ClickLogoutButton);
    panel->addChild(button);
}

void ClickLogoutButton(pf::SceneNode* sender)
{
    Sound("button.ogg");
    if (!pf::GameServiceKit::Get().IsSignedIn())
        return;
    LobbyScene::SignOutPlatform();
    if (LobbyScene* title = Common::GetLobbyScene())
        title->BackToIntro(sender);
}

} // namespace OptionDecorator
