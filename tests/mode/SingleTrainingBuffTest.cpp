// The shooting range's own buffs: made under ids of its own that skip the ones in use, held by their user,
// and collected again once expired.
#include "Mode/SingleTrainingMode.h"

#include "Battle/GameScene.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"

#include "support/BattleStatics.h"

#include <gtest/gtest.h>

namespace
{

// Users and buffs live in global managers, so every test starts and ends with a reset. SetUp
// initialises the Manager before resetting the battle statics, and TearDown runs the same pair
// backwards, so the reset always happens while the Manager exists.
class SingleTrainingBuffTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Manager::Initialize();
        testsupport::BattleStatics::Reset();
    }
    void TearDown() override
    {
        testsupport::BattleStatics::Reset();
        Manager::Finalize();
    }
};

TEST_F(SingleTrainingBuffTest, BuffsAreMadeForTheirUserAndCollectedOnceExpired)
{
    UserInfor& owner = *Manager::User()->AllocUser(1);
    owner.uUserSeq = 1;
    UserInfor& target = *Manager::User()->AllocUser(2);
    target.uUserSeq = 2;
    GameScene* scene = new GameScene();

    ASSERT_TRUE(Mode::SingleTraining::CastingBuffer(6, owner, target, *scene));
    ASSERT_TRUE(Mode::SingleTraining::CastingBuffer(7, owner, target, *scene));
    // 99 is no buff this mode makes: the call returns false and the target's set stays at two.
    EXPECT_FALSE(Mode::SingleTraining::CastingBuffer(99, owner, target, *scene));
    ASSERT_EQ(target.setBuffId.size(), 2u);
    EXPECT_TRUE(owner.setBuffId.empty());
    std::vector<CBuff*> made;
    for (std::uint32_t id : target.setBuffId)
    {
        CBuff* buff = g_BuffManager.FindBuff(id);
        ASSERT_NE(buff, nullptr);
        EXPECT_EQ(buff->GetOwnerUserSeq(), 1u);
        EXPECT_EQ(buff->GetGameScene(), scene);
        EXPECT_EQ(buff->GetTargetId(), 2u) << "a cook buff holds its eater as its target";
        made.push_back(buff);
    }
    EXPECT_NE(made[0]->GetBuffId(), made[1]->GetBuffId());

    // Only the expired one is collected, and it leaves every user's list.
    made[0]->SetExpired(true);
    // The id is also put into the owner's set by hand. Cleaning only the target's set would leave
    // it there and fail the check below.
    owner.setBuffId.insert(made[0]->GetBuffId());
    const std::uint32_t gone = made[0]->GetBuffId();
    // The registry is a local map with both buffs, so the returned list must pick out made[0] by
    // its expired flag.
    std::map<std::uint32_t, CBuff*> registry = {{made[1]->GetBuffId(), made[1]}, {gone, made[0]}};
    EXPECT_EQ(Mode::SingleTraining::DestroyBufferProcess(registry), std::vector<CBuff*>{made[0]});
    EXPECT_EQ(target.setBuffId.count(gone), 0u);
    EXPECT_TRUE(owner.setBuffId.empty());
    EXPECT_EQ(target.setBuffId.size(), 1u);
    // The scene was created with new, so the test gives up its reference here.
    scene->release();
}

} // namespace
