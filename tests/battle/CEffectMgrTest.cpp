/*
 * Drives an effect manager through a small running scene and checks what it records, attaches and
 * lets go of. User effects are records with a container under the user's model, found by a packed
 * 64-bit id. Cached effects are nodes that Initialize makes available by key and that are then
 * handled by a small integer id. The rig moves time forward, so an effect's end is seen by
 * advancing past its frames and looking at the records and parents again. The remaining tests
 * cover the skill circles, which go to the map layer, and billboards built directly from picture
 * rectangles.
 */
#include "Effects/CEffectMgr.h"

#include "Cloud/MapData.h"
#include "Common/UserInfor.h"
#include "Reference/CharacterData.h"
#include "Reference/ReferenceManager.h"

#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Gives a test its own manager, apart from the global one, so counters, ids and records start
// fresh.
class CEffectMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_screen);
        m_rig.Advance();
        // Above 2147483647, so a user number that passed through a signed 32-bit value would turn
        // negative and no longer match its records.
        m_user.uUserSeq = 4000000000u;
        m_user.pCharModel = pf::ModelNode::create();
        m_screen->addChild(m_user.pCharModel);
    }
    // The layer pointer is shared state outside the fixture. Left set, it would lead a later test
    // to a layer of a scene that has ended.
    void TearDown() override { Cloud::MapData::SetLayer(nullptr); }

    // The container of the latest user effect and its one picture.
    pf::ModelNode* LastContainer() const { return m_effects->GetEffectData().back()->container.get(); }
    // Looks at the first child only, and gives null both for an empty container and for a child
    // that is no sprite.
    static pf::Sprite* Picture(pf::ModelNode* container)
    {
        return container->getChildrenCount() ? dynamic_cast<pf::Sprite*>(container->getChildren()[0])
                                             : nullptr;
    }

    pf::test::Rig m_rig;
    pf::ScreenRoot* m_screen = nullptr;
    UserInfor m_user;
    // Declared last, so it is destroyed first, while the user and the rig still exist.
    std::unique_ptr<CEffectMgr> m_effects = std::make_unique<CEffectMgr>();
};

TEST_F(CEffectMgrTest, TheOneInstanceIsTheGlobal)
{
    // The fixture has already built a second manager by now, so this also shows that constructing
    // one does not take over the static pointer.
    EXPECT_EQ(CEffectMgr::m_pThis, &g_EffectMgr);
}

// The user fills bits 0 to 31, the counter bits 32 to 47 and the kind starts at bit 48. Counter
// 0x12345 keeps its low 16 bits, 0x2345. Kind 1 ignores its counter of 99, and that is why a
// user's second charge gets the same id as the first.
TEST_F(CEffectMgrTest, EffectIdsPutKindCounterAndUserInTheirBits)
{
    struct Case
    {
        std::uint32_t kind, counter, user;
        std::uint64_t id;
    } cases[] = {
        {0, 1, 7, (1ull << 32) | 7},
        {0, 0xFFFF, 7, (0xFFFFull << 32) | 7},
        // The shot counter wraps inside its 16 bits instead of spilling into the kind.
        {0, 0x10000, 7, 7},
        {0, 0x12345, 0xFFFFFFFFu, (0x2345ull << 32) | 0xFFFFFFFFu},
        {1, 99, 7, (1ull << 48) | 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CEffectMgr::MakeEffectID(c.kind, c.counter, c.user), c.id) << c.kind << " " << c.counter;
}

TEST_F(CEffectMgrTest, ShotsGetIdsOfTheirOwnAndAUserHasOneCharge)
{
    EXPECT_TRUE(m_effects->RegisterEffect(CEffectMgr::kKindWeaponShot, 7));
    EXPECT_TRUE(m_effects->RegisterEffect(CEffectMgr::kKindWeaponShot, 7));
    EXPECT_TRUE(m_effects->RegisterEffect(CEffectMgr::kKindWeaponCharge, 7));
    EXPECT_FALSE(m_effects->RegisterEffect(CEffectMgr::kKindWeaponCharge, 7))
        << "a second charge of one user";
    EXPECT_TRUE(m_effects->RegisterEffect(CEffectMgr::kKindWeaponCharge, 8));
    ASSERT_EQ(m_effects->GetEffectData().size(), 4u);
    EXPECT_EQ(m_effects->GetCounter(), 2u) << "only shots count";
    // True means the id is still free. The two shots of user 7 took counters 1 and 2, so counter 1
    // is refused and counter 3 is available.
    EXPECT_FALSE(m_effects->CheckDuplicateEffectID((1ull << 32) | 7));
    EXPECT_TRUE(m_effects->CheckDuplicateEffectID((3ull << 32) | 7));

    m_effects->RemoveEffectDataByID(CEffectMgr::kKindWeaponShot, 7);
    EXPECT_EQ(m_effects->GetEffectData().size(), 4u) << "shots are not removed by kind";
    m_effects->RemoveEffectDataByID(CEffectMgr::kKindWeaponCharge, 7);
    EXPECT_EQ(m_effects->GetEffectData().size(), 3u);
    // Removal by user ignores the kind: it takes the two shots that the removal by kind left
    // behind, and user 8's charge remains.
    m_effects->RemoveEffectDataByUserSeq(7);
    ASSERT_EQ(m_effects->GetEffectData().size(), 1u);
    EXPECT_EQ(m_effects->GetEffectData().front()->userSeq, 8u);
}

// The angle picks the picture: 0.8 still gives the square one, 0.81 to 2.249 the narrow one, and
// 2.25 the square one again, turned by 180 degrees around y. A negative y direction flips the
// narrow picture around x; a zero one does not, and the square picture at angle 3.0 ignores it.
TEST_F(CEffectMgrTest, TheMuzzleFlashFollowsTheShotAngle)
{
    struct Case
    {
        float angle;
        float dirY;
        bool narrow;
        pf::Float3 rotation;
    } cases[] = {
        {0.5f, 1.0f, false, {0, 0, 0}},    {0.8f, 1.0f, false, {0, 0, 0}},
        {0.81f, 1.0f, true, {0, 90, 0}},   {1.57f, -0.5f, true, {180, 90, 0}},
        {2.249f, 0.0f, true, {0, 90, 0}},  {2.25f, 1.0f, false, {0, 180, 0}},
        {3.0f, -1.0f, false, {0, 180, 0}},
    };
    for (const Case& c : cases)
    {
        // No time passes inside the loop, so earlier flashes stay recorded and the newest is at
        // the back of the list.
        m_effects->PlayWeaponShootingEffect(&m_user, pf::Float3{1, 2, 3}, c.angle, pf::Float3{0, c.dirY, 1},
                                            1.0f);
        pf::ModelNode* container = LastContainer();
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->getParent(), m_user.pCharModel);
        EXPECT_EQ(container->getPosition3D(), (pf::Float3{1, 2, 3}));
        EXPECT_EQ(container->getRotation3D(), c.rotation) << c.angle;
        EXPECT_EQ(container->getCameraMask(), 2);
        EXPECT_EQ(container->getLightMask(), 1u);
        pf::Sprite* picture = Picture(container);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTextureRect(),
                  c.narrow ? pf::Rect2(840, 500, 90, 60) : pf::Rect2(360, 0, 160, 160))
            << c.angle;
        // The narrow picture hangs from the middle of its right edge, the square one from its
        // centre.
        EXPECT_EQ(picture->getAnchorPoint(), c.narrow ? pf::Float2(1.0f, 0.5f) : pf::Float2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(container->getScale(), c.narrow ? 0.4f : 0.25f);
    }
}

// Angle 0.1 selects the square picture with its base scale of 0.25, so strength 3 gives 0.25 and
// strength 0.5 gives 0.125.
TEST_F(CEffectMgrTest, StrengthAboveOneCountsAsOne)
{
    for (float strength : {3.0f, 1.0f, 0.5f})
    {
        m_effects->PlayWeaponShootingEffect(&m_user, pf::Float3{}, 0.1f, pf::Float3{0, 0, 1}, strength);
        EXPECT_FLOAT_EQ(LastContainer()->getScale(), std::min(strength, 1.0f) * 0.25f) << strength;
    }
}

TEST_F(CEffectMgrTest, AFlashRemovesItselfWhenItsFramesEnd)
{
    m_effects->PlayWeaponShootingEffect(&m_user, pf::Float3{}, 1.0f, pf::Float3{0, 1, 0}, 1.0f);
    m_effects->PlayWeaponShootingEffect(&m_user, pf::Float3{}, 0.1f, pf::Float3{0, 1, 0}, 1.0f);
    ASSERT_EQ(m_effects->GetEffectData().size(), 2u);
    // The reference keeps the container alive once the manager drops its record, so its parent can
    // still be read.
    pf::Ref<pf::ModelNode> narrow = m_effects->GetEffectData().front()->container;
    // 0.12 s lies between the narrow flash's 0.10 s and the square one's 0.20 s, so exactly one of
    // the two has ended.
    m_rig.AdvanceTime(0.12f); // the narrow flash: 2 frames of 0.05 s
    ASSERT_EQ(m_effects->GetEffectData().size(), 1u);
    EXPECT_EQ(narrow->getParent(), nullptr);
    m_rig.AdvanceTime(0.12f); // the square one: 4 frames of 0.05 s
    EXPECT_TRUE(m_effects->GetEffectData().empty());
    EXPECT_EQ(m_user.pCharModel->getChildrenCount(), 0u);
}

TEST_F(CEffectMgrTest, TheChargeGlowLoopsUntilTheChargeEnds)
{
    m_effects->PlayWeaponChargingEffect(&m_user, pf::Float3{0, 1, 0}, 2.0f);
    // The same user and kind give the same id, so the repeated call adds no second record.
    m_effects->PlayWeaponChargingEffect(&m_user, pf::Float3{0, 1, 0}, 2.0f);
    ASSERT_EQ(m_effects->GetEffectData().size(), 1u) << "one glow per user";
    pf::Ref<pf::ModelNode> glow = LastContainer();
    EXPECT_FLOAT_EQ(glow->getScale(), 0.12f);
    EXPECT_EQ(glow->getRotation3D(), (pf::Float3{0, 180, 0}));
    EXPECT_EQ(Picture(glow.get())->getTextureRect(), pf::Rect2(820, 0, 200, 200));
    m_rig.AdvanceTime(2.0f);
    EXPECT_EQ(glow->getParent(), m_user.pCharModel);
    // Removing the record also detaches the container from the model, unlike Release, which leaves
    // containers in place.
    m_effects->RemoveEffectDataByID(CEffectMgr::kKindWeaponCharge, m_user.uUserSeq);
    EXPECT_EQ(glow->getParent(), nullptr);
    EXPECT_TRUE(m_effects->GetEffectData().empty());

    // A user without a model, or no user at all, leaves no record behind.
    UserInfor noModel;
    m_effects->PlayWeaponChargingEffect(&noModel, pf::Float3{}, 0.0f);
    m_effects->PlayWeaponShootingEffect(nullptr, pf::Float3{}, 0.0f, pf::Float3{}, 1.0f);
    EXPECT_TRUE(m_effects->GetEffectData().empty());
}

TEST_F(CEffectMgrTest, TheStimPackEffectsAreCachedWithTheirAnchors)
{
    m_effects->Initialize();
    struct Case
    {
        EffectCacheKey key;
        pf::Rect2 first;
        pf::Float2 anchor;
        bool animated;
    } cases[] = {
        {CEffectMgr::kStimPackStart, {0, 0, 500, 280}, {0.5f, 0.5f}, true},
        {CEffectMgr::kStimPackPad, {0, 840, 200, 170}, {0.5f, 0.5f}, false},
        {CEffectMgr::kStimPackEnd, {250, 840, 110, 110}, {0.5f, 1.0f - 80.0f / 110.0f}, true},
    };
    for (const Case& c : cases)
    {
        CEffectMgr::EffectCacheInfo info;
        ASSERT_TRUE(m_effects->GetCachedInfo(c.key, info));
        EXPECT_STREQ(info.file, "effect15s_a8.pvr.ccz");
        EXPECT_EQ(info.rects[0], c.first);
        EXPECT_FLOAT_EQ(info.anchor.x, c.anchor.x);
        EXPECT_FLOAT_EQ(info.anchor.y, c.anchor.y);
        EXPECT_EQ(static_cast<bool>(info.animation), c.animated);
    }
    CEffectMgr::EffectCacheInfo none;
    EXPECT_FALSE(m_effects->GetCachedInfo(3, none));
    // An id of 0 means that nothing was registered, so valid ids start at 1.
    EXPECT_EQ(m_effects->RegisterEffect(EffectCacheKey{3}, false, nullptr, false), 0u);
}

TEST_F(CEffectMgrTest, ACachedEffectPlaysOnceAndUnregistersItself)
{
    m_effects->Initialize();
    const std::uint32_t id = m_effects->RegisterEffect(CEffectMgr::kStimPackStart, false, nullptr, false);
    ASSERT_EQ(id, 1u);
    // Unregistering drops the manager's hold on the node, and the checks after it still need the
    // node.
    pf::Ref<pf::SceneNode> node(m_effects->GetEffect(id));
    ASSERT_TRUE(node);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(m_effects->GetEffectID(node.get()), id);
    m_screen->addChild(node.get());

    m_effects->PlayEffect(id);
    EXPECT_TRUE(node->isVisible());
    // Six frames of 0.04 s last 0.24 s, so 0.3 s is past the end.
    m_rig.AdvanceTime(0.3f); // 6 frames of 0.04 s, then hide and unregister
    EXPECT_FALSE(m_effects->HasRegistered(id));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(m_effects->UnregisterEffect(id));
}

TEST_F(CEffectMgrTest, ARegisteredNodeOutlivesItsLayer)
{
    m_effects->Initialize();
    const std::uint32_t id = m_effects->RegisterEffect(CEffectMgr::kStimPackPad, true, nullptr, true);
    ASSERT_NE(id, 0u);
    pf::SceneNode* node = m_effects->GetEffect(id);
    // The second argument chooses a billboard as the node type.
    EXPECT_NE(dynamic_cast<pf::Billboard*>(node), nullptr);
    {
        pf::Ref<pf::LayerNode> layer(pf::LayerNode::create());
        layer->addChild(node);
    }
    m_rig.AdvanceFrames(2); // the layer is gone; the registry still holds the node
    EXPECT_EQ(m_effects->GetEffect(id), node);
    m_effects->PlayEffect(id);
    // Stopping hides the node but keeps it registered, which is why the unregister call that
    // follows still succeeds.
    m_effects->StopEffect(id);
    EXPECT_FALSE(node->isVisible());
    EXPECT_TRUE(m_effects->UnregisterEffect(id));
}

// The pad has no animation of its own in the cache, so the motion comes from the sequence passed
// in. One round lasts 1 s; after five rounds there is still a single running action, and the
// effect has not unregistered itself.
TEST_F(CEffectMgrTest, ALoopedPadRepeatsTheCallersSequence)
{
    m_effects->Initialize();
    const std::uint32_t id = m_effects->RegisterEffect(
        CEffectMgr::kStimPackPad, false,
        pf::Sequence::create({pf::FadeOut::create(0.5f), pf::FadeIn::create(0.5f)}), true);
    pf::SceneNode* node = m_effects->GetEffect(id);
    m_screen->addChild(node);
    m_effects->PlayEffect(id);
    m_rig.AdvanceTime(5.0f);
    EXPECT_TRUE(m_effects->HasRegistered(id));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getRunningActionCount(), 1u);
    m_effects->StopEffect(id);
    EXPECT_EQ(node->getRunningActionCount(), 0u);
}

TEST_F(CEffectMgrTest, ReleaseDropsEverythingButTheCache)
{
    m_effects->Initialize();
    const std::uint32_t first = m_effects->RegisterEffect(CEffectMgr::kStimPackEnd, true, nullptr, false);
    m_effects->PlayWeaponShootingEffect(&m_user, pf::Float3{}, 1.0f, pf::Float3{0, 1, 0}, 1.0f);
    pf::Ref<pf::ModelNode> flash = LastContainer();
    m_effects->Release();
    EXPECT_TRUE(m_effects->GetEffectData().empty());
    EXPECT_EQ(flash->getParent(), m_user.pCharModel) << "containers stay with their parents";
    EXPECT_FALSE(m_effects->HasRegistered(first));
    // An id from before the release must be harmless to play.
    m_effects->PlayEffect(first);
    // Numbering starts again at 1, and registering works without a second Initialize because the
    // cache was kept.
    EXPECT_EQ(m_effects->RegisterEffect(CEffectMgr::kStimPackEnd, true, nullptr, false), 1u);
}

TEST_F(CEffectMgrTest, TheLauncherCircleGrowsForTeamMatesAndWarnsEnemies)
{
    // The circle's time is the launcher's third skill value; a table another test left loaded must
    // not set it.
    ReferenceManager::Character.Release();
    StCharacterData launcher{};
    launcher.m_nHeroNumber = 7;
    launcher.m_fArg3 = 0.6f;
    ReferenceManager::Character.InsertChar(0, launcher);
    // No layer is set yet, so this call has nowhere to put a circle. The count of 2 further down
    // shows that it was not kept for later either.
    m_effects->PlayLauncherSkillCircle(true, pf::Float3{}, pf::Matrix4());
    pf::LayerNode* layer = pf::LayerNode::create();
    m_screen->addChild(layer);
    Cloud::MapData::SetLayer(layer);

    m_effects->PlayLauncherSkillCircle(true, pf::Float3{1, 0, 2},
                                       pf::Matrix4::Translation(pf::Float3{0, 1, 0}));
    m_effects->PlayLauncherSkillCircle(false, pf::Float3{3, 0, 4}, pf::Matrix4());
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    // The enemy circle is detached when it ends, so both nodes are held by reference.
    pf::Ref<pf::SceneNode> mate = layer->getChildren()[0];
    pf::Ref<pf::SceneNode> enemy = layer->getChildren()[1];
    EXPECT_FLOAT_EQ(mate->getScale(), 0.01f);
    EXPECT_TRUE(mate->hasAdditionalTransform());
    EXPECT_EQ(mate->getCameraMask(), 2);
    EXPECT_EQ(enemy->getChildren()[0]->getColor(), (pf::Rgb8{255, 64, 64}));
    EXPECT_EQ(mate->getChildren()[0]->getColor(), pf::Rgb8::WHITE);

    // One second is past the 0.6 s set in the launcher's record.
    m_rig.AdvanceTime(1.0f);
    EXPECT_EQ(mate->getParent(), layer) << "a team mate's circle stays, hidden";
    EXPECT_FALSE(mate->isVisible());
    EXPECT_EQ(enemy->getParent(), nullptr);
    // The character table is global, so the launcher is taken out again for the tests that follow.
    ReferenceManager::Character.Release();
}

TEST_F(CEffectMgrTest, ABillboardCarriesItsFlipBook)
{
    static constexpr pf::Rect2 kRects[] = {{100, 200, 50, 40}, {150, 200, 50, 40}};
    pf::Ref<pf::Billboard> once(CEffectMgr::CreateBillBoard("effect9_a4.pvr.ccz", kRects,
                                                            pf::Float2{125, 230}, 0.2f, 2, 0.1f, false));
    ASSERT_TRUE(once);
    EXPECT_FALSE(once->isVisible());
    EXPECT_EQ(once->getCameraMask(), 2);
    EXPECT_FLOAT_EQ(once->getScale(), 0.2f);
    // The point is taken relative to the first rectangle: (125 - 100) / 50 = 0.5 across and (230 -
    // 200) / 40 = 0.75 down. Anchors count upwards, so y becomes 0.25.
    EXPECT_EQ(once->getAnchorPoint(), pf::Float2(0.5f, 0.25f));
    // The flip book is stored on the node but not started; the caller runs it. The cast is
    // unchecked, so the user data must hold nothing but an action.
    auto* action = static_cast<pf::Action*>(once->getUserData());
    ASSERT_NE(action, nullptr);

    m_screen->addChild(once.get());
    once->setVisible(true);
    once->runAction(action);
    // Two frames of 0.1 s end at 0.2 s.
    m_rig.AdvanceTime(0.25f);
    EXPECT_FALSE(once->isVisible()) << "a once-played billboard hides at its end";

    pf::Ref<pf::Billboard> still(
        CEffectMgr::CreateBillBoard("effect9_a4.pvr.ccz", kRects, pf::Float2{125, 230}, 1.0f, 0, 0.1f, true));
    // With zero frames no action is stored, so there is none to release here, and the anchor falls
    // back to the centre although the same point was passed.
    EXPECT_EQ(still->getUserData(), nullptr);
    EXPECT_EQ(still->getAnchorPoint(), pf::Float2(0.5f, 0.5f));
    // The holder of a billboard releases its stored action with it.
    action->release();
}

} // namespace
