// Character dummies: a corpse falling onto the floor of the collision grid, or through it to its removal;
// its marker and poses; the town figure with its name plate and idle loop.
#include "MapViewFixture.h"

#include "Cloud/CharData.h"
#include "Cloud/NetData.h"
#include "Hero/CEntityObjectMgr.h"
#include "System/Animate3DExtends.h"
#include "Town/CCharDummy.h"
#include "UtilFunction/UtilAnimation.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"

#include <memory>
#include <vector>

namespace
{

using battletest::MapViewFixture;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

constexpr float kStep = 1.0f / 30.0f;

struct DummyDeleter
{
    void operator()(CCharDummy* dummy) const
    {
        dummy->Release();
        delete dummy;
    }
};
using DummyPtr = std::unique_ptr<CCharDummy, DummyDeleter>;

class CharDummyTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        Cloud::GameData::SetIsOptimizeTest(true);
    }
    void TearDown() override
    {
        Cloud::GameData::SetIsOptimizeTest(false);
        MapViewFixture::TearDown();
    }

    // A corpse standing at the point, falling.
    DummyPtr Corpse(const pf::Float3& at)
    {
        DummyPtr dummy(CCharDummy::Create(m_layer));
        dummy->GetSprite3D()->setPosition3D(at);
        return dummy;
    }

    // Steps until the corpse stops falling (at most limit steps); the heights after each step.
    static std::vector<float> Fall(CCharDummy& dummy, int limit = 600)
    {
        std::vector<float> heights;
        for (int i = 0; i < limit && dummy.IsFalling(); ++i)
        {
            dummy.OnUpdate(kStep);
            heights.push_back(dummy.GetSprite3D()->getPosition3D().y);
        }
        return heights;
    }
};

TEST_F(CharDummyTest, CreatedFallingWithTheBodyModel)
{
    DummyPtr dummy(CCharDummy::Create(m_layer));
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->GetType(), ENTITY_OBJECT_CHAR_DUMMY);
    EXPECT_TRUE(dummy->IsFalling());
    pf::ModelNode* model = dummy->GetSprite3D();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getParent(), m_layer);
    EXPECT_FLOAT_EQ(model->getScaleX(), 0.4f);
    EXPECT_EQ(model->getPosition3D(), pf::Float3());
    // Corpses are nobody's enemy and never a target; a battle corpse has no nickname.
    EXPECT_FALSE(dummy->IsAttackable());
    EXPECT_TRUE(dummy->IsSameTeam(me));
    EXPECT_EQ(dummy->GetNickName(), "");
    EXPECT_FALSE(CEntityObject::HasDestroyAction(ENTITY_OBJECT_CHAR_DUMMY));
}

TEST_F(CharDummyTest, ADummyWithoutALayerKeepsItsModel)
{
    DummyPtr dummy(CCharDummy::Create());
    ASSERT_NE(dummy, nullptr);
    m_rig.AdvanceFrames(2);
    ASSERT_NE(dummy->GetSprite3D(), nullptr);
    EXPECT_EQ(dummy->GetSprite3D()->getParent(), nullptr);
    ASSERT_TRUE(dummy->SetParentLayer(m_layer));
    EXPECT_EQ(dummy->GetSprite3D()->getParent(), m_layer);
}

TEST_F(CharDummyTest, CorpseLandsOnTheFloorBelow)
{
    AddObject(pf::Box3(pf::Float3(-50.0f, -5.0f, -50.0f), pf::Float3(50.0f, 0.0f, 50.0f)));
    BuildGrid();
    DummyPtr dummy = Corpse(pf::Float3(4.0f, 10.0f, -2.0f));
    const std::vector<float> heights = Fall(*dummy);
    ASSERT_FALSE(dummy->IsFalling());
    ASSERT_GE(heights.size(), 2u);
    EXPECT_EQ(heights.back(), 0.0f) << "exactly on the floor's top";
    // Each step drops 3 t + dt, t being the time fallen before it, until the swept body box meets the
    // floor (its box reaches 0.005 below the model).
    float y = 10.0f;
    float t = 0.0f;
    for (std::size_t i = 0; i + 1 < heights.size(); ++i)
    {
        y -= 3.0f * t + kStep;
        t += kStep;
        EXPECT_FLOAT_EQ(heights[i], y) << i;
        EXPECT_GT(heights[i] - 0.005f, 0.0f) << i;
    }
    EXPECT_LE(y - (3.0f * t + kStep) - 0.005f, 0.0f) << "the last step would have reached the floor";
    EXPECT_EQ(dummy->GetSprite3D()->getPosition3D().x, 4.0f);
    EXPECT_EQ(dummy->GetSprite3D()->getPosition3D().z, -2.0f);
    // Landed: later steps leave it where it lies.
    dummy->OnUpdate(kStep);
    EXPECT_EQ(dummy->GetSprite3D()->getPosition3D().y, 0.0f);
}

TEST_F(CharDummyTest, CorpseLandsOnFloorsItOnlyTouches)
{
    // The floor's edge meets the body box's edge (x = 3 beside a corpse at 0); the higher of two floors
    // under it wins.
    AddObject(pf::Box3(pf::Float3(3.0f, -5.0f, -50.0f), pf::Float3(50.0f, 0.0f, 50.0f)));
    AddObject(pf::Box3(pf::Float3(-50.0f, -5.0f, -50.0f), pf::Float3(-3.0f, 1.5f, 50.0f)));
    BuildGrid();
    DummyPtr dummy = Corpse(pf::Float3(0.0f, 10.0f, 0.0f));
    const std::vector<float> heights = Fall(*dummy);
    ASSERT_FALSE(dummy->IsFalling());
    EXPECT_EQ(heights.back(), 1.5f);
}

TEST_F(CharDummyTest, WithoutTheGridACorpseFallsToItsRemoval)
{
    testsupport::SentMessages sent;
    const bool offline = Cloud::NetData::GetIsOffline();
    Cloud::NetData::SetIsOffline(false);
    Cloud::NetData::SetSelectedNetTag(2);
    ASSERT_TRUE(sent.Open());
    AddObject(pf::Box3(pf::Float3(-50.0f, -5.0f, -50.0f), pf::Float3(50.0f, 0.0f, 50.0f)));
    BuildGrid();
    Cloud::GameData::SetIsOptimizeTest(false);
    CEntityObject* object = g_EntityObjectManager.CreateEntityObject(9, ENTITY_OBJECT_CHAR_DUMMY, m_layer);
    auto* dummy = dynamic_cast<CCharDummy*>(object);
    ASSERT_NE(dummy, nullptr);
    dummy->SetSendUser(me);
    dummy->GetSprite3D()->setPosition3D(pf::Float3(0.0f, 10.0f, 0.0f));
    const std::vector<float> heights = Fall(*dummy);
    ASSERT_FALSE(dummy->IsFalling());
    EXPECT_EQ(heights.back(), CCharDummy::kLowestHeight);
    for (int i = 0; i < 30; ++i)
        g_EntityObjectManager.OnUpdate(kStep);
    EXPECT_EQ(dummy->GetSprite3D()->getPosition3D().y, CCharDummy::kLowestHeight);
    // One request; the corpse stays until the server's answer.
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{PacketWriter().U8(235).U32(me->uUserSeq).U32(9).Bytes()});
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(9), dummy);
    Cloud::NetData::SetTCPSocketManager(nullptr);
    Cloud::NetData::SetIsOffline(offline);
}

TEST_F(CharDummyTest, MarkerLiesBehindTheCorpse)
{
    DummyPtr dummy = Corpse(pf::Float3(10.0f, 2.0f, 10.0f));
    dummy->GetSprite3D()->setRotation3D(pf::Float3(0.0f, 90.0f, 0.0f)); // facing +x
    dummy->Setup();
    pf::SceneNode* marker = dummy->GetDummyInfo().pMarker;
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getParent(), m_layer);
    const pf::Float3 at = marker->getPosition3D();
    EXPECT_NEAR(at.x, 4.0f, 1e-4f);
    EXPECT_NEAR(at.y, 2.1f, 1e-4f);
    EXPECT_NEAR(at.z, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(marker->getScaleX(), 0.4f);
    EXPECT_EQ(marker->getCameraMask(), 2);
    ASSERT_EQ(marker->getChildrenCount(), 2u);
    auto* icon = dynamic_cast<pf::Billboard*>(marker->getChildren()[1]);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPosition3D(), pf::Float3(0.0f, 15.0f, 0.0f));
    EXPECT_EQ(icon->getRunningActionCount(), 1u);
    // Releasing the corpse takes the marker along.
    dummy.reset();
    EXPECT_EQ(m_layer->getChildrenCount(), 1u) << "only the local player's model is left";
}

TEST_F(CharDummyTest, PosesOfTheCorpse)
{
    // Without the death clip nothing changes.
    DummyPtr bare = Corpse(pf::Float3());
    bare->GetSprite3D()->setVisible(false);
    bare->PlayDeadAction();
    bare->KeepDeadAnimationState();
    EXPECT_FALSE(bare->GetSprite3D()->isVisible());
    EXPECT_EQ(bare->GetSprite3D()->getRunningActionCount(), 0u);

    UtilAnimation::RegisterCharacterAnimations();
    DummyPtr dummy = Corpse(pf::Float3());
    pf::ModelNode* model = dummy->GetSprite3D();

    // Already lying: hidden for 0.03 s while the clip's last pose is taken, then shown.
    dummy->KeepDeadAnimationState();
    EXPECT_FALSE(model->isVisible());
    EXPECT_EQ(model->getRunningActionCount(), 2u);
    m_rig.Advance(0.05f);
    EXPECT_TRUE(model->isVisible());

    // Dying now: shown at once with the death clip from its start.
    model->setVisible(false);
    dummy->PlayDeadAction();
    EXPECT_TRUE(model->isVisible());
    EXPECT_EQ(model->getRunningActionCount(), 1u);
}

TEST_F(CharDummyTest, TownFigureWearsItsNamePlateAndIdles)
{
    UtilAnimation::RegisterCharacterAnimations();
    DummyPtr dummy(CCharDummy::Create(m_layer));
    dummy->SetDummyInfo(CharDummyInfo{3});
    TownDummyInfo town;
    town.strNickName = "korvanta";
    town.vPosition = pf::Float3(5.0f, 0.0f, 6.0f);
    town.uClanMark = 77;
    town.uFMasterSeq = 12;
    town.byCountry = 4;
    dummy->SetTownDummyInfo(std::move(town));
    dummy->SetUpTownDummy();

    EXPECT_EQ(dummy->GetNickName(), "korvanta");
    EXPECT_EQ(dummy->GetClan(), 77u);
    EXPECT_EQ(dummy->GetFMasterSequence(), 12u);
    EXPECT_EQ(dummy->GetCountry(), 4);
    pf::ModelNode* model = dummy->GetSprite3D();
    EXPECT_EQ(model->getPosition3D(), pf::Float3(5.0f, 0.0f, 6.0f));
    pf::Billboard* board = dummy->GetNameBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(model->getChildByTag(CCharDummy::kTagNameBoard), board);
    EXPECT_EQ(board->getPosition3D(), pf::Float3(0.0f, 22.0f, 0.0f));
    EXPECT_EQ(board->getCameraMask(), 2);
    auto* label = dynamic_cast<pf::Label*>(board->getChildByTag(CCharDummy::kTagNameLabel));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "korvanta");
    EXPECT_NE(dummy->GetDummyInfo().pHelmet, nullptr);
    // The idle clip loops under the motion tag.
    EXPECT_NE(dynamic_cast<pf::RepeatForever*>(model->getActionByTag(2000)), nullptr);
}

} // namespace
