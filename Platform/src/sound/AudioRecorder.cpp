#include "pf/Runtime.h"
#include "pf/Sound.h"
#include "pf/Stage.h"

#include <algorithm>
#include <utility>

namespace pf
{

AudioRecorder& AudioRecorder::Get()
{
    return Runtime::Service<AudioRecorder>();
}

AudioRecorder::FileName AudioRecorder::Keep(const std::string& file)
{
    // The set's nodes stay where they are, so the views into them stay good.
    auto it = m_names.find(file);
    if (it == m_names.end())
        it = m_names.insert(file).first;
    return FileName(*it);
}

AudioRecorder::Event& AudioRecorder::Record(Op op, FileName file)
{
    if (m_log.capacity() < kLogLimit)
        m_log.reserve(kLogLimit);
    if (m_log.size() == kLogLimit)
        m_log.erase(m_log.begin(), m_log.begin() + kLogLimit / 2);
    Event e{op, file};
    e.frame = Stage::Get().getFrameCount();
    m_log.push_back(e);
    return m_log.back();
}

void AudioRecorder::DropOldEffects()
{
    const std::size_t older = m_effects.size() / 2;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_effects.size(); ++i)
    {
        const Effect& fx = m_effects[i];
        if (i >= older || (fx.loop && fx.state != EffectState::Stopped))
            m_effects[kept++] = fx;
    }
    m_effects.resize(kept);
}

void AudioRecorder::PlayMusic(const std::string& file, bool loop)
{
    Record(Op::PlayMusic, Keep(file)).loop = loop;
    ++m_musicStarts;
    m_musicFile = file;
    m_musicLoop = loop;
    m_musicStarted = true;
    m_musicPaused = false;
    m_ended = false;
}

void AudioRecorder::StopMusic()
{
    Record(Op::StopMusic, Keep(m_musicFile));
    m_musicStarted = false;
    m_musicPaused = false;
}

void AudioRecorder::PauseMusic()
{
    Record(Op::PauseMusic, Keep(m_musicFile));
    if (m_musicStarted)
        m_musicPaused = true;
}

void AudioRecorder::ResumeMusic()
{
    Record(Op::ResumeMusic, Keep(m_musicFile));
    m_musicPaused = false;
}

void AudioRecorder::SetMusicVolume(float volume)
{
    // NaN falls to 0 rather than poisoning later fades.
    const float v = (volume >= 0.0f) ? std::min(volume, 1.0f) : 0.0f;
    Record(Op::MusicVolume, Keep(m_musicFile)).volume = v;
    m_musicVolume = v;
}

std::uint32_t AudioRecorder::PlayEffect(const std::string& file, bool loop, float pitch, float pan,
                                        float gain)
{
    if (m_nextId == kInvalidEffectId || m_nextId == 0)
        m_nextId = 1;
    const std::uint32_t id = m_nextId++;

    const FileName name = Keep(file);
    Event& e = Record(Op::PlayEffect, name);
    e.id = id;
    e.loop = loop;
    e.pitch = pitch;
    e.pan = pan;
    e.gain = gain;

    // An id that comes round again after wrapping replaces its old record.
    const Effect fx{id, name, loop, pitch, pan, gain, e.frame, EffectState::Playing};
    if (Effect* old = FindEffectMutable(id))
        *old = fx;
    else
    {
        if (m_effects.capacity() < kEffectLimit)
            m_effects.reserve(kEffectLimit);
        if (m_effects.size() == kEffectLimit)
            DropOldEffects();
        m_effects.push_back(fx);
    }
    m_ended = false;
    return id;
}

AudioRecorder::Effect* AudioRecorder::FindEffectMutable(std::uint32_t id)
{
    return const_cast<Effect*>(std::as_const(*this).FindEffect(id));
}

const AudioRecorder::Effect* AudioRecorder::FindEffect(std::uint32_t id) const
{
    // The newest first: an effect is mostly stopped soon after it started.
    for (auto it = m_effects.rbegin(); it != m_effects.rend(); ++it)
        if (it->id == id)
            return &*it;
    return nullptr;
}

void AudioRecorder::StopEffect(std::uint32_t id)
{
    Effect* fx = FindEffectMutable(id);
    Record(Op::StopEffect, fx ? fx->file : FileName()).id = id;
    if (fx)
        fx->state = EffectState::Stopped;
}

void AudioRecorder::PauseEffect(std::uint32_t id)
{
    Effect* fx = FindEffectMutable(id);
    Record(Op::PauseEffect, fx ? fx->file : FileName()).id = id;
    if (fx && fx->state == EffectState::Playing)
        fx->state = EffectState::Paused;
}

void AudioRecorder::ResumeEffect(std::uint32_t id)
{
    Effect* fx = FindEffectMutable(id);
    Record(Op::ResumeEffect, fx ? fx->file : FileName()).id = id;
    if (fx && fx->state == EffectState::Paused)
        fx->state = EffectState::Playing;
}

void AudioRecorder::StopAllEffects()
{
    Record(Op::StopAllEffects);
    for (auto& fx : m_effects)
        fx.state = EffectState::Stopped;
}

void AudioRecorder::PauseAllEffects()
{
    Record(Op::PauseAllEffects);
    for (auto& fx : m_effects)
        if (fx.state == EffectState::Playing)
            fx.state = EffectState::Paused;
}

void AudioRecorder::ResumeAllEffects()
{
    Record(Op::ResumeAllEffects);
    for (auto& fx : m_effects)
        if (fx.state == EffectState::Paused)
            fx.state = EffectState::Playing;
}

void AudioRecorder::PreloadEffect(const std::string& file)
{
    Record(Op::Preload, Keep(file));
    if (std::find(m_preloaded.begin(), m_preloaded.end(), file) == m_preloaded.end())
        m_preloaded.push_back(file);
}

void AudioRecorder::UnloadEffect(const std::string& file)
{
    Record(Op::Unload, Keep(file));
    m_preloaded.erase(std::remove(m_preloaded.begin(), m_preloaded.end(), file), m_preloaded.end());
}

void AudioRecorder::End()
{
    Record(Op::End);
    m_musicStarted = false;
    m_musicPaused = false;
    for (auto& fx : m_effects)
        fx.state = EffectState::Stopped;
    m_preloaded.clear();
    m_ended = true;
}

std::vector<AudioRecorder::Event> AudioRecorder::Events(Op op) const
{
    std::vector<Event> out;
    for (const auto& e : m_log)
        if (e.op == op)
            out.push_back(e);
    return out;
}

std::size_t AudioRecorder::PlayingEffectCount() const
{
    return static_cast<std::size_t>(std::count_if(m_effects.begin(), m_effects.end(),
                                                  [](const Effect& fx)
                                                  { return fx.state == EffectState::Playing; }));
}

} // namespace pf
