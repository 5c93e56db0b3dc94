// The small popups of the town: K/D reset, duo battle-royale menu, hero history and town user info.
#include "UI/Foundation/WidgetTouch.h"
#include "UI/Lobby/UIPopupBRMenu.h"
#include "UI/Lobby/UIPopupHistory.h"
#include "UI/Lobby/UIPopupResetKDA.h"
#include "UI/Lobby/UIPopupTownUserInfo.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Social/FriendUIType.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>
#include <cstring>

namespace
{
using Tag = UITag::Town;
// Highest hero number whose record Refresh will show; ClickOK stops one short of it.
constexpr int kLastHero = 28;
constexpr int kStageTypeDuo = 4;

void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

// A missing mediator counts as no message, so callers that go on to use the mediator still have to
// test it themselves.
bool MessageOn()
{
    return TownScene::mediator && TownScene::mediator->IsMessageOn();
}

using WidgetTouch::OnTouchEnded;

// Writes through references straight into the calling popup's own fields. The popups here share
// the town scene and ignore outside touches; dimming is the part that differs, and only the user
// info popup turns it off.
void TownPopupInfo(int& kind, bool& outside, bool& dim, bool dimOn)
{
    kind = SCENE_TOWN;
    outside = false;
    dim = dimOn;
}

// Keeps a nine-slice's content size while it takes new cap insets.
void SetInsets(pf::NineSliceImage* image, const pf::Rect2& insets)
{
    if (!image)
        return;
    const pf::Extent2 size = image->getContentSize();
    image->setCapInsets(insets);
    image->setContentSize(size);
}
} // namespace

// ---- K/D reset ----

void UIPopupResetKDA::FillDefaultPopupInfo()
{
    TownPopupInfo(m_iSceneKind, m_bCloseByOutsideTouch, m_bDimBackground, true);
}

// Kills and assists count alike: 5 kills, 3 assists and 2 deaths give 4.0. With no deaths the
// plain sum, 8.0, is returned, which avoids a division by zero. Converting to float first keeps
// fractions, so 7 over 2 is 3.5.
float UIPopupResetKDA::Ratio(int kills, int deaths, int assists)
{
    const float sum = static_cast<float>(kills) + static_cast<float>(assists);
    return deaths == 0 ? sum : sum / static_cast<float>(deaths);
}

// Built whatever hero is selected: a town without this window would end at its first lookup.
bool UIPopupResetKDA::Initialize()
{
    // A second call stops here, before the listeners would be attached again. The other popups
    // below use the same guard.
    if (m_bInitialized)
        return false;
    setContentSize(pf::Stage::Get().getVisibleSize());
    const StShopDiaData* product = ReferenceManager::ShopTable.GetShopDiaData(CHARGE_INDEX_UTIL, 1);
    if (auto* price = Get<pf::Label>("PriceLabel"))
    {
        char text[32];
        std::snprintf(text, sizeof text, "%d", product ? product->m_nPrice : 0);
        price->setString(text);
    }
    OnTouchEnded(Get<pf::Button>("OKButton"), [this](pf::SceneNode*) { ClickOK(); });
    OnTouchEnded(Get<pf::Button>("CancelButton"), [this](pf::SceneNode*) { ClickCancel(); });
    // The flag takes the base class's result, so if that fails a later call runs the whole setup
    // again.
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupResetKDA::Refresh()
{
    // Zero means no hero chosen yet, and only then is the selected one taken. A hero already set
    // survives repeated refreshes until Hide clears it.
    if (m_iHero == 0)
        m_iHero = Cloud::GUIData::GetSelectedCharacterIndex();
    if (m_iHero < 1 || m_iHero > kLastHero)
        return;
    const auto hero = static_cast<std::uint8_t>(m_iHero);
    if (auto* name = Get<pf::Label>("CharacterName"))
        name->setString(ReferenceManager::Character.GetCharName(hero));
    if (auto* icon = Get<pf::ImageNode>("CharacterIcon"))
        icon->setTextureRect(UtilGUI::GetNormalCharIconRect(hero));
    // Heroes count from 1 and records from 0, so hero 1 reads stRecord[0] and hero 28
    // stRecord[27]. The range check above has to come before this access.
    const GameRecord& record = Common::GetMyClientData()->stRecord[m_iHero - 1];
    if (auto* label = Get<pf::Label>("CurrentKDALabel"))
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.02f",
                      Ratio(static_cast<int>(record.uStatistic[0]), static_cast<int>(record.uStatistic[1]),
                            static_cast<int>(record.uStatistic[2])));
        label->setString(text);
    }
}

void UIPopupResetKDA::Hide()
{
    // Forgetting the hero lets the next opening pick up whichever one is selected by then.
    m_iHero = 0;
    IUIPopupBase::Hide();
}

void UIPopupResetKDA::ClickOK()
{
    Sound("button.ogg");
    LobbyScene* title = Common::GetLobbyScene();
    if (title && title->IsMessageOn())
        return;
    // Hero 28 is never reset; a hero outside 1-28 has no record to read.
    if (m_iHero < 1 || m_iHero >= kLastHero || !UtilChar::IsUsableCharacter(static_cast<Char>(m_iHero)))
        return;
    const GameRecord& record = Common::GetMyClientData()->stRecord[m_iHero - 1];
    // A record of zeros has nothing to reset, so no purchase is sent and the popup stays open.
    if (record.uStatistic[0] == 0 && record.uStatistic[1] == 0 && record.uStatistic[2] == 0)
        return;
    const StShopDiaData* product = ReferenceManager::ShopTable.GetShopDiaData(CHARGE_INDEX_UTIL, 1);
    // A balance equal to the price passes: at a price of 100, 99 is refused and 100 goes through.
    // A refusal leaves the popup open.
    if (product && Common::GetMyClientData()->iDia < product->m_nPrice)
    {
        if (title)
            title->SetMessageOn("", 4, true, true, false);
        return;
    }
    // Must go out before Hide, which sets m_iHero back to 0.
    SystemPacketSend::BuyResetKillDeathRatio(static_cast<unsigned char>(m_iHero));
    Hide();
    if (title)
        title->ShowLoadingPopup();
}

void UIPopupResetKDA::ClickCancel()
{
    Sound("button.ogg");
    Hide();
}

// ---- Duo battle-royale menu ----

void UIPopupBRMenu::FillDefaultPopupInfo()
{
    TownPopupInfo(m_iSceneKind, m_bCloseByOutsideTouch, m_bDimBackground, true);
}

bool UIPopupBRMenu::Initialize()
{
    if (m_bInitialized)
        return false;
    OnTouchEnded(Get<pf::Button>("EntranceButton"),
                 [this](pf::SceneNode* sender) { ClickAutoMatch(sender); });
    OnTouchEnded(Get<pf::Button>("InviteButton"), [this](pf::SceneNode*) { ClickTeam(); });
    for (const char* name : {"EntranceIcon", "InviteIcon"})
        SetInsets(Get<pf::NineSliceImage>(name), pf::Rect2(30, 30, 452, 190));
    OnTouchEnded(Get<pf::Button>("CloseButton"), [this](pf::SceneNode*) { ClickClose(); });
    // A layout without the range's button has none.
    if (auto* range = GetIfAny<pf::Button>("SingleModeButton"))
        range->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                     { onSingleModeButton(sender, type); });
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupBRMenu::ClickAutoMatch(pf::SceneNode* sender)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    // m_bRequestSent is shared with onSingleModeButton: once either path has set it, both return
    // early, so only one match request leaves this menu while it is set.
    if (!dynamic_cast<pf::Button*>(sender) || m_bRequestSent || !town)
        return;
    // Leaves before the sound and before the flag is set, so a blocked tap is silent and can be
    // repeated later.
    if (MessageOn() || Cloud::GameData::GetIsTutorial())
        return;
    Sound("check01.ogg");
    Hide();
    if (TownScene::mediator)
        TownScene::mediator->Hide(Tag::UIPopupSelectGameMode);
    town->ShowLoadingPopup();
    // Stored ahead of the join request, so the duo stage type is already in place when the request
    // goes out.
    Cloud::MapData::SetStageType(kStageTypeDuo);
    SystemPacketSend::JoinBattleRoyalDuo();
    m_bRequestSent = true;
}

void UIPopupBRMenu::onSingleModeButton(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (type != pf::Widget::TouchEventType::Ended || m_bRequestSent || !town)
        return;
    // Set before the town's callback runs, so a touch handled during that call is already turned
    // away.
    m_bRequestSent = true;
    Sound("check01.ogg");
    town->menuModeBattleRoyalCallback(sender);
    Hide();
}

void UIPopupBRMenu::ClickTeam()
{
    // Unlike ClickAutoMatch, the sound comes before the checks, so a blocked tap is still heard.
    Sound("check01.ogg");
    if (Cloud::GameData::GetIsTutorial() || !Cloud::MapData::GetTownScene() || MessageOn())
        return;
    Hide();
    if (TownScene::mediator)
        TownScene::mediator->Hide(Tag::UIPopupSelectGameMode);
    SystemPacketSend::UpdateFriendInformation(static_cast<FriendUIType>(1));
}

void UIPopupBRMenu::ClickClose()
{
    Sound("cancel01.ogg");
    Hide();
}

// ---- Hero history ----

void UIPopupHistory::FillDefaultPopupInfo()
{
    TownPopupInfo(m_iSceneKind, m_bCloseByOutsideTouch, m_bDimBackground, true);
}

bool UIPopupHistory::Initialize()
{
    if (m_bInitialized)
        return false;
    // The listener captures nothing and closes the popup through the mediator by tag, so it does
    // not depend on this object's pointer.
    if (auto* back = Get<pf::Button>("BackButton"))
        back->addClickEventListener(
            [](pf::SceneNode*)
            {
                Sound("cancel01.ogg");
                if (TownScene::mediator)
                    TownScene::mediator->Hide(Tag::UIPopupHistory);
            });
    if (auto* label = Get<pf::Label>("HistoryLabel"))
        label->setLineSpacing(10.0f);
    SetInsets(Get<pf::NineSliceImage>("BackGround"), pf::Rect2(33, 33, 94, 94));
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupHistory::SetCharNo(std::uint8_t hero)
{
    // Heroes 1 to 25 give 0 and 26 to 51 give 1, so the texture is swapped only when the hero
    // crosses to another sheet: 3 to 25 keeps it, 25 to 26 changes it. The old m_btHero is needed
    // for the comparison, so it is overwritten afterwards.
    if (hero / 26 != m_btHero / 26)
        if (auto* icon = Get<pf::ImageNode>("HeroIcon"))
            icon->setTexture(IconSheet(hero));
    m_btHero = hero;
}

void UIPopupHistory::Refresh()
{
    // A hero outside 1 to 27 leaves the previous icon and text as they were.
    if (m_btHero < 1 || m_btHero > 27)
        return;
    // Each sheet is a 5 x 5 grid of 200-unit cells, filled row by row. Hero 8 gives i = 7, so
    // column 2 and row 1, at (400, 200). Hero 26 wraps to i = 0, the first cell of the sheet that
    // SetCharNo switched to.
    const int i = (m_btHero - 1) % 25;
    if (auto* icon = Get<pf::ImageNode>("HeroIcon"))
        icon->setTextureRect(pf::Rect2(200.0f * (i % 5), 200.0f * (i / 5), 200, 200));
    // The text number is the base plus the hero, so hero 8 reads string 1100008.
    if (auto* label = Get<pf::Label>("HistoryLabel"))
        label->setString(ReferenceManager::Language.GetString(1100000 + m_btHero));
}

// ---- Town user info ----

void UIPopupTownUserInfo::FillDefaultPopupInfo()
{
    TownPopupInfo(m_iSceneKind, m_bCloseByOutsideTouch, m_bDimBackground, false);
}

bool UIPopupTownUserInfo::Initialize()
{
    if (m_bInitialized)
        return false;
    OnTouchEnded(Get<pf::Button>("OkayButton"), [this](pf::SceneNode*) { ClickIgnore(); });
    OnTouchEnded(Get<pf::Button>("CloseButton"), [this](pf::SceneNode*) { ClickClose(); });
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

// Undoes the swap that ClickIgnore leaves behind, so a reopened popup starts on its normal page
// and not on the confirmation.
void UIPopupTownUserInfo::Show(bool refresh)
{
    if (auto* background = Get<pf::SceneNode>("BackGround"))
        background->setVisible(true);
    if (auto* complete = Get<pf::SceneNode>("CompleteBackGround"))
        complete->setVisible(false);
    IUIPopupBase::Show(refresh);
}

void UIPopupTownUserInfo::Refresh()
{
    // The user is looked up by sequence number on each refresh instead of being held by pointer.
    // When the user is not found, the label keeps its earlier text.
    const UserInfor* user = Manager::User() ? Manager::User()->GetUserByUserSeq(m_uUserSeq) : nullptr;
    if (!user)
        return;
    // strnlen bounds the read, because a nickname that fills the whole array would have no
    // terminator.
    if (auto* label = Get<pf::Label>("UserNickLabel"))
        label->setString(std::string(user->szNickname, strnlen(user->szNickname, sizeof user->szNickname)));
}

void UIPopupTownUserInfo::ClickClose()
{
    Sound("button.ogg");
    Hide();
}

void UIPopupTownUserInfo::ClickIgnore()
{
    if (!Cloud::MapData::GetTownScene() || MessageOn())
        return;
    Sound("button.ogg");
    // Zero stands for no user here: the tap is heard, but nothing joins the list and the popup
    // stays open.
    if (m_uUserSeq == 0)
        return;
    // The ignore list lives in the local player's record; without one there is nothing to add to.
    if (UserInfor* me = UserInfoManager::MyClient)
        me->vecIgnoreUsers.push_back(m_uUserSeq);
    // The ignore entry is already added by now; without this node only the confirmation and the
    // automatic closing are skipped.
    auto* complete = Get<pf::SceneNode>("CompleteBackGround");
    if (!complete)
        return;
    pf::SceneNode* background = Get<pf::SceneNode>("BackGround");
    // Swaps the normal page for the confirmation, holds it for kCompleteSeconds, then hides the
    // popup. Show restores the two pages at the next opening.
    complete->runAction(pf::Sequence::create({
        pf::Call::create(
            [complete, background]
            {
                complete->setVisible(true);
                if (background)
                    background->setVisible(false);
            }),
        pf::Delay::create(kCompleteSeconds),
        pf::Call::create([this] { Hide(); }),
    }));
}
