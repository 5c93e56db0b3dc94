// The hero shop as the player reaches it: opened through the town registry, heroes touched in the
// list, bought through the alert or the confirmation, and the server's purchase reply.
#include "ui/TownFixture.h"

#include "common/ItemTableFixture.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Reference/CharacterData.h"
#include "Reference/ReferenceManager.h"
#include "Reference/UrlBank.h"
#include "UI/Events/UIRewardNotify.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Lobby/UIPopupHistory.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Ranking/UIPopupLobbyMedal.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Shop/UICashShop.h"
#include "UI/Shop/UIClassPackage.h"
#include "UI/Shop/UIHeroProfile.h"
#include "UI/Shop/UIHeroShopStatusInfo.h"
#include "UI/Shop/UILobbyHeroShop.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilGrade.h"

#include "pf/Device.h"
#include "pf/Extras.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
using TouchType = pf::Widget::TouchEventType;

// One list shared by the spy and the tests, created on first use. The fixture empties it at both
// ends, so no alert carries over from one test to the next.
std::vector<stAlert>& Alerts()
{
    static std::vector<stAlert> alerts;
    return alerts;
}

// Stands in for the alert window and keeps a copy of each alert before passing it on. The real
// window still fills itself, and a test can read the texts and run the stored callback on its own.
class SpyAlert : public UIAlert
{
public:
    void SetInfo(const stAlert& alert) override
    {
        Alerts().push_back(alert);
        UIAlert::SetInfo(alert);
    }
};

// Lives in the unnamed namespace of its file, so it does not clash with the helper of the same
// name in the equipment shop's tests.
void Press(pf::Widget* widget)
{
    ASSERT_NE(widget, nullptr);
    widget->sendTouchEvent(TouchType::Began);
    widget->sendTouchEvent(TouchType::Ended);
}

// The base of all prices. A hero costs this plus its number, so the amount charged tells which
// hero was paid for: hero 9 costs 1009.
constexpr int kPrice = 1000;

// The constructor stores the hero table and puts in the alert spy; a test then sets records, and
// Open builds the town and shows the shop. Tests that call Build themselves have to set shop by
// hand and do without the message recorder.
class HeroShopTest : public TownFixture
{
protected:
    HeroShopTest()
    {
        Alerts().clear();
        StoreHeroes(HeroRows());
        Put<SpyAlert>(Tag::UIAlert);
    }
    // The hero table and the selected index outlive the fixture, so both are put back here;
    // otherwise the next test would start with this one's heroes and selection.
    ~HeroShopTest() override
    {
        Alerts().clear();
        ReferenceManager::Character.Release();
        Cloud::GUIData::SetSelectedCharacterIndex(0);
    }

    // Heroes 1-28 priced 1000 + the hero number, with one set of stat values.
    static std::vector<StCharacterData> HeroRows()
    {
        std::vector<StCharacterData> heroes(28);
        for (int h = 1; h <= 28; ++h)
        {
            StCharacterData& r = heroes[h - 1];
            // StoreHeroes hands the rows over as raw bytes, so the whole row is zeroed first and
            // the fields not set below read as zero.
            std::memset(static_cast<void*>(&r), 0, sizeof r);
            r.m_nHeroNumber = h;
            r.m_nPrice = kPrice + h;
            r.m_nMaxHP = 150;
            r.m_nMaxBarrier = 100;
            r.m_nBarrierRecovery = 8;
            r.m_fMoveSpeed = 30.0f;
            // The stat row shows this value times 100: 1.5 appears as 150.0.
            r.m_fJumpSpeed = 1.5f;
            r.m_fThrow = 120.0f;
        }
        return heroes;
    }
    static void StoreHeroes(const std::vector<StCharacterData>& heroes)
    {
        // The table takes bytes, their total size and the number of rows. It can be replaced while
        // the shop is open, which the test with the negative price uses.
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                         heroes.size() * sizeof(StCharacterData),
                                                         heroes.size());
    }
    // Marks a hero as bought in the client's record, hero 5 being stRecord[4]. No window is told,
    // so it belongs before the shop is shown or shown again.
    static void Own(int hero)
    {
        GameRecord& record = Common::GetMyClientData()->stRecord[hero - 1];
        record.btChar = static_cast<unsigned char>(hero);
        record.bBuy = 1;
    }
    // Hero 1 is owned in each test that opens the shop this way, whichever hero is selected. The
    // selection is set before the shop is shown, and the messages sent on opening are dropped, so
    // a test sees just what it causes itself.
    void Open(int selected)
    {
        Own(1);
        Cloud::GUIData::SetSelectedCharacterIndex(static_cast<std::uint8_t>(selected));
        Build();
        ASSERT_TRUE(sent.Open());
        mediator->Show(Tag::UILobbyHeroShop, true);
        shop = UI<UILobbyHeroShop>(Tag::UILobbyHeroShop);
        ASSERT_TRUE(shop->IsDisplayed());
        sent.Take();
    }
    std::string Label(const char* name) const
    {
        auto* label = shop->Get<pf::Label>(name);
        // A missing label gives a text that no expectation uses, so the comparison fails with a
        // readable message instead of a crash.
        return label ? label->getString() : "(none)";
    }
    bool Visible(const char* name) const { return shop->Get<pf::SceneNode>(name)->isVisible(); }
    void Touch(int hero) { Press(shop->GetHeroCell(hero)); }
    // Hands a server message to the town as if it had arrived. The first byte goes in a second
    // time as the opcode, so the body must not be empty.
    void Receive(const std::vector<std::uint8_t>& body)
    {
        town->PacketReceiveProcess(2, reinterpret_cast<const char*>(body.data()),
                                   static_cast<int>(body.size()), body[0], 1);
    }

    // Opened inside Open, after the town is built. Tests that only call Build leave it unopened.
    testsupport::SentMessages sent;
    UILobbyHeroShop* shop = nullptr;
};

TEST_F(HeroShopTest, BuyingChecksTheGoldTwiceAndSendsTheHeroThePopupShowed)
{
    // Hero 5 costs 1005: with 1004 the alert comes, with exactly 1005 the purchase goes through.
    // Hero 6 costs 1006: in the last case 50000 passes the first check, and the 10 left at the
    // confirmation stops it at the second.
    const struct
    {
        const char* name;
        int hero;
        int gold;
        int goldAtConfirm;
        bool alert;
        bool sends;
    } cases[] = {
        {"hero 28, set by another window", 28, 100000, 100000, false, false},
        {"owned hero", 1, 100000, 100000, false, false},
        {"short", 5, kPrice + 4, 0, true, false},
        {"negative gold", 5, -1, 0, true, false},
        {"equal", 5, kPrice + 5, kPrice + 5, false, true},
        {"enough", 6, 50000, 50000, false, true},
        {"short at confirmation", 6, 50000, 10, false, false},
    };
    Open(1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        mediator->Show(Tag::UILobbyHeroShop, true);
        Alerts().clear();
        Calls().clear();
        Common::GetMyClientData()->iGold = c.gold;
        // Hero 28 has no cell in the list, so it can become the shown hero only through the town's
        // event.
        if (c.hero == 28)
            UIEvent::Notify(town, mediator, TownUIEvent::HeroChanged, {pf::Variant(std::uint8_t{28})});
        else
            Touch(c.hero);
        ASSERT_EQ(UILobbyHeroShop::GetShownHero(), c.hero);
        Press(shop->Get<pf::Button>("HeroBuyButton"));
        ASSERT_EQ(Alerts().size(), c.alert ? 1u : 0u);
        if (c.alert)
        {
            EXPECT_EQ(Alerts()[0].strText, ReferenceManager::Language.GetString(231));
            EXPECT_EQ(Alerts()[0].strButtonLabel, "BUY");
            // "BUY" opens the cash shop on its gold tab.
            ASSERT_TRUE(Alerts()[0].funcCallback);
            // The callback is run straight from the recorded alert, without going through the
            // window's own button.
            Alerts()[0].funcCallback();
            auto* cash = UI<UICashShop>(Tag::UICashShop);
            EXPECT_TRUE(cash->IsDisplayed());
            EXPECT_EQ(cash->GetChargeIndexType(), CHARGE_INDEX_GOLD);
            mediator->Hide(Tag::UICashShop);
        }
        auto* popup = UI<UIBuyCheck>(Tag::UIBuyCheck);
        // The popup is expected only for a hero that can be bought with gold that suffices: hero 1
        // is owned already, 28 is not sold, and the alert cases stop earlier.
        const bool confirming = c.hero != 1 && c.hero != 28 && !c.alert;
        EXPECT_EQ(popup->IsDisplayed(), confirming);
        if (confirming)
        {
            EXPECT_EQ(popup->GetMode(), eBuyCheckType::Hero);
            EXPECT_EQ(popup->GetCount(), c.hero);
            // The gold changes between the two presses, which is what the second check is for.
            Common::GetMyClientData()->iGold = c.goldAtConfirm;
            // Another hero touched behind the popup does not change what is bought.
            Touch(7);
            Press(popup->Get<pf::Button>("PurchaseButton"));
        }
        // The request has just two bytes, the opcode and the hero. The price is not in it.
        const auto bought = sent.TakeOpcode(46);
        if (c.sends)
        {
            ASSERT_EQ(bought.size(), 1u);
            EXPECT_EQ(bought[0], (std::vector<std::uint8_t>{46, static_cast<std::uint8_t>(c.hero)}));
        }
        else
        {
            EXPECT_TRUE(bought.empty());
        }
        // A refusal at the confirmation is told by a message box, not by the alert. Just the last
        // case gets there; the box is recognised among the recorded calls by its ",5,".
        const bool box = confirming && !c.sends;
        bool sawBox = false;
        for (const auto& call : Calls())
            sawBox = sawBox || call.find(",5,") != std::string::npos;
        EXPECT_EQ(sawBox, box) << ::testing::PrintToString(Calls());
        // The windows are closed and the messages dropped, because the next case expects a closed
        // popup and counts its own requests.
        mediator->Hide(Tag::UIAlert);
        mediator->Hide(Tag::UIBuyCheck);
        mediator->Hide(Tag::UILobbyHeroShop);
        sent.Take();
    }
}

TEST_F(HeroShopTest, ThePurchaseReplySpendsSelectsAndShowsTheHero)
{
    Open(1);
    Common::GetMyClientData()->iGold = 5000;
    Common::GetMyClientData()->iGoldEarn = 5000;
    Touch(9);
    // The test does not mark hero 9 as owned; the reply has to do that. The price comes from the
    // hero table: 5000 - 1009 leaves 3991.
    Receive(testsupport::PacketWriter().U8(28).U8(1).U8(9).U32(3).Bytes());
    EXPECT_EQ(Common::GetMyClientData()->iGold, 5000 - (kPrice + 9));
    EXPECT_EQ(Label("GoldLabel"), std::to_string(5000 - (kPrice + 9)));
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 9);
    EXPECT_FALSE(Visible("HeroBuyButton"));
    EXPECT_TRUE(shop->IsReservationPending());
    // Hero 1 from Open and the new hero 9 make two of the 27 listed.
    EXPECT_EQ(Label("HeroCountLabel"), "2/27");
    // The tag of a mark is a base plus the hero number, so each cell is asked for its own mark.
    // The selection moved, so the mark leaves cell 1 for cell 9.
    EXPECT_TRUE(shop->GetHeroCell(9)->getChildByTag(UILobbyHeroShop::kTagMarkBase + 9)->isVisible());
    EXPECT_FALSE(shop->GetHeroCell(1)->getChildByTag(UILobbyHeroShop::kTagMarkBase + 1)->isVisible());

    // The reward notice shows the hero and stands over the model until it closes.
    auto* notice = UI<UIRewardNotify>(Tag::UIRewardNotify);
    ASSERT_TRUE(notice->IsDisplayed());
    EXPECT_EQ(notice->GetType(), 1);
    PreviewCharacter* model = shop->GetPreview();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetCharacter(), 9);
    EXPECT_FALSE(model->isVisible());
    // The notice is locked for kLockSeconds after it appears, so the press waits a tenth of a
    // second longer.
    rig.AdvanceTime(UIRewardNotify::kLockSeconds + 0.1f);
    Press(notice->Get<pf::Button>("ExitButton"));
    EXPECT_FALSE(notice->IsDisplayed());
    EXPECT_TRUE(model->isVisible());

    // Leaving reserves the bought hero's costume.
    sent.Take();
    Press(shop->Get<pf::Button>("BackButton"));
    const auto reserved = sent.TakeOpcode(245);
    ASSERT_EQ(reserved.size(), 1u);
    EXPECT_EQ(reserved[0].at(1), 9);
}

TEST_F(HeroShopTest, APurchaseOfAnUnsoldHeroSpendsNothing)
{
    Open(1);
    Common::GetMyClientData()->iGold = 5000;
    Common::GetMyClientData()->iGoldEarn = 5000;
    // Hero 28 has a row and a price of 1028 in the table, yet it is not sold, so being in the
    // table is not enough. 0, 29 and 255 have no row at all.
    for (int hero : {0, 28, 29, 255})
    {
        SCOPED_TRACE(hero);
        shop->OnPurchasedHero(static_cast<std::uint8_t>(hero), false);
        EXPECT_EQ(Common::GetMyClientData()->iGold, 5000);
        EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 1);
    }
    EXPECT_FALSE(UI<UIRewardNotify>(Tag::UIRewardNotify)->IsDisplayed());

    // A price past 2^31 - 1 reads back negative: the hero is the player's, nothing is spent.
    std::vector<StCharacterData> heroes = HeroRows();
    // Index 8 is hero 9. The value becomes -2147483648, and taking a negative price off would
    // raise the gold, so the amount has to stay at 5000.
    heroes[8].m_nPrice = static_cast<std::int32_t>(0x80000000u);
    StoreHeroes(heroes);
    // Emptied just before the reply, so that exactly one warning can be expected for it.
    rig.Log().Clear();
    Receive(testsupport::PacketWriter().U8(28).U8(1).U8(9).U32(3).Bytes());
    EXPECT_EQ(Common::GetMyClientData()->iGold, 5000);
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 9);
    EXPECT_TRUE(UI<UIRewardNotify>(Tag::UIRewardNotify)->IsDisplayed());
    EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "UILobbyHeroShop").size(), 1u);
}

TEST_F(HeroShopTest, AnUnownedHeroShowsItsPriceButKeepsTheSelection)
{
    Open(1);
    Touch(4);
    EXPECT_TRUE(Visible("HeroBuyButton"));
    EXPECT_EQ(Label("PriceLabel"), std::to_string(kPrice + 4));
    // The shown hero and the selected hero are two different things: a touch always moves the
    // first, but the second follows only for a usable hero.
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 1);
    EXPECT_TRUE(shop->GetHeroCell(1)->getChildByTag(UILobbyHeroShop::kTagMarkBase + 1)->isVisible());
    EXPECT_FALSE(shop->GetHeroCell(4)->getChildByTag(UILobbyHeroShop::kTagMarkBase + 4)->isVisible());
    mediator->Hide(Tag::UILobbyHeroShop);
    // Looking at a hero that is not owned is no change, so closing the shop sends no reservation.
    EXPECT_TRUE(sent.TakeOpcode(245).empty());
}

TEST_F(HeroShopTest, EveryHeroUsableCountsAllAndHeroTwentyEightMarksNothing)
{
    Common::GetMyClientData()->bAllCharOpen = true;
    Open(28);
    // The total is the 27 listed heroes. Hero 28 is selected here, yet it is neither counted nor
    // does it have a cell to mark.
    EXPECT_EQ(Label("HeroCountLabel"), "27/27");
    for (int hero = 1; hero <= 27; ++hero)
    {
        pf::Button* cell = shop->GetHeroCell(hero);
        EXPECT_FALSE(cell->getChildByTag(UILobbyHeroShop::kTagLockCover)->isVisible()) << hero;
        EXPECT_FALSE(cell->getChildByTag(UILobbyHeroShop::kTagMarkBase + hero)->isVisible()) << hero;
    }
}

TEST_F(HeroShopTest, TheRecordPanelReadsTheShownHero)
{
    // The ratio is kills plus assists over deaths, with no deaths counting as one: (5 + 2) / 1 =
    // 7.00 and (6 + 2) / 4 = 2.00. Medal 58 has a level text and is shown, while 0 and 59 show
    // nothing.
    const struct
    {
        unsigned exp;
        unsigned kills, deaths, assists;
        unsigned char medal;
        const char* ratio;
        const char* percent;
        bool medalShown;
    } cases[] = {
        {38474997, 5, 0, 2, 0, "7.00", "100%", false},
        {0, 6, 4, 2, 58, "2.00", "0.00 %", true},
        {0, 0, 0, 0, 59, "0.00", "0.00 %", false},
    };
    Open(1);
    for (const auto& c : cases)
    {
        GameRecord& record = Common::GetMyClientData()->stRecord[0];
        record.uExp = c.exp;
        record.uStatistic[0] = c.kills;
        record.uStatistic[1] = c.deaths;
        record.uStatistic[2] = c.assists;
        record.btMedal = c.medal;
        // A wrong grade is planted on purpose. If the record holds the right one afterwards, the
        // shop must have worked it out from the experience and written it.
        record.btNormalGrade = 200;
        // The panel is filled when the shop is shown, so the record is set first and the shop is
        // closed again after each case.
        mediator->Show(Tag::UILobbyHeroShop, true);
        EXPECT_EQ(Label("KDAValueLabel"), c.ratio);
        EXPECT_EQ(Label("ExpPercentLabel"), c.percent);
        EXPECT_EQ(Label("ExpLabel"), "EXP " + std::to_string(c.exp));
        // The grade of the experience is written back into the record and shown.
        EXPECT_EQ(record.btNormalGrade, UtilGrade::GetGrade(c.exp));
        EXPECT_EQ(shop->Get<pf::ImageNode>("GradeIcon")->getTextureRect(),
                  UtilGUI::GetNormalGradeRect(record.btNormalGrade));
        EXPECT_EQ(Visible("MedalIcon"), c.medalShown);
        EXPECT_EQ(Visible("MedalSubLabel"), c.medalShown);
        if (c.medalShown)
        {
            EXPECT_EQ(Label("MedalSubLabel"), "25");
        }
        mediator->Hide(Tag::UILobbyHeroShop);
    }
}

TEST_F(HeroShopTest, TheSixStatRowsShowTheHeroTable)
{
    Open(1);
    using Type = UIHeroShopStatusInfo::StatusType;
    // The expected values follow from HeroRows. The fraction is the value over the row's maximum,
    // for example 150 / 400 = 0.375 for health.
    const struct
    {
        const char* row;
        const char* value;
        Type type;
        float fraction; // of the row's maximum
    } rows[] = {
        {"Status_HP", "150.0", UIHeroShopStatusInfo::Health, 150.0f / 400.0f},
        {"Status_JumpHeight", "150.0", UIHeroShopStatusInfo::JumpHeight, 150.0f / 210.0f},
        {"Status_ThrowDistance", "120.0", UIHeroShopStatusInfo::ThrowDistance, 120.0f / 230.0f},
        {"Status_MoveSpeed", "30.0", UIHeroShopStatusInfo::MoveSpeed, 30.0f / 50.0f},
        {"Status_BarrierRecovery", "8.0", UIHeroShopStatusInfo::BarrierRecovery, 8.0f / 32.0f},
        {"Status_Barrier", "100.0", UIHeroShopStatusInfo::Barrier, 100.0f / 200.0f},
    };
    // Negative until the first row has been measured. That row gives the full width as its width
    // over 0.375, and the other rows are then held against this one number.
    float full = -1.0f;
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.row);
        auto* info = shop->Get<UIHeroShopStatusInfo>(r.row);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->isVisible());
        EXPECT_EQ(info->Get<pf::Label>(UIHeroShopStatusInfo::ValueLabel)->getString(), r.value);
        // The icon of the row's type, 2 points narrower and lower than its atlas frame.
        const pf::Rect2 frame = UIHeroShopStatusInfo::GetStatusIconRect(r.type);
        const pf::Rect2 icon = info->Get<pf::ImageNode>(UIHeroShopStatusInfo::Icon)->getTextureRect();
        EXPECT_EQ(icon, pf::Rect2(frame.origin.x, frame.origin.y + 2.0f, frame.size.width - 2.0f,
                                  frame.size.height - 2.0f));
        // Every bar is the same full bar cut at its own fraction.
        const float width =
            info->Get<pf::NineSliceImage>(UIHeroShopStatusInfo::BarFront)->getContentSize().width;
        if (full < 0.0f)
            full = width / r.fraction;
        EXPECT_NEAR(width, full * r.fraction, 0.01f);
    }
}

TEST(HeroShopStatusInfo, TheRowShowsThePositiveValueWithinItsBar)
{
    auto* row = UIFactory::CreateUI<UIHeroShopStatusInfo>();
    ASSERT_NE(row, nullptr);
    // The row has no parent that would own it, so this reference keeps it alive for the length of
    // the test.
    pf::Ref<UIHeroShopStatusInfo> keep(row);
    row->setStat(0.0f, 400.0f);
    EXPECT_FALSE(row->isVisible());
    // Over the maximum, the label still shows the real value while the bar stops at its full
    // length. That is why the width read next can serve as the full one; 200 of 400 then has to
    // give half of it.
    row->setStat(450.0f, 400.0f);
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(row->Get<pf::Label>(UIHeroShopStatusInfo::ValueLabel)->getString(), "450.0");
    const float full = row->Get<pf::NineSliceImage>(UIHeroShopStatusInfo::BarFront)->getContentSize().width;
    row->setStat(200.0f, 400.0f);
    EXPECT_FLOAT_EQ(row->Get<pf::NineSliceImage>(UIHeroShopStatusInfo::BarFront)->getContentSize().width,
                    full * 0.5f);
}

TEST(HeroShopStatusInfo, TheTypeWaitsForTheRow)
{
    // Built directly instead of through the factory, so it has no icon or labels yet. Setting the
    // type must cope with that and must not register any.
    UIHeroShopStatusInfo row;
    row.setStatusType(UIHeroShopStatusInfo::Barrier);
    EXPECT_EQ(row.GetKeyCount(), 0u);
}
} // namespace

namespace
{
// Works on the profile panel alone, added to a built town. The selected hero is 3 and Record is
// index 2, the same hero, so the two have to be changed together.
class HeroProfileTest : public TownFixture
{
protected:
    HeroProfileTest()
    {
        Build();
        profile = UIFactory::CreateUI<UIHeroProfile>();
        town->addChild(profile);
        Cloud::GUIData::SetSelectedCharacterIndex(3);
    }
    // The selection is global and would otherwise carry over into the next test.
    ~HeroProfileTest() override { Cloud::GUIData::SetSelectedCharacterIndex(0); }
    GameRecord& Record() { return Common::GetMyClientData()->stRecord[2]; }
    std::string Label(const char* name) const { return profile->Get<pf::Label>(name)->getString(); }

    UIHeroProfile* profile = nullptr;
};

TEST_F(HeroProfileTest, TheMedalShowsOnlyForMedalsWithALevelText)
{
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->IsDisplayed());
    // Both ends of the shown range are tried against their neighbours where possible: 58 still has
    // a text, 59 does not. The text is compared only for shown medals, as a hidden label is not
    // required to be empty.
    const struct
    {
        unsigned char medal;
        bool shown;
        const char* text;
    } cases[] = {{0, false, ""}, {13, true, "50%"}, {58, true, "25"}, {59, false, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.medal));
        // SetHero reads the record when it is called, so the medal has to be in place before it.
        Record().btMedal = c.medal;
        profile->SetHero(3, true);
        EXPECT_EQ(profile->Get<pf::SceneNode>("MedalImage")->isVisible(), c.shown);
        EXPECT_EQ(profile->Get<pf::SceneNode>("MedalSubLabel")->isVisible(), c.shown);
        if (c.shown)
        {
            EXPECT_EQ(Label("MedalSubLabel"), c.text);
        }
    }
}

TEST_F(HeroProfileTest, TheRecordAndTheOldRatioRisingAway)
{
    Record().uExp = 38474997;
    // Five kills and two assists with no deaths give 7.00, the same rule as in the shop's record
    // panel.
    Record().uStatistic[0] = 5;
    Record().uStatistic[2] = 2;
    profile->SetHero(3, true);
    EXPECT_EQ(Label("KDALabel"), "7.00");
    EXPECT_EQ(Label("ExpPercentLabel"), "100%");
    // At 100% the bar has its full width of 149.
    EXPECT_FLOAT_EQ(profile->Get<pf::SceneNode>("ExpBar")->getContentSize().width, 149.0f);

    pf::SceneNode* parent = profile->Get<pf::Label>("KDALabel")->getParent();
    const std::size_t before = parent->getChildren().size();
    const float y = profile->Get<pf::Label>("KDALabel")->getPosition().y;
    profile->RunLabelAnim_ResetKDA();
    ASSERT_EQ(parent->getChildren().size(), before + 1);
    // The rising text is a second label added to the same parent, so it is the last of the
    // children.
    auto* rising = dynamic_cast<pf::Label*>(parent->getChildren().back());
    ASSERT_NE(rising, nullptr);
    // The label takes itself off its parent when the animation ends. Without this reference the
    // object could be gone by the time its parent is checked below.
    pf::Ref<pf::Label> keep(rising);
    EXPECT_EQ(rising->getString(), "7.00");
    rig.AdvanceTime(0.5f);
    EXPECT_GT(rising->getPosition().y, y + 40.0f);
    // Together with the half second above this makes 1.1 seconds, by which time the label has to
    // be gone and the parent has its old number of children again.
    rig.AdvanceTime(0.6f);
    EXPECT_EQ(rising->getParent(), nullptr);
    EXPECT_EQ(parent->getChildren().size(), before);
}
} // namespace

namespace
{
TEST_F(HeroShopTest, LeavingReservesTheCostumeOnlyAfterAChange)
{
    Open(1);
    // Toggled twice: the colour is back, the reservation still goes.
    Press(shop->Get<pf::Button>("HeroColorChangeButton"));
    Press(shop->Get<pf::Button>("HeroColorChangeButton"));
    EXPECT_EQ(shop->GetColour(), 0);
    Press(shop->Get<pf::Button>("BackButton"));
    EXPECT_FALSE(shop->IsDisplayed());
    // All messages are taken at once and reduced to their first bytes, so that two opcodes can be
    // counted in the same batch. An empty message counts as 0.
    std::vector<std::uint8_t> opcodes;
    for (const auto& body : sent.Take())
        opcodes.push_back(body.empty() ? 0 : body[0]);
    EXPECT_EQ(std::count(opcodes.begin(), opcodes.end(), 245), 1);
    EXPECT_EQ(std::count(opcodes.begin(), opcodes.end(), 14), 1);

    mediator->Show(Tag::UILobbyHeroShop, true);
    sent.Take();
    Press(shop->Get<pf::Button>("BackButton"));
    // The first leaving used up the pending change, so a second visit without one sends nothing.
    // The equipment shop differs here: it sends its reservation at later closings too.
    EXPECT_TRUE(sent.TakeOpcode(245).empty());
}

TEST_F(HeroShopTest, TheEquipmentButtonWaitsForAUsableHero)
{
    // Hero 4 is selected but not owned, so the first press has to be ignored. Touching the owned
    // hero 1 moves the selection, and the same button then leaves the shop.
    Open(4);
    Press(shop->Get<pf::Button>("HeroEquipButton"));
    EXPECT_TRUE(shop->IsDisplayed());
    Touch(1);
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 1);
    Press(shop->Get<pf::Button>("HeroEquipButton"));
    EXPECT_FALSE(shop->IsDisplayed());
}
} // namespace

namespace
{
// The communication motions the item table lists (type 102), numbered 1 to n.
void MotionRecords(int n)
{
    // The keys run from 621 and the numbers from 1. With n = 0 the table is filled with no items,
    // which is the case of a shop without motions.
    std::vector<StItemData> items;
    for (int i = 1; i <= n; ++i)
        items.push_back(itemtables::MakeItem(620 + i, i, UILobbyHeroShop::kMotionItemType));
    itemtables::FillItems(items);
}

// Adds the character animations to the hero shop fixture. Its destructor runs before the base one
// and releases the item table and the animations, which outlive a single test.
class HeroShopPreviewTest : public HeroShopTest
{
protected:
    HeroShopPreviewTest() { UtilAnimation::RegisterCharacterAnimations(); }
    ~HeroShopPreviewTest() override
    {
        ReferenceManager::Item.Release();
        UtilAnimation::ReleaseAnimations();
    }
    // A drag over the preview by dx points to the right.
    void Turn(float dx)
    {
        // The drag starts at the middle of the shop's own rotate area, and a negative dx drags to
        // the left.
        pf::Button* area = shop->GetRotateArea();
        ASSERT_NE(area, nullptr);
        const pf::Float2 centre = area->convertToWorldSpaceAR(pf::Float2::ZERO);
        rig.Drag(1, centre, pf::Float2(centre.x + dx, centre.y));
    }
};

TEST_F(HeroShopPreviewTest, TheModelIsDrawnIntoItsCanvasAndTurnsByDrag)
{
    // Owned before opening, so that hero 3 is a usable selection and is still the selected one
    // when the shop is reopened at the end.
    Own(3);
    Open(3);
    auto* layout = shop->Get<pf::SceneNode>("CharLayout");
    pf::OffscreenCanvas* canvas = shop->GetPreviewTexture();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getParent(), layout);
    EXPECT_EQ(canvas->getLocalZOrder(), 1);
    EXPECT_EQ(canvas->getPixelsWide(), static_cast<int>(layout->getContentSize().width));
    // The canvas takes the full width but only 70 percent of the height of its layout. Both sizes
    // are cut down to whole pixels.
    EXPECT_EQ(canvas->getPixelsHigh(), static_cast<int>(layout->getContentSize().height * 0.7f));
    EXPECT_EQ(canvas->getDepthStencilFormat(), pf::DepthStencilFormat::Depth24Stencil8);
    EXPECT_EQ(canvas->getPosition(), pf::Float2(layout->getContentSize().width * 0.5f, 10.0f));
    EXPECT_TRUE(canvas->isAutoDraw());
    PreviewCharacter* model = shop->GetPreview();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getParent(), canvas);
    EXPECT_FLOAT_EQ(model->getScaleX(), UILobbyHeroShop::kPreviewScale);
    EXPECT_EQ(model->GetCharacter(), 3);

    Turn(30.0f);
    EXPECT_NEAR(model->getRotation3D().y, 30.0f, 1e-3f);
    EXPECT_EQ(model->getRotation3D().x, 0.0f);
    EXPECT_EQ(model->getRotation3D().z, 0.0f);
    // Drags add up: 30 to the right and 10 to the left leave 20.
    Turn(-10.0f);
    EXPECT_NEAR(model->getRotation3D().y, 20.0f, 1e-3f);

    // Another hero touched: that hero, facing front again; an unowned one is shown too.
    Touch(6);
    EXPECT_EQ(model->GetCharacter(), 6);
    EXPECT_EQ(model->getRotation3D().y, 0.0f);
    // The colour button recolours it; reopening takes the stored colour back.
    Press(shop->Get<pf::Button>("HeroColorChangeButton"));
    EXPECT_EQ(model->GetColor(), static_cast<GAME_TEAM>(1));
    mediator->Hide(Tag::UILobbyHeroShop);
    mediator->Show(Tag::UILobbyHeroShop, true);
    EXPECT_EQ(model->GetColor(), GAME_TEAM_SARN);
    // Hero 6 was merely shown. It is not owned, so the selection stayed on 3, and reopening goes
    // by the selection.
    EXPECT_EQ(model->GetCharacter(), 3);
}

TEST_F(HeroShopPreviewTest, ATouchPlaysARandomMotionOfTheMotionRecords)
{
    // A fixed seed makes the draws repeatable, so the set of motions played in 40 touches comes
    // out the same in each run.
    pf::Random::Get().SeedShared(2024);
    const struct
    {
        int records;
    } cases[] = {{0}, {1}, {3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.records);
        // The records of the last case are released first, so that the number of motions is
        // exactly the one under test.
        ReferenceManager::Item.Release();
        MotionRecords(c.records);
        Open(1);
        PreviewCharacter* model = shop->GetPreview();
        ASSERT_NE(model, nullptr);
        // Read before the first touch, as the pose the model has to keep when there is no motion
        // to play.
        const int idle = model->GetAnimationKey();
        std::set<int> played;
        // The shown hero touched again plays a motion too.
        for (int touch = 0; touch < 40; ++touch)
        {
            // Alternates between heroes 1 and 2, starting with hero 1, which is already shown.
            Touch(1 + touch % 2);
            const int motion = shop->GetLastMotion();
            played.insert(motion);
            // A last motion of 0 means that none was played, which is expected only without
            // records.
            if (motion != 0)
            {
                EXPECT_EQ(model->GetAnimationKey(),
                          PreviewCharacter::MakeAnimationTag(UILobbyHeroShop::kMotionState,
                                                             static_cast<unsigned char>(motion)));
            }
            else
            {
                EXPECT_EQ(model->GetAnimationKey(), idle);
            }
        }
        // The sets must be equal, so two things are checked: nothing outside 1 to n is drawn, and
        // each of the n motions does turn up within the 40 touches. Without records the set is
        // just {0}.
        std::set<int> expected;
        for (int m = 1; m <= c.records; ++m)
            expected.insert(m);
        if (c.records == 0)
            expected.insert(0);
        EXPECT_EQ(played, expected);
        mediator->Hide(Tag::UILobbyHeroShop);
    }
}

TEST_F(HeroShopPreviewTest, AMotionWearsItsPropUntilTheNextTouch)
{
    pf::Random::Get().SeedShared(7);
    MotionRecords(17);
    Open(1);
    PreviewCharacter* model = shop->GetPreview();
    ASSERT_NE(model, nullptr);
    // Looked up afresh at each call, because the model can change in between. It gives null if the
    // bone is missing or nothing of that name hangs on it.
    const auto prop = [&]() -> pf::SceneNode*
    {
        if (!model->hasBone("ch02_Bip001 L Hand"))
            return nullptr;
        return model->getAttachNode("ch02_Bip001 L Hand")->getChildByName("apple1_1.c3b");
    };
    int touches = 0;
    // The motion is drawn at random, so the loop touches until 13 comes up. The limit turns a
    // motion that is not drawn into a failed check instead of an endless loop.
    while (shop->GetLastMotion() != 13 && touches < 1000)
    {
        Touch(1);
        ++touches;
    }
    ASSERT_EQ(shop->GetLastMotion(), 13);
    ASSERT_NE(prop(), nullptr) << "motion 13 holds an apple in the left hand";
    EXPECT_TRUE(prop()->isVisible());
    // The next draw may be 13 again, which would rightly keep the apple, so this goes on until
    // another motion plays.
    do
    {
        Touch(1);
    } while (shop->GetLastMotion() == 13);
    // The prop is hidden and stays attached, which is why it can still be found and asked here.
    EXPECT_FALSE(prop()->isVisible());
    // A hero changed takes the props off too.
    while (shop->GetLastMotion() != 13)
        Touch(1);
    // Hero 2 is owned and selected while the shop is closed, so the change of hero comes with the
    // reopening and not with a touch, which would start a new motion.
    Own(2);
    mediator->Hide(Tag::UILobbyHeroShop);
    Cloud::GUIData::SetSelectedCharacterIndex(2);
    mediator->Show(Tag::UILobbyHeroShop, true);
    EXPECT_FALSE(prop()->isVisible());
}

TEST_F(HeroShopTest, TheClipsCrossFadeSlowlyOnlyWhileTheShopShows)
{
    Build();
    EXPECT_FLOAT_EQ(pf::ClipPlayer::getTransitionTime(), pf::ClipPlayer::kDefaultTransitionTime);
    Press(UI<IUserInterface>(Tag::UILobbyHUD)->Get<pf::Button>("HeroButton"));
    shop = UI<UILobbyHeroShop>(Tag::UILobbyHeroShop);
    ASSERT_TRUE(shop->IsDisplayed());
    // The transition time is a static setting of the clip player and not one of this model, so the
    // shop has to put it back when it closes.
    EXPECT_FLOAT_EQ(pf::ClipPlayer::getTransitionTime(), UILobbyHeroShop::kShownTransitionTime);
    Press(shop->Get<pf::Button>("BackButton"));
    EXPECT_FALSE(shop->IsDisplayed());
    EXPECT_FLOAT_EQ(pf::ClipPlayer::getTransitionTime(), 0.1f);
}
} // namespace

namespace
{
// Records the hero it is given and does nothing else, so its call can be compared in the list that
// Calls returns.
class SpyMedalPopup : public UIPopupLobbyMedal
{
public:
    void SetCharNum(std::uint8_t hero) override { Rec("Medal.SetCharNum(" + std::to_string(hero) + ")"); }
};

// Records the question about the grade reward but gives no answer. A test that wants the red dot
// has to send that event itself.
class SpyClassPackage : public UIClassPackage
{
public:
    void CheckAlreadyGetRewardInMyGrade(std::uint8_t hero) override
    {
        Rec("Package.CheckGrade(" + std::to_string(hero) + ")");
    }
};

TEST_F(HeroShopTest, AKillDeathResetRefreshesTheShownHerosRatio)
{
    const struct
    {
        const char* name;
        int reset; // the server's hero byte
        const char* ratio;
    } cases[] = {
        {"the shown hero", 1, "0.00"},
        {"another hero", 2, "3.00"},
        // 28 stands for the town's selected hero, here the shown one: its record is read again.
        {"hero 28", 28, "5.00"},
    };
    Open(1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Common::GetMyClientData()->iDiaBase = 1000;
        // All three candidates start with (2 + 1) / 1 = 3.00, so the ratio at the start does not
        // depend on which record is read.
        for (int hero : {1, 2, 28})
        {
            GameRecord& record = Common::GetMyClientData()->stRecord[hero - 1];
            record.uStatistic[0] = 2;
            record.uStatistic[1] = 1;
            record.uStatistic[2] = 1;
        }
        mediator->Show(Tag::UILobbyHeroShop, true);
        ASSERT_EQ(Label("KDAValueLabel"), "3.00");
        // Changed behind the shop's back to tell three outcomes apart: 0.00 means the shown record
        // was reset, 3.00 that the label was left alone, and (4 + 1) / 1 = 5.00 that the record
        // was read again without a reset.
        Common::GetMyClientData()->stRecord[0].uStatistic[0] = 4;
        Receive(testsupport::PacketWriter().U8(122).U8(1).U8(static_cast<std::uint8_t>(c.reset)).Bytes());
        EXPECT_EQ(Label("KDAValueLabel"), c.ratio);
        mediator->Hide(Tag::UILobbyHeroShop);
        // Hidden, the shop is left alone.
        Receive(testsupport::PacketWriter().U8(122).U8(1).U8(1).Bytes());
        EXPECT_EQ(Label("KDAValueLabel"), c.ratio);
    }
}

TEST_F(HeroShopTest, TheBarsShowTheirFractionsFromTheLeftOfTheirBacks)
{
    // The zero point of a node's own space is its lower left corner, so this compares left edges
    // even if the anchors or parents differ.
    const auto left = [](const pf::SceneNode* node) { return node->convertToWorldSpace(pf::Float2::ZERO).x; };
    const struct
    {
        unsigned exp;
        bool allOpen;
        int owned;
        float expFraction; // < 0: read from the percent label
        float countFraction;
    } cases[] = {
        {38474997, false, 1, 1.0f, 1.0f / 27.0f},
        {38474996, true, 1, -1.0f, 1.0f},
        {0, false, 4, -1.0f, 4.0f / 27.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.exp);
        Common::GetMyClientData()->bAllCharOpen = c.allOpen;
        // Open adds hero 1, so the loop starts at 2: owned = 4 marks heroes 2 to 4 and gives 4 of
        // 27.
        for (int hero = 2; hero <= c.owned; ++hero)
            Own(hero);
        Common::GetMyClientData()->stRecord[0].uExp = c.exp;
        Open(1);
        auto* expBack = shop->Get<pf::SceneNode>("ExpBackground");
        auto* expFront = shop->Get<pf::NineSliceImage>("ExpFrontground");
        // With a negative entry the fraction is read from the shop's own label, which ties the bar
        // to the text. stof stops at the first character that is not part of the number, so the
        // percent sign does no harm.
        const float f = c.expFraction >= 0.0f ? c.expFraction : std::stof(Label("ExpPercentLabel")) / 100.0f;
        EXPECT_NEAR(expFront->getBoundingBox().size.width, expBack->getBoundingBox().size.width * f, 0.01f);
        EXPECT_NEAR(left(expFront), left(expBack), 1e-3f);
        auto* countBack = shop->Get<pf::SceneNode>("BarIconBack");
        auto* countFront = shop->Get<pf::NineSliceImage>("BarIconFront");
        EXPECT_NEAR(countFront->getBoundingBox().size.width,
                    countBack->getBoundingBox().size.width * c.countFraction, 0.01f);
        EXPECT_NEAR(left(countFront), left(countBack), 1e-3f);
        // The frames are cut to the same fractions (both are 64 wide in the sample layout).
        EXPECT_NEAR(expFront->getTextureRect().size.width, 64.0f * f, 0.01f);
        EXPECT_NEAR(countFront->getTextureRect().size.width, 64.0f * c.countFraction, 0.01f);
        mediator->Hide(Tag::UILobbyHeroShop);
        // Open builds on whatever the client data holds. Without this reset the heroes and the
        // flag of one case would be counted in the next.
        Common::myClientData = MyClientData{};
    }
}
} // namespace

namespace
{
// A node's box in world coordinates.
pf::Rect2 WorldBox(const pf::SceneNode* node)
{
    // Two opposite corners are converted, so the scale of the node and its parents is included.
    // The result is a true box as long as nothing is rotated.
    const pf::Float2 origin = node->convertToWorldSpace(pf::Float2::ZERO);
    const pf::Float2 corner =
        node->convertToWorldSpace(pf::Float2(node->getContentSize().width, node->getContentSize().height));
    return pf::Rect2(origin.x, origin.y, corner.x - origin.x, corner.y - origin.y);
}

TEST_F(HeroShopTest, TheRowsStackUnderTheirBackgroundWithTheButtonsBelow)
{
    Open(1);
    const pf::Rect2 background = WorldBox(shop->Get<pf::SceneNode>("StatBackground"));
    // Heights grow upwards. The first row starts 8 below the top edge of the background, and top
    // then moves down with each row.
    float top = background.origin.y + background.size.height - 8.0f;
    const char* const rows[] = {"Status_HP",        "Status_JumpHeight",      "Status_ThrowDistance",
                                "Status_MoveSpeed", "Status_BarrierRecovery", "Status_Barrier"};
    // Declared outside the loop because the last row's box is still needed: the buttons below are
    // placed against it.
    pf::Rect2 row;
    for (const char* name : rows)
    {
        SCOPED_TRACE(name);
        row = WorldBox(shop->Get<pf::SceneNode>(name));
        EXPECT_NEAR(row.origin.x + row.size.width * 0.5f,
                    background.origin.x + background.size.width * 0.5f + 8.0f, 1e-3f);
        EXPECT_NEAR(row.origin.y + row.size.height, top, 1e-3f);
        // A gap of 3 lies between the bottom of one row and the top of the next.
        top = row.origin.y - 3.0f;
    }
    const pf::Rect2 history = WorldBox(shop->Get<pf::SceneNode>("HistoryButton"));
    EXPECT_NEAR(history.origin.x, row.origin.x, 1e-3f);
    // The history button hangs directly under the last row with no gap, and the buy button hangs
    // in the same way under the history button.
    EXPECT_NEAR(history.origin.y + history.size.height, row.origin.y, 1e-3f);
    const pf::Rect2 video = WorldBox(shop->Get<pf::SceneNode>("VideoButton"));
    EXPECT_NEAR(video.origin.x, history.origin.x + history.size.width + 20.0f, 1e-3f);
    // The video button is lined up by its middle, so the two buttons may differ in height.
    EXPECT_NEAR(video.origin.y + video.size.height * 0.5f, history.origin.y + history.size.height * 0.5f,
                1e-3f);
    const pf::Rect2 buy = WorldBox(shop->Get<pf::SceneNode>("HeroBuyButton"));
    EXPECT_NEAR(buy.origin.x, history.origin.x, 1e-3f);
    EXPECT_NEAR(buy.origin.y + buy.size.height, history.origin.y, 1e-3f);

    // The skill icon: its left middle 20 right of and 6 above the left middle of its back.
    const pf::Rect2 back = WorldBox(shop->Get<pf::SceneNode>("CharIconBack"));
    const pf::Rect2 icon = WorldBox(shop->Get<pf::SceneNode>("CharIcon"));
    EXPECT_NEAR(icon.origin.x, back.origin.x + 20.0f, 1e-3f);
    EXPECT_NEAR(icon.origin.y + icon.size.height * 0.5f, back.origin.y + back.size.height * 0.5f + 6.0f,
                1e-3f);
    EXPECT_EQ(Label("CharLabel"), ReferenceManager::Character.GetCharName(1));

    // Insets, each image keeping its layout size.
    const struct
    {
        const char* name;
        pf::Rect2 insets;
    } images[] = {
        {"CharIconBack", pf::Rect2(33, 33, 94, 94)},   {"BarIconFront", pf::Rect2(13, 0, 277, 35)},
        {"BarIconBack", pf::Rect2(13, 0, 277, 35)},    {"ExpBackground", pf::Rect2(13, 0, 277, 35)},
        {"ExpFrontground", pf::Rect2(13, 0, 277, 35)}, {"StatBackground", pf::Rect2(10, 10, 52, 52)},
    };
    for (const auto& image : images)
    {
        SCOPED_TRACE(image.name);
        EXPECT_EQ(shop->Get<pf::NineSliceImage>(image.name)->getCapInsets(), image.insets);
    }
    EXPECT_EQ(shop->Get<pf::SceneNode>("CharIconBack")->getContentSize(), pf::Extent2(300, 60));
    EXPECT_EQ(shop->Get<pf::SceneNode>("StatBackground")->getContentSize(), pf::Extent2(250, 260));
}

TEST_F(HeroShopTest, TheListCellsShowIconsCoversAndTheMark)
{
    Own(6);
    Open(6);
    // The first cell, the first and second of the second row, and the last listed hero.
    for (int hero : {1, 5, 6, 27})
    {
        SCOPED_TRACE(hero);
        pf::Button* cell = shop->GetHeroCell(hero);
        ASSERT_NE(cell, nullptr);
        // Four cells to a row: hero 6 is in column 1, at x = 35 + 73 + 7 = 115, and hero 27 in
        // column 2.
        const int column = (hero - 1) % 4;
        EXPECT_EQ(cell->getPosition(), pf::Float2(35.0f + 73.0f * column + 7.0f, 35.0f));
        EXPECT_EQ(cell->getContentSize(), pf::Extent2(70, 70));
        const bool usable = hero == 1 || hero == 6;
        auto* cover = dynamic_cast<pf::Widget*>(cell->getChildByTag(UILobbyHeroShop::kTagLockCover));
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->isVisible(), !usable);
        // The cover lies over the cell, so it must let touches through; a locked hero can still be
        // touched and looked at.
        EXPECT_FALSE(cover->isTouchEnabled());
        pf::SceneNode* mark = cell->getChildByTag(UILobbyHeroShop::kTagMarkBase + hero);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->isVisible(), hero == 6);
        EXPECT_EQ(mark->getLocalZOrder(), 10);
        // Its bottom middle 8 left of and 2 above the cell's bottom-right corner.
        const pf::Rect2 box = mark->getBoundingBox();
        EXPECT_NEAR(box.origin.x + box.size.width * 0.5f, 70.0f - 8.0f, 1e-3f);
        EXPECT_NEAR(box.origin.y, 2.0f, 1e-3f);
    }
    // Rows of four: hero 6 is in the second row.
    auto* list = shop->Get<pf::ListView>("HeroListView");
    // 27 heroes in rows of four make six full rows and a last one of three.
    EXPECT_EQ(list->getItemCount(), 7u);
    EXPECT_EQ(shop->GetHeroCell(6)->getParent(), list->getItem(1));

    // Opened on a hero of the last row, the list is scrolled to it.
    const auto inView = [&](int row)
    {
        const pf::Rect2 view = WorldBox(list);
        const pf::Rect2 item = WorldBox(list->getItem(row));
        const float middle = item.origin.y + item.size.height * 0.5f;
        // A row counts as in view when its middle lies inside the list, so a row cut off at an
        // edge can still pass.
        return middle > view.origin.y && middle < view.origin.y + view.size.height;
    };
    EXPECT_TRUE(inView(0));
    mediator->Hide(Tag::UILobbyHeroShop);
    Own(25);
    Cloud::GUIData::SetSelectedCharacterIndex(25);
    mediator->Show(Tag::UILobbyHeroShop, true);
    // Hero 25 is in row (25 - 1) / 4 = 6, the last one, so showing it has to push row 0 out of
    // view.
    EXPECT_TRUE(inView(6));
    EXPECT_FALSE(inView(0));
}

TEST_F(HeroShopTest, ThePackageButtonOpensOnlyForAUsableHero)
{
    // Both spies are put in before the town is built, so this test goes through Build itself
    // instead of starting from Open.
    Put<SpyMedalPopup>(Tag::UIPopupLobbyMedal);
    Put<SpyClassPackage>(Tag::UIClassPackage);
    Own(1);
    Cloud::GUIData::SetSelectedCharacterIndex(1);
    Build();
    mediator->Show(Tag::UILobbyHeroShop, true);
    shop = UI<UILobbyHeroShop>(Tag::UILobbyHeroShop);
    // The class package window is asked whether the usable hero has a grade reward waiting.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Package.CheckGrade(1)"}));
    auto* package = shop->Get<pf::Button>("PackageButton");
    // The text, the lock and the red dot hang on the button's first child and not on the button,
    // so they are looked up there.
    pf::SceneNode* face = package->getChildren().front();
    pf::Label* text = nullptr;
    for (pf::SceneNode* child : face->getChildren())
        if (auto* label = dynamic_cast<pf::Label*>(child))
            text = label;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), ReferenceManager::Language.GetString(474));
    pf::SceneNode* lock = face->getChildByTag(UILobbyHeroShop::kTagPackageLock);
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->isVisible());
    EXPECT_TRUE(package->isTouchEnabled());
    // Its answer puts the dot on the button's face; the next hero touched takes it off first.
    UIEvent::Notify(town, mediator, TownUIEvent::PackageRedDot, {pf::Variant(std::uint8_t{1})});
    EXPECT_NE(face->getChildByTag(UtilGUI::kRedDotTag), nullptr);
    // Emptied so that the list shows what the next touch alone causes.
    Calls().clear();
    Touch(8);
    EXPECT_TRUE(lock->isVisible());
    EXPECT_FALSE(package->isTouchEnabled());
    EXPECT_EQ(face->getChildByTag(UtilGUI::kRedDotTag), nullptr);
    EXPECT_TRUE(Calls().empty()) << "no reward check for a hero not usable";
    Touch(1);
    EXPECT_FALSE(lock->isVisible());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Package.CheckGrade(1)"}));
    package->sendTouchEvent(TouchType::Began);
    package->sendTouchEvent(TouchType::Ended);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIClassPackage));
    mediator->Hide(Tag::UIClassPackage);

    // The medal button gives the popup the shown hero, then shows it.
    Touch(8);
    Calls().clear();
    Press(shop->Get<pf::Button>("MedalButton"));
    // Hero 8 is shown but not owned, while hero 1 is still selected. The popup has to get the
    // shown one.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Medal.SetCharNum(8)"}));
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupLobbyMedal));
}

// Swaps the global link bank for a freshly loaded one and puts the saved copy back afterwards, so
// these tests do not depend on what others left in it, nor the other way round.
class HeroShopVideoTest : public HeroShopTest
{
protected:
    HeroShopVideoTest()
    {
        saved = UrlBank::m_Inst;
        UrlBank::m_Inst = UrlBank{};
        UrlBank::m_Inst.Init();
    }
    ~HeroShopVideoTest() override { UrlBank::m_Inst = saved; }
    UrlBank saved;
};

TEST_F(HeroShopVideoTest, TheVideoOpensATenthOfASecondAfterTheTouch)
{
    ASSERT_TRUE(UrlBank::m_Inst.IsLoaded());
    const std::string link = UrlBank::m_Inst.GetCharacterYoutube(2);
    ASSERT_FALSE(link.empty()) << "the sample links hero 2's video";
    // The two samples are checked up front, because the rest of the test needs one hero with a
    // link and one without.
    ASSERT_TRUE(UrlBank::m_Inst.GetCharacterYoutube(7).empty()) << "and none of hero 7";
    Open(1);
    // The list of opened addresses is shared, so the test counts from where it stands now.
    const std::size_t before = pf::Web::Get().OpenedUrls().size();
    Touch(2);
    Press(shop->Get<pf::Button>("VideoButton"));
    rig.AdvanceTime(0.05f);
    EXPECT_EQ(pf::Web::Get().OpenedUrls().size(), before);
    // 0.15 seconds have now passed since the press, just beyond the tenth. The check at 0.05
    // showed that the link does not open at once.
    rig.AdvanceTime(0.1f);
    ASSERT_EQ(pf::Web::Get().OpenedUrls().size(), before + 1);
    EXPECT_EQ(pf::Web::Get().OpenedUrls().back(), link);

    // None without a link, none without a town.
    Touch(7);
    Press(shop->Get<pf::Button>("VideoButton"));
    // Well past the delay, so an address still waiting to be opened would have shown up in the
    // count.
    rig.AdvanceTime(0.5f);
    Touch(2);
    Cloud::MapData::SetTownScene(nullptr);
    Press(shop->Get<pf::Button>("VideoButton"));
    rig.AdvanceTime(0.5f);
    // The town is put back before the check, so the rest of the test and its teardown have it
    // again.
    Cloud::MapData::SetTownScene(town);
    EXPECT_EQ(pf::Web::Get().OpenedUrls().size(), before + 1);
}

TEST_F(HeroShopTest, TheHUDsHeroButtonOpensTheShopAndClearsItsGuideDot)
{
    Build();
    const std::int64_t now = EventMgr::getInstance()->GetServerTime();
    Common::GetMyClientData()->llCreateTime = now;
    // The guide state is a bit mask, and the bit at position HERO_BUTTON is set here directly. The
    // dot appears only once the event below is sent.
    Common::GetMyClientData()->btRedDotGuide = 1u << Common::RedDotGuide::HERO_BUTTON;
    UIEvent::Notify(town, mediator, GuideEvent::ShowGuideRedDots, {});
    auto* hud = UI<IUserInterface>(Tag::UILobbyHUD);
    auto* heroButton = hud->Get<pf::Button>("HeroButton");
    // The dot has to be there first, or its absence after the press would prove nothing.
    ASSERT_NE(heroButton->getChildByTag(UtilGUI::kRedDotTag), nullptr);
    Press(heroButton);
    ASSERT_TRUE(UI<UILobbyHeroShop>(Tag::UILobbyHeroShop)->IsDisplayed());
    EXPECT_EQ(heroButton->getChildByTag(UtilGUI::kRedDotTag), nullptr);
    EXPECT_FALSE(Common::RedDotGuide::IsInState(Common::RedDotGuide::HERO_BUTTON));
    // Opened again: nothing left to clear.
    mediator->Hide(Tag::UILobbyHeroShop);
    Press(heroButton);
    EXPECT_EQ(heroButton->getChildByTag(UtilGUI::kRedDotTag), nullptr);
}
} // namespace

namespace
{
TEST_F(HeroShopTest, TheButtonsOpenTheirWindowsUnlessTheMessageBoxIsUp)
{
    Put<SpyMedalPopup>(Tag::UIPopupLobbyMedal);
    Open(1);
    // Hero 5 is shown while hero 1 stays selected, so the history check below can tell which of
    // the two was passed on. The equipment button still works because the selected hero is usable.
    Touch(5);
    const struct
    {
        const char* button;
        Tag opens;
    } cases[] = {
        {"MedalButton", Tag::UIPopupLobbyMedal},
        {"HistoryButton", Tag::UIPopupHistory},
        {"HeroGoldPlusButton", Tag::UICashShop},
        {"HeroDiaPlusButton", Tag::UICashShop},
        // The equipment button leaves for the equipment shop, hiding this one.
        {"HeroEquipButton", Tag::UILobbyHeroShop},
    };
    // The same presses run twice: first they must open their windows, then, with the message box
    // up, they must do nothing.
    for (bool messageOn : {false, true})
    {
        if (messageOn)
        {
            town->realMessageBox = true;
            town->SetMessageOn("busy", 0, true, false, false);
            ASSERT_TRUE(mediator->IsMessageOn());
        }
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.button) + (messageOn ? " under the message box" : ""));
            // Past the registry, which shows nothing while the box is up.
            shop->Show(false);
            Press(shop->Get<pf::Button>(c.button));
            // For the equipment button the check is turned round: the shop itself must be gone
            // without the box and still be there with it.
            if (c.opens == Tag::UILobbyHeroShop)
            {
                EXPECT_EQ(shop->IsDisplayed(), messageOn);
                continue;
            }
            EXPECT_EQ(mediator->IsDisplayed(c.opens), !messageOn);
            if (c.opens == Tag::UIPopupHistory && !messageOn)
            {
                EXPECT_EQ(UI<UIPopupHistory>(Tag::UIPopupHistory)->GetCharNo(), 5) << "the shown hero's";
            }
            // Two of the buttons open the same cash shop. Left open by the first, it would let the
            // second pass without doing anything.
            mediator->Hide(c.opens);
        }
    }
}
} // namespace

namespace
{
// The last listed hero counts once bought, in the label and in the bar, while not every hero is
// usable.
TEST_F(HeroShopTest, TheLastListedHeroCountsOnceBought)
{
    Open(1);
    Common::GetMyClientData()->iGold = 5000;
    Common::GetMyClientData()->iGoldEarn = 5000;
    const auto barWidth = [this]
    { return shop->Get<pf::NineSliceImage>("BarIconFront")->getContentSize().width; };
    // The width for one owned hero out of 27 serves as the unit, so the test needs no fixed bar
    // length.
    const float one = barWidth();
    // Hero 27 is the upper end of the list, where a count that stopped one short would miss it.
    Touch(27);
    Receive(testsupport::PacketWriter().U8(28).U8(1).U8(27).U32(3).Bytes());
    EXPECT_EQ(Label("HeroCountLabel"), "2/27");
    // Two heroes of 27 have to give exactly twice the first width.
    EXPECT_NEAR(barWidth(), one * 2.0f, 1e-3f);
}
} // namespace
