/*
 * Drives the menu for a character picked in town, either a connected user or a dummy carrying its
 * owner's number. SetTarget stores that number and some flags rather than a pointer, and the Find
 * methods look the figure up again on each use, so a target that left yields null. The target has
 * to be set before Show, which drops the menu in from above; Hide and each accepted new target
 * wipe the old one. A yellow ring moves from model to model to mark the target, and the buttons
 * send requests, open windows or hand over to InteractionSystem.
 */
#include "UI/Town/UITownInteraction.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/AssertLog.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "Social/FriendProcess.h"
#include "System/InteractionSystem.h"
#include "Town/CCharDummy.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace
{
using Tag = UITag::Town;
constexpr const char* kSource = "jni/../../../Classes/UI/Town/UITownInteraction.cpp";

constexpr const char* kHighlightAtlas = "effect16_a8.pvr.ccz";
const pf::Rect2 kHighlightRect(0.0f, 0.0f, 300.0f, 300.0f);
constexpr float kHighlightScale = 0.07f;
constexpr int kHighlightZOrder = 10;
constexpr std::uint16_t kHighlightCameraMask = 2;

constexpr int kPlayTogetherIconTag = 0;
constexpr float kDropInSeconds = 1.5f;
constexpr float kBlinkSeconds = 1.0f;
constexpr int kBlinkCount = 5;
constexpr std::uint8_t kFriendMatchStage = 1;
// The friend list the play-with-friends window opens on.
constexpr FriendUIType kFriendListForParty = static_cast<FriendUIType>(0);

// The scale goes with the rectangle, because the cut-outs differ in size: 80 wide at 0.45 gives
// 36, 105 at 0.38 gives about 40.
struct IconLook
{
    const char* atlas;
    pf::Rect2 rect;
    float scale;
};
const IconLook kJoinRoomIcon{"ui_a8.pvr.ccz", pf::Rect2(230.0f, 780.0f, 80.0f, 70.0f), 0.45f};
const IconLook kFollowIcon{"ui_a8.pvr.ccz", pf::Rect2(0.0f, 500.0f, 70.0f, 70.0f), 0.5f};
const IconLook kPartyInviteIcon{"ui_a8.pvr.ccz", pf::Rect2(70.0f, 500.0f, 105.0f, 70.0f), 0.38f};
const IconLook kAddFriendIcon{"ui4_a8.pvr.ccz", pf::Rect2(630.0f, 400.0f, 60.0f, 50.0f), 0.7f};

// False without a local user, in which case Hide still raises ProfileShown.
bool RidesCamera()
{
    const UserInfor* me = UserInfoManager::MyClient;
    return me != nullptr && UtilChar::IsToyState(*me, TAG_TOY_CAMERA);
}

// Without a mediator the event is dropped.
void Raise(TownHUDEvent event)
{

    if (TownScene::mediator != nullptr)
        UIEvent::Notify(Cloud::MapData::GetTownScene(), TownScene::mediator, event, {});
}
} // namespace

UITownInteraction::UITownInteraction() = default;

UITownInteraction::~UITownInteraction()
{
    // The ring may still hang on a character's model, which would keep it after this window's own
    // reference is gone.
    if (m_pHighlight)
        m_pHighlight->removeFromParent();
}

bool UITownInteraction::Initialize()
{
    setVisible(false);
    if (pf::NineSliceImage* ring = pf::NineSliceImage::create(kHighlightAtlas, kHighlightRect))
    {
        ring->setScale(kHighlightScale);
        ring->setColor(pf::Rgb8::YELLOW);
        ring->setPosition3D(pf::Float3{0.0f, 0.1f, 0.0f});
        // Flat on the ground under the character.
        ring->setRotation3D(pf::Float3{-90.0f, 0.0f, 0.0f});
        ring->setLocalZOrder(kHighlightZOrder);
        ring->setCameraMask(kHighlightCameraMask);
        // This reference keeps the ring alive while it has no parent: before the first target and
        // after each detach.
        m_pHighlight = pf::Ref<pf::NineSliceImage>(ring);
    }
    m_pCountryIcon = Get<pf::ImageNode>("CountryIcon");
    m_pNickNameLabel = Get<pf::Label>("NickNameLabel");
    m_pPlayTogetherButton = Get<pf::Button>("PlayTogetherButton");
    m_pClanButton = Get<pf::Button>("ClanButton");
    m_pClanDisabled = Get<pf::SceneNode>("ClanDisabled");
    m_pProfileCardButton = Get<pf::Button>("ProfileCardButton");
    if (m_pProfileCardButton)
    {
        m_pProfileCardButton->setVisible(false);
        m_pProfileCardButton->setEnabled(false);
    }
    // The window takes the place of its background, so that a touch on it is a touch on the menu.
    setTouchEnabled(true);
    if (auto* background = Get<pf::Widget>("Background"))
    {
        setPosition(background->getPosition());
        setContentSize(background->getContentSize());
        setAnchorPoint(background->getAnchorPoint());
        // The window now carries the background's position and anchor, so the background itself
        // goes to the window's origin; otherwise the offset would apply twice.
        background->setAnchorPoint(pf::Float2(0.0f, 0.0f));
        background->setPosition(pf::Float2(0.0f, 0.0f));
    }
    // Read only after the window has taken the background's position, since Show lets the menu
    // drop to this point.
    m_vHomePosition = getPosition();
    m_pMailButton = Get<pf::Button>("MailButton");
    m_pMailDisabled = Get<pf::SceneNode>("MailDisabled");
    for (pf::Button* button : {m_pMailButton, m_pPlayTogetherButton, m_pClanButton, m_pProfileCardButton})
        if (button)
            button->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                          { OnTouchedMenuButton(sender, type); });
    m_bInitialized = true;
    return true;
}

void UITownInteraction::onTouchEnded(pf::Touch* touch)
{
    // Widgets swallow the touches they claim: the tap test behind never sees this one.
    IUserInterface::onTouchEnded(touch);
}

// ---- Target ----

void UITownInteraction::SetTarget(const UserInfor* user)
{
    if (user == nullptr)
        return;
    // The local player's own character is refused unless InteractionSystem allows it. Like a null
    // user, it leaves the previous target as it was.
    if (UtilChar::IsMy(*user) && !InteractionSystem::IsEnableInteractWithMySelf())
        return;
    // Also resets the dummy and room-master flags, which this overload does not set itself; a
    // dummy targeted earlier would otherwise leave them on.
    ClearTargetInfo();
    m_bHasTarget = true;
    m_uTargetUserSeq = user->uUserSeq;
    m_uTargetClanId = user->uGuildNo;
    m_bTargetIsFriend = FriendProcess::IsMyFriend(m_uTargetUserSeq);
    // Comes last, because the ring finds its model through the flags and number stored above.
    AttachHighlight();
}

void UITownInteraction::SetTarget(const CCharDummy* dummy)
{
    if (dummy == nullptr)
        return;
    ClearTargetInfo();
    m_bHasTarget = true;
    // Must be set before AttachHighlight, which would otherwise look for the number among the
    // connected users.
    m_bTargetIsDummy = true;
    m_uTargetUserSeq = dummy->GetOwnerUserSeq();
    // A master number of 0 means no room to join. Only the flag is kept; ProcessPlayTogether reads
    // the number again.
    m_bTargetIsRoomMaster = dummy->GetFMasterSequence() != 0;
    m_bTargetIsFriend = FriendProcess::IsMyFriend(m_uTargetUserSeq);
    m_uTargetClanId = dummy->GetClan();
    AttachHighlight();
}

void UITownInteraction::ClearTargetInfo()
{
    DetachHighlight();
    m_bHasTarget = false;
    m_uTargetUserSeq = 0;
    m_bTargetIsDummy = false;
    m_bTargetIsFriend = false;
    m_bTargetIsRoomMaster = false;
    m_uTargetClanId = 0;
}

std::uint32_t UITownInteraction::GetCurrentTargetUserSeq() const
{
    // 0 stands for no target.
    return m_bHasTarget ? m_uTargetUserSeq : 0;
}

const UserInfor* UITownInteraction::FindTargetUser() const
{
    // The two finders exclude each other: with a dummy as target this one gives null, even if its
    // owner's number belongs to a connected user.
    if (!m_bHasTarget || m_bTargetIsDummy)
        return nullptr;
    const UserInfoManager* users = Manager::User();
    return users != nullptr ? users->GetUserByUserSeq(m_uTargetUserSeq) : nullptr;
}

const CCharDummy* UITownInteraction::FindTargetDummy() const
{
    if (!m_bHasTarget || !m_bTargetIsDummy)
        return nullptr;
    const TownScene* town = Cloud::MapData::GetTownScene();
    return town != nullptr ? town->FindDummy(m_uTargetUserSeq) : nullptr;
}

// Gives null once the figure is gone; OnTouchedMenuButton takes that as a sign to close the menu.
pf::SceneNode* UITownInteraction::FindTargetModel() const
{
    if (const CCharDummy* dummy = FindTargetDummy())
        return dummy->GetSprite3D();
    if (const UserInfor* user = FindTargetUser())
        return user->pCharModel;
    return nullptr;
}

void UITownInteraction::AttachHighlight()
{
    if (!m_pHighlight)
    {
        AssertLog::Line(kSource, "AttachHighlight", __LINE__);
        return;
    }
    pf::SceneNode* model = FindTargetModel();
    // Without a model the ring stays where it is, and on the right model nothing changes, so the
    // refresh methods can call this freely.
    if (model == nullptr || m_pHighlight->getParent() == model)
        return;
    // A node has one parent at a time, so the ring has to leave the old model before it joins the
    // new one.
    m_pHighlight->removeFromParent();
    model->addChild(m_pHighlight.get());
}

void UITownInteraction::DetachHighlight()
{
    if (!m_pHighlight)
    {
        AssertLog::Line(kSource, "DetachHighlight", __LINE__);
        return;
    }
    m_pHighlight->removeFromParent();
}

// Takes the ring off only if it sits on this very model; a ring on another figure is left alone.
void UITownInteraction::DetachHighlightFrom(const pf::SceneNode* model)
{
    if (m_pHighlight && model != nullptr && m_pHighlight->getParent() == model)
        m_pHighlight->removeFromParent();
}

// ---- Refresh ----

void UITownInteraction::Refresh()
{
    if (!m_bHasTarget)
    {
        AssertLog::Line(kSource, "Refresh", __LINE__);
        return;
    }
    // The figure may have been replaced since the ring was put on.
    AttachHighlight();
    RefreshPlayTogetherButton();
    RefreshClanButton();
    RefreshMailButton();
    RefreshNickName();
    RefreshCountry();
}

// Updates the friend flag that SetTarget stored and redraws just the two buttons that depend on
// it.
void UITownInteraction::RefreshFriendState()
{
    if (!m_bHasTarget)
        return;
    AttachHighlight();
    m_bTargetIsFriend = FriendProcess::IsMyFriend(m_uTargetUserSeq);
    RefreshPlayTogetherButton();
    RefreshMailButton();
}

void UITownInteraction::RefreshPlayTogetherButton()
{
    if (m_pPlayTogetherButton == nullptr)
        return;
    auto* icon = dynamic_cast<pf::ImageNode*>(m_pPlayTogetherButton->getChildByTag(kPlayTogetherIconTag));
    if (icon == nullptr)
        return;
    // Follows the branches of ProcessPlayTogether, so the two must change together. A stranger
    // gets the add-friend icon, a connected friend the party invitation, and a friend's dummy the
    // room icon if it has a master number, otherwise the follow icon.
    const IconLook& look = !m_bTargetIsFriend      ? kAddFriendIcon
                           : !m_bTargetIsDummy     ? kPartyInviteIcon
                           : m_bTargetIsRoomMaster ? kJoinRoomIcon
                                                   : kFollowIcon;
    icon->setTexture(look.atlas);
    icon->setTextureRect(look.rect);
    icon->setScale(look.scale);
}

void UITownInteraction::RefreshClanButton()
{
    // Clan id 0 means no clan; the button and its disabled picture are always set to opposite
    // states.
    if (m_pClanButton)
        m_pClanButton->setEnabled(m_uTargetClanId != 0);
    if (m_pClanDisabled)
        m_pClanDisabled->setVisible(m_uTargetClanId == 0);
}

void UITownInteraction::RefreshMailButton()
{
    if (m_pMailButton)
        m_pMailButton->setEnabled(m_bTargetIsFriend);
    if (m_pMailDisabled)
        m_pMailDisabled->setVisible(!m_bTargetIsFriend);
}

void UITownInteraction::RefreshNickName()
{
    if (m_bHasTarget)
        AttachHighlight();
    if (m_pNickNameLabel == nullptr)
        return;
    // If neither lookup finds the target, the label keeps its previous text; RefreshCountry treats
    // the flag the same way.
    if (const CCharDummy* dummy = FindTargetDummy())
        m_pNickNameLabel->setString(dummy->GetNickName());
    else if (const UserInfor* user = FindTargetUser())
        m_pNickNameLabel->setString(user->szNickname);
}

void UITownInteraction::RefreshCountry()
{
    if (m_pCountryIcon == nullptr)
        return;
    if (const CCharDummy* dummy = FindTargetDummy())
        m_pCountryIcon->setTextureRect(UtilGUI::GetFlagRect(dummy->GetCountry()));
    else if (const UserInfor* user = FindTargetUser())
        m_pCountryIcon->setTextureRect(UtilGUI::GetFlagRect(user->btCountry));
}

// ---- Showing and hiding ----

void UITownInteraction::Show(bool refresh)
{
    if (!m_bHasTarget)
        return;
    TownScene* town = Cloud::MapData::GetTownScene();
    UIMediatorTown* mediator = TownScene::mediator;
    if (mediator != nullptr)
    {
        // A waiting window shakes instead: the ring stays on, the menu stays up above the screen.
        if (mediator->IsDisplayed(Tag::UILeagueMatchWaiting))
        {
            UIEvent::Notify(town, mediator, LeagueMatchEvent::ShakeLeagueWaitingIcon, {});
            return;
        }
        if (mediator->IsDisplayed(Tag::UIBombModeWaiting))
        {
            UIEvent::Notify(town, mediator, BombModeWaitingEvent::ShakeBombWaitingIcon, {});
            return;
        }
    }
    // A drop still running from an earlier Show would compete with the new one for the position.
    stopAllActions();
    // MoveTo starts from the current position, so this sets the height of the fall: with a visible
    // height of 720 and a home y of 300 the menu drops 420 in 1.5 s and bounces at the end.
    setPositionY(pf::Stage::Get().getVisibleSize().height);
    runAction(pf::Eased::create(pf::MoveTo::create(kDropInSeconds, m_vHomePosition), pf::Ease::BounceOut));
    Raise(TownHUDEvent::ProfileHidden);
    IUserInterface::Show(refresh);
}

void UITownInteraction::Hide()
{
    setPositionY(pf::Stage::Get().getVisibleSize().height);
    // A drop still under way would otherwise pull the menu back down to its home position.
    stopAllActions();
    ClearTargetInfo();
    // Pairs with the ProfileHidden raised by Show, but is held back while the local user rides the
    // camera toy.
    if (!RidesCamera())
        Raise(TownHUDEvent::ProfileShown);
    IUserInterface::Hide();
}

// ---- Actions ----

void UITownInteraction::OnTouchedMenuButton(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended || sender == nullptr || !m_bHasTarget)
        return;
    UIMediatorTown* mediator = TownScene::mediator;
    if (mediator != nullptr && mediator->IsMessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg", 1.0f, false, 1.0f, 0.0f);
    // A target that left only closes the menu: every action below needs its figure.
    if (!InteractionSystem::IsTargetStillConnected() || FindTargetModel() == nullptr)
    {
        InteractionSystem::FinishInteraction();
        return;
    }
    AttachHighlight();
    if (sender == m_pPlayTogetherButton)
    {
        // False is the one result that leaves the menu open, with the button blinking.
        if (ProcessPlayTogether())
            InteractionSystem::FinishInteraction();
        return;
    }
    if (sender == m_pClanButton)
    {
        if (m_uTargetClanId != 0 && mediator != nullptr)
            mediator->ShowClanInfo(m_uTargetClanId, "");
        InteractionSystem::FinishInteraction();
        return;
    }
    if (sender == m_pMailButton)
    {
        // This is null for a dummy, hence the separate flag in the test below. A connected user
        // must be found and must not be the local player.
        const UserInfor* user = FindTargetUser();
        if ((m_bTargetIsDummy || (user != nullptr && !UtilChar::IsMy(*user))) && mediator != nullptr)
            UIEvent::Notify(Cloud::MapData::GetTownScene(), mediator, TownInteractionEvent::MailToTarget, {});
        InteractionSystem::FinishInteraction();
        return;
    }
    // Any other sender, such as the profile card button, just ends the interaction.
    InteractionSystem::FinishInteraction();
}

// Returns true when the interaction may end. A friend's dummy leads to joining its room or
// following its owner, a connected friend to a party invitation, and a stranger to a friend
// request. If a request already exists, the button only blinks and the result is false.
bool UITownInteraction::ProcessPlayTogether()
{
    const std::uint8_t hero = Cloud::GUIData::GetSelectedCharacterIndex();
    if (m_bTargetIsFriend && m_bTargetIsDummy)
    {
        if (TownScene* town = Cloud::MapData::GetTownScene())
            town->ShowLoadingPopup();
        const CCharDummy* dummy = FindTargetDummy();
        // Read again rather than remembered from SetTarget: if the dummy is gone or its master
        // number has become 0, the follow request goes out instead of a join.
        const std::uint32_t master = dummy != nullptr ? dummy->GetFMasterSequence() : 0;
        if (m_bTargetIsRoomMaster && master != 0)
        {
            Cloud::MapData::SetStageType(kFriendMatchStage);
            SystemPacketSend::JoinMatch(hero, kFriendMatchStage, master, false);
        }
        else
        {
            SystemPacketSend::Interaction::RequestFollowNormalMatch(hero, m_uTargetUserSeq);
        }
        return true;
    }
    if (m_bTargetIsFriend)
    {
        // Done while the target is still set, because Hide clears it; the reservation carries the
        // user over to the later invitation.
        InteractionSystem::ReserveCurrentTargetAsPartyInvitedUser();
        SystemPacketSend::UpdateFriendInformation(kFriendListForParty);
        return true;
    }
    if (!FriendProcess::IsRequestedAlready(m_uTargetUserSeq, FriendProcess::kRequestEither))
    {
        InteractionSystem::StartProcessAddingFriend();
        return true;
    }
    if (m_pPlayTogetherButton)
    {
        // A second press can cut a blink short while the button is invisible; the Show that ends
        // the new sequence makes sure it is visible again.
        m_pPlayTogetherButton->stopAllActions();
        m_pPlayTogetherButton->runAction(
            pf::Sequence::create({pf::Blink::create(kBlinkSeconds, kBlinkCount), pf::Show::create()}));
    }
    return false;
}
