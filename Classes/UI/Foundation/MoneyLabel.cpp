/*
 * Builds a row of a currency icon and an "x" amount: create picks the icon's rectangle by type,
 * init lays out both parts and sizes the node around them.
 */
#include "UI/Foundation/MoneyLabel.h"

#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"

MoneyLabel* MoneyLabel::create(eMoneyType type, int amount)
{
    pf::Rect2 rect;
    switch (type)
    {
    case MONEY_GOLD:
        rect = pf::Rect2(260, 680, 130, 130);
        break;
    case MONEY_DIAMOND:
        rect = pf::Rect2(130, 680, 130, 130);
        break;
    case MONEY_THIRD:
        rect = pf::Rect2(520, 680, 130, 130);
        break;
    default:
        return nullptr;
    }
    MoneyLabel* label = new MoneyLabel();
    if (!label->init(rect, amount))
    {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool MoneyLabel::init(const pf::Rect2& rect, int amount)
{
    m_pIcon = pf::ImageNode::create("ui6_a8.pvr.ccz", rect);
    m_pLabel =
        pf::Label::createWithTTF("x" + std::to_string(amount), "fonts/ArchivoBlack-Regular.ttf", 20.0f);
    // Checked before either part is attached, so create releases a label without children.
    if (!m_pIcon || !m_pLabel)
        return false;

    const pf::Extent2 size = m_pIcon->getContentSize();
    // Brings the icon to a width of 30 in proportion: 130 by 130 becomes 30 by 30. A zero width
    // keeps factor 1 instead of dividing by zero.
    const float factor = size.width > 0.0f ? 30.0f / size.width : 1.0f;
    m_pIcon->setContentSize(pf::Extent2(size.width * factor, size.height * factor));
    m_pIcon->setAnchorPoint(pf::Float2(0.0f, 0.0f));
    // Centres the 30 high icon on the node's y = 0.
    m_pIcon->setPosition(0.0f, -15.0f);
    addChild(m_pIcon);

    m_pLabel->setTextColor(pf::Rgba8(47, 22, 22, 255));
    // Placed relative to the icon, whose size and position must be final by now.
    m_pLabel->setPosition(UtilGUI::CalcRelativeMovePos(
        m_pLabel, m_pIcon, pf::Float2(1.0f, 0.5f), pf::Float2(m_fGap, 0.0f), pf::Float2(0.0f, 0.5f), false));
    addChild(m_pLabel);

    setContentSize(pf::Extent2(m_pIcon->getContentSize().width + m_fGap + m_pLabel->getContentSize().width,
                               m_pIcon->getContentSize().height));
    return true;
}
