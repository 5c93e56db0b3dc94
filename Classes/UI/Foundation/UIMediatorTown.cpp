/*
 * Registers the town's windows by tag and puts named operations in front of them. Construction
 * loads the windows from a static table, apart from a few left for EnsureUI, and then makes the
 * event link. Most Show operations fetch their window with GetValidUI, fill it with data and show
 * it last; the fetched pointer is used unchecked, so the window must already be registered.
 * Several of them first ask IsMessageOn and do nothing while a message is in the way. ShowHUD and
 * CloseOpenedPopup instead coordinate several windows, scene children outside the registry and the
 * daily join flag.
 */
#include "UI/Foundation/UIMediatorTown.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Guide/GuideSystem.h"
#include "Town/TownScene.h"
#include "UI/Clan/UIClanChatEditBox.h"
#include "UI/Clan/UIClanInfo.h"
#include "UI/Clan/UIClanIntroEditBox.h"
#include "UI/Clan/UIClanJoin_Renewal.h"
#include "UI/Clan/UIClanMain_Renewal.h"
#include "UI/Clan/UIClanMatchWait.h"
#include "UI/Clan/UIPopupClanCreateStep.h"
#include "UI/Clan/UIPopupClanDefaultMarkEdit.h"
#include "UI/Clan/UIPopupClanDonation.h"
#include "UI/Clan/UIPopupClanInvite.h"
#include "UI/Clan/UIPopupClanMarkEdit.h"
#include "UI/Clan/UIPopupClanMatch.h"
#include "UI/Clan/UIPopupClanMemberEdit.h"
#include "UI/Clan/UIPopupClanMemberInfo.h"
#include "UI/Clan/UIPopupClanNameEdit.h"
#include "UI/Clan/UIPopupClanUpgrade.h"
#include "UI/Events/UIMailBox.h"
#include "UI/Events/UIPopupBeginnerEventNotice.h"
#include "UI/Events/UIPopupDailyBonus.h"
#include "UI/Events/UIPopupEventNotice.h"
#include "UI/Events/UIPopupMailEditBox.h"
#include "UI/Events/UIPopupPassMission.h"
#include "UI/Events/UIRewardNotify.h"
#include "UI/Events/UISarTorPass.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Help/TownHUDHelpPopupUI.h"
#include "UI/Help/TownMenuHelpPopupUI.h"
#include "UI/Help/UIGuideStartNormalMatch.h"
#include "UI/Help/UIGuideUnlockMode.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Lobby/UIPopupBRMenu.h"
#include "UI/Lobby/UIPopupHistory.h"
#include "UI/Lobby/UIPopupMenu.h"
#include "UI/Lobby/UIPopupResetKDA.h"
#include "UI/Lobby/UIPopupTownUserInfo.h"
#include "UI/Ranking/League/UILeagueMatchWaiting.h"
#include "UI/Ranking/UILobbyRanking.h"
#include "UI/Ranking/UIPopupLobbyMedal.h"
#include "UI/Shop/UIClanEquipShop.h"
#include "UI/Shop/UIClassPackage.h"
#include "UI/Shop/UIClassPackageErrorPopup.h"
#include "UI/Shop/UIEquipShop.h"
#include "UI/Shop/UILimitedPackage.h"
#include "UI/Shop/UILobbyHeroShop.h"
#include "UI/Shop/UIMannequin.h"
#include "UI/Shop/UISelectHeroPackage.h"
#include "UI/Town/UIAlert.h"
#include "UI/Town/UIBombModeWaiting.h"
#include "UI/Town/UICharacterChange.h"
#include "UI/Town/UIPopupSelectGameMode.h"
#include "UI/Town/UIPopupToyBuy.h"
#include "UI/Town/UITownInteraction.h"

#include "pf/Actions.h"
#include "pf/Stage.h"

#include <algorithm>

namespace
{

using Tag = UITag::Town;

// UIPopupClanDefaultMarkEdit can carry 0 here, as ShowClanEditMark hands it a z-order with each
// call.
UITagTable<Tag> DefaultTable()
{
    return {
        {Tag::UILobbyHUD, MakeTagRow<UILobbyHUD>(100)},
        {Tag::UIPopupBeginnerEventNotice, MakeTagRow<UIPopupBeginnerEventNotice>(260)},
        {Tag::UIPopupEventNotice, MakeTagRow<UIPopupEventNotice>(260)},
        {Tag::UIPopupDailyBonus, MakeTagRow<UIPopupDailyBonus>(260)},
        {Tag::UILobbyHeroShop, MakeTagRow<UILobbyHeroShop>(100)},
        {Tag::UIPopupSelectGameMode, MakeTagRow<UIPopupSelectGameMode>(400)},
        {Tag::UIPopupBRMenu, MakeTagRow<UIPopupBRMenu>(410)},
        {Tag::UILobbyRanking, MakeTagRow<UILobbyRanking>(100)},
        {Tag::UIPopupLobbyMedal, MakeTagRow<UIPopupLobbyMedal>(410)},
        {Tag::UIPopupLobbyFriend, MakeTagRow<UIPopupLobbyFriend>(120)},
        {Tag::UIPopupPhoneSearch, MakeTagRow<UIPopupPhoneSearch>(20100)},
        {Tag::UIPopupClanCreateStep, MakeTagRow<UIPopupClanCreateStep>(820)},
        {Tag::UIClanJoin_Renewal, MakeTagRow<UIClanJoin_Renewal>(800)},
        {Tag::UIClanChatEditBox, MakeTagRow<UIClanChatEditBox>(1140)},
        {Tag::UIClanMain_Renewal, MakeTagRow<UIClanMain_Renewal>(800)},
        {Tag::UIPopupClanDefaultMarkEdit, MakeTagRow<UIPopupClanDefaultMarkEdit>(0)},
        {Tag::UIPopupClanNameEdit, MakeTagRow<UIPopupClanNameEdit>(930)},
        {Tag::UIPopupClanDonation, MakeTagRow<UIPopupClanDonation>(930)},
        {Tag::UIPopupClanInvite, MakeTagRow<UIPopupClanInvite>(1140)},
        {Tag::UIPopupClanUpgrade, MakeTagRow<UIPopupClanUpgrade>(930)},
        {Tag::UIPopupClanMatch, MakeTagRow<UIPopupClanMatch>(930)},
        {Tag::UIPopupClanJoinWaitList, MakeTagRow<UIPopupClanJoinWaitList>(930)},
        {Tag::UIPopupClanMarkEdit, MakeTagRow<UIPopupClanMarkEdit>(930)},
        {Tag::UIPopupClanMemberInfo, MakeTagRow<UIPopupClanMemberInfo>(930)},
        {Tag::UIPopupClanMemberEdit, MakeTagRow<UIPopupClanMemberEdit>(930)},
        {Tag::UIClanIntroEditBox, MakeTagRow<UIClanIntroEditBox>(940)},
        {Tag::UIClanInfo, MakeTagRow<UIClanInfo>(900)},
        {Tag::UIClanMatchWait, MakeTagRow<UIClanMatchWait>(1140)},
        {Tag::UIPopupResetKDA, MakeTagRow<UIPopupResetKDA>(1220)},
        {Tag::UIPopupInputName, MakeTagRow<UIPopupInputName>(20000)},
        {Tag::UIClassPackage, MakeTagRow<UIClassPackage>(10650)},
        {Tag::UIMannequin, MakeTagRow<UIMannequin>(10655)},
        {Tag::UIClassPackageErrorPopup, MakeTagRow<UIClassPackageErrorPopup>(10660)},
        {Tag::UIMailBox, MakeTagRow<UIMailBox>(10600)},
        {Tag::UIPopupMenu, MakeTagRow<UIPopupMenu>(100)},
        {Tag::UISarTorPass, MakeTagRow<UISarTorPass>(100)},
        {Tag::UICharacterChange, MakeTagRow<UICharacterChange>(1400)},
        {Tag::UILeagueMatchWaiting, MakeTagRow<UILeagueMatchWaiting>(1320)},
        {Tag::LeagueMatchRegionSelect, MakeTagRow<LeagueMatch::RegionSelect::UI>(1300)},
        {Tag::UIPopupMailEditBox, MakeTagRow<UIPopupMailEditBox>(10601)},
        {Tag::UIPopupTownUserInfo, MakeTagRow<UIPopupTownUserInfo>(100)},
        {Tag::UIPopupNotify, MakeTagRow<UIPopupNotify>(10700)},
        {Tag::UIPopupHistory, MakeTagRow<UIPopupHistory>(110)},
        {Tag::UITownInteraction, MakeTagRow<UITownInteraction>(10800)},
        {Tag::UIPopupToyBuy, MakeTagRow<UIPopupToyBuy>(100)},
        {Tag::UISelectHeroPackage, MakeTagRow<UISelectHeroPackage>(1201)},
        {Tag::UIBombModeWaiting, MakeTagRow<UIBombModeWaiting>(1160)},
        {Tag::UIGuideStartNormalMatch, MakeTagRow<GuideSystem::UIGuideStartNormalMatch>(430)},
        {Tag::UIGuideUnlockMode, MakeTagRow<GuideSystem::UIGuideUnlockMode>(420)},
        {Tag::UILimitedPackage, MakeTagRow<UILimitedPackage>(420)},
        {Tag::UICashShop, MakeTagRow<UICashShop>(1200)},
        {Tag::UIBuyCheck, MakeTagRow<UIBuyCheck>(20000)},
        {Tag::UIAlert, MakeTagRow<UIAlert>(20200)},
        {Tag::UIRewardNotify, MakeTagRow<UIRewardNotify>(20100)},
        {Tag::UIPopupPassMission, MakeTagRow<UIPopupPassMission>(110)},
        {Tag::UIEquipShop, MakeTagRow<UIEquipShop>(500)},
        {Tag::UIClanEquipShop, MakeTagRow<UIClanEquipShop>(910)},
    };
}

// Names the windows the constructor skips. Code that reaches for one of these with GetValidUI has
// to call EnsureUI first, as SetLeagueMatchRegion does.
bool IsOnDemand(Tag tag)
{
    return tag == Tag::UILeagueMatchWaiting || tag == Tag::LeagueMatchRegionSelect ||
           tag == Tag::UIBombModeWaiting || tag == Tag::UIGuideStartNormalMatch;
}

// Guild number 0 stands for "no clan"; the answer is read from the client data on each call, so
// joining or leaving shows at once.
bool HasClan()
{
    return Common::GetMyClientData()->stGuild.uGuildNo != 0;
}

} // namespace

// ---- Table and construction ----

UITagTable<Tag>& UIMediatorTown::Table()
{
    // Built on the first call, which keeps it independent of the order in which static objects are
    // initialised. The reference is writable, and a changed row affects windows loaded afterwards,
    // not those already created.
    static UITagTable<Tag> table = DefaultTable();
    return table;
}

void UIMediatorTown::ResetTable()
{
    // Assigns into the same static object, so references from Table() stay good. Row pointers
    // taken from FindRow before the reset should be looked up again.
    Table() = DefaultTable();
}

const UITagRow* UIMediatorTown::FindRow(Tag tag)
{
    return FindTagRow(Table(), tag);
}

UIMediatorTown::UIMediatorTown(TownScene* scene) : UIMediator(scene)
{
    // The upper bound is the highest tag value. A tag added above 58 needs this bound raised, and
    // the one in CloseOpenedPopup as well, or its window is neither loaded nor closed.
    for (std::uint32_t i = 0; i <= 58; ++i)
    {
        const Tag tag = static_cast<Tag>(i);
        if (!IsOnDemand(tag))
            LoadUI(tag);
    }
    // The link exists only from here on, so a window must not ask for GetEventLink while it is
    // being loaded by the loop above.
    m_pEventLink = std::make_unique<UIEventLink>(UIEventLink{scene, this});
}

UIMediatorTown::~UIMediatorTown() = default;

void UIMediatorTown::LoadUI(Tag tag)
{
    // The phone search window is the one that gets a scene node tag of its own, 8; the others pass
    // the invalid tag and are reached through the registry.
    LoadFromRow(tag, FindRow(tag), tag == Tag::UIPopupPhoneSearch ? 8 : pf::SceneNode::kInvalidTag);
}

void UIMediatorTown::EnsureUI(Tag tag)
{
    // The check keeps a repeated call from creating a second window under the same tag.
    if (!HasUI(tag))
        LoadUI(tag);
}

// ---- Town-wide questions ----

bool UIMediatorTown::ProcessESC() const
{
    IUserInterface* front = nullptr;
    // Later windows win ties, as they are drawn over earlier ones of the same z-order.
    for (const UITag::Town tag : GetStoredTags())
    {
        IUserInterface* ui = Find(tag);
        // A window that does not take the back key is passed over even when it lies on top, so the
        // key reaches the next suitable window below it.
        if (ui == nullptr || !ui->TakesBackKey() || !ui->IsDisplayed() || !ui->isVisible())
            continue;
        // With z-orders 100, 930, 930 and 410 in stored order, front moves to 100, to the first
        // 930 and then to the second; 410 does not replace it.
        if (front == nullptr || ui->getLocalZOrder() >= front->getLocalZOrder())
            front = ui;
    }
    // False tells the caller that no window used the key, which leaves it free to react in its own
    // way.
    if (front == nullptr)
        return false;
    front->onBackKeyRelease(m_pScene);
    return true;
}

// Answers whether something on screen must be dealt with before another window may open. Although
// const, it has a visible effect: asking while the party banner is up makes the banner shake, so
// it should not be polled every frame.
bool UIMediatorTown::IsMessageOn() const
{
    if (m_pScene->IsMessageBoxShown())
        return true;
    pf::SceneNode* banner = m_pScene->getChildByTag(kPartyBannerTag);
    if (banner && banner->isVisible())
    {
        // A banner that is already moving is left alone; otherwise repeated questions would stack
        // shakes on top of each other.
        if (banner->getRunningActionCount() == 0)
        {
            // The three moves add up to zero (20 - 40 + 20), so the banner ends where it began.
            // One round takes 0.16 seconds and ten rounds 1.6 seconds.
            auto* shake = pf::Sequence::create({pf::MoveBy::create(0.04f, pf::Float2{20.0f, 0.0f}),
                                                pf::MoveBy::create(0.08f, pf::Float2{-40.0f, 0.0f}),
                                                pf::MoveBy::create(0.04f, pf::Float2{20.0f, 0.0f})});
            banner->runAction(pf::Repeat::create(shake, 10));
        }
        return true;
    }
    // An open clan invite blocks only while its accept is pending; merely being displayed is not
    // enough. The cast relies on the table creating a UIPopupClanInvite for this tag.
    const auto* invite = static_cast<const UIPopupClanInvite*>(Find(Tag::UIPopupClanInvite));
    if (invite && invite->IsDisplayed())
        return invite->IsAcceptPending();
    return false;
}

bool UIMediatorTown::HasCustomShowFunc(Tag tag) const
{
    // Tags are matched by number, not by name, so renumbering UITag::Town means updating this list
    // too.
    switch (static_cast<std::uint32_t>(tag))
    {
    case 0:
    case 3:
    case 10:
    case 11:
    case 16:
    case 26:
    case 27:
    case 30:
    case 37:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
    case 51:
    case 52:
    case 53:
    case 54:
        return true;
    default:
        return false;
    }
}

// Covers windows that are plain children of the scene, found by T's own tag and not through the
// registry.
template <class T> bool IsVisibleOldUI(TownScene* scene)
{
    if (!scene)
        return false;
    pf::SceneNode* child = scene->getChildByTag(T::kRegistTag);
    return child && child->isVisible();
}
// The template body lives in this file, so each type used from elsewhere needs an explicit
// instantiation here; without one the caller fails to link.
template bool IsVisibleOldUI<TownHUDHelpPopupUI>(TownScene*);
template bool IsVisibleOldUI<TownMenuHelpPopupUI>(TownScene*);

// Collects the answer from three places: registered windows, the menu's own child popup, and
// popups that hang directly on the scene. The checks run in that order and the first hit ends the
// search.
bool UIMediatorTown::IsPopupOpened()
{
    // The HUD and the two match waiting windows may stay up without counting as a popup.
    if (IsAnyDisplayedExcept({Tag::UILobbyHUD, Tag::UILeagueMatchWaiting, Tag::UIBombModeWaiting}))
        return true;
    if (GetValidUI<UIPopupMenu>(Tag::UIPopupMenu)->CheckOpenChildPopup())
        return true;
    if (IsDisplayed(Tag::UICashShop) || IsDisplayed(Tag::UIEquipShop))
        return true;
    // These two popups are not in the registry, so their visibility as scene children is the only
    // sign of them.
    for (const int tag : {kDailyGiftPopupTag, kRandEventPopupTag})
    {
        pf::SceneNode* popup = m_pScene ? m_pScene->getChildByTag(tag) : nullptr;
        if (popup && popup->isVisible())
            return true;
    }
    return IsVisibleOldUI<TownMenuHelpPopupUI>(m_pScene) || IsVisibleOldUI<TownHUDHelpPopupUI>(m_pScene);
}

// Clears the town back to its HUD: registered windows first, then the help and option windows that
// sit on the scene. The HUD check comes last, once the rest has been closed. Unlike IsPopupOpened,
// it needs a scene.
void UIMediatorTown::CloseOpenedPopup()
{
    // Starts at 1, so the window with tag 0 is not hidden. The range also covers tags without a
    // window, such as 3, 55 and on-demand ones not yet loaded, and IsDisplayed has to cope with
    // those.
    for (std::uint32_t i = 1; i <= 58; ++i)
        if (IsDisplayed(static_cast<Tag>(i)))
            Hide(static_cast<Tag>(i));
    for (const int tag : {TownHUDHelpPopupUI::kRegistTag, TownMenuHelpPopupUI::kRegistTag})
    {
        pf::SceneNode* child = m_pScene->getChildByTag(tag);
        if (!child || !child->isVisible())
            continue;
        // Visibility alone is not enough: the child must also be a CommonUI with its opened flag
        // set, so one that is already closing is not closed twice.
        if (auto* help = dynamic_cast<CommonUI*>(child); help && help->isOpenedFlag())
            help->closeUISelf(m_pScene);
    }
    // dynamic_cast turns a missing child into null as well, so one test covers both an absent
    // window and one of another type.
    if (auto* options = dynamic_cast<IUserInterface*>(m_pScene->getChildByTag(kOptionSettingTag));
        options && options->IsDisplayed())
        options->Hide();
    // ShowHUD does more than show a window: it may raise the daily bonus and advance the guide.
    // Calling it with the HUD already up would run that sequence again.
    if (!IsDisplayed(Tag::UILobbyHUD))
        ShowHUD();
}

// Runs the start-of-town sequence, and its order matters. The daily bonus goes first because it
// sets the join flag that TryShowNotifyClassPackage requires, and because the guide step below
// depends on whether the bonus is open.
void UIMediatorTown::ShowHUD() const
{
    UIEvent::Notify<GuideEvent>(m_pEventLink->pScene, m_pEventLink->pMediator, GuideEvent::ShowGuideRedDots,
                                {});
    TryShowDailyBonusPopup();
    GetValidUI<UILobbyHUD>(Tag::UILobbyHUD)->Show(true);
    TryShowNotifyClassPackage();
    // The guide waits while the daily bonus is open, so the two do not compete for the player.
    if (!GetValidUI<UIPopupDailyBonus>(Tag::UIPopupDailyBonus)->IsOpen())
        GuideSystem::ProceedStep();
    UIEvent::Notify<GuideEvent>(m_pEventLink->pScene, m_pEventLink->pMediator,
                                GuideEvent::RefreshGuideRedDots, {});
}

// Shows the bonus once per cleared join flag. With the flag at 0 and the window closed, it sets
// the flag to 1 and shows the window; the next call sees 1 and returns.
void UIMediatorTown::TryShowDailyBonusPopup() const
{
    auto* bonus = GetValidUI<UIPopupDailyBonus>(Tag::UIPopupDailyBonus);
    if (Cloud::NetData::GetJoinToday() != 0 || bonus->IsOpen())
        return;
    Cloud::NetData::SetJoinToday(1);
    bonus->Show(true);
}

pf::Rect2 UIMediatorTown::GetClassPackageRect(int package)
{
    // The two pictures lie side by side, each 256 by 256: package 0 starts at x = 0, and any other
    // value selects the one at x = 256.
    return package == 0 ? pf::Rect2(0.0f, 0.0f, 256.0f, 256.0f) : pf::Rect2(256.0f, 0.0f, 256.0f, 256.0f);
}

// Announces a class package after the current hero's grade has changed. The early returns leave
// bGradeChanged set, so a change that arrives during the guide or before the daily join is looked
// at again on a later call.
void UIMediatorTown::TryShowNotifyClassPackage() const
{
    if (GuideSystem::IsInGuideProcess() || Cloud::NetData::GetJoinToday() == 0)
        return;
    MyClientData* me = Common::GetMyClientData();
    const unsigned hero = me->btCurrentChar;
    // A hero outside 1-28 has no record and no bit.
    if (hero < 1 || hero > 28)
        return;
    GameRecord& record = me->stRecord[hero - 1];
    if (!record.bGradeChanged)
        return;
    // Hero 1 uses bit 0 and hero 28 uses bit 27, while records are indexed by the same hero - 1.
    const std::uint64_t bit = std::uint64_t{1} << (hero - 1);
    // Grades up to 22 belong to package 0 and grades from 23 to package 1.
    const int package = record.btNormalGrade <= 22 ? 0 : 1;
    if (Common::ClassPackage::GetGetCPackage(static_cast<unsigned char>(package)) & bit)
    {
        // The function runs when the reward window closes, by which time the town may be gone. It
        // therefore captures nothing and looks up both the scene and the mediator afresh before
        // opening the package window.
        SetRewardNotifyCloseFunc(
            []
            {
                if (!Cloud::MapData::GetTownScene() || !TownScene::mediator)
                    return;
                GameSoundMgr::s_inst.Play2D("popup01.ogg", 1.0f, false, 1.0f, 0.0f);
                TownScene::mediator->Show(Tag::UIClassPackage, true);
            });
        SetCustomRewardData("ui9_a8.pvr.ccz", GetClassPackageRect(package), "REWARD");
        // Title kind 0 and equip kind 0 lead ShowRewardNotify past both of its standard image
        // calls, leaving the picture to the custom data pushed above.
        ShowRewardNotify(2, 0, 0, 0, {});
    }
    // Cleared even when the package bit is not set, so one grade change is examined once and not
    // on each return to the HUD.
    record.bGradeChanged = false;
}

// Tests a point against the interaction menu's rectangle. It does not ask whether the menu is
// displayed; a caller that cares must check that itself.
bool UIMediatorTown::IsOutOfInteractionUI(const pf::Float2& point) const
{
    const auto* menu = GetValidUI<UITownInteraction>(Tag::UITownInteraction);
    // The point counts y down from the top, while nodes count it up from the bottom. With a
    // visible height of 720, y = 100 becomes 620.
    const pf::Float2 local{point.x, pf::Stage::Get().getVisibleSize().height - point.y};
    const pf::Extent2& size = menu->getContentSize();
    const pf::Float2& anchor = menu->getAnchorPoint();
    const pf::Float2 position = menu->getPosition();
    // Position refers to the anchor, so the lower left corner is found by stepping back by size
    // times anchor. A 200 by 100 menu at (300, 300) with anchor (0.5, 0.5) starts at (200, 250).
    const pf::Rect2 rect(position.x - size.width * anchor.x, position.y - size.height * anchor.y, size.width,
                         size.height);
    return !rect.containsPoint(local);
}

// ---- Show operations ----

void UIMediatorTown::ShowClan()
{
    Show(HasClan() ? Tag::UIClanMain_Renewal : Tag::UIClanJoin_Renewal, true);
}

// Opens the clan window that fits the player's membership and puts the requested clan's details
// into it. Clan number 0 is ignored.
void UIMediatorTown::ShowClanInfo(std::uint32_t clanNo, const std::string&)
{
    if (clanNo == 0)
        return;
    if (!HasClan())
    {
        auto* join = GetValidUI<UIClanJoin_Renewal>(Tag::UIClanJoin_Renewal);
        join->Show(true);
        join->ShowInteractionClanInfo(clanNo);
        return;
    }
    auto* main = GetValidUI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal);
    main->Show(true);
    // For the player's own clan the main window is enough; details are added only for another
    // clan.
    if (clanNo != Common::GetMyClientData()->stGuild.uGuildNo)
        main->ShowInteractionClanInfo(clanNo);
}

// A blocking message ends the call before the window is touched, so an earlier mode and callback
// stay in place.
void UIMediatorTown::ShowPhoneSearchPopup(UIPopupPhoneSearch::Mode mode,
                                          const UIPopupPhoneSearch::SearchCallback& callback)
{
    if (IsMessageOn())
        return;
    auto* ui = GetValidUI<UIPopupPhoneSearch>(Tag::UIPopupPhoneSearch);
    ui->SetMode(mode);
    ui->SetSearchCallback(callback);
    ui->Show(true);
}

void UIMediatorTown::ShowFriendPopup(PlayWithGameType&& type)
{
    if (IsMessageOn())
        return;
    auto* ui = GetValidUI<UIPopupLobbyFriend>(Tag::UIPopupLobbyFriend);
    ui->setPlayWithType(type);
    ui->Show(true);
}

void UIMediatorTown::ShowCashShop(ChargeIndex tab)
{
    if (IsMessageOn())
        return;
    // Here the window is shown before its content is chosen, the reverse of most Show operations,
    // so the requested tab is the last selection made.
    GetValidUI<UICashShop>(Tag::UICashShop)->Show(true);
    SelectCashShopTab(tab);
}

// The caller supplies the z-order, which lets the same picker appear above whichever window asked
// for it. No message check is made.
void UIMediatorTown::ShowClanEditMark(const std::function<void(std::uint8_t)>& pick,
                                      const std::function<void()>& close, int zOrder)
{
    auto* ui = GetValidUI<UIPopupClanDefaultMarkEdit>(Tag::UIPopupClanDefaultMarkEdit);
    ui->SetFuncAndZOrder(pick, close, zOrder);
    ui->Show(true);
}

void UIMediatorTown::ShowInputNamePopup(UIPopupInputName::InputNameType type, const std::string& text,
                                        int value, const std::function<void(const std::string&)>& done,
                                        const std::function<void()>& cancel, int extra)
{
    auto* ui = GetValidUI<UIPopupInputName>(Tag::UIPopupInputName);
    ui->SetInputInfo(type, text, value, done, cancel, extra);
    ui->Show(true);
}

// Fills the shared reward window in one of two ways. Title kinds 1 to 21 use a normal image with
// value, and equipKind and items are ignored; for 0 or from 22 up, the title is set and value is
// ignored. For example, kind 5 with value 300 gives a normal image, while kind 22 with equip kind
// 3 gives a title and an equipment image.
void UIMediatorTown::ShowRewardNotify(std::uint8_t kind, std::uint8_t titleKind, std::uint32_t value,
                                      std::uint8_t equipKind, std::vector<int>&& items) const
{
    auto* ui = GetValidUI<UIRewardNotify>(Tag::UIRewardNotify);
    ui->SetType(kind);
    // The same window serves successive rewards, so images of the last one are removed before new
    // ones are set.
    ui->ClearImages();
    if (titleKind >= 1 && titleKind <= 21)
    {
        ui->SetRewardImageNormal(titleKind, value);
    }
    else
    {
        ui->SetTitle(titleKind);
        if (equipKind != 0)
            ui->SetRewardImageEquip(equipKind, std::move(items));
    }
    ui->Show(true);
}

void UIMediatorTown::ShowErrorCheckPopup(std::uint32_t code, pf::VariantList&& values)
{
    auto* ui = GetValidUI<UIClassPackageErrorPopup>(Tag::UIClassPackageErrorPopup);
    ui->SetErrorMessageCode(code, std::move(values));
    ui->Show(true);
}

void UIMediatorTown::ShowBuyCheckPopup(eBuyCheckType kind, std::uint32_t index, int count,
                                       const std::function<void(pf::SceneNode*)>& callback)
{
    if (IsMessageOn())
        return;
    auto* ui = GetValidUI<UIBuyCheck>(Tag::UIBuyCheck);
    // The index is narrowed to 8 bits, so callers must stay within 0 to 255; 256 would arrive as
    // 0.
    ui->SetSelectItem(kind, static_cast<std::uint8_t>(index), count, callback);
    ui->Show(true);
}

void UIMediatorTown::ShowHeroSelectPopup(std::uint8_t mode)
{
    if (IsMessageOn())
        return;
    auto* ui = GetValidUI<UISelectHeroPackage>(Tag::UISelectHeroPackage);
    ui->SetPopUpMode(mode);
    ui->Show(true);
}

void UIMediatorTown::ShowClanIntroducePopup(const std::function<bool(const std::string&)>& callback)
{
    if (IsMessageOn())
        return;
    auto* ui = GetValidUI<UIClanIntroEditBox>(Tag::UIClanIntroEditBox);
    // The wrapper drops the callback's bool result and holds a copy, so the caller's function
    // object need not live on. An empty callback takes the other branch, since wrapping it would
    // give a callable that throws std::bad_function_call when used.
    if (callback)
        ui->SetOKCallback([callback](const std::string& text) { callback(text); });
    else
        ui->SetOKCallback(UIClanIntroEditBox::OKCallback());
    ui->Show(true);
}

void UIMediatorTown::ShowNotify(UIPopupNotify::IconMode mode)
{
    auto* ui = GetValidUI<UIPopupNotify>(Tag::UIPopupNotify);
    ui->SetMode(mode);
    ui->Show(true);
}

void UIMediatorTown::ShowHistoryPopup(std::uint8_t hero)
{
    auto* ui = GetValidUI<UIPopupHistory>(Tag::UIPopupHistory);
    ui->SetCharNo(hero);
    ui->Show(true);
}

void UIMediatorTown::ShowTownToyBuyPopup(TAG_TOY toy)
{
    auto* ui = GetValidUI<UIPopupToyBuy>(Tag::UIPopupToyBuy);
    ui->SetToyType(toy);
    ui->Show(true);
}

// A new alert replaces the current one: a displayed window is hidden first, then filled and shown
// again with the new data.
void UIMediatorTown::ShowAlertPopup(const stAlert& alert)
{
    auto* ui = GetValidUI<UIAlert>(Tag::UIAlert);
    if (ui->IsDisplayed())
        ui->Hide();
    ui->SetInfo(alert);
    ui->Show(true);
}

void UIMediatorTown::ShowTownUserInfo(std::uint32_t userSeq)
{
    auto* ui = GetValidUI<UIPopupTownUserInfo>(Tag::UIPopupTownUserInfo);
    ui->SetUserSeq(userSeq);
    ui->Show(true);
}

void UIMediatorTown::ShowInteraction(const UserInfor* user)
{
    auto* ui = GetValidUI<UITownInteraction>(Tag::UITownInteraction);
    ui->SetTarget(user);
    ui->Show(true);
}

// Differs from the overload above in the kind of target alone. A bare nullptr fits both overloads
// and does not compile.
void UIMediatorTown::ShowInteraction(const CCharDummy* dummy)
{
    auto* ui = GetValidUI<UITownInteraction>(Tag::UITownInteraction);
    ui->SetTarget(dummy);
    ui->Show(true);
}

void UIMediatorTown::ShowCharacterChangePopup(const std::function<void(std::uint8_t)>& callback,
                                              bool usableOnly)
{
    auto* ui = GetValidUI<UICharacterChange>(Tag::UICharacterChange);
    ui->SetShowUsableCharacterOnly(usableOnly);
    ui->SetButtonCallback(callback);
    ui->Show(true);
}

// ---- Pass-through operations ----

void UIMediatorTown::CreateToyIcon(TownToyObject* toy)
{
    GetValidUI<UILobbyHUD>(Tag::UILobbyHUD)->CreateToyListButton(toy);
}

// Does nothing unless the clan main window is displayed. The team is added before its state is
// applied, and the state step needs both a nonzero state and apply; state 0 with apply set just
// adds the team.
void UIMediatorTown::SetClanMatchAddTeamState(GuildMatchTeam* team, std::uint8_t state, bool apply)
{
    auto* ui = GetValidUI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal);
    if (!ui->IsDisplayed())
        return;
    ui->AddTeam(team);
    if (state != 0 && apply)
        ui->TeamMatchState(state, true);
}

ChargeIndex UIMediatorTown::GetCashShopIndex() const
{
    return GetValidUI<UICashShop>(Tag::UICashShop)->GetChargeIndexType();
}

void UIMediatorTown::SelectCashShopTab(ChargeIndex tab)
{
    GetValidUI<UICashShop>(Tag::UICashShop)->ShowSelectedTabList(tab);
}

// Reads the target held by the member edit window, so the answer is whatever that window was last
// given.
std::uint32_t UIMediatorTown::GetClanMemberUserSeq() const
{
    return GetValidUI<UIPopupClanMemberEdit>(Tag::UIPopupClanMemberEdit)->GetTargetUserSeq();
}

// Like the other mail calls below, this goes to the mailbox whether or not it is displayed.
void UIMediatorTown::RecvMailProcess(std::uint32_t value, MailInfo* mail)
{
    GetValidUI<UIMailBox>(Tag::UIMailBox)->RecvMailProcess(value, mail);
}

void UIMediatorTown::MailBoxReceiveItem(const MailInfo& mail)
{
    GetValidUI<UIMailBox>(Tag::UIMailBox)->RecvItemProcess(mail);
}

void UIMediatorTown::MailBoxRewardRefused(std::uint32_t mailNo)
{
    GetValidUI<UIMailBox>(Tag::UIMailBox)->RewardAnswered(mailNo);
}

void UIMediatorTown::MailBoxSetServerTime(std::int64_t time)
{
    GetValidUI<UIMailBox>(Tag::UIMailBox)->SetServerTime(time);
}

void UIMediatorTown::ClanInfoMarkNode(pf::SceneNode* node)
{
    GetValidUI<UIClanInfo>(Tag::UIClanInfo)->SetMarkNode(node);
}

// Adds an entry with each call and does not replace the previous one.
void UIMediatorTown::SetCustomRewardData(const std::string& texture, const pf::Rect2& rect,
                                         const std::string& caption) const
{
    GetValidUI<UIRewardNotify>(Tag::UIRewardNotify)->PushBackCustomRewardData(texture, rect, caption);
}

void UIMediatorTown::SetRewardNotifyCloseFunc(const std::function<void()>& func) const
{
    GetValidUI<UIRewardNotify>(Tag::UIRewardNotify)->SetCloseFunc(func);
}

void UIMediatorTown::SetClanJoinWaitRecord(UIPopupClanJoinWaitList::GuildJoinWaitRecord&& record)
{
    // The record is moved on, so the caller must not rely on its contents afterwards.
    GetValidUI<UIPopupClanJoinWaitList>(Tag::UIPopupClanJoinWaitList)->AddRecord(std::move(record));
}

void UIMediatorTown::SetLeagueMatchRegion(const std::vector<LeagueMatch::RegionSelect::RegionData>& regions)
{
    // This window is not built with the town. The first call creates it, and later calls reuse it
    // with the new regions; without this step the lookup below could find no window.
    EnsureUI(Tag::LeagueMatchRegionSelect);
    GetValidUI<LeagueMatch::RegionSelect::UI>(Tag::LeagueMatchRegionSelect)->SetRegions(regions);
}
