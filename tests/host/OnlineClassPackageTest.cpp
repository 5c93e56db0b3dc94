// The host online in the town: the class package script taps the HUD's hero button and the hero
// shop's package button; the grade list shows what the account reached and owns, a receivable
// reward asks the game server, and the server's answer shows the reward notice.
#include "OnlineTownFixture.h"

#include "Snapshot.h"

#include "Common/MyClientData.h"
#include "Town/TownScene.h"
#include "UI/Events/UIRewardNotify.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Shop/UIClassPackage.h"
#include "UtilFunction/UtilGrade.h"
#include "pf/Draw.h"
#include "pf/Widgets.h"
#include "support/PacketWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using testsupport::TestLoginRoad;

constexpr std::uint8_t kHero = TestLoginRoad::kSelectedHero;

// Hero 3 at grade 5 with package 1 and twelve rifles; been to town today.
testsupport::LoginSnapshot Player()
{
    testsupport::LoginSnapshot account;
    account.userSeq = TestLoginRoad::kUserSeq;
    account.selectedHero = kHero;
    account.joinToday = 1;
    testsupport::LoginSnapshot::Hero hero;
    hero.hero = kHero;
    hero.exp = UtilGrade::GetNextGradeToNeededTotalExp(5);
    hero.weapons[0] = 0x7F; // the sample's seven rifles
    account.heroes.push_back(hero);
    account.classPackages[0] = std::uint64_t{1} << (kHero - 1);
    return account;
}

class OnlineClassPackageTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineClassPackageTest() : OnlineTownFixture("pfclasspackage", "package-key", Player()) {}
};

TEST_F(OnlineClassPackageTest, TheScriptOpensThePackagesAndAReceivableRewardComesBackAsANotice)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options("online-class-package.txt", 3000), error)) << error;
    host.SetWallClockPacing(false);
    const std::string picture = m_dir.File("class-package.png");

    int step = 0;
    int after = 0;
    std::vector<std::string> drawn;
    ClassPackageSlot::Badge before = ClassPackageSlot::Badge::None;
    std::vector<std::uint8_t> asked;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            UIMediatorTown* mediator = TownScene::mediator;
            auto* window = mediator->GetValidUI<UIClassPackage>(UITag::Town::UIClassPackage);
            switch (step)
            {
            case 0:
                if (!window->IsDisplayed())
                    return true;
                step = 1;
                return true;
            case 1:
            {
                // A frame drawn with the window up.
                const pf::DrawLog::Frame& frame = pf::DrawPass::Get().log().LastFrame();
                for (const pf::DrawItem& item : frame.items)
                    if (!item.text.empty())
                        drawn.push_back(item.text);
                testsupport::WritePicture(frame, picture, error);
                ClassPackageSlot* slot = window->FindSlot(1, 1);
                if (!slot)
                    return false;
                before = slot->GetCell(REWARD_TIER_LOWER).state;
                pf::Button* cell = slot->GetCell(REWARD_TIER_LOWER).button;
                cell->sendTouchEvent(pf::Widget::TouchEventType::Began);
                cell->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                step = 2;
                return true;
            }
            case 2:
                for (const auto& body : m_road.Game().Bodies())
                    if (body.size() == 16 && body[0] == 92 && body[1] == 1)
                    {
                        asked = body;
                        // The server grants what was asked: step 1 below received, the item, type,
                        // number and count factor of the request.
                        m_road.Game().Reply(testsupport::PacketWriter()
                                                .U8(146)
                                                .U8(2)
                                                .U8(kHero)
                                                .U64(1)
                                                .U64(0)
                                                .U8(body[12])
                                                .U8(body[13])
                                                .U8(body[14])
                                                .Bytes(),
                                            true);
                        step = 3;
                    }
                return ++after < 1200;
            default:
                return !mediator->IsDisplayed(UITag::Town::UIRewardNotify) && ++after < 1800;
            }
        });
    const auto s = host.Run();
    ASSERT_GE(step, 2) << HeadlessHost::Describe(s);
    EXPECT_EQ(before, ClassPackageSlot::Badge::Receivable);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "7/27"), drawn.end()) << "rifle count";
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "SOLD OUT"), drawn.end());
    // Hero 3, package 1, the first lower reward: grenade 2 with its count of one bundle.
    EXPECT_EQ(
        asked,
        testsupport::PacketWriter().U8(92).U8(1).U8(kHero).U8(1).U64(1).U8(5).U8(2).U8(1).U8(1).Bytes());
    // The notice's 20 pieces are what the hero holds now.
    EXPECT_EQ(Common::GetMyClientData()->stRecord[kHero - 1].usThrowCount[1], 20);
    ASSERT_TRUE(TownRuns());
    EXPECT_TRUE(TownScene::mediator->IsDisplayed(UITag::Town::UIRewardNotify)) << HeadlessHost::Describe(s);
    auto* window = TownScene::mediator->GetValidUI<UIClassPackage>(UITag::Town::UIClassPackage);
    ClassPackageSlot* slot = window->FindSlot(1, 1);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetCell(REWARD_TIER_LOWER).state, ClassPackageSlot::Badge::Received);
    testsupport::ExpectPictureWritten(picture);
}

} // namespace
