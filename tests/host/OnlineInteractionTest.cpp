// The sample interaction script on the loopback online town: a tap on another user's character
// opens the interaction menu about him, a tap beside it closes the menu.
#include "OnlineTownFixture.h"
#include "Snapshot.h"

#include "App/GameApplication.h"
#include "BuildSettings.h"
#include "Cloud/CameraData.h"
#include "Cloud/MapData.h"
#include "Common/DevConfig.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketReceive.h"
#include "System/InteractionSystem.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UITownInteraction.h"
#include "pf/Model3D.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "pf/World3D.h"
#include "support/TempDir.h"
#include "support/TestServers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;
using testsupport::TestLoginRoad;

// An account that entered the town earlier today: no daily bonus window in the way.
testsupport::LoginSnapshot Account()
{
    testsupport::LoginSnapshot account;
    account.userSeq = TestLoginRoad::kUserSeq;
    account.selectedHero = TestLoginRoad::kSelectedHero;
    account.joinToday = 1;
    return account;
}

class OnlineInteractionTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineInteractionTest() : OnlineTownFixture("pfinteract", "host-key", Account()) {}
};

// The script makes the taps; the hook only looks at the menu at two fixed frames. The expectations
// therefore depend on the script's timing, and moving a tap means moving these frames too.
TEST_F(OnlineInteractionTest, TheSampleTapOpensTheMenuAndATapBesideClosesIt)
{
    HeadlessHost host;
    std::string error;
    std::vector<std::string> extra;
    // A host built without pictures refuses the option.
    if (headless::Snapshot::Available())
        extra = {"--snapshot", "640:" + m_dir.File("menu.png")};
    // The picture is taken at frame 640, ten frames after the first look and well before the
    // second tap, so the menu is still open in it. The limit of 900 leaves room beyond frame 810,
    // the last one needed.
    ASSERT_TRUE(host.Setup(Options("online-interact.txt", 900, extra), error)) << error;
    host.SetWallClockPacing(false);
    std::uint32_t targetAfterTap = 0;
    // Both start at the value that fails: if the menu does not exist at frame 630 or 810, nothing
    // is written and the expectations after the run report it.
    bool displayedAfterTap = false, displayedAfterBeside = true;
    std::string nickname;
    host.SetFrameHook(
        [&](long long frame)
        {
            m_road.Pump();
            UIMediatorTown* mediator = TownScene::mediator;
            // On early frames there is no town and no menu yet, so the mediator is tested before
            // it is used.
            if (mediator == nullptr || !mediator->HasUI(UITag::Town::UITownInteraction))
                return true;
            auto* menu = mediator->GetValidUI<UITownInteraction>(UITag::Town::UITownInteraction);
            // Half a second after each tap of the script (frames of 1/60 s).
            if (frame == 630)
            {
                // The first tap falls 30 frames earlier, at 600, and the second likewise at 780.
                targetAfterTap = menu->GetCurrentTargetUserSeq();
                displayedAfterTap = menu->IsDisplayed();
                if (auto* label = menu->Get<pf::Label>("NickNameLabel"))
                    nickname = label->getString();
            }
            if (frame == 810)
            {
                displayedAfterBeside = menu->IsDisplayed();
                return false;
            }
            return true;
        });
    const auto s = host.Run();
    EXPECT_TRUE(displayedAfterTap) << HeadlessHost::Describe(s);
    EXPECT_EQ(targetAfterTap, TestLoginRoad::kPogoRider);
    EXPECT_EQ(nickname, "Hopper");
    EXPECT_FALSE(displayedAfterBeside);
    // The closed window is not enough: the interaction itself must have ended too.
    EXPECT_FALSE(InteractionSystem::IsOnInteraction());
    for (const std::string& e : s.pictureErrors)
        ADD_FAILURE() << e;
    if (headless::Snapshot::Available())
    {
        // Opened at its end, so the position is the file's size. A file that cannot be opened
        // gives -1 and fails the same check.
        std::ifstream picture(m_dir.File("menu.png"), std::ios::binary | std::ios::ate);
        EXPECT_GT(static_cast<long long>(picture.tellg()), 0) << "the picture of the open menu";
    }
}

} // namespace
