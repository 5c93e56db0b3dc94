// The town going away on the return to the title: users, models, map, registry, stores and listeners
// all gone but the costume options, which the next login renews; then a second town from the same
// process state.
#include "town/TownLifeFixture.h"

#include "Battle/ItemManager.h"
#include "Common/MyClientData.h"
#include "Events/MailBoxSystem.h"
#include "Town/CCharDummy.h"
#include "Town/TownScene.h"

#include "pf/Input.h"

using towntest::TownLifeFixture;

namespace
{

class TownTeardownTest : public TownLifeFixture
{
};

TEST_F(TownTeardownTest, AllGoneButTheCostumeOptions)
{
    UserInfor* me = Join(1001, 3, 0);
    Join(1002, 11, 1);
    Cloud::CameraData::SetCameraUserInformation(me);
    town->GetDummyMap()[77] = CCharDummy::Create(Cloud::MapData::GetLayer());
    Common::GetMyClientData()->mapCostumeOption[2][0][5] = 3;
    ASSERT_NE(Cloud::GameData::GetItemManager(), nullptr);
    ASSERT_FALSE(Cloud::MapData::GetMapObjects(towntest::kTownSlot)->IsEmpty());
    MailBoxSystem::SetTownExist(true); // as the loading screen records it

    LeaveTown();
    EXPECT_EQ(Manager::User()->Size(), 0u);
    EXPECT_EQ(UserInfoManager::MyClient, nullptr);
    EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), nullptr);
    EXPECT_EQ(Cloud::MapData::GetTownScene(), nullptr);
    EXPECT_EQ(TownScene::mediator, nullptr);
    EXPECT_EQ(Cloud::GameData::GetItemManager(), nullptr);
    EXPECT_TRUE(Cloud::MapData::GetMapObjects(towntest::kTownSlot)->IsEmpty());
    EXPECT_EQ(Cloud::MapData::GetSkyBox(towntest::kTownSlot), nullptr);
    EXPECT_FALSE(MailBoxSystem::IsTownExist());
    EXPECT_EQ(Common::GetMyClientData()->mapCostumeOption[2][0].at(5), 3) << "kept for the matches";
    // Every key-frame listener the models added went with the town.
    pf::CustomEvent frame{pf::ClipPlayer::kKeyFrameEvent, {}, nullptr};
    pf::EventRouter::Get().dispatchCustomEvent(frame);
}

TEST_F(TownTeardownTest, TheTownFreesOnlyItsOwnItemManager)
{
    // A battle on top put its own in the store; the battle frees that one itself.
    ItemManager battles;
    Cloud::GameData::SetItemManager(&battles);
    LeaveTown();
    EXPECT_EQ(Cloud::GameData::GetItemManager(), &battles);
    Cloud::GameData::SetItemManager(nullptr);
}

TEST_F(TownTeardownTest, ASecondTownStartsLikeTheFirst)
{
    Join(1001, 3, 0);
    Cloud::GameData::SetTownTime(0.0f);
    LeaveTown();
    Build();
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(Cloud::MapData::GetTownScene(), town);
    EXPECT_EQ(TownScene::mediator, mediator);
    EXPECT_FALSE(Cloud::MapData::GetMapObjects(towntest::kTownSlot)->IsEmpty()) << "the map is built again";
    UserInfor* me = Join(1001, 3, 0);
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(UserInfoManager::MyClient, me);
    EXPECT_EQ(me->pCharModel->getParent(), Cloud::MapData::GetLayer());
    EXPECT_EQ(Cloud::MapData::GetLayer()->getParent(), town);
    me->fMotionTime = 0.0f;
    UpdateCounterSystem::Reset();
    rig.Advance(0.1f);
    EXPECT_NEAR(me->fMotionTime, 0.1f, 1e-5f);
    float distance = 1000.0f;
    EXPECT_TRUE(town->SearchNearMapObject(pf::Ray3({0, 10, 0}, {1, 0, 0}), &distance, nullptr, true));
    EXPECT_NEAR(distance, 40.0f, 1e-4f);
}

} // namespace
