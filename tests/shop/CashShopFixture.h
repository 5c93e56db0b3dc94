// The town with its cash shop over shop tables made per case, beneath a title whose receiver takes
// the town messages; what the client sends is read back from a loopback game server. The purchase
// confirmation, the name input and the alert windows are spies that keep what they were given.
#pragma once

#include "town/LeagueTownFixture.h"

#include "Ads/AdManager.h"
#include "Cloud/CharData.h"
#include "Cloud/PurchaseData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Reference/ReferenceManager.h"
#include "UI/Lobby/UIPopupInputName.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Shop/UICashShop.h"
#include "UI/Shop/UISelectHeroPackage.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGrade.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace cashtest
{

// One row of the diamond-priced table in short form. Categories 0 to 3 fill the gold, boost, clan
// gold and card tabs, which are tabs 2 to 5. For boosts the reward is a number of hours, and
// reward type 2 is shown as EXP, 3 as GOLD.
struct Dia
{
    const char* code;
    std::uint8_t category;
    std::int32_t price;
    std::int32_t reward = 0;
    std::uint8_t rewardType = 0;
};

// Contents of one premium package. A zero means the component is absent; the shop lists the others
// in the order of these members, so {5, 0, 0, 0, 24} gives diamonds and then the gold boost.
struct Pack
{
    int dia = 0, gold = 0, third = 0, expHours = 0, goldHours = 0;
};

// The data size is derived from the other two numbers: three records of 40 bytes give 120. The
// count has to equal the number of records inserted afterwards.
inline StBinaryFileHeader Header(std::size_t size, int count)
{
    StBinaryFileHeader header;
    header.m_nRecordSize = static_cast<int>(size);
    header.m_nRecordCount = count;
    header.m_nDataSize = static_cast<int>(size) * count;
    return header;
}

// Copies at most N - 1 characters and never writes the last byte, so the field must be zeroed
// beforehand, as the records made with {} are. A longer text is cut, and N is deduced, so this
// takes arrays but not pointers.
template <std::size_t N> void Code(char (&field)[N], const char* text)
{
    std::strncpy(field, text, N - 1);
}

// Replaces the step that would fill the confirmation from the tables: the arguments are recorded
// and the callback is kept, so a test can play the player's confirm by calling it.
class SpyBuyCheck : public UIBuyCheck
{
public:
    void SetSelectItem(eBuyCheckType kind, std::uint8_t index, int count,
                       const std::function<void(pf::SceneNode*)>& confirm) override
    {
        // Kind and index are turned into int first, giving entries such as BuyCheck(0,2,2).
        Rec("BuyCheck(" + std::to_string(int(kind)) + "," + std::to_string(int(index)) + "," +
            std::to_string(count) + ")");
        callback = confirm;
    }
    std::function<void(pf::SceneNode*)> callback;
};

// Records both the setup and the show, and does not pass either on to the real window. Of the
// cancel callback only its presence is noted, as 0 or 1; the accept callback is kept for the test
// to call.
class SpyInputName : public UIPopupInputName
{
public:
    void SetInputInfo(InputNameType kind, const std::string& text, int maxLength,
                      const std::function<void(const std::string&)>& ok, const std::function<void()>& cancel,
                      int zOrder) override
    {
        Rec("InputName(" + std::to_string(int(kind)) + "," + text + "," + std::to_string(maxLength) + "," +
            std::to_string(bool(cancel)) + "," + std::to_string(zOrder) + ")");
        okCallback = ok;
    }
    void Show(bool) override { Rec("InputName.Show"); }
    std::function<void(const std::string&)> okCallback;
};

// Unlike the other two spies, this one hands the alert on to the real window after noting it.
// Tests that raise several alerts therefore hide it between steps.
class SpyAlert : public UIAlert
{
public:
    void SetInfo(const stAlert& alert) override
    {
        Rec("Alert(" + alert.strText + "," + alert.strButtonLabel + ")");
        last = alert;
        UIAlert::SetInfo(alert);
    }
    stAlert last;
};

} // namespace cashtest

// Data flows from the row vectors through FillTables into the shared shop table, and from there
// into the lists and panels. Options and rows set in a derived constructor are in time for SetUp;
// rows changed inside a test need another FillTables call. Tests then act through Open, Select,
// Tab and Buy, and read the result from the labels, the recorded calls and the sent packets.
class CashShopFixture : public LeagueTownFixture
{
public:
    using Dia = cashtest::Dia;
    using Pack = cashtest::Pack;

    // The sample of every case; a case changes the rows before SetUp through its constructor.
    CashShopFixture()
    {
        // Order is meaning here: a position in a tab is the row's place within its category, so
        // GOLD_M is gold position 2. Tests also reach the nickname card as dias[9], which a row
        // inserted before it would shift.
        dias = {
            {"AD_GOLD", 0, 0, 100},   {"GOLD_S", 0, 10, 1000},   {"GOLD_M", 0, 30, 4000},
            {"GOLD_L", 0, 90, 10000}, {"EXP_24", 1, 30, 24, 2},  {"EXP_48", 1, 50, 48, 2},
            {"EXP_23", 1, 25, 23, 2}, {"GOLD_24", 1, 30, 24, 3}, {"CLAN_S", 2, 20, 500},
            {"NICK", 3, 100, 1},      {"KDA", 3, 200, 1},
        };
        cashCodes = {"AD_DIA", "DIA_S", "DIA_M"};
        // The third package has all five components, one more than the panel's four rows; the
        // second has a single one.
        packs = {{100, 5000, 0, 0, 24}, {0, 0, 0, 24, 0}, {200, 8000, 10, 48, 23}, {5, 0, 0, 0, 24}};
        heroPackages = 5;
    }

    // Events, tables, spies and the ad answer are set up before the base SetUp, because the shop's
    // lists already exist when it returns. The shop pointer can be fetched only after it.
    void SetUp() override
    {
        EventMgr::getInstance()->ClearEvents();
        Ads().ResetForTest();
        if (freeRenameEvent)
            OpenEvent(19);
        FillTables();
        // With the real popup left in place, BuyCheck() must not be used, as it asks for the spy's
        // type.
        if (!realBuyCheck)
            Put<cashtest::SpyBuyCheck>(Tag::UIBuyCheck);
        Put<cashtest::SpyInputName>(Tag::UIPopupInputName);
        Put<cashtest::SpyAlert>(Tag::UIAlert);
        // The signature stands for no arguments and a boolean result. The lambda reads adLoaded at
        // the time of each call, so a test can change the answer midway.
        rig.Host().Define("KorvantaRewardedAd", "IsReady", "()Z", [this] { return adLoaded; });
        LeagueTownFixture::SetUp();
        shop = UI<UICashShop>(Tag::UICashShop);
        // Drops what was recorded while the town was built, so a test starts from an empty list.
        Calls().clear();
    }
    // Goes from the user to the used: first the town's own teardown, then an empty scene with one
    // step of the rig, and after that the release of the table the shop draws from.
    void TearDown() override
    {
        LeagueTownFixture::TearDown();
        Cloud::MapData::SetTownScene(nullptr);
        pf::Stage::Get().replaceScene(pf::ScreenRoot::create());
        rig.Advance();
        ReferenceManager::ShopTable.Release();
        EventMgr::getInstance()->ClearEvents();
        Ads().ResetForTest();
        // The title's clips go with this test's caches: no later test may reach them.
        Cloud::CharData::SetLobbyMoveAnimation(nullptr);
        Cloud::CharData::SetLobbyRifleAnimation(nullptr);
        Cloud::CharData::SetLobbyPistolAnimation(nullptr);
        Cloud::CharData::SetLobbyThanksAnimation(nullptr);
        Cloud::CharData::SetLobbyMaceAnimation(nullptr);
        Cloud::CharData::SetLobbyKnifeAnimation(nullptr);
    }

    static Korvanta::AdManager& Ads() { return *Cloud::PurchaseData::GetAdManager(); }

    // May be called again in the middle of a test, which is why it begins with a release. The
    // tables are filled alike: allocate for the exact count, insert by slot, then sort where the
    // table has a sort step.
    void FillTables()
    {
        CShopTableRef& t = ReferenceManager::ShopTable;
        t.Release();
        const int n = static_cast<int>(dias.size());
        t.AllocShopDiaData(cashtest::Header(sizeof(StShopDiaData), n));
        for (int i = 0; i < n; ++i)
        {
            StShopDiaData r{};
            r.m_nID = i + 1;
            cashtest::Code(r.m_szCode, dias[i].code);
            r.m_byShopCategory = dias[i].category;
            r.m_nPrice = dias[i].price;
            r.m_nRewardAmount = dias[i].reward;
            r.m_byRewardType = dias[i].rewardType;
            r.m_byShown = 1;
            // The sort key is the index, so sorting keeps the order of the vectors and positions
            // stay predictable.
            r.m_nSortOrder = i;
            r.m_nDescTextID = 229;
            t.InsertShopDiaData(i, r);
        }
        t.SortShopDiaOriginalData();
        const int c = static_cast<int>(cashCodes.size());
        t.AllocShopCashData(cashtest::Header(sizeof(StShopCashData), c));
        for (int i = 0; i < c; ++i)
        {
            StShopCashData r{};
            r.m_nID = i + 1;
            cashtest::Code(r.m_szCode, cashCodes[i].c_str());
            // The first entry gives 5, the others 60 and 120.
            r.m_nDiaAmount = i == 0 ? 5 : 60 * i;
            // Set on every row, yet the plain pack of 5 is expected to read "5": with no event
            // open the bonus stays out of the text.
            r.m_nEventBonus = 7;
            r.m_byShown = 1;
            r.m_nSortOrder = i;
            t.InsertShopCashData(i, r);
        }
        t.SortShopCashOriginalData();
        const int p = static_cast<int>(packs.size());
        t.AllocShopPackageData(cashtest::Header(sizeof(StShopPackageData), p));
        for (int i = 0; i < p; ++i)
        {
            StShopPackageData r{};
            r.m_nID = i + 1;
            cashtest::Code(r.m_szPackageType, "package");
            r.m_nDiaAmount = packs[i].dia;
            r.m_nGoldAmount = packs[i].gold;
            r.m_nThirdAmount = packs[i].third;
            r.m_nExpBoostHours = packs[i].expHours;
            r.m_nGoldBoostHours = packs[i].goldHours;
            r.m_byShown = 1;
            r.m_nSortOrder = i;
            t.InsertShopPackageData(i, r);
        }
        t.SortShopPackageOriginalData();
        t.AllocShopHeroPackageData(cashtest::Header(sizeof(StShopHeroPackageData), heroPackages));
        for (int i = 0; i < heroPackages; ++i)
        {
            StShopHeroPackageData r{};
            r.m_nID = i + 1;
            // Each of the first four records gets one component: gold, diamonds, EXP boost, gold
            // boost. The fifth and any later ones get none of them.
            r.m_nDiaAmount = i == 1 ? 50 : 0;
            r.m_nGoldAmount = i == 0 ? 1000 : 0;
            r.m_nExpBoostHours = i == 2 ? 24 : 0;
            r.m_nGoldBoostHours = i == 3 ? 24 : 0;
            t.InsertShopHeroPackageData(i, r);
        }
    }

    // Open now and for an hour, usable by the player (state 8).
    static void OpenEvent(int id)
    {
        EventInfor info;
        info.iEvent = id;
        const std::int64_t now = EventMgr::getInstance()->GetServerTime();
        // A start 60 seconds back puts the present inside the period at once, rather than on its
        // edge.
        info.llStartTime = now - 60;
        info.llEndTime = now + 3600;
        EventMgr::getInstance()->SetEventInfor(info);
    }

    // The balance is base plus earned minus spent. Putting everything in the base and zeroing the
    // rest keeps the stored total and the computed one equal; negative amounts work too.
    static void Diamonds(int count)
    {
        MyClientData* d = Common::GetMyClientData();
        d->iDiaBase = count;
        d->iDiaEarn = 0;
        d->iDiaSpend = 0;
        d->iDia = count;
    }
    // A hero of the given grade, bought.
    static void HeroOfGrade(std::uint8_t hero, std::uint8_t grade)
    {
        // Heroes count from 1 and records from 0, so hero 0 is not a valid argument.
        GameRecord& r = Common::GetMyClientData()->stRecord[hero - 1];
        r.btChar = hero;
        r.bBuy = 1;
        unsigned int exp = 0;
        // Adds up the experience of every step below the grade: grade 2 needs step 0 plus step 1,
        // and grade 0 needs nothing.
        for (std::uint8_t g = 0; g < grade; ++g)
            exp += UtilGrade::GetNextGradeToNeededExp(g);
        r.uExp = exp;
    }

    void Open(ChargeIndex tab)
    {
        mediator->ShowCashShop(tab);
        Calls().clear();
    }
    // Hands the touch handler a loose button tagged with the position instead of looking up the
    // real cell. Positions beyond the end of a list can be selected this way as well.
    void Select(int position)
    {
        pf::Button* cell = pf::Button::create();
        cell->setTag(position);
        shop->OnTouchItemButton(shop->GetChargeIndexType(), cell, pf::Widget::TouchEventType::Ended);
    }
    void Tab(const char* button)
    {
        shop->Get<pf::Button>(button)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    void Buy()
    {
        shop->Get<pf::Button>("ItemPriceButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }

    bool Visible(const char* name) const { return shop->Get<pf::SceneNode>(name)->isVisible(); }
    std::string Text(const char* name) const { return shop->Get<pf::Label>(name)->getString(); }

    // The visible list view inside the frame, by tag; -1 when none or several.
    int VisibleList() const
    {
        int tag = -1, count = 0;
        for (pf::SceneNode* child : shop->Get<pf::SceneNode>("ListViewBackGround")->getChildren())
            if (dynamic_cast<pf::ListView*>(child) && child->isVisible())
            {
                tag = child->getTag();
                ++count;
            }
        return count == 1 ? tag : -1;
    }
    // Finds a list whether or not it is shown, and returns null for an unknown tag.
    pf::ListView* List(int tag) const
    {
        for (pf::SceneNode* child : shop->Get<pf::SceneNode>("ListViewBackGround")->getChildren())
            if (auto* list = dynamic_cast<pf::ListView*>(child); list && child->getTag() == tag)
                return list;
        return nullptr;
    }

    cashtest::SpyBuyCheck* BuyCheck() { return UI<cashtest::SpyBuyCheck>(Tag::UIBuyCheck); }
    cashtest::SpyInputName* InputName() { return UI<cashtest::SpyInputName>(Tag::UIPopupInputName); }
    cashtest::SpyAlert* Alert() { return UI<cashtest::SpyAlert>(Tag::UIAlert); }
    UISelectHeroPackage* Picker() { return UI<UISelectHeroPackage>(Tag::UISelectHeroPackage); }

    std::vector<Dia> dias;
    std::vector<std::string> cashCodes;
    std::vector<Pack> packs;
    int heroPackages = 0;
    // Read when the shop asks, so it can be changed during a test; the two flags after it are read
    // in SetUp and must be set in a constructor.
    bool adLoaded = true;
    bool freeRenameEvent = false;
    bool realBuyCheck = false;
    UICashShop* shop = nullptr;
};
