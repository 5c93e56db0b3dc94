// A running town screen whose registry is built from the tag table, with spy windows put into
// chosen rows first. Spies write what they were told into one call log, in order.
#pragma once

#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Guide/GuideSystem.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"
#include "support/GuideState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

inline void Rec(const std::string& call)
{
    Calls().push_back(call);
}

class TestTown : public TownScene
{
public:
    void SetMessageOn(const char* text, int mode, bool showOK, bool showCancel, bool showConfirm) override
    {
        Rec("Town.SetMessageOn(" + std::string(text ? text : "(none)") + "," + std::to_string(mode) + "," +
            std::to_string(showOK) + "," + std::to_string(showCancel) + "," + std::to_string(showConfirm) +
            ")");
        if (realMessageBox)
            TownScene::SetMessageOn(text, mode, showOK, showCancel, showConfirm);
    }
    // The town's own message box is built and shown besides the record.
    bool realMessageBox = false;
    void editBoxReturn(pf::TextInput*) override { Rec("Town.editBoxReturn"); }
    // Every report of the town's packet reader, in order: (code, opcode).
    void OnError(std::uint64_t code, int opcode) override
    {
        errors.emplace_back(code, opcode);
        TownScene::OnError(code, opcode);
    }
    using TownScene::OnError;
    std::vector<std::pair<std::uint64_t, int>> errors;
};

class TownFixture : public ::testing::Test
{
public:
    using Tag = UITag::Town;

    TownFixture()
    {
        Calls().clear();
        UIMediatorTown::ResetTable();
        Common::myClientData = MyClientData{};
        Cloud::NetData::SetJoinToday(0);
        testsupport::ResetGuide();
        ReferenceManager::Language.LoadLanguage(22);
    }
    ~TownFixture() override
    {
        // A title made by a test reads "NewTTR", absent here, and leaves the tutorial on.
        Cloud::GameData::SetIsTutorial(false);
        UIMediatorTown::ResetTable();
        Cloud::MapData::SetTownScene(nullptr);
        testsupport::ResetGuide();
        Common::myClientData = MyClientData{};
        Cloud::NetData::SetJoinToday(0);
    }

    // Before Build: the row of the tag makes a T.
    template <class T> static void Put(Tag tag)
    {
        for (auto& row : UIMediatorTown::Table())
            if (row.first == tag)
                row.second.funcCreate = []() -> IUserInterface* { return UIFactory::CreateUI<T>(); };
    }

    void Build()
    {
        town = pf::Create<TestTown>();
        auto* scene = FrameworkScene::createScene(town, SCENE_TYPE_TOWN);
        if (pf::Stage::Get().getRunningScene())
            pf::Stage::Get().replaceScene(scene);
        else
            pf::Stage::Get().runWithScene(scene);
        Cloud::MapData::SetTownScene(town);
        rig.Advance();
        mediator = TownScene::mediator;
        ASSERT_NE(mediator, nullptr);
        Calls().clear();
    }

    template <class T> T* UI(Tag tag) { return mediator->GetValidUI<T>(tag); }
    std::vector<std::string> Asserts() { return rig.Log().Lines(pf::LogPriority::Error, pf::kAssertTag); }

    pf::test::Rig rig;
    TestTown* town = nullptr;
    UIMediatorTown* mediator = nullptr;
};
