/*
 * Turns raw touches into press, move, release, cancel and click callbacks, and tracks the one
 * widget that has the focus. A listener feeds the four touch handlers; each updates the highlight,
 * runs the widget's own callback and then tells the ancestor widgets, nearest first. A touch is
 * accepted only on a visible, enabled widget, at a point that no enclosing list cuts off. Since
 * callbacks may remove widgets, the code holds references while they run.
 */
#include "pf/Input.h"
#include "pf/Widgets.h"

namespace pf
{

namespace
{
// The widget holding the controller focus; cleared when it goes.
Widget* s_focused = nullptr;
} // namespace

Widget::Widget()
{
    setAnchorPoint(Float2{0.5f, 0.5f});
}

Widget::~Widget()
{
    // Keeps getCurrentFocusedWidget from returning a dead pointer; no focus callback runs here.
    if (s_focused == this)
        s_focused = nullptr;
    // The router may already be gone when the runtime is torn down; NodeGone checks.
    EventRouter::NodeGone(this);
}

void Widget::setTouchEnabled(bool on)
{
    // Without this check, enabling twice would register the same listener twice.
    if (on == m_touchEnabled)
        return;
    m_touchEnabled = on;
    if (on)
    {
        // The listener is made on the first enabling and reused afterwards. It takes over the
        // swallow setting here, as setSwallowTouches may have been called before it existed.
        if (!m_listener)
        {
            m_listener = Ref<SingleTouchListener>(new SingleTouchListener());
            m_listener->release(); // the Ref holds the one reference
            m_listener->setSwallowTouches(m_swallow);
            m_listener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
            m_listener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
            m_listener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
            m_listener->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
        }
        EventRouter::Get().addListenerWithSceneGraphPriority(m_listener.get(), this);
    }
    else if (m_listener)
        EventRouter::Get().removeListener(m_listener.get());
}

void Widget::setEnabled(bool on)
{
    m_enabled = on;
}

void Widget::setHighlighted(bool on)
{
    m_highlighted = on;
    // The hook runs on each call, even when the state stays the same, so a drag triggers it on
    // every move.
    onPressStateChanged(on);
}

void Widget::setSwallowTouches(bool on)
{
    m_swallow = on;
    if (m_listener)
        m_listener->setSwallowTouches(on);
}

bool Widget::hitTest(const Float2& worldPoint) const
{
    // A widget scaled to nothing (a popup about to scale in) covers no point; its singular
    // transform must not fall back to identity and claim the screen's corner.
    Matrix4 worldToNode;
    if (!getNodeToWorldTransform().inverse(worldToNode))
        return false;
    const Float2 p = worldToNode.transformPoint(worldPoint);
    const Extent2& size = getContentSize();
    // The edges count as inside: for a size of 100 by 40, the point (100, 40) hits and (101, 40)
    // misses.
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= size.width && p.y <= size.height;
}

bool Widget::hitTestShown(const Float2& worldPoint) const
{
    if (!hitTest(worldPoint))
        return false;
    // An item scrolled out of its list still has its own area, so the point must also lie inside
    // every ListView above it.
    for (const SceneNode* n = getParent(); n; n = n->getParent())
        if (const auto* list = dynamic_cast<const ListView*>(n); list && !list->hitTest(worldPoint))
            return false;
    return true;
}

bool Widget::isTouchable() const
{
    if (!isVisible() || !m_enabled || !m_touchEnabled)
        return false;
    // A hidden ancestor of any node type blocks the touch, and so does a disabled widget. An
    // ancestor's own touch setting does not matter.
    for (const SceneNode* n = getParent(); n; n = n->getParent())
    {
        if (!n->isVisible())
            return false;
        if (const auto* w = dynamic_cast<const Widget*>(n); w && !w->isEnabled())
            return false;
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch)
{
    if (!isTouchable() || !hitTestShown(touch->getLocation()))
        return false;
    // pushDownEvent's own hold ends when it returns, yet passToAncestors still needs this widget.
    Ref<Widget> hold(this);
    m_touchBegan = touch->getLocation();
    setHighlighted(true);
    pushDownEvent();
    passToAncestors(TouchEventType::Began, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch)
{
    Ref<Widget> hold(this);
    m_touchMoved = touch->getLocation();
    // The highlight goes off when the finger leaves the widget and comes back if it returns during
    // the same touch.
    setHighlighted(hitTest(m_touchMoved));
    moveEvent();
    passToAncestors(TouchEventType::Moved, touch);
}

void Widget::onTouchEnded(Touch* touch)
{
    m_touchEnded = touch->getLocation();
    // Decided once, before the hook and callbacks run, so the widget and its ancestors get the
    // same outcome. A widget disabled or hidden during the touch gets a cancel instead of a click.
    const bool inside = hitTestShown(m_touchEnded) && isTouchable();
    setHighlighted(false);
    Ref<Widget> hold(this);
    if (inside)
        releaseUpEvent();
    else
        cancelUpEvent();
    passToAncestors(inside ? TouchEventType::Ended : TouchEventType::Canceled, touch);
}

void Widget::onTouchCancelled(Touch* touch)
{
    m_touchEnded = touch->getLocation();
    setHighlighted(false);
    Ref<Widget> hold(this);
    cancelUpEvent();
    passToAncestors(TouchEventType::Canceled, touch);
}

void Widget::passToAncestors(TouchEventType type, Touch* touch)
{
    // Each ancestor is held while it hears the touch: its reaction may remove this widget.
    std::vector<Ref<Widget>> ancestors;
    // The whole chain is collected before anyone is told, since a reaction may change the parents
    // being walked.
    for (SceneNode* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n))
            ancestors.emplace_back(w);
    for (const Ref<Widget>& w : ancestors)
        w->interceptTouchEvent(type, this, touch);
}

// Plays an event from code: it makes no hit or enabled test, stores no position and does not tell
// the ancestors.
void Widget::sendTouchEvent(TouchEventType type)
{
    switch (type)
    {
    case TouchEventType::Began:
        setHighlighted(true);
        pushDownEvent();
        break;
    case TouchEventType::Moved:
        moveEvent();
        break;
    case TouchEventType::Ended:
        setHighlighted(false);
        releaseUpEvent();
        break;
    case TouchEventType::Canceled:
        setHighlighted(false);
        cancelUpEvent();
        break;
    }
}

// The callbacks may remove the widget from its parent: hold it while they run.
void Widget::pushDownEvent()
{
    Ref<Widget> hold(this);
    if (m_onTouch)
        m_onTouch(this, TouchEventType::Began);
}

void Widget::moveEvent()
{
    Ref<Widget> hold(this);
    if (m_onTouch)
        m_onTouch(this, TouchEventType::Moved);
}

void Widget::releaseUpEvent()
{
    Ref<Widget> hold(this);
    if (m_onTouch)
        m_onTouch(this, TouchEventType::Ended);
    // The click follows the Ended callback, which may already have removed the widget; the hold
    // above keeps m_onClick valid.
    if (m_onClick)
        m_onClick(this);
}

void Widget::cancelUpEvent()
{
    Ref<Widget> hold(this);
    if (m_onTouch)
        m_onTouch(this, TouchEventType::Canceled);
}

Widget* Widget::getCurrentFocusedWidget()
{
    return s_focused;
}

bool Widget::isFocused() const
{
    return s_focused == this;
}

void Widget::setFocused(bool on)
{
    if (on)
    {
        // A widget that cannot take the focus leaves the present holder as it is.
        if (s_focused == this || !m_focusEnabled)
            return;
        ChangeFocus(s_focused, this);
    }
    else if (s_focused == this)
        ChangeFocus(this, nullptr);
}

void Widget::ChangeFocus(Widget* lost, Widget* gained)
{
    // Set before the callbacks, so isFocused already gives the new answer inside them. Both
    // widgets are held before the first callback, as the loser's reaction may remove the gainer.
    // Either may be null.
    s_focused = gained;
    Ref<Widget> holdLost(lost);
    Ref<Widget> holdGained(gained);
    if (lost && lost->m_onFocusChanged)
        lost->m_onFocusChanged(lost, gained);
    if (gained && gained->m_onFocusChanged)
        gained->m_onFocusChanged(lost, gained);
}

} // namespace pf
