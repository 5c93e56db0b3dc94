// The device back key in the town: it reaches the front-most displayed window that answers it, and
// with none the town keeps what it had.
#include "TownFixture.h"

#include "UI/Foundation/IUserInterface.h"

#include "pf/Input.h"

#include <gtest/gtest.h>

namespace
{

using Tag = UITag::Town;

class TownBackKeyTest : public TownFixture
{
protected:
    IUserInterface* Window(Tag tag) { return UI<IUserInterface>(tag); }
    void Open(Tag tag)
    {
        // The false argument does not hide the window: the tests expect it to be displayed after
        // this call.
        Window(tag)->Show(false);
        rig.Advance();
    }
    void Back()
    {
        // The key enters as device input here, while the later tests call ProcessESC directly to
        // read its result.
        rig.KeyRelease(pf::KeyId::Back);
        rig.Advance();
    }
};

TEST_F(TownBackKeyTest, EachWindowThatHidesOnTheBackKeyHides)
{
    const Tag tags[] = {
        Tag::UIClanEquipShop,    Tag::UIBuyCheck,         Tag::UIPopupResetKDA, Tag::UILimitedPackage,
        Tag::UIClanJoin_Renewal, Tag::UIClanMatchWait,    Tag::UISarTorPass,    Tag::UIPopupPassMission,
        Tag::UIMailBox,          Tag::UIPopupPhoneSearch, Tag::UIPopupNotify,
    };
    Build();
    // One town serves the whole loop, so a window left open by one pass is still there in the
    // next.
    for (const Tag tag : tags)
    {
        SCOPED_TRACE(static_cast<int>(tag));
        Window(Tag::UILobbyHUD)->Show(false);
        Open(tag);
        EXPECT_TRUE(Window(tag)->IsDisplayed());
        // EXPECT_TRUE does not stop the test. Without this skip, a window that never opened would
        // pass the hidden check below without having answered the key.
        if (!Window(tag)->IsDisplayed())
            continue;
        Back();
        EXPECT_FALSE(Window(tag)->IsDisplayed());
        EXPECT_TRUE(Window(Tag::UILobbyHUD)->IsDisplayed()) << "the HUD never hides on it";
    }
}

TEST_F(TownBackKeyTest, OnlyTheFrontMostWindowTakesOneKey)
{
    Build();
    // The purchase confirmation opens over the season pass.
    Open(Tag::UISarTorPass);
    Open(Tag::UIBuyCheck);
    // The order must hold before the keys are sent, or the results below would not show that the
    // front window goes first.
    ASSERT_GT(Window(Tag::UIBuyCheck)->getLocalZOrder(), Window(Tag::UISarTorPass)->getLocalZOrder());
    EXPECT_TRUE(mediator->ProcessESC());
    EXPECT_FALSE(Window(Tag::UIBuyCheck)->IsDisplayed());
    EXPECT_TRUE(Window(Tag::UISarTorPass)->IsDisplayed());
    // With the confirmation hidden, the second key falls through to the pass behind it.
    EXPECT_TRUE(mediator->ProcessESC());
    EXPECT_FALSE(Window(Tag::UISarTorPass)->IsDisplayed());
}

TEST_F(TownBackKeyTest, WithNoWindowToTakeItTheRegistryAnswersFalse)
{
    Build();
    Window(Tag::UILobbyHUD)->Show(false);
    // The HUD is displayed but does not take the key, so being on screen is not enough for a true
    // result.
    EXPECT_FALSE(mediator->ProcessESC());
    EXPECT_TRUE(Window(Tag::UILobbyHUD)->IsDisplayed());
    Open(Tag::UIMailBox);
    EXPECT_TRUE(mediator->ProcessESC());
    EXPECT_FALSE(mediator->ProcessESC()) << "the mail box went with the first key";
}

} // namespace
