#include "UI/Help/IUIPopupHelpScreenBase.h"

#include "App/GameSoundMgr.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>

namespace
{

constexpr const char* kAtlas = "ui_a8.pvr.ccz";
const pf::Rect2 kBadgeRect(700.0f, 260.0f, 45.0f, 45.0f);
const pf::Rect2 kCloseIconRect(750.0f, 305.0f, 35.0f, 40.0f);
const pf::Extent2 kCloseSize(84.0f, 78.0f);
const pf::Rgba8 kNumberColor(18, 121, 0, 255);
constexpr float kDescRight = 65.0f;

} // namespace

bool IUIPopupHelpScreenBase::Initialize()
{
    if (m_bInitialized)
        return false;
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    if (pf::Button* close = UtilGUI::GenerateBasicButton())
    {
        close->setScale9Enabled(true);
        close->setContentSize(kCloseSize);
        close->setPosition(pf::Float2(visible.width - 100.0f, visible.height - 54.0f));
        close->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        close->addTouchEventListener(
            [this](pf::SceneNode*, pf::Widget::TouchEventType type)
            {
                if (type != pf::Widget::TouchEventType::Ended)
                    return;
                GameSoundMgr::s_inst.Play2D("button.ogg");
                Hide();
            });
        addChild(close, 1);
        Register(KEY_CLOSE_BUTTON, close);
        if (pf::ImageNode* icon = pf::ImageNode::create(kAtlas, kCloseIconRect))
        {
            icon->setPosition(pf::Float2(kCloseSize.width / 2.0f, kCloseSize.height / 2.0f));
            close->addChild(icon);
            Register(KEY_CLOSE_ICON, icon);
        }
    }
    m_numberLayer = pf::Ref<pf::SceneNode>(pf::SceneNode::create());
    m_descLayer = pf::Ref<pf::SceneNode>(pf::SceneNode::create());
    addChild(m_numberLayer.get(), 1);
    addChild(m_descLayer.get(), 1);
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void IUIPopupHelpScreenBase::Show(bool refresh)
{
    if (!IsDisplayed())
    {
        BringForward();
        m_vecTouchBefore.clear();
        for (pf::Widget* widget : m_vecDisableWidget)
            m_vecTouchBefore.push_back(widget != nullptr && widget->isTouchEnabled());
        SetEnableWidgetTouchEvent(false);
    }
    IUIPopupBase::Show(refresh);
}

void IUIPopupHelpScreenBase::Hide()
{
    if (IsDisplayed())
    {
        SendBackward();
        // Each widget takes touches again only if it did before the showing.
        for (std::size_t i = 0; i < m_vecDisableWidget.size() && i < m_vecTouchBefore.size(); ++i)
            if (m_vecDisableWidget[i] != nullptr)
                m_vecDisableWidget[i]->setTouchEnabled(m_vecTouchBefore[i]);
        m_vecTouchBefore.clear();
    }
    IUIPopupBase::Hide();
}

void IUIPopupHelpScreenBase::SetEnableWidgetTouchEvent(bool on)
{
    for (pf::Widget* widget : m_vecDisableWidget)
        if (widget != nullptr)
            widget->setTouchEnabled(on);
}

void IUIPopupHelpScreenBase::BringForward()
{
    if (m_pDependsOn == nullptr || m_bLifted)
        return;
    for (pf::SceneNode* node : m_vecHighlightNode)
    {
        pf::SceneNode* parent = node != nullptr ? node->getParent() : nullptr;
        if (parent == nullptr)
            continue;
        node->setPosition(convertToNodeSpace(parent->convertToWorldSpace(node->getPosition())));
        pf::Ref<pf::SceneNode> hold(node);
        parent->removeChild(node, false);
        addChild(node, 0);
    }
    m_bLifted = true;
}

void IUIPopupHelpScreenBase::SendBackward()
{
    // Only what was lifted goes back: an unlifted node stays in its own parent.
    if (m_pDependsOn == nullptr || !m_bLifted)
        return;
    for (pf::SceneNode* node : m_vecHighlightNode)
    {
        if (node == nullptr || node->getParent() != this)
            continue;
        node->setPosition(m_pDependsOn->convertToNodeSpace(convertToWorldSpace(node->getPosition())));
        pf::Ref<pf::SceneNode> hold(node);
        removeChild(node, false);
        m_pDependsOn->addChild(node);
    }
    m_bLifted = false;
}

void IUIPopupHelpScreenBase::SetupHighlightNodes(const std::vector<pf::SceneNode*>& nodes)
{
    m_vecHighlightNode.reserve(m_vecHighlightNode.size() + nodes.size());
    m_vecHighlightNode.insert(m_vecHighlightNode.end(), nodes.begin(), nodes.end());
    InitNumbers();
    InitDescriptions();
    PostSetupHighlightNodes();
}

pf::ImageNode* IUIPopupHelpScreenBase::CreateNumberBackground()
{
    pf::ImageNode* badge = pf::ImageNode::create(kAtlas, kBadgeRect);
    if (badge == nullptr)
        return nullptr;
    badge->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    badge->setScale(0.6f);
    return badge;
}

pf::Label* IUIPopupHelpScreenBase::CreateNumberLabel(const pf::Extent2& size, int number)
{
    pf::Label* label = pf::Label::createWithSystemFont("", "Arial", 20.0f, size, pf::TextHAlignment::Center,
                                                       pf::TextVAlignment::Center);
    SetNumber(label, number);
    label->setTextColor(kNumberColor);
    label->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f));
    label->enableBold();
    label->setLocalZOrder(1);
    return label;
}

pf::Label* IUIPopupHelpScreenBase::CreateDescLabel()
{
    pf::Label* label = pf::Label::createWithSystemFont("", "Arial", 35.0f, pf::Extent2(0.0f, 0.0f),
                                                       pf::TextHAlignment::Left, pf::TextVAlignment::Top);
    label->setTextColor(pf::Rgba8(pf::Rgb8::SARN, 255));
    label->setAnchorPoint(pf::Float2(0.0f, 1.0f));
    label->enableBold();
    return label;
}

void IUIPopupHelpScreenBase::InitNumbers()
{
    for (std::size_t i = 0; i < m_vecHighlightNode.size(); ++i)
    {
        pf::ImageNode* marker = CreateNumberBackground();
        if (marker == nullptr)
            continue;
        m_numberLayer->addChild(marker);
        pf::Label* label = CreateNumberLabel(marker->getContentSize(), static_cast<int>(i) + 1);
        marker->addChild(label, 1);
        Register(KEY_NUMBER + static_cast<int>(i), marker);
        Register(KEY_NUMBER_LABEL + static_cast<int>(i), label);
    }
}

void IUIPopupHelpScreenBase::InitDescriptions()
{
    for (std::size_t i = 0; i < m_vecHighlightNode.size(); ++i)
    {
        pf::ImageNode* marker = CreateNumberBackground();
        if (marker == nullptr)
            continue;
        m_descLayer->addChild(marker);
        const pf::Extent2 size = marker->getContentSize();
        pf::Label* number = CreateNumberLabel(size, static_cast<int>(i) + 1);
        marker->addChild(number, 1);
        pf::Label* text = CreateDescLabel();
        text->setString(i < m_vecDescription.size() ? m_vecDescription[i] : std::string());
        text->setPosition(pf::Float2(kDescRight, size.height));
        marker->addChild(text);
        Register(KEY_DESC + static_cast<int>(i), marker);
        Register(KEY_DESC_NUMBER_LABEL + static_cast<int>(i), number);
        Register(KEY_DESC_LABEL + static_cast<int>(i), text);
    }
}

pf::SceneNode* IUIPopupHelpScreenBase::Keyed(int key, std::size_t index) const
{
    return Get<pf::SceneNode>(key + static_cast<int>(index));
}

void IUIPopupHelpScreenBase::SetNumber(pf::Label* label, int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    label->setString(text);
}
