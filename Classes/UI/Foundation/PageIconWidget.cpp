/*
 * Shows up to 255 page dots as child nodes, each tagged with its page index and holding an
 * inactive and an active image, of which one is shown. Create builds a fixed first set of slots,
 * all hidden. SetUsePageCount then shows as many as there are pages and lays them out through
 * ResetLayout, and SetActivePageIdx picks the lit one. Slots are added when needed and hidden when
 * not, never removed.
 */
#include "UI/Foundation/PageIconWidget.h"

#include "pf/Visual2D.h"

PageIconWidget* PageIconWidget::Create(const CustomInfor* info)
{
    if (!info)
        return nullptr;
    PageIconWidget* widget = new PageIconWidget();
    if (!widget->init(*info))
    {
        widget->release();
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

bool PageIconWidget::init(const CustomInfor& info)
{
    setAnchorPoint(pf::Float2(0.5f, 0.5f));
    m_strInactiveImage = info.strInactiveImage;
    m_strActiveImage = info.strActiveImage;
    m_fIconScale = info.fIconScale;
    m_fSpacing = info.fSpacing;
    for (int tag = 0; tag < kIconSlots; ++tag)
        AddIconNode(tag);
    m_btCreatedIcons = kIconSlots;
    // The icon size comes from the inactive image of slot 0, so the slots must exist first;
    // SetUsePageCount below needs it for its layout.
    if (pf::ImageNode* first = GetIconSprite(0, ICON_INACTIVE))
        m_iconSize = first->getContentSize();
    SetUsePageCount(0);
    SetActivePageIdx(-1);
    return true;
}

void PageIconWidget::AddIconNode(int tag)
{
    pf::SceneNode* icon = CreatePageIconNode();
    icon->setVisible(false);
    addChild(icon, 0, tag);
}

pf::SceneNode* PageIconWidget::CreatePageIconNode()
{
    pf::SceneNode* node = pf::SceneNode::create();
    if (pf::ImageNode* inactive = pf::ImageNode::create(m_strInactiveImage))
    {
        inactive->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        node->setScale(m_fIconScale);
        node->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        node->addChild(inactive, 0, ICON_INACTIVE);
    }
    if (pf::ImageNode* active = pf::ImageNode::create(m_strActiveImage))
    {
        active->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        node->addChild(active, 0, ICON_ACTIVE);
    }
    return node;
}

pf::ImageNode* PageIconWidget::GetIconSprite(int page, eIconSprites which) const
{
    pf::SceneNode* icon = getChildByTag(page);
    if (!icon)
        return nullptr;
    return dynamic_cast<pf::ImageNode*>(icon->getChildByTag(which));
}

pf::Extent2 PageIconWidget::CalcContentsSize(int count) const
{
    const pf::Extent2 s(m_iconSize.width * m_fIconScale, m_iconSize.height * m_fIconScale);
    if (count <= 0)
        return pf::Extent2(0.0f, s.height);
    // Gaps go only between icons: three icons of width 20 at scale 0.5 with spacing 4 take 10 * 3
    // + 2 * 4 = 38.
    return pf::Extent2(s.width * count + (count - 1) * m_fSpacing, s.height);
}

pf::Float2 PageIconWidget::CalcIconPosition(const pf::Extent2& contentSize, int index) const
{
    if (index < 0)
        return pf::Float2::ZERO;
    const float w = m_iconSize.width * m_fIconScale;
    // Offset from the row's centre to the icon's centre. In that row of 38 the icons land at -14,
    // 0 and 14; ResetLayout adds 19 to get 5, 19 and 33.
    return pf::Float2(w * index + index * m_fSpacing + w * 0.5f - contentSize.width * 0.5f, 0.0f);
}

void PageIconWidget::ResetLayout()
{
    const pf::Extent2 size = CalcContentsSize(m_btUsedPages);
    setContentSize(size);
    const pf::Float2 centre(size.width * getAnchorPoint().x, size.height * getAnchorPoint().y);
    for (pf::SceneNode* child : getChildren())
    {
        const int tag = child->getTag();
        if (tag == pf::SceneNode::kInvalidTag)
            continue;
        const bool used = tag < m_btUsedPages;
        child->setVisible(used);
        if (used)
            child->setPosition(CalcIconPosition(size, tag) + centre);
    }
}

void PageIconWidget::SetUsePageCount(unsigned char count)
{
    m_btUsedPages = count;
    // Only the shortfall is built: going from 5 to 8 adds tags 5, 6 and 7. The new slots take
    // their lit or unlit look at the next SetActivePageIdx.
    for (int tag = m_btCreatedIcons; tag < count; ++tag)
        AddIconNode(tag);
    if (count > m_btCreatedIcons)
        m_btCreatedIcons = count;
    ResetLayout();
}

void PageIconWidget::SetActivePageIdx(int index)
{
    for (pf::SceneNode* child : getChildren())
    {
        const int tag = child->getTag();
        if (tag == pf::SceneNode::kInvalidTag)
            continue;
        pf::SceneNode* inactive = child->getChildByTag(ICON_INACTIVE);
        pf::SceneNode* active = child->getChildByTag(ICON_ACTIVE);
        if (!inactive || !active)
            continue;
        inactive->setVisible(tag != index);
        active->setVisible(!inactive->isVisible());
    }
}
