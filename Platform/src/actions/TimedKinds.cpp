/*
 * Timed changes to a scene node's position, scale, rotation, opacity, colour and visibility.
 * Starting an action records the node's current state, and update(t) computes the state for
 * progress t from that record rather than from the previous frame, so errors do not build up and
 * frames may be skipped. The To kinds aim at a fixed end value, while the By kinds add to or
 * multiply the recorded one. An action must therefore be started before it is updated. Running an
 * action does not alter the fields that clone() and reverse() read.
 */
#include "pf/Actions.h"
#include "pf/Scene.h"

#include <cmath>

namespace pf
{

namespace
{
Float3 Lerp(const Float3& a, const Float3& delta, float t)
{
    return a + delta * t;
}

std::uint8_t LerpByte(std::uint8_t from, std::uint8_t to, float t)
{
    const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<std::uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
}

void PlaceTarget(SceneNode* target, const Float3& p, bool is3d)
{
    if (is3d)
        target->setPosition3D(p);
    else
        target->setPosition(Float2{p.x, p.y});
}
} // namespace

// ---- Move ----

MoveTo::MoveTo(float d, const Float2& to) : TimedAction(d), m_end(to.x, to.y, 0.0f), m_3d(false) {}
MoveTo::MoveTo(float d, const Float3& to) : TimedAction(d), m_end(to), m_3d(true) {}

MoveTo* MoveTo::clone() const
{
    return m_3d ? create(m_duration, m_end) : create(m_duration, Float2{m_end.x, m_end.y});
}

void MoveTo::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    m_start = target->getPosition3D();
    m_delta = m_end - m_start;
    // The 2D constructor stored 0 as the end z, so without this a node at z 5 would get a z delta
    // of -5.
    if (!m_3d)
        m_delta.z = 0.0f;
}

void MoveTo::update(float t)
{
    if (!m_target)
        return;
    // The end state is the exact target, free of rounding.
    PlaceTarget(m_target,
                t == 1.0f ? Float3{m_end.x, m_end.y, m_3d ? m_end.z : m_start.z} : Lerp(m_start, m_delta, t),
                m_3d);
}

MoveBy::MoveBy(float d, const Float2& by) : TimedAction(d), m_delta(by.x, by.y, 0.0f), m_3d(false) {}
MoveBy::MoveBy(float d, const Float3& by) : TimedAction(d), m_delta(by), m_3d(true) {}

MoveBy* MoveBy::clone() const
{
    return m_3d ? create(m_duration, m_delta) : create(m_duration, Float2{m_delta.x, m_delta.y});
}

MoveBy* MoveBy::reverse() const
{
    return m_3d ? create(m_duration, -m_delta) : create(m_duration, Float2{-m_delta.x, -m_delta.y});
}

void MoveBy::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    m_start = target->getPosition3D();
}

void MoveBy::update(float t)
{
    if (m_target)
        PlaceTarget(m_target, Lerp(m_start, m_delta, t), m_3d);
}

// ---- Scale ----

ScaleTo::ScaleTo(float d, float s) : TimedAction(d), m_end(s, s, s), m_withZ(true) {}
ScaleTo::ScaleTo(float d, float sx, float sy) : TimedAction(d), m_end(sx, sy, 1.0f), m_withZ(false) {}
ScaleTo::ScaleTo(float d, float sx, float sy, float sz) : TimedAction(d), m_end(sx, sy, sz), m_withZ(true) {}

ScaleTo* ScaleTo::clone() const
{
    auto* c = Create<ScaleTo>(m_duration, m_end.x, m_end.y, m_end.z);
    // The three-factor constructor sets m_withZ, so the flag is copied afterwards. Otherwise the
    // clone of a two-axis action would also drive z towards 1.
    c->m_withZ = m_withZ;
    return c;
}

void ScaleTo::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    m_start = {target->getScaleX(), target->getScaleY(), target->getScaleZ()};
}

void ScaleTo::update(float t)
{
    if (!m_target)
        return;
    const Float3 s = t == 1.0f ? m_end : Lerp(m_start, m_end - m_start, t);
    m_target->setScaleX(s.x);
    m_target->setScaleY(s.y);
    if (m_withZ)
        m_target->setScaleZ(s.z);
}

ScaleBy::ScaleBy(float d, float s) : ScaleBy(d, s, s, s, true) {}
ScaleBy::ScaleBy(float d, float sx, float sy) : ScaleBy(d, sx, sy, 1.0f, false) {}
ScaleBy::ScaleBy(float d, float sx, float sy, float sz, bool withZ)
    : TimedAction(d), m_by(sx, sy, sz), m_withZ(withZ)
{
}

ScaleBy* ScaleBy::clone() const
{
    return Create<ScaleBy>(m_duration, m_by.x, m_by.y, m_by.z, m_withZ);
}

ScaleBy* ScaleBy::reverse() const
{
    // A factor of 2 becomes 0.5. Zero has no reciprocal and stays zero, which keeps infinity out
    // of the node's scale.
    auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return Create<ScaleBy>(m_duration, inv(m_by.x), inv(m_by.y), inv(m_by.z), m_withZ);
}

void ScaleBy::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    m_start = {target->getScaleX(), target->getScaleY(), target->getScaleZ()};
}

void ScaleBy::update(float t)
{
    if (!m_target)
        return;
    // The factors multiply the scale found at start, so a node at 2 with a factor of 3 goes to 6,
    // passing 4 at t 0.5.
    const Float3 end = m_start.scaled(m_by);
    const Float3 s = t == 1.0f ? end : Lerp(m_start, end - m_start, t);
    m_target->setScaleX(s.x);
    m_target->setScaleY(s.y);
    if (m_withZ)
        m_target->setScaleZ(s.z);
}

// ---- Rotate ----

RotateTo::RotateTo(float d, float deg) : TimedAction(d), m_end(0.0f, 0.0f, deg), m_3d(false) {}
RotateTo::RotateTo(float d, const Float3& deg) : TimedAction(d), m_end(deg), m_3d(true) {}

RotateTo* RotateTo::clone() const
{
    return m_3d ? create(m_duration, m_end) : create(m_duration, m_end.z);
}

void RotateTo::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    // 3D angles are interpolated per axis exactly as given, without seeking the shorter way round.
    if (m_3d)
    {
        m_start = target->getRotation3D();
        m_delta = m_end - m_start;
        return;
    }
    const float from = target->getRotation();
    // Takes the shorter way round. From 350 to 10 the remainder is -340, which becomes +20, so the
    // node turns on through 360 and finishes at 370. The remainder lies strictly between -360 and
    // 360, so one correction is enough to bring it within -180 to 180.
    float diff = std::fmod(m_end.z - from, 360.0f);
    if (diff > 180.0f)
        diff -= 360.0f;
    if (diff < -180.0f)
        diff += 360.0f;
    m_start = {0.0f, 0.0f, from};
    m_delta = {0.0f, 0.0f, diff};
}

void RotateTo::update(float t)
{
    if (!m_target)
        return;
    if (m_3d)
        m_target->setRotation3D(t == 1.0f ? m_end : Lerp(m_start, m_delta, t));
    else
        m_target->setRotation(m_start.z + m_delta.z * t);
}

RotateBy::RotateBy(float d, float deg) : TimedAction(d), m_by(0.0f, 0.0f, deg), m_3d(false) {}
RotateBy::RotateBy(float d, const Float3& deg) : TimedAction(d), m_by(deg), m_3d(true) {}

RotateBy* RotateBy::clone() const
{
    return m_3d ? create(m_duration, m_by) : create(m_duration, m_by.z);
}
RotateBy* RotateBy::reverse() const
{
    return m_3d ? create(m_duration, -m_by) : create(m_duration, -m_by.z);
}

void RotateBy::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    m_start = m_3d ? target->getRotation3D() : Float3{0.0f, 0.0f, target->getRotation()};
}

void RotateBy::update(float t)
{
    if (!m_target)
        return;
    if (m_3d)
        m_target->setRotation3D(Lerp(m_start, m_by, t));
    else
        m_target->setRotation(m_start.z + m_by.z * t);
}

// ---- Fade and tint ----

FadeTo::FadeTo(float d, std::uint8_t opacity) : TimedAction(d), m_to(opacity) {}
FadeTo* FadeTo::clone() const
{
    return create(m_duration, m_to);
}

void FadeTo::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (m_target)
        m_target->setOpacity(LerpByte(m_from, m_to, t));
}

FadeIn* FadeIn::clone() const
{
    return create(m_duration);
}
FadeTo* FadeIn::reverse() const
{
    // The return type is the base class because the reverse of a fade in is a different kind, a
    // fade out.
    return FadeOut::create(m_duration);
}
FadeOut* FadeOut::clone() const
{
    return create(m_duration);
}
FadeTo* FadeOut::reverse() const
{
    return FadeIn::create(m_duration);
}

TintTo::TintTo(float d, const Rgb8& to) : TimedAction(d), m_to(to) {}
TintTo* TintTo::clone() const
{
    return create(m_duration, m_to);
}

void TintTo::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t)
{
    if (m_target)
        m_target->setColor(
            {LerpByte(m_from.r, m_to.r, t), LerpByte(m_from.g, m_to.g, t), LerpByte(m_from.b, m_to.b, t)});
}

// ---- Blink ----

Blink::Blink(float d, int count) : TimedAction(d), m_count(count < 0 ? 0 : count) {}
Blink* Blink::clone() const
{
    return create(m_duration, m_count);
}
Blink* Blink::reverse() const
{
    return create(m_duration, m_count);
}

void Blink::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    // update() overwrites visibility, so the original is kept for the end of the run and for
    // stop(). A node that began hidden ends hidden.
    m_wasVisible = target->isVisible();
}

void Blink::update(float t)
{
    // A count of 0 leaves the node alone and also avoids dividing by zero below.
    if (!m_target || m_count == 0)
        return;
    // At t 1 the remainder would fall on the edge of a slice, so the final state is set
    // explicitly.
    if (t >= 1.0f)
    {
        m_target->setVisible(m_wasVisible);
        return;
    }
    // Each blink spends its first half hidden and its second half shown.
    const float slice = 1.0f / static_cast<float>(m_count);
    // With 2 blinks a slice is 0.5: t 0.6 leaves 0.1, hidden, and t 0.8 leaves 0.3, shown.
    const float phase = std::fmod(t, slice);
    m_target->setVisible(phase > slice * 0.5f);
}

// Stopping halfway could leave the node in a hidden phase, so the starting visibility is put back
// first.
void Blink::stop()
{
    if (m_target)
        m_target->setVisible(m_wasVisible);
    TimedAction::stop();
}

// ---- Jump ----

JumpBy::JumpBy(float d, const Float2& by, float height, int jumps)
    : TimedAction(d), m_by(by.x, by.y, 0.0f), m_height(height), m_jumps(jumps < 0 ? 0 : jumps), m_3d(false)
{
}

JumpBy::JumpBy(float d, const Float3& by, float height, int jumps)
    : TimedAction(d), m_by(by), m_height(height), m_jumps(jumps < 0 ? 0 : jumps), m_3d(true)
{
}

JumpBy* JumpBy::clone() const
{
    return m_3d ? create(m_duration, m_by, m_height, m_jumps)
                : create(m_duration, Float2{m_by.x, m_by.y}, m_height, m_jumps);
}

JumpBy* JumpBy::reverse() const
{
    return m_3d ? create(m_duration, -m_by, m_height, m_jumps)
                : create(m_duration, Float2{-m_by.x, -m_by.y}, m_height, m_jumps);
}

void JumpBy::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    m_start = target->getPosition3D();
}

void JumpBy::update(float t)
{
    if (!m_target)
        return;
    if (t >= 1.0f)
    {
        PlaceTarget(m_target, m_start + m_by, m_3d);
        return;
    }
    // frac runs from 0 to 1 within each jump, and 4 * frac * (1 - frac) is a parabola, 0 at both
    // ends and 1 in the middle. With 2 jumps, t 0.25 gives frac 0.5 and the full height. With 0
    // jumps frac stays 0 and the node slides in a straight line.
    const float frac = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    const float lift = m_height * 4.0f * frac * (1.0f - frac);
    PlaceTarget(m_target, m_start + m_by * t + Float3{0.0f, lift, 0.0f}, m_3d);
}

BezierTo::BezierTo(float d, const Float2& control1, const Float2& control2, const Float2& end)
    : TimedAction(d), m_control1(control1), m_control2(control2), m_end(end)
{
}

BezierTo* BezierTo::clone() const
{
    return create(m_duration, m_control1, m_control2, m_end);
}

void BezierTo::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    m_start = target->getPosition();
}

void BezierTo::update(float t)
{
    if (!m_target)
        return;
    if (t >= 1.0f)
    {
        m_target->setPosition(m_end);
        return;
    }
    // Cubic Bezier weights for the start, the two control points and the end. They add up to 1,
    // for example 0.125, 0.375, 0.375 and 0.125 at t 0.5. The control points are absolute
    // positions, not offsets from the start.
    const float u = 1.0f - t;
    const float a = u * u * u;
    const float b = 3.0f * u * u * t;
    const float c = 3.0f * u * t * t;
    const float e = t * t * t;
    m_target->setPosition(Float2{a * m_start.x + b * m_control1.x + c * m_control2.x + e * m_end.x,
                                 a * m_start.y + b * m_control1.y + c * m_control2.y + e * m_end.y});
}

Delay* Delay::clone() const
{
    return create(m_duration);
}
Delay* Delay::reverse() const
{
    return create(m_duration);
}

} // namespace pf
