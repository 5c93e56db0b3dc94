// The scene stack, the frame loop and the view; the application base the game derives from.
#pragma once

#include "pf/Core.h"
#include "pf/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pf
{

class ScreenRoot;

enum class ResolutionPolicy
{
    ExactFit,    // design size stretched to the frame
    FixedHeight, // the design height is all visible; the visible width follows the frame's shape
    FixedWidth,  // the design width is all visible; the visible height follows the frame's shape
};

// Requested rendering surface bits.
struct SurfaceConfig
{
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

class Stage
{
public:
    static Stage& Get();
    Stage() = default;
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // ---- Scene stack ----
    // Every change is queued and applied, in the order asked, at the start of the next frame;
    // until then getRunningScene() answers the old scene. The stage holds one reference on each
    // stacked or queued scene.
    void runWithScene(ScreenRoot* scene);
    void pushScene(ScreenRoot* scene);
    void popScene();
    void replaceScene(ScreenRoot* scene);
    // Releases every stacked scene (the running one included).
    void emptyStack();

    ScreenRoot* getRunningScene() const;
    std::size_t getStackDepth() const { return m_stack.size(); }
    const std::vector<Ref<ScreenRoot>>& getStack() const { return m_stack; }
    bool hasPendingChange() const { return !m_pending.empty(); }

    // ---- Frame loop ----
    // One frame: pending screen changes; actions; per-frame updates; interval and once timers;
    // the end-of-frame release; the draw pass. Does nothing while the loop is stopped.
    void runFrame(float dt);
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Frames that did work since start-up.
    std::uint64_t getFrameCount() const { return m_frames; }
    float getDeltaTime() const { return m_lastDt; }
    // The application asked to end; the host leaves its loop when it sees this.
    void end() { m_endRequested = true; }
    bool isEndRequested() const { return m_endRequested; }

    // ---- View ----
    // Creates the view once; false when one exists already.
    bool createView(const std::string& title, const Extent2& frameSizePixels);
    bool hasView() const { return m_hasView; }
    const std::string& getViewTitle() const { return m_title; }
    void setFrameSize(const Extent2& pixels);
    const Extent2& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(const Extent2& design, ResolutionPolicy policy);
    const Extent2& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // The policy start-up picks: fixed height when design w/h < frame w/h + 0.0001, else fixed width.
    static ResolutionPolicy PolicyFor(const Extent2& frame, const Extent2& design);
    // The design-space size of the window (equal to the visible size for the fixed policies).
    Extent2 getWinSize() const { return m_visibleSize; }
    Extent2 getVisibleSize() const { return m_visibleSize; }
    Float2 getVisibleOrigin() const { return m_visibleOrigin; }
    // Pixels per design unit along x and y.
    Float2 getViewScale() const { return m_scale; }
    // View pixels (y down, origin top-left) to design space (y up) and back.
    Float2 viewToDesign(const Float2& viewPoint) const;
    Float2 designToView(const Float2& designPoint) const;

    // ---- Configuration records ----
    void setProjection2D(bool on) { m_projection2D = on; }
    bool isProjection2D() const { return m_projection2D; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }
    void setSurfaceConfig(const SurfaceConfig& c) { m_surface = c; }
    const SurfaceConfig& getSurfaceConfig() const { return m_surface; }

private:
    enum class Op
    {
        Run,
        Push,
        Pop,
        Replace,
        Empty,
    };
    struct Pending
    {
        Op op;
        Ref<ScreenRoot> scene;
    };

    // Queues a change that needs a scene; without one, logs it for caller and queues nothing.
    void queueScene(Op op, ScreenRoot* scene, const char* caller);
    void applyPending();
    void updateViewMetrics();

    std::vector<Ref<ScreenRoot>> m_stack;
    std::vector<Pending> m_pending;
    ScreenRoot* m_entered = nullptr; // the scene whose onEnter ran last and has not exited
    bool m_animating = true;
    bool m_endRequested = false;
    std::uint64_t m_frames = 0;
    float m_lastDt = 0.0f;

    bool m_hasView = false;
    std::string m_title;
    Extent2 m_frameSize{960.0f, 540.0f};
    Extent2 m_designSize{960.0f, 540.0f};
    bool m_designSet = false;
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
    Extent2 m_visibleSize{960.0f, 540.0f};
    Float2 m_visibleOrigin;
    Float2 m_scale{1.0f, 1.0f};
    bool m_projection2D = false;
    bool m_displayStats = false;
    SurfaceConfig m_surface;
};

// The game's application object derives from this; the host calls the five hooks.
class AppBase
{
public:
    AppBase();
    virtual ~AppBase();
    AppBase(const AppBase&) = delete;
    AppBase& operator=(const AppBase&) = delete;

    // The one live application object, or none.
    static AppBase* Current();

    // Hooks in the order the host knows them (after the destructor):
    // launching finished (the result is reported to the host)...
    virtual bool onLaunchFinished() = 0;
    // ...the application goes to the background, comes back to the foreground...
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
    // ...and, before the view exists, the rendering surface is configured.
    virtual void onConfigureSurface() {}

    // What the phone's glue does when the application goes to the background: the application's
    // hook, then the stored settings go to disk, as the phone's own store keeps them there.
    static void EnterBackground();

    // Key of the encrypted texture archives, recorded for the texture loader.
    static void SetArchiveKey(const std::array<std::uint32_t, 4>& key);
    static const std::array<std::uint32_t, 4>& ArchiveKey();
};

} // namespace pf
