// The hero shop on the host online: the HUD's hero button opens it on the selected hero with the
// list's covers, the hero count and the six stat rows drawn; a hero bought through the confirmation
// comes back from the game server (reply 28) as the reward notice showing that hero.
#include "OnlineTownFixture.h"
#include "Snapshot.h"

#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Events/UIRewardNotify.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Shop/UIHeroShopStatusInfo.h"
#include "UI/Shop/UILobbyHeroShop.h"
#include "pf/Draw.h"
#include "pf/Extras.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using testsupport::Press;
using testsupport::TestLoginRoad;

// The purchase test expects this amount less the price to be left.
constexpr int kGold = 50000;
// The hero bought: not owned by the account, priced in gold by the sample table.
constexpr int kBought = 4;

// A player who owns only the selected hero, has gold to spend and has been to town today.
testsupport::LoginSnapshot Buyer()
{
    testsupport::LoginSnapshot account = testsupport::TownTodayAccount(false);
    // This wallet slot is the one the client shows as iGold, which the purchase test reads back.
    account.wallet[2] = kGold;
    // Kills and assists are set but no deaths, which gives the ratio its special case: 5 and 2
    // must show as 7.00.
    testsupport::LoginSnapshot::Hero hero;
    hero.hero = TestLoginRoad::kSelectedHero;
    hero.kills = 5;
    hero.assists = 2;
    account.heroes.push_back(hero);
    return account;
}

// These names serve twice, to find the row widgets in the shop and as keys of Seen::stats, so the
// expectations must use the same spelling.
const char* const kStatRows[] = {"Status_HP",        "Status_JumpHeight",      "Status_ThrowDistance",
                                 "Status_MoveSpeed", "Status_BarrierRecovery", "Status_Barrier"};

// What the player sees of the open shop in the last drawn frame.
struct Seen
{
    // Cells, covers and marks are counted from the node tree by presence and visibility. They do
    // not prove that anything was drawn.
    int cells = 0;
    int covers = 0;
    int marks = 0;
    std::string count;
    // This and statsDrawn come from the draw log instead: a label may hold the right text and
    // still not reach the picture.
    bool countDrawn = false;
    std::map<std::string, std::string> stats;
    int statsDrawn = 0;
    std::string ratio;
};

// Reads two sources, the shop's widgets for texts and visibility and the last frame's draw log for
// what was really drawn. The shop must therefore have been on screen for a frame or more before
// this is called, or the drawn counts stay at zero.
Seen Look(UILobbyHeroShop& shop)
{
    Seen seen;
    const pf::DrawLog::Frame& frame = pf::DrawPass::Get().log().LastFrame();
    for (int hero = 1; hero <= UILobbyHeroShop::kListedHeroes; ++hero)
        if (pf::Button* cell = shop.GetHeroCell(hero))
        {
            // A hero without a cell is passed over, so a gap in the list shows up as a lower count
            // and not as a crash.
            ++seen.cells;
            pf::SceneNode* cover = cell->getChildByTag(UILobbyHeroShop::kTagLockCover);
            seen.covers += cover != nullptr && cover->isVisible() ? 1 : 0;
            // The mark's tag differs from cell to cell, the base plus the hero's number: hero 3 is
            // looked up under kTagMarkBase + 3. The cover's tag is the same in each cell.
            pf::SceneNode* mark = cell->getChildByTag(UILobbyHeroShop::kTagMarkBase + hero);
            seen.marks += mark != nullptr && mark->isVisible() ? 1 : 0;
        }
    auto* count = shop.Get<pf::Label>("HeroCountLabel");
    seen.count = count->getString();
    seen.countDrawn = frame.drew(count);
    for (const char* name : kStatRows)
    {
        auto* row = shop.Get<UIHeroShopStatusInfo>(name);
        auto* value = row->Get<pf::Label>(UIHeroShopStatusInfo::ValueLabel);
        seen.stats[name] = value->getString();
        seen.statsDrawn += frame.drew(value) ? 1 : 0;
    }
    seen.ratio = shop.Get<pf::Label>("KDAValueLabel")->getString();
    return seen;
}

class OnlineHeroShopTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineHeroShopTest() : OnlineTownFixture("pfheroshop", "hero-key", Buyer()) {}
};

// The script does the tapping here; the hook only waits, reads and stops. The findings are copied
// into plain values inside the hook, and the checks run after the host has stopped.
TEST_F(OnlineHeroShopTest, TheHeroScriptOpensTheShopOnTheSelectedHero)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options("online-heroshop.txt"), error)) << error;
    host.SetWallClockPacing(false);
    const std::string picture = m_dir.File("heroshop.png");
    Seen seen;
    // Counts only frames in which the shop was displayed. If the tap missed, it stays at 0 and the
    // ASSERT_GE after the run reports that, before the empty findings are compared.
    int shownFrames = 0;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            auto* shop = TownScene::mediator->GetValidUI<UILobbyHeroShop>(UITag::Town::UILobbyHeroShop);
            if (!shop->IsDisplayed())
                return true;
            // A few frames for the shop to be drawn.
            if (++shownFrames < 3)
                return true;
            seen = Look(*shop);
            testsupport::WritePicture(pf::DrawPass::Get().log().LastFrame(), picture, error);
            return false;
        });
    const auto s = host.Run();
    ASSERT_GE(shownFrames, 3) << "the script's tap opened the shop; " << HeadlessHost::Describe(s);
    EXPECT_EQ(UILobbyHeroShop::GetShownHero(), TestLoginRoad::kSelectedHero);
    EXPECT_EQ(seen.cells, 27);
    EXPECT_EQ(seen.covers, 26) << "every hero but the one owned";
    EXPECT_EQ(seen.marks, 1);
    // Heroes owned over heroes listed. It fits the counts above: 27 cells less 26 covers leaves 1.
    EXPECT_EQ(seen.count, "1/27");
    EXPECT_TRUE(seen.countDrawn);
    EXPECT_EQ(seen.statsDrawn, 6);
    // Hero 3 of the sample table: 200 health, a barrier of 80 recovering 15.
    EXPECT_EQ(seen.stats["Status_HP"], "200.0");
    EXPECT_EQ(seen.stats["Status_Barrier"], "80.0");
    EXPECT_EQ(seen.stats["Status_BarrierRecovery"], "15.0");
    // These three only have to be positive numbers. std::stof throws on an empty text, so a row
    // left blank fails as well.
    for (const char* name : {"Status_JumpHeight", "Status_ThrowDistance", "Status_MoveSpeed"})
        EXPECT_GT(std::stof(seen.stats[name]), 0.0f) << name;
    // With no death there is nothing to divide by, so the plain sum is shown: 5 + 2 = 7.00.
    EXPECT_EQ(seen.ratio, "7.00") << "5 kills and 2 assists without a death";
    testsupport::ExpectPictureWritten(picture);
}

// Unlike the test above, this one runs without a script and presses the buttons itself. The phases
// go from opening the shop, through the purchase and the server's answer, to the notice; wait is
// set back to 0 once the purchase is sent and once it is answered, so those waits get 600 frames
// each.
TEST_F(OnlineHeroShopTest, AHeroBoughtShowsTheRewardNoticeWithThatHero)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);
    enum
    {
        kOpen,
        kBuy,
        kWaitRequest,
        kWaitReply,
        kDone
    } phase = kOpen;
    std::vector<std::uint8_t> request;
    int wait = 0;
    int price = 0;
    int heroOnNotice = 0;
    bool modelHidden = false;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            UIMediatorTown* mediator = TownScene::mediator;
            auto* shop = mediator->GetValidUI<UILobbyHeroShop>(UITag::Town::UILobbyHeroShop);
            switch (phase)
            {
            case kOpen:
                // The button is pressed again on each frame until the shop is displayed, so a
                // press that comes too early does no harm.
                Press(mediator->GetValidUI<IUserInterface>(UITag::Town::UILobbyHUD)
                          ->Get<pf::Button>("HeroButton"));
                phase = shop->IsDisplayed() ? kBuy : kOpen;
                return ++wait < 600;
            case kBuy:
                // The whole purchase is made in one frame and its order matters: the cell selects
                // hero 4, only then does the price label speak of him, and the buy button must
                // come before the confirmation's purchase button.
                Press(shop->GetHeroCell(kBought));
                price = std::stoi(shop->Get<pf::Label>("PriceLabel")->getString());
                Press(shop->Get<pf::Button>("HeroBuyButton"));
                Press(mediator->GetValidUI<UIBuyCheck>(UITag::Town::UIBuyCheck)
                          ->Get<pf::Button>("PurchaseButton"));
                phase = kWaitRequest;
                wait = 0;
                return true;
            case kWaitRequest:
            {
                // The test server answers only after the purchase request has come in, so a client
                // that never sends it runs out of frames here.
                if (!testsupport::TakeBody(m_road, 46, request))
                    return ++wait < 600;
                // The third byte names the hero granted, the same one that was asked for.
                m_road.Game().Reply({28, 1, static_cast<std::uint8_t>(kBought), 3, 0, 0, 0}, true);
                phase = kWaitReply;
                wait = 0;
                return true;
            }
            case kWaitReply:
            {
                auto* notice = mediator->GetValidUI<UIRewardNotify>(UITag::Town::UIRewardNotify);
                if (!notice->IsDisplayed())
                    return ++wait < 600;
                // Image slots may be empty, and a slot's child under tag 0 need not be a hero
                // model, so both are tested. If no model is found, heroOnNotice stays 0 and cannot
                // match hero 4.
                for (pf::SceneNode* image : notice->GetRewardImages())
                    if (image != nullptr)
                        if (auto* model = dynamic_cast<PreviewCharacter*>(image->getChildByTag(0)))
                            heroOnNotice = model->GetCharacter();
                // A shop without a preview counts as a failure here, not as a hidden model.
                modelHidden = shop->GetPreview() != nullptr && !shop->GetPreview()->isVisible();
                phase = kDone;
                return false;
            }
            case kDone:
                return false;
            }
            return false;
        });
    const auto s = host.Run();
    ASSERT_EQ(phase, kDone) << HeadlessHost::Describe(s);
    EXPECT_EQ(request, (std::vector<std::uint8_t>{46, kBought}));
    // The label's price is tied to the reference table here and to the wallet below, so the three
    // must agree.
    EXPECT_EQ(price, ReferenceManager::Character.GetPrice(kBought));
    EXPECT_EQ(heroOnNotice, kBought);
    EXPECT_TRUE(modelHidden) << "the notice stands over the shop's model";
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), kBought);
    EXPECT_EQ(Common::GetMyClientData()->iGold, kGold - price);
    // Records are indexed from zero while heroes count from one: hero 4 is stRecord[3].
    EXPECT_TRUE(Common::GetMyClientData()->stRecord[kBought - 1].bBuy);
}

} // namespace
