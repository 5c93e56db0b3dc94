/*
 * Plays a list of frames on a target that can show them. advanceTo() turns the time into a loop
 * number and a time within that loop, walks the frame starts to find the index, and calls the
 * target only when the frame or the loop has changed.
 */
#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Scene.h"

#include <cmath>

namespace pf
{

FrameAnimation::FrameAnimation(float delayPerUnit, unsigned loops)
    : m_delayPerUnit(delayPerUnit < 0.0f ? 0.0f : delayPerUnit), m_loops(loops)
{
}

void FrameAnimation::addFrame(const std::string& textureFile, const Rect2& rect, float delayUnits)
{
    m_frames.push_back(Frame{textureFile, rect, delayUnits < 0.0f ? 0.0f : delayUnits});
}

float FrameAnimation::getTotalUnits() const
{
    float units = 0.0f;
    for (const auto& f : m_frames)
        units += f.delayUnits;
    return units;
}

FramePlayer::FramePlayer(FrameAnimation* animation)
    : TimedAction(animation ? animation->getDuration() : 0.0f), m_animation(animation)
{
    if (!animation)
        SysLog::Get().Write(LogPriority::Error, kAssertTag, "FramePlayer: no animation");
}

FramePlayer* FramePlayer::clone() const
{
    // The clone shares the same animation, whereas reverse() builds a new one and leaves the
    // shared frames alone.
    return create(m_animation.get());
}

FramePlayer* FramePlayer::reverse() const
{
    if (!m_animation)
        return nullptr;
    auto* rev = FrameAnimation::create(m_animation->getDelayPerUnit(), m_animation->getLoops());
    const auto& frames = m_animation->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        rev->addFrame(it->textureFile, it->rect, it->delayUnits);
    return create(rev);
}

void FramePlayer::startWithTarget(SceneNode* target)
{
    TimedAction::startWithTarget(target);
    // No frame has index -1, so the first advance after a start shows its frame.
    m_shown = -1;
    m_shownLoop = 0;
    // The first frame shows as soon as the animation starts, not one step later.
    advanceTo(0.0f);
}

void FramePlayer::advanceTo(float time)
{
    if (!m_animation || !m_target)
        return;
    const auto& frames = m_animation->getFrames();
    if (frames.empty())
        return;
    const float loopLength = m_animation->getTotalUnits() * m_animation->getDelayPerUnit();
    unsigned loop = 0;
    float within = time;
    if (loopLength > 0.0f)
    {
        loop = static_cast<unsigned>(std::floor(time / loopLength));
        const unsigned loops = m_animation->getLoops() == 0 ? 1 : m_animation->getLoops();
        // The very end belongs to the last loop. With a loop length of 0.5 and 2 loops, time 1.0
        // gives loop 2, held to 1, and 0.5 within it, which keeps the last frame up.
        if (loop >= loops)
            loop = loops - 1;
        within = time - loopLength * static_cast<float>(loop);
    }
    // A frame shows from its start time up to (not including) the next frame's start.
    int index = 0;
    float start = 0.0f;
    // Delays of 1, 2 and 1 units at 0.1 seconds start at 0, 0.1 and 0.3, so 0.2 lands on index 1.
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        if (within >= start)
            index = static_cast<int>(i);
        else
            break;
        start += frames[i].delayUnits * m_animation->getDelayPerUnit();
        if (i + 1 < frames.size() && within < start)
            break;
    }
    // The loop is compared too, so a single-frame animation is shown again in each loop.
    if (index == m_shown && loop == m_shownLoop)
        return;
    m_shown = index;
    m_shownLoop = loop;
    if (auto* sink = dynamic_cast<FrameSink*>(m_target))
        sink->showAnimationFrame(frames[static_cast<std::size_t>(index)]);
}

} // namespace pf
