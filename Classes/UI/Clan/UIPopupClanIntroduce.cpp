/*
 * Shows a panel near the top of the screen for typing one line of text and hands that text to a
 * callback. Initialize builds the widgets in code and registers them by key, and the other methods
 * fetch them again through those keys. OpenIntroducePopup is the entry: it stores the callback and
 * shows the popup. OK hides the popup and passes the text on, while cancel hides it and calls
 * nothing.
 */
#include "UI/Clan/UIPopupClanIntroduce.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "UI/Foundation/CommonUI.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace
{
// The x given is the button's right edge when rightEdge is set and its left edge otherwise, so two
// buttons can be placed outwards from a common middle.
pf::Button* MakeButton(float x, float y, bool rightEdge)
{
    pf::Button* button =
        pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz");
    // Nine-slice drawing lets the picture stretch to 112 by 44 without distorting its corners.
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(112.0f, 44.0f));
    button->setAnchorPoint(pf::Float2{rightEdge ? 1.0f : 0.0f, 0.0f});
    button->setPosition(x, y);
    return button;
}
} // namespace

void UIPopupClanIntroduce::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = true;
    m_bDimBackground = true;
}

bool UIPopupClanIntroduce::Initialize()
{
    if (m_bInitialized)
        return false;
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    // A visible area of 960 by 640 gives a panel 916 wide and about 213 high, with 22 free on each
    // side.
    const pf::Extent2 size(visible.width - 44.0f, visible.height / 3.0f);

    pf::LayerNode* panel = pf::LayerNode::create();
    panel->setContentSize(size);
    // Anchored at its top middle, the panel hangs 20 below the upper edge of the visible area. The
    // origin is added because that area need not start at 0.
    panel->setAnchorPoint(pf::Float2{0.5f, 1.0f});
    panel->setPosition(origin.x + visible.width / 2.0f, origin.y + visible.height - 20.0f);
    // Stays hidden until Show turns it on.
    panel->setVisible(false);
    addChild(panel);
    Register(KEY_PANEL, panel);

    pf::ColorLayer* colour = pf::ColorLayer::create(pf::Rgba8{20, 24, 36, 230}, size.width, size.height);
    panel->addChild(colour);
    Register(KEY_COLOR_LAYER, colour);

    // The two buttons leave a gap of 20 around the middle: in a 916 wide panel OK covers 336 to
    // 448 and cancel 468 to 580.
    pf::Button* ok = MakeButton(size.width / 2.0f - 10.0f, 10.0f, true);
    ok->addTouchEventListener(
        [this](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                onOKButton();
        });
    colour->addChild(ok);
    Register(KEY_OK_BUTTON, ok);
    pf::ImageNode* okPicture = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(0.0f, 260.0f, 40.0f, 30.0f));
    // Half of 112 by 44, the middle of the button; the cancel picture uses the same point.
    okPicture->setPosition(56.0f, 22.0f);
    ok->addChild(okPicture);
    Register(KEY_OK_PICTURE, okPicture);

    pf::Button* cancel = MakeButton(size.width / 2.0f + 10.0f, 10.0f, false);
    cancel->addTouchEventListener(
        [this](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                onCancelButton();
        });
    colour->addChild(cancel);
    Register(KEY_CANCEL_BUTTON, cancel);
    pf::ImageNode* cancelPicture =
        pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(40.0f, 260.0f, 40.0f, 30.0f));
    cancelPicture->setPosition(56.0f, 22.0f);
    cancel->addChild(cancelPicture);
    Register(KEY_CANCEL_PICTURE, cancelPicture);

    pf::TextInput* input = pf::TextInput::create(
        pf::Extent2(size.width - 60.0f, 74.0f),
        pf::NineSliceImage::create("ui_a8.pvr.ccz", pf::Rect2(0.0f, 140.0f, 32.0f, 32.0f)));
    input->setFont("Arial", 18.0f);
    input->setFontColor(pf::Rgba8{255, 255, 255, 255});
    input->setPlaceholderFont("Arial", 18.0f);
    input->setReturnType(pf::TextInput::ReturnKind::Done);
    input->setInputMode(pf::TextInput::InputMode::SingleLine);
    // The length limit and the character filter belong to the input itself, so onOKButton passes
    // the text on without checks of its own.
    input->setMaxLength(kMaxLength);
    input->setStringFilter(CommonUI::GetStringFilterImpl());
    input->setAnchorPoint(pf::Float2{0.5f, 1.0f});
    input->setPosition(size.width / 2.0f, size.height - 15.0f);
    input->setDelegate(this);
    colour->addChild(input);
    Register(KEY_INPUT, input);

    setLocalZOrder(100000);
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupClanIntroduce::OpenIntroducePopup(const Callback& callback)
{
    // Stored before Show, and it replaces the callback of an earlier opening.
    m_funcCallback = callback;
    Show(true);
}

void UIPopupClanIntroduce::Refresh()
{
    if (auto* input = Get<pf::TextInput>(KEY_INPUT))
        input->setText("");
}

void UIPopupClanIntroduce::Show(bool refresh)
{
    if (auto* panel = Get<pf::SceneNode>(KEY_PANEL))
        panel->setVisible(true);
    // Imitates a finished tap on the input, so editing begins without the player touching it.
    if (auto* input = Get<pf::TextInput>(KEY_INPUT))
        input->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    IUIPopupBase::Show(refresh);
}

// Hides first, so a callback that opens the popup again is not closed afterwards. An empty text is
// handed on like any other.
void UIPopupClanIntroduce::onOKButton()
{
    Hide();
    const std::string text =
        Get<pf::TextInput>(KEY_INPUT) ? Get<pf::TextInput>(KEY_INPUT)->getText() : std::string();
    // A local copy, because the callback may call OpenIntroducePopup and so replace m_funcCallback
    // while it is still running.
    if (const Callback callback = m_funcCallback)
        callback(text);
}

// The stored callback is not told of the cancel and stays in place until the next opening replaces
// it.
void UIPopupClanIntroduce::onCancelButton()
{
    Hide();
}
