// Weapon switch refusals, the reload's bullets, the reload request of remote users and bots, the
// reload clip resumed from its played time, and the end of firing.
#include "MotionFixture.h"

#include "Guide/TutorialMgr.h"

#include "pf/World3D.h"

namespace
{

using battletest::MotionFixture;

class GameSceneWeaponTest : public MotionFixture
{
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        std::memset(&pistol, 0, sizeof pistol);
        pistol.m_byAnimationType = 2;
        pistol.m_byItemType = 1;
        pistol.m_nMagazine = 12;
    }
    StWeaponData pistol{};
};

constexpr unsigned int kMove = 1, kShot = 8, kDead = 16, kReload = 64, kFrozen = 8192;

TEST_F(GameSceneWeaponTest, ASwitchIsRefusedInBusyStates)
{
    const struct
    {
        const char* label;
        unsigned int state;
    } busy[] = {{"shooting", 8},   {"jump ready", 32}, {"reloading", 64}, {"throwing", 128},  {"skill", 256},
                {"swapping", 512}, {"casting", 1024},  {"frozen", 8192},  {"charging", 16384}};
    UserInfor& me = Me(1);
    me.btWeapon2 = 3;
    me.pWeaponData[1] = &pistol;
    for (const auto& c : busy)
    {
        SCOPED_TRACE(c.label);
        me.uState = c.state;
        scene->CallChangeGun(1);
        EXPECT_EQ(me.btCurWeaponSlot, 0);
    }
    me.uState = kDead;
    scene->CallChangeGun(1);
    EXPECT_EQ(me.btCurWeaponSlot, 0) << "dead: only the scoreboard closes";

    me.uState = 0;
    Cloud::GameData::SetIsTutorial(true);
    g_TutorialMgr.SetPermitted(TutorialMgr::TOUCH_CHANGE_WEAPON, false);
    scene->CallChangeGun(1);
    EXPECT_EQ(me.btCurWeaponSlot, 0) << "the tutorial has not allowed it yet";
    Cloud::GameData::SetIsTutorial(false);

    Cloud::MapData::SetMode(12);
    scene->CallChangeGun(1);
    EXPECT_EQ(me.btCurWeaponSlot, 0) << "the shooting range";
    Cloud::MapData::SetMode(0);

    me.pWeaponData[1] = nullptr;
    scene->CallChangeGun(1);
    EXPECT_EQ(me.btCurWeaponSlot, 0) << "no weapon record for the slot";
    scene->CallChangeGun(0);
    EXPECT_EQ(me.btCurWeaponSlot, 0) << "the slot in use: nothing outside battle royale";
}

TEST_F(GameSceneWeaponTest, ReloadMovesReserveIntoTheMagazine)
{
    const struct
    {
        const char* label;
        unsigned char fired, reserve, count;
        unsigned char firedAfter, reserveAfter;
    } cases[] = {
        {"unlimited fills", 20, 255, 255, 0, 255},     {"30 into 12 missing", 12, 40, 30, 0, 28},
        {"more than the reserve", 12, 40, 50, 12, 40}, {"a full magazine", 0, 40, 30, 0, 40},
        {"less than missing", 12, 40, 5, 7, 35},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        UserInfor& user = Armed(5);
        user.btShotCount[0] = c.fired;
        user.btSpareAmmo[0] = c.reserve;
        user.btReloadAmount = 9;
        scene->Reload(&user, 0, c.count);
        EXPECT_EQ(user.btShotCount[0], c.firedAfter);
        EXPECT_EQ(user.btSpareAmmo[0], c.reserveAfter);
        Manager::User()->RemoveUserByUserSeq(5, [](UserInfor&) {});
    }
    UserInfor& empty = Armed(6);
    empty.btWeapon1 = 0;
    empty.btShotCount[0] = 5;
    empty.btSpareAmmo[0] = 10;
    scene->Reload(&empty, 0, 5);
    EXPECT_EQ(empty.btShotCount[0], 5) << "an empty slot";
    scene->Reload(&empty, 2, 5);
    scene->Reload(nullptr, 0, 5);
}

TEST_F(GameSceneWeaponTest, OnlyTheLocalPlayerAndItsOwnBotsFinishAReloadHere)
{
    UserInfor& me = Me(1);
    UserInfor& remote = Armed(2);
    UserInfor& bot = Armed(3);
    bot.uControlUserSeq = 1;
    for (UserInfor* user : {&me, &remote, &bot})
    {
        user->uState = kReload;
        user->btShotCount[0] = 10;
        user->btSpareAmmo[0] = 40;
        user->btReloadAmount = user == &me ? 40 : 0;
        scene->ReqReload(user);
    }
    EXPECT_EQ(me.btShotCount[0], 0);
    EXPECT_EQ(me.btSpareAmmo[0], 30);
    EXPECT_EQ(remote.btShotCount[0], 10) << "another client's user";
    EXPECT_EQ(bot.btShotCount[0], 0) << "the bot's count comes from its reserve";
    EXPECT_EQ(bot.btSpareAmmo[0], 30);

    me.btShotCount[0] = 10;
    me.btReloadAmount = 30;
    me.uState = kReload | kFrozen;
    scene->ReqReload(&me);
    EXPECT_EQ(me.btShotCount[0], 10) << "frozen";
    me.uState = 0;
    scene->ReqReload(&me);
    EXPECT_EQ(me.btShotCount[0], 10) << "not reloading";
}

TEST_F(GameSceneWeaponTest, AResumedReloadGoesOnFromItsPlayedTime)
{
    UserInfor& me = Me(1);
    me.btShotCount[0] = 10;
    me.btSpareAmmo[0] = 40;
    rifle.m_fReloadSpeedRate = 2.0f;
    scene->OnMotion(&me, kReload);
    Animate3DExtends* whole = ClipAction(me.pCharModel);
    ASSERT_NE(whole, nullptr);
    EXPECT_FLOAT_EQ(whole->getDuration(), 1.0f) << "2 s of clip at double speed";

    me.fMotionTime = 0.25f; // half a second of clip played
    scene->OnMotion(&me, kMove, true);
    Animate3DExtends* rest = ClipAction(me.pCharModel);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->getClip()->getFile(), "ch02_01_run_reload01.c3b");
    EXPECT_FLOAT_EQ(rest->getFromTime(), 0.5f);
    EXPECT_FLOAT_EQ(rest->getDuration(), 0.75f);
    EXPECT_EQ(me.uState, kMove | kReload);

    // Once the whole clip has played, the reload is finished instead.
    me.fMotionTime = 1.0f;
    scene->OffMotion(&me, kMove);
    EXPECT_EQ(me.uState, 0u);
    EXPECT_EQ(me.btShotCount[0], 0);
    EXPECT_EQ(me.btSpareAmmo[0], 30);
}

TEST_F(GameSceneWeaponTest, TheEndOfFiringByWeapon)
{
    UserInfor& me = Me(1);
    Cloud::CameraData::SetCamera(pf::ViewCamera::createPerspective(60, 1.5f, 0.1f, 100));
    Cloud::CharData::SetIsPossibleAttack(true);
    const struct
    {
        const char* label;
        unsigned char kind, charge;
        bool reserved;
    } cases[] = {{"rifle", 0, 0, false}, {"melee", 6, 0, true}, {"charge", 0, 1, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        rifle.m_byWeaponType = c.kind;
        rifle.m_byChargeWeapon = c.charge;
        me.uState = 0;
        me.bReservedShotCancel = false;
        scene->OnMotion(&me, kShot);
        GameScene::shotState = true;
        scene->CallShootEnd();
        EXPECT_FALSE(GameScene::shotState);
        EXPECT_EQ(me.bReservedShotCancel, c.reserved);
        EXPECT_EQ(me.uState, c.reserved ? kShot : 0u);
    }
    Cloud::CameraData::SetCamera(nullptr);
}

} // namespace
