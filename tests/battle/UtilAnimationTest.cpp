/*
 * Checks how item skins and character states are turned into clips, and how those clips become
 * actions on model nodes. Most cases take one path: create a rig, fill a registry, look an entry
 * up by its key and compare the clip's file name or time range. Registration has to come before
 * lookup, since the fixture releases the stored animations around each case. The later cases go on
 * to run or inspect the actions, on a screen node and on a user's weapon and costume models.
 */
#include "UtilFunction/UtilAnimation.h"

#include "Cloud/CharData.h"
#include "Common/UserInfor.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"

#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

namespace equip = UtilAnimation::Equip;

// The clip store and the skins' registry live for the process: each case starts and ends without them.
class UtilAnimationTest : public ::testing::Test
{
protected:
    void SetUp() override { UtilAnimation::ReleaseAnimations(); }
    void TearDown() override { UtilAnimation::ReleaseAnimations(); }
};

TEST_F(UtilAnimationTest, SkillAnimationsByItemAndType)
{
    // The rig is declared first in each case, so it is destroyed last, after any local node
    // references that follow it.
    pf::test::Rig rig;
    equip::RegistAnimation();
    // IsSkillAnimation takes the item and then the part type, while GetSkillAnimation takes the
    // slot and then the item. The type is one above the slot here: {9, 6} is the entry that
    // GetSkillAnimation(5, 9) returns.
    struct Case
    {
        unsigned char item, type;
        bool skill;
    } cases[] = {
        {18, 6, true},
        {36, 6, true},
        {51, 6, true},
        {42, 6, true},
        {66, 6, true},
        {9, 6, true},
        // The same numbers in other parts, or other numbers, have none.
        {18, 2, false},
        {18, 7, false},
        {19, 6, false},
        {42, 0, false},
        {18, 5, false},
        {18, 8, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equip::IsSkillAnimation(c.item, c.type), c.skill) << int(c.item) << "/" << int(c.type);

    // Shot and reload clips are looked up separately, so having one does not imply the other:
    // weapon 21 in slot 1 has a shot clip but no reload clip.
    EXPECT_NE(equip::GetShotAnimation(1, 21), nullptr);
    EXPECT_NE(equip::GetReloadAnimation(0, 113), nullptr);
    EXPECT_EQ(equip::GetReloadAnimation(1, 21), nullptr);
    const equip::SkillAnimation* repeat = equip::GetSkillAnimation(5, 9);
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->action, equip::Repeat);
    EXPECT_EQ(repeat->p1, 1);
    EXPECT_EQ(repeat->p3, 3);
}

TEST_F(UtilAnimationTest, AKeyKeepsItsFirstEntry)
{
    pf::test::Rig rig;
    // The two calls share slot 6 and item 77 but differ in file, action and all three parameters,
    // so even a partial overwrite would show: p2 must stay 2, not become 5.
    equip::AddAnimation(6, 77, "first.c3b", equip::Skill, equip::PlayOnce, 1, 2, 3);
    equip::AddAnimation(6, 77, "second.c3b", equip::Skill, equip::Repeat, 4, 5, 6);
    const equip::SkillAnimation* entry = equip::GetSkillAnimation(6, 77);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->clip->getFile(), "first.c3b");
    EXPECT_EQ(entry->p2, 2);
    EXPECT_TRUE(equip::IsSkillAnimation(77, 7)) << "hair is slot 6";

    equip::AddAnimation(0, 77, "shot_a.c3b", equip::Shot);
    equip::AddAnimation(0, 77, "shot_b.c3b", equip::Shot);
    EXPECT_EQ(equip::GetShotAnimation(0, 77)->getFile(), "shot_a.c3b");

    // This file is not marked missing, so the null result does not come from a failed load.
    equip::AddAnimation(7, 78, "nowhere.c3b", equip::Skill);
    EXPECT_EQ(equip::GetSkillAnimation(7, 78), nullptr);
    // Marking has to precede the add, because an unregistered name can still yield a clip, as
    // first.c3b does above.
    pf::ModelBook::Get().MarkMissing("missing.c3b");
    equip::AddAnimation(4, 79, "missing.c3b", equip::Skill);
    EXPECT_FALSE(equip::IsSkillAnimation(79, 4));
}

// Each request is a fresh action over the whole stored clip; a pair without a clip gives none.
TEST_F(UtilAnimationTest, CharacterAnimateOfAStoredPair)
{
    pf::test::Rig rig;
    // The store only points at clips: keep this one alive past the rig.
    static pf::Ref<pf::Clip3D> clip;
    Cloud::CharData::AddCharacterAnimation(24, 3, "ch02_01_emotion03.c3b");
    clip = Cloud::CharData::GetCharacterAnimation(24, 3);
    ASSERT_NE(clip.get(), nullptr);

    Animate3DExtends* a = UtilAnimation::CreateCharacterAnimate(24, 3);
    Animate3DExtends* b = UtilAnimation::CreateCharacterAnimate(24, 3);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getClip(), clip.get());
    EXPECT_FLOAT_EQ(a->getDuration(), clip->getDuration());
    EXPECT_FLOAT_EQ(a->getFromTime(), 0.0f);

    // Type 24 does have a clip under kind 3, so the second null shows that both halves of the pair
    // must match.
    EXPECT_EQ(UtilAnimation::CreateCharacterAnimate(9, 0), nullptr);
    EXPECT_EQ(UtilAnimation::CreateCharacterAnimate(24, 4), nullptr);
}

// Zeroes the whole row before setting the kind, so code that reads another field gets 0 instead of
// leftover stack bytes.
StWeaponData Row(unsigned char kind)
{
    StWeaponData row;
    std::memset(&row, 0, sizeof row);
    row.m_byAnimationType = kind;
    return row;
}

// Maps a null clip to an empty name, so a failed lookup appears as a mismatch for its case and the
// loop continues.
std::string FileOf(const pf::Clip3D* clip)
{
    return clip ? clip->getFile() : "";
}

// The registry by type and kind: type 9 and pairs outside the table have none; a knife row asks
// the plain kind for the types that ignore the weapon.
TEST_F(UtilAnimationTest, RegistryLookupsByTypeAndWeapon)
{
    pf::test::Rig rig;
    UtilAnimation::RegisterCharacterAnimations();
    for (unsigned char kind = 0; kind <= 7; ++kind)
        EXPECT_EQ(UtilAnimation::GetCharacterAnimation(9, kind), nullptr) << int(kind);
    EXPECT_EQ(UtilAnimation::GetCharacterAnimation(2, static_cast<unsigned char>(1)), nullptr);
    // Kinds 32 and 33 sit on either side of the limit for type 25: the first has a clip, the
    // second gives null.
    EXPECT_EQ(UtilAnimation::GetCharacterAnimation(25, static_cast<unsigned char>(33)), nullptr);
    EXPECT_EQ(FileOf(UtilAnimation::GetCharacterAnimation(25, static_cast<unsigned char>(32))),
              "ch02_01_emotion37.c3b");

    // The row's kind is 4, and the kind column holds what the lookup should make of it. Type 2
    // ignores the weapon and drops to 0, giving the pump clip; type 10 keeps 4 and gives the knife
    // clip.
    const StWeaponData knife = Row(4);
    const struct
    {
        unsigned char type, kind;
        const char* file;
    } cases[] = {
        {2, 0, "ch02_01_pump01.c3b"},        {3, 0, "ch02_01_run_pump01.c3b"}, {4, 0, "ch02_01_cart01.c3b"},
        {5, 0, "ch02_01_run_cart01.c3b"},    {14, 0, "ch02_01_die.c3b"},       {17, 0, "ch02_01_grenade.c3b"},
        {18, 0, "ch02_01_run_grenade.c3b"},  {21, 0, "ch02_01_item1.c3b"},     {10, 4, "ch02_01_knife01.c3b"},
        {8, 4, "ch02_01_run_knife01_1.c3b"}, {15, 4, "ch02_01_reload02.c3b"},  {22, 4, "ch02_01_shot02.c3b"},
        {0, 4, "ch02_01_idle05.c3b"},
    };
    for (const auto& c : cases)
    {
        // Checking the chosen kind before the file tells a wrong kind apart from a wrong table
        // entry.
        EXPECT_EQ(UtilAnimation::GetAnimTypeByWeapon(c.type, &knife), c.kind) << int(c.type);
        EXPECT_EQ(FileOf(UtilAnimation::GetCharacterAnimation(c.type, &knife)), c.file) << int(c.type);
    }
}

// No weapon row: the whole-clip form gives the idle clip of kind 0, the time-range form the whole
// idle clip of kind 1; with a row the range is kept.
TEST_F(UtilAnimationTest, WithoutAWeaponRowBothFormsFallBackToIdle)
{
    pf::test::Rig rig;
    UtilAnimation::RegisterCharacterAnimations();
    const StWeaponData* none = nullptr;
    Animate3DExtends* whole = UtilAnimation::CreateCharacterAnimate(10, none);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getClip()->getFile(), "ch02_01_idle07.c3b");
    // The requested 0.2 to 0.4 range is discarded along with type 10: the fallback starts at 0 and
    // lasts the full clip.
    Animate3DExtends* ranged = UtilAnimation::CreateCharacterAnimate(10, none, 0.2f, 0.4f);
    ASSERT_NE(ranged, nullptr);
    EXPECT_EQ(ranged->getClip()->getFile(), "ch02_01_idle01.c3b");
    EXPECT_FLOAT_EQ(ranged->getFromTime(), 0.0f);
    EXPECT_FLOAT_EQ(ranged->getRangeDuration(), ranged->getClip()->getDuration());

    const StWeaponData rifle = Row(1);
    // The last two arguments are start and end times, not start and length: 0.1 to 0.25 gives a
    // range of 0.15 s.
    Animate3DExtends* part = UtilAnimation::CreateCharacterAnimate(10, &rifle, 0.1f, 0.25f);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getClip()->getFile(), "ch02_01_shot01.c3b");
    EXPECT_FLOAT_EQ(part->getFromTime(), 0.1f);
    EXPECT_NEAR(part->getRangeDuration(), 0.15f, 1e-6f);
    // The form taking a kind has no idle fallback, so a type without clips gives null.
    EXPECT_EQ(UtilAnimation::CreateCharacterAnimate(9, static_cast<unsigned char>(1), 0.0f, 1.0f), nullptr);
}

TEST_F(UtilAnimationTest, ItemEquipSequenceRisesFadesAndGoes)
{
    pf::test::Rig rig;
    pf::ScreenRoot* root = pf::ScreenRoot::create();
    rig.Stage().runWithScene(root);
    rig.Advance();
    pf::SceneNode* icon = pf::SceneNode::create();
    icon->setPosition(pf::Float2{10.0f, 20.0f});
    root->addChild(icon);
    // The sequence ends by detaching the icon, which drops the parent's reference. This extra one
    // keeps the node readable for the checks below and is paired with the release at the end.
    icon->retain();
    icon->runAction(UtilAnimation::CreateItemEquipSequence());
    // The icon is still attached at 1.4 s and gone by 1.7 s; meanwhile it rises 50 units, from y
    // 20 to 70.
    rig.AdvanceTime(1.4f, 0.1f);
    EXPECT_NE(icon->getParent(), nullptr);
    rig.AdvanceTime(0.3f, 0.1f);
    EXPECT_EQ(icon->getParent(), nullptr);
    EXPECT_NEAR(icon->getPosition().y, 70.0f, 1e-3f);
    EXPECT_EQ(icon->getOpacity(), 0);
    icon->release();
}

// The skins play on the node of their slot: the pistol skin's shot on the pistol model, the
// helmet skin 51's skill start repeated for hero 17's skill value.
TEST_F(UtilAnimationTest, SkinClipsPlayOnTheirSlotsNode)
{
    pf::test::Rig rig;
    // The character table is loaded before registration because the helmet entry's p2 must equal
    // hero 17's Arg1.
    ASSERT_TRUE(ReferenceManager::Character.Initialize());
    pf::ModelEntry skin;
    pf::ClipRecord clip;
    clip.duration = 2.0f;
    skin.clips.push_back(clip);
    pf::ModelBook::Get().Register("helmet17_skin3.c3b", skin);
    equip::RegistAnimation();

    UserInfor user;
    user.btWeapon2 = 21;
    // Costume index 3 corresponds to registry slot 5 and part type 6, the numbers used for this
    // helmet below.
    user.btCostume[3] = 51;
    pf::Ref<pf::ModelNode> pistol(pf::ModelNode::create());
    pf::Ref<pf::ModelNode> helmet(pf::ModelNode::create());
    user.pWeaponModel[1] = pistol.get();
    user.pCostumeModel[3] = helmet.get();

    equip::PlayShotAnimation(&user);
    // The playing action is read back through the node's user object; the cast gives null if it is
    // of another kind.
    auto* shot = dynamic_cast<Animate3DExtends*>(pistol->getUserObject());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getClip()->getFile(), "pistol15_skin1_shot1.c3b");
    EXPECT_EQ(helmet->getUserObject(), nullptr);

    equip::PlaySkillStartAnimation(&user);
    auto* repeat = dynamic_cast<pf::Repeat*>(helmet->getUserObject());
    ASSERT_NE(repeat, nullptr);
    // The registry keeps the first clip of a key, which may come from an earlier registration.
    const equip::SkillAnimation* entry = equip::GetSkillAnimation(5, 51);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->p2, static_cast<int>(ReferenceManager::Character.GetArg1(17)));
    // The repeat count is p2 divided by the clip length, rounded down: a p2 of 5 over a 2 s clip
    // would give 2 passes. Each pass lasts 2/30 s, not the whole clip.
    const int times = static_cast<int>(static_cast<float>(entry->p2) / entry->clip->getDuration());
    ASSERT_GT(times, 0);
    EXPECT_NEAR(repeat->getDuration(), static_cast<float>(times) * (2.0f / 30.0f), 1e-4f);
    auto* frames = dynamic_cast<Animate3DExtends*>(repeat->getInner());
    ASSERT_NE(frames, nullptr);
    EXPECT_FLOAT_EQ(frames->getFromTime(), 0.0f);

    // Its rest pose leaves the other actions running.
    const std::size_t running = helmet->getRunningActionCount();
    // Type 6 adds one action to the helmet without stopping any; type 2 then leaves the helmet's
    // count unchanged.
    equip::StopSkillAnimation(&user, 6);
    EXPECT_EQ(helmet->getRunningActionCount(), running + 1);
    equip::StopSkillAnimation(&user, 2);
    EXPECT_EQ(helmet->getRunningActionCount(), running + 1);
    // The user is declared before both model references and so outlives them; clearing its raw
    // pointers keeps it from holding released nodes.
    user.pWeaponModel[1] = nullptr;
    user.pCostumeModel[3] = nullptr;
}

} // namespace
