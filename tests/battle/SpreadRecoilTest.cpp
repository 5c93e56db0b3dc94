/*
 * Checks how the aim gap opens and closes with the user's state and zoom, how that gap bounds the
 * jitter of a shot ray, and how a shot shakes the camera. The fixture puts one weapon with known
 * spreads into the user's slot 0. A test then edits that weapon or the user's state, steps Spread
 * or Recoil, and reads the result through static getters. Both keep their values between calls, so
 * the order of the steps in a test matters.
 */
#include "MapViewFixture.h"

#include "Reference/ItemData.h"
#include "System/Recoil.h"
#include "System/Spread.h"
#include "UI/Game/InGameCrosshairUI.h"

namespace battletest
{
namespace
{

constexpr unsigned int kMoving = 1;
constexpr unsigned int kShooting = 8;

class SpreadRecoilTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        // The four values differ, so a gap read back tells which field it came from. Slot 0 holds
        // the address of this member, so later edits in a test take effect without setting the
        // slot again.
        weapon.m_fSpreadStand = 2.0f;
        weapon.m_fAimSpreadShoot = 6.0f;
        weapon.m_fAimSpreadMove = 4.0f;
        weapon.m_fZoomSpreadStand = 0.5f;
        me->pWeaponData[0] = &weapon;
        me->btCurWeaponSlot = 0;
    }

    float Step(float dt)
    {
        Spread::Update(dt, *scene);
        return Spread::GetAimGap();
    }

    StWeaponData weapon{};
};

TEST_F(SpreadRecoilTest, TheGapJumpsUpToAWiderStateAndShrinksByThirtyASecond)
{
    me->uState = kShooting;
    EXPECT_FLOAT_EQ(Step(0.016f), 6.0f);
    me->uState = 0;
    // This step closes the gap by 30 * 0.1 = 3, from 6 to 3. Another 3 would reach 0, but the
    // standing spread of 2 is the floor.
    EXPECT_NEAR(Step(0.1f), 3.0f, 1e-4f);
    EXPECT_NEAR(Step(0.1f), 2.0f, 1e-4f); // (6 - 2) / 30 s after the fire stopped: the standing gap
    EXPECT_NEAR(Step(0.1f), 2.0f, 1e-4f);
    // The crosshair window is made on the way and its aim mark follows the gap.
    auto* crosshair = dynamic_cast<InGameCrosshairUI*>(scene->getChildByTag(InGameCrosshairUI::kRegistTag));
    ASSERT_NE(crosshair, nullptr);
    EXPECT_NEAR(crosshair->GetCrossHairUI()->GetGap(), 2.0f, 1e-4f);
    me->uState = kMoving | kShooting; // moving comes first
    EXPECT_FLOAT_EQ(Step(0.016f), 4.0f);
}

TEST_F(SpreadRecoilTest, ZoomingInOrOutResetsTheGapForOneFrameOnlyWithAScope)
{
    me->uState = kShooting;
    Step(0.016f);
    Cloud::InputData::SetIsZoom(true);
    EXPECT_FLOAT_EQ(Step(0.016f), 6.0f); // no scope: zoom changes nothing
    // The zoom flag is already on. Giving the weapon a scope is what makes the next step treat it
    // as a change and drop the gap to 0; the step after that takes the zoomed spread of 0.5.
    weapon.m_byZoom = 1;
    me->uState = 0;
    EXPECT_FLOAT_EQ(Step(0.016f), 0.0f);
    EXPECT_EQ(Spread::GetPrevZoomState(), 1);
    EXPECT_FLOAT_EQ(Step(0.016f), 0.5f);
    Cloud::InputData::SetIsZoom(false);
    EXPECT_FLOAT_EQ(Step(0.016f), 0.0f);
    EXPECT_FLOAT_EQ(Step(0.016f), 2.0f);
}

TEST_F(SpreadRecoilTest, ShotJitterIsBoundByTheGap)
{
    const pf::Float3 dir{0.0f, 0.0f, 1.0f};
    pf::Ray3 ray({0.0f, 0.0f, 0.0f}, dir);
    Spread::ApplyToShotRay(ray);
    EXPECT_EQ(ray.direction, dir); // gap 0

    me->uState = kShooting;
    Step(0.016f);
    float widest = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        pf::Ray3 shot({0.0f, 0.0f, 0.0f}, dir);
        Spread::ApplyToShotRay(shot);
        const pf::Float3 moved = shot.direction - dir;
        for (float c : {moved.x, moved.y, moved.z})
        {
            // The bound holds for each component on its own, with a little room for float
            // rounding. Without the check on widest below, a shot with no jitter would pass too.
            EXPECT_LE(std::fabs(c), 0.01f + 1e-6f);
            widest = std::max(widest, std::fabs(c));
        }
    }
    EXPECT_GT(widest, 0.0f);
}

TEST_F(SpreadRecoilTest, AShotKicksTheCameraUpAndTheShakeIsGoneAsManySecondsLater)
{
    weapon.m_fAimSpreadShoot = 3.0f;
    Recoil::ShootStart();
    EXPECT_TRUE(Recoil::IsShooting());
    Recoil::ProcessShoot();
    EXPECT_FLOAT_EQ(Recoil::GetCameraShakeValue().x, 0.0f);
    // The kick is a hundredth of the shooting spread, 3.0 giving 0.03. It fades by one unit a
    // second, so 0.02 s leaves 0.01.
    EXPECT_FLOAT_EQ(Recoil::GetCameraShakeValue().y, 0.03f);
    EXPECT_TRUE(Recoil::Update(0.02f));
    EXPECT_NEAR(Recoil::GetCameraShakeValue().y, 0.01f, 1e-6f);
    Recoil::Update(0.01f);
    EXPECT_NEAR(Recoil::GetCameraShakeValue().y, 0.0f, 1e-6f);
    Recoil::Update(0.01f);
    EXPECT_FLOAT_EQ(Recoil::GetCameraShakeValue().y, 0.0f); // never below 0
    // The offsets are never driven.
    Recoil::StopRecoil();
    EXPECT_FALSE(Recoil::IsUsingRecoil());
    EXPECT_FLOAT_EQ(Recoil::GetRecoilDelta().y, 0.0f);
    EXPECT_FLOAT_EQ(Recoil::GetRecoilCameraDistZ(), 0.0f);
    Recoil::Clear();
    EXPECT_FALSE(Recoil::IsShooting());
}

TEST_F(SpreadRecoilTest, StoppingTheFireLeavesTheKickOfTheLastShotToFade)
{
    // A slow gun stops firing right after its shot; the kick must outlive the stop.
    weapon.m_fAimSpreadShoot = 3.0f;
    Cloud::CharData::SetIsPossibleAttack(true);
    Recoil::ShootStart();
    Recoil::ProcessShoot();
    scene->CallShootEnd();
    EXPECT_FALSE(Recoil::IsShooting());
    EXPECT_FLOAT_EQ(Recoil::GetCameraShakeValue().y, 0.03f);
}

} // namespace
} // namespace battletest
