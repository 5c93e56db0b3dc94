// Whether a flash-bang blinds the local player: a clear line from the body centre, then the
// horizontal angle between the facing and the flash against the flash grenade's angle.
#include "MapViewFixture.h"

#include "Reference/ReferenceManager.h"
#include "Reference/WeaponEffectData.h"

#include <vector>

namespace battletest
{
namespace
{

class FlashBangTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        // A body 2 high on the ground, its centre at y 1, facing +z; the camera looks the same way.
        std::vector<float> v;
        std::vector<std::uint16_t> i;
        Sprite3DMergeExtend::createBoxGeometry(v, i, 0.0f, 1.0f, 0.0f, 0.5f, 1.0f, 0.5f);
        me->pCharModel->addMesh(pf::MeshPart::createFromArrays(
            "body", v, i,
            {pf::VertexAttrib::Position, pf::VertexAttrib::Normal, pf::VertexAttrib::TexCoord}));
        camera->setPosition3D({0.0f, 3.0f, -5.0f});
        camera->lookAt({0.0f, 1.0f, 20.0f});
    }

    void TearDown() override
    {
        ReferenceManager::Item.Release();
        MapViewFixture::TearDown();
    }

    // The grenade table: grenade 2 with angle 360 beside the flash grenade's angle (none: no grenade 4).
    static void Grenades(float flashAngle, bool withFour = true)
    {
        std::vector<StGrenadeData> rows;
        StGrenadeData other{};
        other.m_nGrenadeNumber = 2;
        other.m_fFlashAngle = 360.0f;
        rows.push_back(other);
        if (withFour)
        {
            StGrenadeData flash{};
            flash.m_nGrenadeNumber = 4;
            flash.m_fFlashAngle = flashAngle;
            flash.m_byEffectKind = 1;
            rows.push_back(flash);
        }
        ReferenceManager::Item.AllocItemGrenade(sizeof(StGrenadeData), rows.size(),
                                                rows.size() * sizeof(StGrenadeData));
        for (std::size_t n = 0; n < rows.size(); ++n)
            ReferenceManager::Item.InsertItem(static_cast<int>(n), rows[n]);
    }

    bool Blinds(const pf::Float3& point) { return scene->isFlashEffect(me, point); }
};

TEST_F(FlashBangTest, StraightAheadBlindsAtAnyHeight)
{
    Grenades(30.0f);
    for (float height : {-20.0f, 1.0f, 3.0f, 50.0f})
        EXPECT_TRUE(Blinds({0.0f, height, 10.0f})) << "height " << height;
}

TEST_F(FlashBangTest, TheFlashAngleIsTheLastAngleThatBlinds)
{
    struct Case
    {
        float flashAngle;
        float x, z; // the flash on the ground plane; the facing is +z
        bool blinds;
    };
    const Case cases[] = {
        {45.0f, 10.0f, 10.0f, true},   {45.0f, 10.0f, 9.5f, false},  {45.0f, -10.0f, 10.0f, true},
        {45.0f, -10.0f, 9.5f, false},  {90.0f, 10.0f, 0.0f, true},   {90.0f, 10.0f, -0.2f, false},
        {60.0f, 5.0f, 10.0f, true},    {0.0f, 0.5f, 10.0f, false},   {180.0f, 0.0f, -10.0f, true},
        {179.0f, 0.0f, -10.0f, false}, {360.0f, 0.0f, -10.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "angle " << c.flashAngle << ", flash at " << c.x << ", " << c.z);
        Grenades(c.flashAngle);
        // The test is horizontal: the flash's height does not count.
        for (float height : {1.0f, 9.0f})
            EXPECT_EQ(Blinds({c.x, height, c.z}), c.blinds) << "height " << height;
    }
}

TEST_F(FlashBangTest, AWallInSightHidesTheFlash)
{
    Grenades(60.0f);
    // Between the body centre and the flash at (0, 1, 10).
    AddObject({{-2.0f, 0.0f, 4.0f}, {2.0f, 3.0f, 5.0f}});
    BuildGrid();
    for (bool grid : {false, true})
    {
        SCOPED_TRACE(grid ? "grid" : "list");
        Cloud::GameData::SetIsOptimizeTest(grid);
        EXPECT_FALSE(Blinds({0.0f, 1.0f, 10.0f}));
        // The line from the centre passes over it to a flash high up; behind the flash it does not count.
        EXPECT_TRUE(Blinds({0.0f, 40.0f, 10.0f}));
        EXPECT_TRUE(Blinds({0.0f, 1.0f, 3.0f}));
    }
    Cloud::GameData::SetIsOptimizeTest(true);
}

TEST_F(FlashBangTest, NoFlashGrenadeOrNoModelNeverBlinds)
{
    Grenades(360.0f, false);
    EXPECT_FALSE(Blinds({0.0f, 1.0f, 10.0f}));
    Grenades(360.0f);
    EXPECT_TRUE(Blinds({0.0f, 1.0f, 10.0f}));
    me->pCharModel = nullptr;
    EXPECT_FALSE(Blinds({0.0f, 1.0f, 10.0f}));
    EXPECT_FALSE(scene->isFlashEffect(nullptr, {0.0f, 1.0f, 10.0f}));
}

} // namespace
} // namespace battletest
