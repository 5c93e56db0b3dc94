// The freeze mode's cool-time gauges, driven by the draw pass: records by user slot, the fill over the
// 8-s cool time, the local player's gauge over his head, and the edge indicator of a player out of view.
#include "IcePanelsFixture.h"

#include "UI/Game/IceCoolTimeStateUI.h"
#include "UtilFunction/UtilGfx.h"

#include "pf/Visual2D.h"
#include "pf/World3D.h"

namespace
{

using hudtest::IcePanelsFixture;

// Builds a scene whose camera stands at the origin and looks down the negative z axis, so a point
// with negative z can be in view and one with positive z lies behind. The tests place users, set
// the end of their cool time and call rig.Advance(), because the panel works out fill, position
// and arrow in its draw pass and not when a gauge is activated.
class IceCoolTimeStateUITest : public IcePanelsFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it creates the layer and the scene that the camera
        // and the panel are added to.
        IcePanelsFixture::SetUp();
        camera = pf::ViewCamera::createPerspective(60, 960.0f / 540.0f, 0.1f, 1000);
        layer->addChild(camera);
        camera->setPosition3D(pf::Float3(0, 0, 0));
        camera->lookAt(pf::Float3(0, 0, -1));
        Cloud::CameraData::SetCamera(camera);
        panel = IceCoolTimeStateUI::create();
        ASSERT_NE(panel, nullptr);
        scene->addChild(panel);
        panel->openUISelf(scene, 0, IceCoolTimeStateUI::kRegistZOrder);
        me = &AddUser(1, 0, 0);
        UserInfoManager::MyClient = me;
        // The clock starts well above zero so that an end time in the past is still a positive
        // number: 2 s ago is 98.
        Cloud::GameData::SetGameTime(100.0f);
    }

    // A frozen mate whose gauge point (14.5 over the model) lies at p, its cool time ending in `left` s.
    UserInfor& FrozenMate(unsigned int seq, unsigned char slot, const pf::Float3& p, float left = 8.0f)
    {
        UserInfor& user = AddUser(seq, 0, slot);
        user.uState = 8192;
        // The model goes 14.5 below p so that the gauge point lands exactly on p; for p = (0, 0,
        // -50) the model stands at (0, -14.5, -50).
        user.pCharModel->setPosition3D(p - pf::Float3(0, 14.5f, 0));
        // The end is an absolute game time, not a duration: with the clock at 100 and 8 s left it
        // is 108.
        user.fRespawnTime = Cloud::GameData::GetGameTime() + left;
        panel->SetActiveIceCoolTimeState(&user, true);
        return user;
    }

    const IceCoolTimeStateUI::sIconInfor& Record(unsigned char slot) const { return panel->GetIcons()[slot]; }

    pf::ViewCamera* camera = nullptr;
    IceCoolTimeStateUI* panel = nullptr;
    UserInfor* me = nullptr;
};

TEST_F(IceCoolTimeStateUITest, TenRecordsFirstAndMoreUpToTheSlot)
{
    ASSERT_EQ(panel->GetIcons().size(), 10u);
    // Slot 12 is an index into the records, so the ten grow to 13 and slots 10 and 11 are filled
    // in on the way.
    UserInfor& far = FrozenMate(2, 12, pf::Float3(0, 0, -50));
    ASSERT_EQ(panel->GetIcons().size(), 13u);
    for (unsigned char slot = 10; slot <= 12; ++slot)
    {
        const auto& record = Record(slot);
        EXPECT_EQ(record.pRoot->getParent(), panel);
        for (pf::ImageNode* picture : {record.pBase, record.pFill, record.pCover, record.pArrow})
        {
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->getParent(), record.pRoot);
        }
    }
    EXPECT_EQ(Record(12).uUserSeq, far.uUserSeq);
    EXPECT_TRUE(Record(12).pRoot->isVisible());
    EXPECT_FLOAT_EQ(Record(12).pRoot->getScale(), 0.7f);
    // A record created only to reach a higher slot has no user, which is sequence number 0.
    EXPECT_EQ(Record(10).uUserSeq, 0u);

    panel->SetActiveIceCoolTimeState(&far, false);
    EXPECT_FALSE(Record(12).pRoot->isVisible());
    EXPECT_EQ(Record(12).uUserSeq, far.uUserSeq) << "the record keeps its user";
}

TEST_F(IceCoolTimeStateUITest, TheFillGrowsFromNineToFortyOnePoints)
{
    UserInfor& mate = FrozenMate(2, 3, pf::Float3(0, 0, -50));
    // The height is 9 + 32 * (8 - left) / 8, held between 9 and 41. With 4 s left that is 9 + 16 =
    // 25; an end 2 s in the past stays at 41, and one 12 s ahead stays at 9.
    const struct
    {
        float left;
        float height;
    } rows[] = {{8.0f, 9.0f}, {4.0f, 25.0f}, {0.0f, 41.0f}, {-2.0f, 41.0f}, {12.0f, 9.0f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.left);
        mate.fRespawnTime = Cloud::GameData::GetGameTime() + row.left;
        rig.Advance();
        const pf::Rect2 rect = Record(3).pFill->getTextureRect();
        EXPECT_FLOAT_EQ(rect.size.height, row.height);
        // The origin has to move up as the height grows, or the picture would slide instead of
        // filling: a height of 25 starts at 335.
        EXPECT_FLOAT_EQ(rect.origin.y + rect.size.height, 360.0f) << "the fill keeps to the picture's bottom";
        EXPECT_FLOAT_EQ(Record(3).pFill->getContentSize().height, row.height);
    }
    EXPECT_EQ(Record(3).pFill->getColor(), pf::Rgb8::RED);
}

TEST_F(IceCoolTimeStateUITest, APlayerInViewHasTheGaugeOverHisHead)
{
    const pf::Float3 p(5, 2, -50);
    FrozenMate(2, 1, p);
    rig.Advance();
    const pf::Float2 expected = Korvanta::Util::Gfx::Convert3DTo2D(p, camera);
    EXPECT_FLOAT_EQ(Record(1).pRoot->getPosition().x, expected.x);
    EXPECT_FLOAT_EQ(Record(1).pRoot->getPosition().y, expected.y);
    EXPECT_FALSE(Record(1).pArrow->isVisible());
    EXPECT_FLOAT_EQ(Record(1).pBase->getGlobalZOrder(), 0.0f);
}

TEST_F(IceCoolTimeStateUITest, APlayerBehindOnTheAxisLandsOnTheBottomEdge)
{
    // On the camera's axis there is no sideways direction to follow, so the gauge must fall back
    // to the middle of the bottom edge.
    FrozenMate(2, 1, pf::Float3(0, 0, 30));
    rig.Advance();
    const auto& record = Record(1);
    const pf::Stage& stage = rig.Stage();
    const pf::Float2 origin = stage.getVisibleOrigin();
    const pf::Extent2 size = stage.getVisibleSize();
    EXPECT_NEAR(record.pRoot->getPosition().x, origin.x + size.width * 0.5f, 1e-3f);
    EXPECT_NEAR(record.pRoot->getPosition().y, origin.y + 50.0f, 1e-3f) << "the inset rectangle's bottom";
    EXPECT_TRUE(record.pArrow->isVisible());
    EXPECT_NEAR(record.pArrow->getPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(record.pArrow->getPosition().y, -35.0f, 1e-4f);
    EXPECT_NEAR(record.pArrow->getRotation(), 0.0f, 1e-3f);
    for (pf::ImageNode* picture : {record.pBase, record.pFill, record.pCover, record.pArrow})
        EXPECT_FLOAT_EQ(picture->getGlobalZOrder(), 10.0f);
}

TEST_F(IceCoolTimeStateUITest, APlayerOffToTheSideGoesToThatEdgeWithItsArrow)
{
    // At depth 50 the 60 degree, 16:9 view reaches about 51 to each side, so x = -200 is far
    // outside it.
    FrozenMate(2, 1, pf::Float3(-200, 0, -50));
    rig.Advance();
    const auto& record = Record(1);
    EXPECT_NEAR(record.pRoot->getPosition().x, rig.Stage().getVisibleOrigin().x + 50.0f, 1e-3f);
    EXPECT_TRUE(record.pArrow->isVisible());
    EXPECT_LT(record.pArrow->getPosition().x, 0.0f) << "pointing left";
}

TEST_F(IceCoolTimeStateUITest, TheLocalPlayersGaugeStaysOverHisHead)
{
    // This point is far outside the view as well, yet the local player's gauge is neither moved to
    // the edge nor given an arrow.
    me->pCharModel->setPosition3D(pf::Float3(-400, -14.5f, -20));
    me->fRespawnTime = Cloud::GameData::GetGameTime() + 8.0f;
    panel->SetActiveIceCoolTimeState(me, true);
    rig.Advance();
    const auto& record = Record(0);
    EXPECT_FLOAT_EQ(record.pRoot->getScale(), 1.0f);
    const pf::Float2 expected = Korvanta::Util::Gfx::Convert3DTo2D(pf::Float3(-400, 0, -20), camera);
    EXPECT_FLOAT_EQ(record.pRoot->getPosition().x, expected.x);
    EXPECT_FLOAT_EQ(record.pRoot->getPosition().y, expected.y);
    EXPECT_FALSE(record.pArrow->isVisible());
}

TEST_F(IceCoolTimeStateUITest, AGaugeWhoseUserLeftIsFreed)
{
    FrozenMate(2, 4, pf::Float3(0, 0, -50));
    // The panel is not told about the removal; the next draw pass has to find that the record's
    // user is no longer registered.
    Manager::User()->RemoveUserByUserSeq(2, [](UserInfor&) {});
    rig.Advance();
    EXPECT_EQ(Record(4).uUserSeq, 0u);
    EXPECT_FALSE(Record(4).pRoot->isVisible());
}

} // namespace
