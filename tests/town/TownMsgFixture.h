// The fixture town with a title beneath it: server messages enter through the title's receiver, as
// the frame pump hands them over, and reach the town's dispatcher.
#pragma once

#include "town/TownMoveFixture.h"

#include "support/PacketWriter.h"

#include "App/FrameworkScene.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Title/LobbyScene.h"

#include "pf/Core.h"

class TownMsgFixture : public TownMoveFixture
{
public:
    static constexpr unsigned int kMe = 1001;

    void SetUp() override
    {
        titleHost = pf::Ref<FrameworkScene>(LobbyScene::createScene(false));
        ASSERT_NE(titleHost.get(), nullptr);
        title = dynamic_cast<LobbyScene*>(titleHost->getChildByTag(0));
        ASSERT_NE(title, nullptr);
        TownMoveFixture::SetUp();
        Common::GetMyClientData()->uUserSeq = kMe;
        Cloud::MapData::SetStageType(0);
        rig.Log().Clear();
    }
    void TearDown() override
    {
        Cloud::MapData::SetStageType(0);
        TownMoveFixture::TearDown();
    }

    void Receive(const testsupport::PacketWriter& w, std::size_t drop = 0)
    {
        title->OnReceive(2, reinterpret_cast<const char*>(w.Bytes().data()),
                         static_cast<int>(w.Bytes().size() - drop));
    }

    static void F3(testsupport::PacketWriter& w, const pf::Float3& v) { w.F32(v.x).F32(v.y).F32(v.z); }

    pf::Ref<FrameworkScene> titleHost;
    LobbyScene* title = nullptr;
};
