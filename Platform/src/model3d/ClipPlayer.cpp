/*
 * Plays a stretch of a 3D clip as a timed action. The creation paths meet in init(clip, fromTime,
 * duration), which cuts the stretch to the clip and derives the action's duration from range and
 * speed. startWithTarget then resets the round, and update turns progress into a clip time, poses
 * the target and its named children, and last sends events for the key frames just passed.
 */
#include "pf/Model3D.h"

#include "pf/Input.h"
#include "pf/Runtime.h"

#include <algorithm>
#include <cmath>

namespace pf
{

namespace
{
// Held as a Runtime service, so one value serves the whole class instead of a single player.
struct ClipTransition
{
    float seconds = ClipPlayer::kDefaultTransitionTime;
};

// A failed init releases the new player and gives null; on success autorelease takes over the
// creating reference.
template <class Init> ClipPlayer* Make(Init init)
{
    auto* p = new ClipPlayer();
    if (!init(*p))
    {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}
} // namespace

void ClipPlayer::setTransitionTime(float seconds)
{
    // With 0 as the first argument, std::max also turns NaN into 0, because the comparison 0 < NaN
    // is false.
    Runtime::Service<ClipTransition>().seconds = std::max(0.0f, seconds);
}

float ClipPlayer::getTransitionTime()
{
    return Runtime::Service<ClipTransition>().seconds;
}

ClipPlayer* ClipPlayer::create(Clip3D* clip)
{
    return Make([&](ClipPlayer& p) { return p.init(clip); });
}

ClipPlayer* ClipPlayer::create(Clip3D* clip, float fromTime, float duration)
{
    return Make([&](ClipPlayer& p) { return p.init(clip, fromTime, duration); });
}

ClipPlayer* ClipPlayer::createWithFrames(Clip3D* clip, int startFrame, int endFrame, float frameRate)
{
    return Make([&](ClipPlayer& p) { return p.initWithFrames(clip, startFrame, endFrame, frameRate); });
}

ClipPlayer::ClipPlayer() : TimedAction(0.0f) {}

bool ClipPlayer::init(Clip3D* clip)
{
    if (!clip)
        return false;
    return init(clip, 0.0f, clip->getDuration());
}

bool ClipPlayer::init(Clip3D* clip, float fromTime, float duration)
{
    if (!clip)
        return false;
    // A range outside the clip plays the part of it that exists.
    const float full = clip->getDuration();
    const float from = std::isfinite(fromTime) ? std::clamp(fromTime, 0.0f, full) : 0.0f;
    // In a 2 second clip, fromTime 1.5 and duration 3 leave a range of 0.5. The finite test comes
    // first because clamp would let NaN through; an infinite duration therefore gives 0, not the
    // rest of the clip.
    const float range = std::isfinite(duration) ? std::clamp(duration, 0.0f, full - from) : 0.0f;
    m_clip = clip;
    m_from = from;
    m_range = range;
    m_current = from;
    setDuration(range / m_speed);
    return true;
}

void ClipPlayer::setSpeed(float speed)
{
    // Written as a negated test so that NaN is refused too. A refused speed leaves the old one in
    // force, which keeps the division in init away from zero.
    if (!(speed > 0.0f) || !std::isfinite(speed))
        return;
    m_speed = speed;
    setDuration(m_range / speed);
}

bool ClipPlayer::initWithFrames(Clip3D* clip, int startFrame, int endFrame, float frameRate)
{
    if (!clip)
        return false;
    // Frames 0 to 0 mean the whole clip, and the frame rate is not looked at in that case.
    if (startFrame == 0 && endFrame == 0)
        return init(clip);
    if (!(frameRate > 0.0f))
        return false;
    // Frames 15 to 45 at 30 per second give a start of 0.5 and a duration of 1. An end before the
    // start gives a negative duration, which init clamps to 0.
    return init(clip, static_cast<float>(startFrame) / frameRate,
                static_cast<float>(endFrame - startFrame) / frameRate);
}

void ClipPlayer::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    m_current = m_reversed ? m_from + m_range : m_from;
    // Makes the next update measure from the start of the range instead of from the last round's
    // m_previous.
    m_roundStarted = false;
}

void ClipPlayer::update(float t)
{
    const float u = std::clamp(t, 0.0f, 1.0f);
    // With m_from 1, m_range 2 and u 0.25 this is 1.5 forwards and 2.5 reversed.
    m_current = m_from + m_range * (m_reversed ? 1.0f - u : u);
    SceneNode* target = getTarget();
    if (!target || !m_clip)
        return;
    // The key frames passed since the previous update; a round's first update also takes the frame it
    // starts on.
    std::vector<const VariantMap*> reached;
    if (!m_keyFrames.empty() && m_clip->getFrameRate() > 0.0f)
    {
        const float start = m_reversed ? m_from + m_range : m_from;
        const float previous = m_roundStarted ? m_previous : start;
        for (const auto& [frame, info] : m_keyFrames)
        {
            const float at = static_cast<float>(frame) / m_clip->getFrameRate();
            // After the first update the previous time is excluded and the current one included,
            // so a key frame hit exactly is not sent again by the next update. At 30 frames per
            // second, frame 15 lies at 0.5 and is sent on the step from 0.4 to 0.6.
            const bool passed = m_reversed
                                    ? (at >= m_current && (m_roundStarted ? at < previous : at <= previous))
                                    : (at <= m_current && (m_roundStarted ? at > previous : at >= previous));
            if (passed)
                reached.push_back(&info);
        }
    }
    m_previous = m_current;
    m_roundStarted = true;
    for (const auto& curve : m_clip->getCurves())
    {
        const std::string& name = curve.first;
        // A curve named after the target moves the target itself; other names are looked up among
        // its children, and curves without a node are skipped.
        SceneNode* node = target->getName() == name ? target : target->getChildByName(name);
        Float3 position;
        Float3 rotation;
        if (node && m_clip->SampleCurve(name, m_current, position, rotation))
        {
            node->setPosition3D(position);
            node->setRotation3D(rotation);
        }
    }
    if (reached.empty())
        return;
    // A listener may stop this action or remove its node: both stay alive until the events are out.
    Ref<ClipPlayer> self(this);
    Ref<SceneNode> node(target);
    // The pose is already applied here, so listeners see the nodes at m_current.
    for (const VariantMap* info : reached)
    {
        CustomEvent event;
        event.name = kKeyFrameEvent;
        event.userInfo = *info;
        event.userData = node.get();
        EventRouter::Get().dispatchCustomEvent(event);
    }
}

void ClipPlayer::setKeyFrameUserInfo(int keyFrame, const VariantMap& userInfo)
{
    m_keyFrames[keyFrame] = userInfo;
}

const VariantMap* ClipPlayer::getKeyFrameUserInfo(int keyFrame) const
{
    auto found = m_keyFrames.find(keyFrame);
    return found == m_keyFrames.end() ? nullptr : &found->second;
}

// Without playingState the other player stands at the start of its range, which is the far end
// when reversed; with it, the elapsed time and current position carry over.
void ClipPlayer::copyStateTo(ClipPlayer& other, bool playingState) const
{
    other.m_clip = m_clip;
    other.m_from = m_from;
    other.m_range = m_range;
    other.m_reversed = m_reversed;
    other.m_quality = m_quality;
    other.m_speed = m_speed;
    other.m_keyFrames = m_keyFrames;
    other.m_current = m_reversed ? m_from + m_range : m_from;
    other.setDuration(m_duration);
    if (playingState)
    {
        other.m_elapsed = m_elapsed;
        other.m_stepped = m_stepped;
        other.m_current = m_current;
    }
}

ClipPlayer* ClipPlayer::clone() const
{
    auto* c = Create<ClipPlayer>();
    copyStateTo(*c, false);
    return c;
}

ClipPlayer* ClipPlayer::reverse() const
{
    ClipPlayer* c = clone();
    c->m_reversed = !m_reversed;
    // clone placed the copy at the start for the old direction, so the position must be worked out
    // again after the flip.
    c->m_current = c->m_reversed ? m_from + m_range : m_from;
    return c;
}

} // namespace pf
