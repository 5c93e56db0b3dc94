/*
 * Fills one reusable alert window from an stAlert and runs the alert's callback on request.
 * SetInfo passes the description through the single setters, which copy image data and text into
 * the layout's own widgets, so the caller's nodes are not put on screen. The buy button runs the
 * stored callback and the back button discards it, both when the touch ends. SetInfo also advances
 * a counter, from which the buy handler learns whether the callback has already described the next
 * alert and the window must stay open.
 */
#include "UI/Town/UIAlert.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "BuildSettings.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <boost/format.hpp>

#include <utility>

// Passes a null title icon, which SetInfo turns into a hidden "TitleIcon" widget.
stAlert::stAlert(pf::SceneNode* mainIcon, pf::NineSliceImage* background, std::string text,
                 std::uint32_t itemCount, std::function<void()> callback, std::string buttonLabel,
                 bool defaultFont, pf::Float2 labelPosition)
    : stAlert(nullptr, mainIcon, background, std::move(text), itemCount, std::move(callback),
              std::move(buttonLabel), defaultFont, labelPosition)
{
}

// The image pointers are stored as given, so the nodes must stay alive until SetInfo has copied
// from them.
stAlert::stAlert(pf::SceneNode* titleIcon, pf::SceneNode* mainIcon, pf::NineSliceImage* background,
                 std::string text, std::uint32_t itemCount, std::function<void()> callback,
                 std::string buttonLabel, bool defaultFont, pf::Float2 labelPosition)
    : pTitleIcon(titleIcon), pMainIcon(mainIcon), pBackground(background), strText(std::move(text)),
      uItemCount(itemCount), funcCallback(std::move(callback)), strButtonLabel(std::move(buttonLabel)),
      bDefaultFont(defaultFont), vLabelPosition(labelPosition)
{
}

namespace
{

// The texture file and rectangle of a plain or nine-slice image; false for any other node.
bool ReadImage(const pf::SceneNode* node, std::string& file, pf::Rect2& rect, pf::Texture*& texture)
{
    if (const auto* image = dynamic_cast<const pf::ImageNode*>(node))
    {
        texture = image->getTexture();
        file = texture ? texture->getPath() : std::string();
        rect = image->getTextureRect();
        return true;
    }
    if (const auto* slice = dynamic_cast<const pf::NineSliceImage*>(node))
    {
        texture = slice->getTexture();
        file = slice->getFile();
        rect = slice->getTextureRect();
        return true;
    }
    return false;
}

// ReadImage yields both the texture and its file because the target decides which is used: a plain
// image takes the texture object, a nine-slice image takes the file name. Source and target may
// therefore be of different kinds. A source of any other type leaves the target unchanged.
void CopyImage(pf::SceneNode* target, const pf::SceneNode* source)
{
    std::string file;
    pf::Rect2 rect;
    pf::Texture* texture = nullptr;
    if (!ReadImage(source, file, rect, texture))
        return;
    if (auto* image = dynamic_cast<pf::ImageNode*>(target))
    {
        image->setTexture(texture);
        image->setTextureRect(rect);
    }
    else if (auto* slice = dynamic_cast<pf::NineSliceImage*>(target))
    {
        slice->setTexture(file, rect);
    }
}

bool IsTouchEnded(int touchType)
{
    return touchType == static_cast<int>(pf::Widget::TouchEventType::Ended);
}

} // namespace

bool UIAlert::Initialize()
{
    if (m_bInitialized)
        return false;
    // Without its layout file the alert still builds; its buttons are then simply absent.
    if (auto* buy = IsRegistered("BuyButton") ? Get<pf::Button>("BuyButton") : nullptr)
        buy->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                   { OnTouchBuyButton(sender, static_cast<int>(type)); });
    if (auto* back = IsRegistered("BackButton") ? Get<pf::Button>("BackButton") : nullptr)
        back->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                    { OnTouchBackButton(sender, static_cast<int>(type)); });
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIAlert::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

// The main icon must be set before the label position, since SetLabelPosition picks its anchor
// widget by the icon's visibility.
void UIAlert::SetInfo(const stAlert& alert)
{
    ++m_uDescriptions;
    SetTitleIcon(alert.pTitleIcon);
    SetMainIcon(alert.pMainIcon);
    SetBackIcon(alert.pBackground);
    SetLabelString(alert.strText);
    SetLabelPosition(alert.vLabelPosition);
    SetItemCount(alert.uItemCount);
    SetButtonFontFile(alert.bDefaultFont);
    SetButtonLabel(alert.strButtonLabel);
    // An empty callback leaves a stored one in place; clearing is done by the button handlers.
    if (alert.funcCallback)
        m_funcCallback = alert.funcCallback;
    // Comes after the callback is stored, because the back button is shown only while there is a
    // callback to decline.
    if (auto* back = Get<pf::Button>("BackButton"))
        back->setVisible(HasCallback());
}

void UIAlert::CopyIcon(const char* widget, pf::SceneNode* image)
{
    if (!IsRegistered(widget))
        return;
    pf::SceneNode* icon = Get<pf::SceneNode>(widget);
    if (!icon)
        return;
    // Ends an animation left by the previous alert, which would otherwise go on running on the
    // reused widget, even for a still image.
    icon->stopAllActions();
    icon->setVisible(image != nullptr);
    if (!image)
        return;
    CopyImage(icon, image);
    icon->setScale(image->getScaleX(), image->getScaleY());
    // A caller hands over an animation by tagging the image and its action alike; an action has
    // one target, so the widget runs a copy.
    if (image->getTag() != pf::SceneNode::kInvalidTag)
        if (pf::Action* action = image->getActionByTag(image->getTag()))
            icon->runAction(action->clone());
}

void UIAlert::SetTitleIcon(pf::SceneNode* image)
{
    CopyIcon("TitleIcon", image);
}

void UIAlert::SetMainIcon(pf::SceneNode* image)
{
    CopyIcon("Icon", image);
}

void UIAlert::SetBackIcon(pf::NineSliceImage* background)
{
    if (!IsRegistered("Back"))
        return;
    pf::SceneNode* back = Get<pf::SceneNode>("Back");
    if (!back)
        return;
    back->setVisible(background != nullptr);
    if (background)
        CopyImage(back, background);
}

// Sets the text only; SetInfo places the label afterwards with SetLabelPosition.
void UIAlert::SetLabelString(const std::string& text)
{
    if (!IsRegistered("TextLabel"))
        return;
    if (auto* label = Get<pf::Label>("TextLabel"))
        label->setString(text);
}

void UIAlert::SetLabelPosition(const pf::Float2& offset)
{
    if (!IsRegistered("TextLabel"))
        return;
    pf::SceneNode* label = Get<pf::SceneNode>("TextLabel");
    if (!label)
        return;
    // With a visible main icon the message is placed relative to "CheckLabel"; without one it is
    // centred on "BackGround" and the offset is ignored.
    pf::SceneNode* icon = IsRegistered("Icon") ? Get<pf::SceneNode>("Icon") : nullptr;
    if (icon && icon->isVisible())
    {
        pf::SceneNode* check = Get<pf::SceneNode>("CheckLabel");
        if (!check)
            return;
        const bool standard = offset.x == 0.0f && offset.y == 0.0f;
        const pf::Float2 shift = standard ? pf::Float2{0.0f, -20.0f} : offset;
        label->setPosition(UtilGUI::CalcRelativeMovePos(label, check, pf::Float2{0.5f, 0.0f}, shift,
                                                        pf::Float2{0.5f, 1.0f}, false));
        return;
    }
    pf::SceneNode* background = Get<pf::SceneNode>("BackGround");
    if (!background)
        return;
    label->setPosition(UtilGUI::CalcRelativeMovePos(label, background, pf::Float2{0.5f, 0.5f}, pf::Float2{},
                                                    pf::Float2{0.5f, 0.5f}, true));
}

void UIAlert::SetItemCount(std::uint32_t count)
{
    if (!IsRegistered("ItemCount"))
        return;
    auto* label = Get<pf::Label>("ItemCount");
    if (!label)
        return;
    // Counts of 0 and 1 hide the label and leave its old text; 2 shows "2".
    label->setVisible(count > 1);
    if (count > 1)
        label->setString((boost::format("%d") % count).str());
}

// Size and outline are applied with either font, so switching fonts changes only the typeface.
void UIAlert::SetButtonFontFile(bool defaultFont)
{
    auto* label = Get<pf::Label>("BuyLabel");
    if (!label)
        return;
    label->setTTFFontFile(defaultFont ? BuildSettings::kDefaultTtf : kButtonFont);
    label->setFontSize(28.0f);
    label->enableOutline(pf::Rgba8::BLACK, 1);
}

void UIAlert::SetButtonLabel(const std::string& text)
{
    if (auto* label = Get<pf::Label>("BuyLabel"))
        label->setString(text);
}

void UIAlert::OnTouchBuyButton(pf::SceneNode*, int touchType)
{
    if (!IsTouchEnded(touchType))
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg", 1.0f, false, 1.0f, 0.0f);
    // Remembered before the callback runs. If it is 4 here and the callback calls SetInfo, it
    // becomes 5 and the alert stays open; if it is still 4, the alert hides. Changing the alert
    // through single setters does not count as a follow-up.
    const unsigned int described = m_uDescriptions;
    // Keeps this object alive through the callback, which might release the last other reference
    // while members are still needed below.
    pf::Ref<UIAlert> hold(this);
    if (m_funcCallback)
    {
        // Taken out before it runs: a follow-up alert it describes brings its own callback, or none.
        auto callback = std::move(m_funcCallback);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly;
        // HasCallback then reports false unless the callback stores a new one.
        m_funcCallback = nullptr;
        callback();
    }
    // A follow-up described by the callback stays shown; a hidden alert keeps no callback.
    if (described == m_uDescriptions)
    {
        m_funcCallback = nullptr;
        Hide();
    }
}

void UIAlert::OnTouchBackButton(pf::SceneNode*, int touchType)
{
    if (!IsTouchEnded(touchType))
        return;
    GameSoundMgr::s_inst.Play2D("cancel01.ogg", 1.0f, false, 1.0f, 0.0f);
    // Dropped without being run, so declining has no effect beyond closing and the next alert
    // starts with no callback.
    m_funcCallback = nullptr;
    Hide();
}
