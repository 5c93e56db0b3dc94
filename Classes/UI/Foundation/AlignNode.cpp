/*
 * Places the visible children of a container one after another with a margin between them and sets
 * the container's own size from them. Each overridden add or remove lets the base class change the
 * child list first and then runs RepositionChildren, which picks the row or the column pass. Both
 * passes overwrite the anchor and position of visible children, so values set on them by hand last
 * only until the next layout.
 */
#include "UI/Foundation/AlignNode.h"

#include <algorithm>

AlignNode* AlignNode::create(Direction direction, Alignment alignment, float margin)
{
    return pf::Create<AlignNode>(direction, alignment, margin);
}

AlignNode::AlignNode(Direction direction, Alignment alignment, float margin)
    : m_eDirection(direction), m_eAlignment(alignment), m_fMargin(margin)
{
}

void AlignNode::addChild(pf::SceneNode* child, int localZOrder, int tag)
{
    // The base call comes first, so the new child is already in getChildren() when the layout
    // runs.
    pf::SceneNode::addChild(child, localZOrder, tag);
    RepositionChildren();
}

void AlignNode::addChild(pf::SceneNode* child, int localZOrder, const std::string& name)
{
    pf::SceneNode::addChild(child, localZOrder, name);
    RepositionChildren();
}

void AlignNode::removeChild(pf::SceneNode* child, bool /*cleanup*/)
{
    pf::SceneNode::removeChild(child, true);
    RepositionChildren();
}

void AlignNode::removeAllChildren(bool cleanup)
{
    pf::SceneNode::removeAllChildren(cleanup);
    RepositionChildren();
}

void AlignNode::RepositionChildren()
{
    if (m_eDirection == HORIZONTAL)
        RepositionRow();
    else
        RepositionColumn();
}

// The first pass adds up the height, because placing starts at the top edge and works down. Scaled
// heights 30 and 20 with margin 5 give 35 + 25 - 5 = 55, so the tops sit at y = 55 and y = 20 and
// the last child ends at 0.
void AlignNode::RepositionColumn()
{
    float width = 0.0f;
    float total = 0.0f;
    bool any = false;
    for (pf::SceneNode* child : getChildren())
    {
        if (!child->isVisible())
            continue;
        const float w = child->getContentSize().width * child->getScaleX();
        if (w != 0.0f)
            width = w;
        total += child->getContentSize().height * child->getScaleY() + m_fMargin;
        any = true;
    }
    // Without a visible child the node is empty rather than minus one margin high.
    const float height = any ? total - m_fMargin : 0.0f;
    setContentSize(pf::Extent2(width, height));

    float y = height;
    for (pf::SceneNode* child : getChildren())
    {
        if (!child->isVisible())
            continue;
        switch (m_eAlignment)
        {
        case ALIGN_LEFT:
            child->setAnchorPoint(pf::Float2(0.0f, 1.0f));
            child->setPosition(0.0f, y);
            break;
        case ALIGN_RIGHT:
            child->setAnchorPoint(pf::Float2(1.0f, 1.0f));
            child->setPosition(width, y);
            break;
        default:
            child->setAnchorPoint(pf::Float2(0.5f, 1.0f));
            child->setPosition(width * 0.5f, y);
            break;
        }
        y -= child->getContentSize().height * child->getScaleY() + m_fMargin;
    }
}

void AlignNode::RepositionRow()
{
    float h = 0.0f;
    // The tallest scaled child must be known before anything is placed, since top and middle
    // placement measure from it.
    for (pf::SceneNode* child : getChildren())
    {
        if (child->isVisible())
            h = std::max(h, child->getContentSize().height * child->getScaleY());
    }

    float x = 0.0f;
    bool any = false;
    for (pf::SceneNode* child : getChildren())
    {
        if (!child->isVisible())
            continue;
        switch (m_eAlignment)
        {
        case ALIGN_BOTTOM:
            child->setAnchorPoint(pf::Float2(0.0f, 0.0f));
            child->setPosition(x, 0.0f);
            break;
        case ALIGN_TOP:
            child->setAnchorPoint(pf::Float2(0.0f, 1.0f));
            child->setPosition(x, h);
            break;
        case ALIGN_CENTER:
            // The half width is taken unscaled.
            child->setAnchorPoint(pf::Float2(0.5f, 0.5f));
            child->setPosition(x + child->getContentSize().width * 0.5f, h * 0.5f);
            break;
        default:
            child->setAnchorPoint(pf::Float2(0.0f, 0.5f));
            child->setPosition(x, h * 0.5f);
            break;
        }
        // Scaled widths 40 and 60 with margin 10 start the children at x = 0 and 50 and leave x at
        // 120; the trailing margin comes off below, giving a width of 110.
        x += child->getContentSize().width * child->getScaleX() + m_fMargin;
        any = true;
    }
    // As in a column: without a visible child the row is empty, not minus one margin wide.
    setContentSize(pf::Extent2(any ? x - m_fMargin : 0.0f, h));
}
