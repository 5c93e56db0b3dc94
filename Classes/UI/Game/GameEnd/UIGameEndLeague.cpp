/*
 * Shows the outcome of a league match and starts the popup chain that follows it. Refresh hides
 * the groups, lets the base class refresh, then opens the chain for reward matches; Hide closes
 * the chain before the window itself. RefreshReward takes its figures from GameSessionData and
 * Cloud::GameData, which must be filled by then.
 */
#include "UI/Game/GameEnd/UIGameEndLeague.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Common/GameSessionData.h"
#include "Events/EventMgr.h"
#include "UI/Foundation/AlignNode.h"
#include "UI/Foundation/UIMediatorGame.h"

#include "pf/Visual2D.h"

#include <cstdio>

namespace
{

constexpr unsigned char kEventItemEvent = 16;

void SetVisible(pf::SceneNode* node, bool visible)
{
    if (node != nullptr)
        node->setVisible(visible);
}

} // namespace

bool UIGameEndLeague::Initialize()
{
    const bool done = UIGameEndBase::Initialize();
    if (done)
        InitGroupNodes();
    return done;
}

void UIGameEndLeague::InitGroupNodes()
{
    m_vecGroups.clear();
    // Same order as enum Group, since GetGroup uses the enum value as index; a null lookup still
    // takes its place.
    for (const char* name : {Key::LPReward, Key::eventItemReward})
        m_vecGroups.push_back(Get<pf::SceneNode>(name));
    PushBackRewardAlignment(GetGroup(GROUP_EVENT_ITEM));
    PushBackRewardAlignment(GetGroup(GROUP_LP));
}

pf::SceneNode* UIGameEndLeague::GetGroup(Group group) const
{
    // A negative value becomes a huge index through the cast, so it yields null just like one past
    // the end.
    const auto index = static_cast<std::size_t>(group);
    return index < m_vecGroups.size() ? m_vecGroups[index] : nullptr;
}

void UIGameEndLeague::InvisibleAllGroupUI() const
{
    for (pf::SceneNode* group : m_vecGroups)
        SetVisible(group, false);
}

void UIGameEndLeague::Refresh()
{
    // RefreshReward never hides a group, so the event items of an earlier match would otherwise
    // remain.
    InvisibleAllGroupUI();
    UIGameEndBase::Refresh();
    if (IsRewardMatch() && GameScene::mediator != nullptr)
        GameScene::mediator->Show(UITag::Game::UIGameEndPopupTrail, true);
}

void UIGameEndLeague::Hide()
{
    // The chain is a separate window, so hiding this one would not be enough to close it.
    if (GameScene::mediator != nullptr && GameScene::mediator->IsDisplayed(UITag::Game::UIGameEndPopupTrail))
        GameScene::mediator->Hide(UITag::Game::UIGameEndPopupTrail);
    UIGameEndBase::Hide();
}

void UIGameEndLeague::RefreshReward()
{
    if (GetMyClient() == nullptr)
        return;
    char text[24] = {};
    // Shown whatever the gain is, unlike the event items, which need an open event and a count
    // above zero.
    SetVisible(GetGroup(GROUP_LP), true);
    const int gain = GameSessionData::gainLeaguePoint;
    if (auto* label = Get<pf::Label>(Key::gainPointLabel))
    {
        // A loss carries its own minus sign.
        std::snprintf(text, sizeof text, gain < 0 ? "%d" : "+%d", gain);
        label->setString(text);
    }
    if (auto* label = Get<pf::Label>(Key::totalPointLabel))
    {
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(GameSessionData::prevTotalLeaguePoint));
        label->setString(text);
    }
    const int items = Cloud::GameData::GetAcquiredEventItemCount();
    if (EventMgr::getInstance()->IsOpen(static_cast<eEVENT_NAME>(kEventItemEvent)) && items > 0)
    {
        SetVisible(GetGroup(GROUP_EVENT_ITEM), true);
        if (auto* label = Get<pf::Label>(Key::eventItemLabel))
        {
            std::snprintf(text, sizeof text, "+%d", items);
            label->setString(text);
        }
    }
    // Runs after the visibility changes, so the layout works on the groups' final state.
    if (m_pRewardAlignment != nullptr)
        m_pRewardAlignment->RepositionChildren();
}
