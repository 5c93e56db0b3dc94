// The hero picker as the equipment shop opens it: through the town's show function, with the list
// built from the player's heroes, a pick going out as event 29, the selected hero and the callback.
#include "ui/TownFixture.h"

#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"
#include "UI/Shop/UILobbyHeroShop.h"
#include "UI/Town/UICharacterChange.h"

#include "pf/Sound.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
class SpyHeroShop : public UILobbyHeroShop
{
public:
    void ChangeCharacterFromOtherSide(std::uint8_t hero) override
    {
        Rec("HeroShop.ChangeCharacterFromOtherSide(" + std::to_string(hero) + ")");
    }
};

class UICharacterChangeTest : public TownFixture
{
protected:
    UICharacterChangeTest()
    {
        Put<SpyHeroShop>(Tag::UILobbyHeroShop);
        Build();
        picker = UI<UICharacterChange>(Tag::UICharacterChange);
    }
    ~UICharacterChangeTest() override { Cloud::GUIData::SetSelectedCharacterIndex(0); }

    static void Own(std::initializer_list<int> heroes)
    {
        for (int hero : heroes)
        {
            GameRecord& record = Common::GetMyClientData()->stRecord[hero - 1];
            record.btChar = static_cast<unsigned char>(hero);
            record.bBuy = 1;
        }
    }
    void Open(bool usableOnly)
    {
        mediator->ShowCharacterChangePopup([this](std::uint8_t hero) { picked.push_back(hero); }, usableOnly);
    }
    // The heroes of the list, in list order.
    std::vector<int> Listed() const
    {
        std::vector<int> heroes;
        for (pf::SceneNode* item : picker->GetCharList()->getItems())
            heroes.push_back(static_cast<int>(reinterpret_cast<std::uintptr_t>(item->getUserData())));
        return heroes;
    }
    std::vector<int> Disabled() const
    {
        std::vector<int> heroes;
        for (pf::SceneNode* item : picker->GetCharList()->getItems())
            if (!static_cast<pf::Button*>(item)->isEnabled())
                heroes.push_back(static_cast<int>(reinterpret_cast<std::uintptr_t>(item->getUserData())));
        return heroes;
    }
    static int Played(const std::string& file)
    {
        int n = 0;
        for (const auto& e : pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect))
            n += e.file == file;
        return n;
    }

    UICharacterChange* picker = nullptr;
    std::vector<std::uint8_t> picked;
};

TEST_F(UICharacterChangeTest, ListsTheHeroesTheRestrictionAllows)
{
    const struct
    {
        const char* name;
        std::initializer_list<int> owned;
        bool usableOnly;
        bool everyHero;
        std::vector<int> listed; // empty: heroes 1-27
    } cases[] = {
        // First, while hero 1's button has never been listed.
        {"hero 1 not usable", {3, 5}, true, false, {3, 5}},
        {"usable only", {1, 3, 5}, true, false, {1, 3, 5}},
        {"every hero usable", {1, 3, 5}, true, true, {}},
        {"no restriction", {3}, false, false, {}},
    };
    std::vector<int> all;
    for (int hero = 1; hero <= 27; ++hero)
        all.push_back(hero);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (GameRecord& record : Common::GetMyClientData()->stRecord)
            record = GameRecord{};
        Own(c.owned);
        Common::GetMyClientData()->bAllCharOpen = c.everyHero;
        Cloud::GUIData::SetSelectedCharacterIndex(3);
        Open(c.usableOnly);
        ASSERT_TRUE(picker->IsDisplayed());
        // Hero 28 is never listed.
        EXPECT_EQ(Listed(), c.listed.empty() ? all : c.listed);
        // Every hero button on the screen is an item of the list.
        for (int hero = 1; hero <= 28; ++hero)
        {
            pf::Button* button = picker->GetHeroButton(hero);
            if (button && button->getParent())
            {
                EXPECT_EQ(button->getParent(), picker->GetCharList()->getInnerContainer()) << hero;
            }
        }
        picker->Hide();
    }
}

TEST_F(UICharacterChangeTest, TheSelectedHeroCannotBePickedAgain)
{
    Own({1, 3, 5});
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    Open(true);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(Disabled(), std::vector<int>{3});
    EXPECT_EQ(picker->GetSelectedPosition(), 1);
    EXPECT_EQ(Played("popup01.ogg"), 1);
}

TEST_F(UICharacterChangeTest, APickSelectsTheHeroTellsTheHeroShopAndCallsBack)
{
    Own({1, 3, 5});
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    Open(true);
    pf::Button* five = picker->GetHeroButton(5);
    ASSERT_NE(five, nullptr);
    Calls().clear();
    five->sendTouchEvent(pf::Widget::TouchEventType::Began);
    EXPECT_TRUE(picked.empty()); // only a touch that ends picks
    five->sendTouchEvent(pf::Widget::TouchEventType::Ended);

    EXPECT_EQ(Calls(), std::vector<std::string>{"HeroShop.ChangeCharacterFromOtherSide(5)"});
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 5);
    EXPECT_EQ(Common::GetMyClientData()->btCurrentChar, 5);
    EXPECT_EQ(picked, std::vector<std::uint8_t>{5});
    EXPECT_EQ(Played("check01.ogg"), 1);
    EXPECT_FALSE(picker->IsDisplayed());
    EXPECT_FALSE(town->isPopupOpened());
    EXPECT_EQ(Disabled(), std::vector<int>{5});

    // The next opening builds the list again with the new selection; the callback is replaced.
    std::vector<std::uint8_t> second;
    mediator->ShowCharacterChangePopup([&second](std::uint8_t hero) { second.push_back(hero); }, true);
    EXPECT_EQ(Disabled(), std::vector<int>{5});
    picker->GetHeroButton(1)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(second, std::vector<std::uint8_t>{1});
    EXPECT_EQ(picked, std::vector<std::uint8_t>{5});
}

TEST_F(UICharacterChangeTest, ATouchOutsideClosesWithoutAPick)
{
    Own({1, 3, 5});
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    Open(true);
    ASSERT_TRUE(town->isPopupOpened());
    Calls().clear();
    // The picker is the front popup and closes on a touch outside it; the screen's input runs
    // the close when such a touch comes.
    ASSERT_EQ(town->GetPopupList().front().m_pPopup, picker);
    EXPECT_TRUE(town->GetPopupList().front().m_bCloseByOutsideTouch);
    EXPECT_TRUE(town->GetPopupList().front().m_bDimBackground);
    town->onTouchPopupOutSide();
    EXPECT_FALSE(picker->IsDisplayed());
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 3);
}

TEST_F(UICharacterChangeTest, AShorterListJumpsOnlyInsideItself)
{
    Own({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Cloud::GUIData::SetSelectedCharacterIndex(20);
    Open(false);
    ASSERT_EQ(Listed().size(), 27u);
    EXPECT_EQ(picker->GetSelectedPosition(), 19);
    picker->Hide();

    // The selected hero is not usable: not listed, and its old position lies past the list's end.
    Open(true);
    ASSERT_EQ(Listed().size(), 10u);
    EXPECT_TRUE(Disabled().empty());
    pf::ListView* list = picker->GetCharList();
    const pf::Float2 shown = list->getInnerContainerPosition();
    const pf::Float2 middle(0.5f, 0.5f);
    list->jumpToItem(9, middle, middle);
    const pf::Float2 last = list->getInnerContainerPosition();
    list->jumpToItem(0, middle, middle);
    EXPECT_EQ(list->getInnerContainerPosition().x, shown.x);
    EXPECT_EQ(list->getInnerContainerPosition().y, shown.y);
    EXPECT_NE(last.x, shown.x); // the list is longer than its view

    // The buttons are the same ones; each clone carries its icon once.
    for (int hero : {2, 3, 10})
        EXPECT_EQ(picker->GetHeroButton(hero)->getChildrenCount(), 1u) << hero;
}

} // namespace
