#include "TownFixture.h"
#include "TownSpies.h"

#include "Battle/GameScene.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Town/UIAlert.h"
#include "UI/Town/UIMannequin.h"
#include "UI/Town/UIPopupClanInvite.h"
#include "UI/Town/UIPopupPhoneSearch.h"

#include "pf/Visual2D.h"

#include <set>
#include <stdexcept>

namespace
{

using Tag = UITag::Town;

// The runtime error's text, or "" when none was raised.
template <class Fn> std::string ErrorOf(Fn&& fn)
{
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

class UIMediatorTownTest : public TownFixture
{
};

TEST_F(UIMediatorTownTest, BuildsFiftyThreeHiddenWindowsInTagOrderWithTheTablesZOrders)
{
    Build();
    const std::set<std::uint32_t> absent{3, 38, 39, 47, 48, 55};
    std::vector<Tag> expected;
    for (std::uint32_t i = 0; i <= 58; ++i)
        if (!absent.count(i))
            expected.push_back(static_cast<Tag>(i));
    ASSERT_EQ(mediator->GetStoredTags(), expected);
    EXPECT_EQ(mediator->GetUICount(), 53u);

    std::uint64_t lastArrival = 0;
    for (const Tag tag : expected)
    {
        auto* ui = mediator->GetValidUI<IUserInterface>(tag);
        const auto n = static_cast<int>(tag);
        EXPECT_EQ(ui->getParent(), town) << n;
        EXPECT_FALSE(ui->IsDisplayed()) << n;
        EXPECT_FALSE(ui->isVisible()) << n;
        EXPECT_EQ(ui->getLocalZOrder(), UIMediatorTown::FindRow(tag)->iZOrder) << n;
        EXPECT_EQ(ui->getTag(), tag == Tag::UIPopupPhoneSearch ? 8 : -1) << n;
        EXPECT_GT(ui->getOrderOfArrival(), lastArrival) << "added in ascending tag order: " << n;
        lastArrival = ui->getOrderOfArrival();
    }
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
    Put<SpyBombWaiting>(Tag::UIBombModeWaiting);
    SpyBombWaiting::s_made = 0;
    Build();
    EXPECT_EQ(SpyBombWaiting::s_made, 0);
    mediator->EnsureUI(Tag::UIBombModeWaiting);
    mediator->EnsureUI(Tag::UIBombModeWaiting);
    EXPECT_EQ(SpyBombWaiting::s_made, 1);
    auto* bomb = UI<UIBombModeWaiting>(Tag::UIBombModeWaiting);
    EXPECT_EQ(bomb->getLocalZOrder(), 1160);
    EXPECT_EQ(bomb->getParent(), town);
}

TEST_F(UIMediatorTownTest, ProgrammingErrorsRaiseTheirFixedTexts)
{
    Build();
    EXPECT_EQ(ErrorOf([] { UIMediatorTown none(nullptr); }), "The scene must not be null!");
    EXPECT_EQ(ErrorOf([this] { mediator->Store(nullptr, Tag::Empty3); }), "UI must not be null!");
    for (const Tag tag : {Tag::Empty3, Tag::Empty55, Tag::UILeagueMatchWaiting})
        EXPECT_EQ(ErrorOf([&] { mediator->GetValidUI<IUserInterface>(tag); }), "Invalid UI searching.");
    EXPECT_EQ(ErrorOf([this] { mediator->GetValidUI<UIAlert>(Tag::UILobbyHUD); }), "Cannot be down-casting.");
    EXPECT_EQ(ErrorOf([this] { mediator->GetValidUI<UILobbyHUD>(Tag::UILobbyHUD); }), "");

    // A window whose making failed.
    for (auto& row : UIMediatorTown::Table())
        if (row.first == Tag::UIAlert)
            row.second.funcCreate = []() -> IUserInterface* { return nullptr; };
    EXPECT_EQ(ErrorOf([this] { UIMediatorTown again(town); }), "UI must not be null!");
}

TEST_F(UIMediatorTownTest, TagsWithoutWindowsAreHarmless)
{
    Build();
    for (const Tag tag : {Tag::Empty3, Tag::Empty55})
    {
        mediator->Show(tag, true);
        mediator->Hide(tag);
        mediator->Toggle(tag);
        mediator->Refresh(tag);
        mediator->SetLocalZOrder(tag, 5);
        EXPECT_FALSE(mediator->IsDisplayed(tag));
        mediator->LoadUI(tag);
        EXPECT_FALSE(mediator->HasUI(tag));
    }
}

TEST_F(UIMediatorTownTest, StoreKeepsTheFirstWindowOfATag)
{
    Build();
    auto* first = UI<IUserInterface>(Tag::UIMannequin);
    pf::Ref<UIMannequin> other(UIFactory::CreateUI<UIMannequin>());
    mediator->Store(other.get(), Tag::UIMannequin);
    EXPECT_EQ(UI<IUserInterface>(Tag::UIMannequin), first);
}

TEST_F(UIMediatorTownTest, CustomShowTagsAndMessagesBlockOnlyShow)
{
    Build();
    const std::set<std::uint32_t> custom{0,  3,  10, 11, 16, 26, 27, 30, 37, 41,
                                         42, 43, 44, 45, 46, 51, 52, 53, 54};
    for (std::uint32_t i = 0; i <= 58; ++i)
        EXPECT_EQ(mediator->HasCustomShowFunc(static_cast<Tag>(i)), custom.count(i) != 0) << i;

    mediator->Show(Tag::UILobbyHUD, true);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UILobbyHUD)) << "the HUD opens only through ShowHUD";
    mediator->Show(Tag::UIMailBox, true);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIMailBox));

    // A visible party banner is a message: Show does nothing, the others still act.
    auto* banner = pf::NineSliceImage::create();
    town->addChild(banner, 20000, UIMediatorTown::kPartyBannerTag);
    mediator->Show(Tag::UISarTorPass, true);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UISarTorPass));
    mediator->Toggle(Tag::UISarTorPass);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UISarTorPass));
    mediator->Hide(Tag::UIMailBox);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIMailBox));
    mediator->SetLocalZOrder(Tag::UIMailBox, 7);
    EXPECT_EQ(UI<IUserInterface>(Tag::UIMailBox)->getLocalZOrder(), 7);
}

TEST_F(UIMediatorTownTest, AnyDisplayedExceptSkipsTheListedTags)
{
    Build();
    EXPECT_FALSE(mediator->IsAnyDisplayedExcept({}));
    mediator->Toggle(Tag::UILobbyHUD);
    EXPECT_TRUE(mediator->IsAnyDisplayedExcept({}));
    EXPECT_FALSE(mediator->IsAnyDisplayedExcept({Tag::UILobbyHUD}));
    mediator->Show(Tag::UIMailBox, true);
    EXPECT_TRUE(mediator->IsAnyDisplayedExcept({Tag::UILobbyHUD}));
}

TEST_F(UIMediatorTownTest, ANewTownReplacesTheRegistryAndEachTownDeletesOnlyItsOwn)
{
    Build();
    UIMediatorTown* first = mediator;
    EXPECT_EQ(first->GetEventLink().pScene, town);
    EXPECT_EQ(first->GetEventLink().pMediator, first);
    {
        pf::Ref<TestTown> second(pf::Create<TestTown>());
        ASSERT_TRUE(second->init());
        EXPECT_NE(TownScene::mediator, nullptr);
        EXPECT_EQ(TownScene::mediator->GetScene(), second.get());
    }
    rig.Advance(); // the release pool lets go of the second town
    // The second town went and took its registry along; nothing dangles.
    EXPECT_EQ(TownScene::mediator, nullptr);
}

TEST(UIMediatorGameTest, HoldsTheFiveBattleWindowsAndShowsEveryOne)
{
    pf::test::Rig rig;
    UIMediatorGame::ResetTable();
    auto* battle = pf::Create<GameScene>();
    pf::Stage::Get().runWithScene(FrameworkScene::createScene(battle, SCENE_TYPE_GAME));
    rig.Advance();
    UIMediatorGame* game = GameScene::mediator;
    ASSERT_NE(game, nullptr);
    using G = UITag::Game;
    ASSERT_EQ(game->GetStoredTags(), (std::vector<G>{G::UIGameResult, G::UIGameEndNormal, G::UIGameEndClan,
                                                     G::UIGameEndLeague, G::UIGameEndPopupTrail}));
    EXPECT_FALSE(game->IsMessageOn());
    for (const G tag : game->GetStoredTags())
    {
        EXPECT_FALSE(game->HasCustomShowFunc(tag));
        EXPECT_EQ(game->GetValidUI<IUserInterface>(tag)->getLocalZOrder(),
                  tag == G::UIGameEndPopupTrail ? 560 : 550);
        game->Show(tag, true);
        EXPECT_TRUE(game->IsDisplayed(tag));
    }
    EXPECT_FALSE(game->HasUI(G::None));
    EXPECT_EQ(game->GetEventLink().pScene, battle);
    UIEvent::Notify<GameUIEvent>(battle, game, GameUIEvent{}, {});
}

} // namespace
