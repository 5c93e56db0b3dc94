/*
 * Drives the waiting window's slide, step text and countdown, and tells the town's UI mediator
 * when matching starts and ends. Show prepares the slide and Refresh plays it. ChangeMatchStep
 * restarts the countdown, which SetCountLabel and OnChangeStepCount then keep going by calling
 * each other through a one-second delayed action until the count is 0.
 */
#include "UI/Clan/UIClanMatchWait.h"

#include "Cloud/MapData.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
constexpr float kDropHeight = 86.0f;
constexpr float kDropSeconds = 0.45f;
constexpr float kDropEaseRate = 0.4f;

// Steps 4 and 5 share one text; -1 marks a step without any, for which ChangeMatchStep shows an
// empty label.
int StepText(std::uint8_t step)
{
    switch (step)
    {
    case 1:
        return 34;
    case 2:
        return 35;
    case 3:
        return 36;
    case 4:
    case 5:
        return 37;
    case 6:
        return 38;
    default:
        return -1;
    }
}

void Raise(ClanUIEvent event)
{
    if (TownScene* town = Cloud::MapData::GetTownScene(); town && TownScene::mediator)
        UIEvent::Notify(town, TownScene::mediator, event, {});
}
} // namespace

bool UIClanMatchWait::Initialize()
{
    // A repeated call must not rescale the background again or stack a second endless rotation on
    // the icon.
    if (m_bInitialized)
        return false;
    if (auto* background = GetIfAny<pf::NineSliceImage>("Background"))
    {
        UtilGUI::SetCapInsetCustom(background, pf::Rect2(30.0f, 30.0f, 20.0f, 20.0f), 2.0f, 0.5f);
        UtilGUI::ReScaleChildRecursivly(background, 2.0f);
    }
    if (auto* icon = GetIfAny<pf::SceneNode>("WaitingIcon"))
        icon->runAction(pf::RepeatForever::create(pf::RotateBy::create(2.0f, 360.0f)));
    m_bInitialized = true;
    return true;
}

void UIClanMatchWait::Refresh()
{
    stopAllActions();
    // The stored action stays an unplayed template; each drop runs its own clone, as a running
    // action carries its progress and target.
    if (m_pSlideAction)
        runAction(m_pSlideAction->clone());
}

void UIClanMatchWait::Show(bool refresh)
{
    // The y found here is the resting place: from y = 0 the window jumps to 86 and the slide leads
    // back to 0. Only the first call sets that target.
    const float y = getPositionY();
    setPosition(0.0f, y + kDropHeight);
    if (!m_pSlideAction)
        m_pSlideAction = pf::Ref<pf::TimedAction>(pf::Eased::create(
            pf::MoveTo::create(kDropSeconds, pf::Float2{0.0f, y}), pf::Ease::In, kDropEaseRate));
    Raise(ClanUIEvent::ClanMatchStarted);
    IUserInterface::Show(refresh);
}

void UIClanMatchWait::Hide()
{
    IUserInterface::Hide();
    Raise(ClanUIEvent::ClanMatchStopped);
}

void UIClanMatchWait::ChangeMatchStep(std::uint8_t step)
{
    m_btMatchStep = step;
    if (auto* count = GetIfAny<pf::SceneNode>("WaitingCountLabel"))
        count->setVisible(true);
    SetCountLabel(kStepSeconds);
    if (auto* state = GetIfAny<pf::Label>("MatchingStateLabel"))
    {
        const int text = StepText(step);
        state->setString(text < 0 ? std::string() : ReferenceManager::Language.GetString(text));
        state->setVisible(true);
    }
}

void UIClanMatchWait::SetCountLabel(std::uint8_t count)
{
    auto* label = GetIfAny<pf::Label>("WaitingCountLabel");
    if (!label)
        return;
    m_btCount = count;
    char text[16];
    std::snprintf(text, sizeof text, "00:0%d", count);
    label->setString(text);
    // Drops the tick still pending from an earlier count; without this a step change in mid-count
    // would leave two countdowns on one label.
    label->stopAllActions();
    label->runAction(pf::Sequence::create(
        {pf::Delay::create(1.0f), pf::Call::create([this, label] { OnChangeStepCount(label); })}));
}

void UIClanMatchWait::OnChangeStepCount(pf::SceneNode* node)
{
    // The tick that follows count 0 ends the chain here, so the label stays at "00:00" and the
    // byte never wraps to 255.
    if (dynamic_cast<pf::Label*>(node) && m_btCount > 0)
        SetCountLabel(static_cast<std::uint8_t>(m_btCount - 1));
}

void UIClanMatchWait::Shake()
{
    auto* background = GetIfAny<pf::SceneNode>("Background");
    if (!background || background->getRunningActionCount() != 0)
        return;
    // The offsets 10, -20 and 10 add up to 0, so the background ends where it began, after 10
    // rounds of 0.16 s.
    background->runAction(pf::Repeat::create(pf::Sequence::create({pf::MoveBy::create(0.04f, {10.0f, 0.0f}),
                                                                   pf::MoveBy::create(0.08f, {-20.0f, 0.0f}),
                                                                   pf::MoveBy::create(0.04f, {10.0f, 0.0f})}),
                                             10));
}
