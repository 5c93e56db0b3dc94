/*
 * Drives the clan windows through their button handlers and through packets sent as the server
 * would, then reads the result from the mediator and from the main window's own state. The two
 * popup tests create their windows with EnsureUI first, so the displayed checks tell a hidden
 * window from a shown one. The last test checks that local state is dropped both by a direct
 * CleanUp and by an incoming notice.
 */
#include "ClanFixture.h"

#include "UI/Clan/UIClanInfo.h"
#include "UI/Clan/UIClanMain_Renewal.h"
#include "UI/Clan/UIPopupClanMemberEdit.h"

namespace
{
using Touch = pf::Widget::TouchEventType;

class ClanWindowOpsTest : public ClanFixture
{
public:
    UIClanMain_Renewal* Main() { return UI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal); }
};

TEST_F(ClanWindowOpsTest, TheManageButtonOpensTheGradePopupForAnotherMember)
{
    // The loop calls into the popup before any button has opened it, so the window must already
    // exist.
    mediator->EnsureUI(Tag::UIPopupClanMemberEdit);
    const struct
    {
        std::uint32_t selected;
        Touch touch;
        bool opens;
    } cases[] = {{30, Touch::Ended, true},
                 {30, Touch::Began, false},
                 {kMe, Touch::Ended, false},
                 {0, Touch::Ended, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.selected) + " touch " + std::to_string(int(c.touch)));
        // Each case starts hidden with target 0. Without this the first row, which opens the popup
        // for 30, would leave it displayed and fail the Began row after it.
        mediator->Hide(Tag::UIPopupClanMemberEdit);
        UI<::UIPopupClanMemberEdit>(Tag::UIPopupClanMemberEdit)->SetTargetUserSeq(0);
        Main()->SelectMemberRow(c.selected);
        Main()->OnTouchManageButton(nullptr, c.touch);
        EXPECT_EQ(mediator->IsDisplayed(Tag::UIPopupClanMemberEdit), c.opens);
        EXPECT_EQ(mediator->GetClanMemberUserSeq(), c.opens ? c.selected : 0u);
    }
}

TEST_F(ClanWindowOpsTest, TheMemberListButtonShowsTheMemberList)
{
    mediator->EnsureUI(Tag::UIClanInfo);
    mediator->EnsureUI(Tag::UIPopupClanMemberInfo);
    // A finger that only moves over the button must not open the list; the Ended touch that
    // follows must.
    UI<UIClanInfo>(Tag::UIClanInfo)->onMemberInfoButton(nullptr, Touch::Moved);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupClanMemberInfo));
    UI<UIClanInfo>(Tag::UIClanInfo)->onMemberInfoButton(nullptr, Touch::Ended);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupClanMemberInfo));
}

TEST_F(ClanWindowOpsTest, CleanUpForgetsTheTabTheSelectionAndTheWait)
{
    // All three values differ from what CleanUp should leave, so a reset that skips one of them is
    // noticed.
    Main()->SetViewMode(2);
    Main()->SelectMemberRow(30);
    Main()->SetTeamRequestPending(true);
    Main()->CleanUp();
    EXPECT_EQ(Main()->GetViewMode(), 0);
    EXPECT_EQ(Main()->GetSelectedMemberRow(), 0u);
    EXPECT_FALSE(Main()->IsTeamRequestPending());

    // Leaving a team through the clan-war notice opens the slots again.
    JoinOwnClan();
    Display(Tag::UIClanMain_Renewal);
    Send(testsupport::PacketWriter().U8(217).U8(0).U8(100).U8(1).U32(kMe).U8(0).U8(0));
    // Set between the two packets, so it is the second one that has to clear the flag.
    Main()->SetTeamRequestPending(true);
    Send(testsupport::PacketWriter().U8(217).U8(2).U8(100).U8(1).U8(0));
    EXPECT_FALSE(Main()->IsTeamRequestPending());
    EXPECT_TRUE(Main()->IsTeamSlotTouchable());
}

} // namespace
