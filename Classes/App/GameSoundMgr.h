// The one door to the audio engine: music, 2D and positional effects, the player's mute settings,
// and the gun, skill and reload sound names.
#pragma once

#include "pf/Math.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct UserInfor;

class GameSoundMgr
{
public:
    // Returned when nothing was played.
    static constexpr std::uint32_t kNoEffect = 0xFFFFFFFFu;

    // Hearing ranges, as squared world distances.
    static constexpr float kRangeTown = 720.0f;
    static constexpr float kRangeBattle = 3600.0f;
    static constexpr float kRangeLoud = 15000.0f;

    GameSoundMgr() = default;
    GameSoundMgr(const GameSoundMgr&) = delete;
    GameSoundMgr& operator=(const GameSoundMgr&) = delete;

    // Music.
    void PlayBGM(const std::string& file, bool loop);
    void StopBGM();
    void SetVolumeBGM(float volume);
    float GetVolumeBGM() const;
    void StopAll();
    void StopAllEffectsAndPlayBGM(const std::string& file, bool loop);

    // Effects.
    std::uint32_t Play2D(const std::string& file, float gain = 1.0f, bool loop = false, float pitch = 1.0f,
                         float pan = 0.0f);
    // Silent at and beyond the hearing range; the gain falls with the squared distance.
    std::uint32_t Play(const std::string& file, const pf::Float3& position, float range);
    void StopEffect(std::uint32_t id);
    void StopAllEffects();

    std::uint32_t PlayGun(unsigned char slot, int weapon, const pf::Float3& position, float range);
    std::uint32_t PlayGun(const UserInfor& user, const pf::Float3& position, float range);
    std::uint32_t PlaySkillVoice(unsigned char hero, const pf::Float3& position, float range);
    std::uint32_t PlaySkill(unsigned char hero, const pf::Float3& position, float range);
    std::uint32_t PlaySkillS(unsigned char hero, const pf::Float3& position, float range);
    std::uint32_t PlaySkillF(unsigned char hero, const pf::Float3& position, float range);
    std::uint32_t PlaySkillVoice(const UserInfor& user, const pf::Float3& position, float range);
    std::uint32_t PlaySkill(const UserInfor& user, const pf::Float3& position, float range);
    std::uint32_t PlaySkillS(const UserInfor& user, const pf::Float3& position, float range);
    std::uint32_t PlaySkillF(const UserInfor& user, const pf::Float3& position, float range);
    std::uint32_t PlayReloadRifleSound(int weapon, unsigned char type, const pf::Float3& position,
                                       float range);
    std::uint32_t PlayReloadPistolSound(int weapon, unsigned char type, const pf::Float3& position,
                                        float range);

    // Listener and loading.
    void SetListenerPos(const UserInfor* user);
    pf::Float3 GetListenerPos() const { return m_vListenerPos; }
    bool Preload();
    void PreloadGunSounds();
    void PreloadSkillSounds();
    void PreloadEffectSounds();

    static GameSoundMgr s_inst;

private:
    // Weapon item number -> file, in the order the numbers arrived.
    struct GunSoundTable
    {
        std::vector<std::pair<int, std::string>> vecEntries;
        std::unordered_map<int, std::size_t> mapIndex;
    };

    std::uint32_t PlayReloadSound(int weapon, unsigned char type, bool rifle, const pf::Float3& position,
                                  float range);

    pf::Float3 m_vListenerPos;
    GunSoundTable m_GunSound[2];
};
