#include "pf/Draw.h"
#include "pf/Input.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cmath>

namespace pf
{

namespace
{
// Short enough to be made without the heap on each scroll.
constexpr const char* kAutoScrollKey = "pf.autoScroll";

Extent2 ShownSize(const SceneNode* node)
{
    const Extent2& size = node->getContentSize();
    return Extent2(size.width * std::fabs(node->getScaleX()), size.height * std::fabs(node->getScaleY()));
}

Float2 ShownAnchor(const SceneNode* node)
{
    return node->isIgnoreAnchor() ? Float2{0.0f, 0.0f} : node->getAnchorPoint();
}
} // namespace

// The inner container tells its list when an item leaves it by any road, so the list never keeps
// a pointer to a node that is gone.
class ListViewInner : public Panel
{
public:
    ListView* m_owner = nullptr;

    void removeChild(SceneNode* child, bool cleanup) override
    {
        const bool item = m_owner && child && child->getParent() == this && m_owner->getIndex(child) >= 0;
        if (item)
            m_owner->itemDetached(child);
        Panel::removeChild(child, cleanup);
        if (item)
            m_owner->doLayout();
    }
    void removeAllChildren(bool cleanup) override
    {
        if (m_owner)
            m_owner->m_items.clear();
        Panel::removeAllChildren(cleanup);
    }
    // The items show only within the list's view, unless the list lets them out.
    void visit(DrawPass& pass, const Matrix4& listToWorld) override
    {
        const bool cuts = m_owner != nullptr && m_owner->isClippingEnabled() && isVisible();
        if (cuts)
            pass.pushCut(*m_owner, listToWorld);
        Panel::visit(pass, listToWorld);
        if (cuts)
            pass.popCut();
    }
};

ListView* ListView::create()
{
    return Create<ListView>();
}

ListView::ListView()
{
    auto* inner = Create<ListViewInner>();
    inner->m_owner = this;
    m_inner = Ref<Panel>(inner);
    addChild(inner, 0);
    setTouchEnabled(true);
    setClippingEnabled(true);
}

ListView::~ListView()
{
    static_cast<ListViewInner*>(m_inner.get())->m_owner = nullptr;
    m_items.clear();
}

void ListView::itemDetached(SceneNode* item)
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end())
        return;
    const int index = static_cast<int>(it - m_items.begin());
    m_items.erase(it);
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
}

void ListView::setDirection(Direction direction)
{
    m_direction = direction;
    doLayout();
}

void ListView::setGravity(Gravity gravity)
{
    m_gravity = gravity;
    doLayout();
}

void ListView::setItemsMargin(float margin)
{
    m_margin = margin;
    doLayout();
}

void ListView::setContentSize(const Extent2& size)
{
    Panel::setContentSize(size);
    if (m_inner)
        doLayout();
}

// ---- Items ----

void ListView::pushBackCustomItem(SceneNode* item)
{
    insertCustomItem(item, static_cast<int>(m_items.size()));
}

void ListView::insertCustomItem(SceneNode* item, int index)
{
    if (!item || item->getParent())
        return;
    index = std::clamp(index, 0, static_cast<int>(m_items.size()));
    m_items.insert(m_items.begin() + index, item);
    if (m_selected >= index)
        ++m_selected;
    m_inner->addChild(item, item->getLocalZOrder(), item->getTag());
    doLayout();
}

void ListView::removeItem(int index)
{
    SceneNode* item = getItem(index);
    if (!item)
        return;
    m_inner->removeChild(item, true); // the inner container drops it and lays out again
}

void ListView::removeLastItem()
{
    removeItem(static_cast<int>(m_items.size()) - 1);
}

void ListView::removeAllItems()
{
    const std::vector<SceneNode*> items = m_items;
    for (SceneNode* item : items)
        m_inner->removeChild(item, true);
    m_items.clear();
    m_selected = -1;
    doLayout();
}

SceneNode* ListView::getItem(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return nullptr;
    return m_items[static_cast<std::size_t>(index)];
}

int ListView::getIndex(const SceneNode* item) const
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void ListView::doLayout()
{
    const Extent2 view = getContentSize();
    const bool horizontal = m_direction == Direction::Horizontal;
    float total = 0.0f;
    for (const SceneNode* item : m_items)
    {
        const Extent2 s = ShownSize(item);
        total += horizontal ? s.width : s.height;
    }
    if (!m_items.empty())
        total += m_margin * static_cast<float>(m_items.size() - 1);

    const Extent2 oldInner = m_inner->getContentSize();
    const Float2 oldPos = m_inner->getPosition();
    const Extent2 inner = horizontal ? Extent2(std::max(view.width, total), view.height)
                                     : Extent2(view.width, std::max(view.height, total));
    m_inner->setContentSize(inner);

    float cursor = horizontal ? 0.0f : inner.height;
    for (SceneNode* item : m_items)
    {
        const Extent2 s = ShownSize(item);
        const Float2 a = ShownAnchor(item);
        Float2 p;
        if (horizontal)
        {
            p.x = cursor + s.width * a.x;
            switch (m_gravity)
            {
            case Gravity::Top:
                p.y = inner.height - s.height * (1.0f - a.y);
                break;
            case Gravity::Bottom:
                p.y = s.height * a.y;
                break;
            default:
                p.y = inner.height * 0.5f - s.height * (0.5f - a.y);
                break;
            }
            cursor += s.width + m_margin;
        }
        else
        {
            p.y = cursor - s.height * (1.0f - a.y);
            switch (m_gravity)
            {
            case Gravity::Left:
                p.x = s.width * a.x;
                break;
            case Gravity::Right:
                p.x = inner.width - s.width * (1.0f - a.x);
                break;
            default:
                p.x = inner.width * 0.5f - s.width * (0.5f - a.x);
                break;
            }
            cursor -= s.height + m_margin;
        }
        item->setPosition(p);
    }

    // How far the view was scrolled down from the top is kept (the x offset is kept as it is).
    const float topGap = (oldInner.height + oldPos.y) - m_lastViewHeight;
    m_lastViewHeight = view.height;
    Float2 pos{oldPos.x, view.height - inner.height + std::max(0.0f, topGap)};
    m_inner->setPosition(clampInner(pos));
}

// ---- Selection ----

void ListView::setCurSelectedIndex(int index)
{
    if (!getItem(index))
        return;
    m_selected = index;
    fireSelect(EventType::SelectedItemStart);
    fireSelect(EventType::SelectedItemEnd);
}

void ListView::fireSelect(EventType type)
{
    Ref<ListView> hold(this);
    if (m_onSelect)
        m_onSelect(this, type);
}

void ListView::fireScroll(ScrollEventType type)
{
    Ref<ListView> hold(this);
    if (m_onScroll)
        m_onScroll(this, type);
}

// ---- Scrolling ----

const Extent2& ListView::getInnerContainerSize() const
{
    return m_inner->getContentSize();
}

Float2 ListView::getInnerContainerPosition() const
{
    return m_inner->getPosition();
}

void ListView::setInnerContainerPosition(const Float2& position)
{
    m_inner->setPosition(clampInner(position));
}

Float2 ListView::clampInner(const Float2& position) const
{
    const Extent2 view = getContentSize();
    const Extent2& inner = m_inner->getContentSize();
    const float minX = std::min(0.0f, view.width - inner.width);
    const float minY = std::min(0.0f, view.height - inner.height);
    Float2 p;
    p.x = scrollsX() ? std::clamp(position.x, minX, 0.0f) : 0.0f;
    p.y = scrollsY() ? std::clamp(position.y, minY, 0.0f) : minY;
    return p;
}

void ListView::jumpToTop()
{
    setInnerContainerPosition(Float2{m_inner->getPositionX(), -1e30f});
}

void ListView::jumpToBottom()
{
    setInnerContainerPosition(Float2{m_inner->getPositionX(), 0.0f});
}

Float2 ListView::innerForItem(int index, const Float2& ratioInView, const Float2& itemAnchor) const
{
    const SceneNode* item = getItem(index);
    const Extent2 view = getContentSize();
    const Extent2 s = ShownSize(item);
    const Float2 a = ShownAnchor(item);
    const Float2 lowerLeft = item->getPosition() - Float2{s.width * a.x, s.height * a.y};
    const Float2 point = lowerLeft + Float2{s.width * itemAnchor.x, s.height * itemAnchor.y};
    const Float2 target = Float2{view.width * ratioInView.x, view.height * ratioInView.y} - point;
    Float2 p = m_inner->getPosition();
    if (scrollsX())
        p.x = target.x;
    if (scrollsY())
        p.y = target.y;
    return clampInner(p);
}

void ListView::jumpToItem(int index, const Float2& ratioInView, const Float2& itemAnchor)
{
    if (!getItem(index))
        return;
    m_inner->setPosition(innerForItem(index, ratioInView, itemAnchor));
}

void ListView::scrollToTop(float seconds, bool attenuated)
{
    startAutoScroll(clampInner(Float2{m_inner->getPositionX(), -1e30f}), seconds, attenuated);
}

void ListView::scrollToBottom(float seconds, bool attenuated)
{
    startAutoScroll(clampInner(Float2{m_inner->getPositionX(), 0.0f}), seconds, attenuated);
}

void ListView::scrollToItem(int index, const Float2& ratioInView, const Float2& itemAnchor, float seconds)
{
    if (!getItem(index))
        return;
    startAutoScroll(innerForItem(index, ratioInView, itemAnchor), seconds, true);
}

void ListView::scrollToItem(int index, ItemEdge edge, float seconds)
{
    const Float2 corner = edge == ItemEdge::Top ? Float2{0.0f, 1.0f} : Float2{0.0f, 0.0f};
    scrollToItem(index, corner, corner, seconds);
}

void ListView::scrollToItem(int index)
{
    const SceneNode* item = getItem(index);
    if (!item)
        return;
    const bool across = m_direction == Direction::Horizontal;
    const Extent2 view = getContentSize();
    const float viewLength = across ? view.width : view.height;
    const Float2 inner = m_inner->getPosition();
    // An item's span along the list in view space: its low and high ends.
    const auto span = [&](const SceneNode* node, float& low, float& high)
    {
        const Extent2 s = ShownSize(node);
        const Float2 a = ShownAnchor(node);
        low = across ? node->getPositionX() - s.width * a.x + inner.x
                     : node->getPositionY() - s.height * a.y + inner.y;
        high = low + (across ? s.width : s.height);
    };
    int first = -1;
    int last = -1;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
    {
        float low = 0.0f;
        float high = 0.0f;
        span(m_items[static_cast<std::size_t>(i)], low, high);
        if (high > 0.0f && low < viewLength)
        {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    bool toStart = false;
    if (first < 0)
    {
        // Nothing in view: the side the item lies on.
        float low = 0.0f;
        float high = 0.0f;
        span(item, low, high);
        toStart = across ? high <= 0.0f : low >= viewLength;
    }
    else if (index <= first)
        toStart = true;
    else if (index < last)
        return;
    // The start is the top edge down a list and the left edge across one.
    const Float2 corner = across ? Float2{toStart ? 0.0f : 1.0f, 0.0f} : Float2{0.0f, toStart ? 1.0f : 0.0f};
    scrollToItem(index, corner, corner, kItemScrollSeconds);
}

void ListView::startAutoScroll(const Float2& target, float seconds, bool attenuated)
{
    m_autoScrolling = true;
    m_autoAttenuated = attenuated;
    m_autoStart = m_inner->getPosition();
    m_autoTarget = target;
    m_autoTime = seconds;
    m_autoElapsed = 0.0f;
    if (seconds <= 0.0f)
    {
        finishAutoScroll();
        return;
    }
    schedule([this](float dt) { stepAutoScroll(dt); }, kAutoScrollKey);
}

void ListView::stepAutoScroll(float dt)
{
    m_autoElapsed += dt;
    if (TimeReached(m_autoElapsed, m_autoTime))
    {
        finishAutoScroll();
        return;
    }
    const float t = m_autoElapsed / m_autoTime;
    const float e = m_autoAttenuated ? 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t) : t;
    m_inner->setPosition(m_autoStart + (m_autoTarget - m_autoStart) * e);
    fireScroll(ScrollEventType::Scrolling);
}

void ListView::finishAutoScroll()
{
    if (!m_autoScrolling)
        return;
    unschedule(kAutoScrollKey);
    m_autoScrolling = false;
    m_inner->setPosition(clampInner(m_autoTarget));
    fireScroll(ScrollEventType::AutoscrollEnded);
}

// ---- Touches ----

bool ListView::onTouchBegan(Touch* touch)
{
    if (!Widget::onTouchBegan(touch))
        return false;
    touchStarted(touch->getLocation());
    return true;
}

void ListView::onTouchMoved(Touch* touch)
{
    Widget::onTouchMoved(touch);
    touchMoved(touch->getLocation());
}

void ListView::onTouchEnded(Touch* touch)
{
    Ref<ListView> hold(this);
    Widget::onTouchEnded(touch);
    touchFinished(true);
}

void ListView::onTouchCancelled(Touch* touch)
{
    Ref<ListView> hold(this);
    Widget::onTouchCancelled(touch);
    touchFinished(false);
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    if (sender == this || !isTouchable())
        return;
    switch (type)
    {
    case TouchEventType::Began:
        touchStarted(touch->getLocation());
        break;
    case TouchEventType::Moved:
        touchMoved(touch->getLocation());
        break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
        touchFinished(true);
        break;
    }
}

void ListView::touchStarted(const Float2& worldPoint)
{
    m_touching = true;
    m_touchTravel = 0.0f;
    m_lastTouch = worldPoint;
    m_touchRow = -1;
    for (std::size_t i = 0; i < m_items.size(); ++i)
    {
        const SceneNode* item = m_items[i];
        const Float2 p = item->convertToNodeSpace(worldPoint);
        const Extent2& s = item->getContentSize();
        if (p.x >= 0.0f && p.y >= 0.0f && p.x <= s.width && p.y <= s.height)
        {
            m_touchRow = static_cast<int>(i);
            break;
        }
    }
    if (m_touchRow < 0)
        return;
    m_selected = m_touchRow;
    fireSelect(EventType::SelectedItemStart);
}

void ListView::touchMoved(const Float2& worldPoint)
{
    if (!m_touching)
        return;
    const Float2 delta = worldPoint - m_lastTouch;
    m_lastTouch = worldPoint;
    m_touchTravel += delta.length();
    if (m_direction == Direction::None || (delta.x == 0.0f && delta.y == 0.0f))
        return;
    const Float2 before = m_inner->getPosition();
    setInnerContainerPosition(before + delta);
    if (!(m_inner->getPosition() == before))
        fireScroll(ScrollEventType::Scrolling);
}

void ListView::touchFinished(bool released)
{
    if (!m_touching)
        return;
    m_touching = false;
    const int row = m_touchRow;
    m_touchRow = -1;
    if (released && row >= 0 && m_touchTravel <= kScrollThreshold && getItem(row))
    {
        m_selected = row;
        fireSelect(EventType::SelectedItemEnd);
    }
}

} // namespace pf
