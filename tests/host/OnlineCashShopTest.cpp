// The host online in the town: the HUD's shop button opens the cash shop, its gold tab lists the
// packs with their prices, and a pack bought through the confirmation popup shows the wallet the
// game server's answer gives.
#include "OnlineTownFixture.h"

#include "App/GameApplication.h"
#include "BuildSettings.h"
#include "Cloud/CharData.h"
#include "Cloud/MapData.h"
#include "Common/DevConfig.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketReceive.h"
#include "Ranking/RankingRecords.h"
#include "Reference/LanguageRef.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Shop/UICashShop.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "support/PacketWriter.h"
#include "support/ParamNames.h"
#include "support/TempDir.h"
#include "support/TestServers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;
using testsupport::TestLoginRoad;

// A player who has been to town today: no daily bonus window over the HUD the script taps.
testsupport::LoginSnapshot Shopper()
{
    return testsupport::TownTodayAccount(false);
}

class OnlineCashShopTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineCashShopTest() : OnlineTownFixture("pfcashshop", "cash-key", Shopper()) {}
    void TearDown() override
    {
        RankingRecords::ClearAll();
        OnlineTownFixture::TearDown();
    }

    // The shop script's road into the shop (with more host arguments) up to its gold tab, where
    // act takes the shop once. False when the gold tab never showed.
    bool AtTheGoldTab(const std::vector<std::string>& extra, const std::function<void(UICashShop*)>& act);
    // From the gold tab, every tab and every cell of it chosen by touch: visit sees the shop as the
    // gold tab opened it, then after each cell.
    bool VisitEveryCell(const std::vector<std::string>& extra,
                        const std::function<void(UICashShop*, const std::string&)>& visit);
};

void Tap(pf::Button* button)
{
    button->sendTouchEvent(pf::Widget::TouchEventType::Began);
    button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
}

// The names of the shown labels under node that read the language table's missing-text fallback.
void CollectEmptyStrings(const pf::SceneNode* node, const std::string& where, std::set<std::string>& out)
{
    if (!node->isVisible())
        return;
    if (const auto* label = dynamic_cast<const pf::Label*>(node);
        label != nullptr && label->getString() == LanguageRef::kEmptyString)
        out.insert(where + ": " +
                   (node->getName().empty() ? std::string("(unnamed label)") : node->getName()));
    for (const pf::SceneNode* child : node->getChildren())
        CollectEmptyStrings(child, where, out);
}

// The shop's descriptions, each with the panel it is shown in.
struct DescriptionPanel
{
    const char* label;
    const char* panel;
};
constexpr DescriptionPanel kDescriptions[] = {
    {"HeroDescLabel", "HeroLayOut"},
    {"ItemDescLabel", "ItemLayOut"},
    {"PackageDescLabel", "PackageLayOut"},
};

bool Shown(const pf::SceneNode* node)
{
    for (; node != nullptr; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

// The content rectangle through the node-to-world transform, as the screen shows it.
pf::Rect2 ScreenBox(const pf::SceneNode* node)
{
    const pf::Extent2 size = node->getContentSize();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const pf::Float2& corner : {pf::Float2{0, 0}, pf::Float2{size.width, 0}, pf::Float2{0, size.height},
                                     pf::Float2{size.width, size.height}})
    {
        const pf::Float2 p = node->convertToWorldSpace(corner);
        x0 = first ? p.x : std::min(x0, p.x);
        y0 = first ? p.y : std::min(y0, p.y);
        x1 = first ? p.x : std::max(x1, p.x);
        y1 = first ? p.y : std::max(y1, p.y);
        first = false;
    }
    return pf::Rect2(x0, y0, x1 - x0, y1 - y0);
}

std::string Span(const pf::Rect2& r)
{
    std::ostringstream out;
    out << "x " << r.minX() << " to " << r.maxX() << ", y " << r.minY() << " to " << r.maxY();
    return out.str();
}

// The places of each tab of the shop: one cell of the list for each.
int PlacesOf(ChargeIndex tab)
{
    const CShopTableRef& shop = ReferenceManager::ShopTable;
    switch (tab)
    {
    case CHARGE_INDEX_HERO_PACKAGE:
        return shop.GetShopHeroPackageOriginalDataSize();
    case CHARGE_INDEX_DIA:
        return shop.GetSortShopCashDataSize();
    case CHARGE_INDEX_PACKAGE:
        return shop.GetSortShopPackageDataSize();
    default:
        return shop.GetSortShopDiaDataSize(static_cast<ShopCategory>(tab - CHARGE_INDEX_GOLD));
    }
}

bool OnlineCashShopTest::AtTheGoldTab(const std::vector<std::string>& extra,
                                      const std::function<void(UICashShop*)>& act)
{
    HeadlessHost host;
    std::string error;
    EXPECT_TRUE(host.Setup(Options("online-shop.txt", 2400, extra), error)) << error;
    host.SetWallClockPacing(false);
    bool onGold = false;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            auto* shop = TownScene::mediator->GetValidUI<UICashShop>(UITag::Town::UICashShop);
            onGold = shop->IsDisplayed() && shop->GetChargeIndexType() == CHARGE_INDEX_GOLD;
            if (onGold)
                act(shop);
            return !onGold;
        });
    const auto s = host.Run();
    EXPECT_TRUE(onGold) << HeadlessHost::Describe(s);
    return onGold;
}

bool OnlineCashShopTest::VisitEveryCell(const std::vector<std::string>& extra,
                                        const std::function<void(UICashShop*, const std::string&)>& visit)
{
    return AtTheGoldTab(extra,
                        [&](UICashShop* shop)
                        {
                            visit(shop, "gold tab as the script opens it");
                            for (int t = CHARGE_INDEX_HERO_PACKAGE; t <= CHARGE_INDEX_PACKAGE; ++t)
                            {
                                const auto tab = static_cast<ChargeIndex>(t);
                                shop->OnTouchTabButton(tab, pf::Widget::TouchEventType::Ended);
                                for (int place = 0; place < PlacesOf(tab); ++place)
                                {
                                    pf::Button* cell = pf::Button::create();
                                    cell->setTag(place);
                                    shop->OnTouchItemButton(tab, cell, pf::Widget::TouchEventType::Ended);
                                    visit(shop,
                                          "tab " + std::to_string(t) + " cell " + std::to_string(place));
                                }
                            }
                        });
}

TEST_F(OnlineCashShopTest, AGoldPackBoughtFromTheHUDShowsTheServersWallet)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);

    int step = 0;
    int after = 0;
    std::string firstPrice;
    std::string dia;
    std::string gold;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            UIMediatorTown* mediator = TownScene::mediator;
            auto* shop = mediator->GetValidUI<UICashShop>(UITag::Town::UICashShop);
            switch (step)
            {
            case 0:
                // Diamonds enough for the sample's first paid gold pack.
                Common::GetMyClientData()->iDiaBase = 100;
                Tap(mediator->GetValidUI<UILobbyHUD>(UITag::Town::UILobbyHUD)->Get<pf::Button>("ShopButton"));
                step = shop->IsDisplayed() ? 1 : 0;
                return true;
            case 1:
                Tap(shop->Get<pf::Button>("GoldButton"));
                {
                    pf::Button* cell = pf::Button::create();
                    cell->setTag(1);
                    shop->OnTouchItemButton(CHARGE_INDEX_GOLD, cell, pf::Widget::TouchEventType::Ended);
                }
                firstPrice = shop->Get<pf::Label>("PriceLabel")->getString();
                Tap(shop->Get<pf::Button>("ItemPriceButton"));
                step = 2;
                return true;
            case 2:
                if (!mediator->IsDisplayed(UITag::Town::UIBuyCheck))
                    return ++after < 600;
                Tap(mediator->GetValidUI<UIBuyCheck>(UITag::Town::UIBuyCheck)
                        ->Get<pf::Button>("PurchaseButton"));
                step = 3;
                return true;
            case 3:
                for (const auto& body : m_road.Game().Bodies())
                    if (body.size() == 2 && body[0] == 74 && body[1] == 1)
                    {
                        m_road.Game().Reply({74, 1, 10, 0, 0, 0, 0xE8, 0x03, 0, 0}, true);
                        step = 4;
                    }
                return ++after < 1200;
            default:
                // Frames for the answer to arrive and be handled.
                dia = shop->Get<pf::Label>("DiaLabel")->getString();
                gold = shop->Get<pf::Label>("GoldLabel")->getString();
                return Common::GetMyClientData()->iDiaSpend != 10 && ++after < 1800;
            }
        });
    const auto s = host.Run();
    const StShopDiaData* pack = ReferenceManager::ShopTable.GetShopDiaData(CHARGE_INDEX_GOLD, 1);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(firstPrice, std::to_string(pack->m_nPrice)) << HeadlessHost::Describe(s);
    EXPECT_EQ(step, 4) << HeadlessHost::Describe(s);
    const MyClientData* me = Common::GetMyClientData();
    EXPECT_EQ(me->iDiaSpend, 10);
    EXPECT_EQ(me->iGoldEarn, 1000);
    EXPECT_EQ(dia, std::to_string(me->iDiaBase + me->iDiaEarn - 10)) << HeadlessHost::Describe(s);
    EXPECT_EQ(gold, std::to_string(1000 - me->iGoldSpend)) << HeadlessHost::Describe(s);
}

TEST_F(OnlineCashShopTest, TheShopScriptOpensTheGoldTabWithItsPrices)
{
    std::string price;
    ASSERT_TRUE(AtTheGoldTab({},
                             [&](UICashShop* shop)
                             {
                                 // The second pack's cell: its price label beside the diamond.
                                 pf::Button* cell = pf::Button::create();
                                 cell->setTag(1);
                                 shop->OnTouchItemButton(CHARGE_INDEX_GOLD, cell,
                                                         pf::Widget::TouchEventType::Ended);
                                 price = shop->Get<pf::Label>("PriceLabel")->getString();
                             }));
    const StShopDiaData* pack = ReferenceManager::ShopTable.GetShopDiaData(CHARGE_INDEX_GOLD, 1);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(price, std::to_string(pack->m_nPrice));
}

// The shop script's road into the shop, then every tab and every cell of it: no label of the shop
// reads the missing-text fallback, so each text the shop asks for is in the sample language table.
TEST_F(OnlineCashShopTest, EveryTabAndCellOfTheShopShowsItsTexts)
{
    std::set<std::string> empty;
    ASSERT_TRUE(VisitEveryCell({}, [&](UICashShop* shop, const std::string& where)
                               { CollectEmptyStrings(shop, where, empty); }));
    std::string labels;
    for (const auto& label : empty)
        labels += "\n  " + label;
    EXPECT_TRUE(empty.empty()) << "labels reading \"Empty String\":" << labels;
}

struct ShopLanguage
{
    const char* name;
    int language; // the stored "Lang"
};
constexpr ShopLanguage kShopLanguages[] = {{"English", 0}, {"Spanish", 5}};

void PrintTo(const ShopLanguage& c, std::ostream* os)
{
    *os << c.name;
}

// The same road in English and in Spanish: each description the shop shows lies inside its panel,
// by the labels' own measure of their texts.
class OnlineCashShopTextsTest : public OnlineCashShopTest, public ::testing::WithParamInterface<ShopLanguage>
{
};

TEST_P(OnlineCashShopTextsTest, EveryShownDescriptionLiesInsideItsPanel)
{
    std::vector<std::string> outside;
    std::vector<std::string> without;
    int checked = 0;
    unsigned language = 0;
    const auto visit = [&](UICashShop* shop, const std::string& where)
    {
        language = ReferenceManager::Language.GetLanguageType();
        int shown = 0;
        for (const DescriptionPanel& d : kDescriptions)
        {
            auto* label = shop->Get<pf::Label>(d.label);
            auto* panel = shop->Get<pf::SceneNode>(d.panel);
            if (label == nullptr || panel == nullptr || !Shown(label) || label->getString().empty())
                continue;
            ++shown;
            ++checked;
            const pf::Rect2 box = ScreenBox(label);
            const pf::Rect2 frame = ScreenBox(panel);
            if (box.minX() < frame.minX() || box.maxX() > frame.maxX() || box.minY() < frame.minY() ||
                box.maxY() > frame.maxY())
                outside.push_back(where + ", " + d.label + " \"" + label->getString() + "\": " + Span(box) +
                                  "; " + d.panel + ": " + Span(frame));
        }
        if (shown != 1)
            without.push_back(where + ": " + std::to_string(shown) + " descriptions shown");
    };
    ASSERT_TRUE(VisitEveryCell({"--pref", "Lang=" + std::to_string(GetParam().language)}, visit));
    EXPECT_EQ(language, static_cast<unsigned>(GetParam().language));
    std::string list;
    for (const auto& line : outside)
        list += "\n  " + line;
    EXPECT_TRUE(outside.empty()) << outside.size() << " of " << checked
                                 << " descriptions run past their panel:" << list;
    list.clear();
    for (const auto& line : without)
        list += "\n  " + line;
    EXPECT_TRUE(without.empty()) << "cells without one description:" << list;
}

INSTANTIATE_TEST_SUITE_P(Languages, OnlineCashShopTextsTest, ::testing::ValuesIn(kShopLanguages),
                         testsupport::CaseName());

} // namespace
