// The clan equipment shop on the host online: the clan master logs in, the game server sends the
// clan's information (208), the clan's page makes the clan current and opens the shop; the master
// unlocks the scoped clan rifle, the request (210) goes out and the server's answer (211) unlocks it
// in the grid, spends the clan's money and says so. The picture is written as --snapshot writes it.
#include "OnlineClanFixture.h"
#include "Snapshot.h"

#include "Clan/GuildMgr.h"
#include "Clan/GuildRecord.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Shop/UIClanEquipShop.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilItem.h"
#include "pf/Draw.h"
#include "pf/Widgets.h"
#include "support/PacketWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using testsupport::PacketWriter;
using testsupport::Press;
using testsupport::TestLoginRoad;

// The value must lie between 256 and 65535. The expected request spells out two id bytes and then
// two zeros, and an id above 255 makes both of the low bytes count.
constexpr std::uint32_t kClan = 3131;
// Enough for the rifle with 500 left over, yet below the 5000 the gatling's cell shows, so one
// purse serves both cases.
constexpr std::uint32_t kClanMoney = 3000;
// The sample's scoped clan rifle: number 18 of the first tab, 2500 clan coins from clan level 1.
constexpr std::uint8_t kRifle = 18;
constexpr std::uint32_t kRiflePrice = 2500;

// The master of a clan, in town today already (no daily bonus in the way).
testsupport::LoginSnapshot Master()
{
    return testsupport::ClanAccount(kClan, 2, true);
}

// Finds a cell by the item number kept as a plain integer in its user data, row by row. Returns
// null when no cell carries the number or the match is not a button. The grid is rebuilt after an
// unlock, so look the cell up again in each phase instead of keeping the pointer across frames.
pf::Button* CellOf(const UIClanEquipShop& shop, int number)
{
    for (pf::SceneNode* row : shop.Get<pf::ListView>("ItemListView")->getItems())
        for (pf::SceneNode* cell : row->getChildren())
            if (reinterpret_cast<std::intptr_t>(cell->getUserData()) == number)
                return dynamic_cast<pf::Button*>(cell);
    return nullptr;
}

// Reads the direct children only, in child order, and does not check visibility. A hidden label
// would still be listed, so the expectation of a lone "LV.2" after the unlock means the price
// label is gone from the cell, not merely hidden.
std::vector<std::string> LabelsOf(const pf::SceneNode* cell)
{
    std::vector<std::string> out;
    for (pf::SceneNode* child : cell->getChildren())
        if (auto* label = dynamic_cast<pf::Label*>(child))
            out.push_back(label->getString());
    return out;
}

class OnlineClanEquipShopTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineClanEquipShopTest() : OnlineTownFixture("pfclanequip", "clanequip-key", Master()) {}
};

TEST_F(OnlineClanEquipShopTest, TheMasterUnlocksTheScopedRifleWithTheClansMoney)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);

    const std::string picture = m_dir.File("clan-equip-unlocked.png");
    // The hook handles one phase per frame. Returning false ends the run, and only kLook moves on
    // to kDone, so a run that gives up early leaves the phase it stuck in.
    enum
    {
        kWaitTown,
        kWaitClan,
        kUnlock,
        kWaitRequest,
        kWaitAnswer,
        kLook,
        kDone
    } phase = kWaitTown;
    std::vector<std::string> lockedCell, gatlingCell, unlockedCell;
    std::vector<std::uint8_t> request;
    std::string money, alert;
    bool buyShown = false, drewLevel = false, drewMoney = false;
    // Frames spent in the current waiting phase. `++wait < 600` lets 599 unsuccessful frames pass
    // and gives up on the 600th, so a phase that leads into another wait sets it back to zero.
    int wait = 0;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            auto* shop = TownScene::mediator->GetValidUI<UIClanEquipShop>(UITag::Town::UIClanEquipShop);
            if (shop == nullptr)
                return false;
            switch (phase)
            {
            case kWaitTown:
                if (!m_road.Game().Reply(testsupport::OwnClanInfo(kClan, "Otters", "We swim", kClanMoney),
                                         true))
                    return false;
                phase = kWaitClan;
                return true;
            case kWaitClan:
            {
                GuildRecord* own = GuildMgr::getInstance()->findGuildRecord(kClan);
                // The record alone is not enough: the matching money shows that the 208 sent above
                // has been handled, and the purchase below depends on that balance.
                if (own == nullptr || own->uMoney != kClanMoney)
                    return ++wait < 600;
                // As the clan's page does before it opens the shop.
                GuildMgr::getInstance()->SetCurrentGuild(own);
                TownScene::mediator->Show(UITag::Town::UIClanEquipShop, true);
                phase = kUnlock;
                wait = 0;
                return true;
            }
            case kUnlock:
            {
                pf::Button* cell = CellOf(*shop, kRifle);
                if (cell == nullptr)
                    return false;
                // Both cells are read before anything is pressed, while the rifle is still locked
                // and carries its price.
                lockedCell = LabelsOf(cell);
                if (pf::Button* gatling = CellOf(*shop, 5))
                    gatlingCell = LabelsOf(gatling);
                // Choosing the cell comes first, because the buy button is judged and pressed for
                // the chosen item. The popup's purchase button then confirms it, all within this
                // frame.
                Press(cell);
                auto* buy = shop->Get<pf::Button>("ItemBuyButton");
                buyShown = buy->isVisible();
                if (!buyShown)
                    return false;
                Press(buy);
                auto* popup = TownScene::mediator->GetValidUI<UIBuyCheck>(UITag::Town::UIBuyCheck);
                Press(popup->Get<pf::Button>("PurchaseButton"));
                phase = kWaitRequest;
                wait = 0;
                return true;
            }
            case kWaitRequest:
            {
                if (!testsupport::TakeBody(m_road, 210, request))
                    return ++wait < 600;
                // One byte of packet number, four of clan id, then item number and type make
                // seven; the answer reads the last two at indexes 5 and 6.
                if (request.size() < 7)
                    return false;
                PacketWriter answer;
                // The item number and type are echoed from the request, so the answer unlocks what
                // the client asked for. The last field is the balance left, 3000 - 2500 = 500, not
                // the amount spent.
                answer.U8(211).U32(kClan).U8(request[5]).U8(request[6]).U32(kClanMoney - kRiflePrice);
                m_road.Game().Reply(answer.Bytes(), true);
                phase = kWaitAnswer;
                wait = 0;
                return true;
            }
            case kWaitAnswer:
            {
                pf::Button* cell = CellOf(*shop, kRifle);
                // A hidden lock is the sign that the answer has reached the grid; a missing cell
                // counts as not ready yet.
                if (cell == nullptr || cell->getChildByTag(UIClanEquipShop::kLockTag)->isVisible())
                    return ++wait < 600;
                unlockedCell = LabelsOf(cell);
                money = shop->Get<pf::Label>("ClanGoldLabel")->getString();
                // Without a displayed alert the text stays empty, and the comparison after the run
                // reports it.
                if (auto* box = TownScene::mediator->GetValidUI<UIAlert>(UITag::Town::UIAlert);
                    box != nullptr && box->IsDisplayed() && box->IsRegistered("TextLabel"))
                    alert = box->Get<pf::Label>("TextLabel")->getString();
                phase = kLook;
                return true;
            }
            case kLook:
            {
                // One frame later the rebuilt grid has been drawn.
                const pf::DrawLog::Frame& frame = pf::DrawPass::Get().log().LastFrame();
                drewMoney = frame.drew(shop->Get<pf::Label>("ClanGoldLabel"));
                // The label is searched for in the current grid because the drawn frame is asked
                // about this very node.
                if (pf::Button* cell = CellOf(*shop, kRifle))
                    for (pf::SceneNode* child : cell->getChildren())
                        if (auto* label = dynamic_cast<pf::Label*>(child);
                            label && label->getString() == "LV.2")
                            drewLevel = frame.drew(label);
                testsupport::WritePicture(frame, picture, error);
                phase = kDone;
                return false;
            }
            case kDone:
                return false;
            }
            return false;
        });
    const auto s = host.Run();
    // Checked first, since the values compared below are filled in along the phases and would be
    // empty or partial after an early stop.
    ASSERT_EQ(phase, kDone) << HeadlessHost::Describe(s);
    EXPECT_TRUE(buyShown) << "the master of a clan at the rifle's level";
    // Locked: level, price; the gatling's level is above the clan's and its price above the purse.
    EXPECT_EQ(lockedCell, (std::vector<std::string>{"LV.2", "2500"}));
    EXPECT_EQ(gatlingCell, (std::vector<std::string>{"LV.3", "5000"}));
    // 210: clan id, item number, item type.
    EXPECT_EQ(request, (std::vector<std::uint8_t>{210, kClan & 0xff, kClan >> 8, 0, 0, kRifle, 0}));
    EXPECT_EQ(unlockedCell, (std::vector<std::string>{"LV.2"})) << "no price once unlocked";
    EXPECT_EQ(money, std::to_string(kClanMoney - kRiflePrice));
    // Compared through the language table, so the check does not depend on the wording.
    EXPECT_EQ(alert, ReferenceManager::Language.GetString(531));
    // The labels show only what the grid displays; the clan's record itself must also hold the
    // unlock.
    const GuildRecord* own = GuildMgr::getInstance()->findGuildRecord(kClan);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(
        UtilItem::CheckAlreadyUnlockedItem(ReferenceManager::Item.GetItemByNumTypeAttr(kRifle, 0, 1), *own));
    EXPECT_TRUE(drewMoney) << "the clan's money is in the picture";
    EXPECT_TRUE(drewLevel) << "the rifle's level is in the picture";
    testsupport::ExpectPictureWritten(picture);
}

} // namespace
