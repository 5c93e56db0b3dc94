// The common popups of the screen base: loading overlay, disconnect popup, text-input popup and
// quit popup, built in code on first use and reused.
#include "App/CommonScene.h"

#include "App/GameSoundMgr.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UtilFunction/UtilGfx.h"
#include "UtilFunction/UtilSound.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include "BuildSettings.h"

namespace
{
constexpr const char* kUiAtlas = "ui_a8.pvr.ccz";
constexpr const char* kButtonImage = "button_w_a8.pvr.ccz";
constexpr const char* kButtonPressedImage = "button_bg_w_a8.pvr.ccz";
constexpr const char* kPopupAtlas = "ui6_a8.pvr.ccz";
constexpr const char* kTitleFont = "fonts/NotoSans-Black.ttf";
// Shown when a disconnect popup is asked for without a text.
constexpr int kDisconnectTextId = 191;

// Shared by the disconnect title and its OK label; the shadow falls 2 points straight down.
void OutlineAndShadow(pf::Label* label)
{
    label->enableOutline(pf::Rgba8::BLACK, 1);
    label->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0.0f, -2.0f), 0);
}

// The black layer with its frame, title and hidden body; the frame has the layer's tag too.
pf::NineSliceImage* BuildDisconnectPopup(CommonScene* screen)
{
    const pf::Extent2 v = pf::Stage::Get().getVisibleSize();
    auto* black = pf::ColorLayer::create(pf::Rgba8(0, 0, 0, pf::ColorLayer::kDimOpacity), v.width, v.height);
    black->setPosition(0.0f, 0.0f);
    screen->addChild(black, CommonScene::kZDisconnectPopup, CommonScene::kTagDisconnectPopup);

    pf::NineSliceImage* frame = pf::NineSliceImage::create(kPopupAtlas, pf::Rect2(0, 350, 110, 205));
    if (frame == nullptr)
        return nullptr;
    frame->setContentSize(pf::Extent2(420, 280));
    frame->setPosition(v.width / 2.0f, v.height / 2.0f);
    // The frame hangs under the black layer, so hiding or showing that one layer takes the title,
    // body and button with it.
    black->addChild(frame, 0, CommonScene::kTagDisconnectPopup);
    const pf::Extent2 size = frame->getContentSize();

    if (pf::Label* title = pf::Label::createWithTTF("RECONNECT", kTitleFont, 30.0f, pf::Extent2::ZERO,
                                                    pf::TextHAlignment::Center, pf::TextVAlignment::Top))
    {
        title->setAnchorPoint(pf::Float2{0.5f, 1.0f});
        title->setPosition(size.width / 2.0f, size.height - 7.0f);
        title->setTextColor(pf::Rgba8(255, 255, 0, 255));
        OutlineAndShadow(title);
        frame->addChild(title);
    }
    // The body starts empty and hidden; ShowDisconnectPopup fills it in and makes it visible on
    // every call.
    if (pf::Label* body =
            pf::Label::createWithTTF("", BuildSettings::kDefaultTtf, 18.0f, pf::Extent2(300, 200),
                                     pf::TextHAlignment::Center, pf::TextVAlignment::Center))
    {
        body->enableOutline(pf::Rgba8::BLACK, 1);
        body->setPosition(size.width / 2.0f, size.height / 2.0f);
        body->setLineSpacing(-5.0f);
        body->setAdditionalKerning(0.0f);
        body->setVisible(false);
        frame->addChild(body, 0, CommonScene::kTagDisconnectBody);
    }
    return frame;
}

// The spinner turns one way, waits, and turns back, for as long as the overlay shows.
pf::Action* SpinnerAction()
{
    auto turn = [](float degrees)
    { return pf::Eased::create(pf::RotateBy::create(2.0f, degrees), pf::Ease::BackOut); };
    // One round lasts 5 seconds: 0.5 waiting, 2 turning forward, 0.5 waiting, 2 turning back. The
    // two turns cancel out, so each repeat starts from the same angle.
    return pf::RepeatForever::create(pf::Sequence::create(
        {pf::Delay::create(0.5f), turn(360.0f), pf::Delay::create(0.5f), turn(-360.0f)}));
}

// The screen that holds the node now (the panel moves with the shared windows).
CommonScene* OwningScreen(pf::SceneNode* node)
{
    // The walk starts at the node itself and climbs until a parent is a CommonScene. A node
    // outside any screen runs out of parents and gives null, which the button listeners treat as
    // nothing to do.
    for (pf::SceneNode* n = node; n != nullptr; n = n->getParent())
    {
        if (auto* screen = dynamic_cast<CommonScene*>(n))
            return screen;
    }
    return nullptr;
}

// One of the two buttons of the text-input panel, its icon centred on it.
pf::Button* InputPanelButton(const pf::Rect2& iconRect)
{
    pf::Button* button = pf::Button::create(kButtonImage, kButtonPressedImage, kButtonPressedImage);
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(112, 44));
    if (pf::ImageNode* icon = pf::ImageNode::create(kUiAtlas, iconRect))
    {
        // Half of the 112 by 44 button size, so the icon sits in the middle.
        icon->setPosition(56.0f, 22.0f);
        button->addChild(icon);
    }
    return button;
}
} // namespace

// ---- Loading overlay ----

void CommonScene::ShowLoadingPopup()
{
    // The stored pointer doubles as the flag for an open overlay: a second call while it shows
    // adds nothing, and a single CloseLoadingPopup ends it however many times it was asked for.
    if (m_pLoadingPopup != nullptr)
        return;
    pf::Button* back = Korvanta::Util::Gfx::AttachPopupBackLayer(this, kZLoadingPopup, false);
    back->setTag(kTagLoadingPopup);
    m_pLoadingPopup = back;
    pf::ColorLayer* black = Korvanta::Util::Gfx::AttachPopupLayerColor(back, back->getContentSize());
    if (pf::ImageNode* spinner = pf::ImageNode::create(kUiAtlas, pf::Rect2(750, 505, 30, 45)))
    {
        const pf::Extent2 size = black->getContentSize();
        spinner->setPosition(size.width * 0.5f, size.height * 0.5f);
        black->addChild(spinner);
        spinner->runAction(SpinnerAction());
    }
}

// Removes the overlay from the tree instead of hiding it, unlike the disconnect popup. The pointer
// must be cleared with it, or the next ShowLoadingPopup would return early and show nothing.
void CommonScene::CloseLoadingPopup()
{
    if (m_pLoadingPopup == nullptr)
        return;
    m_pLoadingPopup->removeFromParent();
    m_pLoadingPopup = nullptr;
}

// ---- Disconnect popup ----

void CommonScene::ShowDisconnectPopup(const char* text, DisconnectPopupOption /*option*/,
                                      const std::function<void()>& onOk)
{
    // The black layer and the frame carry the same tag, so the type asked for is what picks out
    // the frame. Its parent is then the black layer, the node that CloseDisconnectPopup hides.
    pf::NineSliceImage* frame =
        Korvanta::Util::Gfx::GetChildByTagRecursively<pf::NineSliceImage>(this, kTagDisconnectPopup);
    if (frame != nullptr)
        frame->getParent()->setVisible(true);
    else
        frame = BuildDisconnectPopup(this);
    if (frame == nullptr)
        return;

    if (auto* body = dynamic_cast<pf::Label*>(frame->getChildByTag(kTagDisconnectBody)))
    {
        // A null and an empty text are treated alike: both fall back to the language string.
        body->setString(text != nullptr && text[0] != '\0'
                            ? text
                            : ReferenceManager::Language.GetString(kDisconnectTextId));
        body->setVisible(true);
    }

    // Cleared before the old button is removed, so GetDisconnectOkButton does not keep naming a
    // removed node. It stays null when there is no callback or the new button cannot be made.
    m_pDisconnectOkButton = nullptr;
    // The button is made anew for every callback; without one the popup has no button.
    if (pf::SceneNode* old = frame->getChildByTag(kTagDisconnectOk))
        old->removeFromParent();
    if (!onOk)
        return;
    // The callback is copied into the closure because the button is pressed long after the
    // caller's reference may be gone. Pressing OK plays the sound and runs the callback but does
    // not hide the popup; that takes a call to CloseDisconnectPopup.
    auto accept = [onOk]
    {
        GameSoundMgr::s_inst.Play2D("check01.ogg", 1.0f, false, 1.0f, 0.0f);
        onOk();
    };
    pf::Button* ok =
        Korvanta::Util::Gfx::AttachButton(frame, kPopupAtlas, pf::Rect2(440, 240, 370, 105), 0.0f, -90.0f,
                                          185.0f, 52.0f, accept, true, 0.0f, 0.0f, 185.0f, 52.0f);
    if (ok == nullptr)
        return;
    ok->setTag(kTagDisconnectOk);
    m_pDisconnectOkButton = ok;
    if (pf::Label* label = pf::Label::createWithTTF("OK", kTitleFont, 28.0f, pf::Extent2::ZERO,
                                                    pf::TextHAlignment::Center, pf::TextVAlignment::Center))
    {
        label->setPosition(185.0f / 2.0f, 52.0f / 2.0f);
        OutlineAndShadow(label);
        ok->addChild(label);
    }
}

// Finds the black layer, which is the direct child with this tag, and only hides it, so the next
// ShowDisconnectPopup reuses the frame and replaces its text and button.
void CommonScene::CloseDisconnectPopup()
{
    if (pf::SceneNode* popup = getChildByTag(kTagDisconnectPopup))
        popup->setVisible(false);
}

// ---- Text-input popup ----

pf::TextInput* CommonScene::inputPopupText() const
{
    // Null until openInputPopup has built the panel, and also when the text field could not be
    // created, so callers check the result.
    pf::SceneNode* panel = getChildByTag(kTagInputPopup);
    return panel == nullptr ? nullptr : dynamic_cast<pf::TextInput*>(panel->getChildByTag(kTagInputText));
}

void CommonScene::openInputPopup(const InputValidator& onOk, const InputValidator& onReturn, int maxLength,
                                 pf::IStringFilter* filter, const std::string& initialText,
                                 pf::TextInput::InputMode mode)
{
    // The panel is built once and found again by its tag on later calls; the code after this block
    // runs for a new and a reused panel alike.
    pf::SceneNode* panel = getChildByTag(kTagInputPopup);
    if (panel == nullptr)
    {
        const pf::Extent2 v = pf::Stage::Get().getVisibleSize();
        const pf::Float2 o = pf::Stage::Get().getVisibleOrigin();
        panel = pf::LayerNode::create();
        panel->setIgnoreAnchor(false);
        panel->setContentSize(pf::Extent2(v.width - 44.0f, v.height / 3.0f));
        // The anchor is the middle of the top edge, so the position below places that edge 20
        // points under the top of the visible area. With a visible size of 480 by 320 the panel is
        // 436 wide and about 107 high.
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
        // 56 and 22 are half the button's size, as the position names its centre. On a panel 436
        // wide, OK is centred at 152 and Cancel at 284.
        ok->setPosition(size.width / 2.0f - 10.0f - 56.0f, 10.0f + 22.0f);
        // The listener looks up the screen at touch time instead of capturing this, because the
        // panel can be handed to another screen after it was built. Cancel does the same.
        ok->addTouchEventListener(
            [](pf::SceneNode* sender, pf::Widget::TouchEventType type)
            {
                if (CommonScene* screen = OwningScreen(sender))
                    screen->menuInputPopupOkCallback(sender, type);
            });
        panel->addChild(ok, 3, kTagInputOk);

        pf::Button* cancel = InputPanelButton(pf::Rect2(454, 208, 28, 30));
        cancel->setPosition(size.width / 2.0f + 10.0f + 56.0f, 10.0f + 22.0f);
        cancel->addTouchEventListener(
            [](pf::SceneNode* sender, pf::Widget::TouchEventType type)
            {
                if (CommonScene* screen = OwningScreen(sender))
                    screen->menuInputPopupCancelCallback(sender, type);
            });
        panel->addChild(cancel, 3, kTagInputCancel);

        auto* field = pf::NineSliceImage::create(kUiAtlas, pf::Rect2(0, 35, 114, 35));
        pf::TextInput* input = pf::TextInput::create(pf::Extent2(size.width - 60.0f, 74.0f), field);
        if (input != nullptr)
        {
            input->setAnchorPoint(pf::Float2{0.5f, 0.5f});
            // 37 is half the field's height of 74, which leaves 15 points between the field and
            // the panel's top edge.
            input->setPosition(size.width / 2.0f, size.height - 15.0f - 37.0f);
            input->setFont(pf::Label::kDefaultSystemFont, 18.0f);
            input->setFontColor(pf::Rgba8::WHITE);
            input->setPlaceholderFont(pf::Label::kDefaultSystemFont, 18.0f);
            input->setDelegate(this);
            input->setTextHorizontalAlignment(pf::TextHAlignment::Center);
            input->setReturnType(pf::TextInput::ReturnKind::Done);
            input->setInputMode(mode);
            input->setEnabled(false);
            panel->addChild(input, 3, kTagInputText);
        }
        panel->setVisible(false);
    }

    openPopup(panel, true, true);
    // Both validators are replaced on every opening, so none is left over from an earlier caller.
    // An empty onOk lets OK close the panel with any text; an empty onReturn makes the return key
    // do nothing.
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
    // The listener is called for the other touch phases too; acting on the release alone makes one
    // tap count once.
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    UtilSound::PlayButtonClick();
    pf::TextInput* input = inputPopupText();
    // Without a text field the validator still runs, on an empty string.
    const std::string text = input != nullptr ? input->getText() : std::string();
    // A validator that refuses keeps the panel open with the typed text.
    if (m_fnInputOk && !m_fnInputOk(text))
        return;
    closePopup(kTagInputPopup);
}

// Closes the panel without running either validator, so the typed text goes nowhere.
void CommonScene::menuInputPopupCancelCallback(pf::SceneNode* /*sender*/, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    UtilSound::PlayButtonClick();
    closePopup(kTagInputPopup);
}

// Return key of the text field. Empty text is ignored, and so is a return that arrives while the
// panel is hidden. The panel closes only if the return validator accepts the text; unlike OK, a
// missing validator leaves it open.
void CommonScene::editBoxReturn(pf::TextInput* input)
{
    if (input == nullptr || input->getText().empty())
        return;
    pf::SceneNode* panel = getChildByTag(kTagInputPopup);
    pf::TextInput* text = inputPopupText();
    if (panel == nullptr || !panel->isVisible() || text == nullptr || !m_fnInputReturn)
        return;
    if (m_fnInputReturn(text->getText()))
        closePopup(kTagInputPopup);
}

// ---- Quit popup ----

void CommonScene::ShowQuitPopup(const char* text)
{
    // A null text becomes an empty one. The callback holds a plain pointer to this screen, so the
    // screen must still exist when it runs.
    AlertPopupUI::OpenAlertPopup(
        this, text != nullptr ? text : "", [this](pf::RefCounted* /*sender*/) { QuitGame(); }, 0);
}
