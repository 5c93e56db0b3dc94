/*
 * Shows the waiting panel of a match search, with a spinning icon, a user count and a cancel
 * button. Refresh moves an idle panel to the waiting step, and reaching the matched step hides it.
 * Hide resets the step to STEP_NONE, so the next Refresh starts waiting again.
 */
#include "UI/Town/UIBombModeWaiting.h"

#include "App/GameSoundMgr.h"
#include "Network/SystemPacketSend.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <boost/format.hpp>

namespace
{
constexpr int kSpinActionTag = 47001;
} // namespace

pf::SceneNode* UIBombModeWaiting::Widget(const char* name) const
{
    return IsRegistered(name) ? Get<pf::SceneNode>(name) : nullptr;
}

bool UIBombModeWaiting::Initialize()
{
    if (m_bInitialized)
        return false;
    if (auto* button = IsRegistered("BombButton") ? Get<pf::Widget>("BombButton") : nullptr)
        button->addClickEventListener([this](pf::SceneNode*) { onCancelButton(); });
    m_bInitialized = true;
    return true;
}

void UIBombModeWaiting::Refresh()
{
    if (m_eStep == STEP_NONE)
        ChangeStep(STEP_WAITING);
}

// The spin is one full turn every three seconds; a second one left running would add to it and
// double the speed.
void UIBombModeWaiting::Show(bool refresh)
{
    if (pf::SceneNode* icon = Widget("BombIcon"))
    {
        // One spin at a time, however often the panel is shown.
        icon->stopActionByTag(kSpinActionTag);
        pf::Action* spin = pf::RepeatForever::create(pf::RotateBy::create(3.0f, 360.0f));
        spin->setTag(kSpinActionTag);
        icon->runAction(spin);
    }
    IUserInterface::Show(refresh);
}

void UIBombModeWaiting::Hide()
{
    if (pf::SceneNode* count = Widget("UserCountLabel"))
        count->setVisible(false);
    if (pf::SceneNode* icon = Widget("BombIcon"))
        icon->stopAllActions();
    ChangeStep(STEP_NONE);
    IUserInterface::Hide();
}

// STEP_MATCHED does not last: Hide calls back in here with STEP_NONE, which ends the nesting
// because only STEP_MATCHED hides.
void UIBombModeWaiting::ChangeStep(Step step)
{
    if (step == m_eStep)
        return;
    m_eStep = step;
    if (step == STEP_MATCHED)
        Hide();
}

void UIBombModeWaiting::SetWaitingUserCount(std::uint8_t count)
{
    auto* label = IsRegistered("UserCountLabel") ? Get<pf::Label>("UserCountLabel") : nullptr;
    if (!label)
        return;
    // The cast matters because a std::uint8_t is formatted as a character: 65 would print as "A".
    label->setString((boost::format("%d / %d") % static_cast<int>(count) % kMatchUserCount).str());
    label->setVisible(true);
}

void UIBombModeWaiting::ShakeWaitingIcon()
{
    pf::SceneNode* button = Widget("BombButton");
    // A call during a running shake is ignored, as is one during any other action on the button.
    if (!button || button->getRunningActionCount() != 0)
        return;
    // The moves add up to zero (10 - 20 + 10), so the button ends where it began; ten rounds of
    // 0.16 seconds last 1.6 seconds.
    pf::TimedAction* shake = pf::Sequence::create({pf::MoveBy::create(0.04f, pf::Float2(10.0f, 0.0f)),
                                                   pf::MoveBy::create(0.08f, pf::Float2(-20.0f, 0.0f)),
                                                   pf::MoveBy::create(0.04f, pf::Float2(10.0f, 0.0f))});
    button->runAction(pf::Repeat::create(shake, 10));
}

void UIBombModeWaiting::onCancelButton()
{
    if (m_eStep == STEP_MATCHED)
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    // The panel closes right after the request is sent, without waiting for an answer.
    SystemPacketSend::BOMB::ReqCancelMatching();
    Hide();
}
