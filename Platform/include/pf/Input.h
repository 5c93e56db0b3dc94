// Input routing: touches, keys, mouse, controller and custom events, delivered to listeners in a
// fixed order so that widgets consume their touches before the scene's own handlers.
#pragma once

#include "pf/Core.h"
#include "pf/Math.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace pf
{

class SceneNode;
class LayerNode;

// Key codes, 0 to kKeyIdCount - 1, in this layer's own order. The back key and the desktop Escape
// key are one code.
enum class KeyId : int
{
    None = 0,
    Pause = 1,
    ScrollLock = 2,
    PrintScreen = 3,
    SysReq = 4,
    Break = 5,
    Escape = 6,
    Back = Escape,
    Backspace = 7,
    Tab = 8,
    BackTab = 9,
    Return = 10,
    CapsLock = 11,
    LeftShift = 12,
    RightShift = 13,
    LeftCtrl = 14,
    RightCtrl = 15,
    LeftAlt = 16,
    RightAlt = 17,
    Menu = 18,
    LeftSuper = 19,
    RightSuper = 20,
    Insert = 21,
    Home = 22,
    PageUp = 23,
    Delete = 24,
    End = 25,
    PageDown = 26,
    LeftArrow = 27,
    RightArrow = 28,
    UpArrow = 29,
    DownArrow = 30,
    NumLock = 31,
    KeypadPlus = 32,
    KeypadMinus = 33,
    KeypadMultiply = 34,
    KeypadDivide = 35,
    KeypadEnter = 36,
    KeypadPeriod = 37,
    Keypad0 = 38,
    Keypad1 = 39,
    Keypad2 = 40,
    Keypad3 = 41,
    Keypad4 = 42,
    Keypad5 = 43,
    Keypad6 = 44,
    Keypad7 = 45,
    Keypad8 = 46,
    Keypad9 = 47,
    F1 = 48,
    F2 = 49,
    F3 = 50,
    F4 = 51,
    F5 = 52,
    F6 = 53,
    F7 = 54,
    F8 = 55,
    F9 = 56,
    F10 = 57,
    F11 = 58,
    F12 = 59,
    Space = 60,
    Exclamation = 61,
    Quote = 62,
    Hash = 63,
    Dollar = 64,
    Percent = 65,
    Ampersand = 66,
    Apostrophe = 67,
    LeftParen = 68,
    RightParen = 69,
    Asterisk = 70,
    Plus = 71,
    Comma = 72,
    Minus = 73,
    Period = 74,
    Slash = 75,
    Digit0 = 76,
    Digit1 = 77,
    Digit2 = 78,
    Digit3 = 79,
    Digit4 = 80,
    Digit5 = 81,
    Digit6 = 82,
    Digit7 = 83,
    Digit8 = 84,
    Digit9 = 85,
    Colon = 86,
    Semicolon = 87,
    Less = 88,
    Equal = 89,
    Greater = 90,
    Question = 91,
    At = 92,
    LeftBracket = 93,
    Backslash = 94,
    RightBracket = 95,
    Caret = 96,
    Underscore = 97,
    Grave = 98,
    LeftBrace = 99,
    Bar = 100,
    RightBrace = 101,
    Tilde = 102,
    A = 103,
    B = 104,
    C = 105,
    D = 106,
    E = 107,
    F = 108,
    G = 109,
    H = 110,
    I = 111,
    J = 112,
    K = 113,
    L = 114,
    M = 115,
    N = 116,
    O = 117,
    P = 118,
    Q = 119,
    R = 120,
    S = 121,
    T = 122,
    U = 123,
    V = 124,
    W = 125,
    X = 126,
    Y = 127,
    Z = 128,
    VolumeUp = 129,
    VolumeDown = 130,
    Mute = 131,
    MediaPlayPause = 132,
    MediaStop = 133,
    MediaNext = 134,
    MediaPrevious = 135,
    MediaRewind = 136,
    MediaFastForward = 137,
    Search = 138,
    Camera = 139,
    Call = 140,
    EndCall = 141,
    Power = 142,
    Sleep = 143,
    Wake = 144,
    BrowserBack = 145,
    BrowserForward = 146,
    BrowserRefresh = 147,
    BrowserHome = 148,
    Mail = 149,
    Calculator = 150,
    PadA = 151,
    PadB = 152,
    PadX = 153,
    PadY = 154,
    PadStart = 155,
    PadSelect = 156,
    PadL1 = 157,
    PadR1 = 158,
    DpadLeft = 159,
    DpadRight = 160,
    DpadUp = 161,
    DpadDown = 162,
    DpadCenter = 163,
    Enter = 164,
    Play = 165,
    Confirm = 1004, // controller confirm
    Cancel = 1005,  // controller cancel
};

// The number of key codes above (the controller codes are outside).
constexpr int kKeyIdCount = 166;

// One finger on the screen: scene coordinates (y up) and view coordinates (y down).
class Touch : public RefCounted
{
public:
    Touch() = default;

    int getId() const { return m_id; }
    Float2 getLocation() const { return m_point; }
    Float2 getPreviousLocation() const { return m_previous; }
    Float2 getStartLocation() const { return m_start; }
    // Current minus previous scene location.
    Float2 getDelta() const { return m_point - m_previous; }
    Float2 getLocationInView() const { return m_viewPoint; }
    Float2 getPreviousLocationInView() const { return m_viewPrevious; }
    Float2 getStartLocationInView() const { return m_viewStart; }

    // The first call fixes the start point; each call moves the previous point to the last one.
    void setTouchInfo(int id, const Float2& scenePoint, const Float2& viewPoint);

private:
    int m_id = 0;
    bool m_started = false;
    Float2 m_point, m_previous, m_start;
    Float2 m_viewPoint, m_viewPrevious, m_viewStart;
};

enum class TouchPhase
{
    Began,
    Moved,
    Ended,
    Cancelled,
};

// Base of every listener. A listener is bound either to a node (scene-graph priority: front-most
// node first) or to a fixed priority (negative ones before the scene, positive ones after).
class EventListener : public RefCounted
{
public:
    enum class Kind
    {
        SingleTouch,
        MultiTouch,
        Key,
        Mouse,
        Pad,
        Custom,
    };

    Kind getKind() const { return m_kind; }
    // A disabled listener is skipped, like a paused one; disabling is the owner's switch, pausing
    // the popup stack's.
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }
    bool isPaused() const { return m_paused; }
    bool isRegistered() const { return m_registered; }
    // The bound node; none for fixed-priority listeners and after the node is gone.
    SceneNode* getAssociatedNode() const { return m_node; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return m_fixedPriority; }

protected:
    explicit EventListener(Kind kind) : m_kind(kind) {}

private:
    friend class EventRouter;
    Kind m_kind;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    bool m_sceneGraph = false;
    SceneNode* m_node = nullptr;
    int m_fixedPriority = 0;
    std::uint64_t m_order = 0; // registration stamp: equal priorities keep registration order
};

// One touch at a time. Began answers whether the listener claims the touch; only claimed touches
// deliver moved, ended and cancelled. A swallowing claimer keeps the touch from later listeners.
class SingleTouchListener : public EventListener
{
public:
    static SingleTouchListener* create() { return Create<SingleTouchListener>(); }
    SingleTouchListener() : EventListener(Kind::SingleTouch) {}

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    void setSwallowTouches(bool on) { m_swallow = on; }
    bool isSwallowTouches() const { return m_swallow; }

private:
    bool m_swallow = false;
};

// All touches of an event at once: those that no single-touch listener swallowed.
class MultiTouchListener : public EventListener
{
public:
    using Handler = std::function<void(const std::vector<Touch*>&)>;
    static MultiTouchListener* create() { return Create<MultiTouchListener>(); }
    MultiTouchListener() : EventListener(Kind::MultiTouch) {}

    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;
};

class KeyListener : public EventListener
{
public:
    static KeyListener* create() { return Create<KeyListener>(); }
    KeyListener() : EventListener(Kind::Key) {}

    std::function<void(KeyId)> onKeyPressed;
    std::function<void(KeyId)> onKeyReleased;
};

struct MouseEvent
{
    enum class Type
    {
        Down,
        Up,
        Move,
        Scroll,
    };
    Type type = Type::Move;
    int button = 0;  // 0 left, 1 right, 2 middle
    Float2 location; // scene coordinates
    Float2 scroll;   // wheel steps for Scroll
};

class MouseListener : public EventListener
{
public:
    using Handler = std::function<void(const MouseEvent&)>;
    static MouseListener* create() { return Create<MouseListener>(); }
    MouseListener() : EventListener(Kind::Mouse) {}

    Handler onMouseDown;
    Handler onMouseUp;
    Handler onMouseMove;
    Handler onMouseScroll;
};

// Game controller: key codes (1004 confirm, 1005 cancel, ...) and connection changes.
class PadListener : public EventListener
{
public:
    static PadListener* create() { return Create<PadListener>(); }
    PadListener() : EventListener(Kind::Pad) {}

    std::function<void(int code)> onKeyDown;
    std::function<void(int code)> onKeyUp;
    std::function<void()> onConnected;
    std::function<void()> onDisconnected;
};

// A named event raised by code (a 3D clip's key frame carries its user info here).
struct CustomEvent
{
    std::string name;
    VariantMap userInfo;
    void* userData = nullptr;
};

class CustomEventListener : public EventListener
{
public:
    using Handler = std::function<void(CustomEvent&)>;
    static CustomEventListener* create(const std::string& name, Handler handler);
    CustomEventListener() : EventListener(Kind::Custom) {}

    const std::string& getEventName() const { return m_name; }
    Handler onEvent;

private:
    std::string m_name;
};

// Every listener in one place. Order for each event:
//   1. fixed-priority listeners below 0, lowest first;
//   2. scene-graph listeners of nodes in the running scene, front-most node first (higher global
//      z, then later in the tree: a child is in front of its parent, a later sibling in front of an
//      earlier one, children are kept in local z-order);
//   3. fixed-priority listeners above 0, lowest first.
// Touches go first to the single-touch listeners in that order, one touch at a time, then to the
// multi-touch listeners with the touches nobody swallowed. Touch-enabled layers (LayerNode) and
// keyboard-enabled ones take part as scene-graph listeners of their own without registering.
class EventRouter
{
public:
    static EventRouter& Get();
    EventRouter();
    ~EventRouter();
    EventRouter(const EventRouter&) = delete;
    EventRouter& operator=(const EventRouter&) = delete;

    // ---- Registration (the router holds one reference on each listener) ----
    // A listener belongs to one router slot at a time; adding it again does nothing.
    void addListenerWithSceneGraphPriority(EventListener* listener, SceneNode* node);
    // Priority 0 is reserved for the scene graph and is refused with a log line.
    void addListenerWithFixedPriority(EventListener* listener, int priority);
    // A custom listener at fixed priority 1.
    CustomEventListener* addCustomListener(const std::string& name, CustomEventListener::Handler handler);
    void removeListener(EventListener* listener);
    // Every listener bound to the node (and, when recursive, to its descendants).
    void removeListenersForTarget(SceneNode* node, bool recursive = false);
    void removeCustomListeners(const std::string& name);
    void removeAllListeners();

    // ---- Pausing (the popup stack) ----
    // Paused listeners are skipped until resumed. Without recursion only the node's own listeners
    // change; with it, those of every descendant too.
    void pauseListenersForTarget(SceneNode* node, bool recursive = false);
    void resumeListenersForTarget(SceneNode* node, bool recursive = false);

    // ---- Global input switch: off drops every touch, key, mouse and controller event ----
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }

    // ---- Delivery ----
    // Touch events from the device, points in scene coordinates. The router keeps a touch object
    // per id from began to ended/cancelled and fills view coordinates from the stage.
    struct TouchPoint
    {
        int id = 0;
        Float2 location;
    };
    void handleTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
    // The same with touch objects the caller keeps up to date.
    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
    void dispatchKey(KeyId key, bool pressed);
    void dispatchMouse(const MouseEvent& event);
    void dispatchPadKey(int code, bool pressed);
    void dispatchPadConnection(bool connected);
    // Custom events are not input: the global switch does not hold them back.
    void dispatchCustomEvent(CustomEvent& event);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    // ---- Read-back ----
    std::size_t getListenerCount() const { return m_listeners.size(); }
    // Listeners bound to the node, in registration order.
    std::vector<EventListener*> getListenersForTarget(const SceneNode* node) const;
    // The live touch of that id (between began and ended), or none.
    Touch* getTouch(int id) const;

    // Called when a node is destroyed: its listeners leave the router.
    static void NodeGone(SceneNode* node);

private:
    struct Claim
    {
        std::vector<Ref<SingleTouchListener>> claimers;
        bool swallowed = false;
    };
    struct LayerHooks
    {
        Ref<MultiTouchListener> touches;
        Ref<KeyListener> keys;
    };

    void add(EventListener* listener);
    void detach(EventListener* listener);
    // The listeners of one kind in delivery order, layers' own hooks included; only nodes inside
    // the running scene take part.
    std::vector<Ref<EventListener>> ordered(EventListener::Kind kind);
    void ensureLayerHooks(LayerNode* layer);
    void ensureLayerHooksBelow(SceneNode* node);
    void setPaused(SceneNode* node, bool recursive, bool paused);
    bool live(const EventListener* listener) const;
    // Hands each live listener of one kind, in delivery order, to visit; a listener that leaves
    // during the pass is held until it ends.
    template <class Listener, class Visit> void forEachLive(EventListener::Kind kind, Visit visit);
    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesFollow(TouchPhase phase, const std::vector<Touch*>& touches);

    static EventRouter* s_live;

    std::vector<Ref<EventListener>> m_listeners;
    std::unordered_map<const SceneNode*, LayerHooks> m_layerHooks;
    std::map<int, Claim> m_claims;
    std::map<int, Ref<Touch>> m_touches;
    std::uint64_t m_nextOrder = 1;
    bool m_enabled = true;
};

} // namespace pf
