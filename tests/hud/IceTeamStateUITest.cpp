// The freeze mode's team panel: icons per team row from its left edge, reused and added past five,
// frozen marks blinking in step, and the banners of a frozen-out team.
#include "IcePanelsFixture.h"

#include "UI/Game/IceTeamStateUI.h"

#include "pf/Visual2D.h"

namespace
{

using hudtest::IcePanelsFixture;
using Kind = IceTeamStateUI::eUpdateType;

// Each of these is written to uState as the whole value, and either one makes a state update show
// the mark on the user's icon.
constexpr unsigned int kFrozen = 8192;
constexpr unsigned int kDead = 16;

// Opens the team panel on the base fixture's scene with no users in it. Each test adds users to
// the registry, reports them through UpdateTeamState as the battle would, and then reads the icons
// back by user or by row.
class IceTeamStateUITest : public IcePanelsFixture
{
protected:
    void SetUp() override
    {
        IcePanelsFixture::SetUp();
        panel = IceTeamStateUI::create();
        ASSERT_NE(panel, nullptr);
        scene->addChild(panel);
        panel->openUISelf(scene, 0, IceTeamStateUI::kRegistZOrder);
    }

    // Counts only the shown icons, since GetIcons also returns the hidden ones that wait for
    // reuse; an empty panel has five icons and a count of 0.
    int VisibleIcons(unsigned char team) const
    {
        int shown = 0;
        for (pf::ImageNode* icon : panel->GetIcons(team))
            shown += icon->isVisible() ? 1 : 0;
        return shown;
    }

    // The icon must not be null, so tests that look it up by user rely on that user having joined.
    static pf::SceneNode* Mark(pf::ImageNode* icon)
    {
        return icon->getChildByTag(IceTeamStateUI::kTagFrozenMark);
    }

    IceTeamStateUI* panel = nullptr;
};

TEST_F(IceTeamStateUITest, ThePanelSitsAtTheTopWithRowsEitherSideOfTheMiddle)
{
    const pf::Stage& stage = rig.Stage();
    const pf::Float2 middle = stage.getVisibleOrigin() +
                              pf::Float2(stage.getVisibleSize().width * 0.5f, stage.getVisibleSize().height);
    EXPECT_FLOAT_EQ(panel->getPosition().x, middle.x);
    EXPECT_FLOAT_EQ(panel->getPosition().y, middle.y - 79.5f);
    EXPECT_FLOAT_EQ(panel->getContentSize().width, 135.0f);
    // The rows' x is measured from the panel's left edge plus half its width: the edge lies at
    // middle - 67.5, and a local -77.5 is therefore middle - 145.
    EXPECT_FLOAT_EQ(panel->convertToWorldSpace(pf::Float2(-77.5f, 0)).x, middle.x - 145.0f);
    EXPECT_FLOAT_EQ(panel->GetRow(0)->getPosition().x, -77.5f);
    EXPECT_FLOAT_EQ(panel->GetRow(1)->getPosition().x, 77.5f);
    for (unsigned char team : {0, 1})
    {
        EXPECT_EQ(panel->GetIcons(team).size(), 5u);
        EXPECT_EQ(VisibleIcons(team), 0);
    }
}

TEST_F(IceTeamStateUITest, ADoubleJoinKeepsOneIconAndThreePlayersFillTheFirstCells)
{
    UserInfor& a = AddUser(1, 0);
    UserInfor& b = AddUser(2, 0);
    UserInfor& c = AddUser(3, 0);
    panel->UpdateTeamState(Kind::UPDATE_ENTER, &a);
    // The repeated join must find the icon the user already holds; taking a second one would raise
    // the count to 2 and shift everyone behind him.
    panel->UpdateTeamState(Kind::UPDATE_ENTER, &a);
    EXPECT_EQ(panel->GetActiveCount(0), 1);
    EXPECT_EQ(VisibleIcons(0), 1);
    panel->UpdateTeamState(Kind::UPDATE_ENTER, &b);
    panel->UpdateTeamState(Kind::UPDATE_ENTER, &c);

    // The row is as wide as its active icons, 27 points each, so three players give 81.
    EXPECT_FLOAT_EQ(panel->GetRow(0)->getContentSize().width, 81.0f);
    const UserInfor* order[] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i)
    {
        pf::ImageNode* icon = panel->FindStateIconByUser(order[i]);
        ASSERT_NE(icon, nullptr);
        // The bounding box is compared rather than the position, which makes the check independent
        // of the icon's anchor and includes its scale.
        const pf::Rect2 box = icon->getBoundingBox();
        EXPECT_FLOAT_EQ(box.origin.x, 27.0f * i) << "cell " << i << " from the row's left edge";
        EXPECT_FLOAT_EQ(box.origin.y + box.size.height * 0.5f, 13.5f);
        EXPECT_EQ(icon->getTextureRect(), pf::Rect2(670, 565, 40, 40));
    }

    // A user leaving frees his icon; the next one takes it and the cells close up.
    panel->UpdateTeamState(Kind::UPDATE_EXIT, &a);
    EXPECT_EQ(panel->GetActiveCount(0), 2);
    // The second player moves from 27 to 0 as the first cell closes up.
    EXPECT_FLOAT_EQ(panel->FindStateIconByUser(&b)->getBoundingBox().origin.x, 0.0f);
    UserInfor& d = AddUser(4, 0);
    panel->UpdateTeamState(Kind::UPDATE_ENTER, &d);
    EXPECT_EQ(panel->GetIcons(0).size(), 5u);
    // The freed icon is the first in the list, so the newcomer takes that one and the list stays
    // at five.
    EXPECT_EQ(panel->FindStateIconByUser(&d), panel->GetIcons(0)[0]);
}

TEST_F(IceTeamStateUITest, ASixthPlayerAddsAnIconWithTheTeamsPicture)
{
    for (unsigned int seq = 1; seq <= 6; ++seq)
        panel->UpdateTeamState(Kind::UPDATE_ENTER, &AddUser(seq, 1));
    EXPECT_EQ(panel->GetIcons(1).size(), 6u);
    EXPECT_EQ(panel->GetActiveCount(1), 6);
    EXPECT_EQ(panel->GetIcons(1)[5]->getParent(), panel->GetRow(1));
    EXPECT_EQ(panel->GetIcons(1)[5]->getTextureRect(), pf::Rect2(710, 565, 40, 40));
    // The sixth cell starts after five cells of 27 points, at 135.
    EXPECT_FLOAT_EQ(panel->GetIcons(1)[5]->getBoundingBox().origin.x, 135.0f);
}

TEST_F(IceTeamStateUITest, ATeamByteOfTwoGetsNoIconAndChangesNoRow)
{
    UserInfor& stray = AddUser(1, 2);
    UserInfor& mate = AddUser(2, 0);
    panel->UpdateTeamState(Kind::UPDATE_ENTER, &mate);
    // The sizes are kept before the stray user is reported, so that any relayout caused by him
    // shows up as a difference.
    const pf::Extent2 rows[] = {panel->GetRow(0)->getContentSize(), panel->GetRow(1)->getContentSize()};
    // Every kind of single-user update is tried, because each has to turn down a team that has no
    // row.
    for (Kind kind : {Kind::UPDATE_ENTER, Kind::UPDATE_STATE, Kind::UPDATE_EXIT})
        panel->UpdateTeamState(kind, &stray);
    EXPECT_EQ(panel->FindStateIconByUser(&stray), nullptr);
    EXPECT_EQ(panel->GetActiveCount(0), 1);
    EXPECT_EQ(panel->GetActiveCount(1), 0);
    EXPECT_EQ(VisibleIcons(0) + VisibleIcons(1), 1);
    EXPECT_EQ(panel->GetRow(0)->getContentSize(), rows[0]);
    EXPECT_EQ(panel->GetRow(1)->getContentSize(), rows[1]);

    // A rebuild leaves it out as well.
    UserInfoManager::MyClient = &mate;
    // A local player is set first, as a rebuild without one shows nobody and the check would then
    // fail on the mate's icon.
    panel->UpdateTeamState(Kind::UPDATE_ALL, nullptr);
    EXPECT_EQ(VisibleIcons(0) + VisibleIcons(1), 1);
}

TEST_F(IceTeamStateUITest, ARebuildShowsEveryUserWithoutMarks)
{
    UserInfor& me = AddUser(1, 0);
    UserInfor& frozen = AddUser(2, 0);
    UserInfor& enemy = AddUser(3, 1);
    frozen.uState = kFrozen;
    enemy.uState = kDead;
    // The registry already holds three users here, so the empty row comes from the missing local
    // player alone.
    panel->UpdateTeamState(Kind::UPDATE_ALL, nullptr);
    EXPECT_EQ(VisibleIcons(0), 0) << "no local player: nobody";

    UserInfoManager::MyClient = &me;
    panel->UpdateTeamState(Kind::UPDATE_ENTER, &frozen);
    panel->UpdateTeamState(Kind::UPDATE_STATE, &frozen);
    // The mark has to be showing before the rebuild, or finding it hidden afterwards would prove
    // nothing.
    ASSERT_TRUE(Mark(panel->FindStateIconByUser(&frozen))->isVisible());
    panel->UpdateTeamState(Kind::UPDATE_ALL, nullptr);
    EXPECT_EQ(panel->GetActiveCount(0), 2);
    EXPECT_EQ(panel->GetActiveCount(1), 1);
    for (const UserInfor* user : {&me, &frozen, &enemy})
    {
        pf::ImageNode* icon = panel->FindStateIconByUser(user);
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_FALSE(Mark(icon)->isVisible()) << "marks follow the next state update";
    }
    // The enemy's state was set before the rebuild, but only this update turns it into a mark.
    panel->UpdateTeamState(Kind::UPDATE_STATE, &enemy);
    EXPECT_TRUE(Mark(panel->FindStateIconByUser(&enemy))->isVisible());
    enemy.uState = 0;
    panel->UpdateTeamState(Kind::UPDATE_STATE, &enemy);
    EXPECT_FALSE(Mark(panel->FindStateIconByUser(&enemy))->isVisible());
}

TEST_F(IceTeamStateUITest, FrozenMarksOfATeamBlinkInStep)
{
    UserInfor& first = AddUser(1, 1);
    UserInfor& second = AddUser(2, 1);
    for (UserInfor* user : {&first, &second})
        panel->UpdateTeamState(Kind::UPDATE_ENTER, user);
    first.uState = kFrozen;
    panel->UpdateTeamState(Kind::UPDATE_STATE, &first);
    // The second mark starts 0.3 s after the first. If each ran its own blink from its own start,
    // the two would be 0.3 s apart and their colours would differ below.
    rig.AdvanceTime(0.3f);
    second.uState = kFrozen;
    panel->UpdateTeamState(Kind::UPDATE_STATE, &second);
    rig.AdvanceTime(0.25f);
    pf::SceneNode* a = Mark(panel->FindStateIconByUser(&first));
    pf::SceneNode* b = Mark(panel->FindStateIconByUser(&second));
    EXPECT_EQ(a->getColor(), b->getColor());
    // Two marks that do not blink at all would also have equal colours, so this check makes sure
    // the blink is under way.
    EXPECT_NE(a->getColor(), pf::Rgb8::WHITE) << "half way to the blink colour";
    EXPECT_EQ(a->getOpacity(), 192);
}

TEST_F(IceTeamStateUITest, AFrozenOutTeamFlashesTheOtherTeamsBanner)
{
    // The banner shown belongs to the side opposite the frozen team: team 0 brings up the right
    // one, team 1 the left. Team 2 acts like team 1, and 3 shows neither.
    const struct
    {
        unsigned char team;
        bool left;
        bool right;
    } rows[] = {{0, false, true}, {1, true, false}, {2, true, false}, {3, false, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.team));
        // The wait lets the banner of the previous row finish and hide, so each row starts with
        // both hidden.
        rig.AdvanceTime(1.5f);
        ASSERT_FALSE(panel->GetLeftBanner()->isVisible());
        ASSERT_FALSE(panel->GetRightBanner()->isVisible());
        panel->OnAllIceLock(row.team);
        rig.Advance();
        EXPECT_EQ(panel->GetLeftBanner()->isVisible(), row.left);
        EXPECT_EQ(panel->GetRightBanner()->isVisible(), row.right);
    }
    EXPECT_EQ(panel->GetLeftBanner()->getColor(), pf::Rgb8(236, 228, 207));
    EXPECT_EQ(panel->GetRightBanner()->getColor(), pf::Rgb8(65, 32, 32));

    // The picture inside fades with its banner.
    panel->OnAllIceLock(0);
    // This stops in the middle of the fade, where the opacity is strictly between 0 and 255; at
    // either end the child could match its banner by chance.
    rig.AdvanceTime(0.55f);
    pf::ImageNode* banner = panel->GetRightBanner();
    ASSERT_EQ(banner->getChildrenCount(), 1u);
    const std::uint8_t shown = banner->getDisplayedOpacity();
    EXPECT_LT(shown, 255);
    EXPECT_GT(shown, 0);
    EXPECT_EQ(banner->getChildren()[0]->getDisplayedOpacity(), shown);
}

} // namespace
