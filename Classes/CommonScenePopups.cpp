// The common popups of the screen base: loading overlay, disconnect popup, text-input popup and
// quit popup, built in code on first use and reused.
#include "CommonScene.h"

#include "UtilFunction/UtilGfx.h"
#include "UtilFunction/UtilSound.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

namespace
{
constexpr const char* kUiAtlas = "ui_a8.pvr.ccz";
constexpr const char* kButtonImage = "button_w_a8.pvr.ccz";
constexpr const char* kButtonPressedImage = "button_bg_w_a8.pvr.ccz";

// The spinner turns one way, waits, and turns back, for as long as the overlay shows.
pf::Action* SpinnerAction()
{
    // BackOut carries the turn a little past its target before it settles. One full cycle takes
    // 0.5 + 2 + 0.5 + 2 = 5 seconds, and because +360 and -360 cancel, each cycle starts from the
    // same rotation.
    auto turn = [](float degrees)
    { return pf::Eased::create(pf::RotateBy::create(2.0f, degrees), pf::Ease::BackOut); };
    return pf::RepeatForever::create(pf::Sequence::create(
        {pf::Delay::create(0.5f), turn(360.0f), pf::Delay::create(0.5f), turn(-360.0f)}));
}

// One of the two buttons of the text-input panel, its icon centred on it.
pf::Button* InputPanelButton(const pf::Rect2& iconRect)
{
    pf::Button* button = pf::Button::create(kButtonImage, kButtonPressedImage, kButtonPressedImage);
    // Scale-9 mode has to be on for the picture to stretch to the fixed size below instead of
    // being scaled as a whole.
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(112, 44));
    if (pf::ImageNode* icon = pf::ImageNode::create(kUiAtlas, iconRect))
    {
        // Half of the 112 x 44 button. The same 56 and 22 are used in openInputPopup to place the
        // buttons, so a new button size must be changed in both places.
        icon->setPosition(56.0f, 22.0f);
        button->addChild(icon);
    }
    return button;
}
} // namespace

// ---- Loading overlay ----

void CommonScene::ShowLoadingPopup()
{
    // Calls are not counted: a second call while the overlay is up does nothing, and a single
    // CloseLoadingPopup then ends it for every caller.
    if (m_pLoadingPopup != nullptr)
        return;
    pf::Button* back = Korvanta::Util::Gfx::AttachPopupBackLayer(this, kZLoadingPopup, false);
    back->setTag(kTagLoadingPopup);
    m_pLoadingPopup = back;
    pf::ColorLayer* black = Korvanta::Util::Gfx::AttachPopupLayerColor(back, back->getContentSize());
    // Without the picture the overlay still goes up, just with no spinner on it.
    if (pf::ImageNode* spinner = pf::ImageNode::create(kUiAtlas, pf::Rect2(750, 505, 30, 45)))
    {
        const pf::Extent2 size = black->getContentSize();
        spinner->setPosition(size.width * 0.5f, size.height * 0.5f);
        black->addChild(spinner);
        spinner->runAction(SpinnerAction());
    }
}

void CommonScene::CloseLoadingPopup()
{
    if (m_pLoadingPopup == nullptr)
        return;
    // This overlay is taken down completely, not hidden. The pointer must go back to null as well,
    // or the next ShowLoadingPopup would take the early return and show nothing.
    m_pLoadingPopup->removeFromParent();
    m_pLoadingPopup = nullptr;
}

// ---- Disconnect popup ----

void CommonScene::CloseDisconnectPopup()
{
    // The popup is only hidden and stays a child under its tag, so it can be found and shown
    // again.
    if (pf::SceneNode* popup = getChildByTag(kTagDisconnectPopup))
        popup->setVisible(false);
}

// ---- Text-input popup ----

pf::TextInput* CommonScene::inputPopupText() const
{
    // The field is looked up by tag on each call, so no pointer to it can go stale. The result is
    // null before the panel is first built and also when the field could not be created, so
    // callers must check it.
    pf::SceneNode* panel = getChildByTag(kTagInputPopup);
    return panel == nullptr ? nullptr : dynamic_cast<pf::TextInput*>(panel->getChildByTag(kTagInputText));
}

void CommonScene::openInputPopup(const InputValidator& onOk, const InputValidator& onReturn, int maxLength,
                                 pf::IStringFilter* filter, const std::string& initialText,
                                 pf::TextInput::InputMode mode)
{
    pf::SceneNode* panel = getChildByTag(kTagInputPopup);
    if (panel == nullptr)
    {
        const pf::Extent2 v = pf::Stage::Get().getVisibleSize();
        const pf::Float2 o = pf::Stage::Get().getVisibleOrigin();
        panel = pf::LayerNode::create();
        panel->setIgnoreAnchor(false);
        // The width leaves 22 points free at each side. A visible area of 960 x 540 gives a panel
        // of 916 x 180, and the top-centre anchor with the position below puts its upper edge 20
        // points under the top of the screen.
        panel->setContentSize(pf::Extent2(v.width - 44.0f, v.height / 3.0f));
        panel->setAnchorPoint(pf::Float2{0.5f, 1.0f});
        panel->setPosition(o.x + v.width / 2.0f, o.y + v.height - 20.0f);
        addChild(panel, kZInputPopup, kTagInputPopup);

        const pf::Extent2 size = panel->getContentSize();
        auto* background = pf::ColorLayer::create(pf::Rgba8(227, 227, 226, 255), size.width, size.height);
        background->setIgnoreAnchor(false);
        background->setAnchorPoint(pf::Float2{0.5f, 0.5f});
        background->setPosition(size.width / 2.0f, size.height / 2.0f);
        panel->addChild(background, 2, kTagInputBackground);

        // The buttons stand 10 points above the middle of the background's bottom edge, 10 points
        // to either side of it.
        pf::Button* ok = InputPanelButton(pf::Rect2(424, 208, 30, 30));
        // The centre is half a button plus the gap away from the middle. In a panel 916 wide that
        // is 458 - 66 = 392, so the button ends at 448.
        ok->setPosition(size.width / 2.0f - 10.0f - 56.0f, 10.0f + 22.0f);
        ok->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                  { menuInputPopupOkCallback(sender, type); });
        panel->addChild(ok, 3, kTagInputOk);

        pf::Button* cancel = InputPanelButton(pf::Rect2(454, 208, 28, 30));
        cancel->setPosition(size.width / 2.0f + 10.0f + 56.0f, 10.0f + 22.0f);
        cancel->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                      { menuInputPopupCancelCallback(sender, type); });
        panel->addChild(cancel, 3, kTagInputCancel);

        auto* field = pf::NineSliceImage::create(kUiAtlas, pf::Rect2(0, 35, 114, 35));
        pf::TextInput* input = pf::TextInput::create(pf::Extent2(size.width - 60.0f, 74.0f), field);
        if (input != nullptr)
        {
            input->setAnchorPoint(pf::Float2{0.5f, 0.5f});
            // Half of the field's height of 74 is 37, so its top edge lies 15 points below the
            // panel's. In a panel 180 high it covers 91 to 165, clear of the buttons, which end at
            // 54.
            input->setPosition(size.width / 2.0f, size.height - 15.0f - 37.0f);
            input->setFont(pf::Label::kDefaultSystemFont, 18.0f);
            input->setFontColor(pf::Rgba8::WHITE);
            input->setPlaceholderFont(pf::Label::kDefaultSystemFont, 18.0f);
            input->setDelegate(this);
            input->setTextHorizontalAlignment(pf::TextHAlignment::Center);
            input->setReturnType(pf::TextInput::ReturnKind::Done);
            input->setInputMode(mode);
            // The field stays disabled until an opening enables it further down.
            input->setEnabled(false);
            panel->addChild(input, 3, kTagInputText);
        }
        panel->setVisible(false);
    }

    openPopup(panel, true, true);
    // Both validators are replaced at each opening, because the panel is reused and would
    // otherwise still answer to the previous caller. They are set before the field is touched, so
    // they are in place when input starts.
    m_fnInputOk = onOk;
    m_fnInputReturn = onReturn;

    if (pf::TextInput* input = inputPopupText())
    {
        input->setEnabled(true);
        input->setText(initialText);
        input->setMaxLength(maxLength);
        input->setStringFilter(filter);
        // A release opens the device keyboard.
        input->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
}

void CommonScene::closeInputPopup() {}

void CommonScene::menuInputPopupOkCallback(pf::SceneNode* /*sender*/, pf::Widget::TouchEventType type)
{
    // The listener is called for several touch phases; acting on the release alone gives one click
    // sound and one validation per press.
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    UtilSound::PlayButtonClick();
    pf::TextInput* input = inputPopupText();
    // A missing field counts as empty text, so the validator must cope with an empty string. With
    // no validator set, OK simply closes the panel.
    const std::string text = input != nullptr ? input->getText() : std::string();
    // A validator that refuses keeps the panel open with the typed text.
    if (m_fnInputOk && !m_fnInputOk(text))
        return;
    closePopup(kTagInputPopup);
}

void CommonScene::menuInputPopupCancelCallback(pf::SceneNode* /*sender*/, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    UtilSound::PlayButtonClick();
    // Neither validator runs on cancel, so the opener is not told about it.
    closePopup(kTagInputPopup);
}

void CommonScene::editBoxReturn(pf::TextInput* input)
{
    // Return on an empty field is ignored and leaves the panel open, whereas OK passes empty text
    // on to its validator.
    if (input == nullptr || input->getText().empty())
        return;
    pf::SceneNode* panel = getChildByTag(kTagInputPopup);
    pf::TextInput* text = inputPopupText();
    // The panel outlives its closing, so a late return event may arrive while it is hidden; the
    // visibility check drops it. Unlike OK, a missing validator here means nothing happens at all.
    if (panel == nullptr || !panel->isVisible() || text == nullptr || !m_fnInputReturn)
        return;
    if (m_fnInputReturn(text->getText()))
        closePopup(kTagInputPopup);
}
