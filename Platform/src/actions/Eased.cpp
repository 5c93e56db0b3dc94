/*
 * Bends the progress of an inner action along a curve. Eased takes its duration from the inner
 * action and runs as a timed action itself; its update() passes progress through EaseValue() and
 * gives the result to the inner update(). Reversing swaps the curve for its mirror as well as
 * reversing the inner action.
 */
#include "pf/Actions.h"
#include "pf/Device.h"

#include <cmath>

namespace pf
{

namespace
{
constexpr float kBackOvershoot = 1.70158f;

// Four parabola pieces that join without a jump. As 7.5625 is 2.75 squared, the first piece
// reaches 1 at t = 1/2.75, and the second starts there at 0.25 + 0.75 = 1.
float BounceOut(float t)
{
    if (t < 1.0f / 2.75f)
        return 7.5625f * t * t;
    if (t < 2.0f / 2.75f)
    {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f)
    {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float ElasticOut(float t, float period)
{
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    // A quarter period of shift makes the sine start at -1, so the curve leaves from 0 at t = 0.
    // At t = 1 a remnant of about a thousandth could remain, which the test above removes.
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

// Played backwards, a curve's slow start becomes its slow end, so In and Out change places. Linear
// and the InOut kinds are symmetric and map to themselves.
Ease Mirror(Ease k)
{
    switch (k)
    {
    case Ease::BackIn:
        return Ease::BackOut;
    case Ease::BackOut:
        return Ease::BackIn;
    case Ease::BounceIn:
        return Ease::BounceOut;
    case Ease::BounceOut:
        return Ease::BounceIn;
    case Ease::ElasticIn:
        return Ease::ElasticOut;
    case Ease::ElasticOut:
        return Ease::ElasticIn;
    case Ease::SineIn:
        return Ease::SineOut;
    case Ease::SineOut:
        return Ease::SineIn;
    case Ease::In:
        return Ease::Out;
    case Ease::Out:
        return Ease::In;
    default:
        return k;
    }
}
} // namespace

float EaseValue(Ease kind, float t, float rate)
{
    // Both ends are exact for every curve, so rounding in the formulas cannot leave the inner
    // action short of its end.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (kind)
    {
    case Ease::Linear:
        return t;
    case Ease::BackIn:
        // The result may leave the range 0 to 1: at t = 0.5 this gives about -0.088, a small move
        // backwards first.
        return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::BackOut:
    {
        const float u = t - 1.0f;
        return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
    case Ease::BackInOut:
    {
        // The overshoot is widened so each half dips as far as the plain curves do.
        const float o = kBackOvershoot * 1.525f;
        const float u = t * 2.0f;
        if (u < 1.0f)
            return 0.5f * u * u * ((o + 1.0f) * u - o);
        const float v = u - 2.0f;
        return 0.5f * (v * v * ((o + 1.0f) * v + o) + 2.0f);
    }
    case Ease::BounceIn:
        return 1.0f - BounceOut(1.0f - t);
    case Ease::BounceOut:
        return BounceOut(t);
    case Ease::ElasticIn:
        // For the elastic kinds the rate is the period of the swing, and a value not strictly
        // between 0 and 1 falls back to 0.3.
        return 1.0f - ElasticOut(1.0f - t, rate > 0.0f && rate < 1.0f ? rate : 0.3f);
    case Ease::ElasticOut:
        return ElasticOut(t, rate > 0.0f && rate < 1.0f ? rate : 0.3f);
    case Ease::SineIn:
        return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::SineOut:
        return std::sin(t * kPi * 0.5f);
    case Ease::In:
        return std::pow(t, rate);
    case Ease::Out:
        // A rate of zero would divide by zero, so it jumps to the end. With rate 2, t = 0.5 gives
        // about 0.707 here and 0.25 for In.
        return rate == 0.0f ? 1.0f : std::pow(t, 1.0f / rate);
    case Ease::InOut:
    {
        const float u = t * 2.0f;
        if (u < 1.0f)
            return 0.5f * std::pow(u, rate);
        return 1.0f - 0.5f * std::pow(2.0f - u, rate);
    }
    }
    return t;
}

Eased::Eased(TimedAction* inner, Ease kind, float rate)
    : TimedAction(inner ? inner->getDuration() : 0.0f), m_inner(inner), m_kind(kind), m_rate(rate)
{
    if (!inner)
        SysLog::Get().Write(LogPriority::Error, kAssertTag, "Eased: no inner action");
}

Eased* Eased::clone() const
{
    return create(m_inner ? static_cast<TimedAction*>(m_inner->clone()) : nullptr, m_kind, m_rate);
}

Eased* Eased::reverse() const
{
    if (!m_inner)
        return nullptr;
    auto* r = static_cast<TimedAction*>(m_inner->reverse());
    return r ? create(r, Mirror(m_kind), m_rate) : nullptr;
}

void Eased::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    if (m_inner)
        m_inner->startWithTarget(target);
}

void Eased::stop()
{
    if (m_inner && m_target)
        m_inner->stop();
    TimedAction::stop();
}

void Eased::update(float t)
{
    if (m_inner && m_target)
        m_inner->update(EaseValue(m_kind, t, m_rate));
}

} // namespace pf
