#include "UtilFunction/UtilAnimation.h"

#include "Cloud/CharData.h"
#include "System/Animate3DExtends.h"

#include "pf/Model3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

namespace equip = UtilAnimation::Equip;

TEST(UtilAnimationTest, SkillAnimationsByItemAndType)
{
    pf::test::Rig rig;
    equip::RegistAnimation();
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

    EXPECT_NE(equip::GetShotAnimation(1, 21), nullptr);
    EXPECT_NE(equip::GetReloadAnimation(0, 113), nullptr);
    EXPECT_EQ(equip::GetReloadAnimation(1, 21), nullptr);
    const equip::SkillAnimation* repeat = equip::GetSkillAnimation(5, 9);
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->action, equip::Repeat);
    EXPECT_EQ(repeat->p1, 1);
    EXPECT_EQ(repeat->p3, 3);
}

TEST(UtilAnimationTest, AKeyKeepsItsFirstEntry)
{
    pf::test::Rig rig;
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

    equip::AddAnimation(7, 78, "nowhere.c3b", equip::Skill);
    EXPECT_EQ(equip::GetSkillAnimation(7, 78), nullptr);
    pf::ModelBook::Get().MarkMissing("missing.c3b");
    equip::AddAnimation(4, 79, "missing.c3b", equip::Skill);
    EXPECT_FALSE(equip::IsSkillAnimation(79, 4));
}

// Each request is a fresh action over the whole stored clip; a pair without a clip gives none.
TEST(UtilAnimationTest, CharacterAnimateOfAStoredPair)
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

    EXPECT_EQ(UtilAnimation::CreateCharacterAnimate(9, 0), nullptr);
    EXPECT_EQ(UtilAnimation::CreateCharacterAnimate(24, 4), nullptr);
}

} // namespace
