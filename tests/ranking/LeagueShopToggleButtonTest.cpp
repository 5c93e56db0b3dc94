// The league shop toggle: the normal shop first, each toggle flips to the other shop's icon, and a
// reset goes back to the normal shop.
#include "Map/LayoutConstants.h"
#include "UI/Ranking/League/LeagueMatchShopToggleButton.h"

#include "pf/Core.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Reads the toggle through its visible icons as well as its flag, so that the two cannot drift
// apart unnoticed.
class LeagueShopToggleButtonTest : public ::testing::Test
{
public:
    // The tags of the icons shown now.
    static std::vector<int> Shown(const LeagueMatchShopToggleButton& button)
    {
        std::vector<int> tags;
        // Collects every visible icon, so a comparison with a list of one tag also fails when both
        // icons show or none does.
        for (const pf::ImageNode* icon : button.GetStateIcons())
            if (icon->isVisible())
                tags.push_back(icon->getTag());
        return tags;
    }

    // Lives longer than the buttons, which are locals of the test bodies.
    pf::test::Rig rig;
};

TEST_F(LeagueShopToggleButtonTest, ANewButtonStandsOnTheNormalShop)
{
    pf::Ref<LeagueMatchShopToggleButton> button(LeagueMatchShopToggleButton::create());
    ASSERT_TRUE(button.get());
    EXPECT_FALSE(button->isSelectedStarShop());
    EXPECT_EQ(Shown(*button), std::vector<int>{0});
    EXPECT_EQ(button->getContentSize().width, 35.0f);
    EXPECT_EQ(button->getContentSize().height, 35.0f);
    EXPECT_EQ(button->getNormalFile(), "button_w_a8.pvr.ccz");
    EXPECT_EQ(button->getPressedFile(), "button_w_a8.pvr.ccz");
    EXPECT_EQ(button->getDisabledFile(), "button_bg_w_a8.pvr.ccz");
    // Must stop the test on failure, because the loop below indexes both icons.
    ASSERT_EQ(button->GetStateIcons().size(), 2u);
    for (int state : {0, 1})
    {
        SCOPED_TRACE(state);
        const pf::ImageNode* icon = button->GetStateIcons()[state];
        // An icon's tag equals its place in the list: 0 for the normal shop, 1 for the star shop.
        EXPECT_EQ(button->getChildByTag(state), icon);
        EXPECT_EQ(icon->getTextureRect(), LayoutConstants::LeagueShop::kToggleIcons[state]);
        EXPECT_EQ(icon->getScale(), 0.5f);
        // Half of the 35 by 35 button in each direction.
        EXPECT_EQ(icon->getPosition(), pf::Float2(17.5f, 17.5f));
    }
}

TEST_F(LeagueShopToggleButtonTest, TogglesFlipTheShopAndTheResetGoesBack)
{
    pf::Ref<LeagueMatchShopToggleButton> button(LeagueMatchShopToggleButton::create());
    ASSERT_TRUE(button.get());
    const struct
    {
        // Toggles after a reset. An odd number ends on the star shop, an even one, 0 included, on
        // the normal shop.
        int toggles;
        bool star;
        int icon;
    } rows[] = {{1, true, 1}, {2, false, 0}, {3, true, 1}, {0, false, 0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.toggles);
        // Without this, a row would start from where the previous one ended.
        button->InitShopState();
        for (int i = 0; i < row.toggles; ++i)
            button->UpdateShopState();
        EXPECT_EQ(button->isSelectedStarShop(), row.star);
        EXPECT_EQ(Shown(*button), std::vector<int>{row.icon});
    }
    for (int toggles : {1, 2, 5})
    {
        SCOPED_TRACE(toggles);
        for (int i = 0; i < toggles; ++i)
            button->UpdateShopState();
        // After two toggles the button is already on the normal shop, and the reset must leave it
        // there instead of flipping it.
        button->InitShopState();
        EXPECT_FALSE(button->isSelectedStarShop());
        EXPECT_EQ(Shown(*button), std::vector<int>{0});
    }
}

} // namespace
