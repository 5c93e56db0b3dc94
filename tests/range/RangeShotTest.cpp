// The range's floors and a round played from where it puts the player: he stands on the range's stand
// through the countdown, turns the view onto a standing target and holds the fire button, and the
// shots' road (the view's ray, the target's ray test, the local damage) destroys it and scores.
#include "RangeFixture.h"

#include "Cloud/CameraData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Reference/CharacterData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/SingleModeScoreUI.h"
#include "UI/Game/SingleModeSettingPopupUI.h"
#include "common/ItemTableFixture.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

using rangetest::RangeFixture;
using namespace Define::SingleMode::Shooting;

constexpr int kRifle = 1;

class RangeShotTest : public RangeFixture
{
protected:
    void SetUp() override
    {
        // The first rifle: two body hits destroy a target of weapon type 0 (130 hit points).
        itemtables::FillItems({itemtables::MakeIconItem(201, kRifle, 0)});
        StWeaponData rifle{};
        rifle.m_nKey = 201;
        rifle.m_nItemNumber = kRifle;
        rifle.m_byWeaponType = 0;
        rifle.m_byAnimationType = 1;
        rifle.m_nDamage = 70;
        rifle.m_fHeadShotDamageRate = 1.0f;
        rifle.m_fShootDelay = 0.1f;
        rifle.m_fReloadSpeedRate = 1.0f;
        rifle.m_nMagazine = 30;
        rifle.m_fAttackRangeMax = 500.0f;
        rifle.m_fLimitedRangeMax = 600.0f;
        itemtables::Fill(std::vector<StWeaponData>{rifle}, &CItemRef::AllocItemWeapon);
        StCharacterData hero;
        std::memset(static_cast<void*>(&hero), 0, sizeof hero);
        hero.m_nHeroNumber = kHero;
        hero.m_nMaxHP = 200;
        hero.m_fMoveSpeed = 1.0f;
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(&hero),
                                                         sizeof hero, 1);
        RangeFixture::SetUp();
    }
    void TearDown() override
    {
        RangeFixture::TearDown();
        ReferenceManager::Item.Release();
        ReferenceManager::Character.Release();
    }

    SingleModeScoreUI* Score() const
    {
        return dynamic_cast<SingleModeScoreUI*>(scene->getChildByTag(SingleModeScoreUI::kRegistTag));
    }

    // Where a shot starts and where it goes: the view's look-at point along the camera's forward.
    static pf::Ray3 ShotRay()
    {
        const pf::Matrix4 view = Cloud::CameraData::GetCamera()->getNodeToWorldTransform();
        const pf::Float3 forward = view.forward().normalized();
        pf::Float3 origin = view.translation();
        if (!Cloud::InputData::GetIsZoom())
            origin = origin - forward * Cloud::CameraData::GetCameraDistanceZ();
        return pf::Ray3(origin, forward);
    }
    static float Yaw(const pf::Float3& v) { return std::atan2(v.x, v.z); }
    static float Pitch(const pf::Float3& v) { return std::asin(v.y); }

    // Turns the view by drags, as the view half of the screen does, until the shot ray points at
    // the point; false when the view cannot be turned that far.
    bool AimAt(const pf::Float3& point)
    {
        auto turnPerDrag = [this](const pf::Float2& drag, float (*angle)(const pf::Float3&))
        {
            const float before = angle(ShotRay().direction);
            scene->MyRotation(drag);
            return angle(ShotRay().direction) - before;
        };
        const float yawPerDrag = turnPerDrag({1.0f, 0.0f}, Yaw);
        const float pitchPerDrag = turnPerDrag({0.0f, 1.0f}, Pitch);
        if (yawPerDrag == 0.0f || pitchPerDrag == 0.0f)
            return false;
        for (int step = 0; step < 20; ++step)
        {
            const pf::Ray3 ray = ShotRay();
            const pf::Float3 want = (point - ray.origin).normalized();
            float yaw = Yaw(want) - Yaw(ray.direction);
            yaw = std::remainder(yaw, 2.0f * static_cast<float>(M_PI));
            const float pitch = Pitch(want) - Pitch(ray.direction);
            if (std::fabs(yaw) < 1e-3f && std::fabs(pitch) < 1e-3f)
                return true;
            scene->MyRotation({yaw / yawPerDrag, pitch / pitchPerDrag});
        }
        return false;
    }
};

// The start and every target place stand on a collision model of the range's slot (the highest one
// under the point has its top there) and nothing stands in the room of a target (or the player) above.
TEST_F(RangeShotTest, TheStartAndEveryTargetPlaceStandOnTheRangesFloors)
{
    constexpr float kRoom = 12.8f; // a target's height, and more than the player's
    std::vector<pf::Float3> points{kStartPosition};
    for (const auto& row : kTargetSlots)
        for (const stTargetSlot& slot : row)
            points.push_back({slot.x, slot.y, slot.z});
    CPList* objects = Cloud::MapData::GetMapCollisionObjects(12);
    ASSERT_NE(objects, nullptr);
    for (const pf::Float3& point : points)
    {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y << ", " << point.z);
        float floor = -1e9f;
        for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
        {
            const auto* object = static_cast<const MapObject*>(objects->GetNext(at));
            if (object->m_pSpr3d == nullptr)
                continue;
            const pf::Box3& box = object->m_pSpr3d->getWorldBox();
            if (point.x < box.min.x || point.x > box.max.x || point.z < box.min.z || point.z > box.max.z)
                continue;
            if (box.max.y <= point.y + 0.01f)
                floor = std::max(floor, box.max.y);
            else
                EXPECT_GE(box.min.y, point.y + kRoom) << "something stands in the room above";
        }
        EXPECT_NEAR(floor, point.y, 0.01f);
    }
}

TEST_F(RangeShotTest, AStandingTargetShotFromTheStartScores)
{
    auto* setup =
        dynamic_cast<SingleModeSettingPopupUI*>(scene->getChildByTag(SingleModeSettingPopupUI::kRegistTag));
    ASSERT_NE(setup, nullptr);
    setup->m_stConfig = Config(0, kRifle, 0);
    setup->closeUISelf(scene);
    range->Start(*scene, setup->m_stConfig);
    rig.AdvanceTime(6.5f);
    ASSERT_EQ(Cloud::GameData::GetGameState(), 1);
    ASSERT_NE(Score(), nullptr);
    UserInfor* me = UserInfoManager::MyClient;
    EXPECT_NEAR(me->vPosition.y, kStartPosition.y, 0.01f) << "he stands on the range's stand";
    EXPECT_NEAR(me->vPosition.x, 0.0f, 0.01f);
    EXPECT_NEAR(me->vPosition.z, 0.0f, 0.01f);

    RangeTarget* target = nullptr;
    for (RangeTarget* t : Targets())
        if (!t->IsPenalty() && t->GetState() == RangeTarget::STATE_STANDING)
            target = t;
    ASSERT_NE(target, nullptr);
    const pf::Box3 box = target->GetAABB();
    ASSERT_TRUE(AimAt((box.min + box.max) * 0.5f)) << "the view reaches the target";

    // A destroyed target leaves the registry in the update after it: followed by its id.
    const std::uint32_t id = target->GetEntityId();
    auto registered = [&]
    {
        const auto& objects = g_EntityObjectManager.GetEntityObjects();
        return objects.find(id) != objects.end() && objects.at(id) == target;
    };
    const std::size_t hits = Played("single mode_monster.ogg");
    scene->touchShootEvent(nullptr, GameScene::TouchEventType::Began);
    bool destroyed = false;
    for (int frame = 0; frame < 120 && !destroyed; ++frame)
    {
        rig.Advance();
        destroyed = !registered() || target->GetState() == RangeTarget::STATE_DESTROYED;
    }
    scene->touchShootEvent(nullptr, GameScene::TouchEventType::Ended);
    EXPECT_TRUE(destroyed) << "the held fire button's shots take its hit points";
    EXPECT_EQ(Score()->m_iTotalScore, 1);
    EXPECT_EQ(Played("single mode_monster.ogg"), hits + 1);
}

} // namespace
