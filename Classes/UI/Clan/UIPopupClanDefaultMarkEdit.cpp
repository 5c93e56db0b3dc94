/*
 * Builds a scrolling grid of mark buttons and reports the one the player confirms. The opener
 * passes its callbacks and z order through SetFuncAndZOrder; a tap on a mark then moves the check
 * picture and remembers the button's tag. OK stores that tag in the clan manager, hides the popup
 * and calls the pick callback, while close and the back key hide it and call the close callback.
 * The remembered mark and the visible check are separate state: Refresh clears the check alone.
 */
#include "UI/Clan/UIPopupClanDefaultMarkEdit.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Town/TownScene.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

namespace
{
// Tags by which SetVisibleCheckSprite finds the frame inside a button and the check inside that
// frame; CreateMarkItems must attach them under the same numbers.
constexpr int kFrameTag = 1;
constexpr int kCheckTag = 2;
constexpr float kCell = 65.0f;

// Runs the action when a touch ends on the named button. A name that isn't registered is skipped,
// so a layout without that button still initializes.
void OnTouchEnded(IUserInterface& ui, const char* name, std::function<void()> action)
{
    auto* button = ui.IsRegistered(name) ? ui.Get<pf::Button>(name) : nullptr;
    if (!button)
        return;
    button->addTouchEventListener(
        [action = std::move(action)](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                action();
        });
}

void Insets(IUserInterface& ui, const char* name, const pf::Rect2& insets, float factor, float scale,
            bool rescale)
{
    auto* image = ui.IsRegistered(name) ? ui.Get<pf::NineSliceImage>(name) : nullptr;
    if (!image)
        return;
    UtilGUI::SetCapInsetCustom(image, insets, factor, scale);
    if (rescale)
        UtilGUI::ReScaleChildRecursivly(image, factor);
}

// A missing town scene or mediator counts as a message being on, so a caller that gets false knows
// both exist.
bool TownMessageOn()
{
    return !Cloud::MapData::GetTownScene() || !TownScene::mediator || TownScene::mediator->IsMessageOn();
}
} // namespace

void UIPopupClanDefaultMarkEdit::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupClanDefaultMarkEdit::Initialize()
{
    if (m_bInitialized)
        return false;
    OnTouchEnded(*this, "CloseButton", [this] { onCloseButton(); });
    OnTouchEnded(*this, "OKButton", [this] { onOKButton(); });
    if (auto* list = IsRegistered("MarkList") ? Get<pf::ListView>("MarkList") : nullptr)
        list->setScrollBarOpacity(0); // no switch of its own: a transparent bar is an absent one
    Insets(*this, "Background", pf::Rect2(30.0f, 30.0f, 20.0f, 20.0f), 1.0f, 1.0f, false);
    Insets(*this, "TitleSprite", pf::Rect2(63.0f, 63.0f, 5.0f, 5.0f), 1.0f, 1.0f, false);
    Insets(*this, "OKButtonSprite", pf::Rect2(30.0f, 30.0f, 20.0f, 20.0f), 2.0f, 0.5f, true);
    // The grid is built once, here; later openings reuse the same buttons.
    CreateMarkItems();
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupClanDefaultMarkEdit::CreateMarkItems()
{
    auto* list = IsRegistered("MarkList") ? Get<pf::ListView>("MarkList") : nullptr;
    if (!list)
        return;
    list->setItemsMargin(5.0f);
    // An empty item 3 units high sets the first row off from the top of the list.
    auto* spacer = pf::Panel::create();
    spacer->setContentSize(pf::Extent2(350.0f, 3.0f));
    list->pushBackCustomItem(spacer);
    // 20 / 5 gives four rows. The division drops a remainder, so kMarkCount has to stay a multiple
    // of kColumns or the last marks get no button.
    for (int row = 0; row < kMarkCount / kColumns; ++row)
    {
        auto* line = pf::Panel::create();
        line->setContentSize(pf::Extent2(350.0f, kCell));
        line->setTouchEnabled(true);
        line->setTag(row);
        for (int column = 0; column < kColumns; ++column)
        {
            // Row 2, column 3 gives mark 13. The number serves as button tag, picture index and
            // array index, so onMarkButton can read the choice back from the tag.
            const int mark = row * kColumns + column;
            pf::Button* button = UtilGUI::GenerateDownScaleButton();
            button->setContentSize(pf::Extent2(kCell, kCell));
            button->setTag(mark);
            button->setTouchEnabled(true);
            button->setAnchorPoint(pf::Float2{0.0f, 0.5f});
            // A 65 wide cell plus a gap of 5 makes the step of 70; the fifth button starts at 280
            // and ends at 345, inside the 350 wide row.
            button->setPosition(70.0f * column, kCell / 2.0f);
            auto* frame = pf::ImageNode::create("ui6_a8.pvr.ccz", pf::Rect2(620.0f, 350.0f, 80.0f, 80.0f));
            // Shrinks the 80 unit frame to the 65 unit cell. The picture and the check are its
            // children and shrink with it, so they are placed by the frame's unscaled size.
            frame->setScale(kCell / 80.0f);
            frame->setPosition(kCell / 2.0f, kCell / 2.0f);
            button->addChild(frame, 0, kFrameTag);
            const pf::Extent2 frameSize = frame->getContentSize();
            auto* picture = pf::ImageNode::create(
                "clan1_a0.pvr.ccz", getDefaultGuildMarkImageRect(static_cast<unsigned char>(mark)));
            picture->setScale(1.4f);
            picture->setPosition(frameSize.width / 2.0f, frameSize.height / 2.0f);
            frame->addChild(picture);
            auto* check = pf::ImageNode::create("ui6_a8.pvr.ccz", pf::Rect2(700.0f, 350.0f, 60.0f, 50.0f));
            check->setScale(0.4f);
            check->setPosition(frameSize.width / 2.0f, frameSize.height - 10.0f);
            check->setVisible(false);
            // Order 10 keeps the check in front of the mark picture where the two overlap.
            frame->addChild(check, 10, kCheckTag);
            button->addTouchEventListener(
                [this, button](pf::SceneNode*, pf::Widget::TouchEventType type)
                {
                    if (type == pf::Widget::TouchEventType::Ended)
                        onMarkButton(button);
                });
            line->addChild(button);
            m_aMarkButton[mark] = button;
        }
        list->pushBackCustomItem(line);
    }
}

// Replaces the callbacks of the previous opener. Either may be empty, as OK and close test them
// before calling.
void UIPopupClanDefaultMarkEdit::SetFuncAndZOrder(const std::function<void(std::uint8_t)>& pick,
                                                  const std::function<void()>& close, int zOrder)
{
    m_funcPick = pick;
    m_funcClose = close;
    setLocalZOrder(zOrder);
}

void UIPopupClanDefaultMarkEdit::SetVisibleCheckSprite(pf::Button* button, bool visible)
{
    if (!button)
        return;
    if (pf::SceneNode* frame = button->getChildByTag(kFrameTag))
        if (pf::SceneNode* check = frame->getChildByTag(kCheckTag))
            check->setVisible(visible);
}

// The check has to be hidden before the pointer is cleared, or it would stay visible with nothing
// left to find it by. Before the first tap the pointer is null, which SetVisibleCheckSprite
// ignores.
void UIPopupClanDefaultMarkEdit::Refresh()
{
    SetVisibleCheckSprite(m_pMarkedButton, false);
    m_pMarkedButton = nullptr;
}

void UIPopupClanDefaultMarkEdit::SelectClanMark()
{
    // The tags run from 0 to 19, so the narrowing to 8 bits loses nothing.
    GuildMgr::getInstance()->SetSelectedDefaultMark(static_cast<std::uint8_t>(m_iSelectedMark));
    if (Cloud::MapData::GetTownScene())
        Hide();
}

void UIPopupClanDefaultMarkEdit::onMarkButton(pf::Button* button)
{
    if (!Common::GetMyClientData()->bEffectOff)
        GameSoundMgr::s_inst.Play2D("button.ogg");
    m_iSelectedMark = button->getTag();
    // The old check goes off before the new one goes on. In the other order, a second tap on the
    // same button would leave it without its check.
    SetVisibleCheckSprite(m_pMarkedButton, false);
    SetVisibleCheckSprite(button, true);
    m_pMarkedButton = button;
}

// No tap is needed before OK: the selected mark is 0 at first and afterwards the last one tapped.
// The mark is stored and the popup hidden before the callback runs, so a callback that opens the
// picker again isn't undone by a late Hide.
void UIPopupClanDefaultMarkEdit::onOKButton()
{
    if (TownMessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    SelectClanMark();
    // A copy: the callback may open the picker again with callbacks of its own.
    if (const auto pick = m_funcPick)
        pick(static_cast<std::uint8_t>(m_iSelectedMark));
}

void UIPopupClanDefaultMarkEdit::onCloseButton()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    Hide();
    // Copied for the same reason as in onOKButton, and called after Hide so that a popup the
    // callback opens stays open.
    if (const auto close = m_funcClose)
        close();
}

void UIPopupClanDefaultMarkEdit::onBackKeyRelease(CommonScene* /*screen*/)
{
    onCloseButton();
}
