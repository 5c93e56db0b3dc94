// The index of the heroes' skills: how each hero uses its skill from the button, which routine does the
// skill's work, and which object or buff it leaves in the world.
#include "SkillFixture.h"

#include "Hero/BavaSkillObject.h"
#include "Hero/BebeIceObject.h"
#include "Hero/CElectricDeBuff.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/CKarogTurret.h"
#include "Hero/CMagoTotem.h"
#include "Hero/CPupuTrap.h"
#include "Hero/CWheellegSpeedUpBuff.h"
#include "Hero/ChooChooStimPackBuff.h"
#include "Hero/CookObject.h"
#include "Hero/CookerSkillObject.h"
#include "Hero/MushMushroom.h"
#include "Hero/PlugObject.h"
#include "Hero/SwinyCarrot.h"
#include "Hero/VivellyObject.h"

namespace
{

using battletest::SkillFixture;
using TouchEventType = pf::Widget::TouchEventType;

// Each value picks the branch of the first test's switch that plays the presses and checks the
// result. Direct and Charges share one branch and differ only in the skill count expected before
// it, 1 or 3. A new value needs its own case, or its heroes pass with no press checked.
enum class Use
{
    Direct,     // the release starts the skill
    Armed,      // the first press arms it (blue button)
    TwoPresses, // a throw, then the teleport
    TouchDown,  // the touch starts it, not the release
    Charges,    // direct, with three charges
    FlatGround, // direct, only on a surface facing straight up
    None,
};

using Routine = void (GameScene::*)(UserInfor*);
using IsKind = bool (*)(const CEntityObject*);
using IsBuff = bool (*)(const CBuff*);

// Has the exact signature of IsKind, so a table row can hold Is<SomeClass> as a plain pointer. The
// cast also accepts classes derived from T, and a null object gives false.
template <class T> bool Is(const CEntityObject* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}
template <class T> bool IsBuffOf(const CBuff* buff)
{
    return dynamic_cast<const T*>(buff) != nullptr;
}

// One hero's row. The tests decide by the null pointers, not by the type codes: object is read
// only where isObject is set, buff only where isBuff is set, so each pair has to be filled
// together.
struct HeroSkill
{
    unsigned char hero;
    Use use;
    Routine routine; // none where the skill motion itself does the work
    EEntityObjectType object;
    IsKind isObject;
    EBuffType buff;
    IsBuff isBuff;
};

constexpr EEntityObjectType kNoObject = ENTITY_OBJECT_NONE;
constexpr EBuffType kNoBuff = BUFF_TYPE_NONE;

// Both tests walk this table from top to bottom and take the hero number from the row, not from
// its position. A hero without a row is not tested at all.
const HeroSkill kIndex[] = {
    {1, Use::Direct, &GameScene::UpdateAssaultSkill, kNoObject, nullptr, kNoBuff, nullptr},
    {2, Use::Armed, &GameScene::UpdateMedicSkill, kNoObject, nullptr, kNoBuff, nullptr},
    {3, Use::Direct, &GameScene::UpdateBomberSkill, kNoObject, nullptr, kNoBuff, nullptr},
    {4, Use::Direct, nullptr, kNoObject, nullptr, kNoBuff, nullptr},
    {5, Use::Direct, &GameScene::UpdateGhostSkill, kNoObject, nullptr, kNoBuff, nullptr},
    {6, Use::Direct, nullptr, kNoObject, nullptr, kNoBuff, nullptr},
    {7, Use::Direct, &GameScene::UpdateLauncherSkill, kNoObject, nullptr, kNoBuff, nullptr},
    {8, Use::Direct, nullptr, kNoObject, nullptr, kNoBuff, nullptr},
    {9, Use::Armed, &GameScene::UpdateHookSkill, kNoObject, nullptr, kNoBuff, nullptr},
    {10, Use::Direct, &GameScene::UpdateDesperadoSkill, kNoObject, nullptr, kNoBuff, nullptr},
    {11, Use::Direct, &GameScene::UpdateMyocatSkill, kNoObject, nullptr, kNoBuff, nullptr},
    {12, Use::Direct, nullptr, kNoObject, nullptr, kNoBuff, nullptr},
    {13, Use::Direct, &GameScene::UpdateCarogSkill, ENTITY_OBJECT_KAROG_TURRET, Is<CKarogTurret>, kNoBuff,
     nullptr},
    {14, Use::Direct, &GameScene::UpdateWheellegSkill, kNoObject, nullptr, BUFF_TYPE_WHEELLEG_SPEED_UP,
     IsBuffOf<CWheellegSpeedUpBuff>},
    {15, Use::Direct, &GameScene::UpdateCreamySkill, ENTITY_OBJECT_PUPU_TRAP, Is<CPupuTrap>, kNoBuff,
     nullptr},
    {16, Use::Direct, &GameScene::UpdateAirSkill, kNoObject, nullptr, kNoBuff, nullptr},
    {17, Use::Armed, &GameScene::UpdateElectricSkill, kNoObject, nullptr, BUFF_TYPE_ELECTRIC_DEBUFF,
     IsBuffOf<CElectricDeBuff>},
    {18, Use::Direct, &GameScene::UpdateBlade, kNoObject, nullptr, kNoBuff, nullptr},
    {19, Use::TwoPresses, &GameScene::UpdateSwinySkill, ENTITY_OBJECT_SWINY_CARROT, Is<SwinyCarrot>, kNoBuff,
     nullptr},
    {20, Use::Direct, &GameScene::UpdateMagoSkill, ENTITY_OBJECT_MAGO_TOTEM, Is<CMagoTotem>, kNoBuff,
     nullptr},
    {21, Use::Direct, &GameScene::UpdatePlugSkill, ENTITY_OBJECT_PLUG_DRONE, Is<PlugObject>, kNoBuff,
     nullptr},
    {22, Use::Direct, &GameScene::UpdateChooChooSkill, kNoObject, nullptr, BUFF_TYPE_STIM_PACK,
     IsBuffOf<ChooChooStimPackBuff>},
    {23, Use::Armed, nullptr, ENTITY_OBJECT_VIVELLY_TANK, Is<VivellyObject>, kNoBuff, nullptr},
    {24, Use::FlatGround, &GameScene::UpdateCookerSkill, ENTITY_OBJECT_COOKER_SKILL, Is<CookerSkillObject>,
     kNoBuff, nullptr},
    {25, Use::Direct, &GameScene::UpdateBavaSkill, ENTITY_OBJECT_BAVA_SKILL, Is<BavaSkillObject>, kNoBuff,
     nullptr},
    {26, Use::Charges, &GameScene::UpdateMushSkill, ENTITY_OBJECT_MUSH_MUSHROOM, Is<MushMushroom>, kNoBuff,
     nullptr},
    {27, Use::TouchDown, nullptr, ENTITY_OBJECT_BEBE_ICE, Is<BebeIceObject>, kNoBuff, nullptr},
    {28, Use::None, nullptr, kNoObject, nullptr, kNoBuff, nullptr},
};

// The motion values the scene records in motionsOn: kSkill for the skill itself, kThrow for the
// first press of a TwoPresses hero.
constexpr int kSkill = 256;
constexpr int kThrow = 128;

class HeroSkillIndexTest : public SkillFixture
{
protected:
    // All heroes run one after another on the same fixture, and the checks compare whole counts
    // and lists, so one press left over from the last hero would fail the next. Ready comes last
    // so that nothing it sets is wiped by the resets.
    void Fresh(unsigned char hero)
    {
        me->uState = 0;
        Cloud::CharData::SetStartSkill(false);
        Skill::ResetSkillData();
        scene->motionsOn.clear();
        scene->skillStarts = 0;
        // The FlatGround branch leaves this true; without the reset the heroes after it would
        // start with a surface under their aim.
        scene->mapHit = false;
        Ready(hero);
    }
};

TEST_F(HeroSkillIndexTest, EveryHeroUsesItsSkillTheWayTheIndexSays)
{
    Cloud::NetData::SetIsOffline(true);
    for (const HeroSkill& row : kIndex)
    {
        // The cast makes the trace show a number; an unsigned char would be printed as a
        // character.
        SCOPED_TRACE(int(row.hero));
        Fresh(row.hero);
        EXPECT_EQ(Skill::GetMaxSkillCount(row.hero), row.use == Use::Charges ? 3 : 1);
        switch (row.use)
        {
        case Use::Direct:
        case Use::Charges:
            Release();
            EXPECT_EQ(scene->skillStarts, 1);
            EXPECT_EQ(scene->motionsOn, std::vector<int>{kSkill});
            break;
        case Use::Armed:
            Release();
            EXPECT_EQ(scene->skillStarts, 0);
            // Arming shows only in this flag, not in skillStarts. Fresh clears it, so the next
            // hero does not begin already armed.
            EXPECT_TRUE(Cloud::CharData::GetStartSkill());
            // The tank is ridden at once; the others wait for a target.
            EXPECT_EQ(scene->motionsOn, row.hero == 23 ? std::vector<int>{kSkill} : std::vector<int>{});
            break;
        case Use::TwoPresses:
            Release();
            EXPECT_EQ(scene->motionsOn, std::vector<int>{kThrow});
            EXPECT_EQ(scene->skillStarts, 0);
            // Clears the state by hand between the presses, so the second release meets a user
            // with no motion running and counts as the skill start.
            me->uState = 0;
            Release();
            EXPECT_EQ(scene->skillStarts, 1);
            break;
        case Use::TouchDown:
            // The release goes first to show that it does nothing by itself; only then does the
            // touch bring the motion.
            Release();
            EXPECT_TRUE(scene->motionsOn.empty());
            Touch(TouchEventType::Began);
            EXPECT_EQ(scene->motionsOn, std::vector<int>{kSkill});
            EXPECT_EQ(scene->skillStarts, 0);
            break;
        case Use::FlatGround:
            // Fresh left mapHit false, so this release finds no surface and must not start
            // anything. The second one has a hit with the normal (0, 1, 0), and the count goes
            // from 0 to 1.
            Release();
            EXPECT_EQ(scene->skillStarts, 0);
            scene->mapHit = true;
            scene->mapNormal = pf::Float3(0.0f, 1.0f, 0.0f);
            Release();
            EXPECT_EQ(scene->skillStarts, 1);
            break;
        case Use::None:
            EXPECT_FALSE(scene->CheckCanUseSkill());
            Release();
            Touch(TouchEventType::Began);
            EXPECT_TRUE(scene->motionsOn.empty());
            break;
        }
        // The routine does nothing to a user outside its skill.
        if (row.routine != nullptr)
        {
            // The presses above may have left state bits on the user, so they are cleared before
            // the routine is called directly. Only the state is compared afterwards.
            me->uState = 0;
            (scene->*row.routine)(me);
            EXPECT_EQ(me->uState, 0u);
        }
    }
}

TEST_F(HeroSkillIndexTest, EachSkillObjectAndBuffIsMadeAsItsOwnKind)
{
    // One counter serves objects and buffs, raised before each use, so no id is given twice: hero
    // 13's turret gets 101, hero 14's buff 102, hero 15's trap 103.
    std::uint32_t id = 100;
    for (const HeroSkill& row : kIndex)
    {
        SCOPED_TRACE(int(row.hero));
        if (row.isObject != nullptr)
        {
            CEntityObject* object = g_EntityObjectManager.CreateEntityObject(++id, row.object, nullptr);
            // A failed ASSERT leaves the whole test, not just this row, because the next lines use
            // the pointer.
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->GetType(), row.object);
            // The type code alone could match on an object of the wrong class, so the class is
            // checked as well.
            EXPECT_TRUE(row.isObject(object));
        }
        if (row.isBuff != nullptr)
        {
            CBuff* buff = g_BuffManager.CreateBuff(++id, static_cast<std::uint32_t>(row.buff));
            ASSERT_NE(buff, nullptr);
            EXPECT_TRUE(row.isBuff(buff));
        }
    }
}

} // namespace
