// The town's help chain on the host online, as the sample script plays it: the menu's help button
// opens the HUD help, its arrow the menu help's first page, the next arrow the second, and the
// previous arrow twice leads back to the HUD help; each step is pictured.
#include "OnlineTownFixture.h"
#include "Snapshot.h"

#include "UI/Help/TownHUDHelpPopupUI.h"
#include "UI/Help/TownMenuHelpPopupUI.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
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

class OnlineTownHelpTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineTownHelpTest() : OnlineTownFixture("pftownhelp", "help-key", Account()) {}
};

// What shows at a frame: which overlay is open and the menu help's page.
struct Seen
{
    bool hudHelp = false;
    bool menuHelp = false;
    int page = -1;
};

TEST_F(OnlineTownHelpTest, TheSampleScriptWalksTheHelpChain)
{
    // Half a second to a second after each step of the script (frames of 1/60 s).
    const std::vector<std::pair<long long, const char*>> shots = {{1320, "hud-help.png"},
                                                                  {1440, "menu-help-1.png"},
                                                                  {1560, "menu-help-2.png"},
                                                                  {1740, "hud-help-again.png"}};
    std::vector<std::string> extra;
    // A host built without pictures refuses the option.
    if (headless::Snapshot::Available())
        for (const auto& [frame, file] : shots)
            extra.insert(extra.end(), {"--snapshot", std::to_string(frame) + ":" + m_dir.File(file)});
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options("online-town-help.txt", 1800, extra), error)) << error;
    host.SetWallClockPacing(false);
    std::vector<Seen> seen(shots.size());
    host.SetFrameHook(
        [&](long long frame)
        {
            m_road.Pump();
            TownScene* town = RunningTown();
            if (town == nullptr)
                return true;
            for (std::size_t i = 0; i < shots.size(); ++i)
                if (frame == shots[i].first)
                {
                    auto* hud = dynamic_cast<CommonUI*>(town->getChildByTag(TownHUDHelpPopupUI::kRegistTag));
                    auto* menu = dynamic_cast<TownMenuHelpPopupUI*>(
                        town->getChildByTag(TownMenuHelpPopupUI::kRegistTag));
                    seen[i].hudHelp = hud != nullptr && hud->isOpenedFlag() && hud->isVisible();
                    seen[i].menuHelp = menu != nullptr && menu->isOpenedFlag() && menu->isVisible();
                    seen[i].page = menu != nullptr ? menu->GetPage() : -1;
                }
            return frame < shots.back().first + 10;
        });
    const auto s = host.Run();
    EXPECT_TRUE(seen[0].hudHelp && !seen[0].menuHelp) << HeadlessHost::Describe(s);
    EXPECT_TRUE(!seen[1].hudHelp && seen[1].menuHelp);
    EXPECT_EQ(seen[1].page, 0);
    EXPECT_TRUE(seen[2].menuHelp);
    EXPECT_EQ(seen[2].page, 1);
    EXPECT_TRUE(seen[3].hudHelp && !seen[3].menuHelp);
    for (const std::string& e : s.pictureErrors)
        ADD_FAILURE() << e;
    if (headless::Snapshot::Available())
        for (const auto& [frame, file] : shots)
        {
            std::ifstream picture(m_dir.File(file), std::ios::binary | std::ios::ate);
            EXPECT_GT(static_cast<long long>(picture.tellg()), 0) << file;
        }
}

} // namespace
