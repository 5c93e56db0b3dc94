// The battle's side of the skill objects: where a requested object starts and which way it faces, the
// shooting range's local path, the area skills' damage kind and reach, and keeping points on the floor.
#include "MapViewFixture.h"

#include "Reference/CharacterData.h"
#include "Reference/ReferenceManager.h"

#include <cstring>
#include <vector>

namespace
{

using battletest::MapViewFixture;

class SkillObjectRequestTest : public MapViewFixture
{
protected:
    void TearDown() override
    {
        ReferenceManager::Character.Release();
        MapViewFixture::TearDown();
    }

    // Hero h keeps h + k / 10 in its argument k.
    static void FillHeroTable()
    {
        std::vector<StCharacterData> heroes(28);
        for (int h = 1; h <= 28; ++h)
        {
            StCharacterData& r = heroes[h - 1];
            std::memset(static_cast<void*>(&r), 0, sizeof r);
            r.m_nHeroNumber = h;
            r.m_fArg1 = h + 0.1f;
            r.m_fArg2 = h + 0.2f;
            r.m_fArg3 = h + 0.3f;
            r.m_fArg4 = h + 0.4f;
            r.m_fArg5 = h + 0.5f;
        }
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                         heroes.size() * sizeof(StCharacterData), heroes.size());
    }

    // A floor model of the slot spanning x and z (height 0 to 1).
    MapObject* AddFloor(float minX, float minZ, float maxX, float maxZ)
    {
        MapObject* floor = AddObject(pf::Box3(pf::Float3(minX, 0.0f, minZ), pf::Float3(maxX, 1.0f, maxZ)));
        Cloud::MapData::GetMapBaseObjects(kSlot)->AddTail(floor);
        return floor;
    }
};

TEST_F(SkillObjectRequestTest, AreaSkillHeroesGiveTheirDamageKindAndRange)
{
    FillHeroTable();
    const struct
    {
        unsigned char hero;
        unsigned char kind;
        float range;
    } cases[] = {{1, 11, 1.3f * 36.0f},  {3, 13, 3.1f},  {7, 15, 7.1f},
                 {11, 18, 11.1f * 36.0f}, {18, 23, 18.2f * 36.0f}, {25, 29, 25.1f}};
    for (const auto& c : cases)
    {
        me->btChar = c.hero;
        unsigned char kind = 0;
        float range = 0.0f;
        ASSERT_TRUE(scene->GetSkillDistance(me, kind, range)) << int(c.hero);
        EXPECT_EQ(kind, c.kind) << int(c.hero);
        EXPECT_FLOAT_EQ(range, c.range) << int(c.hero);
    }
    for (unsigned char hero : {2, 9, 13, 23, 26})
    {
        me->btChar = hero;
        unsigned char kind = 99;
        float range = -1.0f;
        EXPECT_FALSE(scene->GetSkillDistance(me, kind, range)) << int(hero);
        EXPECT_EQ(kind, 99);
        EXPECT_EQ(range, -1.0f);
    }
    unsigned char kind = 0;
    float range = 0.0f;
    EXPECT_FALSE(scene->GetSkillDistance(nullptr, kind, range));
}

TEST_F(SkillObjectRequestTest, PointsOffTheFloorAreClampedInside)
{
    AddFloor(0.0f, 0.0f, 100.0f, 100.0f);
    const pf::Float3 untouched(-9.0f, -9.0f, -9.0f);
    pf::Float3 out = untouched;
    // The whole 4 x 4 square on the floor, and the square's edge exactly on the floor's edge.
    EXPECT_FALSE(scene->SetPostionInMapBoundary(0, pf::Float3(50.0f, 3.0f, 50.0f), out, pf::Float3()));
    EXPECT_FALSE(scene->SetPostionInMapBoundary(0, pf::Float3(98.0f, 3.0f, 2.0f), out, pf::Float3()));
    EXPECT_EQ(out, untouched);

    // One unit past the edge: two corners off, x comes back to 98 and the rest stays.
    ASSERT_TRUE(scene->SetPostionInMapBoundary(0, pf::Float3(101.0f, 3.0f, 50.0f), out, pf::Float3()));
    EXPECT_EQ(out, pf::Float3(98.0f, 3.0f, 50.0f));
    ASSERT_TRUE(scene->SetPostionInMapBoundary(0, pf::Float3(-5.0f, 0.0f, 120.0f), out, pf::Float3()));
    EXPECT_EQ(out, pf::Float3(2.0f, 0.0f, 98.0f));

    // A second floor beside the first holds the one corner the first misses: one corner off is no change.
    AddFloor(100.0f, 0.0f, 200.0f, 50.0f);
    out = untouched;
    EXPECT_FALSE(scene->SetPostionInMapBoundary(0, pf::Float3(99.0f, 0.0f, 50.0f), out, pf::Float3()));
    EXPECT_EQ(out, untouched);
}

TEST_F(SkillObjectRequestTest, BetweenTwoFloorsTheOneNearerTheReferenceWins)
{
    AddFloor(0.0f, 0.0f, 100.0f, 100.0f);
    AddFloor(110.0f, 0.0f, 210.0f, 100.0f);
    const pf::Float3 gap(105.0f, 0.0f, 50.0f);
    pf::Float3 out;
    ASSERT_TRUE(scene->SetPostionInMapBoundary(0, gap, out, pf::Float3(200.0f, 0.0f, 50.0f)));
    EXPECT_EQ(out, pf::Float3(112.0f, 0.0f, 50.0f));
    ASSERT_TRUE(scene->SetPostionInMapBoundary(0, gap, out, pf::Float3(0.0f, 0.0f, 50.0f)));
    EXPECT_EQ(out, pf::Float3(98.0f, 0.0f, 50.0f));
    // At equal distances the first floor of the list.
    ASSERT_TRUE(scene->SetPostionInMapBoundary(0, gap, out, gap));
    EXPECT_EQ(out, pf::Float3(98.0f, 0.0f, 50.0f));
}

TEST_F(SkillObjectRequestTest, WithoutFloorsNothingCanBeClamped)
{
    pf::Float3 out(1.0f, 2.0f, 3.0f);
    EXPECT_FALSE(scene->SetPostionInMapBoundary(0, pf::Float3(5.0f, 0.0f, 5.0f), out, pf::Float3()));
    EXPECT_EQ(out, pf::Float3(1.0f, 2.0f, 3.0f));
    // A floor narrower than 4: the upper bound wins.
    AddFloor(0.0f, 0.0f, 3.0f, 100.0f);
    ASSERT_TRUE(scene->SetPostionInMapBoundary(0, pf::Float3(10.0f, 0.0f, 50.0f), out, pf::Float3()));
    EXPECT_EQ(out, pf::Float3(1.0f, 0.0f, 50.0f));
}

} // namespace
