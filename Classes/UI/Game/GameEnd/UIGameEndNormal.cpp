/*
 * Fills the end screen of a normal match from the local player's data and the values kept in
 * GameSessionData. Initialize looks up the reward and grade-up nodes once and keeps them in
 * m_vecGroups, which the other methods reach through GetGroup. A refresh first hides these groups;
 * RefreshReward and RefreshLevelUpInfo then switch on those that apply. In a reward match the
 * refresh ends by showing the popup chain, and Hide closes that chain before the screen itself
 * goes.
 */
#include "UI/Game/GameEnd/UIGameEndNormal.h"

#include "Ads/AdManager.h"
#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Common/GameSessionData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/AlignNode.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Foundation/WidgetTouch.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>

namespace
{

constexpr unsigned char kEventItemEvent = 16;
constexpr unsigned char kHeroCount = 28;
constexpr std::int32_t kMessageModeLeave = 1;
constexpr int kNoticeLayerZOrder = 210;
constexpr int kNoticeZOrder = 50000;
constexpr float kNoticeSeconds = 3.0f;

const pf::Rect2 kSoloMVPMarkRect{520, 920, 85, 70};
const pf::Rect2 kTeamMVPMarkRect{610, 60, 85, 75};

void SetVisible(pf::SceneNode* node, bool visible)
{
    if (node != nullptr)
        node->setVisible(visible);
}

// The plus sign is part of the format. The longest result, a plus and the eleven characters of the
// lowest int, takes 13 bytes with its terminator, so 16 are enough.
std::string PlusNumber(int value)
{
    char text[16] = {};
    std::snprintf(text, sizeof text, "+%d", value);
    return text;
}

// The booster mark's top-left point on the label's top-right point plus (5, 15), in their row.
void PlaceBoosterMark(pf::SceneNode* mark, const pf::SceneNode* label)
{
    if (mark == nullptr || label == nullptr)
        return;
    mark->setPosition(UtilGUI::CalcRelativeMovePos(mark, label, pf::Float2(1.0f, 1.0f),
                                                   pf::Float2(5.0f, 15.0f), pf::Float2(0.0f, 1.0f), false));
}

} // namespace

bool UIGameEndNormal::Initialize()
{
    // When the base reports false the group lookup is skipped; until a first success m_vecGroups
    // is empty and GetGroup returns null for each group.
    const bool done = UIGameEndBase::Initialize();
    if (done)
        InitGroupNodes();
    return done;
}

void UIGameEndNormal::InitGroupNodes()
{
    m_vecGroups.clear();
    // The names must stand in the order of the Group enum, because GetGroup uses the enum value as
    // the index. Each lookup result is pushed unchecked, so a null keeps its slot and the later
    // indices stay right.
    for (const char* name : {Key::expReward, Key::goldReward, Key::eventItemReward, Key::levelUpGroup})
        m_vecGroups.push_back(Get<pf::SceneNode>(name));
    SetVisible(Get<pf::SceneNode>(Key::perkReward), false);
    // The level-up group stays out of the alignment, since RefreshLevelUpInfo moves it by itself
    // around the home position taken below.
    PushBackRewardAlignment(GetGroup(GROUP_EVENT_ITEM));
    PushBackRewardAlignment(GetGroup(GROUP_EXP));
    PushBackRewardAlignment(GetGroup(GROUP_GOLD));
    // Read here, before any drop animation has moved the group; a position read during the fall
    // would become a wrong target for later ones.
    if (pf::SceneNode* levelUp = GetGroup(GROUP_LEVEL_UP))
        m_levelUpHome = levelUp->getPosition();
}

pf::SceneNode* UIGameEndNormal::GetGroup(Group group) const
{
    // The unsigned cast turns a negative value into a huge index, so one comparison rejects both
    // ends; GROUP_COUNT gives null as well.
    const auto index = static_cast<std::size_t>(group);
    return index < m_vecGroups.size() ? m_vecGroups[index] : nullptr;
}

void UIGameEndNormal::InvisibleAllGroups() const
{
    for (pf::SceneNode* group : m_vecGroups)
        SetVisible(group, false);
}

void UIGameEndNormal::InitButtons()
{
    UIGameEndBase::InitButtons();
    auto* button = Get<pf::Button>(Key::adsButton);
    if (button == nullptr)
        return;
    WidgetTouch::OnTouchEnded(button, [this] { OnAdsButton(); });
    pf::Label* label =
        pf::Label::createWithTTF("2X", "fonts/ArchivoBlack-Regular.ttf", 30.0f, pf::Extent2::ZERO,
                                 pf::TextHAlignment::Left, pf::TextVAlignment::Top);
    if (label == nullptr)
        return;
    label->enableOutline(pf::Rgba8::BLACK, 1);
    label->setPosition(UtilGUI::CalcRelativeMovePos(label, button, pf::Float2(1.0f, 1.0f),
                                                    pf::Float2(0.0f, 0.0f), pf::Float2(1.0f, 1.0f), true));
    button->addChild(label, 10, kAdsLabelTag);
}

void UIGameEndNormal::Refresh()
{
    // RefreshReward only switches groups on, so without this step a reward shown by an earlier
    // refresh would stay on screen when its amount is now zero.
    InvisibleAllGroups();
    UIGameEndBase::Refresh();
    if (!IsRewardMatch())
        return;
    // Outside a reward match the method has already returned, so neither the grade-up group nor
    // the popup chain appears there.
    RefreshLevelUpInfo();
    if (GameScene::mediator != nullptr)
        GameScene::mediator->Show(UITag::Game::UIGameEndPopupTrail, true);
}

void UIGameEndNormal::Hide()
{
    // Once UIGameEndPopupTrail::Hide has run, a popup that closes late can no longer open the next
    // one over a screen that is gone.
    if (GameScene::mediator != nullptr && GameScene::mediator->IsDisplayed(UITag::Game::UIGameEndPopupTrail))
        GameScene::mediator->Hide(UITag::Game::UIGameEndPopupTrail);
    UIGameEndBase::Hide();
}

void UIGameEndNormal::RefreshReward()
{
    const UserInfor* me = GetMyClient();
    if (me == nullptr)
        return;

    const int exp = static_cast<int>(me->uGainExp);
    if (exp != 0)
    {
        SetVisible(GetGroup(GROUP_EXP), true);
        auto* label = Get<pf::Label>(Key::expLabel);
        if (label != nullptr)
            label->setString(PlusNumber(exp));
        auto* booster = Get<pf::SceneNode>(Key::expBooster);
        SetVisible(booster, me->btExpBooster != 0);
        // The text has to be set before the mark is placed: the mark hangs on the label's right
        // edge, which moves when "+5" becomes "+1200".
        if (me->btExpBooster != 0)
            PlaceBoosterMark(booster, label);
    }

    const int gold = GameSessionData::gold;
    if (gold > 0)
    {
        SetVisible(GetGroup(GROUP_GOLD), true);
        auto* label = Get<pf::Label>(Key::goldLabel);
        if (label != nullptr)
            label->setString(PlusNumber(gold));
        auto* booster = Get<pf::SceneNode>(Key::goldBooster);
        SetVisible(booster, me->btGoldBooster != 0);
        if (me->btGoldBooster != 0)
            PlaceBoosterMark(booster, label);
    }

    const int items = Cloud::GameData::GetAcquiredEventItemCount();
    // Both conditions are needed: a positive count shows nothing once the event is closed, and an
    // open event shows nothing for zero items.
    if (EventMgr::getInstance()->IsOpen(static_cast<eEVENT_NAME>(kEventItemEvent)) && items > 0)
    {
        SetVisible(GetGroup(GROUP_EVENT_ITEM), true);
        if (auto* label = Get<pf::Label>(Key::eventItemLabel))
            label->setString(PlusNumber(items));
    }

    // Runs last, when the visibility and the texts of all three reward groups are settled.
    if (m_pRewardAlignment != nullptr)
        m_pRewardAlignment->RepositionChildren();
}

// Compares the current hero's grade with the one GameSessionData kept as the previous grade and,
// if they differ, drops the group into place. UIGameEndPopupTrail::NeedShow makes the same
// comparison for its normal-grade popup, so a change to one condition usually concerns the other.
void UIGameEndNormal::RefreshLevelUpInfo() const
{
    if (!Cloud::NetData::IsDefaultServer() || Cloud::MapData::GetStageType() == kFriendStage)
        return;
    const MyClientData* account = Common::GetMyClientData();
    const unsigned char hero = account->btCurrentChar;
    // A current hero outside 1-28 has no record to compare.
    if (hero < 1 || hero > kHeroCount)
        return;
    // Hero numbers start at 1 and the records at 0, so hero 28 reads stRecord[27].
    const unsigned char grade = account->stRecord[hero - 1].btNormalGrade;
    if (grade == GameSessionData::prevNormalGrade)
        return;
    pf::SceneNode* group = GetGroup(GROUP_LEVEL_UP);
    if (group == nullptr)
        return;
    if (auto* sprite = Get<pf::ImageNode>(Key::gradeUp))
        sprite->setTextureRect(UtilGUI::GetNormalGradeRect(grade));
    // A refresh during a fall would otherwise leave two moves working on the same node. The group
    // then starts 100 points from home in y and returns in 2.5 seconds with a bounce.
    group->stopAllActions();
    group->setPosition(m_levelUpHome + pf::Float2(0.0f, kLevelUpDrop));
    group->runAction(
        pf::Eased::create(pf::MoveTo::create(kLevelUpSeconds, m_levelUpHome), pf::Ease::BounceOut));
    group->setVisible(true);
}

void UIGameEndNormal::RefreshMVP() const
{
    // The base runs first so that the visibility and the picture region chosen below have the last
    // word.
    UIGameEndBase::RefreshMVP();
    const bool freeForAll = Cloud::MapData::GetMode() == kFreeForAllMode;
    auto* second = Get<pf::SceneNode>(Key::soloSecondMVP);
    SetVisible(second, freeForAll);
    SetVisible(Get<pf::SceneNode>(Key::loseMVPMark), !freeForAll);
    if (auto* mark = Get<pf::ImageNode>(Key::MVPMark))
        mark->setTextureRect(freeForAll ? kSoloMVPMarkRect : kTeamMVPMarkRect);
    // The second mark stands 35 points right of and 95 above the preview in slot 1. If that slot
    // is empty, the mark keeps the position it had.
    if (freeForAll && second != nullptr)
        if (const PreviewCharacter* slot = GetPreview(1))
            second->setPosition(slot->getPosition() + pf::Float2(35.0f, 95.0f));
}

// Has three outcomes: an ad is shown and the player leaves the match, an available ad fails to
// show and nothing changes, or no ad is available and a notice says so for three seconds.
void UIGameEndNormal::OnAdsButton()
{
    GameSoundMgr::s_inst.Play2D("button.ogg", 1.0f, false, 1.0f, 0.0f);
    Korvanta::AdManager* ads = Cloud::PurchaseData::GetAdManager();
    if (ads != nullptr && ads->IsAvailableAds())
    {
        // Returning here keeps the party and the end screen as they are, because the steps below
        // give both up and belong only to an ad that was really shown.
        if (!ads->ShowAds(0, Common::GetLobbyScene(), Korvanta::AdManager::AD_KIND_NORMAL_MATCH))
            return;
        SystemPacketSend::PartyDestroy();
        Cloud::NetData::SetMessageMode(kMessageModeLeave);
        if (GameScene* scene = Cloud::MapData::GetGameScene())
            scene->menuExitOKCallback(nullptr);
        return;
    }
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (scene == nullptr)
        return;
    NotifyUI* notice = NotifyUI::openUI(scene, 0, kNoticeLayerZOrder);
    if (notice == nullptr)
        return;
    const char* text = ReferenceManager::Language.GetString(kNoAdText);
    notice->beginNotify(kNoticeZOrder, kNoticeSeconds, text != nullptr ? text : "", pf::Rgba8::WHITE);
}
