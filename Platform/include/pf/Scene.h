// The scene tree: nodes with tags, names, z-orders, 2D and 3D transforms, opacity, masks,
// user data and the life-cycle hooks game classes override; layers and screen roots.
#pragma once

#include "pf/Core.h"
#include "pf/Math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pf
{

class Action;
class DrawPass;
class ShaderBinding;
class Touch;
class MaskNode;
enum class KeyId : int;

class SceneNode : public RefCounted
{
public:
    static constexpr int kInvalidTag = -1;
    using TimerFn = std::function<void(float)>;

    static SceneNode* create() { return Create<SceneNode>(); }

    SceneNode();
    ~SceneNode() override;

    // ---- Tree ----
    // Every addChild form lands in the virtual (child, z, tag) or (child, z, name) one, so a game class
    // overriding those two sees every insertion. The parent holds one reference on each child.
    void addChild(SceneNode* child);
    void addChild(SceneNode* child, int localZOrder);
    virtual void addChild(SceneNode* child, int localZOrder, int tag);
    virtual void addChild(SceneNode* child, int localZOrder, const std::string& name);
    // With cleanup the child's actions and timers stop (and its descendants'); without, they resume
    // if it is added again to a running tree.
    virtual void removeChild(SceneNode* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);

    // Direct children only; the first match in child order.
    virtual SceneNode* getChildByTag(int tag) const;
    virtual SceneNode* getChildByName(const std::string& name) const;
    // Children sorted by local z-order; ties keep the order they were added in (later = in front).
    const std::vector<SceneNode*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    SceneNode* getParent() const { return m_parent; }
    // True when node is this node or one of its descendants.
    bool isAncestorOf(const SceneNode* node) const;

    // ---- Identity ----
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // ---- Z-orders ----
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZ; }
    virtual void setGlobalZOrder(float z) { m_globalZ = z; }
    float getGlobalZOrder() const { return m_globalZ; }
    // Insertion stamp: among equal local z-orders the larger stamp is in front.
    std::uint64_t getOrderOfArrival() const { return m_arrival; }

    // ---- Visibility ----
    virtual void setVisible(bool visible) { m_visible = visible; }
    virtual bool isVisible() const { return m_visible; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;
    // Draw filter: the node and its children are not drawn (a display flag; visibility is unchanged).
    void setDrawFiltered(bool filtered) { m_drawFiltered = filtered; }
    bool isDrawFiltered() const { return m_drawFiltered; }

    // ---- 2D transform ----
    virtual void setPosition(const Float2& p);
    void setPosition(float x, float y) { setPosition(Float2{x, y}); }
    Float2 getPosition() const { return {m_position.x, m_position.y}; }
    void setPositionX(float x) { setPosition(Float2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Float2{m_position.x, y}); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    // Anchor in unit coordinates of the content size; position places the anchor.
    virtual void setAnchorPoint(const Float2& anchor);
    const Float2& getAnchorPoint() const { return m_anchor; }
    Float2 getAnchorPointInPoints() const;
    // When ignored, position places the node's lower-left corner and rotation turns about it.
    void setIgnoreAnchor(bool ignore);
    bool isIgnoreAnchor() const { return m_ignoreAnchor; }
    virtual void setContentSize(const Extent2& size);
    const Extent2& getContentSize() const { return m_contentSize; }
    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    virtual void setScaleZ(float s);
    // The x scale; meaningful when x and y agree.
    float getScale() const { return m_scale.x; }
    float getScaleX() const { return m_scale.x; }
    float getScaleY() const { return m_scale.y; }
    float getScaleZ() const { return m_scale.z; }
    // 2D rotation in degrees, clockwise on screen (a turn about -z).
    virtual void setRotation(float degrees);
    float getRotation() const { return -m_rotation.z; }

    // ---- 3D transform ----
    virtual void setPosition3D(const Float3& p);
    const Float3& getPosition3D() const { return m_position; }
    void setPositionZ(float z) { setPosition3D(Float3{m_position.x, m_position.y, z}); }
    float getPositionZ() const { return m_position.z; }
    // Euler angles in degrees about x, then y, then z (counter-clockwise looking down each axis).
    virtual void setRotation3D(const Float3& degrees);
    const Float3& getRotation3D() const { return m_rotation; }
    Quat getRotationQuat() const { return Quat::FromEulerDegrees(m_rotation); }
    // Extra local transform applied before the node's own (inside it): parent * own * additional.
    void setAdditionalTransform(const Matrix4& m);
    void clearAdditionalTransform();
    bool hasAdditionalTransform() const { return m_hasAdditional; }

    // Local space to parent space.
    const Matrix4& getNodeToParentTransform() const;
    // Local space to world (the tree root's) space.
    Matrix4 getNodeToWorldTransform() const;
    Matrix4 getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Float2 convertToWorldSpace(const Float2& nodePoint) const;
    Float2 convertToNodeSpace(const Float2& worldPoint) const;
    // Relative to the anchor point rather than the lower-left corner.
    Float2 convertToWorldSpaceAR(const Float2& nodePoint) const;
    Float2 convertToNodeSpaceAR(const Float2& worldPoint) const;
    Float3 convertToWorldSpace3D(const Float3& nodePoint) const;
    // The content rectangle in parent space (axis-aligned around the transformed corners).
    Rect2 getBoundingBox() const;
    // The content rectangle placed at the world position of the lower-left corner, unscaled.
    Rect2 getWorldContentRect() const;

    // ---- Opacity and colour ----
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }
    // Own opacity times the displayed opacity of a parent that cascades its opacity.
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Rgb8& color) { m_color = color; }
    const Rgb8& getColor() const { return m_color; }
    Rgb8 getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // ---- Masks ----
    // Cameras that see the node (1 screen, 2 world); with applyChildren every descendant too.
    virtual void setCameraMask(std::uint16_t mask, bool applyChildren = true);
    std::uint16_t getCameraMask() const { return m_cameraMask; }

    // ---- User data ----
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    // The node holds one reference on its user object.
    void setUserObject(RefCounted* obj);
    RefCounted* getUserObject() const { return m_userObject; }
    // The program state the node draws with; the node holds one reference on it.
    void setProgramState(ShaderBinding* state);
    ShaderBinding* getProgramState() const { return m_programState; }

    // ---- Life cycle ----
    // Entering a running scene: the node's actions and timers start or resume.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    // Leaving the running scene: actions and timers pause.
    virtual void onExit();
    // Stops the node's actions and timers, and its descendants'.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // ---- Drawing ----
    // Draws children below z 0, the node itself, then the rest; skipped when hidden or draw-filtered.
    virtual void visit(DrawPass& pass, const Matrix4& parentToWorld);
    // Records the node in the frame's draw log.
    virtual void draw(DrawPass& pass, const Matrix4& nodeToWorld);
    // The clipping node this node is, else null. The draw pass asks it of every ancestor of every
    // item each frame, where a dynamic_cast cost a third of a whole match's time.
    virtual const MaskNode* asMask() const { return nullptr; }

    // ---- Actions ----
    // The action starts at once but first moves on the next action step; it waits while the node is
    // outside the running scene.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getRunningActionCount() const;

    // ---- Scheduling ----
    // Per-frame update(dt); lower priorities run first, equal ones in the order scheduled.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Keyed callbacks: every interval seconds (0 = every frame), or once after delay seconds.
    // Scheduling a key again replaces it.
    void schedule(TimerFn fn, float interval, const std::string& key);
    void schedule(TimerFn fn, const std::string& key) { schedule(std::move(fn), 0.0f, key); }
    void schedule(TimerFn fn, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(TimerFn fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's actions, update and timers (not its children's). Actions and
    // timers added while paused wait for the resume.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    // The whole subtree at once: every node's actions, update and timers, and the input listeners
    // bound to any of them. Nodes added later start unpaused.
    void pauseTree();
    void resumeTree();

protected:
    // Called on the parent after a child's local z-order changed.
    void reorderChild(SceneNode* child);
    void detachChild(SceneNode* child, std::size_t index, bool cleanup);
    void insertChild(SceneNode* child, int localZOrder);
    void markTransformDirty()
    {
        m_localDirty = true;
        markWorldDirty();
    }

private:
    SceneNode* m_parent = nullptr;
    std::vector<SceneNode*> m_children;
    int m_tag = kInvalidTag;
    std::string m_name;
    int m_localZ = 0;
    float m_globalZ = 0.0f;
    std::uint64_t m_arrival = 0;

    bool m_visible = true;
    bool m_drawFiltered = false;
    bool m_running = false;
    bool m_paused = false;
    bool m_ignoreAnchor = false;
    bool m_hasAdditional = false;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    bool m_usedActions = false;
    bool m_usedScheduler = false;
    mutable bool m_localDirty = true;
    // The world transform is kept until this node's or an ancestor's transform or parent changes: a
    // dirty node has only dirty descendants, so marking stops at the first node already dirty.
    mutable bool m_worldDirty = true;
    void markWorldDirty();

    Float3 m_position;
    Float3 m_rotation; // Euler degrees
    Float3 m_scale{1.0f, 1.0f, 1.0f};
    Float2 m_anchor;
    Extent2 m_contentSize;
    Matrix4 m_additional;
    mutable Matrix4 m_local;
    mutable Matrix4 m_world;

    std::uint8_t m_opacity = 255;
    Rgb8 m_color = Rgb8::WHITE;
    std::uint16_t m_cameraMask = 1;

    void* m_userData = nullptr;
    RefCounted* m_userObject = nullptr;
    ShaderBinding* m_programState = nullptr;
};

// A node the size of the visible area with hooks for multi-touch and key input; the input router
// calls the hooks while the layer is enabled for them.
class LayerNode : public SceneNode
{
public:
    static LayerNode* create();
    LayerNode();

    virtual void onTouchesBegan(const std::vector<Touch*>& touches);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches);
    virtual void onKeyPressed(KeyId key);
    virtual void onKeyReleased(KeyId key);

    void setTouchEnabled(bool on) { m_touchEnabled = on; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setKeyboardEnabled(bool on) { m_keyboardEnabled = on; }
    bool isKeyboardEnabled() const { return m_keyboardEnabled; }

private:
    bool m_touchEnabled = false;
    bool m_keyboardEnabled = false;
};

// The root of a screen: what the stage runs. Carries the game's scene-kind value.
class ScreenRoot : public SceneNode
{
public:
    static ScreenRoot* create();
    ScreenRoot();

    void setSceneKind(int kind) { m_sceneKind = kind; }
    int getSceneKind() const { return m_sceneKind; }

private:
    int m_sceneKind = 0;
};

} // namespace pf
