// The friend slot expansion popup as the mail box's expand button opens it: its notice by the
// slot limit the server gave, the diamond check with the "BUY" alert, and the purchase request.
#include "events/MailBoxFixture.h"

#include "Cloud/NetData.h"
#include "UI/Shop/UICashShop.h"
#include "UI/Social/UIFriendExpansionPurchase.h"
#include "UtilFunction/UtilLanguage.h"

#include <gtest/gtest.h>

namespace
{

// Builds on the mail box fixture: each test opens the box, reaches the popup through the box's own
// expand button, and reads back widgets, sounds and sent messages.
class FriendExpansionTest : public MailBoxFixture
{
public:
    UIFriendExpansionPurchase* Popup() { return Box()->GetExpansionPopup(); }
    std::string Notice() { return Popup()->Get<pf::Label>("NoticeLabel")->getString(); }
    // Feeds the limit in as a server message, then clears the loading overlay and any alert, so
    // that neither is left over for the next press.
    void Slots(std::uint8_t limit)
    {
        W w;
        w.U8(228).U8(8).U8(limit);
        Receive(w.Bytes());
        town->CloseLoadingPopup();
        if (UI<UIAlert>(Tag::UIAlert)->IsDisplayed())
            UI<UIAlert>(Tag::UIAlert)->Hide();
    }
    static std::string Fmt(int id, int value) { return UtilLanguage::Format(Text(id), value); }
};

// The purchases left are the distance to 50 in steps of five: a limit of 20 gives (50 - 20) / 5 =
// 6, and 35 gives 3. The unraised limit of 20 uses text 427, the higher ones 428.
TEST_F(FriendExpansionTest, TheNoticeTellsThePurchasesLeftWithinTwentyToFifty)
{
    Wallet(2, 100);
    Open();
    ASSERT_NE(Popup(), nullptr);
    const struct
    {
        std::uint8_t limit;
        bool opens;
        std::string notice;
    } cases[] = {
        {19, false, ""},
        {20, true, Fmt(426, 5) + Fmt(427, 6)},
        {35, true, Fmt(426, 5) + Fmt(428, 3)},
        {50, false, Fmt(426, 5) + Fmt(428, 0)},
        {51, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.limit));
        // Emptied first, so that a notice from the previous row cannot pass for this one; for 19
        // and 51 it has to stay empty.
        Popup()->Get<pf::Label>("NoticeLabel")->setString("");
        Slots(c.limit);
        Press("FriendExpandButton");
        EXPECT_EQ(Popup()->IsDisplayed(), c.opens);
        if (c.opens)
        {
            EXPECT_EQ(Notice(), c.notice);
        }
        // The popup's own answer, at 50 too, where the box does not open it.
        EXPECT_EQ(Popup()->Prepare(), !c.notice.empty());
        EXPECT_EQ(Notice(), c.notice);
        Popup()->Hide();
    }
    EXPECT_TRUE(Asserts().empty()) << "every widget the popup looks up is in its layout";
}

// The same press on OK is tried on both sides of the price: with 4 diamonds it ends in the alert
// and no message, with 5 in one request.
TEST_F(FriendExpansionTest, FourDiamondsOpenTheBuyAlertAndFiveSendTheRequest)
{
    Wallet(2, 4);
    Open();
    Press("FriendExpandButton");
    ASSERT_TRUE(Popup()->IsDisplayed());
    // Both calls hand over what has gathered so far; dropping it here leaves only the effects of
    // the OK press for the checks below.
    MailSent();
    NewSounds();
    Press(Popup()->Get<pf::Button>("OKButton"));
    EXPECT_FALSE(Popup()->IsDisplayed());
    EXPECT_EQ(NewSounds().front(), "check01.ogg");
    EXPECT_TRUE(MailSent().empty());
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(AlertText(), Text(229));
    // "BUY" leaves the box for the cash shop's diamond tab.
    Press(UI<UIAlert>(Tag::UIAlert)->Get<pf::Button>("BuyButton"));
    EXPECT_FALSE(Box()->IsDisplayed());
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UICashShop));
    EXPECT_EQ(UI<UICashShop>(Tag::UICashShop)->GetChargeIndexType(), CHARGE_INDEX_DIA);
    // The box is already closed by "BUY", so the shop is put away before the box is opened again.
    mediator->Hide(Tag::UICashShop);

    Wallet(2, 5);
    Open();
    Press("FriendExpandButton");
    MailSent();
    Press(Popup()->Get<pf::Button>("OKButton"));
    EXPECT_EQ(MailSent(), (std::vector<Bytes>{{241, 121}}));
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(Popup()->IsDisplayed());

    // Cancel only closes.
    town->CloseLoadingPopup();
    Press("FriendExpandButton");
    NewSounds();
    Press(Popup()->Get<pf::Button>("CancelButton"));
    EXPECT_FALSE(Popup()->IsDisplayed());
    EXPECT_EQ(NewSounds(), (std::vector<std::string>{"cancel01.ogg"}));
    EXPECT_TRUE(MailSent().empty());
}

TEST_F(FriendExpansionTest, OfflineTheRequestGoesWithoutTheOverlay)
{
    Wallet(2, 5);
    Open();
    Press("FriendExpandButton");
    // The flag is static and outlives the test, so it is on only for the press and is reset before
    // the checks.
    Cloud::NetData::SetIsOffline(true);
    Press(Popup()->Get<pf::Button>("OKButton"));
    Cloud::NetData::SetIsOffline(false);
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(Popup()->IsDisplayed());
}

} // namespace
