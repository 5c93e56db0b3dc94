/*
 * Drives the mail box window of the town: a friends tab, a requests tab, the messages of the
 * selected friend and the wallet labels. Initialize looks up widgets by registered name, fits them
 * and connects the buttons once; Show, Refresh and Hide then run the window. The selection is kept
 * as a user number in m_uSelectedSeq, with 0 for none, and RefreshInProcess derives from it what
 * is enabled, covered or hidden. m_btOpenTab is 1 for friends and 2 for requests and decides which
 * list CurrentList returns. Lists are rebuilt from client data, so rows are looked up again by
 * user number instead of being stored.
 */
#include "UI/Events/UIMailBox.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Events/MailBoxSystem.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Social/FriendProcess.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/MailBoxHelpPopupUI.h"
#include "UI/Social/PlayWithUserLayout.h"
#include "UI/Social/UIFriendExpansionPurchase.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cstdio>

namespace
{
using Tag = UITag::Town;
using TouchType = pf::Widget::TouchEventType;
constexpr const char* kCountUpKey = "UIMailBox::UpdateValue";
constexpr int kLockTag = 70;
constexpr int kExpansionZOrder = 10602;
constexpr int kTextNotice = 500;
constexpr int kTextOnlineNick = 501;
constexpr int kTextSystemNick = 502;
constexpr int kTextOffline = 373;
constexpr int kTextClosed = 382;
constexpr int kTextRemove = 508;
constexpr int kTextRemoveButton = 509;
const pf::Rect2 kCapInsets(30, 30, 20, 20);
const pf::Rgb8 kSelectedTab{210, 222, 246};
const pf::Rgb8 kOtherTab{182, 198, 232};
const pf::Rgba8 kTormoColour{47, 22, 22, 255};

// Both are needed, because the window reaches the other town windows through the mediator. Callers
// test this before using it.
bool HasTown()
{
    return Cloud::MapData::GetTownScene() != nullptr && TownScene::mediator != nullptr;
}

void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

std::string Text(int id)
{
    return ReferenceManager::Language.GetString(id);
}

bool TitleMessageOn()
{
    const LobbyScene* title = Common::GetLobbyScene();
    return title && title->IsMessageOn();
}

// The action runs when the touch ends on the button, not when it begins. A button absent from the
// layout is passed over.
void OnButton(pf::Button* button, std::function<void()> action)
{
    if (!button)
        return;
    button->addTouchEventListener(
        [action = std::move(action)](pf::SceneNode*, TouchType type)
        {
            if (type == TouchType::Ended)
                action();
        });
}

std::string Number(const char* format, long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Gold is derived from the two running totals and written back to the client data: 500 earned and
// 120 spent give 380. A caller that needs the former amount must read iGold before calling this,
// as ShowUsingGold does.
std::uint32_t RecomputeGold()
{
    MyClientData* me = Common::GetMyClientData();
    me->iGold = me->iGoldEarn - me->iGoldSpend;
    return static_cast<std::uint32_t>(me->iGold);
}

// Diamonds have a base amount besides the two totals, so 100 base, 50 earned and 30 spent give
// 120.
std::uint32_t RecomputeDiamonds()
{
    MyClientData* me = Common::GetMyClientData();
    me->iDia = me->iDiaBase + me->iDiaEarn - me->iDiaSpend;
    return static_cast<std::uint32_t>(me->iDia);
}

void SetEnabled(pf::Button* button, bool on)
{
    if (button)
        button->setTouchEnabled(on);
}

void SetShown(pf::SceneNode* node, bool on)
{
    if (node)
        node->setVisible(on);
}
} // namespace

bool UIMailBox::Initialize()
{
    // A second call would add the dots, popups and listeners again and double the scales set in
    // FitNineSlices, so it is turned away.
    if (m_bInitialized)
        return false;
    const pf::Stage& stage = pf::Stage::Get();
    setContentSize(stage.getVisibleSize());
    setPosition(stage.getVisibleOrigin());
    PlacePanels();
    FitNineSlices();
    // The new-mail dot on the friends tab, driven by SetVisibleRedDot("FriendTab", ...).
    if (auto* tab = GetIfAny<pf::NineSliceImage>("FriendTab"))
    {
        UtilGUI::AttachRedDotIfNotCreated(tab, 0.25f);
        UtilGUI::SetVisibleRedDot(tab, false);
    }
    // These dots announce new friends and new requests and are separate from the new-mail dot
    // above. They are registered under their names so that NoticeNewFriend can find them. At a
    // scale of 0.25 the 80 picture shows as 20, centred 5 inside the top right corner.
    for (const auto& [tabName, dotName] :
         {std::pair{"FriendTab", "FriendTabRedDot"}, std::pair{"RequestTab", "RequestTabRedDot"}})
        if (auto* plate = GetIfAny<pf::SceneNode>(tabName))
            if (pf::ImageNode* dot = pf::ImageNode::create("ui13_a8.pvr.ccz", pf::Rect2(400, 400, 80, 80)))
            {
                dot->setScale(0.25f);
                const pf::Extent2 size = plate->getContentSize();
                dot->setAnchorPoint({0.5f, 0.5f});
                dot->setPosition({size.width - 5.0f, size.height - 5.0f});
                dot->setVisible(false);
                plate->addChild(dot);
                Register(dotName, dot);
            }
    if (auto* notice = GetIfAny<pf::Label>("NoticeLabel"))
    {
        char text[512];
        // The translated text serves as the format, so it may hold one string placeholder at most.
        // Anything beyond 511 characters is cut off.
        std::snprintf(text, sizeof text, Text(kTextNotice).c_str(), "FRIEND");
        notice->setString(text);
    }
    for (const char* name : {"MessageListView", "FriendListView", "RequestListView"})
        if (auto* list = GetIfAny<pf::ListView>(name))
            list->setScrollBarOpacity(0);
    if (IsRegistered("TopBar"))
        SetShown(GetIfAny<pf::SceneNode>("TopBar"), false);

    // The purchase popup and the help pages become children of the town, not of this window, so
    // hiding the mail box does not hide them along with it. Without a town m_pExpansion stays
    // null, which the expand button tests.
    if (TownScene* town = Cloud::MapData::GetTownScene())
    {
        m_pExpansion = UIFactory::CreateUI<UIFriendExpansionPurchase>();
        if (m_pExpansion)
            town->addChild(m_pExpansion, kExpansionZOrder);
        for (MailBoxHelpPopupUIPage* page :
             {static_cast<MailBoxHelpPopupUIPage*>(MailBoxHelpPopupUIFrontPage::create()),
              static_cast<MailBoxHelpPopupUIPage*>(MailBoxHelpPopupUIBackPage::create())})
            if (page)
            {
                page->InitWith(this);
                page->setVisible(false);
                // Added under its own tag, by which Hide finds the page again to close it.
                town->addChild(page, page->getRegistZOrder(), page->getRegistTag());
            }
    }

    OnButton(GetIfAny<pf::Button>("HelpButton"), [this] { OnHelpButton(); });
    OnButton(GetIfAny<pf::Button>("BackButton"),
             [this]
             {
                 Sound("cancel01.ogg");
                 Hide();
             });
    OnButton(GetIfAny<pf::Button>("FriendTabButton"),
             [this]
             {
                 Sound("check01.ogg");
                 ChangeTab(1);
             });
    OnButton(GetIfAny<pf::Button>("RequestTabButton"),
             [this]
             {
                 Sound("check01.ogg");
                 ChangeTab(2);
             });
    OnButton(GetIfAny<pf::Button>("PlayTogetherButton"),
             [this]
             {
                 Sound("check01.ogg");
                 Hide();
                 if (HasTown())
                     TownScene::mediator->ShowFriendPopup(PLAY_WITH_NORMAL);
             });
    for (const auto& [name, tab] :
         {std::pair{"GoldPlusButton", CHARGE_INDEX_GOLD}, std::pair{"DiaPlusButton", CHARGE_INDEX_DIA}})
        OnButton(GetIfAny<pf::Button>(name),
                 [this, tab = tab]
                 {
                     // Unlike the play-together button, this one checks for the town first, so
                     // without one it gives neither sound nor action. The init-capture is needed
                     // because a structured binding cannot be captured by name before C++20.
                     if (!HasTown())
                         return;
                     Sound("check01.ogg");
                     TownScene::mediator->ShowCashShop(tab);
                     Hide();
                 });
    OnButton(GetIfAny<pf::Button>("FriendAddButton"),
             [this]
             {
                 if (!HasTown())
                     return;
                 Sound("popup01.ogg");
                 // The search popup hands back the user number found, and ForceRequestAddFriend
                 // passes it on as the friend request.
                 TownScene::mediator->ShowPhoneSearchPopup(static_cast<UIPopupPhoneSearch::Mode>(2),
                                                           [this](pf::SceneNode*, std::uint32_t userSeq)
                                                           { ForceRequestAddFriend(userSeq); });
             });
    OnButton(GetIfAny<pf::Button>("FriendDelButton"), [this] { OnFriendRemoveButton(); });
    OnButton(GetIfAny<pf::Button>("RequestAcceptButton"), [this] { OnClickRequestResponseButton(1); });
    OnButton(GetIfAny<pf::Button>("RequestRejectButton"), [this] { OnClickRequestResponseButton(2); });
    OnButton(GetIfAny<pf::Button>("FriendExpandButton"),
             [this]
             {
                 Sound("popup01.ogg");
                 // The same limit hides this button in Refresh; this check covers a limit reached
                 // since then. The popup is shown after Prepare has agreed.
                 if (Common::GetMyClientData()->btFriendMax >= kFullFriendLimit)
                     return;
                 if (m_pExpansion && m_pExpansion->Prepare())
                     m_pExpansion->Show(true);
             });
    OnButton(GetIfAny<pf::Button>("MessageSendButton"),
             [this]
             {
                 // The box can be closed while the button still takes touches, so the state is
                 // asked again here. The selected user number travels along as the recipient.
                 if (!HasTown() || !MailBoxSystem::GetOpenValue())
                     return;
                 Sound("check01.ogg");
                 TownScene::mediator->Notify(MailBoxEvent::ComposeMail, pf::Variant(m_uSelectedSeq));
             });
    for (const char* name : {"FriendListView", "RequestListView"})
        if (auto* list = GetIfAny<pf::ListView>(name))
            list->addEventListener(
                [this](pf::SceneNode*, pf::ListView::EventType type)
                {
                    // Both lists share this handler, which reacts when the touch on an item ends.
                    // CurrentList then tells which list was meant.
                    if (type == pf::ListView::EventType::SelectedItemEnd)
                        SelectFriendItemEvent();
                });
    m_bInitialized = true;
    return true;
}

// Places the friends panel with its right edge left of the middle and the mail panel with its left
// edge right of it, both lowered by 58. Each moves by d, so under a common parent the gap is twice
// that: a visible width of 1280 and a panel of 500 give d = 28 and a gap of 56. A panel wider than
// half the screen makes d negative, and the two overlap.
void UIMailBox::PlacePanels()
{
    auto* friends = GetIfAny<pf::SceneNode>("FriendBase");
    auto* mail = GetIfAny<pf::SceneNode>("MailBase");
    if (!friends)
        return;
    // The two panels stand apart by a tenth of the room the left one leaves twice over.
    const float d = (pf::Stage::Get().getVisibleSize().width - 2.0f * friends->getContentSize().width) * 0.1f;
    auto centreOf = [](const pf::SceneNode* node)
    {
        const pf::SceneNode* parent = node->getParent();
        const pf::Extent2 size = parent ? parent->getContentSize() : pf::Extent2::ZERO;
        return pf::Float2{size.width * 0.5f, size.height * 0.5f};
    };
    const pf::Float2 left = centreOf(friends);
    friends->setAnchorPoint({1.0f, 0.5f});
    friends->setPosition({left.x - d, left.y - 58.0f});
    if (mail)
    {
        const pf::Float2 right = centreOf(mail);
        mail->setAnchorPoint({0.0f, 0.5f});
        mail->setPosition({right.x + d, right.y - 58.0f});
    }
}

// Must run once per window. Faces and icons are scaled from their current values, so a second run
// would double them again; the check at the start of Initialize prevents that.
void UIMailBox::FitNineSlices()
{
    const pf::SceneNode* friendTab = GetIfAny<pf::SceneNode>("FriendTab");
    for (const char* name : {"FriendBase", "FriendListBackground", "FriendTab", "RequestTab", "MessageTab",
                             "MailBase", "MessageBase"})
        if (auto* plate = GetIfAny<pf::NineSliceImage>(name))
        {
            // All tab plates take the size of FriendTab so that they match, while the other plates
            // keep their own.
            const bool tabPlate = std::string_view(name).find("Tab") != std::string_view::npos;
            const pf::Extent2 size =
                tabPlate && friendTab ? friendTab->getContentSize() : plate->getContentSize();
            // The wanted size is worked out before the insets change and set after them, so the
            // plate ends at that size whatever the insets do to it.
            plate->setCapInsets(kCapInsets);
            plate->setContentSize(size);
        }
    // Faces are built at twice the size and halved, so their corners stay sharp.
    auto halve = [](pf::NineSliceImage* face, const pf::Extent2& size)
    {
        // A face for an area of 160 by 60 is built at 320 by 120 and shown at half scale, so it
        // covers the same area.
        face->setCapInsets(kCapInsets);
        face->setContentSize({size.width * 2.0f, size.height * 2.0f});
        face->setScale(0.5f);
    };
    for (const char* name : {"FriendAddSprite", "FriendDelSprite", "FriendDelPanel", "MessageSendSprite",
                             "MessageSendPanel", "ReqAcceptSprite", "ReqAcceptPanel", "ReqRejectSprite"})
        if (auto* face = GetIfAny<pf::NineSliceImage>(name))
            if (pf::SceneNode* parent = face->getParent())
                halve(face, parent->getContentSize());
    // These two are fitted to their own size instead of their parent's.
    for (const char* name : {"NoticeSprite", "DisplayNick"})
        if (auto* face = GetIfAny<pf::NineSliceImage>(name))
            halve(face, face->getContentSize());
    for (const auto& [iconName, labelName] :
         {std::pair{"FriendAddIcon", "FriendAddLabel"}, std::pair{"FriendDeleteIcon", "FriendDeleteLabel"},
          std::pair{"MessageSendIcon", "MessageSendLabel"}, std::pair{"ReqAcceptIcon", "ReqAcceptLabel"},
          std::pair{"ReqRejectIcon", "ReqRejectLabel"}})
    {
        if (auto* icon = GetIfAny<pf::SceneNode>(iconName))
        {
            // Multiplies the scale from the layout instead of replacing it, so icons of different
            // scales keep their proportions.
            icon->setScale(icon->getScale() * 2.0f);
            if (const pf::SceneNode* parent = icon->getParent())
            {
                icon->setAnchorPoint({0.0f, 0.5f});
                icon->setPosition({15.0f, parent->getContentSize().height * 0.5f});
            }
        }
        if (auto* label = GetIfAny<pf::SceneNode>(labelName))
        {
            label->setScale(label->getScale() * 2.0f);
            if (const pf::SceneNode* parent = label->getParent())
            {
                const pf::Extent2 size = parent->getContentSize();
                label->setAnchorPoint({0.5f, 0.5f});
                label->setPosition({size.width * 0.5f + 15.0f, size.height * 0.5f + 2.0f});
            }
        }
    }
}

// Opens on the friends tab with nothing selected. A closed mail system does not keep the window
// shut: an alert appears, the send button gets a lock, and the friend lists remain usable.
void UIMailBox::Show(bool refresh)
{
    if (!HasTown())
        return;
    TownScene::mediator->Hide(Tag::UILobbyHUD);
    ChangeTab(1);
    // ChangeTab returns early when the friends tab is already open, so the selection is cleared
    // and the panels are redrawn here in any case.
    m_uSelectedSeq = 0;
    m_bForceRefresh = false;
    RefreshInProcess();
    if (!MailBoxSystem::GetOpenValue())
    {
        if (AlertPopupUI* alert =
                AlertPopupUI::OpenAlertPopup(Cloud::MapData::GetTownScene(), Text(kTextClosed), {}, 0))
            alert->SetIconRect(pf::Rect2(125, 290, 45, 55));
        if (auto* send = GetIfAny<pf::Button>("MessageSendButton"))
        {
            // One lock, however often the closed box is opened.
            if (!send->getChildByTag(kLockTag))
                if (pf::ImageNode* lock = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(542, 70, 63, 65)))
                {
                    const pf::Extent2 size = send->getContentSize();
                    lock->setAnchorPoint({0.5f, 0.5f});
                    lock->setPosition({size.width * 0.5f, size.height * 0.5f});
                    lock->setTag(kLockTag);
                    send->addChild(lock);
                }
            send->setTouchEnabled(false);
        }
    }
    IUserInterface::Show(refresh);
}

// Asks the server for fresh friend data, while the wallet, the expand button and the dots are
// drawn at once from what the client holds. The server time is requested just while the mail
// system is open.
void UIMailBox::Refresh()
{
    SystemPacketSend::UpdateFriendInformation(FRIEND_UI_MAILBOX);
    RefreshWallet();
    SetShown(GetIfAny<pf::SceneNode>("FriendExpandButton"),
             Common::GetMyClientData()->btFriendMax < kFullFriendLimit);
    if (MailBoxSystem::GetOpenValue())
        SystemPacketSend::MAILBOX::RequestGetServerTime();
    NoticeNewFriend();
}

void UIMailBox::Hide()
{
    if (!HasTown())
        return;
    // Closing every window also reaches a hidden mail box: it must not bring the HUD back then.
    if (!IsDisplayed())
    {
        IUserInterface::Hide();
        return;
    }
    TownScene::mediator->ShowHUD();
    // Clearing the selection first makes RefreshInProcess put the panels back to their empty look,
    // so the next opening does not start with an old conversation.
    m_uSelectedSeq = 0;
    RefreshInProcess();
    // The HUD is visible again from here on, so its mail mark is brought in line with the unread
    // count.
    TownScene::mediator->Notify(MailBoxSystem::GetUnreadMailCount() != 0 ? TownHUDEvent::MailMarkOn
                                                                         : TownHUDEvent::MailMarkOff,
                                pf::Variant());
    for (const char* name : {"FriendListView", "RequestListView"})
        if (auto* list = GetIfAny<pf::ListView>(name))
            list->removeAllItems();
    TownScene* town = Cloud::MapData::GetTownScene();
    // The help pages belong to the town and would stay on screen after the mail box is gone. Those
    // not open are skipped.
    for (const int tag : {MailBoxHelpPopupUIFrontPage::kRegistTag, MailBoxHelpPopupUIBackPage::kRegistTag})
        if (auto* page = dynamic_cast<CommonUI*>(town->getChildByTag(tag)))
            if (page->isVisible() && page->isOpenedFlag())
                page->closeUISelf(town);
    IUserInterface::Hide();
}

pf::ListView* UIMailBox::CurrentList() const
{
    // Any tab number other than 1 leads to the requests list.
    return GetIfAny<pf::ListView>(m_btOpenTab == 1 ? "FriendListView" : "RequestListView");
}

PlayWithUserLayout* UIMailBox::RowOf(pf::ListView* list, std::uint32_t userSeq) const
{
    return list ? FriendProcess::GetLayoutFromList(list, userSeq) : nullptr;
}

void UIMailBox::OnHelpButton()
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    if (TownScene* town = Cloud::MapData::GetTownScene())
        MailBoxHelpPopupUIPage::OpenPage(town, MailBoxHelpPopupUIFrontPage::kRegistTag);
}

// Works on the friends list whichever tab is open. If the selected user has no row there, nothing
// happens.
void UIMailBox::SetFriendListFocusing(bool on) const
{
    if (PlayWithUserLayout* row = RowOf(GetIfAny<pf::ListView>("FriendListView"), m_uSelectedSeq))
        row->SetSelect(on);
}

void UIMailBox::NoticeNewFriend()
{
    SetShown(GetIfAny<pf::SceneNode>("FriendTabRedDot"), FriendProcess::GetNewFriendExist());
    SetShown(GetIfAny<pf::SceneNode>("RequestTabRedDot"), FriendProcess::GetNewRequestExist());
}

// Drives the dot attached by UtilGUI, not the registered FriendTabRedDot and RequestTabRedDot,
// which belong to NoticeNewFriend.
void UIMailBox::SetVisibleRedDot(const std::string& name, bool visible)
{
    UtilGUI::SetVisibleRedDot(Get<pf::SceneNode>(name), visible);
}

void UIMailBox::IconVisible(std::uint32_t userSeq, bool visible)
{
    auto* list = GetIfAny<pf::ListView>("FriendListView");
    if (!list)
        return;
    // The loop does not stop at the first match, so each row of that user gets the same dot.
    for (pf::SceneNode* item : list->getItems())
        if (auto* row = dynamic_cast<PlayWithUserLayout*>(item); row && row->GetUserseq() == userSeq)
            row->SetVisibleRedDot(visible);
}

void UIMailBox::ForceSelectFriend(std::uint32_t userSeq)
{
    // The number is stored before the lists are rebuilt, since UpdateFriendList ends in
    // RefreshInProcess. If the user has no row in the open list, the selection falls back to 0
    // there.
    m_uSelectedSeq = userSeq;
    UpdateFriendList();
}

void UIMailBox::ForceRequestAddFriend(std::uint32_t userSeq)
{
    FriendProcess::AddUser(Cloud::MapData::GetTownScene(), GetIfAny<pf::ListView>("FriendListView"), userSeq);
}

void UIMailBox::FailedNotEnoughGold()
{
    if (HasTown())
        TownScene::mediator->ShowNotify(static_cast<UIPopupNotify::IconMode>(2));
}

void UIMailBox::ChangeTab(std::uint8_t tab)
{
    // Choosing the open tab again does nothing, so the lists are not rebuilt. A caller that needs
    // a rebuild calls UpdateFriendList itself.
    if (tab == m_btOpenTab)
        return;
    m_btOpenTab = tab;
    // The notice of the opened tab is cleared before UpdateFriendList, whose last step redraws the
    // dots from these flags. In the other order the dot would stay lit on the tab just opened.
    FriendProcess::SetNewFriendNotice(tab, false);
    const bool friends = tab == 1;
    for (const char* name : {"FriendListView", "FriendAddButton", "FriendDelButton"})
        SetShown(GetIfAny<pf::SceneNode>(name), friends);
    for (const char* name : {"RequestListView", "RequestAcceptButton", "RequestRejectButton"})
        SetShown(GetIfAny<pf::SceneNode>(name), !friends);
    if (auto* plate = GetIfAny<pf::SceneNode>("FriendTab"))
        plate->setColor(friends ? kSelectedTab : kOtherTab);
    if (auto* plate = GetIfAny<pf::SceneNode>("RequestTab"))
        plate->setColor(friends ? kOtherTab : kSelectedTab);
    UpdateFriendList();
}

// Sorts the stored friends, rebuilds both lists and the mail list from them and then checks the
// selection again. The sort works directly on the client data, so other users of vecFriends see
// the new order too.
void UIMailBox::UpdateFriendList()
{
    PlayWithUserLayout* selected = RowOf(GetIfAny<pf::ListView>("FriendListView"), m_uSelectedSeq);
    // Stable, so friends with equal keys keep their stored order.
    auto& friends = Common::GetMyClientData()->vecFriends;
    std::stable_sort(friends.begin(), friends.end(),
                     [](const FriendInfo& a, const FriendInfo& b)
                     {
                         // The system row comes first, then friends with unread mail, then those
                         // online. An offline friend with unread mail therefore stands above an
                         // online one without. Equal entries compare false both ways, as the sort
                         // demands.
                         const bool aSystem = a.uUserSeq == kSystemRow;
                         const bool bSystem = b.uUserSeq == kSystemRow;
                         if (aSystem != bSystem)
                             return aSystem;
                         if (a.bUnreadMail != b.bUnreadMail)
                             return a.bUnreadMail;
                         return a.bOnline && !b.bOnline;
                     });
    FriendProcess::UpdateUserList(GetIfAny<pf::ListView>("FriendListView"), &selected,
                                  GetIfAny<pf::Label>("FriendCountLabel"),
                                  PlayWithUserLayout::MODE_MAILBOX_FRIEND, MailBoxSystem::GetNewMailFromGM());
    FriendProcess::UpdateRequestFriendList(GetIfAny<pf::ListView>("RequestListView"),
                                           GetIfAny<pf::Label>("RequestCountLabel"));
    MailBoxSystem::UpdateMailList();
    // Has to follow the rebuild, because the selected user may have lost his row and the panels
    // must then fall back to the empty look.
    RefreshInProcess();
    NoticeNewFriend();
}

void UIMailBox::SelectFriendItemEvent()
{
    pf::ListView* list = CurrentList();
    if (!list)
        return;
    // The old row is looked up before m_uSelectedSeq changes, as the number is the one link to it.
    PlayWithUserLayout* old = RowOf(list, m_uSelectedSeq);
    auto* row = dynamic_cast<PlayWithUserLayout*>(list->getItem(list->getCurSelectedIndex()));
    if (!row)
        return;
    Sound("check01.ogg");
    if (old)
    {
        // Deselecting before selecting matters when both are the same row, which then ends up
        // selected.
        old->SetSelect(false);
        row->SetSelect(true);
        m_uSelectedSeq = row->GetUserseq();
        // Touching the selected row again does not load its mails anew unless m_bForceRefresh asks
        // for it.
        if (!m_bForceRefresh && row->GetUserseq() == old->GetUserseq())
            return;
    }
    else
    {
        row->SetSelect(true);
        m_uSelectedSeq = row->GetUserseq();
    }
    // Requests have no mails to show, so loading them is limited to the friends tab of an open
    // mail system.
    if (MailBoxSystem::GetOpenValue() && m_btOpenTab == 1)
        ShowMailsSelectedFriend();
    RefreshInProcess();
    m_bForceRefresh = false;
}

// Brings the buttons and panels in line with the selected row. There are four cases: no row, the
// system row, a friend and a request. A disabled button is paired with a visible cover panel, so
// the two calls for one button take opposite values and must be changed together.
void UIMailBox::RefreshInProcess()
{
    auto* messages = GetIfAny<pf::ListView>("MessageListView");
    auto* send = GetIfAny<pf::Button>("MessageSendButton");
    auto* remove = GetIfAny<pf::Button>("FriendDelButton");
    auto* accept = GetIfAny<pf::Button>("RequestAcceptButton");
    auto* sendPanel = GetIfAny<pf::SceneNode>("MessageSendPanel");
    auto* removePanel = GetIfAny<pf::SceneNode>("FriendDelPanel");
    auto* acceptPanel = GetIfAny<pf::SceneNode>("ReqAcceptPanel");
    auto* notice = GetIfAny<pf::SceneNode>("NoticeLayout");
    auto* header = GetIfAny<pf::SceneNode>("DisplayNickLayout");
    auto* nick = GetIfAny<pf::SceneNode>("DisplayNick");
    auto* nickLabel = GetIfAny<pf::Label>("DisplayNickLabel");

    // The number alone is not enough: a user who is no longer in the open list counts as no
    // selection.
    PlayWithUserLayout* row = m_uSelectedSeq == 0 ? nullptr : RowOf(CurrentList(), m_uSelectedSeq);
    if (!row)
    {
        if (messages)
        {
            messages->removeAllItems();
            messages->setVisible(false);
        }
        SetEnabled(send, false);
        SetShown(sendPanel, true);
        SetEnabled(remove, false);
        SetShown(removePanel, true);
        SetShown(notice, true);
        SetShown(header, false);
        // Forgets a user whose row has gone, so that a later row with that number is not selected
        // by itself.
        m_uSelectedSeq = 0;
        SetEnabled(accept, false);
        SetShown(acceptPanel, true);
        return;
    }
    // Messages of the system row can be read but not answered, and the row cannot be removed, so
    // send and remove stay covered.
    if (m_uSelectedSeq == kSystemRow)
    {
        SetShown(messages, true);
        SetEnabled(send, false);
        SetShown(sendPanel, true);
        SetEnabled(remove, false);
        SetShown(removePanel, true);
        SetShown(notice, false);
        SetShown(header, true);
        if (nick)
            nick->setColor({85, 67, 67});
        if (nickLabel)
        {
            nickLabel->setTextColor({255, 255, 255, 255});
            nickLabel->setString(Text(kTextSystemNick));
        }
        // A rebuild may have replaced the row, so the highlight is set again.
        row->SetSelect(true);
        return;
    }
    if (row->GetMode() == PlayWithUserLayout::MODE_MAILBOX_FRIEND)
    {
        SetShown(messages, true);
        SetEnabled(send, true);
        SetShown(sendPanel, false);
        SetEnabled(remove, true);
        SetShown(removePanel, false);
        SetShown(notice, false);
        SetShown(header, true);
        if (nick)
            nick->setColor({255, 255, 255});
        if (nickLabel)
        {
            nickLabel->setTextColor({0, 0, 0, 255});
            if (row->GetOnline())
            {
                char text[512];
                // The translated text is the format and takes the user name for its one string
                // placeholder. Long results are cut at 511 characters.
                std::snprintf(text, sizeof text, Text(kTextOnlineNick).c_str(), row->GetUserName().c_str());
                nickLabel->setString(text);
            }
            else
                nickLabel->setString(Text(kTextOffline));
        }
        row->SetSelect(true);
    }
    else
    {
        SetShown(messages, false);
        SetShown(notice, true);
        SetShown(header, false);
        // A request the player sent himself waits for the other side, so accept is open for
        // received ones alone.
        const bool received = row->GetMode() == PlayWithUserLayout::MODE_RECEIVED_REQUEST;
        SetEnabled(accept, received);
        SetShown(acceptPanel, !received);
    }
    // Comes last because the friend case above has just enabled sending. The two cases that return
    // early have already disabled it.
    if (!MailBoxSystem::GetOpenValue())
    {
        SetEnabled(send, false);
        SetShown(sendPanel, true);
    }
}

void UIMailBox::OnFriendRemoveButton()
{
    // Does nothing while a title message is up. Besides the remove button,
    // OnClickRequestResponseButton also leads here to withdraw a sent request.
    if (TitleMessageOn() || !HasTown())
        return;
    pf::ListView* list = CurrentList();
    if (!list || !dynamic_cast<PlayWithUserLayout*>(list->getItem(list->getCurSelectedIndex())))
        return;
    Sound("popup01.ogg");
    pf::NineSliceImage* icon = pf::NineSliceImage::create("ui13_a8.pvr.ccz", pf::Rect2(720, 0, 80, 80));
    if (icon)
        icon->setScale(0.4f);
    // Nothing is removed yet; that happens in the callback once the player confirms.
    TownScene::mediator->ShowAlertPopup(stAlert(
        icon, nullptr, Text(kTextRemove), 1, [this] { OnOkFriendRemoveButton(); }, Text(kTextRemoveButton)));
}

void UIMailBox::OnOkFriendRemoveButton()
{
    // The open tab and the selection are read at the time of confirming, not when the question was
    // asked. The tab also decides which count label is updated.
    FriendProcess::RemoveUser(
        CurrentList(), m_uSelectedSeq,
        GetIfAny<pf::Label>(m_btOpenTab == 1 ? "FriendCountLabel" : "RequestCountLabel"));
    m_uSelectedSeq = 0;
}

// Answer 1 comes from the accept button and 2 from the reject button. Title messages, the friends
// tab and an empty list each stop it before a row is looked up.
void UIMailBox::OnClickRequestResponseButton(std::uint8_t answer)
{
    if (TitleMessageOn() || m_btOpenTab != 2)
        return;
    pf::ListView* list = GetIfAny<pf::ListView>("RequestListView");
    if (!list || list->getItems().empty())
        return;
    auto* row = dynamic_cast<PlayWithUserLayout*>(list->getItem(list->getCurSelectedIndex()));
    if (!row)
        return;
    // A received request sends either answer to the server at once. Rejecting a sent one means
    // withdrawing it and takes the other branch.
    if (row->GetMode() != PlayWithUserLayout::MODE_SENT_REQUEST || answer == 1)
        SystemPacketSend::FriendRequestResult(row->GetUserseq(), answer);
    else
        OnFriendRemoveButton(); // withdrawing his own request goes through the confirmation
}

// Sets the labels to the exact amounts without counting up. The shown values and the fractions are
// reset along with them, so a later count starts from what is on screen.
void UIMailBox::RefreshWallet()
{
    m_uShownGold = RecomputeGold();
    m_uShownDiamonds = RecomputeDiamonds();
    m_fGoldCarry = m_fDiaCarry = 0.0f;
    if (auto* gold = GetIfAny<pf::Label>("GoldLabel"))
        gold->setString(Number("%u", m_uShownGold));
    if (auto* dia = GetIfAny<pf::Label>("DiaLabel"))
        dia->setString(Number("%u", m_uShownDiamonds));
}

// Lets the spent amount rise from the named label and vanish. The sound plays even if the label
// could not be made.
void UIMailBox::FloatSpent(const char* anchor, std::uint32_t amount)
{
    auto* target = GetIfAny<pf::Label>(anchor);
    pf::Label* label = pf::Label::createWithTTF(Number("- %u", amount), "fonts/ArchivoBlack-Regular.ttf", 16);
    if (label)
    {
        label->setAlignment(pf::TextHAlignment::Center, pf::TextVAlignment::Center);
        label->setTextColor({255, 255, 255, 255});
        label->enableOutline(kTormoColour, 2);
        // The target may sit deep in the layout, so its position goes through world space into
        // this window's own. Without a target the label keeps its default position.
        if (target)
            label->setPosition(convertToNodeSpace(target->convertToWorldSpaceAR({0.0f, 0.0f})));
        addChild(label);
        // Rises 30 units in one second, fast at first, and then removes itself, so nobody has to
        // keep the pointer.
        label->runAction(pf::Sequence::create(
            {pf::Eased::create(pf::MoveBy::create(1.0f, {0.0f, 30.0f}), pf::Ease::Out, 3.0f),
             pf::Hide::create(), pf::RemoveSelf::create()}));
    }
    Sound("cash_buy.ogg");
}

void UIMailBox::ShowUsingGold()
{
    // Must be read first, because RecomputeGold overwrites iGold. With 500 before and 380 after,
    // 120 floats up.
    const auto before = static_cast<std::uint32_t>(Common::GetMyClientData()->iGold);
    const std::uint32_t now = RecomputeGold();
    const std::uint32_t spent = before - now;
    if (spent == 0)
        return;
    FloatSpent("GoldLabel", spent);
    if (auto* gold = GetIfAny<pf::Label>("GoldLabel"))
        gold->setString(Number("%u", now));
    // Keeps the counter equal to the label, so UpdateValue does not count again from the old
    // amount.
    m_uShownGold = now;
}

void UIMailBox::ShowUsingFriendExpansionDia()
{
    // The amount is the fixed price of the purchase popup. iDia is read as it stands, so the
    // client data must already hold the new balance.
    FloatSpent("DiaLabel", UIFriendExpansionPurchase::kPrice);
    if (auto* dia = GetIfAny<pf::Label>("DiaLabel"))
        dia->setString(Number("%u", static_cast<std::uint32_t>(Common::GetMyClientData()->iDia)));
}

// Counts the labels up towards the client's amounts, gold and diamonds side by side. It counts
// upwards only: an amount below the shown one is written directly when the count ends.
void UIMailBox::UpdateValue(float dt)
{
    const MyClientData* me = Common::GetMyClientData();
    const auto gold = static_cast<std::uint32_t>(me->iGold);
    const auto dia = static_cast<std::uint32_t>(me->iDia);
    // Each step keeps its fraction, else a fast frame rate would round every step to zero.
    auto advance = [dt](std::uint32_t& shown, float& carry, std::uint32_t target)
    {
        // If a call adds 0.4, the first two calls move nothing and the third moves 1 and keeps
        // 0.2.
        carry += dt * kCountPerSecond;
        const auto step = static_cast<std::uint32_t>(carry);
        carry -= static_cast<float>(step);
        // The target is above the shown value at both calls, so the unsigned difference cannot
        // wrap. Comparing the difference also stops the step from overshooting.
        if (target - shown > step)
            shown += step;
        else
            shown = target;
    };
    if (gold > m_uShownGold)
    {
        advance(m_uShownGold, m_fGoldCarry, gold);
        if (auto* label = GetIfAny<pf::Label>("GoldLabel"))
            label->setString(Number("%d", static_cast<int>(m_uShownGold)));
        // Gold is still on its way but diamonds are not behind, so the second count below is
        // skipped.
        if (dia <= m_uShownDiamonds)
            return;
    }
    else if (dia <= m_uShownDiamonds)
    {
        // Neither amount is behind any more, so the timer stops, the fractions are dropped and
        // both labels get the exact amounts.
        unschedule(kCountUpKey);
        m_fGoldCarry = m_fDiaCarry = 0.0f;
        if (auto* label = GetIfAny<pf::Label>("GoldLabel"))
            label->setString(Number("%d", me->iGold));
        if (auto* label = GetIfAny<pf::Label>("DiaLabel"))
            label->setString(Number("%d", me->iDia));
        return;
    }
    advance(m_uShownDiamonds, m_fDiaCarry, dia);
    if (auto* label = GetIfAny<pf::Label>("DiaLabel"))
        label->setString(Number("%d", static_cast<int>(m_uShownDiamonds)));
}
