// Timed actions on scene nodes and the runner that steps them once per frame.
//
// Timing: an action run during a frame first moves on the next frame's action step, by that frame's
// dt. A timed action of duration d reaches its end state on the first step where its elapsed time
// reaches d, and composites pass exact times to their parts, so ends fall on frame boundaries.
#pragma once

#include "pf/Core.h"
#include "pf/Math.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pf
{

class SceneNode;

class Action : public RefCounted
{
public:
    static constexpr int kInvalidTag = -1;

    // Actions come and go with every motion and effect, so their blocks are kept by size for the next
    // ones instead of going back to the heap: a steady frame allocates none. Under AddressSanitizer
    // every block comes from the heap, so that a stale action is still caught.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // A fresh copy in its initial state, held by the release pool.
    virtual Action* clone() const = 0;
    // The opposite action (held by the release pool), or none when the kind has none.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(SceneNode* target);
    // Called once when the action finishes or is stopped.
    virtual void stop();
    // Moves the action on by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t in 0..1.
    virtual void update(float t);
    virtual bool isDone() const = 0;

    SceneNode* getTarget() const { return m_target; }
    SceneNode* getOriginalTarget() const { return m_originalTarget; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    SceneNode* m_target = nullptr;
    SceneNode* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

// An action with a duration; update(t) receives elapsed / duration.
class TimedAction : public Action
{
public:
    explicit TimedAction(float duration);

    void startWithTarget(SceneNode* target) override;
    void step(float dt) override;
    bool isDone() const override;

    float getDuration() const { return m_duration; }
    float getElapsed() const { return static_cast<float>(m_elapsed); }
    // Jumps to an elapsed time (the next step continues from there) and applies it now. A time above
    // zero also ends the not-yet-stepped state, so a zero-length action counts as done.
    void setElapsed(float elapsed);

    // Applies the state at a local time in 0..duration; composites pass exact times through this.
    virtual void advanceTo(float time);

protected:
    void setDuration(float d) { m_duration = d < 0.0f ? 0.0f : d; }

    float m_duration = 0.0f;
    double m_elapsed = 0.0; // summed in double so that long actions do not drift
    bool m_stepped = false;
};

// Done after its first step.
class InstantAction : public TimedAction
{
public:
    InstantAction() : TimedAction(0.0f) {}
    void startWithTarget(SceneNode* target) override;
    // Fires the effect the first time it is reached.
    void update(float t) override;
    bool isDone() const override { return m_fired; }
    // The effect; runs once.
    virtual void fire() = 0;

private:
    bool m_fired = false;
};

// ---- Timed kinds ----

class MoveTo : public TimedAction
{
public:
    static MoveTo* create(float d, const Float2& to) { return Create<MoveTo>(d, to); }
    static MoveTo* create(float d, const Float3& to) { return Create<MoveTo>(d, to); }
    MoveTo(float d, const Float2& to);
    MoveTo(float d, const Float3& to);
    MoveTo* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;

protected:
    Float3 m_end;
    Float3 m_start;
    Float3 m_delta;
    bool m_3d;
};

class MoveBy : public TimedAction
{
public:
    static MoveBy* create(float d, const Float2& by) { return Create<MoveBy>(d, by); }
    static MoveBy* create(float d, const Float3& by) { return Create<MoveBy>(d, by); }
    MoveBy(float d, const Float2& by);
    MoveBy(float d, const Float3& by);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;
    // A kept action given a new distance before its next run.
    void setDelta(const Float3& by)
    {
        m_delta = by;
        m_3d = true;
    }

private:
    Float3 m_delta;
    Float3 m_start;
    bool m_3d;
};

class ScaleTo : public TimedAction
{
public:
    static ScaleTo* create(float d, float s) { return Create<ScaleTo>(d, s); }
    static ScaleTo* create(float d, float sx, float sy) { return Create<ScaleTo>(d, sx, sy); }
    static ScaleTo* create(float d, float sx, float sy, float sz) { return Create<ScaleTo>(d, sx, sy, sz); }
    ScaleTo(float d, float s);
    ScaleTo(float d, float sx, float sy);
    ScaleTo(float d, float sx, float sy, float sz);
    ScaleTo* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;

protected:
    Float3 m_end;
    Float3 m_start;
    bool m_withZ;
};

class ScaleBy : public TimedAction
{
public:
    static ScaleBy* create(float d, float s) { return Create<ScaleBy>(d, s); }
    static ScaleBy* create(float d, float sx, float sy) { return Create<ScaleBy>(d, sx, sy); }
    ScaleBy(float d, float s);
    ScaleBy(float d, float sx, float sy);
    ScaleBy(float d, float sx, float sy, float sz, bool withZ);
    ScaleBy* clone() const override;
    // Scales by the inverse factors (a zero factor stays zero).
    ScaleBy* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;

private:
    Float3 m_by;
    Float3 m_start;
    bool m_withZ;
};

// 2D: degrees clockwise, taking the shorter way round. 3D: Euler degrees, straight interpolation.
class RotateTo : public TimedAction
{
public:
    static RotateTo* create(float d, float deg) { return Create<RotateTo>(d, deg); }
    static RotateTo* create(float d, const Float3& deg) { return Create<RotateTo>(d, deg); }
    RotateTo(float d, float deg);
    RotateTo(float d, const Float3& deg);
    RotateTo* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;

private:
    Float3 m_end;
    Float3 m_start;
    Float3 m_delta;
    bool m_3d;
};

class RotateBy : public TimedAction
{
public:
    static RotateBy* create(float d, float deg) { return Create<RotateBy>(d, deg); }
    static RotateBy* create(float d, const Float3& deg) { return Create<RotateBy>(d, deg); }
    RotateBy(float d, float deg);
    RotateBy(float d, const Float3& deg);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;

private:
    Float3 m_by;
    Float3 m_start;
    bool m_3d;
};

class FadeTo : public TimedAction
{
public:
    static FadeTo* create(float d, std::uint8_t opacity) { return Create<FadeTo>(d, opacity); }
    FadeTo(float d, std::uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;

protected:
    std::uint8_t m_to;
    std::uint8_t m_from = 255;
};

class FadeIn : public FadeTo
{
public:
    static FadeIn* create(float d) { return Create<FadeIn>(d); }
    explicit FadeIn(float d) : FadeTo(d, 255) {}
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo
{
public:
    static FadeOut* create(float d) { return Create<FadeOut>(d); }
    explicit FadeOut(float d) : FadeTo(d, 0) {}
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public TimedAction
{
public:
    static TintTo* create(float d, const Rgb8& to) { return Create<TintTo>(d, to); }
    TintTo(float d, const Rgb8& to);
    TintTo* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;

private:
    Rgb8 m_to;
    Rgb8 m_from;
};

// Toggles visibility count times over the duration; stopping restores the visibility it started with.
class Blink : public TimedAction
{
public:
    static Blink* create(float d, int count) { return Create<Blink>(d, count); }
    Blink(float d, int count);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;
    void stop() override;

private:
    int m_count;
    bool m_wasVisible = true;
};

// Hops along offset in jumps arcs of the given height (up is +y); ends exactly at start + offset.
class JumpBy : public TimedAction
{
public:
    static JumpBy* create(float d, const Float2& by, float height, int jumps)
    {
        return Create<JumpBy>(d, by, height, jumps);
    }
    static JumpBy* create(float d, const Float3& by, float height, int jumps)
    {
        return Create<JumpBy>(d, by, height, jumps);
    }
    JumpBy(float d, const Float2& by, float height, int jumps);
    JumpBy(float d, const Float3& by, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;

private:
    Float3 m_by;
    float m_height;
    int m_jumps;
    bool m_3d;
    Float3 m_start;
};

// Moves along a cubic curve from where the target stands, through the pull of two control points,
// to end (all in the parent's 2D space); ends exactly at end.
class BezierTo : public TimedAction
{
public:
    static BezierTo* create(float d, const Float2& control1, const Float2& control2, const Float2& end)
    {
        return Create<BezierTo>(d, control1, control2, end);
    }
    BezierTo(float d, const Float2& control1, const Float2& control2, const Float2& end);
    BezierTo* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;

private:
    Float2 m_control1;
    Float2 m_control2;
    Float2 m_end;
    Float2 m_start;
};

class Delay : public TimedAction
{
public:
    static Delay* create(float d) { return Create<Delay>(d); }
    explicit Delay(float d) : TimedAction(d) {}
    Delay* clone() const override;
    Delay* reverse() const override;
};

// ---- Instant kinds ----

class Show : public InstantAction
{
public:
    static Show* create() { return Create<Show>(); }
    Show* clone() const override;
    InstantAction* reverse() const override;
    void fire() override;
};

class Hide : public InstantAction
{
public:
    static Hide* create() { return Create<Hide>(); }
    Hide* clone() const override;
    InstantAction* reverse() const override;
    void fire() override;
};

// Calls a copy of the function it was given.
class Call : public InstantAction
{
public:
    static Call* create(std::function<void()> fn) { return Create<Call>(std::move(fn)); }
    explicit Call(std::function<void()> fn) : m_fn(std::move(fn)) {}
    Call* clone() const override;
    Call* reverse() const override;
    void fire() override;

private:
    std::function<void()> m_fn;
};

// Removes the target from its parent with cleanup.
class RemoveSelf : public InstantAction
{
public:
    static RemoveSelf* create() { return Create<RemoveSelf>(); }
    RemoveSelf* clone() const override;
    void fire() override;
};

// ---- Composites ----

// Runs its parts one after another; an instant part fires as soon as the time reaches it.
namespace detail
{
// The parts of a composite: a few kept in place, so that the common short sequence allocates
// nothing beyond its action block; more go to the heap.
template <class T, std::size_t N> class PartList
{
public:
    PartList() = default;
    PartList(const PartList&) = delete;
    PartList& operator=(const PartList&) = delete;

    void push_back(T value)
    {
        if (m_heap.empty() && m_size < N)
        {
            m_inline[m_size++] = std::move(value);
            return;
        }
        if (m_heap.empty())
        {
            m_heap.reserve(N * 2);
            for (std::size_t i = 0; i < m_size; ++i)
                m_heap.push_back(std::exchange(m_inline[i], T()));
        }
        m_heap.push_back(std::move(value));
        ++m_size;
    }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* begin() { return m_heap.empty() ? m_inline : m_heap.data(); }
    T* end() { return begin() + m_size; }
    const T* begin() const { return m_heap.empty() ? m_inline : m_heap.data(); }
    const T* end() const { return begin() + m_size; }
    T& operator[](std::size_t i) { return begin()[i]; }
    const T& operator[](std::size_t i) const { return begin()[i]; }

private:
    T m_inline[N] = {};
    std::vector<T> m_heap;
    std::size_t m_size = 0;
};
} // namespace detail

class Sequence : public TimedAction
{
public:
    static Sequence* create(const std::vector<TimedAction*>& parts) { return Create<Sequence>(parts); }
    // A braced list of parts builds no list on the heap.
    static Sequence* create(std::initializer_list<TimedAction*> parts) { return Create<Sequence>(parts); }
    explicit Sequence(const std::vector<TimedAction*>& parts);
    explicit Sequence(std::initializer_list<TimedAction*> parts);
    Sequence* clone() const override;
    // The reversed parts in reverse order; none when a part has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void advanceTo(float time) override;
    void update(float t) override { advanceTo(t * m_duration); }
    std::size_t size() const { return m_parts.size(); }
    // Part i, or none past the end.
    TimedAction* getPart(std::size_t i) const { return i < m_parts.size() ? m_parts[i].get() : nullptr; }

private:
    void Init(TimedAction* const* parts, std::size_t count);

    static constexpr std::size_t kInlineParts = 4;
    detail::PartList<Ref<TimedAction>, kInlineParts> m_parts;
    detail::PartList<float, kInlineParts> m_starts;
    std::size_t m_current = 0; // part now running (== size when all finished)
    bool m_currentStarted = false;
};

// Runs its parts together; it lasts as long as the longest.
class Parallel : public TimedAction
{
public:
    static Parallel* create(const std::vector<TimedAction*>& parts) { return Create<Parallel>(parts); }
    static Parallel* create(std::initializer_list<TimedAction*> parts) { return Create<Parallel>(parts); }
    explicit Parallel(const std::vector<TimedAction*>& parts);
    explicit Parallel(std::initializer_list<TimedAction*> parts);
    Parallel* clone() const override;
    Parallel* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void advanceTo(float time) override;
    void update(float t) override { advanceTo(t * m_duration); }

private:
    void Init(TimedAction* const* parts, std::size_t count);

    static constexpr std::size_t kInlineParts = 4;
    detail::PartList<Ref<TimedAction>, kInlineParts> m_parts;
    detail::PartList<unsigned char, kInlineParts> m_finished; // not vector<bool>: no data()
};

class Repeat : public TimedAction
{
public:
    static Repeat* create(TimedAction* inner, unsigned times) { return Create<Repeat>(inner, times); }
    Repeat(TimedAction* inner, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void advanceTo(float time) override;
    void update(float t) override { advanceTo(t * m_duration); }
    TimedAction* getInner() const { return m_inner.get(); }

private:
    Ref<TimedAction> m_inner;
    unsigned m_times;
    unsigned m_done = 0;
    bool m_innerRunning = false;
};

// Restarts its inner action whenever it finishes, carrying over the surplus time; never done.
class RepeatForever : public Action
{
public:
    static RepeatForever* create(TimedAction* inner) { return Create<RepeatForever>(inner); }
    explicit RepeatForever(TimedAction* inner);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    TimedAction* getInner() const { return m_inner.get(); }

private:
    Ref<TimedAction> m_inner;
};

// ---- Easing ----

enum class Ease
{
    Linear,
    BackIn,
    BackOut,
    BackInOut, // back-in on the first half, back-out on the second
    BounceIn,
    BounceOut,
    ElasticIn,
    ElasticOut,
    SineIn,
    SineOut,
    In,    // t^rate
    Out,   // t^(1/rate)
    InOut, // rate on both halves
};

// The curve value at t in 0..1; every curve maps 0 to 0 and 1 to 1. rate is for In/Out/InOut
// (and the period of the elastic curves when given).
float EaseValue(Ease kind, float t, float rate);

// Runs inner through an easing curve.
class Eased : public TimedAction
{
public:
    static Eased* create(TimedAction* inner, Ease kind, float rate = 2.0f)
    {
        return Create<Eased>(inner, kind, rate);
    }
    Eased(TimedAction* inner, Ease kind, float rate = 2.0f);
    Eased* clone() const override;
    // The reversed inner action with the mirrored curve (BackOut becomes BackIn, In becomes Out).
    Eased* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void update(float t) override;
    Ease getEase() const { return m_kind; }
    TimedAction* getInner() const { return m_inner.get(); }

private:
    Ref<TimedAction> m_inner;
    Ease m_kind;
    float m_rate;
};

// ---- 2D frame animation ----

// Frames cut from textures by rectangles, each shown for delayUnits x delayPerUnit seconds.
class FrameAnimation : public RefCounted
{
public:
    struct Frame
    {
        std::string textureFile;
        Rect2 rect;
        float delayUnits = 1.0f;
    };

    static FrameAnimation* create(float delayPerUnit, unsigned loops = 1)
    {
        return Create<FrameAnimation>(delayPerUnit, loops);
    }
    FrameAnimation(float delayPerUnit, unsigned loops = 1);

    void addFrame(const std::string& textureFile, const Rect2& rect, float delayUnits = 1.0f);
    const std::vector<Frame>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float d) { m_delayPerUnit = d; }
    unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    // One pass over every frame.
    float getTotalUnits() const;
    float getDuration() const { return getTotalUnits() * m_delayPerUnit * static_cast<float>(m_loops); }

private:
    std::vector<Frame> m_frames;
    float m_delayPerUnit;
    unsigned m_loops;
};

// A node that can show an animation frame (the image nodes implement it).
class FrameSink
{
public:
    virtual ~FrameSink() = default;
    virtual void showAnimationFrame(const FrameAnimation::Frame& frame) = 0;
};

// Plays a frame animation on a FrameSink target: the first frame shows when it starts, the last
// stays shown when it ends.
// Forever: RepeatForever over it; once then hide: a Sequence of it and Hide.
class FramePlayer : public TimedAction
{
public:
    static FramePlayer* create(FrameAnimation* animation) { return Create<FramePlayer>(animation); }
    explicit FramePlayer(FrameAnimation* animation);
    FramePlayer* clone() const override;
    FramePlayer* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void advanceTo(float time) override;
    void update(float t) override { advanceTo(t * m_duration); }
    FrameAnimation* getAnimation() const { return m_animation.get(); }
    // Index of the frame shown last; -1 when there are no frames.
    int getCurrentFrameIndex() const { return m_shown; }

private:
    Ref<FrameAnimation> m_animation;
    int m_shown = -1;
    unsigned m_shownLoop = 0;
};

// ---- Progress ----

// A node that shows a percentage (the ring gauges implement it).
class PercentSink
{
public:
    virtual ~PercentSink() = default;
    virtual void setPercentage(float percent) = 0;
    virtual float getPercentage() const = 0;
};

// Moves a PercentSink target's percentage from where it stands to the given one; a duration of 0
// sets it at once. Other targets are left alone.
class ProgressTo : public TimedAction
{
public:
    static ProgressTo* create(float d, float percent) { return Create<ProgressTo>(d, percent); }
    ProgressTo(float d, float percent);
    ProgressTo* clone() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float t) override;

private:
    float m_to;
    float m_from = 0.0f;
    PercentSink* m_sink = nullptr;
};

// ---- Values ----

// Passes a value moving from a start to an end over the duration to a callback every step (the
// counters that roll up to a new balance); the last step passes the end exactly.
class FloatTo : public TimedAction
{
public:
    using Callback = std::function<void(float)>;
    static FloatTo* create(float d, float from, float to, Callback fn)
    {
        return Create<FloatTo>(d, from, to, std::move(fn));
    }
    FloatTo(float d, float from, float to, Callback fn);
    FloatTo* clone() const override;
    Action* reverse() const override;
    void update(float t) override;

private:
    float m_from;
    float m_to;
    Callback m_fn;
};

// ---- Runner ----

// Steps every running action once per frame: targets in the order they first got an action, each
// target's actions in the order they were run.
class ActionRunner
{
public:
    static ActionRunner& Get();
    ActionRunner() = default;
    ~ActionRunner();
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

    // Holds one reference on the action while it runs. A target that already has actions keeps its
    // pause state; otherwise paused decides.
    void addAction(Action* action, SceneNode* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const SceneNode* target);
    void removeActionByTag(int tag, const SceneNode* target);
    void removeAllActionsByTag(int tag, const SceneNode* target);
    Action* getActionByTag(int tag, const SceneNode* target) const;
    std::size_t numberOfRunningActions(const SceneNode* target) const;
    std::size_t totalActions() const;

    void pauseTarget(const SceneNode* target);
    void resumeTarget(const SceneNode* target);
    bool isTargetPaused(const SceneNode* target) const;

    void update(float dt);

private:
    struct TargetEntry
    {
        SceneNode* target;
        std::vector<Action*> actions; // null slots are removed between passes
        bool paused = false;
        bool dead = false;
        bool listed = false; // in m_dirty: has null slots to remove
    };

    TargetEntry* find(const SceneNode* target) const;
    void detach(TargetEntry* e, std::size_t index);
    void compact();

    using TargetMap = std::unordered_map<const SceneNode*, TargetEntry*>;
    std::vector<std::unique_ptr<TargetEntry>> m_order;
    TargetMap m_targets;
    // Entries and map nodes of targets whose actions ended, kept for the next target so that
    // starting effects again and again allocates nothing once the peak is reached.
    std::vector<std::unique_ptr<TargetEntry>> m_spareEntries;
    std::vector<TargetMap::node_type> m_spareNodes;
    // Entries that lost an action since the last compaction; only these are tidied.
    std::vector<TargetEntry*> m_dirty;
    int m_running = 0;
    bool m_needsCompact = false;
};

} // namespace pf
