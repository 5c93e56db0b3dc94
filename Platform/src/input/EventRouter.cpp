/*
 * Delivers touch, key, mouse, pad and custom events to listeners in a set order: negative fixed
 * priorities, then listeners bound to nodes of the running scene from front to back, then positive
 * priorities. A dispatch walks a snapshot from ordered and checks live before calling a listener,
 * so one removed or paused by an earlier handler is skipped. Touches carry state between events:
 * m_touches keeps the touch objects by id, and m_claims the single-touch listeners that accepted
 * the start and so get the later phases. Layers have listeners of their own in m_layerHooks, made
 * on demand.
 */
#include "pf/Device.h"
#include "pf/Input.h"
#include "pf/Runtime.h"
#include "pf/Scene.h"
#include "pf/Stage.h"

#include <algorithm>
#include <unordered_map>

namespace pf
{

namespace
{
constexpr const char* kLogTag = "EventRouter";

void Preorder(SceneNode* node, std::unordered_map<const SceneNode*, std::size_t>& index,
              std::vector<LayerNode*>& layers)
{
    // The size before insertion is the node's rank: the root gets 0, its first child 1 and that
    // child's first child 2. Descendants rank above their parent, and later siblings above earlier
    // ones.
    index.emplace(node, index.size());
    if (auto* layer = dynamic_cast<LayerNode*>(node))
        layers.push_back(layer);
    for (SceneNode* child : node->getChildren())
        Preorder(child, index, layers);
}

// The same walk without ranks, for subtrees that need not belong to the running scene.
void CollectLayers(SceneNode* node, std::vector<LayerNode*>& layers)
{
    if (auto* layer = dynamic_cast<LayerNode*>(node))
        layers.push_back(layer);
    for (SceneNode* child : node->getChildren())
        CollectLayers(child, layers);
}
} // namespace

EventRouter* EventRouter::s_live = nullptr;

EventRouter& EventRouter::Get()
{
    return Runtime::Service<EventRouter>();
}

EventRouter::EventRouter()
{
    s_live = this;
}

EventRouter::~EventRouter()
{
    // A router built later may have taken the slot already; only the current holder clears it.
    if (s_live == this)
        s_live = nullptr;
    removeAllListeners();
    for (auto& entry : m_layerHooks)
    {
        // Hooks are not in m_listeners, so removeAllListeners does not reach them.
        entry.second.touches->m_registered = false;
        entry.second.keys->m_registered = false;
    }
}

// Drops whatever is bound to a node that is going away. It has to run while the node pointer is
// still valid, because listeners and layer hooks hold that pointer without owning the node. With
// no live router there is nothing to do.
void EventRouter::NodeGone(SceneNode* node)
{
    EventRouter* router = s_live;
    if (!router || !node)
        return;
    // Collected first, because detach erases from m_listeners and would break the loop over it.
    std::vector<EventListener*> gone;
    for (auto& l : router->m_listeners)
        if (l->m_node == node)
            gone.push_back(l.get());
    for (EventListener* l : gone)
        router->detach(l);
    auto it = router->m_layerHooks.find(node);
    if (it != router->m_layerHooks.end())
    {
        // A dispatch under way may still hold these hooks in its snapshot. With the flag cleared,
        // live refuses them, and the handlers that captured the layer are not run.
        it->second.touches->m_registered = false;
        it->second.touches->m_node = nullptr;
        it->second.keys->m_registered = false;
        it->second.keys->m_node = nullptr;
        router->m_layerHooks.erase(it);
    }
}

void EventRouter::add(EventListener* listener)
{
    listener->m_registered = true;
    // Registration starts unpaused, even when the node's other listeners are paused.
    listener->m_paused = false;
    // The growing number breaks ties, so listeners of equal rank run in the order they were added.
    listener->m_order = m_nextOrder++;
    m_listeners.emplace_back(listener);
}

void EventRouter::addListenerWithSceneGraphPriority(EventListener* listener, SceneNode* node)
{
    if (!listener || !node)
    {
        SysLog::Get().Write(LogPriority::Error, kLogTag, "scene-graph listener without listener or node");
        return;
    }
    // A registered listener keeps its binding; it has to be removed before it can get another node
    // or priority.
    if (listener->m_registered)
        return;
    // The kind is kept as a flag because m_node cannot tell it: a scene-graph listener loses its
    // node when detached, and a fixed one has none.
    listener->m_sceneGraph = true;
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    add(listener);
}

void EventRouter::addListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (!listener || priority == 0)
    {
        SysLog::Get().Write(LogPriority::Error, kLogTag,
                            "fixed priority 0 is the scene graph's; listener refused");
        return;
    }
    if (listener->m_registered)
        return;
    listener->m_sceneGraph = false;
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    add(listener);
}

CustomEventListener* CustomEventListener::create(const std::string& name, Handler handler)
{
    auto* l = Create<CustomEventListener>();
    l->m_name = name;
    l->onEvent = std::move(handler);
    return l;
}

CustomEventListener* EventRouter::addCustomListener(const std::string& name,
                                                    CustomEventListener::Handler handler)
{
    CustomEventListener* l = CustomEventListener::create(name, std::move(handler));
    // Priority 1 puts these after the scene-graph listeners; those sharing it run in order of
    // registration.
    addListenerWithFixedPriority(l, 1);
    return l;
}

void EventRouter::detach(EventListener* listener)
{
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                           [listener](const Ref<EventListener>& l) { return l.get() == listener; });
    // Unknown or already removed listeners are ignored, so removing twice does no harm.
    if (it == m_listeners.end())
        return;
    Ref<EventListener> keep = *it; // the caller may hold the last other reference
    m_listeners.erase(it);
    // This also stops a dispatch in progress from calling the listener. Claims are left alone, and
    // touchesFollow skips a claimer that is no longer live.
    keep->m_registered = false;
    keep->m_node = nullptr;
}

void EventRouter::removeListener(EventListener* listener)
{
    if (listener)
        detach(listener);
}

void EventRouter::removeListenersForTarget(SceneNode* node, bool recursive)
{
    if (!node)
        return;
    std::vector<EventListener*> gone;
    // Fixed-priority listeners have no node and never match. Layer hooks are kept elsewhere and
    // stay.
    for (auto& l : m_listeners)
        if (l->m_node && (l->m_node == node || (recursive && node->isAncestorOf(l->m_node))))
            gone.push_back(l.get());
    for (EventListener* l : gone)
        detach(l);
}

void EventRouter::removeCustomListeners(const std::string& name)
{
    std::vector<EventListener*> gone;
    // The kind has to be tested before the cast, as the list mixes listener types.
    for (auto& l : m_listeners)
        if (l->m_kind == EventListener::Kind::Custom &&
            static_cast<CustomEventListener*>(l.get())->getEventName() == name)
            gone.push_back(l.get());
    for (EventListener* l : gone)
        detach(l);
}

void EventRouter::removeAllListeners()
{
    std::vector<Ref<EventListener>> all;
    // The list is emptied before any listener is released, so code run by a release finds no
    // half-cleared list.
    all.swap(m_listeners);
    for (auto& l : all)
    {
        l->m_registered = false;
        l->m_node = nullptr;
    }
    // Touches still down lose their claims, and touchesFollow then offers them to the multi-touch
    // listeners.
    m_claims.clear();
}

// Gives a layer its own touch and key listeners, once. They stay out of m_listeners; ordered
// merges them in while the layer has touch or keyboard input enabled.
void EventRouter::ensureLayerHooks(LayerNode* layer)
{
    if (m_layerHooks.count(layer))
        return;
    LayerHooks hooks;
    hooks.touches = Ref<MultiTouchListener>(new MultiTouchListener());
    hooks.touches->release(); // the Ref holds the one reference
    hooks.keys = Ref<KeyListener>(new KeyListener());
    hooks.keys->release();
    MultiTouchListener* t = hooks.touches.get();
    // The handlers capture the bare layer pointer, so the hooks must be dropped through NodeGone
    // before the layer is destroyed.
    t->onTouchesBegan = [layer](const std::vector<Touch*>& ts) { layer->onTouchesBegan(ts); };
    t->onTouchesMoved = [layer](const std::vector<Touch*>& ts) { layer->onTouchesMoved(ts); };
    t->onTouchesEnded = [layer](const std::vector<Touch*>& ts) { layer->onTouchesEnded(ts); };
    t->onTouchesCancelled = [layer](const std::vector<Touch*>& ts) { layer->onTouchesCancelled(ts); };
    KeyListener* k = hooks.keys.get();
    k->onKeyPressed = [layer](KeyId key) { layer->onKeyPressed(key); };
    k->onKeyReleased = [layer](KeyId key) { layer->onKeyReleased(key); };
    for (EventListener* l : {static_cast<EventListener*>(t), static_cast<EventListener*>(k)})
    {
        l->m_registered = true;
        l->m_sceneGraph = true;
        l->m_node = layer;
        l->m_order = m_nextOrder++;
    }
    m_layerHooks.emplace(layer, std::move(hooks));
}

void EventRouter::ensureLayerHooksBelow(SceneNode* node)
{
    std::vector<LayerNode*> layers;
    CollectLayers(node, layers);
    for (LayerNode* layer : layers)
        ensureLayerHooks(layer);
}

void EventRouter::setPaused(SceneNode* node, bool recursive, bool paused)
{
    if (!node)
        return;
    // The hooks must exist before the flags are set. A layer that no dispatch has met yet would
    // otherwise have nothing to mark, and the pause would be lost.
    if (recursive)
        ensureLayerHooksBelow(node);
    else if (auto* layer = dynamic_cast<LayerNode*>(node))
        ensureLayerHooks(layer);
    // A null binding never matches, which leaves fixed-priority listeners out of pausing.
    auto affected = [&](const SceneNode* bound)
    { return bound && (bound == node || (recursive && node->isAncestorOf(bound))); };
    // Only listeners registered now are marked; add clears the flag on later ones.
    for (auto& l : m_listeners)
        if (affected(l->m_node))
            l->m_paused = paused;
    for (auto& entry : m_layerHooks)
        if (affected(entry.first))
        {
            entry.second.touches->m_paused = paused;
            entry.second.keys->m_paused = paused;
        }
}

void EventRouter::pauseListenersForTarget(SceneNode* node, bool recursive)
{
    setPaused(node, recursive, true);
}

void EventRouter::resumeListenersForTarget(SceneNode* node, bool recursive)
{
    setPaused(node, recursive, false);
}

bool EventRouter::live(const EventListener* l) const
{
    // A scene-graph listener without a node is dead, while a fixed-priority one never has a node
    // and passes.
    return l->m_registered && l->m_enabled && !l->m_paused && (!l->m_sceneGraph || l->m_node);
}

// Builds the calling order for one kind as a new list. Priorities 3, -1, 1 and -5 come out as -5,
// -1, the scene graph, 1, 3. Paused and disabled listeners are included; callers filter them with
// live at the moment of the call.
std::vector<Ref<EventListener>> EventRouter::ordered(EventListener::Kind kind)
{
    std::vector<EventListener*> before, after, graph;
    for (auto& l : m_listeners)
    {
        if (l->m_kind != kind || l->m_sceneGraph)
            continue;
        (l->m_fixedPriority < 0 ? before : after).push_back(l.get());
    }
    auto byPriority = [](const EventListener* a, const EventListener* b)
    {
        if (a->m_fixedPriority != b->m_fixedPriority)
            return a->m_fixedPriority < b->m_fixedPriority;
        // std::sort is not stable, so the registration number has to settle equal priorities.
        return a->m_order < b->m_order;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    std::unordered_map<const SceneNode*, std::size_t> index;
    // Without a running scene only the fixed-priority listeners are returned.
    if (SceneNode* root = Stage::Get().getRunningScene())
    {
        std::vector<LayerNode*> layers;
        Preorder(root, index, layers);
        // Needed before the lookup below, where at throws for a layer without hooks.
        for (LayerNode* layer : layers)
            ensureLayerHooks(layer);
        // Listeners bound to nodes outside the running scene are left out, which also guarantees
        // that index.at finds each node during the sort.
        for (auto& l : m_listeners)
            if (l->m_kind == kind && l->m_sceneGraph && l->m_node && index.count(l->m_node))
                graph.push_back(l.get());
        for (LayerNode* layer : layers)
        {
            const LayerHooks& hooks = m_layerHooks.at(layer);
            // The layer's switch is read for each dispatch, so turning it on or off takes effect
            // with the next event.
            if (kind == EventListener::Kind::MultiTouch && layer->isTouchEnabled())
                graph.push_back(hooks.touches.get());
            if (kind == EventListener::Kind::Key && layer->isKeyboardEnabled())
                graph.push_back(hooks.keys.get());
        }
        std::sort(graph.begin(), graph.end(),
                  [&index](const EventListener* a, const EventListener* b)
                  {
                      // The highest global Z goes first. At equal Z the order is reverse preorder:
                      // for a parent of rank 0 with children 1 and 2, the calls go 2, 1, 0, so
                      // children are asked before their parent.
                      const float za = a->m_node->getGlobalZOrder();
                      const float zb = b->m_node->getGlobalZOrder();
                      if (za != zb)
                          return za > zb;
                      const std::size_t ia = index.at(a->m_node);
                      const std::size_t ib = index.at(b->m_node);
                      if (ia != ib)
                          return ia > ib; // later in the tree is in front
                      return a->m_order < b->m_order;
                  });
    }

    // The references keep the listeners alive until the dispatch ends, even if a handler removes
    // them.
    std::vector<Ref<EventListener>> out;
    out.reserve(before.size() + graph.size() + after.size());
    for (auto* group : {&before, &graph, &after})
        for (EventListener* l : *group)
            out.emplace_back(l);
    return out;
}

// Turns points into Touch objects that live from Began to Ended or Cancelled, so that start and
// previous positions carry over between events, then dispatches them as one group.
void EventRouter::handleTouches(TouchPhase phase, const std::vector<TouchPoint>& points)
{
    const Stage& stage = Stage::Get();
    std::vector<Ref<Touch>> touches;
    for (const TouchPoint& p : points)
    {
        Ref<Touch> touch;
        if (phase == TouchPhase::Began)
        {
            // A new start under a known id replaces the old object, so a touch whose end never
            // came leaves no stale positions.
            touch = Ref<Touch>(new Touch());
            touch->release();
            m_touches[p.id] = touch;
        }
        else
        {
            auto it = m_touches.find(p.id);
            if (it == m_touches.end())
                continue; // never began (or already ended): nothing to follow
            touch = it->second;
        }
        touch->setTouchInfo(p.id, p.location, stage.designToView(p.location));
        touches.push_back(touch);
    }
    if (touches.empty())
        return;
    // Bare pointers are enough for the handlers, since touches holds a reference to each one until
    // this method returns.
    std::vector<Touch*> raw;
    for (auto& t : touches)
        raw.push_back(t.get());
    // The bookkeeping around this call goes on while dispatch is disabled, so ended touches are
    // still forgotten.
    dispatchTouches(phase, raw);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        for (Touch* t : raw)
        {
            auto it = m_touches.find(t->getId());
            // A handler may have begun another touch with the same id during the dispatch; that
            // newer one must stay.
            if (it != m_touches.end() && it->second.get() == t)
                m_touches.erase(it);
        }
}

Touch* EventRouter::getTouch(int id) const
{
    auto it = m_touches.find(id);
    return it == m_touches.end() ? nullptr : it->second.get();
}

void EventRouter::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches)
{
    if (!m_enabled || touches.empty())
        return;
    if (phase == TouchPhase::Began)
        touchesBegan(touches);
    else
        touchesFollow(phase, touches);
}

template <class Listener, class Visit> void EventRouter::forEachLive(EventListener::Kind kind, Visit visit)
{
    // Listener has to match kind, because the cast below is unchecked and relies on ordered
    // returning that kind only.
    for (const auto& l : ordered(kind))
    {
        auto* listener = static_cast<Listener*>(l.get());
        // Checked for each listener in turn, as an earlier handler may have removed, disabled or
        // paused it.
        if (live(listener))
            visit(*listener);
    }
}

// Offers each new touch to the single-touch listeners from the front. Those whose onTouchBegan
// returns true become its claimers, and a swallowing one ends the search. If A claims without
// swallowing and B then swallows, both follow the touch, while listeners behind B and all
// multi-touch listeners miss it.
void EventRouter::touchesBegan(const std::vector<Touch*>& touches)
{
    const std::vector<Ref<EventListener>> singles = ordered(EventListener::Kind::SingleTouch);
    std::vector<Touch*> remaining;
    for (Touch* t : touches)
    {
        // Overwrites a claim left by an earlier touch with this id. The entry exists even if
        // nobody claims the touch.
        m_claims[t->getId()] = Claim();
        bool swallowed = false;
        for (const auto& l : singles)
        {
            if (!live(l.get()))
                continue;
            auto* single = static_cast<SingleTouchListener*>(l.get());
            // A listener without onTouchBegan cannot claim, so it never gets the later phases
            // either.
            if (!single->onTouchBegan || !single->onTouchBegan(t))
                continue;
            // Looked up after the handler has run, because the handler may have cleared m_claims;
            // a reference taken earlier could dangle.
            Claim& claim = m_claims[t->getId()];
            claim.claimers.emplace_back(single);
            if (single->isSwallowTouches())
            {
                claim.swallowed = true;
                swallowed = true;
                break;
            }
        }
        // A touch that was claimed but not swallowed still goes to the multi-touch listeners.
        if (!swallowed)
            remaining.push_back(t);
    }
    if (remaining.empty())
        return;
    forEachLive<MultiTouchListener>(EventListener::Kind::MultiTouch,
                                    [&](MultiTouchListener& multi)
                                    {
                                        if (multi.onTouchesBegan)
                                            multi.onTouchesBegan(remaining);
                                    });
}

void EventRouter::touchesFollow(TouchPhase phase, const std::vector<Touch*>& touches)
{
    std::vector<Touch*> remaining;
    for (Touch* t : touches)
    {
        auto it = m_claims.find(t->getId());
        // No claim is on record, for instance after removeAllListeners; the touch is treated as
        // one nobody swallowed.
        if (it == m_claims.end())
        {
            remaining.push_back(t);
            continue;
        }
        // Copied, because a handler may clear or change m_claims while this loop runs.
        const std::vector<Ref<SingleTouchListener>> claimers = it->second.claimers;
        const bool swallowed = it->second.swallowed;
        for (const auto& single : claimers)
        {
            // A paused or removed claimer misses this phase, yet a swallowed touch stays hidden
            // from the multi-touch listeners.
            if (!live(single.get()))
                continue;
            const std::function<void(Touch*)>* fn = phase == TouchPhase::Moved   ? &single->onTouchMoved
                                                    : phase == TouchPhase::Ended ? &single->onTouchEnded
                                                                                 : &single->onTouchCancelled;
            if (*fn)
                (*fn)(t);
        }
        if (!swallowed)
            remaining.push_back(t);
        // A move keeps the claim; the end or a cancel drops it. Erasing by id matters here, since
        // the iterator may no longer be valid after the handlers.
        if (phase != TouchPhase::Moved)
            m_claims.erase(t->getId());
    }
    if (remaining.empty())
        return;
    forEachLive<MultiTouchListener>(EventListener::Kind::MultiTouch,
                                    [&](MultiTouchListener& multi)
                                    {
                                        const MultiTouchListener::Handler& fn =
                                            phase == TouchPhase::Moved   ? multi.onTouchesMoved
                                            : phase == TouchPhase::Ended ? multi.onTouchesEnded
                                                                         : multi.onTouchesCancelled;
                                        if (fn)
                                            fn(remaining);
                                    });
}

void EventRouter::dispatchKey(KeyId key, bool pressed)
{
    if (!m_enabled)
        return;
    forEachLive<KeyListener>(EventListener::Kind::Key,
                             [&](KeyListener& k)
                             {
                                 const auto& fn = pressed ? k.onKeyPressed : k.onKeyReleased;
                                 if (fn)
                                     fn(key);
                             });
}

void EventRouter::dispatchMouse(const MouseEvent& event)
{
    if (!m_enabled)
        return;
    forEachLive<MouseListener>(EventListener::Kind::Mouse,
                               [&](MouseListener& m)
                               {
                                   // A new event type needs its own case, as fn is dereferenced
                                   // right after the switch.
                                   const MouseListener::Handler* fn = nullptr;
                                   switch (event.type)
                                   {
                                   case MouseEvent::Type::Down:
                                       fn = &m.onMouseDown;
                                       break;
                                   case MouseEvent::Type::Up:
                                       fn = &m.onMouseUp;
                                       break;
                                   case MouseEvent::Type::Move:
                                       fn = &m.onMouseMove;
                                       break;
                                   case MouseEvent::Type::Scroll:
                                       fn = &m.onMouseScroll;
                                       break;
                                   }
                                   if (*fn)
                                       (*fn)(event);
                               });
}

void EventRouter::dispatchPadKey(int code, bool pressed)
{
    if (!m_enabled)
        return;
    forEachLive<PadListener>(EventListener::Kind::Pad,
                             [&](PadListener& p)
                             {
                                 const auto& fn = pressed ? p.onKeyDown : p.onKeyUp;
                                 if (fn)
                                     fn(code);
                             });
}

void EventRouter::dispatchPadConnection(bool connected)
{
    if (!m_enabled)
        return;
    forEachLive<PadListener>(EventListener::Kind::Pad,
                             [&](PadListener& p)
                             {
                                 const auto& fn = connected ? p.onConnected : p.onDisconnected;
                                 if (fn)
                                     fn();
                             });
}

// Custom events are not held back by m_enabled, unlike touches, keys, mouse and pad.
void EventRouter::dispatchCustomEvent(CustomEvent& event)
{
    forEachLive<CustomEventListener>(EventListener::Kind::Custom,
                                     [&](CustomEventListener& c)
                                     {
                                         // The snapshot covers custom listeners of every name, so
                                         // the filter by name happens here.
                                         if (c.getEventName() == event.name && c.onEvent)
                                             c.onEvent(event);
                                     });
}

void EventRouter::dispatchCustomEvent(const std::string& name, void* userData)
{
    // The event lives on the stack and is gone when this call returns; handlers run before that
    // and must not keep its address.
    CustomEvent event;
    event.name = name;
    event.userData = userData;
    dispatchCustomEvent(event);
}

std::vector<EventListener*> EventRouter::getListenersForTarget(const SceneNode* node) const
{
    std::vector<EventListener*> out;
    // Layer hooks are not reported. A null node matches the fixed-priority listeners, which have
    // none.
    for (const auto& l : m_listeners)
        if (l->m_node == node)
            out.push_back(l.get());
    return out;
}

void Touch::setTouchInfo(int id, const Float2& scenePoint, const Float2& viewPoint)
{
    m_id = id;
    if (!m_started)
    {
        m_started = true;
        // On the first call start, previous and current position are all the same, so the first
        // movement is zero.
        m_start = m_previous = scenePoint;
        m_viewStart = m_viewPrevious = viewPoint;
    }
    else
    {
        // The old point has to be saved before it is overwritten below. After x positions 10, 14
        // and 20, start is 10, previous is 14 and the current one is 20.
        m_previous = m_point;
        m_viewPrevious = m_viewPoint;
    }
    m_point = scenePoint;
    m_viewPoint = viewPoint;
}

} // namespace pf
