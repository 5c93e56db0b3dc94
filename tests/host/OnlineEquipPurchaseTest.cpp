// The equipment shop on the host online: the player picks a rifle the hero does not own, buys it
// and confirms; the game server's reply makes it owned and worn, and the wallet drops by its price.
// The picture the player sees is written as --snapshot writes it.
#include "OnlineTownFixture.h"
#include "Snapshot.h"

#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Shop/EquipItemWidget.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Shop/UIEquipShop.h"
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
using testsupport::Press;
using testsupport::TestLoginRoad;

constexpr int kGold = 100000;

// A player with gold to spend who has been to town today (no daily bonus in the way).
testsupport::LoginSnapshot Buyer()
{
    testsupport::LoginSnapshot account = testsupport::TownTodayAccount(false);
    account.wallet[2] = kGold;
    testsupport::LoginSnapshot::Hero hero;
    hero.hero = TestLoginRoad::kSelectedHero;
    account.heroes.push_back(hero);
    return account;
}

// The record of the hero the shop shows.
GameRecord& Hero(int hero)
{
    return Common::GetMyClientData()->stRecord[hero >= 1 && hero <= 28 ? hero - 1 : 0];
}

// The first gold-priced rifle of the shop's first tab that the hero neither owns nor wears (number 1
// is the rifle every hero starts with).
const StItemData* UnownedRifle(const UIEquipShop& shop, int hero)
{
    for (const auto& [item, cell] : shop.GetGoldCells(0))
        if (item != nullptr && cell && item->m_nItemNumber > 1 &&
            !UtilItem::CheckHaveItem(item, Hero(hero)) && UtilItem::ShopPrice(item) > 0 &&
            UtilItem::ShopPrice(item) <= kGold)
            return item;
    return nullptr;
}

class OnlineEquipPurchaseTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineEquipPurchaseTest() : OnlineTownFixture("pfequipbuy", "equip-key", Buyer()) {}
};

TEST_F(OnlineEquipPurchaseTest, ARifleBoughtIsWornAndPaidFor)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);

    const std::string picture = m_dir.File("equip-bought.png");
    enum
    {
        kWaitTown,
        kBuy,
        kWaitRequest,
        kWaitReply,
        kDone
    } phase = kWaitTown;
    const StItemData* rifle = nullptr;
    int shopHero = 0;
    int price = 0;
    long long goldBefore = 0;
    std::vector<std::uint8_t> request;
    std::string equipLabel, goldLabel;
    bool drawn = false;
    int wait = 0;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            auto* shop = TownScene::mediator->GetValidUI<UIEquipShop>(UITag::Town::UIEquipShop);
            switch (phase)
            {
            case kWaitTown:
            {
                TownScene::mediator->Show(UITag::Town::UIEquipShop, true);
                shopHero = Cloud::GUIData::GetSelectedCharacterIndex();
                rifle = UnownedRifle(*shop, shopHero);
                if (rifle == nullptr)
                    return false;
                if (shop->GetCurrentTab() != rifle->m_byItemType)
                    shop->RefreshTab(rifle->m_byItemType);
                price = UtilItem::ShopPrice(rifle);
                goldBefore = Common::GetMyClientData()->iGold;
                auto* cell = static_cast<EquipItemWidget*>(shop->GetGoldCells(0).at(rifle).get());
                Press(cell->GetButton());
                phase = kBuy;
                return true;
            }
            case kBuy:
            {
                // The panel shows the buy button once the shop has laid out the selection.
                auto* buy = shop->Get<pf::Button>("ItemBuyButton");
                if (!buy->isVisible())
                    return ++wait < 120;
                Press(buy);
                auto* popup = TownScene::mediator->GetValidUI<UIBuyCheck>(UITag::Town::UIBuyCheck);
                Press(popup->Get<pf::Button>("PurchaseButton"));
                phase = kWaitRequest;
                wait = 0;
                return true;
            }
            case kWaitRequest:
            {
                if (!testsupport::TakeBody(m_road, 11, request))
                    return ++wait < 600;
                if (request.size() < 5)
                    return false;
                testsupport::PacketWriter reply;
                reply.U8(24).U8(0).U8(request[1]).U8(request[2]).U8(request[3]).U8(request[4]);
                m_road.Game().Reply(reply.Bytes(), true);
                phase = kWaitReply;
                wait = 0;
                return true;
            }
            case kWaitReply:
                equipLabel = shop->Get<pf::Label>("EquipLabel")->getString();
                if (equipLabel != ReferenceManager::Language.GetString(503))
                    return ++wait < 600;
                goldLabel = shop->Get<pf::Label>("GoldLabel")->getString();
                drawn = pf::DrawPass::Get().log().LastFrame().drew(shop->Get<pf::Label>("EquipLabel"));
                testsupport::WritePicture(pf::DrawPass::Get().log().LastFrame(), picture, error);
                phase = kDone;
                return false;
            case kDone:
                return false;
            }
            return false;
        });
    const auto s = host.Run();
    ASSERT_NE(rifle, nullptr) << "the sample shop has an unowned rifle for gold";
    ASSERT_EQ(phase, kDone) << HeadlessHost::Describe(s);
    EXPECT_EQ(request[0], 11);
    EXPECT_EQ(request[1], shopHero) << "the shop's hero; " << testing::PrintToString(request);
    EXPECT_TRUE(UtilItem::CheckHaveItem(rifle, Hero(shopHero)));
    EXPECT_EQ(Common::GetMyClientData()->iGold, goldBefore - price);
    EXPECT_EQ(goldLabel, std::to_string(goldBefore - price));
    EXPECT_TRUE(drawn) << "the worn label is in the picture";
    testsupport::ExpectPictureWritten(picture);
}

} // namespace
