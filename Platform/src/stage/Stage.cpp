#include "pf/Stage.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Runtime.h"
#include "pf/Scene.h"
#include "pf/Scheduler.h"

namespace pf
{

Stage& Stage::Get()
{
    return Runtime::Service<Stage>();
}

Stage::~Stage()
{
    // The running scene leaves before the stack lets go of it, as it would when replaced.
    if (m_entered)
    {
        Ref<ScreenRoot> hold(m_entered);
        m_entered = nullptr;
        hold->onExitTransitionDidStart();
        hold->onExit();
        hold->cleanup();
    }
    m_pending.clear();
    m_stack.clear();
}

void Stage::queueScene(Op op, ScreenRoot* scene, const char* caller)
{
    if (!scene)
    {
        SysLog::Get().Write(LogPriority::Error, kAssertTag, std::string("Stage::") + caller + ": no scene");
        return;
    }
    m_pending.push_back({op, Ref<ScreenRoot>(scene)});
}

void Stage::runWithScene(ScreenRoot* scene)
{
    queueScene(Op::Run, scene, "runWithScene");
}

void Stage::pushScene(ScreenRoot* scene)
{
    queueScene(Op::Push, scene, "pushScene");
}

void Stage::popScene()
{
    m_pending.push_back({Op::Pop, {}});
}

void Stage::replaceScene(ScreenRoot* scene)
{
    queueScene(Op::Replace, scene, "replaceScene");
}

void Stage::emptyStack()
{
    m_pending.push_back({Op::Empty, {}});
}

ScreenRoot* Stage::getRunningScene() const
{
    return m_stack.empty() ? nullptr : m_stack.back().get();
}

void Stage::applyPending()
{
    if (m_pending.empty())
        return;
    std::vector<Pending> ops;
    ops.swap(m_pending);
    // Scenes leaving the stack stay alive until their exit hooks have run.
    std::vector<Ref<ScreenRoot>> dropped;
    for (auto& p : ops)
    {
        switch (p.op)
        {
        case Op::Run:
            if (!m_stack.empty())
            {
                SysLog::Get().Write(LogPriority::Error, kAssertTag,
                                    "Stage::runWithScene: a scene runs already");
                break;
            }
            m_stack.push_back(p.scene);
            break;
        case Op::Push:
            m_stack.push_back(p.scene);
            break;
        case Op::Pop:
            if (m_stack.empty())
                break;
            dropped.push_back(m_stack.back());
            m_stack.pop_back();
            break;
        case Op::Replace:
            if (!m_stack.empty())
            {
                dropped.push_back(m_stack.back());
                m_stack.pop_back();
            }
            m_stack.push_back(p.scene);
            break;
        case Op::Empty:
            for (auto& s : m_stack)
                dropped.push_back(s);
            m_stack.clear();
            break;
        }
    }
    ScreenRoot* next = getRunningScene();
    if (next != m_entered)
    {
        if (m_entered)
        {
            Ref<ScreenRoot> old(m_entered);
            m_entered = nullptr;
            old->onExitTransitionDidStart();
            old->onExit();
            bool stillStacked = false;
            for (const auto& s : m_stack)
                stillStacked = stillStacked || s.get() == old.get();
            // A scene left below the new one keeps its actions and timers, paused.
            if (!stillStacked)
                old->cleanup();
        }
        if (next)
        {
            m_entered = next;
            next->onEnter();
            next->onEnterTransitionDidFinish();
        }
    }
    // Stacked scenes that never ran again are released without hooks.
    dropped.clear();
}

void Stage::runFrame(float dt)
{
    if (!m_animating)
        return;
    if (dt < 0.0f)
        dt = 0.0f;
    m_lastDt = dt;
    ++m_frames;
    applyPending();
    ActionRunner::Get().update(dt);
    Scheduler::Get().runUpdates(dt);
    Scheduler::Get().runTimers(dt);
    ReleasePool::Get().drain();
    DrawPass::Get().run(getRunningScene(), m_frames);
}

// ---- View ----

bool Stage::createView(const std::string& title, const Extent2& frameSizePixels)
{
    if (m_hasView)
        return false;
    m_hasView = true;
    m_title = title;
    setFrameSize(frameSizePixels);
    return true;
}

void Stage::setFrameSize(const Extent2& pixels)
{
    m_frameSize = pixels;
    // Until a design resolution is set, design units are pixels.
    if (!m_designSet)
        m_designSize = pixels;
    updateViewMetrics();
}

void Stage::setDesignResolutionSize(const Extent2& design, ResolutionPolicy policy)
{
    if (design.isEmpty())
    {
        SysLog::Get().Write(LogPriority::Error, kAssertTag, "Stage::setDesignResolutionSize: empty size");
        return;
    }
    m_designSize = design;
    m_designSet = true;
    m_policy = policy;
    updateViewMetrics();
}

ResolutionPolicy Stage::PolicyFor(const Extent2& frame, const Extent2& design)
{
    if (frame.height <= 0.0f || design.height <= 0.0f)
        return ResolutionPolicy::FixedHeight;
    return design.width / design.height < frame.width / frame.height + 0.0001f ? ResolutionPolicy::FixedHeight
                                                                               : ResolutionPolicy::FixedWidth;
}

void Stage::updateViewMetrics()
{
    if (m_frameSize.isEmpty() || m_designSize.isEmpty())
    {
        m_visibleSize = m_designSize;
        m_scale = {1.0f, 1.0f};
        return;
    }
    switch (m_policy)
    {
    case ResolutionPolicy::ExactFit:
        m_visibleSize = m_designSize;
        m_scale = {m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height};
        break;
    case ResolutionPolicy::FixedHeight:
    {
        const float s = m_frameSize.height / m_designSize.height;
        m_visibleSize = {m_frameSize.width / s, m_designSize.height};
        m_scale = {s, s};
        break;
    }
    case ResolutionPolicy::FixedWidth:
    {
        const float s = m_frameSize.width / m_designSize.width;
        m_visibleSize = {m_designSize.width, m_frameSize.height / s};
        m_scale = {s, s};
        break;
    }
    }
    // The fixed policies widen the design area itself, so the visible area starts at the origin.
    m_visibleOrigin = Float2::ZERO;
}

Float2 Stage::viewToDesign(const Float2& viewPoint) const
{
    return {viewPoint.x / m_scale.x, (m_frameSize.height - viewPoint.y) / m_scale.y};
}

Float2 Stage::designToView(const Float2& designPoint) const
{
    return {designPoint.x * m_scale.x, m_frameSize.height - designPoint.y * m_scale.y};
}

} // namespace pf
