/*
 * Plays music and effects through the audio engine and picks the files for gun, skill and reload
 * sounds. Gun, skill and reload calls all end in Play, which measures the distance from
 * m_vListenerPos, so SetListenerPos has to keep that position current. Guns are looked up in
 * m_GunSound and skills in the name rows below; both stay empty until Preload or its parts have
 * run, and a lookup before that returns kNoEffect. The mute settings are read from the client data
 * whenever a sound is asked for, so a change shows at the next request and does not stop what is
 * already playing.
 */
#include "App/GameSoundMgr.h"

#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Reference/ReferenceManager.h"

#include "pf/Model3D.h"
#include "pf/Sound.h"

#include <cstdio>
#include <map>

GameSoundMgr GameSoundMgr::s_inst;

namespace
{

// Sizes the four name tables and bounds both IsHero and the preload loop, so it has to grow with
// the highest hero number; a number above it gets no skill sound.
constexpr int kHeroCount = 28;

// Skill sound names by hero number - 1, filled by PreloadSkillSounds.
char g_szSkillVoice[kHeroCount][20] = {};
// The longest name built for these 30-character rows, skill_effect20_debuff.ogg, takes 25
// characters and the terminator. A much longer suffix would be cut short by FormatRow.
char g_szSkillSound[kHeroCount][30] = {};
char g_szSkillStartSound[kHeroCount][30] = {};
char g_szSkillFinishSound[kHeroCount][30] = {};

constexpr const char* kCommonEffects[] = {
    "die.ogg",
    "footstep.ogg",
    "gogo.ogg",
    "grenade_expolsion.ogg",
    "grenade_load.ogg",
    "hurt.ogg",
    "hurt2.ogg",
    "hurt3.ogg",
    "snall.ogg",
    "jump.ogg",
    "lose.ogg",
    "pistol_reload.ogg",
    "pistol_reload_water.ogg",
    "rifle_reload.ogg",
    "rifle_reload_water.ogg",
    "win.ogg",
    "cooltime.ogg",
    "char_explosion.ogg",
    "medal.ogg",
    "weapon_switch.ogg",
    "tower_contact.ogg",
    "headshot.ogg",
    "niceshot.ogg",
    "count_biff.ogg",
    "tormo_ocup.ogg",
    "sarn_ccup.ogg",
    "can.ogg",
    "skill_active.ogg",
    "skill_cancel.ogg",
    "grenade2.ogg",
    "grenade2_beep.ogg",
    "grenade3.ogg",
    "grenade4.ogg",
    "battle_fire.ogg",
    "grenade_expolsion.ogg",
    "skykong.ogg",
};

bool MusicOff()
{
    return Common::GetMyClientData()->bMusicOff;
}

bool EffectsOff()
{
    return Common::GetMyClientData()->bEffectOff;
}

pf::AudioRecorder& Audio()
{
    return pf::AudioRecorder::Get();
}

bool IsHero(unsigned char hero)
{
    return hero >= 1 && hero <= kHeroCount;
}

// The hero's row, or null for another number or a row left empty.
template <std::size_t N> const char* Row(const char (&table)[kHeroCount][N], unsigned char hero)
{
    // The number is tested first, so hero 0 does not read table[-1]. An empty row means either
    // that the names are not built yet or that the hero has no such sound.
    if (!IsHero(hero) || table[hero - 1][0] == '\0')
        return nullptr;
    return table[hero - 1];
}

// Taking the row as an array reference gives N its true size, so snprintf cuts a long name and
// ends it with a null instead of running into the next hero's row.
template <std::size_t N> void FormatRow(char (&row)[N], const char* format, int hero)
{
    std::snprintf(row, N, format, hero);
}

} // namespace

void GameSoundMgr::PlayBGM(const std::string& file, bool loop)
{
    // With music muted the request is dropped and not remembered, so turning music on again does
    // not bring this track up by itself.
    if (MusicOff())
        return;
    // There is no test for the same file: asking for the track that is already playing stops it
    // and starts it again.
    if (Audio().MusicPlaying())
        Audio().StopMusic();
    Audio().PlayMusic(file, loop);
}

void GameSoundMgr::StopBGM()
{
    Audio().StopMusic();
}

void GameSoundMgr::SetVolumeBGM(float volume)
{
    if (MusicOff())
        return;
    Audio().SetMusicVolume(volume);
}

float GameSoundMgr::GetVolumeBGM() const
{
    return Audio().MusicVolume();
}

void GameSoundMgr::StopAll()
{
    StopAllEffects();
    StopBGM();
}

void GameSoundMgr::StopAllEffectsAndPlayBGM(const std::string& file, bool loop)
{
    StopAllEffects();
    PlayBGM(file, loop);
}

std::uint32_t GameSoundMgr::Play2D(const std::string& file, float gain, bool loop, float pitch, float pan)
{
    if (EffectsOff())
        return kNoEffect;
    // The engine takes pitch, pan and gain in that order while callers here pass the gain first.
    // All three are floats, so a mix-up would compile without a word.
    return Audio().PlayEffect(file, loop, pitch, pan, gain);
}

// Both range and d2 are squared distances, so no root is taken: a range of 3600 reaches 60 units.
// At 30 units d2 is 900 and the gain 1 - 900 / 3600 = 0.75; at 60 units nothing plays.
std::uint32_t GameSoundMgr::Play(const std::string& file, const pf::Float3& position, float range)
{
    if (EffectsOff())
        return kNoEffect;
    const float dx = position.x - m_vListenerPos.x;
    const float dy = position.y - m_vListenerPos.y;
    const float dz = position.z - m_vListenerPos.z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    // Also catches a range of zero, since d2 is at least 0, and so keeps the division below from
    // dividing by zero.
    if (range <= d2)
        return kNoEffect;
    return Audio().PlayEffect(file, false, 1.0f, 0.0f, 1.0f - d2 / range);
}

void GameSoundMgr::StopEffect(std::uint32_t id)
{
    Audio().StopEffect(id);
}

void GameSoundMgr::StopAllEffects()
{
    Audio().StopAllEffects();
}

std::uint32_t GameSoundMgr::PlayGun(unsigned char slot, int weapon, const pf::Float3& position, float range)
{
    // m_GunSound has two tables, so any higher slot must leave before it is used as an index.
    if (slot > 1)
        return kNoEffect;
    const GunSoundTable& table = m_GunSound[slot];
    auto it = table.mapIndex.find(weapon);
    if (it == table.mapIndex.end())
        return kNoEffect;
    return Play(table.vecEntries[it->second].second, position, range);
}

std::uint32_t GameSoundMgr::PlayGun(const UserInfor& user, const pf::Float3& position, float range)
{
    const unsigned char slot = user.btCurWeaponSlot;
    if (slot > 1)
        return kNoEffect;
    // Slot 0 takes the number in btWeapon1 and slot 1 the one in btWeapon2; the lookup by number
    // then does the rest.
    return PlayGun(slot, slot == 0 ? user.btWeapon1 : user.btWeapon2, position, range);
}

std::uint32_t GameSoundMgr::PlaySkillVoice(unsigned char hero, const pf::Float3& position, float range)
{
    // PreloadSkillSounds fills a voice row for each of the 28 heroes, so for a valid number a null
    // here means that the names have not been built.
    const char* file = Row(g_szSkillVoice, hero);
    return file == nullptr ? kNoEffect : Play(file, position, range);
}

std::uint32_t GameSoundMgr::PlaySkill(unsigned char hero, const pf::Float3& position, float range)
{
    const char* file = Row(g_szSkillSound, hero);
    return file == nullptr ? kNoEffect : Play(file, position, range);
}

std::uint32_t GameSoundMgr::PlaySkillS(unsigned char hero, const pf::Float3& position, float range)
{
    const char* file = Row(g_szSkillStartSound, hero);
    return file == nullptr ? kNoEffect : Play(file, position, range);
}

std::uint32_t GameSoundMgr::PlaySkillF(unsigned char hero, const pf::Float3& position, float range)
{
    const char* file = Row(g_szSkillFinishSound, hero);
    return file == nullptr ? kNoEffect : Play(file, position, range);
}

std::uint32_t GameSoundMgr::PlaySkillVoice(const UserInfor& user, const pf::Float3& position, float range)
{
    return PlaySkillVoice(user.btChar, position, range);
}

std::uint32_t GameSoundMgr::PlaySkill(const UserInfor& user, const pf::Float3& position, float range)
{
    return PlaySkill(user.btChar, position, range);
}

std::uint32_t GameSoundMgr::PlaySkillS(const UserInfor& user, const pf::Float3& position, float range)
{
    return PlaySkillS(user.btChar, position, range);
}

std::uint32_t GameSoundMgr::PlaySkillF(const UserInfor& user, const pf::Float3& position, float range)
{
    return PlaySkillF(user.btChar, position, range);
}

// The weapon's cartridge type chooses the file and rifle chooses between the long-gun and pistol
// variants. Type 6 has one file for both.
std::uint32_t GameSoundMgr::PlayReloadSound(int weapon, unsigned char type, bool rifle,
                                            const pf::Float3& position, float range)
{
    const char* file = nullptr;
    switch (ReferenceManager::Item.GetWeaponCartridgeType(weapon, type))
    {
    case 1:
        file = rifle ? "rifle_reload_water.ogg" : "pistol_reload_water.ogg";
        break;
    case 6:
        file = "Icegun_reload.ogg";
        break;
    case 0:
    case 2:
    case 3:
    case 4:
    case 5:
        file = rifle ? "rifle_reload.ogg" : "pistol_reload.ogg";
        break;
    // A type outside 0 to 6 stays silent; a new type needs a case of its own to be heard.
    default:
        return kNoEffect;
    }
    return Play(file, position, range);
}

std::uint32_t GameSoundMgr::PlayReloadRifleSound(int weapon, unsigned char type, const pf::Float3& position,
                                                 float range)
{
    return PlayReloadSound(weapon, type, true, position, range);
}

std::uint32_t GameSoundMgr::PlayReloadPistolSound(int weapon, unsigned char type, const pf::Float3& position,
                                                  float range)
{
    return PlayReloadSound(weapon, type, false, position, range);
}

void GameSoundMgr::SetListenerPos(const UserInfor* user)
{
    // Without a user or a model the last position stays, so sounds go on being placed around the
    // last known spot.
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    m_vListenerPos = user->pCharModel->getPosition3D();
}

// GameScene::init calls this for each battle, so the steps must bear repeating: known gun entries
// are kept and the skill rows are rewritten with the same names.
bool GameSoundMgr::Preload()
{
    PreloadGunSounds();
    PreloadSkillSounds();
    PreloadEffectSounds();
    return true;
}

void GameSoundMgr::PreloadGunSounds()
{
    for (unsigned char slot = 0; slot < 2; ++slot)
    {
        std::map<std::int32_t, std::string> sounds;
        ReferenceManager::Item.GetWeaponSounds(sounds, slot, ".ogg", "");
        GunSoundTable& table = m_GunSound[slot];
        // Entries already present stay as they are.
        for (auto& sound : sounds)
        {
            if (table.mapIndex.count(sound.first) != 0)
                continue;
            // The size before the append is the place the new entry is about to take, so this line
            // must come before the next one: with 3 entries present, index 3 is stored and the
            // sound lands in vecEntries[3].
            table.mapIndex.emplace(sound.first, table.vecEntries.size());
            table.vecEntries.emplace_back(sound.first, std::move(sound.second));
        }
        for (const auto& entry : table.vecEntries)
            Audio().PreloadEffect(entry.second);
    }
}

void GameSoundMgr::PreloadSkillSounds()
{
    for (int n = 1; n <= kHeroCount; ++n)
    {
        // n is the hero number that goes into the file name and i its row: hero 13 is written to
        // row 12.
        const int i = n - 1;
        FormatRow(g_szSkillVoice[i], "skill%d.ogg", n);
        FormatRow(g_szSkillSound[i], "skill_effect%d.ogg", n);
        switch (n)
        {
        case 13:
            FormatRow(g_szSkillStartSound[i], "skill_effect%d_equip.ogg", n);
            FormatRow(g_szSkillFinishSound[i], "skill_effect%d_frog.ogg", n);
            break;
        // Heroes 18 and 24 get a start sound only. Their finish rows stay empty, and PlaySkillF
        // returns kNoEffect for them.
        case 18:
            FormatRow(g_szSkillStartSound[i], "skill_effect%d_a.ogg", n);
            break;
        case 20:
            FormatRow(g_szSkillStartSound[i], "skill_effect%d_buff.ogg", n);
            FormatRow(g_szSkillFinishSound[i], "skill_effect%d_debuff.ogg", n);
            break;
        case 24:
            FormatRow(g_szSkillStartSound[i], "skill_effect%d_buff.ogg", n);
            break;
        default:
            FormatRow(g_szSkillStartSound[i], "skill_effect%d_s.ogg", n);
            FormatRow(g_szSkillFinishSound[i], "skill_effect%d_f.ogg", n);
            break;
        }
    }
    for (const auto& voice : g_szSkillVoice)
        Audio().PreloadEffect(voice);
    // Besides the voices, only the skill sounds of heroes 1 and 9 and the start and finish sounds
    // of hero 2 are loaded ahead here. For the others just the names are made ready.
    Audio().PreloadEffect(g_szSkillSound[0]);
    Audio().PreloadEffect(g_szSkillSound[8]);
    Audio().PreloadEffect(g_szSkillStartSound[1]);
    Audio().PreloadEffect(g_szSkillFinishSound[1]);
}

void GameSoundMgr::PreloadEffectSounds()
{
    for (const char* file : kCommonEffects)
        Audio().PreloadEffect(file);
}
