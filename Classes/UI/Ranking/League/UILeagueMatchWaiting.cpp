/*
 * Runs the league queue panel as a small state machine over m_eStep. Refresh moves a hidden panel
 * to searching, a full player count moves it to matched, and Hide takes it back to hidden so that
 * the next Refresh starts a new search. The cancel button works only until the match is full: it
 * sends the cancel packet and then hides the panel. Widgets are looked up by name, and a name that
 * is not registered is skipped.
 */
#include "UI/Ranking/League/UILeagueMatchWaiting.h"

#include "App/GameSoundMgr.h"
#include "Network/SystemPacketSend.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <boost/format.hpp>

namespace
{
constexpr int kTurnActionTag = 38001;
} // namespace

pf::SceneNode* UILeagueMatchWaiting::Widget(const char* name) const
{
    return IsRegistered(name) ? Get<pf::SceneNode>(name) : nullptr;
}

bool UILeagueMatchWaiting::Initialize()
{
    if (m_bInitialized)
        return false;
    if (auto* button = IsRegistered("LeagueButton") ? Get<pf::Widget>("LeagueButton") : nullptr)
        button->addClickEventListener([this](pf::SceneNode*) { onCancelButton(); });
    m_bInitialized = true;
    return true;
}

void UILeagueMatchWaiting::Refresh()
{
    if (m_eStep == STEP_HIDDEN)
        ChangeStep(STEP_SEARCHING);
}

void UILeagueMatchWaiting::Show(bool refresh)
{
    if (pf::SceneNode* icon = Widget("LeagueIcon"))
    {
        // One turn at a time, however often the panel is shown.
        icon->stopActionByTag(kTurnActionTag);
        pf::Action* turn = pf::RepeatForever::create(pf::RotateBy::create(3.0f, 360.0f));
        turn->setTag(kTurnActionTag);
        icon->runAction(turn);
    }
    IUserInterface::Show(refresh);
}

void UILeagueMatchWaiting::Hide()
{
    if (pf::SceneNode* count = Widget("UserCountLabel"))
        count->setVisible(false);
    if (pf::SceneNode* icon = Widget("LeagueIcon"))
        icon->stopAllActions();
    ChangeStep(STEP_HIDDEN);
    IUserInterface::Hide();
}

void UILeagueMatchWaiting::ChangeStep(std::uint8_t step)
{
    if (step == m_eStep)
        return;
    m_eStep = step;
    SetVisibleMatchingLayer(false);
}

void UILeagueMatchWaiting::SetVisibleMatchingLayer(bool visible)
{
    if (pf::SceneNode* group = Widget("MatchingGroup"))
        group->setVisible(visible);
}

void UILeagueMatchWaiting::SetWaitingUseCount(std::uint8_t count)
{
    if (count == kMatchUserCount)
    {
        // Set directly because ChangeStep would hide the matching group that the next line shows.
        m_eStep = STEP_MATCHED;
        SetVisibleMatchingLayer(true);
    }
    auto* label = IsRegistered("UserCountLabel") ? Get<pf::Label>("UserCountLabel") : nullptr;
    if (!label)
        return;
    // Cast to int, since boost::format would print a std::uint8_t as a character.
    label->setString(
        (boost::format("%d / %d") % static_cast<int>(count) % static_cast<int>(kMatchUserCount)).str());
    label->setVisible(true);
}

void UILeagueMatchWaiting::ShakeWaitingIcon()
{
    pf::SceneNode* button = Widget("LeagueButton");
    if (!button || button->getRunningActionCount() != 0)
        return;
    // The moves add up to 10 - 20 + 10 = 0, so the button ends a pass where it began. One pass
    // takes 0.16 s, ten take 1.6 s.
    pf::TimedAction* shake = pf::Sequence::create({pf::MoveBy::create(0.04f, pf::Float2(10.0f, 0.0f)),
                                                   pf::MoveBy::create(0.08f, pf::Float2(-20.0f, 0.0f)),
                                                   pf::MoveBy::create(0.04f, pf::Float2(10.0f, 0.0f))});
    button->runAction(pf::Repeat::create(shake, 10));
}

void UILeagueMatchWaiting::onCancelButton()
{
    if (m_eStep == STEP_MATCHED)
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    SystemPacketSend::CancelLeagueMatchWaiting();
    Hide();
}
