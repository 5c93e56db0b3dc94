// A running town above a title layer: messages go in through the title's receiver as the frame
// pump hands them over, and the town's packet reader reports every short field to the town spy.
// The truncation sweep runs a message whole and then every shorter prefix of it.
#pragma once

#include "town/TownMoveFixture.h"

#include "Title/LobbyScene.h"
#include "support/PacketWriter.h"

#include "pf/Stage.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace towntest
{

class TownDispatchFixture;

// One message of the sweep: arrange readies the town before every run (whole or cut), check reads
// back what a run of the first cut bytes must have left (cut == size for the whole message).
struct SweepCase
{
    std::string name;
    std::vector<std::uint8_t> message;
    std::function<void(TownDispatchFixture&)> arrange;
    std::function<void(TownDispatchFixture&, std::size_t cut)> check;
};

class TownDispatchFixture : public TownMoveFixture
{
public:
    void SetUp() override
    {
        // The title first: its initialisation forgets any town.
        titleHost = pf::Ref<FrameworkScene>(LobbyScene::createScene(false));
        ASSERT_NE(titleHost.get(), nullptr);
        title = dynamic_cast<LobbyScene*>(titleHost->getChildByTag(0));
        ASSERT_NE(title, nullptr);
        TownMoveFixture::SetUp();
        // The title beneath the town, as the login road leaves them.
        pf::Ref<pf::ScreenRoot> townHost(pf::Stage::Get().getRunningScene());
        pf::Stage::Get().replaceScene(titleHost.get());
        pf::Stage::Get().pushScene(townHost.get());
        rig.Advance();
        ASSERT_EQ(pf::Stage::Get().getRunningScene(), townHost.get());
        Calls().clear();
        town->errors.clear();
        rig.Log().Clear();
    }

    void TearDown() override
    {
        TownMoveFixture::TearDown();
        // Nothing of this test's screens stays on the stage for the next one.
        pf::Stage::Get().emptyStack();
        pf::Stage::Get().runWithScene(pf::ScreenRoot::create());
        rig.Advance();
        titleHost = pf::Ref<FrameworkScene>();
    }

    // A message into the title's receiver, on the game connection unless told otherwise.
    void Receive(const std::vector<std::uint8_t>& body, std::size_t count, int tag = 2)
    {
        title->OnReceive(tag, reinterpret_cast<const char*>(body.data()), static_cast<int>(count));
    }
    void Receive(const std::vector<std::uint8_t>& body) { Receive(body, body.size()); }

    // Whole: no report. Every prefix that keeps the opcode: exactly one read error of that opcode.
    void RunSweep(const SweepCase& c)
    {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t>& whole = c.message;
        ASSERT_GE(whole.size(), 2u);
        for (std::size_t cut = whole.size(); cut >= 1; --cut)
        {
            SCOPED_TRACE("first " + std::to_string(cut) + " bytes");
            if (c.arrange)
                c.arrange(*this);
            town->errors.clear();
            Receive(whole, cut);
            if (cut == whole.size())
                EXPECT_TRUE(town->errors.empty());
            else
            {
                ASSERT_EQ(town->errors.size(), 1u);
                EXPECT_EQ(town->errors[0].second, whole[0]);
                EXPECT_GE(town->errors[0].first, 15u);
                EXPECT_LE(town->errors[0].first, 25u);
            }
            if (c.check)
                c.check(*this, cut);
        }
    }

    pf::Ref<FrameworkScene> titleHost;
    LobbyScene* title = nullptr;
};

} // namespace towntest
