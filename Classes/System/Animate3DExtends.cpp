/*
 * Plays a clip like the base class but sets the evaluation quality to zero while the target model
 * is not drawn. Each create overload hands its init to Make, startWithTarget finds the model, and
 * update compares its visibility with the quality before the base class takes its step. The
 * quality switched off waits in m_savedQuality, where zero means that nothing waits.
 */
#include "System/Animate3DExtends.h"

namespace
{

// The engine's "not evaluated" quality.
constexpr int kNoQuality = 0;

// Runs the given init on a new action and gives null when it fails, so callers of create must
// check the result.
template <class Init> Animate3DExtends* Make(Init init)
{
    auto* action = pf::Create<Animate3DExtends>();
    return init(*action) ? action : nullptr;
}

} // namespace

Animate3DExtends* Animate3DExtends::create(pf::Clip3D* clip)
{
    return Make([clip](Animate3DExtends& a) { return a.init(clip); });
}

Animate3DExtends* Animate3DExtends::create(pf::Clip3D* clip, float fromTime, float duration)
{
    return Make([=](Animate3DExtends& a) { return a.init(clip, fromTime, duration); });
}

Animate3DExtends* Animate3DExtends::createWithFrames(pf::Clip3D* clip, int startFrame, int endFrame,
                                                     float frameRate)
{
    return Make([=](Animate3DExtends& a) { return a.initWithFrames(clip, startFrame, endFrame, frameRate); });
}

void Animate3DExtends::startWithTarget(pf::SceneNode* target)
{
    pf::ClipPlayer::startWithTarget(target);
    // Null for a target that is no model; update then leaves the quality alone.
    m_pModel = dynamic_cast<pf::ModelNode*>(target);
}

void Animate3DExtends::update(float t)
{
    if (m_pModel)
    {
        const bool shown = m_pModel->isVisible() && !m_pModel->isDrawFiltered();
        if (getQuality() != kNoQuality && !shown)
        {
            // Saved before the switch, since setQuality overwrites the one copy. The quality must
            // change before the base update below, so that this very step already follows it.
            m_savedQuality = getQuality();
            setQuality(kNoQuality);
        }
        else if (getQuality() == kNoQuality && shown && m_savedQuality != kNoQuality)
        {
            setQuality(m_savedQuality);
            m_savedQuality = kNoQuality;
        }
    }
    // Runs even for a hidden model: a finished action gets its quality back and does not stay at
    // zero.
    if (isDone() && m_savedQuality != kNoQuality)
    {
        setQuality(m_savedQuality);
        m_savedQuality = kNoQuality;
    }
    pf::ClipPlayer::update(t);
}

Animate3DExtends* Animate3DExtends::clone() const
{
    auto* copy = pf::Create<Animate3DExtends>();
    copyStateTo(*copy, true);
    return copy;
}

Animate3DExtends* Animate3DExtends::reverse() const
{
    // The cast is unchecked, so the base class must return an Animate3DExtends here.
    return static_cast<Animate3DExtends*>(pf::ClipPlayer::reverse());
}
