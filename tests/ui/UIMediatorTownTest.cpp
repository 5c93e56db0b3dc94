/*
 * Checks the window registries of the town and battle scenes: which tags hold a window, and each
 * window's class, layout file, z-order and way of opening. The town tests call Build first and
 * then work through the mediator and town it leaves behind. A test that swaps a table row has to
 * do so before the registry it examines is constructed, because construction runs the creators
 * found in the table. The long row tables spell out their values here, so an accidental change to
 * the registry's own table fails a test instead of being compared with itself.
 */
#include "TownFixture.h"
#include "TownSpies.h"

#include "Battle/GameScene.h"
#include "UI/Clan/UIPopupClanInvite.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Shop/UIMannequin.h"
#include "UI/Town/UIAlert.h"
#include "UI/Town/UIPopupPhoneSearch.h"

#include "pf/Visual2D.h"

#include <cstdlib>
#include <cxxabi.h>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace
{

using Tag = UITag::Town;

// The runtime error's text, or "" when none was raised.
template <class Fn> std::string ErrorOf(Fn&& fn)
{
    // Only std::runtime_error is turned into text; an exception of another kind leaves this helper
    // and fails the test.
    try
    {
        fn();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "";
}

// The window's class as the compiler names it, namespaces included.
std::string ClassName(const IUserInterface& ui)
{
    int status = 0;
    // typeid looks at the object behind the reference, so a window passed as IUserInterface still
    // gives its derived class. The demangled text comes in a malloc buffer that the caller owns.
    char* name = abi::__cxa_demangle(typeid(ui).name(), nullptr, nullptr, &status);
    // If demangling fails, the raw compiler name is returned, so a comparison fails with something
    // readable in the message.
    const std::string out = status == 0 && name != nullptr ? name : typeid(ui).name();
    // Freed only after the text has been copied into the string; a null pointer is fine here.
    std::free(name);
    return out;
}

// Adds nothing to TownFixture, but gives these tests a suite name of their own, which TEST_F takes
// from the class.
class UIMediatorTownTest : public TownFixture
{
};

TEST_F(UIMediatorTownTest, BuildsFiftyThreeHiddenWindowsInTagOrderWithTheTablesZOrders)
{
    Build();
    // Tags 0 to 58 are 59 numbers, and these six hold nothing after construction, which leaves 53.
    // Tags 3 and 55 have no window at all; 38, 39, 47 and 48 are made on demand.
    const std::set<std::uint32_t> absent{3, 38, 39, 47, 48, 55};
    std::vector<Tag> expected;
    for (std::uint32_t i = 0; i <= 58; ++i)
        if (!absent.count(i))
            expected.push_back(static_cast<Tag>(i));
    ASSERT_EQ(mediator->GetStoredTags(), expected);
    EXPECT_EQ(mediator->GetUICount(), 53u);

    // Each arrival number must be strictly above the one before, and the first above 0, so two
    // windows sharing a number would fail as well.
    std::uint64_t lastArrival = 0;
    for (const Tag tag : expected)
    {
        auto* ui = mediator->GetValidUI<IUserInterface>(tag);
        const auto n = static_cast<int>(tag);
        EXPECT_EQ(ui->getParent(), town) << n;
        EXPECT_FALSE(ui->IsDisplayed()) << n;
        EXPECT_FALSE(ui->isVisible()) << n;
        EXPECT_EQ(ui->getLocalZOrder(), UIMediatorTown::FindRow(tag)->iZOrder) << n;
        // The node's own tag is separate from the registry's: the phone search is registered under
        // 11 while its node carries 8, and the other nodes carry -1.
        EXPECT_EQ(ui->getTag(), tag == Tag::UIPopupPhoneSearch ? 8 : -1) << n;
        EXPECT_GT(ui->getOrderOfArrival(), lastArrival) << "added in ascending tag order: " << n;
        lastArrival = ui->getOrderOfArrival();
    }
    // The loop above only shows that the windows agree with the table; these literals pin the
    // table itself. UILeagueMatchWaiting has a row to look up even though no window has been made
    // for it yet.
    const struct
    {
        Tag tag;
        int z;
    } zOrders[] = {
        {Tag::UILobbyHUD, 100}, {Tag::UIPopupPhoneSearch, 20100}, {Tag::UIPopupClanDefaultMarkEdit, 0},
        {Tag::UIAlert, 20200},  {Tag::UIClanEquipShop, 910},      {Tag::UILeagueMatchWaiting, 1320}};
    for (const auto& c : zOrders)
        EXPECT_EQ(UIMediatorTown::FindRow(c.tag)->iZOrder, c.z);
    for (const std::uint32_t tag : absent)
        EXPECT_FALSE(mediator->HasUI(static_cast<Tag>(tag))) << tag;
}

TEST_F(UIMediatorTownTest, OnDemandWindowsAreMadeOnceWhenFirstLoaded)
{
    // The spy's row goes in before Build so that the registry is constructed from a table that
    // already holds it.
    Put<SpyBombWaiting>(Tag::UIBombModeWaiting);
    // The counter belongs to the class and not to one object, so it is zeroed to count this test
    // alone.
    SpyBombWaiting::s_made = 0;
    Build();
    // Still 0: construction passes over an on-demand row without running its creator.
    EXPECT_EQ(SpyBombWaiting::s_made, 0);
    mediator->EnsureUI(Tag::UIBombModeWaiting);
    // The second call finds the window already stored and must not make another.
    mediator->EnsureUI(Tag::UIBombModeWaiting);
    EXPECT_EQ(SpyBombWaiting::s_made, 1);
    auto* bomb = UI<UIBombModeWaiting>(Tag::UIBombModeWaiting);
    // A window made late gets its table z-order and the town as parent, just like those made at
    // construction.
    EXPECT_EQ(bomb->getLocalZOrder(), 1160);
    EXPECT_EQ(bomb->getParent(), town);
}

TEST_F(UIMediatorTownTest, ProgrammingErrorsRaiseTheirFixedTexts)
{
    Build();
    EXPECT_EQ(ErrorOf([] { UIMediatorTown none(nullptr); }), "The scene must not be null!");
    EXPECT_EQ(ErrorOf([this] { mediator->Store(nullptr, Tag::Empty3); }), "UI must not be null!");
    // Tags without a window and an on-demand window not loaded yet fail with the same text, so a
    // caller must load the latter before asking for it.
    for (const Tag tag : {Tag::Empty3, Tag::Empty55, Tag::UILeagueMatchWaiting})
        EXPECT_EQ(ErrorOf([&] { mediator->GetValidUI<IUserInterface>(tag); }), "Invalid UI searching.");
    // The tag does hold a window, but of another class: the lookup raises instead of handing back
    // a null or mistyped pointer.
    EXPECT_EQ(ErrorOf([this] { mediator->GetValidUI<UIAlert>(Tag::UILobbyHUD); }), "Cannot be down-casting.");
    // The same lookup with the right class raises nothing, which shows that the error above comes
    // from the type alone.
    EXPECT_EQ(ErrorOf([this] { mediator->GetValidUI<UILobbyHUD>(Tag::UILobbyHUD); }), "");

    // A window whose making failed.
    for (auto& row : UIMediatorTown::Table())
        if (row.first == Tag::UIAlert)
            row.second.funcCreate = []() -> IUserInterface* { return nullptr; };
    // The registry from Build was complete before the row changed, so only a new one on the same
    // town runs the failing creator. The text is the one Store gives for a null window.
    EXPECT_EQ(ErrorOf([this] { UIMediatorTown again(town); }), "UI must not be null!");
}

TEST_F(UIMediatorTownTest, TagsWithoutWindowsAreHarmless)
{
    Build();
    for (const Tag tag : {Tag::Empty3, Tag::Empty55})
    {
        // GetValidUI raises for these tags, but these calls must simply return; an exception from
        // one of them would fail the test.
        mediator->Show(tag, true);
        mediator->Hide(tag);
        mediator->Toggle(tag);
        mediator->Refresh(tag);
        mediator->SetLocalZOrder(tag, 5);
        EXPECT_FALSE(mediator->IsDisplayed(tag));
        // Loading does not fill the tag either, since there is no window to make for it.
        mediator->LoadUI(tag);
        EXPECT_FALSE(mediator->HasUI(tag));
    }
}

TEST_F(UIMediatorTownTest, StoreKeepsTheFirstWindowOfATag)
{
    Build();
    auto* first = UI<IUserInterface>(Tag::UIMannequin);
    // Held in a pf::Ref for the whole test, since the registry is expected to turn this second
    // window down.
    pf::Ref<UIMannequin> other(UIFactory::CreateUI<UIMannequin>());
    mediator->Store(other.get(), Tag::UIMannequin);
    // Comparing pointers shows that the stored window is the very same object, not another one of
    // its class.
    EXPECT_EQ(UI<IUserInterface>(Tag::UIMannequin), first);
}

TEST_F(UIMediatorTownTest, CustomShowTagsAndMessagesBlockOnlyShow)
{
    Build();
    // Every tag from 0 to 58 is checked against this set in both directions, so a tag missing from
    // the code's set fails just as one too many does.
    const std::set<std::uint32_t> custom{0,  3,  10, 11, 16, 26, 27, 30, 37, 41,
                                         42, 43, 44, 45, 46, 51, 52, 53, 54};
    for (std::uint32_t i = 0; i <= 58; ++i)
        EXPECT_EQ(mediator->HasCustomShowFunc(static_cast<Tag>(i)), custom.count(i) != 0) << i;

    mediator->Show(Tag::UILobbyHUD, true);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UILobbyHUD)) << "the HUD opens only through ShowHUD";
    // The mailbox is not in the custom set, so the same plain call does open it.
    mediator->Show(Tag::UIMailBox, true);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIMailBox));

    // A visible party banner is a message: Show does nothing, the others still act.
    auto* banner = pf::NineSliceImage::create();
    // The banner is recognised by its tag as a child of the town, so it is added to the town
    // itself and not to a window.
    town->addChild(banner, 20000, UIMediatorTown::kPartyBannerTag);
    mediator->Show(Tag::UISarTorPass, true);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UISarTorPass));
    // Opening the same window through Toggle shows that it can be displayed, so it was the message
    // that stopped Show.
    mediator->Toggle(Tag::UISarTorPass);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UISarTorPass));
    // The mailbox was opened before the banner came up, so Hide has something to close here.
    mediator->Hide(Tag::UIMailBox);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIMailBox));
    mediator->SetLocalZOrder(Tag::UIMailBox, 7);
    EXPECT_EQ(UI<IUserInterface>(Tag::UIMailBox)->getLocalZOrder(), 7);
}

TEST_F(UIMediatorTownTest, AnyDisplayedExceptSkipsTheListedTags)
{
    Build();
    // Right after Build nothing is displayed, so even an empty list of exceptions gives false.
    EXPECT_FALSE(mediator->IsAnyDisplayedExcept({}));
    // Toggle is needed because a plain Show does nothing for the HUD, whose tag is in the
    // custom-show set.
    mediator->Toggle(Tag::UILobbyHUD);
    EXPECT_TRUE(mediator->IsAnyDisplayedExcept({}));
    EXPECT_FALSE(mediator->IsAnyDisplayedExcept({Tag::UILobbyHUD}));
    mediator->Show(Tag::UIMailBox, true);
    // The HUD is still skipped, so it is the mailbox that turns the answer to true.
    EXPECT_TRUE(mediator->IsAnyDisplayedExcept({Tag::UILobbyHUD}));
}

TEST_F(UIMediatorTownTest, ANewTownReplacesTheRegistryAndEachTownDeletesOnlyItsOwn)
{
    Build();
    // Kept in a local because the second town replaces the registry that TownScene::mediator
    // points to.
    UIMediatorTown* first = mediator;
    EXPECT_EQ(first->GetEventLink().pScene, town);
    EXPECT_EQ(first->GetEventLink().pMediator, first);
    {
        pf::Ref<TestTown> second(pf::Create<TestTown>());
        // init is what builds the second town's registry and puts it in the static pointer.
        ASSERT_TRUE(second->init());
        EXPECT_NE(TownScene::mediator, nullptr);
        EXPECT_EQ(TownScene::mediator->GetScene(), second.get());
    }
    rig.Advance(); // the release pool lets go of the second town
    // The second town went and took its registry along; nothing dangles.
    EXPECT_EQ(TownScene::mediator, nullptr);
}

// The town tag table as written: each row's window class, layout file, z-order, custom show and
// whether construction makes it. Kept apart from the code's own table on purpose.
TEST_F(UIMediatorTownTest, EveryTownRowAsWritten)
{
    const struct
    {
        // Plain numbers instead of enumerators, so renumbering the enum shows up as a window of
        // the wrong class.
        std::uint32_t tag;
        int z;
        // Empty for a window that names no layout file: tags 8, 12, 24 and 48.
        const char* file;
        // The two flags are independent. Tag 38 has false, true: it has no custom show, but
        // construction leaves it out. Tag 0 has true, false: it is made at once, but a plain Show
        // does not open it.
        bool customShow, onDemand;
        const char* windowClass;
    } rows[] = {
        {0, 100, "ui_json/TownHUD.json", true, false, "UILobbyHUD"},
        {1, 260, "ui_json/BeginnerEventNotice.json", false, false, "UIPopupBeginnerEventNotice"},
        {2, 260, "ui_json/EventNotice.json", false, false, "UIPopupEventNotice"},
        {4, 260, "ui_json/DailyBonusRemake.json", false, false, "UIPopupDailyBonus"},
        {5, 100, "ui_json/HeroShop.json", false, false, "UILobbyHeroShop"},
        {6, 400, "ui_json/SelectGameMode.json", false, false, "UIPopupSelectGameMode"},
        {7, 410, "ui_json/BRMenu.json", false, false, "UIPopupBRMenu"},
        {8, 100, "", false, false, "UILobbyRanking"},
        {9, 410, "ui_json/UIMedal.json", false, false, "UIPopupLobbyMedal"},
        {10, 120, "ui_json/LobbyFriend.json", true, false, "UIPopupLobbyFriend"},
        {11, 20100, "ui_json/PhoneSearch_remake.json", true, false, "UIPopupPhoneSearch"},
        {12, 820, "", false, false, "UIPopupClanCreateStep"},
        {13, 800, "ui_json/ClanJoin_Renewal.json", false, false, "UIClanJoin_Renewal"},
        {14, 1140, "ui_json/ClanChatEditBox.json", false, false, "UIClanChatEditBox"},
        {15, 800, "ui_json/ClanMain_Renewal.json", false, false, "UIClanMain_Renewal"},
        {16, 0, "ui_json/ClanDefaultMarkEdit.json", true, false, "UIPopupClanDefaultMarkEdit"},
        {17, 930, "ui_json/ClanNameEdit_Renewal.json", false, false, "UIPopupClanNameEdit"},
        {18, 930, "ui_json/ClanDonation.json", false, false, "UIPopupClanDonation"},
        {19, 1140, "ui_json/ClanInvite.json", false, false, "UIPopupClanInvite"},
        {20, 930, "ui_json/ClanLevelUp.json", false, false, "UIPopupClanUpgrade"},
        {21, 930, "ui_json/ClanMatch.json", false, false, "UIPopupClanMatch"},
        {22, 930, "ui_json/ClanJoinWaitList.json", false, false, "UIPopupClanJoinWaitList"},
        {23, 930, "ui_json/ClanMarkEdit_Renewal.json", false, false, "UIPopupClanMarkEdit"},
        {24, 930, "", false, false, "UIPopupClanMemberInfo"},
        {25, 930, "ui_json/ClanMemberEdit.json", false, false, "UIPopupClanMemberEdit"},
        {26, 940, "ui_json/ClanIntroEditBox.json", true, false, "UIClanIntroEditBox"},
        {27, 900, "ui_json/ClanInfo.json", true, false, "UIClanInfo"},
        {28, 1140, "ui_json/ClanMatchWait.json", false, false, "UIClanMatchWait"},
        {29, 1220, "ui_json/ResetKDA.json", false, false, "UIPopupResetKDA"},
        {30, 20000, "ui_json/NewInputName.json", true, false, "UIPopupInputName"},
        {31, 10650, "ui_json/UIClassPackage.json", false, false, "UIClassPackage"},
        {32, 10655, "ui_json/UIMannequin.json", false, false, "UIMannequin"},
        {33, 10660, "ui_json/UIClassPackageErrorPopup.json", false, false, "UIClassPackageErrorPopup"},
        {34, 10600, "ui_json/MailBox.json", false, false, "UIMailBox"},
        {35, 100, "ui_json/TownMenu.json", false, false, "UIPopupMenu"},
        {36, 100, "ui_json/PassMainUI.json", false, false, "UISarTorPass"},
        {37, 1400, "ui_json/CharacterChangeList.json", true, false, "UICharacterChange"},
        {38, 1320, "ui_json/LeagueMatchWaiting.json", false, true, "UILeagueMatchWaiting"},
        {39, 1300, "ui_json/LeagueMatchRegionSelect.json", false, true, "LeagueMatch::RegionSelect::UI"},
        {40, 10601, "ui_json/MailEditBox.json", false, false, "UIPopupMailEditBox"},
        {41, 100, "ui_json/TownUserInfoPopup.json", true, false, "UIPopupTownUserInfo"},
        {42, 10700, "ui_json/UIPopupNotify.json", true, false, "UIPopupNotify"},
        {43, 110, "ui_json/HistoryPopup.json", true, false, "UIPopupHistory"},
        {44, 10800, "ui_json/TownInteraction.json", true, false, "UITownInteraction"},
        {45, 100, "ui_json/ToyBuy.json", true, false, "UIPopupToyBuy"},
        {46, 1201, "ui_json/SelectHeroPopup.json", true, false, "UISelectHeroPackage"},
        {47, 1160, "ui_json/BombModeWaiting.json", false, true, "UIBombModeWaiting"},
        {48, 430, "", false, true, "GuideSystem::UIGuideStartNormalMatch"},
        {49, 420, "ui_json/GuideUnlockMode.json", false, false, "GuideSystem::UIGuideUnlockMode"},
        {50, 420, "ui_json/LimitedPackage.json", false, false, "UILimitedPackage"},
        {51, 1200, "ui_json/UICashShop.json", true, false, "UICashShop"},
        {52, 20000, "ui_json/UIBuyCheck.json", true, false, "UIBuyCheck"},
        {53, 20200, "ui_json/UIAlert.json", true, false, "UIAlert"},
        {54, 20100, "ui_json/UIRewardNotify.json", true, false, "UIRewardNotify"},
        {56, 110, "ui_json/UIPassMission.json", false, false, "UIPopupPassMission"},
        {57, 500, "ui_json/EquipShop.json", false, false, "UIEquipShop"},
        {58, 910, "ui_json/UIClanEquipShop.json", false, false, "UIClanEquipShop"},
    };
    Build();
    for (const auto& row : rows)
    {
        // The rows share the checks below, so the trace is what names the failing tag.
        SCOPED_TRACE("tag " + std::to_string(row.tag));
        const auto tag = static_cast<Tag>(row.tag);
        // Read before EnsureUI, which makes the on-demand windows and would turn this answer to
        // true for them.
        EXPECT_EQ(mediator->HasUI(tag), !row.onDemand);
        if (row.onDemand)
            mediator->EnsureUI(tag);
        // A fatal check, because GetValidUI raises for a missing window and would end the loop
        // with a less direct message.
        ASSERT_TRUE(mediator->HasUI(tag));
        auto* ui = mediator->GetValidUI<IUserInterface>(tag);
        EXPECT_EQ(ClassName(*ui), row.windowClass);
        EXPECT_EQ(ui->GetJsonFileName(), row.file);
        EXPECT_EQ(ui->getLocalZOrder(), row.z);
        EXPECT_EQ(mediator->HasCustomShowFunc(tag), row.customShow);
    }
    // The two tags without a window: 3 is still in the custom-show set, 55 is not.
    EXPECT_TRUE(mediator->HasCustomShowFunc(static_cast<Tag>(3)));
    EXPECT_FALSE(mediator->HasCustomShowFunc(static_cast<Tag>(55)));
}

// The battle tag table as written, tags 1-5.
const struct
{
    // Entries carry no tag: their position stands for it, so they must stay in tag order.
    const char* windowClass;
    const char* file;
} kBattleRows[] = {{"UIGameResult", "ui_json/GameResult.json"},
                   {"UIGameEndNormal", "ui_json/GameEnd.json"},
                   {"UIGameEndClan", "ui_json/GameEndClan.json"},
                   {"UIGameEndLeague", "ui_json/GameEndLeague.json"},
                   {"UIGameEndPopupTrail", ""}};

TEST(UIMediatorGameTest, HoldsTheFiveBattleWindowsAndShowsEveryOne)
{
    pf::test::Rig rig;
    // The table is static and outlives a single test, so it is reset before the battle scene
    // builds its registry from it.
    UIMediatorGame::ResetTable();
    auto* battle = pf::Create<GameScene>();
    pf::Stage::Get().runWithScene(FrameworkScene::createScene(battle, SCENE_TYPE_GAME));
    // The mediator is read only after the rig has advanced with the scene running.
    rig.Advance();
    UIMediatorGame* game = GameScene::mediator;
    ASSERT_NE(game, nullptr);
    using G = UITag::Game;
    ASSERT_EQ(game->GetStoredTags(), (std::vector<G>{G::UIGameResult, G::UIGameEndNormal, G::UIGameEndClan,
                                                     G::UIGameEndLeague, G::UIGameEndPopupTrail}));
    EXPECT_FALSE(game->IsMessageOn());
    for (const G tag : game->GetStoredTags())
    {
        // No battle tag has a custom show, so the plain Show below applies to all five.
        EXPECT_FALSE(game->HasCustomShowFunc(tag));
        EXPECT_EQ(game->GetValidUI<IUserInterface>(tag)->getLocalZOrder(),
                  tag == G::UIGameEndPopupTrail ? 560 : 550);
        // Tags start at 1 and the array at 0: UIGameEndPopupTrail is tag 5 and reads entry 4, the
        // one with the empty file name.
        const std::size_t i = static_cast<std::size_t>(tag) - 1;
        EXPECT_EQ(ClassName(*game->GetValidUI<IUserInterface>(tag)), kBattleRows[i].windowClass);
        EXPECT_EQ(game->GetValidUI<IUserInterface>(tag)->GetJsonFileName(), kBattleRows[i].file);
        game->Show(tag, true);
        // The popup chain finds nothing to show outside a match end and hides again at once.
        EXPECT_EQ(game->IsDisplayed(tag), tag != G::UIGameEndPopupTrail);
    }
    EXPECT_FALSE(game->HasUI(G::None));
    EXPECT_EQ(game->GetEventLink().pScene, battle);
    // Nothing is asserted on the outcome: a default-made event only has to pass through without
    // raising.
    UIEvent::Notify<GameUIEvent>(battle, game, GameUIEvent{}, {});
}

} // namespace
