#include "pf/Runtime.h"
#include "pf/Sound.h"
#include "pf/Stage.h"

#include <algorithm>

namespace pf
{

AudioRecorder& AudioRecorder::Get()
{
    return Runtime::Service<AudioRecorder>();
}

AudioRecorder::Event& AudioRecorder::Record(Op op, const std::string& file)
{
    Event e{op, file};
    e.frame = Stage::Get().getFrameCount();
    m_log.push_back(std::move(e));
    return m_log.back();
}

void AudioRecorder::PlayMusic(const std::string& file, bool loop)
{
    Record(Op::PlayMusic, file).loop = loop;
    m_musicFile = file;
    m_musicLoop = loop;
    m_musicStarted = true;
    m_musicPaused = false;
    m_ended = false;
}

void AudioRecorder::StopMusic()
{
    Record(Op::StopMusic, m_musicFile);
    m_musicStarted = false;
    m_musicPaused = false;
}

void AudioRecorder::PauseMusic()
{
    Record(Op::PauseMusic, m_musicFile);
    if (m_musicStarted)
        m_musicPaused = true;
}

void AudioRecorder::ResumeMusic()
{
    Record(Op::ResumeMusic, m_musicFile);
    m_musicPaused = false;
}

void AudioRecorder::SetMusicVolume(float volume)
{
    // NaN falls to 0 rather than poisoning later fades.
    const float v = (volume >= 0.0f) ? std::min(volume, 1.0f) : 0.0f;
    Record(Op::MusicVolume, m_musicFile).volume = v;
    m_musicVolume = v;
}

std::uint32_t AudioRecorder::PlayEffect(const std::string& file, bool loop, float pitch, float pan,
                                        float gain)
{
    if (m_nextId == kInvalidEffectId || m_nextId == 0)
        m_nextId = 1;
    const std::uint32_t id = m_nextId++;

    Event& e = Record(Op::PlayEffect, file);
    e.id = id;
    e.loop = loop;
    e.pitch = pitch;
    e.pan = pan;
    e.gain = gain;

    // An id that comes round again after wrapping replaces its old record.
    Effect fx{id, file, loop, pitch, pan, gain, e.frame, EffectState::Playing};
    if (auto it = m_effectIndex.find(id); it != m_effectIndex.end())
        m_effects[it->second] = fx;
    else
    {
        m_effectIndex.emplace(id, m_effects.size());
        m_effects.push_back(fx);
    }
    m_ended = false;
    return id;
}

AudioRecorder::Effect* AudioRecorder::FindEffectMutable(std::uint32_t id)
{
    auto it = m_effectIndex.find(id);
    return it == m_effectIndex.end() ? nullptr : &m_effects[it->second];
}

const AudioRecorder::Effect* AudioRecorder::FindEffect(std::uint32_t id) const
{
    auto it = m_effectIndex.find(id);
    return it == m_effectIndex.end() ? nullptr : &m_effects[it->second];
}

void AudioRecorder::StopEffect(std::uint32_t id)
{
    Effect* fx = FindEffectMutable(id);
    Record(Op::StopEffect, fx ? fx->file : std::string()).id = id;
    if (fx)
        fx->state = EffectState::Stopped;
}

void AudioRecorder::PauseEffect(std::uint32_t id)
{
    Effect* fx = FindEffectMutable(id);
    Record(Op::PauseEffect, fx ? fx->file : std::string()).id = id;
    if (fx && fx->state == EffectState::Playing)
        fx->state = EffectState::Paused;
}

void AudioRecorder::ResumeEffect(std::uint32_t id)
{
    Effect* fx = FindEffectMutable(id);
    Record(Op::ResumeEffect, fx ? fx->file : std::string()).id = id;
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
    Record(Op::Preload, file);
    if (std::find(m_preloaded.begin(), m_preloaded.end(), file) == m_preloaded.end())
        m_preloaded.push_back(file);
}

void AudioRecorder::UnloadEffect(const std::string& file)
{
    Record(Op::Unload, file);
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
