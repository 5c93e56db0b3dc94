/*
 * Checks which sounds the sound manager starts, with what gain, and when it refuses. Requests go
 * to GameSoundMgr::s_inst, which weighs the mute flags, the distance to the listener and its name
 * tables, and the rig's audio recorder keeps what was really played. The manager is one object for
 * the whole process: the fixture puts the listener and the flags back, but sound names learned in
 * one test remain known in the next. The recorder belongs to the rig and is new for each test.
 * Skill and gun names are preloaded before a test plays them.
 */
#include "App/GameSoundMgr.h"

#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "ItemTableFixture.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilSound.h"
#include "support/ItemTableFiles.h"

#include "pf/Model3D.h"
#include "pf/Prefs.h"
#include "pf/Sound.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using itemtables::MakeItem;
using Op = pf::AudioRecorder::Op;

namespace
{

constexpr std::uint32_t kNone = GameSoundMgr::kNoEffect;

// The record is tied to a weapon by its item key, so key has to match that of an item made with
// MakeItem. Fields not named here stay zero.
StWeaponEffect Effect(std::int32_t key, std::uint8_t cartridge, const char* sound)
{
    StWeaponEffect e{};
    e.m_nItemKey = key;
    e.m_byCartridgeType = cartridge;
    itemtables::SetText(e.m_szSoundName, sound);
    return e;
}

class GameSoundMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_rig = std::make_unique<pf::test::Rig>();
        // Client data and listener position outlive a rig, so both are set here for tests that run
        // after one which changed them.
        Common::myClientData = MyClientData();
        MoveListener(pf::Float3{0, 0, 0});
    }
    void TearDown() override
    {
        ReferenceManager::Item.Release();
        Common::myClientData = MyClientData();
        m_rig.reset();
    }

    GameSoundMgr& Sound() { return GameSoundMgr::s_inst; }
    pf::AudioRecorder& Audio() { return m_rig->Audio(); }

    // SetListenerPos reads the position from a user's character model, so a model is made just to
    // carry the point. It is unhooked again before the user goes out of scope, leaving nothing for
    // the user's destruction to act on.
    void MoveListener(const pf::Float3& at)
    {
        UserInfor user;
        pf::ModelNode* model = pf::ModelNode::create();
        model->setPosition3D(at);
        user.pCharModel = model;
        Sound().SetListenerPos(&user);
        user.pCharModel = nullptr;
    }

    // Weapons of both slots with their sounds and cartridge types; every other table empty.
    void LoadWeaponTables(const std::vector<StItemData>& items, const std::vector<StWeaponEffect>& effects)
    {
        // The files have to be on disk before Initialize reads them. A failed ASSERT returns from
        // this helper only and not from the test.
        ASSERT_TRUE(testsupport::WriteItemTableFiles(m_rig->FixtureDir(), items, {}, effects));
        ASSERT_TRUE(ReferenceManager::Item.Initialize());
    }

    // The file of a played effect; empty when nothing played.
    std::string FileOf(std::uint32_t id) const
    {
        const pf::AudioRecorder::Effect* effect = m_rig->Audio().FindEffect(id);
        return effect == nullptr ? std::string() : effect->file;
    }

    std::vector<std::string> PlayedFiles() const
    {
        std::vector<std::string> files;
        for (const auto& e : m_rig->Audio().Effects())
            files.push_back(e.file);
        return files;
    }

    std::unique_ptr<pf::test::Rig> m_rig;
};

// The range is a squared distance, and the gain is 1 - squared distance / range. Here (13, 4) is 3
// and 4 away from the listener at x = 10, so 25 / 100 leaves 0.75. A sound whose gain would be 0
// is not started at all and gives no id.
TEST_F(GameSoundMgrTest, GainFallsWithTheSquaredDistanceUpToTheRangeEdge)
{
    MoveListener(pf::Float3{10, 0, 0});
    const std::uint32_t atListener =
        Sound().Play("hit.ogg", pf::Float3{10, 0, 0}, GameSoundMgr::kRangeBattle);
    ASSERT_NE(atListener, kNone);
    ASSERT_NE(Audio().FindEffect(atListener), nullptr);
    EXPECT_FLOAT_EQ(Audio().FindEffect(atListener)->gain, 1.0f);

    // 3 x 3 + 4 x 4 = 25 of 100.
    const std::uint32_t near = Sound().Play("hit.ogg", pf::Float3{13, 4, 0}, 100.0f);
    ASSERT_NE(Audio().FindEffect(near), nullptr);
    EXPECT_FLOAT_EQ(Audio().FindEffect(near)->gain, 0.75f);
    const pf::AudioRecorder::Effect* played = Audio().FindEffect(near);
    ASSERT_NE(played, nullptr);
    EXPECT_FALSE(played->loop);
    EXPECT_FLOAT_EQ(played->pitch, 1.0f);
    EXPECT_FLOAT_EQ(played->pan, 0.0f);

    // At the edge: silent.
    const std::size_t before = Audio().Effects().size();
    // 12 x 12 = 144 uses up the whole range; 30 x 30 = 900 in the next call lies beyond the 720 of
    // the town range.
    EXPECT_EQ(Sound().Play("step.ogg", pf::Float3{10, 0, 12}, 144.0f), kNone);
    EXPECT_EQ(Sound().Play("step.ogg", pf::Float3{10, 0, 30}, GameSoundMgr::kRangeTown), kNone);
    EXPECT_EQ(Audio().Effects().size(), before);

    // Just inside: barely audible.
    const std::uint32_t edge = Sound().Play("step.ogg", pf::Float3{10, 0, 11.99f}, 144.0f);
    ASSERT_NE(edge, kNone);
    ASSERT_NE(Audio().FindEffect(edge), nullptr);
    EXPECT_GT(Audio().FindEffect(edge)->gain, 0.0f);
    EXPECT_LT(Audio().FindEffect(edge)->gain, 0.01f);
    EXPECT_EQ(Sound().GetListenerPos(), (pf::Float3{10, 0, 0}));
}

TEST_F(GameSoundMgrTest, TownBattleAndLoudRangesEndAtTheirSquaredDistances)
{
    // From the listener at the origin: 12 x 12 + 24 x 24 = 720, 60 x 60 = 3600, 100^2 + 70^2 + 10^2 = 15000.
    const struct
    {
        const char* name;
        float range;
        pf::Float3 edge;
        // A hundredth of a unit nearer on one axis. For the town range that is 144 + 575.52 =
        // 719.52, a gain of about 0.0007, below the 0.001 checked in the loop.
        pf::Float3 inside;
    } cases[] = {
        {"town", GameSoundMgr::kRangeTown, {12, 24, 0}, {12, 23.99f, 0}},
        {"battle", GameSoundMgr::kRangeBattle, {60, 0, 0}, {59.99f, 0, 0}},
        {"loud", GameSoundMgr::kRangeLoud, {100, 70, 10}, {99.99f, 70, 10}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sound().Play("far.ogg", c.edge, c.range), kNone);
        const pf::AudioRecorder::Effect* played =
            Audio().FindEffect(Sound().Play("near.ogg", c.inside, c.range));
        EXPECT_NE(played, nullptr);
        if (played == nullptr)
            continue;
        EXPECT_GT(played->gain, 0.0f);
        EXPECT_LT(played->gain, 0.001f);
    }
}

// A missing user or model does not move the listener to the origin; the last known place stays in
// use.
TEST_F(GameSoundMgrTest, ListenerKeepsItsPlaceWithoutAUserOrModel)
{
    MoveListener(pf::Float3{1, 2, 3});
    Sound().SetListenerPos(nullptr);
    UserInfor modelless;
    Sound().SetListenerPos(&modelless);
    EXPECT_EQ(Sound().GetListenerPos(), (pf::Float3{1, 2, 3}));
}

TEST_F(GameSoundMgrTest, EffectsOffSilencesEveryEffectButNotMusic)
{
    // Names and tables are filled in first and the positioned sounds are asked for at the
    // listener's place, so that the switch is the only thing that can silence them.
    Sound().PreloadSkillSounds();
    LoadWeaponTables({MakeItem(101, 3, 0)}, {Effect(101, 0, "rifle_shot")});
    Sound().PreloadGunSounds();
    Common::GetMyClientData()->bEffectOff = true;
    UserInfor user;
    user.btChar = 2;
    user.btWeapon1 = 3;
    const pf::Float3 here{0, 0, 0};
    EXPECT_EQ(Sound().Play2D("ui.ogg"), kNone);
    EXPECT_EQ(Sound().Play("ui.ogg", here, GameSoundMgr::kRangeLoud), kNone);
    EXPECT_EQ(Sound().PlayGun(0, 3, here, GameSoundMgr::kRangeLoud), kNone);
    EXPECT_EQ(Sound().PlayGun(user, here, GameSoundMgr::kRangeLoud), kNone);
    EXPECT_EQ(Sound().PlaySkillVoice(user, here, GameSoundMgr::kRangeLoud), kNone);
    EXPECT_EQ(Sound().PlaySkill(2, here, GameSoundMgr::kRangeLoud), kNone);
    EXPECT_EQ(Sound().PlaySkillS(2, here, GameSoundMgr::kRangeLoud), kNone);
    EXPECT_EQ(Sound().PlaySkillF(2, here, GameSoundMgr::kRangeLoud), kNone);
    EXPECT_EQ(Sound().PlayReloadRifleSound(3, 0, here, GameSoundMgr::kRangeLoud), kNone);
    EXPECT_EQ(Sound().PlayReloadPistolSound(3, 0, here, GameSoundMgr::kRangeLoud), kNone);
    EXPECT_EQ(UtilSound::PlayButtonClick(), kNone);
    // The ids alone would not show a sound that was started and its id dropped; the recorder does.
    EXPECT_TRUE(Audio().Effects().empty());

    // Music is governed by a flag of its own.
    Sound().PlayBGM("town.ogg", true);
    EXPECT_EQ(Audio().CurrentMusic(), "town.ogg");
    EXPECT_TRUE(Audio().MusicPlaying());
}

TEST_F(GameSoundMgrTest, MusicOffKeepsTheCurrentTrackAndItsVolume)
{
    Sound().PlayBGM("lobby.ogg", true);
    Sound().SetVolumeBGM(0.4f);
    Common::GetMyClientData()->bMusicOff = true;
    // The refusal has to come before the old track is stopped, or muted music would end here
    // instead of playing on.
    Sound().PlayBGM("battle.ogg", false);
    Sound().SetVolumeBGM(0.9f);
    EXPECT_EQ(Audio().CurrentMusic(), "lobby.ogg");
    EXPECT_TRUE(Audio().MusicPlaying());
    EXPECT_FLOAT_EQ(Sound().GetVolumeBGM(), 0.4f);
    EXPECT_EQ(Audio().Events(Op::PlayMusic).size(), 1u);
    // Stopping works regardless, and effects still play.
    EXPECT_NE(Sound().Play2D("ui.ogg"), kNone);
    Sound().StopBGM();
    EXPECT_FALSE(Audio().MusicPlaying());
}

// Nothing is called on the sound manager when the settings change, so it has to look up the flags
// at each request and must not keep a copy.
TEST_F(GameSoundMgrTest, StoredMuteSettingsTakeEffectAtTheNextCall)
{
    m_rig->Prefs().SetBool("SS", true);
    m_rig->Prefs().SetBool("SB", true);
    Common::MyClient::LoadConfig();
    EXPECT_EQ(Sound().Play2D("ui.ogg"), kNone);
    Sound().PlayBGM("lobby.ogg", true);
    EXPECT_FALSE(Audio().MusicStarted());
    m_rig->Prefs().SetBool("SS", false);
    m_rig->Prefs().SetBool("SB", false);
    Common::MyClient::LoadConfig();
    EXPECT_NE(Sound().Play2D("ui.ogg"), kNone);
    Sound().PlayBGM("lobby.ogg", true);
    EXPECT_TRUE(Audio().MusicPlaying());
}

TEST_F(GameSoundMgrTest, NewTrackStopsThePlayingOneAndStopAllEndsEverything)
{
    Sound().PlayBGM("lobby.ogg", true);
    // The arguments after the file are gain, loop, pitch and pan. The effect loops so that it
    // still counts as playing when the music changes.
    const std::uint32_t a = Sound().Play2D("a.ogg", 0.5f, true, 1.2f, -0.3f);
    const pf::AudioRecorder::Effect* looped = Audio().FindEffect(a);
    ASSERT_NE(looped, nullptr);
    EXPECT_TRUE(looped->loop);
    EXPECT_FLOAT_EQ(looped->gain, 0.5f);
    EXPECT_FLOAT_EQ(looped->pitch, 1.2f);
    EXPECT_FLOAT_EQ(looped->pan, -0.3f);

    Sound().PlayBGM("battle.ogg", false);
    const std::vector<pf::AudioRecorder::Event>& log = Audio().Log();
    // Ensures that the last two entries exist; they show that the old track is stopped directly
    // before the new one starts.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 2].op, Op::StopMusic);
    EXPECT_EQ(log.back().op, Op::PlayMusic);
    EXPECT_EQ(Audio().CurrentMusic(), "battle.ogg");
    EXPECT_FALSE(Audio().MusicLoops());
    EXPECT_EQ(Audio().PlayingEffectCount(), 1u); // music changes leave effects alone

    Sound().StopAllEffectsAndPlayBGM("result.ogg", false);
    EXPECT_EQ(Audio().PlayingEffectCount(), 0u);
    EXPECT_EQ(Audio().CurrentMusic(), "result.ogg");

    Sound().Play2D("b.ogg");
    Sound().StopAll();
    EXPECT_EQ(Audio().PlayingEffectCount(), 0u);
    EXPECT_FALSE(Audio().MusicStarted());
    // StopMusic is the last entry, so the music is stopped after the effects.
    EXPECT_EQ(Audio().Log().back().op, Op::StopMusic);
}

TEST_F(GameSoundMgrTest, StopEffectById)
{
    const std::uint32_t a = Sound().Play2D("a.ogg");
    const std::uint32_t b = Sound().Play2D("b.ogg");
    Sound().StopEffect(a);
    ASSERT_NE(Audio().FindEffect(a), nullptr);
    EXPECT_EQ(Audio().FindEffect(a)->state, pf::AudioRecorder::EffectState::Stopped);
    ASSERT_NE(Audio().FindEffect(b), nullptr);
    EXPECT_EQ(Audio().FindEffect(b)->state, pf::AudioRecorder::EffectState::Playing);
}

TEST_F(GameSoundMgrTest, SkillSoundNamesByHero)
{
    Sound().PreloadSkillSounds();
    const pf::Float3 here{0, 0, 0};
    // Heroes whose names follow the usual _s and _f endings are mixed with ones that do not: 13,
    // 18, 20 and 24 have names of their own, and 18 and 24 have no finish sound.
    const struct
    {
        unsigned char hero;
        const char* start;
        const char* finish; // null: none
    } cases[] = {
        {1, "skill_effect1_s.ogg", "skill_effect1_f.ogg"},
        {13, "skill_effect13_equip.ogg", "skill_effect13_frog.ogg"},
        {18, "skill_effect18_a.ogg", nullptr},
        {20, "skill_effect20_buff.ogg", "skill_effect20_debuff.ogg"},
        {24, "skill_effect24_buff.ogg", nullptr},
        {28, "skill_effect28_s.ogg", "skill_effect28_f.ogg"},
    };
    for (const auto& c : cases)
    {
        const std::string n = std::to_string(c.hero);
        // Counts what earlier heroes played, so that only the files added in this pass are
        // compared below: three without a finish sound, otherwise four.
        const std::size_t before = Audio().Effects().size();
        ASSERT_NE(Sound().PlaySkillVoice(c.hero, here, 1.0f), kNone);
        ASSERT_NE(Sound().PlaySkill(c.hero, here, 1.0f), kNone);
        ASSERT_NE(Sound().PlaySkillS(c.hero, here, 1.0f), kNone);
        EXPECT_EQ(Sound().PlaySkillF(c.hero, here, 1.0f) == kNone, c.finish == nullptr) << int(c.hero);
        std::vector<std::string> expected{"skill" + n + ".ogg", "skill_effect" + n + ".ogg", c.start};
        if (c.finish != nullptr)
            expected.push_back(c.finish);
        const std::vector<std::string> all = PlayedFiles();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), expected);
    }
    UserInfor user;
    user.btChar = 20;
    Sound().PlaySkillF(user, here, 1.0f);
    EXPECT_EQ(PlayedFiles().back(), "skill_effect20_debuff.ogg");
    // Numbers outside 1-28 play nothing.
    EXPECT_EQ(Sound().PlaySkillVoice(static_cast<unsigned char>(0), here, 1.0f), kNone);
    EXPECT_EQ(Sound().PlaySkill(static_cast<unsigned char>(29), here, 1.0f), kNone);
}

TEST_F(GameSoundMgrTest, ReloadSoundsByCartridgeType)
{
    std::vector<StItemData> items;
    std::vector<StWeaponEffect> effects;
    for (std::uint8_t cartridge = 0; cartridge <= 7; ++cartridge)
    {
        // Item key, weapon number and slot. Cartridge type 6, for example, becomes item 206 and
        // weapon 26, and the record added next ties that item to type 6.
        items.push_back(MakeItem(200 + cartridge, 20 + cartridge, 0));
        effects.push_back(Effect(200 + cartridge, cartridge, ""));
    }
    LoadWeaponTables(items, effects);
    // Indexed by cartridge type: 1 and 6 have sounds of their own, 7 has none, and the others
    // share the plain reload sound.
    const char* rifle[8] = {
        "rifle_reload.ogg", "rifle_reload_water.ogg", "rifle_reload.ogg",  "rifle_reload.ogg",
        "rifle_reload.ogg", "rifle_reload.ogg",       "Icegun_reload.ogg", nullptr};
    const char* pistol[8] = {
        "pistol_reload.ogg", "pistol_reload_water.ogg", "pistol_reload.ogg", "pistol_reload.ogg",
        "pistol_reload.ogg", "pistol_reload.ogg",       "Icegun_reload.ogg", nullptr};
    const pf::Float3 here{0, 0, 0};
    for (int cartridge = 0; cartridge <= 7; ++cartridge)
    {
        // Both calls ask for the same weapon in slot 0, so the choice between the rifle and the
        // pistol sound lies in the method called and not in the slot.
        const std::uint32_t r = Sound().PlayReloadRifleSound(20 + cartridge, 0, here, 10.0f);
        const std::uint32_t p = Sound().PlayReloadPistolSound(20 + cartridge, 0, here, 10.0f);
        if (rifle[cartridge] == nullptr)
        {
            EXPECT_EQ(r, kNone);
            EXPECT_EQ(p, kNone);
            continue;
        }
        ASSERT_NE(r, kNone) << cartridge;
        ASSERT_NE(p, kNone) << cartridge;
        ASSERT_NE(Audio().FindEffect(r), nullptr);
        EXPECT_EQ(Audio().FindEffect(r)->file, rifle[cartridge]);
        ASSERT_NE(Audio().FindEffect(p), nullptr);
        EXPECT_EQ(Audio().FindEffect(p)->file, pistol[cartridge]);
    }
    // A weapon without a record reloads as cartridge type 0; the position still counts.
    EXPECT_EQ(FileOf(Sound().PlayReloadRifleSound(99, 1, here, 10.0f)), "rifle_reload.ogg");
    // 4 x 4 = 16 exceeds the range of 10.
    EXPECT_EQ(Sound().PlayReloadRifleSound(99, 1, pf::Float3{0, 4, 0}, 10.0f), kNone);
}

TEST_F(GameSoundMgrTest, GunSoundsBySlotAndUser)
{
    // Weapon number 41 exists in both slots with different sounds, so a lookup has to use slot and
    // number together. Item 304 has no record and therefore no sound name.
    LoadWeaponTables({MakeItem(301, 41, 0), MakeItem(302, 42, 0), MakeItem(303, 41, 1), MakeItem(304, 43, 0)},
                     {Effect(301, 0, "gun41"), Effect(302, 0, "gun42"), Effect(303, 0, "pistol41")});
    Sound().PreloadGunSounds();
    const pf::Float3 here{0, 0, 0};
    EXPECT_EQ(FileOf(Sound().PlayGun(0, 41, here, 10.0f)), "gun41.ogg");
    EXPECT_EQ(FileOf(Sound().PlayGun(1, 41, here, 10.0f)), "pistol41.ogg");
    EXPECT_EQ(Sound().PlayGun(1, 42, here, 10.0f), kNone);
    EXPECT_EQ(Sound().PlayGun(0, 43, here, 10.0f), kNone); // no weapon-effect record
    EXPECT_EQ(Sound().PlayGun(2, 41, here, 10.0f), kNone);
    UserInfor user;
    // A new user starts in slot 0, so btWeapon1 is used until btCurWeaponSlot is set to 1 and
    // btWeapon2 takes over.
    user.btWeapon1 = 42;
    user.btWeapon2 = 41;
    EXPECT_EQ(FileOf(Sound().PlayGun(user, here, 10.0f)), "gun42.ogg");
    user.btCurWeaponSlot = 1;
    EXPECT_EQ(FileOf(Sound().PlayGun(user, here, 10.0f)), "pistol41.ogg");
    user.btCurWeaponSlot = 2;
    EXPECT_EQ(Sound().PlayGun(user, here, 10.0f), kNone);
    const std::vector<std::string>& preloaded = Audio().Preloaded();
    // The names in the table have no extension; the manager adds .ogg.
    for (const char* file : {"gun41.ogg", "gun42.ogg", "pistol41.ogg"})
        EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), file), preloaded.end()) << file;

    // Filling again keeps the names already known.
    ReferenceManager::Item.Release();
    LoadWeaponTables({MakeItem(301, 41, 0), MakeItem(305, 44, 0)},
                     {Effect(301, 0, "renamed"), Effect(305, 0, "gun44")});
    // A second preload only adds. Weapon 41 keeps gun41 although its record now says renamed, 44
    // is new, and 42 still plays although the new tables no longer contain it.
    Sound().PreloadGunSounds();
    EXPECT_EQ(FileOf(Sound().PlayGun(0, 41, here, 10.0f)), "gun41.ogg");
    EXPECT_EQ(FileOf(Sound().PlayGun(0, 44, here, 10.0f)), "gun44.ogg");
    EXPECT_EQ(FileOf(Sound().PlayGun(0, 42, here, 10.0f)), "gun42.ogg");
}

TEST_F(GameSoundMgrTest, PreloadListsInOrder)
{
    // Empty tables, so this preload finds no further gun sounds to add to the list.
    LoadWeaponTables({}, {});
    EXPECT_TRUE(Sound().Preload());
    std::vector<std::string> preloaded;
    for (const auto& e : Audio().Events(Op::Preload))
        preloaded.push_back(e.file);
    std::vector<std::string> skills;
    for (int n = 1; n <= 28; ++n)
        skills.push_back("skill" + std::to_string(n) + ".ogg");
    for (const char* extra :
         {"skill_effect1.ogg", "skill_effect9.ogg", "skill_effect2_s.ogg", "skill_effect2_f.ogg"})
        skills.push_back(extra);
    // grenade_expolsion.ogg appears twice. Each request is a separate event in the recorder, so
    // both entries are needed for the sequences to match.
    const std::vector<std::string> common = {"die.ogg",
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
                                             "skykong.ogg"};
    std::vector<std::string> expected = skills;
    expected.insert(expected.end(), common.begin(), common.end());
    // Gun sounds of earlier tests may come first: the tables only grow.
    ASSERT_GE(preloaded.size(), expected.size());
    // Compares only the tail. The expected list has 28 + 4 skill files and 36 common ones, 68 in
    // all, so the last 68 events must match in order.
    EXPECT_EQ(std::vector<std::string>(preloaded.end() - static_cast<long>(expected.size()), preloaded.end()),
              expected);
    // The reload sound of cartridge type 6 is played on demand without being preloaded.
    EXPECT_EQ(std::find(preloaded.begin(), preloaded.end(), "Icegun_reload.ogg"), preloaded.end());
}

// The click obeys the same effects switch as other sounds, as the test with effects off shows, and
// is started with neutral settings.
TEST_F(GameSoundMgrTest, ButtonClickIsAPlainEffect)
{
    const std::uint32_t id = UtilSound::PlayButtonClick();
    const pf::AudioRecorder::Effect* click = Audio().FindEffect(id);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->file, "button.ogg");
    EXPECT_FLOAT_EQ(click->gain, 1.0f);
    EXPECT_FALSE(click->loop);
    EXPECT_FLOAT_EQ(click->pitch, 1.0f);
    EXPECT_FLOAT_EQ(click->pan, 0.0f);
}

} // namespace
