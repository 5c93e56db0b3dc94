/*
 * Builds and drives a single reusable popup panel that can act as a timed toast, a one-button
 * alert, a two-button confirm or a confirm with a price line. The node tree is built once; an
 * opening call finds or creates the popup, resets it, fills in text, image and callbacks, and then
 * lays it out. The openUI overloads lay out through UpdateContentsPosition according to m_iKind,
 * while OpenAlertPopup and OpenComfirmPopup use the built-in icons and position them through
 * SetIconVisible. Button presses run the stored callback and then close the popup, unless
 * m_uOpenCount shows that the callback opened it again.
 */
#include "UI/Foundation/AlertPopupUI.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "UI/Foundation/AlignNode.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <algorithm>

namespace
{

constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr const char* kAtlas6 = "ui6_a8.pvr.ccz";
// Default frame of the centre icon. SetIconVisible and case 0 of SetCenterIcon both put it back
// after another frame was used.
constexpr pf::Rect2 kCenterIconRect{740, 345, 54, 55};
const pf::Rgba8 kTextColor(47, 22, 22, 255);

// The anchor is the top left corner, so a label's position is where its text starts and longer
// text grows downwards. The layout code relies on this when it subtracts the text height from a
// fixed y.
pf::Label* MakeMessageLabel(float fontSize, const pf::Extent2& dimensions)
{
    pf::Label* label =
        pf::Label::createWithSystemFont("", pf::Label::kDefaultSystemFont, fontSize, dimensions,
                                        pf::TextHAlignment::Left, pf::TextVAlignment::Top);
    label->setAnchorPoint(pf::Float2(0.0f, 1.0f));
    label->setTextColor(kTextColor);
    label->setLineSpacing(3.0f);
    label->setAdditionalKerning(2.0f);
    return label;
}

pf::ImageNode* MakeImage(const char* file, const pf::Rect2& rect, const pf::Float2& position, bool visible)
{
    pf::ImageNode* image = pf::ImageNode::create(file, rect);
    // A frame that cannot be created is replaced by an empty image node, so callers can position
    // and parent the result without a null check.
    if (!image)
        image = pf::ImageNode::create();
    image->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    image->setPosition(position);
    image->setVisible(visible);
    return image;
}

} // namespace

AlertPopupUI::AlertPopupUI() = default;

// Builds the whole tree with the parts of all popup kinds in it; the opening methods later just
// switch visibility, text and frames. Without the panel nothing else can be attached, so that
// failure returns false before any child is added.
bool AlertPopupUI::createUIByProgramer()
{
    const pf::Stage& stage = pf::Stage::Get();
    m_pPanel = pf::NineSliceImage::create(kAtlas, pf::Rect2(32, 140, 32, 32));
    if (!m_pPanel)
        return false;
    m_pPanel->setContentSize(m_normalSize);
    m_pPanel->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    // The visible origin is added because the visible area need not start at (0, 0) of the stage.
    m_pPanel->setPosition(stage.getVisibleOrigin() + pf::Float2(stage.getVisibleSize().width * 0.5f,
                                                                stage.getVisibleSize().height * 0.5f));
    addChild(m_pPanel, 0, 1);

    const float w = m_normalSize.width;
    const float h = m_normalSize.height;
    const pf::Float2 iconPos(w * 0.5f, h * 0.6f);

    // This label has no fixed height, and its bounding box is what UpdateContentsPosition and
    // ResetIcon measure to decide whether an image or icon still fits below the text. m_pMessage2
    // carries the same text in a larger font and a fixed 350 x 200 box, for popups that show text
    // alone.
    m_pMessage = MakeMessageLabel(18.0f, pf::Extent2(350.0f, 0.0f));
    m_pMessage->setPosition(25.0f, h - 25.0f);
    m_pPanel->addChild(m_pMessage);

    m_pCenterIcon = MakeImage(kAtlas, kCenterIconRect, iconPos, true);
    m_pPanel->addChild(m_pCenterIcon);

    m_pAnimImage = MakeImage(kAtlas, pf::Rect2(490, 60, 45, 30), pf::Float2(45.0f, 15.0f), false);
    m_pCenterIcon->addChild(m_pAnimImage);

    m_pGradeIcon = MakeImage("basic1_a4.pvr.ccz", UtilGUI::GetNormalGradeRect(16), iconPos, false);
    m_pPanel->addChild(m_pGradeIcon);

    m_pSecondIcon =
        MakeImage(kAtlas6, pf::Rect2(130, 680, 130, 130), pf::Float2(w * 0.5f + 3.0f, h * 0.61f), false);
    m_pSecondIcon->setScale(0.2f);
    m_pPanel->addChild(m_pSecondIcon);

    // The badge is a child of the centre icon, so its position is in the icon's coordinates: with
    // a 54 wide icon, x is 27 + 7 = 34.
    m_pBadge = MakeImage(kAtlas, pf::Rect2(490, 90, 35, 35),
                         pf::Float2(m_pCenterIcon->getContentSize().width * 0.5f + 7.0f, 10.0f), false);
    m_pBadge->setScale(0.8f);
    m_pCenterIcon->addChild(m_pBadge);

    m_pLargeIcon = MakeImage(kAtlas6, pf::Rect2(0, 810, 130, 130), iconPos, false);
    m_pPanel->addChild(m_pLargeIcon);

    m_pImageHolder = pf::SceneNode::create();
    m_pImageHolder->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    m_pImageHolder->setPosition(iconPos);
    m_pPanel->addChild(m_pImageHolder);

    // The position is a placeholder, since SetHighlight computes the real one from the image
    // holder each time it shows the highlight.
    m_pHighlight = MakeImage(kAtlas, pf::Rect2(490, 60, 45, 30), pf::Float2::ZERO, false);
    m_pPanel->addChild(m_pHighlight);

    m_pPriceLine = AlignNode::create(AlignNode::HORIZONTAL, AlignNode::ALIGN_DEFAULT, 10.0f);
    m_pPriceLine->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    m_pPriceLine->setPosition(w * 0.5f, h * 0.4f);
    m_pCurrencyIcon = MakeImage(kAtlas6, pf::Rect2(130, 680, 130, 130), pf::Float2::ZERO, true);
    m_pCurrencyIcon->setScale(0.5f);
    m_pAmountLabel = pf::Label::createWithTTF("", "fonts/ArchivoBlack-Regular.ttf", 20.0f);
    if (!m_pAmountLabel)
        m_pAmountLabel = pf::Label::createWithSystemFont("", pf::Label::kDefaultSystemFont, 20.0f);
    m_pAmountLabel->setTextColor(kTextColor);
    m_pAmountLabel->enableOutline(pf::Rgba8(236, 228, 207, 255), 1);
    m_pPriceLine->addChild(m_pCurrencyIcon);
    m_pPriceLine->addChild(m_pAmountLabel);
    m_pPanel->addChild(m_pPriceLine);

    m_pMessage2 = MakeMessageLabel(20.0f, pf::Extent2(350.0f, 200.0f));
    m_pMessage2->setPosition(25.0f, h - 15.0f);
    m_pPanel->addChild(m_pMessage2);

    // OK is anchored at its bottom right corner and Cancel at its bottom left, 10 to either side
    // of the middle. With 112 wide buttons OK spans w/2 - 122 to w/2 - 10, leaving a centred gap
    // of 20. The alert button sits in the middle, across both, so it must not be shown together
    // with them.
    m_pOKButton = MakeButton(pf::Rect2(424, 208, 30, 30), pf::Float2(w * 0.5f - 10.0f, 20.0f),
                             pf::Float2(1.0f, 0.0f), &AlertPopupUI::OKCallback);
    m_pCancelButton = MakeButton(pf::Rect2(454, 208, 28, 30), pf::Float2(w * 0.5f + 10.0f, 20.0f),
                                 pf::Float2(0.0f, 0.0f), &AlertPopupUI::CancelCallback);
    m_pAlertOKButton = MakeButton(pf::Rect2(424, 208, 30, 30), pf::Float2(w * 0.5f, 20.0f),
                                  pf::Float2(0.5f, 0.0f), &AlertPopupUI::AlertCallback);
    return true;
}

// Creates a button on m_pPanel, which must therefore exist already. The anchor names the point of
// the button that is placed at corner. The listener captures this as a plain pointer, so the
// button must not outlive the popup.
pf::Button*
AlertPopupUI::MakeButton(const pf::Rect2& iconRect, const pf::Float2& corner, const pf::Float2& anchor,
                         void (AlertPopupUI::*handler)(pf::SceneNode*, pf::Widget::TouchEventType))
{
    pf::Button* button = UtilGUI::GenerateBasicButton();
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(112.0f, 44.0f));
    button->setAnchorPoint(anchor);
    button->setPosition(corner);
    // (56, 22) is the middle of the 112 x 44 button; change the two together.
    pf::ImageNode* icon = MakeImage(kAtlas, iconRect, pf::Float2(56.0f, 22.0f), true);
    button->addChild(icon);
    button->addTouchEventListener([this, handler](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                  { (this->*handler)(sender, type); });
    m_pPanel->addChild(button);
    return button;
}

// ---- Opening ----

AlertPopupUI* AlertPopupUI::OpenKind(CommonScene* scene, int kind, int previousWindowTag, int zOrder,
                                     const char* fileName)
{
    AlertPopupUI* popup = FindOrCreate<AlertPopupUI>(scene, fileName);
    if (!popup)
        return nullptr;
    // Reset clears the previous content and raises m_uOpenCount, which is how RunAndClose notices
    // that a callback reopened the popup. It has to run before the caller stores texts, images or
    // callbacks, because it would wipe the images and callbacks again. Reset does not touch
    // m_iKind, which is set here for the later UpdateContentsPosition.
    popup->openUISelf(scene, previousWindowTag, zOrder);
    popup->Reset();
    popup->m_iKind = kind;
    return popup;
}

// Opens a popup without buttons that closes itself. Content goes in before UpdateContentsPosition,
// which picks the normal or the compact panel by whether there is text.
AlertPopupUI* AlertPopupUI::openUI(CommonScene* scene, const Toast_param& param, int previousWindowTag,
                                   int zOrder, const char* fileName)
{
    AlertPopupUI* popup = OpenKind(scene, KIND_TOAST, previousWindowTag, zOrder, fileName);
    if (!popup)
        return nullptr;
    if (param.image)
    {
        popup->PutImage(param.image);
        // A toast shows its text only beside an image.
        if (!param.text.empty())
        {
            popup->SetTexts(param.text);
            popup->m_pMessage->setVisible(true);
        }
    }
    popup->UpdateContentsPosition();
    // A negative duration selects the default of 2.5 seconds; zero is kept and starts the hide
    // animation at once.
    popup->ToastHideAnimation(param.duration < 0.0f ? 2.5f : param.duration);
    return popup;
}

// Without a callback the slot stays empty from Reset, and the button then merely closes the popup.
AlertPopupUI* AlertPopupUI::openUI(CommonScene* scene, const Alert_param& param, int previousWindowTag,
                                   int zOrder, const char* fileName)
{
    AlertPopupUI* popup = OpenKind(scene, KIND_ALERT, previousWindowTag, zOrder, fileName);
    if (!popup)
        return nullptr;
    popup->SetTexts(param.text);
    if (param.image)
        popup->PutImage(param.image);
    if (param.callback)
        popup->m_alertCallback = param.callback;
    popup->UpdateContentsPosition();
    return popup;
}

// Shared by both confirm overloads; info is null for the one without a price. The price is filled
// in before the layout step, which places the finished price line relative to the image holder.
AlertPopupUI* AlertPopupUI::OpenConfirm(CommonScene* scene, int kind, const Confirm_param& param,
                                        const PurchaseInfo* info, int previousWindowTag, int zOrder,
                                        const char* fileName)
{
    AlertPopupUI* popup = OpenKind(scene, kind, previousWindowTag, zOrder, fileName);
    if (!popup)
        return nullptr;
    popup->SetTexts(param.text);
    if (param.image)
        popup->PutImage(param.image);
    if (param.okCallback)
        popup->m_okCallback = param.okCallback;
    if (param.cancelCallback)
        popup->m_cancelCallback = param.cancelCallback;
    if (info)
        popup->SetPurchaseInfo(*info);
    popup->UpdateContentsPosition();
    return popup;
}

AlertPopupUI* AlertPopupUI::openUI(CommonScene* scene, const Confirm_param& param, int previousWindowTag,
                                   int zOrder, const char* fileName)
{
    return OpenConfirm(scene, KIND_CONFIRM, param, nullptr, previousWindowTag, zOrder, fileName);
}

AlertPopupUI* AlertPopupUI::openUI(CommonScene* scene, const Confirm_param& param, const PurchaseInfo& info,
                                   int previousWindowTag, int zOrder, const char* fileName)
{
    return OpenConfirm(scene, KIND_CONFIRM_PRICE, param, &info, previousWindowTag, zOrder, fileName);
}

// Returns the popup already open in the scene, so that a new message replaces the current one
// instead of stacking a second popup. The dynamic_cast gives null if the tag belongs to another
// type of node, and then a popup is found or created and opened. Content is not cleared here;
// callers do that with Reset.
AlertPopupUI* AlertPopupUI::TakeOpened(CommonScene* scene)
{
    if (!scene)
        return nullptr;
    AlertPopupUI* popup = dynamic_cast<AlertPopupUI*>(scene->getChildByTag(kRegistTag));
    if (!popup || !popup->isOpened())
    {
        popup = FindOrCreate<AlertPopupUI>(scene, nullptr);
        if (!popup)
            return nullptr;
        popup->openUISelf(scene, 0, kRegistZOrder);
    }
    return popup;
}

AlertPopupUI* AlertPopupUI::OpenAlertPopup(CommonScene* scene, const std::string& text,
                                           const Callback& callback, eCenterIconType centerIcon)
{
    AlertPopupUI* popup = TakeOpened(scene);
    if (!popup)
        return nullptr;
    // The text must be set before SetIconVisible, because ResetIcon measures it to place the icon.
    // SetCenterIcon comes after that call, which would otherwise put the default frame back over
    // the chosen one. m_iKind plays no part on this path.
    popup->Reset();
    popup->SetTexts(text);
    if (callback)
        popup->m_alertCallback = callback;
    popup->m_pAlertOKButton->setVisible(true);
    popup->m_pOKButton->setVisible(false);
    popup->m_pCancelButton->setVisible(false);
    popup->SetIconVisible(true);
    popup->SetCenterIcon(centerIcon);
    return popup;
}

AlertPopupUI* AlertPopupUI::OpenComfirmPopup(CommonScene* scene, const std::string& text,
                                             const Callback& okCallback, const Callback& cancelCallback)
{
    AlertPopupUI* popup = TakeOpened(scene);
    if (!popup)
        return nullptr;
    popup->Reset();
    popup->SetTexts(text);
    // Stands in for a missing callback. It matters most for the back key, whose handler plays no
    // sound of its own. The plain pointer is deliberate enough to keep: the popup stores this
    // function itself, and a counted reference would make it hold itself alive.
    const Callback sound = [popup](pf::RefCounted*) { popup->PlayButtonSound(); };
    popup->m_okCallback = okCallback ? okCallback : sound;
    popup->m_cancelCallback = cancelCallback ? cancelCallback : sound;
    popup->m_pAlertOKButton->setVisible(false);
    popup->m_pOKButton->setVisible(true);
    popup->m_pCancelButton->setVisible(true);
    popup->SetIconVisible(true);
    popup->PlayButtonSound();
    return popup;
}

// ---- Content ----

void AlertPopupUI::SetTexts(const std::string& text)
{
    // Both labels get the same text, so the layout code can choose either one without knowing
    // where the text came from.
    m_pMessage->setString(text);
    m_pMessage2->setString(text);
}

// Moves the caller's node into the holder, taking it from its old parent if it has one. The extra
// reference keeps the node alive between leaving that parent and joining the holder. With anchor
// and position at zero and the holder sized to the image, the holder's box matches the image,
// which ScaleHolder and the relative positioning depend on.
void AlertPopupUI::PutImage(pf::SceneNode* image)
{
    pf::Ref<pf::SceneNode> hold(image);
    image->setAnchorPoint(pf::Float2::ZERO);
    image->setPosition(pf::Float2::ZERO);
    if (image->getParent())
        image->removeFromParentAndCleanup(false);
    m_pImageHolder->addChild(image);
    m_pImageHolder->setContentSize(image->getContentSize());
}

// Shrinks tall images and never enlarges small ones. If the limit were 100, a height of 200 would
// give a scale of 0.5 and a height of 80 would give 1. Writing 1 explicitly also undoes the scale
// left by an earlier, taller image.
void AlertPopupUI::ScaleHolder()
{
    const float h = m_pImageHolder->getContentSize().height;
    m_pImageHolder->setScale(h > m_fMaxImageHeight ? m_fMaxImageHeight / h : 1.0f);
}

// Returns the reused tree to a neutral state: everything hidden, the holder emptied and no
// callbacks. The openers then only need to switch on what they use.
void AlertPopupUI::Reset()
{
    // The number itself has no meaning. It is compared for equality before and after a callback,
    // so extra increments do no harm.
    ++m_uOpenCount;
    // A finished toast leaves the panel squashed to a tenth of its height.
    m_pPanel->setScaleY(1.0f);
    SetHAlignment(0);
    m_pImageHolder->removeAllChildren();
    m_pImageHolder->setVisible(false);
    // The casts give the list one element type; the members have different node types, from which
    // none could be deduced.
    for (pf::SceneNode* node :
         {static_cast<pf::SceneNode*>(m_pHighlight), static_cast<pf::SceneNode*>(m_pPriceLine),
          static_cast<pf::SceneNode*>(m_pOKButton), static_cast<pf::SceneNode*>(m_pCancelButton),
          static_cast<pf::SceneNode*>(m_pAlertOKButton), static_cast<pf::SceneNode*>(m_pMessage),
          static_cast<pf::SceneNode*>(m_pMessage2), static_cast<pf::SceneNode*>(m_pCenterIcon),
          static_cast<pf::SceneNode*>(m_pAnimImage), static_cast<pf::SceneNode*>(m_pGradeIcon),
          static_cast<pf::SceneNode*>(m_pSecondIcon), static_cast<pf::SceneNode*>(m_pBadge),
          static_cast<pf::SceneNode*>(m_pLargeIcon)})
        node->setVisible(false);
    // Undoes the compact size of a toast without text.
    m_pPanel->setContentSize(m_normalSize);
    m_okCallback = nullptr;
    m_cancelCallback = nullptr;
    m_alertCallback = nullptr;
}

// The toast's delayed close is an action on the panel. If it kept running, it would squash and
// close whatever popup was opened next.
void AlertPopupUI::onOpenUI(CommonScene* /*scene*/)
{
    Reset();
    // An unfinished toast animation.
    m_pPanel->stopAllActions();
}

// Releases the callbacks along with anything they captured. m_uOpenCount is left alone, so a
// callback that closes the popup is not mistaken for one that reopened it.
void AlertPopupUI::onCloseUI(CommonScene* /*scene*/)
{
    m_pMessage->setString("");
    m_pMessage2->setString("");
    m_okCallback = nullptr;
    m_cancelCallback = nullptr;
    m_alertCallback = nullptr;
    SetIconVisible(false);
}

// Picks the layout from the text, the image and m_iKind, so it must run after all of these are
// set. Toasts are handled first and return early; the other kinds share the text and image step
// and then show their own buttons.
void AlertPopupUI::UpdateContentsPosition()
{
    if (m_iKind == KIND_TOAST)
    {
        ScaleHolder();
        if (!m_pMessage->getString().empty() || !m_pMessage2->getString().empty())
        {
            m_pImageHolder->setPosition(pf::Float2(m_pPanel->getContentSize().width * 0.5f,
                                                   m_pPanel->getContentSize().height * 0.5f - 25.0f));
            m_pMessage->setVisible(true);
            m_pMessage2->setVisible(false);
        }
        else
        {
            // An image alone gets the smaller panel, with the holder centred on the new size
            // rather than the old one.
            m_pPanel->setContentSize(m_compactSize);
            m_pImageHolder->setPosition(pf::Float2(m_compactSize.width * 0.5f, m_compactSize.height * 0.5f));
        }
        m_pImageHolder->setVisible(true);
        return;
    }

    const float h = m_pMessage->getBoundingBox().size.height;
    // Text higher than 70 leaves no room for an image, so the image is dropped even if one was
    // given. The same text-only layout serves popups without an image.
    if (h > 70.0f || m_pImageHolder->getChildrenCount() == 0)
    {
        m_pImageHolder->setVisible(false);
        m_pMessage->setVisible(false);
        m_pMessage2->setVisible(true);
    }
    else
    {
        ScaleHolder();
        // Just the x of this result survives, since the next line sets y. Scaling comes first so
        // that the position is worked out for the holder's final size.
        m_pImageHolder->setPosition(UtilGUI::CalcRelativeMovePos(m_pImageHolder, m_pPanel,
                                                                 pf::Float2(0.5f, 1.0f), pf::Float2::ZERO,
                                                                 pf::Float2(0.5f, 1.0f), true));
        // Short text lets the image move up: a height of 20 gives y = 155, while 30 and more give
        // 145. The two branches meet at 30, so there is no jump.
        m_pImageHolder->setPositionY(h < 30.0f ? 175.0f - h : 145.0f);
        m_pImageHolder->setVisible(true);
        m_pMessage->setVisible(true);
        m_pMessage2->setVisible(false);
    }
    m_pHighlight->setVisible(false);

    // Reset has hidden all the buttons, so each case just shows its own.
    switch (m_iKind)
    {
    case KIND_ALERT:
        m_pAlertOKButton->setVisible(true);
        break;
    case KIND_CONFIRM:
        m_pOKButton->setVisible(true);
        m_pCancelButton->setVisible(true);
        break;
    case KIND_CONFIRM_PRICE:
        // The price line hangs from the image holder, so the holder must have been scaled and
        // placed before this.
        m_pPriceLine->setPosition(
            UtilGUI::CalcRelativeMovePos(m_pPriceLine, m_pImageHolder, pf::Float2(0.5f, 0.0f),
                                         pf::Float2(0.0f, -20.0f), pf::Float2(0.5f, 1.0f), false));
        m_pPriceLine->setVisible(true);
        m_pOKButton->setVisible(true);
        m_pCancelButton->setVisible(true);
        break;
    default:
        break;
    }
}

void AlertPopupUI::SetPurchaseInfo(const PurchaseInfo& info)
{
    // This frame is used for any currency other than 1 and 2.
    pf::Rect2 rect(260, 680, 130, 130);
    if (info.currency == 1)
        rect = pf::Rect2(130, 680, 130, 130);
    else if (info.currency == 2)
        rect = pf::Rect2(520, 680, 130, 130);
    // The frame belongs to this atlas, so it is applied only once the texture has been set; on
    // another texture it would cut out an unrelated area.
    if (m_pCurrencyIcon->setTexture(kAtlas6))
        m_pCurrencyIcon->setTextureRect(rect);
    m_pCurrencyIcon->setScale(0.25f);
    m_pAmountLabel->setString(std::to_string(info.amount));
    m_pPriceLine->setVisible(true);
    // Has to follow setString, because the width of the amount changes where the icon and number
    // belong in the row.
    m_pPriceLine->RepositionChildren();
}

// 1 centres, 2 aligns right, and any other value aligns left, which is what Reset asks for with 0.
// Both labels change, as either may be the one shown.
void AlertPopupUI::SetHAlignment(int alignment)
{
    pf::TextHAlignment h = pf::TextHAlignment::Left;
    if (alignment == 1)
        h = pf::TextHAlignment::Center;
    else if (alignment == 2)
        h = pf::TextHAlignment::Right;
    m_pMessage->setHorizontalAlignment(h);
    m_pMessage2->setHorizontalAlignment(h);
}

// ---- Icons and effects ----

void AlertPopupUI::SetIconVisible(bool visible)
{
    // Switches between the icon layout with m_pMessage and the text-only layout with m_pMessage2.
    // When showing, ResetIcon runs last and may hide the icon again if the text is too high.
    m_pCenterIcon->setVisible(visible);
    m_pCenterIcon->setTextureRect(kCenterIconRect);
    m_pMessage->setVisible(visible);
    m_pMessage2->setVisible(!visible);
    m_pAnimImage->setVisible(false);
    if (visible)
        ResetIcon();
}

void AlertPopupUI::ResetIcon()
{
    const float h = m_pMessage->getBoundingBox().size.height;
    if (h > 70.0f)
    {
        m_pCenterIcon->setVisible(false);
        return;
    }
    m_pCenterIcon->setVisible(true);
    // Keeps the icon's top edge at or below the end of the text, but its centre no higher than
    // 144. For an icon 55 high, text of height 20 gives 152.5, capped to 144, and text of height
    // 40 gives 132.5.
    const float y = std::min(200.0f - h - 0.5f * m_pCenterIcon->getContentSize().height, 144.0f);
    m_pCenterIcon->setPosition(200.0f, y);
}

// Hides all five icons first, so that one choice never leaves parts of another behind; a value
// outside 0 to 5 shows none. Cases 2 and 3 combine the centre icon with a second image.
void AlertPopupUI::SetCenterIcon(eCenterIconType kind)
{
    for (pf::SceneNode* node : {m_pCenterIcon, m_pGradeIcon, m_pSecondIcon, m_pBadge, m_pLargeIcon})
        node->setVisible(false);
    switch (kind)
    {
    case 0:
        m_pCenterIcon->setTextureRect(kCenterIconRect);
        m_pCenterIcon->setVisible(true);
        break;
    case 1:
        m_pGradeIcon->setVisible(true);
        break;
    case 2:
        m_pCenterIcon->setTextureRect(pf::Rect2(452, 273, 52, 52));
        m_pCenterIcon->setVisible(true);
        m_pSecondIcon->setVisible(true);
        break;
    case 3:
        m_pCenterIcon->setTextureRect(pf::Rect2(190, 0, 40, 70));
        m_pCenterIcon->setVisible(true);
        m_pBadge->setVisible(true);
        break;
    case 4:
        // Cases 4 and 5 share this node with different atlases and scales, so each sets texture,
        // frame and scale in full instead of relying on what was there.
        if (m_pLargeIcon->setTexture(kAtlas6))
            m_pLargeIcon->setTextureRect(pf::Rect2(0, 810, 130, 130));
        m_pLargeIcon->setScale(0.5f);
        m_pLargeIcon->setVisible(true);
        break;
    case 5:
        if (m_pLargeIcon->setTexture("ui4_a8.pvr.ccz"))
            m_pLargeIcon->setTextureRect(pf::Rect2(360, 220, 60, 60));
        m_pLargeIcon->setScale(1.0f);
        m_pLargeIcon->setVisible(true);
        break;
    default:
        break;
    }
}

// The frame lasts until SetIconVisible, or a SetCenterIcon case that uses the centre icon, sets
// another.
void AlertPopupUI::SetIconRect(const pf::Rect2& rect)
{
    m_pCenterIcon->setTextureRect(rect);
}

// Moves the caller's image, not the centre icon. The offset adds to the current position, so two
// calls with (5, 0) move it by 10. Use it after the layout step, which sets the position anew.
void AlertPopupUI::SetRelativeIconPosition(const pf::Float2& offset)
{
    m_pImageHolder->setPosition(m_pImageHolder->getPosition() + offset);
}

// Show comes last so that the node ends up visible whatever state the blinking left it in.
void AlertPopupUI::RunBlink(pf::SceneNode* node, float duration, int times, float wait)
{
    node->runAction(pf::Sequence::create(
        {pf::Blink::create(duration, times), pf::Delay::create(wait), pf::Show::create()}));
}

void AlertPopupUI::SetHighlight(eHighlightType kind)
{
    // Indexed directly by kind, so the range check below must change together with the number of
    // entries.
    static const pf::Rect2 kFrames[] = {
        {490, 90, 35, 35}, {750, 505, 30, 45}, {385, 60, 45, 45}, {50, 575, 100, 40}, {440, 730, 25, 25},
    };
    // Stops an earlier blink first; its final Show would otherwise bring back a highlight that is
    // hidden below.
    m_pHighlight->stopAllActions();
    // The highlight is placed relative to the image, so it needs a popup whose layout step has
    // already shown the holder.
    if (!m_pImageHolder->isVisible())
        return;
    m_pHighlight->setPosition(UtilGUI::CalcRelativeMovePos(m_pHighlight, m_pImageHolder,
                                                           pf::Float2(1.0f, 0.0f), pf::Float2(10.0f, 10.0f),
                                                           pf::Float2(0.5f, 0.5f), false));
    if (kind < 0 || kind > 4)
    {
        m_pHighlight->setVisible(false);
        return;
    }
    m_pHighlight->setTextureRect(kFrames[kind]);
    m_pHighlight->setVisible(true);
    RunBlink(m_pHighlight, 1.3f, 7, 0.7f);
}

// Mode 1 blinks and any other mode shows a still image. Call it after SetIconVisible, which hides
// this image.
void AlertPopupUI::SetAnimation(const pf::Rect2& rect, AnimationMode mode)
{
    m_pAnimImage->setTextureRect(rect);
    m_pAnimImage->setVisible(true);
    if (mode == 1)
        RunBlink(m_pAnimImage, 1.3f, 7, 0.7f);
}

void AlertPopupUI::ShowIconBlink()
{
    RunBlink(m_pImageHolder, 1.8f, 5, 2.0f);
}

// The last 0.1 seconds of the duration are the squash, so 2.5 becomes a wait of 2.4 plus 0.1.
// Durations under 0.1 are clamped to no wait. Closing is the last step of the sequence, so
// stopping the panel's actions also cancels it.
void AlertPopupUI::ToastHideAnimation(float duration)
{
    m_pPanel->runAction(pf::Sequence::create({pf::Delay::create(std::max(duration - 0.1f, 0.0f)),
                                              pf::ScaleTo::create(0.1f, 1.0f, 0.1f, 1.0f),
                                              pf::Call::create([this] { closeUISelf(getScene()); })}));
}

// ---- Buttons ----

void AlertPopupUI::PlayButtonSound()
{
    // GameSoundMgr stays silent while the player has turned effects off.
    GameSoundMgr::s_inst.Play2D("button.ogg", 1.0f, false, 1.0f, 0.0f);
}

void AlertPopupUI::CloseIfOpened()
{
    CommonScene* scene = getScene();
    // A callback may already have taken the popup out of its scene, and then there is nothing left
    // to close. The opened flag below likewise prevents a second close.
    if (!scene)
        return;
    if (CommonUI* child = dynamic_cast<CommonUI*>(scene->getChildByTag(kRegistTag));
        child && child->isOpenedFlag())
        child->closeUISelf(scene);
}

// Runs one button's callback, if there is one, and closes the popup. For example, with a count of
// 5, a callback that opens a new message goes through Reset and makes it at least 6, so the new
// message stays on screen. The extra reference keeps this object alive for the check afterwards,
// even if the callback removes the popup from the scene.
void AlertPopupUI::RunAndClose(const Callback& callback)
{
    const unsigned int openCount = m_uOpenCount;
    pf::Ref<AlertPopupUI> hold(this);
    if (callback)
    {
        // A copy: the callback may reset the popup (and so its own slot) while it runs.
        const Callback run = callback;
        run(this);
    }
    // A callback that opened the popup again for its follow-up message keeps it open.
    if (openCount == m_uOpenCount)
        CloseIfOpened();
}

// Acts on the release alone, so one tap runs the callback once although the listener also receives
// the other touch phases. The other two handlers follow the same pattern.
void AlertPopupUI::OKCallback(pf::SceneNode* /*sender*/, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    PlayButtonSound();
    RunAndClose(m_okCallback);
}

void AlertPopupUI::CancelCallback(pf::SceneNode* /*sender*/, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    PlayButtonSound();
    RunAndClose(m_cancelCallback);
}

void AlertPopupUI::AlertCallback(pf::SceneNode* /*sender*/, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    PlayButtonSound();
    RunAndClose(m_alertCallback);
}

// Acts as Cancel on a confirm and as the button on an alert; with neither callback set, it just
// closes the popup.
void AlertPopupUI::onBackKeyRelease(CommonScene* /*scene*/)
{
    const unsigned int openCount = m_uOpenCount;
    pf::Ref<AlertPopupUI> hold(this);
    // Both are copied before either runs, because a callback that reopens or closes the popup
    // clears the member slots.
    const Callback cancel = m_cancelCallback;
    const Callback alert = m_alertCallback;
    if (cancel)
        cancel(this);
    // When Cancel opened the popup again, the alert callback belonged to the popup it replaced.
    if (alert && openCount == m_uOpenCount)
        alert(this);
    if (openCount == m_uOpenCount)
        CloseIfOpened();
}
