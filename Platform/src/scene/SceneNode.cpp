/*
 * Implements the scene tree: ownership of children, draw order, transforms, life cycle, and the
 * link from a node to its actions and timers. A parent holds one reference to each child and keeps
 * m_children sorted by local z-order, then by arrival; visit() relies on that order. Local and
 * world matrices are cached and rebuilt on demand after a setter marks them dirty. Entering the
 * running scene resumes a node's actions and timers, leaving pauses them, and cleanup() removes
 * them. Hooks may change the tree while it is being walked, so the walks hold the children and
 * check their parent again.
 */
#include "pf/Scene.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Input.h"
#include "pf/Model3D.h"
#include "pf/Scheduler.h"

#include <algorithm>

namespace pf
{

namespace
{
std::uint64_t NextArrival()
{
    // Only the relative order matters, so one counter for the process is enough.
    static std::uint64_t counter = 0;
    return ++counter;
}

// The z-order of a is passed separately. With equal z-orders the later arrival is in front.
bool InFrontOf(const SceneNode* a, int aZ, const SceneNode* b)
{
    return aZ != b->getLocalZOrder() ? aZ > b->getLocalZOrder()
                                     : a->getOrderOfArrival() > b->getOrderOfArrival();
}
} // namespace

SceneNode::SceneNode() : m_arrival(NextArrival()) {}

// Children are released, not destroyed outright: one that is referenced elsewhere lives on without
// a parent. No exit hooks are called from here.
SceneNode::~SceneNode()
{
    EventRouter::NodeGone(this); // listeners bound to the node leave with it
    // The two flags are set on first use, so a node that never ran an action or timer does not
    // call on those services.
    if (m_usedActions)
        ActionRunner::Get().removeAllActionsFromTarget(this);
    if (m_usedScheduler)
        Scheduler::Get().unscheduleAllForTarget(this);
    for (SceneNode* child : m_children)
    {
        // Must precede the release, or a surviving child would point to a destroyed parent. Its
        // world matrix included this node and has to be rebuilt.
        child->m_parent = nullptr;
        child->markWorldDirty();
        child->release();
    }
    m_children.clear();
    if (m_userObject)
        m_userObject->release();
    if (m_programState)
        m_programState->release();
}

// ---- Tree ----

void SceneNode::addChild(SceneNode* child)
{
    addChild(child, child ? child->m_localZ : 0, child ? child->m_tag : kInvalidTag);
}

void SceneNode::addChild(SceneNode* child, int localZOrder)
{
    addChild(child, localZOrder, child ? child->m_tag : kInvalidTag);
}

void SceneNode::addChild(SceneNode* child, int localZOrder, int tag)
{
    // A refused child is left unchanged. The ancestor test keeps the tree free of cycles, on which
    // the loops that follow m_parent upwards would never end.
    if (!child || child == this || child->m_parent || child->isAncestorOf(this))
    {
        SysLog::Get().Write(LogPriority::Error, kAssertTag,
                            "addChild: child is null, already has a parent, or is an ancestor");
        return;
    }
    child->m_tag = tag;
    insertChild(child, localZOrder);
}

void SceneNode::addChild(SceneNode* child, int localZOrder, const std::string& name)
{
    if (!child || child == this || child->m_parent || child->isAncestorOf(this))
    {
        SysLog::Get().Write(LogPriority::Error, kAssertTag,
                            "addChild: child is null, already has a parent, or is an ancestor");
        return;
    }
    child->m_name = name;
    insertChild(child, localZOrder);
}

// The callers have already checked the child. With z-orders 0, 0, 5 in the list, a newcomer of
// z-order 0 goes to index 2.
void SceneNode::insertChild(SceneNode* child, int localZOrder)
{
    child->retain();
    child->m_localZ = localZOrder;
    child->m_arrival = NextArrival();
    child->m_parent = this;
    child->markWorldDirty();
    // The newcomer has the newest stamp, so it goes after every child of the same z-order.
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), localZOrder,
                                [](int z, const SceneNode* c) { return z < c->m_localZ; });
    m_children.insert(pos, child);
    // Under a running parent the child enters at once, after it is fully linked, so its hooks can
    // already use the parent. Otherwise it enters together with the parent later.
    if (m_running)
    {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

bool SceneNode::isAncestorOf(const SceneNode* node) const
{
    for (const SceneNode* n = node; n; n = n->m_parent)
        if (n == this)
            return true;
    return false;
}

// The exit hooks and cleanup run while the child is still linked to its parent; only then is it
// taken out of the list. The index is a hint that saves a search when the hooks changed nothing.
void SceneNode::detachChild(SceneNode* child, std::size_t index, bool cleanup)
{
    // Keep the child alive through its exit hooks even if they drop other references.
    Ref<SceneNode> hold(child);
    if (child->m_running)
    {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // Hooks may have reordered the children: look the child up again.
    if (index >= m_children.size() || m_children[index] != child)
    {
        auto it = std::find(m_children.begin(), m_children.end(), child);
        // A hook has already removed the child, and that removal did the unlinking and the
        // release.
        if (it == m_children.end())
            return;
        index = static_cast<std::size_t>(it - m_children.begin());
    }
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->m_parent = nullptr;
    child->markWorldDirty();
    // Gives back the reference taken in insertChild().
    child->release();
}

void SceneNode::removeChild(SceneNode* child, bool cleanup)
{
    if (!child || child->m_parent != this)
        return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    detachChild(child, static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

void SceneNode::removeChildByTag(int tag, bool cleanup)
{
    if (SceneNode* c = getChildByTag(tag); c && c->m_parent == this)
        removeChild(c, cleanup);
}

void SceneNode::removeChildByName(const std::string& name, bool cleanup)
{
    if (SceneNode* c = getChildByName(name); c && c->m_parent == this)
        removeChild(c, cleanup);
}

void SceneNode::removeAllChildren(bool cleanup)
{
    // Works from the back, so erasing moves no other child and the index passed on is right.
    while (!m_children.empty())
    {
        const std::size_t before = m_children.size();
        detachChild(m_children.back(), m_children.size() - 1, cleanup);
        if (m_children.size() >= before)
            break; // a hook put a child back; do not loop forever
    }
}

void SceneNode::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

// Looks at direct children only and returns the first match in list order. kInvalidTag marks a
// node without a tag, so it matches nothing.
SceneNode* SceneNode::getChildByTag(int tag) const
{
    if (tag == kInvalidTag)
        return nullptr;
    for (SceneNode* c : m_children)
        if (c->m_tag == tag)
            return c;
    return nullptr;
}

SceneNode* SceneNode::getChildByName(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    for (SceneNode* c : m_children)
        if (c->m_name == name)
            return c;
    return nullptr;
}

// ---- Z-orders ----

void SceneNode::setLocalZOrder(int z)
{
    if (z == m_localZ)
        return;
    m_localZ = z;
    if (m_parent)
        m_parent->reorderChild(this);
}

// Moves the child within the list without touching its reference or calling hooks. If A arrived
// before B, both with z-order 0, then raising A to 1 and setting it back to 0 puts it before B
// again.
void SceneNode::reorderChild(SceneNode* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    // The child keeps its insertion stamp, so among equal z-orders it returns to its old rank.
    auto pos = std::find_if(m_children.begin(), m_children.end(),
                            [&](const SceneNode* c) { return InFrontOf(c, c->m_localZ, child); });
    m_children.insert(pos, child);
}

// ---- Visibility ----

bool SceneNode::isVisibleInTree() const
{
    for (const SceneNode* n = this; n; n = n->m_parent)
        if (!n->isVisible())
            return false;
    return true;
}

// ---- Transforms ----

void SceneNode::setPosition(const Float2& p)
{
    m_position.x = p.x;
    m_position.y = p.y;
    // Both steps are needed: the flag makes this node's local matrix be rebuilt, while
    // markWorldDirty() reaches the descendants, whose local matrices are still good.
    m_localDirty = true;
    markWorldDirty();
}

void SceneNode::setPosition3D(const Float3& p)
{
    m_position = p;
    m_localDirty = true;
    markWorldDirty();
}

void SceneNode::setAnchorPoint(const Float2& anchor)
{
    m_anchor = anchor;
    m_localDirty = true;
    markWorldDirty();
}

// The anchor is a fraction of the content size: 0.5, 0.5 on a node of 200 by 100 gives the point
// 100, 50.
Float2 SceneNode::getAnchorPointInPoints() const
{
    return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

void SceneNode::setIgnoreAnchor(bool ignore)
{
    m_ignoreAnchor = ignore;
    m_localDirty = true;
    markWorldDirty();
}

// The anchor shift depends on the size, so a new size can move the node and its children as well.
void SceneNode::setContentSize(const Extent2& size)
{
    m_contentSize = size;
    m_localDirty = true;
    markWorldDirty();
}

void SceneNode::setScale(float s)
{
    m_scale = {s, s, s};
    m_localDirty = true;
    markWorldDirty();
}

// Leaves the z scale as it was, unlike the overload with one argument, which sets all three.
void SceneNode::setScale(float sx, float sy)
{
    m_scale.x = sx;
    m_scale.y = sy;
    m_localDirty = true;
    markWorldDirty();
}

void SceneNode::setScaleX(float s)
{
    m_scale.x = s;
    m_localDirty = true;
    markWorldDirty();
}

void SceneNode::setScaleY(float s)
{
    m_scale.y = s;
    m_localDirty = true;
    markWorldDirty();
}

void SceneNode::setScaleZ(float s)
{
    m_scale.z = s;
    m_localDirty = true;
    markWorldDirty();
}

// The angle is stored with its sign turned, so 90 here equals a z of -90 in setRotation3D(). The x
// and y angles are kept.
void SceneNode::setRotation(float degrees)
{
    m_rotation.z = -degrees;
    m_localDirty = true;
    markWorldDirty();
}

void SceneNode::setRotation3D(const Float3& degrees)
{
    m_rotation = degrees;
    m_localDirty = true;
    markWorldDirty();
}

void SceneNode::setAdditionalTransform(const Matrix4& m)
{
    m_additional = m;
    m_hasAdditional = true;
    m_localDirty = true;
    markWorldDirty();
}

void SceneNode::clearAdditionalTransform()
{
    m_additional = Matrix4();
    m_hasAdditional = false;
    m_localDirty = true;
    markWorldDirty();
}

const Matrix4& SceneNode::getNodeToParentTransform() const
{
    if (m_localDirty)
    {
        // An unturned node takes the identity rotation and skips the work on the angles.
        const bool turned = m_rotation.x != 0.0f || m_rotation.y != 0.0f || m_rotation.z != 0.0f;
        Matrix4 local =
            Matrix4::Compose(m_position, turned ? Quat::FromEulerDegrees(m_rotation) : Quat(), m_scale);
        if (!m_ignoreAnchor)
        {
            // T * R * S * T(-anchor): the anchor shift, turned and scaled, moves the translation.
            const Float2 a = getAnchorPointInPoints();
            // With position 100, 50, an anchor point of 20, 10, scale 2 and no rotation, the
            // translation becomes 100 - 40 and 50 - 20, that is 60, 30.
            if (a.x != 0.0f || a.y != 0.0f)
                local.setColumn(3,
                                Float4{m_position + local.transformVector(Float3{-a.x, -a.y, 0.0f}), 1.0f});
        }
        // Multiplied on the right, so it acts on a point first, in the node's own space, before
        // scale, rotation and position.
        if (m_hasAdditional)
            local = local * m_additional;
        m_local = local;
        m_localDirty = false;
    }
    return m_local;
}

// Stopping at a dirty node is sound only because its descendants are dirty too.
// getNodeToWorldTransform() keeps this true by cleaning the ancestors before the node, and
// insertChild() by marking a child that joins.
void SceneNode::markWorldDirty()
{
    if (m_worldDirty)
        return;
    m_worldDirty = true;
    for (SceneNode* child : m_children)
        child->markWorldDirty();
}

Matrix4 SceneNode::getNodeToWorldTransform() const
{
    // Kept while nothing above changes: the map's thousands of static boxes are asked for every frame.
    // The product runs in the same order as ever, so the result is the same to the bit.
    if (!m_worldDirty)
        return m_world;
    // The parent is brought up to date first, so that a node kept clean has clean ancestors.
    if (m_parent)
        m_parent->getNodeToWorldTransform();
    // Starting from the parent's stored m_world would group the product as (A * B) * C in place of
    // A * (B * C), which can round differently.
    Matrix4 m = getNodeToParentTransform();
    for (const SceneNode* p = m_parent; p; p = p->m_parent)
        m = p->getNodeToParentTransform() * m;
    m_world = m;
    m_worldDirty = false;
    return m;
}

Float2 SceneNode::convertToWorldSpace(const Float2& nodePoint) const
{
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Float2 SceneNode::convertToNodeSpace(const Float2& worldPoint) const
{
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

// Takes a point measured from the anchor point, so 0, 0 gives the anchor's place in the world.
// convertToNodeSpaceAR() is the reverse.
Float2 SceneNode::convertToWorldSpaceAR(const Float2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Float2 SceneNode::convertToNodeSpaceAR(const Float2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Float3 SceneNode::convertToWorldSpace3D(const Float3& nodePoint) const
{
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

// The upright rectangle around the content area, in the parent's space. All four corners are
// needed, since a turned or mirrored node may have its smallest x or y at a different one.
Rect2 SceneNode::getBoundingBox() const
{
    const Matrix4& m = getNodeToParentTransform();
    const float w = m_contentSize.width, h = m_contentSize.height;
    const Float2 pts[4] = {m.transformPoint(Float2{0, 0}), m.transformPoint(Float2{w, 0}),
                           m.transformPoint(Float2{0, h}), m.transformPoint(Float2{w, h})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const Float2& p : pts)
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect2 SceneNode::getWorldContentRect() const
{
    return {convertToWorldSpace(Float2::ZERO), m_contentSize};
}

// ---- Opacity and colour ----

std::uint8_t SceneNode::getDisplayedOpacity() const
{
    // Opacities multiply up the tree for as long as each parent cascades. The division cuts off
    // the fraction: 128 under a parent of 128 gives 16384 / 255, that is 64.
    if (m_parent && m_parent->m_cascadeOpacity)
        return static_cast<std::uint8_t>(m_opacity * m_parent->getDisplayedOpacity() / 255);
    return m_opacity;
}

Rgb8 SceneNode::getDisplayedColor() const
{
    if (m_parent && m_parent->m_cascadeColor)
    {
        const Rgb8 p = m_parent->getDisplayedColor();
        return {static_cast<std::uint8_t>(m_color.r * p.r / 255),
                static_cast<std::uint8_t>(m_color.g * p.g / 255),
                static_cast<std::uint8_t>(m_color.b * p.b / 255)};
    }
    return m_color;
}

// Applies to the children present now; one added later keeps its own mask.
void SceneNode::setCameraMask(std::uint16_t mask, bool applyChildren)
{
    m_cameraMask = mask;
    if (applyChildren)
        for (SceneNode* c : m_children)
            c->setCameraMask(mask, true);
}

void SceneNode::setUserObject(RefCounted* obj)
{
    if (obj == m_userObject)
        return;
    // The new object is retained before the old one is released, because the old one may hold the
    // last other reference to it.
    if (obj)
        obj->retain();
    if (m_userObject)
        m_userObject->release();
    m_userObject = obj;
}

void SceneNode::setProgramState(ShaderBinding* state)
{
    if (state == m_programState)
        return;
    if (state)
        state->retain();
    if (m_programState)
        m_programState->release();
    m_programState = state;
}

// ---- Life cycle ----

namespace
{
// Calls fn on each of the children as they stand now, holding them while it runs: a child's hook may
// add or remove siblings. Most nodes have few children, which are then held on the stack.
template <class Fn> void ForEachHeldChild(const std::vector<SceneNode*>& children, Fn fn)
{
    constexpr std::size_t kFew = 16;
    if (children.size() > kFew)
    {
        const std::vector<Ref<SceneNode>> kids(children.begin(), children.end());
        for (const auto& c : kids)
            fn(c.get());
        return;
    }
    Ref<SceneNode> kids[kFew];
    const std::size_t n = children.size();
    std::copy(children.begin(), children.end(), kids);
    for (std::size_t i = 0; i < n; ++i)
        fn(kids[i].get());
}
} // namespace

void SceneNode::onEnter()
{
    // Set before the children are entered: a child that a hook adds meanwhile is then entered by
    // insertChild(), and the m_running test below keeps it from entering twice.
    m_running = true;
    resume();
    ForEachHeldChild(m_children,
                     [this](SceneNode* c)
                     {
                         if (c->m_parent == this && !c->m_running)
                             c->onEnter();
                     });
}

// Called after onEnter() has gone through the subtree, so the nodes below are already running. The
// parent test skips children that an earlier hook took away.
void SceneNode::onEnterTransitionDidFinish()
{
    ForEachHeldChild(m_children,
                     [this](SceneNode* c)
                     {
                         if (c->m_parent == this)
                             c->onEnterTransitionDidFinish();
                     });
}

void SceneNode::onExitTransitionDidStart()
{
    ForEachHeldChild(m_children,
                     [this](SceneNode* c)
                     {
                         if (c->m_parent == this)
                             c->onExitTransitionDidStart();
                     });
}

void SceneNode::onExit()
{
    pause();
    // Cleared before the children leave, so that a child added by one of their hooks is not
    // started under a parent that is going away.
    m_running = false;
    ForEachHeldChild(m_children,
                     [this](SceneNode* c)
                     {
                         if (c->m_parent == this && c->m_running)
                             c->onExit();
                     });
}

// Drops actions and timers for the whole subtree. A node removed without cleanup keeps them
// paused, and they go on when it enters a scene again.
void SceneNode::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    ForEachHeldChild(m_children,
                     [this](SceneNode* c)
                     {
                         if (c->m_parent == this)
                             c->cleanup();
                     });
}

// ---- Drawing ----

void SceneNode::visit(DrawPass& pass, const Matrix4& parentToWorld)
{
    // Returning here leaves out the whole subtree, not just this node.
    if (!isVisible() || m_drawFiltered)
        return;
    const Matrix4 world = parentToWorld * getNodeToParentTransform();
    // The list is sorted, so one pass split at z-order 0 is enough: children at -1, 0 and 3 are
    // drawn as -1, the node itself, 0, 3.
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_localZ < 0; ++i)
        m_children[i]->visit(pass, world);
    draw(pass, world);
    for (; i < m_children.size(); ++i)
        m_children[i]->visit(pass, world);
}

void SceneNode::draw(DrawPass& pass, const Matrix4& nodeToWorld)
{
    pass.record(this, nodeToWorld);
}

// ---- Actions ----

Action* SceneNode::runAction(Action* action)
{
    if (!action)
        return nullptr;
    m_usedActions = true;
    // An action given to a node outside the running scene is added paused and starts when
    // onEnter() calls resume().
    ActionRunner::Get().addAction(action, this, !m_running || m_paused);
    return action;
}

void SceneNode::stopAllActions()
{
    if (m_usedActions)
        ActionRunner::Get().removeAllActionsFromTarget(this);
}

void SceneNode::stopAction(Action* action)
{
    // An action that belongs to another node is left alone.
    if (m_usedActions && action && action->getOriginalTarget() == this)
        ActionRunner::Get().removeAction(action);
}

void SceneNode::stopActionByTag(int tag)
{
    if (m_usedActions)
        ActionRunner::Get().removeActionByTag(tag, this);
}

void SceneNode::stopAllActionsByTag(int tag)
{
    if (m_usedActions)
        ActionRunner::Get().removeAllActionsByTag(tag, this);
}

Action* SceneNode::getActionByTag(int tag) const
{
    return m_usedActions ? ActionRunner::Get().getActionByTag(tag, this) : nullptr;
}

std::size_t SceneNode::getRunningActionCount() const
{
    return m_usedActions ? ActionRunner::Get().numberOfRunningActions(this) : 0;
}

// ---- Scheduling ----

void SceneNode::scheduleUpdateWithPriority(int priority)
{
    m_usedScheduler = true;
    // The callback holds a bare pointer to the node and no reference. That works because the
    // destructor unschedules everything while m_usedScheduler is set, so the flag must be set
    // whenever something is scheduled.
    Scheduler::Get().scheduleUpdate(
        this, [this](float dt) { update(dt); }, priority, !m_running || m_paused);
}

void SceneNode::unscheduleUpdate()
{
    if (m_usedScheduler)
        Scheduler::Get().unscheduleUpdate(this);
}

void SceneNode::update(float /*dt*/) {}

void SceneNode::schedule(TimerFn fn, float interval, const std::string& key)
{
    schedule(std::move(fn), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void SceneNode::schedule(TimerFn fn, float interval, unsigned repeat, float delay, const std::string& key)
{
    m_usedScheduler = true;
    Scheduler::Get().schedule(this, key, std::move(fn), interval, repeat, delay, !m_running || m_paused);
}

void SceneNode::scheduleOnce(TimerFn fn, float delay, const std::string& key)
{
    m_usedScheduler = true;
    Scheduler::Get().scheduleOnce(this, key, std::move(fn), delay, !m_running || m_paused);
}

void SceneNode::unschedule(const std::string& key)
{
    if (m_usedScheduler)
        Scheduler::Get().unschedule(this, key);
}

bool SceneNode::isScheduled(const std::string& key) const
{
    return m_usedScheduler && Scheduler::Get().isScheduled(this, key);
}

void SceneNode::unscheduleAllCallbacks()
{
    if (m_usedScheduler)
        Scheduler::Get().unscheduleAllForTarget(this);
}

// Stops this node's timers and actions but not those of its children; pauseTree() covers the
// subtree. While m_paused is set, newly added actions and timers start out paused too.
void SceneNode::pause()
{
    m_paused = true;
    if (m_usedScheduler)
        Scheduler::Get().pauseTarget(this);
    if (m_usedActions)
        ActionRunner::Get().pauseTarget(this);
}

void SceneNode::resume()
{
    m_paused = false;
    if (m_usedScheduler)
        Scheduler::Get().resumeTarget(this);
    if (m_usedActions)
        ActionRunner::Get().resumeTarget(this);
}

namespace
{
// Calls visit on the node before its children. The references keep the copied children alive, and
// the parent test passes over one that has been moved away meanwhile.
template <class Visit> void ForEachInTree(SceneNode* node, Visit visit)
{
    visit(node);
    // A copy: nothing here should change the tree, but a node's hook may.
    const std::vector<Ref<SceneNode>> kids(node->getChildren().begin(), node->getChildren().end());
    for (const auto& c : kids)
        if (c->getParent() == node)
            ForEachInTree(c.get(), visit);
}
} // namespace

// Works on the nodes present now. A child that enters later is resumed by its own onEnter(), even
// under a paused parent.
void SceneNode::pauseTree()
{
    ForEachInTree(this, [](SceneNode* n) { n->pause(); });
    EventRouter::Get().pauseListenersForTarget(this, true);
}

// Also ends pauses that were set on single nodes below, as no count of pauses is kept.
void SceneNode::resumeTree()
{
    ForEachInTree(this, [](SceneNode* n) { n->resume(); });
    EventRouter::Get().resumeListenersForTarget(this, true);
}

} // namespace pf
