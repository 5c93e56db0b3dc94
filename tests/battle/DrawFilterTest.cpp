// The battle-royale draw filter: the nearest characters and corpses in view up to the draw limit are
// drawn, every other visible model is hidden, and models outside the interest area stay hidden.
#include "BattleHudFixture.h"

#include "Hero/CEntityObjectMgr.h"
#include "Town/CCharDummy.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <vector>

namespace
{

using battletest::BattleHudFixture;

// Each test stands models at chosen distances along z, sets the draw limit, runs
// scene->UpdateDrawFilter() and reads the draw-filtered flag left on the models. SetUp supplies
// what the pass needs: a camera at z -10 looking down +z, map mode 6 and a watched user at the
// origin. Camera, mode, limit and watched user are held in Cloud statics shared by the whole
// process, so a test changes them there and not on the scene.
constexpr const char* kBody = "draw_filter_body.c3b";

class DrawFilterTest : public BattleHudFixture
{
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        pf::ModelEntry entry;
        entry.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 2.0f, 1.0f});
        pf::ModelBook::Get().Register(kBody, entry);
        pf::ModelBook::Get().Register(UtilCharSprite::kBodyModel, entry);
        // Looking down +z from behind the watched user.
        camera = pf::ViewCamera::createPerspective(60, 1.5f, 0.1f, 200);
        m_layer->addChild(camera);
        camera->setPosition3D({0.0f, 3.0f, -10.0f});
        camera->lookAt({0.0f, 3.0f, 10.0f});
        Cloud::CameraData::SetCamera(camera);
        Cloud::MapData::SetMode(6);
        // The limit outlives the test, so the old value is kept here and put back by TearDown.
        m_limit = Cloud::GameData::GetCharDrawLimit();
        me = &User(1, 0.0f);
        UserInfoManager::MyClient = me;
        Cloud::CameraData::SetCameraUserInformation(me);
    }
    void TearDown() override
    {
        Cloud::GameData::SetCharDrawLimit(m_limit);
        // The static is cleared before the base class tears down, so that it does not go on
        // pointing at this test's camera.
        Cloud::CameraData::SetCamera(nullptr);
        BattleHudFixture::TearDown();
    }

    // A user in sight standing that far ahead of the watched user.
    UserInfor& User(unsigned int seq, float ahead)
    {
        UserInfor& user = AddUser(seq);
        user.bVisible = true;
        user.vPosition = {0.0f, 0.0f, ahead};
        user.pCharModel = pf::ModelNode::create(kBody);
        user.pCharModel->setPosition3D(user.vPosition);
        m_layer->addChild(user.pCharModel);
        return user;
    }

    // The flag means hidden, so the answer is its opposite.
    static bool Drawn(const UserInfor& user) { return !user.pCharModel->isDrawFiltered(); }

    pf::ViewCamera* camera = nullptr;
    UserInfor* me = nullptr;
    int m_limit = 0;
};

TEST_F(DrawFilterTest, TheNearestUpToTheLimitAreDrawn)
{
    // Registered out of distance order: the sort decides.
    UserInfor& far = User(2, 40.0f);
    UserInfor& near = User(3, 5.0f);
    UserInfor& middle = User(4, 20.0f);
    UserInfor& behind = User(5, -30.0f);
    // Set beforehand, so the pass has to clear the flag and not merely leave it alone.
    me->pCharModel->setDrawFiltered(true);
    // Of the users in view at 5, 20 and 40, the limit of 2 takes 5 and 20. The one at -30 is
    // behind the camera at z -10.
    Cloud::GameData::SetCharDrawLimit(2);
    scene->UpdateDrawFilter();
    EXPECT_TRUE(Drawn(*me)) << "the watched user always";
    EXPECT_TRUE(Drawn(near));
    EXPECT_TRUE(Drawn(middle));
    EXPECT_FALSE(Drawn(far)) << "third nearest";
    EXPECT_FALSE(Drawn(behind)) << "out of view is not counted";

    // The list is made afresh each pass.
    middle.vPosition = {0.0f, 0.0f, 60.0f};
    // Only vPosition was changed and the model still stands at 20, so the new order shows that a
    // user's distance comes from vPosition. In view are now 5, 40 and 60, so 40 moves up to
    // second.
    scene->UpdateDrawFilter();
    EXPECT_TRUE(Drawn(far));
    EXPECT_FALSE(Drawn(middle));

    // With no places left even the nearest is hidden, while the watched user stays because it
    // takes no place.
    Cloud::GameData::SetCharDrawLimit(0);
    scene->UpdateDrawFilter();
    for (const UserInfor* user : {&near, &middle, &far, &behind})
        EXPECT_FALSE(Drawn(*user)) << user->uUserSeq;
    EXPECT_TRUE(Drawn(*me));
}

TEST_F(DrawFilterTest, HiddenAndOutOfSightModels)
{
    UserInfor& hidden = User(2, 5.0f);
    UserInfor& unseen = User(3, 6.0f);
    UserInfor& seen = User(4, 30.0f);
    hidden.pCharModel->setVisible(false);
    unseen.bVisible = false;
    // Five places for three users: nothing here can be hidden for lack of room.
    Cloud::GameData::SetCharDrawLimit(5);
    scene->UpdateDrawFilter();
    EXPECT_TRUE(Drawn(hidden)) << "a model not shown keeps its flag";
    EXPECT_FALSE(Drawn(unseen)) << "out of the interest area, however near";
    EXPECT_TRUE(Drawn(seen));
    // The same rule from the other side: a model that is not shown is not unfiltered either.
    hidden.pCharModel->setDrawFiltered(true);
    scene->UpdateDrawFilter();
    EXPECT_FALSE(Drawn(hidden));
}

TEST_F(DrawFilterTest, CorpsesCountWithTheCharacters)
{
    CCharDummy* corpse = CCharDummy::Create(m_layer);
    ASSERT_NE(corpse, nullptr);
    corpse->GetSprite3D()->setPosition3D({0.0f, 0.0f, 8.0f});
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(7, corpse));
    UserInfor& far = User(2, 30.0f);
    UserInfor& near = User(3, 4.0f);
    // The corpse at 8 takes the second place after the user at 4, which pushes out the user at 30.
    Cloud::GameData::SetCharDrawLimit(2);
    scene->UpdateDrawFilter();
    EXPECT_TRUE(Drawn(near));
    EXPECT_FALSE(corpse->GetSprite3D()->isDrawFiltered());
    EXPECT_FALSE(Drawn(far));
}

TEST_F(DrawFilterTest, OnlyInBattleRoyaleWithAWatchedUser)
{
    UserInfor& other = User(2, 5.0f);
    // Starting from a set flag tells a pass that does nothing from one that runs: only the last
    // pass clears it.
    other.pCharModel->setDrawFiltered(true);
    Cloud::GameData::SetCharDrawLimit(5);
    Cloud::MapData::SetMode(1);
    scene->UpdateDrawFilter();
    EXPECT_FALSE(Drawn(other));
    Cloud::MapData::SetMode(10);
    Cloud::CameraData::SetCameraUserInformation(nullptr);
    scene->UpdateDrawFilter();
    EXPECT_FALSE(Drawn(other));
    Cloud::CameraData::SetCameraUserInformation(me);
    scene->UpdateDrawFilter();
    EXPECT_TRUE(Drawn(other)) << "the duo mode too";
}

} // namespace
