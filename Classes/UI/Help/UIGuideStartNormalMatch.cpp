/*
 * Leads the player through guide steps by lifting one button at a time above a dim layer, with a
 * pulsing arrow beside it. SetUIByStep first undoes the previous step, then reads the guide's
 * stage and step and runs the matching one, which stores the next step number at its end. The
 * lifted nodes, the window they came from and the saved touch states are shared by the whole file.
 * They must be undone in a fixed order: nodes back first, touch states second, lists cleared last.
 */
#include "UI/Help/UIGuideStartNormalMatch.h"

#include "Guide/GuideSystem.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/UIGuideUnlockMode.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Town/UIPopupSelectGameMode.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <utility>
#include <vector>

namespace GuideSystem
{
namespace
{
using Tag = UITag::Town;

constexpr const char* kArrowAtlas = "ui6_a8.pvr.ccz";
const pf::Rect2 kArrowRect(240.0f, 550.0f, 140.0f, 130.0f);
constexpr int kArrowZOrder = 10;
constexpr float kArrowScale = 0.5f;
// 178 of 255 is about 70 percent black.
constexpr std::uint8_t kDimOpacity = 178;
const pf::Float2 kCentre(0.5f, 0.5f);
// Anchor y grows upwards, so (0, 1) is the top left corner and (1, 0) the bottom right.
const pf::Float2 kTopLeft(0.0f, 1.0f);
const pf::Float2 kBottomRight(1.0f, 0.0f);

// What is lifted (the target button, then the arrow), the window its buttons were taken from and
// the touch state each of that window's buttons had, so that putting back restores it.
std::vector<pf::SceneNode*> s_raisedNodes;
IUserInterface* s_holder = nullptr;
std::vector<std::pair<pf::Widget*, bool>> s_holderTouch;
// Belongs to the overlay it was added to; this pointer only finds it again.
pf::ColorLayer* s_dimLayer = nullptr;

// The mediator is used unchecked, so the town must have set it before any guide step runs.
UIMediatorTown& Town()
{
    return *TownScene::mediator;
}

// Switches the buttons under node (a button's own children are not visited); off records each
// button's state first.
void SetButtonsTouch(pf::SceneNode* node, bool on)
{
    if (node == nullptr)
        return;
    for (pf::SceneNode* child : node->getChildren())
    {
        if (auto* button = dynamic_cast<pf::Button*>(child))
        {
            // The state is recorded before it is changed. This is only right when the list is
            // empty beforehand, otherwise a second pass would record buttons as off that the first
            // pass switched off.
            if (!on)
                s_holderTouch.emplace_back(button, button->isTouchEnabled());
            button->setTouchEnabled(on);
        }
        else
        {
            SetButtonsTouch(child, on);
        }
    }
}

// The mode list scrolls by itself and is not a button, so SetButtonsTouch does not switch it. Its
// state joins the same record and is restored with the buttons. A window without the list is left
// as it is.
void SetListTouch(IUserInterface* window, bool on)
{
    auto* list = window->GetIfAny<pf::ListView>("ModeList");
    if (list == nullptr)
        return;
    if (!on)
        s_holderTouch.emplace_back(list, list->isTouchEnabled());
    list->setTouchEnabled(on);
}

// Writes back what was recorded instead of switching everything on, so a button that was off
// before the guide stays off.
void RestoreHolderTouch()
{
    for (const auto& [widget, enabled] : s_holderTouch)
        widget->setTouchEnabled(enabled);
    s_holderTouch.clear();
}

void Reattach(pf::SceneNode* node, pf::SceneNode* parent, const pf::Float2& position, int zOrder)
{
    // Leaving the parent may drop the last reference to the node; this one keeps it alive until
    // the new parent holds it.
    pf::Ref<pf::SceneNode> keep(node);
    if (node->getParent() != nullptr)
        node->removeFromParentAndCleanup(false);
    node->setPosition(position);
    parent->addChild(node, zOrder);
}

void SetTouch(pf::SceneNode* node, bool on)
{
    if (auto* button = dynamic_cast<pf::Button*>(node))
        button->setTouchEnabled(on);
}

// Returns the lifted nodes to the window itself, not to the inner node they may have come from, at
// the same place on screen. The arrow goes along with the button. Nothing happens once the holder
// or the list has been cleared, so this must run before either is.
void PutBack()
{
    if (s_holder == nullptr || s_raisedNodes.empty())
        return;
    for (pf::SceneNode* node : s_raisedNodes)
    {
        const pf::Float2 world = node->getParent() != nullptr
                                     ? node->getParent()->convertToWorldSpace(node->getPosition())
                                     : node->getPosition();
        Reattach(node, s_holder, s_holder->convertToNodeSpace(world), node->getLocalZOrder());
        // Off only for the moment: RestoreHolderTouch runs after this and gives the button its
        // recorded state.
        SetTouch(node, false);
    }
}

void Pulse(pf::SceneNode* arrow)
{
    // Without this a second call would run two pulses on the arrow at once. One round takes a
    // second: half a second from 0.5 down to 0.4 and half a second back.
    arrow->stopAllActions();
    arrow->setVisible(true);
    arrow->runAction(pf::RepeatForever::create(
        pf::Sequence::create({pf::ScaleTo::create(0.5f, 0.4f), pf::ScaleTo::create(0.5f, 0.5f)})));
}

// Logs the missing button and answers true. The callers then return before they store a new step,
// so the same step is tried again the next time.
bool Missing(pf::SceneNode* button, const char* name)
{
    if (button != nullptr)
        return false;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, "UIGuideStartNormalMatch",
                             "no \"%s\" to point at; step kept", name);
    return true;
}
} // namespace

UIGuideStartNormalMatch::~UIGuideStartNormalMatch()
{
    // The lifted nodes and the holder go with this town.
    if (s_dimLayer != nullptr && s_dimLayer->getParent() == this)
        s_dimLayer = nullptr;
    s_raisedNodes.clear();
    s_holder = nullptr;
    s_holderTouch.clear();
}

bool UIGuideStartNormalMatch::Initialize()
{
    // A second call changes nothing and answers false.
    if (m_bInitialized)
        return false;
    setContentSize(pf::Stage::Get().getVisibleSize());
    m_pArrow = pf::ImageNode::create(kArrowAtlas, kArrowRect);
    if (m_pArrow != nullptr)
    {
        m_pArrow->setAnchorPoint(kCentre);
        m_pArrow->setScale(kArrowScale);
        m_pArrow->setVisible(false);
        addChild(m_pArrow, kArrowZOrder);
    }
    // The HUD, the mode selection and the unlock window must already exist, as their buttons are
    // fetched here straight from the results.
    UIMediatorTown& town = Town();
    m_pPlayButton = town.GetValidUI<UILobbyHUD>(Tag::UILobbyHUD)->Get<pf::Button>("PlayButton");
    auto* modes = town.GetValidUI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode);
    m_pPlayRight = modes->Get<pf::Button>("PlayRight");
    m_pGuideButton = modes->Get<pf::Button>("GuideButton");
    m_pFirstRewardButton =
        town.GetValidUI<UIGuideUnlockMode>(Tag::UIGuideUnlockMode)->Get<pf::Button>("FirstRewardButton");
    // A new town's overlay: nothing of an earlier one is lifted or held.
    s_dimLayer = nullptr;
    s_raisedNodes.clear();
    s_holder = nullptr;
    s_holderTouch.clear();
    m_bInitialized = true;
    return true;
}

namespace
{
pf::ColorLayer* Darkening(pf::SceneNode* overlay)
{
    // Made at the first step that needs it and reused afterwards. It starts hidden, and the caller
    // shows it.
    if (s_dimLayer == nullptr)
    {
        const pf::Stage& stage = pf::Stage::Get();
        const pf::Extent2 size = stage.getVisibleSize();
        s_dimLayer = pf::ColorLayer::create(pf::Rgba8(0, 0, 0, 255), size.width, size.height);
        s_dimLayer->setPosition(stage.getVisibleOrigin());
        s_dimLayer->setOpacity(kDimOpacity);
        s_dimLayer->setVisible(false);
        overlay->addChild(s_dimLayer, 0);
    }
    return s_dimLayer;
}

// Takes the holder's buttons off and lifts the target and the arrow into the overlay.
void Lift(IUserInterface* overlay, IUserInterface* holder, pf::SceneNode* target, pf::SceneNode* arrow)
{
    // The holder's buttons must be switched off before this call: once lifted, the target is no
    // longer under the holder and its touch state would not be recorded.
    s_holder = holder;
    s_raisedNodes = {target, arrow};
    for (pf::SceneNode* node : s_raisedNodes)
    {
        const pf::Float2 world = node->getParent() != nullptr
                                     ? node->getParent()->convertToWorldSpace(node->getPosition())
                                     : node->getPosition();
        // Screen coordinates serve directly as overlay coordinates, so the overlay has to sit at
        // the screen's origin. The nodes get the dim layer's z order of 0, which is why a first
        // step creates that layer before lifting.
        Reattach(node, overlay, world, 0);
        // The target was switched off along with the holder's other buttons and has to be the one
        // that answers again. The arrow is no button and is skipped.
        SetTouch(node, true);
    }
    // Touches outside the lifted button stop at the overlay.
    overlay->setTouchEnabled(true);
}
} // namespace

pf::ColorLayer* UIGuideStartNormalMatch::GetDarkening() const
{
    return s_dimLayer;
}

void UIGuideStartNormalMatch::Show(bool refresh)
{
    // The step is laid out before the window is shown, so it appears with the right button already
    // lifted.
    SetUIByStep();
    IUserInterface::Show(refresh);
}

void UIGuideStartNormalMatch::SetUIByStep()
{
    // The undo order matters: PutBack needs the holder and the list, and it leaves the buttons
    // off, so the saved touch states must follow it. Only then may both be cleared.
    PutBack();
    RestoreHolderTouch();
    s_raisedNodes.clear();
    s_holder = nullptr;
    // Off by default; Lift turns it on again. When no step applies, touches are not held back by
    // the overlay.
    setTouchEnabled(false);
    const std::uint8_t stage = GetGuideInfo().btStage;
    if (stage == 1)
        StepStartNormalMatch();
    else if (stage == 2)
        StepUnlockMode();
    else if (s_dimLayer != nullptr)
        s_dimLayer->setVisible(false);
}

void UIGuideStartNormalMatch::StepStartNormalMatch()
{
    if (m_pArrow == nullptr)
        return;
    const std::uint8_t step = GetGuideInfo().btStep;
    if (step == 1)
    {
        if (Missing(m_pPlayButton, "PlayButton"))
            return;
        Darkening(this)->setVisible(true);
        auto* hud = Town().GetValidUI<UILobbyHUD>(Tag::UILobbyHUD);
        SetButtonsTouch(hud, false);
        Lift(this, hud, m_pPlayButton, m_pArrow);
        m_pArrow->setPosition(UtilGUI::CalcRelativeMovePos(m_pArrow, m_pPlayButton, kCentre,
                                                           pf::Float2(-15.0f, 15.0f), kTopLeft, false));
        Pulse(m_pArrow);
        // Stored once everything is in place, so the next SetUIByStep shows step 2 while the guide
        // waits on this one.
        SetGuideStep(2);
    }
    else if (step == 2)
    {
        if (Missing(m_pPlayRight, "PlayRight"))
            return;
        auto* modes = Town().GetValidUI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode);
        SetButtonsTouch(modes, false);
        SetListTouch(modes, false);
        const pf::Float2 world =
            m_pPlayRight->getParent() != nullptr
                ? m_pPlayRight->getParent()->convertToWorldSpace(m_pPlayRight->getPosition())
                : m_pPlayRight->getPosition();
        // Raises the button by the part of the list below its first item: a list 400 high with a
        // first item of 100 gives 300. An empty list gives the full 400, and no list gives 0.
        float lift = 0.0f;
        if (auto* list = modes->GetIfAny<pf::ListView>("ModeList"))
        {
            const pf::SceneNode* first = list->getItemCount() != 0 ? list->getItem(0) : nullptr;
            lift = list->getContentSize().height - (first != nullptr ? first->getContentSize().height : 0.0f);
        }
        Lift(this, modes, m_pPlayRight, m_pArrow);
        // Replaces the place Lift gave the button, using the screen position read before it was
        // moved.
        m_pPlayRight->setPosition(pf::Float2(world.x, world.y + lift));
        const pf::Float2 placed = m_pPlayRight->getPosition();
        // The arrow follows the raised button: a button at (500, 300) puts it at (565, 270).
        m_pArrow->setPosition(pf::Float2(placed.x + 65.0f, placed.y - 30.0f));
        Pulse(m_pArrow);
        SetGuideStep(3);
    }
}

// The second stage, with the same pattern: first the guide button of the mode selection, then the
// first reward button of the unlock window.
void UIGuideStartNormalMatch::StepUnlockMode()
{
    if (m_pArrow == nullptr)
        return;
    const std::uint8_t step = GetGuideInfo().btStep;
    if (step == 1)
    {
        if (Missing(m_pGuideButton, "GuideButton"))
            return;
        Darkening(this)->setVisible(true);
        auto* modes = Town().GetValidUI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode);
        SetButtonsTouch(modes, false);
        SetListTouch(modes, false);
        Lift(this, modes, m_pGuideButton, m_pArrow);
        m_pArrow->setPosition(UtilGUI::CalcRelativeMovePos(m_pArrow, m_pGuideButton, kBottomRight,
                                                           pf::Float2(-20.0f, 20.0f), kTopLeft, false));
        Pulse(m_pArrow);
        SetGuideStep(2);
    }
    else if (step == 2)
    {
        if (Missing(m_pFirstRewardButton, "FirstRewardButton"))
            return;
        auto* list = Town().GetValidUI<UIGuideUnlockMode>(Tag::UIGuideUnlockMode);
        SetButtonsTouch(list, false);
        // With the list emptied right after this, PutBack finds nothing to return, so a later
        // SetUIByStep or Hide leaves the button in the overlay. The unlock window's touch states
        // are still restored by both.
        Lift(this, list, m_pFirstRewardButton, m_pArrow);
        // The reward button and the arrow stay here until FinishGuide.
        s_raisedNodes.clear();
        m_pArrow->setPosition(UtilGUI::CalcRelativeMovePos(m_pArrow, m_pFirstRewardButton, kBottomRight,
                                                           pf::Float2(-20.0f, 20.0f), kTopLeft, false));
        Pulse(m_pArrow);
        SetGuideStep(3);
    }
}

// Undoes a step in the same order as SetUIByStep. PutBack may have moved the arrow into the
// holder, so it is stopped and hidden here by itself and would otherwise keep pulsing there.
void UIGuideStartNormalMatch::Hide()
{
    PutBack();
    s_raisedNodes.clear();
    RestoreHolderTouch();
    s_holder = nullptr;
    setTouchEnabled(false);
    if (m_pArrow != nullptr)
    {
        m_pArrow->stopAllActions();
        m_pArrow->setVisible(false);
    }
    IUserInterface::Hide();
}

void UIGuideStartNormalMatch::FinishGuide()
{
    auto* modes = Town().GetValidUI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode);
    // Switched on outright, whatever state was recorded for it.
    if (auto* list = modes->GetIfAny<pf::ListView>("ModeList"))
        list->setTouchEnabled(true);
    auto* unlock = Town().GetValidUI<UIGuideUnlockMode>(Tag::UIGuideUnlockMode);
    pf::SceneNode* card = unlock->GetFirstCard();
    // Skipped when the button is already on its card, so finishing twice does not attach it again.
    if (card != nullptr && m_pFirstRewardButton != nullptr && m_pFirstRewardButton->getParent() != card)
    {
        pf::SceneNode* parent = m_pFirstRewardButton->getParent();
        const pf::Float2 world = parent != nullptr
                                     ? parent->convertToWorldSpace(m_pFirstRewardButton->getPosition())
                                     : m_pFirstRewardButton->getPosition();
        // The screen position is converted into the card's own coordinates, so the button does not
        // jump when its parent changes.
        Reattach(m_pFirstRewardButton, card, card->convertToNodeSpace(world),
                 m_pFirstRewardButton->getLocalZOrder());
    }
    // Comes last, after the reward button has left the overlay, so that hiding the overlay does
    // not take the button with it.
    Hide();
}

} // namespace GuideSystem
