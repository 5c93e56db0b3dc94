// The reward notice, the daily bonus calendar and the event notices as the player meets them in the
// town: the once-a-day calendar, its claim and the server's answer, the announcement with its
// one-second lock, and the notices that follow with their banners.
#include "town/TownMsgFixture.h"

#include "support/PacketWriter.h"

#include "Ads/AdManager.h"
#include "BuildSettings.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Events/EventMgr.h"
#include "Guide/GuideSystem.h"
#include "Reference/ReferenceManager.h"
#include "Reference/UrlBank.h"
#include "Town/TownScene.h"
#include "UI/Events/UIPopupBeginnerEventNotice.h"
#include "UI/Events/UIPopupDailyBonus.h"
#include "UI/Events/UIPopupEventNotice.h"
#include "UI/Events/UIRewardNotify.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Shop/UICashShop.h"

#include "pf/Device.h"
#include "pf/Prefs.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "support/GuideState.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using testsupport::PacketWriter;
// Seconds in a day, the unit in which the tests state the age of an account.
constexpr std::int64_t kDay = 86400;

// Puts a small bonus calendar, a login count and an unclaimed bonus in place before each test, and
// takes back the global tables and links afterwards, since all of them outlive the fixture.
class TownRewardNoticeTest : public TownMsgFixture
{
public:
    void SetUp() override
    {
        // Two weeks: gold on odd days, diamonds beside it on even ones.
        const int days = 14;
        ReferenceManager::DailyBonus.AllocDailyBonus(sizeof(StDailyBonusData), days,
                                                     days * sizeof(StDailyBonusData));
        // Days count from 1 and table rows from 0. The last two fields name bonus items, with 0
        // for none: day 5 gives item 1 alone, day 6 gives items 1 and 2.
        for (int d = 1; d <= days; ++d)
            ReferenceManager::DailyBonus.InsertItem(d - 1, StDailyBonusData{d, 1, d % 2 == 0 ? 2 : 0});
        ReferenceManager::DailyBonus.AllocDailyBonusItem(sizeof(StDailyBonusItemData), 2,
                                                         2 * sizeof(StDailyBonusItemData));
        // Item 1 is the 500 gold and item 2 the 10 diamonds to which the days point.
        ReferenceManager::DailyBonus.InsertItem(0, StDailyBonusItemData{1, 1, 500});
        ReferenceManager::DailyBonus.InsertItem(1, StDailyBonusItemData{2, 2, 10});
        // The base set-up runs after the tables are filled, so nothing it builds can meet an empty
        // calendar.
        TownMsgFixture::SetUp();
        // A login count of 5 makes day 5, box index 4, today's box; the tests below rely on that
        // index.
        Cloud::NetData::SetLoginCount(5);
        // The state runs from 0, today's bonus still open, through 1, bonus taken, to 2, where the
        // ad button is spent as well.
        Cloud::NetData::SetDailyBonusState(0);
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        Cloud::PurchaseData::GetAdManager()->ResetForTest();
        // The link table is a global that some tests add to. The copy is put back in TearDown so
        // that no added link reaches another test.
        savedLinks = UrlBank::m_Inst;
        // Opened pages are counted from this mark, so pages recorded before the test do not
        // matter.
        opened = pf::Web::Get().OpenedUrls().size();
    }
    void TearDown() override
    {
        UrlBank::m_Inst = savedLinks;
        Cloud::PurchaseData::GetAdManager()->ResetForTest();
        ReferenceManager::DailyBonus.Release();
        // Items, characters and shop packages are filled by single tests only, yet they are
        // released here every time, so a test that stops at a failed assertion leaves no rows
        // behind.
        ReferenceManager::Item.Release();
        ReferenceManager::Character.Release();
        ReferenceManager::ShopTable.Release();
        Cloud::NetData::SetLoginCount(0);
        Cloud::NetData::SetDailyBonusState(0);
        TownMsgFixture::TearDown();
    }

    UIRewardNotify* Notice() { return UI<UIRewardNotify>(Tag::UIRewardNotify); }
    UIPopupDailyBonus* Bonus() { return UI<UIPopupDailyBonus>(Tag::UIPopupDailyBonus); }
    UIPopupEventNotice* Events() { return UI<UIPopupEventNotice>(Tag::UIPopupEventNotice); }
    bool Shown(Tag tag) { return mediator->IsDisplayed(tag); }
    // Sends a press and a release as a finger would. A missing widget fails the assertion and ends
    // the helper before anything is sent.
    static void Tap(pf::Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        widget->sendTouchEvent(pf::Widget::TouchEventType::Began);
        widget->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    template <class W> static void TapButton(W* window, const char* name)
    {
        // The keyword template is required because the type of window is itself a template
        // parameter; without it the compiler would read the angle bracket as a comparison.
        Tap(window->template Get<pf::Button>(name));
    }
    // The newest text of the town's notice layer, or "".
    std::string NoticeText()
    {
        // A town without the notice node, or one whose message layer is not made yet, counts as
        // having no text.
        auto* notices = dynamic_cast<NotifyUI*>(town->getChildByTag(NotifyUI::kRegistTag));
        if (!notices || !notices->GetMessageLayer())
            return "";
        std::string text;
        Collect(notices->GetMessageLayer(), text);
        return text;
    }
    // Walks the tree depth first and overwrites the text at each visible label, so the last one in
    // child order wins: labels A, then B leave B. A hidden node is skipped with all that hangs
    // below it.
    static void Collect(const pf::SceneNode* node, std::string& text)
    {
        for (const pf::SceneNode* child : node->getChildren())
        {
            if (!child->isVisible())
                continue;
            if (auto* label = dynamic_cast<const pf::Label*>(child))
                text = label->getString();
            Collect(child, text);
        }
    }
    // Measures how far each picture stands from the middle of the base. The anchor is taken into
    // account: a base at x = 200, 100 wide, has its middle at 250 with anchor 0 and at 200 with
    // anchor 0.5.
    static std::vector<float> Offsets(UIRewardNotify& notice)
    {
        auto* base = notice.Get<pf::SceneNode>("BaseTypeB");
        const float centre =
            base->getPosition().x + (0.5f - base->getAnchorPoint().x) * base->getContentSize().width;
        std::vector<float> out;
        for (const pf::SceneNode* picture : notice.GetRewardImages())
            out.push_back(picture->getPosition().x - centre);
        return out;
    }
    // Marks have no name of their own, so they are recognised by the part of the texture they
    // show. Only direct children are searched.
    static bool HasMark(const pf::SceneNode* picture, const pf::Rect2& rect)
    {
        for (const pf::SceneNode* child : picture->getChildren())
            if (auto* image = dynamic_cast<const pf::ImageNode*>(child))
                if (image->getTextureRect() == rect)
                    return true;
        return false;
    }
    // Returns the first label directly under the picture, or an empty text when there is none.
    static std::string Caption(const pf::SceneNode* picture)
    {
        for (const pf::SceneNode* child : picture->getChildren())
            if (auto* label = dynamic_cast<const pf::Label*>(child))
                return label->getString();
        return "";
    }
    // Counts all plays of the file the recorder holds, not just those since the last step.
    int Effects(const std::string& file)
    {
        int n = 0;
        for (const auto& e : rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect))
            n += std::string(e.file) == file;
        return n;
    }
    // Sets the creation time back from the server's clock, not the device's, so the age is exact
    // however the clock stands in the test.
    void SetAccountAge(std::int64_t seconds)
    {
        Common::GetMyClientData()->llCreateTime = EventMgr::getInstance()->GetServerTime() - seconds;
    }

    std::size_t opened = 0;
    UrlBank savedLinks;
};

// ---- The reward notice ----

// The call button's caption is made in the town before any battle has run, in the default font.
TEST_F(TownRewardNoticeTest, TheCallButtonIsCaptionedBeforeAnyBattle)
{
    mediator->ShowRewardNotify(0, 3, 40, 0, {});
    ASSERT_TRUE(Shown(Tag::UIRewardNotify));
    auto* call = Notice()->Get<pf::Button>("CallButton");
    ASSERT_NE(call, nullptr);
    const pf::Label* caption = nullptr;
    // The caption may sit at some depth inside the button, so the tree is walked with a stack of
    // open nodes. The walk ends at the first label; a button without one empties the stack and
    // fails the check below.
    std::vector<const pf::SceneNode*> open{call};
    while (!open.empty() && caption == nullptr)
    {
        const pf::SceneNode* node = open.back();
        open.pop_back();
        caption = dynamic_cast<const pf::Label*>(node);
        for (const pf::SceneNode* child : node->getChildren())
            open.push_back(child);
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), ReferenceManager::Language.GetString(9515));
    EXPECT_EQ(caption->getTTFFontFile(), BuildSettings::kDefaultTtf);
}

TEST_F(TownRewardNoticeTest, ClosingWaitsOneSecondThenRunsTheCallbackOnce)
{
    int runs = 0;
    // The callback belongs to the next announcement, so it is set before the notice is shown.
    mediator->SetRewardNotifyCloseFunc([&runs] { ++runs; });
    mediator->ShowRewardNotify(0, 3, 40, 0, {});
    ASSERT_TRUE(Shown(Tag::UIRewardNotify));
    ASSERT_EQ(Notice()->GetRewardImages().size(), 1u);

    rig.AdvanceTime(0.5f);
    TapButton(Notice(), "ExitButton");
    EXPECT_TRUE(Shown(Tag::UIRewardNotify)) << "locked during the first second";
    EXPECT_EQ(runs, 0);

    // 0.5 s + 0.6 s = 1.1 s since the show, just past the lock.
    rig.AdvanceTime(0.6f);
    TapButton(Notice(), "ExitButton");
    EXPECT_FALSE(Shown(Tag::UIRewardNotify));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Notice()->GetRewardImages().empty()) << "pictures go with the close";

    // The next announcement has no callback left; a new show locks again.
    mediator->ShowRewardNotify(0, 3, 40, 0, {});
    // 0.2 s into the second show the press must fail although the first lock ran out long ago: the
    // second counts from each show.
    rig.AdvanceTime(0.2f);
    TapButton(Notice(), "ExitButton");
    EXPECT_TRUE(Shown(Tag::UIRewardNotify));
    rig.AdvanceTime(1.0f);
    TapButton(Notice(), "ExitButton");
    EXPECT_FALSE(Shown(Tag::UIRewardNotify));
    // Still one: the callback was used up by the first close and does not run for an announcement
    // that set none.
    EXPECT_EQ(runs, 1);
}

TEST_F(TownRewardNoticeTest, PicturesStandByTheirCount)
{
    // Row n - 1 holds the offsets for n pictures in the order they are made. Odd counts begin in
    // the middle and even counts straddle it, so three pictures stand at 0, 280 and -280.
    const std::vector<std::vector<float>> expected = {
        {0}, {-170, 170}, {0, 280, -280}, {-110, 110, -330, 330}, {0, 160, -160, 320, -320}};
    for (std::size_t n = 1; n <= 5; ++n)
    {
        SCOPED_TRACE(n);
        // The pictures are queued one by one and the next show takes them all. Were the queue not
        // emptied, the second round would show three pictures instead of two.
        for (std::size_t i = 0; i < n; ++i)
            mediator->SetCustomRewardData("ui7_a8.pvr.ccz", pf::Rect2(0, 0, 300, 200), std::to_string(i));
        mediator->ShowRewardNotify(1, 0, 0, 0, {});
        const std::vector<float> got = Offsets(*Notice());
        ASSERT_EQ(got.size(), n);
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_NEAR(got[i], expected[n - 1][i], 0.01f) << i;
        // Each further picture takes 0.15 off the scale: one stands at 1.2, three at 0.9, five at
        // 0.6.
        EXPECT_NEAR(Notice()->GetRewardImages()[0]->getScale(), 1.2f - 0.15f * static_cast<float>(n - 1),
                    1e-4f);
        EXPECT_TRUE(Notice()->GetCustomRewardData().empty()) << "the queue is consumed by the show";
        // The notice has to be past its lock to close; otherwise the next count would be shown
        // over one still open.
        rig.AdvanceTime(1.1f);
        TapButton(Notice(), "ExitButton");
    }
}

TEST_F(TownRewardNoticeTest, GoldBoosterCarriesItsMarkOnlyInTheLargeLayouts)
{
    const pf::Rect2 goldMark(260, 810, 130, 130);
    // The same reward is shown in both layouts. The caption must be equal, while the gold mark
    // belongs to type 1 and the glow to type 0.
    for (const std::uint8_t type : {std::uint8_t{1}, std::uint8_t{0}})
    {
        SCOPED_TRACE(int(type));
        mediator->ShowRewardNotify(type, 16, 3, 0, {});
        ASSERT_EQ(Notice()->GetRewardImages().size(), 1u);
        const pf::SceneNode* picture = Notice()->GetRewardImages()[0];
        EXPECT_EQ(Caption(picture), "GOLD 3 DAY");
        EXPECT_EQ(HasMark(picture, goldMark), type == 1);
        // The null test comes first, so the cast result is used only when a glow node exists. The
        // whole expression is compared with the layout, which also demands that type 1 has no such
        // glow.
        EXPECT_EQ(picture->getChildByTag(UIRewardNotify::kGlowTag) != nullptr &&
                      dynamic_cast<const pf::ImageNode*>(picture->getChildByTag(UIRewardNotify::kGlowTag))
                              ->getTextureRect() == pf::Rect2(0, 0, 370, 370),
                  type == 0)
            << "the small layout's glow";
        rig.AdvanceTime(1.1f);
        TapButton(Notice(), "ExitButton");
    }
    // Outside 1-21 no picture.
    Notice()->SetType(1);
    Notice()->ClearImages();
    // 22 and 0 are the first values outside the range on either side. The pictures are cleared
    // beforehand, so an empty list shows that neither call added one.
    Notice()->SetRewardImageNormal(22, 5);
    Notice()->SetRewardImageNormal(0, 5);
    EXPECT_TRUE(Notice()->GetRewardImages().empty());
}

TEST_F(TownRewardNoticeTest, CostumesOnlyIdleAndTitleTheLastItem)
{
    // The braces zero the records, so each field not set below has a known value.
    StItemData items[2]{};
    items[0].m_nKey = 501;
    items[0].m_byItemType = 3; // head
    std::strcpy(items[0].m_szName, "Straw Hat");
    items[1].m_nKey = 502;
    items[1].m_byItemType = 4; // body
    std::strcpy(items[1].m_szName, "Summer Shirt");
    ReferenceManager::Item.AllocItem(sizeof(StItemData), 2, sizeof items);
    ReferenceManager::Item.InsertItem(0, items[0]);
    ReferenceManager::Item.InsertItem(1, items[1]);

    // 999 has no row in the item table and must be passed over without harm. The other two dress
    // one shared figure, hence a single picture, and the title names the last item, 502.
    mediator->ShowRewardNotify(2, 0, 0, 3, {501, 999, 502});
    ASSERT_EQ(Notice()->GetRewardImages().size(), 1u);
    // The figure is drawn on a canvas of its own, 100 pixels wide, and hangs there under tag 0;
    // the casts fail the test if another kind of picture was made.
    auto* canvas = dynamic_cast<pf::OffscreenCanvas*>(Notice()->GetRewardImages()[0]);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getPixelsWide(), 100);
    auto* preview = dynamic_cast<PreviewCharacter*>(canvas->getChildByTag(0));
    ASSERT_NE(preview, nullptr);
    EXPECT_FLOAT_EQ(preview->getScale(), 12.0f);
    EXPECT_EQ(preview->GetAnimationKey(), PreviewCharacter::MakeAnimationTag(0, 0))
        << "idle without a weapon";
    ASSERT_NE(Notice()->GetTitleLabel(), nullptr);
    EXPECT_EQ(Notice()->GetTitleLabel()->getString(), "Summer Shirt");

    // A title made first stays.
    rig.AdvanceTime(1.1f);
    // Type 2 hides the exit button, so this notice is closed with the call button.
    TapButton(Notice(), "CallButton");
    // Kind 33 makes its title before the costumes are handled. Item 501 must then leave it alone;
    // otherwise the title would read Straw Hat.
    mediator->ShowRewardNotify(2, 33, 0, 3, {501});
    ASSERT_NE(Notice()->GetTitleLabel(), nullptr);
    EXPECT_EQ(Notice()->GetTitleLabel()->getString(), "HERO + GOLD + DIAMOND");
}

TEST_F(TownRewardNoticeTest, CelebrationStartsTheSideFireworksAndStopsTheMusic)
{
    // All three emitters have to be at rest first, or the checks after the show would prove
    // nothing.
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(Notice()->GetEmitter(i)->isActive()) << i;
    EXPECT_EQ(Notice()->GetEmitter(2)->getTotalParticles(), 1000);
    EXPECT_EQ(Notice()->GetEmitter(0)->getGravity(), pf::Float2(0, -500));
    // Earlier scenes may have stopped the music too, so only one stop more than before is
    // expected.
    const std::size_t stops = rig.Audio().Events(pf::AudioRecorder::Op::StopMusic).size();

    mediator->SetCustomRewardData("ui9_a8.pvr.ccz", pf::Rect2(0, 0, 256, 256), "REWARD");
    mediator->ShowRewardNotify(2, 0, 0, 0, {});
    EXPECT_TRUE(Notice()->GetEmitter(0)->isActive());
    EXPECT_TRUE(Notice()->GetEmitter(1)->isActive());
    // Emitters 0 and 1 belong to this celebration; the third is the one the daily bonus notice of
    // type 1 lights.
    EXPECT_FALSE(Notice()->GetEmitter(2)->isActive());
    EXPECT_EQ(rig.Audio().Events(pf::AudioRecorder::Op::StopMusic).size(), stops + 1);
    EXPECT_EQ(Effects("reward03.ogg"), 1);
    // The two buttons change places in the celebration: only the call button is left to close it.
    EXPECT_TRUE(Notice()->Get<pf::SceneNode>("CallButton")->isVisible());
    EXPECT_FALSE(Notice()->Get<pf::SceneNode>("ExitButton")->isVisible());
    // The package picture shrinks in the celebration.
    EXPECT_FLOAT_EQ(Notice()->GetRewardImages()[0]->getContentSize().width, 256 * 0.7f);
}

TEST_F(TownRewardNoticeTest, PackageTitles)
{
    StCharacterData hero{};
    // Hero 27 is the only row, stored as Ramon; the titles show the name in capitals, so the
    // lookup also changes its case.
    hero.m_nHeroNumber = 27;
    std::strcpy(hero.m_szName, "Ramon");
    ReferenceManager::Character.AllocChar(sizeof hero, 1, sizeof hero);
    ReferenceManager::Character.InsertChar(0, hero);
    StShopHeroPackageData package{};
    package.m_nID = 3;
    package.m_nTitleTextID = 6003;
    // Only package 3 is stored. Kind 22 in the table below asks for a package that does not exist
    // and must give an empty title, as kinds without a title do.
    ReferenceManager::ShopTable.AllocShopHeroPackageData(
        StBinaryFileHeader{sizeof package, 1, sizeof package});
    ReferenceManager::ShopTable.InsertShopHeroPackageData(0, package);

    const struct
    {
        std::uint8_t kind;
        const char* title;
    } cases[] = {
        {30, "RAMON + GOLD BOOSTER"},
        {31, "RAMON + DIAMOND"},
        {32, "RAMON + Booster Hero Pack + COSTUMES"},
        {33, "HERO + GOLD + DIAMOND"},
        {29, ""},
        {200, ""},
        {22, ""}, // no shop package 0
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(UIRewardNotify::TitleText(c.kind), c.title);
    }
    Notice()->ClearImages();
    // The images are cleared first so that no label of an earlier show is left; a kind below 22
    // must then make none at all.
    Notice()->SetTitle(21);
    EXPECT_EQ(Notice()->GetTitleLabel(), nullptr) << "below 22 no title";
    Notice()->SetTitle(31);
    ASSERT_NE(Notice()->GetTitleLabel(), nullptr);
    EXPECT_EQ(Notice()->GetTitleLabel()->getTTFFontFile(), "fonts/NotoSans-Black.ttf");
}

// ---- The daily bonus ----

TEST_F(TownRewardNoticeTest, FourteenDaysMakeTwoRowsAndTodayIsTheOnlyTouchableBox)
{
    mediator->ShowHUD();
    ASSERT_TRUE(Shown(Tag::UIPopupDailyBonus)) << "the first town of the day opens it";
    const auto& boxes = Bonus()->GetDayBoxes();
    ASSERT_EQ(boxes.size(), 14u);
    // Seven boxes make a row: index 7 starts the second one, 90 lower and straight below index 0.
    for (std::size_t i = 1; i < 7; ++i)
        EXPECT_FLOAT_EQ(boxes[i]->getPosition().y, boxes[0]->getPosition().y) << i;
    for (std::size_t i = 7; i < 14; ++i)
        EXPECT_FLOAT_EQ(boxes[i]->getPosition().y, boxes[0]->getPosition().y - 90.0f) << i;
    EXPECT_FLOAT_EQ(boxes[7]->getPosition().x, boxes[0]->getPosition().x);

    // Turns a box into a short code: R when the received mark shows, T for today's mark and a star
    // when it can be touched. A whole row can then be compared at one glance.
    const auto marks = [&](std::size_t i)
    {
        return std::string(boxes[i]->getChildByTag(1)->isVisible() ? "R" : "-") +
               (boxes[i]->getChildByTag(2)->isVisible() ? "T" : "-") +
               (boxes[i]->isTouchEnabled() ? "*" : "");
    };
    std::vector<std::string> got;
    for (std::size_t i = 0; i < 7; ++i)
        got.push_back(marks(i));
    // With 5 logins the four earlier days are received, index 4 is today and open, and the later
    // days carry no mark.
    EXPECT_EQ(got, (std::vector<std::string>{"R-", "R-", "R-", "R-", "-T*", "--", "--"}));
    EXPECT_TRUE(Bonus()->Get<pf::Button>("AdButton")->isTouchEnabled());

    Cloud::NetData::SetDailyBonusState(1);
    // Setting the state changes the stored number only; the open calendar shows it after a
    // refresh.
    Bonus()->Refresh();
    got.clear();
    for (std::size_t i = 0; i < 7; ++i)
        got.push_back(marks(i));
    // Once claimed, day 5 looks like the days before it and no box of the first row can be
    // touched, while the ad button stays usable.
    EXPECT_EQ(got, (std::vector<std::string>{"R-", "R-", "R-", "R-", "R-", "--", "--"}));
    EXPECT_TRUE(Bonus()->Get<pf::Button>("AdButton")->isTouchEnabled());
    EXPECT_FALSE(Bonus()->Get<pf::SceneNode>("ADButtonPanel")->isVisible());

    Cloud::NetData::SetDailyBonusState(2);
    Bonus()->Refresh();
    // State 2 ends the ad as well: its button goes dead and the panel, hidden in state 1, appears.
    EXPECT_FALSE(Bonus()->Get<pf::Button>("AdButton")->isTouchEnabled());
    EXPECT_TRUE(Bonus()->Get<pf::SceneNode>("ADButtonPanel")->isVisible());
}

TEST_F(TownRewardNoticeTest, TodaysBoxClaimsOnceAndTheAnswerAnnouncesWithTheNotices)
{
    // Ten days is past the beginner's time, which decides the notice that opens at the end of this
    // test.
    SetAccountAge(10 * kDay);
    mediator->ShowHUD();
    ASSERT_TRUE(Shown(Tag::UIPopupDailyBonus));
    sent.Take();
    Tap(Bonus()->GetDayBoxes()[4]);
    // The full list is compared, so a second claim or any other packet sent with it would fail.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{118, 1, 1}}));
    // The loading popup covers the town while the answer is awaited.
    EXPECT_NE(town->getChildByTag(CommonScene::kTagLoadingPopup), nullptr);

    // The server grants it: the notice shows day 5's gold, the calendar closes.
    Receive(PacketWriter().U8(92).U8(1).U32(0).U32(0).U32(0).U32(0).U8(1).F32(1.0f));
    EXPECT_FALSE(Shown(Tag::UIPopupDailyBonus));
    EXPECT_FALSE(Bonus()->IsOpen());
    ASSERT_TRUE(Shown(Tag::UIRewardNotify));
    EXPECT_EQ(Notice()->GetType(), 1);
    EXPECT_TRUE(Notice()->GetEmitter(2)->isActive());
    ASSERT_EQ(Notice()->GetRewardImages().size(), 1u);

    // A second press finds the bonus taken.
    sent.Take();
    // The release is sent without a press, straight to a box whose calendar is closed. It is the
    // handler's own check of the state that has to refuse, with text 480 and no packet.
    Bonus()->GetDayBoxes()[4]->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_EQ(NoticeText(), ReferenceManager::Language.GetString(480));

    // Closing the notice opens the event notice for an old account.
    rig.AdvanceTime(1.1f);
    TapButton(Notice(), "ExitButton");
    EXPECT_TRUE(Shown(Tag::UIPopupEventNotice));
    EXPECT_FALSE(Shown(Tag::UIPopupBeginnerEventNotice));
}

TEST_F(TownRewardNoticeTest, TheBackButtonLeadsByAccountAgeUnlessTheMenuOpenedIt)
{
    const struct
    {
        const char* name;
        bool fromMenu;
        std::int64_t age;
        bool beginner, events;
    } cases[] = {
        {"menu", true, 6 * kDay, false, false},
        {"six days", false, 6 * kDay, true, false},
        {"eight days", false, 8 * kDay, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetAccountAge(c.age);
        if (c.fromMenu)
            UIEvent::Notify<TownUIEvent>(town, mediator, TownUIEvent::ShowDailyBonus, {});
        else
            Bonus()->Show(true);
        ASSERT_TRUE(Shown(Tag::UIPopupDailyBonus));
        TapButton(Bonus(), "BackButton");
        EXPECT_FALSE(Shown(Tag::UIPopupDailyBonus));
        // The mark left by the menu must be gone after the close, or the next normal opening would
        // lead nowhere as well.
        EXPECT_FALSE(Bonus()->IsSkipRewardCloseFunc());
        EXPECT_EQ(Shown(Tag::UIPopupBeginnerEventNotice), c.beginner);
        EXPECT_EQ(Shown(Tag::UIPopupEventNotice), c.events);
        // Both notices are hidden whatever the case opened, so the next one starts with neither on
        // screen.
        mediator->Hide(Tag::UIPopupBeginnerEventNotice);
        mediator->Hide(Tag::UIPopupEventNotice);
    }
}

TEST_F(TownRewardNoticeTest, AfterCloseTheNextHUDAdvancesTheGuide)
{
    // Puts the guide at step 3, from which the next advance brings it to 0, so the two values tell
    // whether it has moved.
    testsupport::ArmFirstClaimStep();
    mediator->ShowHUD();
    ASSERT_TRUE(Bonus()->IsOpen());
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStep, 3) << "not while the daily bonus is open";
    // Closing alone is not what this test judges; the guide is read only after the next HUD, which
    // must advance it and must not open the calendar again.
    Bonus()->Close();
    EXPECT_FALSE(Bonus()->IsOpen());
    mediator->ShowHUD();
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStep, 0) << "the guide moved on";
    EXPECT_FALSE(Shown(Tag::UIPopupDailyBonus)) << "once a day";
    // The helper's rows are shared state and have to be removed for the tests that follow.
    testsupport::ClearUnlockRows();
}

TEST_F(TownRewardNoticeTest, AdButtonByStateAndReadiness)
{
    Bonus()->Show(true);
    // The press must end in the notice that no ad is ready, and without a loading popup, which
    // nothing would come to close.
    Tap(Bonus()->Get<pf::Button>("AdButton"));
    EXPECT_EQ(NoticeText(), ReferenceManager::Language.GetString(479)) << "no ad ready";
    EXPECT_EQ(town->getChildByTag(CommonScene::kTagLoadingPopup), nullptr);

    Cloud::NetData::SetDailyBonusState(2);
    // In state 2 a refreshed calendar turns the button off, so the handler is called directly to
    // show that it checks the state itself.
    Bonus()->OnClickedAdButton();
    EXPECT_EQ(NoticeText(), ReferenceManager::Language.GetString(480));
}

// ---- The event notices ----

TEST_F(TownRewardNoticeTest, BannersOpenTheirLinksOrAskTheServer)
{
    // The device language goes into the request and picks the link. It is global, so the test sets
    // it back to 0 at its end.
    pf::DeviceInfo::Get().SetLanguage(5);
    mediator->Show(Tag::UIPopupEventNotice, true);
    EXPECT_FLOAT_EQ(Events()->Get<pf::SceneNode>("RightTopButton")->getScale(), 0.7f);
    sent.Take();
    TapButton(Events(), "RightTopButton");
    // No link is known for this banner, so the press asks the server with the category, 2, and the
    // language, 5, and opens no page.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{249, 2, 5}}));
    EXPECT_TRUE(Shown(Tag::UIPopupEventNotice));
    EXPECT_EQ(pf::Web::Get().OpenedUrls().size(), opened);

    // With a link for category 3 in the device language at hand, the press opens the page at once
    // and sends nothing.
    UrlBank::m_Inst.AddEventLinks(UrlBank::URL_CATEGORY_EVENT_BANNER3, 5, "https://example.com/e3/es");
    TapButton(Events(), "LeftBottomButton");
    EXPECT_TRUE(sent.Take().empty());
    ASSERT_EQ(pf::Web::Get().OpenedUrls().size(), opened + 1);
    EXPECT_EQ(pf::Web::Get().OpenedUrls().back(), "https://example.com/e3/es");

    // While a town message shows, a banner does nothing.
    auto* box = pf::SceneNode::create();
    town->addChild(box, 0, TownScene::kTagMessageBox);
    // The node stands in for a message box: its tag alone makes the mediator report a message,
    // which is asserted before the banner is tried.
    ASSERT_TRUE(mediator->IsMessageOn());
    TapButton(Events(), "RightBottomButton");
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_EQ(pf::Web::Get().OpenedUrls().size(), opened + 1);
    box->removeFromParent();
    pf::DeviceInfo::Get().SetLanguage(0);
}

// The server's links answer holds none for the device language nor English: the notice asks once
// per category while it shows, not again at every answer.
TEST_F(TownRewardNoticeTest, AnAnswerWithoutTheLinkDoesNotAskAgain)
{
    pf::DeviceInfo::Get().SetLanguage(5);
    mediator->Show(Tag::UIPopupEventNotice, true);
    sent.Take();
    // This local count hides the fixture's member of the same name and starts after the notice is
    // shown.
    const std::size_t opened = pf::Web::Get().OpenedUrls().size();
    TapButton(Events(), "RightTopButton");
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{249, 2, 5}}));
    // A link of category 2 in language 3 only.
    const auto answer = PacketWriter().U8(199).U8(2).U32(1).U8(2).U8(3).U32(4).Raw("e2pt", 4);
    // The answer comes twice because each one makes the notice look for its link again; a notice
    // that asked anew on every miss would go round without end.
    Receive(answer);
    Receive(answer);
    EXPECT_TRUE(sent.Take().empty()) << "no request loop";
    TapButton(Events(), "RightTopButton");
    // The link is still missing here, so the silence comes from the notice remembering that
    // category 2 was asked for.
    EXPECT_TRUE(sent.Take().empty()) << "asked already while it shows";
    EXPECT_EQ(pf::Web::Get().OpenedUrls().size(), opened);

    // Shown anew, it may ask again.
    mediator->Hide(Tag::UIPopupEventNotice);
    // The memory lasts for one showing only: hiding and showing the notice clears it, and the same
    // press sends the same request again.
    mediator->Show(Tag::UIPopupEventNotice, true);
    TapButton(Events(), "RightTopButton");
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{249, 2, 5}}));
    pf::DeviceInfo::Get().SetLanguage(0);
}

TEST_F(TownRewardNoticeTest, TheCashBannerClosesTheNoticeAndOpensTheFirstTab)
{
    mediator->Show(Tag::UIPopupEventNotice, true);
    // The guide is armed after the notice is on screen, so the later step 0 can only come from
    // what the banner's press sets off.
    testsupport::ArmFirstClaimStep();
    TapButton(Events(), "LeftTopButton");
    EXPECT_FALSE(Shown(Tag::UIPopupEventNotice));
    EXPECT_TRUE(Shown(Tag::UICashShop));
    // The shop must open on the hero packages, not on the tab that happened to be used last.
    EXPECT_EQ(mediator->GetCashShopIndex(), CHARGE_INDEX_HERO_PACKAGE);
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStep, 0) << "closed as the close button does: the guide moved on";
    testsupport::ClearUnlockRows();
}

TEST_F(TownRewardNoticeTest, TheBeginnerNoticeStoresItsFlagEachTimeAndLeadsOn)
{
    auto& prefs = pf::Prefs::Get();
    // The flag is lowered before each of the two rounds; a notice that stored it on its first
    // showing only would fail in the second.
    for (int i = 0; i < 2; ++i)
    {
        prefs.SetBool(UIPopupBeginnerEventNotice::kFirstConnectKey, false);
        mediator->Show(Tag::UIPopupBeginnerEventNotice, true);
        EXPECT_TRUE(prefs.GetBool(UIPopupBeginnerEventNotice::kFirstConnectKey)) << i;
        mediator->Hide(Tag::UIPopupBeginnerEventNotice);
    }
    mediator->Show(Tag::UIPopupBeginnerEventNotice, true);
    // Here the close button is pressed, not Hide called, because the way on to the event notice is
    // part of what is tested.
    TapButton(UI<UIPopupBeginnerEventNotice>(Tag::UIPopupBeginnerEventNotice), "CloseButton");
    EXPECT_FALSE(Shown(Tag::UIPopupBeginnerEventNotice));
    EXPECT_TRUE(Shown(Tag::UIPopupEventNotice));
}

} // namespace
