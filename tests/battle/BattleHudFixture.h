// A battle scene on a running screen, without its initialisation, for the HUD, user and score
// operations; every battle static they touch is put back afterwards.
#pragma once

#include "Battle/GameScene.h"

#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"

#include "support/BattleStatics.h"

#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace battletest
{

// Records the calls that other areas fill in.
class SpyScene : public GameScene
{
public:
    void UpdateScoreUI() override
    {
        ++scoreRedraws;
        GameScene::UpdateScoreUI();
    }
    // Recorded only: the scene's own handler does not run, so a test sees which sender and touch
    // phase arrived without the notice acting on them.
    void menuNoticeConfirmCallback(pf::SceneNode* sender, TouchEventType type) override
    {
        noticeConfirms.push_back({sender, type});
    }
    void EndCorpsePump(UserInfor* user) override
    {
        corpsePumpEnds.push_back(user);
        GameScene::EndCorpsePump(user);
    }
    using GameScene::PlayCastingBar;
    void PlayCastingBar(UserInfor* user, float seconds) override
    {
        castingBars.push_back(seconds);
        GameScene::PlayCastingBar(user, seconds);
    }
    // Notes the value and team and returns null; the scene's own version is not called, so this
    // path adds no label node.
    pf::SceneNode* PlayScoreActionLabel(short value, unsigned char team) override
    {
        scoreLabels.push_back({value, team});
        return nullptr;
    }
    void CloseGameUserInfo() override
    {
        ++scoreboardCloses;
        GameScene::CloseGameUserInfo();
    }
    // Keeps the sequence number, not the user, so the entry can still be read after the user has
    // been freed. No colour is changed.
    void ChangeCharTeamColor(UserInfor& user) override { recoloured.push_back(user.uUserSeq); }
    void ResetBottle(bool respawnCans) override { bottleResets.push_back(respawnCans); }
    void CheckFirePosOnMove3D() override { ++firePosChecks; }
    // A shot's per-user test, set by the shot tests to place hits where they want them; the scene's
    // own test runs while none is set.
    std::function<void(UserInfor&, UserInfor&, const pf::Ray3&, float&, unsigned char&, void*&, bool)>
        shotTest;
    // A set shotTest replaces the scene's test entirely. It writes its result straight through
    // distance, kind and target, which are the caller's own variables, so a hook that leaves them
    // alone reports nothing new. The candidate and view are not handed to it.
    void ShotTestUser(UserInfor& shooter, UserInfor& user, const sRayTestInfo& candidate, const pf::Ray3& ray,
                      const ShotView& view, float& distance, unsigned char& kind, void*& target,
                      bool bot) override
    {
        if (shotTest)
            shotTest(shooter, user, ray, distance, kind, target, bot);
        else
            GameScene::ShotTestUser(shooter, user, candidate, ray, view, distance, kind, target, bot);
    }
    // Notes the hit before the scene applies it. Barrier, point, attacker, distance and value are
    // passed on but not kept, and the stored user is a plain pointer, to be followed only while
    // that user exists.
    void Damage(UserInfor* user, short hp, short barrier, unsigned char type, pf::Float3* point,
                UserInfor* attacker, float distance, short value) override
    {
        damages.push_back({user, hp, type});
        GameScene::Damage(user, hp, barrier, type, point, attacker, distance, value);
    }
    using GameScene::SendMove;
    // Records the user and still sends, so tests can read either.
    void SendMove(UserInfor& user) override
    {
        moveSends.push_back(user.uUserSeq);
        GameScene::SendMove(user);
    }
    void UpdateSimpleRankingUI() override
    {
        ++rankingRedraws;
        GameScene::UpdateSimpleRankingUI();
    }
    // Counts only the end of a touch, so one press and release is one tap; other phases are
    // dropped and the scene's own callback does not run.
    void MenuChatCallback(pf::SceneNode*, TouchEventType type) override
    {
        if (type == TouchEventType::Ended)
            ++chatTaps;
    }

    void PlayHurtSprite(const pf::Float3& position, unsigned char kind, unsigned char team,
                        bool last) override
    {
        hurts.push_back({position, kind, team, last});
        GameScene::PlayHurtSprite(position, kind, team, last);
    }
    void MakeSkillUnavailable() override
    {
        ++skillLocks;
        GameScene::MakeSkillUnavailable();
    }
    void CreateSkillCountUI() override
    {
        ++skillCountBuilds;
        GameScene::CreateSkillCountUI();
    }
    void ResetCoolTime(bool used) override
    {
        coolTimeResets.push_back(used);
        GameScene::ResetCoolTime(used);
    }

    // Short reads of the battle's messages, in the order reported.
    void OnError(std::uint64_t code, int opcode) override
    {
        errors.push_back({code, opcode});
        GameScene::OnError(code, opcode);
    }
    using GameScene::OnError;
    std::vector<std::pair<std::uint64_t, int>> errors;

    // The screen services of the hit messages.
    void EffectDamageOnTheScreen(UserInfor* attacker, unsigned char damageType) override
    {
        screenFlashes.push_back({attacker, damageType});
        GameScene::EffectDamageOnTheScreen(attacker, damageType);
    }
    void PlayBladeKillSkillEffect() override
    {
        ++bladeKillSlashes;
        GameScene::PlayBladeKillSkillEffect();
    }
    void ReqMushSkill(UserInfor* user, const pf::Float3& position, bool grown) override
    {
        mushRequests.push_back({user, position, grown});
        GameScene::ReqMushSkill(user, position, grown);
    }
    std::vector<std::pair<UserInfor*, unsigned char>> screenFlashes;
    int bladeKillSlashes = 0;
    struct MushRequest
    {
        UserInfor* user;
        pf::Float3 position;
        bool grown;
    };
    std::vector<MushRequest> mushRequests;
    using GameScene::m_pUIBombMode;
    // The HUD's services the user messages call.
    struct ChatCall
    {
        std::string text;
        std::string sender;
        bool bHasSender;
        unsigned char kind;
    };
    // Copies both strings, so the entry outlives the caller's buffers. Null becomes an empty
    // string, as std::string must not be built from null; bHasSender keeps a null sender apart
    // from an empty one.
    void InputChat(char* text, const char* sender, unsigned char kind) override
    {
        chats.push_back({text ? text : "", sender ? sender : "", sender != nullptr, kind});
    }
    void SetCustomTeamMember(UserInfor* user) override { partners.push_back(user ? user->uUserSeq : 0); }
    bool MoveBattleRoyalWaitingZone() override
    {
        ++waitingZoneMoves;
        return false;
    }
    void OpenGameUserInfo() override { ++scoreboardOpens; }
    // Answers with whatever row the test put in reservedRow, null by default, whichever killer and
    // slot are asked for; the arguments are only logged.
    pf::Widget* GetReservedGameStatus(unsigned int killerSeq, unsigned char slot) override
    {
        reservedLookups.push_back({killerSeq, slot});
        return reservedRow;
    }
    std::vector<ChatCall> chats;
    std::vector<unsigned int> partners; // 0: cleared
    int waitingZoneMoves = 0;
    int scoreboardOpens = 0;
    std::vector<std::pair<unsigned int, unsigned char>> reservedLookups;
    pf::Widget* reservedRow = nullptr;

    using GameScene::m_pPopupIngameMenu;
    using GameScene::m_pPopupIngameOption;
    using GameScene::m_pUIBRHUD;
    using GameScene::m_pUIFriendModeRoom;

    int scoreRedraws = 0;
    int rankingRedraws = 0;
    int chatTaps = 0;
    int firePosChecks = 0;
    int scoreboardCloses = 0;
    struct DamageCall
    {
        UserInfor* user;
        short hp;
        unsigned char type;
    };
    std::vector<DamageCall> damages;
    std::vector<std::pair<pf::SceneNode*, TouchEventType>> noticeConfirms;
    std::vector<UserInfor*> corpsePumpEnds;
    std::vector<float> castingBars;
    std::vector<std::pair<short, unsigned char>> scoreLabels;
    std::vector<unsigned int> recoloured;
    std::vector<bool> bottleResets;
    std::vector<unsigned int> moveSends;
    struct HurtCall
    {
        pf::Float3 position;
        unsigned char kind;
        unsigned char team;
        bool last;
    };
    std::vector<HurtCall> hurts;
    int skillCountBuilds = 0;
    int skillLocks = 0;
    std::vector<bool> coolTimeResets;
};

class BattleHudFixture : public ::testing::Test
{
protected:
    // Builds the chain of root, scene and layer, each held by the one before. ResetStatics has to
    // come ahead of the last line, because it sets the map layer back to null.
    void SetUp() override
    {
        Manager::Initialize();
        ResetStatics();
        m_root = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_root);
        m_rig.Advance();
        scene = new SpyScene();
        m_root->addChild(scene, 0, 0);
        // The root holds its own reference by now, so this gives up the one from new. Released
        // before addChild, the scene would be destroyed; not released, it would outlive the root.
        scene->release();
        m_layer = pf::LayerNode::create();
        scene->addChild(m_layer, 10);
        Cloud::MapData::SetLayer(m_layer);
    }

    // The statics are cleared while the managers are still up, as in SetUp, and before m_rig goes
    // away with the fixture.
    void TearDown() override
    {
        ResetStatics();
        Manager::Finalize();
        // Net tag 0 is these tests' own: the next test starts on the store's default.
        Cloud::NetData::ResetForTest();
    }

    // Runs before and after each test, so a test neither inherits leftovers nor passes on its own.
    // The layer and camera user go back to null because they would otherwise point at objects that
    // end with the test.
    static void ResetStatics()
    {
        testsupport::BattleStatics::Reset();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::SetCameraUserInformation(nullptr);
        Cloud::GameData::SetSarnPoint(0);
        Cloud::GameData::SetTormoPoint(0);
        Cloud::NetData::SetSelectedNetTag(0);
        // The account is the process's own: a test's guide flags and settings must not reach the next.
        MyClientData& account = *Common::GetMyClientData();
        // Assigning a fresh account resets all its fields at once; the lines below then spell out
        // some values, so those do not hang on what the constructor leaves.
        account = MyClientData();
        account.btCurrentChar = 0;
        account.bMoveKeyDirectionLeft = false;
        for (auto& record : account.stRecord)
            record = GameRecord();
    }

    // Makes a user through the user manager and hands back a reference, valid while the manager
    // keeps that user. The result of AllocUser is dereferenced at once, so seq must be one it can
    // allocate.
    UserInfor& AddUser(unsigned int seq, unsigned int kills = 0, unsigned int deaths = 0)
    {
        UserInfor& user = *Manager::User()->AllocUser(seq);
        user.uUserSeq = seq;
        user.uKill = kills;
        user.uDeath = deaths;
        return user;
    }

    // A plain member, so it is built before SetUp and lives until after TearDown. The three
    // pointers below are borrowed from the node tree and must not be deleted.
    pf::test::Rig m_rig;
    pf::ScreenRoot* m_root = nullptr;
    pf::LayerNode* m_layer = nullptr;
    SpyScene* scene = nullptr;
};

} // namespace battletest
