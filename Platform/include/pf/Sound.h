// Audio: one music track and any number of short effects. Nothing is heard; every call is
// recorded so that tests can read back what was played, and music state is kept for real. A match
// plays thousands of sounds, so the record is bounded and its names are kept once each: a steady
// frame that plays sounds allocates nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace pf
{

class AudioRecorder
{
public:
    // The all-ones id means "nothing was played"; the recorder never hands it out.
    static constexpr std::uint32_t kInvalidEffectId = 0xFFFFFFFFu;
    // The log keeps the newest calls: when it is full, its older half goes.
    static constexpr std::size_t kLogLimit = 4096;
    // The effects kept: when full, the older half goes but for the loops not stopped, which go on
    // playing until they are stopped.
    static constexpr std::size_t kEffectLimit = 1024;

    enum class Op
    {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        Preload,
        Unload,
        End,
    };

    // A recorded file name: a view of the recorder's one copy of it, which reads as a text and gives a
    // std::string where one is wanted.
    struct FileName : std::string_view
    {
        FileName() = default;
        explicit FileName(std::string_view name) : std::string_view(name) {}
        operator std::string() const { return std::string(data(), size()); }
    };

    // One recorded call. Fields that do not apply to the operation keep their defaults.
    struct Event
    {
        Op op;
        FileName file;
        std::uint32_t id = 0;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        float volume = 0.0f;
        std::uint64_t frame = 0; // the stage's frame number when the call came (0 before the first frame)
    };

    enum class EffectState
    {
        Playing,
        Paused,
        Stopped,
    };

    struct Effect
    {
        std::uint32_t id = 0;
        FileName file;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        std::uint64_t frame = 0;
        EffectState state = EffectState::Playing;
    };

    static AudioRecorder& Get();

    // Music.
    void PlayMusic(const std::string& file, bool loop);
    // Stops the track; its file name is kept (the data stays loaded).
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    // Clamped to 0..1.
    void SetMusicVolume(float volume);
    float MusicVolume() const { return m_musicVolume; }
    const std::string& CurrentMusic() const { return m_musicFile; }
    bool MusicLoops() const { return m_musicLoop; }
    // Started and not stopped (a paused track still counts).
    bool MusicStarted() const { return m_musicStarted; }
    bool MusicPaused() const { return m_musicPaused; }
    // Started and not paused.
    bool MusicPlaying() const { return m_musicStarted && !m_musicPaused; }
    // Every track start since the recorder was made; unlike the log it never drops old ones.
    std::uint64_t MusicStarts() const { return m_musicStarts; }

    // Effects. Returns the effect's id: 1, 2, ... (never kInvalidEffectId).
    std::uint32_t PlayEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                             float gain = 1.0f);
    // Unknown ids change nothing (the call is still recorded).
    void StopEffect(std::uint32_t id);
    void PauseEffect(std::uint32_t id);
    void ResumeEffect(std::uint32_t id);
    void StopAllEffects();
    void PauseAllEffects();
    void ResumeAllEffects();
    void PreloadEffect(const std::string& file);
    void UnloadEffect(const std::string& file);
    // Shuts the audio engine down: everything stops.
    void End();

    // Read back: the newest kLogLimit calls at most, oldest first.
    const std::vector<Event>& Log() const { return m_log; }
    // Recorded events of one kind, in order.
    std::vector<Event> Events(Op op) const;
    const std::vector<Effect>& Effects() const { return m_effects; }
    // The effect of this id, or null.
    const Effect* FindEffect(std::uint32_t id) const;
    // Effects currently playing (not paused, not stopped).
    std::size_t PlayingEffectCount() const;
    const std::vector<std::string>& Preloaded() const { return m_preloaded; }
    bool Ended() const { return m_ended; }

    // Test hook: the id the next effect gets (kInvalidEffectId and 0 are skipped).
    void SetNextEffectIdForTest(std::uint32_t id) { m_nextId = id; }

private:
    Event& Record(Op op, FileName file = FileName());
    Effect* FindEffectMutable(std::uint32_t id);
    // The kept copy of a name.
    FileName Keep(const std::string& file);
    void DropOldEffects();

    std::string m_musicFile;
    bool m_musicLoop = false;
    bool m_musicStarted = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    std::uint64_t m_musicStarts = 0;

    std::uint32_t m_nextId = 1;
    std::vector<Effect> m_effects;
    std::unordered_set<std::string> m_names;
    std::vector<std::string> m_preloaded;
    std::vector<Event> m_log;
    bool m_ended = false;
};

} // namespace pf
