// The medic's heal shot: what the camera ray meets first (a wall, the own snail, a friendly object, a
// healable mate), the heal sent for it or the miss mark on the wall, and the range's heal at once.
#include "AreaSkillFixture.h"

#include "Hero/CKarogTurret.h"
#include "Mode/SingleTrainingMode.h"

#include "UtilFunction/UtilEffect.h"

#include "pf/Actions.h"
#include "pf/Sound.h"

#include <cstring>

namespace
{

using battletest::AreaSkillFixture;
using Bytes = testsupport::SentMessages::Bytes;

constexpr const char* kMateModel = "medic_mate.c3b";
constexpr short kHeal = 30;
// Negative because the range subtracts it like damage: 60 - (-15) gives the medic 75.
constexpr float kSelfHeal = -15.0f;
constexpr unsigned int kSkill = 256;
// Message codes, compared with the first byte of a sent message.
constexpr std::uint8_t kOpHit = 26, kOpSnail = 184, kOpEntityDamage = 234;

// Puts the targets on the z axis, where the camera at z = 20 looks down towards -z, so a larger z
// means nearer to the camera. The medic stands aside at (30, 0, 30), which keeps its own model out
// of the ray.
class MedicHealTest : public AreaSkillFixture
{
protected:
    void SetUp() override
    {
        AreaSkillFixture::SetUp();
        pf::ModelEntry body;
        body.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 5.0f, 1.0f});
        // The head and spine bones must exist in the registered model, because Mate hangs its hit
        // box nodes on them.
        body.bones.push_back({UtilCollision::kBoneHead, "", pf::Matrix4()});
        body.bones.push_back({UtilCollision::kBoneSpine, "", pf::Matrix4()});
        pf::ModelBook::Get().Register(kMateModel, body);
        SetHeal(kHeal);

        // Hero 2 is the medic here, the one whose record SetHeal fills with the heal values.
        me->btChar = 2;
        me->pCharModel->setPosition3D({30.0f, 0.0f, 30.0f});
        // Looking along -z at chest height from 20 in front of the origin.
        camera->setPosition3D({0.0f, 3.0f, 20.0f});
        Cloud::CameraData::SetCameraDistanceZ(0.0f);

        mark = pf::SceneNode::create();
        pf::Action* hide = pf::Sequence::create({pf::Delay::create(15.0f), pf::Hide::create()});
        // The user data is a bare pointer that holds no reference. This retain keeps the action
        // alive between runs, and TearDown gives it back.
        hide->retain();
        mark->setUserData(hide);
        mark->setVisible(false);
        m_layer->addChild(mark);
        me->pPropModel[0] = mark;
    }

    void TearDown() override
    {
        // Must run before the base tears the scene down, while the mark and its user data still
        // exist.
        UtilEffect::DropKeptAction(mark);
        me->pPropModel[0] = nullptr;
        AreaSkillFixture::TearDown();
    }

    // Replaces the whole hero table, so a test can call it again to change the heal. Records are
    // stored by hero number minus one, which puts the medic's at index 1.
    static void SetHeal(short heal)
    {
        std::vector<StCharacterData> heroes(28);
        for (int h = 1; h <= 28; ++h)
        {
            StCharacterData& r = heroes[static_cast<std::size_t>(h - 1)];
            // Zeroes the fields that are not set below, so no stray value gets into a heal. It has
            // to come before the assignments.
            std::memset(static_cast<void*>(&r), 0, sizeof r);
            r.m_nHeroNumber = h;
            r.m_nMaxHP = 100;
        }
        heroes[1].m_nSkillDamage = heal;
        heroes[1].m_fArg1 = kSelfHeal;
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                         heroes.size() * sizeof(StCharacterData),
                                                         heroes.size());
    }

    // A user with head (y 3.5-4.5) and body (y 0.5-3.5) boxes on its bones, 0.5 deep either side.
    UserInfor& Mate(unsigned int seq, const pf::Float3& at, unsigned char team = 0)
    {
        UserInfor& user = Body(seq, at, team);
        // The model that Body made is swapped for one with the head and spine bones.
        m_layer->removeChild(user.pCharModel);
        user.pCharModel = pf::ModelNode::create(kMateModel);
        m_layer->addChild(user.pCharModel);
        user.pCharModel->setPosition3D(at);
        // The tagged child nodes go with the boxes set below: obbHitBox holds the extents, and the
        // bone places them in the world.
        user.pCharModel->getAttachNode(UtilCollision::kBoneHead)
            ->addChild(pf::SceneNode::create(), 0, UtilCollision::kTagHeadBox);
        user.pCharModel->getAttachNode(UtilCollision::kBoneSpine)
            ->addChild(pf::SceneNode::create(), 0, UtilCollision::kTagSpineBox);
        // Relative to the bone, so a mate at the origin has its chest face at z = 0.5 and its head
        // face at z = 0.4. The hit points in the tests rest on these numbers.
        user.obbHitBox[UtilCollision::HIT_BOX_SPINE] =
            pf::OBox3(pf::Box3({-0.5f, 0.5f, -0.5f}, {0.5f, 3.5f, 0.5f}));
        user.obbHitBox[UtilCollision::HIT_BOX_HEAD] =
            pf::OBox3(pf::Box3({-0.4f, 3.5f, -0.4f}, {0.4f, 4.5f, 0.4f}));
        return user;
    }

    std::size_t AudioEvents() { return m_rig.Audio().Log().size(); }

    pf::SceneNode* mark = nullptr;
};

TEST_F(MedicHealTest, AWallInFrontTakesTheMissMarkAndTheFinishSound)
{
    // Stands behind the wall on the same ray, so sending nothing proves that the wall stopped the
    // shot.
    UserInfor& mate = Mate(20, {0.0f, 0.0f, 0.0f});
    MapObject* wall = AddObject(pf::Box3({-5.0f, 0.0f, 9.0f}, {5.0f, 10.0f, 10.0f}));
    const std::size_t before = AudioEvents();
    area->UpdateMedicSkill(me);

    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(mark->isVisible());
    // The position is the bare hit point on the wall's front face. The 0.2 lift shows up just in
    // the world transform checked next.
    EXPECT_EQ(mark->getPosition3D(), pf::Float3(0.0f, 3.0f, 10.0f));
    // Lying on the wall, lifted 0.2 off it.
    const pf::Matrix4 world = mark->getNodeToWorldTransform();
    EXPECT_NEAR(world.translation().z, 10.2f, 1e-4f);
    // The mark's own +z has to end up along the wall's normal, which here points back at the
    // camera.
    const pf::Float3 facing = world.transformVector(pf::Float3(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(facing.z, 1.0f, 1e-4f);
    EXPECT_EQ(mark->getRunningActionCount(), 1u) << "the mark's animation runs again";
    ASSERT_EQ(AudioEvents(), before + 1);
    EXPECT_EQ(m_rig.Audio().Log().back().file, "skill_effect2_f.ogg");

    // Without the wall the mate behind it is healed.
    wall->m_pSpr3d->setVisible(false);
    area->UpdateMedicSkill(me);
    const std::vector<Hit> hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].type, 12);
    EXPECT_EQ(hits[0].victim, mate.uUserSeq);
    EXPECT_EQ(hits[0].damage, kHeal);
    EXPECT_EQ(hits[0].point, pf::Float3(0.0f, 3.0f, 0.5f));
}

// Mate 21 stands 10 behind mate 20 on the same ray, so the healed number tells whether the nearer
// one was accepted. The limits are inclusive: health 0 and height -100 still qualify, -1 and
// -100.5 do not.
TEST_F(MedicHealTest, UnhealableUsersArePassedOverForWhatLiesBehind)
{
    UserInfor& near = Mate(20, {0.0f, 0.0f, 0.0f});
    UserInfor& far = Mate(21, {0.0f, 0.0f, -10.0f});
    struct Case
    {
        const char* name;
        std::function<void()> set;
        unsigned int healed;
    };
    const Case cases[] = {
        {"a mate", [] {}, 20},
        {"a mate at 0 health", [&] { near.sHP = 0; }, 20},
        {"a mate with negative health", [&] { near.sHP = -1; }, 21},
        {"a mate at height -100", [&] { near.vPosition.y = -100.0f; }, 20},
        {"a mate fallen below -100", [&] { near.vPosition.y = -100.5f; }, 21},
        {"an enemy", [&] { near.btTeam = 1; }, 21},
        {"the medic itself", [&] { UserInfoManager::MyClient = me = &near; }, 21},
    };
    // Kept because the last case makes the near mate the local user, and each case must start from
    // the real medic.
    UserInfor* medic = me;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        me = medic;
        UserInfoManager::MyClient = medic;
        near.sHP = 100;
        near.vPosition = pf::Float3{};
        near.btTeam = 0;
        // Runs after the resets, which would otherwise undo what the case sets up.
        c.set();
        // Set after the case, because in the last one me is the near mate, which has to be a medic
        // too.
        me->btChar = 2;
        area->UpdateMedicSkill(me);
        const std::vector<Hit> hits = Hits();
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].victim, c.healed);
    }
    me = medic;
    UserInfoManager::MyClient = medic;

    // Nothing healable and no wall: nothing happens.
    near.btTeam = far.btTeam = 1;
    area->UpdateMedicSkill(me);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_FALSE(mark->isVisible());

    EXPECT_FALSE(area->CanHeal(nullptr, &near));
    EXPECT_FALSE(area->CanHeal(me, nullptr));
}

TEST_F(MedicHealTest, AHeadHealIsStrongUnlessTheMateUsesHeroOnesSkill)
{
    UserInfor& mate = Mate(20, {0.0f, 0.0f, 0.0f});
    // At height 4 the level ray passes through the head box, y 3.5 to 4.5, above the body box that
    // ends at 3.5.
    camera->setPosition3D({0.0f, 4.0f, 20.0f});
    area->UpdateMedicSkill(me);
    std::vector<Hit> hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    // 30 * 1.4 = 42.
    EXPECT_EQ(hits[0].damage, 42) << "1.4 times the heal";
    EXPECT_NEAR(hits[0].point.y, 4.0f, 1e-5f);
    EXPECT_NEAR(hits[0].point.z, 0.4f, 1e-5f);

    // The ray still meets the head, but hero 1 in this state gets the plain 30.
    mate.btChar = 1;
    mate.uState = kSkill;
    area->UpdateMedicSkill(me);
    hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage, kHeal);

    // A bot medic heals nobody here.
    me->btUserType = 2;
    area->UpdateMedicSkill(me);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(MedicHealTest, OnlyTheOwnSnailAndFriendlyObjectsTakeTheHeal)
{
    Cloud::MapData::SetMode(2);
    // Stands behind everything else on the ray. A hit message means that whatever is in front was
    // passed over.
    Mate(20, {0.0f, 0.0f, -10.0f});
    pf::ModelNode* enemySnail = pf::ModelNode::create("medic_snail.c3b");
    m_layer->addChild(enemySnail);
    enemySnail->setPosition3D({0.0f, 3.0f, 5.0f});
    // The first argument is the team: 1 is the enemy here, 0 the medic's own.
    Mode::Mgr::GetEscort()->SetSnailModel(1, enemySnail);
    area->UpdateMedicSkill(me);
    std::vector<Bytes> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], kOpHit) << "the other team's snail is no candidate";

    pf::ModelNode* ownSnail = pf::ModelNode::create("medic_snail.c3b");
    m_layer->addChild(ownSnail);
    // Lies behind the enemy's snail at z = 5, so the heal has to pass through that one to reach
    // it.
    ownSnail->setPosition3D({0.0f, 3.0f, 2.0f});
    Mode::Mgr::GetEscort()->SetSnailModel(0, ownSnail);
    area->UpdateMedicSkill(me);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], kOpSnail);
    // A hidden snail is not a candidate either.
    ownSnail->setVisible(false);
    area->UpdateMedicSkill(me);
    EXPECT_EQ(CountOf(TakeSent(), kOpSnail), 0u);

    // A friendly turret in front takes an entity heal; an enemy's is passed over.
    CKarogTurret* turret = CKarogTurret::Create(m_layer);
    pf::ModelNode* model = pf::ModelNode::create("medic_turret.c3b");
    // At z = 8 the turret is nearer to the camera than both snails and the mate, so it is the
    // first thing the ray can meet.
    model->setPosition3D({0.0f, 3.0f, 8.0f});
    turret->SetSprite3D(model);
    turret->SetOwnerUserSeq(kMySeq);
    turret->SetGameScene(area);
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(30, turret));
    area->UpdateMedicSkill(me);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], kOpEntityDamage);
    // Whether the turret is friendly follows from its owner's team. Handing it to a user of team
    // 1, who stands off the ray, sends the heal on to the mate.
    turret->SetOwnerUserSeq(Body(40, {50.0f, 0.0f, 50.0f}, 1).uUserSeq);
    area->UpdateMedicSkill(me);
    EXPECT_EQ(CountOf(TakeSent(), kOpHit), 1u);
}

TEST_F(MedicHealTest, InTheRangeTheMateAndTheMedicAreHealedAtOnce)
{
    Cloud::MapData::SetMode(Mode::SingleTraining::kMode);
    // The range applies the amount as damage, so a heal has to be negative: 50 - (-30) = 80 for
    // the mate.
    SetHeal(-kHeal);
    UserInfor& mate = Mate(20, {0.0f, 0.0f, 0.0f});
    mate.sHP = 50;
    me->sHP = 60;
    me->iMaxHP = 100;
    area->UpdateMedicSkill(me);
    // Nothing is sent: both changes are applied locally, the mate's first and then the medic's
    // own.
    EXPECT_TRUE(TakeSent().empty());
    ASSERT_EQ(area->local.size(), 2u);
    EXPECT_EQ(area->local[0].user, &mate);
    EXPECT_EQ(area->local[0].hp, 80);
    EXPECT_EQ(area->local[0].type, 12);
    EXPECT_EQ(area->local[1].user, me);
    EXPECT_EQ(area->local[1].hp, 75);
    EXPECT_EQ(area->local[1].type, 12);
}

} // namespace
