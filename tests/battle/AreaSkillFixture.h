// A battle with a camera, a local player and other users whose models are boxes with hand and forearm
// bones, hero rows with known skill values, the game connection read back, and the scene's kill flash,
// skill readiness, cartridges, local damage and mode-target strikes recorded instead of run.
#pragma once

#include "BattleHudFixture.h"
#include "MapBoxes.h"

#include "App/GameSoundMgr.h"

#include "Common/CPList.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/EscortMode.h"
#include "Mode/ModeMgr.h"
#include "Reference/CharacterData.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilCollision.h"

#include "support/SentMessages.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace battletest
{

// Stands in for the game scene so that a skill routine can run without its effects. Tests read the
// counters and vectors directly. The vectors keep growing until a test clears them.
class AreaScene : public SpyScene
{
public:
    void MakeSkillAvailable() override { ++skillReadies; }
    void PlayBladeKillSkillEffect() override { ++killFlashes; }
    void PlayBulletSprite(unsigned char type, const pf::Float3& position, const pf::Float3& travel,
                          bool flag) override
    {
        cartridges.push_back({type, position, travel, flag});
    }
    bool SkillAttackTarget(UserInfor*, const pf::Float3& point) override
    {
        // Only the point is kept, so a test can check where the strike was centred but not who
        // made it.
        targetStrikes.push_back(point);
        return false;
    }
    void Damage(UserInfor* user, short hp, short, unsigned char type, pf::Float3* point, UserInfor* attacker,
                float, short) override
    {
        // A null point is stored as the zero vector, so it reads the same as a hit at the origin.
        // The hp recorded is the value the caller passed in, before anything is applied to the
        // user.
        local.push_back({user, hp, type, point != nullptr ? *point : pf::Float3{}, attacker});
    }

    struct Cartridge
    {
        unsigned char type;
        pf::Float3 position;
        pf::Float3 travel;
        bool flag;
    };
    struct LocalDamage
    {
        UserInfor* user;
        short hp;
        unsigned char type;
        pf::Float3 point;
        UserInfor* attacker;
    };
    int skillReadies = 0;
    int killFlashes = 0;
    std::vector<Cartridge> cartridges;
    std::vector<pf::Float3> targetStrikes;
    std::vector<LocalDamage> local;
};

// Sets up the battle on top of BattleHudFixture. Tests add users with Body(), run a skill routine
// on the scene, then read the result from the sent messages through Hits() and TakeSent() or from
// the records in AreaScene.
class AreaSkillFixture : public BattleHudFixture
{
protected:
    static constexpr unsigned int kMySeq = 7;
    static constexpr float kNow = 100.0f;
    static constexpr float kStep = 1.0f / 30.0f;
    static constexpr const char* kBodyModel = "area_skill_body.c3b";
    // Skill values of the rows below.
    static constexpr short kAssaultDamage = 12;
    // The table stores this range divided by 36, so the row of hero 1 holds 5 while the constant
    // is 180. The ranges of heroes 11 and 18 are stored the same way, as 4 for 144.
    static constexpr float kAssaultRange = 5.0f * 36.0f;
    static constexpr short kBomberDamage = 40;
    // Stored undivided and compared with a squared distance: 400 reaches 20 units, so an enemy 25
    // away, at 625, is outside.
    static constexpr float kBomberRange = 400.0f;
    static constexpr short kLauncherDamage = 60;
    static constexpr float kLauncherRange = 900.0f;
    static constexpr float kLauncherInvoke = 1.8f;
    static constexpr short kVolleyShot = 12;
    static constexpr float kVolleyRange = 6400.0f;
    static constexpr float kCloakHold = 6.0f;
    static constexpr short kMyocatDamage = 35;
    static constexpr float kMyocatRange = 4.0f * 36.0f;
    static constexpr short kBladeDamage = 45;
    static constexpr float kBladeRange = 4.0f * 36.0f;

    void SetUp() override
    {
        BattleHudFixture::SetUp();
        // The scene made by the base fixture is swapped for the recording one. The scene pointer
        // must follow, because inherited helpers and tests go on using it.
        scene->removeFromParent();
        area = new AreaScene();
        m_root->addChild(area, 0, 0);
        // The parent holds the scene from here on, so the reference that came from new is given
        // up. The raw area pointer stays valid while the scene is attached.
        area->release();
        scene = area;
        m_layer = pf::LayerNode::create();
        area->addChild(m_layer, GameScene::kZMapLayer);
        Cloud::MapData::SetLayer(m_layer);
        Cloud::MapData::SetGameScene(area);
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(0);
        camera = pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 0.5f, 1000.0f);
        Cloud::CameraData::SetCamera(camera.get());
        Cloud::GameData::SetGameTime(kNow);
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::CharData::SetIsPossibleAttack(true);
        Cloud::CharData::SetBladeHitCount(0);

        pf::ModelEntry body;
        body.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 5.0f, 1.0f});
        // Body() attaches a node to the left forearm bone without testing for null, so this bone
        // has to be in the model.
        body.bones.push_back({UtilCollision::kBoneLeftForearm, "", pf::Matrix4()});
        body.bones.push_back({"ch02_Bip001 R Hand", "", pf::Matrix4::Translation({2.0f, 4.0f, 0.0f})});
        body.bones.push_back({"ch02_Bip001 L Hand", "", pf::Matrix4::Translation({-2.0f, 4.0f, 0.0f})});
        // Registered under the name that Body() loads, so it has to come before the local player
        // is created below.
        pf::ModelBook::Get().Register(kBodyModel, body);
        FillHeroTable();
        GameSoundMgr::s_inst.PreloadSkillSounds();

        // The manager is a global, so objects left by an earlier test are dropped before the new
        // scene is set.
        g_EntityObjectManager.Release();
        g_EntityObjectManager.SetGameScene(area);
        Cloud::NetData::SetSelectedNetTag(2);
        ASSERT_TRUE(sent.Open(2));

        // The local player stands at the origin on team 0 as hero 2. Tests change the hero when
        // they start a skill.
        me = &Body(kMySeq, {0.0f, 0.0f, 0.0f}, 0, 1);
        UserInfoManager::MyClient = me;
    }

    // Globals that point into this battle are reset before the base fixture takes the scene down.
    // Both snail slots are cleared because their models are nodes of this test's layer.
    void TearDown() override
    {
        g_EntityObjectManager.Release();
        Mode::Escort* escort = Mode::Mgr::GetEscort();
        escort->SetSnailModel(0, nullptr);
        escort->SetSnailModel(1, nullptr);
        Cloud::MapData::SetMode(0);
        Cloud::CameraData::SetCamera(nullptr);
        Cloud::CharData::SetBladeHitCount(0);
        UserInfoManager::MyClient = nullptr;
        ReferenceManager::Character.Release();
        BattleHudFixture::TearDown();
    }

    // The sample rows' skill values for heroes 1, 3, 7, 8, 10, 11 and 18; nothing for the others.
    static void FillHeroTable()
    {
        std::vector<StCharacterData> heroes(28);
        for (int h = 1; h <= 28; ++h)
        {
            StCharacterData& r = heroes[static_cast<std::size_t>(h - 1)];
            // Zeroing the whole row first gives heroes without an entry below a skill damage and
            // range of 0.
            std::memset(static_cast<void*>(&r), 0, sizeof r);
            r.m_nHeroNumber = h;
            r.m_nMaxHP = 100;
        }
        // Hero numbers start at 1 and the vector at 0, so row(7) is element 6.
        auto row = [&heroes](int h) -> StCharacterData& { return heroes[static_cast<std::size_t>(h - 1)]; };
        row(1).m_nSkillDamage = kAssaultDamage;
        row(1).m_fArg3 = kAssaultRange / 36.0f;
        row(1).m_fArg4 = 3.0f;
        row(3).m_nSkillDamage = kBomberDamage;
        row(3).m_fArg1 = kBomberRange;
        row(3).m_fArg2 = 10.0f;
        row(7).m_nSkillDamage = kLauncherDamage;
        row(7).m_fArg1 = kLauncherRange;
        row(7).m_fArg2 = 10.0f;
        row(7).m_fArg3 = kLauncherInvoke;
        row(8).m_fArg2 = kCloakHold;
        row(10).m_nSkillDamage = kVolleyShot;
        row(10).m_fArg1 = kVolleyRange;
        row(11).m_nSkillDamage = kMyocatDamage;
        row(11).m_fArg1 = kMyocatRange / 36.0f;
        row(18).m_nSkillDamage = kBladeDamage;
        row(18).m_fArg2 = kBladeRange / 36.0f;
        // The table takes raw bytes, with the total size first and then the number of rows, here
        // 28.
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                         heroes.size() * sizeof(StCharacterData),
                                                         heroes.size());
    }

    // A user standing at the point, long past its spawn protection, with a box model.
    UserInfor& Body(unsigned int seq, const pf::Float3& at, unsigned char team, unsigned char hero = 2)
    {
        UserInfor& user = AddUser(seq);
        user.btTeam = team;
        user.btChar = hero;
        user.btUserType = 1;
        user.sHP = 100;
        user.iMaxHP = 100;
        // With kNow at 100 the spawn time is 40, well outside the 5 s in which a fresh user cannot
        // be hit.
        user.fSpawnTime = kNow - 60.0f;
        user.pCharModel = pf::ModelNode::create(kBodyModel);
        m_layer->addChild(user.pCharModel);
        user.pCharModel->setPosition3D(at);
        // The position is held both by the model and by the user, and the two must agree when a
        // test starts.
        user.vPosition = at;
        user.pCharModel->getAttachNode(UtilCollision::kBoneLeftForearm)
            ->addChild(pf::SceneNode::create(), 0, UtilCollision::kTagShieldBox);
        return user;
    }

    // A map collision object of the slot whose model spans the box.
    MapObject* AddObject(const pf::Box3& box) { return AddMapBox(m_layer, box); }

    // Every body sent since the last read, and how many of them start with the opcode.
    std::vector<testsupport::SentMessages::Bytes> TakeSent() { return sent.Take(); }
    // Counts within bodies already taken. To count two opcodes from one strike, call TakeSent()
    // once and pass its result twice, since a second read would find the queue empty.
    static std::size_t CountOf(const std::vector<testsupport::SentMessages::Bytes>& bodies,
                               std::uint8_t opcode)
    {
        std::size_t n = 0;
        for (const auto& body : bodies)
            n += !body.empty() && body[0] == opcode ? 1 : 0;
        return n;
    }

    // A hit record of opcode 26 or 39.
    struct Hit
    {
        unsigned char type;
        short damage;
        std::uint32_t victim;
        std::uint32_t bot;
        pf::Float3 point;
    };
    // Reading takes the records out of the queue, so a second call returns only the hits made
    // since the first.
    std::vector<Hit> Hits(std::uint8_t opcode = 26)
    {
        std::vector<Hit> out;
        for (const auto& body : sent.TakeOpcode(opcode))
        {
            // The size check does not stop the test, so a short body is also skipped to keep the
            // copies below inside the buffer. The last one ends at byte 45.
            EXPECT_EQ(body.size(), 57u);
            if (body.size() < 57)
                continue;
            Hit hit{};
            hit.type = body[5];
            std::memcpy(&hit.damage, body.data() + 7, 2);
            std::memcpy(&hit.victim, body.data() + 9, 4);
            std::memcpy(&hit.bot, body.data() + 13, 4);
            std::memcpy(&hit.point, body.data() + 33, 12);
            out.push_back(hit);
        }
        return out;
    }

    pf::Ref<pf::ViewCamera> camera;
    AreaScene* area = nullptr;
    UserInfor* me = nullptr;
    testsupport::SentMessages sent;
};

} // namespace battletest
