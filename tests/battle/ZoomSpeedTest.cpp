/*
 * Sends slider events to the scene and checks where the zoom speed ends up, then checks the sign
 * that GameScene::angleDir returns. A slide to 80 with weapon 3 must put 0.8 into entry 2 of the
 * camera data, the client data and the preference "CZS2", followed by one flush. Both tables are
 * shared state, so SetUp sets them to 0.5 before a test, and an entry that was wrongly touched
 * stands out.
 */
#include "MapViewFixture.h"

#include "pf/Prefs.h"
#include "pf/Widgets.h"

namespace battletest
{
namespace
{

class ZoomSpeedTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        slider = pf::ValueSlider::create();
        scene->addChild(slider);
        for (int i = 0; i < Cloud::CameraData::kZoomSpeedCount; ++i)
        {
            Cloud::CameraData::SetCameraZoomSpeed(i, 0.5f);
            Common::GetMyClientData()->fCameraZoomSpeed[i] = 0.5f;
        }
    }
    void Slide(int percent)
    {
        slider->setPercent(percent);
        // The slider is set first because the event carries only its type; the handler has to read
        // the percentage from the slider.
        scene->SliderZoomEvent(slider, static_cast<int>(pf::ValueSlider::EventType::PercentageChanged));
    }
    pf::ValueSlider* slider = nullptr;
};

TEST_F(ZoomSpeedTest, TheSliderStoresTheSpeedOfTheMainWeaponAndFlushes)
{
    me->btWeapon1 = 3;
    // The flushes are compared with a count taken beforehand, since setting up may have flushed
    // already.
    const int flushes = m_rig.Prefs().FlushCount();
    Slide(80);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraZoomSpeed(2), 0.8f);
    EXPECT_FLOAT_EQ(Common::GetMyClientData()->fCameraZoomSpeed[2], 0.8f);
    EXPECT_FLOAT_EQ(m_rig.Prefs().GetFloat("CZS2", -1.0f), 0.8f);
    EXPECT_EQ(m_rig.Prefs().FlushCount(), flushes + 1);
}

TEST_F(ZoomSpeedTest, NoGunOrAWeaponPastTheTableChangesNothing)
{
    // The entry is the weapon number minus one: 0 would give -1, and 129 would give 128, one past
    // the last entry, 127.
    for (unsigned char weapon : {0, 129, 255})
    {
        SCOPED_TRACE(static_cast<int>(weapon));
        me->btWeapon1 = weapon;
        const int flushes = m_rig.Prefs().FlushCount();
        Slide(80);
        EXPECT_EQ(m_rig.Prefs().FlushCount(), flushes);
        for (int i = 0; i < Cloud::CameraData::kZoomSpeedCount; ++i)
            EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraZoomSpeed(i), 0.5f);
    }
    // The last entry of the table still counts.
    me->btWeapon1 = 128;
    Slide(30);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraZoomSpeed(127), 0.3f);
    EXPECT_FLOAT_EQ(m_rig.Prefs().GetFloat("CZS127", -1.0f), 0.3f);
}

TEST_F(ZoomSpeedTest, OtherSliderEventsAreIgnored)
{
    me->btWeapon1 = 3;
    slider->setPercent(80);
    // The slider already stands at 80, so a handler that ignored the event type would store 0.8.
    scene->SliderZoomEvent(slider, static_cast<int>(pf::ValueSlider::EventType::PercentageChanged) + 1);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraZoomSpeed(2), 0.5f);
}

TEST(AngleDirTest, TheSideOfTheSecondVectorSeenAlongUp)
{
    // For the first case a x b is (0, 1, 0), and its dot product with up is 1, hence side 1.
    // Swapping the vectors flips the sign, and parallel or opposite vectors give 0.
    const pf::Float3 up{0.0f, 1.0f, 0.0f};
    struct Case
    {
        pf::Float3 a, b;
        float side;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}, 1.0f},
        {{1, 0, 0}, {0, 0, 1}, -1.0f},
        {{0, 0, 1}, {0, 0, 3}, 0.0f},  // parallel
        {{0, 0, 1}, {0, 0, -1}, 0.0f}, // opposite
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameScene::angleDir(c.a, c.b, up), c.side);
}

} // namespace
} // namespace battletest
