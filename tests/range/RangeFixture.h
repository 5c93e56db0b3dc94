// A battle of the shooting range made the way the town makes it (offline, game mode 12 on map type 12)
// and put on the stage, which loads the range and opens its setup popup. The account plays hero 3.
#pragma once

#include "App/FrameworkScene.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/ModeMgr.h"
#include "Mode/RangeTarget.h"
#include "Mode/SingleTrainingMode.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Game/SingleModeSettingPopupUI.h"
#include "support/BattleStatics.h"
#include "support/OfflineServerRig.h"

#include "pf/Device.h"
#include "pf/Scene.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace rangetest
{

// Each test starts with the battle running and its setup popup on the stage. The account is shared
// by the process, so SetUp saves the fields it overwrites and TearDown writes them back. PlayRound
// plays one full round; the other helpers read the registry, the sound log and the scene's
// children.
class RangeFixture : public ::testing::Test
{
protected:
    // Counted from 1, so the hero's record is at index kHero - 1, here 2.
    static constexpr unsigned char kHero = 3;
    static constexpr unsigned int kSeq = 77;

    void SetUp() override
    {
        UIMediatorGame::ResetTable();
        MyClientData* account = Common::GetMyClientData();
        m_savedHero = account->btCurrentChar;
        m_savedSeq = account->uUserSeq;
        m_savedRecord = account->stRecord[kHero - 1];
        // Copies 37 bytes, the size of the member, here and on the way back. The two must keep the
        // same size as the nickname if that ever changes.
        std::memcpy(m_savedName, account->szNickname, sizeof m_savedName);
        account->btCurrentChar = kHero;
        account->uUserSeq = kSeq;
        std::strcpy(account->szNickname, "Ranger");
        GameRecord& record = account->stRecord[kHero - 1];
        record.btWeapon1 = 4;
        record.btWeapon2 = 2;
        record.btThrow = 1;
        record.usThrowCount[0] = 9;

        // Offline state, map type and mode are all set before the scene is created, for both the
        // current and the next battle.
        Cloud::NetData::SetIsOffline(true);
        Cloud::MapData::SetMapType(12);
        Cloud::MapData::SetMode(12);
        Cloud::MapData::SetNextMapType(12);
        Cloud::MapData::SetNextMode(12);
        // A fixed seed makes the shared random draws repeat from run to run.
        pf::Random::Get().SeedShared(4242);
        host = pf::Ref<FrameworkScene>(GameScene::createScene());
        ASSERT_NE(host.get(), nullptr);
        // Recorded as the town records the battle it opens.
        Cloud::MapData::SetGameScene(dynamic_cast<GameScene*>(host->getChildByTag(0)));
        rig.Stage().runWithScene(host.get());
        rig.Advance();
        scene = dynamic_cast<GameScene*>(host->getChildByTag(0));
        ASSERT_NE(scene, nullptr);
        // Fetched after the first frame, because the range is loaded when its battle goes on the
        // stage.
        range = Mode::Mgr::GetSingleTraining();
    }

    void TearDown() override
    {
        // gtest calls TearDown even when an ASSERT in SetUp failed, so the account is restored
        // first, before anything that concerns the scene.
        MyClientData* account = Common::GetMyClientData();
        account->btCurrentChar = m_savedHero;
        account->uUserSeq = m_savedSeq;
        account->stRecord[kHero - 1] = m_savedRecord;
        std::memcpy(account->szNickname, m_savedName, sizeof m_savedName);
        // A plain pointer into the host's tree, cleared before the host is let go.
        scene = nullptr;
        // The battle leaves the stage while the stores it used are still there.
        rig.Stage().emptyStack();
        // The stage gave up the scene above and this drops the fixture's own reference; the frame
        // after it empties the pool.
        host.reset();
        rig.Advance();
    }

    static Define::SingleMode::Shooting::stSettingConfig Config(int type, int weapon, int difficulty)
    {
        Define::SingleMode::Shooting::stSettingConfig config;
        config.eWeaponType = static_cast<Define::SingleMode::Shooting::eWeapon_Type>(type);
        config.iWeaponNo = weapon;
        config.eDifficulty = static_cast<Define::SingleMode::Shooting::eDifficulty_Type>(difficulty);
        return config;
    }

    // A round of the record set up as the setup popup's last step does, hits of its standing normal
    // targets destroyed by shots once they stand, then played past its time limit to its end.
    void PlayRound(const Define::SingleMode::Shooting::stSettingConfig& config, int hits)
    {
        auto* setup = dynamic_cast<SingleModeSettingPopupUI*>(
            scene->getChildByTag(SingleModeSettingPopupUI::kRegistTag));
        // The popup has to be a child of the scene still, open or closed, so that further rounds
        // can be played in the same test.
        ASSERT_NE(setup, nullptr);
        setup->m_stConfig = config;
        if (setup->isOpenedFlag())
            setup->closeUISelf(scene);
        range->Start(*scene, config);
        rig.AdvanceTime(6.5f);
        // Works on a copied list, so shots may change the registry during the loop. Targets are
        // shot in id order until hits reaches 0: with hits at 2 and three fit targets standing,
        // the third is left alone.
        for (RangeTarget* target : Targets())
            if (hits > 0 && !target->IsPenalty() && target->GetState() == RangeTarget::STATE_STANDING)
            {
                scene->Damage_Object(target, 0, 1, {}, UserInfoManager::MyClient, 10.0f);
                --hits;
            }
        // A failed ASSERT leaves only this helper, not the test that called it, so a caller that
        // depends on the round must check HasFatalFailure().
        ASSERT_EQ(hits, 0) << "enough standing targets";
        // Jumps the clock beyond the time limit, so the next frame ends the round.
        Cloud::GameData::SetGameTime(500.0f);
        rig.Advance();
        ASSERT_FALSE(range->IsPlayingGame(scene));
    }

    // The range targets registered, by id.
    std::vector<RangeTarget*> Targets() const
    {
        std::vector<RangeTarget*> targets;
        for (const auto& entry : g_EntityObjectManager.GetEntityObjects())
            if (auto* target = dynamic_cast<RangeTarget*>(entry.second))
                targets.push_back(target);
        return targets;
    }

    // Counts over the whole log, so to test a single action take the count before it and compare
    // afterwards.
    std::size_t Played(const std::string& file)
    {
        const auto& log = rig.Audio().Log();
        return static_cast<std::size_t>(std::count_if(log.begin(), log.end(),
                                                      [&](const pf::AudioRecorder::Event& e)
                                                      { return std::string(e.file) == file; }));
    }

    // False both for a missing child and for one that is there but hidden.
    bool Shown(int tag) const
    {
        pf::SceneNode* node = scene->getChildByTag(tag);
        return node != nullptr && node->isVisible();
    }

    // Members are destroyed in reverse order, so the rig outlives the statics, the server and the
    // host.
    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    testsupport::OfflineServerRig server;
    pf::Ref<FrameworkScene> host;
    GameScene* scene = nullptr;
    Mode::SingleTraining* range = nullptr;

private:
    unsigned char m_savedHero = 0;
    unsigned int m_savedSeq = 0;
    GameRecord m_savedRecord;
    char m_savedName[37] = {};
};

} // namespace rangetest
