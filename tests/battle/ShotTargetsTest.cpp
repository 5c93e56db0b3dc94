// What a shot resolves against beyond the plain ray: a swing's candidates each tested for their own
// target, the escort snails and the target mode's targets for the local player and its bots, and the
// weapon skin's shot clip.
#include "MotionFixture.h"

#include "Cloud/NetData.h"
#include "Mode/CTarget.h"
#include "Mode/ModeMgr.h"
#include "Reference/CharacterData.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"
#include "System/SystemShotLine.h"
#include "UtilFunction/GameTypes.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilCollision.h"
#include "support/SentMessages.h"

#include "pf/World3D.h"

#include <cstring>

namespace
{

using battletest::MotionFixture;
using Bytes = std::vector<std::uint8_t>;
using namespace UtilCollision;

// Names under which SetUp registers made-up models, so that create() finds their boxes and bones.
constexpr const char* kBody = "shot_target_body.c3b";
constexpr const char* kProp = "shot_target_prop.c3b";
constexpr unsigned int kShot = 8;
// Ids sent in the target field of a hit message for things that are not users; they are negative
// and must be read as signed.
constexpr std::int32_t kOtherSnail = -1, kModeTarget = -3;

// Sets up an online client with a camera, a local player on team 0 and a capture of what it sends.
// A test places its targets, calls Fire and reads the messages by opcode: 26 for hits on users,
// 184 for the local player's hits on snails and targets, 185 for those of its bots.
class ShotTargetsTest : public MotionFixture
{
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        // The offline flag is global, so its old value is kept for TearDown. These tests need it
        // off, as they judge a shot by the messages sent.
        m_offline = Cloud::NetData::GetIsOffline();
        Cloud::NetData::SetIsOffline(false);
        Cloud::NetData::SetSelectedNetTag(2);
        // A failure here makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_TRUE(sent.Open());
        pf::ModelEntry body;
        body.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 5.0f, 1.0f});
        // The bones need to be in the entry before a model is created from it, because Enemy hangs
        // its box nodes on two of them. Identity matrices keep bone space equal to model space.
        for (const std::string* bone : {&kBoneHead, &kBoneSpine, &kBoneLeftForearm})
            body.bones.push_back({*bone, "", pf::Matrix4()});
        pf::ModelBook::Get().Register(kBody, body);
        pf::ModelEntry prop;
        // One unit deep on either side of its position, which is why the hit offsets below are 1
        // or -1 in z.
        prop.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 4.0f, 1.0f});
        pf::ModelBook::Get().Register(kProp, prop);

        // The camera behind the shooter at the origin, looking down -z at chest height.
        camera = pf::ViewCamera::createPerspective(60, 1.5f, 0.1f, 500);
        m_layer->addChild(camera);
        camera->setPosition3D({0.0f, 2.0f, 10.0f});
        camera->lookAt({0.0f, 2.0f, 0.0f});
        Cloud::CameraData::SetCamera(camera);
        Cloud::CameraData::SetCameraDistanceZ(0.0f);
        Cloud::CharData::SetIsPossibleAttack(true);
        Cloud::GameData::SetGameTime(100.0f);
        rifle.m_nDamage = 22;
        rifle.m_fAttackRangeMax = 100.0f;
        rifle.m_fLimitedRangeMax = 200.0f;
        std::memset(&knife, 0, sizeof knife);
        knife.m_byWeaponType = WEAPON_DATA_TYPE_MELEE;
        knife.m_nDamage = 30;
        knife.m_fMeleeReach = 2.0f;
        knife.m_fMeleeRadius = 1.5f;
        knife.m_fAttackRangeMax = 100.0f;
        knife.m_fLimitedRangeMax = 200.0f;
        StCharacterData hero;
        // Zeroed as raw bytes because the table takes the record as raw bytes too, and each field
        // then has a defined value.
        std::memset(static_cast<void*>(&hero), 0, sizeof hero);
        hero.m_nHeroNumber = 1;
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(&hero),
                                                         sizeof hero, 1);
        me = &Me(1);
        me->btTeam = 0;
    }
    void TearDown() override
    {
        // The hero table, camera, tracers, socket manager and offline flag are global and outlive
        // the fixture, so they are put back before the base class cleans up.
        ReferenceManager::Character.Release();
        Cloud::CameraData::SetCamera(nullptr);
        SystemShotLine::Clear();
        Cloud::NetData::SetTCPSocketManager(nullptr);
        Cloud::NetData::SetIsOffline(m_offline);
        MotionFixture::TearDown();
    }

    // An enemy with head and body boxes on its bones: body y 0.5-3.5, head y 3.5-4.5.
    UserInfor& Enemy(unsigned int seq, const pf::Float3& at)
    {
        UserInfor& user = AddUser(seq);
        user.btTeam = 1;
        user.btChar = 2;
        user.sHP = 100;
        user.pCharModel = pf::ModelNode::create(kBody);
        m_layer->addChild(user.pCharModel);
        user.pCharModel->setPosition3D(at);
        // The tagged empty nodes mark which bones carry a hit box; the boxes themselves are in the
        // user's array.
        user.pCharModel->getAttachNode(kBoneHead)->addChild(pf::SceneNode::create(), 0, kTagHeadBox);
        user.pCharModel->getAttachNode(kBoneSpine)->addChild(pf::SceneNode::create(), 0, kTagSpineBox);
        // A level shot at y 2 meets this box and passes under the head box, so the tests expect
        // body hits.
        user.obbHitBox[HIT_BOX_SPINE] = pf::OBox3(pf::Box3({-0.5f, 0.5f, -0.5f}, {0.5f, 3.5f, 0.5f}));
        user.obbHitBox[HIT_BOX_HEAD] = pf::OBox3(pf::Box3({-0.4f, 3.5f, -0.4f}, {0.4f, 4.5f, 0.4f}));
        return user;
    }
    pf::ModelNode* Prop(const pf::Float3& at)
    {
        pf::ModelNode* model = pf::ModelNode::create(kProp);
        m_layer->addChild(model);
        model->setPosition3D(at);
        return model;
    }
    void Fire(UserInfor& shooter)
    {
        // State and shot count are set anew, so repeated calls within one test each start as a
        // first shot.
        shooter.uState = kShot;
        shooter.btShotCount[0] = 0;
        scene->Shoot(&shooter);
    }
    // A bot of this client aiming along -z at chest height from the origin.
    UserInfor& OwnBot()
    {
        UserInfor& bot = Armed(7);
        bot.bIsPlayer = false;
        bot.btTeam = 0;
        // Not a player, and controlled by the local user: this is what makes the shot one that
        // this client resolves and reports.
        bot.uControlUserSeq = me->uUserSeq;
        bot.btSpareAmmo[0] = 30;
        bot.pCharModel->setPosition3D({0.0f, -2.0f, 0.0f});
        // A bot aims by this direction and not by the camera, so tests turn it around to hit
        // things behind the camera.
        bot.vShotDir = pf::Float3(0.0f, 0.0f, -1.0f);
        return bot;
    }

    // Copies the bytes out because fields sit at unaligned offsets, such as a 32-bit id at 9. A
    // body too short for the field gives zero instead of a read past its end.
    template <typename T> static T At(const Bytes& body, std::size_t offset)
    {
        T value{};
        if (offset + sizeof value <= body.size())
            std::memcpy(&value, body.data() + offset, sizeof value);
        return value;
    }
    // Three floats in a row, 12 bytes: a vector at 9 ends before the distance at 21.
    static pf::Float3 F3At(const Bytes& body, std::size_t offset)
    {
        return {At<float>(body, offset), At<float>(body, offset + 4), At<float>(body, offset + 8)};
    }

    testsupport::SentMessages sent;
    bool m_offline = false;
    pf::ViewCamera* camera = nullptr;
    UserInfor* me = nullptr;
    StWeaponData knife{};
};

TEST_F(ShotTargetsTest, EachSwingCandidateIsTestedForItsOwnUser)
{
    // From the chest (0, 2, 0) the ray toward the far enemy passes through the near one.
    me->pWeaponData[0] = &knife;
    // Both bodies are 0.5 deep on either side, so their front faces are at z -1 and z -2.5.
    UserInfor& near = Enemy(2, {0.0f, 0.0f, -1.5f});
    UserInfor& far = Enemy(3, {0.0f, 0.0f, -3.0f});
    Fire(*me);
    std::vector<std::uint32_t> victims;
    // If a candidate took whatever the ray met first, the far enemy's test would report the near
    // one again. The expected list holds each of them once, the near one first.
    for (const Bytes& hit : sent.TakeOpcode(26))
    {
        EXPECT_EQ(hit[5], 3) << "a melee body hit";
        victims.push_back(At<std::uint32_t>(hit, 9));
    }
    EXPECT_EQ(victims, (std::vector<std::uint32_t>{near.uUserSeq, far.uUserSeq}));
}

TEST_F(ShotTargetsTest, TheEnemySnailTakesGunHitsInTheEscortModes)
{
    pf::ModelNode* enemySnail = Prop({0.0f, 0.0f, -20.0f});
    // The snail of team 1, so it is an enemy for a shooter of team 0 and its own for one of team
    // 1.
    Mode::Mgr::GetEscort()->SetSnailModel(1, enemySnail);
    const struct
    {
        const char* label;
        unsigned char mode;
        bool tutorial;
        unsigned char shooterTeam;
        bool behindCamera;
        bool reported;
    } cases[] = {
        {"escort", 2, false, 0, false, true},        {"night escort", 11, false, 0, false, true},
        {"another mode", 0, false, 0, false, false}, {"the tutorial", 2, true, 0, false, false},
        {"its own team", 2, false, 1, false, false}, {"out of view", 2, false, 0, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Cloud::MapData::SetMode(c.mode);
        Cloud::GameData::SetIsTutorial(c.tutorial);
        me->btTeam = c.shooterTeam;
        // Out of view: between the camera and the ray's origin, moved back behind it.
        enemySnail->setPosition3D({0.0f, 0.0f, c.behindCamera ? 13.0f : -20.0f});
        // The camera is at z 10, so the ray starts 5 behind it at z 15 and runs through the
        // snail's box from 14 to 12. The missing hit is therefore due to the view check and not to
        // a shot that went past.
        Cloud::CameraData::SetCameraDistanceZ(c.behindCamera ? 5.0f : 0.0f);
        Fire(*me);
        const std::vector<Bytes> hits = sent.TakeOpcode(184);
        // Taking the messages also removes them, so the count is for this case alone.
        ASSERT_EQ(hits.size(), c.reported ? 1u : 0u);
        if (!c.reported)
            continue;
        // Layout of 184 as read here: kind at 1, target id at 2, target index at 6, damage at 7,
        // offset from the target at 9, distance at 21.
        EXPECT_EQ(hits[0][1], 1) << "a gun body hit";
        EXPECT_EQ(At<std::int32_t>(hits[0], 2), kOtherSnail);
        EXPECT_EQ(At<std::int16_t>(hits[0], 7), 22);
        // The front face at z -19, 29 from the camera, relative to the snail's position.
        const pf::Float3 offset = F3At(hits[0], 9);
        EXPECT_NEAR(offset.z, 1.0f, 1e-3f);
        EXPECT_NEAR(offset.y, 2.0f, 1e-3f);
        EXPECT_NEAR(At<float>(hits[0], 21), 29.0f, 1e-3f) << "the distance";
    }
    Cloud::GameData::SetIsTutorial(false);
}

TEST_F(ShotTargetsTest, OwnBotsHitTheSnailOnlyAtNightAndWithoutAView)
{
    // Behind the camera: the bots need no view of it.
    pf::ModelNode* snail = Prop({0.0f, 0.0f, 15.0f});
    Mode::Mgr::GetEscort()->SetSnailModel(1, snail);
    UserInfor& bot = OwnBot();
    bot.vShotDir = pf::Float3(0.0f, 0.0f, 1.0f);
    // Mode 2 lets the local player hit the snail, but not the bots; only mode 11 does that.
    for (unsigned char mode : {11, 2})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        Cloud::MapData::SetMode(mode);
        Fire(bot);
        const std::vector<Bytes> hits = sent.TakeOpcode(185);
        ASSERT_EQ(hits.size(), mode == 11 ? 1u : 0u);
        if (hits.empty())
            continue;
        // Message 185 carries the bot's id at 1, so the fields after it lie 4 bytes further than
        // in 184: kind at 5, target id at 6, offset at 13.
        EXPECT_EQ(At<std::uint32_t>(hits[0], 1), bot.uUserSeq);
        EXPECT_EQ(hits[0][5], 1);
        EXPECT_EQ(At<std::int32_t>(hits[0], 6), kOtherSnail);
        // The bot shoots from z 0 toward +z and meets the face at z 14, and 14 - 15 = -1.
        EXPECT_NEAR(F3At(hits[0], 13).z, -1.0f, 1e-3f) << "the near face, from the snail's position";
    }
    snail->setVisible(false);
    // The loop ended in mode 2, where a bot's shot reports nothing anyway; back in mode 11 the
    // missing message is due to the hidden model.
    Cloud::MapData::SetMode(11);
    Fire(bot);
    EXPECT_TRUE(sent.TakeOpcode(185).empty()) << "a hidden snail";
}

TEST_F(ShotTargetsTest, StandingTargetsTakeShotsAndSwings)
{
    Cloud::MapData::SetMode(4);
    // The index 3 comes back in the messages and tells the targets apart, as they share one id.
    CTarget target(3);
    target.SetModel(Prop({0.0f, 0.0f, -30.0f}));
    target.SetState(CTarget::kStateStanding);
    target.SetHP(200);
    Mode::m_pkTarget[3] = &target;

    Fire(*me);
    std::vector<Bytes> hits = sent.TakeOpcode(184);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0][1], 1);
    EXPECT_EQ(At<std::int32_t>(hits[0], 2), kModeTarget);
    EXPECT_EQ(hits[0][6], 3) << "the target's index";
    EXPECT_NEAR(F3At(hits[0], 9).z, 1.0f, 1e-3f) << "from the target's position";
    ASSERT_EQ(SystemShotLine::GetLines().size(), 1u);
    // -30 + 1 = -29: the tracer stops at the front face and does not run on to the gun's range.
    EXPECT_NEAR(SystemShotLine::GetLines()[0]->end.z, -29.0f, 1e-3f) << "the tracer ends on the target";

    // A downed target is not there; one out of view is there only for the bots.
    target.SetState(CTarget::kStateDown);
    Fire(*me);
    EXPECT_TRUE(sent.TakeOpcode(184).empty());
    target.SetState(CTarget::kStateStanding);
    // The same spot between camera and ray origin as in the snail test, so the ray does cross the
    // target.
    target.GetModel()->setPosition3D({0.0f, 0.0f, 13.0f});
    Cloud::CameraData::SetCameraDistanceZ(5.0f);
    Fire(*me);
    EXPECT_TRUE(sent.TakeOpcode(184).empty());
    Cloud::CameraData::SetCameraDistanceZ(0.0f);
    UserInfor& bot = OwnBot();
    bot.vShotDir = pf::Float3(0.0f, 0.0f, 1.0f);
    Fire(bot);
    hits = sent.TakeOpcode(185);
    ASSERT_EQ(hits.size(), 1u);
    // The target index, at 6 in message 184, is at 10 here because of the bot's id.
    EXPECT_EQ(hits[0][10], 3);

    // A swing in reach makes the target its candidate: a melee hit.
    target.GetModel()->setPosition3D({0.0f, 1.0f, -2.5f});
    me->pWeaponData[0] = &knife;
    Fire(*me);
    hits = sent.TakeOpcode(184);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0][1], 3);
    EXPECT_EQ(hits[0][6], 3);
}

TEST_F(ShotTargetsTest, AGunShotPlaysTheWeaponSkinsShotClip)
{
    // Registers the clips first, so that the shot can find the one for the skin.
    UtilAnimation::Equip::RegistAnimation();
    // The user holds a plain pointer to the model, so this reference keeps it alive during the
    // test.
    pf::Ref<pf::ModelNode> gun(pf::ModelNode::create());
    me->btWeapon1 = 42;
    me->pWeaponModel[0] = gun.get();
    Fire(*me);
    // The playing clip hangs on the gun model as its user object, which is where the test finds
    // it.
    auto* clip = dynamic_cast<Animate3DExtends*>(gun->getUserObject());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getClip()->getFile(), "rifle1_skin2_shot1.c3b");

    // Removes the gun shot's clip, so that a null after the swing shows that no new one was set.
    gun->setUserObject(nullptr);
    me->pWeaponData[0] = &knife;
    Fire(*me);
    EXPECT_EQ(gun->getUserObject(), nullptr) << "a swing plays none";
}

} // namespace
