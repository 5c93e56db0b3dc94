// A battle scene whose skill services answer as a test says, the program's entity registry working for it,
// entity objects with unit-cube models on the map layer, and the game connection read back.
#pragma once

#include "Battle/GameScene.h"

#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"

#include "support/BattleStatics.h"
#include "support/SentMessages.h"

#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace battletest
{

// Gives entity tests a running battle in which the scene's services are replaced by fixed answers
// and records. A test sets the skill fields, places objects and users, runs the code under test,
// and then reads the recorded calls on the scene or the messages from Sent(). The object and
// debuff managers are the program's own globals, so they are emptied both before and after a test
// and are told which scene to work for.
class EntityScene : public GameScene
{
public:
    // With no user, or with skillKind left at 0, it fails and leaves both outputs untouched; a
    // test that needs a skill must set skillKind first.
    bool GetSkillDistance(UserInfor* user, unsigned char& damageKind, float& range) override
    {
        if (user == nullptr || skillKind == 0)
            return false;
        damageKind = skillKind;
        range = skillRange;
        return true;
    }
    // The same damage whatever the user, distance or kind, so expected values do not depend on the
    // real formula.
    short CalculateSkillDamage(UserInfor*, unsigned char, bool, float) override { return skillDamage; }
    // Only records the call. The object loses no hit points here, and it must not be null because
    // its id is read.
    void Damage_Object(CEntityObject* object, short hp, unsigned char kind, const pf::Float3&, UserInfor*,
                       float) override
    {
        localDamage.push_back({object->GetEntityId(), hp, kind});
    }
    void OpenInGameHelpPopupUI() override { ++helpOffers; }
    // The pointer itself is kept, so compare it while the user still exists; the motion records
    // below keep the user's number instead.
    void CancleCorpsePump(UserInfor* user) override { pumpCancels.push_back(user); }
    void OffMotion(UserInfor* user, int motion) override { motionsOff.push_back({user->uUserSeq, motion}); }
    void ResetCoolTime(bool used) override { coolTimeResets.push_back(used); }
    void OnMotion(UserInfor* user, int motion, bool, float) override
    {
        motionsOn.push_back({user->uUserSeq, motion});
    }

    struct LocalDamage
    {
        std::uint32_t id;
        short hp;
        unsigned char kind;
    };
    unsigned char skillKind = 0;
    float skillRange = 0.0f;
    short skillDamage = 10;
    std::vector<LocalDamage> localDamage;
    int helpOffers = 0;
    std::vector<UserInfor*> pumpCancels;
    std::vector<std::pair<unsigned int, int>> motionsOff;
    std::vector<std::pair<unsigned int, int>> motionsOn;
    std::vector<bool> coolTimeResets;
};

class EntityFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Manager::Initialize();
        testsupport::BattleStatics::Reset();
        registry.Release();
        buffs.Release();
        m_root = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_root);
        m_rig.Advance();
        scene = new EntityScene();
        m_root->addChild(scene, 0, 0);
        // Gives up the reference from new, which leaves the parent node as owner; the scene member
        // is only borrowed.
        scene->release();
        layer = pf::LayerNode::create();
        scene->addChild(layer, GameScene::kZMapLayer);
        Cloud::MapData::SetLayer(layer);
        registry.SetGameScene(scene);
        buffs.SetGameScene(scene);
        // The same tag as the connection opened next, so that what the game sends arrives where
        // the test reads it.
        Cloud::NetData::SetSelectedNetTag(2);
        ASSERT_TRUE(sent.Open(2));
    }

    void TearDown() override
    {
        // Objects and debuffs go first, while the layer and scene they refer to still exist; the
        // managers are finalized last.
        registry.Release();
        buffs.Release();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::MapData::SetMode(0);
        Cloud::GameData::SetGameState(0);
        Cloud::NetData::SetSelectedNetTag(0);
        testsupport::BattleStatics::Reset();
        Manager::Finalize();
    }

    UserInfor& AddUser(unsigned int seq, unsigned char team = 0)
    {
        UserInfor& user = *Manager::User()->AllocUser(seq);
        user.uUserSeq = seq;
        user.btTeam = team;
        return user;
    }

    // A registered object of the class with a unit-cube model at the position, in this battle.
    template <class T> T* Place(std::uint32_t id, const pf::Float3& at, std::uint32_t owner = 0)
    {
        // Model, owner and scene are set before the object is registered, so the registry never
        // holds a half-built one.
        T* object = T::Create(layer);
        pf::ModelNode* model = pf::ModelNode::create("entity_box.c3b");
        model->setPosition3D(at);
        object->SetSprite3D(model);
        object->SetOwnerUserSeq(owner);
        object->SetGameScene(scene);
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. A
        // refused insert fails the test but the object is still returned.
        EXPECT_TRUE(registry.InsertEntityObject(id, object));
        return object;
    }

    // The bodies sent since the last call that start with the opcode.
    std::vector<testsupport::SentMessages::Bytes> Sent(std::uint8_t opcode)
    {
        return sent.TakeOpcode(opcode);
    }

    pf::test::Rig m_rig;
    pf::ScreenRoot* m_root = nullptr;
    pf::LayerNode* layer = nullptr;
    EntityScene* scene = nullptr;
    // References to the globals, so a change made through them is seen by the program's code too.
    CEntityObjectMgr& registry = g_EntityObjectManager;
    CBuffManager& buffs = g_BuffManager;
    testsupport::SentMessages sent;
};

} // namespace battletest
